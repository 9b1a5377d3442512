// SPDX-License-Identifier: MIT
// The small rules of a CompoundUnit that the unit system's sources share:
// its factor to coherent SI, its dimension and the sameness of two
// compounds' factors, for compounds that checkCompound has taken. Defined
// in units/compound.cpp, which needs nothing of the readers and the
// writer; they use these. Internal to the unit system; not installed.
// Everything lives in mensuro::detail.
#ifndef MENSURO_UNITS_COMPOUNDS_H
#define MENSURO_UNITS_COMPOUNDS_H

#include <cstdint>

#include "units/units.h"
#include "units/defined_units.h"

namespace mensuro {
namespace detail {

// The compound's factor to its coherent SI unit, as convertCompound computes
// it: each multiplication or division rounded in stored order, so that a
// factor is the same double every time. The compound must pass
// checkCompound.
double compoundFactor(const CompoundUnit& c);

// compoundDimension of a compound that passes checkCompound, without
// checking it again.
DimensionVector dimensionOfCompound(const CompoundUnit& c);

// sameCompound of two compounds that pass checkCompound, without checking
// them again.
bool sameFactors(const CompoundUnit& a, const CompoundUnit& b);

// The number factor of a compound ("100" in inH2O/(100 ft)): unit 0.
inline bool isNumberFactor(const UnitFactor& f) { return f.unit == 0; }

// A unit whose scale has an offset (degC, degF): its conversion is affine.
inline bool hasOffset(int32_t unit) { return unitRow(unit).offset != 0.0; }

// A compound that stands for one prefixed unit to the first power, with no
// number and not taken as a difference: it converts as convertUnits does.
inline bool isSimple(const CompoundUnit& c) {
  return c.count == 1 && c.factors[0].exponent == 1 && !isNumberFactor(c.factors[0]) &&
         (c.flags & COMPOUND_INTERVAL) == 0;
}

// A simple unit's compound, as compoundOf makes it, with only the fields in
// use written: the factors past count are never read.
inline void setSimple(CompoundUnit* c, int32_t prefix, int32_t unit) {
  c->count = 1;
  c->factors[0] = UnitFactor{prefix, unit, 1};
  c->number = 1.0;
  c->alias = 0;
  c->flags = 0;
}

}  // namespace detail
}  // namespace mensuro

#endif
