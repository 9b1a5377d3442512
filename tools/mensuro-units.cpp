// SPDX-License-Identifier: MIT
// mensuro-units: the unit catalogue, conversions and the units reference on
// the command line, with the recognition the unit fields use.
//
//   mensuro-units list [UNIT]          the catalogue, or UNIT's dimension
//   mensuro-units convert QUANTITY TO  a quantity with its units, in TO
//   mensuro-units convert VALUE FROM TO
//   mensuro-units systems              the built-in unit systems' rules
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
// An argument may begin with U+FEFF, the mark some editors put before a
// text (a value pasted from a file); the program passes over it as the
// readers pass over white space. The empty unit text is the pure number, as
// parseCompound reads it: "convert 1 '' %" is 100.
//
// Numbers are read by parseQuantity with '.' as the decimal point and
// written with std::to_chars, which knows no locale, whatever the
// environment says; the program never calls setlocale. A result is the
// shortest text that reads back as the double, or with --digits N the
// double rounded to N significant digits. Every conversion goes
// through convertQuantity, so that one rule refuses a result that lost the
// number. Exit status: 0 done, 1 bad input, 2 wrong usage.
//
// --units FILE (as often as there are files) reads a text of unit
// definitions from FILE before the units are compiled, so that every command
// reads, converts and lists those units too; a faulty file stops the program
// with FILE:LINE:COLUMN and why. check FILE reports every faulty line of a
// file of definitions: the file is defined, and each faulty line, once
// reported, is left out and the rest defined again, until the rest is sound.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue_text.h"
#include "problems.h"
#include "reference.h"
#include "systems.h"
#include "units/units.h"

#ifndef MENSURO_VERSION
#define MENSURO_VERSION "unknown"
#endif

namespace {

using namespace tool;

const char programName[] = "mensuro-units";

constexpr int EXIT_BAD_INPUT = 1;
constexpr int EXIT_USAGE = 2;

const char usageText[] =
    "Usage: mensuro-units list [UNIT]\n"
    "       mensuro-units convert [--digits N] QUANTITY TO\n"
    "       mensuro-units convert [--digits N] VALUE FROM TO\n"
    "       mensuro-units systems\n"
    "       mensuro-units reference\n"
    "       mensuro-units check FILE\n"
    "       mensuro-units --units FILE [--units FILE]... COMMAND ...\n"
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
    "  systems                print the rules of the built-in unit systems: for each\n"
    "                         kind of row and dimension, the unit, step and decimals\n"
    "  reference              print the units reference (docs/units.md) in Markdown\n"
    "  check FILE             report every faulty line of FILE, a file of unit\n"
    "                         definitions, as FILE:LINE:COLUMN: why\n"
    "  --units FILE           read the unit definitions of FILE before any command,\n"
    "                         so that it reads and lists those units too; as often\n"
    "                         as there are files, in their order\n"
    "  --digits N             print the results of convert to N significant digits,\n"
    "                         1 to 17, rather than as the shortest decimal that reads\n"
    "                         back as the same double\n"
    "  --style ascii|utf8     write the units of list and systems in ASCII (the\n"
    "                         default: degC, kg/(m*s^2)) or in UTF-8 (\xC2\xB0" "C,\n"
    "                         kg/(m\xC2\xB7s\xC2\xB2))\n"
    "  --help                 print this help and exit\n"
    "  --version              print the version and exit\n"
    "\n"
    "A unit is written as the unit fields take it: an optional prefix and a unit\n"
    "symbol, case-sensitive (km, kPa, degF, psi), or else a unit's name or SI\n"
    "symbol (inch, kilometres, K, \xC2\xB0" "C). FROM and TO are read in the\n"
    "dimension in which both are units; where several dimensions fit, the one\n"
    "whose readings need the fewest prefixes wins, then the one whose units come\n"
    "first in the catalogue. A unit's own symbol is that unit:\n"
    "'min s' reads a minute and a second, 'degF degC' two temperatures, and\n"
    "'min in' is refused (a minute is no length). The empty text is the pure\n"
    "number: 'convert 1 \"\" %' is 100.\n"
    "Where no one unit fits, FROM and TO are compound units: products with * or a\n"
    "space, quotients with / and parentheses for a product below it, powers with ^\n"
    "(m/s, kg/m^3, W/(m*K), N*m, m^3/h, kg/(m*s^2)), 'sq' and 'cu' before a\n"
    "length (sq ft, cu in), and the names kWh, cfm, gpm, cc, rpm, rps, ksi, %\n"
    "(percent), ppm, ppb and permille. 'W/m*K' is refused as ambiguous: write\n"
    "W/(m*K). A difference of temperatures is delta_degC or delta_degF;\n"
    "temperatures with an offset (degC, degF) convert only to and from a single\n"
    "unit, and do not add.\n"
    "\n"
    "A QUANTITY is written as a value field takes it: numbers with '.' as the\n"
    "decimal point and an optional exponent, each followed by a unit or not,\n"
    "with + - * / and parentheses: '5 ft 6 in', '2mm + 3in', '(2 + 2/3) in',\n"
    "'-40 degC', and compound units after numbers: '5 m/s', '2 m / 3 s', '1 cfm'.\n"
    "A number without a unit stands in TO. VALUE is such a text of numbers alone\n"
    "(25.4, -40, 1.5e3, 1/3). A number or result beyond a double's range, or one\n"
    "that loses a nonzero value to zero or a subnormal, is refused.\n"
    "\n"
    "A file of unit definitions holds one a line, '#' starting a comment:\n"
    "  symbol  LongName  = quantity [; offset N] [; prefixes no]\n"
    "  bblo    OilBarrel = 42 gal\n"
    "(see the units reference or mensuro(1) for the whole format).\n"
    "\n"
    "Exit status: 0 on success, 1 on bad input (a faulty file of definitions\n"
    "too, and check of a file with a faulty line), 2 on wrong usage.\n";

// ---------------------------------------------------------------------------
// Messages

// One line on stderr: the program's name and the message. Text that came
// from the command line goes through quoted(), so that it cannot break the
// line.
void fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", programName, message.c_str());
}

int usageError(const std::string& message) {
  fail(message);
  std::fputs(usageText, stderr);
  std::fprintf(stderr, "Try '%s --help' for more information.\n", programName);
  return EXIT_USAGE;
}

// The quantity with its article: "a mass", "an energy", "a pure number", or
// "of dimension kg/m^3" where the quantity has no name here.
std::string dimensionPhrase(const Dimensions& d, const DimensionVector& v) {
  if (v == DimensionVector{}) return "a pure number";
  const std::string quantity = quantityName(d, v);
  if (quantity.empty()) return "of dimension " + baseUnits(v);
  return (std::strchr("aeiou", quantity[0]) ? "an " : "a ") + quantity;
}

// "kiloGram: mass, kg", for messages.
std::string describeUnit(const Dimensions& d, UnitSpec spec, int32_t dimension) {
  const int32_t unit = d.firstUnit[dimension];
  const std::string quantity = quantityName(unit);
  return longName(spec) + ": " + (quantity.empty() ? "" : quantity + ", ") + siUnits(unit);
}

// ---------------------------------------------------------------------------
// Compound units: their dimensions and their refusals in words

// The output style of unit texts: ASCII by default, UTF-8 with --style utf8.
int32_t unitStyle = UNITS_STYLE_ASCII;

// A compound in the ASCII style ("kg/m^3"), for messages.
std::string written(const CompoundUnit& c) { return compoundText(c, UNITS_STYLE_ASCII); }

// "kiloGram: mass, kg" for a simple unit, as describeUnit writes it;
// "kg/m^3: kg/m^3" or "km/h: velocity, m/s" for a compound; "the pure
// number" for that.
std::string describeCompound(const Dimensions& d, const CompoundUnit& c) {
  const DimensionVector v = compoundDimension(c);
  if (c.count == 0) return "the pure number";
  if (c.count == 1 && c.factors[0].exponent == 1 && c.factors[0].unit != 0 && c.flags == 0) {
    const int32_t i = catalogueDimension(d, v);
    if (i >= 0) return describeUnit(d, {c.factors[0].prefix, c.factors[0].unit}, i);
  }
  const std::string quantity = quantityName(d, v);
  const std::string base = baseUnits(v);
  if (quantity.empty()) return written(c) == base ? base : written(c) + ": " + base;
  return written(c) + ": " + quantity + ", " + base;
}

// What follows a refusal between an angular velocity and a frequency, in
// either order: a
// revolution is an angle here, so rpm and rev/s are no cycles per second.
// Empty for any other pair of dimensions.
std::string revolutionHint(const DimensionVector& from, const DimensionVector& to) {
  DimensionVector angularVelocity{}, frequency{};
  angularVelocity[DIMENSION_TIME] = -1;
  angularVelocity[DIMENSION_PLANE_ANGLE] = 1;
  frequency[DIMENSION_TIME] = -1;
  if (!(from == angularVelocity && to == frequency) && !(from == frequency && to == angularVelocity)) return "";
  return ": a revolution is an angle of 2 pi rad here, not a cycle, and rev/s (rps, rpm) converts into rad/s "
         "or deg/s, not Hz";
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
    case UNITS_NOT_A_UNIT: {
      const std::string problem = unitTextProblem(text);
      if (!problem.empty()) return problem;
      return quoted(text) +
             " is not written as a unit: a factor, power, '/' or parenthesis is wrong or missing "
             "(at most 6 factors, exponents 1 to 9, no unit twice across '/')";
    }
    case UNITS_OUT_OF_RANGE:
      return quoted(text) + " is a unit whose factor is beyond a double's range";
    default:
      return "unknown unit " + quoted(text);
  }
}

// ---------------------------------------------------------------------------
// Temperatures with an offset, and differences of them

// A temperature with an offset that a conversion refuses (convertCompound's
// UNITS_OFFSET_IN_COMPOUND), in words. what is the value as the message
// shows it ("'20 delta_degC'", "20 degC"); point and difference tell whether
// it reads as a temperature with an offset and as a difference of
// temperatures (a text in kelvins reads as both). to is the target TO
// (toText) reads as.
std::string offsetRefusal(const std::string& what, bool point, bool difference, const char* toText,
                          const CompoundUnit& to) {
  const bool toIsOffset = to.count == 1 && to.factors[0].exponent == 1 && to.factors[0].unit != 0 &&
                          unitRecord(to.factors[0].unit)->offset != 0.0;
  const bool toIsDifference = toIsOffset && (to.flags & COMPOUND_INTERVAL) != 0;
  if (difference && !point && toIsOffset && !toIsDifference) {
    CompoundUnit asDifference = to;
    asDifference.flags |= COMPOUND_INTERVAL;
    return what + " is a difference of temperatures, and " + quoted(toText) +
           " a temperature: convert a difference into " + quoted(written(asDifference).c_str());
  }
  if (point && !difference && toIsDifference) {
    CompoundUnit asPoint = to;
    asPoint.flags &= ~COMPOUND_INTERVAL;
    return what + " is a temperature, and " + quoted(toText) + " a difference of temperatures: convert it into " +
           quoted(written(asPoint).c_str()) + ", or write a difference as delta_degC";
  }
  return what + " in " + quoted(toText) +
         ": a temperature with an offset (degC, degF) converts only to and from a single unit" +
         (difference ? "" : "; write a difference as delta_degC");
}

// Whether a quantity's text reads as a temperature with an offset, and as a
// difference of temperatures: into degC and into delta_degC.
void temperatureReadings(const char* text, bool* point, bool* difference) {
  CompoundUnit celsius = compoundOf(0, unitBySymbol("degC"));
  int32_t status = UNITS_OK;
  parseQuantityIn(text, celsius, '.', &status);
  *point = status == UNITS_OK;
  celsius.flags = COMPOUND_INTERVAL;
  parseQuantityIn(text, celsius, '.', &status);
  *difference = status == UNITS_OK;
}

// ---------------------------------------------------------------------------
// Results

// The significant digits of a result: 0 for the shortest text that reads
// back as the double, else 1 to 17 (--digits).
int significantDigits = 0;

// A result as convert prints it, with the line's end.
std::string resultText(double value) {
  if (significantDigits == 0) return shortest(value) + "\n";
  char buffer[64];
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
  return std::string(buffer, r.ptr) + "\n";
}

int printResult(double value) {
  std::fputs(resultText(value).c_str(), stdout);
  return 0;
}

// A compound conversion, printed; a refusal is one line. value is printed
// as typed (valueText).
int printCompound(double value, const char* valueText, const CompoundUnit& from, const CompoundUnit& to,
                  const char* fromText, const char* toText) {
  int32_t status;
  const double result = convertCompound(value, from, to, &status);
  if (status == UNITS_OK) return printResult(result);
  if (status == UNITS_OFFSET_IN_COMPOUND) {
    const bool fromIsDifference = (from.flags & COMPOUND_INTERVAL) != 0;
    fail(offsetRefusal(quoted((std::string(valueText) + " " + fromText).c_str()), !fromIsDifference, fromIsDifference,
                       toText, to));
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
    const std::string problem = numberProblem(d, text);
    fail("not a number: " + (problem.empty() ? quoted(text) : problem));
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
  if (unitStyle == UNITS_STYLE_ASCII) return unitRecord(unit)->symbol;
  char buffer[COMPOUND_TEXT_SIZE];
  return formatCompound(compoundOf(0, unit), unitStyle, buffer, sizeof buffer) >= 0 ? buffer : unitRecord(unit)->symbol;
}

// A unit's SI units ("kg/(m*s^2)") in the output style: in UTF-8 with the
// middle dot and superscript exponents ("kg/(m·s²)").
std::string siText(int32_t unit) {
  const std::string si = siUnits(unit);
  if (unitStyle == UNITS_STYLE_ASCII) return si;
  const char* expression = si.c_str();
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
      const CompoundUnit c = parseCompound(unitText, nullptr, &status);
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
  for (int32_t unit = 1; unit < unitCount(); ++unit) {
    const UnitRecord& u = *unitRecord(unit);
    width[0] = std::max(width[0], columns(symbolText(unit)));
    width[1] = std::max(width[1], std::strlen(u.longName));
    width[2] = std::max(width[2], shortest(u.factor).size());
    width[3] = std::max(width[3], shortest(u.offset).size());
  }
  std::printf("%s  %s  %s  %s  %s\n", padded(heading[0], width[0]).c_str(), padded(heading[1], width[1]).c_str(),
              padded(heading[2], width[2]).c_str(), padded(heading[3], width[3]).c_str(), heading[4].c_str());
  for (int32_t unit = 1; unit < unitCount(); ++unit) {
    if (dimension >= 0 && !sameDimension(unit, d.firstUnit[dimension], true)) continue;
    const UnitRecord& u = *unitRecord(unit);
    std::printf("%s  %s  %s  %s  %s\n", padded(symbolText(unit), width[0]).c_str(),
                padded(u.longName, width[1]).c_str(), padded(shortest(u.factor), width[2]).c_str(),
                padded(shortest(u.offset), width[3]).c_str(), siText(unit).c_str());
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
  return printResult(result);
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
  const CompoundUnit from = parseCompound(fromText, nullptr, &status);
  if (status != UNITS_OK) {
    fail(unitRefusal(fromText, status));
    return EXIT_BAD_INPUT;
  }
  CompoundUnit to = parseCompound(toText, &from, &status);
  if (status == UNITS_OK) return printCompound(value, valueText, from, to, fromText, toText);
  if (status != UNITS_INCOMPATIBLE) {
    fail(unitRefusal(toText, status));
    return EXIT_BAD_INPUT;
  }
  to = parseCompound(toText, nullptr, &status);
  if (status != UNITS_OK) {
    fail(unitRefusal(toText, status));
    return EXIT_BAD_INPUT;
  }
  const CompoundUnit fromAsTo = parseCompound(fromText, &to, &status);
  if (status == UNITS_OK) return printCompound(value, valueText, fromAsTo, to, fromText, toText);
  fail(quoted(fromText) + " (" + describeCompound(d, from) + ") and " + quoted(toText) + " (" +
       describeCompound(d, to) + ") are not of one dimension" +
       revolutionHint(compoundDimension(from), compoundDimension(to)));
  return EXIT_BAD_INPUT;
}

// The message for a quantity of another dimension than the target to (TO
// in toText): the quantity's own, where it is one of the catalogue's, the
// pure number, or what it is not.
std::string incompatibleQuantity(const Dimensions& d, const char* quantityText, const char* toText,
                                 const CompoundUnit& to) {
  const std::string notTarget = dimensionPhrase(d, compoundDimension(to)) + " as " + quoted(toText) + " is";
  // The quantity's own dimension, where it is one of the catalogue's.
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t code;
    parseQuantityIn(quantityText, compoundOf(0, d.firstUnit[i]), '.', &code);
    if (code == UNITS_OK)
      return quoted(quantityText) + " is " + dimensionPhrase(d, unitRecord(d.firstUnit[i])->dimensions) + ", not " +
             notTarget + revolutionHint(unitRecord(d.firstUnit[i])->dimensions, compoundDimension(to));
  }
  int32_t code;
  parseQuantityIn(quantityText, compoundOf(0, 0), '.', &code);
  if (code == UNITS_OK) return quoted(quantityText) + " is a pure number, not " + notTarget;
  const CompoundUnit radiansPerSecond = parseCompound("rad/s", nullptr, &code);
  parseQuantityIn(quantityText, radiansPerSecond, '.', &code);
  const std::string hint =
      code == UNITS_OK ? revolutionHint(compoundDimension(radiansPerSecond), compoundDimension(to)) : "";
  return quoted(quantityText) + " is not " + notTarget + hint;
}

// Why a quantity does not read into the compound target to, which TO
// (toText) reads as: one line. Where the reader names a fault of the text's
// writing (a missing exponent, a number without its unit), that is the
// message, since the code then names only the first of the readings it
// failed, not the mistake.
void explainQuantity(const Dimensions& d, const char* quantityText, const char* toText, const CompoundUnit& to,
                     int32_t status) {
  QuantityDiagnosis diagnosis{QUANTITY_PROBLEM_NONE, -1, 0};
  const std::string problem = quantityProblem(d, quantityText, to, &diagnosis);
  if (!problem.empty()) {
    fail(problem);
    return;
  }
  const std::string target = quoted(toText) + " (" + describeCompound(d, to) + ")";
  switch (status) {
    case UNITS_INCOMPATIBLE:
      fail(incompatibleQuantity(d, quantityText, toText, to));
      return;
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
    case UNITS_OFFSET_IN_COMPOUND: {
      // The reader tells a difference into a point on a scale, and a point
      // into a difference; otherwise the text's readings say which it is.
      bool point = diagnosis.problem == QUANTITY_PROBLEM_POINT_AS_DIFFERENCE;
      bool difference = diagnosis.problem == QUANTITY_PROBLEM_DIFFERENCE_AS_POINT;
      if (!point && !difference) temperatureReadings(quantityText, &point, &difference);
      fail(offsetRefusal(quoted(quantityText), point, difference, toText, to));
      return;
    }
    case UNITS_OUT_OF_RANGE:
      fail(quoted(quantityText) + " in " + quoted(toText) + ": out of range for a double");
      return;
    default:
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
  if (bestDimension >= 0) return printResult(bestValue);

  int32_t status;
  const CompoundUnit to = parseCompound(toText, nullptr, &status);
  if (status != UNITS_OK) {
    fail(unitRefusal(toText, status));
    return EXIT_BAD_INPUT;
  }
  const double value = parseQuantityIn(quantityText, to, '.', &status);
  if (status == UNITS_OK) return printResult(value);
  explainQuantity(d, quantityText, toText, to, status);
  return EXIT_BAD_INPUT;
}


// Output that could not be written (a full disk, a closed pipe) is a failure.
int finish(int result) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    fail(std::string("cannot write the output: ") + std::strerror(errno));
    return EXIT_BAD_INPUT;
  }
  return result;
}

// ---------------------------------------------------------------------------
// Unit definitions

// The whole of a file, or false with why in *why.
bool readFile(const std::string& name, std::string* text, std::string* why) {
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    *why = std::strerror(errno);
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  if (in.bad()) {
    *why = "cannot be read";
    return false;
  }
  *text = all.str();
  if (text->find('\0') != std::string::npos) {
    *why = "holds a NUL byte: no text of unit definitions";
    return false;
  }
  return true;
}

std::string definitionFault(const std::string& file, const UnitsDefineError& error) {
  return file + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) + ": " + error.message;
}

// Defines the units of each file in turn; on the first fault, says where.
int defineUnitFiles(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    std::string text, why;
    if (!readFile(file, &text, &why)) {
      fail(file + ": " + why);
      return EXIT_BAD_INPUT;
    }
    UnitsDefineError error{};
    if (unitsDefine(text.c_str(), &error) < 0) {
      std::fprintf(stderr, "%s\n", definitionFault(file, error).c_str());
      return EXIT_BAD_INPUT;
    }
  }
  return 0;
}

// Line number (from 1) blanked in text, its line feed kept.
void blankLine(std::string* text, int32_t line) {
  std::size_t begin = 0;
  for (int32_t n = 1; n < line && begin != std::string::npos; ++n) {
    begin = text->find('\n', begin);
    if (begin != std::string::npos) ++begin;
  }
  if (begin == std::string::npos || begin > text->size()) return;
  std::size_t end = text->find('\n', begin);
  if (end == std::string::npos) end = text->size();
  text->erase(begin, end - begin);
}

// Every faulty line of a file, on standard output; 0 when there is none.
int checkUnitFile(const std::string& file) {
  std::string text, why;
  if (!readFile(file, &text, &why)) {
    fail(file + ": " + why);
    return EXIT_BAD_INPUT;
  }
  int32_t faults = 0;
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (std::size_t attempt = 0; attempt <= lines; ++attempt) {
    UnitsDefineError error{};
    const int32_t added = unitsDefine(text.c_str(), &error);
    if (added >= 0) {
      if (faults == 0) std::printf("%s: %d units defined, no faults\n", file.c_str(), static_cast<int>(added));
      return faults == 0 ? 0 : EXIT_BAD_INPUT;
    }
    std::printf("%s\n", definitionFault(file, error).c_str());
    ++faults;
    if (error.line <= 0) break;
    blankLine(&text, error.line);
  }
  return EXIT_BAD_INPUT;
}

// An argument without the U+FEFF marks before it.
const char* withoutMark(const char* text) {
  while (std::strncmp(text, "\xEF\xBB\xBF", 3) == 0) text += 3;
  return text;
}

// --digits N: N a whole number from 1 to 17, written in decimal digits.
bool readDigits(const std::string& text, int* digits) {
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *digits = std::stoi(text);
  return *digits >= 1 && *digits <= 17;
}

// The command line without its options.
struct CommandLine {
  std::vector<const char*> args;  // the command and its operands
  std::vector<std::string> unitFiles;  // --units, in their order
  bool optionsEnded = false;      // "--" stood before the command
};

// Reads the options into the program's settings and collects the rest into
// line. Returns -1 to go on, else the exit status (--help or --version done,
// or wrong usage reported).
//
// As with every GNU-style command, --help, --version, --style and --digits
// may stand anywhere and the first of --help and --version wins; "--" ends
// the options. Nothing else is an option once the command is named, so
// "convert -40 degC degF" needs no "--".
int readCommandLine(int argc, char* argv[], CommandLine* line) {
  bool& optionsEnded = line->optionsEnded;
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
    } else if (!optionsEnded && (a == "--units" || a.rfind("--units=", 0) == 0)) {
      if (a == "--units" && i + 1 == argc) return usageError("--units needs a file of unit definitions");
      const std::string file = a == "--units" ? argv[++i] : a.substr(8);
      if (file.empty()) return usageError("--units needs a file of unit definitions");
      line->unitFiles.push_back(file);
    } else if (!optionsEnded && (a == "--digits" || a.rfind("--digits=", 0) == 0)) {
      if (a == "--digits" && i + 1 == argc) return usageError("--digits needs a number of significant digits, 1 to 17");
      const std::string digits = a == "--digits" ? argv[++i] : a.substr(9);
      if (!readDigits(digits, &significantDigits))
        return usageError("--digits takes a number of significant digits from 1 to 17, not " + quoted(digits.c_str()));
    } else {
      line->args.push_back(withoutMark(argv[i]));
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  CommandLine line;
  const int done = readCommandLine(argc, argv, &line);
  if (done >= 0) return done;
  const std::vector<const char*>& args = line.args;
  const bool optionsEnded = line.optionsEnded;
  if (args.empty()) return usageError("no command given");
  const std::string command = args[0];
  const size_t operands = args.size() - 1;
  const char* const* operand = args.data() + 1;

  if (command != "list" && command != "convert" && command != "systems" && command != "reference" &&
      command != "check") {
    if (command.size() > 1 && command[0] == '-' && !optionsEnded)
      return usageError("unknown option " + quoted(args[0]));
    return usageError("unknown command " + quoted(args[0]));
  }
  if (command == "list" && operands > 1) return usageError("list takes at most one UNIT");
  if (command == "convert" && operands != 2 && operands != 3)
    return usageError("convert needs QUANTITY TO or VALUE FROM TO");
  if (command == "systems" && operands != 0) return usageError("systems takes no arguments");
  if (command == "reference" && operands != 0) return usageError("reference takes no arguments");
  if (command == "check" && operands != 1) return usageError("check needs one FILE of unit definitions");
  if (command == "reference" && !line.unitFiles.empty())
    return usageError("reference describes the built-in units: it takes no --units");

  if (const int faulty = defineUnitFiles(line.unitFiles)) return faulty;
  if (command == "check") return finish(checkUnitFile(operand[0]));
  if (!unitsInit()) {
    fail("the unit patterns did not compile");
    return EXIT_BAD_INPUT;
  }
  const Dimensions dimensions = catalogueDimensions(true);
  if (command == "list") return finish(listUnits(dimensions, operands == 1 ? operand[0] : nullptr));
  if (command == "convert" && operands == 2)
    return finish(convertQuantityText(dimensions, operand[0], operand[1]));
  if (command == "convert") return finish(convertValue(dimensions, operand[0], operand[1], operand[2]));
  if (command == "systems") return finish(printSystems(dimensions, unitStyle));
  return finish(printReference(dimensions));
}