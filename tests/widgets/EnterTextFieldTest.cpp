// SPDX-License-Identifier: MIT
// Key handling, focus moves and commit requests of ModFX_EnterTextField.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WidgetTesting.h"
#include "widgets/ModFX_EnterTextField.h"

using namespace FX;
using namespace widgettest;

namespace {

const FXSelector ID_FIELD = 1000;

// A field whose commit handler comes from the base class's map entry: it
// records every commit request and answers with `accept`.
class ProbeField : public ModFX_EnterTextField {
  FXDECLARE(ProbeField)
protected:
  ProbeField() {}
public:
  std::vector<std::string> commits;
  std::vector<int> commitSeq;
  std::vector<bool> repeated;  // isRepeatedRefusal() during each commit request
  bool accept = true;

  ProbeField(FXComposite* p, FXObject* tgt)
      : ModFX_EnterTextField(p, 10, tgt, ID_FIELD, TEXTFIELD_NORMAL, 0, 0, 0, 0, 2, 2, 2, 2) {}
  long onCmdCommit(FXObject*, FXSelector, void* ptr) override {
    commits.push_back(static_cast<const FXString*>(ptr)->text());
    commitSeq.push_back(++sequence);
    repeated.push_back(isRepeatedRefusal());
    return accept ? 1 : 0;
  }
  enum : FXuint { TIP = FLAG_TIP, CHANGED = FLAG_CHANGED, UPDATE = FLAG_UPDATE };
  FXuint windowFlags() const { return flags; }
  void raiseFlags(FXuint bits) { flags |= bits; }
};

FXIMPLEMENT(ProbeField, ModFX_EnterTextField, nullptr, 0)

// A shown, focused window holding [field, sibling] (or just [field]).
class EnterTextFieldTest : public testing::Test {
protected:
  Shell shell;
  Recorder target;
  ProbeField* field = nullptr;
  FXTextField* sibling = nullptr;

  void build(bool withSibling) {
    field = new ProbeField(shell.frame, &target);
    if (withSibling) {
      sibling = new FXTextField(shell.frame, 10, nullptr, 0, TEXTFIELD_NORMAL);
      sibling->setText("xyz");
    }
    ASSERT_TRUE(shell.showWithFocus());
    field->setText("abc");
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    field->commits.clear();
    field->commitSeq.clear();
    target.messages.clear();
  }
};

struct CommitKey {
  FXint code;
  FXint state;
};

const CommitKey commitKeys[] = {
    {KEY_Tab, 0},
    {KEY_Return, 0},
    {KEY_KP_Enter, 0},
    {KEY_Tab, SHIFTMASK},
    {KEY_Return, CONTROLMASK},
    {KEY_KP_Enter, ALTMASK},
    {KEY_Return, METAMASK},
    {KEY_Tab, SHIFTMASK | CONTROLMASK | ALTMASK},
    {KEY_KP_Enter, SHIFTMASK | CONTROLMASK},
};

TEST_F(EnterTextFieldTest, EveryCommitKeyWithAnyModifiersMovesFocusToNextSibling) {
  build(true);
  for (const CommitKey& key : commitKeys) {
    SCOPED_TRACE(testing::Message() << "key " << std::hex << key.code << " state " << key.state);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    field->commits.clear();
    target.messages.clear();
    sibling->killSelection();

    EXPECT_EQ(1, pressKey(field, key.code, key.state));
    EXPECT_TRUE(sibling->hasFocus());
    EXPECT_FALSE(field->hasFocus());
    // A text field reached this way has its text selected, so that typing
    // replaces it.
    EXPECT_TRUE(allSelected(sibling));
    // The key's own commit, then the one of the focus loss.
    EXPECT_EQ((std::vector<std::string>{"abc", "abc"}), field->commits);
    const auto commands = target.of(SEL_COMMAND, ID_FIELD);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ("abc", commands[0].text);
    EXPECT_EQ(field, commands[0].sender);
    EXPECT_EQ("abc", std::string(field->getText().text()));
  }
}

TEST_F(EnterTextFieldTest, SecondCommitOfFocusMoveComesBeforeTargetIsTold) {
  build(true);
  field->setText("edited");
  ASSERT_EQ(1, pressKey(field, KEY_Return));
  ASSERT_EQ(2u, field->commitSeq.size());
  const auto commands = target.of(SEL_COMMAND, ID_FIELD);
  ASSERT_FALSE(commands.empty());
  EXPECT_LT(field->commitSeq[0], field->commitSeq[1]);
  EXPECT_LT(field->commitSeq[1], commands.back().seq);
  EXPECT_EQ("edited", commands.back().text);
}

// The only field of the window: the traversal starts again at the shell's
// first window, which is the field itself; its text is selected again.
TEST_F(EnterTextFieldTest, LastChildWrapsToTheFirstWindow) {
  build(false);
  ASSERT_EQ(nullptr, field->getNext());
  field->killSelection();
  EXPECT_EQ(1, pressKey(field, KEY_Return));
  EXPECT_TRUE(field->hasFocus());
  EXPECT_TRUE(allSelected(field));
  EXPECT_EQ(2u, field->commits.size());
  EXPECT_EQ(1u, target.count(SEL_COMMAND, ID_FIELD));
}

TEST_F(EnterTextFieldTest, RefusedCommitSelectsTextAndKeepsFocus) {
  build(true);
  field->accept = false;
  EXPECT_EQ(1, pressKey(field, KEY_Return));
  EXPECT_TRUE(field->hasFocus());
  EXPECT_FALSE(sibling->hasFocus());
  EXPECT_TRUE(allSelected(field));
  EXPECT_EQ(1u, field->commits.size());
  const auto commands = target.of(SEL_COMMAND, ID_FIELD);
  ASSERT_EQ(1u, commands.size());
  EXPECT_EQ("abc", commands[0].text);
}

// A read-only field is passed through: Tab moves on without a commit, a
// command or a beep; Return and keypad Enter, which would only commit, beep.
TEST_F(EnterTextFieldTest, ReadOnlyFieldPassesTabOnAndBeepsAtReturn) {
  build(true);
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  field->setEditable(false);
  for (FXint code : {KEY_Return, KEY_KP_Enter}) {
    SCOPED_TRACE(code);
    bells.take();
    EXPECT_EQ(1, pressKey(field, code, SHIFTMASK));
    EXPECT_EQ(1, bells.take());
    EXPECT_TRUE(field->hasFocus());
  }
  EXPECT_EQ(1, pressKey(field, KEY_Tab));
  EXPECT_EQ(0, bells.take());
  EXPECT_TRUE(sibling->hasFocus());
  EXPECT_TRUE(field->commits.empty());
  EXPECT_EQ(0u, target.count(SEL_COMMAND, ID_FIELD));
}

TEST_F(EnterTextFieldTest, DisabledFieldHandlesNoKey) {
  build(true);
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  field->disable();  // takes the focus away, which commits
  field->commits.clear();
  target.messages.clear();
  field->raiseFlags(ProbeField::TIP);
  bells.take();
  for (FXint code : {KEY_Tab, KEY_Return, KEY_KP_Enter, KEY_a}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(0, pressKey(field, code, 0, code == KEY_a ? "a" : ""));
  }
  EXPECT_EQ(0u, field->windowFlags() & ProbeField::TIP);
  EXPECT_EQ(0, bells.take());
  EXPECT_TRUE(field->commits.empty());
  EXPECT_TRUE(target.messages.empty());  // not even SEL_KEYPRESS
  EXPECT_EQ("abc", std::string(field->getText().text()));
}

TEST_F(EnterTextFieldTest, TargetVetoStopsTheCommit) {
  build(true);
  target.vetoKeys = true;
  EXPECT_EQ(1, pressKey(field, KEY_Return));
  EXPECT_EQ(1u, target.count(SEL_KEYPRESS, ID_FIELD));
  EXPECT_TRUE(field->commits.empty());
  EXPECT_EQ(0u, target.count(SEL_COMMAND, ID_FIELD));
  EXPECT_TRUE(field->hasFocus());
}

TEST_F(EnterTextFieldTest, CommitSettlesFlags) {
  build(true);
  field->raiseFlags(ProbeField::CHANGED | ProbeField::TIP);
  ASSERT_EQ(1, pressKey(field, KEY_KP_Enter));
  EXPECT_EQ(0u, field->windowFlags() & (ProbeField::CHANGED | ProbeField::TIP));
  EXPECT_NE(0u, field->windowFlags() & ProbeField::UPDATE);
}

TEST_F(EnterTextFieldTest, OtherKeysEditTheText) {
  build(true);
  field->setText("");
  EXPECT_EQ(1, pressKey(field, KEY_x, 0, "x"));
  EXPECT_EQ("x", std::string(field->getText().text()));
  EXPECT_TRUE(field->commits.empty());
  EXPECT_TRUE(field->hasFocus());
}

// Focus loss commits whatever the field's state.
TEST_F(EnterTextFieldTest, FocusLossAlwaysCommits) {
  build(true);
  struct State {
    const char* name;
    bool editable;
    bool enabled;
  };
  for (const State& state : {State{"normal", true, true}, State{"read-only", false, true},
                             State{"disabled", true, false}}) {
    SCOPED_TRACE(state.name);
    field->setEditable(state.editable);
    if (state.enabled) field->enable(); else field->disable();
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    field->commits.clear();
    sibling->setFocus();
    EXPECT_EQ(std::vector<std::string>{"abc"}, field->commits);
  }
}

// A refused text is marked as already refused in the commit request of the
// focus loss that follows, as long as nothing changed it: an edit, a text
// set by program or an accepted commit ends the mark.
TEST_F(EnterTextFieldTest, FocusLossAfterARefusalIsMarkedAsRepeated) {
  build(true);
  field->accept = false;
  struct Case {
    const char* name;
    std::function<void()> between;  // what happens after the refusal by Return
    bool repeated;
  };
  const Case cases[] = {
      {"nothing", [] {}, true},
      {"an edit", [&] { pressKey(field, KEY_x, 0, "x"); }, false},
      {"an edit taken back", [&] {
         pressKey(field, KEY_x, 0, "x");
         pressKey(field, KEY_BackSpace);
       }, false},
      {"a text set by program", [&] { field->setText("abc"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->setText("abc");
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    ASSERT_EQ(1, pressKey(field, KEY_Return));
    ASSERT_TRUE(field->hasFocus());
    c.between();
    field->commits.clear();
    field->repeated.clear();
    sibling->setFocus();
    ASSERT_EQ(1u, field->commits.size());
    EXPECT_EQ(c.repeated, field->repeated[0]);
  }
  // A second focus loss of the same text repeats it too.
  field->setFocus();
  field->repeated.clear();
  sibling->setFocus();
  EXPECT_EQ((std::vector<bool>{true}), field->repeated);
  // A request by key never is a repetition, and an accepted commit ends the
  // mark: the refused Return, the accepted one and its focus loss, then a
  // refused focus loss.
  field->setFocus();
  field->repeated.clear();
  pressKey(field, KEY_Return);
  field->accept = true;
  pressKey(field, KEY_Return);
  field->accept = false;
  field->setFocus();
  sibling->setFocus();
  EXPECT_EQ((std::vector<bool>{false, false, false, false}), field->repeated);
}

// A field that is no traversal stop is passed over by the keys, in both
// directions and by FOX's own traversal of other windows, but still takes
// the focus from a click (its own SEL_FOCUS_SELF) and from setFocus().
TEST_F(EnterTextFieldTest, NoTraversalStopIsPassedOverByTheKeysOnly) {
  build(true);
  auto* middle = new ProbeField(shell.frame, nullptr);
  auto* after = new ProbeField(shell.frame, nullptr);
  middle->create();
  after->create();
  shell.frame->recalc();
  pump();  // a vertical frame's traversal goes by the children's places
  EXPECT_TRUE(field->isTraversalStop());
  middle->setTraversalStop(FALSE);
  EXPECT_FALSE(middle->isTraversalStop());
  // [field, sibling, middle, after]
  sibling->setFocus();
  FXEvent tab = keyEvent(KEY_Tab);
  EXPECT_EQ(1, shell.window->handle(shell.window, FXSEL(SEL_KEYPRESS, 0), &tab));
  EXPECT_TRUE(after->hasFocus());
  FXEvent back = keyEvent(KEY_ISO_Left_Tab, SHIFTMASK);
  EXPECT_EQ(1, shell.window->handle(shell.window, FXSEL(SEL_KEYPRESS, 0), &back));
  EXPECT_TRUE(sibling->hasFocus());
  field->setFocus();
  pressKey(field, KEY_Return);
  EXPECT_TRUE(sibling->hasFocus());
  after->setFocus();
  pressKey(after, KEY_Tab);  // wraps past the shell's end to its first window
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(1, middle->handle(middle, FXSEL(SEL_FOCUS_SELF, 0), &tab));
  EXPECT_TRUE(middle->hasFocus());
  middle->setTraversalStop();
  sibling->setFocus();
  EXPECT_EQ(1, shell.window->handle(shell.window, FXSEL(SEL_KEYPRESS, 0), &tab));
  EXPECT_TRUE(middle->hasFocus());
}

TEST(EnterTextFieldCommit, RequestFromAnotherObjectSetsTheText) {
  Shell shell;
  Recorder other;
  auto* field = new ModFX_EnterTextField(shell.frame, 10, nullptr, 0, TEXTFIELD_NORMAL, 0, 0, 0, 0,
                                         2, 2, 2, 2);
  field->setText("old");
  FXString text("new text");
  EXPECT_EQ(1, field->handle(&other, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &text));
  EXPECT_EQ("new text", std::string(field->getText().text()));
  // A request without a string keeps the text.
  EXPECT_EQ(1, field->handle(&other, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), nullptr));
  EXPECT_EQ("new text", std::string(field->getText().text()));
}

// Everything the field keeps lives behind one pointer, so that a program
// built against one version of the class fits the next.
TEST(EnterTextFieldCommit, DataIsOnePointerBeyondTheToolkitField) {
  EXPECT_EQ(sizeof(FXTextField) + sizeof(void*), sizeof(ModFX_EnterTextField));
}

TEST(EnterTextFieldCommit, IdentifiersContinueTheBase) {
  EXPECT_EQ(static_cast<int>(FXTextField::ID_LAST), static_cast<int>(ModFX_EnterTextField::ID_COMMIT));
  EXPECT_EQ(ModFX_EnterTextField::ID_COMMIT + 1, static_cast<int>(ModFX_EnterTextField::ID_LAST));
  const FXMetaClass* meta = FXMetaClass::getMetaClassFromName("ModFX_EnterTextField");
  ASSERT_NE(nullptr, meta);
  EXPECT_EQ(&FXTextField::metaClass, meta->getBaseClass());
}

}  // namespace
