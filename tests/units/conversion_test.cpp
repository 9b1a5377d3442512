// SPDX-License-Identifier: MIT
// Conversion, the checks and formatting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "units/units.h"
#include "units_test_support.h"

namespace {

// The double n units in the last place below (n < 0) or above x.
double ulpsFrom(double x, int n) {
  for (; n < 0; ++n) x = std::nextafter(x, -INFINITY);
  for (; n > 0; --n) x = std::nextafter(x, INFINITY);
  return x;
}

double convert(double value, const char* fromPrefix, const char* fromUnit, const char* toPrefix,
               const char* toUnit, int32_t* status = nullptr) {
  return convertUnits(value, prefixBySymbol(fromPrefix), unitBySymbol(fromUnit), prefixBySymbol(toPrefix), unitBySymbol(toUnit),
                      status);
}

// The bits of a double, so that a comparison tells every last bit (and the
// sign of a zero) apart.
std::uint64_t bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

// The six steps written out here from the catalogue's values, each stored
// through a volatile so that none fuses with the next.
double sixSteps(double value, const char* fromPrefix, const char* fromUnit, const char* toPrefix, const char* toUnit) {
  volatile double v = value * prefixTable[prefixBySymbol(fromPrefix)].factor;
  v = v + unitTable[unitBySymbol(fromUnit)].offset;
  v = v * unitTable[unitBySymbol(fromUnit)].factor;
  v = v / unitTable[unitBySymbol(toUnit)].factor;
  v = v - unitTable[unitBySymbol(toUnit)].offset;
  v = v / prefixTable[prefixBySymbol(toPrefix)].factor;
  return v;
}

// Values known independently of the catalogue. A conversion gives the bits
// of the six rounded steps, so each result is compared bit for bit: with
// the known value where the steps give it exactly (every row but one), and
// with the steps themselves everywhere.
TEST(Conversion, KnownValues) {
  struct Row {
    double value;
    const char *fromPrefix, *fromUnit, *toPrefix, *toUnit;
    double expected;
    bool exact;  // the six steps give exactly the known value
  } rows[] = {
      {25.4, "m", "m", nullptr, "in", 1.0, true},
      {1, nullptr, "in", "m", "m", 25.4, true},
      {1, "k", "m", "m", "m", 1000000.0, true},
      {1, "m", "m", "k", "m", 1e-06, true},
      {25.4, "k", "m", nullptr, "m", 25400.0, true},
      {0.1, "M", "m", nullptr, "m", 100000.0, true},
      {1, nullptr, "h", nullptr, "min", 60.0, true},
      {0, nullptr, "degC", nullptr, "degK", 273.15, true},
      {1, nullptr, "degK", nullptr, "degC", 1 - 273.15, true},
      {1, nullptr, "degF", nullptr, "degR", 1 + 459.67, true},
      {1, nullptr, "degR", nullptr, "degF", 1 - 459.67, true},
      {1000, "m", "degC", nullptr, "degC", 1.0, true},
      {1, nullptr, "rad", nullptr, "deg", 1 / 0.017453292519943295, true},
      {2, nullptr, "mil", nullptr, "mils", 2.0, true},
      {3, "k", "Pa", "K", "Pa", 3.0, true},
      {5, "h", "Pa", "H", "Pa", 5.0, true},
      {1, nullptr, "ft", nullptr, "in", 12.0, false},  // 0.3048 / 0.0254 is 12 and a unit in the last place
      {1, nullptr, "mi", nullptr, "ft", 5280.0, true},
      {1, nullptr, "yd", nullptr, "ft", 3.0, true},
      {1, nullptr, "atm", "k", "Pa", 101.325, true},
      {1, nullptr, "d", nullptr, "h", 24.0, true},
      {1, nullptr, "hp", nullptr, "W", 745.6998715822702, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.value << " " << (r.fromPrefix ? r.fromPrefix : "") << r.fromUnit << " to "
                                    << (r.toPrefix ? r.toPrefix : "") << r.toUnit);
    int32_t status = -1;
    const double got = convert(r.value, r.fromPrefix, r.fromUnit, r.toPrefix, r.toUnit, &status);
    EXPECT_EQ(status, UNITS_OK);
    EXPECT_EQ(bits(got), bits(sixSteps(r.value, r.fromPrefix, r.fromUnit, r.toPrefix, r.toUnit)))
        << std::hexfloat << got;
    if (r.exact)
      EXPECT_EQ(bits(got), bits(r.expected)) << std::hexfloat << got << " instead of " << r.expected;
    else
      EXPECT_DOUBLE_EQ(got, r.expected);
  }
}

// Into and out of prefixed offset units: the prefix scales the value outside
// the unit's offset, on the way in before the offset is added and on the way
// out after it is taken away. Values known independently of the catalogue;
// exchanging either the first two or the last two steps misses them by far.
TEST(Conversion, PrefixedOffsetUnits) {
  struct Row {
    double value;
    const char *fromPrefix, *fromUnit, *toPrefix, *toUnit;
    double expected;
  } rows[] = {
      {1, nullptr, "degC", "m", "degC", 1000.0},
      {0, nullptr, "degC", "k", "degF", 0.032},
      {100, nullptr, "degC", "k", "degF", 0.212},
      {-40, nullptr, "degF", "m", "degC", -40000.0},
      {0, nullptr, "degK", "m", "degC", -273150.0},
      {300, nullptr, "degK", "k", "degC", 0.02685},
      {1, "k", "degC", nullptr, "degK", 1273.15},
      {1, "k", "degF", nullptr, "degC", (1000 - 32) * 5.0 / 9},
      {2, "m", "degF", "u", "degR", 459.672e6},
      {1, "M", "degC", "k", "degC", 1000.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.value << " " << (r.fromPrefix ? r.fromPrefix : "") << r.fromUnit << " to "
                                    << (r.toPrefix ? r.toPrefix : "") << r.toUnit);
    int32_t status = -1;
    const double got = convert(r.value, r.fromPrefix, r.fromUnit, r.toPrefix, r.toUnit, &status);
    EXPECT_EQ(status, UNITS_OK);
    EXPECT_NEAR(got, r.expected, std::fabs(r.expected) * 1e-12);
  }
}

// The six steps, each rounded, decide the last bits: these come out bit for
// bit, and would differ if two steps fused or a shortcut skipped the offsets.
TEST(Conversion, StepExactResults) {
  EXPECT_EQ(convert(25.4, "m", "m", nullptr, "in"), 1.0);
  EXPECT_EQ(convert(1, nullptr, "in", "m", "m"), 25.4);
  EXPECT_EQ(convert(100, nullptr, "degC", nullptr, "degF"), ulpsFrom(212.0, -2));
  const double fromFreezing = convert(32, nullptr, "degF", nullptr, "degC");
  EXPECT_GT(fromFreezing, 5e-14);
  EXPECT_LT(fromFreezing, 7e-14);
  const double minusForty = convert(-40, nullptr, "degC", nullptr, "degF");
  EXPECT_LT(minusForty, -40.0);
  EXPECT_GT(minusForty, -40.0 - 1e-13);
  const double tenth = convert(0.1, nullptr, "degC", nullptr, "degC");
  EXPECT_GT(tenth - 0.1, 2.2e-14);
  EXPECT_LT(tenth - 0.1, 2.4e-14);
  EXPECT_EQ(convert(100, "m", "degC", nullptr, "degC"), tenth);
  EXPECT_EQ(convert(1000, "m", "degC", nullptr, "degC"), 1.0);
  const double psiToAtm = convert(14.7, nullptr, "psi", nullptr, "atm");
  volatile double v = 14.7 * 1.0;
  v = v + 0.0;
  v = v * 6894.757293168362;
  v = v / 101325.0;
  v = v - 0.0;
  v = v / 1.0;
  EXPECT_EQ(psiToAtm, v);
  EXPECT_GT(psiToAtm, 1.0);
  EXPECT_LT(psiToAtm, 1.001);
}

TEST(Conversion, Refusals) {
  struct Row {
    int32_t fromPrefix, fromUnit, toPrefix, toUnit, status;
  } rows[] = {
      {0, unitBySymbol("sr"), 0, unitBySymbol("rad"), UNITS_INCOMPATIBLE},
      {0, unitBySymbol("g"), 0, unitBySymbol("m"), UNITS_INCOMPATIBLE},
      {0, unitBySymbol("V"), 0, unitBySymbol("Wb"), UNITS_INCOMPATIBLE},
      {0, unitBySymbol("P"), 0, unitBySymbol("Pa"), UNITS_INCOMPATIBLE},
      {0, unitBySymbol("flam"), 0, unitBySymbol("lx"), UNITS_INCOMPATIBLE},
      {0, unitBySymbol("hp"), 0, unitBySymbol("J"), UNITS_INCOMPATIBLE},
      {0, 0, 0, unitBySymbol("m"), UNITS_BAD_UNIT_INDEX},
      {0, unitBySymbol("m"), 0, 0, UNITS_BAD_UNIT_INDEX},
      {0, UNIT_COUNT, 0, unitBySymbol("m"), UNITS_BAD_UNIT_INDEX},
      {0, unitBySymbol("m"), 0, -1, UNITS_BAD_UNIT_INDEX},
      {PREFIX_COUNT, unitBySymbol("m"), 0, unitBySymbol("m"), UNITS_BAD_PREFIX_INDEX},
      {0, unitBySymbol("m"), -1, unitBySymbol("m"), UNITS_BAD_PREFIX_INDEX},
      {PREFIX_COUNT, 0, 0, unitBySymbol("m"), UNITS_BAD_PREFIX_INDEX},
      {-1, unitBySymbol("g"), 0, unitBySymbol("m"), UNITS_BAD_PREFIX_INDEX},
      {0, UNIT_COUNT, PREFIX_COUNT, -1, UNITS_BAD_PREFIX_INDEX},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.fromPrefix << "," << r.fromUnit << " -> " << r.toPrefix << "," << r.toUnit);
    int32_t status = -1;
    EXPECT_EQ(convertUnits(7.0, r.fromPrefix, r.fromUnit, r.toPrefix, r.toUnit, &status), 0.0);
    EXPECT_EQ(status, r.status);
    EXPECT_EQ(convertUnits(7.0, r.fromPrefix, r.fromUnit, r.toPrefix, r.toUnit, nullptr), 0.0);
  }
}

TEST(Conversion, UnitsOfOneDimensionConvertBothWays) {
  const char* const groups[][8] = {
      {"Pa", "atm", "bar", "psi", "inHg", "inH2O", "mmHg", "torr"},
      {"hp", "W"},
      {"mho", "S"},
      {"flam", "lam", "sb"},
      {"fc", "lx", "ph"},
  };
  for (auto& group : groups)
    for (const char* a : group)
      for (const char* b : group) {
        if (!a || !b) continue;
        int32_t status = -1;
        const double there = convert(3.0, nullptr, a, nullptr, b, &status);
        ASSERT_EQ(status, UNITS_OK) << a << " " << b;
        EXPECT_NEAR(convert(there, nullptr, b, nullptr, a), 3.0, 3.0 * 1e-14) << a << " " << b;
      }
  int32_t status = -1;
  EXPECT_DOUBLE_EQ(convert(2.0, "k", "V", "m", "V", &status), 2e6);
  EXPECT_EQ(status, UNITS_OK);
}

TEST(Checks, Validity) {
  // The last valid index of each catalogue, and the first past it.
  const int32_t lastUnit = UNIT_COUNT - 1, lastPrefix = PREFIX_COUNT - 1;
  EXPECT_FALSE(isValidUnitSpec(0, 0));
  EXPECT_FALSE(isValidUnitSpec(5, 0));
  EXPECT_FALSE(isValidUnitSpec(PREFIX_COUNT, 1));
  EXPECT_FALSE(isValidUnitSpec(-1, 5));
  EXPECT_FALSE(isValidUnitSpec(0, UNIT_COUNT));
  EXPECT_TRUE(isValidUnitSpec(0, lastUnit));
  EXPECT_TRUE(isValidUnitSpec(lastPrefix, lastUnit));
  EXPECT_TRUE(isValidUnitSpec(0, 1));
  EXPECT_TRUE(isValidUnit(0, true));
  EXPECT_FALSE(isValidUnit(0, false));
  EXPECT_TRUE(isValidUnit(lastUnit, false));
  EXPECT_FALSE(isValidUnit(UNIT_COUNT, true));
  EXPECT_FALSE(isValidUnit(-1, true));
  EXPECT_TRUE(isValidPrefix(0, true));
  EXPECT_FALSE(isValidPrefix(0, false));
  EXPECT_TRUE(isValidPrefix(lastPrefix, false));
  EXPECT_FALSE(isValidPrefix(PREFIX_COUNT, true));
  EXPECT_FALSE(isValidPrefix(-1, true));
}

TEST(Checks, Dimensions) {
  EXPECT_TRUE(isDimensionless(0));
  EXPECT_FALSE(isDimensionless(unitBySymbol("m")));
  int dimensionless = 0;
  for (int32_t i = 1; i < UNIT_COUNT; ++i) dimensionless += isDimensionless(i);
  EXPECT_EQ(dimensionless, 7);
  for (const char* s : {"rad", "deg", "arcmin", "arcs", "grad", "sr", "rev"}) EXPECT_TRUE(isDimensionless(unitBySymbol(s))) << s;

  const char* const planeAngles[] = {"rad", "deg", "arcmin", "arcs", "grad", "rev"};
  for (int32_t i = 1; i < UNIT_COUNT; ++i) {
    const std::string s = unitTable[i].symbol;
    const bool isPlane = s == "rad" || s == "deg" || s == "arcmin" || s == "arcs" || s == "grad" || s == "rev";
    for (const char* a : planeAngles) EXPECT_EQ(sameDimension(unitBySymbol(a), i, true), isPlane) << a << " " << s;
    EXPECT_EQ(sameDimension(unitBySymbol("sr"), i, true), s == "sr") << s;
  }
  EXPECT_TRUE(sameDimension(unitBySymbol("sr"), unitBySymbol("rad"), false));
  EXPECT_FALSE(sameDimension(unitBySymbol("lm"), unitBySymbol("cd"), true));
  EXPECT_TRUE(sameDimension(unitBySymbol("lm"), unitBySymbol("cd"), false));
  EXPECT_TRUE(sameDimension(0, unitBySymbol("rad"), false));
  EXPECT_FALSE(sameDimension(0, unitBySymbol("rad"), true));
}

// Indices outside the catalogue are no dimension: false, as convertUnits
// refuses them, and nothing is read past the table.
TEST(Checks, DimensionsOfIndicesOutsideTheCatalogue) {
  for (int32_t bad : {UNIT_COUNT, UNIT_COUNT + 7, -1, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(isDimensionless(bad));
    for (bool angles : {false, true}) {
      EXPECT_FALSE(sameDimension(bad, bad, angles));
      EXPECT_FALSE(sameDimension(bad, 0, angles));
      EXPECT_FALSE(sameDimension(0, bad, angles));
      EXPECT_FALSE(sameDimension(unitBySymbol("m"), bad, angles));
      EXPECT_FALSE(sameDimension(bad, unitBySymbol("rad"), angles));
    }
  }
  EXPECT_TRUE(sameDimension(UNIT_COUNT - 1, UNIT_COUNT - 1, true));
}

TEST(Formatting, ShortAndLongForms) {
  struct Row {
    const char *prefix, *unit, *shortForm, *longForm;
  } rows[] = {
      {nullptr, "psi", "psi", "PoundsPerSquareInch"},
      {"k", "m", "km", "kiloMeter"},
      {"m", "m", "mm", "milliMeter"},
      {"n", "mi", "nmi", "nanoInternationalMile"},
      {nullptr, "nmi", "nmi", "NauticalMile"},
      {nullptr, nullptr, "\" \"", "NONE"},
      {"Y", "raddose", "Yraddose", "YottaRadAbsorbedDose"},
      {"z", "Btu", "zBtu", "zeptoInternationalTableBtu"},
  };
  for (const Row& r : rows) {
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    formatUnits(prefixBySymbol(r.prefix), unitBySymbol(r.unit), buffer, 0, false);
    EXPECT_STREQ(buffer, r.shortForm);
    formatUnits(prefixBySymbol(r.prefix), unitBySymbol(r.unit), buffer, 0, true);
    EXPECT_STREQ(buffer, r.longForm);
  }
}

TEST(Formatting, LongestTextsAndPosition) {
  std::size_t longestShort = 0, longestLong = 0;
  for (int32_t p = 0; p < PREFIX_COUNT; ++p)
    for (int32_t u = 1; u < UNIT_COUNT; ++u) {
      char buffer[64];
      formatUnits(p, u, buffer, 0, false);
      longestShort = std::max(longestShort, std::strlen(buffer));
      formatUnits(p, u, buffer, 0, true);
      longestLong = std::max(longestLong, std::strlen(buffer));
    }
  EXPECT_EQ(longestShort, 8u);
  EXPECT_EQ(longestLong, 26u);

  char buffer[16] = "abc";
  std::memset(buffer + 4, '#', sizeof buffer - 4);
  formatUnits(prefixBySymbol("k"), unitBySymbol("Pa"), buffer, 3, false);
  EXPECT_STREQ(buffer, "abckPa");
  EXPECT_EQ(buffer[7], '#');
}

// The sized form writes at most size - position bytes, NUL-terminated, and
// says whether the whole text fit; an index outside the catalogues writes
// the empty text; nothing at all is written where there is no room.
TEST(Formatting, SizedFormBoundsEveryWrite) {
  const int32_t k = prefixBySymbol("k"), pa = unitBySymbol("Pa"), btu = unitBySymbol("Btu");
  struct Case {
    int32_t prefix, unit, position, size;
    bool longForm;
    const char* written;  // from position on; null: nothing written
    bool result;
  } cases[] = {
      {k, pa, 0, 64, false, "kPa", true},
      {k, pa, 0, 4, false, "kPa", true},             // exactly the room it needs
      {k, pa, 0, 3, false, "kP", false},             // cut short, still terminated
      {k, pa, 0, 1, false, "", false},
      {k, pa, 2, 5, false, "kP", false},
      {k, pa, 2, 6, false, "kPa", true},
      {0, pa, 0, 64, true, "Pascal", true},
      {prefixBySymbol("f"), btu, 0, UNITS_LONG_FORM_SIZE, true, "femtoInternationalTableBtu", true},
      {prefixBySymbol("f"), btu, 0, UNITS_LONG_FORM_SIZE - 1, true, "femtoInternationalTableBt", false},
      {0, 0, 0, 64, false, "\" \"", true},               // the NONE row writes its texts
      {0, UNIT_COUNT, 0, 64, false, "", false},       // outside the catalogues: the empty text
      {0, -1, 0, 64, true, "", false},
      {PREFIX_COUNT, pa, 0, 64, false, "", false},
      {-1, pa, 0, 64, false, "", false},
      {k, pa, 4, 4, false, nullptr, false},          // no room at all
      {k, pa, 5, 4, false, nullptr, false},
      {k, pa, -1, 64, false, nullptr, false},
      {k, pa, 0, 0, false, nullptr, false},
      {k, pa, 0, -5, false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "prefix " << c.prefix << " unit " << c.unit << " position " << c.position
                                    << " size " << c.size << (c.longForm ? " long" : " short"));
    char buffer[80];
    std::memset(buffer, '#', sizeof buffer);
    char* const base = buffer + 8;  // room before the buffer to see a write before it
    EXPECT_EQ(formatUnits(c.prefix, c.unit, base, c.position, c.size, c.longForm), c.result);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(buffer[i], '#');
    for (int32_t i = 0; i < c.position && i < 64; ++i) EXPECT_EQ(base[i], '#') << i;
    if (c.written == nullptr) {
      for (int i = 0; i < 64; ++i) EXPECT_EQ(base[i], '#') << i;
      continue;
    }
    EXPECT_STREQ(base + c.position, c.written);
    const int32_t end = c.position + static_cast<int32_t>(std::strlen(c.written)) + 1;
    for (int32_t i = std::max(end, c.size); i < 64; ++i) EXPECT_EQ(base[i], '#') << i;
  }
}

// The old form assumes the sizes of units.h from position on and checks
// indices the same way.
TEST(Formatting, OldFormChecksIndicesAndKeepsItsSizes) {
  char buffer[64];
  for (int32_t unit : {UNIT_COUNT, -1, INT32_MAX}) {
    std::memset(buffer, '#', sizeof buffer);
    formatUnits(0, unit, buffer, 2, false);
    EXPECT_EQ(buffer[2], '\0') << unit;
    EXPECT_EQ(buffer[3], '#') << unit;
  }
  std::memset(buffer, '#', sizeof buffer);
  formatUnits(PREFIX_COUNT, unitBySymbol("m"), buffer, 0, true);
  EXPECT_STREQ(buffer, "");
  std::memset(buffer, '#', sizeof buffer);
  formatUnits(0, unitBySymbol("m"), buffer, -1, true);
  for (char c : buffer) EXPECT_EQ(c, '#');
  // Every prefixed unit fits the sizes the old form assumes.
  for (int32_t p = 0; p < PREFIX_COUNT; ++p)
    for (int32_t u = 0; u < UNIT_COUNT; ++u) {
      EXPECT_TRUE(formatUnits(p, u, buffer, 0, UNITS_SHORT_FORM_SIZE, false)) << p << " " << u;
      EXPECT_TRUE(formatUnits(p, u, buffer, 0, UNITS_LONG_FORM_SIZE, true)) << p << " " << u;
    }
}

// What a prefixed unit writes reads back as the same prefixed unit, under
// its own dimension, except where the text is also an earlier unit's symbol
// of that dimension (the table order decides, as for the shadowed symbols)
// or another unit's symbol, which is that unit.
TEST(Formatting, ShortFormReadsBack) {
  ASSERT_TRUE(unitsInit());
  std::set<std::string> readAsAnotherUnit;
  for (int32_t u = 1; u < UNIT_COUNT; ++u) {
    // Never recognised with a prefix: an earlier symbol ends them.
    const std::string s = unitTable[u].symbol;
    const bool noPrefix = s == "nmi" || s == "ozfl" || s == "slug";
    for (int32_t p = 0; p < (noPrefix ? 1 : PREFIX_COUNT); ++p) {
      char buffer[16];
      formatUnits(p, u, buffer, 0, false);
      int32_t status = -1;
      const UnitSpec back = parseUnits(buffer, u, &status);
      if (back.unit != u || status != UNITS_OK) {
        readAsAnotherUnit.insert(buffer);
        continue;
      }
      // "k"/"K" and "h"/"H" read back as the first of each pair.
      EXPECT_EQ(prefixTable[back.prefix].factor, prefixTable[p].factor) << buffer;
    }
  }
  // femto-lambert is the footlambert, centi-tonne the carat; the others are
  // symbols of units of other dimensions.
  const std::set<std::string> expected = {"flam", "ct", "cd", "fc", "ft", "kph", "min", "mph", "nmi",
                                          "pc", "ph", "pt", "yd"};
  EXPECT_EQ(readAsAnotherUnit, expected);
}

}  // namespace
