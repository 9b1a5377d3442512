// SPDX-License-Identifier: MIT
// The everyday units and spellings: the revolution and the water columns,
// the aliases rpm, rps, ksi, ppb and the per mille sign, the other
// spellings of catalogue units and aliases (kn, knot, degree, ångström,
// arc_minute, percent, permille) and sq and cu before a length, through
// every reader of the library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "units/rows.h"
#include "units_test_support.h"

namespace {

using mensuro::detail::aliasNamed;
using mensuro::detail::SpellingReading;
using mensuro::detail::UnitSpellingRow;
using mensuro::detail::unitSpellingRows;

// A quantity read into a target, the same quantity written in the catalogue's
// symbols (which must give the same bits), and its value worked out by hand
// from the definitions.
struct Everyday {
  const char* text;
  const char* equivalent;
  const char* target;
  double value;
};

const double pi = 3.14159265358979323846;

const Everyday everyday[] = {
    {"1 knot", "1 Knot", "m/s", 1852.0 / 3600},
    {"3 knots", "3 Knot", "m/s", 3 * 1852.0 / 3600},
    {"1 kn", "1 Knot", "km/h", 1.852},
    {"1 rev", "360 deg", "deg", 360.0},
    {"2 revolutions", "2 rev", "rad", 4 * pi},
    {"1 rpm", "1 rev/min", "rad/s", 2 * pi / 60},
    {"60 rpm", "1 rps", "deg/s", 360.0},
    {"1 rps", "1 rev/s", "rad/s", 2 * pi},
    {"1 ksi", "1 kip/in^2", "psi", 1000.0},
    {"1 ksi", "1 kip/in^2", "MPa", 6.894757293168361},
    {"1 mmH2O", "9.80665 Pa", "Pa", 9.80665},
    {"1 ftH2O", "2989.06692 Pa", "Pa", 2989.06692},
    {"1 ftH2O", "304.8 mmH2O", "mmH2O", 304.8},
    {"1 ftH2O", "2989.06692 Pa", "inH2O", 2989.06692 / 248.84},  // not 12: inH2O is water at 60 degF
    {"1 ppb", "0.001 ppm", "1", 1e-9},
    {"5 \xE2\x80\xB0", "0.5 %", "1", 0.005},
    {"2 permille", "0.2 %", "1", 0.002},
    {"50 percent", "50 %", "1", 0.5},
    {"90 degrees", "90 deg", "rad", pi / 2},
    {"1 degree", "1 deg", "arcmin", 60.0},
    {"1 \xC3\xA5ngstr\xC3\xB6m", "1 Ang", "nm", 0.1},
    {"3 \xC3\xA5ngstr\xC3\xB6ms", "3 Ang", "m", 3e-10},
    {"300 \xC2\xB0K", "300 K", "degC", 26.85},
    {"30 arc_minute", "30 arcmin", "deg", 0.5},
    {"90 arc_seconds", "90 arcs", "arcmin", 1.5},
    {"1 sq ft", "1 ft^2", "m^2", 0.09290304},
    {"1 sq in", "1 in^2", "mm^2", 645.16},
    {"1 sq m", "1 m^2", "ft^2", 1 / 0.09290304},
    {"1 cu ft", "1 ft^3", "m^3", 0.028316846592},
    {"1 cu in", "1 in^3", "cm^3", 16.387064},
    {"1 cu m", "1 m^3", "l", 1000.0},
    {"1 cu ft/min", "1 cfm", "m^3/h", 0.028316846592 * 60},
    {"1 sq mi", "1 mi^2", "km^2", 1.609344 * 1.609344},
    {"2 cu", "2 cu", "l", 2 * 0.2365882365},  // cu alone stays the cup
};

CompoundUnit compoundNamed(const char* text) {
  int32_t status = -1;
  const CompoundUnit c = parseCompound(text, nullptr, &status);
  EXPECT_EQ(status, UNITS_OK) << text;
  return c;
}

class EverydayUnits : public InitialisedUnits {};

TEST_F(EverydayUnits, QuantitiesConvertAsTheirDefinitions) {
  for (const Everyday& e : everyday) {
    SCOPED_TRACE(std::string(e.text) + " in " + e.target);
    const CompoundUnit target = compoundNamed(e.target);
    int32_t status = -1;
    const double got = parseQuantityIn(e.text, target, '.', &status);
    ASSERT_EQ(status, UNITS_OK);
    const double same = parseQuantityIn(e.equivalent, target, '.', &status);
    ASSERT_EQ(status, UNITS_OK);
    EXPECT_EQ(got, same) << e.equivalent;
    EXPECT_NEAR(got, e.value, std::fabs(e.value) * 1e-14);
  }
}

// A unit text alone: parseCompound reads the same compound as its
// equivalent in catalogue symbols, and each alias writes back as itself.
TEST_F(EverydayUnits, UnitTextsReadAndWriteBack) {
  struct Text {
    const char* text;
    const char* equivalent;
    const char* written;  // what formatCompound writes for it
  } texts[] = {
      {"kn", "Knot", "Knot"},
      {"knot", "Knot", "Knot"},
      {"KNOTS", "Knot", "Knot"},
      {"rpm", "rev/min", "rpm"},
      {"rps", "rev/s", "rps"},
      {"ksi", "kip/in^2", "ksi"},
      {"ppb", "1/1000000000", "ppb"},
      {"\xE2\x80\xB0", "1/1000", "permille"},  // ASCII writes ASCII: the sign's spelling
      {"permille", "1/1000", "permille"},
      {"percent", "1/100", "%"},
      {"degrees", "deg", "deg"},
      {"\xC2\xB0K", "K", "degK"},
      {"arc_minute", "arcmin", "arcmin"},
      {"arc_second", "arcs", "arcs"},
      {"sq ft", "ft^2", "ft^2"},
      {"cu in", "in^3", "in^3"},
      {"cu ft/min", "ft^3/min", "ft^3/min"},
      {"lbf/sq in", "lbf/in^2", "lbf/in^2"},
      {"mmH2O", "mmH2O", "mmH2O"},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(t.text);
    const CompoundUnit read = compoundNamed(t.text);
    EXPECT_TRUE(sameCompound(read, compoundNamed(t.equivalent))) << t.equivalent;
    char written[COMPOUND_TEXT_SIZE];
    ASSERT_GT(formatCompound(read, UNITS_STYLE_ASCII, written, sizeof written), 0);
    EXPECT_STREQ(written, t.written);
    for (const char* c = written; *c != '\0'; ++c) EXPECT_LT(static_cast<unsigned char>(*c), 0x80) << written;
  }
  // In UTF-8 the per mille alias writes its sign.
  char written[COMPOUND_TEXT_SIZE];
  ASSERT_GT(formatCompound(compoundNamed("permille"), UNITS_STYLE_UTF8, written, sizeof written), 0);
  EXPECT_STREQ(written, "\xE2\x80\xB0");
}

// Each other spelling of a unit reads as its unit in parseUnits, with and
// without its dimension asked for, and in no other dimension; no spelling is
// a catalogue symbol or an alias's text, which would read first.
TEST_F(EverydayUnits, EveryOtherSpellingReadsAsItsUnit) {
  for (const UnitSpellingRow& row : unitSpellingRows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(std::strlen(row.text), row.length);
    EXPECT_EQ(unitBySymbol(row.text), 0);
    EXPECT_EQ(aliasNamed(row.text, row.length), 0);
    int32_t status = -1;
    EXPECT_EQ(parseUnits(row.text, 0, &status), (UnitSpec{0, row.unit}));
    EXPECT_EQ(status, UNITS_OK);
    EXPECT_EQ(parseUnits(row.text, row.unit, &status), (UnitSpec{0, row.unit}));
    EXPECT_EQ(status, UNITS_OK);
    parseUnits(row.text, unitBySymbol("g"), &status);
    EXPECT_NE(status, UNITS_OK);
    if (row.reading == SpellingReading::NAME) {
      std::string upper = row.text;
      for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      EXPECT_EQ(parseUnits((upper + "S").c_str(), row.unit, &status), (UnitSpec{0, row.unit})) << upper;
    }
  }
}

// Symbols that differ from a spelling by case keep their own readings: kN
// is the kilonewton, kt the kilotonne, Knot the knot.
TEST_F(EverydayUnits, CaseKeepsSymbolsApart) {
  const RecognitionCase cases[] = {
      {"kn", nullptr, nullptr, "Knot", UNITS_OK},
      {"kN", nullptr, "k", "N", UNITS_OK},
      {"KN", nullptr, "K", "N", UNITS_OK},
      {"kt", nullptr, "k", "t", UNITS_OK},
      {"Knot", nullptr, nullptr, "Knot", UNITS_OK},
      {"kn", "N", nullptr, nullptr, UNITS_NO_MATCH},
      {"\xC2\xB0K", "degC", nullptr, "degK", UNITS_OK},
      {"\xC2\xB0k", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
  };
  for (const RecognitionCase& c : cases) expectRecognition(c);
}

// Aliases and the dimension asked for: an angular velocity is no frequency
// (a revolution is an angle), sq and cu need a length after them.
TEST_F(EverydayUnits, RefusedWhereTheDimensionDiffers) {
  struct Refused {
    const char* text;
    const char* target;
  } refused[] = {
      {"1 rpm", "Hz"},
      {"1 rps", "1/s"},
      {"1 rev", "1"},
      {"1 ksi", "psi*m"},
      {"1 sq ft", "m^3"},
      {"1 cu ft", "m^2*m^2"},  // was cup times foot
      {"1 cu s", "m^3"},       // a cup times a second still
      {"1 \xE2\x80\xB0", "m"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(std::string(r.text) + " in " + r.target);
    int32_t status = -1;
    parseQuantityIn(r.text, compoundNamed(r.target), '.', &status);
    EXPECT_EQ(status, UNITS_INCOMPATIBLE);
  }
  int32_t status = -1;
  const CompoundUnit cupSecond = parseCompound("cu s", nullptr, &status);
  ASSERT_EQ(status, UNITS_OK);
  EXPECT_TRUE(sameCompound(cupSecond, makeCompound({{nullptr, "cu", 1}, {nullptr, "s", 1}})));
  parseCompound("sq", nullptr, &status);
  EXPECT_NE(status, UNITS_OK);
}

}  // namespace
