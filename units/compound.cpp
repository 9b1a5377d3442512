// SPDX-License-Identifier: MIT
// Compound units: the alias table, the small operations on a CompoundUnit
// (compoundOf, compoundDimension, sameCompound) and convertCompound, which
// converts between two compounds of one dimension in the two rounded steps
// of their factors, or exactly as convertUnits does between two simple
// units. Nothing here keeps state or allocates.
#include "units/units.h"
#include "units/compound_text.h"
#include "units/rows.h"

#include <cmath>
#include <cstring>
#include <cstdint>

// The aliases, from their lines in units/rows.h: names that stand for a
// compound. Rows are only appended: CompoundUnit::alias stores their
// indices.
#define MENSURO_ALIAS_RECORD(name, symbol, prefixable, factors, number, ...) \
  {mensuro::detail::ALIAS_##name, symbol, prefixable, aliasFactorCount(MENSURO_FACTORS factors), MENSURO_FACTORS factors, number},
namespace {
using namespace mensuro::detail;
// The factors in use: those before the first unused one.
constexpr int32_t aliasFactorCount(const UnitFactor (&factors)[3]) {
  int32_t n = 0;
  while (n < 3 && factors[n].exponent != 0) ++n;
  return n;
}
}  // namespace
const UnitAlias aliasTable[ALIAS_COUNT] = {
  {0, "", 0, 0, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1.0},
  MENSURO_ALIAS_ROWS(MENSURO_ALIAS_RECORD)
};
#undef MENSURO_ALIAS_RECORD

int32_t aliasCount() { return ALIAS_COUNT; }


using mensuro::detail::hasOffset;
using mensuro::detail::isNumberFactor;
using mensuro::detail::isSimple;

namespace {

// The slots two compounds must agree in to convert: every one, the base
// quantities, plane and solid angle, and the reserved slot (0 in every row
// today, units/catalogue.cpp checks it).
constexpr DimensionSlot comparedSlots[] = {
  DIMENSION_LENGTH, DIMENSION_MASS, DIMENSION_TIME, DIMENSION_CURRENT,
  DIMENSION_TEMPERATURE, DIMENSION_AMOUNT, DIMENSION_LUMINOUS_INTENSITY,
  DIMENSION_PLANE_ANGLE, DIMENSION_SOLID_ANGLE, DIMENSION_RESERVED,
};
static_assert(sizeof comparedSlots / sizeof comparedSlots[0] == DIMENSION_SLOTS, "a slot convertCompound does not compare");

// The first refusal a compound's own fields earn, UNITS_OK when it is one a
// conversion can take: indices inside the catalogues, a count and exponents
// in their bounds, and at most one number factor, in the denominator, with a
// finite positive value.
int32_t checkCompound(const CompoundUnit& c) {
  if (c.count < 0 || c.count > COMPOUND_FACTOR_LIMIT) return UNITS_NOT_A_UNIT;
  if ((c.flags & ~COMPOUND_INTERVAL) != 0) return UNITS_NOT_A_UNIT;
  int32_t numbers = 0;
  for (int32_t i = 0; i < c.count; ++i) {
    const UnitFactor& f = c.factors[i];
    if (f.exponent == 0 || f.exponent > COMPOUND_EXPONENT_LIMIT || f.exponent < -COMPOUND_EXPONENT_LIMIT)
      return UNITS_NOT_A_UNIT;
    if (isNumberFactor(f)) {
      if (f.prefix != 0 || f.exponent > 0 || ++numbers > 1) return UNITS_NOT_A_UNIT;
      if (!std::isfinite(c.number) || !(c.number > 0.0)) return UNITS_NOT_A_UNIT;
      continue;
    }
    if (!isValidUnit(f.unit, false)) return UNITS_BAD_UNIT_INDEX;
    if (!isValidPrefix(f.prefix, true)) return UNITS_BAD_PREFIX_INDEX;
  }
  return UNITS_OK;
}

// A compound whose one factor is an offset unit to the first power: a point
// on a temperature scale, or with COMPOUND_INTERVAL a difference on it.
bool isLoneOffsetUnit(const CompoundUnit& c) {
  return c.count == 1 && c.factors[0].exponent == 1 && !isNumberFactor(c.factors[0]) &&
         hasOffset(c.factors[0].unit);
}

bool isInterval(const CompoundUnit& c) {
  return isLoneOffsetUnit(c) && (c.flags & COMPOUND_INTERVAL) != 0;
}

bool lostToZeroOrSubnormal(double value, double result) {
  return value != 0.0 && !std::isnormal(result);
}

}  // namespace

// Each multiplication or division rounded in stored order: a factor is the
// same double every time.
double mensuro::detail::compoundFactor(const CompoundUnit& c) {
  double factor = 1.0;
  for (int32_t i = 0; i < c.count; ++i) {
    const UnitFactor& f = c.factors[i];
    const double prefixFactor = prefixTable[f.prefix].factor;
    const double unitFactor = f.unit == 0 ? c.number : unitTable[f.unit].factor;
    const int32_t times = f.exponent < 0 ? -f.exponent : f.exponent;
    for (int32_t k = 0; k < times; ++k) {
      if (f.exponent > 0) {
        factor = factor * prefixFactor;
        factor = factor * unitFactor;
      } else {
        factor = factor / prefixFactor;
        factor = factor / unitFactor;
      }
    }
  }
  return factor;
}

CompoundUnit compoundOf(int32_t prefix, int32_t unit) {
  CompoundUnit c{};
  c.number = 1.0;
  if (unit == 0) return c;
  c.count = 1;
  c.factors[0] = UnitFactor{prefix, unit, 1};
  return c;
}

DimensionVector compoundDimension(const CompoundUnit& unit) {
  DimensionVector sum{};
  const int32_t count = unit.count < 0 ? 0 : unit.count > COMPOUND_FACTOR_LIMIT ? COMPOUND_FACTOR_LIMIT : unit.count;
  for (int32_t i = 0; i < count; ++i) {
    const UnitFactor& f = unit.factors[i];
    // The number factor (unit 0) and indices outside the catalogue add nothing.
    if (f.unit <= 0 || f.unit >= UNIT_COUNT) continue;
    const DimensionVector& d = unitTable[f.unit].dimensions;
    for (int32_t slot = 0; slot < DIMENSION_SLOTS; ++slot) sum[slot] += f.exponent * d[slot];
  }
  return sum;
}

CompoundUnit coherentCompound(const DimensionVector& dimension) {
  // The base unit of each of the nine compared slots, DIMENSION_LENGTH to
  // DIMENSION_SOLID_ANGLE, by prefix and unit symbol.
  constexpr struct {
    const char* prefix;
    const char* unit;
  } bases[] = {{"", "m"}, {"k", "g"}, {"", "s"}, {"", "A"}, {"", "degK"}, {"", "mol"}, {"", "cd"}, {"", "rad"}, {"", "sr"}};
  CompoundUnit c = compoundOf(0, 0);
  for (const bool positive : {true, false}) {
    for (int32_t slot = 0; slot < static_cast<int32_t>(sizeof bases / sizeof bases[0]); ++slot) {
      const int32_t exponent = dimension[slot];
      if (exponent == 0 || (exponent > 0) != positive || c.count == COMPOUND_FACTOR_LIMIT) continue;
      c.factors[c.count++] = UnitFactor{prefixBySymbol(bases[slot].prefix), unitBySymbol(bases[slot].unit), exponent};
    }
  }
  return c;
}

bool sameCompound(const CompoundUnit& a, const CompoundUnit& b) {
  if (a.count != b.count || a.count < 0 || a.count > COMPOUND_FACTOR_LIMIT) return false;
  if ((a.flags & COMPOUND_INTERVAL) != (b.flags & COMPOUND_INTERVAL)) return false;
  for (int32_t i = 0; i < a.count; ++i) {
    const UnitFactor& fa = a.factors[i];
    const UnitFactor& fb = b.factors[i];
    if (fa.unit != fb.unit || fa.exponent != fb.exponent) return false;
    if (isNumberFactor(fa)) {
      if (a.number != b.number) return false;
      continue;
    }
    if (!isValidPrefix(fa.prefix, true) || !isValidPrefix(fb.prefix, true)) return fa.prefix == fb.prefix;
    if (prefixTable[fa.prefix].factor != prefixTable[fb.prefix].factor) return false;
  }
  return true;
}

double convertCompound(double value, const CompoundUnit& from, const CompoundUnit& to, int32_t* status) {
  int32_t code = checkCompound(from);
  if (code == UNITS_OK) code = checkCompound(to);
  if (code == UNITS_OK) {
    const DimensionVector a = compoundDimension(from);
    const DimensionVector b = compoundDimension(to);
    for (const DimensionSlot slot : comparedSlots)
      if (a[slot] != b[slot]) code = UNITS_INCOMPATIBLE;
  }
  if (code != UNITS_OK) {
    if (status) *status = code;
    return 0.0;
  }
  if (sameCompound(from, to)) {
    if (!std::isfinite(value)) code = UNITS_OUT_OF_RANGE;
    if (status) *status = code;
    return code == UNITS_OK ? value : 0.0;
  }
  if (isSimple(from) && isSimple(to)) {
    const UnitFactor& f = from.factors[0];
    const UnitFactor& t = to.factors[0];
    return convertQuantity(value, f.prefix, f.unit, t.prefix, t.unit, status);
  }
  // A point on a temperature scale converts only to and from simple units
  // (above); a difference only to and from differences and units without an
  // offset. Inside any larger compound an offset unit counts by its factor.
  const bool fromPoint = isLoneOffsetUnit(from) && !isInterval(from);
  const bool toPoint = isLoneOffsetUnit(to) && !isInterval(to);
  if (fromPoint || toPoint) {
    if (status) *status = UNITS_OFFSET_IN_COMPOUND;
    return 0.0;
  }
  const double fromFactor = mensuro::detail::compoundFactor(from);
  const double toFactor = mensuro::detail::compoundFactor(to);
  if (!std::isnormal(fromFactor) || !std::isnormal(toFactor)) {
    if (status) *status = UNITS_OUT_OF_RANGE;
    return 0.0;
  }
  const double si = value * fromFactor;
  const double result = si / toFactor;
  if (!std::isfinite(result) || lostToZeroOrSubnormal(value, si) || lostToZeroOrSubnormal(value, result)) {
    if (status) *status = UNITS_OUT_OF_RANGE;
    return 0.0;
  }
  if (status) *status = UNITS_OK;
  return result;
}
