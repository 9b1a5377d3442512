// SPDX-License-Identifier: MIT
// The parameter row as a program uses it: setting and reading values in any
// unit of the row's dimension, changing the unit from code, the precision,
// the constructors' defaults, and the SEL_REPLACED notification of every
// real change.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"

using namespace FX;
using namespace widgettest;

namespace {

// makeRow gives its rows this selector, so target.of(SEL_REPLACED, ID_ROW) picks the value
// notifications, and of(SEL_COMMAND, ID_ROW) the text commands, out of what a recorder received.
const FXSelector ID_ROW = 1234;

// Options and padding stay at the constructor's defaults. The parent owns the row, as FOX
// composites do their children, so the tests do not delete it.
ParameterWidget* makeRow(FXComposite* parent, UnitSpec unit, FXObject* target = nullptr, FXint columns = 20) {
  return new ParameterWidget(unit.prefix, unit.unit, "Row", parent, columns, target, ID_ROW);
}

// Puts the text in the unit field first, then sends the commit with that field as its own sender,
// as happens when a user finishes typing. The answer is the handler's: 1 for a unit taken, 0 for
// one refused.
long commitUnit(ParameterWidget* row, const char* text) {
  FXString typed(text);
  row->getUnitField()->setText(typed);
  return row->getUnitField()->handle(row->getUnitField(), FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT),
                                     &typed);
}

// The row has to be the sender here: a commit that comes from another field takes that field's
// number instead of the text just set.
long commitValue(ParameterWidget* row, const char* text) {
  row->setText(text);
  FXString typed(text);
  return row->handle(row, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &typed);
}

TEST(ParameterWidgetDefaults, ConstructorsNeedOnlyUnitAndParent) {
  Shell shell;
  ParameterWidget* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Length", shell.frame);
  EXPECT_EQ(20, row->getNumColumns());
  EXPECT_EQ(nullptr, row->getTarget());
  EXPECT_EQ(0u, row->getSelector());
  // The mask leaves the other style bits, such as justification, out of the comparison.
  EXPECT_EQ(static_cast<FXuint>(TEXTFIELD_REAL), row->getTextStyle() & TEXTFIELD_REAL);
  EXPECT_EQ(static_cast<FXuint>(FRAME_SUNKEN | FRAME_THICK), row->getFrameStyle());
  EXPECT_EQ(static_cast<FXint>(DEFAULT_PAD), row->getPadLeft());
  EXPECT_EQ("mm", std::string(row->getUnitField()->getText().text()));
  EXPECT_EQ(15, row->getPrecision());

  // Prefix index 0 means no prefix, so the field shows the bare symbol "psi", where the row above
  // joins "m" and "m" to "mm".
  UnitWidget* unit = new UnitWidget(0, unitBySymbol("psi"), shell.frame);
  EXPECT_EQ(6, unit->getNumColumns());
  EXPECT_EQ(nullptr, unit->getTarget());
  EXPECT_EQ(static_cast<FXuint>(FRAME_SUNKEN | FRAME_THICK), unit->getFrameStyle());
  EXPECT_EQ("psi", std::string(unit->getText().text()));

  ModFX_EnterTextField* plain = new ModFX_EnterTextField(shell.frame, 10);
  EXPECT_EQ(10, plain->getNumColumns());
  EXPECT_EQ(nullptr, plain->getTarget());
  EXPECT_EQ(static_cast<FXuint>(FRAME_SUNKEN | FRAME_THICK), plain->getFrameStyle());
}

// The new calls give exactly what convertUnits gives, and the row's own unit
// the stored value itself.
TEST(ParameterWidgetValues, InOtherUnitsAsConvertUnitsGives) {
  struct Case {
    UnitSpec row;
    double value;
    UnitSpec other;
  };
  // Temperatures need an offset as well as a factor: 0.1 degC is 273.25 degK, which scaling alone
  // would miss. The degF case also puts a prefix on the result, about 37778 mdegC.
  const Case cases[] = {
      {spec("m", "m"), 25.4, spec("", "in")},      {spec("m", "m"), 1.0 / 3.0, spec("", "m")},
      {spec("", "psi"), 14.7, spec("", "Pa")},     {spec("", "psi"), 14.7, spec("k", "Pa")},
      {spec("", "degC"), 0.1, spec("", "degK")},   {spec("", "degF"), 100.0, spec("m", "degC")},
      {spec("", "lb"), 2.0, spec("k", "g")},       {spec("", "nmi"), 1.0, spec("", "m")},
  };
  Shell shell;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " (" << c.row.prefix << "," << c.row.unit << ") and ("
                                    << c.other.prefix << "," << c.other.unit << ")");
    ParameterWidget* row = makeRow(shell.frame, c.row);
    row->setValue(c.value);
    // EXPECT_EQ compares doubles exactly, here and below. A row that went through different
    // arithmetic than convertUnits would fail even on the last bit.
    EXPECT_EQ(c.value, row->getValue());
    FXint status = -1;
    EXPECT_EQ(c.value, row->getValueIn(c.row.prefix, c.row.unit, &status));
    EXPECT_EQ(UNITS_OK, status);
    EXPECT_EQ(convertUnits(c.value, c.row.prefix, c.row.unit, c.other.prefix, c.other.unit, nullptr),
              row->getValueIn(c.other.prefix, c.other.unit, &status));
    EXPECT_EQ(UNITS_OK, status);

    // The number is taken as being in the other unit and stored converted, while the row keeps its
    // own unit: 25.4 in becomes 645.16 in a row in mm.
    EXPECT_TRUE(row->setValueIn(c.value, c.other.prefix, c.other.unit));
    EXPECT_EQ(convertUnits(c.value, c.other.prefix, c.other.unit, c.row.prefix, c.row.unit, nullptr),
              row->getValue());
    EXPECT_EQ(c.row, row->getUnitSpec());

    // The call above replaced the stored value, so it is put back; otherwise the change of unit
    // would convert 645.16 mm and not 25.4 mm.
    row->setValue(c.value);
    EXPECT_TRUE(row->setUnitSpec(c.other.prefix, c.other.unit));
    EXPECT_EQ(c.other, row->getUnitSpec());
    EXPECT_EQ(convertUnits(c.value, c.row.prefix, c.row.unit, c.other.prefix, c.other.unit, nullptr),
              row->getValue());
    char symbols[40];
    formatUnits(c.other.prefix, c.other.unit, symbols, 0, false);
    EXPECT_EQ(symbols, std::string(row->getUnitField()->getText().text()));
  }
}

// A unit that does not fit is refused and changes nothing.
TEST(ParameterWidgetValues, RefusalsChangeNothing) {
  // Unit indices 0 and UNIT_COUNT lie just outside the valid units, as -1 and PREFIX_COUNT do for
  // the prefixes. Prefix 0 is itself valid, so {0, 0} fails on its unit.
  const struct {
    const char* name;
    UnitSpec unit;
    FXint status;
  } refused[] = {
      {"mass", spec("k", "g"), UNITS_INCOMPATIBLE},
      {"time", spec("", "s"), UNITS_INCOMPATIBLE},
      {"no unit", {0, 0}, UNITS_BAD_UNIT_INDEX},
      {"the first unit past the table", {0, UNIT_COUNT}, UNITS_BAD_UNIT_INDEX},
      {"the first prefix past the table", {PREFIX_COUNT, unitBySymbol("m")}, UNITS_BAD_PREFIX_INDEX},
      {"prefix -1", {-1, unitBySymbol("m")}, UNITS_BAD_PREFIX_INDEX},
  };
  Shell shell;
  Recorder target;
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  ParameterWidget* row = makeRow(shell.frame, spec("m", "m"), &target);
  row->setValue(25.4);
  // Drops whatever rang during the setup, so that the count at the end covers the refusals alone.
  bells.take();
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    // Starts as a success, so the expected error can only come from getValueIn writing it.
    FXint status = UNITS_OK;
    EXPECT_EQ(0.0, row->getValueIn(c.unit.prefix, c.unit.unit, &status));
    EXPECT_EQ(c.status, status);
    // Notification is asked for on purpose: with a quiet call, the empty recorder checked at the
    // end would prove nothing.
    EXPECT_FALSE(row->setValueIn(1.0, c.unit.prefix, c.unit.unit, TRUE));
    EXPECT_FALSE(row->setUnitSpec(c.unit.prefix, c.unit.unit, TRUE));
    EXPECT_EQ(25.4, row->getValue());
    EXPECT_EQ("25.4", std::string(row->getText().text()));
    EXPECT_EQ(spec("m", "m"), row->getUnitSpec());
    EXPECT_EQ("mm", std::string(row->getUnitField()->getText().text()));
  }
  // A value that the row's unit cannot hold: 1e308 in is 2.54e310 mm.
  EXPECT_FALSE(row->setValueIn(1e308, 0, unitBySymbol("in"), TRUE));
  // The opposite loss: 1 mm is 1e-27 Ym, so 1e-300 mm would be 1e-327 Ym, below the smallest
  // double, and would turn into 0. The value is set quietly to keep the recorder empty.
  row->setValue(1e-300);
  EXPECT_FALSE(row->setUnitSpec(prefixBySymbol("Y"), unitBySymbol("m"), TRUE));
  EXPECT_EQ(1e-300, row->getValue());
  EXPECT_EQ(spec("m", "m"), row->getUnitSpec());
  EXPECT_TRUE(target.of(SEL_REPLACED, ID_ROW).empty());
  EXPECT_EQ(0, bells.take());  // code is told by the answer, not by the bell
}

TEST(ParameterWidgetPrecision, DigitsShownButEveryDigitKept) {
  Shell shell;
  ParameterWidget* row = makeRow(shell.frame, spec("m", "m"));
  EXPECT_EQ(15, row->getPrecision());
  const double third = 1.0 / 3.0;
  row->setValue(third);
  EXPECT_EQ("0.333333333333333", std::string(row->getText().text()));
  struct Case {
    FXint digits;
    FXint precision;
    const char* text;
  };
  // The cases share one row, so their order matters: 40 is refused and leaves the 17 set just
  // before it. Zero and negative digits are accepted and bring back the default of 15. Even 17
  // digits take only 19 characters and fit the 20 columns.
  const Case cases[] = {
      {6, 6, "0.333333"}, {17, 17, "0.33333333333333331"}, {40, 17, "0.33333333333333331"},
      {1, 1, "0.3"},      {0, 15, "0.333333333333333"},    {-5, 15, "0.333333333333333"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    // Above 17 digits is refused and changes nothing.
    EXPECT_EQ(c.digits <= 17, (bool)row->setPrecision(c.digits));
    EXPECT_EQ(c.precision, row->getPrecision());
    EXPECT_EQ(c.text, std::string(row->getText().text()));
    EXPECT_EQ(third, row->getValue());
  }
  // Where the columns are too few for the digits, the text still fits.
  ParameterWidget* narrow = makeRow(shell.frame, spec("m", "m"), nullptr, 8);
  // By default eight columns show this value as 1.23e+03. With 17 digits asked for, digits are
  // dropped only until the text fits: seven of them make "1234.568", exactly eight characters.
  narrow->setValue(1234.5678);
  narrow->setPrecision(17);
  EXPECT_EQ("1234.568", std::string(narrow->getText().text()));
  EXPECT_EQ(1234.5678, narrow->getValue());
  // An edit in progress is not overwritten.
  row->setText("7");
  // The "7" is typed but not committed, so the row still holds 1/3. Redrawing from the stored
  // value would replace the user's text with 0.3333.
  row->setPrecision(4);
  EXPECT_EQ("7", std::string(row->getText().text()));
}

// Every way a change happens is told once, with the value in the row's unit
// as it now is; every way nothing changes is told nothing.
TEST(ParameterWidgetNotification, EveryRealChangeOnce) {
  struct Case {
    const char* name;
    // Runs on a new row that holds 25.4 mm, which is exactly 1 in. Hence the 1.0 after a change to
    // inches, and hence setValueIn with 1 in changes nothing and is not told.
    std::function<void(ParameterWidget*)> act;
    size_t told;
    double value;     // the value told and held afterwards
    UnitSpec unit;    // the row's unit afterwards
  };
  const UnitSpec mm = spec("m", "m"), in = spec("", "in");
  // A change means a new value or a new unit. Zero stays 0 in inches but is told because the unit
  // differs, while "25.40" is a different text for the same number and is not.
  const Case cases[] = {
      {"value committed", [](ParameterWidget* r) { commitValue(r, "12.5"); }, 1, 12.5, mm},
      {"unit typed", [](ParameterWidget* r) { commitUnit(r, "in"); }, 1, 1.0, in},
      {"unit typed with spaces", [](ParameterWidget* r) { commitUnit(r, " in "); }, 1, 1.0, in},
      {"setValue notify", [](ParameterWidget* r) { r->setValue(3.0, TRUE); }, 1, 3.0, mm},
      {"setValueIn notify", [](ParameterWidget* r) { r->setValueIn(2.0, 0, unitBySymbol("in"), TRUE); }, 1,
       50.8, mm},
      {"setValueIn same value", [](ParameterWidget* r) { r->setValueIn(1.0, 0, unitBySymbol("in"), TRUE); }, 0,
       25.4, mm},
      {"setUnitSpec notify", [](ParameterWidget* r) { r->setUnitSpec(0, unitBySymbol("in"), TRUE); }, 1, 1.0, in},
      {"zero in another unit", [](ParameterWidget* r) { r->setValue(0.0); r->setUnitSpec(0, unitBySymbol("in"), TRUE); },
       1, 0.0, in},
      {"same value committed", [](ParameterWidget* r) { commitValue(r, "25.40"); }, 0, 25.4, mm},
      {"own text committed", [](ParameterWidget* r) { commitValue(r, "25.4"); }, 0, 25.4, mm},
      {"own unit committed", [](ParameterWidget* r) { commitUnit(r, "mm"); }, 0, 25.4, mm},
      {"current unit retyped", [](ParameterWidget* r) { commitUnit(r, " mm "); }, 0, 25.4, mm},
      {"refused unit", [](ParameterWidget* r) { commitUnit(r, "kg"); }, 0, 25.4, mm},
      {"setValue quiet", [](ParameterWidget* r) { r->setValue(3.0); }, 0, 3.0, mm},
      {"setValue same", [](ParameterWidget* r) { r->setValue(25.4, TRUE); }, 0, 25.4, mm},
      {"setValueIn quiet", [](ParameterWidget* r) { r->setValueIn(2.0, 0, unitBySymbol("in")); }, 0, 50.8, mm},
      {"setUnitSpec quiet", [](ParameterWidget* r) { r->setUnitSpec(0, unitBySymbol("in")); }, 0, 1.0, in},
      {"setUnitSpec same", [mm](ParameterWidget* r) { r->setUnitSpec(mm.prefix, mm.unit, TRUE); }, 0, 25.4, mm},
      {"ID_SETREALVALUE", [](ParameterWidget* r) {
         // The message carries a pointer to the double. Setting the value this way is as quiet as
         // setValue without notify: the row goes from 25.4 to 2 and tells nothing.
         double v = 2.0;
         r->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETREALVALUE), &v);
       }, 0, 2.0, mm},
  };
  Shell shell;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder and a new row for each case keep the messages, value and unit of one case out
    // of the next.
    Recorder target;
    ParameterWidget* row = makeRow(shell.frame, mm, &target);
    row->setValue(25.4);
    c.act(row);
    const auto told = target.of(SEL_REPLACED, ID_ROW);
    ASSERT_EQ(c.told, told.size());
    if (!told.empty()) {
      EXPECT_EQ(row, told[0].sender);
      // The number in the message is checked apart from getValue below: the message has to carry
      // the new value, and the row has to hold it.
      EXPECT_EQ(c.value, told[0].number);
    }
    EXPECT_EQ(c.value, row->getValue());
    EXPECT_EQ(c.unit, row->getUnitSpec());
  }
}

// Keys in a shown window: Return commits, then the focus moves and the focus
// loss commits again; the change is still told once, and the text commands
// of the field are sent as before.
TEST(ParameterWidgetNotification, ReturnAndTheFocusLossItBringsTellOnce) {
  Shell shell;
  Recorder target;
  ParameterWidget* row = makeRow(shell.frame, spec("m", "m"), &target);
  ASSERT_TRUE(shell.showWithFocus());
  row->setFocus();
  row->setText("12.5");
  // Return commits 12.5 and moves the focus to the unit field. Losing the focus commits the same
  // text again, which now equals the held value and so must not be told.
  EXPECT_EQ(1, pressKey(row, KEY_Return));
  ASSERT_TRUE(row->getUnitField()->hasFocus());
  UnitWidget* unitField = row->getUnitField();
  unitField->setText("in");
  EXPECT_EQ(1, pressKey(unitField, KEY_Return));
  EXPECT_FALSE(unitField->hasFocus());
  const auto told = target.of(SEL_REPLACED, ID_ROW);
  // One notification for each real change: 12.5 mm typed, then the same length as about 0.492 in.
  // The assertion also guards the two indexed reads below.
  ASSERT_EQ(2u, told.size());
  EXPECT_EQ(12.5, told[0].number);
  EXPECT_EQ(convertUnits(12.5, prefixBySymbol("m"), unitBySymbol("m"), 0, unitBySymbol("in"), nullptr),
            told[1].number);
  // The value field's own text command after Return is unchanged.
  const auto commands = target.of(SEL_COMMAND, ID_ROW);
  // The unit field also has the row as its target but sends under its own identifier, so its
  // Return adds no command under ID_ROW.
  ASSERT_EQ(1u, commands.size());
  EXPECT_EQ("12.5", commands[0].text);
}

// Rows whose targets are each other: every message ends where it lands.
TEST(ParameterWidgetNotification, RowsTargetingEachOtherSendNoLoop) {
  Shell shell;
  ParameterWidget* a = makeRow(shell.frame, spec("m", "m"));
  ParameterWidget* b = makeRow(shell.frame, spec("", "psi"), a);
  // The first row is built without a target because the second does not exist yet; this call
  // closes the circle. If one notification set off another, the calls below would not return, so
  // reaching the final checks is part of the test.
  a->setTarget(b);
  ASSERT_TRUE(shell.showWithFocus());
  a->setValue(1.0, TRUE);
  b->setValue(2.0, TRUE);
  a->setFocus();
  a->setText("3");
  EXPECT_EQ(1, pressKey(a, KEY_Return));
  EXPECT_EQ(1, commitUnit(a, "in"));
  EXPECT_EQ(1, commitUnit(b, "kPa"));
  // Each row must end with its own quantity converted: 3 mm to about 0.118 in, and 2 psi to about
  // 13.79 kPa. A number taken over from the other row would show here.
  EXPECT_EQ(convertUnits(3.0, prefixBySymbol("m"), unitBySymbol("m"), 0, unitBySymbol("in"), nullptr),
            a->getValue());
  EXPECT_EQ(convertUnits(2.0, 0, unitBySymbol("psi"), prefixBySymbol("k"), unitBySymbol("Pa"), nullptr),
            b->getValue());
}

}  // namespace
