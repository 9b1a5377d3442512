// SPDX-License-Identifier: MIT
// The rows of the units a program defines (unitsDefine), after the
// catalogue's: defined unit i has the index UNIT_COUNT + i. Internal, not
// installed.
#ifndef MENSURO_UNITS_DEFINED_UNITS_H
#define MENSURO_UNITS_DEFINED_UNITS_H

#include <cstdint>

#include "units/units.h"

namespace mensuro {
namespace detail {

struct DefinedUnit {
  UnitRecord record;
  bool prefixes;              // whether the unit takes the catalogue's prefixes
};

struct DefinedUnits {
  int32_t count;
  DefinedUnit rows[UNITS_DEFINED_LIMIT];
};

// Filled only by unitsDefine, before unitsInit; read-only afterwards.
extern DefinedUnits definedUnits;

// The row of a unit index, built in or defined; null outside 0..unitCount() - 1.
inline const UnitRecord* rowOf(int32_t unit) {
  if (unit >= 0 && unit < UNIT_COUNT) return &unitTable[unit];
  const int32_t d = unit - UNIT_COUNT;
  if (d >= 0 && d < definedUnits.count) return &definedUnits.rows[d].record;
  return nullptr;
}

// The rows there are, built in and defined: unitCount(), inline for the
// library's own checks of an index.
inline int32_t rowCount() { return UNIT_COUNT + definedUnits.count; }

// The row of a valid unit index (0..unitCount() - 1), built in or defined:
// the library's runtime reads of a row go through it.
inline const UnitRecord& unitRow(int32_t unit) {
  return unit < UNIT_COUNT ? unitTable[unit] : definedUnits.rows[unit - UNIT_COUNT].record;
}

// Whether a unit takes prefixes: every catalogue row does.
inline bool takesPrefixes(int32_t unit) {
  const int32_t d = unit - UNIT_COUNT;
  return d < 0 || d >= definedUnits.count || definedUnits.rows[d].prefixes;
}

// Recognition's side of unitsDefine (units/recognition.cpp).
// True once unitsInit has run.
bool unitsInitialised();
// Makes the readers read the catalogue (and the units defined so far) while
// definitions are read, before unitsInit; stopReadingDefinitions ends it, so
// that every text is refused again until unitsInit.
void startReadingDefinitions();
void stopReadingDefinitions();
// Makes the defined unit with this index readable by its symbol and long
// name: its patterns compiled, its symbol and name in the indices the scans
// read, its dimension ranked. False, with nothing entered, where a pattern
// does not compile or its dimension would be one more than
// DIMENSION_RANK_LIMIT.
bool enterDefinedUnit(int32_t unit);
// Takes every defined unit from count on out of recognition and the rows.
void withdrawDefinedUnits(int32_t count);

}  // namespace detail
}  // namespace mensuro

#endif
