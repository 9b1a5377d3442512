// Lookups by symbol for the unit-system tests, so that cases read as text.
#ifndef MENSURO_TESTS_UNITS_SUPPORT_H
#define MENSURO_TESTS_UNITS_SUPPORT_H

#include <cstring>
#include <ostream>

#include "units/units.h"

// The unit index of a symbol, 0 for null, -1 when there is none.
inline int32_t unitOf(const char* symbol) {
  if (symbol == nullptr) return 0;
  for (int32_t i = 1; i < UNIT_COUNT; ++i)
    if (std::strcmp(unitTable[i].symbol, symbol) == 0) return i;
  return -1;
}

// The prefix index of a symbol, 0 for null, -1 when there is none.
inline int32_t prefixOf(const char* symbol) {
  if (symbol == nullptr) return 0;
  for (int32_t j = 1; j < PREFIX_COUNT; ++j)
    if (std::strcmp(prefixTable[j].symbol, symbol) == 0) return j;
  return -1;
}

inline std::ostream& operator<<(std::ostream& out, const UnitSpec& spec) {
  return out << "(" << spec.prefix << ", " << spec.unit << ")";
}

#endif
