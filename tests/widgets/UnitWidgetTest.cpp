// SPDX-License-Identifier: MIT
// The unit field: construction, accepted and refused commits, the target's
// value and the bell.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/UnitWidget.h"

using namespace FX;
using namespace widgettest;

namespace {

const FXSelector ID_FIELD = 1000;

UnitWidget* makeField(FXComposite* parent, FXint prefix, FXint unit, FXObject* target) {
  return new UnitWidget(prefix, unit, parent, 6, target, ID_FIELD, FRAME_SUNKEN | FRAME_THICK, 0, 0,
                        0, 0, 2, 2, 2, 2);
}

long commit(UnitWidget* field, const char* text) {
  FXString string(text);
  return field->handle(field, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &string);
}

TEST(UnitWidgetBuild, ShowsItsUnitOrStaysEmptyAndDisabled) {
  app();
  struct Case {
    const char* name;
    FXint prefix, unit;
    const char* text;
    bool enabled;
    UnitSpec spec;
  };
  const int32_t m = unitBySymbol("m"), milli = prefixBySymbol("m"), psi = unitBySymbol("psi");
  const int32_t deg = unitBySymbol("deg"), rad = unitBySymbol("rad");
  const Case cases[] = {
      {"millimetre", milli, m, "mm", true, {milli, m}},
      {"psi", 0, psi, "psi", true, {0, psi}},
      {"no unit", 0, 0, "", false, {0, 0}},
      {"the first prefix past the table", PREFIX_COUNT, m, "", false, {0, 0}},
      {"negative prefix", -1, m, "", false, {0, 0}},
      {"the first unit past the table", 0, UNIT_COUNT, "", false, {0, 0}},
      {"negative unit", 0, -3, "", false, {0, 0}},
      {"degree", 0, deg, "", false, {0, deg}},
      {"radian", milli, rad, "", false, {milli, rad}},
  };
  Shell shell;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWidget* field = makeField(shell.frame, c.prefix, c.unit, nullptr);
    EXPECT_EQ(c.text, std::string(field->getText().text()));
    EXPECT_EQ(c.enabled, static_cast<bool>(field->isEnabled()));
    EXPECT_EQ(c.spec, field->getUnitSpec());
    EXPECT_EQ(!c.enabled, field->isDimensionless());
  }
}

class UnitWidgetTest : public testing::Test {
protected:
  Shell shell;
  Recorder target;
  BellCounter bells;
  int32_t m = unitBySymbol("m"), milli = prefixBySymbol("m"), inch = unitBySymbol("in");

  void SetUp() override {
    app();
    ASSERT_TRUE(bells.ready());
    bells.take();
  }
  std::vector<Message> changes() const { return target.of(SEL_COMMAND, UnitWidget::ID_UNITS_CHANGED); }
  size_t asked() const { return target.count(SEL_COMMAND, FXWindow::ID_GETREALVALUE); }
};

TEST_F(UnitWidgetTest, AcceptedUnitConvertsTheTargetsValue) {
  UnitWidget* field = makeField(shell.frame, milli, m, &target);
  target.value = 25.4;
  field->setText(" in ");
  FXString typed = field->getText();
  EXPECT_EQ(1, field->handle(field, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &typed));
  EXPECT_EQ((UnitSpec{0, inch}), field->getUnitSpec());
  EXPECT_EQ(1u, asked());
  const auto sent = changes();
  ASSERT_EQ(1u, sent.size());
  EXPECT_DOUBLE_EQ(1.0, sent[0].number);
  EXPECT_EQ(field, sent[0].sender);
  EXPECT_EQ(field, target.of(SEL_COMMAND, FXWindow::ID_GETREALVALUE)[0].sender);
  EXPECT_EQ(" in ", std::string(field->getText().text()));  // left as typed
  EXPECT_EQ(0, bells.take());
  // The target was asked before it was told.
  EXPECT_LT(target.of(SEL_COMMAND, FXWindow::ID_GETREALVALUE)[0].seq, sent[0].seq);
}

TEST_F(UnitWidgetTest, RefusedTextRestoresTheUnitAndBeeps) {
  const std::string longText(5000, 'k');
  const char* texts[] = {"kg", "kkm", "", "   ", "s", "m m", "%s%n", "mm;", longText.c_str(), "\xc3\xa9m"};
  UnitWidget* field = makeField(shell.frame, milli, m, &target);
  target.value = 25.4;
  for (const char* text : texts) {
    SCOPED_TRACE(std::string(text).substr(0, 20));
    target.messages.clear();
    field->setText(text);
    EXPECT_EQ(0, commit(field, text));
    EXPECT_EQ("mm", std::string(field->getText().text()));
    EXPECT_EQ((UnitSpec{milli, m}), field->getUnitSpec());
    EXPECT_EQ(1, bells.take());
    EXPECT_TRUE(target.messages.empty());  // not even asked for the value
  }
}

// A conversion that would lose the number is refused like a bad text: the
// unit stays, the field beeps, the target hears nothing.
TEST_F(UnitWidgetTest, ConversionsThatLoseTheNumberAreRefused) {
  struct Case {
    const char* from;  // prefix and unit symbols, as "m", "m"
    const char* fromPrefix;
    double value;
    const char* typed;
    bool accepted;
  };
  const double tiny = std::numeric_limits<double>::denorm_min();
  const Case cases[] = {
      {"in", "", 1e308, "mm", false},      // 2.54e309 mm overflows
      {"in", "", -1e308, "mm", false},     // and so does its negative
      {"m", "Y", 1e300, "ym", false},      // 1e348 ym
      {"m", "m", 1e-300, "Ym", false},     // 1e-327 Ym underflows to zero
      {"m", "m", -1e-300, "Ym", false},
      {"m", "", 1e-300, "Ym", false},      // 1e-324: a subnormal at best
      {"m", "", tiny, "mm", false},        // a subnormal in, a subnormal out
      {"m", "m", 1e-300, "km", true},      // 1e-306 is still a normal double
      {"m", "m", 0.0, "Ym", true},         // zero stays zero
      {"degC", "", -273.15, "degK", true}, // absolute zero is a true 0
      {"degK", "", 273.15, "degC", true},
      {"in", "", 1e300, "mm", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " " << c.fromPrefix << c.from << " to " << c.typed);
    const UnitSpec from{prefixBySymbol(c.fromPrefix), unitBySymbol(c.from)};
    UnitWidget* field = makeField(shell.frame, from.prefix, from.unit, &target);
    const std::string shown = field->getText().text();
    target.messages.clear();
    target.value = c.value;
    EXPECT_EQ(c.accepted ? 1 : 0, commit(field, c.typed));
    EXPECT_EQ(c.accepted ? 0 : 1, bells.take());
    if (c.accepted) {
      ASSERT_EQ(1u, changes().size());
      EXPECT_TRUE(std::isfinite(changes()[0].number));
      EXPECT_TRUE(changes()[0].number == 0.0 || std::isnormal(changes()[0].number));
    } else {
      EXPECT_EQ(shown, std::string(field->getText().text()));
      EXPECT_EQ(from, field->getUnitSpec());
      EXPECT_TRUE(changes().empty());
    }
  }
}

// Into a prefixed offset unit: the prefix scales after the offset is taken
// off, in the unit system's own six steps.
TEST_F(UnitWidgetTest, OffsetUnitConvertsIntoAPrefixedOffsetUnit) {
  struct Case {
    const char* from;
    double value;
    const char* typed;
    const char* toPrefix;
    const char* to;
    double about;
  };
  const Case cases[] = {
      {"degC", 1.0, "mdegC", "m", "degC", 1000.0},
      {"degC", 0.0, "kdegF", "k", "degF", 0.032},
      {"degF", 212.0, "cdegC", "c", "degC", 10000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const int32_t from = unitBySymbol(c.from);
    UnitWidget* field = makeField(shell.frame, 0, from, &target);
    target.messages.clear();
    target.value = c.value;
    EXPECT_EQ(1, commit(field, c.typed));
    const UnitSpec to{prefixBySymbol(c.toPrefix), unitBySymbol(c.to)};
    EXPECT_EQ(to, field->getUnitSpec());
    ASSERT_EQ(1u, changes().size());
    EXPECT_EQ(convertUnits(c.value, 0, from, to.prefix, to.unit, nullptr), changes()[0].number);
    EXPECT_NEAR(c.about, changes()[0].number, 1e-9 * c.about);
  }
}

TEST_F(UnitWidgetTest, TemperatureConvertsWithOffsets) {
  UnitWidget* field = makeField(shell.frame, 0, unitBySymbol("degC"), &target);
  target.value = 100.0;
  EXPECT_EQ(1, commit(field, "degF"));
  EXPECT_EQ((UnitSpec{0, unitBySymbol("degF")}), field->getUnitSpec());
  ASSERT_EQ(1u, changes().size());
  EXPECT_NEAR(212.0, changes()[0].number, 1e-9);
}

// A commit of the field's own text, or of a text naming the current unit, is
// accepted and changes nothing: no question to the target, no conversion
// (which in an offset unit would round), no message, no bell.
TEST_F(UnitWidgetTest, PassingThroughChangesNothing) {
  struct Case {
    const char* prefix;
    const char* unit;
    const char* text;  // the text committed
  };
  const Case cases[] = {
      {"m", "m", "mm"},     {"m", "m", " mm\t"}, {"", "degC", "degC"}, {"", "degC", "  degC "},
      {"", "psi", "psi"},   {"", "nmi", "nmi"},   {"", "ozfl", "ozfl"}, {"", "slug", "slug"},
      {"k", "Pa", "kPa"},   {"K", "Pa", "KPa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const UnitSpec spec{prefixBySymbol(c.prefix), unitBySymbol(c.unit)};
    UnitWidget* field = makeField(shell.frame, spec.prefix, spec.unit, &target);
    field->setText(c.text);
    target.messages.clear();
    target.value = 0.1;
    EXPECT_EQ(1, commit(field, c.text));
    EXPECT_EQ(spec, field->getUnitSpec());
    EXPECT_EQ(c.text, std::string(field->getText().text()));
    EXPECT_TRUE(target.messages.empty());
    EXPECT_EQ(0, bells.take());
  }
}

// Typed, the shadowed symbols still read as recognition reads them: only the
// field's own text passes through.
TEST_F(UnitWidgetTest, ShadowedSymbolTypedIntoAnotherUnitConvertsAsRecognised) {
  UnitWidget* field = makeField(shell.frame, 0, unitBySymbol("m"), &target);
  target.value = 1.0;
  EXPECT_EQ(1, commit(field, "nmi"));
  EXPECT_EQ((UnitSpec{prefixBySymbol("n"), unitBySymbol("mi")}), field->getUnitSpec());
  ASSERT_EQ(1u, changes().size());
}

TEST_F(UnitWidgetTest, SilentTargetMeansZero) {
  UnitWidget* field = makeField(shell.frame, milli, m, &target);
  target.answersValue = false;
  target.value = 25.4;
  EXPECT_EQ(1, commit(field, "in"));
  ASSERT_EQ(1u, changes().size());
  EXPECT_EQ(0.0, changes()[0].number);
}

TEST_F(UnitWidgetTest, FieldWithoutTargetStillAdoptsTheUnit) {
  UnitWidget* field = makeField(shell.frame, milli, m, nullptr);
  EXPECT_EQ(1, commit(field, "in"));
  EXPECT_EQ((UnitSpec{0, inch}), field->getUnitSpec());
  EXPECT_EQ(0, bells.take());
  EXPECT_EQ(0, commit(field, "kg"));
  EXPECT_EQ("in", std::string(field->getText().text()));
  EXPECT_EQ(1, bells.take());
}

TEST_F(UnitWidgetTest, ReturnOnRefusedTextSelectsTheRestoredUnit) {
  UnitWidget* field = makeField(shell.frame, milli, m, &target);
  FXTextField* next = new FXTextField(shell.frame, 5, nullptr, 0, TEXTFIELD_NORMAL);
  ASSERT_TRUE(shell.showWithFocus());
  field->setFocus();
  field->setText("kg");
  bells.take();
  EXPECT_EQ(1, pressKey(field, KEY_Return));
  EXPECT_EQ("mm", std::string(field->getText().text()));
  EXPECT_TRUE(allSelected(field));
  EXPECT_TRUE(field->hasFocus());
  EXPECT_FALSE(next->hasFocus());
  EXPECT_EQ(1, bells.take());
  EXPECT_TRUE(changes().empty());
  EXPECT_EQ(0u, asked());
  // The edit is over: nothing counts as changed, and the field takes updates.
  EXPECT_EQ(0u, windowFlags(field) & WINDOW_FLAG_CHANGED);
  EXPECT_NE(0u, windowFlags(field) & WINDOW_FLAG_UPDATE);
  // The target is told the text as it reads after the refusal restored it.
  const auto commands = target.of(SEL_COMMAND, field->getSelector());
  ASSERT_EQ(1u, commands.size());
  EXPECT_EQ("mm", commands[0].text);
}

TEST_F(UnitWidgetTest, DisabledFieldLosingFocusShowsItsUnitAndBeeps) {
  const int32_t deg = unitBySymbol("deg");
  UnitWidget* field = makeField(shell.frame, 0, deg, &target);
  FXTextField* next = new FXTextField(shell.frame, 5, nullptr, 0, TEXTFIELD_NORMAL);
  ASSERT_TRUE(shell.showWithFocus());
  ASSERT_FALSE(field->isEnabled());
  field->setFocus();
  bells.take();
  next->setFocus();
  EXPECT_EQ(unitTable[deg].symbol, std::string(field->getText().text()));
  EXPECT_EQ(1, bells.take());
  EXPECT_FALSE(field->isEnabled());
  EXPECT_TRUE(changes().empty());
}

}  // namespace
