// SPDX-License-Identifier: MIT
// Small constant-expression helpers over texts and dimensions that the unit
// system's sources share: whitespace as recognition takes it, comparison,
// length and ASCII lower case of NUL-terminated texts, and the comparison
// of two dimensions slot by slot. Usable where the build checks the
// catalogues. Internal to the unit system and its tests; not installed.
#ifndef MENSURO_UNITS_TEXT_UTIL_H
#define MENSURO_UNITS_TEXT_UTIL_H

#include <cstdint>

#include "units/units.h"

namespace mensuro {
namespace detail {

// The characters that "\s" stands for in the recognition patterns: the
// space and \t \n \v \f \r, which are 9 to 13. Recognition trims them off a
// text, and the name reading and the quantity reader take them as
// whitespace alike.
constexpr bool isPatternSpace(char c) {
  return (c == ' ') | (static_cast<unsigned char>(c - '\t') < 5);
}

// Whether two NUL-terminated texts are the same.
constexpr bool sameText(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// A character in ASCII lower case.
constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The length of a NUL-terminated text.
constexpr int32_t textLength(const char* text) {
  int32_t n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

// Whether two dimensions agree in every slot, DIMENSION_LENGTH to
// DIMENSION_SOLID_ANGLE and DIMENSION_RESERVED (0 in every row), as
// convertCompound and sameDimension with angles compare them.
constexpr bool sameSlots(const DimensionVector& a, const DimensionVector& b) {
  constexpr DimensionSlot slots[] = {
    DIMENSION_LENGTH, DIMENSION_MASS, DIMENSION_TIME, DIMENSION_CURRENT,
    DIMENSION_TEMPERATURE, DIMENSION_AMOUNT, DIMENSION_LUMINOUS_INTENSITY,
    DIMENSION_PLANE_ANGLE, DIMENSION_SOLID_ANGLE, DIMENSION_RESERVED,
  };
  for (const DimensionSlot slot : slots)
    if (a[slot] != b[slot]) return false;
  return true;
}

// Whether two dimensions agree in the slots that name a quantity,
// DIMENSION_LENGTH to DIMENSION_SOLID_ANGLE, leaving DIMENSION_RESERVED
// out: a unit system's rule is keyed by these, so that a program's rule
// keeps finding its rows whatever the reserved slot comes to mean.
constexpr bool sameQuantitySlots(const DimensionVector& a, const DimensionVector& b) {
  constexpr DimensionSlot slots[] = {
    DIMENSION_LENGTH, DIMENSION_MASS, DIMENSION_TIME, DIMENSION_CURRENT,
    DIMENSION_TEMPERATURE, DIMENSION_AMOUNT, DIMENSION_LUMINOUS_INTENSITY,
    DIMENSION_PLANE_ANGLE, DIMENSION_SOLID_ANGLE,
  };
  for (const DimensionSlot slot : slots)
    if (a[slot] != b[slot]) return false;
  return true;
}

}  // namespace detail
}  // namespace mensuro

#endif
