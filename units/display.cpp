// SPDX-License-Identifier: MIT
// Display names and common compounds: the names of units and prefixes as
// people write them in running text, the quantities that share a dimension,
// and the compounds in common use for each, which the unit lists offer.
// Constant tables and plain comparisons over them; nothing here keeps state
// or allocates.
#include "units/units.h"
#include "units/compounds.h"
#include "units/defined_units.h"
#include "units/patterns.h"
#include "units/rows.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

using namespace mensuro::detail;

// The display names, from the lines of units/rows.h: American spelling, as
// the catalogue's long names have it (meter, liter).
#define MENSURO_UNIT_DISPLAY_NAME(symbol, longName, siExpression, factor, offset, dimensions, displayName, ...) \
  {UNIT_##symbol, displayName},
constexpr UnitDisplayName unitDisplayNameTable[UNIT_COUNT] = {
  {UNIT_NONE, ""},
  MENSURO_UNIT_ROWS(MENSURO_UNIT_DISPLAY_NAME)
};
#undef MENSURO_UNIT_DISPLAY_NAME

#define MENSURO_PREFIX_DISPLAY_NAME(name, symbol, longName, factor, displayName, ...) {PREFIX_##name, displayName},
constexpr PrefixDisplayName prefixDisplayNameTable[PREFIX_COUNT] = {
  {PREFIX_NONE, ""},
  MENSURO_PREFIX_ROWS(MENSURO_PREFIX_DISPLAY_NAME)
};
#undef MENSURO_PREFIX_DISPLAY_NAME

constexpr QuantityRecord quantityTable[QUANTITY_COUNT] = {
  //id  name                      catalogue   m  kg   s   A   K mol  cd rad  sr  -
  { 0, "",                        0,       { 0,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 1, "velocity",                1,       { 1,  0, -1,  0,  0,  0,  0,  0,  0, 0}},
  { 2, "volume flow",             1,       { 3,  0, -1,  0,  0,  0,  0,  0,  0, 0}},
  { 3, "mass flow",               1,       { 0,  1, -1,  0,  0,  0,  0,  0,  0, 0}},
  { 4, "density",                 1,       {-3,  1,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 5, "area",                    1,       { 2,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 6, "volume",                  1,       { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 7, "pressure gradient",       1,       {-2,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 8, "torque",                  0,       { 2,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 9, "energy",                  1,       { 2,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  {10, "thermal conductivity",    1,       { 1,  1, -3,  0, -1,  0,  0,  0,  0, 0}},
  {11, "dynamic viscosity",       1,       {-1,  1, -1,  0,  0,  0,  0,  0,  0, 0}},
  {12, "kinematic viscosity",     1,       { 2,  0, -1,  0,  0,  0,  0,  0,  0, 0}},
  {13, "power",                   1,       { 2,  1, -3,  0,  0,  0,  0,  0,  0, 0}},
};

// The compounds as parseCompound reads their usual texts: the factors with
// positive exponents first, each side in the order written, the number
// factor (unit 0) where the text has one, and the alias row for a text that
// is an alias (kWh, cfm, gpm). Unit indices: 4 Btu, 12 J, 13 degK, 14 Knot,
// 15 N, 18 P, 19 Pa, 24 St, 29 W, 31 acre, 55 ft, 57 g, 59 gal, 65 h, 66 ha,
// 67 hp, 68 in, 69 inH2O, 73 l, 75 lb, 76 lbf, 81 m, 87 min, 90 mph, 105 s,
// 121 degF; prefixes 6 G, 7 M, 8 k, 14 c, 15 m. Rows are only appended, so
// a quantity's later rows (MJ, MWh, GWh of energy) stand after the others;
// a list offers them in table order. Two rows of one quantity may be the
// same unit under the two names people write (cP and mPa*s, cSt and
// mm^2/s): the lists offer both.
constexpr CommonCompound commonCompoundTable[COMMON_COMPOUND_COUNT] = {
  //id quantity                       count factors (prefix, unit, exponent), named by their lines in units/rows.h; number alias flags name
  { 0, QUANTITY_NONE,                 {0, {}, 1.0, 0, 0}, ""},
  { 1, QUANTITY_VELOCITY,             {2, {{0, UNIT_m, 1}, {0, UNIT_s, -1}}, 1.0, 0, 0}, "meter per second"},         // m/s
  { 2, QUANTITY_VELOCITY,             {2, {{PREFIX_k, UNIT_m, 1}, {0, UNIT_h, -1}}, 1.0, 0, 0}, "kilometer per hour"},       // km/h
  { 3, QUANTITY_VELOCITY,             {2, {{0, UNIT_ft, 1}, {0, UNIT_min, -1}}, 1.0, 0, 0}, "foot per minute"},          // ft/min
  { 4, QUANTITY_VELOCITY,             {2, {{0, UNIT_ft, 1}, {0, UNIT_s, -1}}, 1.0, 0, 0}, "foot per second"},          // ft/s
  { 5, QUANTITY_VELOCITY,             {1, {{0, UNIT_mph, 1}}, 1.0, 0, 0}, "mile per hour"},            // mph
  { 6, QUANTITY_VELOCITY,             {1, {{0, UNIT_Knot, 1}}, 1.0, 0, 0}, "knot"},                     // Knot
  { 7, QUANTITY_VOLUME_FLOW,          {2, {{0, UNIT_m, 3}, {0, UNIT_s, -1}}, 1.0, 0, 0}, "cubic meter per second"},   // m^3/s
  { 8, QUANTITY_VOLUME_FLOW,          {2, {{0, UNIT_m, 3}, {0, UNIT_h, -1}}, 1.0, 0, 0}, "cubic meter per hour"},     // m^3/h
  { 9, QUANTITY_VOLUME_FLOW,          {2, {{0, UNIT_l, 1}, {0, UNIT_s, -1}}, 1.0, 0, 0}, "liter per second"},         // L/s
  {10, QUANTITY_VOLUME_FLOW,          {2, {{0, UNIT_l, 1}, {0, UNIT_min, -1}}, 1.0, 0, 0}, "liter per minute"},         // L/min
  {11, QUANTITY_VOLUME_FLOW,          {2, {{0, UNIT_ft, 3}, {0, UNIT_min, -1}}, 1.0, ALIAS_cfm, 0}, "cubic foot per minute"},    // cfm
  {12, QUANTITY_VOLUME_FLOW,          {2, {{0, UNIT_gal, 1}, {0, UNIT_min, -1}}, 1.0, ALIAS_gpm, 0}, "gallon per minute"},        // gpm
  {13, QUANTITY_MASS_FLOW,            {2, {{PREFIX_k, UNIT_g, 1}, {0, UNIT_s, -1}}, 1.0, 0, 0}, "kilogram per second"},      // kg/s
  {14, QUANTITY_MASS_FLOW,            {2, {{PREFIX_k, UNIT_g, 1}, {0, UNIT_h, -1}}, 1.0, 0, 0}, "kilogram per hour"},        // kg/h
  {15, QUANTITY_MASS_FLOW,            {2, {{0, UNIT_lb, 1}, {0, UNIT_h, -1}}, 1.0, 0, 0}, "pound per hour"},           // lb/h
  {16, QUANTITY_DENSITY,              {2, {{PREFIX_k, UNIT_g, 1}, {0, UNIT_m, -3}}, 1.0, 0, 0}, "kilogram per cubic meter"}, // kg/m^3
  {17, QUANTITY_DENSITY,              {2, {{0, UNIT_g, 1}, {PREFIX_c, UNIT_m, -3}}, 1.0, 0, 0}, "gram per cubic centimeter"},// g/cm^3
  {18, QUANTITY_DENSITY,              {2, {{0, UNIT_lb, 1}, {0, UNIT_ft, -3}}, 1.0, 0, 0}, "pound per cubic foot"},     // lb/ft^3
  {19, QUANTITY_AREA,                 {1, {{0, UNIT_m, 2}}, 1.0, 0, 0}, "square meter"},             // m^2
  {20, QUANTITY_AREA,                 {1, {{PREFIX_m, UNIT_m, 2}}, 1.0, 0, 0}, "square millimeter"},        // mm^2
  {21, QUANTITY_AREA,                 {1, {{PREFIX_c, UNIT_m, 2}}, 1.0, 0, 0}, "square centimeter"},        // cm^2
  {22, QUANTITY_AREA,                 {1, {{PREFIX_k, UNIT_m, 2}}, 1.0, 0, 0}, "square kilometer"},         // km^2
  {23, QUANTITY_AREA,                 {1, {{0, UNIT_ft, 2}}, 1.0, 0, 0}, "square foot"},              // ft^2
  {24, QUANTITY_AREA,                 {1, {{0, UNIT_in, 2}}, 1.0, 0, 0}, "square inch"},              // in^2
  {25, QUANTITY_AREA,                 {1, {{0, UNIT_acre, 1}}, 1.0, 0, 0}, "acre"},                     // acre
  {26, QUANTITY_AREA,                 {1, {{0, UNIT_ha, 1}}, 1.0, 0, 0}, "hectare"},                  // ha
  {27, QUANTITY_VOLUME,               {1, {{0, UNIT_m, 3}}, 1.0, 0, 0}, "cubic meter"},              // m^3
  {28, QUANTITY_VOLUME,               {1, {{0, UNIT_l, 1}}, 1.0, 0, 0}, "liter"},                    // L
  {29, QUANTITY_VOLUME,               {1, {{PREFIX_m, UNIT_l, 1}}, 1.0, 0, 0}, "milliliter"},               // mL
  {30, QUANTITY_VOLUME,               {1, {{0, UNIT_ft, 3}}, 1.0, 0, 0}, "cubic foot"},               // ft^3
  {31, QUANTITY_VOLUME,               {1, {{0, UNIT_gal, 1}}, 1.0, 0, 0}, "gallon"},                   // gal
  {32, QUANTITY_PRESSURE_GRADIENT,    {2, {{0, UNIT_Pa, 1}, {0, UNIT_m, -1}}, 1.0, 0, 0}, "pascal per meter"},         // Pa/m
  {33, QUANTITY_PRESSURE_GRADIENT,    {3, {{0, UNIT_inH2O, 1}, {0, 0, -1}, {0, UNIT_ft, -1}}, 100.0, 0, 0}, "inch of water per 100 feet"}, // inH2O/(100 ft)
  {34, QUANTITY_TORQUE,               {2, {{0, UNIT_N, 1}, {0, UNIT_m, 1}}, 1.0, 0, 0}, "newton meter"},             // N*m
  {35, QUANTITY_TORQUE,               {2, {{0, UNIT_lbf, 1}, {0, UNIT_ft, 1}}, 1.0, 0, 0}, "pound-force foot"},         // lbf*ft
  {36, QUANTITY_ENERGY,               {1, {{0, UNIT_J, 1}}, 1.0, 0, 0}, "joule"},                    // J
  {37, QUANTITY_ENERGY,               {1, {{PREFIX_k, UNIT_J, 1}}, 1.0, 0, 0}, "kilojoule"},                // kJ
  {38, QUANTITY_ENERGY,               {2, {{PREFIX_k, UNIT_W, 1}, {0, UNIT_h, 1}}, 1.0, ALIAS_Wh, 0}, "kilowatt hour"},            // kWh
  {39, QUANTITY_ENERGY,               {1, {{0, UNIT_Btu, 1}}, 1.0, 0, 0}, "British thermal unit"},     // Btu
  {40, QUANTITY_THERMAL_CONDUCTIVITY, {3, {{0, UNIT_W, 1}, {0, UNIT_m, -1}, {0, UNIT_degK, -1}}, 1.0, 0, 0}, "watt per meter kelvin"},    // W/(m*K)
  {41, QUANTITY_THERMAL_CONDUCTIVITY, {4, {{0, UNIT_Btu, 1}, {0, UNIT_h, -1}, {0, UNIT_ft, -1}, {0, UNIT_degF, -1}}, 1.0, 0, 0}, "Btu per hour foot degree Fahrenheit"}, // Btu/(h*ft*degF)
  {42, QUANTITY_ENERGY,               {1, {{PREFIX_M, UNIT_J, 1}}, 1.0, 0, 0}, "megajoule"},                // MJ
  {43, QUANTITY_ENERGY,               {2, {{PREFIX_M, UNIT_W, 1}, {0, UNIT_h, 1}}, 1.0, ALIAS_Wh, 0}, "megawatt hour"},            // MWh
  {44, QUANTITY_ENERGY,               {2, {{PREFIX_G, UNIT_W, 1}, {0, UNIT_h, 1}}, 1.0, ALIAS_Wh, 0}, "gigawatt hour"},            // GWh
  {45, QUANTITY_DYNAMIC_VISCOSITY,    {2, {{0, UNIT_Pa, 1}, {0, UNIT_s, 1}}, 1.0, 0, 0}, "pascal second"},            // Pa*s
  {46, QUANTITY_DYNAMIC_VISCOSITY,    {2, {{PREFIX_m, UNIT_Pa, 1}, {0, UNIT_s, 1}}, 1.0, 0, 0}, "millipascal second"},       // mPa*s
  {47, QUANTITY_DYNAMIC_VISCOSITY,    {1, {{PREFIX_c, UNIT_P, 1}}, 1.0, 0, 0}, "centipoise"},               // cP
  {48, QUANTITY_DYNAMIC_VISCOSITY,    {1, {{0, UNIT_P, 1}}, 1.0, 0, 0}, "poise"},                    // P
  {49, QUANTITY_DYNAMIC_VISCOSITY,    {3, {{0, UNIT_lb, 1}, {0, UNIT_ft, -1}, {0, UNIT_s, -1}}, 1.0, 0, 0}, "pound per foot second"},    // lb/(ft*s)
  {50, QUANTITY_KINEMATIC_VISCOSITY,  {2, {{0, UNIT_m, 2}, {0, UNIT_s, -1}}, 1.0, 0, 0}, "square meter per second"},  // m^2/s
  {51, QUANTITY_KINEMATIC_VISCOSITY,  {2, {{PREFIX_m, UNIT_m, 2}, {0, UNIT_s, -1}}, 1.0, 0, 0}, "square millimeter per second"}, // mm^2/s
  {52, QUANTITY_KINEMATIC_VISCOSITY,  {1, {{PREFIX_c, UNIT_St, 1}}, 1.0, 0, 0}, "centistokes"},              // cSt
  {53, QUANTITY_KINEMATIC_VISCOSITY,  {1, {{0, UNIT_St, 1}}, 1.0, 0, 0}, "stokes"},                   // St
  {54, QUANTITY_KINEMATIC_VISCOSITY,  {2, {{0, UNIT_ft, 2}, {0, UNIT_s, -1}}, 1.0, 0, 0}, "square foot per second"},   // ft^2/s
  {55, QUANTITY_POWER,                {1, {{0, UNIT_W, 1}}, 1.0, 0, 0}, "watt"},                     // W
  {56, QUANTITY_POWER,                {1, {{PREFIX_k, UNIT_W, 1}}, 1.0, 0, 0}, "kilowatt"},                 // kW
  {57, QUANTITY_POWER,                {1, {{PREFIX_M, UNIT_W, 1}}, 1.0, 0, 0}, "megawatt"},                 // MW
  {58, QUANTITY_POWER,                {1, {{0, UNIT_hp, 1}}, 1.0, 0, 0}, "horsepower"},               // hp
  {59, QUANTITY_POWER,                {2, {{0, UNIT_Btu, 1}, {0, UNIT_h, -1}}, 1.0, 0, 0}, "Btu per hour"},             // Btu/h
};

namespace {

// The names of the aliases, by aliasTable row, from their lines; a prefix
// before a prefixable one goes before its name ("kilowatt hour").
#define MENSURO_ALIAS_DISPLAY_NAME(name, symbol, prefixable, factors, number, displayName, ...) displayName,
constexpr const char* aliasDisplayNames[] = {
  "",
  MENSURO_ALIAS_ROWS(MENSURO_ALIAS_DISPLAY_NAME)
};
#undef MENSURO_ALIAS_DISPLAY_NAME
static_assert(sizeof aliasDisplayNames / sizeof aliasDisplayNames[0] == ALIAS_COUNT, "an alias without a display name");

using mensuro::detail::sameSlots;
using mensuro::detail::sameText;
using mensuro::detail::unitRow;

constexpr bool displayRowsAreIndices() {
  for (int32_t i = 0; i < QUANTITY_COUNT; ++i)
    if (quantityTable[i].id != i) return false;
  for (int32_t i = 0; i < COMMON_COMPOUND_COUNT; ++i)
    if (commonCompoundTable[i].id != i) return false;
  return true;
}

// Every row past row 0 filled: a count larger than its table's rows would
// leave empty rows at the end.
constexpr bool displayRowsAreFilled() {
  for (int32_t i = 1; i < UNIT_COUNT; ++i)
    if (unitDisplayNameTable[i].name[0] == '\0') return false;
  for (int32_t i = 1; i < PREFIX_COUNT; ++i)
    if (prefixDisplayNameTable[i].name[0] == '\0') return false;
  for (int32_t i = 1; i < COMMON_COMPOUND_COUNT; ++i)
    if (commonCompoundTable[i].name[0] == '\0' || commonCompoundTable[i].unit.count == 0) return false;
  for (int32_t i = 1; i < ALIAS_COUNT; ++i)
    if (aliasDisplayNames[i][0] == '\0') return false;
  return true;
}

constexpr bool unitDisplayNamesAreDistinct() {
  for (int32_t i = 1; i < UNIT_COUNT; ++i)
    for (int32_t j = 1; j < i; ++j)
      if (sameText(unitDisplayNameTable[i].name, unitDisplayNameTable[j].name)) return false;
  return true;
}

static_assert(displayRowsAreIndices(), "a display table row's id is not its index");
static_assert(displayRowsAreFilled(), "a display table row is empty");
static_assert(unitDisplayNamesAreDistinct(), "two units have one display name");

// Appends text to buffer at *length; false once it does not fit.
bool append(char* buffer, int32_t size, int32_t* length, const char* text) {
  const size_t n = std::strlen(text);
  if (static_cast<size_t>(size - *length) <= n) return false;
  std::memcpy(buffer + *length, text, n + 1);
  *length += static_cast<int32_t>(n);
  return true;
}

// A unit's display name: its row's, or a defined unit's long name.
const char* displayNameOf(int32_t unit) {
  return unit < UNIT_COUNT ? unitDisplayNameTable[unit].name : unitRow(unit).longName;
}

// True for a unit of length alone, whose square and cube are an area and a
// volume: "square meter", where other units are "second squared".
bool isLength(int32_t unit) {
  const DimensionVector& d = unitRow(unit).dimensions;
  for (int32_t slot = 1; slot < DIMENSION_SLOTS; ++slot)
    if (d[slot] != 0) return false;
  return d[0] == 1;
}

// One factor: "square meter", "kilogram", "second squared", "second to the
// power 4".
bool appendFactor(char* buffer, int32_t size, int32_t* length, const CompoundUnit& c, const UnitFactor& f) {
  const int32_t power = f.exponent < 0 ? -f.exponent : f.exponent;
  const bool before = f.unit != 0 && isLength(f.unit);
  bool ok = true;
  if (before && power == 2) ok = append(buffer, size, length, "square ");
  if (before && power == 3) ok = append(buffer, size, length, "cubic ");
  if (f.unit == 0) {
    char number[32];
    std::snprintf(number, sizeof number, "%.15g", c.number);
    ok = ok && append(buffer, size, length, number);
  } else {
    ok = ok && append(buffer, size, length, prefixDisplayNameTable[f.prefix].name);
    ok = ok && append(buffer, size, length, displayNameOf(f.unit));
  }
  if (!before && power == 2) ok = ok && append(buffer, size, length, " squared");
  if (!before && power == 3) ok = ok && append(buffer, size, length, " cubed");
  if (power > 3) {
    char tail[32];
    std::snprintf(tail, sizeof tail, " to the power %d", static_cast<int>(power));
    ok = ok && append(buffer, size, length, tail);
  }
  return ok;
}

bool writeName(const CompoundUnit& unit, char* buffer, int32_t size, int32_t* length) {
  for (int32_t i = 1; i < COMMON_COMPOUND_COUNT; ++i) {
    const CompoundUnit& row = commonCompoundTable[i].unit;
    if (row.alias == unit.alias && sameCompound(row, unit))
      return append(buffer, size, length, commonCompoundTable[i].name);
  }
  if (unit.alias != 0) {
    const UnitAlias& alias = aliasTable[unit.alias];
    const int32_t prefix = alias.prefixable && unit.count > 0 ? unit.factors[0].prefix : 0;
    return append(buffer, size, length, prefixDisplayNameTable[prefix].name) &&
           append(buffer, size, length, aliasDisplayNames[unit.alias]);
  }
  bool ok = true;
  bool numerator = false;
  for (int32_t i = 0; i < unit.count && ok; ++i) {
    if (unit.factors[i].exponent < 0) continue;
    if (numerator) ok = append(buffer, size, length, " ");
    ok = ok && appendFactor(buffer, size, length, unit, unit.factors[i]);
    numerator = true;
  }
  bool denominator = false;
  for (int32_t i = 0; i < unit.count && ok; ++i) {
    if (unit.factors[i].exponent > 0) continue;
    if (!denominator) ok = append(buffer, size, length, numerator ? " per " : "reciprocal ");
    else ok = append(buffer, size, length, " ");
    ok = ok && appendFactor(buffer, size, length, unit, unit.factors[i]);
    denominator = true;
  }
  if (ok && (unit.flags & COMPOUND_INTERVAL) != 0) ok = append(buffer, size, length, " difference");
  return ok;
}

bool hasOwnOffset(const CompoundUnit& c) {
  return c.count == 1 && c.factors[0].unit != 0 && hasOffset(c.factors[0].unit);
}

}  // namespace

int32_t formatUnitName(const CompoundUnit& unit, char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0) return -1;
  buffer[0] = '\0';
  int32_t length = 0;
  if (checkCompound(unit) != UNITS_OK || !writeName(unit, buffer, size, &length)) {
    buffer[0] = '\0';
    return -1;
  }
  return length;
}

int32_t unitByDisplayName(const char* name) {
  if (name == nullptr || name[0] == '\0') return 0;
  for (int32_t i = 1; i < rowCount(); ++i)
    if (std::strcmp(displayNameOf(i), name) == 0) return i;
  return 0;
}

int32_t quantityOf(const CompoundUnit& unit) {
  if (checkCompound(unit) != UNITS_OK || unit.count == 0) return QUANTITY_NONE;
  for (int32_t i = 1; i < COMMON_COMPOUND_COUNT; ++i) {
    const CompoundUnit& row = commonCompoundTable[i].unit;
    if (row.alias == unit.alias && sameCompound(row, unit)) return commonCompoundTable[i].quantity;
  }
  const DimensionVector dimension = compoundDimension(unit);
  for (int32_t q = 1; q < QUANTITY_COUNT; ++q) {
    if (!quantityTable[q].catalogue) continue;
    if (sameSlots(quantityTable[q].dimensions, dimension)) return q;
  }
  return QUANTITY_NONE;
}

bool sameUnitValue(const CompoundUnit& a, const CompoundUnit& b) {
  if (checkCompound(a) != UNITS_OK || checkCompound(b) != UNITS_OK) return false;
  if (sameCompound(a, b)) return true;
  if (hasOwnOffset(a) || hasOwnOffset(b)) return false;
  int32_t status = UNITS_OK;
  const double there = convertCompound(1.0, a, b, &status);
  if (status != UNITS_OK || there != 1.0) return false;
  const double back = convertCompound(1.0, b, a, &status);
  return status == UNITS_OK && back == 1.0;
}
