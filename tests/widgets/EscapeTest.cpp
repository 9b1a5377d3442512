// SPDX-License-Identifier: MIT
// Escape takes back an edit: with real keys in a shown parameter row, the
// field shows again what it showed before the user began to edit, commits
// nothing and keeps the focus; with nothing edited, the key goes on to the
// window's accelerators as in any FOX text field.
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

// What happens after the keys, before Escape.
enum class Then {
  Nothing,
  ProgramValue,  // the program sets the row's value to programValue
  ProgramUnit,   // the program sets the row's unit to inches
  FocusLoss,     // a click into another field commits by the loss of the focus
  ProgramString, // the program sets the field's text through FXTextField alone (ID_SETSTRINGVALUE)
};

// What happens before Escape, in order: real keys into the field (after a
// click into it and End), then what the case says (the field gets the focus
// back with a click where it lost it).
struct Case {
  const char* name;
  Field field;
  std::vector<KeySym> keys;
  Then then;
  double programValue;
  const char* shown;   // the field's text after Escape
  bool takenBack;      // Escape took back an edit (else the key went on)
  const char* unit;    // the row's unit after Escape: "mm" or "in"
};

const Case cases[] = {
    {"typed into the value", Field::Value, {XK_7}, Then::Nothing, 0, "25.4", true, "mm"},
    {"several changes to the value", Field::Value, {XK_BackSpace, XK_BackSpace, XK_9, XK_9}, Then::Nothing, 0,
     "25.4", true, "mm"},
    {"typed, then a letter", Field::Value, {XK_7, XK_x}, Then::Nothing, 0, "25.4", true, "mm"},
    {"only a letter, which the value takes while typed", Field::Value, {XK_x}, Then::Nothing, 0, "25.4", true,
     "mm"},
    {"a value refused by Return", Field::Value, {XK_minus, XK_Return}, Then::Nothing, 0, "25.4", true, "mm"},
    {"nothing typed into the value", Field::Value, {}, Then::Nothing, 0, "25.4", false, "mm"},
    {"typed and committed with Return", Field::Value, {XK_7, XK_Return}, Then::Nothing, 0, "25.47", false, "mm"},
    {"typed, then set by program", Field::Value, {XK_7}, Then::ProgramValue, 3.0, "3", false, "mm"},
    {"typed, then the program sets the very text typed", Field::Value, {XK_7}, Then::ProgramValue, 25.47, "25.47",
     false, "mm"},
    {"typed, then committed by the loss of the focus", Field::Value, {XK_7}, Then::FocusLoss, 0, "25.47", false,
     "mm"},
    {"typed into the unit", Field::Unit, {XK_BackSpace, XK_BackSpace, XK_i, XK_n}, Then::Nothing, 0, "mm", true,
     "mm"},
    {"a unit refused by Return", Field::Unit, {XK_BackSpace, XK_BackSpace, XK_k, XK_g, XK_Return}, Then::Nothing,
     0, "mm", false, "mm"},
    {"nothing typed into the unit", Field::Unit, {}, Then::Nothing, 0, "mm", false, "mm"},
    {"a unit typed, then the program sets the very unit typed", Field::Unit, {XK_BackSpace, XK_BackSpace, XK_i, XK_n},
     Then::ProgramUnit, 0, "in", false, "in"},
    {"a unit typed, then committed by the loss of the focus", Field::Unit,
     {XK_BackSpace, XK_BackSpace, XK_i, XK_n}, Then::FocusLoss, 0, "in", false, "in"},
    {"a refused commit that keeps the text", Field::Refusing, {XK_x, XK_Return}, Then::Nothing, 0, "abc", true,
     "mm"},
    {"typed, then a text set through FXTextField by a message", Field::Refusing, {XK_x}, Then::ProgramString, 0,
     "set", false, "mm"},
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
    switch (c.then) {
      case Then::Nothing: break;
      case Then::ProgramValue:
        value = c.programValue;
        row->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETREALVALUE), &value);
        break;
      case Then::ProgramUnit: ASSERT_TRUE(row->setUnitSpec(0, unitBySymbol("in"))); break;
      case Then::ProgramString: {
        FXString text("set");
        field->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETSTRINGVALUE), &text);
        break;
      }
      case Then::FocusLoss:
        realClick(refusing);
        ASSERT_TRUE(pumpUntil([&] { return refusing->hasFocus(); }));
        break;
    }
    if (!field->hasFocus()) {  // Return or a click moved it on: come back with a click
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
    const UnitSpec inches = {0, unitBySymbol("in")};
    EXPECT_EQ(std::string(c.unit) == "in" ? inches : millimetres, row->getUnitField()->getUnitSpec());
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
