// SPDX-License-Identifier: MIT
// The table of quantity texts that parseQuantity must read, shared by the
// quantity test and the differential test of the previous reader, with the
// helpers it is written with.
#ifndef MENSURO_TESTS_QUANTITY_CASES_H
#define MENSURO_TESTS_QUANTITY_CASES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "units/units.h"

namespace {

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
    {"2 min", "m", '.', UNITS_INCOMPATIBLE, 0},  // a minute, its own symbol, never a milli-inch
    {"2 milliinch", "m", '.', OK, conv(2, "m|in", "m")},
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

}  // namespace

#endif
