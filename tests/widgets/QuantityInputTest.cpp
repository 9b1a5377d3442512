// SPDX-License-Identifier: MIT
// What a value field reads: the whole text judged at the commit as a
// quantity into the row's unit, one refusal for every text that does not
// read, values from code that are no numbers, conversions that would lose
// the number, and pastes that hold a NUL byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "SelectionServer.h"
#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

using namespace FX;
using namespace widgettest;

namespace {

const FXSelector ID_ROW = 4242;

ParameterWidget* makeRow(FXComposite* parent, UnitSpec unit, FXObject* target) {
  return new ParameterWidget(unit.prefix, unit.unit, "Row", parent, 20, target, ID_ROW);
}

// The text a row shows for a value, as another row of the same unit shows it.
std::string shownFor(FXComposite* parent, UnitSpec unit, double v) {
  ParameterWidget* other = makeRow(parent, unit, nullptr);
  other->setValue(v);
  const std::string text = other->getText().text();
  delete other;
  return text;
}

// Types the text with real keys; only characters without Shift.
void typeText(const std::string& text) {
  for (char c : text) {
    switch (c) {
      case ' ': realKey(XK_space); break;
      case '-': realKey(XK_minus); break;
      case '.': realKey(XK_period); break;
      case ',': realKey(XK_comma); break;
      case '/': realKey(XK_slash); break;
      default: {
        const char name[2] = {c, '\0'};
        realKey(XStringToKeysym(name));
      }
    }
  }
}

// Commits a text as the field does: the text shown, then the request.
long commit(ParameterWidget* row, const char* text) {
  row->setText(text);
  FXString typed(text);
  return row->handle(row, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &typed);
}

// Texts at the commit, in a row in inches holding 7: what reads becomes the
// value, told once; a plain number stays as typed, any other text shows the
// value; what does not read changes nothing but rings one bell.
TEST(QuantityCommit, TextsReadOrAreRefused) {
  const UnitSpec in = spec("", "in"), cm = spec("c", "m"), mm = spec("m", "m");
  const double none = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* text;
    double value;        // NaN: refused
    bool staysAsTyped;   // a plain number
  } cases[] = {
      {"12.5", 12.5, true},
      {" 1e3 ", 1000.0, true},
      {"-0", -0.0, true},
      {"2 cm", conv(2, cm, in), false},
      {"2cm", conv(2, cm, in), false},
      {"1/3", 1.0 / 3.0, false},
      {"2 * 3 in", 6.0, false},
      {"25.4 mm", conv(25.4, mm, in), false},
      {"1 inch", 1.0, false},
      {"3 inches", 3.0, false},
      {"", none, false},
      {"-", none, false},
      {".", none, false},
      {"1e", none, false},
      {"1+", none, false},
      {"2 kg", none, false},
      {"2 parsnips", none, false},
      {"1e999", none, false},
      {"1e-400", none, false},
      {"1 / 0", none, false},
  };
  Shell shell;
  Recorder target;
  ParameterWidget* row = makeRow(shell.frame, in, &target);
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    row->setValue(7.0);
    target.messages.clear();
    bells.take();
    const long answer = commit(row, c.text);
    if (std::isnan(c.value)) {
      EXPECT_EQ(0, answer);
      EXPECT_EQ(1, bells.take());
      EXPECT_TRUE(sameBits(7.0, row->getValue()));
      EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_ROW));
      EXPECT_EQ(c.text, std::string(row->getText().text()));  // left to be mended
    } else {
      EXPECT_EQ(1, answer);
      EXPECT_EQ(0, bells.take());
      EXPECT_TRUE(sameBits(c.value, row->getValue())) << row->getValue();
      ASSERT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));
      const std::string shown = c.staysAsTyped ? c.text : shownFor(shell.frame, in, c.value);
      EXPECT_EQ(shown, std::string(row->getText().text()));
    }
    EXPECT_EQ(in, row->getUnitSpec());
  }
}

// While the field holds a text that does not read, a change of unit
// converts the stored value; a text that reads is what converts.
TEST(QuantityCommit, AChangeOfUnitConvertsWhatTheFieldHolds) {
  Shell shell;
  ParameterWidget* row = makeRow(shell.frame, spec("m", "m"), nullptr);
  row->setValue(25.4);
  row->setText("2 cm -");
  ASSERT_TRUE(row->setUnitSpec(0, unitBySymbol("in")));
  EXPECT_EQ(conv(25.4, spec("m", "m"), spec("", "in")), row->getValue());
  row->setText("2 cm");
  ASSERT_TRUE(row->setUnitSpec(prefixBySymbol("m"), unitBySymbol("m")));
  EXPECT_EQ(conv(conv(2, spec("c", "m"), spec("", "in")), spec("", "in"), spec("m", "m")), row->getValue());
}

// A change of unit from code takes a typed text the row has not yet taken
// as a commit would: inside the limits and told once; a number the limits
// refuse leaves the stored value, which is what converts.
TEST(QuantityCommit, AChangeOfUnitFromCodeTakesTheTypedTextWithinTheLimits) {
  Shell shell;
  Recorder target;
  ParameterWidget* row = makeRow(shell.frame, spec("m", "m"), &target);
  ASSERT_TRUE(row->setRange(0, 100, prefixBySymbol("m"), unitBySymbol("m")));
  row->setValue(10);
  row->setText("50");
  ASSERT_TRUE(row->setUnitSpec(prefixBySymbol("c"), unitBySymbol("m")));
  EXPECT_EQ(conv(50, spec("m", "m"), spec("c", "m")), row->getValue());
  ASSERT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));
  EXPECT_EQ(50.0, target.of(SEL_REPLACED, ID_ROW)[0].number);

  row->setText("5000");  // 5000 cm, past the 100 mm limit
  ASSERT_TRUE(row->setUnitSpec(prefixBySymbol("m"), unitBySymbol("m")));
  EXPECT_EQ(conv(conv(50, spec("m", "m"), spec("c", "m")), spec("c", "m"), spec("m", "m")), row->getValue());
  EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));
  double asked = -1;
  row->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_GETREALVALUE), &asked);
  EXPECT_EQ(row->getValue(), asked);  // the refused text is no value to ask for either
}

class QuantityTyping : public RealInputTest {
protected:
  Shell shell;
  Recorder target;
  ParameterWidget* row = nullptr;
  FXTextField* elsewhere = nullptr;

  void build(UnitSpec unit, double v) {
    row = makeRow(shell.frame, unit, &target);
    elsewhere = new FXTextField(shell.frame, 10);
    row->setValue(v);
    ASSERT_TRUE(shell.showWithFocus());
    ASSERT_TRUE(viewable(elsewhere->id()));
  }

  // Clicks into the value, selects its whole text and types over it.
  void typeOver(const std::string& text) {
    realClick(row);
    ASSERT_TRUE(pumpUntil([&] { return row->hasFocus(); }));
    row->selectAll();
    typeText(text);
    ASSERT_EQ(text, std::string(row->getText().text()));
  }
};

TEST_F(QuantityTyping, CentimetresIntoAnInchRow) {
  build(spec("", "in"), 1.0);
  typeOver("2 cm");
  realKey(XK_Tab);
  EXPECT_EQ(conv(2, spec("c", "m"), spec("", "in")), row->getValue());
  EXPECT_EQ("0.78740157480315", std::string(row->getText().text()));
  EXPECT_TRUE(row->getUnitField()->hasFocus());
  EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));
}

TEST_F(QuantityTyping, FeetAndInchesAddUp) {
  build(spec("", "m"), 1.0);
  typeOver("5 ft 6 in");
  realKey(XK_Return);
  const UnitSpec m = spec("", "m");
  EXPECT_EQ(conv(5, spec("", "ft"), m) + conv(6, spec("", "in"), m), row->getValue());
  EXPECT_EQ("1.6764", std::string(row->getText().text()));
  EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));
}

// A minus sign alone, then Tab: one bell, the value and unit kept, nothing
// told, the focus stays with the whole text selected; Escape brings back the
// value shown before.
TEST_F(QuantityTyping, MinusThenTabIsRefusedInPlace) {
  build(spec("m", "m"), 25.4);
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  typeOver("-");
  bells.take();
  realKey(XK_Tab);
  EXPECT_EQ(1, bells.take());
  EXPECT_TRUE(sameBits(25.4, row->getValue()));
  EXPECT_EQ(spec("m", "m"), row->getUnitSpec());
  EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_ROW));
  EXPECT_TRUE(row->hasFocus());
  EXPECT_EQ("-", std::string(row->getText().text()));
  EXPECT_TRUE(allSelected(row));
  realKey(XK_Escape);
  EXPECT_EQ("25.4", std::string(row->getText().text()));
  EXPECT_EQ(0, bells.take());
}

// A minus sign alone, then a click elsewhere: one bell, and the field shows
// the last value again.
TEST_F(QuantityTyping, MinusThenAClickElsewhereShowsTheLastValue) {
  build(spec("m", "m"), 25.4);
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  typeOver("-");
  bells.take();
  realClick(elsewhere);
  ASSERT_TRUE(pumpUntil([&] { return elsewhere->hasFocus(); }));
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ("25.4", std::string(row->getText().text()));
  EXPECT_TRUE(sameBits(25.4, row->getValue()));
  EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_ROW));
  // Passing through afterwards changes nothing and rings nothing.
  realClick(row);
  realClick(elsewhere);
  EXPECT_EQ(0, bells.take());
  EXPECT_TRUE(sameBits(25.4, row->getValue()));
}

// NaN and the infinities from code: refused, nothing changes, nothing told.
TEST(QuantityFromCode, NoNumberIsRefused) {
  Shell shell;
  Recorder target;
  ParameterWidget* row = makeRow(shell.frame, spec("m", "m"), &target);
  row->setValue(25.4);
  for (double v : {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
    SCOPED_TRACE(v);
    EXPECT_FALSE(row->setValue(v, TRUE));
    EXPECT_FALSE(row->setValueIn(v, 0, unitBySymbol("m"), TRUE));
    EXPECT_EQ(0, row->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETREALVALUE), &v));
    EXPECT_TRUE(sameBits(25.4, row->getValue()));
    EXPECT_EQ("25.4", std::string(row->getText().text()));
  }
  EXPECT_TRUE(row->setValue(-1.5, TRUE));
  EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));
}

// The value and range requests without data answer 0 and change nothing.
TEST(QuantityFromCode, RequestsWithoutDataAreRefused) {
  Shell shell;
  Recorder target;
  ParameterWidget* row = makeRow(shell.frame, spec("m", "m"), &target);
  row->setValue(25.4);
  for (FXSelector id : {FXWindow::ID_SETREALVALUE, FXWindow::ID_GETREALVALUE, FXWindow::ID_SETREALRANGE,
                        FXWindow::ID_GETREALRANGE}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(0, row->handle(nullptr, FXSEL(SEL_COMMAND, id), nullptr));
    EXPECT_TRUE(sameBits(25.4, row->getValue()));
  }
  EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_ROW));
}

// A commit sent by another field takes that field's number: a finite one
// is taken and told; NaN or an infinity is refused as an unreadable text is
// (one bell, nothing changes, nothing told). The sender is a plain text
// field, which answers ID_GETREALVALUE with its text read by strtod.
TEST(QuantityFromCode, ACommitFromAnotherFieldTakesOnlyANumber) {
  Shell shell;
  Recorder target;
  ParameterWidget* row = makeRow(shell.frame, spec("m", "m"), &target);
  FXTextField* other = new FXTextField(shell.frame, 10);
  row->setValue(25.4);
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  bells.take();
  for (const char* text : {"nan", "inf", "-inf"}) {
    SCOPED_TRACE(text);
    other->setText(text);
    EXPECT_EQ(0, row->handle(other, FXSEL(SEL_COMMAND, ParameterWidget::ID_COMMIT), nullptr));
    EXPECT_EQ(1, bells.take());
    EXPECT_TRUE(sameBits(25.4, row->getValue()));
    EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_ROW));
  }
  other->setText("3");
  EXPECT_EQ(1, row->handle(other, FXSEL(SEL_COMMAND, ParameterWidget::ID_COMMIT), nullptr));
  EXPECT_EQ(0, bells.take());
  EXPECT_TRUE(sameBits(3.0, row->getValue()));
  EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));
}

// getValueIn and setValueIn answer a conversion that loses the number with
// UNITS_OUT_OF_RANGE (and 0.0, or FALSE), never inf or 0 with UNITS_OK.
TEST(QuantityFromCode, ConversionsThatLoseTheNumberAreRefused) {
  Shell shell;
  ParameterWidget* row = makeRow(shell.frame, spec("", "lyr"), nullptr);
  const UnitSpec ym = spec("y", "m"), Ym = spec("Y", "m");
  struct Case {
    double value;   // in light-years
    UnitSpec into;
  } cases[] = {{1e300, ym}, {1e-300, Ym}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    row->setValue(c.value);
    FXint status = UNITS_OK;
    EXPECT_EQ(0.0, row->getValueIn(c.into.prefix, c.into.unit, &status));
    EXPECT_EQ(UNITS_OUT_OF_RANGE, status);
  }
  row->setValue(2.0);
  EXPECT_FALSE(row->setValueIn(1e-300, ym.prefix, ym.unit));
  EXPECT_FALSE(row->setValueIn(1e300, Ym.prefix, Ym.unit));
  EXPECT_EQ(2.0, row->getValue());
  FXint status = UNITS_NO_MATCH;
  EXPECT_EQ(conv(2.0, spec("", "lyr"), spec("k", "m")), row->getValueIn(prefixBySymbol("k"), unitBySymbol("m"), &status));
  EXPECT_EQ(UNITS_OK, status);
}

// The unit field: an empty text is refused with a bell like any other text
// that is no unit.
TEST(QuantityUnitField, EmptyTextBeeps) {
  Shell shell;
  ParameterWidget* length = makeRow(shell.frame, spec("m", "m"), nullptr);
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  UnitWidget* field = length->getUnitField();
  FXString empty;
  field->setText(empty);
  bells.take();
  EXPECT_EQ(0, field->handle(field, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &empty));
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ("mm", std::string(field->getText().text()));
}

// The unit field reads the catalogue's names and the SI symbols, then shows
// the catalogue's symbols as ever.
TEST(QuantityUnitField, NamesAndSISymbolsRead) {
  Shell shell;
  ParameterWidget* length = makeRow(shell.frame, spec("m", "m"), nullptr);
  ParameterWidget* temperature = makeRow(shell.frame, spec("", "degF"), nullptr);
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  struct Case {
    ParameterWidget* row;
    const char* typed;
    UnitSpec unit;
    const char* shown;  // the symbols; a text of symbols stays as typed
  } cases[] = {
      {length, "inch", spec("", "in"), "in"},
      {length, "metres", spec("", "m"), "m"},
      {length, " kilometre ", spec("k", "m"), "km"},
      {length, " ft ", spec("", "ft"), " ft "},
      {temperature, "\xC2\xB0" "C", spec("", "degC"), "degC"},
      {temperature, "K", spec("", "degK"), "degK"},
      {temperature, "degF", spec("", "degF"), "degF"},
  };
  bells.take();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    UnitWidget* field = c.row->getUnitField();
    FXString typed(c.typed);
    field->setText(typed);
    EXPECT_EQ(1, field->handle(field, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &typed));
    EXPECT_EQ(c.unit, c.row->getUnitSpec());
    EXPECT_STREQ(c.shown, field->getText().text());
  }
  EXPECT_EQ(0, bells.take());
}

// A paste holding a NUL byte is refused whole, with one bell, in every
// field; from the clipboard and from the PRIMARY selection.
TEST(QuantityPaste, NulBytesAreRefusedWhole) {
  Shell shell;
  ParameterWidget* row = makeRow(shell.frame, spec("m", "m"), nullptr);
  ModFX_EnterTextField* plain = new ModFX_EnterTextField(shell.frame, 10);
  ASSERT_TRUE(shell.showWithFocus());
  row->setValue(25.4);
  plain->setText("abc");
  testsupport::SelectionServer server;
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  ModFX_EnterTextField* fields[] = {row, row->getUnitField(), plain};
  struct Way {
    const char* selection;
    FXSelector command;
  } ways[] = {{"clipboard", FXTextField::ID_PASTE_SEL}, {"primary", FXTextField::ID_PASTE_MIDDLE}};
  for (const Way& way : ways) {
    ASSERT_TRUE(server.offer(way.selection, std::string("12\0" "3", 4))) << server.error();
    pump();
    for (ModFX_EnterTextField* field : fields) {
      SCOPED_TRACE(testing::Message() << way.selection << ", " << field->getClassName());
      const std::string before = field->getText().text();
      field->setFocus();
      field->setCursorPos(field->getText().length());
      bells.take();
      field->handle(field, FXSEL(SEL_COMMAND, way.command), nullptr);
      pump();
      EXPECT_EQ(1, bells.take());
      EXPECT_EQ(before, std::string(field->getText().text()));
    }
  }
  // A paste without a NUL byte goes in as before.
  ASSERT_TRUE(server.offer("clipboard", "12")) << server.error();
  pump();
  plain->setCursorPos(3);
  plain->handle(plain, FXSEL(SEL_COMMAND, FXTextField::ID_PASTE_SEL), nullptr);
  pump();
  EXPECT_EQ("abc12", std::string(plain->getText().text()));
}

}  // namespace
