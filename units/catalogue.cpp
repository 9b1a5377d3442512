// SPDX-License-Identifier: MIT
// The unit and prefix catalogues: their one definition in the library
// (expanded from the lines of units/rows.h), the units' and aliases'
// definitions as text, what the build checks in them, and everything
// the compiler derives from them for recognition and the name reading (the
// pattern texts, the indices by character). Only this source sees the rows
// as constants, so whatever needs them in a constant expression lives here;
// the rest of the library and every program read the one copy defined here.
//
// The checks: the rows and the counts of units.h agree, no symbol appears
// twice, every unit and alias has a definition and a source, every symbol stands for itself in a
// pattern and ends in a letter (a digit after a unit word is an exponent),
// the reserved dimension slot is 0, and the formatting sizes that units.h
// promises hold every prefixed unit. A row that breaks one of these stops
// the build here, before any test runs.
#include "units/units.h"
#include "units/patterns.h"
#include "units/rows.h"

#include <array>

using namespace mensuro::detail;

// Row i is the unit with index i, row 0 the NONE unit.
#define MENSURO_UNIT_RECORD(symbol, longName, siExpression, factor, offset, dimensions, ...) \
  {UNIT_##symbol, #symbol, longName, siExpression, factor, offset, MENSURO_DIMENSIONS dimensions},
constexpr UnitRecord unitTable[] = {
  {UNIT_NONE, "\" \"", "NONE", "\" \"", 0.0, 0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  MENSURO_UNIT_ROWS(MENSURO_UNIT_RECORD)
};
#undef MENSURO_UNIT_RECORD

// Row i is the prefix with index i, row 0 no prefix.
#define MENSURO_PREFIX_RECORD(name, symbol, longName, factor, ...) {PREFIX_##name, symbol, longName, factor},
constexpr PrefixRecord prefixTable[] = {
  {PREFIX_NONE, "Err", "NONE", 1.0},
  MENSURO_PREFIX_ROWS(MENSURO_PREFIX_RECORD)
};
#undef MENSURO_PREFIX_RECORD

int32_t prefixCount() { return PREFIX_COUNT; }

namespace {

// The definitions and their sources, each list's texts one block of
// NUL-terminated texts in row order from row 1 on, and where each begins:
// no pointer a load-time relocation would have to set.
#define MENSURO_UNIT_DEFINITION(symbol, longName, siExpression, factor, offset, dimensions, displayName, utf8, \
                                utf8Row, spelling, spellingRow, compoundSpelling, definition, source)       \
  definition "\0"
#define MENSURO_UNIT_SOURCE(symbol, longName, siExpression, factor, offset, dimensions, displayName, utf8, utf8Row, \
                            spelling, spellingRow, compoundSpelling, definition, source)                           \
  source "\0"
#define MENSURO_ALIAS_DEFINITION(name, symbol, prefixable, factors, number, displayName, definition, source) \
  definition "\0"
#define MENSURO_ALIAS_SOURCE(name, symbol, prefixable, factors, number, displayName, definition, source) source "\0"
constexpr char unitDefinitionTexts[] = MENSURO_UNIT_ROWS(MENSURO_UNIT_DEFINITION);
constexpr char unitSourceTexts[] = MENSURO_UNIT_ROWS(MENSURO_UNIT_SOURCE);
constexpr char aliasDefinitionTexts[] = MENSURO_ALIAS_ROWS(MENSURO_ALIAS_DEFINITION);
constexpr char aliasSourceTexts[] = MENSURO_ALIAS_ROWS(MENSURO_ALIAS_SOURCE);
#undef MENSURO_UNIT_DEFINITION
#undef MENSURO_UNIT_SOURCE
#undef MENSURO_ALIAS_DEFINITION
#undef MENSURO_ALIAS_SOURCE

// Where the text of each row begins in a block of rows - 1 texts (row 0
// has none); -1 for row 0, and for every row where the block holds another
// number of texts, which the checks below refuse.
template <int32_t ROWS, std::size_t N>
constexpr std::array<int32_t, ROWS> textStarts(const char (&block)[N]) {
  std::array<int32_t, ROWS> starts{};
  starts[0] = -1;
  int32_t row = 1;
  int32_t begin = 0;
  for (int32_t i = 0; i + 1 < static_cast<int32_t>(N); ++i) {
    if (block[i] != '\0') continue;
    if (row < ROWS) starts[row] = begin;
    ++row;
    begin = i + 1;
  }
  if (row != ROWS)
    for (int32_t& start : starts) start = -1;
  return starts;
}

// True when every row past row 0 has a text, none of them empty.
template <int32_t ROWS, std::size_t N>
constexpr bool everyRowHasText(const std::array<int32_t, ROWS>& starts, const char (&block)[N]) {
  for (int32_t row = 1; row < ROWS; ++row)
    if (starts[row] < 0 || block[starts[row]] == '\0') return false;
  return true;
}

constexpr std::array<int32_t, UNIT_COUNT> unitDefinitionStart = textStarts<UNIT_COUNT>(unitDefinitionTexts);
constexpr std::array<int32_t, UNIT_COUNT> unitSourceStart = textStarts<UNIT_COUNT>(unitSourceTexts);
constexpr std::array<int32_t, ALIAS_COUNT> aliasDefinitionStart = textStarts<ALIAS_COUNT>(aliasDefinitionTexts);
constexpr std::array<int32_t, ALIAS_COUNT> aliasSourceStart = textStarts<ALIAS_COUNT>(aliasSourceTexts);
static_assert(everyRowHasText<UNIT_COUNT>(unitDefinitionStart, unitDefinitionTexts), "a unit without a definition");
static_assert(everyRowHasText<UNIT_COUNT>(unitSourceStart, unitSourceTexts), "a unit without its definition's source");
static_assert(everyRowHasText<ALIAS_COUNT>(aliasDefinitionStart, aliasDefinitionTexts), "an alias without a definition");
static_assert(everyRowHasText<ALIAS_COUNT>(aliasSourceStart, aliasSourceTexts), "an alias without its definition's source");

}  // namespace

const char* unitDefinition(int32_t unit) {
  return unit > 0 && unit < UNIT_COUNT ? unitDefinitionTexts + unitDefinitionStart[unit] : nullptr;
}

const char* unitDefinitionSource(int32_t unit) {
  return unit > 0 && unit < UNIT_COUNT ? unitSourceTexts + unitSourceStart[unit] : nullptr;
}

const char* aliasDefinition(int32_t alias) {
  return alias > 0 && alias < ALIAS_COUNT ? aliasDefinitionTexts + aliasDefinitionStart[alias] : nullptr;
}

const char* aliasDefinitionSource(int32_t alias) {
  return alias > 0 && alias < ALIAS_COUNT ? aliasSourceTexts + aliasSourceStart[alias] : nullptr;
}

namespace {

// The characters a unit symbol may hold: recognition puts symbols into its
// patterns as they are, where these match only themselves.
constexpr bool isSymbolCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr bool unitSymbolsAreDistinct() {
  for (int32_t i = 1; i < UNIT_COUNT; ++i)
    for (int32_t j = 1; j < i; ++j)
      if (sameText(unitTable[i].symbol, unitTable[j].symbol)) return false;
  return true;
}

constexpr bool prefixSymbolsAreDistinct() {
  for (int32_t i = 1; i < PREFIX_COUNT; ++i)
    for (int32_t j = 1; j < i; ++j)
      if (sameText(prefixTable[i].symbol, prefixTable[j].symbol)) return false;
  return true;
}

constexpr bool unitSymbolsStandForThemselves() {
  for (int32_t i = 1; i < UNIT_COUNT; ++i) {
    const char* s = unitTable[i].symbol;
    if (*s == '\0') return false;
    for (; *s != '\0'; ++s)
      if (!isSymbolCharacter(*s)) return false;
  }
  return true;
}

constexpr bool prefixSymbolsAreOneLetter() {
  for (int32_t i = 1; i < PREFIX_COUNT; ++i)
    if (textLength(prefixTable[i].symbol) != 1 || !isSymbolCharacter(prefixTable[i].symbol[0])) return false;
  return true;
}

constexpr bool unitSymbolsEndInLetters() {
  for (int32_t i = 1; i < UNIT_COUNT; ++i) {
    const char* s = unitTable[i].symbol;
    const char last = s[textLength(s) - 1];
    if (last >= '0' && last <= '9') return false;
  }
  return true;
}

constexpr bool reservedSlotIsZero() {
  for (int32_t i = 0; i < UNIT_COUNT; ++i)
    if (unitTable[i].dimensions[DIMENSION_RESERVED] != 0) return false;
  return true;
}

// The longest prefixed form, prefix text and unit text together, with its NUL.
constexpr int32_t longestForm(bool longForm) {
  int32_t unitLength = 0, prefixLength = 0;
  for (int32_t i = 1; i < UNIT_COUNT; ++i) {
    const int32_t n = textLength(longForm ? unitTable[i].longName : unitTable[i].symbol);
    if (n > unitLength) unitLength = n;
  }
  for (int32_t i = 1; i < PREFIX_COUNT; ++i) {
    const int32_t n = textLength(longForm ? prefixTable[i].longName : prefixTable[i].symbol);
    if (n > prefixLength) prefixLength = n;
  }
  return prefixLength + unitLength + 1;
}

}  // namespace

static_assert(sizeof unitTable / sizeof unitTable[0] == UNIT_COUNT,
              "unitTable's rows and UNIT_COUNT in units.h disagree: a row appended goes with UNIT_COUNT + 1");
static_assert(sizeof prefixTable / sizeof prefixTable[0] == PREFIX_COUNT,
              "prefixTable's rows and PREFIX_COUNT in units.h disagree: a row appended goes with PREFIX_COUNT + 1");
static_assert(unitSymbolsAreDistinct(), "two rows of unitTable with the same symbol");
static_assert(prefixSymbolsAreDistinct(), "two rows of prefixTable with the same symbol");
static_assert(unitSymbolsStandForThemselves(), "a unit symbol empty or with a character other than A-Z, a-z, 0-9");
static_assert(prefixSymbolsAreOneLetter(), "a prefix symbol that is not one ASCII letter");
static_assert(unitSymbolsEndInLetters(), "a unit symbol that ends in a digit, which a compound reads as an exponent");
static_assert(reservedSlotIsZero(),
              "a row with an exponent in DIMENSION_RESERVED: name the slot's quantity in DimensionSlot (units.h) and "
              "decide, in sameDimension and isDimensionless (units/conversion.cpp, baseSlots and angleSlots) and "
              "convertCompound (units/compound.cpp, comparedSlots), how it counts before giving it a value");
static_assert(longestForm(false) <= UNITS_SHORT_FORM_SIZE, "a prefixed short form longer than UNITS_SHORT_FORM_SIZE holds");
static_assert(longestForm(true) <= UNITS_LONG_FORM_SIZE, "a prefixed long form longer than UNITS_LONG_FORM_SIZE holds");

// What recognition and the name reading find their rows by, built by the
// compiler from the rows above.
namespace mensuro {
namespace detail {
namespace {

// Appends text at out[n], keeping out NUL-terminated.
constexpr void append(char* out, int32_t& n, const char* text) {
  while (*text != '\0') out[n++] = *text++;
  out[n] = '\0';
}

// Appends a byte as the pattern escape "\xHH", so that the patterns stay ASCII.
constexpr void appendByteEscape(char* out, int32_t& n, char byte) {
  const char digits[] = "0123456789ABCDEF";
  const unsigned char b = static_cast<unsigned char>(byte);
  const char escape[] = {'\\', 'x', digits[b >> 4], digits[b & 15], '\0'};
  append(out, n, escape);
}

// Each pattern text built by the rule in a buffer of its own, as a step
// of the build: only the packed block below is kept in the library.
struct BuiltPatternTexts {
  char suffix[UNIT_COUNT][144];
  char whole[UNIT_COUNT][96];
  char prefix[PREFIX_COUNT][96];
};

constexpr BuiltPatternTexts buildPatternTexts() {
  BuiltPatternTexts texts{};
  for (int32_t id = 0; id < UNIT_COUNT; ++id) {
    int32_t n = 0;
    append(texts.suffix[id], n, unitTable[id].symbol);
    append(texts.suffix[id], n, "(\\s)*$");
    n = 0;
    append(texts.whole[id], n, "^(\\s)*");
    append(texts.whole[id], n, unitTable[id].symbol);
    append(texts.whole[id], n, "(\\s)*$");
  }
  for (int32_t id = 0; id < PREFIX_COUNT; ++id) {
    char* text = texts.prefix[id];
    int32_t n = 0;
    append(text, n, "^(\\s)*");
    bool spelled = false;
    for (const PrefixSpelling& spelling : prefixSpellingTable) spelled = spelled || spelling.id == id;
    if (!spelled) {
      append(text, n, prefixTable[id].symbol);
      continue;
    }
    append(text, n, "(?:");
    append(text, n, prefixTable[id].symbol);
    for (const PrefixSpelling& spelling : prefixSpellingTable) {
      if (spelling.id != id) continue;
      append(text, n, "|");
      for (const char* c = spelling.text; *c != '\0'; ++c) appendByteEscape(text, n, *c);
    }
    append(text, n, ")");
  }
  return texts;
}

// The bytes of every pattern text with its NUL.
constexpr int32_t PATTERN_TEXT_BYTES = [] {
  const BuiltPatternTexts texts = buildPatternTexts();
  int32_t bytes = 0;
  for (int32_t id = 0; id < UNIT_COUNT; ++id) bytes += textLength(texts.suffix[id]) + textLength(texts.whole[id]) + 2;
  for (int32_t id = 0; id < PREFIX_COUNT; ++id) bytes += textLength(texts.prefix[id]) + 1;
  return bytes;
}();

// The pattern texts packed one after another, and where each begins.
struct PatternTexts {
  char bytes[PATTERN_TEXT_BYTES];
  int32_t suffix[UNIT_COUNT];
  int32_t whole[UNIT_COUNT];
  int32_t prefix[PREFIX_COUNT];
};

constexpr PatternTexts packPatternTexts() {
  const BuiltPatternTexts texts = buildPatternTexts();
  PatternTexts packed{};
  int32_t n = 0;
  auto put = [&packed, &n](const char* text) {
    const int32_t begin = n;
    append(packed.bytes, n, text);
    ++n;  // past the NUL append wrote
    return begin;
  };
  for (int32_t id = 0; id < UNIT_COUNT; ++id) {
    packed.suffix[id] = put(texts.suffix[id]);
    packed.whole[id] = put(texts.whole[id]);
  }
  for (int32_t id = 0; id < PREFIX_COUNT; ++id) packed.prefix[id] = put(texts.prefix[id]);
  return packed;
}

constexpr PatternTexts patternTexts = packPatternTexts();

// The rule, seen on rows whose symbols are known.
constexpr const char* packedText(int32_t begin) { return &patternTexts.bytes[begin]; }
static_assert(sameText(packedText(patternTexts.suffix[1]), R"(Ang(\s)*$)"), "unit suffix pattern");
static_assert(sameText(packedText(patternTexts.whole[1]), R"(^(\s)*Ang(\s)*$)"), "unit whole pattern");
static_assert(sameText(packedText(patternTexts.prefix[8]), R"(^(\s)*k)"), "prefix pattern");
static_assert(sameText(packedText(patternTexts.prefix[16]), R"(^(\s)*(?:u|\xC2\xB5|\xCE\xBC))"), "prefix with spellings");

template <typename Row, std::size_t N>
constexpr std::array<Row, N> rowsOfIds() {
  std::array<Row, N> rows{};
  for (int32_t id = 0; id < static_cast<int32_t>(N); ++id) rows[id].id = id;
  return rows;
}

}  // namespace

// Compiled and studied by unitsInit. The rows' texts point into the packed
// block: they are set when the library is loaded, by the loop below rather
// than by a load-time relocation for every pointer (24 bytes each in the
// library's file), and are there before any code of a program runs.
// Zero until the library is loaded, like every defined unit's row: only
// the catalogue's rows are then written, so that the rows for the units a
// program may define take no memory until it defines them.
std::array<UnitPattern, UNIT_ROW_LIMIT> unitPatternTable;
std::array<PrefixPattern, PREFIX_COUNT> prefixPatternTable = rowsOfIds<PrefixPattern, PREFIX_COUNT>();

namespace {
bool patternRowsSet = false;
}  // namespace

// Once: when the library is loaded, or earlier where a program's own
// initialiser defines units before that.
void setPatternRows() {
  if (patternRowsSet) return;
  patternRowsSet = true;
  for (int32_t id = 0; id < UNIT_COUNT; ++id) {
    unitPatternTable[id].id = id;
    unitPatternTable[id].suffixText = packedText(patternTexts.suffix[id]);
    unitPatternTable[id].wholeText = packedText(patternTexts.whole[id]);
  }
  for (int32_t id = 0; id < PREFIX_COUNT; ++id) prefixPatternTable[id].text = packedText(patternTexts.prefix[id]);
}

namespace {

[[maybe_unused]] const bool patternTextsSet = [] {
  setPatternRows();
  return true;
}();

}  // namespace

namespace {

constexpr std::array<int32_t, UNIT_ROW_LIMIT> catalogueSymbolLength = [] {
  std::array<int32_t, UNIT_ROW_LIMIT> lengths{};
  for (int32_t id = 1; id < UNIT_COUNT; ++id) lengths[id] = textLength(unitTable[id].symbol);
  return lengths;
}();

constexpr UnitGroups catalogueByLastChar = groupUnits([](int32_t id) {
  return static_cast<unsigned char>(unitTable[id].symbol[textLength(unitTable[id].symbol) - 1]);
});

constexpr UnitGroups catalogueByFirstLetter = groupUnits([](int32_t unit) {
  return static_cast<unsigned char>(lower(unitTable[unit].longName[0]));
});

constexpr std::array<int32_t, UNIT_ROW_LIMIT> catalogueNameLength = [] {
  std::array<int32_t, UNIT_ROW_LIMIT> lengths{};
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) lengths[unit] = textLength(unitTable[unit].longName);
  return lengths;
}();

constexpr std::array<uint64_t, 256> catalogueNameLengthsOfLetter = [] {
  std::array<uint64_t, 256> masks{};
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit)
    masks[static_cast<unsigned char>(lower(unitTable[unit].longName[0]))] |= uint64_t{1} << catalogueNameLength[unit];
  return masks;
}();
static_assert(longestForm(true) < 64, "a long name too long for the bits of nameLengthsOfLetter");

}  // namespace

constexpr std::array<int32_t, 256> prefixOfLetter = [] {
  std::array<int32_t, 256> prefixes{};
  for (int32_t id = PREFIX_COUNT - 1; id >= 1; --id)
    prefixes[static_cast<unsigned char>(prefixTable[id].symbol[0])] = id;
  for (const PrefixSpelling& spelling : prefixSpellingTable)
    prefixes[static_cast<unsigned char>(spelling.text[0])] = spelling.id;
  return prefixes;
}();

// The indices recognition and the name reading scan: the catalogue's until
// a program defines units. Initialised as constants, so that they are in
// place before any code runs.
std::array<int32_t, UNIT_ROW_LIMIT> symbolLength = catalogueSymbolLength;
UnitGroups byLastChar = catalogueByLastChar;
UnitGroups byFirstLetter = catalogueByFirstLetter;
std::array<int32_t, UNIT_ROW_LIMIT> nameLength = catalogueNameLength;
std::array<uint64_t, 256> nameLengthsOfLetter = catalogueNameLengthsOfLetter;

namespace {

constexpr DimensionClasses catalogueDimensionClasses = [] {
  DimensionClasses d{};
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    int32_t rank = 0;
    while (rank < d.count && !sameSlots(unitTable[d.firstRow[rank]].dimensions, unitTable[unit].dimensions)) ++rank;
    if (rank == d.count) d.firstRow[d.count++] = unit;
    d.rankOf[unit] = rank;
  }
  return d;
}();
static_assert(catalogueDimensionClasses.count == DIMENSION_COUNT,
              "DIMENSION_COUNT in units/patterns.h is not the number of the rows' distinct dimensions");

}  // namespace

DimensionClasses dimensionClasses = catalogueDimensionClasses;

}  // namespace detail
}  // namespace mensuro
