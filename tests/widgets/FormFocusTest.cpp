// SPDX-License-Identifier: MIT
// The keyboard through a form of rows, with real X keys (XTest): the focus
// after an accepted commit goes to the next window that can take it, never
// to a caption, and a result row (not editable) lets Tab through without a
// commit, a command or a beep.
#include <gtest/gtest.h>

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

const FXSelector ID_FIRST = 31;
const FXSelector ID_RESULT = 32;
const FXSelector ID_LAST_ROW = 33;

// Three rows, one horizontal frame each, as a form lays them out; the
// middle one is a result row.
class FormFocusTest : public RealInputTest {
protected:
  Shell shell;
  Recorder target;
  ParameterWidget* first = nullptr;
  ParameterWidget* result = nullptr;
  ParameterWidget* last = nullptr;

  ParameterWidget* row(const char* caption, FXSelector id, FXuint readOnly) {
    FXHorizontalFrame* frame = new FXHorizontalFrame(shell.frame, LAYOUT_FILL_X);
    return new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), caption, frame, 20, &target, id,
                               TEXTFIELD_REAL | FRAME_SUNKEN | readOnly);
  }

  void SetUp() override {
    RealInputTest::SetUp();
    first = row("Length", ID_FIRST, 0);
    result = row("Result", ID_RESULT, TEXTFIELD_READONLY);
    last = row("Width", ID_LAST_ROW, 0);
    result->setValue(12.5);
    ASSERT_TRUE(shell.showWithFocus());
    ASSERT_TRUE(viewable(last->getCaptionLabel()->id()));
  }
};

// Tab from a unit field skips its caption and lands in the next row's value
// with the text selected, so that a typed 9 replaces it; Return does the same.
TEST_F(FormFocusTest, AcceptedCommitSkipsTheCaption) {
  result->setEditable(TRUE);
  realClick(first->getUnitField());
  ASSERT_TRUE(pumpUntil([&] { return first->getUnitField()->hasFocus(); }));
  realKey(XK_Tab);
  ASSERT_TRUE(pumpUntil([&] { return result->hasFocus(); }));
  EXPECT_TRUE(allSelected(result));
  realKey(XK_9);
  realKey(XK_Return);
  EXPECT_EQ(9.0, result->getValue());
  EXPECT_TRUE(result->getUnitField()->hasFocus());
  realKey(XK_Return);
  EXPECT_TRUE(pumpUntil([&] { return last->hasFocus(); }));
  EXPECT_FALSE(result->getCaptionLabel()->hasFocus());
}

// A typed number committed with Tab, Return or keypad Enter is told once:
// one SEL_COMMAND with the text shown, one SEL_REPLACED. The focus move of
// the commit must not tell the command a second time as a focus loss of a
// changed text.
TEST_F(FormFocusTest, TypedCommitIsToldOnce) {
  struct Case {
    unsigned long key;
    unsigned long digit;
    double value;
  };
  const Case cases[] = {{XK_Tab, XK_4, 4.0}, {XK_Return, XK_5, 5.0}, {XK_KP_Enter, XK_6, 6.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    retype(first, {c.digit});
    target.messages.clear();
    realKey(c.key);
    ASSERT_TRUE(pumpUntil([&] { return first->getUnitField()->hasFocus(); }));
    pump();
    EXPECT_EQ(c.value, first->getValue());
    const auto commands = target.of(SEL_COMMAND, ID_FIRST);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(std::string(first->getText().text()), commands[0].text);
    EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_FIRST));
  }
}

// Nothing after the last row can take the focus: it leaves the field, as
// before, and does not wrap to the first row; the next Tab starts again at
// the window's first field, not at the last row's own value.
TEST_F(FormFocusTest, NothingFollowsTheLastUnitField) {
  realClick(last->getUnitField());
  ASSERT_TRUE(pumpUntil([&] { return last->getUnitField()->hasFocus(); }));
  realKey(XK_Tab);
  pump();
  EXPECT_FALSE(last->getUnitField()->hasFocus());
  EXPECT_FALSE(last->getCaptionLabel()->hasFocus());
  EXPECT_FALSE(first->hasFocus());
  realKey(XK_Tab);
  EXPECT_TRUE(pumpUntil([&] { return first->hasFocus(); }));
  EXPECT_FALSE(last->hasFocus());
}

// Tab in a result row moves on to its unit field, which stays live, with no
// commit, no SEL_COMMAND, no SEL_REPLACED and no bell; Return and keypad
// Enter beep and keep the focus; typing beeps and changes nothing.
TEST_F(FormFocusTest, TabLeavesAResultRowSilently) {
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  realClick(result);
  ASSERT_TRUE(pumpUntil([&] { return result->hasFocus(); }));
  bells.take();
  target.messages.clear();
  realKey(XK_Return);
  realKey(XK_KP_Enter);
  EXPECT_EQ(2, bells.take());
  EXPECT_TRUE(result->hasFocus());
  realKey(XK_7);
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ("12.5", std::string(result->getText().text()));

  realKey(XK_Tab);
  EXPECT_TRUE(pumpUntil([&] { return result->getUnitField()->hasFocus(); }));
  EXPECT_EQ(0, bells.take());
  EXPECT_EQ(0u, target.count(SEL_COMMAND, ID_RESULT));
  EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_RESULT));
  EXPECT_EQ(12.5, result->getValue());

  // The unit field converts the result into the unit the user likes.
  realKey(XK_c);
  realKey(XK_m);
  realKey(XK_Tab);
  EXPECT_TRUE(pumpUntil([&] { return last->hasFocus(); }));
  EXPECT_EQ(1.25, result->getValue());
  EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_RESULT));
  EXPECT_EQ(0, bells.take());
}

// Every field that is not editable passes Tab on, a plain one included.
TEST_F(FormFocusTest, TabLeavesAnyReadOnlyField) {
  ModFX_EnterTextField* plain =
      new ModFX_EnterTextField(shell.frame, 8, &target, 99, TEXTFIELD_NORMAL | TEXTFIELD_READONLY);
  FXTextField* after = new FXTextField(shell.frame, 8);
  plain->create();
  after->create();
  shell.frame->recalc();
  shell.frame->layout();
  ASSERT_TRUE(viewable(after->id()));
  ASSERT_GT(plain->getHeight(), 1);
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  realClick(plain);
  ASSERT_TRUE(pumpUntil([&] { return plain->hasFocus(); }));
  bells.take();
  realKey(XK_Tab);
  EXPECT_TRUE(pumpUntil([&] { return after->hasFocus(); }));
  EXPECT_EQ(0, bells.take());
  EXPECT_EQ(0u, target.count(SEL_COMMAND, 99));
}

}  // namespace
