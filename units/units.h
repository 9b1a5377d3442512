// SPDX-License-Identifier: MIT
/// @file
/// Mensuro unit system: the unit and prefix catalogues, recognition of unit
/// text, conversion between prefixed units, the small checks and formatting.
///
/// Everything is a free function over constant tables. Indices are plain
/// signed 32-bit integers, 0 meaning none. A status, where there is one, goes
/// through an optional pointer that may be null. Nothing throws, logs or
/// allocates once unitsInit has run. Recognition keeps its match offsets in
/// module-wide storage: one thread, no overlapping calls.
///
/// Programs include it as <mensuro/units/units.h>.
#ifndef MENSURO_UNITS_H
#define MENSURO_UNITS_H

#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------
// Catalogues

/// The slots of a DimensionVector.
constexpr int32_t DIMENSION_SLOTS = 10;

/// Exponents over: 0 length, 1 mass, 2 time, 3 electric current,
/// 4 thermodynamic temperature, 5 amount of substance, 6 luminous intensity,
/// 7 plane angle, 8 solid angle; slot 9 is 0 in every row.
using DimensionVector = std::array<int32_t, DIMENSION_SLOTS>;

/// A row of the unit catalogue, unitTable.
struct UnitRecord {
  int32_t id;                 ///< the row's own index
  char symbol[24];            ///< short form, case-sensitive
  char longName[120];         ///< long form, ASCII letters only
  char siExpression[44];      ///< the coherent SI unit, in base-unit symbols
  double factor;              ///< SI value = (value + offset) * factor
  double offset;              ///< added to a value in this unit before the factor
  DimensionVector dimensions; ///< the unit's exponents over the base quantities
};

/// A row of the prefix catalogue, prefixTable.
struct PrefixRecord {
  int32_t id;                 ///< the row's own index
  char symbol[16];            ///< one ASCII letter for every real prefix
  char longName[124];         ///< long form ("kilo"), as formatUnits writes it
  double factor;              ///< the power of ten the prefix multiplies by
};

/// A prefixed unit: an index into prefixTable, then one into unitTable.
struct UnitSpec {
  int32_t prefix;             ///< index into prefixTable, 0 for none
  int32_t unit;               ///< index into unitTable, 0 for none
};

/// True when both the prefixes and the units of a and b are the same rows.
constexpr bool operator==(const UnitSpec& a, const UnitSpec& b) {
  return a.prefix == b.prefix && a.unit == b.unit;
}
/// True when a and b differ in the prefix or in the unit.
constexpr bool operator!=(const UnitSpec& a, const UnitSpec& b) { return !(a == b); }

// The catalogues, a row a unit or prefix. Row order is part of the
// interface: a UnitSpec stores indices, and recognition tries the units in
// index order, so a new row goes at the end with the next index as its id.
// Everything else follows from these rows: the counts below, recognition's
// patterns, the checks of every entry point. The build fails when a row's id
// is not its index or a symbol appears twice (units/catalogue.cpp).
//
// A value v in a unit stands for (v + offset) * factor in the coherent SI unit
// that siExpression names; a prefix multiplies the value by its factor first.
// Factors are written in the shortest decimal form that reads back as the
// stored double. The exponents run over m kg s A K mol cd rad sr and a tenth
// slot that is 0 throughout.
/// The unit catalogue: row i is the unit with index i, row 0 the NONE unit.
inline constexpr UnitRecord unitTable[] = {
  //id   symbol     longName                 siExpression                           factor  offset     m  kg   s   A   K mol  cd rad  sr  -
  {  0, "\" \"",   "NONE",                  "\" \"",                           0.0,    0.0, { 0,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  {  1, "Ang",     "Angstrom",              "m",                             1e-10,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  {  2, "A",       "Ampere",                "A",                               1.0,    0.0, { 0,  0,  0,  1,  0,  0,  0,  0,  0, 0}},
  {  3, "Bq",      "becquerel",             "s^-1",                            1.0,    0.0, { 0,  0, -1,  0,  0,  0,  0,  0,  0, 0}},
  {  4, "Btu",     "InternationalTableBtu", "kg*m^2/s^2",            1055.05585262,    0.0, { 2,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  {  5, "C",       "Coulomb",               "A*s",                             1.0,    0.0, { 0,  0,  1,  1,  0,  0,  0,  0,  0, 0}},
  {  6, "Ci",      "Curie",                 "s^-1",                  37000000000.0,    0.0, { 0,  0, -1,  0,  0,  0,  0,  0,  0, 0}},
  {  7, "F",       "Farad",                 "A^2*s^4/kg*m^2",                  1.0,    0.0, {-2, -1,  4,  2,  0,  0,  0,  0,  0, 0}},
  {  8, "Fdy",     "Faraday",               "A*s",                         96487.0,    0.0, { 0,  0,  1,  1,  0,  0,  0,  0,  0, 0}},
  {  9, "Gy",      "Gray",                  "m^2/s^2",                         1.0,    0.0, { 2,  0, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 10, "H",       "Henry",                 "kg*m^2/A^2*s^2",                  1.0,    0.0, { 2,  1, -2, -2,  0,  0,  0,  0,  0, 0}},
  { 11, "Hz",      "Hertz",                 "s^-1",                            1.0,    0.0, { 0,  0, -1,  0,  0,  0,  0,  0,  0, 0}},
  { 12, "J",       "Joule",                 "kg*m^2/s^2",                      1.0,    0.0, { 2,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 13, "degK",    "Kelvin",                "K",                               1.0,    0.0, { 0,  0,  0,  0,  1,  0,  0,  0,  0, 0}},
  { 14, "Knot",    "NauticalMilesPerHour",  "m/s",                    0.5144444444,    0.0, { 1,  0, -1,  0,  0,  0,  0,  0,  0, 0}},
  { 15, "N",       "Newton",                "kg*m/s^2",                        1.0,    0.0, { 1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 16, "Ohm",     "Ohm",                   "kg*m^2/A^2*s^3",                  1.0,    0.0, { 2,  1, -3, -2,  0,  0,  0,  0,  0, 0}},
  { 17, "OzUK",    "UKFluidOunce",          "m^3",                   2.8413075e-05,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 18, "P",       "Poise",                 "kg/m*s",                          0.1,    0.0, {-1,  1, -1,  0,  0,  0,  0,  0,  0, 0}},
  { 19, "Pa",      "Pascal",                "kg/m*s^2",                        1.0,    0.0, {-1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 20, "Pdl",     "Poundal",               "kg*m/s^2",             0.138254954376,    0.0, { 1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 21, "Pica",    "Pica",                  "m",              0.004217522964412542,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 22, "R",       "Roentgen",              "A*s/kg",                     0.000258,    0.0, { 0, -1,  1,  1,  0,  0,  0,  0,  0, 0}},
  { 23, "S",       "Siemens",               "A^2*s^3/kg*m^2",                  1.0,    0.0, {-2, -1,  3,  2,  0,  0,  0,  0,  0, 0}},
  { 24, "St",      "Stokes",                "m^2/s",                        0.0001,    0.0, { 2,  0, -1,  0,  0,  0,  0,  0,  0, 0}},
  { 25, "Sv",      "Sievert",               "m^2/s^2",                         1.0,    0.0, { 2,  0, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 26, "T",       "Tesla",                 "kg/A*s^2",                        1.0,    0.0, { 0,  1, -2, -1,  0,  0,  0,  0,  0, 0}},
  { 27, "U",       "UnifiedAtomicMass",     "kg",                    1.6605402e-27,    0.0, { 0,  1,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 28, "V",       "Volt",                  "kg*m^2/A*s^3",                    1.0,    0.0, { 2,  1, -3, -1,  0,  0,  0,  0,  0, 0}},
  { 29, "W",       "Watt",                  "kg*m^2/s^3",                      1.0,    0.0, { 2,  1, -3,  0,  0,  0,  0,  0,  0, 0}},
  { 30, "Wb",      "Weber",                 "kg*m^2/A*s^2",                    1.0,    0.0, { 2,  1, -2, -1,  0,  0,  0,  0,  0, 0}},
  { 31, "acre",    "Acre",                  "m^2",                   4046.87260987,    0.0, { 2,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 32, "arcmin",  "ArcMinute",             "rad",                0.00029088820866,    0.0, { 0,  0,  0,  0,  0,  0,  0,  1,  0, 0}},
  { 33, "arcs",    "ArcSecond",             "rad",                 4.848136811e-06,    0.0, { 0,  0,  0,  0,  0,  0,  0,  1,  0, 0}},
  { 34, "atm",     "Atmosphere",            "kg/m*s^2",                   101325.0,    0.0, {-1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 35, "au",      "AstronomicalUnit",      "m",                    149597870700.0,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},  // IAU 2012, exact
  { 36, "b",       "Barn",                  "m^2",                           1e-28,    0.0, { 2,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 37, "bar",     "Bar",                   "kg/m*s^2",                   100000.0,    0.0, {-1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 38, "bbl",     "Barrel",                "m^3",                  0.158987294928,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 39, "bu",      "Bushel",                "m^3",                      0.03523907,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 40, "c",       "LightSpeed",            "m/s",                     299792458.0,    0.0, { 1,  0, -1,  0,  0,  0,  0,  0,  0, 0}},
  { 41, "cal",     "Calorie",               "kg*m^2/s^2",                   4.1868,    0.0, { 2,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 42, "cd",      "Candela",               "cd",                              1.0,    0.0, { 0,  0,  0,  0,  0,  0,  1,  0,  0, 0}},
  { 43, "chain",   "Chain",                 "m",                     20.1168402337,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 44, "ct",      "Carat",                 "kg",                           0.0002,    0.0, { 0,  1,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 45, "cu",      "USCup",                 "m^3",                 0.0002365882365,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 46, "d",       "day",                   "s",                           86400.0,    0.0, { 0,  0,  1,  0,  0,  0,  0,  0,  0, 0}},
  { 47, "dyn",     "Dyne",                  "kg*m/s^2",                      1e-05,    0.0, { 1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 48, "eV",      "ElectronVolt",          "kg*m^2/s^2",           1.60217733e-19,    0.0, { 2,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 49, "erg",     "Erg",                   "kg*m^2/s^2",                    1e-07,    0.0, { 2,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 50, "fath",    "Fathom",                "m",                     1.82880365761,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 51, "fbm",     "BoardFoot",             "m^3",                  0.002359737216,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 52, "fc",      "Footcandle",            "cd*sr/m^2",             10.7639104167,    0.0, {-2,  0,  0,  0,  0,  0,  1,  0,  1, 0}},
  { 53, "fermi",   "Fermi",                 "m",                             1e-15,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 54, "flam",    "Footlambert",           "cd/m^2",                3.42625909964,    0.0, {-2,  0,  0,  0,  0,  0,  1,  0,  0, 0}},
  { 55, "ft",      "InternationalFoot",     "m",                            0.3048,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 56, "ftUS",    "SurveyFoot",            "m",                    0.304800609601,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 57, "g",       "Gram",                  "kg",                            0.001,    0.0, { 0,  1,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 58, "ga",      "StandardFreefall",      "m/s^2",                       9.80665,    0.0, { 1,  0, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 59, "gal",     "USGallon",              "m^3",                  0.003785411784,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 60, "galC",    "CanadianGallon",        "m^3",                      0.00454609,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 61, "galUK",   "UKGallon",              "m^3",                     0.004546092,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 62, "gf",      "GramForce",             "kg*m/s^2",                 0.00980665,    0.0, { 1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 63, "grad",    "Grade",                 "rad",                 0.0157079632679,    0.0, { 0,  0,  0,  0,  0,  0,  0,  1,  0, 0}},
  { 64, "grain",   "Grain",                 "kg",                     6.479891e-05,    0.0, { 0,  1,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 65, "h",       "Hour",                  "s",                            3600.0,    0.0, { 0,  0,  1,  0,  0,  0,  0,  0,  0, 0}},
  { 66, "ha",      "Hectare",               "m^2",                         10000.0,    0.0, { 2,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 67, "hp",      "Horsepower",            "kg*m^2/s^3",            745.699871582,    0.0, { 2,  1, -3,  0,  0,  0,  0,  0,  0, 0}},
  { 68, "in",      "Inch",                  "m",                            0.0254,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 69, "inH2O",   "InchesOfWater",         "kg/m*s^2",                     248.84,    0.0, {-1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 70, "inHg",    "InchesOfMercury",       "kg/m*s^2",              3386.38815789,    0.0, {-1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 71, "kip",     "KilopoundForce",        "kg*m/s^2",              4448.22161526,    0.0, { 1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 72, "kph",     "KilometersPerHour",     "m/s",              0.2777777777777778,    0.0, { 1,  0, -1,  0,  0,  0,  0,  0,  0, 0}},
  { 73, "l",       "Liter",                 "m^3",                           0.001,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 74, "lam",     "Lambert",               "cd/m^2",                3183.09886184,    0.0, {-2,  0,  0,  0,  0,  0,  1,  0,  0, 0}},
  { 75, "lb",      "AvoirdupoisPound",      "kg",                       0.45359237,    0.0, { 0,  1,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 76, "lbf",     "PoundForce",            "kg*m/s^2",              4.44822161526,    0.0, { 1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 77, "lbt",     "TroyPound",             "kg",                     0.3732417216,    0.0, { 0,  1,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 78, "lm",      "Lumen",                 "cd*sr",                           1.0,    0.0, { 0,  0,  0,  0,  0,  0,  1,  0,  1, 0}},
  { 79, "lx",      "Lux",                   "cd*sr/m^2",                       1.0,    0.0, {-2,  0,  0,  0,  0,  0,  1,  0,  1, 0}},
  { 80, "lyr",     "LightYear",             "m",                9460528404880000.0,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 81, "m",       "Meter",                 "m",                               1.0,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 82, "mho",     "Mho",                   "A^2*s^3/kg*m^2",                  1.0,    0.0, {-2, -1,  3,  2,  0,  0,  0,  0,  0, 0}},
  { 83, "mi",      "InternationalMile",     "m",                          1609.344,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 84, "mil",     "Mil",                   "m",                          2.54e-05,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 85, "mile",    "USStatuteMile",         "m",                     1609.34721869,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 86, "mils",    "Mils",                  "m",                          2.54e-05,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 87, "min",     "Minute",                "s",                              60.0,    0.0, { 0,  0,  1,  0,  0,  0,  0,  0,  0, 0}},
  { 88, "mmHg",    "MilimeterOfMercury",    "kg/m*s^2",              133.322368421,    0.0, {-1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 89, "mol",     "Mole",                  "mol",                             1.0,    0.0, { 0,  0,  0,  0,  0,  1,  0,  0,  0, 0}},
  { 90, "mph",     "MilesPerHour",          "m/s",                         0.44704,    0.0, { 1,  0, -1,  0,  0,  0,  0,  0,  0, 0}},
  { 91, "nmi",     "NauticalMile",          "m",                            1852.0,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 92, "oz",      "Ounce",                 "kg",                   0.028349523125,    0.0, { 0,  1,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 93, "ozfl",    "USFluidOunce",          "m^3",               2.95735295625e-05,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 94, "ozt",     "TroyOunce",             "kg",                     0.0311034768,    0.0, { 0,  1,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 95, "pc",      "Parsec",                "m",                3.085674194064e+16,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 96, "ph",      "Phot",                  "cd*sr/m^2",                   10000.0,    0.0, {-2,  0,  0,  0,  0,  0,  1,  0,  1, 0}},
  { 97, "pk",      "Peck",                  "m^3",                    0.0088097675,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  { 98, "psi",     "PoundsPerSquareInch",   "kg/m*s^2",              6894.75729317,    0.0, {-1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  { 99, "pt",      "Pint",                  "m^3",                  0.000473176473,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  {100, "qt",      "Quart",                 "m^3",                  0.000946352946,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  {101, "rad",     "Radian",                "rad",                             1.0,    0.0, { 0,  0,  0,  0,  0,  0,  0,  1,  0, 0}},
  {102, "raddose", "RadAbsorbedDose",       "m^2/s^2",                        0.01,    0.0, { 2,  0, -2,  0,  0,  0,  0,  0,  0, 0}},
  {103, "rod",     "Rod",                   "m",                     5.02921005842,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  {104, "rem",     "Rem",                   "m^2/s^2",                        0.01,    0.0, { 2,  0, -2,  0,  0,  0,  0,  0,  0, 0}},
  {105, "s",       "Second",                "s",                               1.0,    0.0, { 0,  0,  1,  0,  0,  0,  0,  0,  0, 0}},
  {106, "sb",      "Stilb",                 "cd/m^2",                      10000.0,    0.0, {-2,  0,  0,  0,  0,  0,  1,  0,  0, 0}},
  {107, "slug",    "Slug",                  "kg",                    14.5939029372,    0.0, { 0,  1,  0,  0,  0,  0,  0,  0,  0, 0}},
  {108, "sr",      "Steradian",             "sr",                              1.0,    0.0, { 0,  0,  0,  0,  0,  0,  0,  0,  1, 0}},
  {109, "st",      "Stere",                 "m^3",                             1.0,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  {110, "t",       "MetricTon",             "kg",                           1000.0,    0.0, { 0,  1,  0,  0,  0,  0,  0,  0,  0, 0}},
  {111, "tbsp",    "Tablespoon",            "m^3",               1.47867647813e-05,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  {112, "therm",   "EECTherm",              "kg*m^2/s^2",              105506000.0,    0.0, { 2,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  {113, "ton",     "ShortTon",              "kg",                        907.18474,    0.0, { 0,  1,  0,  0,  0,  0,  0,  0,  0, 0}},
  {114, "tonUK",   "UKLongTon",             "kg",                     1016.0469088,    0.0, { 0,  1,  0,  0,  0,  0,  0,  0,  0, 0}},
  {115, "torr",    "Torr",                  "kg/m*s^2",              133.322368421,    0.0, {-1,  1, -2,  0,  0,  0,  0,  0,  0, 0}},
  {116, "tsp",     "Teaspoon",              "m^3",               4.92892159375e-06,    0.0, { 3,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  {117, "yd",      "InternationalYard",     "m",                            0.9144,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
  {118, "yr",      "Year",                  "s",                     31556925.9747,    0.0, { 0,  0,  1,  0,  0,  0,  0,  0,  0, 0}},
  {119, "deg",     "AngularDegree",         "rad",                 0.0174532925199,    0.0, { 0,  0,  0,  0,  0,  0,  0,  1,  0, 0}},
  {120, "degC",    "DegreeCelsius",         "K",                               1.0, 273.15, { 0,  0,  0,  0,  1,  0,  0,  0,  0, 0}},
  {121, "degF",    "DegreesFahrenheit",     "K",                0.5555555555555556, 459.67, { 0,  0,  0,  0,  1,  0,  0,  0,  0, 0}},
  {122, "degR",    "DegreesRankine",        "K",                0.5555555555555556,    0.0, { 0,  0,  0,  0,  1,  0,  0,  0,  0, 0}},
  {123, "micron",  "Micron",                "m",                             1e-06,    0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},
};

// Each factor is the double nearest the power of ten. "k"/"K" and "h"/"H"
// are alternative spellings of the same prefix.
/// The prefix catalogue: row i is the prefix with index i, row 0 no prefix.
inline constexpr PrefixRecord prefixTable[] = {
  //id  symbol longName factor
  { 0, "Err", "NONE",  1.0},
  { 1, "Y",   "Yotta", 1e24},
  { 2, "Z",   "Zetta", 1e21},
  { 3, "E",   "Exa",   1e18},
  { 4, "P",   "Peta",  1e15},
  { 5, "T",   "Tera",  1e12},
  { 6, "G",   "Giga",  1e9},
  { 7, "M",   "Mega",  1e6},
  { 8, "k",   "kilo",  1e3},
  { 9, "K",   "Kilo",  1e3},
  {10, "h",   "hecto", 1e2},
  {11, "H",   "Hecto", 1e2},
  {12, "D",   "Deka",  1e1},
  {13, "d",   "deci",  1e-1},
  {14, "c",   "cent",  1e-2},
  {15, "m",   "milli", 1e-3},
  {16, "u",   "micro", 1e-6},
  {17, "n",   "nano",  1e-9},
  {18, "p",   "pico",  1e-12},
  {19, "f",   "femto", 1e-15},
  {20, "a",   "atto",  1e-18},
  {21, "z",   "zepto", 1e-21},
  {22, "y",   "yocto", 1e-24},
};

/// The number of rows of unitTable: unit indices run from 0 (NONE) to
/// UNIT_COUNT - 1.
constexpr int32_t UNIT_COUNT = static_cast<int32_t>(sizeof unitTable / sizeof unitTable[0]);
/// The number of rows of prefixTable: prefix indices run from 0 (NONE) to
/// PREFIX_COUNT - 1.
constexpr int32_t PREFIX_COUNT = static_cast<int32_t>(sizeof prefixTable / sizeof prefixTable[0]);

/// No prefix and the NONE unit.
constexpr UnitSpec defaultUnitSpec = {0, 0};

// Everything declared from here on is the interface of the shared library
// libmensuro-units, which is built with hidden visibility: these functions
// alone are exported. (The catalogues above are defined in this header, so
// that each program has them as constants.)
#pragma GCC visibility push(default)

// ---------------------------------------------------------------------------
// Result codes of the unit system

/// The codes a status pointer receives.
enum UnitStatus : int32_t {
  UNITS_OK = 0,                ///< success
  UNITS_NO_MATCH = 1,          ///< no unit symbol of the required dimension ends the text
  UNITS_INCOMPATIBLE = 2,      ///< the two units' dimension vectors differ
  UNITS_BAD_PREFIX = 3,        ///< what stands before the unit symbol is not one prefix symbol
  UNITS_BAD_UNIT_INDEX = 4,    ///< a unit index outside 1..UNIT_COUNT - 1
  UNITS_BAD_PREFIX_INDEX = 5,  ///< a prefix index outside 0..PREFIX_COUNT - 1
  UNITS_NOT_A_QUANTITY = 6,    ///< the text is no quantity: a number, unit or operator missing or misplaced
  UNITS_OUT_OF_RANGE = 7,      ///< a number or result beyond a double's finite range, or a nonzero one lost to zero or a subnormal
  UNITS_OFFSET_IN_COMPOUND = 8, ///< an offset unit (degC, degF) converted to or from a compound, or between a difference and a point
  UNITS_AMBIGUOUS = 9,         ///< a product after a solidus without parentheses ("W/m*K"): write W/(m*K)
  UNITS_NOT_A_UNIT = 10        ///< a unit text written wrongly: "(m/s", "m//s", "m^10", "m^0", "m*s/s", too many factors
};

// ---------------------------------------------------------------------------
// Recognition

/// Compiles every unit and prefix pattern once and studies it, with PCRE's
/// JIT code where the library has a JIT, and reserves the one JIT stack the
/// matches run on; true when all compiled. Patterns already compiled by an
/// earlier call are kept.
bool unitsInit();

/// Recognises text as an optional prefix followed by a unit symbol, with
/// optional whitespace around. requiredUnit 0 accepts any unit; any other unit
/// index restricts the answer to units of that unit's dimension (angles
/// included); a requiredUnit outside 0..UNIT_COUNT - 1 suits no unit, so the
/// answer is (0, 0) with UNITS_NO_MATCH, as it is for a null text. On
/// UNITS_BAD_PREFIX the result carries the unit found and prefix 0.
///
/// Whitespace before and after the symbol has no limit: it is cut off
/// before any match, so a text recognises as the same text without it, at
/// any length, with PCRE's JIT or without, and costs one pass over it. What
/// remains after the cut is matched only when it is at most INT_MAX bytes
/// long (otherwise (0, 0) with UNITS_NO_MATCH). Whitespace inside what
/// remains is refused in any case; a run inside longer than a match can
/// carry (2,796,200 characters with PCRE's JIT, 998 without) can change
/// which unit a UNITS_BAD_PREFIX result carries, or give (0, 0) with
/// UNITS_NO_MATCH instead.
///
/// Where no unit symbol of the required dimension reads (UNITS_NO_MATCH or
/// UNITS_BAD_PREFIX above), parseUnits reads the text, with optional
/// whitespace around, as a unit's name or an SI symbol of that dimension, so
/// that every text it read before keeps its meaning ("min", "nmi", "c",
/// "degK"):
/// - a catalogue long name, ASCII case-insensitively, with "metre" and
///   "litre" for "meter" and "liter" anywhere in it, and with an "s" after
///   it, or an "es" after one that ends in s, x, z, ch or sh: "inch",
///   "inches", "Metres", "kilometresperhour" ("miles" is no plural of mil);
/// - an SI prefix's name (prefixNameTable) before such a name: "kilometre",
///   "microseconds";
/// - an SI symbol of siSymbolTable, alone or after one prefix symbol (or the
///   micro sign): "K", "mK", "°C", "kΩ".
/// The first reading in that order wins: a name alone before a name with a
/// plural ending, before a prefix name and a name; the first row in catalogue
/// order among equals.
UnitSpec parseUnits(const char* text, int32_t requiredUnit, int32_t* status);

/// Another spelling of a unit that recognition reads: an SI symbol for a
/// unit whose catalogue symbol is another.
struct UnitSpelling {
  int32_t unit;               ///< the unit index
  char text[8];               ///< the spelling in UTF-8, case-sensitive, NUL-terminated
};

/// The number of rows of siSymbolTable.
constexpr int32_t SI_SYMBOL_COUNT = 9;

/// The SI symbols recognition reads for units the catalogue spells
/// otherwise: K (degK), °C and ℃ (degC), °F and ℉ (degF), Ω and the ohm
/// sign U+2126 (Ohm), Å and the angstrom sign U+212B (Ang).
extern const UnitSpelling siSymbolTable[SI_SYMBOL_COUNT];

/// An SI prefix's name, read before a unit's long name.
struct PrefixName {
  int32_t prefix;             ///< the prefix index
  char name[8];               ///< the name in lower case ASCII, NUL-terminated
};

/// The number of rows of prefixNameTable.
constexpr int32_t PREFIX_NAME_COUNT = 21;

/// The SI prefix names, yotta to yocto, with both "deca" and "deka"; each
/// stands for the prefix row whose symbol the SI gives it ("kilo" is k,
/// "hecto" h).
extern const PrefixName prefixNameTable[PREFIX_NAME_COUNT];

// ---------------------------------------------------------------------------
// Quantities

/// The deepest nesting of parentheses that parseQuantity reads; a text
/// nested deeper is refused with UNITS_NOT_A_QUANTITY.
constexpr int32_t QUANTITY_NESTING_LIMIT = 128;

/// Reads text as a quantity and returns its value in the prefixed unit
/// (prefix, unit), the target; on a refusal returns 0.0, and writes the code
/// to status (optional) either way. It is parseQuantityIn (below) into
/// compoundOf(prefix, unit), after refusing a target outside the catalogues
/// (UNITS_BAD_UNIT_INDEX, unit 0 included, and UNITS_BAD_PREFIX_INDEX).
///
/// A quantity is numbers and units with + - * / (also U+00D7, U+00F7 and
/// U+2212 MINUS SIGN), unary signs and parentheses, whitespace anywhere
/// between them (the six ASCII spaces, U+00A0 and U+202F). A number is digits
/// with at most one decimalSeparator ('.' or ','; any other character is read
/// as '.') and an optional exponent: e or E, an optional sign and at least
/// one digit; no group separators. The grammar (EBNF; docs/units.md has it
/// with examples):
///
///     quantity     = sum ;
///     sum          = run , { ( "+" | "-" ) , run } ;
///     run          = product , { primary , unit } ;
///     product      = factor , { ( "*" | "/" ) , factor | "*" , unit } ;
///     factor       = { "+" | "-" } , primary , [ unit ] ;
///     primary      = number | "(" , sum , ")" ;
///     unit         = mark | unit product , { "/" , ( unit power | "(" , unit product , ")" ) } ;
///     unit product = unit power , { ( "*" | "·" | "⋅" | "." | space ) , unit power } ;
///     unit power   = word , [ exponent ] ;
///     exponent     = ( "^" | "**" ) , [ "+" | "-" ] , digits | superscripts | digits ;
///
/// - A word is a run of characters that are none of the above and do not
///   begin with a digit, '.' or ','. A unit after a number runs on as a
///   compound while an operator, a space or a power is followed by a word
///   ("5 m/s", "100 km/h", "3 kg/m^3", "1 N m", "2.5 kWh"); otherwise the
///   operator belongs to the product. A hyphen is always a minus ("1 m-1 mm"
///   is 0.999 m). Digits glued to a word are an exponent unless a letter
///   follows them ("5 m2" is 5 m², "5ft6in" is 5 ft 6 in); a word whose
///   whole text with its digits is a unit stays one ("inH2O"); a word of 64
///   bytes or more is no unit (UNITS_NO_MATCH). A product after a solidus
///   without parentheses is UNITS_AMBIGUOUS ("5 W/m K"; write W/(m K)).
/// - A word alone reads as parseUnits(word, a unit of the target's
///   dimension) reads it; otherwise, and for the words of a compound, as
///   parseCompound reads a unit text in the target's dimension, or else in
///   any dimension. A unit of another dimension than the target's is
///   UNITS_INCOMPATIBLE, whichever unit shadows its symbol ("2 lb", "55 kph"
///   into a length).
/// - Marks: ' and ′ (U+2032) are feet, " and ″ (U+2033) inches, or
///   arcminutes and arcseconds where the target is an angle; ° alone is
///   degrees ("5' 6\"", "45° 30′"); "°C" and "°F" are words.
/// - A unit applies to the product or quotient of the bare numbers before
///   it ("3/8 in", "1 / 2 s", "(2 + 2/3) in", "42 * m"); after a quantity
///   in the same product a number with a unit starts a new quantity ("2 m /
///   3 s"). A product or quotient of quantities is computed in coherent SI,
///   their units read together so that the whole has the target's
///   dimension where a reading gives it, and converted once into the
///   target; a quantity scaled by bare numbers converts into the target
///   first and then scales ("1 in * 3" into in is 3). A term converts with
///   convertQuantity between simple units and convertCompound otherwise; a
///   term already in the target unit is taken as it is. A bare number
///   stands in the target unit ("2 + 3 in").
/// - Quantities side by side ("5 ft 6 in", "1 h 30 min") are one quantity:
///   they follow a product of one factor with its unit, each further term
///   is a number or a parenthesis right after a unit and carries a unit,
///   they sum first with the sign of the first term ("-5 ft 6 in" is -(5 ft
///   + 6 in), "1 ft - 1 ft 1 in" is 1 ft - (1 ft 1 in)), and then take part
///   in the sum. Such a run inside a product ("2 * 5 ft 6 in", "5 ft 6 in *
///   2") is refused; "(5 ft 6 in) * 2" reads.
/// - A conversion with an offset (a lone degC or degF, in the text or as the
///   target) is read only when the text is one number, with an optional
///   sign, and the unit: "-40 degC". Inside a compound an offset unit counts
///   by its factor, as convertCompound has it.
///
/// Codes: UNITS_NOT_A_QUANTITY for a text that is empty, incomplete or
/// misplaced ("-", ".", "1e", "1+", "(1", "2 m 3", "m", "2 / m", an offset
/// unit in a sum, a run in a product), or nested deeper than
/// QUANTITY_NESTING_LIMIT; UNITS_INCOMPATIBLE for a unit or a result of
/// another dimension ("2 kg", "2 m * 3 m" into m); parseUnits' and
/// parseCompound's UNITS_NO_MATCH, UNITS_BAD_PREFIX, UNITS_NOT_A_UNIT and
/// UNITS_AMBIGUOUS for a unit they do not read; UNITS_OFFSET_IN_COMPOUND
/// where convertCompound refuses an offset; UNITS_OUT_OF_RANGE for a number
/// or any intermediate or final result that is not finite, subnormal, or a
/// product, quotient or conversion that loses a nonzero value to zero
/// ("1e999", "1e-310", "1 / 0"). A sum that cancels is a true 0 ("1 - 1").
///
/// Runs in time linear in the text's length, with recursion bounded by
/// QUANTITY_NESTING_LIMIT, and without allocating; needs unitsInit for the
/// units. A null text is refused with UNITS_NOT_A_QUANTITY.
double parseQuantity(const char* text, int32_t prefix, int32_t unit,
                     char decimalSeparator, int32_t* status);

/// Converts value as convertUnits (below) does and applies the one rule for a
/// conversion that loses the number, which every reader of quantities in
/// Mensuro uses (parseQuantity, the unit fields, mensuro-units): a result
/// that is not finite (a NaN or infinite value included), and, where neither
/// unit has an offset, a nonzero value that becomes zero or subnormal in any
/// of the steps, gives UNITS_OUT_OF_RANGE and 0.0. Where an offset takes part
/// a zero result is a true one (-273.15 degC is 0 degK). Otherwise the result
/// and status are convertUnits'. Allocates nothing and needs no unitsInit.
double convertQuantity(double value, int32_t fromPrefix, int32_t fromUnit,
                       int32_t toPrefix, int32_t toUnit, int32_t* status);

// ---------------------------------------------------------------------------
// Checks, conversion and formatting

/// True when unit is an index of unitTable: 1..UNIT_COUNT - 1, or 0 (NONE)
/// as well with allowNone.
bool isValidUnit(int32_t unit, bool allowNone);
/// True when prefix is an index of prefixTable: 1..PREFIX_COUNT - 1, or 0
/// (no prefix) as well with allowNone.
bool isValidPrefix(int32_t prefix, bool allowNone);
/// True for a prefixed unit: a prefix index 0..PREFIX_COUNT - 1 and a unit
/// index 1..UNIT_COUNT - 1.
bool isValidUnitSpec(int32_t prefix, int32_t unit);
/// True for the NONE unit and for a unit whose exponents of slots 0 to 6 are
/// all 0 (plane and solid angles count as dimensionless); false for an index
/// outside 0..UNIT_COUNT - 1.
bool isDimensionless(int32_t unit);
/// True when both units have the same exponents (slots 0 to 6, or 0 to 8
/// with includeAngles); false when either index is outside 0..UNIT_COUNT - 1.
/// The NONE unit has the exponents of a dimensionless unit.
bool sameDimension(int32_t unitA, int32_t unitB, bool includeAngles);

/// Converts value from one prefixed unit to another of the same dimension, in
/// six steps each rounded to a double. A refusal writes its code to status and
/// returns 0.0.
double convertUnits(double value, int32_t fromPrefix, int32_t fromUnit,
                    int32_t toPrefix, int32_t toUnit, int32_t* status);

/// Room that always holds a prefixed unit's short form ("kraddose") with
/// its NUL; the build fails when a row of the catalogues would need more.
constexpr int32_t UNITS_SHORT_FORM_SIZE = 9;
/// Room that always holds a prefixed unit's long form
/// ("femtoInternationalTableBtu") with its NUL; checked by the build alike.
constexpr int32_t UNITS_LONG_FORM_SIZE = 27;

/// Writes the prefixed unit into buffer from offset position on,
/// NUL-terminated: symbols ("km") or long names ("kiloMeter"). size is the
/// size of the whole buffer, so at most size - position bytes are written,
/// and a text that does not fit is cut short, still NUL-terminated. A prefix
/// index outside 0..PREFIX_COUNT - 1 or a unit index outside
/// 0..UNIT_COUNT - 1 writes the empty text (the NONE unit writes its row's
/// texts). True when the whole text of a valid unit was written; false, with
/// nothing written, when buffer is null or position is negative or not
/// below size.
bool formatUnits(int32_t prefix, int32_t unit, char* buffer, int32_t position,
                 int32_t size, bool longForm);

/// The same with the room the unit system has always assumed from position
/// on: UNITS_SHORT_FORM_SIZE bytes in short form, UNITS_LONG_FORM_SIZE in
/// long form.
void formatUnits(int32_t prefix, int32_t unit, char* buffer, int32_t position,
                 bool longForm);

/// The row whose symbol is exactly this text (case-sensitive), for naming a
/// unit or a prefix in code: unitBySymbol("degC") is DegreeCelsius and
/// unitBySymbol("nmi") is NauticalMile, where parseUnits would read another
/// unit. 0 when no row has that symbol: for NULL, "", row 0's own symbol, and
/// a prefixed text such as "km" (that is prefixBySymbol("k") with
/// unitBySymbol("m")). Needs no unitsInit.
int32_t unitBySymbol(const char* symbol);
/// The prefix row whose symbol is exactly this text, as unitBySymbol does for
/// units: prefixBySymbol("k") is kilo; 0 for NULL, "" and any other text.
int32_t prefixBySymbol(const char* symbol);

// ---------------------------------------------------------------------------
// Compound units

/// The most factors one compound unit holds.
constexpr int32_t COMPOUND_FACTOR_LIMIT = 6;
/// The largest |exponent| of one factor.
constexpr int32_t COMPOUND_EXPONENT_LIMIT = 9;

/// One factor of a compound unit: a prefixed unit raised to a whole power.
/// Unit 0 is the number factor, whose value is the compound's number (the
/// "100" of inH2O/(100 ft)); it has prefix 0 and a negative exponent.
struct UnitFactor {
  int32_t prefix;             ///< index into prefixTable, 0 for none
  int32_t unit;               ///< index into unitTable; 0 for the number factor
  int32_t exponent;           ///< 1..COMPOUND_EXPONENT_LIMIT or its negative, never 0
};

/// CompoundUnit::flags: a lone offset unit (degC, degF) taken as a
/// difference of temperatures, converted by its factor alone (delta_degC).
constexpr int32_t COMPOUND_INTERVAL = 1;

/// A product of prefixed units with whole exponents: m/s, kg/m^3, W/(m*K),
/// N*m, kWh. A simple unit is count 1 with exponent 1; count 0 is the pure
/// number 1. The layout is part of the libraries' interface and never
/// changes.
struct CompoundUnit {
  int32_t count;                              ///< factors in use, 0..COMPOUND_FACTOR_LIMIT
  UnitFactor factors[COMPOUND_FACTOR_LIMIT];  ///< positive exponents first, each side in the order written
  double number;                              ///< the value of the number factor; 1.0 when there is none
  int32_t alias;                              ///< the aliasTable row it was read as (kWh, cfm), for writing only; 0 for none
  int32_t flags;                              ///< COMPOUND_INTERVAL or 0
};

/// The compound of one prefixed unit: count 1, exponent 1, no alias; unit 0
/// gives the pure number (count 0).
CompoundUnit compoundOf(int32_t prefix, int32_t unit);

/// The dimension of a compound: the sum over its factors of exponent times
/// the unit's exponents (the number factor adds nothing). A factor whose
/// indices lie outside the catalogues adds nothing either.
DimensionVector compoundDimension(const CompoundUnit& unit);

/// True when a and b have the same factors in the same order (prefixes
/// compared by their factor, so k and K, h and H are one), the same number
/// where there is a number factor, and the same COMPOUND_INTERVAL flag; the
/// alias is not compared. N*m is not m*N, though they convert 1:1.
bool sameCompound(const CompoundUnit& a, const CompoundUnit& b);

/// Converts value between two compounds of one dimension (slots 0 to 8). In
/// this order: a compound with an index outside the catalogues or a count,
/// exponent or number out of its bounds is refused (UNITS_BAD_UNIT_INDEX,
/// UNITS_BAD_PREFIX_INDEX, UNITS_NOT_A_UNIT); different dimensions give
/// UNITS_INCOMPATIBLE; equal compounds (sameCompound) give the value
/// unchanged; two simple units convert exactly as convertUnits does (six
/// steps, offsets included); otherwise in two steps, (value * factor(from)) /
/// factor(to), where factor(C) starts at 1.0 and, for each factor in stored
/// order, |exponent| times, multiplies by the prefix's factor and then by the
/// unit's (the number factor's is number), or divides for a negative
/// exponent. Inside a compound an offset unit counts by its factor alone; a
/// lone offset unit converts with its offset only to and from a simple unit,
/// and as an interval (COMPOUND_INTERVAL) only to and from intervals and
/// units without an offset; anything else with an offset is
/// UNITS_OFFSET_IN_COMPOUND. The rule of convertQuantity for a conversion
/// that loses the number holds (UNITS_OUT_OF_RANGE). A refusal returns 0.0.
/// The sign of a zero result is not promised.
double convertCompound(double value, const CompoundUnit& from, const CompoundUnit& to, int32_t* status);

/// formatCompound's styles: catalogue symbols with * / and ^n ("kg/m^3").
constexpr int32_t UNITS_STYLE_ASCII = 0;
/// formatCompound's styles: UTF-8 ("kg/m³", "W/(m·K)", "µm", "°C", "Ω").
constexpr int32_t UNITS_STYLE_UTF8 = 1;
/// A flag to either style: negative exponents instead of a solidus
/// ("kg·m⁻³"); a number factor keeps its solidus.
constexpr int32_t UNITS_STYLE_EXPONENTS = 2;
/// Room that always holds a compound written by formatCompound in any style,
/// with its NUL.
constexpr int32_t COMPOUND_TEXT_SIZE = 256;

/// A name that stands for a compound ("cfm" for ft^3/min), read where no
/// symbol or name of the catalogue reads and written back as itself.
struct UnitAlias {
  int32_t id;                 ///< the row's own index
  char symbol[8];             ///< the name, ASCII, as read and written
  int32_t prefixable;         ///< 1 when an SI prefix may stand before it (kWh); it goes on the first factor
  int32_t count;              ///< the factors it stands for
  UnitFactor factors[3];      ///< those factors, as a compound holds them
  double number;              ///< its number factor's value (100 for %), 1.0 for none
};

/// The rows of aliasTable this header knows (row 0 is none). Rows are only
/// appended; a program asks aliasCount() for the library's own count.
constexpr int32_t ALIAS_COUNT = 6;
/// The aliases: Wh (with prefixes: kWh is kW*h), cfm (ft^3/min), gpm
/// (gal/min), % (1/100), ppm (1/1000000).
extern const UnitAlias aliasTable[ALIAS_COUNT];

/// Reads a unit text into a compound: products with * · ⋅ (U+00B7, U+22C5),
/// a '.' or a hyphen glued between two words ("N.m", "lbf-ft"), or a space
/// between two factors ("N m"); quotients with /, parentheses for a product
/// below it ("W/(m*K)"), a solidus after a solidus ("m/s/s" is m/s^2);
/// powers as ^2, **2, ^-1, superscripts ("m³", "s⁻¹") and digits glued to
/// a word ("m3", "s-1", "kg.m2.s-3"). A number stands only below a solidus,
/// positive and at most once ("inH2O/(100 ft)", "1/s"); the empty text and
/// "1" are the pure number. required null reads any dimension; otherwise
/// only readings of its dimension (slots 0 to 8).
///
/// A simple text, one word with no power, keeps the reading parseUnits
/// gives it (with a required unit of the required dimension, where a
/// catalogue unit has it). Otherwise each word reads as parseUnits reads it
/// with a required unit of each catalogue dimension; among the combinations
/// of readings with the required dimension the one with the fewest prefixes
/// wins, then the one whose words, first to last, read in the earliest
/// dimensions (ordered by their first row in unitTable): "m^3/min" is per
/// minute. Where no dimension reads a word, it reads as "L" (liter) or
/// "BTU" with an optional prefix, or as an alias (aliasTable; a prefixable
/// one with a prefix: "kWh"); "delta_" or Δ (U+0394) before an offset unit
/// alone makes it a difference (COMPOUND_INTERVAL). A prefixed unit
/// repeated on one side adds its exponents; factors with positive
/// exponents come first, each side in the order written; an alias read
/// alone is recorded in alias.
///
/// Codes: UNITS_AMBIGUOUS for a product after a solidus without parentheses
/// ("W/m*K", "W/m K"); UNITS_NOT_A_UNIT for a text written wrongly ("(m/s",
/// "m//s", "m^10", "m^0", "m*s/s", a number above the solidus, a second
/// number, more than COMPOUND_FACTOR_LIMIT factors); UNITS_NO_MATCH for a
/// word no rule reads (also one longer than 64 bytes); UNITS_INCOMPATIBLE
/// where readings exist only of another dimension; UNITS_OUT_OF_RANGE for a
/// number out of range or a compound whose factor (as convertCompound
/// computes it) is not a normal double. A refusal returns the pure number.
/// Needs unitsInit; allocates nothing, and its work is bounded for any
/// text: linear in its length, with at most 55 words read.
CompoundUnit parseCompound(const char* text, const CompoundUnit* required, int32_t* status);

/// Writes unit into buffer in a style (UNITS_STYLE_ASCII or UNITS_STYLE_UTF8,
/// optionally with UNITS_STYLE_EXPONENTS), NUL-terminated, in a form that
/// parseCompound reads back as the same compound (sameCompound, with unit
/// as the required dimension): "kg/m^3", "W/(m*degK)", "um", "delta_degC"
/// in ASCII; "kg/m³", "W/(m·K)", "µm", "Δ°C" in UTF-8; "kg·m⁻³" with
/// exponents, where a number factor keeps its solidus ("inH2O/(100 ft)").
/// An alias writes as itself ("kWh"); a prefixed unit whose symbols read
/// back as another unit is written as the prefix's name and the unit's
/// long name ("centiMetricTon", not "ct"). The pure number writes "".
/// Returns the length written without the NUL, or -1 (and the empty text
/// where size > 0) when it does not fit or unit is not a compound
/// parseCompound can give (indices or exponents out of bounds, a negative
/// exponent before a positive one, a prefixed unit twice, a number factor
/// that is not one positive normal double below the solidus,
/// COMPOUND_INTERVAL on anything but a lone offset unit, a factor that is
/// not a normal double). COMPOUND_TEXT_SIZE always suffices. Needs
/// unitsInit.
int32_t formatCompound(const CompoundUnit& unit, int32_t style, char* buffer, int32_t size);

/// Reads text as a quantity and returns its value in the compound target,
/// by the grammar and rules described at parseQuantity, which forwards to
/// it ("5 m/s", "100 km / 2 h" into km/h is 50, "2 m * 3 m" into m^2 is 6);
/// on a refusal returns 0.0, and writes the code to status (optional)
/// either way. A target that convertCompound refuses (an index outside the
/// catalogues, a count, exponent or number out of bounds) gives its code.
double parseQuantityIn(const char* text, const CompoundUnit& target, char decimalSeparator, int32_t* status);

// ---------------------------------------------------------------------------
// Display names and common compounds

/// A unit's name as people write it in running text, for lists and labels:
/// "meter", "pound-force", "degree Celsius" (American spelling, as the
/// catalogue's long names have it). Never read by recognition.
struct UnitDisplayName {
  int32_t unit;               ///< the unit index, the row's own index
  char name[32];              ///< the name in lower case but for proper names, NUL-terminated
};

/// A prefix's name in running text ("kilo", "centi"), by prefix row.
struct PrefixDisplayName {
  int32_t prefix;             ///< the prefix index, the row's own index
  char name[8];               ///< the name in lower case, NUL-terminated
};

/// The display names of the units, row i for unit i (row 0, NONE, is empty).
extern const UnitDisplayName unitDisplayNameTable[UNIT_COUNT];
/// The display names of the prefixes, row i for prefix i (row 0 is empty);
/// K and H, which the catalogue holds beside k and h, are "kilo" and "hecto"
/// as well.
extern const PrefixDisplayName prefixDisplayNameTable[PREFIX_COUNT];

/// A quantity that units of one dimension measure. Some dimensions hold more
/// than one (torque and energy are both kg*m^2/s^2), so a list of units
/// for a value goes by its quantity, not by its dimension alone.
struct QuantityRecord {
  int32_t id;                 ///< the row's own index
  char name[32];              ///< the quantity's name ("volume flow")
  int32_t catalogue;          ///< 1 when the catalogue's units of the dimension measure it, 0 when only its compounds do
  DimensionVector dimensions; ///< the exponents of its units
};

/// Rows of quantityTable (row 0 is none).
constexpr int32_t QUANTITY_COUNT = 11;
/// quantityTable's rows by name; row 0, QUANTITY_NONE, is no quantity.
enum Quantity : int32_t {
  QUANTITY_NONE = 0, QUANTITY_VELOCITY, QUANTITY_VOLUME_FLOW, QUANTITY_MASS_FLOW, QUANTITY_DENSITY,
  QUANTITY_AREA, QUANTITY_VOLUME, QUANTITY_PRESSURE_GRADIENT, QUANTITY_TORQUE, QUANTITY_ENERGY,
  QUANTITY_THERMAL_CONDUCTIVITY
};
/// The quantities the common compounds are tagged with.
extern const QuantityRecord quantityTable[QUANTITY_COUNT];

/// A compound in common use for one quantity, with its display name.
struct CommonCompound {
  int32_t id;                 ///< the row's own index
  int32_t quantity;           ///< the quantityTable row it measures
  CompoundUnit unit;          ///< the compound, as parseCompound reads its usual text
  char name[48];              ///< the display name ("cubic meter per hour")
};

/// Rows of commonCompoundTable (row 0 is none).
constexpr int32_t COMMON_COMPOUND_COUNT = 42;
/// The common compounds, grouped by quantity, each group in the order a
/// list offers them: m/s, km/h, m^3/h, cfm, kg/m^3, N*m, kWh, W/(m*K), ...
extern const CommonCompound commonCompoundTable[COMMON_COMPOUND_COUNT];

/// Room that always holds a name written by formatUnitName, with its NUL.
constexpr int32_t UNIT_NAME_SIZE = 512;

/// Writes the display name of unit into buffer, NUL-terminated: the name of
/// its row in commonCompoundTable where it is one of them ("kilowatt hour"),
/// else an alias's name ("megawatt hour"), else the names of its factors,
/// the prefix's name glued to the unit's, "square" and "cubic" before a
/// length to the power 2 or 3, "squared" and "cubed" after other units ("to
/// the power n" for higher powers), the factors of the numerator, then "per"
/// and those of the denominator ("reciprocal" where the numerator is
/// empty): "kilogram per cubic meter", "meter per second squared". A
/// lone offset unit taken as a difference adds "difference". The pure
/// number is the empty text. Returns the length written without the NUL, or
/// -1 (and the empty text where size > 0) when it does not fit or unit
/// holds an index outside the catalogues.
int32_t formatUnitName(const CompoundUnit& unit, char* buffer, int32_t size);

/// The unit whose display name is exactly name (unitDisplayNameTable), 0
/// for none, for NULL and for "".
int32_t unitByDisplayName(const char* name);

/// The quantity a unit measures: the quantity of the first row of
/// commonCompoundTable that is the same compound (sameCompound, same alias),
/// else the first quantity of the unit's dimension (slots 0 to 8) whose
/// catalogue flag is set, else QUANTITY_NONE.
int32_t quantityOf(const CompoundUnit& unit);

/// True when the two compounds stand for the same unit: the same dimension
/// (slots 0 to 8), neither with an offset of its own, and a value that
/// converts both ways unchanged (kph and km/h, st and m^3). Lists show such
/// units once.
bool sameUnitValue(const CompoundUnit& a, const CompoundUnit& b);

#pragma GCC visibility pop

#endif
