// SPDX-License-Identifier: MIT
// parseUnits calls pcre_exec only for the rows that can match. This test
// checks that its results are exactly those of the plain scan, which matches
// every unit row's suffix pattern in table order and every prefix pattern,
// over a large set of texts and required units, once with the matches
// running PCRE's JIT code and once with them all in PCRE's interpreter. Where
// the scan finds no unit, both read the text's names and SI symbols alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <pcre.h>

#include "units/names.h"
#include "units/patterns.h"
#include "units_test_support.h"

namespace {

// The scan as the pattern tables define it, one pcre_exec per row tried,
// with the same match data as parseUnits. A suffix match that cannot finish
// takes its row no further; a whole or prefix match that cannot finish
// gives (0, 0) and UNITS_NO_MATCH.
UnitSpec plainScan(const char* text, int32_t requiredUnit, int32_t* status) {
  int offsets[30];
  const int length = static_cast<int>(std::strlen(text));
  *status = UNITS_OK;
  int32_t unit = 0;
  int start = 0;
  for (int32_t id = 1; id < UNIT_COUNT && unit == 0; ++id) {
    if (pcre_exec(unitPatternTable[id].suffixPattern, unitMatchData[id].suffix, text, length, 0, 0, offsets,
                  30) >= 0 &&
        (requiredUnit == 0 || sameDimension(id, requiredUnit, true))) {
      unit = id;
      start = offsets[0];
    }
  }
  if (unit == 0) {
    *status = UNITS_NO_MATCH;
    return {0, 0};
  }
  int result = pcre_exec(unitPatternTable[unit].wholePattern, unitMatchData[unit].whole, text, length, 0, 0,
                         offsets, 30);
  if (result >= 0) return {0, unit};
  for (int32_t id = 1; id < PREFIX_COUNT && result == PCRE_ERROR_NOMATCH; ++id) {
    result = pcre_exec(prefixPatternTable[id].pattern, prefixMatchData[id], text, length, 0, 0, offsets, 30);
    if (result >= 0 && offsets[1] == start) return {id, unit};
  }
  if (result < 0 && result != PCRE_ERROR_NOMATCH) {
    *status = UNITS_NO_MATCH;
    return {0, 0};
  }
  *status = UNITS_BAD_PREFIX;
  return {0, unit};
}

// A text as a failure message shows it: long texts by their length and ends.
std::string shown(const std::string& text) {
  if (text.size() <= 40) return "'" + text + "'";
  return "'" + text.substr(0, 12) + "...' (" + std::to_string(text.size()) + " bytes) ending '" +
         text.substr(text.size() - 12) + "'";
}

// Where the scan finds no unit, parseUnits reads names and SI symbols.
void withNames(const std::string& text, int32_t required, UnitSpec* spec, int32_t* status) {
  if ((*status == UNITS_NO_MATCH || *status == UNITS_BAD_PREFIX) &&
      mensuro::detail::readUnitName(text.c_str(), required, spec))
    *status = UNITS_OK;
}

void expectSame(const std::string& text, int32_t required) {
  int32_t fastStatus = -1, plainStatus = -1;
  const UnitSpec fast = parseUnits(text.c_str(), required, &fastStatus);
  UnitSpec plain = plainScan(text.c_str(), required, &plainStatus);
  withNames(text, required, &plain, &plainStatus);
  if (fast != plain || fastStatus != plainStatus) {
    ADD_FAILURE() << "text " << shown(text) << " required " << required << ": parseUnits " << fast
                  << " status " << fastStatus << ", plain scan " << plain << " status " << plainStatus;
  }
}

// Each test runs once on each match path.
class Equivalence : public testing::TestWithParam<MatchPath> {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(unitsInit()); }
  void SetUp() override {
    setMatchPath(GetParam());
    if (GetParam() == MatchPath::INTERPRETER) {
      ASSERT_FALSE(matchesRunJitCode());
    } else {
      int hasJit = 0;
      ASSERT_EQ(pcre_config(PCRE_CONFIG_JIT, &hasJit), 0);
      // Where the library has JIT, the JIT path must really run JIT code.
      ASSERT_EQ(matchesRunJitCode(), hasJit != 0);
    }
  }
  void TearDown() override { setMatchPath(MatchPath::JIT); }
};

INSTANTIATE_TEST_SUITE_P(Paths, Equivalence, testing::Values(MatchPath::JIT, MatchPath::INTERPRETER),
                         [](const testing::TestParamInfo<MatchPath>& info) {
                           return info.param == MatchPath::JIT ? "Jit" : "Interpreter";
                         });

const std::vector<int32_t>& requiredUnits() {
  static const std::vector<int32_t> units = {0,
                                             unitBySymbol("m"),
                                             unitBySymbol("s"),
                                             unitBySymbol("g"),
                                             unitBySymbol("degC"),
                                             unitBySymbol("psi"),
                                             unitBySymbol("rad"),
                                             unitBySymbol("sr"),
                                             unitBySymbol("lx"),
                                             unitBySymbol("Hz"),
                                             unitBySymbol("l"),
                                             unitBySymbol("F"),
                                             unitBySymbol("c")};
  return units;
}

// Every prefix symbol, and every other spelling of one, in front of every
// unit symbol.
const std::vector<std::string>& prefixTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all = {""};
    for (int32_t p = 1; p < PREFIX_COUNT; ++p) all.push_back(prefixTable[p].symbol);
    for (const PrefixSpelling& spelling : prefixSpellingTable) all.push_back(spelling.text);
    return all;
  }();
  return texts;
}

TEST_P(Equivalence, EverySymbolWithEveryPrefixAndWhitespace) {
  const char* const pads[][2] = {{"", ""}, {" ", ""}, {"", " "}, {"\t ", " \n"}, {"\r", "\f\v"}};
  for (int32_t u = 0; u < UNIT_COUNT; ++u) {
    for (const std::string& prefix : prefixTexts()) {
      const std::string core = prefix + unitTable[u].symbol;
      for (auto& pad : pads)
        for (int32_t required : requiredUnits()) expectSame(pad[0] + core + pad[1], required);
    }
  }
}

TEST_P(Equivalence, MalformedTexts) {
  std::vector<std::string> texts;
  for (int32_t u = 1; u < UNIT_COUNT; ++u) {
    const std::string s = unitTable[u].symbol;
    texts.push_back("k " + s);
    texts.push_back("kk" + s);
    texts.push_back(s + s);
    texts.push_back(s + " x");
    texts.push_back(s.substr(1));
    texts.push_back(s.substr(0, s.size() - 1));
    texts.push_back("Err" + s);
    texts.push_back(std::string(998, ' ') + s);
    texts.push_back(s + std::string(999, ' '));
    texts.push_back(std::string(1001, ' ') + "k" + s);
    texts.push_back(std::string(1001, ' ') + "x" + s);
    texts.push_back(std::string(500, ' ') + s + std::string(500, '\t'));
    // A long run inside the text, after an earlier symbol.
    texts.push_back("m" + std::string(1200, ' ') + "k" + s);
    // The micro spellings broken, doubled, or beside another prefix.
    for (const char* micro : {"\xC2\xB5", "\xCE\xBC"}) {
      texts.push_back(std::string(micro) + micro + s);
      texts.push_back(std::string(micro) + " " + s);
      texts.push_back(std::string(micro, 1) + s);
      texts.push_back(std::string(micro + 1) + s);
      texts.push_back("u" + std::string(micro) + s);
      texts.push_back(std::string(micro) + "u" + s);
      texts.push_back(std::string(micro) + "k" + s);
      texts.push_back(std::string(1001, ' ') + micro + s);
    }
  }
  // The lead byte of each micro spelling before every other byte.
  for (int c = 1; c < 256; ++c) {
    for (const char lead : {'\xC2', '\xCE'}) {
      texts.push_back(std::string(1, lead) + static_cast<char>(c) + "m");
      texts.push_back(std::string(" ") + lead + static_cast<char>(c) + "Pa ");
    }
  }
  // Every byte value beside a symbol, so that the whitespace set used to pick
  // candidate rows agrees with the patterns' "\s".
  for (int c = 1; c < 256; ++c) {
    const std::string b(1, static_cast<char>(c));
    for (const char* s : {"m", "km", "psi"}) {
      texts.push_back(b + s);
      texts.push_back(s + b);
      texts.push_back(b + s + b);
    }
  }
  for (const std::string& text : texts)
    for (int32_t required : requiredUnits()) expectSame(text, required);
}

// The longest whitespace that still recognises, before, after, or split
// over both sides of "km" and of "m", found by bisection between a length
// that recognises and one that does not. Both paths agree with the plain
// scan on either side of it, and past it the text gives (0, 0) with
// UNITS_NO_MATCH whichever side the whitespace is on. The bound is one
// length L for a run on one side; split over both sides, a bare symbol
// (matched whole, from the first whitespace to the last) takes L in all, a
// prefixed one L on each side.
TEST_P(Equivalence, WhitespaceBoundIsTheSameForBothAndEven) {
  const bool jit = matchesRunJitCode();
  // Today's bound of the interpreter; with JIT, 1 MiB on each side.
  const std::size_t atLeast = jit ? std::size_t{1} << 20 : 990;
  const std::size_t beyond = jit ? std::size_t{16} << 20 : 4000;
  enum Side { BEFORE, AFTER, SPLIT };
  auto text = [](Side side, std::size_t n, const char* core) {
    const std::size_t before = side == BEFORE ? n : side == AFTER ? 0 : n / 2;
    return std::string(before, ' ') + core + std::string(n - before, ' ');
  };
  struct Core {
    const char* text;
    UnitSpec spec;
    std::size_t bounds[3];
  } cores[] = {{"km", {prefixBySymbol("k"), unitBySymbol("m")}, {}}, {"m", {0, unitBySymbol("m")}, {}}};
  // Fewer texts next to the bound with JIT, where each is megabytes long.
  const std::vector<const char*> near = jit ? std::vector<const char*>{"km", "m"}
                                            : std::vector<const char*>{"km", "m", "xm", "k m", "degF"};
  const std::vector<int32_t> required = jit ? std::vector<int32_t>{0} : std::vector<int32_t>{0, unitBySymbol("degC")};
  for (Core& core : cores) {
    for (Side side : {BEFORE, AFTER, SPLIT}) {
      SCOPED_TRACE(testing::Message() << core.text << (side == BEFORE ? " before" : side == AFTER ? " after" : " split"));
      auto recognises = [&](std::size_t n) {
        int32_t status = -1;
        return parseUnits(text(side, n, core.text).c_str(), 0, &status) == core.spec && status == UNITS_OK;
      };
      ASSERT_TRUE(recognises(atLeast));
      ASSERT_FALSE(recognises(beyond));
      std::size_t good = atLeast, bad = beyond;
      while (bad - good > 1) {
        const std::size_t middle = good + (bad - good) / 2;
        (recognises(middle) ? good : bad) = middle;
      }
      core.bounds[side] = good;
      for (std::size_t n : {good, good + 1})
        for (const char* other : near)
          for (int32_t r : required) expectSame(text(side, n, other), r);
      for (std::size_t n : {good + 1, beyond}) {
        int32_t status = -1;
        EXPECT_EQ(parseUnits(text(side, n, core.text).c_str(), 0, &status), (UnitSpec{0, 0})) << n;
        EXPECT_EQ(status, UNITS_NO_MATCH) << n;
      }
    }
  }
  const std::size_t bound = cores[0].bounds[BEFORE];
  auto near1 = [](std::size_t a, std::size_t b) { return std::max(a, b) - std::min(a, b) <= 2; };
  for (const Core& core : cores) {
    EXPECT_PRED2(near1, core.bounds[BEFORE], bound) << core.text;
    EXPECT_PRED2(near1, core.bounds[AFTER], bound) << core.text;
  }
  EXPECT_PRED2(near1, cores[0].bounds[SPLIT], 2 * bound);
  EXPECT_PRED2(near1, cores[1].bounds[SPLIT], bound);
  std::printf("[          ] whitespace that recognises on the %s path: 'km' %zu before, %zu after, %zu split; "
              "'m' %zu before, %zu after, %zu split\n",
              jit ? "JIT" : "interpreter", cores[0].bounds[BEFORE], cores[0].bounds[AFTER], cores[0].bounds[SPLIT],
              cores[1].bounds[BEFORE], cores[1].bounds[AFTER], cores[1].bounds[SPLIT]);
}

}  // namespace

namespace {

// A pattern whose JIT compile failed runs in the interpreter while the rest
// run their JIT code: taken away from the metre's suffix pattern here, its
// JIT code is given back afterwards.
TEST(MatchPaths, APatternWithoutJitCodeRunsInTheInterpreter) {
  ASSERT_TRUE(unitsInit());
  setMatchPath(MatchPath::JIT);
  if (!matchesRunJitCode()) GTEST_SKIP() << "the PCRE library has no JIT";
  pcre_extra* metre = unitMatchData[unitBySymbol("m")].suffix;
  void* const code = metre->executable_jit;
  metre->executable_jit = nullptr;
  setMatchPath(MatchPath::JIT);
  EXPECT_FALSE(matchesRunJitCode());
  EXPECT_EQ(metre->flags & PCRE_EXTRA_EXECUTABLE_JIT, 0u);

  const std::string run(1500, ' ');
  int32_t status = -1;
  // Past the recursion bound for the metre's suffix match alone.
  EXPECT_EQ(parseUnits(("km" + run).c_str(), 0, &status), (UnitSpec{0, 0}));
  EXPECT_EQ(status, UNITS_NO_MATCH);
  EXPECT_EQ(parseUnits(("kPa" + run).c_str(), 0, &status), (UnitSpec{prefixBySymbol("k"), unitBySymbol("Pa")}));
  EXPECT_EQ(status, UNITS_OK);
  for (const std::string& text : std::vector<std::string>{"km" + run, "kPa" + run, run + "km", "xm", " m ", "mm"})
    expectSame(text, 0);

  metre->executable_jit = code;
  setMatchPath(MatchPath::JIT);
  EXPECT_TRUE(matchesRunJitCode());
  EXPECT_EQ(parseUnits(("km" + run).c_str(), 0, &status), (UnitSpec{prefixBySymbol("k"), unitBySymbol("m")}));
  EXPECT_EQ(status, UNITS_OK);
}

}  // namespace
