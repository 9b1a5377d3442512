// SPDX-License-Identifier: MIT
// Rows for engineering forms, driven with real keys (XTest): steps on the
// grid and tenfold with Ctrl, rows of the pure number, integer rows, fixed
// decimals, limits taken at commit, and calls that say when they refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace FX;
using namespace widgettest;

namespace {

const FXSelector ID_ROW = 717;

class EngineeringRowTest : public RealInputTest {
protected:
  Shell shell;
  Recorder target;
  FXVerticalFrame* form = nullptr;

  void SetUp() override {
    RealInputTest::SetUp();
    form = new FXVerticalFrame(shell.frame, LAYOUT_FILL_X);
  }

  void focus(ParameterWidget* row) {
    realClick(row);
    ASSERT_TRUE(pumpUntil([&] { return row->hasFocus(); }));
  }

  static std::string text(const FXTextField* field) { return field->getText().text(); }

  // Selects the whole text and types keys over it.
  void typeOver(ParameterWidget* row, std::initializer_list<unsigned long> keys) {
    focus(row);
    row->selectAll();
    for (unsigned long k : keys) realKey(k);
  }
};

// The two sequences that drift in binary arithmetic, typed at the keyboard,
// end bit for bit on the grid and show its text.
TEST_F(EngineeringRowTest, UpAndDownLandOnTheGrid) {
  auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Gap", form, 20, &target, ID_ROW);
  ASSERT_TRUE(row->setIncrement(0.01, prefixBySymbol("m"), unitBySymbol("m")));
  row->setValue(0.09);
  ASSERT_TRUE(shell.showWithFocus());
  focus(row);
  for (int i = 0; i < 10; ++i) realKey(XK_Up);
  EXPECT_TRUE(sameBits(0.19, row->getValue())) << row->getValue();
  EXPECT_EQ("0.19", text(row));
  EXPECT_EQ(10u, target.count(SEL_REPLACED, ID_ROW));

  ASSERT_TRUE(row->setIncrement(0.1, prefixBySymbol("m"), unitBySymbol("m")));
  row->setValue(0);
  for (int i = 0; i < 3; ++i) realKey(XK_Up);
  EXPECT_EQ("0.3", text(row));
  for (int i = 0; i < 3; ++i) realKey(XK_Down);
  EXPECT_EQ(0.0, row->getValue());
  EXPECT_EQ("0", text(row));

  // Off the grid: Down goes to the next grid value below.
  ASSERT_TRUE(row->setIncrement(0.01, prefixBySymbol("m"), unitBySymbol("m")));
  row->setValue(0.123);
  realKey(XK_Down);
  EXPECT_TRUE(sameBits(0.12, row->getValue()));
}

// Ctrl+Up and Ctrl+Down step ten times, Alt+Up and Alt+Down not at all; a
// step starts from the stored value, not from the rounded text shown.
TEST_F(EngineeringRowTest, TenfoldWithCtrlNoneWithAltFromTheStoredValue) {
  auto* row = new ParameterWidget(0, unitBySymbol("m"), "Span", form, 8, &target, ID_ROW);
  ASSERT_TRUE(row->setIncrement(1, 0, unitBySymbol("m")));
  row->setValue(1234.5678);
  ASSERT_EQ("1.23e+03", text(row));
  ASSERT_TRUE(shell.showWithFocus());
  focus(row);
  realKey(XK_Up);
  EXPECT_EQ(1235.0, row->getValue());  // from 1230, the text, it would be 1231
  realKey(XK_Up, XK_Control_L);
  EXPECT_EQ(1245.0, row->getValue());
  realKey(XK_Down, XK_Control_L);
  realKey(XK_Down, XK_Control_L);
  EXPECT_EQ(1225.0, row->getValue());
  target.messages.clear();
  realKey(XK_Up, XK_Alt_L);
  realKey(XK_Down, XK_Alt_L);
  EXPECT_EQ(1225.0, row->getValue());
  EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_ROW));
}

// The wheel with Ctrl held steps ten times a notch.
TEST_F(EngineeringRowTest, CtrlWheelStepsTenfold) {
  auto* row = new ParameterWidget(0, unitBySymbol("m"), "Span", form, 20, &target, ID_ROW);
  ASSERT_TRUE(row->setIncrement(0.5, 0, unitBySymbol("m")));
  ASSERT_TRUE(shell.showWithFocus());
  focus(row);
  FXint x = 0, y = 0;
  row->translateCoordinatesTo(x, y, app()->getRootWindow(), row->getWidth() / 2, row->getHeight() / 2);
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  XTestFakeKeyEvent(display, control, True, CurrentTime);
  XTestFakeButtonEvent(display, 4, True, CurrentTime);
  XTestFakeButtonEvent(display, 4, False, CurrentTime);
  XTestFakeKeyEvent(display, control, False, CurrentTime);
  pump();
  EXPECT_TRUE(pumpUntil([&] { return row->getValue() == 5.0; })) << row->getValue();
  XTestFakeButtonEvent(display, 5, True, CurrentTime);
  XTestFakeButtonEvent(display, 5, False, CurrentTime);
  pump();
  EXPECT_TRUE(pumpUntil([&] { return row->getValue() == 4.5; })) << row->getValue();
}

// A row of the pure number: built with (0, 0), it reads plain numbers and
// expressions, shows no unit field and the focus goes from its value
// straight to the next row; limits and steps work in it.
TEST_F(EngineeringRowTest, UnitlessRows) {
  auto* ratio = new ParameterWidget(0, 0, "Reynolds", form, 20, &target, ID_ROW);
  auto* next = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Width", form);
  ASSERT_TRUE(shell.showWithFocus());
  EXPECT_FALSE(ratio->getUnitField()->shown());
  EXPECT_FALSE(viewable(ratio->getUnitField()->id()));
  struct Case {
    std::initializer_list<unsigned long> keys;
    double value;
  };
  const Case cases[] = {
      {{XK_1, XK_0, XK_0}, 100.0},
      {{XK_1, XK_slash, XK_3}, 1.0 / 3.0},
      {{XK_2, XK_KP_Multiply, XK_3}, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    typeOver(ratio, c.keys);
    realKey(XK_Tab);
    EXPECT_EQ(c.value, ratio->getValue());
    EXPECT_TRUE(pumpUntil([&] { return next->hasFocus(); })) << "the focus is not on the next row";
  }
  // A unit is refused where the row has none.
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  typeOver(ratio, {XK_2, XK_space, XK_m});
  bells.take();
  realKey(XK_Return);
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ(6.0, ratio->getValue());

  ASSERT_TRUE(ratio->setRange(0, 10, 0, 0));
  ASSERT_TRUE(ratio->setIncrement(0.5, 0, 0));
  EXPECT_EQ(6.0, ratio->getValueIn(0, 0));
  ratio->setValue(9.5);
  focus(ratio);
  realKey(XK_Page_Up);
  EXPECT_EQ(10.0, ratio->getValue());
  // show() on the row keeps the unit field of the pure number hidden.
  ratio->hide();
  ratio->show();
  EXPECT_FALSE(ratio->getUnitField()->shown());
}

// Integer rows: refused or taken to the nearest whole number by the mode,
// shown without decimals; a row with a unit is no integer row.
TEST_F(EngineeringRowTest, IntegerRows) {
  auto* ducts = new ParameterWidget(0, 0, "Ducts", form, 20, &target, ID_ROW);
  auto* length = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Length", form);
  EXPECT_FALSE(length->setInteger(TRUE));
  ASSERT_TRUE(ducts->setInteger(TRUE));
  ducts->setValue(3);
  ASSERT_TRUE(shell.showWithFocus());
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  typeOver(ducts, {XK_2, XK_period, XK_5});
  bells.take();
  realKey(XK_Return);
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ(3.0, ducts->getValue());
  EXPECT_EQ("2.5", text(ducts));  // kept for mending

  ASSERT_TRUE(ducts->setRangeMode(ParameterWidget::RANGE_NEAREST));
  realKey(XK_Return);
  EXPECT_EQ(0, bells.take());
  EXPECT_EQ(3.0, ducts->getValue());
  EXPECT_EQ("3", text(ducts));
  typeOver(ducts, {XK_minus, XK_2, XK_period, XK_5});
  realKey(XK_Return);
  EXPECT_EQ(-3.0, ducts->getValue());
  ducts->setValue(1e21);
  EXPECT_EQ(1e21, ducts->getValue());
  EXPECT_EQ("1e+21", text(ducts));  // too long without an exponent: fitted
}

// A commit taken to the nearest limit shows the limit, not the typed text;
// setRange(a, a) fixes the value.
TEST_F(EngineeringRowTest, NearestLimitIsShown) {
  auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Gap", form, 20, &target, ID_ROW);
  ASSERT_TRUE(row->setRange(0, 10, prefixBySymbol("m"), unitBySymbol("m")));
  ASSERT_TRUE(row->setRangeMode(ParameterWidget::RANGE_NEAREST));
  ASSERT_TRUE(shell.showWithFocus());
  typeOver(row, {XK_5, XK_0});
  realKey(XK_Return);
  EXPECT_EQ(10.0, row->getValue());
  EXPECT_EQ("10", text(row));
  EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));

  ASSERT_TRUE(row->setRange(2.5, 2.5, 0, unitBySymbol("in")));
  EXPECT_EQ(63.5, row->getValue());
  typeOver(row, {XK_1});
  realKey(XK_Return);
  EXPECT_EQ(63.5, row->getValue());
}

// Fixed decimals: the last of setPrecision and setDecimals decides; what
// they refuse changes nothing; the stored double never changes.
TEST_F(EngineeringRowTest, FixedDecimals) {
  auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Gap", form);
  row->setValue(105);
  ASSERT_TRUE(row->setDecimals(2));
  EXPECT_EQ("105.00", text(row));
  row->setValue(12.705);
  EXPECT_EQ("12.71", text(row));
  row->setValue(-0.001);
  EXPECT_EQ("-0.00", text(row));
  EXPECT_EQ(-0.001, row->getValue());
  EXPECT_FALSE(row->setDecimals(18));
  EXPECT_FALSE(row->setDecimals(-1));
  EXPECT_EQ(2, row->getDecimals());
  EXPECT_FALSE(row->setPrecision(18));
  EXPECT_EQ("-0.00", text(row));
  ASSERT_TRUE(row->setPrecision(3));
  EXPECT_EQ(-1, row->getDecimals());
  EXPECT_EQ("-0.001", text(row));
  // Passing through the row keeps every digit.
  row->setValue(1.0 / 3.0);
  ASSERT_TRUE(row->setDecimals(1));
  ASSERT_TRUE(shell.showWithFocus());
  focus(row);
  realKey(XK_Tab);
  EXPECT_EQ(1.0 / 3.0, row->getValue());
}

// Every call says when it refuses; the row's own unit is always accepted,
// offered or not.
TEST_F(EngineeringRowTest, RefusalsAreSaid) {
  auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Gap", form);
  const UnitSpec in = spec("", "in");
  EXPECT_FALSE(row->setOfferedUnits(&in, -1));
  EXPECT_FALSE(row->setOfferedUnits(nullptr, 2));
  EXPECT_FALSE(row->setRangeMode(7));
  EXPECT_EQ((FXuint)ParameterWidget::RANGE_REFUSE, row->getRangeMode());
  ASSERT_TRUE(row->setOfferedUnits(&in, 1));
  EXPECT_TRUE(row->setUnitSpec(prefixBySymbol("m"), unitBySymbol("m")));
  EXPECT_EQ(spec("m", "m"), row->getUnitSpec());
  row->setValue(25.4);
  ASSERT_TRUE(row->setUnitSpec(0, unitBySymbol("in")));
  EXPECT_EQ(1.0, row->getValue());
  row->setValue(100);
  EXPECT_FALSE(row->setIncrement(1e-300, 0, unitBySymbol("in")));
  EXPECT_FALSE(row->setIncrement(NAN, 0, unitBySymbol("in")));
}

// The value in the coherent SI unit of the row's dimension.
TEST_F(EngineeringRowTest, CoherentSI) {
  auto* row = new ParameterWidget(0, unitBySymbol("degC"), "T", form, 20, &target, ID_ROW);
  row->setValue(20);
  FXint status = -1;
  EXPECT_EQ(293.15, row->getValueSI(&status));
  EXPECT_EQ(UNITS_OK, status);
  ASSERT_TRUE(row->setValueSI(373.15, TRUE));
  EXPECT_EQ(100.0, row->getValue());
  EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));
  EXPECT_FALSE(row->setValueSI(HUGE_VAL));
  auto* energy = new ParameterWidget(prefixBySymbol("k"), unitBySymbol("J"), "E", form);
  energy->setValue(2);
  EXPECT_EQ(2000.0, energy->getValueSI());
}

}  // namespace
