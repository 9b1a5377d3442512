// SPDX-License-Identifier: MIT
// The unit field: construction, accepted and refused commits, the target's
// value and the bell.
#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "WidgetTesting.h"
#include "units/units.h"
#include "SelectionServer.h"
#include "widgets/UnitList.h"
#include "widgets/UnitSchemaSwitch.h"
#include "widgets/UnitWidget.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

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
  const int32_t deg = unitBySymbol("deg"), rad = unitBySymbol("rad"), sr = unitBySymbol("sr");
  const Case cases[] = {
      {"millimetre", milli, m, "mm", true, {milli, m}},
      {"psi", 0, psi, "psi", true, {0, psi}},
      {"no unit", 0, 0, "", false, {0, 0}},
      {"the first prefix past the table", PREFIX_COUNT, m, "", false, {0, 0}},
      {"negative prefix", -1, m, "", false, {0, 0}},
      {"the first unit past the table", 0, UNIT_COUNT, "", false, {0, 0}},
      {"negative unit", 0, -3, "", false, {0, 0}},
      {"degree, a plane angle", 0, deg, "deg", true, {0, deg}},
      {"milliradian", milli, rad, "mrad", true, {milli, rad}},
      {"steradian, a solid angle", 0, sr, "sr", true, {0, sr}},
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
  // "min" is the minute, never a milli-inch.
  const char* texts[] = {"kg", "kkm", "", "   ", "s", "m m", "%s%n", "mm;", longText.c_str(), "\xc3\xa9m", "min"};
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

// convertTo a prefix of the same factor under another symbol (K beside k,
// H beside h): the field then reports the pair it was given, and any value
// it tells is the one it had.
TEST_F(UnitWidgetTest, ConvertToTheSameUnitWrittenOtherwiseReportsThatPair) {
  struct Case {
    UnitSpec from;
    UnitSpec to;
  };
  const Case cases[] = {
      {spec("k", "m"), spec("K", "m")},
      {spec("K", "m"), spec("k", "m")},
      {spec("h", "Pa"), spec("H", "Pa")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << prefixTable[c.from.prefix].symbol << " to " << prefixTable[c.to.prefix].symbol);
    UnitWidget* field = makeField(shell.frame, c.from.prefix, c.from.unit, &target);
    target.messages.clear();
    target.value = 2.5;
    EXPECT_TRUE(field->convertTo(c.to));
    EXPECT_EQ(c.to, field->getUnitSpec());
    EXPECT_EQ(c.to.prefix, field->getUnit().factors[0].prefix);
    for (const Message& told : changes()) EXPECT_TRUE(sameBits(2.5, told.number)) << told.number;
    EXPECT_EQ(0, bells.take());
  }
}

// Typed, a symbol reads as its own unit, though a prefix and another unit
// spell it too: nmi is the nautical mile.
TEST_F(UnitWidgetTest, ShadowedSymbolTypedIntoAnotherUnitConvertsAsRecognised) {
  UnitWidget* field = makeField(shell.frame, 0, unitBySymbol("m"), &target);
  target.value = 1.0;
  EXPECT_EQ(1, commit(field, "nmi"));
  EXPECT_EQ((UnitSpec{0, unitBySymbol("nmi")}), field->getUnitSpec());
  ASSERT_EQ(1u, changes().size());
}

// Set from code, a prefix and a unit that together spell another unit's
// symbol show a text that reads back as the unit set: milli-inch is never
// shown as "min", the minute.
TEST_F(UnitWidgetTest, PrefixedFormSpellingAnotherSymbolShowsATextThatReadsBack) {
  const UnitSpec shadowed[] = {{milli, inch}, {prefixBySymbol("n"), unitBySymbol("mi")},
                               {prefixBySymbol("p"), unitBySymbol("c")}, {prefixBySymbol("y"), unitBySymbol("d")}};
  for (const UnitSpec& spec : shadowed) {
    UnitWidget* field = makeField(shell.frame, spec.prefix, spec.unit, nullptr);
    const std::string text = field->getText().text();
    SCOPED_TRACE(text);
    EXPECT_EQ(0, unitBySymbol(text.c_str()));
    int32_t status = -1;
    const CompoundUnit read = parseCompound(text.c_str(), nullptr, &status);
    EXPECT_EQ(UNITS_OK, status);
    EXPECT_TRUE(sameCompound(read, compoundOf(spec.prefix, spec.unit)));
    EXPECT_EQ(1, commit(field, text.c_str()));  // committing its own text changes nothing
    EXPECT_EQ(spec, field->getUnitSpec());
    EXPECT_EQ(0, bells.take());
  }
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
  UnitWidget* field = makeField(shell.frame, milli, m, &target);
  FXTextField* next = new FXTextField(shell.frame, 5, nullptr, 0, TEXTFIELD_NORMAL);
  ASSERT_TRUE(shell.showWithFocus());
  field->disable();
  field->setText("xx");
  ASSERT_FALSE(field->isEnabled());
  field->setFocus();
  bells.take();
  next->setFocus();
  EXPECT_EQ("mm", std::string(field->getText().text()));
  EXPECT_EQ(1, bells.take());
  EXPECT_FALSE(field->isEnabled());
  EXPECT_TRUE(changes().empty());
}

// ---------------------------------------------------------------------------
// Compound units

// A factor named by symbols: prefix ("" for none), unit, exponent.
struct F {
  const char* prefix;
  const char* unit;
  int32_t exponent;
};

CompoundUnit compound(std::initializer_list<F> factors, int32_t alias = 0) {
  CompoundUnit c{};
  c.number = 1.0;
  c.alias = alias;
  for (const F& f : factors) {
    const int32_t unit = unitBySymbol(f.unit);
    EXPECT_NE(0, unit) << f.unit;
    c.factors[c.count++] = UnitFactor{prefixBySymbol(f.prefix), unit, f.exponent};
  }
  return c;
}

const CompoundUnit cubicMeterPerHour = compound({{"", "m", 3}, {"", "h", -1}});
const CompoundUnit literPerSecond = compound({{"", "l", 1}, {"", "s", -1}});
const CompoundUnit cubicFootPerMinute = compound({{"", "ft", 3}, {"", "min", -1}}, 2);
const CompoundUnit newtonMeter = compound({{"", "N", 1}, {"", "m", 1}});
const CompoundUnit poundForceFoot = compound({{"", "lbf", 1}, {"", "ft", 1}});
const CompoundUnit meterPerSecond = compound({{"", "m", 1}, {"", "s", -1}});
const CompoundUnit wattPerMeterKelvin = compound({{"", "W", 1}, {"", "m", -1}, {"", "degK", -1}});

UnitWidget* makeCompoundField(FXComposite* parent, const CompoundUnit& unit, FXObject* target) {
  return new UnitWidget(unit, parent, 6, target, ID_FIELD, FRAME_SUNKEN | FRAME_THICK, 0, 0, 0, 0, 2, 2, 2, 2);
}

std::vector<std::string> listLines(const UnitList* list) {
  std::vector<std::string> lines;
  for (FXint i = 0; i < list->getNumUnits(); ++i) lines.push_back(list->getUnitText(i).text());
  return lines;
}

TEST(UnitWidgetCompound, BuildsForACompoundAndAnswersBothForms) {
  app();
  CompoundUnit outside = compound({{"", "m", 1}});
  outside.factors[0].unit = UNIT_COUNT;
  const struct {
    const char* name;
    CompoundUnit unit;
    const char* text;
    bool enabled;
    UnitSpec spec;
  } cases[] = {
      {"m^3/h", cubicMeterPerHour, "m^3/h", true, {0, 0}},
      {"cfm, an alias", cubicFootPerMinute, "cfm", true, {0, 0}},
      {"W/(m*K)", wattPerMeterKelvin, "W/(m*degK)", true, {0, 0}},
      {"a simple unit", compound({{"m", "m", 1}}), "mm", true, {prefixBySymbol("m"), unitBySymbol("m")}},
      {"the pure number", compoundOf(0, 0), "", false, {0, 0}},
      {"a plane angle", compound({{"", "deg", 1}}), "deg", true, {0, unitBySymbol("deg")}},
      {"a solid angle per time", compound({{"", "sr", 1}, {"", "s", -1}}), "sr/s", true, {0, 0}},
      {"a unit outside the catalogue", outside, "", false, {0, 0}},
  };
  Shell shell;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWidget* field = makeCompoundField(shell.frame, c.unit, nullptr);
    EXPECT_EQ(c.text, std::string(field->getText().text()));
    EXPECT_EQ(c.enabled, static_cast<bool>(field->isEnabled()));
    EXPECT_EQ(c.spec, field->getUnitSpec());
    if (c.enabled) {
      EXPECT_TRUE(sameCompound(c.unit, field->getUnit()));
    } else if (c.spec.unit == 0) {
      EXPECT_EQ(0, field->getUnit().count);
    }
  }
  // The prefixed-unit constructor gives the same field as its compound.
  UnitWidget* simple = makeField(shell.frame, prefixBySymbol("k"), unitBySymbol("Pa"), nullptr);
  EXPECT_EQ(1, simple->getUnit().count);
  EXPECT_TRUE(sameCompound(compoundOf(prefixBySymbol("k"), unitBySymbol("Pa")), simple->getUnit()));
}

class UnitWidgetCompoundTest : public UnitWidgetTest {};

TEST_F(UnitWidgetCompoundTest, ChangesBetweenCompoundsConvertingTheTargetsValue) {
  UnitWidget* field = makeCompoundField(shell.frame, cubicMeterPerHour, &target);
  target.value = 100.0;
  const struct {
    const char* typed;
    CompoundUnit unit;
    const char* shown;
  } steps[] = {
      {"cfm", cubicFootPerMinute, "cfm"},
      {" L/s ", literPerSecond, "l/s"},           // the liter's other spelling: shown by its symbol
      {" l/s ", literPerSecond, " l/s "},         // the same unit: passes through as typed
      {"m3/h", cubicMeterPerHour, "m^3/h"},
      {"m^3/h", cubicMeterPerHour, "m^3/h"},
      {"m\u00B3/h", cubicMeterPerHour, "m^3/h"},   // the UTF-8 text reads; the field shows its own style
      {"ft^3/min", compound({{"", "ft", 3}, {"", "min", -1}}), "ft^3/min"},   // cfm written out: the same unit
  };
  CompoundUnit from = cubicMeterPerHour;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.typed);
    target.messages.clear();
    field->setText(step.typed);
    const long answer = commit(field, step.typed);
    if (sameCompound(from, step.unit)) {
      EXPECT_EQ(1, answer);
      EXPECT_TRUE(changes().empty()) << "the same unit passes through";
      if (std::string(step.typed) == step.shown) {
        EXPECT_EQ(step.shown, std::string(field->getText().text()));
      }
      continue;
    }
    EXPECT_EQ(step.shown, std::string(field->getText().text()));
    EXPECT_EQ(1, answer);
    const std::vector<Message> told = changes();
    ASSERT_EQ(1u, told.size());
    int32_t status = -1;
    EXPECT_TRUE(sameBits(convertCompound(target.value, from, step.unit, &status), told[0].number));
    EXPECT_EQ(UNITS_OK, status);
    EXPECT_TRUE(sameCompound(step.unit, field->getUnit()));
    EXPECT_EQ(step.unit.alias, field->getUnit().alias);
    EXPECT_EQ(UnitSpec({0, 0}), field->getUnitSpec());
    from = step.unit;
    target.value = told[0].number;
  }
  EXPECT_EQ(0, bells.take());
  // A unit of another dimension, an ambiguous or broken text: refused.
  for (const char* typed : {"m^3", "kg/h", "", "m^3//h", "W/m*K", "kcfm"}) {
    SCOPED_TRACE(typed);
    target.messages.clear();
    EXPECT_EQ(0, commit(field, typed));
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(1, bells.take());
    EXPECT_EQ("ft^3/min", std::string(field->getText().text()));
  }
}

TEST_F(UnitWidgetCompoundTest, SetUnitWithAndWithoutNotice) {
  UnitWidget* field = makeCompoundField(shell.frame, newtonMeter, &target);
  target.value = 10.0;
  EXPECT_TRUE(field->setUnit(newtonMeter, TRUE));
  EXPECT_EQ(0u, asked());
  EXPECT_TRUE(field->setUnit(poundForceFoot));
  EXPECT_EQ(0u, asked()) << "without notice nobody is asked";
  EXPECT_TRUE(changes().empty());
  EXPECT_EQ("lbf*ft", std::string(field->getText().text()));
  EXPECT_TRUE(field->setUnit(newtonMeter, TRUE));
  const std::vector<Message> told = changes();
  ASSERT_EQ(1u, told.size());
  // 1 lbf*ft is 1.3558179483314004 N*m (0.3048 m times 4.4482216152605 N).
  EXPECT_NEAR(13.558179483314004, told[0].number, 1e-9);
  EXPECT_FALSE(field->setUnit(meterPerSecond, TRUE));
  EXPECT_FALSE(field->setUnit(compoundOf(0, 0)));
  EXPECT_TRUE(sameCompound(newtonMeter, field->getUnit()));
  EXPECT_EQ(1u, changes().size());
}

TEST_F(UnitWidgetCompoundTest, OfferedUnitsAreCheckedAndKeepTheCurrentUnitFirst) {
  UnitWidget* field = makeField(shell.frame, milli, m, &target);
  const UnitSpec inches[] = {{0, inch}};
  // Refusals change nothing.
  EXPECT_FALSE(field->setOfferedUnits(inches, -1));
  EXPECT_FALSE(field->setOfferedUnits(static_cast<const UnitSpec*>(nullptr), 1));
  EXPECT_FALSE(field->setOfferedCompounds(nullptr, 2));
  EXPECT_EQ(0, field->getNumOfferedUnits());
  EXPECT_EQ(nullptr, field->getOfferedUnits());

  ASSERT_TRUE(field->setOfferedUnits(inches, 1));
  EXPECT_FALSE(field->setOfferedUnits(inches, -1));
  EXPECT_EQ(1, field->getNumOfferedUnits());
  EXPECT_TRUE(field->isOffered(UnitSpec{milli, m})) << "the current unit stays offered";
  EXPECT_TRUE(field->convertTo(UnitSpec{milli, m}));
  EXPECT_TRUE(changes().empty());
  EXPECT_EQ(1, commit(field, "mm"));
  EXPECT_FALSE(field->isOffered(UnitSpec{0, m}));
  EXPECT_EQ(0, commit(field, "m"));
  EXPECT_EQ(1, bells.take());

  ASSERT_TRUE(shell.showWithFocus());
  field->setFocus();
  field->showUnitList();
  ASSERT_TRUE(pumpUntil([&] { return field->getUnitList() && field->getUnitList()->shown(); }));
  EXPECT_EQ((std::vector<std::string>{"mm \u2014 millimeter", "in \u2014 inch"}), listLines(field->getUnitList()));
  field->getUnitList()->popdown();

  target.value = 25.4;
  EXPECT_TRUE(field->convertTo(UnitSpec{0, inch}));
  EXPECT_FALSE(field->isOffered(UnitSpec{milli, m})) << "once the unit changed, only the offered units";
  EXPECT_FALSE(field->convertTo(UnitSpec{milli, m}));

  // Compounds offered on a compound field; one of another dimension is refused.
  UnitWidget* flow = makeCompoundField(shell.frame, literPerSecond, &target);
  const CompoundUnit flows[] = {cubicMeterPerHour, cubicFootPerMinute};
  const CompoundUnit mixed[] = {cubicMeterPerHour, meterPerSecond};
  EXPECT_FALSE(flow->setOfferedCompounds(mixed, 2));
  EXPECT_EQ(0, flow->getNumOfferedUnits());
  ASSERT_TRUE(flow->setOfferedCompounds(flows, 2));
  EXPECT_EQ(UnitSpec({0, 0}), flow->getOfferedUnits()[0]);
  EXPECT_TRUE(sameCompound(cubicFootPerMinute, flow->getOfferedCompounds()[1]));
  EXPECT_EQ(0, commit(flow, "L/min"));
  EXPECT_EQ(1, commit(flow, "cfm"));
  EXPECT_TRUE(flow->setOfferedUnits(static_cast<const UnitSpec*>(nullptr), 0));
  EXPECT_EQ(nullptr, flow->getOfferedCompounds());
}

// setQuantity takes a quantity of the field's dimension, or none; any other
// row, and every index outside quantityTable, is refused without reading
// past the table (under the sanitizers) and leaves the quantity as it was.
TEST_F(UnitWidgetCompoundTest, SetQuantityTakesOnlyAQuantityOfItsDimension) {
  UnitWidget* field = makeCompoundField(shell.frame, newtonMeter, &target);
  const FXint initial = field->getQuantity();
  EXPECT_EQ(QUANTITY_TORQUE, initial);
  struct Case {
    FXint quantity;
    bool taken;
  };
  const Case cases[] = {
      {QUANTITY_ENERGY, true},   // the same dimension as torque
      {QUANTITY_TORQUE, true},
      {QUANTITY_NONE, true},
      {QUANTITY_VELOCITY, false},
      {QUANTITY_THERMAL_CONDUCTIVITY, false},  // the last row
      {QUANTITY_COUNT, false},   // the first index past the table
      {QUANTITY_COUNT + 1, false},
      {-1, false},
      {-2147483647 - 1, false},
  };
  FXint expected = initial;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    EXPECT_EQ(c.taken, static_cast<bool>(field->setQuantity(c.quantity)));
    if (c.taken) expected = c.quantity;
    EXPECT_EQ(expected, field->getQuantity());
  }
}

TEST_F(UnitWidgetCompoundTest, IsAsWideAsItsLongestUnitText) {
  // Each in a frame of its own, so that no two share a width.
  UnitWidget* length = makeField(new FXHorizontalFrame(shell.frame), milli, m, nullptr);
  UnitWidget* conductivity = makeCompoundField(new FXHorizontalFrame(shell.frame), wattPerMeterKelvin, nullptr);
  UnitWidget* torque = makeCompoundField(new FXHorizontalFrame(shell.frame), newtonMeter, nullptr);
  shell.window->create();
  FXFont* font = length->getFont();
  const FXint columns = 2 + 2 + 2 * length->getBorderWidth() + 6 * font->getTextWidth("8", 1);
  EXPECT_LE(columns, length->getDefaultWidth());
  EXPECT_LT(length->getDefaultWidth(), columns + font->getTextWidth("8", 1)) << "a length row needs no more than 6 columns";
  const FXString longest = "Btu/(h*ft*degF)";
  EXPECT_LE(font->getTextWidth(longest) + 4 + 2 * conductivity->getBorderWidth(), conductivity->getDefaultWidth());
  EXPECT_LE(columns, torque->getDefaultWidth());
  // Offering only the short unit narrows the field again.
  const CompoundUnit own[] = {wattPerMeterKelvin};
  ASSERT_TRUE(conductivity->setOfferedCompounds(own, 1));
  EXPECT_GT(font->getTextWidth(longest), conductivity->getDefaultWidth());
  // The UTF-8 style measures its own texts: "Btu/(h·ft·°F)" is narrower.
  ASSERT_TRUE(conductivity->setOfferedCompounds(nullptr, 0));
  const FXint wide = conductivity->getDefaultWidth();
  ASSERT_TRUE(conductivity->setUnitStyle(UNITS_STYLE_UTF8));
  EXPECT_LT(conductivity->getDefaultWidth(), wide);
  // A change of unit among the lines keeps the width; a new font measures again.
  EXPECT_TRUE(length->setUnit(compoundOf(0, unitBySymbol("in"))));
  EXPECT_LT(length->getDefaultWidth(), columns + font->getTextWidth("8", 1));
  FXFont big(app(), "helvetica", 24);
  big.create();
  length->setFont(&big);
  EXPECT_LT(columns + font->getTextWidth("8", 1), length->getDefaultWidth()) << "measured with the old font";
  length->setFont(font);
}

// Unit fields that share a parent, or whose rows share a switch, are as
// wide as the widest of them, so that what stands after them lines up.
TEST_F(UnitWidgetCompoundTest, FieldsOfOneParentShareTheWidestWidth) {
  FXHorizontalFrame* one = new FXHorizontalFrame(shell.frame);
  UnitWidget* length = makeField(one, milli, m, nullptr);
  UnitWidget* conductivity = makeCompoundField(one, wattPerMeterKelvin, nullptr);
  UnitWidget* alone = makeField(new FXHorizontalFrame(shell.frame), milli, m, nullptr);
  shell.window->create();
  EXPECT_EQ(conductivity->getDefaultWidth(), length->getDefaultWidth());
  EXPECT_LT(alone->getDefaultWidth(), length->getDefaultWidth());
  // The group follows a change of the widest field's lines.
  const CompoundUnit own[] = {wattPerMeterKelvin};
  ASSERT_TRUE(conductivity->setOfferedCompounds(own, 1));
  EXPECT_EQ(conductivity->getDefaultWidth(), length->getDefaultWidth());
  EXPECT_LT(conductivity->getDefaultWidth(), makeCompoundField(new FXHorizontalFrame(shell.frame), wattPerMeterKelvin, nullptr)->getDefaultWidth() + 1);
  // A field that goes leaves the others as wide as the rest need.
  ASSERT_TRUE(conductivity->setOfferedCompounds(nullptr, 0));
  const FXint wide = length->getDefaultWidth();
  delete conductivity;
  EXPECT_LT(length->getDefaultWidth(), wide);
  EXPECT_EQ(alone->getDefaultWidth(), length->getDefaultWidth());
  // A field counts once it is created.
  UnitWidget* later = makeCompoundField(one, wattPerMeterKelvin, nullptr);
  EXPECT_EQ(alone->getDefaultWidth(), length->getDefaultWidth()) << "a field not yet created";
  later->create();
  EXPECT_EQ(later->getDefaultWidth(), length->getDefaultWidth());
  EXPECT_LT(alone->getDefaultWidth(), length->getDefaultWidth());
}

// Every change of a field's lines measures it again: after each, the field
// is as wide as a field built in that state, and a field beside it (asked
// first) as wide as it.
TEST_F(UnitWidgetCompoundTest, AChangeOfTheLinesMeasuresTheGroupAgain) {
  const CompoundUnit longLength = compoundFromText("Mm*Mm*Mm/(km*km)");  // a length no line is
  const CompoundUnit own[] = {wattPerMeterKelvin};
  FXFont large(app(), "helvetica", 24);
  large.create();
  struct Case {
    const char* name;
    CompoundUnit unit;
    bool offerOwn;                                // offer the unit alone before the change
    bool besideFirst;                             // the field beside asked first after the change
    std::function<bool(UnitWidget*)> change;
    std::function<UnitWidget*(FXComposite*)> built;  // a field built as the change leaves it
  };
  const Case cases[] = {
    {"a unit no line is, from code", compoundOf(prefixBySymbol("m"), unitBySymbol("m")), false, true,
     [&](UnitWidget* f) { return f->setUnit(longLength, FALSE); },
     [&](FXComposite* p) { return makeCompoundField(p, longLength, nullptr); }},
    {"a unit no line is, converting", compoundOf(prefixBySymbol("m"), unitBySymbol("m")), false, true,
     [&](UnitWidget* f) { return f->setUnit(longLength, TRUE); },
     [&](FXComposite* p) { return makeCompoundField(p, longLength, nullptr); }},
    {"the offered units cleared", wattPerMeterKelvin, true, true,
     [&](UnitWidget* f) { return f->setOfferedCompounds(nullptr, 0); },
     [&](FXComposite* p) { return makeCompoundField(p, wattPerMeterKelvin, nullptr); }},
    {"more columns", wattPerMeterKelvin, false, true, [&](UnitWidget* f) { f->setNumColumns(24); return true; },
     [&](FXComposite* p) {
       UnitWidget* f = makeCompoundField(p, wattPerMeterKelvin, nullptr);
       f->setNumColumns(24);
       return f;
     }},
    {"a larger font", wattPerMeterKelvin, false, true, [&](UnitWidget* f) { f->setFont(&large); return true; },
     [&](FXComposite* p) {
       UnitWidget* f = makeCompoundField(p, wattPerMeterKelvin, nullptr);
       f->setFont(&large);
       return f;
     }},
    {"no quantity: the common compounds go", wattPerMeterKelvin, false, true,
     [&](UnitWidget* f) { return f->setQuantity(QUANTITY_NONE); },
     [&](FXComposite* p) {
       UnitWidget* f = makeCompoundField(p, wattPerMeterKelvin, nullptr);
       f->setQuantity(QUANTITY_NONE);
       return f;
     }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FXHorizontalFrame* pair = new FXHorizontalFrame(shell.frame);
    UnitWidget* field = makeCompoundField(pair, c.unit, nullptr);
    UnitWidget* beside = makeField(pair, prefixBySymbol("m"), unitBySymbol("m"), nullptr);
    if (c.offerOwn) {
      ASSERT_TRUE(field->setOfferedCompounds(own, 1));
    }
    UnitWidget* fresh = c.built(new FXHorizontalFrame(shell.frame));
    shell.window->create();
    const FXint before = field->getDefaultWidth();
    ASSERT_TRUE(c.change(field));
    const FXint after = c.besideFirst ? beside->getDefaultWidth() : field->getDefaultWidth();
    EXPECT_NE(before, after) << "the change leaves the width as it was";
    EXPECT_EQ(fresh->getDefaultWidth(), field->getDefaultWidth());
    EXPECT_EQ(beside->getDefaultWidth(), after);
  }
}

// Rows of one switch, each on a line of its own (a frame each), line up:
// their unit fields share the widest width and the captions after them
// stand at one x; a row of no switch on a line of its own keeps its width.
TEST_F(UnitWidgetCompoundTest, RowsOfOneSwitchLineUpAcrossTheirParents) {
  UnitSchemaSwitch units;
  std::vector<ParameterWidget*> rows;
  for (const char* unit : {"mm", "W/(m*K)", "Pa/m", "kPa"}) {
    rows.push_back(new ParameterWidget(compoundFromText(unit), "caption", new FXHorizontalFrame(shell.frame), 12));
    ASSERT_TRUE(units.attach(rows.back()));
  }
  ParameterWidget* alone = new ParameterWidget(compoundFromText("mm"), "caption", new FXHorizontalFrame(shell.frame), 12);
  ASSERT_TRUE(shell.showWithFocus());
  pump();
  auto captionX = [](ParameterWidget* row) {
    FXint x = 0, y = 0;
    row->getCaptionLabel()->translateCoordinatesTo(x, y, row->getRoot(), 0, 0);
    return x;
  };
  for (ParameterWidget* row : rows) {
    EXPECT_EQ(rows[1]->getUnitField()->getWidth(), row->getUnitField()->getWidth());
    EXPECT_EQ(captionX(rows[1]), captionX(row));
  }
  EXPECT_LT(alone->getUnitField()->getWidth(), rows[0]->getUnitField()->getWidth());
  // Detached, a row is on its own again.
  units.detach(rows[0]);
  shell.window->recalc();
  EXPECT_TRUE(pumpUntil([&] { return rows[0]->getUnitField()->getWidth() == alone->getUnitField()->getWidth(); }));
  EXPECT_EQ(rows[1]->getUnitField()->getWidth(), rows[3]->getUnitField()->getWidth());
}

// A field of no row, put in a width group (setWidthGroup), is as wide as
// the widest created field of the group and of the parents of its fields,
// on screen too; out of the group, each is as wide as its own parent's.
TEST_F(UnitWidgetCompoundTest, AWidthGroupLinesUpFieldsOfOtherParents) {
  FXObject group;
  FXHorizontalFrame* one = new FXHorizontalFrame(shell.frame);
  UnitWidget* length = makeField(one, milli, m, nullptr);
  UnitWidget* beside = makeField(one, milli, m, nullptr);  // in the group's parent, not in the group
  UnitWidget* conductivity = makeCompoundField(new FXHorizontalFrame(shell.frame), wattPerMeterKelvin, nullptr);
  UnitWidget* alone = makeField(new FXHorizontalFrame(shell.frame), milli, m, nullptr);
  ASSERT_TRUE(shell.showWithFocus());
  pump();
  EXPECT_EQ(nullptr, length->getWidthGroup());
  const FXint narrow = length->getDefaultWidth(), wide = conductivity->getDefaultWidth();
  ASSERT_LT(narrow, wide);
  length->setWidthGroup(&group);
  conductivity->setWidthGroup(&group);
  EXPECT_EQ(&group, length->getWidthGroup());
  EXPECT_EQ(wide, length->getDefaultWidth());
  EXPECT_EQ(wide, beside->getDefaultWidth()) << "the group joins the parent's fields";
  EXPECT_EQ(wide, conductivity->getDefaultWidth());
  EXPECT_EQ(narrow, alone->getDefaultWidth());
  EXPECT_TRUE(pumpUntil([&] { return length->getWidth() == wide && beside->getWidth() == wide; }));
  EXPECT_EQ(narrow, alone->getWidth());
  conductivity->setWidthGroup();
  EXPECT_EQ(nullptr, conductivity->getWidthGroup());
  EXPECT_EQ(narrow, beside->getDefaultWidth());
  EXPECT_EQ(narrow, length->getDefaultWidth());
  EXPECT_EQ(wide, conductivity->getDefaultWidth());
  EXPECT_TRUE(pumpUntil([&] { return length->getWidth() == narrow && beside->getWidth() == narrow; }));
}

// A field of no row, given a kind (setUnitRules), lists the unit each
// built-in system's rule gives that kind in its unit, and the unit of the
// schema it is given, and is measured for them; given no kind, neither.
TEST_F(UnitWidgetCompoundTest, AFieldAloneListsTheUnitsOfTheRulesItIsGiven) {
  UnitSchema workshop = *builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY);
  ASSERT_TRUE(setSchemaName(&workshop, "Workshop"));
  ASSERT_TRUE(setSchemaUnit(&workshop, UNIT_KIND_TEMPERATURE_DIFFERENCE, compoundFromText("kdegK")));
  UnitWidget* rise = makeCompoundField(new FXHorizontalFrame(shell.frame), compoundFromText("degK"), nullptr);
  UnitWidget* plain = makeCompoundField(new FXHorizontalFrame(shell.frame), compoundFromText("degK"), nullptr);
  ASSERT_TRUE(shell.showWithFocus());
  const FXint width = plain->getDefaultWidth();
  auto listed = [&](const char* unit) {
    rise->showUnitList();
    UnitList* list = rise->getUnitList();
    if (!list) return false;
    const bool found = 0 <= list->findCompound(compoundFromText(unit));
    list->popdown();
    return found;
  };
  EXPECT_EQ(-1, rise->getRuleKind());
  EXPECT_EQ(nullptr, rise->getRuleSchema());
  struct Case {
    const char* name;
    FXint kind;
    const UnitSchema* schema;
    bool usRule;        // delta_degF, the US customary rule's unit
    bool workshopRule;  // kdegK, the workshop's
  };
  const Case cases[] = {
      {"no kind", -1, nullptr, false, false},
      {"the kind: the built-in systems' rules", UNIT_KIND_TEMPERATURE_DIFFERENCE, nullptr, true, false},
      {"the kind and a schema", UNIT_KIND_TEMPERATURE_DIFFERENCE, &workshop, true, true},
      {"a schema without its kind's rule", UNIT_KIND_SIZE, &workshop, false, false},
      {"no kind again", -5, &workshop, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rise->setUnitRules(c.kind, c.schema);
    EXPECT_EQ(c.kind < 0 ? -1 : c.kind, rise->getRuleKind());
    EXPECT_EQ(c.schema, rise->getRuleSchema());
    EXPECT_EQ(c.usRule, listed("delta_degF"));
    EXPECT_EQ(c.workshopRule, listed("kdegK"));
    if (c.usRule) {
      EXPECT_LT(width, rise->getDefaultWidth()) << "measured for delta_degF";
    } else {
      EXPECT_EQ(width, rise->getDefaultWidth());
    }
  }
  rise->setUnitRules();
  EXPECT_EQ(-1, rise->getRuleKind());
  EXPECT_EQ(nullptr, rise->getRuleSchema());
}

TEST_F(UnitWidgetCompoundTest, DrawsTheUtf8StyleAndReadsBothStyles) {
  const struct {
    CompoundUnit unit;
    const char* ascii;
    const char* utf8;
  } cases[] = {
      {compound({{"", "degC", 1}}), "degC", "\u00B0C"},
      {cubicMeterPerHour, "m^3/h", "m\u00B3/h"},
      {compound({{"u", "m", 1}}), "um", "\u00B5m"},
      {compound({{"k", "Ohm", 1}}), "kOhm", "k\u03A9"},
      {wattPerMeterKelvin, "W/(m*degK)", "W/(m\u00B7K)"},
      {compound({{"k", "g", 1}, {"", "m", -3}}), "kg/m^3", "kg/m\u00B3"},
      {literPerSecond, "l/s", "L/s"},
      {compound({{"m", "l", 1}}), "ml", "mL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ascii);
    UnitWidget* field = makeCompoundField(shell.frame, c.unit, &target);
    EXPECT_EQ(UNITS_STYLE_ASCII, field->getUnitStyle());
    EXPECT_EQ(c.ascii, std::string(field->getText().text()));
    EXPECT_EQ(1, commit(field, c.utf8)) << "the other style's text reads";
    EXPECT_TRUE(sameCompound(c.unit, field->getUnit()));
    EXPECT_FALSE(field->setUnitStyle(7));
    ASSERT_TRUE(field->setUnitStyle(UNITS_STYLE_UTF8));
    EXPECT_EQ(c.utf8, std::string(field->getText().text()));
    EXPECT_EQ(1, commit(field, c.ascii));
    EXPECT_EQ(1, commit(field, c.utf8));
    EXPECT_TRUE(sameCompound(c.unit, field->getUnit()));
    EXPECT_TRUE(changes().empty()) << "passing through either text changes nothing";
  }
  EXPECT_EQ(0, bells.take());
}

// Real input: a person types a unit, opens the list and chooses with the
// keyboard, and pastes a UTF-8 text the field drew.
class UnitWidgetCompoundInput : public RealInputTest {
protected:
  Shell shell;
  Recorder target;
  UnitWidget* field = nullptr;

  void build(const CompoundUnit& unit, double value) {
    field = makeCompoundField(shell.frame, unit, &target);
    new FXTextField(shell.frame, 5);
    target.value = value;
    ASSERT_TRUE(shell.showWithFocus());
    ASSERT_TRUE(viewable(field->id()));
    realClick(field);
    ASSERT_TRUE(pumpUntil([&] { return field->hasFocus(); }));
  }
  void typeOver(std::initializer_list<unsigned long> keys) {
    realKey(XK_End);
    const FXint length = field->getText().length();
    for (FXint i = 0; i < length; ++i) realKey(XK_BackSpace);
    for (unsigned long k : keys) realKey(k);
  }
  std::vector<Message> changes() const { return target.of(SEL_COMMAND, UnitWidget::ID_UNITS_CHANGED); }
  bool listShown() const { return field->getUnitList() && field->getUnitList()->shown(); }

  // The field's pixels as the X server holds them.
  std::vector<unsigned long> pixels() {
    pump();
    XImage* image = XGetImage(display, field->id(), 0, 0, field->getWidth(), field->getHeight(), AllPlanes, ZPixmap);
    std::vector<unsigned long> all;
    if (!image) return all;
    for (int y = 0; y < image->height; ++y)
      for (int x = 0; x < image->width; ++x) all.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return all;
  }
};

TEST_F(UnitWidgetCompoundInput, TypedCfmConvertsCubicMetersPerHour) {
  build(cubicMeterPerHour, 100.0);
  typeOver({XK_c, XK_f, XK_m, XK_Return});
  const std::vector<Message> told = changes();
  ASSERT_EQ(1u, told.size());
  // 1 cfm is 1.6990107955200004 m^3/h (0.028316846592 m^3 a minute).
  EXPECT_NEAR(100.0 / 1.6990107955200004, told[0].number, 1e-12);
  EXPECT_EQ("cfm", std::string(field->getText().text()));
  EXPECT_EQ(2, field->getUnit().alias);
  // And gpm from there: 1 cfm is 7.48051948... gpm (1728 / 231).
  target.value = told[0].number;
  realClick(field);  // Return went on to the next field
  typeOver({XK_g, XK_p, XK_m, XK_Tab});
  ASSERT_EQ(2u, changes().size());
  EXPECT_NEAR(told[0].number * 1728.0 / 231.0, changes()[1].number, 1e-9);
}

// cc, typed, is the cubic centimetre (an alias read before its symbols,
// which spell a centi-lightspeed): a volume field takes it, a velocity
// field refuses it.
TEST_F(UnitWidgetCompoundInput, TypedCcIsTheCubicCentimetre) {
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  build(compound({{"", "m", 3}}), 0.002);
  bells.take();
  typeOver({XK_c, XK_c, XK_Return});
  ASSERT_EQ(1u, changes().size());
  EXPECT_NEAR(2000.0, changes()[0].number, 1e-9);
  EXPECT_EQ("cc", std::string(field->getText().text()));
  EXPECT_STREQ("cc", aliasTable[field->getUnit().alias].symbol);
  EXPECT_EQ(0, bells.take());
}

// The everyday units and spellings committed into a unit field: the ASCII
// ones typed key by key, the others pasted from the clipboard as a person
// copies them; each converts the owner's value as the same unit written in
// catalogue symbols does, and the field shows what it took.
TEST_F(UnitWidgetCompoundInput, EverydayUnitsAndSpellingsConvert) {
  struct Case {
    const char* fieldUnit;   // the field's unit before
    const char* text;        // what is typed or pasted
    const char* equivalent;  // the same unit in catalogue symbols
    const char* shown;       // the field's text after
  } cases[] = {
      {"m/s", "knot", "Knot", "Knot"},
      {"m/s", "kn", "Knot", "Knot"},
      {"rad/s", "rpm", "rev/min", "rpm"},
      {"deg/s", "rps", "rev/s", "rps"},
      {"rad", "rev", "rev", "rev"},
      {"rad", "degrees", "deg", "deg"},
      {"deg", "arc_minute", "arcmin", "arcmin"},
      {"psi", "ksi", "kip/in^2", "ksi"},
      {"Pa", "mmH2O", "mmH2O", "mmH2O"},
      {"inH2O", "ftH2O", "ftH2O", "ftH2O"},
      {"m^2", "sq ft", "ft^2", "ft^2"},
      {"m^3", "cu ft", "ft^3", "ft^3"},
      {"mm^3", "cu in", "in^3", "in^3"},
      {"%", "ppb", "1/1000000000", "ppb"},
      {"ppm", "percent", "1/100", "%"},
      {"%", "permille", "1/1000", "permille"},
      {"%", "\xE2\x80\xB0", "1/1000", "permille"},
      {"m", "\xC3\xA5ngstr\xC3\xB6m", "Ang", "Ang"},
      {"degC", "\xC2\xB0K", "K", "degK"},
  };
  auto unitOf = [](const char* text) {
    int32_t status = -1;
    const CompoundUnit c = parseCompound(text, nullptr, &status);
    EXPECT_EQ(UNITS_OK, status) << text;
    return c;
  };
  build(unitOf("m/s"), 1.0);
  testsupport::SelectionServer server;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CompoundUnit before = unitOf(c.fieldUnit);
    // A field of each case's own unit, in the place of the last one.
    delete field;
    field = makeCompoundField(shell.frame, before, &target);
    field->create();
    field->reparent(shell.frame, shell.frame->getFirst());
    shell.frame->recalc();
    shell.window->layout();
    ASSERT_TRUE(viewable(field->id()));
    ASSERT_TRUE(pumpUntil([&] { return field->getWidth() > 1 && field->getY() == shell.frame->getFirst()->getY(); }));
    target.value = 3.0;
    target.messages.clear();
    realClick(field);
    ASSERT_TRUE(pumpUntil([&] { return field->hasFocus(); }));
    realKey(XK_End);
    for (FXint i = field->getText().length(); i > 0; --i) realKey(XK_BackSpace);
    bool ascii = true;
    for (const char* q = c.text; *q; ++q) ascii = ascii && static_cast<unsigned char>(*q) < 0x80;
    if (ascii) {
      for (const char* q = c.text; *q; ++q) {
        const char ch = *q;
        if (ch >= 'A' && ch <= 'Z') realKey(XK_a + (ch - 'A'), XK_Shift_L);
        else if (ch == '_') realKey(XK_minus, XK_Shift_L);
        else if (ch == ' ') realKey(XK_space);
        else realKey(static_cast<unsigned long>(static_cast<unsigned char>(ch)));  // a-z, 0-9: their keysyms
      }
    } else {
      ASSERT_TRUE(server.offer("clipboard", c.text)) << server.error();
      pump();
      field->handle(field, FXSEL(SEL_COMMAND, FXTextField::ID_PASTE_SEL), nullptr);
      pump();
      ASSERT_EQ(std::string(c.text), std::string(field->getText().text()));
    }
    realKey(XK_Return);
    const std::vector<Message> told = changes();
    ASSERT_EQ(1u, told.size());
    int32_t status = -1;
    const double expected = convertCompound(3.0, before, unitOf(c.equivalent), &status);
    ASSERT_EQ(UNITS_OK, status);
    EXPECT_TRUE(sameBits(expected, told[0].number)) << told[0].number << " against " << expected;
    EXPECT_EQ(std::string(c.shown), std::string(field->getText().text()));
  }
}

TEST_F(UnitWidgetCompoundInput, TypedCcIsNoSpeed) {
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  build(compound({{"", "m", 1}, {"", "s", -1}}), 3.0);
  bells.take();
  typeOver({XK_c, XK_c, XK_Return});
  EXPECT_EQ(0u, changes().size());
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ("m/s", std::string(field->getText().text()));
}

TEST_F(UnitWidgetCompoundInput, TorqueListsItsCompoundsAndItsLastLineIsReachable) {
  build(newtonMeter, 10.0);
  realKey(XK_F4);
  ASSERT_TRUE(pumpUntil([&] { return listShown(); }));
  EXPECT_EQ((std::vector<std::string>{"N*m \u2014 newton meter", "lbf*ft \u2014 pound-force foot"}),
            listLines(field->getUnitList()));
  realKey(XK_End);
  realKey(XK_Return);
  ASSERT_TRUE(pumpUntil([&] { return !listShown(); }));
  EXPECT_TRUE(sameCompound(poundForceFoot, field->getUnit()));
  EXPECT_EQ("lbf*ft", std::string(field->getText().text()));
  ASSERT_EQ(1u, changes().size());
  EXPECT_NEAR(10.0 / 1.3558179483314004, changes()[0].number, 1e-12);
}

TEST_F(UnitWidgetCompoundInput, VelocityListsItsCompoundsAndKphStillReads) {
  build(meterPerSecond, 10.0);
  realKey(XK_Down, XK_Alt_L);
  ASSERT_TRUE(pumpUntil([&] { return listShown(); }));
  const std::vector<std::string> lines = listLines(field->getUnitList());
  const std::vector<std::string> expected = {
      "m/s \u2014 meter per second", "km/h \u2014 kilometer per hour", "ft/min \u2014 foot per minute",
      "ft/s \u2014 foot per second", "mph \u2014 mile per hour",       "Knot \u2014 knot",
      "c \u2014 speed of light"};
  EXPECT_EQ(expected, lines);
  EXPECT_EQ(0, field->getUnitList()->getList()->getCurrentItem());
  realKey(XK_Escape);
  ASSERT_TRUE(pumpUntil([&] { return !listShown(); }));
  EXPECT_TRUE(changes().empty());
  realClick(field);
  typeOver({XK_k, XK_p, XK_h, XK_Return});
  ASSERT_EQ(1u, changes().size());
  EXPECT_EQ(unitBySymbol("kph"), field->getUnitSpec().unit);
  EXPECT_NEAR(36.0, changes()[0].number, 1e-12);
}

TEST_F(UnitWidgetCompoundInput, DrawsAUtf8UnitAndReadsItBackPasted) {
  build(literPerSecond, 1.0);
  ASSERT_TRUE(field->setUnitStyle(UNITS_STYLE_UTF8));
  // Pasted as another program offers it, then committed: 1 L/s is 3.6 m^3/h.
  testsupport::SelectionServer server;
  field->selectAll();
  ASSERT_TRUE(server.offer("clipboard", "m\u00B3/h")) << server.error();
  pump();
  realKey(XK_v, XK_Control_L);
  ASSERT_TRUE(pumpUntil([&] { return field->getText() == "m\u00B3/h"; })) << field->getText().text();
  realKey(XK_Return);
  ASSERT_EQ(1u, changes().size());
  EXPECT_NEAR(3.6, changes()[0].number, 1e-12);
  EXPECT_TRUE(sameCompound(cubicMeterPerHour, field->getUnit()));
  server.stop();

  // Drawn: the superscript three is a glyph of its own, not the digit, a
  // question mark or nothing.
  field->killSelection();
  field->setCursorPos(0);
  const std::vector<unsigned long> drawn = pixels();
  for (const char* other : {"m3/h", "m?/h", "m/h"}) {
    field->setText(other);
    EXPECT_NE(drawn, pixels()) << other;
  }
  field->setText("m\u00B3/h");
  EXPECT_EQ(drawn, pixels());
  // The list draws it too, and a line chosen in it reads back.
  realClick(field);
  ASSERT_TRUE(pumpUntil([&] { return field->hasFocus(); }));
  realKey(XK_F4);
  ASSERT_TRUE(pumpUntil([&] { return listShown(); }));
  const FXint current = field->getUnitList()->getList()->getCurrentItem();
  ASSERT_LE(0, current);
  EXPECT_EQ("m\u00B3/h \u2014 cubic meter per hour", std::string(field->getUnitList()->getUnitText(current).text()));
  realKey(XK_Return);
  ASSERT_TRUE(pumpUntil([&] { return !listShown(); }));
  EXPECT_EQ("m\u00B3/h", std::string(field->getText().text()));
  EXPECT_EQ(1u, changes().size());
}

}  // namespace
