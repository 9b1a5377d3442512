// SPDX-License-Identifier: MIT
// Units a program defines, in the widgets: a row's unit field reads one
// typed by a person and converts the row's value into it, and the unit list
// of its dimension names it. The units are defined when the program starts,
// before the test's FXApp is made and unitsInit runs, as a program defines
// them before it compiles the patterns; so this is a test program of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"
#include "widgets/UnitList.h"
#include "widgets/UnitWidget.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

using namespace FX;
using namespace widgettest;

namespace {

const int32_t definedCount = unitsDefine(
    "bblo  OilBarrel  = 42 gal\n"
    "hand  Hand       = 4 in\n"
    "keg   Keg        = 15.5 gal\n"
    "kcalth ThermochemicalKilocalorie = 4184 J; prefixes no\n",
    nullptr);

std::vector<std::string> lines(const UnitList* list) {
  std::vector<std::string> texts;
  for (FXint i = 0; i < list->getNumUnits(); ++i) texts.push_back(list->getUnitText(i).text());
  return texts;
}

bool has(const std::vector<std::string>& texts, const std::string& line) {
  for (const std::string& t : texts)
    if (t == line) return true;
  return false;
}

class DefinedUnitsInARow : public RealInputTest {
protected:
  Shell shell;
  ParameterWidget* row = nullptr;

  void build(const char* unit, double value) {
    ASSERT_EQ(definedCount, 4);
    row = new ParameterWidget(compoundFromText(unit), "Amount", shell.frame);
    new FXTextField(shell.frame, 5);
    row->setValue(value);
    ASSERT_TRUE(shell.showWithFocus());
    ASSERT_TRUE(viewable(row->getUnitField()->id()));
  }
  void typeUnit(std::initializer_list<unsigned long> keys) {
    UnitWidget* field = row->getUnitField();
    realClick(field);
    ASSERT_TRUE(pumpUntil([&] { return field->hasFocus(); }));
    realKey(XK_End);
    const FXint length = field->getText().length();
    for (FXint i = 0; i < length; ++i) realKey(XK_BackSpace);
    for (unsigned long k : keys) realKey(k);
    pump();
  }
};

TEST_F(DefinedUnitsInARow, ATypedDefinedUnitConvertsTheValue) {
  build("gal", 84.0);
  typeUnit({XK_b, XK_b, XK_l, XK_o, XK_Return});
  EXPECT_EQ(std::string(row->getUnitField()->getText().text()), "bblo");
  EXPECT_EQ(row->getUnitSpec(), (UnitSpec{0, unitBySymbol("bblo")}));
  EXPECT_DOUBLE_EQ(row->getValue(), 2.0);
  // With a prefix, and back into a built-in unit.
  typeUnit({XK_k, XK_b, XK_b, XK_l, XK_o, XK_Tab});
  EXPECT_DOUBLE_EQ(row->getValue(), 0.002);
  typeUnit({XK_g, XK_a, XK_l, XK_Return});
  EXPECT_DOUBLE_EQ(row->getValue(), 84.0);
}

TEST_F(DefinedUnitsInARow, AUnitThatTakesNoPrefixIsRefusedWithOne) {
  build("J", 4184.0);
  typeUnit({XK_k, XK_c, XK_a, XK_l, XK_t, XK_h, XK_Return});
  EXPECT_EQ(std::string(row->getUnitField()->getText().text()), "kcalth");
  EXPECT_DOUBLE_EQ(row->getValue(), 1.0);
  BellCounter bells;
  typeUnit({XK_m, XK_k, XK_c, XK_a, XK_l, XK_t, XK_h, XK_Return});
  EXPECT_EQ(bells.take(), 1);
  EXPECT_EQ(std::string(row->getUnitField()->getText().text()), "kcalth");
  EXPECT_DOUBLE_EQ(row->getValue(), 1.0);
}

TEST_F(DefinedUnitsInARow, TheListOfItsDimensionNamesIt) {
  build("in", 8.0);
  UnitList* list = new UnitList(shell.window);
  list->setUnits(compoundFromText("in"), quantityOf(compoundFromText("in")));
  const std::vector<std::string> length = lines(list);
  EXPECT_TRUE(has(length, "hand \u2014 Hand"));
  EXPECT_TRUE(has(length, "in \u2014 inch"));
  EXPECT_FALSE(has(length, "keg \u2014 Keg"));
  // A defined unit of the same value as a line there (bblo and bbl) is
  // shown once, as every unit is.
  list->setUnits(compoundFromText("gal"), quantityOf(compoundFromText("gal")));
  const std::vector<std::string> volume = lines(list);
  EXPECT_TRUE(has(volume, "keg \u2014 Keg"));
  EXPECT_TRUE(has(volume, "bbl \u2014 barrel") != has(volume, "bblo \u2014 OilBarrel"));
  // The row's own list, opened by a person, and the defined unit chosen
  // from it.
  UnitWidget* field = row->getUnitField();
  realClick(field);
  ASSERT_TRUE(pumpUntil([&] { return field->hasFocus(); }));
  realKey(XK_F4);
  ASSERT_TRUE(pumpUntil([&] { return field->getUnitList() && field->getUnitList()->shown(); }));
  const std::vector<std::string> shown = lines(field->getUnitList());
  FXint hand = -1;
  for (FXint i = 0; i < static_cast<FXint>(shown.size()); ++i)
    if (shown[i] == "hand \u2014 Hand") hand = i;
  ASSERT_GE(hand, 0);
  field->getUnitList()->getList()->setCurrentItem(hand);
  realKey(XK_Return);
  ASSERT_TRUE(pumpUntil([&] { return !field->getUnitList()->shown(); }));
  EXPECT_EQ(std::string(field->getText().text()), "hand");
  EXPECT_DOUBLE_EQ(row->getValue(), 2.0);
}

}  // namespace
