// SPDX-License-Identifier: MIT
// The keyboard through a form of rows, with real X keys (XTest): the focus
// after an accepted commit goes to the next window that can take it, never
// to a caption, and a result row (not editable) lets Tab through without a
// commit, a command or a beep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Tab at the window's last stop goes to its first at once, and Shift+Tab at
// the first to the last: no key lands on nothing.
TEST_F(FormFocusTest, TraversalWrapsBothWays) {
  realClick(last->getUnitField());
  ASSERT_TRUE(pumpUntil([&] { return last->getUnitField()->hasFocus(); }));
  realKey(XK_Tab);
  EXPECT_TRUE(pumpUntil([&] { return first->hasFocus(); }));
  EXPECT_FALSE(last->getCaptionLabel()->hasFocus());
  realKey(XK_Tab, XK_Shift_L);
  EXPECT_TRUE(pumpUntil([&] { return last->getUnitField()->hasFocus(); }));
  realKey(XK_Tab, XK_Shift_L);
  EXPECT_TRUE(pumpUntil([&] { return last->hasFocus(); }));
  realKey(XK_Tab);
  EXPECT_TRUE(pumpUntil([&] { return last->getUnitField()->hasFocus(); }));
  realKey(XK_Return);  // Return goes on as Tab does: the window has no default button
  EXPECT_TRUE(pumpUntil([&] { return first->hasFocus(); }));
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

namespace {

const FXSelector ID_BUTTON = 41;
const FXSelector ID_SECOND = 34;

// The buttons' target: notes the place in the order of recorded messages of
// every click (a button's SEL_COMMAND carries no text).
class ButtonTarget : public FXObject {
  FXDECLARE(ButtonTarget)
public:
  std::vector<int> clicks;
  long onCommand(FXObject*, FXSelector, void*) {
    clicks.push_back(++sequence);
    return 1;
  }
};

FXDEFMAP(ButtonTarget) ButtonTargetMap[] = {
    FXMAPFUNC(SEL_COMMAND, ID_BUTTON, ButtonTarget::onCommand),
};

FXIMPLEMENT(ButtonTarget, FXObject, ButtonTargetMap, ARRAYNUMBER(ButtonTargetMap))

// A data-entry form: two rows whose unit fields take no Tab stop, then a
// hidden field, a disabled field, a disabled button and, last, a button.
class EntryFormTest : public RealInputTest {
protected:
  Shell shell;
  Recorder target;
  ButtonTarget buttonTarget;
  ParameterWidget* length = nullptr;
  ParameterWidget* width = nullptr;
  ModFX_EnterTextField* hidden = nullptr;
  ModFX_EnterTextField* disabled = nullptr;
  FXButton* disabledButton = nullptr;
  FXButton* button = nullptr;

  ParameterWidget* row(const char* caption, FXSelector id) {
    FXHorizontalFrame* frame = new FXHorizontalFrame(shell.frame, LAYOUT_FILL_X);
    ParameterWidget* r = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), caption, frame, 20,
                                             &target, id, TEXTFIELD_REAL | FRAME_SUNKEN);
    r->getUnitField()->setTraversalStop(FALSE);
    return r;
  }

  // buttonOptions: those of the last button (BUTTON_INITIAL makes it the
  // window's default)
  void build(FXuint buttonOptions) {
    length = row("Length", ID_FIRST);
    width = row("Width", ID_SECOND);
    hidden = new ModFX_EnterTextField(shell.frame, 8, nullptr, 0, TEXTFIELD_NORMAL);
    hidden->hide();
    disabled = new ModFX_EnterTextField(shell.frame, 8, nullptr, 0, TEXTFIELD_NORMAL);
    disabled->disable();
    disabledButton = new FXButton(shell.frame, "Off", nullptr, &buttonTarget, ID_BUTTON, BUTTON_NORMAL);
    disabledButton->disable();
    button = new FXButton(shell.frame, "Compute", nullptr, &buttonTarget, ID_BUTTON, BUTTON_NORMAL | buttonOptions);
    ASSERT_TRUE(shell.showWithFocus());
    ASSERT_TRUE(viewable(button->id()));
  }
};

// 500 Return 350 Return fills both values: Return moves from one value to
// the next past the unit field; Tab and Shift+Tab go round the stops only
// (values and the enabled button), passing the hidden and the disabled
// windows in both directions; a click still reaches a unit field.
TEST_F(EntryFormTest, KeysGoRoundTheStopsOnly) {
  build(0);
  realClick(length);
  ASSERT_TRUE(pumpUntil([&] { return length->hasFocus(); }));
  length->selectAll();
  for (unsigned long k : {XK_5, XK_0, XK_0, XK_Return, XK_3, XK_5, XK_0, XK_Return}) realKey(k);
  EXPECT_EQ(500.0, length->getValue());
  EXPECT_EQ(350.0, width->getValue());
  // Return in the last value goes on as Tab does, there being no default button.
  EXPECT_TRUE(pumpUntil([&] { return button->hasFocus(); }));
  EXPECT_TRUE(buttonTarget.clicks.empty());

  struct Step {
    unsigned long modifier;
    FXWindow* focus;
  };
  const Step steps[] = {{0, length}, {0, width}, {0, button}, {XK_Shift_L, width}, {XK_Shift_L, length},
                        {XK_Shift_L, button}, {XK_Shift_L, width}};
  int i = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(i++);
    realKey(XK_Tab, step.modifier);
    EXPECT_TRUE(pumpUntil([&] { return step.focus->hasFocus(); }));
    EXPECT_FALSE(hidden->hasFocus() || disabled->hasFocus() || disabledButton->hasFocus());
    EXPECT_FALSE(length->getUnitField()->hasFocus() || width->getUnitField()->hasFocus());
  }

  realClick(width->getUnitField());
  EXPECT_TRUE(pumpUntil([&] { return width->getUnitField()->hasFocus(); }));
  realKey(XK_Tab);
  EXPECT_TRUE(pumpUntil([&] { return button->hasFocus(); }));
}

// Return in the last value presses the window's default button once, after
// the value is taken and its command told; the focus stays. Return in an
// earlier value only moves on; a refused text presses nothing.
TEST_F(EntryFormTest, ReturnInTheLastFieldPressesTheDefaultButton) {
  build(BUTTON_INITIAL | BUTTON_DEFAULT);
  ASSERT_TRUE(button->isDefault());
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  retype(length, {XK_2});
  realKey(XK_Return);
  EXPECT_TRUE(pumpUntil([&] { return width->hasFocus(); }));
  EXPECT_TRUE(buttonTarget.clicks.empty());

  width->selectAll();
  realKey(XK_7);
  bells.take();  // retype's Backspace past the start of the text beeps
  target.messages.clear();
  realKey(XK_Return);
  pump();
  EXPECT_EQ(7.0, width->getValue());
  ASSERT_EQ(1u, buttonTarget.clicks.size());
  const auto told = target.of(SEL_COMMAND, ID_SECOND);
  ASSERT_EQ(1u, told.size());
  EXPECT_LT(told[0].seq, buttonTarget.clicks[0]);
  EXPECT_TRUE(width->hasFocus());
  EXPECT_EQ(0, bells.take());

  // Keypad Enter presses it as well.
  realKey(XK_KP_Enter);
  pump();
  EXPECT_EQ(2u, buttonTarget.clicks.size());

  // A text that does not read: one beep, no press, the focus stays.
  retype(width, {XK_minus});
  bells.take();
  realKey(XK_Return);
  pump();
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ(2u, buttonTarget.clicks.size());
  EXPECT_TRUE(width->hasFocus());
  EXPECT_EQ(7.0, width->getValue());
}

}  // namespace
