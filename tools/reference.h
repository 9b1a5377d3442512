// SPDX-License-Identifier: MIT
// mensuro-units: the units reference (docs/units.md) in Markdown, written
// from the unit system itself. Internal to the program.
#ifndef MENSURO_TOOLS_REFERENCE_H
#define MENSURO_TOOLS_REFERENCE_H

#include "catalogue_text.h"

namespace tool {

// Prints the whole reference on standard output; 0.
int printReference(const Dimensions& d);

}  // namespace tool

#endif
