// SPDX-License-Identifier: MIT
// Stepping a row's value with real keys and the mouse wheel (XTest): Up and
// Down by one increment, Page Up and Page Down by ten, the wheel by one a
// notch only while the field has the focus, a stop with a bell at a limit.
#include <gtest/gtest.h>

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

const FXSelector ID_ROW = 616;

// A scrolled form taller than its window; the first row steps by 0.5 mm
// within 0 to 10 mm.
class SteppingTest : public RealInputTest {
protected:
  Shell shell;
  Recorder target;
  FXScrollWindow* scroller = nullptr;
  ParameterWidget* row = nullptr;
  ParameterWidget* other = nullptr;

  void SetUp() override {
    RealInputTest::SetUp();
    scroller = new FXScrollWindow(shell.frame, LAYOUT_FILL_X | LAYOUT_FILL_Y);
    FXVerticalFrame* form = new FXVerticalFrame(scroller, LAYOUT_FILL_X);
    const UnitSpec mm = spec("m", "m");
    row = new ParameterWidget(mm.prefix, mm.unit, "Gap", form, 20, &target, ID_ROW);
    other = new ParameterWidget(mm.prefix, mm.unit, "Other", form, 20);
    for (int i = 0; i < 30; ++i) new FXLabel(form, "filler");
    ASSERT_TRUE(row->setRange(0, 10, mm.prefix, mm.unit));
    ASSERT_TRUE(row->setIncrement(0.05, prefixBySymbol("c"), unitBySymbol("m")));
    row->setValue(5.0);
    ASSERT_TRUE(other->setIncrement(1, mm.prefix, mm.unit));
    ASSERT_TRUE(shell.showWithFocus());
    ASSERT_TRUE(viewable(other->id()));
  }

  void focusRow() {
    realClick(row);
    ASSERT_TRUE(pumpUntil([&] { return row->hasFocus(); }));
  }

  // Turns the wheel by notches over the middle of the window: up for
  // positive counts (button 4), down for negative ones (button 5).
  void wheel(FXWindow* over, int notches) {
    FXint x = 0, y = 0;
    over->translateCoordinatesTo(x, y, app()->getRootWindow(), over->getWidth() / 2, over->getHeight() / 2);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    pump();
    const unsigned button = notches > 0 ? 4 : 5;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
      XTestFakeButtonEvent(display, button, True, CurrentTime);
      XTestFakeButtonEvent(display, button, False, CurrentTime);
      pump();
    }
  }

  std::string text() const { return row->getText().text(); }
};

// Each key steps at once, shows the value and tells it once.
TEST_F(SteppingTest, KeysStepByOneOrTenIncrements) {
  focusRow();
  struct Step {
    unsigned long key;
    double value;
    unsigned long modifier = 0;  // a modifier key held, 0 for none
  } steps[] = {{XK_Up, 5.5}, {XK_Up, 6.0}, {XK_Down, 5.5}, {XK_Page_Down, 0.5}, {XK_Page_Up, 5.5},
               {XK_KP_Up, 6.0},
               // Ctrl+Up and Ctrl+Down: ten steps.
               {XK_Down, 1.0, XK_Control_L}, {XK_Up, 6.0, XK_Control_L}, {XK_KP_Down, 1.0, XK_Control_L}};
  size_t told = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    realKey(s.key, s.modifier);
    EXPECT_EQ(s.value, row->getValue());
    EXPECT_EQ(s.value, std::strtod(text().c_str(), nullptr));
    EXPECT_EQ(++told, target.count(SEL_REPLACED, ID_ROW));
    EXPECT_TRUE(row->hasFocus());
  }
  // Ctrl+Page Up and Ctrl+Page Down step nothing, neither ten nor a hundred
  // steps (which would reach a limit): they are left to the windows above,
  // where a tab book changes its page with them.
  for (unsigned long key : {XK_Page_Up, XK_Page_Down, XK_KP_Page_Up}) {
    SCOPED_TRACE(key);
    realKey(key, XK_Control_L);
    EXPECT_EQ(1.0, row->getValue());
    EXPECT_EQ("1", text());
    EXPECT_EQ(told, target.count(SEL_REPLACED, ID_ROW));
    EXPECT_TRUE(row->hasFocus());
  }
}

// A step starts from the text typed; a step that would pass a limit stops
// at it, and one at the limit rings the bell and changes nothing.
TEST_F(SteppingTest, StepsStartFromTheTypedTextAndStopAtTheLimits) {
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  focusRow();
  row->selectAll();
  realKey(XK_9);
  bells.take();
  realKey(XK_Up);
  EXPECT_EQ(9.5, row->getValue());
  realKey(XK_Page_Up);
  EXPECT_EQ(10.0, row->getValue());
  EXPECT_EQ("10", text());
  EXPECT_EQ(0, bells.take());
  target.messages.clear();
  realKey(XK_Up);
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ(10.0, row->getValue());
  EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_ROW));

  // An unreadable text: a bell and nothing else.
  row->selectAll();
  realKey(XK_x);
  bells.take();
  realKey(XK_Down);
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ("x", text());
  EXPECT_EQ(10.0, row->getValue());

  row->setValue(0.5);
  realKey(XK_Page_Down);
  EXPECT_EQ(0.0, row->getValue());
  realKey(XK_Down);
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ(0.0, row->getValue());
}

// The wheel steps the focused field and leaves its window where it was; over
// a field without the focus it scrolls the window and steps nothing.
TEST_F(SteppingTest, TheWheelStepsOnlyTheFocusedField) {
  focusRow();
  wheel(row, 2);
  EXPECT_EQ(6.0, row->getValue());
  wheel(row, -1);
  EXPECT_EQ(5.5, row->getValue());
  EXPECT_EQ(0, scroller->getYPosition());

  wheel(other, -1);
  EXPECT_EQ(0.0, other->getValue());
  EXPECT_TRUE(pumpUntil([&] { return scroller->getYPosition() < 0; })) << scroller->getYPosition();
  EXPECT_EQ(5.5, row->getValue());
}

// Without an increment the keys do what FXTextField does with them; a
// result row steps nowhere.
TEST_F(SteppingTest, WithoutAnIncrementOrInAResultRowNothingSteps) {
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  ASSERT_TRUE(row->setIncrement(0, 0, unitBySymbol("m")));
  double step = 1;
  EXPECT_FALSE(row->getIncrement(step, 0, unitBySymbol("m")));
  EXPECT_EQ(0.0, step);
  focusRow();
  realKey(XK_Up);
  realKey(XK_Page_Up);
  EXPECT_EQ(5.0, row->getValue());
  EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_ROW));

  ASSERT_TRUE(row->setIncrement(1, spec("m", "m").prefix, unitBySymbol("m")));
  row->setEditable(FALSE);
  bells.take();
  realKey(XK_Up);
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ(5.0, row->getValue());
}

// An increment is a difference: 1 degC is 1.8 degF; what does not fit the
// row is refused.
TEST(Increment, ConvertsAsADifference) {
  Shell shell;
  auto* row = new ParameterWidget(0, unitBySymbol("degF"), "T", shell.frame);
  EXPECT_FALSE(row->setIncrement(1, 0, unitBySymbol("m")));
  EXPECT_FALSE(row->setIncrement(-1, 0, unitBySymbol("degC")));
  EXPECT_FALSE(row->setIncrement(HUGE_VAL, 0, unitBySymbol("degC")));
  ASSERT_TRUE(row->setIncrement(1, 0, unitBySymbol("degC")));
  double step = 0;
  ASSERT_TRUE(row->getIncrement(step, 0, unitBySymbol("degF")));
  EXPECT_NEAR(1.8, step, 1e-12);
  ASSERT_TRUE(row->getIncrement(step, 0, unitBySymbol("degC")));
  EXPECT_EQ(1.0, step);
  ASSERT_TRUE(row->getIncrement(step, 0, unitBySymbol("degK")));
  EXPECT_NEAR(1.0, step, 1e-12);
}

}  // namespace
