// SPDX-License-Identifier: MIT
// The unit system's recognition patterns: two pattern tables that run
// parallel to the catalogues row for row, built from the catalogues'
// symbols when the library is compiled, the bound on a match, and the table
// of exact texts that recognition looks a text up in first. Internal
// to the unit system and its tests, benchmark and fuzzer; not installed.
// Everything here lives in mensuro::detail, so that none of it can clash
// with a name of a program that uses the library.
#ifndef MENSURO_UNITS_PATTERNS_H
#define MENSURO_UNITS_PATTERNS_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "units/text_util.h"
#include "units/units.h"
#include "units/rows.h"

// PCRE's compiled-pattern type, declared the way pcre.h declares it so that
// this header does not pull in the regular-expression library.
struct real_pcre;
typedef struct real_pcre pcre;

namespace mensuro {
namespace detail {

// The most unit rows there can be: the catalogue's and the units a program
// defines (unitsDefine). The indices below have room for all of them.
constexpr int32_t UNIT_ROW_LIMIT = UNIT_COUNT + UNITS_DEFINED_LIMIT;

// The unit rows 1 to unitCount() - 1 grouped by one byte of each, in table
// order within each group: rows[start[c]] up to rows[start[c + 1]] are the
// rows whose byte is c. Built by the compiler from the constant catalogue,
// for the indices by which recognition and the name reading find their
// candidate rows; a defined unit is appended to its group.
struct UnitGroups {
  int32_t rows[UNIT_ROW_LIMIT];
  int32_t start[257];
};

// The groups of key(unit), a byte for each unit row.
template <typename Key>
constexpr UnitGroups groupUnits(Key key) {
  UnitGroups groups{};
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) ++groups.start[key(unit) + 1];
  for (int c = 0; c < 256; ++c) groups.start[c + 1] += groups.start[c];
  int32_t next[256] = {};
  for (int c = 0; c < 256; ++c) next[c] = groups.start[c];
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) groups.rows[next[key(unit)]++] = unit;
  return groups;
}

// The number of distinct dimensions among the unit rows (units/catalogue.cpp
// checks it): a row appended with a dimension no row had before takes it
// one higher.
constexpr int32_t DIMENSION_COUNT = 33;

// The most dimensions there can be: a defined unit of a dimension no row
// had before takes the next rank, up to this bound. Arrays indexed by rank
// are sized by it; dimensionClasses.count says how many there are now.
constexpr int32_t DIMENSION_RANK_LIMIT = 64;
static_assert(DIMENSION_COUNT <= DIMENSION_RANK_LIMIT, "the catalogue's dimensions beyond the ranks' bound");

// The dimensions, each named by its first row, ranked in the order of
// those rows (the order of mensuro-units list); and each row's rank. The
// catalogue's are built by the compiler in units/catalogue.cpp; the ones
// recognition reads start as a copy of them and take the defined units.
struct DimensionClasses {
  int32_t count;
  int32_t firstRow[DIMENSION_RANK_LIMIT];
  int32_t rankOf[UNIT_ROW_LIMIT];
};
extern DimensionClasses dimensionClasses;

// The indices by which recognition and the name reading find their
// candidate rows, built by the compiler in units/catalogue.cpp (the one
// source that sees the rows as constants): each unit symbol's length, the
// unit rows grouped by the last byte of their symbol, the prefix row of each
// byte that a prefix symbol or another spelling of one begins with (the
// first such row in table order), the unit rows grouped by the first letter
// of their long name in lower case, and each long name's length, and the
// lengths of the names of each first letter.
// Each but prefixOfLetter is written only while units are defined (before
// unitsInit); they start as the catalogue's, and withdrawing defined units
// takes those units out of them again.
extern std::array<int32_t, UNIT_ROW_LIMIT> symbolLength;
extern UnitGroups byLastChar;
extern const std::array<int32_t, 256> prefixOfLetter;
extern UnitGroups byFirstLetter;
extern std::array<int32_t, UNIT_ROW_LIMIT> nameLength;
// For each first letter of a long name in lower case, bit n set where a long
// name of n letters begins with it: a text whose length no name of its
// first letter has is no name, whatever its letters.
extern std::array<uint64_t, 256> nameLengthsOfLetter;

// The texts lie one after another in one constant block of the library
// (units/catalogue.cpp), each ended by a NUL: a row holds pointers to them,
// so that the writable rows are no bigger than their compiled patterns need.
struct UnitPattern {
  int32_t id;                 // the unit index of the row
  pcre* suffixPattern;        // compiled suffixText, null until unitsInit
  pcre* wholePattern;         // compiled wholeText, null until unitsInit
  const char* suffixText;     // symbol "(\s)*$"
  const char* wholeText;      // "^(\s)*" symbol "(\s)*$"
};

struct PrefixPattern {
  int32_t id;                 // the prefix index of the row
  pcre* pattern;              // compiled text, null until unitsInit
  const char* text;           // "^(\s)*" symbol, or with other spellings
                              // "^(\s)*(?:" symbol "|" spelling ... ")"
};

// Row i holds the patterns of unitTable[i] and prefixTable[i], their texts
// built from the symbols by the rule at the top of recognition.cpp, in
// units/catalogue.cpp when the library is loaded. The rows from UNIT_COUNT
// on are the defined units', their texts written in recognition's own
// storage when a unit is defined (id 0 and null texts until then).
extern std::array<UnitPattern, UNIT_ROW_LIMIT> unitPatternTable;

// Writes the catalogue's rows of the pattern tables (ids and texts) the
// first time it is called: when the library is loaded, and before that
// where the patterns are compiled first. Never writes them again.
void setPatternRows();
extern std::array<PrefixPattern, PREFIX_COUNT> prefixPatternTable;

// Other spellings of prefix symbols that recognition reads as the prefix:
// the micro sign (U+00B5) and the Greek small letter mu (U+03BC), in UTF-8,
// wherever 'u' is read as micro. The prefix's pattern matches each of them
// as well as its symbol, and the match's end offset marks where the unit
// must begin. formatUnits writes the symbol, formatCompound's UTF-8 style
// the first spelling (the micro sign).
struct PrefixSpelling {
  int32_t id;                 // the prefix index
  char text[4];               // the spelling, NUL-terminated
};

// From the prefix lines of units/rows.h (U+00B5 MICRO SIGN and U+03BC
// GREEK SMALL LETTER MU for u), in prefix order.
#define MENSURO_PREFIX_SPELLINGS(name, symbol, longName, factor, displayName, first, second, utf8, spelling) \
  {PREFIX_##name, utf8}, {PREFIX_##name, spelling},
inline constexpr PrefixSpelling prefixSpellingsWithGaps[] = {MENSURO_PREFIX_ROWS(MENSURO_PREFIX_SPELLINGS)};
#undef MENSURO_PREFIX_SPELLINGS
inline constexpr int32_t prefixSpellingCount = [] {
  int32_t n = 0;
  for (const PrefixSpelling& spelling : prefixSpellingsWithGaps) n += spelling.text[0] != '\0';
  return n;
}();
inline constexpr std::array<PrefixSpelling, prefixSpellingCount> prefixSpellingTable = [] {
  std::array<PrefixSpelling, prefixSpellingCount> spellings{};
  int32_t n = 0;
  for (const PrefixSpelling& spelling : prefixSpellingsWithGaps)
    if (spelling.text[0] != '\0') spellings[n++] = spelling;
  return spellings;
}();
constexpr int32_t PREFIX_SPELLING_COUNT =
    static_cast<int32_t>(sizeof prefixSpellingTable / sizeof prefixSpellingTable[0]);

// The recursion depth allowed to one match call in PCRE's interpreter.
// The interpreter matches each repetition of "(\s)*" by recursing on the
// machine stack; bounding the depth keeps a text with thousands of
// whitespace characters inside it (those around it never reach a match)
// from overflowing the stack. Each whitespace character a match consumes
// costs two levels, so a match that consumes up to 998 of them finishes.
// One match then needs at most about a megabyte of stack.
constexpr unsigned long UNITS_MATCH_RECURSION_LIMIT = 2000;

// Whether unitsInit has run: before it every text is refused, by symbol,
// by name, as an alias or a new spelling alike.
bool unitsInitialised();

// Whether the readers read texts: once unitsInit has run, and before it
// while unitsDefine reads a text of definitions (units/defined_units.h).
bool unitsReadable();

// The exact texts: every text that a prefix symbol (or another spelling of
// one, or none) and a unit symbol make, with nothing around or between
// them, entered by unitsInit with what the patterns give it, so that
// recognition finds those texts without a match. A text is a spelling
// index (0 for none, 1 to PREFIX_COUNT - 1 a prefix symbol, then the rows
// of prefixSpellingTable) and a unit row. The table has room for the rows
// of units beyond the catalogue's, up to EXACT_UNIT_ROW_LIMIT rows in all,
// with every spelling; a text that finds no room stays out and reads
// through the patterns. unitsInit enters the texts of every row there is
// afresh each time it runs: the catalogue's, then the defined units' (their
// symbol alone for a unit that takes no prefix), each defined row's
// patterns compiled and its symbol among those the unit scan finds
// (symbolLength, byLastChar) by then.
constexpr int32_t EXACT_SPELLING_COUNT = PREFIX_COUNT + PREFIX_SPELLING_COUNT;
constexpr int32_t EXACT_UNIT_ROW_LIMIT = 256;
constexpr int32_t EXACT_TEXT_LIMIT = EXACT_SPELLING_COUNT * EXACT_UNIT_ROW_LIMIT;
static_assert(UNIT_COUNT <= EXACT_UNIT_ROW_LIMIT, "the catalogue's rows beyond the exact texts' room");

// Enters the text of spelling and unit, with what the patterns of the rows
// recognition scans give it in each dimension, the symbol rule included (a
// text that is a row's symbol is that row). A text whose reading depends on
// a pattern that did not compile stays out, for the patterns to decide.
// True where the text is in the table afterwards, entered now or before.
// Allocates nothing.
bool enterExactText(int32_t spelling, int32_t unit);

// Whether recognition looks texts up in the exact texts first (the default)
// or reads every text through the patterns alone, as it does the texts not
// in the table. Both give the same results; the tests and the fuzzer
// compare them. Allocates nothing.
void setExactTextLookup(bool used);

// The number of texts unitsInit entered.
int32_t exactTextCount();

// What parseUnits gives the n bytes at text with a required unit of each
// catalogue dimension, for every dimension in one pass: the result has bit
// rank set, with the prefixed unit in readings[rank] (DIMENSION_RANK_LIMIT
// entries), exactly where parseUnits(text, dimensionClasses.firstRow[rank])
// gives UNITS_OK (a reading by symbol or by name); the other entries are
// left as they were. The text holds no NUL and nothing parseUnits would
// trim off either end. Every text is refused before unitsInit, as
// parseUnits refuses it. Allocates nothing.
//
// With deferred not null, the dimensions whose reading can only be one with
// a prefix, or none, and would need a prefix match to be told apart, may
// be put off: their bits go to *deferred, not to the result, and no match
// is made for them. Every reading without a prefix is in the result all
// the same. A second call with deferred null gives them all.
static_assert(DIMENSION_RANK_LIMIT <= 64, "a dimension rank beyond the bits of parseUnitsByDimension's result");
uint64_t parseUnitsByDimension(const char* text, std::size_t n, UnitSpec* readings, uint64_t* deferred = nullptr);

}  // namespace detail
}  // namespace mensuro

#endif
