// SPDX-License-Identifier: MIT
// Unit names and SI symbols, read where the catalogue's symbols find no
// unit: the hook parseUnits calls. Internal to the unit system; not
// installed.
#ifndef MENSURO_UNITS_NAMES_H
#define MENSURO_UNITS_NAMES_H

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

}  // namespace detail
}  // namespace mensuro

#endif
