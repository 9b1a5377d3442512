// SPDX-License-Identifier: MIT
// convertCompound, compoundDimension and sameCompound over compounds built
// factor by factor, so that the conversion is checked apart from reading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "units/units.h"
#include "units_test_support.h"

namespace {

// Converts values between compounds built by hand and compares most results by their 64-bit
// patterns, so that a difference in the last digit fails; a tolerance is used only where
// temperature steps round. The path under test multiplies a value by the source's factor to reach
// SI, then divides by the target's factor. Around it stand the refusals, the limits of the double
// range and pure numbers. The closing tests cover what conversion rests on: dimensions, sameness,
// the alias rows and the SI compound made from a dimension.
std::uint64_t bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}


// The expected values repeat the multiplications by hand in the same order, since floating-point
// products depend on their order. Regrouping the factors in the conversion may change the last bit
// and fail here.
TEST(CompoundConversion, TwoStepsOfStoredOrderFactors) {
  const CompoundUnit kmPerHour = makeCompound({{"k", "m", 1}, {nullptr, "h", -1}});
  const CompoundUnit metrePerSecond = makeCompound({{nullptr, "m", 1}, {nullptr, "s", -1}});
  int32_t status = -1;
  // km/h is bit for bit the catalogue's kph: 1000 / 3600.
  EXPECT_EQ(bits(convertCompound(1.0, kmPerHour, metrePerSecond, &status)), bits(0.2777777777777778));
  EXPECT_EQ(status, UNITS_OK);
  // Both sides have the factor 1000 / 3600, and a double divided by itself is exactly 1.
  EXPECT_EQ(bits(convertCompound(1.0, kmPerHour, simpleCompound(nullptr, "kph"), &status)), bits(1.0));
  EXPECT_EQ(status, UNITS_OK);

  // The factor is the product over the factors in stored order, each power
  // multiplied out one step at a time, prefix before unit.
  const CompoundUnit cubicFootPerMinute = makeCompound({{nullptr, "ft", 3}, {nullptr, "min", -1}});
  const CompoundUnit cubicMetrePerHour = makeCompound({{nullptr, "m", 3}, {nullptr, "h", -1}});
  // volatile makes every step store a plain double, so no extra precision and no merged operation
  // slips into the expected value. The 1.0 in each pair is the missing prefix.
  volatile double from = 1.0;
  from = from * 1.0; from = from * 0.3048;
  from = from * 1.0; from = from * 0.3048;
  from = from * 1.0; from = from * 0.3048;
  // A negative exponent divides. Multiplying by 1 / 60 would round twice and could differ in the
  // last bit.
  from = from / 1.0; from = from / 60.0;
  volatile double to = 1.0;
  to = to * 1.0; to = to * 1.0;
  to = to * 1.0; to = to * 1.0;
  to = to * 1.0; to = to * 1.0;
  to = to / 1.0; to = to / 3600.0;
  volatile double si = 1.0 * from;
  // About 0.00047194745 m^3/s divided by 1 / 3600 gives 1.69901 m^3/h.
  const double expected = si / to;
  EXPECT_EQ(bits(convertCompound(1.0, cubicFootPerMinute, cubicMetrePerHour, &status)), bits(expected));
  // Ties the hand-made value to a literal, so that the two computations cannot drift together. The
  // cfm alias is held to the same number further down.
  EXPECT_EQ(bits(expected), bits(1.6990107955200004));

  // A number factor counts with its value: inH2O/(100 ft) into Pa/m.
  const CompoundUnit friction = makeCompound({{nullptr, "inH2O", 1}, {nullptr, nullptr, -1}, {nullptr, "ft", -1}}, 100.0);
  const CompoundUnit pascalPerMetre = makeCompound({{nullptr, "Pa", 1}, {nullptr, "m", -1}});
  // The number takes its turn between inH2O and ft, where it is stored: 248.84 / 100 / 0.3048 is
  // about 8.164, and twice that is about 16.33 Pa/m.
  volatile double f = 1.0;
  f = f * 1.0; f = f * 248.84;
  f = f / 1.0; f = f / 100.0;
  f = f / 1.0; f = f / 0.3048;
  volatile double scaled = 2.0 * f;
  EXPECT_EQ(bits(convertCompound(2.0, friction, pascalPerMetre, &status)), bits(scaled / 1.0));
  EXPECT_EQ(status, UNITS_OK);
}

// convertUnits is the reference here. A compound of one unit to the first power must give the same
// bits, offsets included: 100 degC becomes 212 degF, not the 180 that the step size alone would
// give.
TEST(CompoundConversion, SimpleUnitsKeepTheSixStepsBits) {
  int32_t status = -1;
  const struct {
    double value;
    const char *fromPrefix, *fromUnit, *toPrefix, *toUnit;
  } cases[] = {
      {25.4, "m", "m", nullptr, "in"},    {100.0, nullptr, "degC", nullptr, "degF"},
      {32.0, nullptr, "degF", nullptr, "degC"}, {14.7, nullptr, "psi", "k", "Pa"},
      {1.0, "k", "m", "K", "m"},          {-40.0, nullptr, "degC", nullptr, "degK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fromUnit);
    // Kept apart from status, so that a reference that failed is not mistaken for a result of the
    // compound path.
    int32_t expectedStatus = -1;
    const double expected = convertUnits(c.value, prefixBySymbol(c.fromPrefix), unitBySymbol(c.fromUnit),
                                         prefixBySymbol(c.toPrefix), unitBySymbol(c.toUnit), &expectedStatus);
    ASSERT_EQ(expectedStatus, UNITS_OK);
    const CompoundUnit from = simpleCompound(c.fromPrefix, c.fromUnit);
    const CompoundUnit to = simpleCompound(c.toPrefix, c.toUnit);
    const double got = convertCompound(c.value, from, to, &status);
    // Multiplying by 1000 and dividing again may round, so equal compounds are held to the input
    // value itself and not to the reference.
    if (sameCompound(from, to))
      EXPECT_EQ(bits(got), bits(c.value));  // k and K are one prefix: unchanged
    else
      EXPECT_EQ(bits(got), bits(expected));
    EXPECT_EQ(status, UNITS_OK);
  }
}

TEST(CompoundConversion, OffsetsInsideCompoundsAndTemperatureDifferences) {
  int32_t status = -1;
  const CompoundUnit degCPerMinute = makeCompound({{nullptr, "degC", 1}, {nullptr, "min", -1}});
  const CompoundUnit kelvinPerSecond = makeCompound({{nullptr, "degK", 1}, {nullptr, "s", -1}});
  // Beside another factor degC counts as a step and its offset plays no part: 1 degC per 60 s is
  // 1/60 K/s.
  EXPECT_EQ(bits(convertCompound(1.0, degCPerMinute, kelvinPerSecond, &status)), bits(1.0 / 60.0));
  EXPECT_EQ(status, UNITS_OK);

  // h/s is a pure number, 3600, so this has the dimension of a temperature. The refusals below
  // therefore come from the offset of degC and degF, not from unlike dimensions.
  const CompoundUnit kelvinHourPerSecond = makeCompound({{nullptr, "degK", 1}, {nullptr, "h", 1}, {nullptr, "s", -1}});
  EXPECT_EQ(convertCompound(20.0, simpleCompound(nullptr, "degC"), kelvinHourPerSecond, &status), 0.0);
  EXPECT_EQ(status, UNITS_OFFSET_IN_COMPOUND);
  EXPECT_EQ(convertCompound(20.0, kelvinHourPerSecond, simpleCompound(nullptr, "degF"), &status), 0.0);
  EXPECT_EQ(status, UNITS_OFFSET_IN_COMPOUND);

  // A difference of 5 K is 9 delta_degF, not 41 degF.
  const CompoundUnit deltaF = makeCompound({{nullptr, "degF", 1}}, 1.0, COMPOUND_INTERVAL);
  const CompoundUnit deltaC = makeCompound({{nullptr, "degC", 1}}, 1.0, COMPOUND_INTERVAL);
  // The kelvin scale starts at zero, so a value in degK can also be read as a difference: 5 /
  // (5/9) is 9.
  const double nine = convertCompound(5.0, simpleCompound(nullptr, "degK"), deltaF, &status);
  EXPECT_EQ(status, UNITS_OK);
  // 5/9 has no exact double, hence a tolerance here and exact bits for delta_degC, whose step is
  // the kelvin's.
  EXPECT_NEAR(nine, 9.0, 1e-14);
  EXPECT_EQ(bits(convertCompound(5.0, deltaC, simpleCompound(nullptr, "degK"), &status)), bits(5.0));
  EXPECT_NEAR(convertCompound(9.0, deltaF, deltaC, &status), 5.0, 1e-14);
  EXPECT_NEAR(convertCompound(9.0, deltaF, simpleCompound(nullptr, "degR"), &status), 9.0, 1e-14);
  // Between a difference and a point on a scale there is no conversion.
  EXPECT_EQ(convertCompound(5.0, deltaC, simpleCompound(nullptr, "degF"), &status), 0.0);
  EXPECT_EQ(status, UNITS_OFFSET_IN_COMPOUND);
  EXPECT_EQ(convertCompound(5.0, simpleCompound(nullptr, "degC"), deltaC, &status), 0.0);
  EXPECT_EQ(status, UNITS_OFFSET_IN_COMPOUND);
}

TEST(CompoundConversion, RefusalsAndTheLossRule) {
  int32_t status = -1;
  const CompoundUnit metrePerSecond = makeCompound({{nullptr, "m", 1}, {nullptr, "s", -1}});
  EXPECT_EQ(convertCompound(5.0, metrePerSecond, simpleCompound(nullptr, "m"), &status), 0.0);
  EXPECT_EQ(status, UNITS_INCOMPATIBLE);
  // Plane angle (slot 7) takes part in the comparison: rad/s is no hertz.
  const CompoundUnit radianPerSecond = makeCompound({{nullptr, "rad", 1}, {nullptr, "s", -1}});
  EXPECT_EQ(convertCompound(1.0, radianPerSecond, simpleCompound(nullptr, "Hz"), &status), 0.0);
  EXPECT_EQ(status, UNITS_INCOMPATIBLE);

  // Each case starts again from the good compound, so only one field is wrong at a time. One case
  // passes it as the target, since both ends are checked.
  CompoundUnit bad = metrePerSecond;
  bad.factors[1].exponent = 0;
  convertCompound(1.0, bad, metrePerSecond, &status);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
  bad = metrePerSecond;
  bad.factors[1].exponent = COMPOUND_EXPONENT_LIMIT + 1;
  convertCompound(1.0, metrePerSecond, bad, &status);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
  bad = metrePerSecond;
  bad.count = COMPOUND_FACTOR_LIMIT + 1;
  convertCompound(1.0, bad, metrePerSecond, &status);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
  bad = metrePerSecond;
  bad.factors[0].unit = UNIT_COUNT;
  convertCompound(1.0, bad, metrePerSecond, &status);
  EXPECT_EQ(status, UNITS_BAD_UNIT_INDEX);
  bad = metrePerSecond;
  bad.factors[0].prefix = -1;
  convertCompound(1.0, bad, metrePerSecond, &status);
  EXPECT_EQ(status, UNITS_BAD_PREFIX_INDEX);
  const CompoundUnit zeroNumber = makeCompound({{nullptr, "m", 1}, {nullptr, nullptr, -1}}, 0.0);
  convertCompound(1.0, zeroNumber, simpleCompound(nullptr, "m"), &status);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
  const CompoundUnit numberAbove = makeCompound({{nullptr, nullptr, 1}, {nullptr, "m", 1}}, 2.0);
  convertCompound(1.0, numberAbove, simpleCompound(nullptr, "m"), &status);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);

  // Not finite, or a nonzero value lost to zero or a subnormal.
  const CompoundUnit yottaMetrePerSecond = makeCompound({{"Y", "m", 1}, {nullptr, "s", -1}});
  const CompoundUnit yoctoMetrePerSecond = makeCompound({{"y", "m", 1}, {nullptr, "s", -1}});
  // 1e300 * 1e24 is 1e324, beyond the largest double of about 1.8e308, so the SI value is already
  // infinite although the input was fine.
  EXPECT_EQ(convertCompound(1e300, yottaMetrePerSecond, yoctoMetrePerSecond, &status), 0.0);
  EXPECT_EQ(status, UNITS_OUT_OF_RANGE);
  // 1e-300 * 1e-24 is 1e-324, less than half the smallest subnormal, and rounds to zero.
  EXPECT_EQ(convertCompound(1e-300, yoctoMetrePerSecond, yottaMetrePerSecond, &status), 0.0);
  EXPECT_EQ(status, UNITS_OUT_OF_RANGE);
  // Source and target are the same compound, so this also shows that the unchanged-value path does
  // not let a NaN through.
  EXPECT_EQ(convertCompound(std::numeric_limits<double>::quiet_NaN(), metrePerSecond, metrePerSecond, &status), 0.0);
  EXPECT_EQ(status, UNITS_OUT_OF_RANGE);
  // Zero is in range: only a nonzero value that ends as zero has lost something.
  EXPECT_EQ(convertCompound(0.0, yoctoMetrePerSecond, yottaMetrePerSecond, &status), 0.0);
  EXPECT_EQ(status, UNITS_OK);

  // A result, or a target's factor, outside the normal doubles is refused:
  // never a number that lost its digits on the way.
  const CompoundUnit metreJoule = makeCompound({{nullptr, "m", 9}, {nullptr, "J", 5}});
  // Nine times 1e-24 and five times 1e-21 multiply to 1e-216 * 1e-105 = 1e-321, with both
  // exponents within the limit. Well-formed compounds can thus still have a factor too small to
  // hold its digits.
  const CompoundUnit tinyFactor = makeCompound({{"y", "m", 9}, {"z", "J", 5}});  // 1e-321, subnormal
  // The first two rows divide by 1e24 and end at 1e-324 and 1e-314. The third ends near 1e21,
  // which looks harmless, so the target's factor must be checked as well as the result.
  const struct {
    double value;
    const CompoundUnit* from;
    const CompoundUnit* to;
  } lost[] = {
    {1e-300, &metrePerSecond, &yottaMetrePerSecond},  // the SI value normal, the result zero
    {1e-290, &metrePerSecond, &yottaMetrePerSecond},  // the result subnormal
    {1e-300, &metreJoule, &tinyFactor},               // a result in range from a subnormal factor
  };
  for (const auto& l : lost) {
    status = -1;
    EXPECT_EQ(convertCompound(l.value, *l.from, *l.to, &status), 0.0) << l.value;
    EXPECT_EQ(status, UNITS_OUT_OF_RANGE) << l.value;
  }
}

TEST(CompoundConversion, PureNumbersAndPercent) {
  int32_t status = -1;
  // No factors at all means the number one, as an empty product is 1.
  const CompoundUnit number = compoundOf(0, 0);
  EXPECT_EQ(number.count, 0);
  // Percent is one number factor of 100 below the line, so its factor is 1 / 100: 50 becomes 0.5,
  // and on the way back 0.25 / 0.01 is 25.
  const CompoundUnit percent = makeCompound({{nullptr, nullptr, -1}}, 100.0);
  EXPECT_EQ(bits(convertCompound(50.0, percent, number, &status)), bits(0.5));
  EXPECT_EQ(bits(convertCompound(0.25, number, percent, &status)), bits(25.0));
  // mm/m is a dimensionless compound too.
  const CompoundUnit millimetrePerMetre = makeCompound({{"m", "m", 1}, {nullptr, "m", -1}});
  // 5 mm/m is 0.005, which is 0.5 percent: the metres cancel in the dimension but the prefix stays
  // in the factor.
  EXPECT_EQ(bits(convertCompound(5.0, millimetrePerMetre, percent, &status)), bits(0.5));
  EXPECT_EQ(status, UNITS_OK);
}

TEST(CompoundUnitType, DimensionAndSameness) {
  const CompoundUnit wattPerMetreKelvin = makeCompound({{nullptr, "W", 1}, {nullptr, "m", -1}, {nullptr, "degK", -1}});
  const DimensionVector d = compoundDimension(wattPerMetreKelvin);
  // The watt is m^2 kg s^-3. Dividing by m and degK takes the first slot from 2 to 1 and sets the
  // fifth to -1.
  EXPECT_EQ(d, (DimensionVector{1, 1, -3, 0, -1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(compoundDimension(compoundOf(0, 0)), DimensionVector{});

  // Prefixes are compared by meaning: k and K are two spellings of one prefix, as are h and H.
  EXPECT_TRUE(sameCompound(makeCompound({{"k", "m", 1}}), makeCompound({{"K", "m", 1}})));
  EXPECT_TRUE(sameCompound(makeCompound({{"h", "Pa", 1}}), makeCompound({{"H", "Pa", 1}})));
  // Factors are compared place by place, so N*m and m*N differ although they convert one to one.
  // Sameness is stricter than having equal value.
  EXPECT_FALSE(sameCompound(makeCompound({{nullptr, "N", 1}, {nullptr, "m", 1}}), makeCompound({{nullptr, "m", 1}, {nullptr, "N", 1}})));
  EXPECT_FALSE(sameCompound(makeCompound({{nullptr, "m", 1}, {nullptr, nullptr, -1}}, 100.0),
                            makeCompound({{nullptr, "m", 1}, {nullptr, nullptr, -1}}, 10.0)));
  CompoundUnit aliased = makeCompound({{"k", "W", 1}, {nullptr, "h", 1}});
  // The alias does not count: a compound that carries one is still the same as its factors written
  // out.
  aliased.alias = 1;
  EXPECT_TRUE(sameCompound(aliased, makeCompound({{"k", "W", 1}, {nullptr, "h", 1}})));
  // The interval flag does count. Otherwise a temperature difference would pass unchanged as a
  // point on the scale.
  EXPECT_FALSE(sameCompound(makeCompound({{nullptr, "degC", 1}}, 1.0, COMPOUND_INTERVAL), simpleCompound(nullptr, "degC")));
}

TEST(CompoundUnitType, AliasRowsStandForTheirCompounds) {
  // A row's id equals its position, so an alias number can serve directly as an index into the
  // table.
  for (int32_t i = 0; i < ALIAS_COUNT; ++i) EXPECT_EQ(aliasTable[i].id, i);
  int32_t status = -1;
  // cfm is ft^3/min and gpm gal/min; % and ppm are numbers.
  const UnitAlias& cfm = aliasTable[2];
  EXPECT_STREQ(cfm.symbol, "cfm");
  // Starts zeroed, so alias and flags are 0 and the places beyond count hold no stray factors.
  CompoundUnit c{};
  c.count = cfm.count;
  c.number = cfm.number;
  for (int32_t i = 0; i < cfm.count; ++i) c.factors[i] = cfm.factors[i];
  EXPECT_EQ(bits(convertCompound(1.0, c, makeCompound({{nullptr, "m", 3}, {nullptr, "h", -1}}), &status)), bits(1.6990107955200004));
  EXPECT_STREQ(aliasTable[4].symbol, "%");
  EXPECT_EQ(aliasTable[4].number, 100.0);
  // ppm follows the percent pattern with a million below the line.
  EXPECT_EQ(aliasTable[5].number, 1e6);
}

// The coherent SI unit of a dimension: base units in slot order, positive
// exponents first; the pure number for dimension one; at most six factors,
// so that a dimension with more converts to nothing rather than wrongly.
TEST(CompoundConversion, CoherentCompoundOfADimension) {
  const CompoundUnit watt = coherentCompound(unitTable[unitBySymbol("W")].dimensions);
  // The kilogram appears as prefix k on g, because the gram is the catalogue's unit and the
  // kilogram the SI base.
  EXPECT_TRUE(sameCompound(watt, makeCompound({{nullptr, "m", 2}, {"k", "g", 1}, {nullptr, "s", -3}})));
  int32_t status = -1;
  // A coherent compound has the factor 1, so 2.5 kW comes out as plain 2500.
  EXPECT_EQ(convertCompound(2.5, compoundOf(prefixBySymbol("k"), unitBySymbol("W")), watt, &status), 2500.0);
  EXPECT_EQ(status, UNITS_OK);

  const CompoundUnit conductivity = coherentCompound(compoundDimension(
      makeCompound({{nullptr, "W", 1}, {nullptr, "m", -1}, {nullptr, "degK", -1}})));
  EXPECT_TRUE(sameCompound(conductivity,
                           makeCompound({{nullptr, "m", 1}, {"k", "g", 1}, {nullptr, "s", -3}, {nullptr, "degK", -1}})));

  EXPECT_EQ(coherentCompound(DimensionVector{}).count, 0);
  // Plane angle has a slot of its own, so the radian gives one factor and not the empty pure
  // number.
  EXPECT_EQ(coherentCompound(unitTable[unitBySymbol("rad")].dimensions).count, 1);

  DimensionVector seven{};
  // One slot more than a compound has room for: the result stops at six factors and one dimension
  // is missing from it.
  for (int32_t slot = 0; slot < 7; ++slot) seven[slot] = 1;
  const CompoundUnit six = coherentCompound(seven);
  EXPECT_EQ(six.count, COMPOUND_FACTOR_LIMIT);
  // The shortened compound is still well formed, and its own dimension leads back to one it
  // converts to.
  convertCompound(1.0, six, coherentCompound(compoundDimension(six)), &status);
  EXPECT_EQ(status, UNITS_OK);
  const CompoundUnit sevenOne = makeCompound({{nullptr, "m", 1}});
  // A plain metre shares only the length slot with the six factors, so the conversion is refused.
  convertCompound(1.0, sevenOne, six, &status);
  EXPECT_EQ(status, UNITS_INCOMPATIBLE);
}

}  // namespace
