// SPDX-License-Identifier: MIT
// Recognition of unit text: a prefix symbol, a unit symbol and optional
// whitespace, matched with PCRE against two pattern tables that run parallel
// to the catalogues.
//
// Every row of the pattern tables is built from the symbol of the catalogue
// row with the same index:
//   suffix  symbol "(\s)*$"           the text ends with the symbol
//   whole   "^(\s)*" symbol "(\s)*$"  the text is the symbol alone
//   prefix  "^(\s)*" symbol           the text begins with the prefix symbol
// A prefix with other spellings (prefixSpellingTable) matches each of them
// where it matches its symbol: "^(\s)*(?:" symbol "|" spelling ... ")".
// Row 0 of each table is never compiled or matched.
#include "units/patterns.h"
#include "units/names.h"

#include <climits>
#include <cstddef>
#include <cstring>

#include <pcre.h>

UnitPattern unitPatternTable[UNIT_COUNT] = {
  //id  suffix   whole    suffixText                wholeText
  {  0, nullptr, nullptr, "\" \"(\\s)*$",     "^(\\s)*\" \"(\\s)*$"},
  {  1, nullptr, nullptr, R"(Ang(\s)*$)",     R"(^(\s)*Ang(\s)*$)"},
  {  2, nullptr, nullptr, R"(A(\s)*$)",       R"(^(\s)*A(\s)*$)"},
  {  3, nullptr, nullptr, R"(Bq(\s)*$)",      R"(^(\s)*Bq(\s)*$)"},
  {  4, nullptr, nullptr, R"(Btu(\s)*$)",     R"(^(\s)*Btu(\s)*$)"},
  {  5, nullptr, nullptr, R"(C(\s)*$)",       R"(^(\s)*C(\s)*$)"},
  {  6, nullptr, nullptr, R"(Ci(\s)*$)",      R"(^(\s)*Ci(\s)*$)"},
  {  7, nullptr, nullptr, R"(F(\s)*$)",       R"(^(\s)*F(\s)*$)"},
  {  8, nullptr, nullptr, R"(Fdy(\s)*$)",     R"(^(\s)*Fdy(\s)*$)"},
  {  9, nullptr, nullptr, R"(Gy(\s)*$)",      R"(^(\s)*Gy(\s)*$)"},
  { 10, nullptr, nullptr, R"(H(\s)*$)",       R"(^(\s)*H(\s)*$)"},
  { 11, nullptr, nullptr, R"(Hz(\s)*$)",      R"(^(\s)*Hz(\s)*$)"},
  { 12, nullptr, nullptr, R"(J(\s)*$)",       R"(^(\s)*J(\s)*$)"},
  { 13, nullptr, nullptr, R"(degK(\s)*$)",    R"(^(\s)*degK(\s)*$)"},
  { 14, nullptr, nullptr, R"(Knot(\s)*$)",    R"(^(\s)*Knot(\s)*$)"},
  { 15, nullptr, nullptr, R"(N(\s)*$)",       R"(^(\s)*N(\s)*$)"},
  { 16, nullptr, nullptr, R"(Ohm(\s)*$)",     R"(^(\s)*Ohm(\s)*$)"},
  { 17, nullptr, nullptr, R"(OzUK(\s)*$)",    R"(^(\s)*OzUK(\s)*$)"},
  { 18, nullptr, nullptr, R"(P(\s)*$)",       R"(^(\s)*P(\s)*$)"},
  { 19, nullptr, nullptr, R"(Pa(\s)*$)",      R"(^(\s)*Pa(\s)*$)"},
  { 20, nullptr, nullptr, R"(Pdl(\s)*$)",     R"(^(\s)*Pdl(\s)*$)"},
  { 21, nullptr, nullptr, R"(Pica(\s)*$)",    R"(^(\s)*Pica(\s)*$)"},
  { 22, nullptr, nullptr, R"(R(\s)*$)",       R"(^(\s)*R(\s)*$)"},
  { 23, nullptr, nullptr, R"(S(\s)*$)",       R"(^(\s)*S(\s)*$)"},
  { 24, nullptr, nullptr, R"(St(\s)*$)",      R"(^(\s)*St(\s)*$)"},
  { 25, nullptr, nullptr, R"(Sv(\s)*$)",      R"(^(\s)*Sv(\s)*$)"},
  { 26, nullptr, nullptr, R"(T(\s)*$)",       R"(^(\s)*T(\s)*$)"},
  { 27, nullptr, nullptr, R"(U(\s)*$)",       R"(^(\s)*U(\s)*$)"},
  { 28, nullptr, nullptr, R"(V(\s)*$)",       R"(^(\s)*V(\s)*$)"},
  { 29, nullptr, nullptr, R"(W(\s)*$)",       R"(^(\s)*W(\s)*$)"},
  { 30, nullptr, nullptr, R"(Wb(\s)*$)",      R"(^(\s)*Wb(\s)*$)"},
  { 31, nullptr, nullptr, R"(acre(\s)*$)",    R"(^(\s)*acre(\s)*$)"},
  { 32, nullptr, nullptr, R"(arcmin(\s)*$)",  R"(^(\s)*arcmin(\s)*$)"},
  { 33, nullptr, nullptr, R"(arcs(\s)*$)",    R"(^(\s)*arcs(\s)*$)"},
  { 34, nullptr, nullptr, R"(atm(\s)*$)",     R"(^(\s)*atm(\s)*$)"},
  { 35, nullptr, nullptr, R"(au(\s)*$)",      R"(^(\s)*au(\s)*$)"},
  { 36, nullptr, nullptr, R"(b(\s)*$)",       R"(^(\s)*b(\s)*$)"},
  { 37, nullptr, nullptr, R"(bar(\s)*$)",     R"(^(\s)*bar(\s)*$)"},
  { 38, nullptr, nullptr, R"(bbl(\s)*$)",     R"(^(\s)*bbl(\s)*$)"},
  { 39, nullptr, nullptr, R"(bu(\s)*$)",      R"(^(\s)*bu(\s)*$)"},
  { 40, nullptr, nullptr, R"(c(\s)*$)",       R"(^(\s)*c(\s)*$)"},
  { 41, nullptr, nullptr, R"(cal(\s)*$)",     R"(^(\s)*cal(\s)*$)"},
  { 42, nullptr, nullptr, R"(cd(\s)*$)",      R"(^(\s)*cd(\s)*$)"},
  { 43, nullptr, nullptr, R"(chain(\s)*$)",   R"(^(\s)*chain(\s)*$)"},
  { 44, nullptr, nullptr, R"(ct(\s)*$)",      R"(^(\s)*ct(\s)*$)"},
  { 45, nullptr, nullptr, R"(cu(\s)*$)",      R"(^(\s)*cu(\s)*$)"},
  { 46, nullptr, nullptr, R"(d(\s)*$)",       R"(^(\s)*d(\s)*$)"},
  { 47, nullptr, nullptr, R"(dyn(\s)*$)",     R"(^(\s)*dyn(\s)*$)"},
  { 48, nullptr, nullptr, R"(eV(\s)*$)",      R"(^(\s)*eV(\s)*$)"},
  { 49, nullptr, nullptr, R"(erg(\s)*$)",     R"(^(\s)*erg(\s)*$)"},
  { 50, nullptr, nullptr, R"(fath(\s)*$)",    R"(^(\s)*fath(\s)*$)"},
  { 51, nullptr, nullptr, R"(fbm(\s)*$)",     R"(^(\s)*fbm(\s)*$)"},
  { 52, nullptr, nullptr, R"(fc(\s)*$)",      R"(^(\s)*fc(\s)*$)"},
  { 53, nullptr, nullptr, R"(fermi(\s)*$)",   R"(^(\s)*fermi(\s)*$)"},
  { 54, nullptr, nullptr, R"(flam(\s)*$)",    R"(^(\s)*flam(\s)*$)"},
  { 55, nullptr, nullptr, R"(ft(\s)*$)",      R"(^(\s)*ft(\s)*$)"},
  { 56, nullptr, nullptr, R"(ftUS(\s)*$)",    R"(^(\s)*ftUS(\s)*$)"},
  { 57, nullptr, nullptr, R"(g(\s)*$)",       R"(^(\s)*g(\s)*$)"},
  { 58, nullptr, nullptr, R"(ga(\s)*$)",      R"(^(\s)*ga(\s)*$)"},
  { 59, nullptr, nullptr, R"(gal(\s)*$)",     R"(^(\s)*gal(\s)*$)"},
  { 60, nullptr, nullptr, R"(galC(\s)*$)",    R"(^(\s)*galC(\s)*$)"},
  { 61, nullptr, nullptr, R"(galUK(\s)*$)",   R"(^(\s)*galUK(\s)*$)"},
  { 62, nullptr, nullptr, R"(gf(\s)*$)",      R"(^(\s)*gf(\s)*$)"},
  { 63, nullptr, nullptr, R"(grad(\s)*$)",    R"(^(\s)*grad(\s)*$)"},
  { 64, nullptr, nullptr, R"(grain(\s)*$)",   R"(^(\s)*grain(\s)*$)"},
  { 65, nullptr, nullptr, R"(h(\s)*$)",       R"(^(\s)*h(\s)*$)"},
  { 66, nullptr, nullptr, R"(ha(\s)*$)",      R"(^(\s)*ha(\s)*$)"},
  { 67, nullptr, nullptr, R"(hp(\s)*$)",      R"(^(\s)*hp(\s)*$)"},
  { 68, nullptr, nullptr, R"(in(\s)*$)",      R"(^(\s)*in(\s)*$)"},
  { 69, nullptr, nullptr, R"(inH2O(\s)*$)",   R"(^(\s)*inH2O(\s)*$)"},
  { 70, nullptr, nullptr, R"(inHg(\s)*$)",    R"(^(\s)*inHg(\s)*$)"},
  { 71, nullptr, nullptr, R"(kip(\s)*$)",     R"(^(\s)*kip(\s)*$)"},
  { 72, nullptr, nullptr, R"(kph(\s)*$)",     R"(^(\s)*kph(\s)*$)"},
  { 73, nullptr, nullptr, R"(l(\s)*$)",       R"(^(\s)*l(\s)*$)"},
  { 74, nullptr, nullptr, R"(lam(\s)*$)",     R"(^(\s)*lam(\s)*$)"},
  { 75, nullptr, nullptr, R"(lb(\s)*$)",      R"(^(\s)*lb(\s)*$)"},
  { 76, nullptr, nullptr, R"(lbf(\s)*$)",     R"(^(\s)*lbf(\s)*$)"},
  { 77, nullptr, nullptr, R"(lbt(\s)*$)",     R"(^(\s)*lbt(\s)*$)"},
  { 78, nullptr, nullptr, R"(lm(\s)*$)",      R"(^(\s)*lm(\s)*$)"},
  { 79, nullptr, nullptr, R"(lx(\s)*$)",      R"(^(\s)*lx(\s)*$)"},
  { 80, nullptr, nullptr, R"(lyr(\s)*$)",     R"(^(\s)*lyr(\s)*$)"},
  { 81, nullptr, nullptr, R"(m(\s)*$)",       R"(^(\s)*m(\s)*$)"},
  { 82, nullptr, nullptr, R"(mho(\s)*$)",     R"(^(\s)*mho(\s)*$)"},
  { 83, nullptr, nullptr, R"(mi(\s)*$)",      R"(^(\s)*mi(\s)*$)"},
  { 84, nullptr, nullptr, R"(mil(\s)*$)",     R"(^(\s)*mil(\s)*$)"},
  { 85, nullptr, nullptr, R"(mile(\s)*$)",    R"(^(\s)*mile(\s)*$)"},
  { 86, nullptr, nullptr, R"(mils(\s)*$)",    R"(^(\s)*mils(\s)*$)"},
  { 87, nullptr, nullptr, R"(min(\s)*$)",     R"(^(\s)*min(\s)*$)"},
  { 88, nullptr, nullptr, R"(mmHg(\s)*$)",    R"(^(\s)*mmHg(\s)*$)"},
  { 89, nullptr, nullptr, R"(mol(\s)*$)",     R"(^(\s)*mol(\s)*$)"},
  { 90, nullptr, nullptr, R"(mph(\s)*$)",     R"(^(\s)*mph(\s)*$)"},
  { 91, nullptr, nullptr, R"(nmi(\s)*$)",     R"(^(\s)*nmi(\s)*$)"},
  { 92, nullptr, nullptr, R"(oz(\s)*$)",      R"(^(\s)*oz(\s)*$)"},
  { 93, nullptr, nullptr, R"(ozfl(\s)*$)",    R"(^(\s)*ozfl(\s)*$)"},
  { 94, nullptr, nullptr, R"(ozt(\s)*$)",     R"(^(\s)*ozt(\s)*$)"},
  { 95, nullptr, nullptr, R"(pc(\s)*$)",      R"(^(\s)*pc(\s)*$)"},
  { 96, nullptr, nullptr, R"(ph(\s)*$)",      R"(^(\s)*ph(\s)*$)"},
  { 97, nullptr, nullptr, R"(pk(\s)*$)",      R"(^(\s)*pk(\s)*$)"},
  { 98, nullptr, nullptr, R"(psi(\s)*$)",     R"(^(\s)*psi(\s)*$)"},
  { 99, nullptr, nullptr, R"(pt(\s)*$)",      R"(^(\s)*pt(\s)*$)"},
  {100, nullptr, nullptr, R"(qt(\s)*$)",      R"(^(\s)*qt(\s)*$)"},
  {101, nullptr, nullptr, R"(rad(\s)*$)",     R"(^(\s)*rad(\s)*$)"},
  {102, nullptr, nullptr, R"(raddose(\s)*$)", R"(^(\s)*raddose(\s)*$)"},
  {103, nullptr, nullptr, R"(rod(\s)*$)",     R"(^(\s)*rod(\s)*$)"},
  {104, nullptr, nullptr, R"(rem(\s)*$)",     R"(^(\s)*rem(\s)*$)"},
  {105, nullptr, nullptr, R"(s(\s)*$)",       R"(^(\s)*s(\s)*$)"},
  {106, nullptr, nullptr, R"(sb(\s)*$)",      R"(^(\s)*sb(\s)*$)"},
  {107, nullptr, nullptr, R"(slug(\s)*$)",    R"(^(\s)*slug(\s)*$)"},
  {108, nullptr, nullptr, R"(sr(\s)*$)",      R"(^(\s)*sr(\s)*$)"},
  {109, nullptr, nullptr, R"(st(\s)*$)",      R"(^(\s)*st(\s)*$)"},
  {110, nullptr, nullptr, R"(t(\s)*$)",       R"(^(\s)*t(\s)*$)"},
  {111, nullptr, nullptr, R"(tbsp(\s)*$)",    R"(^(\s)*tbsp(\s)*$)"},
  {112, nullptr, nullptr, R"(therm(\s)*$)",   R"(^(\s)*therm(\s)*$)"},
  {113, nullptr, nullptr, R"(ton(\s)*$)",     R"(^(\s)*ton(\s)*$)"},
  {114, nullptr, nullptr, R"(tonUK(\s)*$)",   R"(^(\s)*tonUK(\s)*$)"},
  {115, nullptr, nullptr, R"(torr(\s)*$)",    R"(^(\s)*torr(\s)*$)"},
  {116, nullptr, nullptr, R"(tsp(\s)*$)",     R"(^(\s)*tsp(\s)*$)"},
  {117, nullptr, nullptr, R"(yd(\s)*$)",      R"(^(\s)*yd(\s)*$)"},
  {118, nullptr, nullptr, R"(yr(\s)*$)",      R"(^(\s)*yr(\s)*$)"},
  {119, nullptr, nullptr, R"(deg(\s)*$)",     R"(^(\s)*deg(\s)*$)"},
  {120, nullptr, nullptr, R"(degC(\s)*$)",    R"(^(\s)*degC(\s)*$)"},
  {121, nullptr, nullptr, R"(degF(\s)*$)",    R"(^(\s)*degF(\s)*$)"},
  {122, nullptr, nullptr, R"(degR(\s)*$)",    R"(^(\s)*degR(\s)*$)"},
  {123, nullptr, nullptr, R"(micron(\s)*$)",  R"(^(\s)*micron(\s)*$)"},
};

PrefixPattern prefixPatternTable[PREFIX_COUNT] = {
  //id  pattern  text
  { 0, nullptr, R"(^(\s)*Err)"},
  { 1, nullptr, R"(^(\s)*Y)"},
  { 2, nullptr, R"(^(\s)*Z)"},
  { 3, nullptr, R"(^(\s)*E)"},
  { 4, nullptr, R"(^(\s)*P)"},
  { 5, nullptr, R"(^(\s)*T)"},
  { 6, nullptr, R"(^(\s)*G)"},
  { 7, nullptr, R"(^(\s)*M)"},
  { 8, nullptr, R"(^(\s)*k)"},
  { 9, nullptr, R"(^(\s)*K)"},
  {10, nullptr, R"(^(\s)*h)"},
  {11, nullptr, R"(^(\s)*H)"},
  {12, nullptr, R"(^(\s)*D)"},
  {13, nullptr, R"(^(\s)*d)"},
  {14, nullptr, R"(^(\s)*c)"},
  {15, nullptr, R"(^(\s)*m)"},
  {16, nullptr, R"(^(\s)*(?:u|\xC2\xB5|\xCE\xBC))"},
  {17, nullptr, R"(^(\s)*n)"},
  {18, nullptr, R"(^(\s)*p)"},
  {19, nullptr, R"(^(\s)*f)"},
  {20, nullptr, R"(^(\s)*a)"},
  {21, nullptr, R"(^(\s)*z)"},
  {22, nullptr, R"(^(\s)*y)"},
};

// Written as UTF-8; "\xC2\xB5" and "\xCE\xBC" in the micro row's pattern.
const PrefixSpelling prefixSpellingTable[PREFIX_SPELLING_COUNT] = {
  //id  text
  {16, "\xC2\xB5"},  // U+00B5 MICRO SIGN
  {16, "\xCE\xBC"},  // U+03BC GREEK SMALL LETTER MU
};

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

// The characters that "\s" stands for in the patterns.
bool isPatternSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// An index of the catalogues by character, filled in by unitsInit: the unit
// rows grouped by the last character of their symbol, in table order within
// each group (rowsByLastChar[groupStart[c]] up to groupStart[c + 1]), and the
// prefix row of each byte that a prefix symbol or another spelling of one
// begins with. Before unitsInit every group is empty.
int32_t symbolLength[UNIT_COUNT];
int32_t rowsByLastChar[UNIT_COUNT];
int32_t groupStart[257];
int32_t prefixOfLetter[256];

void buildIndex() {
  int32_t groupSize[256] = {};
  for (int32_t id = 1; id < UNIT_COUNT; ++id) {
    symbolLength[id] = static_cast<int32_t>(std::strlen(unitTable[id].symbol));
    ++groupSize[static_cast<unsigned char>(unitTable[id].symbol[symbolLength[id] - 1])];
  }
  groupStart[0] = 0;
  for (int c = 0; c < 256; ++c) groupStart[c + 1] = groupStart[c] + groupSize[c];
  int32_t next[256];
  for (int c = 0; c < 256; ++c) next[c] = groupStart[c];
  for (int32_t id = 1; id < UNIT_COUNT; ++id)
    rowsByLastChar[next[static_cast<unsigned char>(unitTable[id].symbol[symbolLength[id] - 1])]++] = id;
  for (int32_t id = PREFIX_COUNT - 1; id >= 1; --id)
    prefixOfLetter[static_cast<unsigned char>(prefixTable[id].symbol[0])] = id;
  for (const PrefixSpelling& spelling : prefixSpellingTable)
    prefixOfLetter[static_cast<unsigned char>(spelling.text[0])] = spelling.id;
}

}  // namespace

UnitMatchData unitMatchData[UNIT_COUNT];
pcre_extra* prefixMatchData[PREFIX_COUNT];

// Compiles and studies each pattern once; a pattern already compiled by an
// earlier call is kept, so calling again neither leaks nor recompiles.
bool unitsInit() {
  buildIndex();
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

// The unit scan takes the first row, in table order, whose suffix pattern
// matches and whose dimension suits; then the text must be that symbol alone
// or exactly one prefix symbol directly before it.
//
// A suffix pattern can only match when the text, trailing whitespace aside,
// ends with the row's symbol; a prefix pattern only when the first byte
// after leading whitespace begins its symbol or another spelling of it (the
// match then decides); the whole pattern only when
// nothing but whitespace stands before the symbol. So pcre_exec is called
// just for those rows: every match that decides the result is still made by
// the library, and the result is the one a match against every row gives.
//
// A match that cannot finish (the JIT stack or the recursion bound runs out
// on a long whitespace run) gives (0, 0) and UNITS_NO_MATCH. A suffix match
// that cannot finish takes its row no further, as one that does not match:
// a trailing run too long stops every row whose symbol ends the text alike,
// and no row is taken. A leading run too long stops the whole match or the
// prefix match, whichever is made.
UnitSpec parseUnits(const char* text, int32_t requiredUnit, int32_t* status) {
  if (status) *status = UNITS_OK;
  // No unit of the required dimension ends the text, or a match could not
  // finish on it.
  auto noMatch = [text, requiredUnit, status]() -> UnitSpec {
    return mensuro::detail::nameOrRefusal(text, requiredUnit, {defaultUnitSpec.prefix, 0}, UNITS_NO_MATCH, status);
  };
  const std::size_t measured = std::strlen(text);
  if (measured > static_cast<std::size_t>(INT_MAX)) return noMatch();  // longer than a match call takes
  const int length = static_cast<int>(measured);

  int end = length;
  while (end > 0 && isPatternSpace(text[end - 1])) --end;
  const unsigned char last = end > 0 ? static_cast<unsigned char>(text[end - 1]) : 0;

  int start = 0;
  while (start < end && isPatternSpace(text[start])) ++start;

  int32_t unit = 0;
  for (int32_t k = groupStart[last]; k < groupStart[last + 1] && end > 0; ++k) {
    const int32_t id = rowsByLastChar[k];
    const int32_t n = symbolLength[id];
    if (n > end || std::memcmp(text + end - n, unitTable[id].symbol, static_cast<std::size_t>(n)) != 0)
      continue;
    if (requiredUnit != 0 && !sameDimension(id, requiredUnit, true)) continue;
    if (end - n == start && unitPatternTable[id].suffixPattern != nullptr) {
      // The symbol alone, whitespace aside: the whole pattern decides, and
      // where it matches the row's suffix pattern matches
      // too. Its offsets are not needed.
      const Match whole = match(unitPatternTable[id].wholePattern, unitMatchData[id].whole, text, length,
                                suffixOffsets);
      if (whole == Match::FOUND) return {defaultUnitSpec.prefix, id};
      if (whole == Match::UNFINISHED) return noMatch();
    }
    if (match(unitPatternTable[id].suffixPattern, unitMatchData[id].suffix, text, length, suffixOffsets) ==
        Match::FOUND) {
      unit = id;
      break;
    }
  }
  if (unit == 0) return noMatch();
  const int unitStart = suffixOffsets[0];
  const std::size_t n = static_cast<std::size_t>(symbolLength[unit]);
  const int32_t prefix = prefixOfLetter[static_cast<unsigned char>(text[start])];

  // Something stands between the leading whitespace and the symbol, so the
  // whole pattern cannot match; it is still tried where it could run out
  // on whitespace that no other match here consumes: with no prefix match
  // to make, or with the symbol also standing right after the leading
  // whitespace (then the whole pattern consumes the run after it as well).
  // Without leading whitespace it consumes no more than the suffix match did.
  const bool symbolAtStart = static_cast<std::size_t>(length - start) >= n &&
                             std::memcmp(text + start, unitTable[unit].symbol, n) == 0;
  if (start == unitStart || (start > 0 && (prefix == 0 || symbolAtStart))) {
    const Match whole = match(unitPatternTable[unit].wholePattern, unitMatchData[unit].whole, text, length,
                              suffixOffsets);
    if (whole == Match::FOUND) return {defaultUnitSpec.prefix, unit};
    if (whole == Match::UNFINISHED) return noMatch();
  }

  if (prefix != 0) {
    const Match found = match(prefixPatternTable[prefix].pattern, prefixMatchData[prefix], text, length,
                              prefixOffsets);
    if (found == Match::UNFINISHED) return noMatch();
    if (found == Match::FOUND && prefixOffsets[1] == unitStart) return {prefix, unit};
  }

  return mensuro::detail::nameOrRefusal(text, requiredUnit, {0, unit}, UNITS_BAD_PREFIX, status);
}
