// SPDX-License-Identifier: MIT
// mensuro-units: the unit catalogue, conversions and the units reference on
// the command line, with the recognition the unit fields use.
//
//   mensuro-units list [UNIT]          the catalogue, or UNIT's dimension
//   mensuro-units convert QUANTITY TO  a quantity with its units, in TO
//   mensuro-units convert VALUE FROM TO
//   mensuro-units reference            docs/units.md, in Markdown
//
// Reading unit texts. A dimension fits a set of texts when every one of them
// reads as a unit of it, the way a unit field of that dimension reads typed
// text (parseUnits with a unit of the dimension required, UNITS_OK). Of the
// dimensions that fit, the one whose readings carry the fewest prefixes wins;
// among those the first in catalogue order (the dimension of the lowest unit
// row). So FROM and TO are each read with the other's dimension: "min s" is
// Minute to Second, "lb kg" AvoirdupoisPound to kiloGram, "degC degF" the two
// temperatures, and "kph mph" two speeds rather than kilo- and milliPhot.
// The UNIT of list is read by the same rule on its own: "min" lists the times.
// A QUANTITY is read with parseQuantity, as a value field reads it, into TO
// in each dimension in which TO reads; of those in which the quantity reads
// too, the same rule chooses. VALUE is read the same way and must carry no
// unit: its numbers stand in FROM.
//
// Numbers are read by parseQuantity with '.' as the decimal point and
// written with std::to_chars, which knows no locale, whatever the
// environment says; the program never calls setlocale. Every conversion goes
// through convertQuantity, so that one rule refuses a result that lost the
// number. Exit status: 0 done, 1 bad input, 2 wrong usage.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "units/units.h"

#ifndef MENSURO_VERSION
#define MENSURO_VERSION "unknown"
#endif

namespace {

const char programName[] = "mensuro-units";

constexpr int EXIT_BAD_INPUT = 1;
constexpr int EXIT_USAGE = 2;

const char usageText[] =
    "Usage: mensuro-units list [UNIT]\n"
    "       mensuro-units convert QUANTITY TO\n"
    "       mensuro-units convert VALUE FROM TO\n"
    "       mensuro-units reference\n"
    "       mensuro-units --help | --version\n";

const char helpText[] =
    "\n"
    "Shows Mensuro's unit catalogue and converts values between its units.\n"
    "\n"
    "  list [UNIT]            print every unit, or the units of UNIT's dimension:\n"
    "                         symbol, long name, factor and offset to SI, SI unit\n"
    "  convert QUANTITY TO    print QUANTITY, a value with its units, in unit TO, as\n"
    "                         the shortest decimal that reads back as the same double\n"
    "  convert VALUE FROM TO  print VALUE in unit FROM converted to unit TO\n"
    "  reference              print the units reference (docs/units.md) in Markdown\n"
    "  --style ascii|utf8     write the units of list in ASCII (the default: degC,\n"
    "                         kg/m*s^2) or in UTF-8 (\xC2\xB0" "C, kg/m\xC2\xB7s\xC2\xB2)\n"
    "  --help                 print this help and exit\n"
    "  --version              print the version and exit\n"
    "\n"
    "A unit is written as the unit fields take it: an optional prefix and a unit\n"
    "symbol, case-sensitive (km, kPa, degF, psi), or else a unit's name or SI\n"
    "symbol (inch, kilometres, K, \xC2\xB0" "C). FROM and TO are read in the\n"
    "dimension in which both are units; where several dimensions fit, the one\n"
    "whose readings need the fewest prefixes wins, then the one whose units come\n"
    "first in the catalogue. A unit's own symbol is that unit: 'min s' reads a\n"
    "minute, and 'min in' is refused (a minute is no length).\n"
    "Where no one unit fits, FROM and TO are compound units: products with * or a\n"
    "space, quotients with / and parentheses for a product below it, powers with ^\n"
    "(m/s, kg/m^3, W/(m*K), N*m, m^3/h), and the names kWh, cfm, gpm, % and ppm.\n"
    "'W/m*K' is refused as ambiguous: write W/(m*K).\n"
    "\n"
    "A QUANTITY is written as a value field takes it: numbers with '.' as the\n"
    "decimal point and an optional exponent, each followed by a unit or not,\n"
    "with + - * / and parentheses: '5 ft 6 in', '2mm + 3in', '(2 + 2/3) in',\n"
    "'-40 degC', and compound units after numbers: '5 m/s', '2 m / 3 s', '1 cfm'.\n"
    "A number without a unit stands in TO. VALUE is such a text of numbers alone\n"
    "(25.4, -40, 1.5e3, 1/3). A number or result beyond a double's range, or one\n"
    "that loses a nonzero value to zero or a subnormal, is refused.\n"
    "\n"
    "Exit status: 0 on success, 1 on bad input, 2 on wrong usage.\n";

// ---------------------------------------------------------------------------
// Messages

// One line on stderr: the program's name and the message. Text that came
// from the command line goes through quoted(), so that it cannot break the
// line.
void fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", programName, message.c_str());
}

// The text with every byte outside printable ASCII written as an escape, so
// that a message stays one line of plain text whatever it quotes; a
// backslash is doubled, so that a typed "\xff" differs from the byte 0xFF.
std::string escaped(const char* text) {
  std::string out;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    if (*c == '\\') {
      out += "\\\\";
    } else if (*c == '\n') {
      out += "\\n";
    } else if (*c == '\t') {
      out += "\\t";
    } else if (*c < 0x20 || *c >= 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", *c);
      out += escape;
    } else {
      out += static_cast<char>(*c);
    }
  }
  return out;
}

// The text in single quotes, escaped.
std::string quoted(const char* text) { return "'" + escaped(text) + "'"; }

int usageError(const std::string& message) {
  fail(message);
  std::fputs(usageText, stderr);
  std::fprintf(stderr, "Try '%s --help' for more information.\n", programName);
  return EXIT_USAGE;
}

// The shortest decimal text that reads back as value.
std::string shortest(double value) {
  char buffer[64];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

std::string longName(UnitSpec spec) {
  char buffer[UNITS_LONG_FORM_SIZE];
  formatUnits(spec.prefix, spec.unit, buffer, 0, sizeof buffer, true);
  return buffer;
}

std::string shortName(UnitSpec spec) {
  char buffer[UNITS_SHORT_FORM_SIZE];
  formatUnits(spec.prefix, spec.unit, buffer, 0, sizeof buffer, false);
  return buffer;
}

// ---------------------------------------------------------------------------
// Dimensions, in catalogue order

// Each dimension is named by its first unit row; angles count, as in
// recognition and conversion.
struct Dimensions {
  int32_t count = 0;
  int32_t firstUnit[UNIT_COUNT] = {};
};

// The dimension a unit belongs to, as an index into Dimensions; -1 for one
// not among them.
int32_t dimensionOf(const Dimensions& d, int32_t unit) {
  for (int32_t i = 0; i < d.count; ++i)
    if (sameDimension(d.firstUnit[i], unit, true)) return i;
  return -1;
}

Dimensions catalogueDimensions() {
  Dimensions d;
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit)
    if (dimensionOf(d, unit) < 0) d.firstUnit[d.count++] = unit;
  return d;
}

// The quantity each dimension of the catalogue measures, by its SI unit.
const char* quantityName(const char* siExpression) {
  static const struct {
    const char* si;
    const char* name;
  } names[] = {
      {"m", "Length"},
      {"A", "Electric current"},
      {"s^-1", "Frequency and activity"},
      {"kg*m^2/s^2", "Energy"},
      {"A*s", "Electric charge"},
      {"A^2*s^4/kg*m^2", "Capacitance"},
      {"m^2/s^2", "Absorbed and equivalent dose"},
      {"kg*m^2/A^2*s^2", "Inductance"},
      {"K", "Temperature"},
      {"m/s", "Speed"},
      {"kg*m/s^2", "Force"},
      {"kg*m^2/A^2*s^3", "Electric resistance"},
      {"m^3", "Volume"},
      {"kg/m*s", "Dynamic viscosity"},
      {"kg/m*s^2", "Pressure"},
      {"A*s/kg", "Exposure"},
      {"A^2*s^3/kg*m^2", "Electric conductance"},
      {"m^2/s", "Kinematic viscosity"},
      {"kg/A*s^2", "Magnetic flux density"},
      {"kg", "Mass"},
      {"kg*m^2/A*s^3", "Electric potential"},
      {"kg*m^2/s^3", "Power"},
      {"kg*m^2/A*s^2", "Magnetic flux"},
      {"m^2", "Area"},
      {"rad", "Plane angle"},
      {"cd", "Luminous intensity"},
      {"s", "Time"},
      {"cd*sr/m^2", "Illuminance"},
      {"cd/m^2", "Luminance"},
      {"m/s^2", "Acceleration"},
      {"cd*sr", "Luminous flux"},
      {"mol", "Amount of substance"},
      {"sr", "Solid angle"},
  };
  for (const auto& n : names)
    if (std::strcmp(n.si, siExpression) == 0) return n.name;
  return nullptr;
}

std::string dimensionTitle(int32_t firstUnit) {
  const char* si = unitTable[firstUnit].siExpression;
  const char* name = quantityName(si);
  return name ? std::string(name) + " (" + si + ")" : std::string(si);
}

// "kiloGram: mass, kg", for messages.
std::string describeUnit(const Dimensions& d, UnitSpec spec, int32_t dimension) {
  const char* si = unitTable[d.firstUnit[dimension]].siExpression;
  const char* name = quantityName(si);
  std::string quantity = name ? name : "";
  if (!quantity.empty()) {
    quantity[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(quantity[0])));
    quantity += ", ";
  }
  return longName(spec) + ": " + quantity + si;
}

// ---------------------------------------------------------------------------
// Compound units: their dimensions and their refusals in words

// The output style of unit texts: ASCII by default, UTF-8 with --style utf8.
int32_t unitStyle = UNITS_STYLE_ASCII;

// A compound in the ASCII style ("kg/m^3"), for messages.
std::string written(const CompoundUnit& c) {
  char buffer[COMPOUND_TEXT_SIZE];
  return formatCompound(c, UNITS_STYLE_ASCII, buffer, sizeof buffer) >= 0 ? buffer : "?";
}

// A dimension written in the base units' symbols ("kg/m^3", "m/s"), as a
// compound of m, kg, s, A, degK, mol, cd, rad and sr.
std::string baseUnits(const DimensionVector& v) {
  static const char* const bases[] = {"m", "g", "s", "A", "degK", "mol", "cd", "rad", "sr"};
  const DimensionSlot slots[] = {DIMENSION_LENGTH, DIMENSION_MASS, DIMENSION_TIME, DIMENSION_CURRENT,
                                 DIMENSION_TEMPERATURE, DIMENSION_AMOUNT, DIMENSION_LUMINOUS_INTENSITY,
                                 DIMENSION_PLANE_ANGLE, DIMENSION_SOLID_ANGLE};
  CompoundUnit c = compoundOf(0, 0);
  std::string plain;  // where the factors would be too many for one compound
  for (int i = 0; i < 9; ++i) {
    const int32_t exponent = v[slots[i]];
    if (exponent == 0) continue;
    const std::string symbol = i == 1 ? "kg" : bases[i];
    plain += (plain.empty() ? "" : "*") + symbol + (exponent != 1 ? "^" + std::to_string(exponent) : "");
    if (c.count < COMPOUND_FACTOR_LIMIT && exponent >= -COMPOUND_EXPONENT_LIMIT && exponent <= COMPOUND_EXPONENT_LIMIT)
      c.factors[c.count++] = UnitFactor{i == 1 ? prefixBySymbol("k") : 0, unitBySymbol(bases[i]), exponent};
  }
  if (plain.empty()) return "1";
  // Positive exponents first, as a compound keeps them.
  std::stable_partition(c.factors, c.factors + c.count, [](const UnitFactor& f) { return f.exponent > 0; });
  int32_t factors = 0;
  for (int i = 0; i < 9; ++i) factors += v[slots[i]] != 0 ? 1 : 0;
  return factors == c.count ? written(c) : plain;
}

// The catalogue dimension with these exponents, -1 for none.
int32_t catalogueDimension(const Dimensions& d, const DimensionVector& v) {
  for (int32_t i = 0; i < d.count; ++i)
    if (unitTable[d.firstUnit[i]].dimensions == v) return i;
  return -1;
}

// The quantity a dimension measures, in lower case ("mass"); empty where the
// catalogue has no name for it.
std::string quantityOf(const Dimensions& d, const DimensionVector& v) {
  const int32_t i = catalogueDimension(d, v);
  const char* name = i >= 0 ? quantityName(unitTable[d.firstUnit[i]].siExpression) : nullptr;
  std::string quantity = name ? name : "";
  if (!quantity.empty()) quantity[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(quantity[0])));
  return quantity;
}

// "a mass", "an energy", or "of dimension kg/m^3" where the quantity has no
// name here.
std::string dimensionPhrase(const Dimensions& d, const DimensionVector& v) {
  const std::string quantity = quantityOf(d, v);
  if (quantity.empty()) return "of dimension " + baseUnits(v);
  return (std::strchr("aeiou", quantity[0]) ? "an " : "a ") + quantity;
}

// "kiloGram: mass, kg" for a simple unit, as describeUnit writes it;
// "kg/m^3: kg/m^3" or "km/h: speed, m/s" for a compound.
std::string describeCompound(const Dimensions& d, const CompoundUnit& c) {
  const DimensionVector v = compoundDimension(c);
  if (c.count == 1 && c.factors[0].exponent == 1 && c.factors[0].unit != 0 && c.flags == 0) {
    const int32_t i = catalogueDimension(d, v);
    if (i >= 0) return describeUnit(d, {c.factors[0].prefix, c.factors[0].unit}, i);
  }
  const std::string quantity = quantityOf(d, v);
  const std::string base = baseUnits(v);
  if (quantity.empty()) return written(c) == base ? base : written(c) + ": " + base;
  return written(c) + ": " + quantity + ", " + base;
}

// For a text refused as ambiguous ("W/m*K"), the form to write instead: what
// follows its one solidus in parentheses ("W/(m*K)"); the general example
// where that is not the fix.
std::string parenthesised(const char* text) {
  const std::string t = text;
  const std::size_t slash = t.find('/');
  if (slash == std::string::npos || t.find('/', slash + 1) != std::string::npos ||
      t.find_first_of("()", slash) != std::string::npos)
    return "W/(m*K)";
  std::size_t begin = slash + 1;
  while (begin < t.size() && t[begin] == ' ') ++begin;
  return t.substr(0, slash) + "/(" + t.substr(begin) + ")";
}

// The message for a unit text that parseCompound refuses with code.
std::string unitRefusal(const char* text, int32_t code) {
  switch (code) {
    case UNITS_AMBIGUOUS:
      return quoted(text) + " is ambiguous: a product after '/' needs parentheses, write " +
             quoted(parenthesised(text).c_str());
    case UNITS_NOT_A_UNIT:
      return quoted(text) +
             " is not written as a unit: a factor, power, '/' or parenthesis is wrong or missing "
             "(at most 6 factors, exponents 1 to 9, no unit twice across '/')";
    case UNITS_OUT_OF_RANGE:
      return quoted(text) + " is a unit whose factor is beyond a double's range";
    default:
      return "unknown unit " + quoted(text);
  }
}

// A unit text of the command line read as a compound: as parseCompound
// reads it, except that a text of whitespace alone, which parseCompound
// reads as the pure number, is no unit here (UNITS_NO_MATCH).
CompoundUnit readCompound(const char* text, const CompoundUnit* required, int32_t* status) {
  const char* c = text;
  while (*c == ' ' || *c == '\t') ++c;
  if (*c == '\0') {
    *status = UNITS_NO_MATCH;
    return compoundOf(0, 0);
  }
  return parseCompound(text, required, status);
}

// The deepest nesting of parentheses in a text.
int32_t nesting(const char* text) {
  int32_t depth = 0, deepest = 0;
  for (const char* c = text; *c; ++c) {
    if (*c == '(') deepest = std::max(deepest, ++depth);
    if (*c == ')' && depth > 0) --depth;
  }
  return deepest;
}

// A compound conversion, printed; a refusal is one line. value is printed
// as typed (valueText).
int printCompound(double value, const char* valueText, const CompoundUnit& from, const CompoundUnit& to,
                  const char* fromText, const char* toText) {
  int32_t status;
  const double result = convertCompound(value, from, to, &status);
  if (status == UNITS_OK) {
    std::printf("%s\n", shortest(result).c_str());
    return 0;
  }
  if (status == UNITS_OFFSET_IN_COMPOUND) {
    fail(quoted(fromText) + " in " + quoted(toText) +
         ": a temperature with an offset (degC, degF) converts only to and from a single unit; "
         "write a difference as delta_degC");
  } else if (status == UNITS_OUT_OF_RANGE) {
    int32_t unitStatus;
    const double ratio = convertCompound(1.0, from, to, &unitStatus);
    const bool large = unitStatus == UNITS_OK && !std::isfinite(value * ratio);
    fail(escaped(valueText) + " " + written(from) + " in " + written(to) + ": the result is too " +
         (large ? "large" : "small") + " for a double");
  } else {
    fail(escaped(valueText) + " " + written(from) + " in " + written(to) + ": cannot be converted");
  }
  return EXIT_BAD_INPUT;
}

// ---------------------------------------------------------------------------
// Reading unit texts together

// How a set of texts read: the dimension chosen (-1 when none fits) and the
// reading of each text in it.
struct Reading {
  int32_t dimension = -1;
  UnitSpec spec[2] = {defaultUnitSpec, defaultUnitSpec};
};

// The rule at the top of this file: the fitting dimension whose readings
// carry the fewest prefixes, the first in catalogue order among equals.
Reading readTogether(const Dimensions& d, const char* const* texts, int32_t count) {
  Reading best;
  int32_t bestPrefixes = 0;
  for (int32_t i = 0; i < d.count; ++i) {
    Reading candidate;
    candidate.dimension = i;
    int32_t prefixes = 0;
    bool fits = true;
    for (int32_t t = 0; t < count && fits; ++t) {
      int32_t status;
      candidate.spec[t] = parseUnits(texts[t], d.firstUnit[i], &status);
      fits = status == UNITS_OK;
      if (candidate.spec[t].prefix != 0) ++prefixes;
    }
    if (fits && (best.dimension < 0 || prefixes < bestPrefixes)) {
      best = candidate;
      bestPrefixes = prefixes;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------
// Numbers and quantities

// Whether a quantity's text carries no unit: only then does it read into
// units of two dimensions alike (a unit text reads in its own dimension only).
bool carriesNoUnit(const Dimensions& d, const char* text) {
  int32_t a = UNITS_OK, b = UNITS_OK;
  const double x = parseQuantity(text, 0, d.firstUnit[0], '.', &a);
  const double y = parseQuantity(text, 0, d.firstUnit[1], '.', &b);
  return a == UNITS_OK && b == UNITS_OK && std::memcmp(&x, &y, sizeof x) == 0;
}

// VALUE: a text of numbers alone, as parseQuantity reads it.
bool readNumber(const Dimensions& d, const char* text, double* value) {
  int32_t status = UNITS_OK;
  *value = parseQuantity(text, 0, d.firstUnit[0], '.', &status);
  if (status == UNITS_OUT_OF_RANGE) {
    fail("number out of range: " + quoted(text));
    return false;
  }
  if (status != UNITS_OK || !carriesNoUnit(d, text)) {
    fail("not a number: " + quoted(text));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Commands

// The width a UTF-8 text takes on a terminal: one column a character.
std::size_t columns(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The text and spaces after it up to width columns.
std::string padded(const std::string& text, std::size_t width) {
  return text + std::string(width > columns(text) ? width - columns(text) : 0, ' ');
}

// A unit's symbol in the output style: the catalogue symbol, or in UTF-8 the
// form formatCompound writes ("°C", "Ω", "Å").
std::string symbolText(int32_t unit) {
  if (unitStyle == UNITS_STYLE_ASCII) return unitTable[unit].symbol;
  char buffer[COMPOUND_TEXT_SIZE];
  return formatCompound(compoundOf(0, unit), unitStyle, buffer, sizeof buffer) >= 0 ? buffer : unitTable[unit].symbol;
}

// An SI expression of the catalogue ("kg/m*s^2") in the output style: in
// UTF-8 with the middle dot and superscript exponents ("kg/m·s²").
std::string siText(const char* expression) {
  if (unitStyle == UNITS_STYLE_ASCII) return expression;
  static const char* const superscripts[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                             "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  std::string out;
  for (const char* c = expression; *c; ++c) {
    if (*c == '*') {
      out += "\u00B7";
    } else if (*c == '^') {
      if (c[1] == '-') {
        out += "\u207B";
        ++c;
      }
      while (c[1] >= '0' && c[1] <= '9') out += superscripts[*++c - '0'];
    } else {
      out += *c;
    }
  }
  return out;
}

int listUnits(const Dimensions& d, const char* unitText) {
  int32_t dimension = -1;
  if (unitText) {
    const Reading r = readTogether(d, &unitText, 1);
    dimension = r.dimension;
    if (dimension < 0) {
      // A compound lists the units of its dimension, where the catalogue has some.
      int32_t status;
      const CompoundUnit c = readCompound(unitText, nullptr, &status);
      if (status != UNITS_OK) {
        fail(unitRefusal(unitText, status));
        return EXIT_BAD_INPUT;
      }
      dimension = catalogueDimension(d, compoundDimension(c));
      if (dimension < 0) {
        fail("no unit of the catalogue has the dimension of " + quoted(unitText) + " (" + describeCompound(d, c) + ")");
        return EXIT_BAD_INPUT;
      }
    }
  }
  const std::string heading[5] = {"Symbol", "Long name", "Factor", "Offset", "SI"};
  std::size_t width[4] = {};
  for (int c = 0; c < 4; ++c) width[c] = heading[c].size();
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    const UnitRecord& u = unitTable[unit];
    width[0] = std::max(width[0], columns(symbolText(unit)));
    width[1] = std::max(width[1], std::strlen(u.longName));
    width[2] = std::max(width[2], shortest(u.factor).size());
    width[3] = std::max(width[3], shortest(u.offset).size());
  }
  std::printf("%s  %s  %s  %s  %s\n", padded(heading[0], width[0]).c_str(), padded(heading[1], width[1]).c_str(),
              padded(heading[2], width[2]).c_str(), padded(heading[3], width[3]).c_str(), heading[4].c_str());
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    if (dimension >= 0 && !sameDimension(unit, d.firstUnit[dimension], true)) continue;
    const UnitRecord& u = unitTable[unit];
    std::printf("%s  %s  %s  %s  %s\n", padded(symbolText(unit), width[0]).c_str(),
                padded(u.longName, width[1]).c_str(), padded(shortest(u.factor), width[2]).c_str(),
                padded(shortest(u.offset), width[3]).c_str(), siText(u.siExpression).c_str());
  }
  return 0;
}

// Converts value with convertQuantity and prints it; a refusal is one line,
// which says whether the result grew too large or too small for a double.
int printConverted(double value, const char* valueText, UnitSpec from, UnitSpec to) {
  int32_t status;
  const double result = convertQuantity(value, from.prefix, from.unit, to.prefix, to.unit, &status);
  if (status != UNITS_OK) {
    int32_t plainStatus;
    const double plain = convertUnits(value, from.prefix, from.unit, to.prefix, to.unit, &plainStatus);
    const char* what = status != UNITS_OUT_OF_RANGE ? "cannot be converted"
                       : !std::isfinite(plain)      ? "the result is too large for a double"
                                                    : "the result is too small for a double";
    fail(escaped(valueText) + " " + shortName(from) + " in " + shortName(to) + ": " + what);
    return EXIT_BAD_INPUT;
  }
  std::printf("%s\n", shortest(result).c_str());
  return 0;
}

int convertValue(const Dimensions& d, const char* valueText, const char* fromText,
                 const char* toText) {
  double value;
  if (!readNumber(d, valueText, &value)) return EXIT_BAD_INPUT;
  const char* texts[2] = {fromText, toText};
  Reading r = readTogether(d, texts, 2);
  if (r.dimension >= 0) return printConverted(value, valueText, r.spec[0], r.spec[1]);

  // Compounds: FROM in any dimension and TO in its, or else TO in any and
  // FROM in TO's.
  int32_t status;
  const CompoundUnit from = readCompound(fromText, nullptr, &status);
  if (status != UNITS_OK) {
    fail(unitRefusal(fromText, status));
    return EXIT_BAD_INPUT;
  }
  CompoundUnit to = readCompound(toText, &from, &status);
  if (status == UNITS_OK) return printCompound(value, valueText, from, to, fromText, toText);
  if (status != UNITS_INCOMPATIBLE) {
    fail(unitRefusal(toText, status));
    return EXIT_BAD_INPUT;
  }
  to = readCompound(toText, nullptr, &status);
  if (status != UNITS_OK) {
    fail(unitRefusal(toText, status));
    return EXIT_BAD_INPUT;
  }
  const CompoundUnit fromAsTo = readCompound(fromText, &to, &status);
  if (status == UNITS_OK) return printCompound(value, valueText, fromAsTo, to, fromText, toText);
  fail(quoted(fromText) + " (" + describeCompound(d, from) + ") and " + quoted(toText) + " (" +
       describeCompound(d, to) + ") are not of one dimension");
  return EXIT_BAD_INPUT;
}

// Why a quantity does not read into the compound target to, which TO
// (toText) reads as: one line.
void explainQuantity(const Dimensions& d, const char* quantityText, const char* toText, const CompoundUnit& to,
                     int32_t status) {
  const std::string target = quoted(toText) + " (" + describeCompound(d, to) + ")";
  switch (status) {
    case UNITS_INCOMPATIBLE: {
      // The quantity's own dimension, where it is one of the catalogue's.
      for (int32_t i = 0; i < d.count; ++i) {
        int32_t code;
        parseQuantityIn(quantityText, compoundOf(0, d.firstUnit[i]), '.', &code);
        if (code == UNITS_OK) {
          fail(quoted(quantityText) + " is " + dimensionPhrase(d, unitTable[d.firstUnit[i]].dimensions) + ", not " +
               dimensionPhrase(d, compoundDimension(to)) + " as " + quoted(toText) + " is");
          return;
        }
      }
      fail(quoted(quantityText) + " is not " +
           dimensionPhrase(d, compoundDimension(to)) + " as " + quoted(toText) + " is");
      return;
    }
    case UNITS_NO_MATCH:
    case UNITS_BAD_PREFIX:
      fail(quoted(quantityText) + " holds a text that is no unit of " + target);
      return;
    case UNITS_AMBIGUOUS:
      fail(quoted(quantityText) +
           " holds a product after '/' without parentheses, which is ambiguous: put the divisor in parentheses, "
           "as in W/(m*K)");
      return;
    case UNITS_NOT_A_UNIT:
      fail(quoted(quantityText) + " holds a unit that is not written as one: a factor, power, '/' or parenthesis "
           "is wrong or missing");
      return;
    case UNITS_OFFSET_IN_COMPOUND:
      fail(quoted(quantityText) + " in " + quoted(toText) +
           ": a temperature with an offset (degC, degF) converts only to and from a single unit; "
           "write a difference as delta_degC");
      return;
    case UNITS_OUT_OF_RANGE:
      fail(quoted(quantityText) + " in " + quoted(toText) + ": out of range for a double");
      return;
    default:
      if (nesting(quantityText) > QUANTITY_NESTING_LIMIT)
        fail(quoted(quantityText) + " is nested deeper than " + std::to_string(QUANTITY_NESTING_LIMIT) +
             " parentheses");
      else
        fail("not a quantity: " + quoted(quantityText));
      return;
  }
}

// QUANTITY TO: TO read in each dimension in which the quantity reads into it,
// by the rule at the top of this file; else TO read as a compound unit and
// the quantity into it.
int convertQuantityText(const Dimensions& d, const char* quantityText, const char* toText) {
  if (carriesNoUnit(d, quantityText)) {
    fail(quoted(quantityText) + " carries no unit: give one, or convert VALUE FROM TO");
    return EXIT_BAD_INPUT;
  }
  int32_t bestDimension = -1, bestPrefixes = 0;
  double bestValue = 0.0;
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t status;
    const UnitSpec to = parseUnits(toText, d.firstUnit[i], &status);
    if (status != UNITS_OK) continue;
    const double value = parseQuantity(quantityText, to.prefix, to.unit, '.', &status);
    const int32_t prefixes = to.prefix != 0 ? 1 : 0;
    if (status == UNITS_OK && (bestDimension < 0 || prefixes < bestPrefixes)) {
      bestDimension = i;
      bestPrefixes = prefixes;
      bestValue = value;
    }
  }
  if (bestDimension >= 0) {
    std::printf("%s\n", shortest(bestValue).c_str());
    return 0;
  }

  int32_t status;
  const CompoundUnit to = readCompound(toText, nullptr, &status);
  if (status != UNITS_OK) {
    fail(unitRefusal(toText, status));
    return EXIT_BAD_INPUT;
  }
  const double value = parseQuantityIn(quantityText, to, '.', &status);
  if (status == UNITS_OK) {
    std::printf("%s\n", shortest(value).c_str());
    return 0;
  }
  explainQuantity(d, quantityText, toText, to, status);
  return EXIT_BAD_INPUT;
}

// -- The reference ----------------------------------------------------------

// A prefixed unit for the reference: its long name and its symbols.
std::string describeSpec(UnitSpec spec) {
  std::string symbols = std::string("`") + unitTable[spec.unit].symbol + "`";
  if (spec.prefix != 0) symbols = std::string("`") + prefixTable[spec.prefix].symbol + "` + " + symbols;
  return longName(spec) + " (" + symbols + ")";
}

// What a text (a symbol or prefix and symbol, without whitespace) reads as,
// for the reference: the prefixed unit, or why it is refused.
std::string describeReading(const char* text, int32_t requiredUnit) {
  int32_t status;
  UnitSpec spec = parseUnits(text, requiredUnit, &status);
  if (status == UNITS_NO_MATCH) return "refused: no unit";
  if (status == UNITS_OK) return describeSpec(spec);
  const std::string whole = text;
  const std::string before = whole.substr(0, whole.size() - std::strlen(unitTable[spec.unit].symbol));
  return "refused: `" + before + "` before " + describeSpec({0, spec.unit}) + " is no prefix";
}

bool readsAs(const char* text, int32_t requiredUnit, UnitSpec expected) {
  int32_t status;
  UnitSpec spec = parseUnits(text, requiredUnit, &status);
  return status == UNITS_OK && spec == expected;
}

void printUnitRow(const UnitRecord& u) {
  std::printf("| `%s` | %s | %s | %s |\n", u.symbol, u.longName, shortest(u.factor).c_str(),
              shortest(u.offset).c_str());
}

// A long name as it is typed: in lower case, and with "metre" and "litre"
// for "meter" and "liter".
std::string lowerName(const char* name) {
  std::string out = name;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string reSpelled(std::string name) {
  for (const char* er : {"meter", "liter"}) {
    for (size_t at = name.find(er); at != std::string::npos; at = name.find(er, at + 5)) name.replace(at + 3, 2, "re");
  }
  return name;
}

// The characters of a UTF-8 text as code points: "U+00B0 U+0043".
std::string codePoints(const char* text) {
  std::string out;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c;) {
    uint32_t point = *c;
    int more = 0;
    if (*c >= 0xF0) {
      point = *c & 0x07u;
      more = 3;
    } else if (*c >= 0xE0) {
      point = *c & 0x0Fu;
      more = 2;
    } else if (*c >= 0xC0) {
      point = *c & 0x1Fu;
      more = 1;
    }
    ++c;
    for (; more > 0 && (*c & 0xC0u) == 0x80u; --more, ++c) point = (point << 6) | (*c & 0x3Fu);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(point));
    out += buffer;
  }
  return out;
}

void printNames() {
  std::printf(
      "\n## Names and SI symbols\n"
      "\n"
      "Where no unit symbol of the field's dimension reads, a text is read as a\n"
      "unit's name or an SI symbol of that dimension, so that every text the\n"
      "symbols read keeps its meaning (`c` is the speed of light, `inch` the\n"
      "inch). A long name reads in any letter case, with\n"
      "`metre` and `litre` for `meter` and `liter`, and with an `s` after it, or\n"
      "`es` after one that ends in s, x, z, ch or sh: `inch`, `inches`, `Metres`\n"
      "(`miles` is no plural of `mil`). The name of an SI prefix may stand before\n"
      "it: `kilometre`, `microseconds`. An SI symbol reads alone or after one\n"
      "prefix symbol: `mK`, `k\xCE\xA9`. A name alone wins over a name with an\n"
      "ending, which wins over a prefix name and a name; among equals the first\n"
      "unit in catalogue order.\n"
      "\n"
      "### SI symbols\n\n| Text | Characters | Unit |\n|---|---|---|\n");
  for (const UnitSpelling& symbol : siSymbolTable)
    std::printf("| `%s` | %s | %s |\n", symbol.text, codePoints(symbol.text).c_str(),
                describeSpec({0, symbol.unit}).c_str());

  std::printf("\n### Prefix names\n\n| Name | Prefix |\n|---|---|\n");
  for (const PrefixName& prefix : prefixNameTable)
    std::printf("| `%s` | %s (`%s`) |\n", prefix.name, prefixTable[prefix.prefix].longName,
                prefixTable[prefix.prefix].symbol);

  std::printf(
      "\n### Long names\n"
      "\n"
      "Each name as typed, and what it reads as in a field of its unit's\n"
      "dimension (a symbol that the name spells reads first):\n"
      "\n"
      "| Unit | Name | Reads in a field of its dimension |\n|---|---|---|\n");
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    const std::string name = lowerName(unitTable[unit].longName);
    std::string names = "`" + name + "`";
    if (reSpelled(name) != name) names += ", `" + reSpelled(name) + "`";
    std::printf("| `%s` | %s | %s |\n", unitTable[unit].symbol, names.c_str(),
                describeReading(name.c_str(), unit).c_str());
  }
}

// The compound units part of the reference: the grammar of a unit text, the
// new spellings and aliases with what they stand for, and common compounds
// by quantity with their factors, all read and written by the unit system.
std::string compoundText(const CompoundUnit& c, int32_t style) {
  char text[COMPOUND_TEXT_SIZE];
  return formatCompound(c, style, text, sizeof text) >= 0 ? text : "?";
}

void printCompounds() {
  std::printf(
      "\n## Compound units\n"
      "\n"
      "A unit text may also be a compound: a product of prefixed units with whole\n"
      "exponents, such as `m/s`, `kg/m^3`, `W/(m*K)`, `N m` or `kWh`. Each word reads as a\n"
      "unit field of some dimension reads it (the rules above), and among the ways\n"
      "to read all the words the one of the required dimension with the fewest\n"
      "prefixes wins, then the one whose words, first to last, read in the\n"
      "earliest dimensions (in the order of the tables above): `m^3/min` is cubic\n"
      "metres per minute, not per milli-inch. A text of one word that reads as a\n"
      "unit keeps that reading. A prefixed unit written twice on one side adds its\n"
      "exponents (`m/s/s` is `m/s^2`); the same prefixed unit on both sides\n"
      "(`m*s/s`), more than %d factors and an exponent of 0 or beyond %d are\n"
      "refused, and so is a product after a solidus without parentheses (`W/m*K`:\n"
      "write `W/(m*K)`). A number stands only below a solidus, positive and at\n"
      "most once: `inH2O/(100 ft)`, `1/s`. The empty text and `1` are the pure\n"
      "number.\n"
      "\n"
      "### Grammar\n"
      "\n"
      "```\n"
      "text       = ws [ expression ] ws ;\n"
      "expression = ( \"1\" | product ) { ws \"/\" ws divisor } ;\n"
      "divisor    = factor | number ;             (* no product may follow it *)\n"
      "product    = factor { ( ws sign ws | space | \".\" | \"-\" ) factor } ;\n"
      "sign       = \"*\" | \"\xC2\xB7\" | \"\xE2\x8B\x85\" ;                  (* U+00B7, U+22C5 *)\n"
      "factor     = word [ power ] | \"(\" ws product ws \")\" ;\n"
      "power      = ( \"^\" | \"**\" ) [ \"+\" | \"-\" | \"\xE2\x88\x92\" ] digits     (* U+2212 *)\n"
      "           | [ \"\xE2\x81\xBB\" ] superscript { superscript }\n"
      "           | digits | \"-\" digits ;        (* glued to the word: m3, s-1 *)\n"
      "number     = digits [ \".\" digits ] [ ( \"e\" | \"E\" ) [ \"+\" | \"-\" ] digits ] ;\n"
      "word       = a unit's symbol, name or SI symbol with an optional prefix,\n"
      "             a new spelling or an alias (below), optionally after\n"
      "             \"delta_\" or \"\xCE\x94\" (U+0394) for a difference of temperatures ;\n"
      "```\n"
      "\n"
      "`.` and `-` are products only glued between two words (`N.m`, `kg.m2.s-3`,\n"
      "`lbf-ft`); in a quantity a hyphen is always a minus. Whitespace is the six\n"
      "ASCII spaces, U+00A0 and U+202F; a space between two factors is a product\n"
      "(`N m`). Superscripts are the digits U+2070, U+00B9, U+00B2, U+00B3,\n"
      "U+2074 to U+2079 and the minus U+207B.\n"
      "\n"
      "Compounds are written in ASCII (`kg/m^3`, `W/(m*degK)`, `um`, `delta_degC`)\n"
      "or UTF-8 (`kg/m\xC2\xB3`, `W/(m\xC2\xB7K)`, `\xC2\xB5m`, `\xCE\x94\xC2\xB0" "C`), either with\n"
      "negative exponents instead of a solidus (`kg\xC2\xB7m\xE2\x81\xBB\xC2\xB3`); a prefixed unit whose\n"
      "symbols read as another unit is written by its names (`centiMetricTon`).\n"
      "\n"
      "### New spellings\n"
      "\n"
      "Read only where no symbol or name reads, with a prefix as a symbol takes one:\n"
      "\n"
      "| Text | Unit |\n|---|---|\n",
      COMPOUND_FACTOR_LIMIT, COMPOUND_EXPONENT_LIMIT);
  for (const char* spelling : {"L", "mL", "BTU"}) {
    int32_t status = UNITS_OK;
    const CompoundUnit c = parseCompound(spelling, nullptr, &status);
    if (status != UNITS_OK || c.count != 1) continue;
    std::printf("| `%s` | %s |\n", spelling, describeSpec({c.factors[0].prefix, c.factors[0].unit}).c_str());
  }
  std::printf(
      "\n### Aliases\n"
      "\n"
      "Names that stand for a compound, read where no symbol or name reads and\n"
      "written back as themselves:\n"
      "\n"
      "| Alias | Stands for | Takes a prefix |\n|---|---|---|\n");
  for (int32_t alias = 1; alias < ALIAS_COUNT; ++alias) {
    const UnitAlias& a = aliasTable[alias];
    // What the alias stands for, written by its factors rather than as itself.
    int32_t status = UNITS_OK;
    CompoundUnit c = parseCompound(a.symbol, nullptr, &status);
    c.alias = 0;
    std::printf("| `%s` | `%s` | %s |\n", a.symbol, compoundText(c, UNITS_STYLE_ASCII).c_str(),
                a.prefixable ? "yes: `kWh` is `kW*h`" : "no");
  }
  std::printf(
      "\nA difference of temperatures reads as `delta_degC`, `\xCE\x94" "degC`, `\xCE\x94\xC2\xB0" "C`\n"
      "or `\xCE\x94\xC2\xB0" "F`: it converts by the unit's factor alone (a difference of 5 K is\n"
      "9 `\xCE\x94\xC2\xB0" "F`). Inside a larger compound an offset unit always counts by its\n"
      "factor (`degC/min`).\n"
      "\n"
      "### Common compounds\n"
      "\n"
      "The compounds the unit fields offer for each quantity, as written in ASCII\n"
      "and in UTF-8, and their value in the coherent SI unit of base units:\n"
      "\n"
      "| Quantity | Name | ASCII | UTF-8 | In coherent SI |\n|---|---|---|---|---|\n");
  for (int32_t i = 1; i < COMMON_COMPOUND_COUNT; ++i) {
    const CommonCompound& row = commonCompoundTable[i];
    const CompoundUnit si = coherentCompound(quantityTable[row.quantity].dimensions);
    int32_t status = UNITS_OK;
    const double factor = convertCompound(1.0, row.unit, si, &status);
    std::printf("| %s | %s | `%s` | `%s` | %s `%s` |\n", quantityTable[row.quantity].name, row.name,
                compoundText(row.unit, UNITS_STYLE_ASCII).c_str(), compoundText(row.unit, UNITS_STYLE_UTF8).c_str(),
                status == UNITS_OK ? shortest(factor).c_str() : "?", compoundText(si, UNITS_STYLE_ASCII).c_str());
  }
}

// The name of a refusal's code, for the reference's examples.
const char* codeName(int32_t status) {
  switch (status) {
    case UNITS_NO_MATCH: return "UNITS_NO_MATCH";
    case UNITS_INCOMPATIBLE: return "UNITS_INCOMPATIBLE";
    case UNITS_BAD_PREFIX: return "UNITS_BAD_PREFIX";
    case UNITS_NOT_A_QUANTITY: return "UNITS_NOT_A_QUANTITY";
    case UNITS_OUT_OF_RANGE: return "UNITS_OUT_OF_RANGE";
    case UNITS_OFFSET_IN_COMPOUND: return "UNITS_OFFSET_IN_COMPOUND";
    case UNITS_AMBIGUOUS: return "UNITS_AMBIGUOUS";
    case UNITS_NOT_A_UNIT: return "UNITS_NOT_A_UNIT";
    default: return "another code";
  }
}

// The grammar of a quantity, with examples read by parseQuantityIn as the
// reference is written, so that they cannot drift from the reader.
void printQuantityGrammar() {
  std::printf(
      "\n## Quantities\n"
      "\n"
      "A value field and `mensuro-units convert QUANTITY TO` read a quantity by\n"
      "this grammar (EBNF; whitespace may stand between any two tokens, and is a\n"
      "product sign between two unit words):\n"
      "\n"
      "```\n"
      "quantity     = sum ;\n"
      "sum          = run , { ( \"+\" | \"-\" ) , run } ;\n"
      "run          = product , { primary , unit } ;\n"
      "product      = factor , { ( \"*\" | \"/\" ) , factor | \"*\" , unit } ;\n"
      "factor       = { \"+\" | \"-\" } , primary , [ unit ] ;\n"
      "primary      = number | \"(\" , sum , \")\" ;\n"
      "unit         = mark | unit product , { \"/\" , ( unit power | \"(\" , unit product , \")\" ) } ;\n"
      "unit product = unit power , { ( \"*\" | \"\xC2\xB7\" | \"\xE2\x8B\x85\" | \".\" | space ) , unit power } ;\n"
      "unit power   = word , [ exponent ] ;\n"
      "exponent     = ( \"^\" | \"**\" ) , [ \"+\" | \"-\" ] , digits | superscripts | digits ;\n"
      "mark         = \"'\" | \"\xE2\x80\xB2\" | '\"' | \"\xE2\x80\xB3\" | \"\xC2\xB0\" ;\n"
      "```\n"
      "\n"
      "- A number is digits with one optional decimal point (or comma, where the\n"
      "  field takes one) and an optional exponent (`1.5e3`). `\xC3\x97`, `\xC3\xB7` and `\xE2\x88\x92` stand\n"
      "  for `*`, `/` and `-`.\n"
      "- A unit after a number runs on as a compound while an operator, a space\n"
      "  or a power is followed by a word: `5 m/s`, `3 kg/m^3`, `1 N m`. A hyphen is\n"
      "  always a minus, and digits glued to a word are an exponent unless a\n"
      "  letter follows them: `5 m2` is 5 m\xC2\xB2, `5ft6in` is 5 ft 6 in, `1 m-1 mm` is\n"
      "  0.999 m; a negative exponent is written `^-1`, `**-1` or `\xE2\x81\xBB\xC2\xB9`. After a\n"
      "  solidus a product needs parentheses: `W/(m K)`, not `W/m K`.\n"
      "- A unit applies to the product or quotient of the bare numbers before it\n"
      "  (`3/8 in`, `1 / 2 s`, `42 * m`); a number after a unit starts a new\n"
      "  quantity (`2 m / 3 s`). Quantities that multiply or divide are computed\n"
      "  in SI units and converted once; a quantity scaled by bare numbers is\n"
      "  converted first and then scaled. A bare number stands in the unit of\n"
      "  the field.\n"
      "- Quantities side by side are one quantity, summed first: `5 ft 6 in`,\n"
      "  `1 h 30 min`, `-5 ft 6 in` (all of it negative). Inside a product they\n"
      "  are refused: write `(5 ft 6 in) * 2`.\n"
      "- Marks: `'` and `\xE2\x80\xB2` are feet, `\"` and `\xE2\x80\xB3` inches, or arcminutes and\n"
      "  arcseconds in an angle field; `\xC2\xB0` alone is degrees.\n"
      "- A temperature with an offset (`degC`, `degF`) is read only as one signed\n"
      "  number and its unit: `-40 degC`.\n"
      "- Parentheses nest at most %d deep.\n"
      "\n"
      "| Text | Into | Result |\n"
      "|---|---|---|\n",
      QUANTITY_NESTING_LIMIT);
  struct Example {
    const char* text;
    const char* target;
  } examples[] = {
      {"5 ft 6 in", "m"},        {"3/8 in", "mm"},           {"(2 + 2/3) in", "in"},
      {"5 m/s", "km/h"},         {"100 km/h", "mph"},        {"3 kg/m^3", "lb/ft^3"},
      {"1 N m", "lbf*ft"},       {"2.5 kWh", "J"},           {"2 m / 3 s", "m/s"},
      {"10 L / 2 min", "L/min"}, {"100 km / 2 h", "km/h"},   {"2 m * 3 m", "m^2"},
      {"1 in * 3", "in"},        {"42 * m", "m"},            {"5' 6\"", "m"},
      {"45\xC2\xB0 30\xE2\x80\xB2", "deg"}, {"45\xC2\xB0" "C", "degF"}, {"5ft6in", "in"},
      {"5 m2", "m^2"},           {"1 m-1 mm", "m"},          {"1 ft - 1 ft 1 in", "m"} ,
      {"-40 degC", "degF"},      {"5 ft 6 in * 2", "mm"},    {"2 lb", "m"},
      {"5 W/m K", "W/(m*K)"},    {"20 degC + 5", "degF"},
  };
  for (const Example& e : examples) {
    int32_t status = UNITS_OK;
    const CompoundUnit target = parseCompound(e.target, nullptr, &status);
    double value = 0.0;
    if (status == UNITS_OK) value = parseQuantityIn(e.text, target, '.', &status);
    const std::string result = status == UNITS_OK ? shortest(value) : std::string("refused: ") + codeName(status);
    std::printf("| `%s` | `%s` | %s |\n", e.text, e.target, result.c_str());
  }
}

int printReference(const Dimensions& d) {
  std::printf(
      "# Units reference\n"
      "\n"
      "<!-- Written by `mensuro-units reference`; do not edit. After a change to the\n"
      "     unit system, `cmake --build build --target units-reference` writes it again. -->\n"
      "\n"
      "Mensuro knows %d units and %d prefixes. A unit is typed as an optional prefix\n"
      "and a unit symbol, case-sensitive, with optional whitespace around it: `km`,\n"
      "`kPa`, `degF`; or by its name or SI symbol (below): `inch`, `kilometres`, `K`.\n"
      "A unit field takes the units of its own dimension only. A value v in a unit\n"
      "stands for `(v + offset) * factor` in the SI unit of its dimension, and a\n"
      "prefix multiplies v by its factor first.\n"
      "\n"
      "`mensuro-units list [UNIT]` prints the same catalogue, `mensuro-units convert\n"
      "QUANTITY TO` converts a quantity typed as a value field takes it (`5 ft 6 in`)\n"
      "and `mensuro-units convert VALUE FROM TO` converts between two units of one\n"
      "dimension.\n",
      UNIT_COUNT - 1, PREFIX_COUNT - 1);

  std::printf("\n## Units by dimension\n");
  for (int32_t i = 0; i < d.count; ++i) {
    std::printf("\n### %s\n\n| Symbol | Long name | Factor | Offset |\n|---|---|---|---|\n",
                dimensionTitle(d.firstUnit[i]).c_str());
    for (int32_t unit = 1; unit < UNIT_COUNT; ++unit)
      if (dimensionOf(d, unit) == i) printUnitRow(unitTable[unit]);
  }

  std::printf("\n## Prefixes\n\n| Symbol | Long name | Factor |\n|---|---|---|\n");
  for (int32_t prefix = 1; prefix < PREFIX_COUNT; ++prefix) {
    const PrefixRecord& p = prefixTable[prefix];
    std::printf("| `%s` | %s | %s |\n", p.symbol, p.longName, shortest(p.factor).c_str());
  }

  printNames();

  std::printf(
      "\n## Texts that do not read as their own unit\n"
      "\n"
      "A text that is a unit's symbol is that unit, without a dimension and in a\n"
      "unit field of its dimension. Otherwise recognition tries the units in\n"
      "catalogue order and takes the first whose symbol ends the text; a unit\n"
      "field passes over units of other dimensions.\n");
  std::string ownRows;  // symbols that read otherwise: none while the symbol rule holds
  std::vector<int32_t> unreachable;  // units no typed text reaches
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    const UnitSpec own = {0, unit};
    const char* text = unitTable[unit].symbol;
    if (readsAs(text, 0, own) && readsAs(text, unit, own)) continue;
    ownRows += std::string("| `") + text + "` | " + unitTable[unit].longName + " | " + describeReading(text, 0) +
               " | " + describeReading(text, unit) + " |\n";
    bool reachable = false;
    for (int32_t prefix = 0; prefix < PREFIX_COUNT && !reachable; ++prefix)
      reachable = readsAs(shortName({prefix, unit}).c_str(), unit, {prefix, unit});
    if (!reachable) unreachable.push_back(unit);
  }
  if (!ownRows.empty())
    std::printf("\nThese unit symbols read otherwise:\n\n"
                "| Text | Unit | Read without a dimension | Read in a field of its dimension |\n"
                "|---|---|---|---|\n%s",
                ownRows.c_str());
  if (!unreachable.empty()) {
    std::printf("\nTyping never reaches these units, with or without a prefix: ");
    for (size_t i = 0; i < unreachable.size(); ++i) {
      const char* separator = i == 0 ? "" : i + 1 == unreachable.size() ? " and " : ", ";
      std::printf("%s%s", separator, describeSpec({0, unreachable[i]}).c_str());
    }
    std::printf(".\nThe list of a unit field (Alt+Down, F4 or a right click) offers them.\n");
  }

  std::printf(
      "\nA prefix and a symbol written together can also spell another unit's\n"
      "symbol, or read as another unit in a field of their dimension. These\n"
      "prefixed units do not read as themselves:\n"
      "\n"
      "| Text | Meant as | Read without a dimension | Read in a field of its dimension |\n"
      "|---|---|---|---|\n");
  for (int32_t prefix = 1; prefix < PREFIX_COUNT; ++prefix) {
    for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
      // Prefixed forms of a symbol that never reads as itself are covered above.
      if (!readsAs(unitTable[unit].symbol, unit, {0, unit})) continue;
      const UnitSpec meant = {prefix, unit};
      const std::string text = shortName(meant);
      int32_t status;
      UnitSpec alone = parseUnits(text.c_str(), 0, &status);
      const bool wrongAlone = status == UNITS_OK && alone != meant;
      if (!wrongAlone && readsAs(text.c_str(), unit, meant)) continue;
      std::printf("| `%s` | %s | %s | %s |\n", text.c_str(), longName(meant).c_str(),
                  describeReading(text.c_str(), 0).c_str(),
                  describeReading(text.c_str(), unit).c_str());
    }
  }
  printCompounds();
  printQuantityGrammar();
  return 0;
}

// Output that could not be written (a full disk, a closed pipe) is a failure.
int finish(int result) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    fail(std::string("cannot write the output: ") + std::strerror(errno));
    return EXIT_BAD_INPUT;
  }
  return result;
}

}  // namespace

// As with every GNU-style command, --help, --version and --style may stand
// anywhere and the first of --help and --version wins; "--" ends the options. Nothing else is an
// option once the command is named, so "convert -40 degC degF" needs no "--".
int main(int argc, char* argv[]) {
  std::vector<const char*> args;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && a == "--help") {
      std::fputs(usageText, stdout);
      std::fputs(helpText, stdout);
      return finish(0);
    } else if (!optionsEnded && a == "--version") {
      std::printf("%s (Mensuro) %s\n", programName, MENSURO_VERSION);
      return finish(0);
    } else if (!optionsEnded && (a == "--style" || a.rfind("--style=", 0) == 0)) {
      if (a == "--style" && i + 1 == argc) return usageError("--style needs ascii or utf8");
      const std::string style = a == "--style" ? argv[++i] : a.substr(8);
      if (style == "ascii") {
        unitStyle = UNITS_STYLE_ASCII;
      } else if (style == "utf8") {
        unitStyle = UNITS_STYLE_UTF8;
      } else {
        return usageError("unknown style " + quoted(style.c_str()) + ": ascii or utf8");
      }
    } else {
      args.push_back(argv[i]);
    }
  }
  if (args.empty()) return usageError("no command given");
  const std::string command = args[0];
  const size_t operands = args.size() - 1;
  const char* const* operand = args.data() + 1;

  if (command != "list" && command != "convert" && command != "reference") {
    if (command.size() > 1 && command[0] == '-' && !optionsEnded)
      return usageError("unknown option " + quoted(args[0]));
    return usageError("unknown command " + quoted(args[0]));
  }
  if (command == "list" && operands > 1) return usageError("list takes at most one UNIT");
  if (command == "convert" && operands != 2 && operands != 3)
    return usageError("convert needs QUANTITY TO or VALUE FROM TO");
  if (command == "reference" && operands != 0) return usageError("reference takes no arguments");

  if (!unitsInit()) {
    fail("the unit patterns did not compile");
    return EXIT_BAD_INPUT;
  }
  const Dimensions dimensions = catalogueDimensions();
  if (command == "list") return finish(listUnits(dimensions, operands == 1 ? operand[0] : nullptr));
  if (command == "convert" && operands == 2)
    return finish(convertQuantityText(dimensions, operand[0], operand[1]));
  if (command == "convert") return finish(convertValue(dimensions, operand[0], operand[1], operand[2]));
  return finish(printReference(dimensions));
}
