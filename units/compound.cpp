// SPDX-License-Identifier: MIT
// Compound units: the alias table, the small operations on a CompoundUnit
// (compoundOf, compoundDimension, sameCompound) and convertCompound, which
// converts between two compounds of one dimension in the two rounded steps
// of their factors, or exactly as convertUnits does between two simple
// units. Nothing here keeps state or allocates.
#include "units/units.h"
#include "units/compounds.h"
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

// One prefixed unit, prefixes compared by their factor (k and K are one).
bool samePrefixedUnit(const UnitFactor& a, const UnitFactor& b) {
  return a.unit == b.unit && prefixTable[a.prefix].factor == prefixTable[b.prefix].factor;
}

}  // namespace

// The fields in the order a refusal names them; a factor's exponent is
// compared with the bound without negating it, so that INT32_MIN is refused
// like any other.
int32_t checkCompound(const CompoundUnit& c) {
  if (c.count < 0 || c.count > COMPOUND_FACTOR_LIMIT) return UNITS_NOT_A_UNIT;
  if ((c.flags & ~COMPOUND_INTERVAL) != 0) return UNITS_NOT_A_UNIT;
  if (c.alias < 0 || c.alias >= ALIAS_COUNT) return UNITS_NOT_A_UNIT;
  int32_t numbers = 0;
  bool negativeSeen = false;
  for (int32_t i = 0; i < c.count; ++i) {
    const UnitFactor& f = c.factors[i];
    if (f.exponent == 0 || f.exponent > COMPOUND_EXPONENT_LIMIT || f.exponent < -COMPOUND_EXPONENT_LIMIT)
      return UNITS_NOT_A_UNIT;
    if (f.exponent > 0 && negativeSeen) return UNITS_NOT_A_UNIT;
    negativeSeen = negativeSeen || f.exponent < 0;
    if (isNumberFactor(f)) {
      if (f.prefix != 0 || f.exponent != -1 || ++numbers > 1) return UNITS_NOT_A_UNIT;
      if (!std::isfinite(c.number) || !(c.number > 0.0)) return UNITS_NOT_A_UNIT;
      if (!std::isnormal(c.number)) return UNITS_OUT_OF_RANGE;
      continue;
    }
    if (f.unit < 1 || f.unit >= rowCount()) return UNITS_BAD_UNIT_INDEX;
    if (f.prefix < 0 || f.prefix >= PREFIX_COUNT) return UNITS_BAD_PREFIX_INDEX;
    for (int32_t j = 0; j < i; ++j)
      if (c.factors[j].unit == f.unit && samePrefixedUnit(c.factors[j], f)) return UNITS_NOT_A_UNIT;
  }
  // A difference is one of temperatures: a lone offset unit.
  if ((c.flags & COMPOUND_INTERVAL) != 0 && !isLoneOffsetUnit(c)) return UNITS_NOT_A_UNIT;
  return UNITS_OK;
}


// Each multiplication or division rounded in stored order: a factor is the
// same double every time.
double mensuro::detail::compoundFactor(const CompoundUnit& c) {
  double factor = 1.0;
  for (int32_t i = 0; i < c.count; ++i) {
    const UnitFactor& f = c.factors[i];
    const double prefixFactor = prefixTable[f.prefix].factor;
    const double unitFactor = f.unit == 0 ? c.number : unitRow(f.unit).factor;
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

// Each exponent is at most COMPOUND_EXPONENT_LIMIT and each row's at most a
// few, so no sum can overflow.
DimensionVector mensuro::detail::dimensionOfCompound(const CompoundUnit& unit) {
  DimensionVector sum{};
  for (int32_t i = 0; i < unit.count; ++i) {
    const UnitFactor& f = unit.factors[i];
    if (isNumberFactor(f)) continue;
    const DimensionVector& d = unitRow(f.unit).dimensions;
    for (int32_t slot = 0; slot < DIMENSION_SLOTS; ++slot) sum[slot] += f.exponent * d[slot];
  }
  return sum;
}

DimensionVector compoundDimension(const CompoundUnit& unit) {
  if (checkCompound(unit) != UNITS_OK) return DimensionVector{};
  return mensuro::detail::dimensionOfCompound(unit);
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

bool mensuro::detail::sameFactors(const CompoundUnit& a, const CompoundUnit& b) {
  if (a.count != b.count) return false;
  if ((a.flags & COMPOUND_INTERVAL) != (b.flags & COMPOUND_INTERVAL)) return false;
  for (int32_t i = 0; i < a.count; ++i) {
    const UnitFactor& fa = a.factors[i];
    const UnitFactor& fb = b.factors[i];
    if (fa.unit != fb.unit || fa.exponent != fb.exponent) return false;
    if (isNumberFactor(fa)) {
      if (a.number != b.number) return false;
      continue;
    }
    if (prefixTable[fa.prefix].factor != prefixTable[fb.prefix].factor) return false;
  }
  return true;
}

bool sameCompound(const CompoundUnit& a, const CompoundUnit& b) {
  return checkCompound(a) == UNITS_OK && checkCompound(b) == UNITS_OK && mensuro::detail::sameFactors(a, b);
}

double convertCompound(double value, const CompoundUnit& from, const CompoundUnit& to, int32_t* status) {
  int32_t code = checkCompound(from);
  if (code == UNITS_OK) code = checkCompound(to);
  if (code == UNITS_OK) {
    const DimensionVector a = mensuro::detail::dimensionOfCompound(from);
    const DimensionVector b = mensuro::detail::dimensionOfCompound(to);
    for (const DimensionSlot slot : comparedSlots)
      if (a[slot] != b[slot]) code = UNITS_INCOMPATIBLE;
  }
  if (code != UNITS_OK) {
    if (status) *status = code;
    return 0.0;
  }
  if (mensuro::detail::sameFactors(from, to)) {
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
