// SPDX-License-Identifier: MIT
// mensuro-units: the texts of the catalogue that the command line and the
// units reference both write (numbers, unit names, the dimensions of the
// catalogue in catalogue order and the quantities they measure). Internal to
// the program.
#ifndef MENSURO_TOOLS_CATALOGUE_TEXT_H
#define MENSURO_TOOLS_CATALOGUE_TEXT_H

#include <cstdint>
#include <string>

#include "units/units.h"

namespace tool {

// The shortest decimal text that reads back as value.
std::string shortest(double value);

// A prefixed unit by its long names ("kiloGram") and by its symbols ("kg").
std::string longName(UnitSpec spec);
std::string shortName(UnitSpec spec);

// A compound in the style given (UNITS_STYLE_ASCII or UNITS_STYLE_UTF8); "?"
// for one formatCompound refuses.
std::string compoundText(const CompoundUnit& c, int32_t style);

// The catalogue's dimensions, each named by its first unit row; angles
// count, as in recognition and conversion.
struct Dimensions {
  int32_t count = 0;
  int32_t firstUnit[UNIT_COUNT] = {};
};

Dimensions catalogueDimensions();

// The dimension a unit belongs to, as an index into Dimensions; -1 for one
// not among them.
int32_t dimensionOf(const Dimensions& d, int32_t unit);

// The quantity each dimension of the catalogue measures, by its SI unit
// ("Length"); null for one without a name.
const char* quantityName(const char* siExpression);

// "Length (m)": a dimension's quantity and its SI unit.
std::string dimensionTitle(int32_t firstUnit);

}  // namespace tool

#endif
