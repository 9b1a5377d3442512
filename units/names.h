// SPDX-License-Identifier: MIT
// Unit names and SI symbols, read where the catalogue's symbols find no
// unit: the hook parseUnits calls. Internal to the unit system; not
// installed.
#ifndef MENSURO_UNITS_NAMES_H
#define MENSURO_UNITS_NAMES_H

#include <cstddef>
#include <cstdint>

#include "units/units.h"

namespace mensuro {
namespace detail {

// Reads text, with optional whitespace around, as a unit's long name or an
// SI symbol (the rules beside siSymbolTable and prefixNameTable in units.h),
// of requiredUnit's dimension (angles included) or of any when it is 0.
// True with the prefixed unit in spec when it reads; false, spec untouched,
// otherwise. Allocates nothing and needs no unitsInit.
bool readUnitName(const char* text, int32_t requiredUnit, UnitSpec* spec);

// The reading by name readUnitName gives the n bytes at text (no
// whitespace around them) in each catalogue dimension, for every dimension
// at once. read has bit rank set for each rank (dimensionClasses,
// units/patterns.h) already read, which is passed over; for each other
// rank with a reading by name, the first reading of that dimension goes to
// readings[rank] (DIMENSION_RANK_LIMIT entries) and its bit is set. Returns the
// bits.
uint64_t readNamesByDimension(const char* text, std::size_t n, uint64_t read, UnitSpec* readings);

// Where parseUnits' symbols refuse a text with code (UNITS_NO_MATCH or
// UNITS_BAD_PREFIX) and refusal, its reading by name with UNITS_OK, once
// unitsInit has run; otherwise the refusal and its code. The text is the
// length bytes at trimmed, the whitespace around it already cut off by
// parseUnits, so that it is not trimmed a second time. The code goes to
// status where that is not null.
UnitSpec nameOrRefusal(const char* trimmed, std::size_t length, int32_t requiredUnit, UnitSpec refusal,
                       int32_t code, int32_t* status);

}  // namespace detail
}  // namespace mensuro

#endif
