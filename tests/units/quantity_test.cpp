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
#include "quantity_cases.h"
#include "units_test_support.h"

namespace {

using Quantity = InitialisedUnits;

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

// Numbers are correctly rounded (strtod, in the C locale, is the reference)
// on both sides of the bounds of the reader's short path: 15 and 16
// significant digits, decimal exponents of 22 and 23 either way, leading
// and trailing zeros; then a sweep of digit strings and exponents over them.
TEST_F(Quantity, NumbersRoundCorrectlyAcrossTheShortPath) {
  const char* const texts[] = {
    "123456789012345",  "1234567890123456", "9007199254740993", "999999999999999",  "9999999999999999",
    "1e22",             "1e23",             "1e-22",            "1e-23",            "123456789012345e-22",
    "123456789012345e-23", "0.000000000000000000001", "0.0000000000000000000001", "000012.500",
    "4.35",             "0.1",              "0.3",              "17.9e3",           "8.589973e9",
    "2.2250738585072014e-8", "7e+22",       "3.0e-0",
  };
  const int32_t m = unitBySymbol("m");
  int32_t status = -1;
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(bits(parseQuantity(text, 0, m, '.', &status)), bits(std::strtod(text, nullptr)));
    EXPECT_EQ(status, UNITS_OK);
  }
  uint64_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const int length = 1 + static_cast<int>((state >> 33) % 17);
    std::string text;
    for (int k = 0; k < length; ++k) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      text += static_cast<char>('0' + (state >> 33) % 10);
    }
    if ((state >> 20) % 2 == 0) text.insert(static_cast<std::size_t>((state >> 40) % (length + 1)), ".");
    if (text == ".") text = "0";
    text += "e" + std::to_string(static_cast<int>((state >> 45) % 51) - 25);
    SCOPED_TRACE(text);
    const double expected = std::strtod(text.c_str(), nullptr);
    if (expected != 0.0 && !std::isnormal(expected)) continue;
    ASSERT_EQ(bits(parseQuantity(text.c_str(), 0, m, '.', &status)), bits(expected));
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
      {1e-296, "mAng", "Ang", UNITS_OUT_OF_RANGE},  // 1e-309 after the unit's factor, 1e-299 again after the target's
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
