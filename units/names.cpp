// SPDX-License-Identifier: MIT
// Unit names and SI symbols: the SI symbol and prefix name tables, and the
// reading parseUnits falls back on where the catalogue's symbols find no
// unit of the required dimension. Plain comparisons over constant tables;
// nothing here keeps state or allocates.
#include "units/names.h"
#include "units/defined_units.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "units/patterns.h"
#include "units/rows.h"

namespace {

// The SI symbols and prefix names, from the lines of units/rows.h: each
// unit's UTF-8 symbol and other spelling with the row it holds in
// siSymbolTable, and each prefix's names read, in prefix order.
struct PlacedSpelling {
  int32_t row;
  UnitSpelling spelling;
};
#define MENSURO_SPELLINGS(symbol, longName, siExpression, factor, offset, dimensions, displayName, utf8, utf8Row, \
                          spelling, spellingRow, ...)                                                             \
  {utf8Row, {mensuro::detail::UNIT_##symbol, utf8}}, {spellingRow, {mensuro::detail::UNIT_##symbol, spelling}},
constexpr PlacedSpelling placedSpellings[] = {MENSURO_UNIT_ROWS(MENSURO_SPELLINGS)};
#undef MENSURO_SPELLINGS

// The spelling placed at row, an empty row where none is (which the build
// refuses below).
constexpr UnitSpelling spellingAt(int32_t row) {
  for (const PlacedSpelling& placed : placedSpellings)
    if (placed.row == row) return placed.spelling;
  return UnitSpelling{0, ""};
}

constexpr int32_t placedSpellingCount() {
  int32_t n = 0;
  for (const PlacedSpelling& placed : placedSpellings) n += placed.row >= 0;
  return n;
}

#define MENSURO_PREFIX_NAMES(name, symbol, longName, factor, displayName, first, second, ...) \
  {mensuro::detail::PREFIX_##name, first}, {mensuro::detail::PREFIX_##name, second},
constexpr PrefixName prefixNamesWithGaps[] = {MENSURO_PREFIX_ROWS(MENSURO_PREFIX_NAMES)};
#undef MENSURO_PREFIX_NAMES

// The row-th prefix name, in prefix order; an empty row past the last.
constexpr PrefixName prefixNameAt(int32_t row) {
  for (const PrefixName& name : prefixNamesWithGaps)
    if (name.name[0] != '\0' && row-- == 0) return name;
  return PrefixName{0, ""};
}

constexpr int32_t prefixNameCount() {
  int32_t n = 0;
  for (const PrefixName& name : prefixNamesWithGaps) n += name.name[0] != '\0';
  return n;
}

}  // namespace

// Exported with their rows in a fixed order: row k is the spelling or name
// placed at k.
constexpr UnitSpelling siSymbolTable[SI_SYMBOL_COUNT] = {
  spellingAt(0), spellingAt(1), spellingAt(2), spellingAt(3), spellingAt(4),
  spellingAt(5), spellingAt(6), spellingAt(7), spellingAt(8),
};
static_assert(placedSpellingCount() == SI_SYMBOL_COUNT,
              "the SI spellings of the unit lines and SI_SYMBOL_COUNT disagree: a spelling appended goes with the "
              "next row, SI_SYMBOL_COUNT + 1 and one more spellingAt above");

constexpr PrefixName prefixNameTable[PREFIX_NAME_COUNT] = {
  prefixNameAt(0),  prefixNameAt(1),  prefixNameAt(2),  prefixNameAt(3),  prefixNameAt(4),  prefixNameAt(5),
  prefixNameAt(6),  prefixNameAt(7),  prefixNameAt(8),  prefixNameAt(9),  prefixNameAt(10), prefixNameAt(11),
  prefixNameAt(12), prefixNameAt(13), prefixNameAt(14), prefixNameAt(15), prefixNameAt(16), prefixNameAt(17),
  prefixNameAt(18), prefixNameAt(19), prefixNameAt(20),
};
static_assert(prefixNameCount() == PREFIX_NAME_COUNT,
              "the names of the prefix lines and PREFIX_NAME_COUNT disagree");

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


// A unit row of requiredUnit's dimension with angles (every slot compared,
// as the dimension classes compare them), or any for 0; none for an index
// outside the catalogue.
bool fits(int32_t unit, int32_t requiredUnit) {
  return requiredUnit == 0 ||
         (isValidUnit(requiredUnit, false) && dimensionClasses.rankOf[unit] == dimensionClasses.rankOf[requiredUnit]);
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

// The lengths of the SI symbols and prefix names, measured by the compiler.
constexpr std::array<std::size_t, SI_SYMBOL_COUNT> siSymbolLength = [] {
  std::array<std::size_t, SI_SYMBOL_COUNT> lengths{};
  for (int32_t i = 0; i < SI_SYMBOL_COUNT; ++i) lengths[i] = static_cast<std::size_t>(textLength(siSymbolTable[i].text));
  return lengths;
}();
constexpr std::array<std::size_t, PREFIX_NAME_COUNT> prefixNameLength = [] {
  std::array<std::size_t, PREFIX_NAME_COUNT> lengths{};
  for (int32_t i = 0; i < PREFIX_NAME_COUNT; ++i)
    lengths[i] = static_cast<std::size_t>(textLength(prefixNameTable[i].name));
  return lengths;
}();
// The rows of prefixNameTable by their first letter, in table order:
// rows[start[c]] up to rows[start[c + 1]].
struct PrefixNameGroups {
  int32_t rows[PREFIX_NAME_COUNT];
  int32_t start[257];
};
constexpr PrefixNameGroups prefixNamesOfLetter = [] {
  PrefixNameGroups groups{};
  for (const PrefixName& prefix : prefixNameTable) ++groups.start[static_cast<unsigned char>(prefix.name[0]) + 1];
  for (int c = 0; c < 256; ++c) groups.start[c + 1] += groups.start[c];
  int32_t next[256] = {};
  for (int c = 0; c < 256; ++c) next[c] = groups.start[c];
  for (int32_t i = 0; i < PREFIX_NAME_COUNT; ++i)
    groups.rows[next[static_cast<unsigned char>(prefixNameTable[i].name[0])]++] = i;
  return groups;
}();
// For each byte, whether an SI symbol ends with it.
constexpr std::array<bool, 256> endsSiSymbol = [] {
  std::array<bool, 256> ends{};
  for (int32_t i = 0; i < SI_SYMBOL_COUNT; ++i)
    ends[static_cast<unsigned char>(siSymbolTable[i].text[textLength(siSymbolTable[i].text) - 1])] = true;
  return ends;
}();

// Every reading below is offered to take(prefix, unit) in the order the
// name reading tries them, until take returns true (the reading is taken);
// each returns whether one was. The dimension is take's to judge, so that
// one pass serves one required dimension (the first reading that fits) as
// well as every dimension at once (the first reading of each).

// The units, in catalogue order, whose long name the n bytes at text spell
// with the given ending (of endingLength bytes) after it.
template <typename Take>
bool eachUnitNamed(const char* text, std::size_t n, const char* ending, std::size_t endingLength, Take& take) {
  if (n <= endingLength) return false;
  const std::size_t stem = n - endingLength;
  for (std::size_t i = 0; i < endingLength; ++i)
    if (lower(text[stem + i]) != ending[i]) return false;
  const unsigned char c = static_cast<unsigned char>(lower(text[0]));
  if (stem < 64 && (nameLengthsOfLetter[c] >> stem & 1) != 0)
    for (int32_t k = byFirstLetter.start[c]; k < byFirstLetter.start[c + 1]; ++k) {
      const int32_t unit = byFirstLetter.rows[k];
      if (static_cast<std::size_t>(nameLength[unit]) == stem && spellsName(text, unitRow(unit).longName, stem) &&
          take(0, unit))
        return true;
    }
  // The other names of units (knot, degree), after the long names.
  for (const UnitSpellingRow& row : unitSpellingRows)
    if (row.reading == SpellingReading::NAME && row.length == stem && spellsName(text, row.text, stem) &&
        take(0, row.unit))
      return true;
  return false;
}

// Whether a plural "es" may follow the n bytes at text: only after s, x, z,
// ch or sh ("inches"), so that "miles" is no plural of the mil.
bool takesEs(const char* text, std::size_t n) {
  if (n == 0) return false;
  const char last = lower(text[n - 1]);
  if (last == 's' || last == 'x' || last == 'z') return true;
  return n >= 2 && last == 'h' && (lower(text[n - 2]) == 'c' || lower(text[n - 2]) == 's');
}

// A long name with each ending in turn: none, "s", "es"; the prefix goes
// with every reading.
template <typename Take>
bool eachUnitNamedWithEnding(const char* text, std::size_t n, int32_t prefix, Take& take) {
  // A unit that takes no prefix is read by its name alone.
  auto withPrefix = [prefix, &take](int32_t, int32_t unit) {
    return (prefix == 0 || takesPrefixes(unit)) && take(prefix, unit);
  };
  if (eachUnitNamed(text, n, "", 0, withPrefix) || eachUnitNamed(text, n, "s", 1, withPrefix)) return true;
  return n > 2 && takesEs(text, n - 2) && eachUnitNamed(text, n, "es", 2, withPrefix);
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
// symbol: an SI symbol alone or after one prefix, then another symbol of a
// unit alone, then a long name or another name alone, then a prefix name and
// a long name or another name.
template <typename Take>
bool eachNameReading(const char* text, std::size_t n, Take& take) {
  if (n == 0 || n > LONGEST_NAME) return false;
  for (int32_t i = 0; i < SI_SYMBOL_COUNT && endsSiSymbol[static_cast<unsigned char>(text[n - 1])]; ++i) {
    const UnitSpelling& symbol = siSymbolTable[i];
    const std::size_t length = siSymbolLength[i];
    if (length > n || std::memcmp(text + n - length, symbol.text, length) != 0) continue;
    if (length == n) {
      if (take(0, symbol.unit)) return true;
      continue;
    }
    if (const int32_t prefix = prefixSpelled(text, n - length))
      if (take(prefix, symbol.unit)) return true;
  }
  // The other symbols of units (kn, °K), alone and in their case.
  for (const UnitSpellingRow& row : unitSpellingRows)
    if (row.reading == SpellingReading::SYMBOL && row.length == n && std::memcmp(text, row.text, n) == 0 &&
        take(0, row.unit))
      return true;
  if (eachUnitNamedWithEnding(text, n, 0, take)) return true;
  const unsigned char first = static_cast<unsigned char>(lower(text[0]));
  for (int32_t k = prefixNamesOfLetter.start[first]; k < prefixNamesOfLetter.start[first + 1]; ++k) {
    const int32_t p = prefixNamesOfLetter.rows[k];
    const PrefixName& prefix = prefixNameTable[p];
    const std::size_t length = prefixNameLength[p];
    if (length >= n) continue;
    std::size_t i = 0;
    while (i < length && lower(text[i]) == prefix.name[i]) ++i;
    if (i < length) continue;
    if (eachUnitNamedWithEnding(text + length, n - length, prefix.prefix, take)) return true;
  }
  return false;
}

// The first reading of requiredUnit's dimension (any for 0).
bool readTrimmedName(const char* text, std::size_t n, int32_t requiredUnit, UnitSpec* spec) {
  auto take = [requiredUnit, spec](int32_t prefix, int32_t unit) {
    if (!fits(unit, requiredUnit)) return false;
    *spec = {prefix, unit};
    return true;
  };
  return eachNameReading(text, n, take);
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

uint64_t readNamesByDimension(const char* text, std::size_t n, uint64_t read, UnitSpec* readings) {
  auto take = [&read, readings](int32_t prefix, int32_t unit) {
    const uint64_t rank = uint64_t{1} << dimensionClasses.rankOf[unit];
    if ((read & rank) == 0) {
      readings[dimensionClasses.rankOf[unit]] = {prefix, unit};
      read |= rank;
    }
    return false;  // every reading is offered, for the dimensions still open
  };
  eachNameReading(text, n, take);
  return read;
}

// Before unitsInit no pattern is compiled and every text is refused, names
// as well as symbols.
UnitSpec nameOrRefusal(const char* trimmed, std::size_t length, int32_t requiredUnit, UnitSpec refusal,
                       int32_t code, int32_t* status) {
  UnitSpec spec = refusal;
  if (unitsReadable() && readTrimmedName(trimmed, length, requiredUnit, &spec)) code = UNITS_OK;
  if (status) *status = code;
  return code == UNITS_OK ? spec : refusal;
}

}  // namespace detail
}  // namespace mensuro
