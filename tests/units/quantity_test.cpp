// SPDX-License-Identifier: MIT
// Reading quantities with parseQuantity, and convertQuantity's rule for a
// conversion that loses the number. Results are compared by their bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "units/units.h"
#include "units_test_support.h"

namespace {

using Quantity = InitialisedUnits;

// A prefixed unit named by its symbols: a unit's own symbol, one prefix
// letter and a unit symbol ("cm", "mm", "km"), or prefix and unit apart
// ("m|in", the milli-inch, which "min" is not).
UnitSpec spec(const char* symbols) {
  if (const char* bar = std::strchr(symbols, '|')) {
    const std::string prefix(symbols, bar);
    return {prefixBySymbol(prefix.c_str()), unitBySymbol(bar + 1)};
  }
  if (const int32_t unit = unitBySymbol(symbols)) return {0, unit};
  const char prefix[2] = {symbols[0], '\0'};
  return {prefixBySymbol(prefix), unitBySymbol(symbols + 1)};
}

// convertUnits between two prefixed units named by their symbols.
double conv(double value, const char* from, const char* to) {
  const UnitSpec a = spec(from), b = spec(to);
  int32_t status = -1;
  const double result = convertUnits(value, a.prefix, a.unit, b.prefix, b.unit, &status);
  EXPECT_EQ(status, UNITS_OK) << from << " to " << to;
  return result;
}

std::uint64_t bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

struct Case {
  const char* text;
  const char* target;     // the target's symbols
  char separator;
  int32_t status;
  double expected;        // the value when status is UNITS_OK
};

constexpr int32_t OK = UNITS_OK;
constexpr int32_t NOT_A_QUANTITY = UNITS_NOT_A_QUANTITY;
constexpr int32_t OUT_OF_RANGE = UNITS_OUT_OF_RANGE;

// The expected values are built from convertUnits, term by term, the way the
// reading is defined; a term in the target unit is its number unchanged.
const Case cases[] = {
    // Plain numbers are in the target unit, read as strtod reads them.
    {"12.5", "in", '.', OK, 12.5},
    {"12.5", "degC", '.', OK, 12.5},
    {"12.5", "kg", '.', OK, 12.5},
    {" \t12.5\n ", "in", '.', OK, 12.5},
    {"1e3", "m", '.', OK, 1000.0},
    {"1E3", "m", '.', OK, 1000.0},
    {"1e+3", "m", '.', OK, 1000.0},
    {"1e-3", "m", '.', OK, 0.001},
    {"1e\xE2\x88\x92" "3", "m", '.', OK, 0.001},
    {".5", "m", '.', OK, 0.5},
    {"5.", "m", '.', OK, 5.0},
    {"5.e2", "m", '.', OK, 500.0},
    {"-0", "m", '.', OK, -0.0},
    {"+7", "m", '.', OK, 7.0},
    {"0.1", "m", '.', OK, 0.1},
    {"000000000000000000000000000000000042", "m", '.', OK, 42.0},
    {"0.000000000000000000000000000000000042", "m", '.', OK, 42e-36},
    {"1.7976931348623157e308", "m", '.', OK, 1.7976931348623157e308},
    {"2.2250738585072014e-308", "m", '.', OK, 2.2250738585072014e-308},
    {"0e999999999999999999999", "m", '.', OK, 0.0},
    // 2^53 + 1 lies halfway between two doubles: it rounds to even, and any
    // digit beyond it, however far, decides upwards.
    {"9007199254740993", "m", '.', OK, 9007199254740992.0},
    {"9007199254740993.00000000000000000000000000000001", "m", '.', OK, 9007199254740994.0},
    {"2,5", "m", ',', OK, 2.5},
    {",5", "m", ',', OK, 0.5},
    {"2,5e1", "m", ',', OK, 25.0},
    {"2,5", "m", '.', NOT_A_QUANTITY, 0},
    {"2.5", "m", ',', NOT_A_QUANTITY, 0},
    {"1,000", "m", '.', NOT_A_QUANTITY, 0},
    {"1 000", "m", '.', NOT_A_QUANTITY, 0},
    {"1.2.3", "m", '.', NOT_A_QUANTITY, 0},

    // Arithmetic on numbers, with the usual precedence.
    {"1+2", "m", '.', OK, 3.0},
    {"1/3", "m", '.', OK, 1.0 / 3.0},
    {"2*3", "m", '.', OK, 6.0},
    {"1 + 2 * 3", "m", '.', OK, 7.0},
    {"(1 + 2) * 3", "m", '.', OK, 9.0},
    {"8 / 4 / 2", "m", '.', OK, 1.0},
    {"8 - 4 - 2", "m", '.', OK, 2.0},
    {"2 * -3", "m", '.', OK, -6.0},
    {"-(1 - 3)", "m", '.', OK, 2.0},
    {"--2", "m", '.', OK, 2.0},
    {"(((1)))", "m", '.', OK, 1.0},
    {"1 - 1", "m", '.', OK, 0.0},
    {"0 / 5", "m", '.', OK, 0.0},
    {"1 \xC3\x97 3", "m", '.', OK, 3.0},
    {"6 \xC3\xB7 2", "m", '.', OK, 3.0},
    {"\xE2\x88\x92" "2", "m", '.', OK, -2.0},
    {"4\xC2\xA0+\xE2\x80\xAF" "1", "m", '.', OK, 5.0},

    // Quantities.
    {"2 cm", "in", '.', OK, conv(2, "cm", "in")},
    {"2cm", "in", '.', OK, conv(2, "cm", "in")},
    {"  2 \t cm  ", "in", '.', OK, conv(2, "cm", "in")},
    {"5 ft 6 in", "m", '.', OK, conv(5, "ft", "m") + conv(6, "in", "m")},
    {"5ft 6in", "m", '.', OK, conv(5, "ft", "m") + conv(6, "in", "m")},
    {"1 h 30 min", "s", '.', OK, conv(1, "h", "s") + conv(30, "min", "s")},
    // A run side by side is one quantity: a sign before it applies to all of it.
    {"-5 ft 6 in", "m", '.', OK, -conv(5, "ft", "m") - conv(6, "in", "m")},
    {"\xE2\x88\x92" "1 h 30 min", "s", '.', OK, -conv(1, "h", "s") - conv(30, "min", "s")},
    {"10 ft - 5 ft 6 in", "in", '.', OK, conv(10, "ft", "in") - conv(5, "ft", "in") - 6},
    {"1 - -5 ft 6 in", "in", '.', OK, 1 + conv(5, "ft", "in") + 6},
    {"-5 ft 6 in + 1 in", "in", '.', OK, -conv(5, "ft", "in") - 6 + 1},
    {"(2) ft 6 in", "in", '.', OK, conv(2, "ft", "in") + 6},
    {"2 * 5 ft 6 in", "in", '.', NOT_A_QUANTITY, 0},
    {"1/2 ft 6 in", "in", '.', NOT_A_QUANTITY, 0},
    {"2 m 5 cm", "m", '.', OK, 2 + conv(5, "cm", "m")},
    {"2mm + 3in", "in", '.', OK, conv(2, "mm", "in") + 3},
    {"2 + 3 in", "mm", '.', OK, 2 + conv(3, "in", "mm")},
    {"5 ft - 6 in", "m", '.', OK, conv(5, "ft", "m") - conv(6, "in", "m")},
    {"(2 + 2/3) in", "in", '.', OK, 2.6666666666666665},
    {"(2 + 2/3) in", "mm", '.', OK, conv(2 + 2 / 3.0, "in", "mm")},
    {"3/8 in", "mm", '.', OK, conv(0.375, "in", "mm")},
    {"2 * 3 in", "in", '.', OK, 6.0},
    {"6 in", "in", '.', OK, 6.0},
    {"1 \xC3\x97 3 in", "mm", '.', OK, conv(3, "in", "mm")},
    {"6 \xC3\xB7 2 in", "mm", '.', OK, conv(3, "in", "mm")},
    {"\xE2\x88\x92" "2 in", "mm", '.', OK, conv(-2, "in", "mm")},
    {"3 in * 2", "mm", '.', OK, conv(3, "in", "mm") * 2},
    {"(3 in) / 2", "mm", '.', OK, conv(3, "in", "mm") / 2},
    {"-(2 in)", "mm", '.', OK, -conv(2, "in", "mm")},
    {"2 * (3 in)", "mm", '.', OK, 2 * conv(3, "in", "mm")},
    {"1 km", "m", '.', OK, conv(1, "km", "m")},
    {"2 inH2O", "Pa", '.', OK, conv(2, "inH2O", "Pa")},
    {"1eV", "J", '.', OK, conv(1, "eV", "J")},
    {"1e3 eV", "J", '.', OK, conv(1000, "eV", "J")},
    {"1e3eV", "J", '.', OK, conv(1000, "eV", "J")},
    {"1Em", "m", '.', OK, conv(1, "Em", "m")},
    {"2,5 cm", "in", ',', OK, conv(2.5, "cm", "in")},
    {"2 min", "s", '.', OK, conv(2, "min", "s")},
    {"2 min", "m", '.', OK, conv(2, "m|in", "m")},  // a milli-inch where a length is read
    {"0 in", "mm", '.', OK, conv(0, "in", "mm")},
    {"-40 degC", "degF", '.', OK, conv(-40, "degC", "degF")},
    {"-40degF", "degC", '.', OK, conv(-40, "degF", "degC")},
    {"+ 20 degC", "degF", '.', OK, conv(20, "degC", "degF")},
    {"\xE2\x88\x92" "40 degF", "degC", '.', OK, conv(-40, "degF", "degC")},
    {"20 degC", "degC", '.', OK, 20.0},
    {"300 degK", "degC", '.', OK, conv(300, "degK", "degC")},
    {"20 + 5", "degC", '.', OK, 25.0},
    // Unit texts read as parseUnits reads them, names and SI symbols included.
    {"1 inch", "mm", '.', OK, conv(1, "in", "mm")},
    {"2 inches + 1 foot", "mm", '.', UNITS_NO_MATCH, 0},  // the foot's long name is InternationalFoot
    {"1 kilometre 20 metres", "m", '.', OK, conv(1, "km", "m") + 20},
    {"20 \xC2\xB0" "C", "degF", '.', OK, conv(20, "degC", "degF")},
    {"-40\xE2\x84\x89", "degC", '.', OK, conv(-40, "degF", "degC")},
    {"300 K", "degC", '.', OK, conv(300, "degK", "degC")},
    {"2 k\xCE\xA9", "Ohm", '.', OK, conv(2, "kOhm", "Ohm")},
    {"1 hour 30 minutes", "s", '.', OK, conv(1, "h", "s") + conv(30, "min", "s")},
    {"2 hours", "m", '.', UNITS_INCOMPATIBLE, 0},

    // Not quantities.
    {"", "m", '.', NOT_A_QUANTITY, 0},
    {"   ", "m", '.', NOT_A_QUANTITY, 0},
    {"-", "m", '.', NOT_A_QUANTITY, 0},
    {".", "m", '.', NOT_A_QUANTITY, 0},
    {",", "m", ',', NOT_A_QUANTITY, 0},
    {"1e", "m", '.', NOT_A_QUANTITY, 0},
    {"1E", "m", '.', NOT_A_QUANTITY, 0},
    {"1e+", "m", '.', NOT_A_QUANTITY, 0},
    {"1e-", "m", '.', NOT_A_QUANTITY, 0},
    {"1+", "m", '.', NOT_A_QUANTITY, 0},
    {"1*", "m", '.', NOT_A_QUANTITY, 0},
    {"*1", "m", '.', NOT_A_QUANTITY, 0},
    {"(1", "m", '.', NOT_A_QUANTITY, 0},
    {"1)", "m", '.', NOT_A_QUANTITY, 0},
    {"()", "m", '.', NOT_A_QUANTITY, 0},
    {"2 3", "m", '.', NOT_A_QUANTITY, 0},
    {"(2)(3)", "m", '.', NOT_A_QUANTITY, 0},
    {"2 (3)", "m", '.', NOT_A_QUANTITY, 0},
    {"2 m 3", "m", '.', NOT_A_QUANTITY, 0},
    {"2 m (3)", "m", '.', NOT_A_QUANTITY, 0},
    // Quantities multiply and divide into other dimensions: an area, a
    // ratio, a reciprocal length are not lengths ("m m" is m²).
    {"2 m * 3 m", "m", '.', UNITS_INCOMPATIBLE, 0},
    {"1 m / 2 mm", "m", '.', UNITS_INCOMPATIBLE, 0},
    {"2 / (3 in)", "m", '.', UNITS_INCOMPATIBLE, 0},
    {"(2 in) * (3 in)", "m", '.', UNITS_INCOMPATIBLE, 0},
    {"2 m m", "m", '.', UNITS_INCOMPATIBLE, 0},
    {"(2 m) in", "m", '.', NOT_A_QUANTITY, 0},
    {"m", "m", '.', NOT_A_QUANTITY, 0},
    {"m 2", "m", '.', NOT_A_QUANTITY, 0},
    {"2 * m", "m", '.', OK, 2.0},  // a unit right after '*' applies to the numbers before it
    {"2 / m", "m", '.', NOT_A_QUANTITY, 0},
    {"2 + in", "m", '.', NOT_A_QUANTITY, 0},
    {"20 degC + 5", "degC", '.', NOT_A_QUANTITY, 0},
    {"20 degC + 5", "degF", '.', NOT_A_QUANTITY, 0},
    {"5 + 20 degC", "degF", '.', NOT_A_QUANTITY, 0},
    {"2 * 20 degC", "degF", '.', NOT_A_QUANTITY, 0},
    {"(20 degC)", "degF", '.', NOT_A_QUANTITY, 0},
    {"20 degC 5 degC", "degF", '.', NOT_A_QUANTITY, 0},
    {"--40 degC", "degF", '.', NOT_A_QUANTITY, 0},
    {"1 degK + 2 degK", "degC", '.', NOT_A_QUANTITY, 0},  // an offset in the target
    {"2 * 150 degK", "degC", '.', NOT_A_QUANTITY, 0},
    {"2 kg", "m", '.', UNITS_INCOMPATIBLE, 0},
    {"2 m + 2 kg", "m", '.', UNITS_INCOMPATIBLE, 0},
    {"2 s", "m", '.', UNITS_INCOMPATIBLE, 0},
    {"2 xyz", "m", '.', UNITS_NO_MATCH, 0},
    {"2 e", "m", '.', UNITS_NO_MATCH, 0},
    {"2 m.", "m", '.', UNITS_NO_MATCH, 0},
    {"2 xm", "m", '.', UNITS_BAD_PREFIX, 0},
    {"5ft6in", "m", '.', OK, conv(5, "ft", "m") + conv(6, "in", "m")},  // digits and a letter after a word: a new number

    // Out of a double's range.
    {"1e999", "m", '.', OUT_OF_RANGE, 0},
    {"1e-400", "m", '.', OUT_OF_RANGE, 0},
    {"1e-310", "m", '.', OUT_OF_RANGE, 0},  // subnormal
    {"1.8e308", "m", '.', OUT_OF_RANGE, 0},
    {"1e999999999999999999999", "m", '.', OUT_OF_RANGE, 0},
    {"1e308 * 10", "m", '.', OUT_OF_RANGE, 0},
    {"1e308 + 1e308", "m", '.', OUT_OF_RANGE, 0},
    {"1 / 0", "m", '.', OUT_OF_RANGE, 0},
    {"0 / 0", "m", '.', OUT_OF_RANGE, 0},
    {"1e-200 * 1e-200", "m", '.', OUT_OF_RANGE, 0},
    {"1e-300 / 1e10", "m", '.', OUT_OF_RANGE, 0},
    {"2.3e-308 - 2.2e-308", "m", '.', OUT_OF_RANGE, 0},  // 2.2e-308 is itself subnormal
    {"3e-308 - 2.5e-308", "m", '.', OUT_OF_RANGE, 0},    // a subnormal result of normal numbers
    {"(3e-308 - 2.5e-308) * 1e10", "m", '.', OUT_OF_RANGE, 0},  // a subnormal sum on the way
    {"(1e-300 / 1e10) * 1e10", "m", '.', OUT_OF_RANGE, 0},      // a subnormal quotient on the way
    {"1e300 Ym", "fermi", '.', OUT_OF_RANGE, 0},
    {"1e-300 ym", "Ym", '.', OUT_OF_RANGE, 0},
};

TEST_F(Quantity, ReadsTheTable) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "' into " + c.target);
    const UnitSpec target = spec(c.target);
    ASSERT_NE(target.unit, 0);
    int32_t status = -1;
    const double value = parseQuantity(c.text, target.prefix, target.unit, c.separator, &status);
    EXPECT_EQ(status, c.status);
    const double expected = c.status == UNITS_OK ? c.expected : 0.0;
    EXPECT_EQ(bits(value), bits(expected)) << value << " against " << expected;
    // The status is optional.
    EXPECT_EQ(bits(parseQuantity(c.text, target.prefix, target.unit, c.separator, nullptr)), bits(expected));
  }
}

// A term in the target unit is not converted: six rounded steps from a unit
// to itself are not the identity, which the table's "6 in" would show.
TEST_F(Quantity, TermInTheTargetUnitIsNotConverted) {
  ASSERT_NE(bits(conv(6, "in", "in")), bits(6.0));
  int32_t status = -1;
  EXPECT_EQ(bits(parseQuantity("6 in", 0, unitBySymbol("in"), '.', &status)), bits(6.0));
  // A prefixed target is the target only with its own prefix.
  const int32_t m = unitBySymbol("m");
  EXPECT_EQ(bits(parseQuantity("3 mm", prefixBySymbol("m"), m, '.', &status)), bits(3.0));
  EXPECT_EQ(bits(parseQuantity("3 m", prefixBySymbol("m"), m, '.', &status)), bits(conv(3, "m", "mm")));
}

// A separator other than ',' reads as '.'.
TEST_F(Quantity, OtherSeparatorsReadAsThePoint) {
  const int32_t m = unitBySymbol("m");
  for (char separator : {'.', ';', '\0', 'x', '5'}) {
    int32_t status = -1;
    EXPECT_EQ(parseQuantity("2.5", 0, m, separator, &status), 2.5) << separator;
    EXPECT_EQ(status, UNITS_OK);
    EXPECT_EQ(parseQuantity("2,5", 0, m, separator, &status), 0.0) << separator;
    EXPECT_EQ(status, UNITS_NOT_A_QUANTITY);
  }
}

// The target is checked as convertUnits checks it; a null text is no quantity.
TEST_F(Quantity, RefusesABadTargetOrNoText) {
  const int32_t m = unitBySymbol("m");
  struct Row {
    const char* text;
    int32_t prefix, unit, status;
  } rows[] = {
      {"1", 0, 0, UNITS_BAD_UNIT_INDEX},        {"1", 0, UNIT_COUNT, UNITS_BAD_UNIT_INDEX},
      {"1", 0, -1, UNITS_BAD_UNIT_INDEX},       {"1", -1, m, UNITS_BAD_PREFIX_INDEX},
      {"1", PREFIX_COUNT, m, UNITS_BAD_PREFIX_INDEX}, {nullptr, 0, m, UNITS_NOT_A_QUANTITY},
  };
  for (const Row& r : rows) {
    int32_t status = -1;
    EXPECT_EQ(parseQuantity(r.text, r.prefix, r.unit, '.', &status), 0.0);
    EXPECT_EQ(status, r.status) << r.prefix << " " << r.unit;
  }
}

// A success writes UNITS_OK over whatever the status held.
TEST_F(Quantity, SuccessWritesOk) {
  int32_t status = UNITS_NO_MATCH;
  EXPECT_EQ(parseQuantity("1", 0, unitBySymbol("m"), '.', &status), 1.0);
  EXPECT_EQ(status, UNITS_OK);
}

std::string nested(int depth, const char* inside) {
  return std::string(static_cast<std::size_t>(depth), '(') + inside + std::string(static_cast<std::size_t>(depth), ')');
}

// Parentheses nest up to QUANTITY_NESTING_LIMIT; deeper texts, however deep,
// are refused without exhausting any stack, and long texts are read through.
TEST_F(Quantity, DeepAndLongTexts) {
  const int32_t m = unitBySymbol("m"), in = unitBySymbol("in");
  int32_t status = -1;
  EXPECT_EQ(parseQuantity(nested(QUANTITY_NESTING_LIMIT, "2").c_str(), 0, m, '.', &status), 2.0);
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_EQ(parseQuantity((nested(QUANTITY_NESTING_LIMIT, "2") + " in").c_str(), 0, m, '.', &status),
            conv(2, "in", "m"));
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_EQ(parseQuantity(nested(QUANTITY_NESTING_LIMIT + 1, "2").c_str(), 0, m, '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_NOT_A_QUANTITY);
  EXPECT_EQ(parseQuantity(nested(100000, "2").c_str(), 0, m, '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_NOT_A_QUANTITY);
  EXPECT_EQ(parseQuantity(std::string(100000, '(').c_str(), 0, m, '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_NOT_A_QUANTITY);

  std::string sum;
  for (int i = 0; i < (1 << 19); ++i) sum += "1+";  // a mebibyte
  EXPECT_EQ(parseQuantity(sum.c_str(), 0, m, '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_NOT_A_QUANTITY);
  EXPECT_EQ(parseQuantity((sum + "1").c_str(), 0, m, '.', &status), (1 << 19) + 1.0);
  EXPECT_EQ(status, UNITS_OK);

  std::string feet;
  for (int i = 0; i < 100000; ++i) feet += "1 in ";
  EXPECT_EQ(parseQuantity(feet.c_str(), 0, in, '.', &status), 100000.0);
  EXPECT_EQ(status, UNITS_OK);

  // A mebibyte of digits, of spaces, of one unit text.
  const std::string digits = "0." + std::string(1 << 20, '3');
  EXPECT_EQ(parseQuantity(digits.c_str(), 0, m, '.', &status), std::strtod(digits.c_str(), nullptr));
  EXPECT_EQ(status, UNITS_OK);
  const std::string spaces = std::string(1 << 20, ' ') + "1" + std::string(1 << 20, ' ') + "in" +
                             std::string(1 << 20, ' ');
  EXPECT_EQ(parseQuantity(spaces.c_str(), 0, in, '.', &status), 1.0);
  EXPECT_EQ(status, UNITS_OK);
  const std::string letters = "1 " + std::string(1 << 20, 'm');
  EXPECT_EQ(parseQuantity(letters.c_str(), 0, m, '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_NO_MATCH);
}

// Numbers of any length round as the whole number does: 2^53 + 1 is halfway
// between two doubles, so it rounds to even, and a nonzero digit after it,
// however far, rounds it up.
TEST_F(Quantity, LongNumbersRoundAsAWhole) {
  const int32_t m = unitBySymbol("m");
  const std::string zeros(1000, '0');
  struct Row {
    std::string text;
    double expected;
  } rows[] = {
      {"9007199254740993." + zeros, 9007199254740992.0},
      {"9007199254740993." + zeros + "1", 9007199254740994.0},
      {"9007199254740993" + zeros + "1e-1001", 9007199254740994.0},
      {"0." + zeros + "1e1001", 1.0},
      {"1" + zeros + "e-1000", 1.0},
      {zeros + "25" + "," + zeros, 25.0},
  };
  for (const Row& r : rows) {
    int32_t status = -1;
    const char separator = r.text.find(',') != std::string::npos ? ',' : '.';
    EXPECT_EQ(bits(parseQuantity(r.text.c_str(), 0, m, separator, &status)), bits(r.expected))
        << r.text.substr(0, 40);
    EXPECT_EQ(status, UNITS_OK);
  }
}

// convertQuantity is convertUnits with the rule for a conversion that loses
// the number: not finite, or a nonzero value gone to zero or subnormal in any
// step where no offset takes part.
TEST(ConvertQuantity, OneRuleForALostNumber) {
  struct Row {
    double value;
    const char *from, *to;
    int32_t status;
  } rows[] = {
      {1, "m", "in", UNITS_OK},
      {25.4, "mm", "in", UNITS_OK},
      {0, "m", "in", UNITS_OK},
      {-0.0, "m", "m", UNITS_OK},
      {-40, "degC", "degF", UNITS_OK},
      {-273.15, "degC", "degK", UNITS_OK},   // a true zero where an offset takes part
      {-459.67, "degF", "degK", UNITS_OK},
      {1e-300, "m", "km", UNITS_OK},
      {1e-310, "m", "m", UNITS_OUT_OF_RANGE},  // subnormal in and out
      {1e-310, "mm", "mm", UNITS_OUT_OF_RANGE},
      {1e-300, "ym", "Ym", UNITS_OUT_OF_RANGE},  // underflows to zero
      {1e-290, "ym", "Ym", UNITS_OUT_OF_RANGE},  // ends subnormal
      // Subnormal in one step only, normal again after it: the digits are lost.
      {1e-290, "ypc", "m", UNITS_OUT_OF_RANGE},  // 1e-314 after the prefix
      {1e-300, "m", "ypc", UNITS_OUT_OF_RANGE},  // 3e-317 before the target's prefix
      {1e300, "Ym", "ym", UNITS_OUT_OF_RANGE},   // overflows
      {1e308, "km", "m", UNITS_OUT_OF_RANGE},
      {INFINITY, "m", "m", UNITS_OUT_OF_RANGE},
      {-INFINITY, "m", "in", UNITS_OUT_OF_RANGE},
      {NAN, "m", "m", UNITS_OUT_OF_RANGE},
      {NAN, "degC", "degF", UNITS_OUT_OF_RANGE},
      {1e308, "degF", "degC", UNITS_OK},
      {1, "m", "kg", UNITS_INCOMPATIBLE},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.value) + " " + r.from + " to " + r.to);
    const UnitSpec a = spec(r.from), b = spec(r.to);
    int32_t status = -1;
    const double result = convertQuantity(r.value, a.prefix, a.unit, b.prefix, b.unit, &status);
    EXPECT_EQ(status, r.status);
    int32_t plainStatus = -1;
    const double plain = convertUnits(r.value, a.prefix, a.unit, b.prefix, b.unit, &plainStatus);
    EXPECT_EQ(bits(result), bits(r.status == UNITS_OK ? plain : 0.0));
    if (r.status == UNITS_OUT_OF_RANGE) {
      EXPECT_EQ(plainStatus, UNITS_OK);  // convertUnits stays as it is
    }
  }
  // A step gone subnormal loses digits even when the result is normal again:
  // 1e-290 ym is 1e-314 m on the way to yoctofermi.
  const UnitSpec ym = spec("ym"), yf = {prefixBySymbol("y"), unitBySymbol("fermi")};
  int32_t status = -1;
  EXPECT_TRUE(std::isnormal(convertUnits(1e-290, ym.prefix, ym.unit, yf.prefix, yf.unit, &status)));
  EXPECT_EQ(convertQuantity(1e-290, ym.prefix, ym.unit, yf.prefix, yf.unit, &status), 0.0);
  EXPECT_EQ(status, UNITS_OUT_OF_RANGE);
  // Bad indices pass through as convertUnits gives them.
  EXPECT_EQ(convertQuantity(1, 0, 0, 0, 81, &status), 0.0);
  EXPECT_EQ(status, UNITS_BAD_UNIT_INDEX);
  EXPECT_EQ(convertQuantity(1, 99, 81, 0, 81, nullptr), 0.0);
}

}  // namespace
