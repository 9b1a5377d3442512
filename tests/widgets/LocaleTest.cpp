// SPDX-License-Identifier: MIT
// The decimal separator of the user's numeric locale in the value field.
// This program runs twice: under a de_DE locale made for it (LOCPATH names
// the folder localedef wrote) and under C. MENSURO_EXPECTED_SEPARATOR tells
// it which separator the environment should have given.
#include <gtest/gtest.h>

#include <cstdlib>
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

char expectedSeparator() {
  const char* expected = std::getenv("MENSURO_EXPECTED_SEPARATOR");
  return expected && expected[0] ? expected[0] : '?';
}

// The text with '.' written as the expected separator.
std::string local(std::string text) {
  for (char& c : text)
    if (c == '.') c = expectedSeparator();
  return text;
}

ParameterWidget* lengthRow(FXComposite* parent) {
  return new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Length", parent);
}

TEST(LocaleSeparator, TheEnvironmentsSeparatorIsShown) {
  ASSERT_NE('?', expectedSeparator()) << "MENSURO_EXPECTED_SEPARATOR is not set";
  Shell shell;
  ParameterWidget* row = lengthRow(shell.frame);
  ASSERT_EQ(expectedSeparator(), row->getDecimalSeparator());
  const double values[] = {25.4, 1.0 / 3.0, -1.5e-7, 1e21, 1234.5678};
  for (double v : values) {
    SCOPED_TRACE(v);
    row->setValue(v);
    FXString c;
    c.format("%.15g", v);
    EXPECT_EQ(local(c.text()), row->getText().text());
    EXPECT_EQ(v, row->getValue());
  }
  // The unit system and the unit texts keep '.' and the C locale.
  EXPECT_EQ("mm", std::string(row->getUnitField()->getText().text()));
  EXPECT_EQ(25.4, convertUnits(1.0, 0, unitBySymbol("in"), prefixBySymbol("m"), unitBySymbol("m"), nullptr));
}

// A committed text is read with the locale's separator.
TEST(LocaleSeparator, CommittedTextIsReadWithTheSeparator) {
  Shell shell;
  ParameterWidget* row = lengthRow(shell.frame);
  const std::string typed = local("25.4");
  row->setText(typed.c_str());
  FXString text = row->getText();
  ASSERT_EQ(1, row->handle(row, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &text));
  EXPECT_EQ(25.4, row->getValue());
  EXPECT_EQ(typed, row->getText().text());
  // A plain number stays as typed where the row would show it otherwise:
  // "1,50" in de_DE is 1.5, shown as "1,5" from code.
  const std::string trailing = local("1.50");
  row->setText(trailing.c_str());
  text = row->getText();
  ASSERT_EQ(1, row->handle(row, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &text));
  EXPECT_EQ(1.5, row->getValue());
  EXPECT_EQ(trailing, row->getText().text());
}

class LocaleTyping : public RealInputTest {
protected:
  Shell shell;
};

// As a person types: 25,4 in de_DE (25.4 in C), Tab, "in", Return shows 1;
// back in mm it shows 25,4. The other separator is typed, but a text that
// holds it is refused at the commit: one bell, the value kept, the whole
// text selected for mending.
TEST_F(LocaleTyping, TypedValueConvertsToInchesAndBack) {
  ParameterWidget* row = lengthRow(shell.frame);
  ASSERT_TRUE(shell.showWithFocus());
  ASSERT_TRUE(viewable(row->getUnitField()->id()));
  const unsigned long separatorKey = expectedSeparator() == ',' ? XK_comma : XK_period;
  const unsigned long otherKey = expectedSeparator() == ',' ? XK_period : XK_comma;

  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  retype(row, {XK_2, XK_5});
  bells.take();
  realKey(otherKey);
  realKey(XK_4);
  EXPECT_EQ(0, bells.take());
  realKey(XK_Tab);
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ(0.0, row->getValue());
  EXPECT_TRUE(row->hasFocus());
  EXPECT_TRUE(allSelected(row));
  realKey(XK_2);
  realKey(XK_5);
  realKey(separatorKey);
  realKey(XK_4);
  EXPECT_EQ(0, bells.take());
  EXPECT_EQ(local("25.4"), row->getText().text());
  realKey(XK_Tab);
  EXPECT_EQ(25.4, row->getValue());
  ASSERT_TRUE(row->getUnitField()->hasFocus());
  realKey(XK_i);
  realKey(XK_n);
  realKey(XK_Return);
  EXPECT_TRUE(pumpUntil([&] { return row->getText() == "1"; })) << row->getText().text();
  EXPECT_EQ(1.0, row->getValue());

  retype(row->getUnitField(), {XK_m, XK_m});
  realKey(XK_Return);
  EXPECT_TRUE(pumpUntil([&] { return row->getText() == local("25.4").c_str(); })) << row->getText().text();
  EXPECT_EQ(25.4, row->getValue());
}

// A quantity with the locale's separator: "2,5 cm" in de_DE ("2.5 cm" in C)
// into an inch row reads as 2.5 cm in inches and shows with that separator.
TEST_F(LocaleTyping, QuantityWithTheSeparatorConverts) {
  ParameterWidget* row = new ParameterWidget(0, unitBySymbol("in"), "Width", shell.frame);
  ASSERT_TRUE(shell.showWithFocus());
  ASSERT_TRUE(viewable(row->id()));
  const unsigned long separatorKey = expectedSeparator() == ',' ? XK_comma : XK_period;
  retype(row, {XK_2, separatorKey, XK_5, XK_space, XK_c, XK_m});
  ASSERT_EQ(local("2.5 cm"), row->getText().text());
  realKey(XK_Tab);
  const double inches = convertUnits(2.5, prefixBySymbol("c"), unitBySymbol("m"), 0, unitBySymbol("in"), nullptr);
  EXPECT_EQ(inches, row->getValue());
  EXPECT_EQ(local("0.984251968503937"), row->getText().text());
  EXPECT_TRUE(row->getUnitField()->hasFocus());
}

}  // namespace

namespace {

// Fixed decimals show with the locale's separator; a value whose decimals
// do not fit falls back to significant digits, with the same separator.
TEST(LocaleSeparator, FixedDecimalsUseTheSeparator) {
  Shell shell;
  ParameterWidget* row = lengthRow(shell.frame);
  ASSERT_TRUE(row->setDecimals(2));
  struct Case {
    double value;
    const char* text;  // with '.' for the separator
  } cases[] = {{25.4, "25.40"}, {-0.001, "-0.00"}, {1.0 / 3.0, "0.33"}, {-1.5e30, "-1.5e+30"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    row->setValue(c.value);
    EXPECT_EQ(local(c.text), row->getText().text());
    EXPECT_EQ(c.value, row->getValue());
  }
}

}  // namespace
