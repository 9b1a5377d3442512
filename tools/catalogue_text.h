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
// count, as in recognition and conversion. With defined, those of the units
// a program defined after them.
struct Dimensions {
  int32_t count = 0;
  int32_t firstUnit[UNIT_COUNT + UNITS_DEFINED_LIMIT] = {};
};

Dimensions catalogueDimensions(bool defined = false);

// The dimension a unit belongs to, as an index into Dimensions; -1 for one
// not among them.
int32_t dimensionOf(const Dimensions& d, int32_t unit);

// A catalogue unit's SI expression written as the unit readers take it: a
// product below the solidus in parentheses ("kg/(m*s^2)", not "kg/m*s^2").
std::string siUnits(int32_t unit);

// The quantity a catalogue unit's dimension measures, in lower case
// ("length", "velocity"): the unit system's own name (quantityTable) where
// it has one for the dimension, else the program's; empty for none.
std::string quantityName(int32_t unit);

// The catalogue dimension with these exponents (all ten slots), -1 for none.
int32_t catalogueDimension(const Dimensions& d, const DimensionVector& v);

// The quantity a dimension measures, in lower case, as quantityName names
// it; empty where the catalogue has no unit of the dimension or no name.
std::string quantityName(const Dimensions& d, const DimensionVector& v);

// A dimension written in the base units' symbols as the unit readers take
// it ("kg/m^3", "m/s", "kg/(m*s^2)"), a compound of m, kg, s, A, degK, mol,
// cd, rad and sr; "1" for none.
std::string baseUnits(const DimensionVector& v);

// A dimension as the headings of the reference write it: the SI units of
// the catalogue's units of it (siUnits: "kg*m^2/s^2", "K"), else baseUnits.
std::string dimensionUnits(const Dimensions& d, const DimensionVector& v);

// "Length (m)": the quantity of a unit's dimension, capitalised, and its SI
// units.
std::string dimensionTitle(int32_t unit);

}  // namespace tool

#endif
