// SPDX-License-Identifier: MIT
// Unit names and SI symbols: the SI symbol and prefix name tables, and the
// reading parseUnits falls back on where the catalogue's symbols find no
// unit of the required dimension. Plain comparisons over constant tables;
// nothing here keeps state or allocates.
#include "units/names.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "units/patterns.h"

// Written as UTF-8.
constexpr UnitSpelling siSymbolTable[SI_SYMBOL_COUNT] = {
  //unit text
  { 13, "K"},             // degK
  {120, "\xC2\xB0" "C"},  // U+00B0 DEGREE SIGN, C: degC
  {120, "\xE2\x84\x83"},  // U+2103 DEGREE CELSIUS
  {121, "\xC2\xB0" "F"},  // U+00B0 DEGREE SIGN, F: degF
  {121, "\xE2\x84\x89"},  // U+2109 DEGREE FAHRENHEIT
  { 16, "\xCE\xA9"},      // U+03A9 GREEK CAPITAL LETTER OMEGA: Ohm
  { 16, "\xE2\x84\xA6"},  // U+2126 OHM SIGN
  {  1, "\xC3\x85"},      // U+00C5 LATIN CAPITAL LETTER A WITH RING ABOVE: Ang
  {  1, "\xE2\x84\xAB"},  // U+212B ANGSTROM SIGN
};

constexpr PrefixName prefixNameTable[PREFIX_NAME_COUNT] = {
  //prefix name
  { 1, "yotta"},
  { 2, "zetta"},
  { 3, "exa"},
  { 4, "peta"},
  { 5, "tera"},
  { 6, "giga"},
  { 7, "mega"},
  { 8, "kilo"},
  {10, "hecto"},
  {12, "deca"},
  {12, "deka"},
  {13, "deci"},
  {14, "centi"},
  {15, "milli"},
  {16, "micro"},
  {17, "nano"},
  {18, "pico"},
  {19, "femto"},
  {20, "atto"},
  {21, "zepto"},
  {22, "yocto"},
};

namespace {

// The counts in units.h size these tables; a count larger than its table's
// rows would leave empty rows at the end, which the build refuses.
constexpr bool everyRowFilled() {
  for (const UnitSpelling& symbol : siSymbolTable)
    if (symbol.unit == 0 || symbol.text[0] == '\0') return false;
  for (const PrefixName& prefix : prefixNameTable)
    if (prefix.prefix == 0 || prefix.name[0] == '\0') return false;
  return true;
}
static_assert(everyRowFilled(), "SI_SYMBOL_COUNT or PREFIX_NAME_COUNT exceeds its table's rows");

}  // namespace

using namespace mensuro::detail;

namespace {

// The longest text read as a name: a prefix name, the longest long name and
// "es" take far fewer bytes.
constexpr std::size_t LONGEST_NAME = 64;


bool fits(int32_t unit, int32_t requiredUnit) {
  return requiredUnit == 0 || sameDimension(unit, requiredUnit, true);
}

// Whether the n bytes at text spell name (of n bytes), ASCII
// case-insensitively, with "re" for the "er" of "meter" and "liter".
bool spellsName(const char* text, const char* name, std::size_t n) {
  for (std::size_t i = 0; i < n;) {
    if (lower(text[i]) == lower(name[i])) {
      ++i;
      continue;
    }
    const bool metreOrLitre = i >= 3 && i + 1 < n && lower(name[i]) == 'e' && lower(name[i + 1]) == 'r' &&
                              lower(text[i]) == 'r' && lower(text[i + 1]) == 'e' &&
                              lower(name[i - 1]) == 't' &&
                              ((lower(name[i - 3]) == 'm' && lower(name[i - 2]) == 'e') ||
                               (lower(name[i - 3]) == 'l' && lower(name[i - 2]) == 'i'));
    if (!metreOrLitre) return false;
    i += 2;
  }
  return true;
}

// The first unit, in catalogue order, of the required dimension whose long
// name the n bytes at text spell with the given ending after it; 0 for none.
int32_t unitNamed(const char* text, std::size_t n, const char* ending, int32_t requiredUnit) {
  const std::size_t endingLength = std::strlen(ending);
  if (n <= endingLength) return 0;
  const std::size_t stem = n - endingLength;
  for (std::size_t i = 0; i < endingLength; ++i)
    if (lower(text[stem + i]) != ending[i]) return 0;
  const unsigned char c = static_cast<unsigned char>(lower(text[0]));
  for (int32_t k = byFirstLetter.start[c]; k < byFirstLetter.start[c + 1]; ++k) {
    const int32_t unit = byFirstLetter.rows[k];
    if (static_cast<std::size_t>(nameLength[unit]) == stem && spellsName(text, unitTable[unit].longName, stem) && fits(unit, requiredUnit))
      return unit;
  }
  return 0;
}

// Whether a plural "es" may follow the n bytes at text: only after s, x, z,
// ch or sh ("inches"), so that "miles" is no plural of the mil.
bool takesEs(const char* text, std::size_t n) {
  if (n == 0) return false;
  const char last = lower(text[n - 1]);
  if (last == 's' || last == 'x' || last == 'z') return true;
  return n >= 2 && last == 'h' && (lower(text[n - 2]) == 'c' || lower(text[n - 2]) == 's');
}

// A long name with each ending in turn: none, "s", "es".
int32_t unitNamedWithEnding(const char* text, std::size_t n, int32_t requiredUnit) {
  for (const char* ending : {"", "s"})
    if (const int32_t unit = unitNamed(text, n, ending, requiredUnit)) return unit;
  if (n > 2 && takesEs(text, n - 2)) return unitNamed(text, n, "es", requiredUnit);
  return 0;
}

// The prefix that exactly the n bytes at text stand for as a prefix symbol
// or another spelling of one; 0 for none.
int32_t prefixSpelled(const char* text, std::size_t n) {
  if (n == 1)
    for (int32_t prefix = 1; prefix < PREFIX_COUNT; ++prefix)
      if (prefixTable[prefix].symbol[0] == text[0] && prefixTable[prefix].symbol[1] == '\0') return prefix;
  for (const PrefixSpelling& spelling : prefixSpellingTable)
    if (std::strlen(spelling.text) == n && std::memcmp(spelling.text, text, n) == 0) return spelling.id;
  return 0;
}

// The n bytes at text, with no whitespace around them, as a name or an SI
// symbol.
bool readTrimmedName(const char* text, std::size_t n, int32_t requiredUnit, UnitSpec* spec) {
  if (n == 0 || n > LONGEST_NAME) return false;

  // An SI symbol, alone or after one prefix.
  for (const UnitSpelling& symbol : siSymbolTable) {
    const std::size_t length = std::strlen(symbol.text);
    if (length > n || std::memcmp(text + n - length, symbol.text, length) != 0 || !fits(symbol.unit, requiredUnit))
      continue;
    if (length == n) {
      *spec = {0, symbol.unit};
      return true;
    }
    if (const int32_t prefix = prefixSpelled(text, n - length)) {
      *spec = {prefix, symbol.unit};
      return true;
    }
  }

  // A long name, alone or after a prefix name.
  if (const int32_t unit = unitNamedWithEnding(text, n, requiredUnit)) {
    *spec = {0, unit};
    return true;
  }
  for (const PrefixName& prefix : prefixNameTable) {
    if (lower(text[0]) != prefix.name[0]) continue;
    const std::size_t length = std::strlen(prefix.name);
    if (length >= n) continue;
    std::size_t i = 0;
    while (i < length && lower(text[i]) == prefix.name[i]) ++i;
    if (i < length) continue;
    if (const int32_t unit = unitNamedWithEnding(text + length, n - length, requiredUnit)) {
      *spec = {prefix.prefix, unit};
      return true;
    }
  }
  return false;
}

}  // namespace

namespace mensuro {
namespace detail {

bool readUnitName(const char* text, int32_t requiredUnit, UnitSpec* spec) {
  if (text == nullptr) return false;
  while (isPatternSpace(*text)) ++text;
  std::size_t n = strnlen(text, LONGEST_NAME + 1);
  if (n > LONGEST_NAME) {
    // Too long for a name, unless whitespace alone makes it so.
    const char* end = text + n;
    while (*end != '\0' && isPatternSpace(*end)) ++end;
    if (*end != '\0') return false;
  }
  while (n > 0 && isPatternSpace(text[n - 1])) --n;
  return readTrimmedName(text, n, requiredUnit, spec);
}

// Before unitsInit no pattern is compiled and every text is refused, names
// as well as symbols.
UnitSpec nameOrRefusal(const char* trimmed, std::size_t length, int32_t requiredUnit, UnitSpec refusal,
                       int32_t code, int32_t* status) {
  UnitSpec spec = refusal;
  const bool initialised = unitMatchData[1].suffix != nullptr;
  if (initialised && readTrimmedName(trimmed, length, requiredUnit, &spec)) code = UNITS_OK;
  if (status) *status = code;
  return code == UNITS_OK ? spec : refusal;
}

}  // namespace detail
}  // namespace mensuro
