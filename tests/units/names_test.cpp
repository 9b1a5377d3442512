// SPDX-License-Identifier: MIT
// Unit names and SI symbols in recognition: read only where the catalogue's
// symbols find no unit of the required dimension.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "units/units.h"
#include "units_test_support.h"

namespace {

using Names = InitialisedUnits;

const RecognitionCase cases[] = {
    // Long names, case-insensitively, with plurals and -metre, -litre.
    {"inch", "m", nullptr, "in", UNITS_OK},
    {"inches", "m", nullptr, "in", UNITS_OK},
    {"Inch", "m", nullptr, "in", UNITS_OK},
    {"INCHES", "m", nullptr, "in", UNITS_OK},
    {"  inch \t", "m", nullptr, "in", UNITS_OK},
    {"inch", nullptr, nullptr, "in", UNITS_OK},  // "h" ends it, "inc" is no prefix
    {"meter", "m", nullptr, "m", UNITS_OK},
    {"meters", "m", nullptr, "m", UNITS_OK},
    {"metre", "m", nullptr, "m", UNITS_OK},
    {"Metres", "m", nullptr, "m", UNITS_OK},
    {"liter", "l", nullptr, "l", UNITS_OK},
    {"litres", "l", nullptr, "l", UNITS_OK},
    {"hour", "s", nullptr, "h", UNITS_OK},
    {"hours", "s", nullptr, "h", UNITS_OK},
    {"hours", nullptr, nullptr, "h", UNITS_OK},
    {"minutes", "s", nullptr, "min", UNITS_OK},
    {"days", "s", nullptr, "d", UNITS_OK},
    {"kelvin", "degC", nullptr, "degK", UNITS_OK},
    {"DegreeCelsius", "degF", nullptr, "degC", UNITS_OK},
    {"ohms", "Ohm", nullptr, "Ohm", UNITS_OK},
    {"angstroms", "m", nullptr, "Ang", UNITS_OK},
    {"psi", "Pa", nullptr, "psi", UNITS_OK},
    {"PoundsPerSquareInch", "Pa", nullptr, "psi", UNITS_OK},
    {"kilometersperhour", "mph", nullptr, "kph", UNITS_OK},   // a long name before kilo and a name
    {"KilometresPerHour", "mph", nullptr, "kph", UNITS_OK},
    {"milimetreofmercury", "Pa", nullptr, "mmHg", UNITS_OK},
    {"kilopoundforce", "N", nullptr, "kip", UNITS_OK},
    {"mil", nullptr, nullptr, "mil", UNITS_OK},     // "l" ends it, "mi" is no prefix
    {"mils", "m", nullptr, "mils", UNITS_OK},       // the symbol reads first
    {"slug", "g", nullptr, "slug", UNITS_OK},
    {"hertzes", "Hz", nullptr, "Hz", UNITS_OK},     // "es" after a name that ends in z

    // An SI prefix's name before a name.
    {"kilometre", "m", "k", "m", UNITS_OK},
    {"millimetres", "m", "m", "m", UNITS_OK},
    {"microseconds", "s", "u", "s", UNITS_OK},
    {"centimeter", "m", "c", "m", UNITS_OK},
    {"kilogram", "g", "k", "g", UNITS_OK},
    {"Kilograms", nullptr, "k", "g", UNITS_OK},
    {"decametre", "m", "D", "m", UNITS_OK},
    {"dekameter", "m", "D", "m", UNITS_OK},
    {"decimetre", "m", "d", "m", UNITS_OK},
    {"hectopascal", "Pa", "h", "Pa", UNITS_OK},
    {"megaohm", "Ohm", "M", "Ohm", UNITS_OK},
    {"nanoseconds", "s", "n", "s", UNITS_OK},
    {"microinches", "m", "u", "in", UNITS_OK},
    {"millikelvin", "degK", "m", "degK", UNITS_OK},
    {"yoctometre", "m", "y", "m", UNITS_OK},
    {"yottametre", "m", "Y", "m", UNITS_OK},
    {"kilohertzes", "Hz", "k", "Hz", UNITS_OK},

    // SI symbols, alone or after a prefix symbol.
    {"K", "degC", nullptr, "degK", UNITS_OK},
    {"K", nullptr, nullptr, "degK", UNITS_OK},
    {"mK", "degK", "m", "degK", UNITS_OK},
    {"kK", "degK", "k", "degK", UNITS_OK},
    {"\xC2\xB5K", "degK", "u", "degK", UNITS_OK},
    {"\xCE\xBCK", "degK", "u", "degK", UNITS_OK},
    {"\xC2\xB0" "C", "degF", nullptr, "degC", UNITS_OK},
    {"\xC2\xB0" "C", nullptr, nullptr, "degC", UNITS_OK},  // "C" ends it, "°" is no prefix
    {" \xC2\xB0" "C ", "degK", nullptr, "degC", UNITS_OK},
    {"\xE2\x84\x83", "degF", nullptr, "degC", UNITS_OK},
    {"\xC2\xB0" "F", "degC", nullptr, "degF", UNITS_OK},
    {"\xE2\x84\x89", "degC", nullptr, "degF", UNITS_OK},
    {"\xCE\xA9", "Ohm", nullptr, "Ohm", UNITS_OK},
    {"\xE2\x84\xA6", "Ohm", nullptr, "Ohm", UNITS_OK},
    {"k\xCE\xA9", "Ohm", "k", "Ohm", UNITS_OK},
    {"M\xCE\xA9", nullptr, "M", "Ohm", UNITS_OK},
    {"\xC3\x85", "m", nullptr, "Ang", UNITS_OK},
    {"\xE2\x84\xAB", "m", nullptr, "Ang", UNITS_OK},

    // Every text the symbols read keeps its meaning.
    {"min", "s", nullptr, "min", UNITS_OK},
    {"min", "m", nullptr, nullptr, UNITS_NO_MATCH},  // a symbol of another dimension
    {"nmi", "m", nullptr, "nmi", UNITS_OK},
    {"c", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"c", "kph", nullptr, "c", UNITS_OK},
    {"degK", "degC", nullptr, "degK", UNITS_OK},
    {"h", "s", nullptr, "h", UNITS_OK},
    {"Pa", nullptr, nullptr, "Pa", UNITS_OK},

    // Names of another dimension, and texts that are no name.
    {"inch", "s", nullptr, "h", UNITS_BAD_PREFIX},  // the hour, with "inc" before it
    {"hours", "m", nullptr, nullptr, UNITS_NO_MATCH},
    // The solid angle counts: a luminance is no illuminance, a lumen no candela.
    {"lamberts", "lx", nullptr, nullptr, UNITS_NO_MATCH},
    {"lux", "sb", nullptr, nullptr, UNITS_NO_MATCH},
    {"lumen", "cd", nullptr, nullptr, UNITS_NO_MATCH},
    {"K", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"\xCE\xA9", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"\xC2\xB0" "C", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"kilo", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"kilo", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    {"inchess", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"miles", "m", nullptr, nullptr, UNITS_NO_MATCH},   // "es" only after s, x, z, ch, sh: no plural of the mil
    {"MILES", "mi", nullptr, nullptr, UNITS_NO_MATCH},
    {"luxes", "lx", nullptr, "lx", UNITS_OK},
    {"inche", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"kilokilometre", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"xinch", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"kilo metre", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"in ch", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"metrre", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"mmK", "degK", nullptr, nullptr, UNITS_NO_MATCH},
    {"kiloK", "degK", nullptr, nullptr, UNITS_NO_MATCH},
    {"\xC2\xB0", "degC", nullptr, nullptr, UNITS_NO_MATCH},
    {"\xC2\xB0" "c", "degC", nullptr, nullptr, UNITS_NO_MATCH},
    {"k", "degK", nullptr, nullptr, UNITS_NO_MATCH},
    {"NONE", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    {"none", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    {"", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    {"xm", "m", nullptr, "m", UNITS_BAD_PREFIX},
};

TEST_F(Names, TableOfTexts) {
  for (const RecognitionCase& c : cases) expectRecognition(c);
}

// A name with whitespace runs longer than any name around it still reads.
TEST_F(Names, LongWhitespaceAround) {
  const std::string run(1 << 20, ' ');
  int32_t status = -1;
  EXPECT_EQ(parseUnits((run + "inch" + run).c_str(), unitBySymbol("m"), &status), (UnitSpec{0, unitBySymbol("in")}));
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_EQ(parseUnits(("inch" + run + "x").c_str(), unitBySymbol("m"), &status), (UnitSpec{0, 0}));
  EXPECT_EQ(status, UNITS_NO_MATCH);
  EXPECT_EQ(parseUnits((std::string(100, 'k') + "inch").c_str(), unitBySymbol("m"), &status), (UnitSpec{0, 0}));
  EXPECT_EQ(status, UNITS_NO_MATCH);
}

// The tables stand for what the SI says: each prefix name for its power of
// ten, each symbol for the unit of its quantity.
TEST(NameTables, PrefixNamesAndSiSymbols) {
  struct PrefixRow {
    const char* name;
    double factor;
  } prefixes[] = {
      {"yotta", 1e24}, {"zetta", 1e21}, {"exa", 1e18},  {"peta", 1e15},  {"tera", 1e12}, {"giga", 1e9},
      {"mega", 1e6},   {"kilo", 1e3},   {"hecto", 1e2}, {"deca", 1e1},   {"deka", 1e1},  {"deci", 1e-1},
      {"centi", 1e-2}, {"milli", 1e-3}, {"micro", 1e-6}, {"nano", 1e-9}, {"pico", 1e-12}, {"femto", 1e-15},
      {"atto", 1e-18}, {"zepto", 1e-21}, {"yocto", 1e-24},
  };
  ASSERT_EQ(PREFIX_NAME_COUNT, static_cast<int32_t>(sizeof prefixes / sizeof prefixes[0]));
  for (int32_t i = 0; i < PREFIX_NAME_COUNT; ++i) {
    SCOPED_TRACE(prefixNameTable[i].name);
    EXPECT_STREQ(prefixNameTable[i].name, prefixes[i].name);
    ASSERT_TRUE(isValidPrefix(prefixNameTable[i].prefix, false));
    EXPECT_EQ(prefixTable[prefixNameTable[i].prefix].factor, prefixes[i].factor);
    // The SI's own symbol: one lower-case letter below kilo and k, h, da above.
    const char* symbol = prefixTable[prefixNameTable[i].prefix].symbol;
    if (prefixes[i].factor == 1e3) {
      EXPECT_STREQ(symbol, "k");
    }
    if (prefixes[i].factor == 1e2) {
      EXPECT_STREQ(symbol, "h");
    }
  }

  struct SymbolRow {
    const char* text;
    const char* unit;
  } symbols[] = {
      {"K", "degK"},
      {"\xC2\xB0" "C", "degC"},
      {"\xE2\x84\x83", "degC"},
      {"\xC2\xB0" "F", "degF"},
      {"\xE2\x84\x89", "degF"},
      {"\xCE\xA9", "Ohm"},
      {"\xE2\x84\xA6", "Ohm"},
      {"\xC3\x85", "Ang"},
      {"\xE2\x84\xAB", "Ang"},
  };
  ASSERT_EQ(SI_SYMBOL_COUNT, static_cast<int32_t>(sizeof symbols / sizeof symbols[0]));
  for (int32_t i = 0; i < SI_SYMBOL_COUNT; ++i) {
    SCOPED_TRACE(symbols[i].text);
    EXPECT_STREQ(siSymbolTable[i].text, symbols[i].text);
    EXPECT_EQ(siSymbolTable[i].unit, unitBySymbol(symbols[i].unit));
  }
}

// No SI symbol or name is also a catalogue symbol, so none can shadow one.
TEST(NameTables, NoSpellingIsACatalogueSymbol) {
  for (const UnitSpelling& s : siSymbolTable) EXPECT_EQ(unitBySymbol(s.text), 0) << s.text;
}

}  // namespace
