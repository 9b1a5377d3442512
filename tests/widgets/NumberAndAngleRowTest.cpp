// SPDX-License-Identifier: MIT
// Rows of the pure number that offer % and ppm, and rows of plane and solid
// angles: their unit fields are live and convert, as in any other
// dimension, and neither takes the other's units. Driven with real keys and
// clicks (XTest); every number is checked against convertCompound.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"
#include "widgets/UnitList.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

using namespace FX;
using namespace widgettest;

namespace {

const FXSelector ID_ROW = 818;

// The unit system's conversion, which the rows must give exactly.
double converted(double v, const CompoundUnit& from, const CompoundUnit& to) {
  int32_t status = UNITS_OK;
  const double result = convertCompound(v, from, to, &status);
  EXPECT_EQ(UNITS_OK, status);
  return result;
}

// A value as a 20-column row shows it: 15 significant digits.
std::string shownValue(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

std::string text(const FXTextField* field) { return field->getText().text(); }

// A unit typed as keys, the keysym with the modifier it needs.
struct Key {
  unsigned long keysym;
  unsigned long modifier;
};

class NumberAndAngleRowTest : public RealInputTest {
protected:
  Shell shell;
  Recorder target;
  BellCounter bells;
  FXVerticalFrame* form = nullptr;

  void SetUp() override {
    RealInputTest::SetUp();
    app();
    form = new FXVerticalFrame(shell.frame, LAYOUT_FILL_X);
  }

  void focus(FXTextField* field) {
    realClick(field);
    ASSERT_TRUE(pumpUntil([&] { return field->hasFocus(); }));
  }

  // Selects the whole text of the field and types keys over it (nothing
  // for the empty text, which clears it), then Return.
  void typeOver(FXTextField* field, const std::vector<Key>& keys) {
    focus(field);
    field->selectAll();
    if (keys.empty()) realKey(XK_BackSpace);
    for (const Key& k : keys) realKey(k.keysym, k.modifier);
    realKey(XK_Return);
  }
};

const std::vector<Key> percentKeys = {{XK_percent, XK_Shift_L}};
const std::vector<Key> ppmKeys = {{XK_p, 0}, {XK_p, 0}, {XK_m, 0}};

// A row of the pure number offered % and ppm shows a live unit field; a
// unit typed there converts the value (0.5 is 50 %), as in any row; the
// empty text and "1" bring the pure number back; an angle is refused.
// Offered units taken away in the pure number hide the field again.
TEST_F(NumberAndAngleRowTest, ANumberRowOfferingPercentConverts) {
  auto* row = new ParameterWidget(compoundOf(0, 0), "Efficiency", form, 20, &target, ID_ROW);
  auto* next = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Width", form);
  UnitWidget* field = row->getUnitField();
  const CompoundUnit number = compoundOf(0, 0), percent = compoundFromText("%"), ppm = compoundFromText("ppm");
  row->setValue(0.5);
  ASSERT_TRUE(shell.showWithFocus());
  EXPECT_FALSE(field->shown()) << "without offered units the row has no unit field";

  const CompoundUnit offered[] = {percent, ppm};
  ASSERT_TRUE(row->setOfferedCompounds(offered, 2));
  EXPECT_TRUE(field->shown());
  ASSERT_TRUE(viewable(field->id()));
  // The form is laid out again with the field in it, as the event loop gets to it.
  EXPECT_TRUE(pumpUntil([&] { return field->getWidth() > 1 && field->getY() > row->getY(); }));
  EXPECT_TRUE(field->isEnabled());
  EXPECT_EQ("", text(field));

  const struct {
    const char* name;
    std::vector<Key> keys;
    CompoundUnit unit;
    const char* unitText;
  } steps[] = {
      {"%", percentKeys, percent, "%"},
      {"ppm", ppmKeys, ppm, "ppm"},
      {"the empty text, the pure number", {}, number, ""},
      {"% again", percentKeys, percent, "%"},
      {"1, the pure number", {{XK_1, 0}}, number, ""},
  };
  double expected = 0.5;
  CompoundUnit before = number;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    expected = converted(expected, before, s.unit);
    before = s.unit;
    target.messages.clear();
    bells.take();
    typeOver(field, s.keys);
    EXPECT_TRUE(sameCompound(s.unit, row->getUnit()));
    EXPECT_TRUE(sameBits(expected, row->getValue())) << row->getValue() << " for " << expected;
    EXPECT_EQ(shownValue(expected), text(row));
    EXPECT_EQ(s.unitText, text(field));
    EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));
    EXPECT_EQ(0, bells.take());
  }

  // An angle is no unit of the number, typed into either field.
  for (FXTextField* where : {static_cast<FXTextField*>(field), static_cast<FXTextField*>(row)}) {
    SCOPED_TRACE(where == field ? "the unit field" : "the value field");
    bells.take();
    target.messages.clear();
    if (where == field)
      typeOver(field, {{XK_d, 0}, {XK_e, 0}, {XK_g, 0}});
    else
      typeOver(row, {{XK_2, 0}, {XK_space, 0}, {XK_r, 0}, {XK_a, 0}, {XK_d, 0}});
    EXPECT_EQ(1, bells.take());
    EXPECT_EQ(0, row->getUnit().count);
    EXPECT_TRUE(sameBits(expected, row->getValue()));
    EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_ROW));
    realKey(XK_Escape);
  }
  EXPECT_EQ("", text(field));

  // A quantity typed into the value field reads into the row's unit.
  typeOver(field, ppmKeys);
  typeOver(row, {{XK_2, 0}, {XK_5, 0}, {XK_space, 0}, {XK_percent, XK_Shift_L}});
  EXPECT_DOUBLE_EQ(converted(25.0, percent, ppm), row->getValue());

  // The unit field is a stop of Tab between the value and the next row.
  focus(row);
  realKey(XK_Tab);
  EXPECT_TRUE(pumpUntil([&] { return field->hasFocus(); }));
  realKey(XK_Tab);
  EXPECT_TRUE(pumpUntil([&] { return next->hasFocus(); }));

  // No offered units in ppm: the field stays (its list is the number, %
  // and ppm); in the pure number it goes, and Tab passes it by.
  ASSERT_TRUE(row->setOfferedCompounds(nullptr, 0));
  EXPECT_TRUE(field->shown());
  ASSERT_TRUE(row->setUnit(number, TRUE));
  EXPECT_TRUE(field->shown());
  ASSERT_TRUE(row->setOfferedCompounds(offered, 1));
  ASSERT_TRUE(row->setOfferedCompounds(nullptr, 0));
  EXPECT_FALSE(field->shown());
  EXPECT_FALSE(field->isEnabled());
  focus(row);
  realKey(XK_Tab);
  EXPECT_TRUE(pumpUntil([&] { return next->hasFocus(); }));
  EXPECT_DOUBLE_EQ(converted(25.0, percent, number), row->getValue());
}

// The list of a number row offering ppm: the pure number first, as
// "1 — number", then ppm; chosen by keys, each line converts.
TEST_F(NumberAndAngleRowTest, TheNumberRowsListOffersThePureNumber) {
  auto* row = new ParameterWidget(compoundOf(0, 0), "Share", form, 20, &target, ID_ROW);
  const CompoundUnit ppm = compoundFromText("ppm");
  ASSERT_TRUE(row->setOfferedCompounds(&ppm, 1));
  row->setValue(0.125);
  ASSERT_TRUE(shell.showWithFocus());
  UnitWidget* field = row->getUnitField();
  focus(row);
  realKey(XK_F4);  // from the value field, into the unit field's list
  ASSERT_TRUE(pumpUntil([&] { return field->getUnitList() && field->getUnitList()->shown(); }));
  UnitList* list = field->getUnitList();
  ASSERT_EQ(2, list->getNumUnits());
  EXPECT_EQ("1 \u2014 number", std::string(list->getUnitText(0).text()));
  EXPECT_EQ("ppm \u2014 part per million", std::string(list->getUnitText(1).text()));
  EXPECT_EQ(0, list->getList()->getCurrentItem());
  realKey(XK_Down);
  realKey(XK_Return);
  EXPECT_TRUE(pumpUntil([&] { return !list->shown(); }));
  EXPECT_TRUE(sameCompound(ppm, row->getUnit()));
  EXPECT_TRUE(sameBits(converted(0.125, compoundOf(0, 0), ppm), row->getValue()));
  EXPECT_EQ("ppm", text(field));

  realKey(XK_Down, XK_Alt_L);
  ASSERT_TRUE(pumpUntil([&] { return list->shown(); }));
  EXPECT_EQ(1, list->getList()->getCurrentItem());
  realKey(XK_Up);
  realKey(XK_Return);
  EXPECT_TRUE(pumpUntil([&] { return !list->shown(); }));
  EXPECT_EQ(0, row->getUnit().count);
  EXPECT_TRUE(sameBits(converted(converted(0.125, compoundOf(0, 0), ppm), ppm, compoundOf(0, 0)), row->getValue()));
  EXPECT_EQ("", text(field));
  EXPECT_EQ(2u, target.count(SEL_REPLACED, ID_ROW));
}

// Plane and solid angles are dimensions of their own: a unit typed into the
// row's unit field converts among them as convertCompound does; % , the
// other kind of angle and a length are refused with one beep each.
TEST_F(NumberAndAngleRowTest, AngleRowsConvertAmongTheirOwnUnits) {
  const struct {
    const char* name;
    const char* unit;
    double value;
    std::vector<std::pair<std::vector<Key>, const char*>> accepted;  // keys, and the unit they read
    std::vector<std::vector<Key>> refused;
  } cases[] = {
      {"plane angle",
       "deg",
       180.0,
       {{{{XK_r, 0}, {XK_a, 0}, {XK_d, 0}}, "rad"},
        {{{XK_a, 0}, {XK_r, 0}, {XK_c, 0}, {XK_m, 0}, {XK_i, 0}, {XK_n, 0}}, "arcmin"},
        {{{XK_g, 0}, {XK_r, 0}, {XK_a, 0}, {XK_d, 0}}, "grad"},
        {{{XK_m, 0}, {XK_r, 0}, {XK_a, 0}, {XK_d, 0}}, "mrad"},
        {{{XK_d, 0}, {XK_e, 0}, {XK_g, 0}}, "deg"}},
       {percentKeys, {{XK_s, 0}, {XK_r, 0}}, {{XK_m, 0}}, {}}},
      {"solid angle",
       "sr",
       2.0,
       {{{{XK_m, 0}, {XK_s, 0}, {XK_r, 0}}, "msr"}, {{{XK_s, 0}, {XK_r, 0}}, "sr"}},
       {ppmKeys, {{XK_r, 0}, {XK_a, 0}, {XK_d, 0}}, {{XK_1, 0}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    delete form;
    form = new FXVerticalFrame(shell.frame, LAYOUT_FILL_X);
    target.messages.clear();
    const CompoundUnit start = compoundFromText(c.unit);
    auto* row = new ParameterWidget(start, "Angle", form, 20, &target, ID_ROW);
    row->setValue(c.value);
    UnitWidget* field = row->getUnitField();
    ASSERT_TRUE(shell.showWithFocus());
    ASSERT_TRUE(viewable(field->id()));
    EXPECT_TRUE(field->isEnabled());
    EXPECT_FALSE(field->isDimensionless());
    EXPECT_EQ(c.unit, text(field));

    double expected = c.value;
    CompoundUnit before = start;
    for (const auto& a : c.accepted) {
      SCOPED_TRACE(a.second);
      const CompoundUnit unit = compoundFromText(a.second);
      expected = converted(expected, before, unit);
      before = unit;
      bells.take();
      typeOver(field, a.first);
      EXPECT_TRUE(sameCompound(unit, row->getUnit()));
      EXPECT_TRUE(sameBits(expected, row->getValue())) << row->getValue() << " for " << expected;
      EXPECT_EQ(shownValue(expected), text(row));
      EXPECT_EQ(a.second, text(field));
      EXPECT_EQ(0, bells.take());
    }
    const size_t told = target.count(SEL_REPLACED, ID_ROW);
    EXPECT_EQ(c.accepted.size(), told);
    for (const auto& keys : c.refused) {
      bells.take();
      typeOver(field, keys);
      EXPECT_EQ(1, bells.take());
      EXPECT_TRUE(sameCompound(before, row->getUnit()));
      EXPECT_TRUE(sameBits(expected, row->getValue()));
      EXPECT_EQ(c.unit, text(field));
    }
    EXPECT_EQ(told, target.count(SEL_REPLACED, ID_ROW));
    // A percentage typed into the value field is refused there too.
    bells.take();
    typeOver(row, {{XK_5, 0}, {XK_0, 0}, {XK_space, 0}, {XK_percent, XK_Shift_L}});
    EXPECT_EQ(1, bells.take());
    EXPECT_TRUE(sameBits(expected, row->getValue()));
    realKey(XK_Escape);
  }
}

// The plane angle's list, by the keyboard: type-ahead on "ra" finds the
// radian (past the revolution), Return converts into it.
TEST_F(NumberAndAngleRowTest, TheAngleListChoosesByKeys) {
  auto* row = new ParameterWidget(0, unitBySymbol("deg"), "Slope", form, 20, &target, ID_ROW);
  row->setValue(90.0);
  ASSERT_TRUE(shell.showWithFocus());
  UnitWidget* field = row->getUnitField();
  focus(field);
  realKey(XK_Down, XK_Alt_L);
  ASSERT_TRUE(pumpUntil([&] { return field->getUnitList() && field->getUnitList()->shown(); }));
  UnitList* list = field->getUnitList();
  EXPECT_EQ("deg \u2014 degree", std::string(list->getUnitText(list->getList()->getCurrentItem()).text()));
  for (FXint i = 0; i < list->getNumUnits(); ++i)
    EXPECT_EQ(compoundDimension(compoundOf(0, unitBySymbol("rad"))), compoundDimension(list->getCompound(i)));
  realKey(XK_r);
  realKey(XK_a);
  realKey(XK_Return);
  EXPECT_TRUE(pumpUntil([&] { return !list->shown(); }));
  EXPECT_EQ(spec("", "rad"), row->getUnitSpec());
  EXPECT_TRUE(sameBits(converted(90.0, compoundFromText("deg"), compoundFromText("rad")), row->getValue()));
  EXPECT_EQ("rad", text(field));
}

// From code: a number field takes offered units of its own dimension only,
// an angle field likewise; a row of the pure number without offered units
// takes no unit at all; a row disabled keeps its field disabled when units
// are offered, until the row is enabled.
TEST(NumberAndAngleFields, OfferedUnitsAndEnablingFromCode) {
  Shell shell;
  const CompoundUnit number = compoundOf(0, 0), percent = compoundFromText("%"), ppm = compoundFromText("ppm");
  const CompoundUnit deg = compoundFromText("deg"), rad = compoundFromText("rad"), sr = compoundFromText("sr");
  auto* ratio = new ParameterWidget(number, "Ratio", shell.frame);
  auto* angle = new ParameterWidget(deg, "Angle", shell.frame);
  ASSERT_TRUE(shell.showWithFocus());

  EXPECT_FALSE(ratio->getUnitField()->takesUnits());
  EXPECT_FALSE(ratio->setUnit(percent));
  EXPECT_EQ(0, ratio->getUnit().count);
  EXPECT_FALSE(ratio->setOfferedCompounds(&deg, 1));
  EXPECT_FALSE(angle->setOfferedCompounds(&percent, 1));
  EXPECT_FALSE(angle->setOfferedCompounds(&sr, 1));
  EXPECT_FALSE(angle->setOfferedCompounds(&number, 1));
  EXPECT_FALSE(angle->setUnit(percent));
  const CompoundUnit angles[] = {rad, deg};
  EXPECT_TRUE(angle->setOfferedCompounds(angles, 2));

  ratio->disable();
  const CompoundUnit offered[] = {ppm, number, percent};
  ASSERT_TRUE(ratio->setOfferedCompounds(offered, 3));
  EXPECT_TRUE(ratio->getUnitField()->takesUnits());
  EXPECT_FALSE(ratio->getUnitField()->isEnabled());
  ratio->enable();
  EXPECT_TRUE(ratio->getUnitField()->isEnabled());
  ratio->setValue(0.25);
  ASSERT_TRUE(ratio->setUnit(percent));
  EXPECT_EQ(converted(0.25, number, percent), ratio->getValue());
  EXPECT_EQ("%", text(ratio->getUnitField()));
  EXPECT_DOUBLE_EQ(0.25, ratio->getValueIn(number));
  EXPECT_DOUBLE_EQ(250000.0, ratio->getValueIn(ppm));
  int32_t status = UNITS_OK;
  ratio->getValueIn(rad, &status);
  EXPECT_EQ(UNITS_INCOMPATIBLE, status);

  // A unit field on its own: in the pure number it takes units only while
  // they are offered, and is enabled only then; built in % it takes them
  // without.
  auto* alone = new UnitWidget(number, shell.frame);
  auto* inPercent = new UnitWidget(percent, shell.frame);
  alone->create();
  inPercent->create();
  EXPECT_TRUE(alone->isDimensionless());
  EXPECT_TRUE(inPercent->isDimensionless());
  EXPECT_FALSE(angle->getUnitField()->isDimensionless());
  EXPECT_FALSE(alone->takesUnits());
  EXPECT_FALSE(alone->isEnabled());
  EXPECT_TRUE(inPercent->takesUnits());
  EXPECT_TRUE(inPercent->isEnabled());
  EXPECT_TRUE(inPercent->setUnit(ppm));
  EXPECT_TRUE(inPercent->setUnit(number));
  EXPECT_EQ("", text(inPercent));
  ASSERT_TRUE(alone->setOfferedCompounds(&percent, 1));
  EXPECT_TRUE(alone->takesUnits());
  EXPECT_TRUE(alone->isEnabled());
  EXPECT_TRUE(alone->isOfferedUnit(number));
  EXPECT_FALSE(alone->isOfferedUnit(ppm));
  ASSERT_TRUE(alone->setOfferedCompounds(nullptr, 0));
  EXPECT_FALSE(alone->takesUnits());
  EXPECT_FALSE(alone->isEnabled());

  // A compound of one factor to another power is no simple unit: 1/m is
  // not the metre.
  auto* length = new ParameterWidget(0, unitBySymbol("m"), "Length", shell.frame);
  length->setValue(2.0);
  status = UNITS_OK;
  EXPECT_EQ(0.0, length->getValueIn(compoundFromText("1/m"), &status));
  EXPECT_EQ(UNITS_INCOMPATIBLE, status);
  EXPECT_FALSE(length->setValueIn(3.0, compoundFromText("1/m")));
  EXPECT_EQ(2.0, length->getValue());
}

}  // namespace
