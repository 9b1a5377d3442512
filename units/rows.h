// SPDX-License-Identifier: MIT
// The unit system's catalogues, a unit, a prefix or an alias a line: the
// one place each of them is written. Every table of the unit system with a
// row for each unit (unitTable and its pattern texts, the display names,
// the SI symbols read and the UTF-8 symbols written, the definitions) is
// expanded from these lists where it is defined, and every other table
// names units, prefixes and aliases by the constants below. Internal to the
// unit system; not installed.
//
// Row order is part of the interface: a UnitSpec stores indices, and
// recognition tries the units in index order, so a new line goes at the end
// of its list, and UNIT_COUNT (PREFIX_COUNT, ALIAS_COUNT) in units.h grows
// by one with it; the build fails where the lists and the counts disagree
// (units/catalogue.cpp).
//
// A unit's line: its symbol (which is also the name of its constant,
// UNIT_<symbol>), the long name, the coherent SI unit its value is in, the
// factor and offset (a value v stands for (v + offset) * factor in that SI
// unit; a prefix multiplies the value by its factor first), the exponents
// over the slots of DimensionSlot (m kg s A K mol cd rad sr; the reserved
// tenth is 0 for every unit), the display name, the UTF-8 symbol written in
// place of the symbol ("" for none) and its row in siSymbolTable where
// parseUnits reads it too (-1 where it does not), another UTF-8 spelling
// parseUnits reads with its row there, a spelling the compound reader takes
// where no other reading of a word is found, and the definition the factor
// is the double nearest to, as exact text, with its source. The definition
// is an expression in the SI unit: decimal numbers, + - * /, ^ with a whole
// exponent, parentheses and pi; an offset unit's ends in "(offset N)".
// siSymbolTable's rows are exported, so a spelling keeps its row there.
#ifndef MENSURO_UNITS_ROWS_H
#define MENSURO_UNITS_ROWS_H

#include <array>
#include <cstddef>
#include <cstring>

#include "units/units.h"

// The exponents of a line, with the reserved slot's 0.
#define MENSURO_DIMENSIONS(m, kg, s, A, K, mol, cd, rad, sr) {m, kg, s, A, K, mol, cd, rad, sr, 0}

// The units with indices 1 on, in index order; row 0, the NONE unit, is
// written by each table itself.
#define MENSURO_UNIT_ROWS(X) \
  /*symbol   longName                 siExpression      factor                 offset    m  kg   s   A   K mol  cd rad  sr   displayName                    utf8            row spelling        row compoundefinition                       source */ \
  X(Ang,     "Angstrom",              "m",              1e-10,                 0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "angstrom",                    "\xC3\x85",      7, "\xE2\x84\xAB",  8, "",    "1e-10",                         "NIST SP 811 (2008)") \
  X(A,       "Ampere",                "A",              1.0,                   0.0,    ( 0,  0,  0,  1,  0,  0,  0,  0,  0), "ampere",                      "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(Bq,      "becquerel",             "s^-1",           1.0,                   0.0,    ( 0,  0, -1,  0,  0,  0,  0,  0,  0), "becquerel",                   "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(Btu,     "InternationalTableBtu", "kg*m^2/s^2",     1055.05585262,         0.0,    ( 2,  1, -2,  0,  0,  0,  0,  0,  0), "British thermal unit",        "",             -1, "",             -1, "BTU", "4.1868*453.59237/1.8",          "IT Btu: IT calorie per gram kelvin, pound of 1959, 5/9 K") \
  X(C,       "Coulomb",               "A*s",            1.0,                   0.0,    ( 0,  0,  1,  1,  0,  0,  0,  0,  0), "coulomb",                     "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(Ci,      "Curie",                 "s^-1",           37000000000.0,         0.0,    ( 0,  0, -1,  0,  0,  0,  0,  0,  0), "curie",                       "",             -1, "",             -1, "",    "3.7e10",                        "NIST SP 811 (2008)") \
  X(F,       "Farad",                 "A^2*s^4/kg*m^2", 1.0,                   0.0,    (-2, -1,  4,  2,  0,  0,  0,  0,  0), "farad",                       "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(Fdy,     "Faraday",               "A*s",            96485.33212331001,     0.0,    ( 0,  0,  1,  1,  0,  0,  0,  0,  0), "faraday",                     "",             -1, "",             -1, "",    "6.02214076e23*1.602176634e-19", "SI (2019): Avogadro constant times elementary charge") \
  X(Gy,      "Gray",                  "m^2/s^2",        1.0,                   0.0,    ( 2,  0, -2,  0,  0,  0,  0,  0,  0), "gray",                        "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(H,       "Henry",                 "kg*m^2/A^2*s^2", 1.0,                   0.0,    ( 2,  1, -2, -2,  0,  0,  0,  0,  0), "henry",                       "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(Hz,      "Hertz",                 "s^-1",           1.0,                   0.0,    ( 0,  0, -1,  0,  0,  0,  0,  0,  0), "hertz",                       "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(J,       "Joule",                 "kg*m^2/s^2",     1.0,                   0.0,    ( 2,  1, -2,  0,  0,  0,  0,  0,  0), "joule",                       "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(degK,    "Kelvin",                "K",              1.0,                   0.0,    ( 0,  0,  0,  0,  1,  0,  0,  0,  0), "kelvin",                      "K",             0, "",             -1, "",    "1",                             "SI (2019)") \
  X(Knot,    "NauticalMilesPerHour",  "m/s",            0.5144444444444445,    0.0,    ( 1,  0, -1,  0,  0,  0,  0,  0,  0), "knot",                        "",             -1, "",             -1, "",    "1852/3600",                     "NIST SP 811 (2008)") \
  X(N,       "Newton",                "kg*m/s^2",       1.0,                   0.0,    ( 1,  1, -2,  0,  0,  0,  0,  0,  0), "newton",                      "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(Ohm,     "Ohm",                   "kg*m^2/A^2*s^3", 1.0,                   0.0,    ( 2,  1, -3, -2,  0,  0,  0,  0,  0), "ohm",                         "\xCE\xA9",      5, "\xE2\x84\xA6",  6, "",    "1",                             "SI (2019)") \
  X(OzUK,    "UKFluidOunce",          "m^3",            2.84130625e-05,        0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "imperial fluid ounce",        "",             -1, "",             -1, "",    "4.54609e-3/160",                "NIST SP 811 (2008): 1/160 UK gallon") \
  X(P,       "Poise",                 "kg/m*s",         0.1,                   0.0,    (-1,  1, -1,  0,  0,  0,  0,  0,  0), "poise",                       "",             -1, "",             -1, "",    "0.1",                           "NIST SP 811 (2008)") \
  X(Pa,      "Pascal",                "kg/m*s^2",       1.0,                   0.0,    (-1,  1, -2,  0,  0,  0,  0,  0,  0), "pascal",                      "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(Pdl,     "Poundal",               "kg*m/s^2",       0.138254954376,        0.0,    ( 1,  1, -2,  0,  0,  0,  0,  0,  0), "poundal",                     "",             -1, "",             -1, "",    "0.45359237*0.3048",             "NIST SP 811 (2008); yard and pound of 1959") \
  X(Pica,    "Pica",                  "m",              0.0042175176,          0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "pica",                        "",             -1, "",             -1, "",    "0.166044*0.0254",               "NIST SP 811 (2008): printer's pica, 0.166044 in") \
  X(R,       "Roentgen",              "A*s/kg",         0.000258,              0.0,    ( 0, -1,  1,  1,  0,  0,  0,  0,  0), "roentgen",                    "",             -1, "",             -1, "",    "2.58e-4",                       "NIST SP 811 (2008)") \
  X(S,       "Siemens",               "A^2*s^3/kg*m^2", 1.0,                   0.0,    (-2, -1,  3,  2,  0,  0,  0,  0,  0), "siemens",                     "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(St,      "Stokes",                "m^2/s",          0.0001,                0.0,    ( 2,  0, -1,  0,  0,  0,  0,  0,  0), "stokes",                      "",             -1, "",             -1, "",    "1e-4",                          "NIST SP 811 (2008)") \
  X(Sv,      "Sievert",               "m^2/s^2",        1.0,                   0.0,    ( 2,  0, -2,  0,  0,  0,  0,  0,  0), "sievert",                     "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(T,       "Tesla",                 "kg/A*s^2",       1.0,                   0.0,    ( 0,  1, -2, -1,  0,  0,  0,  0,  0), "tesla",                       "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(U,       "UnifiedAtomicMass",     "kg",             1.6605390666e-27,      0.0,    ( 0,  1,  0,  0,  0,  0,  0,  0,  0), "unified atomic mass unit",    "",             -1, "",             -1, "",    "1.66053906660e-27",             "CODATA 2018") \
  X(V,       "Volt",                  "kg*m^2/A*s^3",   1.0,                   0.0,    ( 2,  1, -3, -1,  0,  0,  0,  0,  0), "volt",                        "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(W,       "Watt",                  "kg*m^2/s^3",     1.0,                   0.0,    ( 2,  1, -3,  0,  0,  0,  0,  0,  0), "watt",                        "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(Wb,      "Weber",                 "kg*m^2/A*s^2",   1.0,                   0.0,    ( 2,  1, -2, -1,  0,  0,  0,  0,  0), "weber",                       "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(acre,    "Acre",                  "m^2",            4046.872609874252,     0.0,    ( 2,  0,  0,  0,  0,  0,  0,  0,  0), "acre",                        "",             -1, "",             -1, "",    "43560*(1200/3937)^2",           "NIST SP 811 (2008); US survey foot, 1200/3937 m") \
  X(arcmin,  "ArcMinute",             "rad",            0.0002908882086657216, 0.0,    ( 0,  0,  0,  0,  0,  0,  0,  1,  0), "minute of arc",               "",             -1, "",             -1, "",    "pi/10800",                      "NIST SP 811 (2008)") \
  X(arcs,    "ArcSecond",             "rad",            4.84813681109536e-06,  0.0,    ( 0,  0,  0,  0,  0,  0,  0,  1,  0), "second of arc",               "",             -1, "",             -1, "",    "pi/648000",                     "NIST SP 811 (2008)") \
  X(atm,     "Atmosphere",            "kg/m*s^2",       101325.0,              0.0,    (-1,  1, -2,  0,  0,  0,  0,  0,  0), "standard atmosphere",         "",             -1, "",             -1, "",    "101325",                        "NIST SP 811 (2008)") \
  X(au,      "AstronomicalUnit",      "m",              149597870700.0,        0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "astronomical unit",           "",             -1, "",             -1, "",    "149597870700",                  "IAU 2012 Resolution B2") \
  X(b,       "Barn",                  "m^2",            1e-28,                 0.0,    ( 2,  0,  0,  0,  0,  0,  0,  0,  0), "barn",                        "",             -1, "",             -1, "",    "1e-28",                         "NIST SP 811 (2008)") \
  X(bar,     "Bar",                   "kg/m*s^2",       100000.0,              0.0,    (-1,  1, -2,  0,  0,  0,  0,  0,  0), "bar",                         "",             -1, "",             -1, "",    "1e5",                           "NIST SP 811 (2008)") \
  X(bbl,     "Barrel",                "m^3",            0.158987294928,        0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "barrel",                      "",             -1, "",             -1, "",    "42*231*0.0254^3",               "NIST SP 811 (2008); yard and pound of 1959") \
  X(bu,      "Bushel",                "m^3",            0.03523907016688,      0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "bushel",                      "",             -1, "",             -1, "",    "2150.42*0.0254^3",              "NIST SP 811 (2008); yard and pound of 1959") \
  X(c,       "LightSpeed",            "m/s",            299792458.0,           0.0,    ( 1,  0, -1,  0,  0,  0,  0,  0,  0), "speed of light",              "",             -1, "",             -1, "",    "299792458",                     "SI (2019)") \
  X(cal,     "Calorie",               "kg*m^2/s^2",     4.1868,                0.0,    ( 2,  1, -2,  0,  0,  0,  0,  0,  0), "calorie",                     "",             -1, "",             -1, "",    "4.1868",                        "IT calorie (1956)") \
  X(cd,      "Candela",               "cd",             1.0,                   0.0,    ( 0,  0,  0,  0,  0,  0,  1,  0,  0), "candela",                     "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(chain,   "Chain",                 "m",              20.116840233680467,    0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "chain",                       "",             -1, "",             -1, "",    "66*1200/3937",                  "NIST SP 811 (2008); US survey foot, 1200/3937 m") \
  X(ct,      "Carat",                 "kg",             0.0002,                0.0,    ( 0,  1,  0,  0,  0,  0,  0,  0,  0), "carat",                       "",             -1, "",             -1, "",    "2e-4",                          "NIST SP 811 (2008)") \
  X(cu,      "USCup",                 "m^3",            0.0002365882365,       0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "cup",                         "",             -1, "",             -1, "",    "231*0.0254^3/16",               "NIST SP 811 (2008); yard and pound of 1959") \
  X(d,       "day",                   "s",              86400.0,               0.0,    ( 0,  0,  1,  0,  0,  0,  0,  0,  0), "day",                         "",             -1, "",             -1, "",    "86400",                         "NIST SP 811 (2008)") \
  X(dyn,     "Dyne",                  "kg*m/s^2",       1e-05,                 0.0,    ( 1,  1, -2,  0,  0,  0,  0,  0,  0), "dyne",                        "",             -1, "",             -1, "",    "1e-5",                          "NIST SP 811 (2008)") \
  X(eV,      "ElectronVolt",          "kg*m^2/s^2",     1.602176634e-19,       0.0,    ( 2,  1, -2,  0,  0,  0,  0,  0,  0), "electronvolt",                "",             -1, "",             -1, "",    "1.602176634e-19",               "SI (2019)") \
  X(erg,     "Erg",                   "kg*m^2/s^2",     1e-07,                 0.0,    ( 2,  1, -2,  0,  0,  0,  0,  0,  0), "erg",                         "",             -1, "",             -1, "",    "1e-7",                          "NIST SP 811 (2008)") \
  X(fath,    "Fathom",                "m",              1.8288036576073152,    0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "fathom",                      "",             -1, "",             -1, "",    "6*1200/3937",                   "NIST SP 811 (2008); US survey foot, 1200/3937 m") \
  X(fbm,     "BoardFoot",             "m^3",            0.002359737216,        0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "board foot",                  "",             -1, "",             -1, "",    "144*0.0254^3",                  "NIST SP 811 (2008); yard and pound of 1959") \
  X(fc,      "Footcandle",            "cd*sr/m^2",      10.763910416709722,    0.0,    (-2,  0,  0,  0,  0,  0,  1,  0,  1), "footcandle",                  "",             -1, "",             -1, "",    "1/0.3048^2",                    "NIST SP 811 (2008); yard and pound of 1959") \
  X(fermi,   "Fermi",                 "m",              1e-15,                 0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "fermi",                       "",             -1, "",             -1, "",    "1e-15",                         "NIST SP 811 (2008)") \
  X(flam,    "Footlambert",           "cd/m^2",         3.4262590996353905,    0.0,    (-2,  0,  0,  0,  0,  0,  1,  0,  0), "footlambert",                 "",             -1, "",             -1, "",    "1/(pi*0.3048^2)",               "NIST SP 811 (2008); yard and pound of 1959") \
  X(ft,      "InternationalFoot",     "m",              0.3048,                0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "foot",                        "",             -1, "",             -1, "",    "0.3048",                        "NIST SP 811 (2008); yard and pound of 1959") \
  X(ftUS,    "SurveyFoot",            "m",              0.3048006096012192,    0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "US survey foot",              "",             -1, "",             -1, "",    "1200/3937",                     "NIST SP 811 (2008); US survey foot, 1200/3937 m") \
  X(g,       "Gram",                  "kg",             0.001,                 0.0,    ( 0,  1,  0,  0,  0,  0,  0,  0,  0), "gram",                        "",             -1, "",             -1, "",    "1e-3",                          "NIST SP 811 (2008)") \
  X(ga,      "StandardFreefall",      "m/s^2",          9.80665,               0.0,    ( 1,  0, -2,  0,  0,  0,  0,  0,  0), "standard gravity",            "",             -1, "",             -1, "",    "9.80665",                       "NIST SP 811 (2008)") \
  X(gal,     "USGallon",              "m^3",            0.003785411784,        0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "gallon",                      "",             -1, "",             -1, "",    "231*0.0254^3",                  "NIST SP 811 (2008); yard and pound of 1959") \
  X(galC,    "CanadianGallon",        "m^3",            0.00454609,            0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "Canadian gallon",             "",             -1, "",             -1, "",    "4.54609e-3",                    "NIST SP 811 (2008); Canadian Weights and Measures Act") \
  X(galUK,   "UKGallon",              "m^3",            0.00454609,            0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "imperial gallon",             "",             -1, "",             -1, "",    "4.54609e-3",                    "NIST SP 811 (2008); UK Weights and Measures Act 1985") \
  X(gf,      "GramForce",             "kg*m/s^2",       0.00980665,            0.0,    ( 1,  1, -2,  0,  0,  0,  0,  0,  0), "gram-force",                  "",             -1, "",             -1, "",    "9.80665e-3",                    "NIST SP 811 (2008)") \
  X(grad,    "Grade",                 "rad",            0.015707963267948967,  0.0,    ( 0,  0,  0,  0,  0,  0,  0,  1,  0), "grad",                        "",             -1, "",             -1, "",    "pi/200",                        "NIST SP 811 (2008)") \
  X(grain,   "Grain",                 "kg",             6.479891e-05,          0.0,    ( 0,  1,  0,  0,  0,  0,  0,  0,  0), "grain",                       "",             -1, "",             -1, "",    "64.79891e-6",                   "NIST SP 811 (2008); yard and pound of 1959") \
  X(h,       "Hour",                  "s",              3600.0,                0.0,    ( 0,  0,  1,  0,  0,  0,  0,  0,  0), "hour",                        "",             -1, "",             -1, "",    "3600",                          "NIST SP 811 (2008)") \
  X(ha,      "Hectare",               "m^2",            10000.0,               0.0,    ( 2,  0,  0,  0,  0,  0,  0,  0,  0), "hectare",                     "",             -1, "",             -1, "",    "1e4",                           "NIST SP 811 (2008)") \
  X(hp,      "Horsepower",            "kg*m^2/s^3",     745.6998715822702,     0.0,    ( 2,  1, -3,  0,  0,  0,  0,  0,  0), "horsepower",                  "",             -1, "",             -1, "",    "550*0.3048*0.45359237*9.80665", "NIST SP 811 (2008); pound of 1959, standard gravity") \
  X(in,      "Inch",                  "m",              0.0254,                0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "inch",                        "",             -1, "",             -1, "",    "0.0254",                        "NIST SP 811 (2008); yard and pound of 1959") \
  X(inH2O,   "InchesOfWater",         "kg/m*s^2",       248.84,                0.0,    (-1,  1, -2,  0,  0,  0,  0,  0,  0), "inch of water",               "",             -1, "",             -1, "",    "248.84",                        "NIST SP 811 (2008), water at 60 degF") \
  X(inHg,    "InchesOfMercury",       "kg/m*s^2",       3386.388640341,        0.0,    (-1,  1, -2,  0,  0,  0,  0,  0,  0), "inch of mercury",             "",             -1, "",             -1, "",    "25.4*133.322387415",            "NIST SP 811 (2008), conventional: 25.4 mmHg") \
  X(kip,     "KilopoundForce",        "kg*m/s^2",       4448.2216152605,       0.0,    ( 1,  1, -2,  0,  0,  0,  0,  0,  0), "kip",                         "",             -1, "",             -1, "",    "1000*0.45359237*9.80665",       "NIST SP 811 (2008); pound of 1959, standard gravity") \
  X(kph,     "KilometersPerHour",     "m/s",            0.2777777777777778,    0.0,    ( 1,  0, -1,  0,  0,  0,  0,  0,  0), "kilometer per hour",          "",             -1, "",             -1, "",    "1000/3600",                     "NIST SP 811 (2008)") \
  X(l,       "Liter",                 "m^3",            0.001,                 0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "liter",                       "L",            -1, "",             -1, "L",   "1e-3",                          "NIST SP 811 (2008)") \
  X(lam,     "Lambert",               "cd/m^2",         3183.0988618379065,    0.0,    (-2,  0,  0,  0,  0,  0,  1,  0,  0), "lambert",                     "",             -1, "",             -1, "",    "1e4/pi",                        "NIST SP 811 (2008)") \
  X(lb,      "AvoirdupoisPound",      "kg",             0.45359237,            0.0,    ( 0,  1,  0,  0,  0,  0,  0,  0,  0), "pound",                       "",             -1, "",             -1, "",    "0.45359237",                    "NIST SP 811 (2008); yard and pound of 1959") \
  X(lbf,     "PoundForce",            "kg*m/s^2",       4.4482216152605,       0.0,    ( 1,  1, -2,  0,  0,  0,  0,  0,  0), "pound-force",                 "",             -1, "",             -1, "",    "0.45359237*9.80665",            "NIST SP 811 (2008); pound of 1959, standard gravity") \
  X(lbt,     "TroyPound",             "kg",             0.3732417216,          0.0,    ( 0,  1,  0,  0,  0,  0,  0,  0,  0), "troy pound",                  "",             -1, "",             -1, "",    "5760*64.79891e-6",              "NIST SP 811 (2008); yard and pound of 1959") \
  X(lm,      "Lumen",                 "cd*sr",          1.0,                   0.0,    ( 0,  0,  0,  0,  0,  0,  1,  0,  1), "lumen",                       "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(lx,      "Lux",                   "cd*sr/m^2",      1.0,                   0.0,    (-2,  0,  0,  0,  0,  0,  1,  0,  1), "lux",                         "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(lyr,     "LightYear",             "m",              9460730472580800.0,    0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "light-year",                  "",             -1, "",             -1, "",    "299792458*365.25*86400",        "IAU: speed of light times Julian year (365.25 d)") \
  X(m,       "Meter",                 "m",              1.0,                   0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "meter",                       "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(mho,     "Mho",                   "A^2*s^3/kg*m^2", 1.0,                   0.0,    (-2, -1,  3,  2,  0,  0,  0,  0,  0), "mho",                         "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(mi,      "InternationalMile",     "m",              1609.344,              0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "mile",                        "",             -1, "",             -1, "",    "1609.344",                      "NIST SP 811 (2008); yard and pound of 1959") \
  X(mil,     "Mil",                   "m",              2.54e-05,              0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "mil",                         "",             -1, "",             -1, "",    "0.0254/1000",                   "NIST SP 811 (2008); yard and pound of 1959") \
  X(mile,    "USStatuteMile",         "m",              1609.3472186944373,    0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "US survey mile",              "",             -1, "",             -1, "",    "5280*1200/3937",                "NIST SP 811 (2008); US survey foot, 1200/3937 m") \
  X(mils,    "Mils",                  "m",              2.54e-05,              0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "thou",                        "",             -1, "",             -1, "",    "0.0254/1000",                   "NIST SP 811 (2008); yard and pound of 1959") \
  X(min,     "Minute",                "s",              60.0,                  0.0,    ( 0,  0,  1,  0,  0,  0,  0,  0,  0), "minute",                      "",             -1, "",             -1, "",    "60",                            "NIST SP 811 (2008)") \
  X(mmHg,    "MilimeterOfMercury",    "kg/m*s^2",       133.322387415,         0.0,    (-1,  1, -2,  0,  0,  0,  0,  0,  0), "millimeter of mercury",       "",             -1, "",             -1, "",    "133.322387415",                 "NIST SP 811 (2008), conventional") \
  X(mol,     "Mole",                  "mol",            1.0,                   0.0,    ( 0,  0,  0,  0,  0,  1,  0,  0,  0), "mole",                        "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(mph,     "MilesPerHour",          "m/s",            0.44704,               0.0,    ( 1,  0, -1,  0,  0,  0,  0,  0,  0), "mile per hour",               "",             -1, "",             -1, "",    "1609.344/3600",                 "NIST SP 811 (2008); yard and pound of 1959") \
  X(nmi,     "NauticalMile",          "m",              1852.0,                0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "nautical mile",               "",             -1, "",             -1, "",    "1852",                          "NIST SP 811 (2008)") \
  X(oz,      "Ounce",                 "kg",             0.028349523125,        0.0,    ( 0,  1,  0,  0,  0,  0,  0,  0,  0), "ounce",                       "",             -1, "",             -1, "",    "0.45359237/16",                 "NIST SP 811 (2008); yard and pound of 1959") \
  X(ozfl,    "USFluidOunce",          "m^3",            2.95735295625e-05,     0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "fluid ounce",                 "",             -1, "",             -1, "",    "231*0.0254^3/128",              "NIST SP 811 (2008); yard and pound of 1959") \
  X(ozt,     "TroyOunce",             "kg",             0.0311034768,          0.0,    ( 0,  1,  0,  0,  0,  0,  0,  0,  0), "troy ounce",                  "",             -1, "",             -1, "",    "480*64.79891e-6",               "NIST SP 811 (2008); yard and pound of 1959") \
  X(pc,      "Parsec",                "m",              3.085677581491367e+16, 0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "parsec",                      "",             -1, "",             -1, "",    "149597870700*648000/pi",        "IAU 2015 Resolution B2: 648000/pi au") \
  X(ph,      "Phot",                  "cd*sr/m^2",      10000.0,               0.0,    (-2,  0,  0,  0,  0,  0,  1,  0,  1), "phot",                        "",             -1, "",             -1, "",    "1e4",                           "NIST SP 811 (2008)") \
  X(pk,      "Peck",                  "m^3",            0.00880976754172,      0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "peck",                        "",             -1, "",             -1, "",    "2150.42*0.0254^3/4",            "NIST SP 811 (2008); yard and pound of 1959") \
  X(psi,     "PoundsPerSquareInch",   "kg/m*s^2",       6894.757293168362,     0.0,    (-1,  1, -2,  0,  0,  0,  0,  0,  0), "pound-force per square inch", "",             -1, "",             -1, "",    "0.45359237*9.80665/0.0254^2",   "NIST SP 811 (2008); pound of 1959, standard gravity") \
  X(pt,      "Pint",                  "m^3",            0.000473176473,        0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "pint",                        "",             -1, "",             -1, "",    "231*0.0254^3/8",                "NIST SP 811 (2008); yard and pound of 1959") \
  X(qt,      "Quart",                 "m^3",            0.000946352946,        0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "quart",                       "",             -1, "",             -1, "",    "231*0.0254^3/4",                "NIST SP 811 (2008); yard and pound of 1959") \
  X(rad,     "Radian",                "rad",            1.0,                   0.0,    ( 0,  0,  0,  0,  0,  0,  0,  1,  0), "radian",                      "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(raddose, "RadAbsorbedDose",       "m^2/s^2",        0.01,                  0.0,    ( 2,  0, -2,  0,  0,  0,  0,  0,  0), "rad",                         "",             -1, "",             -1, "",    "0.01",                          "NIST SP 811 (2008)") \
  X(rod,     "Rod",                   "m",              5.029210058420117,     0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "rod",                         "",             -1, "",             -1, "",    "16.5*1200/3937",                "NIST SP 811 (2008); US survey foot, 1200/3937 m") \
  X(rem,     "Rem",                   "m^2/s^2",        0.01,                  0.0,    ( 2,  0, -2,  0,  0,  0,  0,  0,  0), "rem",                         "",             -1, "",             -1, "",    "0.01",                          "NIST SP 811 (2008)") \
  X(s,       "Second",                "s",              1.0,                   0.0,    ( 0,  0,  1,  0,  0,  0,  0,  0,  0), "second",                      "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(sb,      "Stilb",                 "cd/m^2",         10000.0,               0.0,    (-2,  0,  0,  0,  0,  0,  1,  0,  0), "stilb",                       "",             -1, "",             -1, "",    "1e4",                           "NIST SP 811 (2008)") \
  X(slug,    "Slug",                  "kg",             14.593902937206364,    0.0,    ( 0,  1,  0,  0,  0,  0,  0,  0,  0), "slug",                        "",             -1, "",             -1, "",    "0.45359237*9.80665/0.3048",     "NIST SP 811 (2008); pound of 1959, standard gravity") \
  X(sr,      "Steradian",             "sr",             1.0,                   0.0,    ( 0,  0,  0,  0,  0,  0,  0,  0,  1), "steradian",                   "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(st,      "Stere",                 "m^3",            1.0,                   0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "stere",                       "",             -1, "",             -1, "",    "1",                             "SI (2019)") \
  X(t,       "MetricTon",             "kg",             1000.0,                0.0,    ( 0,  1,  0,  0,  0,  0,  0,  0,  0), "metric ton",                  "",             -1, "",             -1, "",    "1000",                          "NIST SP 811 (2008)") \
  X(tbsp,    "Tablespoon",            "m^3",            1.478676478125e-05,    0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "tablespoon",                  "",             -1, "",             -1, "",    "231*0.0254^3/256",              "NIST SP 811 (2008); yard and pound of 1959") \
  X(therm,   "EECTherm",              "kg*m^2/s^2",     105506000.0,           0.0,    ( 2,  1, -2,  0,  0,  0,  0,  0,  0), "therm",                       "",             -1, "",             -1, "",    "105506000",                     "EC therm (80/181/EEC)") \
  X(ton,     "ShortTon",              "kg",             907.18474,             0.0,    ( 0,  1,  0,  0,  0,  0,  0,  0,  0), "short ton",                   "",             -1, "",             -1, "",    "2000*0.45359237",               "NIST SP 811 (2008); yard and pound of 1959") \
  X(tonUK,   "UKLongTon",             "kg",             1016.0469088,          0.0,    ( 0,  1,  0,  0,  0,  0,  0,  0,  0), "long ton",                    "",             -1, "",             -1, "",    "2240*0.45359237",               "NIST SP 811 (2008); yard and pound of 1959") \
  X(torr,    "Torr",                  "kg/m*s^2",       133.32236842105263,    0.0,    (-1,  1, -2,  0,  0,  0,  0,  0,  0), "torr",                        "",             -1, "",             -1, "",    "101325/760",                    "NIST SP 811 (2008): 1/760 atm") \
  X(tsp,     "Teaspoon",              "m^3",            4.92892159375e-06,     0.0,    ( 3,  0,  0,  0,  0,  0,  0,  0,  0), "teaspoon",                    "",             -1, "",             -1, "",    "231*0.0254^3/768",              "NIST SP 811 (2008); yard and pound of 1959") \
  X(yd,      "InternationalYard",     "m",              0.9144,                0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "yard",                        "",             -1, "",             -1, "",    "0.9144",                        "NIST SP 811 (2008); yard and pound of 1959") \
  X(yr,      "Year",                  "s",              31556925.9747,         0.0,    ( 0,  0,  1,  0,  0,  0,  0,  0,  0), "year",                        "",             -1, "",             -1, "",    "31556925.9747",                 "tropical year of 1900 (ephemeris second, CGPM 1960)") \
  X(deg,     "AngularDegree",         "rad",            0.017453292519943295,  0.0,    ( 0,  0,  0,  0,  0,  0,  0,  1,  0), "degree",                      "",             -1, "",             -1, "",    "pi/180",                        "NIST SP 811 (2008)") \
  X(degC,    "DegreeCelsius",         "K",              1.0,                   273.15, ( 0,  0,  0,  0,  1,  0,  0,  0,  0), "degree Celsius",              "\xC2\xB0" "C",  1, "\xE2\x84\x83",  2, "",    "1 (offset 273.15)",             "SI (2019)") \
  X(degF,    "DegreesFahrenheit",     "K",              0.5555555555555556,    459.67, ( 0,  0,  0,  0,  1,  0,  0,  0,  0), "degree Fahrenheit",           "\xC2\xB0" "F",  3, "\xE2\x84\x89",  4, "",    "5/9 (offset 459.67)",           "NIST SP 811 (2008)") \
  X(degR,    "DegreesRankine",        "K",              0.5555555555555556,    0.0,    ( 0,  0,  0,  0,  1,  0,  0,  0,  0), "degree Rankine",              "",             -1, "",             -1, "",    "5/9",                           "NIST SP 811 (2008)") \
  X(micron,  "Micron",                "m",              1e-06,                 0.0,    ( 1,  0,  0,  0,  0,  0,  0,  0,  0), "micron",                      "",             -1, "",             -1, "",    "1e-6",                          "NIST SP 811 (2008)") \
  X(rev,     "Revolution",            "rad",            6.283185307179586,     0.0,    ( 0,  0,  0,  0,  0,  0,  0,  1,  0), "revolution",                  "",             -1, "",             -1, "",    "2*pi",                          "NIST SP 811 (2008): one turn, 2 pi rad") \
  X(mmH2O,   "MillimeterOfWater",     "kg/m*s^2",       9.80665,               0.0,    (-1,  1, -2,  0,  0,  0,  0,  0,  0), "millimeter of water",         "",             -1, "",             -1, "",    "1e-3*1000*9.80665",             "NIST SP 811 (2008), conventional: water of 1000 kg/m^3, standard gravity") \
  X(ftH2O,   "FootOfWater",           "kg/m*s^2",       2989.06692,            0.0,    (-1,  1, -2,  0,  0,  0,  0,  0,  0), "foot of water",               "",             -1, "",             -1, "",    "0.3048*1000*9.80665",           "NIST SP 811 (2008), conventional: water of 1000 kg/m^3, standard gravity") \
  // the next unit's line goes above this one

// The prefixes with indices 1 on, in index order (row 0 is no prefix): the
// name of the constant (PREFIX_<name>), the symbol (one ASCII letter), the
// long name, the factor (the double nearest the power of ten), the display
// name, the names parseUnits reads before a unit's long name
// (prefixNameTable, "" for none), the UTF-8 symbol written in place of the
// symbol, which recognition reads too, and another UTF-8 spelling it reads
// ("" for none: U+00B5 MICRO SIGN and U+03BC GREEK SMALL LETTER MU for u).
// "k"/"K" and "h"/"H" are alternative spellings of one prefix, whose names
// stand for the SI symbol's row.
#define MENSURO_PREFIX_ROWS(X) \
  /*name symbol longName factor displayName names read         utf8        spelling */ \
  X(Y,   "Y",   "Yotta", 1e24,  "yotta",    "yotta", "",     "",         "") \
  X(Z,   "Z",   "Zetta", 1e21,  "zetta",    "zetta", "",     "",         "") \
  X(E,   "E",   "Exa",   1e18,  "exa",      "exa",   "",     "",         "") \
  X(P,   "P",   "Peta",  1e15,  "peta",     "peta",  "",     "",         "") \
  X(T,   "T",   "Tera",  1e12,  "tera",     "tera",  "",     "",         "") \
  X(G,   "G",   "Giga",  1e9,   "giga",     "giga",  "",     "",         "") \
  X(M,   "M",   "Mega",  1e6,   "mega",     "mega",  "",     "",         "") \
  X(k,   "k",   "kilo",  1e3,   "kilo",     "kilo",  "",     "",         "") \
  X(K,   "K",   "Kilo",  1e3,   "kilo",     "",      "",     "",         "") \
  X(h,   "h",   "hecto", 1e2,   "hecto",    "hecto", "",     "",         "") \
  X(H,   "H",   "Hecto", 1e2,   "hecto",    "",      "",     "",         "") \
  X(D,   "D",   "Deka",  1e1,   "deka",     "deca",  "deka", "",         "") \
  X(d,   "d",   "deci",  1e-1,  "deci",     "deci",  "",     "",         "") \
  X(c,   "c",   "cent",  1e-2,  "centi",    "centi", "",     "",         "") \
  X(m,   "m",   "milli", 1e-3,  "milli",    "milli", "",     "",         "") \
  X(u,   "u",   "micro", 1e-6,  "micro",    "micro", "",     "\xC2\xB5", "\xCE\xBC") \
  X(n,   "n",   "nano",  1e-9,  "nano",     "nano",  "",     "",         "") \
  X(p,   "p",   "pico",  1e-12, "pico",     "pico",  "",     "",         "") \
  X(f,   "f",   "femto", 1e-15, "femto",    "femto", "",     "",         "") \
  X(a,   "a",   "atto",  1e-18, "atto",     "atto",  "",     "",         "") \
  X(z,   "z",   "zepto", 1e-21, "zepto",    "zepto", "",     "",         "") \
  X(y,   "y",   "yocto", 1e-24, "yocto",    "yocto", "",     "",         "") \
  // the next prefix's line goes above this one

// A factor of an alias's line: a prefix, a unit (0 for the number factor)
// and an exponent; NO_FACTOR fills the unused ones.
#define MENSURO_FACTOR(prefix, unit, exponent) UnitFactor{prefix, unit, exponent}
#define MENSURO_NO_FACTOR UnitFactor{0, 0, 0}
#define MENSURO_FACTORS(...) {__VA_ARGS__}

// The aliases with indices 1 on (row 0 is none): the name of the constant
// (ALIAS_<name>), the text read and written, whether an SI prefix may stand
// before it (it goes on the first factor: kWh is kW*h), the factors it
// stands for as a compound holds them, the number factor's value (1.0 for
// none), the display name (a prefix's name goes before it), and the
// definition of its value in the coherent SI unit with its source, as a
// unit's line has them. CompoundUnit::alias stores the indices. A word that
// is exactly an alias's text reads as the alias before any other reading
// ("cc" is never a centi-lightspeed in a compound or a quantity).
#define MENSURO_ALIAS_ROWS(X) \
  /* name     symbol  prefixable factors (prefix, unit, exponent)                                                                   number      displayName              definition       source */ \
  X(Wh,      "Wh",   1, (MENSURO_FACTOR(0, UNIT_W, 1),          MENSURO_FACTOR(0, UNIT_h, 1),      MENSURO_NO_FACTOR),        1.0,        "watt hour",             "3600",          "NIST SP 811 (2008)") \
  X(cfm,     "cfm",  0, (MENSURO_FACTOR(0, UNIT_ft, 3),         MENSURO_FACTOR(0, UNIT_min, -1),   MENSURO_NO_FACTOR),        1.0,        "cubic foot per minute", "0.3048^3/60",   "NIST SP 811 (2008); yard and pound of 1959") \
  X(gpm,     "gpm",  0, (MENSURO_FACTOR(0, UNIT_gal, 1),        MENSURO_FACTOR(0, UNIT_min, -1),   MENSURO_NO_FACTOR),        1.0,        "gallon per minute",     "231*0.0254^3/60", "NIST SP 811 (2008); yard and pound of 1959") \
  X(percent, "%",    0, (MENSURO_FACTOR(0, 0, -1),              MENSURO_NO_FACTOR,                 MENSURO_NO_FACTOR),        100.0,      "percent",               "1/100",         "NIST SP 811 (2008)") \
  X(ppm,     "ppm",  0, (MENSURO_FACTOR(0, 0, -1),              MENSURO_NO_FACTOR,                 MENSURO_NO_FACTOR),        1000000.0,  "part per million",      "1/1000000",     "NIST SP 811 (2008)") \
  X(cc,      "cc",   0, (MENSURO_FACTOR(PREFIX_c, UNIT_m, 3),  MENSURO_NO_FACTOR,                 MENSURO_NO_FACTOR),        1.0,        "cubic centimeter",      "0.01^3",        "NIST SP 811 (2008)") \
  X(rpm,     "rpm",  0, (MENSURO_FACTOR(0, UNIT_rev, 1),        MENSURO_FACTOR(0, UNIT_min, -1),   MENSURO_NO_FACTOR),        1.0,        "revolution per minute", "2*pi/60",       "NIST SP 811 (2008): 2 pi rad per minute") \
  X(rps,     "rps",  0, (MENSURO_FACTOR(0, UNIT_rev, 1),        MENSURO_FACTOR(0, UNIT_s, -1),     MENSURO_NO_FACTOR),        1.0,        "revolution per second", "2*pi",          "NIST SP 811 (2008): 2 pi rad per second") \
  X(ksi,     "ksi",  0, (MENSURO_FACTOR(0, UNIT_kip, 1),        MENSURO_FACTOR(0, UNIT_in, -2),    MENSURO_NO_FACTOR),        1.0,        "kip per square inch",   "1000*0.45359237*9.80665/0.0254^2", "NIST SP 811 (2008); pound of 1959, standard gravity") \
  X(ppb,     "ppb",  0, (MENSURO_FACTOR(0, 0, -1),              MENSURO_NO_FACTOR,                 MENSURO_NO_FACTOR),        1000000000.0, "part per billion",    "1/1000000000",  "NIST SP 811 (2008)") \
  X(permille, "\xE2\x80\xB0", 0, (MENSURO_FACTOR(0, 0, -1),     MENSURO_NO_FACTOR,                 MENSURO_NO_FACTOR),        1000.0,     "per mille",             "1/1000",        "ISO 80000-1 (2009)") \
  // the next alias's line goes above this one

// Other spellings of aliases, read wherever the alias's own text is, and
// written as the alias's text: the alias's name and the spelling.
#define MENSURO_ALIAS_SPELLING_ROWS(X) \
  /* alias    spelling */ \
  X(percent,  "percent") \
  X(permille, "permille") \
  // the next alias spelling's line goes above this one

// Other spellings of catalogue units, read by parseUnits (and so by every
// reader) where no symbol of the catalogue reads the text: the unit, the
// spelling, and how it is read. A SYMBOL spelling reads only as the whole
// text, case-sensitively as symbols are ("kn" is the knot, "kN" stays the
// kilonewton); a NAME spelling reads as a long name does, in any ASCII case,
// with the plural endings and after a prefix name ("degrees").
#define MENSURO_UNIT_SPELLING_ROWS(X) \
  /* unit   spelling                        reading */ \
  X(Knot,   "kn",                           SYMBOL) \
  X(degK,   "\xC2\xB0" "K",                  SYMBOL) \
  X(Knot,   "knot",                         NAME) \
  X(deg,    "degree",                       NAME) \
  X(Ang,    "\xC3\xA5ngstr\xC3\xB6m",          NAME) \
  X(arcmin, "arc_minute",                   NAME) \
  X(arcs,   "arc_second",                   NAME) \
  // the next unit spelling's line goes above this one

namespace mensuro {
namespace detail {

// The unit, prefix and alias indices by name: UNIT_m, PREFIX_k, ALIAS_cfm.
// Each list's last constant counts its rows with row 0.
enum UnitRow : int32_t {
  UNIT_NONE,
#define MENSURO_UNIT_CONSTANT(symbol, ...) UNIT_##symbol,
  MENSURO_UNIT_ROWS(MENSURO_UNIT_CONSTANT)
#undef MENSURO_UNIT_CONSTANT
  UNIT_ROWS
};
enum PrefixRow : int32_t {
  PREFIX_NONE,
#define MENSURO_PREFIX_CONSTANT(name, ...) PREFIX_##name,
  MENSURO_PREFIX_ROWS(MENSURO_PREFIX_CONSTANT)
#undef MENSURO_PREFIX_CONSTANT
  PREFIX_ROWS
};
enum AliasRow : int32_t {
  ALIAS_NONE,
#define MENSURO_ALIAS_CONSTANT(name, ...) ALIAS_##name,
  MENSURO_ALIAS_ROWS(MENSURO_ALIAS_CONSTANT)
#undef MENSURO_ALIAS_CONSTANT
  ALIAS_ROWS
};

static_assert(UNIT_ROWS == UNIT_COUNT,
              "the unit lines and UNIT_COUNT in units.h disagree: a line appended goes with UNIT_COUNT + 1");
static_assert(PREFIX_ROWS == PREFIX_COUNT,
              "the prefix lines and PREFIX_COUNT in units.h disagree: a line appended goes with PREFIX_COUNT + 1");
static_assert(ALIAS_ROWS == ALIAS_COUNT,
              "the alias lines and ALIAS_COUNT in units.h disagree: a line appended goes with ALIAS_COUNT + 1");

// The texts aliases are read by, their own and their other spellings, with
// their lengths, and for each byte whether such a text begins with it:
// every word a compound or a quantity reads is first held against them, most
// passed over on their first byte.
struct AliasText {
  int32_t alias;
  const char* text;
  std::size_t length;
};
#define MENSURO_ALIAS_TEXT(name, symbol, ...) {ALIAS_##name, symbol, sizeof symbol - 1},
#define MENSURO_ALIAS_SPELLING_TEXT(name, spelling) {ALIAS_##name, spelling, sizeof spelling - 1},
inline constexpr AliasText aliasTexts[] = {MENSURO_ALIAS_ROWS(MENSURO_ALIAS_TEXT)
                                               MENSURO_ALIAS_SPELLING_ROWS(MENSURO_ALIAS_SPELLING_TEXT)};
#undef MENSURO_ALIAS_SPELLING_TEXT
#undef MENSURO_ALIAS_TEXT
// The text an alias is written by in a style: its own, or in ASCII, where
// its own holds other characters (the per mille sign), the first of its
// other spellings that is ASCII ("permille").
inline const char* aliasWritten(int32_t alias, bool utf8) {
  const char* own = aliasTable[alias].symbol;
  auto ascii = [](const char* t) {
    for (; *t != '\0'; ++t)
      if (static_cast<unsigned char>(*t) >= 0x80) return false;
    return true;
  };
  if (utf8 || ascii(own)) return own;
  for (const AliasText& a : aliasTexts)
    if (a.alias == alias && ascii(a.text)) return a.text;
  return own;
}
inline constexpr std::array<bool, 256> beginsAlias = [] {
  std::array<bool, 256> begins{};
  for (const AliasText& a : aliasTexts) begins[static_cast<unsigned char>(a.text[0])] = true;
  return begins;
}();

// The alias whose text or other spelling is exactly the n bytes at text, 0
// for none.
inline int32_t aliasNamed(const char* text, std::size_t n) {
  if (n == 0 || !beginsAlias[static_cast<unsigned char>(text[0])]) return 0;
  for (const AliasText& a : aliasTexts)
    if (a.length == n && a.text[0] == text[0] && std::memcmp(a.text, text, n) == 0) return a.alias;
  return 0;
}

// The other spellings of catalogue units (MENSURO_UNIT_SPELLING_ROWS).
enum class SpellingReading { SYMBOL, NAME };
struct UnitSpellingRow {
  int32_t unit;
  const char* text;
  std::size_t length;
  SpellingReading reading;
};
#define MENSURO_UNIT_SPELLING(unit, spelling, reading) \
  {UNIT_##unit, spelling, sizeof spelling - 1, SpellingReading::reading},
inline constexpr UnitSpellingRow unitSpellingRows[] = {MENSURO_UNIT_SPELLING_ROWS(MENSURO_UNIT_SPELLING)};
#undef MENSURO_UNIT_SPELLING

}  // namespace detail
}  // namespace mensuro

#endif
