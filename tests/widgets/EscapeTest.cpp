// SPDX-License-Identifier: MIT
// Escape takes back an edit: with real keys in a shown parameter row, the
// field shows again what it showed before the user began to edit, commits
// nothing and keeps the focus; with nothing edited, the key goes on to the
// window's accelerators as in any FOX text field.
#include <gtest/gtest.h>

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

const FXSelector ID_ROW = 1000, ID_PLAIN = 1001, ID_ESCAPE_ACCEL = 1002;

// A field that refuses every commit and leaves the refused text standing.
class RefusingField : public ModFX_EnterTextField {
  FXDECLARE(RefusingField)
protected:
  RefusingField() {}
public:
  RefusingField(FXComposite* p, FXObject* tgt)
      : ModFX_EnterTextField(p, 10, tgt, ID_PLAIN, TEXTFIELD_NORMAL, 0, 0, 0, 0, 2, 2, 2, 2) {}
  long onCmdCommit(FXObject*, FXSelector, void*) override { return 0; }
};

FXIMPLEMENT(RefusingField, ModFX_EnterTextField, nullptr, 0)

enum class Field { Value, Unit, Refusing };

// What happens before Escape, in order: real keys into the field (after a
// click into it and End), then optionally the value set by program.
struct Case {
  const char* name;
  Field field;
  std::vector<KeySym> keys;
  bool setByProgram;   // the row's value becomes 3 after the keys
  const char* shown;   // the field's text after Escape
  bool takenBack;      // Escape took back an edit (else the key went on)
};

const Case cases[] = {
    {"typed into the value", Field::Value, {XK_7}, false, "25.4", true},
    {"several changes to the value", Field::Value, {XK_BackSpace, XK_BackSpace, XK_9, XK_9}, false,
     "25.4", true},
    {"typed, then a letter", Field::Value, {XK_7, XK_x}, false, "25.4", true},
    {"only a letter, which the value takes while typed", Field::Value, {XK_x}, false, "25.4", true},
    {"a value refused by Return", Field::Value, {XK_minus, XK_Return}, false, "25.4", true},
    {"nothing typed into the value", Field::Value, {}, false, "25.4", false},
    {"typed and committed with Return", Field::Value, {XK_7, XK_Return}, false, "25.47", false},
    {"typed, then set by program", Field::Value, {XK_7}, true, "3", false},
    {"typed into the unit", Field::Unit, {XK_BackSpace, XK_BackSpace, XK_i, XK_n}, false, "mm", true},
    {"a unit refused by Return", Field::Unit, {XK_BackSpace, XK_BackSpace, XK_k, XK_g, XK_Return},
     false, "mm", false},
    {"nothing typed into the unit", Field::Unit, {}, false, "mm", false},
    {"a refused commit that keeps the text", Field::Refusing, {XK_x, XK_Return}, false, "abc", true},
};

TEST(Escape, TakesBackAnEditOrGoesOn) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shell shell;
    Recorder target, accelerator;
    auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Length", shell.frame, 20,
                                    &target, ID_ROW, TEXTFIELD_REAL | FRAME_SUNKEN | FRAME_THICK, 0, 0,
                                    0, 0, 2, 2, 2, 2);
    auto* refusing = new RefusingField(shell.frame, &target);
    shell.window->getAccelTable()->addAccel(MKUINT(KEY_Escape, 0), &accelerator,
                                            FXSEL(SEL_COMMAND, ID_ESCAPE_ACCEL));
    double value = 25.4;
    row->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETREALVALUE), &value);
    refusing->setText("abc");
    ASSERT_TRUE(shell.showWithFocus());
    const UnitSpec millimetres = row->getUnitField()->getUnitSpec();
    ModFX_EnterTextField* field = refusing;
    if (c.field == Field::Value) field = row;
    if (c.field == Field::Unit) field = row->getUnitField();
    realClick(field);
    ASSERT_TRUE(pumpUntil([&] { return field->hasFocus(); }));
    realKey(XK_End);
    for (KeySym key : c.keys) realKey(key);
    if (c.setByProgram) {
      value = 3.0;
      row->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETREALVALUE), &value);
    }
    if (!field->hasFocus()) {  // Return moved it on: come back with a click
      realClick(field);
      ASSERT_TRUE(pumpUntil([&] { return field->hasFocus(); }));
    }
    const double valueBefore = row->getValue();
    const std::string rowBefore = row->getText().text();
    BellCounter bells;
    ASSERT_TRUE(bells.ready());
    target.messages.clear();

    realKey(XK_Escape);
    pump();

    EXPECT_EQ(c.shown, std::string(field->getText().text()));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(0, bells.take());
    EXPECT_EQ(c.takenBack ? 0u : 1u, accelerator.count(SEL_COMMAND, ID_ESCAPE_ACCEL));
    // Nothing committed: no value read back, no unit converted, no command.
    EXPECT_EQ(valueBefore, row->getValue());
    EXPECT_EQ(millimetres, row->getUnitField()->getUnitSpec());
    if (field != row) {
      EXPECT_EQ(rowBefore, std::string(row->getText().text()));
    }
    EXPECT_EQ(0u, target.count(SEL_COMMAND, field == refusing ? ID_PLAIN : ID_ROW));
    // The target hears of the restored text as of any change by the user.
    if (c.takenBack && field != row->getUnitField()) {
      const auto changes = target.of(SEL_CHANGED, field == refusing ? ID_PLAIN : ID_ROW);
      ASSERT_EQ(1u, changes.size());
      EXPECT_EQ(c.shown, changes[0].text);
    }

    // The edit is over: a second Escape goes on and changes nothing.
    accelerator.messages.clear();
    realKey(XK_Escape);
    pump();
    EXPECT_EQ(c.shown, std::string(field->getText().text()));
    EXPECT_EQ(1u, accelerator.count(SEL_COMMAND, ID_ESCAPE_ACCEL));
    EXPECT_EQ(0, bells.take());
  }
}

}  // namespace
