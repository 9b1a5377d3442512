// SPDX-License-Identifier: MIT
// The parameter field: its row, the value format, commits and the unit
// field's conversion of its value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"

using namespace FX;
using namespace widgettest;

namespace {

int32_t unitIndex(const char* symbol) { return unitBySymbol(symbol); }
int32_t milli() { return prefixBySymbol("m"); }

ParameterWidget* makeRow(FXComposite* parent, FXint prefix, FXint unit, const char* caption,
                         FXint columns = 20, FXuint options = TEXTFIELD_REAL | FRAME_SUNKEN | FRAME_THICK) {
  return new ParameterWidget(prefix, unit, caption, parent, columns, nullptr, 0, options, 0, 0, 0, 0,
                             2, 2, 2, 2);
}

long setValue(FXTextField* field, double value) {
  return field->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETREALVALUE), &value);
}

std::string textOf(const FXWindow* window) {
  if (const FXTextField* field = dynamic_cast<const FXTextField*>(window)) return field->getText().text();
  return static_cast<const FXLabel*>(window)->getText().text();
}

TEST(ParameterWidgetBuild, BuildsValueUnitFieldAndCaptionInThatOrder) {
  Shell shell;
  ParameterWidget* row = makeRow(shell.frame, milli(), unitIndex("m"), "Length", 20, TEXTFIELD_REAL | JUSTIFY_LEFT);
  ASSERT_EQ(3, shell.frame->numChildren());
  EXPECT_EQ(row, shell.frame->getFirst());
  UnitWidget* unitField = dynamic_cast<UnitWidget*>(row->getNext());
  ASSERT_NE(nullptr, unitField);
  EXPECT_EQ(unitField, row->getUnitField());
  FXLabel* caption = dynamic_cast<FXLabel*>(unitField->getNext());
  ASSERT_NE(nullptr, caption);
  EXPECT_EQ(caption, row->getCaptionLabel());

  EXPECT_EQ("0", textOf(row));
  EXPECT_EQ(0.0, row->getValue());
  EXPECT_EQ(static_cast<FXuint>(JUSTIFY_RIGHT), row->getJustify());
  EXPECT_EQ("mm", textOf(unitField));
  EXPECT_EQ("Enter appropriate units.", std::string(unitField->getTipText().text()));
  EXPECT_EQ(6, unitField->getNumColumns());
  EXPECT_EQ(row, unitField->getTarget());
  EXPECT_EQ("Length", textOf(caption));
}

TEST(ParameterWidgetBuild, CaptionOnlyWhenGiven) {
  Shell shell;
  ParameterWidget* bare = makeRow(shell.frame, 0, unitIndex("psi"), nullptr);
  EXPECT_EQ(2, shell.frame->numChildren());
  EXPECT_EQ(nullptr, bare->getCaptionLabel());
  EXPECT_EQ(nullptr, bare->getUnitField()->getNext());
  ParameterWidget* empty = makeRow(shell.frame, 0, unitIndex("psi"), "");
  EXPECT_EQ(5, shell.frame->numChildren());
  ASSERT_NE(nullptr, empty->getCaptionLabel());
  EXPECT_EQ("", textOf(empty->getCaptionLabel()));
}

TEST(ParameterWidgetFormat, PrecisionFollowsTheColumns) {
  struct Case {
    FXint columns;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {20, 2.5, "2.5"},
      {20, 1.0 / 3.0, "0.333333333333333"},
      {20, 0.1, "0.1"},
      {20, 25.4, "25.4"},
      {20, 1e21, "1e+21"},
      {20, -1.5e-7, "-1.5e-07"},
      {20, 123456789012345678.0, "1.23456789012346e+17"},
      {10, 1.0 / 3.0, "0.33333"},
      {6, 0.26, "0.3"},
      {5, 0.26, "0.3"},   // 5 columns or fewer: one digit, not %.0g
      {1, 0.26, "0.3"},
      {0, 123.0, "1e+02"},
  };
  Shell shell;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " columns, " << c.value);
    ParameterWidget* row = makeRow(shell.frame, 0, unitIndex("psi"), nullptr, c.columns);
    EXPECT_EQ(1, setValue(row, c.value));
    EXPECT_EQ(c.text, textOf(row));
    EXPECT_EQ(c.value, row->getValue());
  }
}

// A value whose text would overflow the columns loses digits, never its sign
// or exponent; the stored value keeps them all.
TEST(ParameterWidgetFormat, ShownValueFitsTheColumns) {
  struct Case {
    FXint columns;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {20, -1.23456789012345e-100, "-1.234567890123e-100"},
      {20, -4.86050350442303e-102, "-4.860503504423e-102"},
      {20, -1.0 / 3.0, "-0.333333333333333"},                 // fits: as before
      {20, -123456789012345678.0, "-1.2345678901235e+17"},
      {20, 1.7976931348623157e308, "1.7976931348623e+308"},
      {8, -1234.5678, "-1.2e+03"},
      {8, 1.5e-300, "1.5e-300"},
      {7, -1.5e-300, "-2e-300"},
      {7, -1e-300, "-1e-300"},
      {6, -1e-300, "-1e-300"},                                 // too narrow for any form
  };
  Shell shell;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " columns, " << c.value);
    ParameterWidget* row = makeRow(shell.frame, 0, unitIndex("psi"), nullptr, c.columns);
    setValue(row, c.value);
    EXPECT_EQ(c.text, textOf(row));
    EXPECT_EQ(c.value, row->getValue());
  }
  // Over every field of at least 7 columns and hard values: the text fits,
  // and reads back close to the value.
  const double hard[] = {-1.23456789012345e-100, -9.99999999999999e-300, -1e-300, 5e-324, -1.2e308,
                         -0.000123456789012345, 123456789.123456789, -2.0 / 3.0};
  for (FXint columns = 7; columns <= 24; ++columns) {
    for (double v : hard) {
      SCOPED_TRACE(testing::Message() << columns << " columns, " << v);
      ParameterWidget* row = makeRow(shell.frame, 0, unitIndex("psi"), nullptr, columns);
      setValue(row, v);
      const std::string text = textOf(row);
      EXPECT_LE(static_cast<FXint>(text.size()), columns) << text;
      EXPECT_EQ(v < 0, text[0] == '-') << text;
      EXPECT_NEAR(v, std::strtod(text.c_str(), nullptr), std::fabs(v) * 0.5) << text;
      delete row;
    }
  }
}

TEST(ParameterWidgetCommit, ValueComesFromTheTextWhichStays) {
  Shell shell;
  ParameterWidget* row = makeRow(shell.frame, 0, unitIndex("psi"), nullptr);
  row->setText("1e3");
  FXString text = row->getText();
  EXPECT_EQ(1, row->handle(row, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &text));
  EXPECT_EQ(1000.0, row->getValue());
  EXPECT_EQ("1e3", textOf(row));
  // A request with no sender reads the field's own text too.
  row->setText("-2.5");
  EXPECT_EQ(1, row->handle(nullptr, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &text));
  EXPECT_EQ(-2.5, row->getValue());
  // Another sender is asked for its number, and the field's text stays.
  FXTextField* other = new FXTextField(shell.frame, 8, nullptr, 0, TEXTFIELD_REAL);
  other->setText("42.5");
  EXPECT_EQ(1, row->handle(other, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &text));
  EXPECT_EQ(42.5, row->getValue());
  EXPECT_EQ("-2.5", textOf(row));
}

TEST(ParameterWidgetUnits, LengthRowConvertsMillimetresToInches) {
  Shell shell;
  ParameterWidget* row = makeRow(shell.frame, milli(), unitIndex("m"), "Length");
  setValue(row, 25.4);
  ASSERT_EQ("25.4", textOf(row));
  UnitWidget* unitField = row->getUnitField();
  FXString typed("in");
  unitField->setText(typed);
  EXPECT_EQ(1, unitField->handle(unitField, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &typed));
  EXPECT_EQ("1", textOf(row));
  EXPECT_EQ(1.0, row->getValue());
  EXPECT_EQ((UnitSpec{0, unitIndex("in")}), unitField->getUnitSpec());
}

// The shown digits round the value; a change of unit converts the stored
// double, not the number the text shows.
TEST(ParameterWidgetUnits, ConversionStartsFromTheStoredValue) {
  struct Case {
    FXint columns;
    double value;
  };
  const Case cases[] = {{20, 1.0 / 3.0}, {8, 1234.5678}, {6, 1234.5678}, {20, 0.1}};
  Shell shell;
  const int32_t m = unitIndex("m");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " columns, " << c.value);
    ParameterWidget* row = makeRow(shell.frame, 0, m, nullptr, c.columns);
    setValue(row, c.value);
    UnitWidget* unitField = row->getUnitField();
    FXString typed("mm");
    ASSERT_EQ(1, unitField->handle(unitField, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &typed));
    EXPECT_EQ(convertUnits(c.value, 0, m, milli(), m, nullptr), row->getValue());
  }
}

// Once the user has edited the text, the number typed is the value.
TEST(ParameterWidgetUnits, EditedTextIsReadBack) {
  Shell shell;
  const int32_t m = unitIndex("m");
  ParameterWidget* row = makeRow(shell.frame, 0, m, nullptr, 8);
  setValue(row, 1234.5678);
  ASSERT_EQ("1.23e+03", textOf(row));
  row->setText("1.25e3");
  UnitWidget* unitField = row->getUnitField();
  FXString typed("km");
  ASSERT_EQ(1, unitField->handle(unitField, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &typed));
  EXPECT_EQ(convertUnits(1250.0, 0, m, prefixBySymbol("k"), m, nullptr), row->getValue());
  // A commit of an edited text that reads as the value it had keeps it.
  setValue(row, 0.5);
  row->setText("0.50");
  FXString text = row->getText();
  ASSERT_EQ(1, row->handle(row, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &text));
  EXPECT_EQ(0.5, row->getValue());
}

// Committing the row's own text, however rounded, keeps every digit.
TEST(ParameterWidgetCommit, OwnTextKeepsTheStoredValue) {
  const double values[] = {1234.5678, 1.0 / 3.0, 0.1, -1.23456789012345e-100, 6.02214076e23};
  const FXint columns[] = {6, 8, 20};
  Shell shell;
  for (FXint c : columns) {
    for (double v : values) {
      SCOPED_TRACE(testing::Message() << c << " columns, " << v);
      ParameterWidget* row = makeRow(shell.frame, 0, unitIndex("psi"), nullptr, c);
      setValue(row, v);
      const std::string shown = textOf(row);
      FXString text = row->getText();
      for (int pass = 0; pass < 3; ++pass)
        ASSERT_EQ(1, row->handle(row, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &text));
      EXPECT_EQ(v, row->getValue());
      EXPECT_EQ(shown, textOf(row));
    }
  }
}

TEST(ParameterWidgetUnits, ReturnInTheValueCommitsAndMovesToTheUnitField) {
  Shell shell;
  ParameterWidget* row = makeRow(shell.frame, milli(), unitIndex("m"), "Length");
  ASSERT_TRUE(shell.showWithFocus());
  row->setFocus();
  row->setText("12.5");
  EXPECT_EQ(1, pressKey(row, KEY_Return));
  EXPECT_EQ(12.5, row->getValue());
  EXPECT_EQ("12.5", textOf(row));
  EXPECT_TRUE(row->getUnitField()->hasFocus());
  // Return in the unit field passes the caption, which cannot show the
  // focus; nothing else follows, so the focus wraps to the row's value. The
  // value is kept.
  EXPECT_EQ(1, pressKey(row->getUnitField(), KEY_Return));
  EXPECT_FALSE(row->getUnitField()->hasFocus());
  EXPECT_FALSE(row->getCaptionLabel()->hasFocus());
  EXPECT_TRUE(row->hasFocus());
  EXPECT_EQ("12.5", textOf(row));
  EXPECT_EQ("mm", textOf(row->getUnitField()));
}

// The unit field's own notifications to the parameter field (key presses,
// changes, commands, updates) carry its message identifier; no map along the
// parameter field's class chain may take that identifier under any type.
TEST(ParameterWidgetUnits, UnitFieldIdentifierReachesNoHandler) {
  Shell shell;
  ParameterWidget* row = makeRow(shell.frame, milli(), unitIndex("m"), nullptr);
  const FXSelector id = row->getUnitField()->getSelector();
  ASSERT_NE(0u, id);
  for (const FXMetaClass* meta = row->getMetaClass(); meta; meta = meta->getBaseClass())
    for (FXuint type = SEL_NONE; type < SEL_LAST; ++type)
      EXPECT_EQ(nullptr, meta->search(FXSEL(type, id)))
          << meta->getClassName() << " maps type " << type;
  // And in practice: a Return forwarded as the unit field's key press leaves
  // the parameter field alone.
  setValue(row, 7.0);
  FXEvent event = keyEvent(KEY_Return);
  EXPECT_EQ(0, row->handle(row->getUnitField(), FXSEL(SEL_KEYPRESS, id), &event));
  EXPECT_EQ("7", textOf(row));
}

}  // namespace
