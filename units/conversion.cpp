// SPDX-License-Identifier: MIT
// Index checks, dimension tests, conversion, formatting and lookup by symbol
// over the catalogues. Nothing here keeps state or allocates.
#include "units/units.h"
#include "units/compounds.h"
#include "units/defined_units.h"
#include "units/text_util.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

using mensuro::detail::unitRow;

bool isValidUnit(int32_t unit, bool allowNone) {
  return unit >= (allowNone ? 0 : 1) && unit < mensuro::detail::rowCount();
}

bool isValidPrefix(int32_t prefix, bool allowNone) {
  return prefix >= (allowNone ? 0 : 1) && prefix < PREFIX_COUNT;
}

bool isValidUnitSpec(int32_t prefix, int32_t unit) {
  return isValidPrefix(prefix, true) && isValidUnit(unit, false);
}

// The slots every comparison of dimensions reads: the seven base quantities
// and the reserved slot, which is 0 in every row today (units/catalogue.cpp
// checks it) and so can never make two units of one dimension differ, or a
// unit pass as dimensionless, unnoticed once it means something.
constexpr DimensionSlot baseSlots[] = {
  DIMENSION_LENGTH, DIMENSION_MASS, DIMENSION_TIME, DIMENSION_CURRENT,
  DIMENSION_TEMPERATURE, DIMENSION_AMOUNT, DIMENSION_LUMINOUS_INTENSITY,
  DIMENSION_RESERVED,
};
// The slots that a comparison with angles reads besides.
constexpr DimensionSlot angleSlots[] = {DIMENSION_PLANE_ANGLE, DIMENSION_SOLID_ANGLE};

// The base slots only: plane and solid angles count as dimensionless.
bool isDimensionless(int32_t unit) {
  if (!isValidUnit(unit, true)) return false;
  const DimensionVector& d = unitRow(unit).dimensions;
  for (const DimensionSlot slot : baseSlots)
    if (d[slot] != 0) return false;
  return true;
}

// The base slots, and the angles' with includeAngles.
bool sameDimension(int32_t unitA, int32_t unitB, bool includeAngles) {
  if (!isValidUnit(unitA, true) || !isValidUnit(unitB, true)) return false;
  const DimensionVector& a = unitRow(unitA).dimensions;
  const DimensionVector& b = unitRow(unitB).dimensions;
  for (const DimensionSlot slot : baseSlots)
    if (a[slot] != b[slot]) return false;
  if (includeAngles)
    for (const DimensionSlot slot : angleSlots)
      if (a[slot] != b[slot]) return false;
  return true;
}

// Six steps, each rounded to a double (the library is built without
// floating-point contraction so that no two steps fuse). Offsets belong to
// their unit's own steps: the SI value of F degF is (F + 459.67) * 5/9.
// Equal or related pairs take no shortcut.
double convertUnits(double value, int32_t fromPrefix, int32_t fromUnit,
                    int32_t toPrefix, int32_t toUnit, int32_t* status) {
  int32_t code = UNITS_OK;
  if (!isValidUnit(fromUnit, false) || !isValidUnit(toUnit, false)) code = UNITS_BAD_UNIT_INDEX;
  if (!isValidPrefix(fromPrefix, true) || !isValidPrefix(toPrefix, true)) code = UNITS_BAD_PREFIX_INDEX;
  // Both indices are valid here: every slot compared, as sameDimension with
  // angles compares them.
  if (code == UNITS_OK &&
      !mensuro::detail::sameSlots(mensuro::detail::unitRow(fromUnit).dimensions, mensuro::detail::unitRow(toUnit).dimensions))
    code = UNITS_INCOMPATIBLE;
  if (code != UNITS_OK) {
    if (status) *status = code;
    return 0.0;
  }

  double v = value * prefixTable[fromPrefix].factor;
  v = v + unitRow(fromUnit).offset;
  v = v * unitRow(fromUnit).factor;
  v = v / unitRow(toUnit).factor;
  v = v - unitRow(toUnit).offset;
  v = v / prefixTable[toPrefix].factor;
  if (status) *status = UNITS_OK;
  return v;
}

// Every write is bounded by the room; the result says whether the whole text fit.
bool formatUnits(int32_t prefix, int32_t unit, char* buffer, int32_t position, int32_t size, bool longForm) {
  if (buffer == nullptr || position < 0 || position >= size) return false;
  char* out = buffer + position;
  const std::size_t room = static_cast<std::size_t>(size - position);
  if (!isValidPrefix(prefix, true) || !isValidUnit(unit, true)) {
    out[0] = '\0';
    return false;
  }
  const char* unitText = longForm ? unitRow(unit).longName : unitRow(unit).symbol;
  const char* prefixText = prefix == 0 ? "" : longForm ? prefixTable[prefix].longName : prefixTable[prefix].symbol;
  // As snprintf writes it: what fits of the prefix and the unit, then the NUL.
  const std::size_t prefixLength = std::strlen(prefixText);
  const std::size_t unitLength = std::strlen(unitText);
  const std::size_t first = std::min(prefixLength, room - 1);
  const std::size_t second = std::min(unitLength, room - 1 - first);
  std::memcpy(out, prefixText, first);
  std::memcpy(out + first, unitText, second);
  out[first + second] = '\0';
  return prefixLength + unitLength < room;
}

void formatUnits(int32_t prefix, int32_t unit, char* buffer, int32_t position, bool longForm) {
  const int32_t room = longForm ? UNITS_LONG_FORM_SIZE : UNITS_SHORT_FORM_SIZE;
  if (position < 0 || position > INT32_MAX - room) return;
  formatUnits(prefix, unit, buffer, position, position + room, longForm);
}

// Row 0 of each catalogue is never a name.
int32_t unitBySymbol(const char* symbol) {
  if (symbol == nullptr) return 0;
  for (int32_t unit = 1; unit < mensuro::detail::rowCount(); ++unit)
    if (std::strcmp(unitRow(unit).symbol, symbol) == 0) return unit;
  return 0;
}

int32_t prefixBySymbol(const char* symbol) {
  if (symbol == nullptr) return 0;
  for (int32_t prefix = 1; prefix < PREFIX_COUNT; ++prefix)
    if (std::strcmp(prefixTable[prefix].symbol, symbol) == 0) return prefix;
  return 0;
}

// ---------------------------------------------------------------------------
// The one rule for a conversion that loses the number

namespace {

// Whether converting value gave a result that no longer stands for it: not
// finite, or, with no offset taking part, a nonzero value that became zero or
// subnormal in one of convertUnits' steps. Without offsets those steps are
// two products and two quotients (the offsets add 0.0, which changes no
// nonzero value), so each partial result is checked as it is computed there.
bool losesTheNumber(double value, int32_t fromPrefix, int32_t fromUnit, int32_t toUnit, double result) {
  if (!std::isfinite(result)) return true;
  if (mensuro::detail::hasOffset(fromUnit) || mensuro::detail::hasOffset(toUnit)) return false;
  if (value == 0.0) return false;
  double v = value * prefixTable[fromPrefix].factor;
  if (!std::isnormal(v)) return true;
  v = v * unitRow(fromUnit).factor;
  if (!std::isnormal(v)) return true;
  v = v / unitRow(toUnit).factor;
  if (!std::isnormal(v)) return true;
  return !std::isnormal(result);
}

}  // namespace

// The one rule for a conversion that loses the number, which every reader of
// quantities uses; convertCompound takes it for two simple units.
double convertQuantity(double value, int32_t fromPrefix, int32_t fromUnit, int32_t toPrefix, int32_t toUnit,
                       int32_t* status) {
  int32_t code = UNITS_OK;
  const double result = convertUnits(value, fromPrefix, fromUnit, toPrefix, toUnit, &code);
  if (code == UNITS_OK && losesTheNumber(value, fromPrefix, fromUnit, toUnit, result)) code = UNITS_OUT_OF_RANGE;
  if (status) *status = code;
  return code == UNITS_OK ? result : 0.0;
}
