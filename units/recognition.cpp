// SPDX-License-Identifier: MIT
// Recognition of unit text: a prefix symbol, a unit symbol and optional
// whitespace, matched with PCRE against two pattern tables that run parallel
// to the catalogues, and looked up first in a table of the exact texts that
// prefix and unit symbols make.
//
// Every row of the pattern tables is built from the symbol of the catalogue
// row with the same index, when the library is compiled (makeUnitPatterns,
// makePrefixPatterns in units/catalogue.cpp):
//   suffix  symbol "(\s)*$"           the text ends with the symbol
//   whole   "^(\s)*" symbol "(\s)*$"  the text is the symbol alone
//   prefix  "^(\s)*" symbol           the text begins with the prefix symbol
// A prefix with other spellings (prefixSpellingTable) matches each of them
// where it matches its symbol: "^(\s)*(?:" symbol "|" spelling ... ")",
// each byte of a spelling written as the escape "\xHH".
// Row 0 of each table is never compiled or matched.
#include "units/patterns.h"
#include "units/defined_units.h"
#include "units/names.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <pcre.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mensuro {
namespace detail {
namespace {

// The latest compile's error, filled in by the library.
const char* compileError = nullptr;
int compileErrorOffset = 0;

// Start and end of the latest successful match land in elements 0 and 1.
constexpr int OFFSET_COUNT = 30;
int suffixOffsets[OFFSET_COUNT];
int prefixOffsets[OFFSET_COUNT];

// What every match hands pcre_exec beside its pattern: the interpreter's
// recursion bound, and nothing else.
const pcre_extra matchBound = [] {
  pcre_extra extra{};
  extra.flags = PCRE_EXTRA_MATCH_LIMIT_RECURSION;
  extra.match_limit_recursion = UNITS_MATCH_RECURSION_LIMIT;
  return extra;
}();

// Set once unitsInit has run; readingDefinitions while unitsDefine reads.
bool initialised = false;
bool readingDefinitions = false;

// The pattern texts of the defined units, written when each is defined: a
// symbol of at most sizeof UnitRecord::symbol - 1 bytes with what the rule
// puts around it.
constexpr std::size_t DEFINED_PATTERN_TEXT_SIZE = sizeof(UnitRecord{}.symbol) + 16;
char definedSuffixTexts[UNITS_DEFINED_LIMIT][DEFINED_PATTERN_TEXT_SIZE];
char definedWholeTexts[UNITS_DEFINED_LIMIT][DEFINED_PATTERN_TEXT_SIZE];

pcre* compile(const char* text) {
  return pcre_compile(text, PCRE_DOLLAR_ENDONLY, &compileError, &compileErrorOffset, nullptr);
}

// How one match call ended.
enum class Match { FOUND, NOT_FOUND, UNFINISHED };

// One match over the whole text from offset 0. A null pattern never matches;
// a call that fails other than by not matching (the recursion bound ran out)
// could not finish.
Match match(const pcre* pattern, const char* text, int length, int* offsets) {
  if (pattern == nullptr) return Match::NOT_FOUND;
  const int result = pcre_exec(pattern, &matchBound, text, length, 0, 0, offsets, OFFSET_COUNT);
  if (result >= 0) return Match::FOUND;
  return result == PCRE_ERROR_NOMATCH ? Match::NOT_FOUND : Match::UNFINISHED;
}

// The runs before and after a symbol are taken off 64 bytes at a time where
// the processor has SSE2 (every x86-64 one), a byte at a time elsewhere.
// Every load stays inside the measured text.
#if defined(__SSE2__)
constexpr std::size_t SPACE_BLOCK = 64;

// Per byte of sixteen, all ones where the byte is whitespace.
inline __m128i spaceMask(const char* bytes) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i fromTab = _mm_sub_epi8(x, _mm_set1_epi8('\t'));
  const __m128i tabToReturn = _mm_cmpeq_epi8(_mm_min_epu8(fromTab, _mm_set1_epi8(4)), fromTab);
  return _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')), tabToReturn);
}

bool isSpaceBlock(const char* block) {
  const __m128i all = _mm_and_si128(_mm_and_si128(spaceMask(block), spaceMask(block + 16)),
                                    _mm_and_si128(spaceMask(block + 32), spaceMask(block + 48)));
  return _mm_movemask_epi8(all) == 0xFFFF;
}
#else
constexpr std::size_t SPACE_BLOCK = 1;

bool isSpaceBlock(const char* block) { return isPatternSpace(*block); }
#endif

// The number of whitespace characters that begin text[0, length).
std::size_t leadingSpace(const char* text, std::size_t length) {
  std::size_t n = 0;
  while (length - n >= SPACE_BLOCK && isSpaceBlock(text + n)) n += SPACE_BLOCK;
  while (n < length && isPatternSpace(text[n])) ++n;
  return n;
}

// The length of text[0, length) without the whitespace that ends it.
std::size_t withoutTrailingSpace(const char* text, std::size_t length) {
  while (length >= SPACE_BLOCK && isSpaceBlock(text + length - SPACE_BLOCK)) length -= SPACE_BLOCK;
  while (length > 0 && isPatternSpace(text[length - 1])) --length;
  return length;
}

// The exact texts. A text is a spelling and a unit row, entered once; its
// readings are those the patterns give it: for each dimension whose first
// row (in table order) ending the text decides it, that row with the prefix
// before it, or with UNITS_BAD_PREFIX where what stands before it is no
// prefix spelling; in the order of those rows, so that the first reading is
// the one without a required dimension. A text that is a row's symbol has
// that row's reading alone. The slots are open addressing over the texts'
// hashes, with room to spare at the limit; a slot holds the text's code
// (unit row and spelling) and whether the text has readings beyond its own
// (the unit with the spelling's prefix, in the unit's dimension). Most texts
// have their own alone; the others' readings are worked out again from the
// rows when they are looked up, so the table is its slots and nothing else.
constexpr int32_t EXACT_SLOT_COUNT = 8192;
static_assert((EXACT_SLOT_COUNT & (EXACT_SLOT_COUNT - 1)) == 0, "the exact texts' slots are a power of two");
static_assert(EXACT_SLOT_COUNT >= EXACT_TEXT_LIMIT + EXACT_TEXT_LIMIT / 4,
              "the exact texts' slots too few for the texts' limit");
constexpr uint16_t OTHER_READINGS = 0x8000;  // set in a slot whose text has readings beyond its own
static_assert(EXACT_TEXT_LIMIT < OTHER_READINGS, "an exact text's code beyond its slot's 15 bits");

// A text as its slot gives it.
struct ExactText {
  int32_t unit;         // the unit row whose symbol ends the text
  int32_t spelling;     // the spelling before it
  bool otherReadings;   // readings beyond its own
};

// rank is the dimension's rank, with REFUSED set where the reading is a
// refusal (UNITS_BAD_PREFIX) of the unit row.
struct ExactReading {
  uint16_t unit;
  uint8_t prefix;
  uint8_t rank;
};
constexpr uint8_t REFUSED = 0x80;
static_assert(DIMENSION_RANK_LIMIT < REFUSED, "a dimension rank beyond the bits of an exact reading");

// Every slot is written at unitsInit; aligned to a page, the slots take the
// fewest pages of memory they can.
alignas(4096) uint16_t exactSlots[EXACT_SLOT_COUNT];  // 0 for an empty slot, else a text's slot value
int32_t exactTextsEntered = 0;
std::size_t longestExactText = 0;
bool exactTextsUsed = true;

// A text's slot value and back.
uint16_t slotOf(int32_t spelling, int32_t unit, bool otherReadings) {
  return static_cast<uint16_t>((unit * EXACT_SPELLING_COUNT + spelling + 1) | (otherReadings ? OTHER_READINGS : 0));
}
ExactText textOfSlot(uint16_t slot) {
  const int32_t code = (slot & ~OTHER_READINGS) - 1;
  return {code / EXACT_SPELLING_COUNT, code % EXACT_SPELLING_COUNT, (slot & OTHER_READINGS) != 0};
}

// The text of a spelling: none, a prefix symbol, or another spelling.
const char* spellingText(int32_t spelling) {
  if (spelling == 0) return "";
  if (spelling < PREFIX_COUNT) return prefixTable[spelling].symbol;
  return prefixSpellingTable[spelling - PREFIX_COUNT].text;
}

// Their lengths: every prefix symbol is one letter (units/catalogue.cpp
// checks it).
constexpr std::array<uint8_t, EXACT_SPELLING_COUNT> spellingLengths = [] {
  std::array<uint8_t, EXACT_SPELLING_COUNT> lengths{};
  for (int32_t s = 1; s < PREFIX_COUNT; ++s) lengths[s] = 1;
  for (int32_t i = 0; i < PREFIX_SPELLING_COUNT; ++i)
    lengths[PREFIX_COUNT + i] = static_cast<uint8_t>(textLength(prefixSpellingTable[i].text));
  return lengths;
}();

// The longest text a spelling and a symbol make.
constexpr std::size_t EXACT_TEXT_ROOM = 4 + sizeof unitRow(0).symbol;

uint32_t hashText(const char* text, std::size_t n) {
  uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 16777619u;
  return h ^ (h >> 15);
}

bool spells(const ExactText& e, const char* text, std::size_t n) {
  const std::size_t before = spellingLengths[e.spelling];
  const std::size_t symbol = static_cast<std::size_t>(symbolLength[e.unit]);
  return before + symbol == n && std::memcmp(text, spellingText(e.spelling), before) == 0 &&
         std::memcmp(text + before, unitRow(e.unit).symbol, symbol) == 0;
}

// The prefix a spelling stands for.
int32_t spellingPrefix(int32_t spelling) {
  return spelling < PREFIX_COUNT ? spelling : prefixSpellingTable[spelling - PREFIX_COUNT].id;
}

// The exact text that the n bytes at text are; false where they are none.
bool findExactText(const char* text, std::size_t n, ExactText* found) {
  if (n == 0 || n > longestExactText) return false;
  for (uint32_t slot = hashText(text, n) & (EXACT_SLOT_COUNT - 1);; slot = (slot + 1) & (EXACT_SLOT_COUNT - 1)) {
    const uint16_t k = exactSlots[slot];
    if (k == 0) return false;
    *found = textOfSlot(k);
    if (spells(*found, text, n)) return true;
  }
}

// The lengths a match of the prefix pattern of the prefix whose letter
// begins the text (no whitespace before it) can end at: its symbol's, or
// that of another spelling of it that the text begins with. PCRE decides
// whether it matches; a length outside these it cannot end at.
bool prefixCanEndAt(const char* text, int length, int32_t prefix, int end) {
  if (prefix == 0 || end <= 0 || end >= length) return false;
  if (end == 1 && prefixTable[prefix].symbol[0] == text[0]) return true;
  for (const PrefixSpelling& spelling : prefixSpellingTable) {
    if (spelling.id != prefix) continue;
    const std::size_t n = std::strlen(spelling.text);
    if (static_cast<int>(n) == end && std::memcmp(spelling.text, text, n) == 0) return true;
  }
  return false;
}

// The unit rows whose symbol ends the n bytes at text, in table order; one
// a symbol length at most. Their count.
int32_t rowsEnding(const char* text, std::size_t n, int32_t* rows) {
  if (n == 0) return 0;
  const unsigned char last = static_cast<unsigned char>(text[n - 1]);
  int32_t count = 0;
  for (int32_t k = byLastChar.start[last]; k < byLastChar.start[last + 1] && count < UNITS_SHORT_FORM_SIZE; ++k) {
    const int32_t id = byLastChar.rows[k];
    const std::size_t symbol = static_cast<std::size_t>(symbolLength[id]);
    if (symbol <= n && std::memcmp(text + n - symbol, unitRow(id).symbol, symbol) == 0) rows[count++] = id;
  }
  return count;
}

// The readings the patterns give the n bytes at text, a text with no
// whitespace: a suffix pattern matches exactly where its symbol ends the
// text, a whole pattern where the text is its symbol, a prefix pattern where
// a spelling of its prefix begins the text and ends where the match does.
// rows are the rows ending the text (rowsEnding), count of them. The number
// of readings, at most UNITS_SHORT_FORM_SIZE.
int32_t readingsByRows(const char* text, std::size_t n, const int32_t* rows, int32_t count, ExactReading* readings) {
  int32_t readingCount = 0;
  for (int32_t i = 0; i < count; ++i)
    if (static_cast<std::size_t>(symbolLength[rows[i]]) == n)
      readings[readingCount++] = {static_cast<uint16_t>(rows[i]), 0,
                                  static_cast<uint8_t>(dimensionClasses.rankOf[rows[i]])};
  if (readingCount != 0) return readingCount;
  // Otherwise each dimension's first row ending the text, with what stands
  // before its symbol.
  const int32_t prefix = prefixOfLetter[static_cast<unsigned char>(text[0])];
  uint64_t decided = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t rank = dimensionClasses.rankOf[rows[i]];
    const uint64_t bit = uint64_t{1} << rank;
    if ((decided & bit) != 0) continue;
    decided |= bit;
    const int end = static_cast<int>(n) - symbolLength[rows[i]];
    const bool prefixed = takesPrefixes(rows[i]) && prefixCanEndAt(text, static_cast<int>(n), prefix, end);
    readings[readingCount++] = {static_cast<uint16_t>(rows[i]), static_cast<uint8_t>(prefixed ? prefix : 0),
                                static_cast<uint8_t>(prefixed ? rank : rank | REFUSED)};
  }
  return readingCount;
}

// The readings of an exact text, the n bytes at text: its own alone, or
// worked out from the rows as they were when it was entered (the table is
// entered afresh whenever the rows change). Their count.
int32_t readingsOf(const ExactText& e, const char* text, std::size_t n, ExactReading* readings) {
  if (!e.otherReadings) {
    readings[0] = {static_cast<uint16_t>(e.unit), static_cast<uint8_t>(spellingPrefix(e.spelling)),
                   static_cast<uint8_t>(dimensionClasses.rankOf[e.unit])};
    return 1;
  }
  int32_t rows[UNITS_SHORT_FORM_SIZE];
  return readingsByRows(text, n, rows, rowsEnding(text, n, rows), readings);
}

// Every text of a spelling and a unit symbol, entered afresh: the
// catalogue's, then the defined units' (only the symbol alone of one that
// takes no prefix).
void enterExactTexts() {
  std::memset(exactSlots, 0, sizeof exactSlots);
  exactTextsEntered = 0;
  longestExactText = 0;
  for (int32_t unit = 1; unit < rowCount(); ++unit)
    for (int32_t spelling = 0; spelling < (takesPrefixes(unit) ? EXACT_SPELLING_COUNT : 1); ++spelling)
      enterExactText(spelling, unit);
}

// Compiles each pattern of the rows there are that is not compiled yet.
bool compilePatterns() {
  setPatternRows();
  bool allCompiled = true;
  for (int32_t id = 1; id < rowCount(); ++id) {
    UnitPattern& row = unitPatternTable[id];
    if (row.suffixPattern == nullptr) row.suffixPattern = compile(row.suffixText);
    if (row.wholePattern == nullptr) row.wholePattern = compile(row.wholeText);
    allCompiled = allCompiled && row.suffixPattern != nullptr && row.wholePattern != nullptr;
  }
  for (PrefixPattern& row : prefixPatternTable) {
    if (row.id == 0) continue;
    if (row.pattern == nullptr) row.pattern = compile(row.text);
    allCompiled = allCompiled && row.pattern != nullptr;
  }
  return allCompiled;
}

// Appends unit to the group of byte c, after the rows there are: a defined
// unit's index is above every other's, so table order holds.
void appendToGroup(UnitGroups& groups, unsigned char c, int32_t unit) {
  const int32_t at = groups.start[c + 1];
  const int32_t total = groups.start[256];
  std::memmove(&groups.rows[at + 1], &groups.rows[at], static_cast<std::size_t>(total - at) * sizeof groups.rows[0]);
  groups.rows[at] = unit;
  for (int c2 = c + 1; c2 <= 256; ++c2) ++groups.start[c2];
}

// Puts a defined unit whose patterns are compiled into the indices the
// scans read; false, with nothing changed, where its dimension would be
// a rank beyond DIMENSION_RANK_LIMIT.
bool indexDefinedUnit(int32_t unit) {
  const UnitRecord& row = unitRow(unit);
  int32_t rank = 0;
  while (rank < dimensionClasses.count &&
         !sameSlots(unitRow(dimensionClasses.firstRow[rank]).dimensions, row.dimensions))
    ++rank;
  if (rank == dimensionClasses.count) {
    if (dimensionClasses.count == DIMENSION_RANK_LIMIT) return false;
    dimensionClasses.firstRow[dimensionClasses.count++] = unit;
  }
  dimensionClasses.rankOf[unit] = rank;
  const int32_t symbol = static_cast<int32_t>(std::strlen(row.symbol));
  const int32_t name = static_cast<int32_t>(std::strlen(row.longName));
  symbolLength[unit] = symbol;
  nameLength[unit] = name;
  appendToGroup(byLastChar, static_cast<unsigned char>(row.symbol[symbol - 1]), unit);
  const unsigned char first = static_cast<unsigned char>(lower(row.longName[0]));
  appendToGroup(byFirstLetter, first, unit);
  if (name < 64) nameLengthsOfLetter[first] |= uint64_t{1} << name;
  return true;
}

}  // namespace

bool unitsInitialised() { return initialised; }

bool unitsReadable() { return initialised || readingDefinitions; }

// The catalogue's patterns are compiled when definitions are first read,
// so that a definition's quantity reads; the readers refuse every text
// again once they are read, until unitsInit.
void startReadingDefinitions() {
  compilePatterns();
  readingDefinitions = true;
}

void stopReadingDefinitions() { readingDefinitions = false; }

bool enterDefinedUnit(int32_t unit) {
  const int32_t d = unit - UNIT_COUNT;
  if (d < 0 || d >= definedUnits.count) return false;
  const char* symbol = unitRow(unit).symbol;
  std::snprintf(definedSuffixTexts[d], DEFINED_PATTERN_TEXT_SIZE, "%s(\\s)*$", symbol);
  std::snprintf(definedWholeTexts[d], DEFINED_PATTERN_TEXT_SIZE, "^(\\s)*%s(\\s)*$", symbol);
  UnitPattern& row = unitPatternTable[unit];
  row = UnitPattern{unit, compile(definedSuffixTexts[d]), compile(definedWholeTexts[d]), definedSuffixTexts[d],
                    definedWholeTexts[d]};
  if (row.suffixPattern != nullptr && row.wholePattern != nullptr && indexDefinedUnit(unit)) return true;
  if (row.suffixPattern != nullptr) pcre_free(row.suffixPattern);
  if (row.wholePattern != nullptr) pcre_free(row.wholePattern);
  row = UnitPattern{};
  return false;
}

// The units from count on leave the indices: their rows go from the
// groups, their lengths and name lengths to 0, and the name lengths of
// each letter and the dimension ranks are worked out again from the rows
// that stay, in index order, which gives each the rank it had.
void withdrawDefinedUnits(int32_t count) {
  for (int32_t d = count; d < UNITS_DEFINED_LIMIT; ++d) {
    UnitPattern& row = unitPatternTable[UNIT_COUNT + d];
    if (row.suffixPattern != nullptr) pcre_free(row.suffixPattern);
    if (row.wholePattern != nullptr) pcre_free(row.wholePattern);
    row = UnitPattern{};
  }
  if (count < 0) count = 0;
  if (definedUnits.count > count) definedUnits.count = count;
  const int32_t limit = UNIT_COUNT + definedUnits.count;
  for (UnitGroups* groups : {&byLastChar, &byFirstLetter}) {
    int32_t kept = 0;
    for (int c = 0; c < 256; ++c) {
      const int32_t begin = groups->start[c];
      const int32_t end = groups->start[c + 1];
      groups->start[c] = kept;
      for (int32_t k = begin; k < end; ++k)
        if (groups->rows[k] < limit) groups->rows[kept++] = groups->rows[k];
    }
    groups->start[256] = kept;
    for (int32_t k = kept; k < UNIT_ROW_LIMIT; ++k) groups->rows[k] = 0;
  }
  for (int32_t unit = limit; unit < UNIT_ROW_LIMIT; ++unit) {
    symbolLength[unit] = 0;
    nameLength[unit] = 0;
    dimensionClasses.rankOf[unit] = 0;
  }
  nameLengthsOfLetter.fill(0);
  DimensionClasses& d = dimensionClasses;
  d.count = 0;
  for (int32_t unit = 1; unit < limit; ++unit) {
    const UnitRecord& row = unitRow(unit);
    if (nameLength[unit] < 64)
      nameLengthsOfLetter[static_cast<unsigned char>(lower(row.longName[0]))] |= uint64_t{1} << nameLength[unit];
    int32_t rank = 0;
    while (rank < d.count && !sameSlots(unitRow(d.firstRow[rank]).dimensions, row.dimensions)) ++rank;
    if (rank == d.count) d.firstRow[d.count++] = unit;
    d.rankOf[unit] = rank;
  }
  for (int32_t rank = d.count; rank < DIMENSION_RANK_LIMIT; ++rank) d.firstRow[rank] = 0;
}

void setExactTextLookup(bool used) { exactTextsUsed = used; }

int32_t exactTextCount() { return exactTextsEntered; }

bool enterExactText(int32_t spelling, int32_t unit) {
  if (spelling < 0 || spelling >= EXACT_SPELLING_COUNT || unit < 1 || unit >= rowCount()) return false;
  char text[EXACT_TEXT_ROOM];
  const std::size_t before = spellingLengths[spelling];
  const std::size_t symbol = static_cast<std::size_t>(symbolLength[unit]);
  const std::size_t n = before + symbol;
  if (n > sizeof text) return false;
  std::memcpy(text, spellingText(spelling), before);
  std::memcpy(text + before, unitRow(unit).symbol, symbol);
  ExactText found;
  if (findExactText(text, n, &found)) return true;
  if (exactTextsEntered >= EXACT_TEXT_LIMIT) return false;

  // A reading that rests on a pattern that did not compile is the
  // patterns' to give.
  int32_t rows[UNITS_SHORT_FORM_SIZE];
  const int32_t count = rowsEnding(text, n, rows);
  const int32_t prefix = prefixOfLetter[static_cast<unsigned char>(text[0])];
  for (int32_t i = 0; i < count; ++i)
    if (unitPatternTable[rows[i]].suffixPattern == nullptr || unitPatternTable[rows[i]].wholePattern == nullptr)
      return false;
  if (prefix != 0 && prefixPatternTable[prefix].pattern == nullptr) return false;

  ExactReading readings[UNITS_SHORT_FORM_SIZE];
  const int32_t readingCount = readingsByRows(text, n, rows, count, readings);
  if (readingCount == 0) return false;
  const bool ownAlone = readingCount == 1 && readings[0].unit == unit &&
                        readings[0].prefix == spellingPrefix(spelling) &&
                        readings[0].rank == dimensionClasses.rankOf[unit];
  uint32_t slot = hashText(text, n) & (EXACT_SLOT_COUNT - 1);
  while (exactSlots[slot] != 0) slot = (slot + 1) & (EXACT_SLOT_COUNT - 1);
  exactSlots[slot] = slotOf(spelling, unit, !ownAlone);
  ++exactTextsEntered;
  if (n > longestExactText) longestExactText = n;
  return true;
}

}  // namespace detail
}  // namespace mensuro

using namespace mensuro::detail;

// Compiles each pattern once; a pattern already compiled by an earlier call
// is kept, so calling again neither leaks nor recompiles. Then enters the
// exact texts, from what compiled.
bool unitsInit() {
  const bool allCompiled = compilePatterns();
  enterExactTexts();
  initialised = true;
  return allCompiled;
}

// parseUnits works on the text with its leading and trailing whitespace cut
// off, and hands PCRE only that: "(\s)*" then has nothing to consume at
// either end, so a run before or after the symbol costs one pass of the
// trimming, and no match can run out on it. On the trimmed text each
// pattern gives what it gives on the whole text wherever that match
// finishes, since a symbol holds no whitespace: the suffix match starts
// where the symbol ends the trimmed text, the whole pattern matches exactly
// when the trimmed text is the symbol, and a prefix match starts at its
// first byte.
//
namespace {

// A required unit's dimension as recognition compares it: any (no unit
// required), none (an index outside the catalogue, which no row suits), or
// the rank of its class. sameDimension(id, requiredUnit, true) compares
// every slot, as the dimension classes do: a row suits exactly where its
// class is the required unit's.
constexpr int32_t ANY_RANK = -1;
constexpr int32_t NO_RANK = -2;

int32_t requiredRankOf(int32_t requiredUnit) {
  if (requiredUnit == 0) return ANY_RANK;
  return isValidUnit(requiredUnit, false) ? dimensionClasses.rankOf[requiredUnit] : NO_RANK;
}

bool suits(int32_t id, int32_t requiredRank) {
  return requiredRank == ANY_RANK || dimensionClasses.rankOf[id] == requiredRank;
}

// What a trimmed text reads as by symbol: a prefixed unit (UNITS_OK), a
// unit row with UNITS_BAD_PREFIX, or UNITS_NO_MATCH; the names decide the
// last two.
struct SymbolReading {
  UnitSpec spec;
  int32_t code;
};
const SymbolReading NO_SYMBOL_READING{{defaultUnitSpec.prefix, 0}, UNITS_NO_MATCH};

// The reading of an exact text in the required dimension.
SymbolReading exactSymbolReading(const ExactText& e, const char* trimmed, std::size_t measured, int32_t requiredRank) {
  ExactReading readings[UNITS_SHORT_FORM_SIZE];
  const int32_t count = readingsOf(e, trimmed, measured, readings);
  for (int32_t i = 0; i < count; ++i) {
    const ExactReading& r = readings[i];
    if (requiredRank != ANY_RANK && (r.rank & ~REFUSED) != requiredRank) continue;
    if ((r.rank & REFUSED) == 0) return {{r.prefix, r.unit}, UNITS_OK};
    return {{0, r.unit}, UNITS_BAD_PREFIX};
  }
  return NO_SYMBOL_READING;
}

// The symbol rule through the patterns: a text that is a row's symbol is
// that row, in its own dimension and without one, and no unit in another;
// the whole pattern decides. A row whose suffix pattern did not compile is
// never taken. True where the rule decided, with its reading.
bool symbolRuleReading(const char* trimmed, int length, int32_t requiredRank, SymbolReading* reading) {
  const unsigned char last = static_cast<unsigned char>(trimmed[length - 1]);
  for (int32_t k = byLastChar.start[last]; k < byLastChar.start[last + 1]; ++k) {
    const int32_t id = byLastChar.rows[k];
    if (symbolLength[id] != length || std::memcmp(trimmed, unitRow(id).symbol, static_cast<std::size_t>(length)) != 0)
      continue;
    if (unitPatternTable[id].suffixPattern == nullptr) return false;
    const Match whole = match(unitPatternTable[id].wholePattern, trimmed, length, suffixOffsets);
    if (whole == Match::NOT_FOUND) return false;
    *reading = whole == Match::FOUND && suits(id, requiredRank)
                   ? SymbolReading{{defaultUnitSpec.prefix, id}, UNITS_OK}
                   : NO_SYMBOL_READING;
    return true;
  }
  return false;
}

// The unit scan: the first row, in table order, whose symbol ends the text,
// whose dimension suits and whose suffix pattern matches; 0 for none. Its
// symbol's start in the text is suffixOffsets[0].
int32_t scannedUnit(const char* trimmed, int length, int32_t requiredRank) {
  const unsigned char last = static_cast<unsigned char>(trimmed[length - 1]);
  for (int32_t k = byLastChar.start[last]; k < byLastChar.start[last + 1]; ++k) {
    const int32_t id = byLastChar.rows[k];
    const int32_t n = symbolLength[id];
    if (n > length || std::memcmp(trimmed + length - n, unitRow(id).symbol, static_cast<std::size_t>(n)) != 0)
      continue;
    if (!suits(id, requiredRank)) continue;
    if (match(unitPatternTable[id].suffixPattern, trimmed, length, suffixOffsets) == Match::FOUND) return id;
  }
  return 0;
}

// The reading through the patterns of a trimmed text that is no exact text.
SymbolReading patternSymbolReading(const char* trimmed, int length, int32_t requiredRank) {
  if (length == 0) return NO_SYMBOL_READING;
  SymbolReading byRule;
  if (symbolRuleReading(trimmed, length, requiredRank, &byRule)) return byRule;
  const int32_t unit = scannedUnit(trimmed, length, requiredRank);
  if (unit == 0) return NO_SYMBOL_READING;
  const int unitStart = suffixOffsets[0];

  // Something stands before the symbol, so the whole pattern cannot match:
  // it must be one prefix. A unit that takes no prefix has none before it.
  const int32_t prefix = prefixOfLetter[static_cast<unsigned char>(trimmed[0])];
  if (prefix != 0 && takesPrefixes(unit)) {
    const Match found = match(prefixPatternTable[prefix].pattern, trimmed, length, prefixOffsets);
    if (found == Match::UNFINISHED) return NO_SYMBOL_READING;
    if (found == Match::FOUND && prefixOffsets[1] == unitStart) return {{prefix, unit}, UNITS_OK};
  }
  return {{0, unit}, UNITS_BAD_PREFIX};
}

}  // namespace

// A trimmed text that is one of the exact texts (a prefix spelling and a
// unit symbol) has its result there, as the patterns give it. Every other
// text goes to the patterns: a text that is a row's symbol is that row, or
// no unit where the row's dimension does not suit; otherwise the unit scan
// takes the first row, in table order, whose suffix pattern matches and
// whose dimension suits, and the text must be exactly one prefix symbol
// directly before that symbol.
//
// A suffix pattern can only match when the trimmed text ends with the row's
// symbol; a prefix pattern only when its first byte begins the prefix's
// symbol or another spelling of it (the match then decides); the whole
// pattern only when the trimmed text is the symbol. So pcre_exec is called
// just for those rows: every match that decides the result is still made by
// the library, and the result is the one a match against every row gives.
//
// Only a whitespace run inside the trimmed text still reaches a match, which
// can then run out of the recursion bound. A suffix match that cannot
// finish takes its row no further, as one that does not match; such a text
// is refused in any case (no text that recognises has whitespace inside),
// but which unit a UNITS_BAD_PREFIX result carries can change. A whole or
// prefix match that cannot finish gives (0, 0) and UNITS_NO_MATCH; on the
// trimmed text neither consumes any whitespace.
UnitSpec parseUnits(const char* text, int32_t requiredUnit, int32_t* status) {
  if (status) *status = UNITS_OK;
  if (text == nullptr || !unitsReadable()) {
    if (status) *status = UNITS_NO_MATCH;
    return {defaultUnitSpec.prefix, 0};
  }
  // The text is measured once, then its runs at either end are taken off a
  // block at a time.
  const std::size_t total = std::strlen(text);
  const std::size_t lead = leadingSpace(text, total);
  const char* const trimmed = text + lead;
  const std::size_t measured = withoutTrailingSpace(trimmed, total - lead);
  const int32_t requiredRank = requiredRankOf(requiredUnit);

  SymbolReading reading = NO_SYMBOL_READING;
  if (measured > static_cast<std::size_t>(INT_MAX)) {
    // longer than a match call takes: no match
  } else if (ExactText e; exactTextsUsed && requiredRank != NO_RANK && findExactText(trimmed, measured, &e)) {
    reading = exactSymbolReading(e, trimmed, measured, requiredRank);
  } else {
    reading = patternSymbolReading(trimmed, static_cast<int>(measured), requiredRank);
  }
  if (reading.code == UNITS_OK) return reading.spec;
  return nameOrRefusal(trimmed, measured, requiredUnit, reading.spec, reading.code, status);
}

namespace mensuro {
namespace detail {

namespace {

// What the exact texts give a text in every dimension: its readings by
// symbol, and the names in the other dimensions.
uint64_t exactReadingsByDimension(const ExactText& e, const char* text, std::size_t n, UnitSpec* readings) {
  uint64_t read = 0;
  ExactReading exact[UNITS_SHORT_FORM_SIZE];
  const int32_t count = readingsOf(e, text, n, exact);
  for (int32_t i = 0; i < count; ++i) {
    const ExactReading& r = exact[i];
    if ((r.rank & REFUSED) != 0) continue;
    readings[r.rank] = {r.prefix, r.unit};
    read |= uint64_t{1} << r.rank;
  }
  return readNamesByDimension(text, n, read, readings);
}

// The scan over the rows whose symbol ends a text (candidates, in table
// order) once the symbol rule has not decided it: each dimension's first
// row whose patterns match decides that dimension.
class DimensionScan {
public:
  DimensionScan(const char* text, int length, const int32_t* candidates, int32_t count, UnitSpec* readings,
                bool deferring)
      : text_(text), length_(length), candidates_(candidates), count_(count), readings_(readings),
        deferring_(deferring), prefix_(prefixOfLetter[static_cast<unsigned char>(text[0])]) {}

  // The dimensions read, with each reading in readings; put gets those
  // put off (always none unless deferring).
  uint64_t run(uint64_t* put) {
    named_ = readNamesByDimension(text_, static_cast<std::size_t>(length_), 0, names_);
    for (int32_t c = 0; c < count_; ++c) scanRow(c);
    settlePutOff();
    fillByName();
    *put = put_;
    return read_;
  }

private:
  // The prefix match: not yet made, no prefix, or where it ends.
  static constexpr int PREFIX_UNTRIED = -2;
  static constexpr int NO_PREFIX = -1;

  const char* text_;
  int length_;
  const int32_t* candidates_;
  int32_t count_;
  UnitSpec* readings_;
  bool deferring_;
  int32_t prefix_;
  int prefixEnd_ = PREFIX_UNTRIED;
  UnitSpec names_[DIMENSION_RANK_LIMIT];
  uint64_t named_ = 0;
  // The dimensions read by symbol; those decided, by a reading by symbol or
  // by a match that refers them to their names, whose later rows are not
  // tried; and those put off.
  uint64_t read_ = 0;
  uint64_t decided_ = 0;
  uint64_t put_ = 0;
  int32_t putOff_[UNITS_SHORT_FORM_SIZE];
  int32_t putCount_ = 0;

  // Where the prefix match ends, made once.
  int prefixEnd() {
    if (prefixEnd_ == PREFIX_UNTRIED) {
      prefixEnd_ = NO_PREFIX;
      if (prefix_ != 0 && match(prefixPatternTable[prefix_].pattern, text_, length_, prefixOffsets) == Match::FOUND)
        prefixEnd_ = prefixOffsets[1];
    }
    return prefixEnd_;
  }

  // The suffix match of a row, and where it matches the prefix match: the
  // row decides its dimension, with a reading or for its names.
  void suffixAndPrefix(int32_t id, int32_t rank) {
    if (match(unitPatternTable[id].suffixPattern, text_, length_, suffixOffsets) != Match::FOUND) return;
    const uint64_t bit = uint64_t{1} << rank;
    decided_ |= bit;
    const int unitStart = suffixOffsets[0];
    if (prefixEnd() == unitStart && takesPrefixes(id)) {
      readings_[rank] = {prefix_, id};
      read_ |= bit;
    }
  }

  // A row whose symbol is the whole text decides its dimension by its whole
  // pattern, where that matches or cannot finish. True when it decided.
  bool decidedWhole(int32_t id, int32_t rank) {
    if (symbolLength[id] != length_ || unitPatternTable[id].suffixPattern == nullptr) return false;
    const uint64_t bit = uint64_t{1} << rank;
    const Match whole = match(unitPatternTable[id].wholePattern, text_, length_, suffixOffsets);
    if (whole == Match::FOUND) {
      readings_[rank] = {defaultUnitSpec.prefix, id};
      read_ |= bit;
      decided_ |= bit;
      return true;
    }
    if (whole == Match::UNFINISHED) {
      decided_ |= bit;
      return true;
    }
    return false;
  }

  bool lastOfItsDimension(int32_t c, int32_t rank) const {
    for (int32_t later = c + 1; later < count_; ++later)
      if (dimensionClasses.rankOf[candidates_[later]] == rank) return false;
    return true;
  }

  // A row that is its dimension's last candidate and that no prefix can
  // stand before decides by name, without a match; one that a prefix can
  // stand before is put off where the name gives no reading without a
  // prefix. True when the row was so decided or put off.
  bool decidedWithoutMatch(int32_t c, int32_t id, int32_t rank) {
    const int32_t symbol = symbolLength[id];
    if (symbol >= length_ || !lastOfItsDimension(c, rank)) return false;
    const uint64_t bit = uint64_t{1} << rank;
    if (!takesPrefixes(id) || !prefixCanEndAt(text_, length_, prefix_, length_ - symbol)) {
      decided_ |= bit;
      return true;
    }
    if (deferring_ && !((named_ & bit) != 0 && names_[rank].prefix == 0)) {
      decided_ |= bit;
      put_ |= bit;
      putOff_[putCount_++] = id;
      return true;
    }
    return false;
  }

  void scanRow(int32_t c) {
    const int32_t id = candidates_[c];
    const int32_t rank = dimensionClasses.rankOf[id];
    if ((decided_ & (uint64_t{1} << rank)) != 0) return;
    if (decidedWhole(id, rank) || decidedWithoutMatch(c, id, rank)) return;
    suffixAndPrefix(id, rank);
  }

  // Nothing put off where the text has no reading without a prefix: those
  // put off are then the readings it has. Each was its dimension's last
  // candidate, so that reading them now changes no other.
  void settlePutOff() {
    if (put_ == 0) return;
    bool withoutPrefix = false;
    for (uint64_t r = read_; r != 0; r &= r - 1) withoutPrefix = withoutPrefix || readings_[__builtin_ctzll(r)].prefix == 0;
    for (uint64_t r = named_ & ~read_ & ~put_; r != 0; r &= r - 1)
      withoutPrefix = withoutPrefix || names_[__builtin_ctzll(r)].prefix == 0;
    if (withoutPrefix) return;
    for (int32_t i = 0; i < putCount_; ++i) suffixAndPrefix(putOff_[i], dimensionClasses.rankOf[putOff_[i]]);
    put_ = 0;
  }

  // The other dimensions by name.
  void fillByName() {
    for (uint64_t open = named_ & ~read_ & ~put_; open != 0; open &= open - 1) {
      const int32_t rank = __builtin_ctzll(open);
      readings_[rank] = names_[rank];
      read_ |= uint64_t{1} << rank;
    }
  }
};

}  // namespace

// The scan of parseUnits, once for every dimension: the rows whose symbol
// ends the text are met in table order, and each dimension's first such row
// whose patterns match decides that dimension, by the same matches as
// parseUnits with a required unit of it. The prefix match depends on the
// text alone, so it is made once. A row that is its dimension's last
// candidate and that no prefix can stand before (the text before its symbol
// is no prefix spelling) decides by name whatever its suffix match gives, so
// neither match is made. Every dimension left without a reading by symbol
// reads the text by name, as parseUnits' fallback does.
uint64_t parseUnitsByDimension(const char* text, std::size_t n, UnitSpec* readings, uint64_t* deferred) {
  if (deferred != nullptr) *deferred = 0;
  if (!unitsReadable() || n == 0 || n > static_cast<std::size_t>(INT_MAX)) return 0;
  const int length = static_cast<int>(n);

  if (exactTextsUsed)
    if (ExactText e; findExactText(text, n, &e)) return exactReadingsByDimension(e, text, n, readings);

  // The rows whose symbol ends the text, in table order.
  int32_t candidates[UNITS_SHORT_FORM_SIZE];
  const int32_t count = rowsEnding(text, n, candidates);

  // The symbol rule: a text that is a row's symbol reads as that row in its
  // dimension and by name in the others.
  for (int32_t c = 0; c < count; ++c) {
    const int32_t id = candidates[c];
    if (symbolLength[id] != length) continue;
    if (unitPatternTable[id].suffixPattern == nullptr) break;
    const Match whole = match(unitPatternTable[id].wholePattern, text, length, suffixOffsets);
    if (whole == Match::FOUND) {
      const int32_t rank = dimensionClasses.rankOf[id];
      readings[rank] = {defaultUnitSpec.prefix, id};
      return readNamesByDimension(text, n, uint64_t{1} << rank, readings);
    }
    if (whole == Match::UNFINISHED) return readNamesByDimension(text, n, 0, readings);
    break;
  }

  DimensionScan scan(text, length, candidates, count, readings, deferred != nullptr);
  uint64_t put = 0;
  const uint64_t read = scan.run(&put);
  if (deferred != nullptr) *deferred = put;
  return read;
}

}  // namespace detail
}  // namespace mensuro
