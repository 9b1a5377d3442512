// SPDX-License-Identifier: MIT
// A person at the keyboard: real X key and button events through the X
// server (XTest) into a shown window, handled by the toolkit's event loop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

using namespace FX;
using namespace widgettest;

namespace {

const FXSelector ID_ROW = 77;

class KeyboardInputTest : public RealInputTest {
protected:
  Shell shell;
};

TEST_F(KeyboardInputTest, TypingInchesIntoTheLengthRowConvertsItsValue) {
  Recorder target;
  ParameterWidget* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Length", shell.frame,
                                             20, &target, ID_ROW, TEXTFIELD_REAL | FRAME_SUNKEN | FRAME_THICK,
                                             0, 0, 0, 0, 2, 2, 2, 2);
  double value = 25.4;
  row->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETREALVALUE), &value);
  shell.window->create();
  shell.window->show(PLACEMENT_SCREEN);
  UnitWidget* unitField = row->getUnitField();
  ASSERT_TRUE(pumpUntil([&] {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, unitField->id(), &attributes) &&
           attributes.map_state == IsViewable;
  }));

  retype(unitField, {XK_i, XK_n});
  ASSERT_EQ("in", std::string(unitField->getText().text()));
  realKey(XK_Return);

  EXPECT_TRUE(pumpUntil([&] { return row->getText() == "1"; })) << row->getText().text();
  EXPECT_EQ(1.0, row->getValue());
  EXPECT_FALSE(unitField->hasFocus());  // the caption takes no focus, nothing follows it
  EXPECT_FALSE(row->getCaptionLabel()->hasFocus());
  EXPECT_EQ("in", std::string(unitField->getText().text()));
  // The program hears the change once, although Return and the focus loss
  // it brought both committed.
  const auto told = target.of(SEL_REPLACED, ID_ROW);
  ASSERT_EQ(1u, told.size());
  EXPECT_EQ(1.0, told[0].number);

  // A refused unit typed the same way: the field shows inches again, keeps
  // the keyboard with its text selected, and the value stays.
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  retype(unitField, {XK_k, XK_g});
  ASSERT_EQ("kg", std::string(unitField->getText().text()));
  bells.take();
  realKey(XK_KP_Enter);
  EXPECT_TRUE(pumpUntil([&] { return unitField->getText() == "in"; }));
  EXPECT_EQ(1, bells.take());
  EXPECT_TRUE(unitField->hasFocus());
  EXPECT_TRUE(allSelected(unitField));
  EXPECT_EQ("1", std::string(row->getText().text()));
  EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));
}

// Passing through a row without editing (Tab, Shift+Tab, the mouse), however
// its text rounds the value, leaves the value bit for bit and tells nothing.
TEST_F(KeyboardInputTest, PassingThroughARowKeepsItsValue) {
  struct Case {
    FXint columns;
    const char* prefix;
    const char* unit;
    double value;
  };
  const Case cases[] = {
      {6, "m", "m", 1234.5678},   {8, "m", "m", 1234.5678},    {20, "m", "m", 1.0 / 3.0},
      {6, "", "degC", 0.1},       {8, "", "degC", -40.123456}, {20, "", "degC", 0.1},
      {6, "", "psi", 14.7},       {8, "", "psi", 1.0 / 3.0},   {20, "", "psi", 2.0 / 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " columns, " << c.value << " " << c.prefix << c.unit);
    Shell shell;
    Recorder target;
    FXHorizontalFrame* line = new FXHorizontalFrame(shell.frame, LAYOUT_FILL_X);
    ParameterWidget* row = new ParameterWidget(prefixBySymbol(c.prefix), unitBySymbol(c.unit), "Row", line,
                                               c.columns, &target, ID_ROW);
    FXTextField* elsewhere = new FXTextField(shell.frame, 8);
    row->setValue(c.value);
    UnitWidget* unitField = row->getUnitField();
    const std::string valueText = row->getText().text(), unitText = unitField->getText().text();
    ASSERT_TRUE(shell.showWithFocus());
    ASSERT_TRUE(viewable(unitField->id()));
    auto unchanged = [&](const char* way) {
      SCOPED_TRACE(way);
      EXPECT_EQ(c.value, row->getValue());
      EXPECT_EQ(valueText, row->getText().text());
      EXPECT_EQ(unitText, unitField->getText().text());
      EXPECT_EQ((UnitSpec{prefixBySymbol(c.prefix), unitBySymbol(c.unit)}), row->getUnitSpec());
      EXPECT_TRUE(target.of(SEL_REPLACED, ID_ROW).empty());
    };
    for (int pass = 0; pass < 2; ++pass) {
      realClick(row);
      realKey(XK_Tab);
      ASSERT_TRUE(unitField->hasFocus());
      realKey(XK_Tab);
      EXPECT_FALSE(unitField->hasFocus());
      unchanged("Tab");
      realClick(row);
      realKey(XK_Tab, XK_Shift_L);
      EXPECT_FALSE(row->hasFocus());
      realClick(unitField);
      realKey(XK_Tab, XK_Shift_L);
      EXPECT_FALSE(unitField->hasFocus());
      unchanged("Shift+Tab");
      realClick(row);
      realClick(unitField);
      realClick(elsewhere);
      ASSERT_TRUE(pumpUntil([&] { return elsewhere->hasFocus(); }));
      unchanged("mouse");
    }
  }
}


// "-0" typed over 0 is another value, bit for bit: the row takes it, tells
// the program once, and the value's sign is set.
TEST_F(KeyboardInputTest, MinusZeroTypedOverZeroIsAChange) {
  Recorder target;
  ParameterWidget* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Length", shell.frame,
                                             20, &target, ID_ROW, TEXTFIELD_REAL | FRAME_SUNKEN | FRAME_THICK,
                                             0, 0, 0, 0, 2, 2, 2, 2);
  row->setValue(0.0);
  ASSERT_TRUE(shell.showWithFocus());
  ASSERT_EQ("0", std::string(row->getText().text()));
  ASSERT_FALSE(std::signbit(row->getValue()));
  target.messages.clear();

  retype(row, {XK_minus, XK_0});
  ASSERT_EQ("-0", std::string(row->getText().text()));
  realKey(XK_Return);
  ASSERT_TRUE(pumpUntil([&] { return row->getUnitField()->hasFocus(); }));

  EXPECT_EQ(0.0, row->getValue());
  EXPECT_TRUE(std::signbit(row->getValue()));
  const auto told = target.of(SEL_REPLACED, ID_ROW);
  ASSERT_EQ(1u, told.size());
  EXPECT_TRUE(std::signbit(told[0].number));

  // Leaving the unit field commits again: still one notification.
  realKey(XK_Tab);
  ASSERT_TRUE(pumpUntil([&] { return !row->getUnitField()->hasFocus(); }));  // past the caption: nothing follows
  EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));
  EXPECT_TRUE(std::signbit(row->getValue()));
}

}  // namespace
