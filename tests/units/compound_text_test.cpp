// SPDX-License-Identifier: MIT
// Reading and writing compound unit texts: parseCompound over a table of
// texts, the simple texts parseUnits reads, formatCompound in every style and
// the round trip of every prefixed unit and of random compounds, the word
// length boundary, and the interface the quantity reader uses
// (units/compound_reader.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "units/compound_reader.h"
#include "units/units.h"
#include "units_test_support.h"

namespace {

using mensuro::detail::COMPOUND_WORD_LIMIT;
using mensuro::detail::UnitExpressionSpan;
using mensuro::detail::lexToken;
using mensuro::detail::Tok;
using mensuro::detail::Token;
using mensuro::detail::TokenRules;

// One factor named by symbols: prefix (null for none), unit (null for the
// number factor) and exponent.
struct F {
  const char* prefix;
  const char* unit;
  int32_t exponent;
};

// Stores the factors in the order given, without sorting, merging or validating, so a test can
// also build compounds that formatCompound must refuse. The list must fit the factors array,
// because count is not checked here.
CompoundUnit make(const std::vector<F>& factors, double number = 1.0, int32_t alias = 0, int32_t flags = 0) {
  // Value initialisation sets count to 0 and zeroes the unused factors, so the loop below can
  // append by count alone.
  CompoundUnit c{};
  c.number = number;
  c.alias = alias;
  c.flags = flags;
  for (const F& f : factors) {
    // Unit index 0 marks the number factor, whose value is held once in c.number and not in the
    // factor itself.
    const int32_t unit = f.unit ? unitBySymbol(f.unit) : 0;
    // A mistyped symbol would give 0 and quietly turn the factor into a number factor, so the
    // lookup is checked. EXPECT and not ASSERT, because ASSERT needs a function returning void.
    EXPECT_TRUE(f.unit == nullptr || unit != 0) << f.unit;
    EXPECT_TRUE(f.prefix == nullptr || prefixBySymbol(f.prefix) != 0) << f.prefix;
    c.factors[c.count++] = UnitFactor{prefixBySymbol(f.prefix), unit, f.exponent};
  }
  return c;
}

// Text for failure messages. kg/m^3 gives "{ kg^1 m^-3 } alias 0 flags 0". It must not rely on the
// compound being valid, since WritesOnlyWhatFitsAndIsValid passes it a count above the limit and a
// unit index equal to UNIT_COUNT.
std::string describe(const CompoundUnit& c) {
  std::string s = "{";
  // Bounded by the array as well as by count, so a count that is too large does not read beyond
  // the factors.
  for (int32_t i = 0; i < c.count && i < COMPOUND_FACTOR_LIMIT; ++i) {
    const UnitFactor& f = c.factors[i];
    s += " ";
    if (f.prefix > 0 && f.prefix < PREFIX_COUNT) s += prefixTable[f.prefix].symbol;
    // The conditional takes in the whole sum after the colon, so a unit prints its symbol and
    // index 0 prints "#" with the number, as "#100.000000". An index outside the table prints the
    // same way.
    s += f.unit > 0 && f.unit < UNIT_COUNT ? unitTable[f.unit].symbol : "#" + std::to_string(c.number);
    s += "^" + std::to_string(f.exponent);
  }
  return s + " } alias " + std::to_string(c.alias) + " flags " + std::to_string(c.flags);
}

// For compounds that are expected to be writable, as a result of -1 fails the calling test here.
// Tests that allow or want a refusal call formatCompound directly.
std::string written(const CompoundUnit& c, int32_t style) {
  char text[COMPOUND_TEXT_SIZE];
  const int32_t n = formatCompound(c, style, text, sizeof text);
  EXPECT_GE(n, 0) << describe(c) << " style " << style;
  // The result counts the bytes before the NUL. After a refusal the buffer must still hold an
  // empty string, which is why 0 is expected then.
  EXPECT_EQ(n < 0 ? 0u : static_cast<std::size_t>(n), std::strlen(text));
  return text;
}

// The factor of a compound to coherent SI, multiplied out in stored order
// one rounded step at a time, prefix before unit.
double stepwiseFactor(const CompoundUnit& c) {
  double factor = 1.0;
  for (int32_t i = 0; i < c.count; ++i) {
    const UnitFactor& f = c.factors[i];
    // The number factor takes its value from the compound, a unit from the table. In inH2O/(100
    // ft) the second factor therefore divides by 100.
    const double unit = f.unit == 0 ? c.number : unitTable[f.unit].factor;
    // Runs once for each power, so an exponent of -3 makes three divisions by the prefix and three
    // by the unit. The running value can overflow or underflow on the way.
    for (int32_t k = 0; k < (f.exponent < 0 ? -f.exponent : f.exponent); ++k)
      factor = f.exponent > 0 ? factor * prefixTable[f.prefix].factor * unit : factor / prefixTable[f.prefix].factor / unit;
  }
  return factor;
}

// The round trip tests run through all of these. ASCII with exponents has no column in
// WritesEachStyle, so the round trips are what cover it.
constexpr int32_t STYLES[] = {UNITS_STYLE_ASCII, UNITS_STYLE_UTF8, UNITS_STYLE_ASCII | UNITS_STYLE_EXPONENTS,
                              UNITS_STYLE_UTF8 | UNITS_STYLE_EXPONENTS};

// Adds nothing to the base fixture and only gives these tests a suite name of their own.
class CompoundText : public InitialisedUnits {};

// One row: a text, the dimension required (as a compound, empty for any),
// and the compound or the code it reads as.
struct ReadingCase {
  const char* text;
  // Only passed on when anyDimension is false. It is compared by dimension and not by unit: ft/min
  // is accepted where m/s is required.
  std::vector<F> required;
  bool anyDimension;
  // Listed in the order the reader stores them, positive exponents before negative ones: "s^-1*m"
  // is expected as m, then s^-1. Refused texts have an empty list, because a refusal must return
  // the compound without factors.
  std::vector<F> factors;
  // Value of the number factor, and 1.0 where there is none. The number stays positive and its
  // place below the solidus is shown by exponent -1, so "inH2O/100" has 100.0 here.
  double number;
  // Set only when the alias is the whole text: "kWh" carries one and "kWh/m^2" has 0, though both
  // hold the same kW and h factors.
  int32_t alias;
  int32_t flags;
  int32_t status;
};

// Names for the anyDimension column, so that a row reads as "any" or as "of" the dimension next to
// it.
constexpr bool ANY = true;
constexpr bool OF = false;

// Each row goes through parseCompound twice, with and without a status pointer. Rows that share a
// text but differ in the required dimension show what the dimension decides: "ft/min" reads the
// same under any dimension and under velocity, while "lb" is refused where a length is required.
TEST_F(CompoundText, ReadsTheTable) {
  // Alias numbers as parseCompound returns them, which have to agree with the order of the alias
  // catalogue. WritesEachStyle uses the same numbers as literals: 1 for kWh, 2 for cfm and 4 for
  // the percent sign.
  const int32_t Wh = 1, cfm = 2, gpm = 3, percent = 4, ppm = 5;
  const std::vector<F> none;
  const std::vector<F> velocity = {{nullptr, "m", 1}, {nullptr, "s", -1}};
  const std::vector<F> volumeFlow = {{nullptr, "m", 3}, {nullptr, "s", -1}};
  const std::vector<F> length = {{nullptr, "m", 1}};
  // The kilogram is the gram with prefix k, so it takes two symbols here as in every factor list
  // below.
  const std::vector<F> mass = {{"k", "g", 1}};
  // Some rows differ by one detail that decides the outcome. "m/s/s" adds up to s^-2, but "m/m" is
  // refused since one unit stands on both sides, while "mm/m" passes because the prefixes differ.
  // "W/(m·K)" reads, but "W/m·K" is ambiguous, as K could belong above or below the solidus.
  // "m^5*m^5" is refused though each exponent is allowed, because the sum of 10 is over the limit
  // of 9.
  const ReadingCase cases[] = {
    // Quotients, products and powers.
    {"m/s",             none, ANY, {{nullptr, "m", 1}, {nullptr, "s", -1}}, 1.0, 0, 0, UNITS_OK},
    {"km/h",            none, ANY, {{"k", "m", 1}, {nullptr, "h", -1}}, 1.0, 0, 0, UNITS_OK},
    {" km / h ",        none, ANY, {{"k", "m", 1}, {nullptr, "h", -1}}, 1.0, 0, 0, UNITS_OK},
    {"m³/h",            none, ANY, {{nullptr, "m", 3}, {nullptr, "h", -1}}, 1.0, 0, 0, UNITS_OK},
    {"m^3/h",           none, ANY, {{nullptr, "m", 3}, {nullptr, "h", -1}}, 1.0, 0, 0, UNITS_OK},
    {"m**3/h",          none, ANY, {{nullptr, "m", 3}, {nullptr, "h", -1}}, 1.0, 0, 0, UNITS_OK},
    {"kg/m³",           none, ANY, {{"k", "g", 1}, {nullptr, "m", -3}}, 1.0, 0, 0, UNITS_OK},
    {"kg·m⁻³",          none, ANY, {{"k", "g", 1}, {nullptr, "m", -3}}, 1.0, 0, 0, UNITS_OK},
    {"kg*m^-3",         none, ANY, {{"k", "g", 1}, {nullptr, "m", -3}}, 1.0, 0, 0, UNITS_OK},
    {"kg*m^−3",         none, ANY, {{"k", "g", 1}, {nullptr, "m", -3}}, 1.0, 0, 0, UNITS_OK},
    {"W/(m·K)",         none, ANY, {{nullptr, "W", 1}, {nullptr, "m", -1}, {nullptr, "degK", -1}}, 1.0, 0, 0, UNITS_OK},
    {"W/(m*degK)",      none, ANY, {{nullptr, "W", 1}, {nullptr, "m", -1}, {nullptr, "degK", -1}}, 1.0, 0, 0, UNITS_OK},
    {"W / ( m K )",     none, ANY, {{nullptr, "W", 1}, {nullptr, "m", -1}, {nullptr, "degK", -1}}, 1.0, 0, 0, UNITS_OK},
    {"N·m",             none, ANY, {{nullptr, "N", 1}, {nullptr, "m", 1}}, 1.0, 0, 0, UNITS_OK},
    {"N⋅m",             none, ANY, {{nullptr, "N", 1}, {nullptr, "m", 1}}, 1.0, 0, 0, UNITS_OK},
    {"N.m",             none, ANY, {{nullptr, "N", 1}, {nullptr, "m", 1}}, 1.0, 0, 0, UNITS_OK},
    {"N m",             none, ANY, {{nullptr, "N", 1}, {nullptr, "m", 1}}, 1.0, 0, 0, UNITS_OK},
    {"m N",             none, ANY, {{nullptr, "m", 1}, {nullptr, "N", 1}}, 1.0, 0, 0, UNITS_OK},
    {"lbf-ft",          none, ANY, {{nullptr, "lbf", 1}, {nullptr, "ft", 1}}, 1.0, 0, 0, UNITS_OK},
    {"kW-h",            none, ANY, {{"k", "W", 1}, {nullptr, "h", 1}}, 1.0, 0, 0, UNITS_OK},
    {"m3",              none, ANY, {{nullptr, "m", 3}}, 1.0, 0, 0, UNITS_OK},
    {"s-1",             none, ANY, {{nullptr, "s", -1}}, 1.0, 0, 0, UNITS_OK},
    {"s⁻¹",             none, ANY, {{nullptr, "s", -1}}, 1.0, 0, 0, UNITS_OK},
    // Every superscript digit, ¹ ² ³ from Latin-1 and ⁴ to ⁹ from U+2074.
    {"m¹",              none, ANY, {{nullptr, "m", 1}}, 1.0, 0, 0, UNITS_OK},
    {"m²",              none, ANY, {{nullptr, "m", 2}}, 1.0, 0, 0, UNITS_OK},
    {"m⁴",              none, ANY, {{nullptr, "m", 4}}, 1.0, 0, 0, UNITS_OK},
    {"s⁻⁵",             none, ANY, {{nullptr, "s", -5}}, 1.0, 0, 0, UNITS_OK},
    {"m⁶",              none, ANY, {{nullptr, "m", 6}}, 1.0, 0, 0, UNITS_OK},
    {"s⁻⁷",             none, ANY, {{nullptr, "s", -7}}, 1.0, 0, 0, UNITS_OK},
    {"m⁸",              none, ANY, {{nullptr, "m", 8}}, 1.0, 0, 0, UNITS_OK},
    {"s⁻⁹",             none, ANY, {{nullptr, "s", -9}}, 1.0, 0, 0, UNITS_OK},
    {"m⁰",              none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m¹⁰",             none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    // An explicit plus reads as no sign.
    {"m^+2",            none, ANY, {{nullptr, "m", 2}}, 1.0, 0, 0, UNITS_OK},
    {"m⁺²",             none, ANY, {{nullptr, "m", 2}}, 1.0, 0, 0, UNITS_OK},
    // The largest exponent in every way of writing one; one more is refused.
    {"m^9",             none, ANY, {{nullptr, "m", 9}}, 1.0, 0, 0, UNITS_OK},
    {"m**9",            none, ANY, {{nullptr, "m", 9}}, 1.0, 0, 0, UNITS_OK},
    {"m9",              none, ANY, {{nullptr, "m", 9}}, 1.0, 0, 0, UNITS_OK},
    {"m⁹",              none, ANY, {{nullptr, "m", 9}}, 1.0, 0, 0, UNITS_OK},
    {"s^-9",            none, ANY, {{nullptr, "s", -9}}, 1.0, 0, 0, UNITS_OK},
    {"s-9",             none, ANY, {{nullptr, "s", -9}}, 1.0, 0, 0, UNITS_OK},
    {"1/s^9",           none, ANY, {{nullptr, "s", -9}}, 1.0, 0, 0, UNITS_OK},
    {"m**10",           none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m10",             none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"s^-10",           none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"s-10",            none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"s⁻¹⁰",            none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"1/s^10",          none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"kg.m2.s-3",       none, ANY, {{"k", "g", 1}, {nullptr, "m", 2}, {nullptr, "s", -3}}, 1.0, 0, 0, UNITS_OK},
    {"s^-1*m",          none, ANY, {{nullptr, "m", 1}, {nullptr, "s", -1}}, 1.0, 0, 0, UNITS_OK},
    {"1/s",             none, ANY, {{nullptr, "s", -1}}, 1.0, 0, 0, UNITS_OK},
    {"1/min",           none, ANY, {{nullptr, "min", -1}}, 1.0, 0, 0, UNITS_OK},
    {"1/(m*s)",         none, ANY, {{nullptr, "m", -1}, {nullptr, "s", -1}}, 1.0, 0, 0, UNITS_OK},
    {"(kg*m)/s^2",      none, ANY, {{"k", "g", 1}, {nullptr, "m", 1}, {nullptr, "s", -2}}, 1.0, 0, 0, UNITS_OK},
    {"inH2O/(100 ft)",  none, ANY, {{nullptr, "inH2O", 1}, {nullptr, nullptr, -1}, {nullptr, "ft", -1}}, 100.0, 0, 0, UNITS_OK},
    {"inH2O/100",       none, ANY, {{nullptr, "inH2O", 1}, {nullptr, nullptr, -1}}, 100.0, 0, 0, UNITS_OK},
    {"1/2.5e3",         none, ANY, {{nullptr, nullptr, -1}}, 2500.0, 0, 0, UNITS_OK},
    // Repeats: one side adds up, other prefixes stay apart.
    {"m/s/s",           none, ANY, {{nullptr, "m", 1}, {nullptr, "s", -2}}, 1.0, 0, 0, UNITS_OK},
    {"m*m^2",           none, ANY, {{nullptr, "m", 3}}, 1.0, 0, 0, UNITS_OK},
    {"km*Km",           none, ANY, {{"k", "m", 2}}, 1.0, 0, 0, UNITS_OK},
    {"mm/m",            none, ANY, {{"m", "m", 1}, {nullptr, "m", -1}}, 1.0, 0, 0, UNITS_OK},
    {"m·mm",            none, ANY, {{nullptr, "m", 1}, {"m", "m", 1}}, 1.0, 0, 0, UNITS_OK},
    // Words read as a unit field of some dimension reads them.
    {"m^3/min",         none, ANY, {{nullptr, "m", 3}, {nullptr, "min", -1}}, 1.0, 0, 0, UNITS_OK},
    {"ft/min",          none, ANY, {{nullptr, "ft", 1}, {nullptr, "min", -1}}, 1.0, 0, 0, UNITS_OK},
    {"ft/min",          velocity, OF, {{nullptr, "ft", 1}, {nullptr, "min", -1}}, 1.0, 0, 0, UNITS_OK},
    {"m^3/min",         volumeFlow, OF, {{nullptr, "m", 3}, {nullptr, "min", -1}}, 1.0, 0, 0, UNITS_OK},
    // A unit's own symbol is that unit: min is a minute, never a milli-inch.
    {"min*s",           {{nullptr, "m", 1}, {nullptr, "s", 1}}, OF, {}, 1.0, 0, 0, UNITS_INCOMPATIBLE},
    {"milliinch*s",     {{nullptr, "m", 1}, {nullptr, "s", 1}}, OF, {{"m", "in", 1}, {nullptr, "s", 1}}, 1.0, 0, 0, UNITS_OK},
    {"lb/ft^3",         none, ANY, {{nullptr, "lb", 1}, {nullptr, "ft", -3}}, 1.0, 0, 0, UNITS_OK},
    {"K/s",             none, ANY, {{nullptr, "degK", 1}, {nullptr, "s", -1}}, 1.0, 0, 0, UNITS_OK},
    {"°C/min",          none, ANY, {{nullptr, "degC", 1}, {nullptr, "min", -1}}, 1.0, 0, 0, UNITS_OK},
    {"µm/s",            none, ANY, {{"u", "m", 1}, {nullptr, "s", -1}}, 1.0, 0, 0, UNITS_OK},
    {"kΩ·m",            none, ANY, {{"k", "Ohm", 1}, {nullptr, "m", 1}}, 1.0, 0, 0, UNITS_OK},
    {"metre/second",    none, ANY, {{nullptr, "m", 1}, {nullptr, "s", -1}}, 1.0, 0, 0, UNITS_OK},
    // New spellings and aliases.
    {"L",               none, ANY, {{nullptr, "l", 1}}, 1.0, 0, 0, UNITS_OK},
    {"mL",              none, ANY, {{"m", "l", 1}}, 1.0, 0, 0, UNITS_OK},
    {"L/min",           none, ANY, {{nullptr, "l", 1}, {nullptr, "min", -1}}, 1.0, 0, 0, UNITS_OK},
    {"BTU",             none, ANY, {{nullptr, "Btu", 1}}, 1.0, 0, 0, UNITS_OK},
    {"BTU/h",           none, ANY, {{nullptr, "Btu", 1}, {nullptr, "h", -1}}, 1.0, 0, 0, UNITS_OK},
    {"Wh",              none, ANY, {{nullptr, "W", 1}, {nullptr, "h", 1}}, 1.0, Wh, 0, UNITS_OK},
    {"kWh",             none, ANY, {{"k", "W", 1}, {nullptr, "h", 1}}, 1.0, Wh, 0, UNITS_OK},
    {"MWh",             none, ANY, {{"M", "W", 1}, {nullptr, "h", 1}}, 1.0, Wh, 0, UNITS_OK},
    {"kWh/m^2",         none, ANY, {{"k", "W", 1}, {nullptr, "h", 1}, {nullptr, "m", -2}}, 1.0, 0, 0, UNITS_OK},
    {"cfm",             none, ANY, {{nullptr, "ft", 3}, {nullptr, "min", -1}}, 1.0, cfm, 0, UNITS_OK},
    {"cfm",             volumeFlow, OF, {{nullptr, "ft", 3}, {nullptr, "min", -1}}, 1.0, cfm, 0, UNITS_OK},
    {"gpm",             none, ANY, {{nullptr, "gal", 1}, {nullptr, "min", -1}}, 1.0, gpm, 0, UNITS_OK},
    {"%",               none, ANY, {{nullptr, nullptr, -1}}, 100.0, percent, 0, UNITS_OK},
    {"ppm",             none, ANY, {{nullptr, nullptr, -1}}, 1e6, ppm, 0, UNITS_OK},
    {"kcfm",            none, ANY, {}, 1.0, 0, 0, UNITS_NO_MATCH},
    {"m/%",             none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"%/ppm",           none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    // Differences of temperatures.
    {"delta_degC",      none, ANY, {{nullptr, "degC", 1}}, 1.0, 0, COMPOUND_INTERVAL, UNITS_OK},
    {"ΔdegC",           none, ANY, {{nullptr, "degC", 1}}, 1.0, 0, COMPOUND_INTERVAL, UNITS_OK},
    {"Δ°C",             none, ANY, {{nullptr, "degC", 1}}, 1.0, 0, COMPOUND_INTERVAL, UNITS_OK},
    {"Δ°F",             none, ANY, {{nullptr, "degF", 1}}, 1.0, 0, COMPOUND_INTERVAL, UNITS_OK},
    {"ΔK",              none, ANY, {}, 1.0, 0, 0, UNITS_NO_MATCH},
    // Simple texts keep parseUnits' readings; those it refuses read as words.
    {"lb",              none, ANY, {{nullptr, "lb", 1}}, 1.0, 0, 0, UNITS_OK},
    {"kph",             none, ANY, {{nullptr, "kph", 1}}, 1.0, 0, 0, UNITS_OK},
    {"degC",            none, ANY, {{nullptr, "degC", 1}}, 1.0, 0, 0, UNITS_OK},
    {"eV",              none, ANY, {{nullptr, "eV", 1}}, 1.0, 0, 0, UNITS_OK},
    {"nmi",             length, OF, {{nullptr, "nmi", 1}}, 1.0, 0, 0, UNITS_OK},
    {"min",             length, OF, {}, 1.0, 0, 0, UNITS_INCOMPATIBLE},
    // The pure number.
    {"",                none, ANY, {}, 1.0, 0, 0, UNITS_OK},
    {"1",               none, ANY, {}, 1.0, 0, 0, UNITS_OK},
    {"  1 ",            none, ANY, {}, 1.0, 0, 0, UNITS_OK},
    // Refusals.
    {"(m/s",            none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m/s)",            none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m//s",            none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m/",              none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"/s",              none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m*",              none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m^10",            none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m^0",             none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m0",              none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m^",              none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m^2^3",           none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m2^3",            none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m^5*m^5",         none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m·s/s",           none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m*s/second",      none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},  // the same unit by its name
    {"m/m",             none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m*kg*s*A*mol*cd*sr", none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"((m))",           none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"(m*s)^2",         none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"100 m",           none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"1 m",             none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},  // a 1 above the solidus is a number too
    {"2/s",             none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m/(2 s 3)",       none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m/0",             none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m/100ft",         none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"m - s",           none, ANY, {}, 1.0, 0, 0, UNITS_NOT_A_UNIT},
    {"W/m·K",           none, ANY, {}, 1.0, 0, 0, UNITS_AMBIGUOUS},
    {"W/m K",           none, ANY, {}, 1.0, 0, 0, UNITS_AMBIGUOUS},
    {"W/m*K",           none, ANY, {}, 1.0, 0, 0, UNITS_AMBIGUOUS},
    {"W/m.K",           none, ANY, {}, 1.0, 0, 0, UNITS_AMBIGUOUS},
    {"xyz/s",           none, ANY, {}, 1.0, 0, 0, UNITS_NO_MATCH},
    {"m/s",             mass, OF, {}, 1.0, 0, 0, UNITS_INCOMPATIBLE},
    {"kph",             length, OF, {}, 1.0, 0, 0, UNITS_INCOMPATIBLE},
    {"lb",              length, OF, {}, 1.0, 0, 0, UNITS_INCOMPATIBLE},
    {"",                length, OF, {}, 1.0, 0, 0, UNITS_INCOMPATIBLE},
    {"Ypc^9",           none, ANY, {}, 1.0, 0, 0, UNITS_OUT_OF_RANGE},
    {"m/1e-320",        none, ANY, {}, 1.0, 0, 0, UNITS_OUT_OF_RANGE},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(std::string("text '") + c.text + "'");
    const CompoundUnit required = make(c.required);
    // Starts at a value meant to match no expected code, so a call that leaves the status
    // unwritten is noticed.
    int32_t status = -1;
    const CompoundUnit read = parseCompound(c.text, c.anyDimension ? nullptr : &required, &status);
    EXPECT_EQ(status, c.status);
    const CompoundUnit expected = make(c.factors, c.number, c.alias, c.flags);
    // For refused texts this checks that the result is the empty compound with number 1, not a
    // half filled one.
    EXPECT_TRUE(sameCompound(read, expected)) << describe(read) << " expected " << describe(expected);
    // Alias and flags are also compared on their own, so a difference in either is reported by
    // name and does not depend on what sameCompound takes into account.
    EXPECT_EQ(read.alias, c.alias);
    EXPECT_EQ(read.flags, c.flags);
    // The null status pointer changes nothing.
    EXPECT_TRUE(sameCompound(parseCompound(c.text, c.anyDimension ? nullptr : &required, nullptr), read));
  }
  // A null text gives a compound without factors, and the call has to cope with all three pointers
  // being null.
  EXPECT_EQ(parseCompound(nullptr, nullptr, nullptr).count, 0);
}

// A simple text that parseUnits reads keeps that reading, with any
// dimension and with a required one: every symbol, prefixed symbol and
// name.
TEST_F(CompoundText, SimpleTextsKeepTheirReading) {
  std::vector<std::string> texts;
  // Index 0 is the number factor and has no spelling of its own, so the catalogue starts at 1.
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    texts.push_back(unitTable[unit].symbol);
    // Blanks, tabs and line ends around a simple text must not change its reading.
    texts.push_back(std::string(" \t") + unitTable[unit].symbol + "\n ");
    texts.push_back(unitTable[unit].longName);
    for (int32_t prefix = 1; prefix < PREFIX_COUNT; ++prefix)
      texts.push_back(std::string(prefixTable[prefix].symbol) + unitTable[unit].symbol);
  }
  // Adds the extra spellings the library knows, which the symbols and long names of the unit table
  // do not produce.
  for (const UnitSpelling& s : siSymbolTable) texts.push_back(s.text);
  // The first unit of each dimension stands for it, and 0 for any.
  std::vector<int32_t> requiredUnits = {0};
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    bool seen = false;
    // The entry 0 means any dimension and is no unit, so it is left out of the comparison. The
    // list grows as the loop runs, and each unit is compared with the representatives found so
    // far.
    for (int32_t r : requiredUnits) seen = seen || (r != 0 && sameDimension(r, unit, true));
    if (!seen) requiredUnits.push_back(unit);
  }
  for (const std::string& text : texts) {
    for (int32_t required : requiredUnits) {
      int32_t unitsStatus = -1;
      // parseUnits supplies the expected answer, so nothing has to be written down for each text.
      // The two readers are compared for every text under every required dimension.
      const UnitSpec spec = parseUnits(text.c_str(), required, &unitsStatus);
      // Texts that parseUnits refuses carry no promise here. parseCompound may still read them
      // word by word, as ReadsTheTable shows.
      if (unitsStatus != UNITS_OK) continue;
      if (text == "cc") continue;  // an alias's own text reads as the alias (the catalogue test has it)
      // With required 0 this is the pure number, which would demand a dimensionless reading. That
      // is why the call below passes null in that case instead.
      const CompoundUnit wanted = compoundOf(0, required);
      int32_t status = -1;
      const CompoundUnit read = parseCompound(text.c_str(), required == 0 ? nullptr : &wanted, &status);
      ASSERT_EQ(status, UNITS_OK) << text << " required " << required;
      // ASSERT, because the checks that follow look at factors[0] and mean nothing for an empty
      // compound.
      ASSERT_EQ(read.count, 1) << text;
      EXPECT_EQ(read.factors[0].unit, spec.unit) << text << " required " << required;
      // Compares the prefix index itself, so the very same table entry is expected and not just a
      // prefix of equal size.
      EXPECT_EQ(read.factors[0].prefix, spec.prefix) << text << " required " << required;
      EXPECT_EQ(read.factors[0].exponent, 1);
    }
  }
}

TEST_F(CompoundText, WritesEachStyle) {
  struct Row {
    CompoundUnit unit;
    const char* ascii;
    const char* utf8;
    // The UTF-8 style with exponents. ASCII with exponents has no column.
    const char* exponents;
  };
  // The rows show where the styles part. Without exponents, negative powers go below a solidus,
  // with parentheses once there are two or more, and a lone one becomes "1/s". A number factor
  // keeps the solidus form even in the exponent style: "inH2O/(100 ft)" is the same in all three
  // columns. An alias number brings back the short text, so the same factors give "kWh" with alias
  // 1 and "kW*h" without.
  const Row rows[] = {
    {make({{"k", "g", 1}, {nullptr, "m", -3}}), "kg/m^3", "kg/m³", "kg·m⁻³"},
    {make({{nullptr, "W", 1}, {nullptr, "m", -1}, {nullptr, "degK", -1}}), "W/(m*degK)", "W/(m·K)", "W·m⁻¹·K⁻¹"},
    {make({{"u", "m", 1}}), "um", "µm", "µm"},
    {make({{nullptr, "degC", 1}}), "degC", "°C", "°C"},
    {make({{"k", "Ohm", 1}}), "kOhm", "kΩ", "kΩ"},
    {make({{nullptr, "Ang", 1}}), "Ang", "Å", "Å"},
    {make({{nullptr, "s", -1}}), "1/s", "1/s", "s⁻¹"},
    {make({{nullptr, "m", 2}, {nullptr, "s", -2}}), "m^2/s^2", "m²/s²", "m²·s⁻²"},
    {make({{nullptr, "inH2O", 1}, {nullptr, nullptr, -1}, {nullptr, "ft", -1}}, 100.0), "inH2O/(100 ft)", "inH2O/(100 ft)",
     "inH2O/(100 ft)"},
    // A number below 1 keeps its decimal digits, in no exponent notation.
    {make({{nullptr, "m", 1}, {nullptr, nullptr, -1}, {nullptr, "s", -1}}, 0.0001), "m/(0.0001 s)", "m/(0.0001 s)",
     "m/(0.0001 s)"},
    {make({{"k", "W", 1}, {nullptr, "h", 1}}, 1.0, 1), "kWh", "kWh", "kWh"},
    {make({{"k", "W", 1}, {nullptr, "h", 1}}), "kW*h", "kW·h", "kW·h"},
    {make({{nullptr, "ft", 3}, {nullptr, "min", -1}}, 1.0, 2), "cfm", "cfm", "cfm"},
    {make({{nullptr, nullptr, -1}}, 100.0, 4), "%", "%", "%"},
    {make({{nullptr, "degC", 1}}, 1.0, 0, COMPOUND_INTERVAL), "delta_degC", "Δ°C", "Δ°C"},
    {make({{nullptr, "degF", 1}}, 1.0, 0, COMPOUND_INTERVAL), "delta_degF", "Δ°F", "Δ°F"},
    // Short forms that read back as another unit are written by name.
    {make({{"c", "t", 1}}), "centiMetricTon", "centiMetricTon", "centiMetricTon"},
    {make({{"f", "lam", 1}}), "femtoLambert", "femtoLambert", "femtoLambert"},
    {make({{"k", "slug", 1}}), "kiloSlug", "kiloSlug", "kiloSlug"},
    {make({{"k", "nmi", 1}}), "kiloNauticalMile", "kiloNauticalMile", "kiloNauticalMile"},
    {make({{"m", "ozfl", 1}}), "milliUSFluidOunce", "milliUSFluidOunce", "milliUSFluidOunce"},
    {compoundOf(0, 0), "", "", ""},
  };
  // Expected texts are compared byte for byte, so a change in a symbol, separator or order shows
  // up here even if the new text would still read back.
  for (const Row& row : rows) {
    SCOPED_TRACE(describe(row.unit));
    EXPECT_EQ(written(row.unit, UNITS_STYLE_ASCII), row.ascii);
    EXPECT_EQ(written(row.unit, UNITS_STYLE_UTF8), row.utf8);
    EXPECT_EQ(written(row.unit, UNITS_STYLE_UTF8 | UNITS_STYLE_EXPONENTS), row.exponents);
  }
}

// -1 and the empty text where the text does not fit or the compound is not
// one parseCompound gives; the exact room is enough.
TEST_F(CompoundText, WritesOnlyWhatFitsAndIsValid) {
  const CompoundUnit kgPerCubicMetre = make({{"k", "g", 1}, {nullptr, "m", -3}});
  char text[16];
  // "kg/m^3" is six characters, so seven bytes are the exact room with the NUL, and the result is
  // 6.
  EXPECT_EQ(formatCompound(kgPerCubicMetre, UNITS_STYLE_ASCII, text, 7), 6);
  EXPECT_STREQ(text, "kg/m^3");
  // Filled with a letter first, so that the empty string found below must come from the refused
  // call and not from earlier content.
  std::memset(text, 'x', sizeof text);
  // One byte less than needed: the characters would fit but the NUL would not. The text is refused
  // whole and not cut short.
  EXPECT_EQ(formatCompound(kgPerCubicMetre, UNITS_STYLE_ASCII, text, 6), -1);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(formatCompound(kgPerCubicMetre, UNITS_STYLE_ASCII, nullptr, 16), -1);
  EXPECT_EQ(formatCompound(kgPerCubicMetre, UNITS_STYLE_ASCII, text, 0), -1);
  // 4 is not among the styles formatCompound takes, so the call is refused although the compound
  // and the buffer are good.
  EXPECT_EQ(formatCompound(kgPerCubicMetre, 4, text, sizeof text), -1);

  // Each entry breaks one rule. The first three start valid and are spoiled below. The others have
  // a negative power before a positive one, the same unit twice, a number factor above the
  // solidus, an interval of a unit without offset, a number of zero, and an interval raised to a
  // power.
  CompoundUnit bad[] = {
    make({{nullptr, "m", 1}}), make({{nullptr, "m", 1}}), make({{nullptr, "m", 1}}),
    make({{nullptr, "s", -1}, {nullptr, "m", 1}}), make({{nullptr, "m", 1}, {nullptr, "m", 2}}),
    make({{nullptr, "m", 1}, {nullptr, nullptr, 1}}), make({{nullptr, "m", 1}}, 1.0, 0, COMPOUND_INTERVAL),
    make({{nullptr, "m", 1}, {nullptr, nullptr, -1}}, 0.0), make({{nullptr, "degC", 2}}, 1.0, 0, COMPOUND_INTERVAL),
  };
  // These values are set by hand because make looks units up by symbol and counts the factors
  // itself: an exponent one over the limit, a unit index one past the table and a count one past
  // the array.
  bad[0].factors[0].exponent = 10;
  bad[1].factors[0].unit = UNIT_COUNT;
  bad[2].count = COMPOUND_FACTOR_LIMIT + 1;
  for (const CompoundUnit& c : bad) {
    std::memset(text, 'x', sizeof text);
    // The buffer has only 16 bytes, but each of these compounds would be short enough to fit, so
    // the refusal comes from the compound and not from the room.
    EXPECT_EQ(formatCompound(c, UNITS_STYLE_ASCII, text, sizeof text), -1) << describe(c);
    EXPECT_STREQ(text, "");
  }
}

// A word whose symbols read as another unit ("min", the milli-inch's
// symbols, is the minute) is written by name, the others by symbol: six
// factors with long names and exponents still fit COMPOUND_TEXT_SIZE.
TEST_F(CompoundText, NamesWhereSymbolsTradeReadings) {
  const CompoundUnit c = make({{"m", "in", 9}, {nullptr, "min", 9}, {nullptr, "Btu", -9}, {nullptr, "Knot", -9},
                               {nullptr, "psi", -9}, {nullptr, "mmHg", -9}});
  // The milli-inch is spelled out while the minute keeps its symbol, because "min" reads as the
  // minute. Written by symbols, both factors would be "min" and the text would read back as one
  // unit.
  EXPECT_EQ(written(c, UNITS_STYLE_ASCII), "milliInch^9*min^9/(Btu^9*Knot^9*psi^9*mmHg^9)");
  for (int32_t style : STYLES) {
    const std::string text = written(c, style);
    int32_t status = -1;
    // The compound itself serves as the required dimension, as a field that already knows its unit
    // would pass it.
    EXPECT_TRUE(sameCompound(parseCompound(text.c_str(), &c, &status), c)) << text;
    EXPECT_EQ(status, UNITS_OK);
  }
  // The same two units with exponent 1, which is not written out, in the style with a middle dot.
  const CompoundUnit both = make({{"m", "in", 1}, {nullptr, "min", 1}});
  EXPECT_EQ(written(both, UNITS_STYLE_UTF8), "milliInch·min");
}

// Every prefixed unit of the catalogue, alone, as a difference where it has
// an offset, squared over a second and under a metre, in every style.
TEST_F(CompoundText, EveryPrefixedUnitReadsBack) {
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    // Prefix 0 is no prefix, so the plain unit is tested along with its prefixed forms.
    for (int32_t prefix = 0; prefix < PREFIX_COUNT; ++prefix) {
      std::vector<CompoundUnit> forms = {compoundOf(prefix, unit)};
      // Only a unit with an offset can be read as a difference: degC as a temperature and as
      // delta_degC are two compounds with the same factor, told apart by the flag.
      if (unitTable[unit].offset != 0.0) {
        forms.push_back(compoundOf(prefix, unit));
        forms.back().flags = COMPOUND_INTERVAL;
      }
      CompoundUnit c{};
      c.number = 1.0;
      c.count = 2;
      // A square over a second needs both a positive and a negative power, so the exponent styles
      // and the solidus styles both have something to write.
      c.factors[0] = UnitFactor{prefix, unit, 2};
      c.factors[1] = UnitFactor{0, unitBySymbol("s"), -1};
      // The second itself is skipped for every prefix. Without a prefix, s^2/s has the same unit
      // on both sides, which parseCompound refuses.
      if (unit != c.factors[1].unit) forms.push_back(c);
      c.factors[0] = UnitFactor{0, unitBySymbol("m"), 1};
      c.factors[1] = UnitFactor{prefix, unit, -3};
      // The metre is left out here for the same reason, since m/m^3 would not read back.
      if (unit != c.factors[0].unit) forms.push_back(c);
      for (const CompoundUnit& form : forms) {
        for (int32_t style : STYLES) {
          const std::string text = written(form, style);
          int32_t status = -1;
          // Passing the form as the required dimension lets it settle words that could be read in
          // more than one way, as a caller with a known unit would.
          const CompoundUnit back = parseCompound(text.c_str(), &form, &status);
          // ASSERT stops at the first failure. Otherwise one broken spelling could print a message
          // for each prefix, form and style.
          ASSERT_EQ(status, UNITS_OK) << describe(form) << " as '" << text << "'";
          ASSERT_TRUE(sameCompound(back, form)) << describe(form) << " as '" << text << "' reads " << describe(back);
        }
      }
    }
  }
}

// Random compounds (seeded): up to six factors of random prefixed units and
// exponents, sometimes a number factor, in every style.
TEST_F(CompoundText, RandomCompoundsReadBack) {
  // A fixed seed repeats the same run on a given standard library. The distributions may map the
  // engine's output differently on another library, so the compounds drawn can differ there.
  std::mt19937 random(20261231);
  // Both ends of these distributions are included, hence the -1 on the table sizes. Units start at
  // 1 to keep the number factor out, and coin gives 0 to 3, so a test against 2 is an even chance
  // and a test against 0 is one in four.
  std::uniform_int_distribution<int32_t> units(1, UNIT_COUNT - 1), prefixes(0, PREFIX_COUNT - 1),
      counts(1, COMPOUND_FACTOR_LIMIT), exponents(1, COMPOUND_EXPONENT_LIMIT), coin(0, 3);
  const double numbers[] = {100.0, 2.5, 1e6, 0.3048, 12.0};
  int32_t checked = 0;
  for (int32_t round = 0; round < 3000; ++round) {
    CompoundUnit c{};
    c.number = 1.0;
    const int32_t count = counts(random);
    const bool number = coin(random) == 0;
    std::vector<UnitFactor> pos, neg;
    for (int32_t i = 0; i < count; ++i) {
      // Braces evaluate their parts from left to right, so the draws happen in a fixed order.
      // About half the factors get exponent 1 outright, the rest anything from 1 to 9.
      const UnitFactor f{prefixes(random), units(random), coin(random) < 2 ? 1 : exponents(random)};
      bool repeated = false;
      // Prefixes are compared by factor and not by index, so two prefixes of the same size count
      // as the same one. Such a repeat would be merged or refused on reading and could not come
      // back as it was built.
      for (const UnitFactor& g : pos) repeated = repeated || (g.unit == f.unit && prefixTable[g.prefix].factor == prefixTable[f.prefix].factor);
      for (const UnitFactor& g : neg) repeated = repeated || (g.unit == f.unit && prefixTable[g.prefix].factor == prefixTable[f.prefix].factor);
      // A repeat is dropped and not drawn again, so a compound may end up with fewer factors than
      // count. The first draw has nothing to repeat, so at least one factor remains.
      if (repeated) continue;
      if (coin(random) < 2) {
        pos.push_back(f);
      } else {
        // The exponent is drawn positive and gets its sign here, so the choice of side is
        // independent of its size.
        neg.push_back({f.prefix, f.unit, -f.exponent});
      }
    }
    // The number takes up a factor slot as well, so it is only added where one is left. Otherwise
    // the copy below would run past the array.
    if (number && pos.size() + neg.size() < static_cast<std::size_t>(COMPOUND_FACTOR_LIMIT)) {
      // Puts the number before, between or after the negative factors. With one such factor the
      // remainder by 2 gives position 0 or 1. Only exponent -1 is used, since a number above the
      // solidus is refused.
      neg.insert(neg.begin() + static_cast<std::ptrdiff_t>(coin(random) % (neg.size() + 1)), UnitFactor{0, 0, -1});
      c.number = numbers[coin(random)];
    }
    // Positive powers go in first because formatCompound refuses a compound with a negative power
    // ahead of a positive one.
    for (const UnitFactor& f : pos) c.factors[c.count++] = f;
    for (const UnitFactor& f : neg) c.factors[c.count++] = f;
    char text[COMPOUND_TEXT_SIZE];
    for (int32_t style : STYLES) {
      const int32_t n = formatCompound(c, style, text, sizeof text);
      // A refusal is allowed here, unlike in written: nine powers of a large prefixed unit can
      // leave the range of a double.
      if (n < 0) {
        // Only a compound whose factor is no normal double is not written.
        EXPECT_FALSE(std::isnormal(stepwiseFactor(c))) << describe(c);
        continue;
      }
      int32_t status = -1;
      const CompoundUnit back = parseCompound(text, &c, &status);
      ASSERT_EQ(status, UNITS_OK) << describe(c) << " as '" << text << "'";
      ASSERT_TRUE(sameCompound(back, c)) << describe(c) << " as '" << text << "' reads " << describe(back);
      ++checked;
    }
  }
  // 3000 rounds in 4 styles make 12000 texts, and more than 6000 of them must have been read back.
  // Without this the test would also pass if nearly every compound were refused.
  EXPECT_GT(checked, 3000 * 4 / 2);
}

// A word as long as the reader takes and one byte longer: neither reads,
// and neither touches a byte beyond it (under the sanitizers).
TEST_F(CompoundText, WordLengthBoundary) {
  for (const std::size_t n : {COMPOUND_WORD_LIMIT, COMPOUND_WORD_LIMIT + 1}) {
    // Ends in a real symbol and is padded in front, so the word looks like a unit at its end but
    // is none as a whole.
    std::string word = "m";
    while (word.size() < n) word = "x" + word;
    // The vector holds exactly the bytes of the word, so reading one more byte leaves the
    // allocation, where a sanitizer can report it.
    const std::vector<char> exact(word.begin(), word.end());  // no NUL after it
    int32_t status = -1;
    mensuro::detail::parseCompoundSpan(exact.data(), exact.size(), nullptr, &status);
    EXPECT_EQ(status, UNITS_NO_MATCH) << n;
    // The same word again with an operator after it, so it has to be found as one part of a longer
    // text, this time ended by a NUL.
    parseCompound((word + "/s").c_str(), nullptr, &status);
    EXPECT_EQ(status, UNITS_NO_MATCH) << n;
  }
  // The longest real word reads, within the limit.
  const char* longest = "delta_femtoDegreesFahrenheit";
  // If a longer name joins the catalogue, the text above has to follow it and the limit may have
  // to grow. The present one has 28 characters.
  ASSERT_LE(std::strlen(longest), COMPOUND_WORD_LIMIT);
  int32_t status = -1;
  const CompoundUnit read = parseCompound(longest, nullptr, &status);
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_TRUE(sameCompound(read, make({{"f", "degF", 1}}, 1.0, 0, COMPOUND_INTERVAL))) << describe(read);
}

// Texts built to cost much: many words, many readings, a long run of
// operators, end in a refusal or a reading without a pause.
TEST_F(CompoundText, HostileTextsEndInARefusal) {
  std::string many;
  // Gives 100001 equal words. They would all fold into a single factor, so it is the exponent and
  // not the number of factors that passes its limit.
  for (int i = 0; i < 100000; ++i) many += "m*";
  many += "m";
  int32_t status = -1;
  parseCompound(many.c_str(), nullptr, &status);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
  // Ten words of two readings each, no combination of which is a number:
  // every combination is tried, and none is taken.
  const char* readings = "cd*fc*ft*kph*min*mph*pc*ph*pt*yd";
  const CompoundUnit dimensionless = compoundOf(0, 0);
  // Two readings for each of ten words make 1024 combinations, which keeps trying them all
  // affordable.
  parseCompound(readings, &dimensionless, &status);
  EXPECT_EQ(status, UNITS_INCOMPATIBLE);
  // With no dimension to meet, the same text ends in the refusal that ReadsTheTable expects for
  // seven different units in one product.
  parseCompound(readings, nullptr, &status);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
  // Nested groups are refused, as "((m))" is in the table, so a long run of parentheses must not
  // cost one level of recursion each.
  parseCompound(std::string(1000000, '(').c_str(), nullptr, &status);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
  // An exponent with this many digits fits no integer type, so it has to be refused without the
  // value ever overflowing.
  parseCompound(("m^" + std::string(100000, '9')).c_str(), nullptr, &status);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
  // A number of 100000 digits is far beyond the largest double, about 1.8e308. The answer is that
  // it is no unit, whereas "m/1e-320" in the table is out of range.
  parseCompound(("m/" + std::string(100000, '1')).c_str(), nullptr, &status);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
}

// The interface of the quantity reader: where a unit expression in a
// quantity's text ends and what it reads as, and the readings of several
// chosen together.
TEST_F(CompoundText, ReadsUnitExpressionsInAQuantity) {
  struct Row {
    const char* text;
    // The decimal separator in force. It decides whether "m2,5" is m^2 followed by a comma or m
    // followed by the number 2,5.
    char separator;
    // Counted in bytes and without trailing blanks. "m⁻¹ 3" gives 6, as the superscript minus
    // takes three bytes and the superscript one takes two.
    std::size_t length;     // where the expression ends; 0 where none begins
    int32_t status;
  };
  // An operator belongs to the unit only when a unit follows it. "m/s 3" ends after s, but in "m /
  // 3 s" the solidus divides by a quantity and the unit is just m. "m /" and "m^ 2" likewise end
  // at 1. A hyphen is a minus here, so "lbf-ft" ends after lbf, though parseCompound reads it as a
  // product.
  const Row rows[] = {
    {"m/s", '.', 3, UNITS_OK},          {"m/s 3", '.', 3, UNITS_OK},       {"m / 3 s", '.', 1, UNITS_OK},
    {"km/h)", '.', 4, UNITS_OK},        {"N m", '.', 3, UNITS_OK},         {"ft 6 in", '.', 2, UNITS_OK},
    {"ft6in", '.', 2, UNITS_OK},        {"m2", '.', 2, UNITS_OK},          {"m2 + 1", '.', 2, UNITS_OK},
    {"m-1 mm", '.', 1, UNITS_OK},       {"m^-1", '.', 4, UNITS_OK},        {"m⁻¹ 3", '.', 6, UNITS_OK},
    {"inH2O", '.', 5, UNITS_OK},        {"kinH2O/s", '.', 8, UNITS_OK},    {"m * 3 m", '.', 1, UNITS_OK},
    {"kg/m^3 ", '.', 6, UNITS_OK},      {"m /", '.', 1, UNITS_OK},         {"3 m", '.', 0, UNITS_OK},
    {"(m)", '.', 0, UNITS_OK},          {"lbf-ft", '.', 3, UNITS_OK},      {"m/(2 s)", '.', 1, UNITS_OK},
    {"W/(m*K) 3", '.', 7, UNITS_OK},    {"m^ 2", '.', 1, UNITS_OK},        {"m/s^", '.', 3, UNITS_OK},
    // A product after a solidus: refused where it begins.
    {"W/m*K + 1", '.', 3, UNITS_AMBIGUOUS}, {"W/m K", '.', 3, UNITS_AMBIGUOUS},
    // Glued digits before a fraction are a number in it; before the other
    // separator, an exponent.
    {"m2.5", '.', 1, UNITS_OK},         {"m2,5", '.', 2, UNITS_OK},        {"m2,5", ',', 1, UNITS_OK},
    // A group left open, an exponent out of range, × between words, a word
    // with a byte no unit text's word has, and a power apart from its word.
    {"m/(s", '.', 4, UNITS_NOT_A_UNIT}, {"m^10", '.', 4, UNITS_NOT_A_UNIT}, {"N×m", '.', 4, UNITS_NOT_A_UNIT},
    {"m#*s", '.', 4, UNITS_NOT_A_UNIT}, {"m ^2", '.', 4, UNITS_NOT_A_UNIT},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const TokenRules rules{row.separator, 0};
    const char* end = nullptr;
    Token first;
    // readUnitExpression continues from a token that has already been read, so the first one is
    // taken from the text beforehand.
    lexToken(&first, row.text, end, rules, false);
    // A unit expression can only begin with a word. "3 m" and "(m)" start with other tokens and
    // stop here, so the status in their rows is not looked at.
    if (first.kind != Tok::WORD) {
      EXPECT_EQ(row.length, 0u);
      continue;
    }
    CompoundUnit unit;
    const char* unitEnd = nullptr;
    EXPECT_EQ(mensuro::detail::readUnitExpression(&first, end, rules, nullptr, &unit, &unitEnd), row.status);
    // The end is checked for refused rows too. "W/m*K + 1" ends at 3, right before the product
    // that makes it ambiguous.
    EXPECT_EQ(static_cast<std::size_t>(unitEnd - row.text), row.length);
  }
  // In a quantity the hyphen is a minus and glued digits at the end of a
  // word are its exponent.
  const char* text = "m2 + xyz";
  const char* end = nullptr;
  Token current;
  lexToken(&current, text, end, TokenRules{'.', 0}, false);
  CompoundUnit unit;
  const char* unitEnd = nullptr;
  EXPECT_EQ(mensuro::detail::readUnitExpression(&current, end, TokenRules{'.', 0}, nullptr, &unit, &unitEnd), UNITS_OK);
  EXPECT_TRUE(sameCompound(unit, make({{nullptr, "m", 2}})));
  // The token passed in has moved on to the first one after the expression, so the quantity reader
  // can carry on from there without reading the unit again.
  EXPECT_EQ(current.kind, Tok::PLUS);
}

TEST_F(CompoundText, ReadsSeveralExpressionsTogether) {
  // "2 m / 3 s" into m/s, "10 L / 2 min" into L/min, "2 min / 3 s" into a
  // number: the second word decides what "min" is.
  struct Row {
    const char* first;
    const char* second;
    // Whether the second expression multiplies (1) or divides (-1). The first is always passed
    // with 1.
    int32_t sign;
    std::vector<F> required;
    bool any;
    // What each expression reads as on its own. The sign is not worked into it: for "m" over "s"
    // the second is expected as s^1, not s^-1.
    std::vector<F> a;
    std::vector<F> b;
    int32_t status;
  };
  // The required dimension applies to the signed product of both expressions. "min" over "s" is a
  // pure number and is accepted, while "min" times "s" is refused where m·s is required, because
  // min is never taken as the milli-inch.
  const Row rows[] = {
    {"m", "s", -1, {{nullptr, "m", 1}, {nullptr, "s", -1}}, false, {{nullptr, "m", 1}}, {{nullptr, "s", 1}}, UNITS_OK},
    {"L", "min", -1, {{nullptr, "l", 1}, {nullptr, "min", -1}}, false, {{nullptr, "l", 1}}, {{nullptr, "min", 1}}, UNITS_OK},
    {"min", "s", -1, {}, false, {{nullptr, "min", 1}}, {{nullptr, "s", 1}}, UNITS_OK},
    {"min", "s", 1, {{nullptr, "m", 1}, {nullptr, "s", 1}}, false, {}, {}, UNITS_INCOMPATIBLE},
    {"km", "h", -1, {{"k", "m", 1}, {nullptr, "h", -1}}, false, {{"k", "m", 1}}, {{nullptr, "h", 1}}, UNITS_OK},
    {"m", "m", 1, {{nullptr, "m", 2}}, false, {{nullptr, "m", 1}}, {{nullptr, "m", 1}}, UNITS_OK},
    {"m", "kg", 1, {{nullptr, "m", 2}}, false, {}, {}, UNITS_INCOMPATIBLE},
    {"m", "xyz", 1, {}, true, {}, {}, UNITS_NO_MATCH},
  };
  CompoundUnit out[COMPOUND_FACTOR_LIMIT];
  const UnitExpressionSpan one[] = {{"m", 1, 1, nullptr}};
  // The limits of the arguments: no expressions at all, a null array and a sign other than 1 or -1
  // are each refused as no unit, before a single valid expression is read.
  EXPECT_EQ(mensuro::detail::readCompoundsTogether(one, 0, nullptr, out), UNITS_NOT_A_UNIT);
  EXPECT_EQ(mensuro::detail::readCompoundsTogether(nullptr, 1, nullptr, out), UNITS_NOT_A_UNIT);
  const UnitExpressionSpan badSign[] = {{"m", 1, 2, nullptr}};
  EXPECT_EQ(mensuro::detail::readCompoundsTogether(badSign, 1, nullptr, out), UNITS_NOT_A_UNIT);
  EXPECT_EQ(mensuro::detail::readCompoundsTogether(one, 1, nullptr, out), UNITS_OK);
  EXPECT_TRUE(sameCompound(out[0], make({{nullptr, "m", 1}})));
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.first) + " and " + row.second);
    const UnitExpressionSpan spans[] = {{row.first, std::strlen(row.first), 1, nullptr},
                                        {row.second, std::strlen(row.second), row.sign, nullptr}};
    // One result for each span, apart from the larger array used above. Nothing is filled in
    // beforehand, so the comparisons below look at what the call itself wrote.
    CompoundUnit out[2];
    const CompoundUnit required = make(row.required);
    EXPECT_EQ(mensuro::detail::readCompoundsTogether(spans, 2, row.any ? nullptr : &required, out), row.status);
    // Checked on refusal as well: with "m" and "xyz" the first word reads, yet both results must
    // be the compound without factors, so no partial reading gets out.
    EXPECT_TRUE(sameCompound(out[0], make(row.a))) << describe(out[0]);
    EXPECT_TRUE(sameCompound(out[1], make(row.b))) << describe(out[1]);
  }
}

}  // namespace
