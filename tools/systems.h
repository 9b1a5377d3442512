// SPDX-License-Identifier: MIT
// mensuro-units systems: the rules of the unit system's built-in unit
// systems (builtinUnitSchema), read from the library as it is built, for a
// terminal and as a section of the units reference. Internal to the
// program.
#ifndef MENSURO_TOOLS_SYSTEMS_H
#define MENSURO_TOOLS_SYSTEMS_H

#include <cstdint>

#include "catalogue_text.h"

namespace tool {

// Every built-in schema, its name on a line of its own and then one line a
// rule in columns: kind, quantity, dimension, unit (in style), step and
// decimals. 0.
int printSystems(const Dimensions& d, int32_t style);

// The same as the Markdown section "Unit systems" of the units reference.
void printSystemsSection(const Dimensions& d);

}  // namespace tool

#endif
