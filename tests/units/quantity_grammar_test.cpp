// SPDX-License-Identifier: MIT
// parseQuantityIn: quantities in compound units, read by the grammar of
// units/quantity.cpp, and the boundaries of the reader (subnormal numbers
// on every path, the longest unit word). Targets are written as unit texts
// and read with parseCompound; results are compared by their bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "quantity_cases.h"
#include "units/units.h"
#include "units_test_support.h"

namespace {

using QuantityGrammar = InitialisedUnits;

CompoundUnit compound(const char* text) {
  int32_t status = -1;
  const CompoundUnit c = parseCompound(text, nullptr, &status);
  EXPECT_EQ(status, UNITS_OK) << text;
  return c;
}

// convertCompound between two compounds written as unit texts: how one
// quantity in a unit converts into the target.
double cc(double value, const char* from, const char* to) {
  int32_t status = -1;
  const double result = convertCompound(value, compound(from), compound(to), &status);
  EXPECT_EQ(status, UNITS_OK) << from << " to " << to;
  return result;
}

struct GrammarCase {
  const char* text;
  const char* target;   // a unit text
  int32_t status;
  double expected;      // the value when status is UNITS_OK
  char separator = '.'; // the decimal separator the text is read with
};

// Built once the patterns are compiled: parseCompound needs them.
std::vector<GrammarCase> grammarCases() {
  const double foot = conv(5, "ft", "m") + conv(6, "in", "m");
  return {
      // A unit after a number runs on as a compound while an operator, a
      // space or a power is followed by a word.
      {"5 m/s", "km/h", UNITS_OK, cc(5, "m/s", "km/h")},
      {"100 km/h", "km/h", UNITS_OK, 100.0},
      {"100 km/h", "mph", UNITS_OK, cc(100, "km/h", "mph")},
      {"3 kg/m^3", "lb/ft^3", UNITS_OK, cc(3, "kg/m^3", "lb/ft^3")},
      {"3 kg/m\xC2\xB3", "kg/m^3", UNITS_OK, 3.0},
      {"1 N m", "N*m", UNITS_OK, 1.0},
      {"1 N m", "lbf*ft", UNITS_OK, cc(1, "N*m", "lbf*ft")},
      {"1 N.m", "J", UNITS_OK, cc(1, "N*m", "J")},
      {"1 N\xC2\xB7m", "J", UNITS_OK, cc(1, "N*m", "J")},
      {"2.5 kWh", "J", UNITS_OK, cc(2.5, "kWh", "J")},
      {"1 cfm", "m^3/h", UNITS_OK, 1.6990107955200004},
      {"5 W/(m*K)", "Btu/(h*ft*degF)", UNITS_OK, cc(5, "W/(m*K)", "Btu/(h*ft*degF)")},
      {"5 W/(m \xC2\xB7 K)", "W/(m*K)", UNITS_OK, 5.0},
      {"1 m/s/s", "m/s^2", UNITS_OK, 1.0},
      {"50 %", "1", UNITS_OK, 0.5},
      // Powers: glued digits with no letter after them, ^, ** and
      // superscripts; a negative exponent needs one of the last three.
      {"5 m2", "m^2", UNITS_OK, 5.0},
      {"5 m^2", "m^2", UNITS_OK, 5.0},
      {"5 m**2", "m^2", UNITS_OK, 5.0},
      {"5 m\xC2\xB2", "m^2", UNITS_OK, 5.0},
      {"1 m^-1", "1/m", UNITS_OK, 1.0},
      {"1 m**-1", "1/m", UNITS_OK, 1.0},
      {"1 m\xE2\x81\xBB\xC2\xB9", "1/m", UNITS_OK, 1.0},
      {"1 m-1 mm", "m", UNITS_OK, 0.999},  // a hyphen after a word is a minus
      {"5 m-1", "m", UNITS_OK, 4.0},
      {"1 m^0", "m", UNITS_NOT_A_UNIT, 0},
      {"1 m^10", "m", UNITS_NOT_A_UNIT, 0},
      // Every superscript digit as an exponent, into the power written in ASCII.
      {"1 m\xC2\xB9", "m", UNITS_OK, 1.0},
      {"1 m\xC2\xB2", "m^2", UNITS_OK, 1.0},
      {"1 m\xC2\xB3", "m^3", UNITS_OK, 1.0},
      {"1 s\xE2\x81\xBB\xE2\x81\xB4", "s^-4", UNITS_OK, 1.0},
      {"1 s\xE2\x81\xBB\xE2\x81\xB5", "s^-5", UNITS_OK, 1.0},
      {"1 s\xE2\x81\xBB\xE2\x81\xB6", "s^-6", UNITS_OK, 1.0},
      {"1 s\xE2\x81\xBB\xE2\x81\xB7", "s^-7", UNITS_OK, 1.0},
      {"1 s\xE2\x81\xBB\xE2\x81\xB8", "s^-8", UNITS_OK, 1.0},
      {"1 s\xE2\x81\xBB\xE2\x81\xB9", "s^-9", UNITS_OK, 1.0},
      {"1 s\xE2\x81\xBB\xE2\x81\xB9", "s\xE2\x81\xBB\xE2\x81\xB9", UNITS_OK, 1.0},
      {"1 m\xE2\x81\xB0", "m", UNITS_NOT_A_UNIT, 0},
      {"1 m\xC2\xB9\xE2\x81\xB0", "m", UNITS_NOT_A_UNIT, 0},
      // An explicit plus reads as no sign: the word stays what it was alone.
      {"5 m^+2", "m^2", UNITS_OK, 5.0},
      {"5 m\xE2\x81\xBA\xC2\xB2", "m^2", UNITS_OK, 5.0},
      {"5 Xm^+1", "m", UNITS_BAD_PREFIX, 0},
      {"5 Xm\xE2\x81\xBA\xC2\xB9", "m", UNITS_BAD_PREFIX, 0},
      // The largest exponent reads and one more is refused, on every path.
      {"1 m^9", "m^9", UNITS_OK, 1.0},
      {"1 m**9", "m^9", UNITS_OK, 1.0},
      {"1 m9", "m^9", UNITS_OK, 1.0},
      {"1 m\xE2\x81\xB9", "m^9", UNITS_OK, 1.0},
      {"1 s^-9", "1/s^9", UNITS_OK, 1.0},
      {"2 m^9 * 3", "m^9", UNITS_OK, 6.0},
      {"1 km^9", "m^9", UNITS_OK, 1e27},
      {"1 m**10", "m", UNITS_NOT_A_UNIT, 0},
      {"1 m10", "m", UNITS_NOT_A_UNIT, 0},
      {"1 m\xC2\xB9\xE2\x81\xB0", "m", UNITS_NOT_A_UNIT, 0},
      {"1 s^-10", "1/s", UNITS_NOT_A_UNIT, 0},
      {"1 m^10/s", "m/s", UNITS_NOT_A_UNIT, 0},
      {"2 * 1 m^10", "m", UNITS_NOT_A_UNIT, 0},
      {"1 ft 1 m^10", "m", UNITS_NOT_A_UNIT, 0},
      // A product after a solidus without parentheses is ambiguous.
      {"5 W/m K", "W/(m*K)", UNITS_AMBIGUOUS, 0},
      {"5 W/m*K", "W/(m*K)", UNITS_AMBIGUOUS, 0},
      {"1 m/(s", "m/s", UNITS_NOT_A_UNIT, 0},
      {"1 m*s/s", "m", UNITS_NOT_A_UNIT, 0},
      {"1 m*kg*s*A*K*mol*cd", "m", UNITS_NOT_A_UNIT, 0},
      {"2 kcfm", "m^3/s", UNITS_NO_MATCH, 0},  // cfm takes no prefix

      // A unit applies to the product or quotient of the bare numbers
      // before it; a number after a unit starts a new quantity.
      {"3/8 in", "mm", UNITS_OK, conv(0.375, "in", "mm")},
      {"1 / 2 s", "s", UNITS_OK, 0.5},
      {"(2 + 2/3) in", "in", UNITS_OK, 2.6666666666666665},
      {"2 m / 3 s", "m/s", UNITS_OK, 0.6666666666666666},
      {"10 L / 2 min", "L/min", UNITS_OK, 5.0},
      {"100 km / 2 h", "km/h", UNITS_OK, 50.0},
      {"2 m * 3 m", "m^2", UNITS_OK, 6.0},
      {"2 m / 3 min", "m/s", UNITS_OK, 2.0 / (3.0 * 60.0)},  // read together: a minute
      {"2 m / 3 s", "km/h", UNITS_OK, (2.0 / 3.0) / (1000.0 / 3600.0)},
      {"2 / (4 s)", "Hz", UNITS_OK, 0.5},
      {"(2 m + 3 m) * 4 s", "m*s", UNITS_OK, 20.0},
      {"1 m / 2 mm", "1", UNITS_OK, 1.0 / 0.002},
      // A quantity scaled by bare numbers converts first, then scales.
      {"1 in * 3", "in", UNITS_OK, 3.0},
      {"3 in * 2", "mm", UNITS_OK, conv(3, "in", "mm") * 2},
      {"42 * m", "m", UNITS_OK, 42.0},
      {"42*meter", "m", UNITS_OK, 42.0},
      {"2 / m", "1/m", UNITS_NOT_A_QUANTITY, 0},

      // Side-by-side runs: one quantity, summed first; never in a product.
      {"5 ft 6 in", "m", UNITS_OK, foot},
      {"5ft6in", "m", UNITS_OK, foot},
      {"5ft6.5in", "in", UNITS_OK, 66.5},      // a decimal number glued after a word starts a term too
      {"5 ft6,5 in", "in", UNITS_OK, 66.5, ','},
      {"5 ft6.5 in", "in", UNITS_OK, 66.5},
      {"5 ft 6 in * 2", "mm", UNITS_NOT_A_QUANTITY, 0},
      {"2 * 5 ft 6 in", "mm", UNITS_NOT_A_QUANTITY, 0},
      {"5 ft 6 in / 2", "mm", UNITS_NOT_A_QUANTITY, 0},
      {"(5 ft 6 in) * 2", "mm", UNITS_OK, (conv(5, "ft", "mm") + conv(6, "in", "mm")) * 2},
      {"1 ft - 1 ft 1 in", "m", UNITS_OK, -0.025399999999999978},
      {"1 m/s 2 m/s", "m/s", UNITS_OK, 3.0},

      // Marks: feet and inches in a length, arcminutes and arcseconds in an
      // angle; degrees; with a letter after it the degree sign is a word's.
      {"5' 6\"", "m", UNITS_OK, foot},
      {"5\xE2\x80\xB2 6\xE2\x80\xB3", "in", UNITS_OK, conv(5, "ft", "in") + 6},
      {"5' 6\"", "deg", UNITS_OK, conv(5, "arcmin", "deg") + conv(6, "arcs", "deg")},
      {"45\xC2\xB0", "deg", UNITS_OK, 45.0},
      {"45\xC2\xB0", "rad", UNITS_OK, conv(45, "deg", "rad")},
      {"45\xC2\xB0 30\xE2\x80\xB2", "deg", UNITS_OK, 45 + conv(30, "arcmin", "deg")},
      {"45\xC2\xB0" "C", "degF", UNITS_OK, conv(45, "degC", "degF")},
      {"45 \xC2\xB0" "F", "degC", UNITS_OK, conv(45, "degF", "degC")},
      {"5'", "kg", UNITS_INCOMPATIBLE, 0},

      // A unit of another dimension, whichever unit shadows its symbol.
      {"2 lb", "m", UNITS_INCOMPATIBLE, 0},
      {"55 kph", "m", UNITS_INCOMPATIBLE, 0},
      {"1 degC", "Pa", UNITS_INCOMPATIBLE, 0},
      {"2 eV", "m", UNITS_INCOMPATIBLE, 0},
      {"2 m/s", "m", UNITS_INCOMPATIBLE, 0},
      {"2 m + 3 s", "m", UNITS_INCOMPATIBLE, 0},
      {"3 in^2", "m", UNITS_INCOMPATIBLE, 0},
      {"3 in^2", "m^2", UNITS_OK, cc(3, "in^2", "m^2")},
      // A unit after a parenthesis that holds a unit: not a quantity.
      {"(2 + 3 ft) in", "in", UNITS_NOT_A_QUANTITY, 0},

      // Offsets: one signed number and the unit; inside a compound an
      // offset unit counts by its factor, as convertCompound has it.
      {"-40 degC", "degF", UNITS_OK, conv(-40, "degC", "degF")},
      {"20 degC", "K*h/s", UNITS_OFFSET_IN_COMPOUND, 0},
      {"5 degC/min", "K/s", UNITS_OK, cc(5, "degC/min", "K/s")},
      {"5 delta_degC", "delta_degF", UNITS_OK, 9.0},
      {"2 * 20 degC", "degF", UNITS_NOT_A_QUANTITY, 0},
      {"20 degC + 1", "degC", UNITS_NOT_A_QUANTITY, 0},
      {"2 degC * 3 m", "K*m", UNITS_OFFSET_IN_COMPOUND, 0},
      {"-40 degC", "delta_degF", UNITS_OFFSET_IN_COMPOUND, 0},   // a point is no difference
      {"(2 K m) / (1 m)", "degC", UNITS_OFFSET_IN_COMPOUND, 0},  // a product of quantities is no point
      {"(2 K m) / (1 m)", "K", UNITS_OK, 2.0},
      {"(20 degC)", "m", UNITS_INCOMPATIBLE, 0},
  };
}

TEST_F(QuantityGrammar, ReadsTheTable) {
  for (const GrammarCase& c : grammarCases()) {
    SCOPED_TRACE(std::string("'") + c.text + "' into " + c.target);
    const CompoundUnit target = compound(c.target);
    int32_t status = -1;
    const double value = parseQuantityIn(c.text, target, c.separator, &status);
    EXPECT_EQ(status, c.status);
    const double expected = c.status == UNITS_OK ? c.expected : 0.0;
    EXPECT_EQ(bits(value), bits(expected)) << value << " against " << expected;
    EXPECT_EQ(bits(parseQuantityIn(c.text, target, c.separator, nullptr)), bits(expected));
  }
}

// The grammar's text as the library gives it, held to the reader: every
// production it names is read in a quantity that takes that production, and
// every name on a right-hand side is a production or one of the tokens that
// parseQuantity describes.
TEST_F(QuantityGrammar, EveryProductionOfTheTextReads) {
  struct Exercise {
    const char* production;
    const char* text;
    const char* target;
    double expected;
  };
  const Exercise exercises[] = {
      {"quantity", "2 m", "m", 2.0},
      {"sum", "1 m + 2 m", "m", 3.0},
      {"sum", "3 m - 1 m", "m", 2.0},
      {"run", "5 ft 6 in", "in", 66.0},
      {"product", "2 * 3 m", "m", 6.0},
      {"product", "6 m / 2", "m", 3.0},
      {"product", "42 * m", "m", 42.0},
      {"factor", "-2 m", "m", -2.0},
      {"factor", "+-2 m", "m", -2.0},
      {"primary", "(1 + 2) m", "m", 3.0},
      {"primary", "2.5 m", "m", 2.5},
      {"unit", "5 m/s", "m/s", 5.0},
      {"unit", "5 m/s/s", "m/s^2", 5.0},
      {"unit", "5 W/(m*K)", "W/(m*K)", 5.0},
      {"unit product", "1 N*m", "N*m", 1.0},
      {"unit product", "1 N\xC2\xB7m", "N*m", 1.0},
      {"unit product", "1 N\xE2\x8B\x85m", "N*m", 1.0},
      {"unit product", "1 N.m", "N*m", 1.0},
      {"unit product", "1 N m", "N*m", 1.0},
      {"unit power", "3 m^2", "m^2", 3.0},
      {"exponent", "3 m**2", "m^2", 3.0},
      {"exponent", "3 m^+2", "m^2", 3.0},
      {"exponent", "4 s^-1", "1/s", 4.0},
      {"exponent", "3 m\xC2\xB2", "m^2", 3.0},
      {"exponent", "4 s\xE2\x81\xBB\xC2\xB9", "1/s", 4.0},
      {"exponent", "3 m2", "m^2", 3.0},
      {"mark", "5'", "ft", 5.0},
      {"mark", "5\xE2\x80\xB2", "ft", 5.0},
      {"mark", "6\"", "in", 6.0},
      {"mark", "6\xE2\x80\xB3", "in", 6.0},
      {"mark", "45\xC2\xB0", "deg", 45.0},
  };
  for (const Exercise& e : exercises) {
    SCOPED_TRACE(std::string(e.production) + ": '" + e.text + "' into " + e.target);
    int32_t status = -1;
    EXPECT_EQ(parseQuantityIn(e.text, compound(e.target), '.', &status), e.expected);
    EXPECT_EQ(status, UNITS_OK);
  }

  // The productions, "name = ... ;" a line, and the names their right-hand
  // sides use outside quotes.
  const std::string grammar = quantityGrammarText();
  ASSERT_FALSE(grammar.empty());
  ASSERT_EQ(grammar.back(), '\n');
  std::vector<std::string> productions;
  std::vector<std::string> used;
  std::size_t start = 0;
  while (start < grammar.size()) {
    const std::size_t end = grammar.find('\n', start);
    const std::string line = grammar.substr(start, end - start);
    start = end + 1;
    const std::size_t equals = line.find(" = ");
    ASSERT_NE(equals, std::string::npos) << line;
    ASSERT_EQ(line.substr(line.size() - 2), " ;") << line;
    std::string name = line.substr(0, equals);
    name.erase(name.find_last_not_of(' ') + 1);
    productions.push_back(name);
    // Names are runs of letters and single spaces between quoted texts and
    // the EBNF signs.
    const std::string rhs = line.substr(equals + 3, line.size() - 2 - equals - 3);
    std::string word;
    char quote = 0;
    for (const char ch : rhs + ",") {
      if (quote != 0) {
        if (ch == quote) quote = 0;
        continue;
      }
      if (ch == '"' || ch == '\'') {
        quote = ch;
        continue;
      }
      if ((ch >= 'a' && ch <= 'z') || (ch == ' ' && !word.empty())) {
        word += ch;
        continue;
      }
      word.erase(word.find_last_not_of(' ') + 1);
      if (!word.empty()) used.push_back(word);
      word.clear();
    }
  }
  EXPECT_EQ(productions.front(), "quantity");
  for (const std::string& name : productions) {
    bool exercised = false;
    for (const Exercise& e : exercises) exercised = exercised || name == e.production;
    EXPECT_TRUE(exercised) << "no quantity exercises '" << name << "'";
  }
  for (const Exercise& e : exercises) {
    bool named = false;
    for (const std::string& name : productions) named = named || name == e.production;
    EXPECT_TRUE(named) << "the grammar has no production '" << e.production << "'";
  }
  // Names of two words are read as one ("unit power" in "unit product").
  EXPECT_NE(std::find(used.begin(), used.end(), "unit power"), used.end());
  const char* tokens[] = {"number", "word", "digits", "superscripts", "space"};
  for (const std::string& name : used) {
    bool known = false;
    for (const std::string& production : productions) known = known || name == production;
    for (const char* token : tokens) known = known || name == token;
    EXPECT_TRUE(known) << "'" << name << "' is neither a production nor a token";
  }
}

// The invisible format characters a pasted or saved text brings along (a
// byte order mark first of all) are whitespace to both readers, wherever
// whitespace may stand; characters beside them are not.
TEST_F(QuantityGrammar, InvisibleFormatCharactersAreWhitespace) {
  const char* invisible[] = {"\xE2\x80\x8B", "\xE2\x80\x8C", "\xE2\x80\x8D", "\xE2\x81\xA0", "\xEF\xBB\xBF"};
  const CompoundUnit inch = compound("in");
  const double expected = conv(2, "cm", "in");
  for (const char* c : invisible) {
    const std::string i = c;
    SCOPED_TRACE(i);
    for (const std::string& text : {i + "2 cm", i + i + "2cm", "2" + i + "cm", "2 cm" + i, " " + i + " 2 cm " + i}) {
      int32_t status = -1;
      EXPECT_EQ(bits(parseQuantityIn(text.c_str(), inch, '.', &status)), bits(expected)) << text;
      EXPECT_EQ(status, UNITS_OK) << text;
    }
    int32_t status = -1;
    EXPECT_EQ(parseQuantityIn(("1 m +" + i + "1 m").c_str(), compound("m"), '.', &status), 2.0);
    EXPECT_EQ(status, UNITS_OK);
    // Inside a number it parts the number, as a space does.
    parseQuantityIn(("1" + i + "5 m").c_str(), compound("m"), '.', &status);
    EXPECT_EQ(status, UNITS_NOT_A_QUANTITY);
    const CompoundUnit density = parseCompound((i + "kg/m^3" + i).c_str(), nullptr, &status);
    EXPECT_EQ(status, UNITS_OK);
    EXPECT_TRUE(sameCompound(density, compound("kg/m^3")));
    const CompoundUnit torque = parseCompound(("N" + i + "m").c_str(), nullptr, &status);
    EXPECT_EQ(status, UNITS_OK);
    EXPECT_TRUE(sameCompound(torque, compound("N m")));
  }
  // Their neighbours in Unicode are no whitespace: U+200A HAIR SPACE, U+200E
  // LEFT-TO-RIGHT MARK, U+2061 FUNCTION APPLICATION, U+FEFE.
  for (const char* other : {"\xE2\x80\x8A", "\xE2\x80\x8E", "\xE2\x81\xA1", "\xEF\xBB\xBE"}) {
    int32_t status = -1;
    parseQuantityIn((std::string(other) + "2 cm").c_str(), inch, '.', &status);
    EXPECT_NE(status, UNITS_OK) << other;
  }
}

// diagnoseQuantity: where and why a text is refused, for a message that
// points at it; the status is parseQuantityIn's in every case.
TEST_F(QuantityGrammar, DiagnosisSaysWhereAndWhy) {
  struct DiagnosisCase {
    const char* text;
    const char* target;
    int32_t status;
    int32_t problem;
    int32_t position;
    int32_t length;
  };
  // One parenthesis more than the reader nests: the one that goes too deep.
  const std::string tooDeep =
      std::string(QUANTITY_NESTING_LIMIT + 1, '(') + "1 m" + std::string(QUANTITY_NESTING_LIMIT + 1, ')');
  const DiagnosisCase table[] = {
      {tooDeep.c_str(), "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_NESTED_TOO_DEEP, QUANTITY_NESTING_LIMIT, 1},
      // A power begun and not finished, also where the dimension is refused
      // first: the writing is what is wrong.
      {"1 m^", "m^2", UNITS_INCOMPATIBLE, QUANTITY_PROBLEM_EXPONENT_MISSING, 3, 1},
      {"1 m^", "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_EXPONENT_MISSING, 3, 1},
      {"1 m** 2", "m^2", UNITS_INCOMPATIBLE, QUANTITY_PROBLEM_EXPONENT_MISSING, 3, 2},
      {"1 m**", "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_EXPONENT_MISSING, 3, 2},
      {"1e", "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_EXPONENT_MISSING, 1, 1},
      {"", "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_EMPTY, 0, 0},
      {"  ", "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_EMPTY, 2, 0},
      {"1 +", "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_INCOMPLETE, 3, 0},
      {"2 m *", "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_INCOMPLETE, 5, 0},
      {"-", "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_INCOMPLETE, 1, 0},
      {"m", "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_NUMBER_MISSING, 0, 1},
      {"2 / m", "1/m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_NUMBER_MISSING, 4, 1},
      {"1 h 30", "s", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_UNIT_MISSING, 6, 0},
      {"2 m )", "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_UNEXPECTED, 4, 1},
      {"2 m )", "m^2", UNITS_INCOMPATIBLE, QUANTITY_PROBLEM_UNEXPECTED, 4, 1},
      {"1 . 5", "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_UNEXPECTED, 2, 1},
      {"(2 m) in", "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_UNEXPECTED, 6, 2},
      {"(1 + 2", "m", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_CLOSE_MISSING, 6, 0},
      // A sum refused for its dimensions before the end: the parenthesis
      // left open is still named.
      {"(2 m + 3 s", "m", UNITS_INCOMPATIBLE, QUANTITY_PROBLEM_CLOSE_MISSING, 10, 0},
      {"2 * 5 ft 6 in", "in", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_RUN_IN_PRODUCT, 9, 1},
      {"5 ft 6 in / 2", "in", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_RUN_IN_PRODUCT, 10, 1},
      {"5 ft (2 m) in", "in", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_UNEXPECTED, 11, 2},
      {"(2 m) * s", "m*s", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_NUMBER_MISSING, 8, 1},
      {"1 m^10", "m", UNITS_NOT_A_UNIT, QUANTITY_PROBLEM_UNIT_WRITTEN_WRONGLY, 2, 4},
      {"5 W/m K", "W/(m*K)", UNITS_AMBIGUOUS, QUANTITY_PROBLEM_UNIT_WRITTEN_WRONGLY, 2, 5},
      // Temperatures with an offset do not add, nor stand in a product.
      {"1 degC + 1 degF", "degC", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_OFFSET_IN_SUM, 2, 4},
      {"1 degC + 1 degF", "K", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_OFFSET_IN_SUM, 2, 4},
      {"1 + 20 degC", "degC", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_OFFSET_IN_SUM, 7, 4},
      {"2 * 20 degC", "degF", UNITS_NOT_A_QUANTITY, QUANTITY_PROBLEM_OFFSET_NOT_ALONE, 7, 4},
      // A difference written as one is told apart from a point.
      {"20 delta_degC", "degF", UNITS_OFFSET_IN_COMPOUND, QUANTITY_PROBLEM_DIFFERENCE_AS_POINT, 3, 10},
      {"-40 degC", "delta_degF", UNITS_OFFSET_IN_COMPOUND, QUANTITY_PROBLEM_POINT_AS_DIFFERENCE, 4, 4},
      // Refusals of a unit or a dimension, and what reads, have no problem.
      {"2 kg", "m", UNITS_INCOMPATIBLE, QUANTITY_PROBLEM_NONE, -1, 0},
      {"2 xyz", "m", UNITS_NO_MATCH, QUANTITY_PROBLEM_NONE, -1, 0},
      {"2 degC * 3 m", "K*m", UNITS_OFFSET_IN_COMPOUND, QUANTITY_PROBLEM_NONE, -1, 0},
      {"(2 degC * 3 m", "K*m", UNITS_OFFSET_IN_COMPOUND, QUANTITY_PROBLEM_NONE, -1, 0},
      {"2 degK*m/ft", "degC", UNITS_OFFSET_IN_COMPOUND, QUANTITY_PROBLEM_NONE, -1, 0},
      {"1e999 m", "m", UNITS_OUT_OF_RANGE, QUANTITY_PROBLEM_NONE, -1, 0},
      {"5 delta_degC", "delta_degF", UNITS_OK, QUANTITY_PROBLEM_NONE, -1, 0},
      {"1 m^2", "m^2", UNITS_OK, QUANTITY_PROBLEM_NONE, -1, 0},
  };
  for (const DiagnosisCase& c : table) {
    SCOPED_TRACE(std::string("'") + c.text + "' into " + c.target);
    const CompoundUnit target = compound(c.target);
    int32_t status = -1;
    QuantityDiagnosis d{-2, -2, -2};
    const double value = diagnoseQuantity(c.text, target, '.', &status, &d);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(d.problem, c.problem);
    EXPECT_EQ(d.position, c.position);
    EXPECT_EQ(d.length, c.length);
    int32_t plain = -1;
    EXPECT_EQ(bits(value), bits(parseQuantityIn(c.text, target, '.', &plain)));
    EXPECT_EQ(plain, status);
    EXPECT_EQ(bits(diagnoseQuantity(c.text, target, '.', nullptr, nullptr)), bits(value));
  }
  // Every text of the grammar's table gives parseQuantityIn's result.
  for (const GrammarCase& c : grammarCases()) {
    const CompoundUnit target = compound(c.target);
    int32_t a = -1, b = -1;
    QuantityDiagnosis d{};
    const double x = diagnoseQuantity(c.text, target, '.', &a, &d);
    EXPECT_EQ(bits(x), bits(parseQuantityIn(c.text, target, '.', &b))) << c.text;
    EXPECT_EQ(a, b) << c.text;
    if (a == UNITS_OK) {
      EXPECT_EQ(d.problem, QUANTITY_PROBLEM_NONE) << c.text;
    }
  }
  // No text, or a target the rule refuses: the code, and no problem.
  int32_t status = -1;
  QuantityDiagnosis d{-2, -2, -2};
  diagnoseQuantity(nullptr, compound("m"), '.', &status, &d);
  EXPECT_EQ(status, UNITS_NOT_A_QUANTITY);
  EXPECT_EQ(d.problem, QUANTITY_PROBLEM_NONE);
  EXPECT_EQ(d.position, -1);
  CompoundUnit bad = compound("m");
  bad.alias = 999;
  d = QuantityDiagnosis{-2, -2, -2};
  diagnoseQuantity("1 m^", bad, '.', &status, &d);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
  EXPECT_EQ(d.problem, QUANTITY_PROBLEM_NONE);
  bad = compound("m");
  bad.factors[0].unit = UNIT_COUNT;
  d = QuantityDiagnosis{-2, -2, -2};
  EXPECT_EQ(diagnoseQuantity("1 m", bad, '.', &status, &d), 0.0);
  EXPECT_EQ(status, UNITS_BAD_UNIT_INDEX);
  EXPECT_EQ(d.problem, QUANTITY_PROBLEM_NONE);
}

// parseQuantity is parseQuantityIn with the compound of its prefixed unit,
// after its own refusals of indices.
TEST_F(QuantityGrammar, ParseQuantityForwards) {
  const int32_t m = unitBySymbol("m");
  for (const Case& c : cases) {
    const UnitSpec t = spec(c.target);
    int32_t a = -1, b = -1;
    const double x = parseQuantity(c.text, t.prefix, t.unit, c.separator, &a);
    const double y = parseQuantityIn(c.text, compoundOf(t.prefix, t.unit), c.separator, &b);
    EXPECT_EQ(a, b) << c.text;
    EXPECT_EQ(bits(x), bits(y)) << c.text;
  }
  int32_t status = -1;
  EXPECT_EQ(parseQuantityIn(nullptr, compoundOf(0, m), '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_NOT_A_QUANTITY);
  // A target outside the catalogues is refused as convertCompound refuses it.
  CompoundUnit bad = compoundOf(0, m);
  bad.factors[0].unit = UNIT_COUNT;
  EXPECT_EQ(parseQuantityIn("1", bad, '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_BAD_UNIT_INDEX);
  bad = compoundOf(PREFIX_COUNT, m);
  EXPECT_EQ(parseQuantityIn("1", bad, '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_BAD_PREFIX_INDEX);
  bad = compoundOf(0, m);
  bad.factors[0].exponent = 0;
  EXPECT_EQ(parseQuantityIn("1", bad, '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
  // The pure number is a target: a bare number and a ratio read into it.
  EXPECT_EQ(parseQuantityIn("2.5", compoundOf(0, 0), '.', &status), 2.5);
  EXPECT_EQ(status, UNITS_OK);
}

// A number text whose value is subnormal is refused by the underflow rule
// wherever it stands: alone, before a unit, in a compound, inside a
// product, in a run, in parentheses; the smallest normal double reads.
TEST_F(QuantityGrammar, SubnormalNumbersAreRefusedOnEveryPath) {
  const char* subnormals[] = {"1e-310", "2.2250738585072009e-308", "4.9e-324"};
  struct Path {
    const char* before;
    const char* after;
    const char* target;
  } paths[] = {
      {"", "", "m"},          {"", " m", "m"},        {"", " mm", "m"},        {"", " m/s", "m/s"},
      {"2 * ", "", "m"},      {"", " * 2", "m"},      {"2 * ", " m", "m"},     {"", " m * 2", "m"},
      {"2 m * ", " m", "m^2"}, {"", " / 2", "m"},     {"(", ")", "m"},         {"1 m ", " m", "m"},
      {"1 + ", "", "m"},      {"-", " in", "mm"},     {"", " degC", "degF"},   {"", "'", "m"},
  };
  const CompoundUnit m = compound("m");
  for (const char* number : subnormals) {
    for (const Path& p : paths) {
      const std::string text = std::string(p.before) + number + p.after;
      int32_t status = -1;
      EXPECT_EQ(parseQuantityIn(text.c_str(), compound(p.target), '.', &status), 0.0) << text;
      EXPECT_EQ(status, UNITS_OUT_OF_RANGE) << text;
    }
  }
  int32_t status = -1;
  EXPECT_EQ(parseQuantityIn("2.2250738585072014e-308 m", m, '.', &status), 2.2250738585072014e-308);
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_EQ(parseQuantityIn("2.2250738585072014e-308", m, '.', &status), 2.2250738585072014e-308);
  EXPECT_EQ(status, UNITS_OK);
}

// The longest unit word the reader hands to parseUnits is 63 bytes: one of
// that length is read (a unit symbol after a prefix that is none, so
// UNITS_BAD_PREFIX), one byte longer is no unit (UNITS_NO_MATCH), before
// the target's unit or glued to the number.
TEST_F(QuantityGrammar, LongestUnitWord) {
  const CompoundUnit m = compound("m");
  for (const char* gap : {" ", ""}) {
    const std::string longest = "1" + std::string(gap) + std::string(62, 'x') + "m";
    const std::string longer = "1" + std::string(gap) + std::string(63, 'x') + "m";
    int32_t status = -1;
    EXPECT_EQ(parseQuantityIn(longest.c_str(), m, '.', &status), 0.0);
    EXPECT_EQ(status, UNITS_BAD_PREFIX);
    EXPECT_EQ(parseQuantityIn(longer.c_str(), m, '.', &status), 0.0);
    EXPECT_EQ(status, UNITS_NO_MATCH);
    EXPECT_EQ(parseQuantityIn((longest + " + 1 m").c_str(), m, '.', &status), 0.0);
    EXPECT_EQ(status, UNITS_BAD_PREFIX);
  }
}

// Deep, long and repetitive texts end at once in a result or a refusal:
// the recursion is bounded by the nesting limit, each token is read a
// bounded number of times.
TEST_F(QuantityGrammar, LongTextsOfUnits) {
  const CompoundUnit m = compound("m"), area = compound("m^2");
  int32_t status = -1;
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "(";
  text += "2 m";
  EXPECT_EQ(parseQuantityIn(text.c_str(), m, '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_NOT_A_QUANTITY);
  text = "1 ";
  for (int i = 0; i < 100000; ++i) text += "m*";
  EXPECT_EQ(parseQuantityIn(text.c_str(), area, '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
  text = "1 ";
  for (int i = 0; i < 100000; ++i) text += "m2";  // glued: a word, its exponent, a word...
  EXPECT_EQ(parseQuantityIn(text.c_str(), area, '.', &status), 0.0);
  EXPECT_NE(status, UNITS_OK);
  text.clear();
  for (int i = 0; i < 100000; ++i) text += "1ft";
  EXPECT_EQ(parseQuantityIn(text.c_str(), compound("ft"), '.', &status), 100000.0);
  EXPECT_EQ(status, UNITS_OK);
  text = "1 m";
  for (int i = 0; i < 100000; ++i) text += " / 1 m";
  EXPECT_EQ(parseQuantityIn(text.c_str(), m, '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_NOT_A_QUANTITY);  // more quantities in one product than are read together
}

}  // namespace
