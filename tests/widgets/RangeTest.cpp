// SPDX-License-Identifier: MIT
// A row's limits: given in any unit of its dimension and kept there, a
// committed number outside refused (or taken to the nearest limit), a value
// from code always taken to the nearest limit, a unit change never refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"

using namespace FX;
using namespace widgettest;

namespace {

const FXSelector ID_ROW = 515;

enum class Way { Typed, SetValue, SetValueIn, Message };

struct Case {
  const char* name;
  UnitSpec row;          // the row's unit when built
  double lo, hi;         // the limits ...
  UnitSpec limits;       // ... in this unit
  FXuint mode;           // RANGE_REFUSE or RANGE_NEAREST
  UnitSpec changeTo;     // the row's unit changed to this before the input; {0, 0}: no change
  Way way;
  const char* typed;     // Way::Typed
  double number;         // the other ways
  UnitSpec numberUnit;   // Way::SetValueIn
  bool taken;            // accepted (the value is then `expected`)
  double expected;       // in the row's unit at the end
};

const UnitSpec none = {0, 0};
const UnitSpec mm = spec("m", "m"), cm = spec("c", "m"), in = spec("", "in");
const UnitSpec degC = spec("", "degC"), degF = spec("", "degF");
const FXuint REFUSE = ParameterWidget::RANGE_REFUSE, NEAREST = ParameterWidget::RANGE_NEAREST;

const Case cases[] = {
    {"typed inside", mm, 0, 100, mm, REFUSE, none, Way::Typed, "50", 0, none, true, 50},
    {"typed at the limit", mm, 0, 100, mm, REFUSE, none, Way::Typed, "100", 0, none, true, 100},
    {"typed above", mm, 0, 100, mm, REFUSE, none, Way::Typed, "150", 0, none, false, 10},
    {"typed below", mm, 0, 100, mm, REFUSE, none, Way::Typed, "-1", 0, none, false, 10},
    {"typed above, nearest", mm, 0, 100, mm, NEAREST, none, Way::Typed, "150", 0, none, true, 100},
    {"typed below, nearest", mm, 0, 100, mm, NEAREST, none, Way::Typed, "-1", 0, none, true, 0},
    {"typed quantity above", mm, 0, 100, mm, REFUSE, none, Way::Typed, "20 cm", 0, none, false, 10},
    {"limits in cm, typed above", mm, 0, 10, cm, REFUSE, none, Way::Typed, "101", 0, none, false, 10},
    {"limits in cm, typed inside", mm, 0, 10, cm, REFUSE, none, Way::Typed, "99", 0, none, true, 99},
    {"limits in in, nearest", mm, 0, 1, in, NEAREST, none, Way::Typed, "30", 0, none, true, conv(1, in, mm)},
    {"limits in degC, row in degF, above", degF, -40, 100, degC, REFUSE, none, Way::Typed, "213", 0, none,
     false, 10},
    {"limits in degC, row in degF, below", degF, -40, 100, degC, REFUSE, none, Way::Typed, "-41", 0, none,
     false, 10},
    {"limits in degC, row in degF, inside", degF, -40, 100, degC, REFUSE, none, Way::Typed, "211", 0, none,
     true, 211},
    // A number typed at a limit given in another unit is the limit, though
    // the limit's conversion into the row's unit rounds to a hair inside
    // (100 degC is 211.99999999999994 degF, 32 degF is 5.7e-14 degC): it is
    // taken as that limit; a number a real step beyond is still refused.
    {"limits in degC, row in degF, typed at the upper", degF, -40, 100, degC, REFUSE, none, Way::Typed, "212", 0,
     none, true, conv(100, degC, degF)},
    {"limits in degF, row in degC, typed at the lower", degC, 32, 212, degF, REFUSE, none, Way::Typed, "0", 0,
     none, true, conv(32, degF, degC)},
    {"limits in degF, row in degC, just below the lower", degC, 32, 212, degF, REFUSE, none, Way::Typed,
     "-0.0000000001", 0, none, false, 10},
    {"limits in degC, row in degF, just above the upper", degF, -40, 100, degC, REFUSE, none, Way::Typed,
     "212.0000000001", 0, none, false, 10},
    {"limits in in, typed at the upper in mm", mm, 0, 1, in, REFUSE, none, Way::Typed, "25.4", 0, none, true,
     conv(1, in, mm)},
    {"unit changed to cm, typed above", mm, 0, 100, mm, REFUSE, cm, Way::Typed, "11", 0, none, false, 1},
    {"unit changed to cm, typed inside", mm, 0, 100, mm, REFUSE, cm, Way::Typed, "9", 0, none, true, 9},
    {"unit changed to cm, nearest", mm, 0, 100, mm, NEAREST, cm, Way::Typed, "11", 0, none, true,
     conv(100, mm, cm)},
    {"setValue above, refusing row", mm, 0, 100, mm, REFUSE, none, Way::SetValue, nullptr, 150, none, true, 100},
    {"setValue below", mm, 0, 100, mm, REFUSE, none, Way::SetValue, nullptr, -5, none, true, 0},
    {"setValueIn cm above", mm, 0, 100, mm, REFUSE, none, Way::SetValueIn, nullptr, 20, cm, true, 100},
    {"setValueIn in inside", mm, 0, 100, mm, REFUSE, none, Way::SetValueIn, nullptr, 2, in, true,
     conv(2, in, mm)},
    {"ID_SETREALVALUE above", mm, 0, 100, mm, REFUSE, none, Way::Message, nullptr, 1e6, none, true, 100},
    {"ID_SETREALVALUE, limits in cm, unit changed to in", mm, 0, 10, cm, REFUSE, in, Way::Message, nullptr, 5,
     none, true, conv(10, cm, in)},
};

TEST(Range, CommitsAndValuesFromCode) {
  Shell shell;
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder target;
    auto* row = new ParameterWidget(c.row.prefix, c.row.unit, "Row", shell.frame, 20, &target, ID_ROW);
    ASSERT_TRUE(row->setValue(10.0));
    ASSERT_TRUE(row->setRange(c.lo, c.hi, c.limits.prefix, c.limits.unit));
    row->setRangeMode(c.mode);
    if (c.changeTo.unit != 0) {
      ASSERT_TRUE(row->setUnitSpec(c.changeTo.prefix, c.changeTo.unit));
      // The limits stayed where they were given.
      double lo = 0, hi = 0;
      ASSERT_TRUE(row->getRange(lo, hi, c.limits.prefix, c.limits.unit));
      EXPECT_EQ(c.lo, lo);
      EXPECT_EQ(c.hi, hi);
    }
    const double before = row->getValue();
    const UnitSpec unitBefore = row->getUnitSpec();
    target.messages.clear();
    bells.take();
    long answer = 0;
    switch (c.way) {
      case Way::Typed: {
        row->setText(c.typed);
        FXString text(c.typed);
        answer = row->handle(row, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &text);
        break;
      }
      case Way::SetValue: answer = row->setValue(c.number, TRUE); break;
      case Way::SetValueIn: answer = row->setValueIn(c.number, c.numberUnit.prefix, c.numberUnit.unit, TRUE); break;
      case Way::Message: {
        double v = c.number;
        answer = row->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETREALVALUE), &v);
        break;
      }
    }
    EXPECT_EQ(unitBefore, row->getUnitSpec());
    if (c.taken) {
      EXPECT_NE(0, answer);
      EXPECT_EQ(0, bells.take());
      EXPECT_TRUE(sameBits(c.expected, row->getValue())) << row->getValue();
      if (c.way != Way::Message) {
        ASSERT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));
        EXPECT_EQ(c.expected, target.of(SEL_REPLACED, ID_ROW)[0].number);
      }
    } else {
      // Refused as an unreadable text is: one bell, nothing changed or told.
      EXPECT_EQ(0, answer);
      EXPECT_EQ(1, bells.take());
      EXPECT_TRUE(sameBits(before, row->getValue()));
      EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_ROW));
      EXPECT_EQ(c.typed, std::string(row->getText().text()));
    }
    delete row;
  }
}

// The limits taken: what does not fit the row is refused; the current value
// is taken inside; getRange converts; the toolkit's messages speak the row's
// current unit; a unit change is never refused; clearRange opens the row.
TEST(Range, SettingReadingAndClearing) {
  Shell shell;
  auto* row = new ParameterWidget(mm.prefix, mm.unit, "Row", shell.frame);
  double lo = 1, hi = 2;
  EXPECT_FALSE(row->getRange(lo, hi, mm.prefix, mm.unit));
  EXPECT_EQ(-HUGE_VAL, lo);
  EXPECT_EQ(HUGE_VAL, hi);
  EXPECT_FALSE(row->hasRange());
  EXPECT_FALSE(row->setRange(0, 1, 0, unitBySymbol("kg")));
  EXPECT_FALSE(row->setRange(5, 1, mm.prefix, mm.unit));
  EXPECT_FALSE(row->setRange(std::nan(""), 1, mm.prefix, mm.unit));
  EXPECT_FALSE(row->setRange(0, 1, 99, mm.unit));
  EXPECT_FALSE(row->hasRange());

  row->setValue(250.0);
  ASSERT_TRUE(row->setRange(0, 10, cm.prefix, cm.unit));
  EXPECT_EQ(100.0, row->getValue());  // taken inside, as FXRealSpinner does
  EXPECT_EQ("100", std::string(row->getText().text()));
  ASSERT_TRUE(row->getRange(lo, hi, mm.prefix, mm.unit));
  EXPECT_EQ(0.0, lo);
  EXPECT_EQ(conv(10, cm, mm), hi);
  EXPECT_FALSE(row->getRange(lo, hi, 0, unitBySymbol("s")));

  // The unit changes though the value is at the upper limit.
  EXPECT_TRUE(row->setUnitSpec(in.prefix, in.unit));
  double range[2] = {0, 0};
  EXPECT_EQ(1, row->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_GETREALRANGE), range));
  EXPECT_EQ(conv(0, cm, in), range[0]);
  EXPECT_EQ(conv(10, cm, in), range[1]);
  // Limits in the current unit, inches, through the toolkit's message.
  double inches[2] = {1, 2};
  EXPECT_EQ(1, row->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETREALRANGE), inches));
  ASSERT_TRUE(row->getRange(lo, hi, in.prefix, in.unit));
  EXPECT_EQ(1.0, lo);
  EXPECT_EQ(2.0, hi);
  double backwards[2] = {2, 1};
  EXPECT_EQ(0, row->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETREALRANGE), backwards));

  // One side open.
  ASSERT_TRUE(row->setRange(0, HUGE_VAL, mm.prefix, mm.unit));
  EXPECT_TRUE(row->setValue(1e300));
  EXPECT_EQ(1e300, row->getValue());
  EXPECT_TRUE(row->setValue(-3));
  EXPECT_EQ(0.0, row->getValue());

  row->clearRange();
  EXPECT_FALSE(row->hasRange());
  EXPECT_TRUE(row->setValue(-3));
  EXPECT_EQ(-3.0, row->getValue());
}

}  // namespace
