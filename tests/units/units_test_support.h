// SPDX-License-Identifier: MIT
// Printing a UnitSpec in the unit-system tests' messages.
#ifndef MENSURO_TESTS_UNITS_SUPPORT_H
#define MENSURO_TESTS_UNITS_SUPPORT_H

#include <ostream>

#include "units/units.h"

inline std::ostream& operator<<(std::ostream& out, const UnitSpec& spec) {
  return out << "(" << spec.prefix << ", " << spec.unit << ")";
}

#endif
