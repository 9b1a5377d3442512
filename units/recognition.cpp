// SPDX-License-Identifier: MIT
// Recognition of unit text: a prefix symbol, a unit symbol and optional
// whitespace, matched with PCRE against two pattern tables that run parallel
// to the catalogues.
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
#include "units/names.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstring>

#include <pcre.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mensuro {
namespace detail {
namespace {

// The latest compile's and study's error, filled in by the library.
const char* compileError = nullptr;
int compileErrorOffset = 0;

// Start and end of the latest successful match land in elements 0 and 1.
constexpr int OFFSET_COUNT = 30;
int suffixOffsets[OFFSET_COUNT];
int prefixOffsets[OFFSET_COUNT];

// The one JIT stack that every match with JIT code runs on, allocated by
// unitsInit; null where the library has no JIT.
pcre_jit_stack* jitStack = nullptr;

// The path chosen with setMatchPath; unitsInit applies it to what it studies.
MatchPath chosenPath = MatchPath::JIT;

// What a pattern whose study failed hands pcre_exec: the recursion bound alone.
pcre_extra interpreterOnly = [] {
  pcre_extra extra{};
  extra.flags = PCRE_EXTRA_MATCH_LIMIT_RECURSION;
  extra.match_limit_recursion = UNITS_MATCH_RECURSION_LIMIT;
  return extra;
}();

pcre* compile(const char* text) {
  return pcre_compile(text, PCRE_DOLLAR_ENDONLY, &compileError, &compileErrorOffset, nullptr);
}

// Whether this pattern runs its JIT code: it has some, and the JIT path is
// chosen. pcre_exec runs the JIT code exactly when the flag is set.
void applyPath(pcre_extra* extra) {
  if (extra == &interpreterOnly) return;
  if (chosenPath == MatchPath::JIT && extra->executable_jit != nullptr)
    extra->flags |= PCRE_EXTRA_EXECUTABLE_JIT;
  else
    extra->flags &= ~static_cast<unsigned long>(PCRE_EXTRA_EXECUTABLE_JIT);
}

// Studies a compiled pattern, with its JIT code where the library can make
// it. Every match under the interpreter keeps the recursion bound; the JIT
// code runs on the one JIT stack instead, whose size bounds it.
pcre_extra* study(const pcre* pattern) {
  const int options = jitStack != nullptr ? PCRE_STUDY_JIT_COMPILE | PCRE_STUDY_EXTRA_NEEDED
                                          : PCRE_STUDY_EXTRA_NEEDED;
  pcre_extra* extra = pcre_study(pattern, options, &compileError);
  if (extra == nullptr) return &interpreterOnly;
  extra->flags |= PCRE_EXTRA_MATCH_LIMIT_RECURSION;
  extra->match_limit_recursion = UNITS_MATCH_RECURSION_LIMIT;
  if (extra->executable_jit != nullptr) pcre_assign_jit_stack(extra, nullptr, jitStack);
  applyPath(extra);
  return extra;
}

// How one match call ended.
enum class Match { FOUND, NOT_FOUND, UNFINISHED };

// One match over the whole text from offset 0. A null pattern never matches;
// a call that fails other than by not matching (the JIT stack or the
// recursion bound ran out) could not finish.
Match match(const pcre* pattern, const pcre_extra* extra, const char* text, int length, int* offsets) {
  if (pattern == nullptr) return Match::NOT_FOUND;
  const int result = pcre_exec(pattern, extra, text, length, 0, 0, offsets, OFFSET_COUNT);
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

}  // namespace

UnitMatchData unitMatchData[UNIT_COUNT];
pcre_extra* prefixMatchData[PREFIX_COUNT];

void setMatchPath(MatchPath path) {
  chosenPath = path;
  for (int32_t id = 1; id < UNIT_COUNT; ++id) {
    if (unitMatchData[id].suffix) applyPath(unitMatchData[id].suffix);
    if (unitMatchData[id].whole) applyPath(unitMatchData[id].whole);
  }
  for (int32_t id = 1; id < PREFIX_COUNT; ++id)
    if (prefixMatchData[id]) applyPath(prefixMatchData[id]);
}

bool matchesRunJitCode() {
  if (chosenPath != MatchPath::JIT) return false;
  bool any = false;
  auto runsJit = [&any](const pcre_extra* extra) {
    if (extra == nullptr) return true;  // never compiled, never matched
    any = true;
    return (extra->flags & PCRE_EXTRA_EXECUTABLE_JIT) != 0;
  };
  for (int32_t id = 1; id < UNIT_COUNT; ++id)
    if (!runsJit(unitMatchData[id].suffix) || !runsJit(unitMatchData[id].whole)) return false;
  for (int32_t id = 1; id < PREFIX_COUNT; ++id)
    if (!runsJit(prefixMatchData[id])) return false;
  return any;
}

}  // namespace detail
}  // namespace mensuro

using namespace mensuro::detail;

// Compiles and studies each pattern once; a pattern already compiled by an
// earlier call is kept, so calling again neither leaks nor recompiles.
bool unitsInit() {
  int hasJit = 0;
  if (jitStack == nullptr && pcre_config(PCRE_CONFIG_JIT, &hasJit) == 0 && hasJit)
    jitStack = pcre_jit_stack_alloc(UNITS_JIT_STACK_START, UNITS_JIT_STACK_SIZE);
  bool allCompiled = true;
  for (UnitPattern& row : unitPatternTable) {
    if (row.id == 0) continue;
    UnitMatchData& data = unitMatchData[row.id];
    if (row.suffixPattern == nullptr) row.suffixPattern = compile(row.suffixText);
    if (row.wholePattern == nullptr) row.wholePattern = compile(row.wholeText);
    if (row.suffixPattern != nullptr && data.suffix == nullptr) data.suffix = study(row.suffixPattern);
    if (row.wholePattern != nullptr && data.whole == nullptr) data.whole = study(row.wholePattern);
    allCompiled = allCompiled && row.suffixPattern != nullptr && row.wholePattern != nullptr;
  }
  for (PrefixPattern& row : prefixPatternTable) {
    if (row.id == 0) continue;
    if (row.pattern == nullptr) row.pattern = compile(row.text);
    if (row.pattern != nullptr && prefixMatchData[row.id] == nullptr) prefixMatchData[row.id] = study(row.pattern);
    allCompiled = allCompiled && row.pattern != nullptr;
  }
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
// The unit scan takes the first row, in table order, whose suffix pattern
// matches and whose dimension suits; then the text must be that symbol alone
// or exactly one prefix symbol directly before it.
//
// A suffix pattern can only match when the trimmed text ends with the row's
// symbol; a prefix pattern only when its first byte begins the prefix's
// symbol or another spelling of it (the match then decides); the whole
// pattern only when the trimmed text is the symbol. So pcre_exec is called
// just for those rows: every match that decides the result is still made by
// the library, and the result is the one a match against every row gives.
//
// Only a whitespace run inside the trimmed text still reaches a match, which
// can then run out of the JIT stack or the recursion bound. A suffix match
// that cannot finish takes its row no further, as one that does not match;
// such a text is refused in any case (no text that recognises has
// whitespace inside), but which unit a UNITS_BAD_PREFIX result carries can
// change. A whole or prefix match that cannot finish gives (0, 0) and
// UNITS_NO_MATCH; on the trimmed text neither consumes any whitespace.
UnitSpec parseUnits(const char* text, int32_t requiredUnit, int32_t* status) {
  if (status) *status = UNITS_OK;
  if (text == nullptr) {
    if (status) *status = UNITS_NO_MATCH;
    return {defaultUnitSpec.prefix, 0};
  }
  // The text is measured once, then its runs at either end are taken off a
  // block at a time.
  const std::size_t total = std::strlen(text);
  const std::size_t lead = leadingSpace(text, total);
  const char* const trimmed = text + lead;
  const std::size_t measured = withoutTrailingSpace(trimmed, total - lead);
  // No unit of the required dimension ends the text, or a match could not
  // finish on it.
  auto noMatch = [trimmed, measured, requiredUnit, status]() -> UnitSpec {
    return nameOrRefusal(trimmed, measured, requiredUnit, {defaultUnitSpec.prefix, 0}, UNITS_NO_MATCH, status);
  };
  if (measured > static_cast<std::size_t>(INT_MAX)) return noMatch();  // longer than a match call takes
  const int length = static_cast<int>(measured);
  const unsigned char last = length > 0 ? static_cast<unsigned char>(trimmed[length - 1]) : 0;

  int32_t unit = 0;
  for (int32_t k = byLastChar.start[last]; k < byLastChar.start[last + 1] && length > 0; ++k) {
    const int32_t id = byLastChar.rows[k];
    const int32_t n = symbolLength[id];
    if (n > length || std::memcmp(trimmed + length - n, unitTable[id].symbol, static_cast<std::size_t>(n)) != 0)
      continue;
    if (requiredUnit != 0 && !sameDimension(id, requiredUnit, true)) continue;
    if (n == length && unitPatternTable[id].suffixPattern != nullptr) {
      // The symbol alone: the whole pattern decides, and where it matches
      // the row's suffix pattern matches too. Its offsets are not needed.
      const Match whole = match(unitPatternTable[id].wholePattern, unitMatchData[id].whole, trimmed, length,
                                suffixOffsets);
      if (whole == Match::FOUND) return {defaultUnitSpec.prefix, id};
      if (whole == Match::UNFINISHED) return noMatch();
    }
    if (match(unitPatternTable[id].suffixPattern, unitMatchData[id].suffix, trimmed, length, suffixOffsets) ==
        Match::FOUND) {
      unit = id;
      break;
    }
  }
  if (unit == 0) return noMatch();
  const int unitStart = suffixOffsets[0];

  // Something stands before the symbol, so the whole pattern cannot match:
  // it must be one prefix.
  const int32_t prefix = prefixOfLetter[static_cast<unsigned char>(trimmed[0])];
  if (prefix != 0) {
    const Match found = match(prefixPatternTable[prefix].pattern, prefixMatchData[prefix], trimmed, length,
                              prefixOffsets);
    if (found == Match::UNFINISHED) return noMatch();
    if (found == Match::FOUND && prefixOffsets[1] == unitStart) return {prefix, unit};
  }

  return nameOrRefusal(trimmed, measured, requiredUnit, {0, unit}, UNITS_BAD_PREFIX, status);
}
