// parseUnits calls pcre_exec only for the rows that can match. This test
// checks that its results are exactly those of the plain scan, which matches
// every unit row's suffix pattern in table order and every prefix pattern,
// over a large set of texts and required units.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <pcre.h>

#include "units/patterns.h"
#include "units_test_support.h"

namespace {

// The scan as the pattern tables define it, one pcre_exec per row tried.
UnitSpec plainScan(const char* text, int32_t requiredUnit, int32_t* status) {
  // The same recursion bound as parseUnits, so the two agree on what a
  // whitespace run too long to match safely gives.
  pcre_extra limits{};
  limits.flags = PCRE_EXTRA_MATCH_LIMIT_RECURSION;
  limits.match_limit_recursion = UNITS_MATCH_RECURSION_LIMIT;
  int offsets[30];
  const int length = static_cast<int>(std::strlen(text));
  *status = UNITS_OK;
  int32_t unit = 0;
  int start = 0;
  for (int32_t id = 1; id < UNIT_COUNT && unit == 0; ++id) {
    if (pcre_exec(unitPatternTable[id].suffixPattern, &limits, text, length, 0, 0, offsets, 30) >= 0 &&
        (requiredUnit == 0 || sameDimension(id, requiredUnit, true))) {
      unit = id;
      start = offsets[0];
    }
  }
  if (unit == 0) {
    *status = UNITS_NO_MATCH;
    return {0, 0};
  }
  if (pcre_exec(unitPatternTable[unit].wholePattern, &limits, text, length, 0, 0, offsets, 30) >= 0)
    return {0, unit};
  for (int32_t id = 1; id < PREFIX_COUNT; ++id) {
    if (pcre_exec(prefixPatternTable[id].pattern, &limits, text, length, 0, 0, offsets, 30) >= 0) {
      if (offsets[1] == start) return {id, unit};
      break;
    }
  }
  *status = UNITS_BAD_PREFIX;
  return {0, unit};
}

void expectSame(const std::string& text, int32_t required) {
  int32_t fastStatus = -1, plainStatus = -1;
  const UnitSpec fast = parseUnits(text.c_str(), required, &fastStatus);
  const UnitSpec plain = plainScan(text.c_str(), required, &plainStatus);
  if (fast != plain || fastStatus != plainStatus) {
    ADD_FAILURE() << "text '" << text << "' required " << required << ": parseUnits " << fast << " status "
                  << fastStatus << ", plain scan " << plain << " status " << plainStatus;
  }
}

class Equivalence : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(unitsInit()); }
};

const std::vector<int32_t>& requiredUnits() {
  static const std::vector<int32_t> units = {0,
                                             unitOf("m"),
                                             unitOf("s"),
                                             unitOf("g"),
                                             unitOf("degC"),
                                             unitOf("psi"),
                                             unitOf("rad"),
                                             unitOf("sr"),
                                             unitOf("lx"),
                                             unitOf("Hz"),
                                             unitOf("l"),
                                             unitOf("F"),
                                             unitOf("c")};
  return units;
}

TEST_F(Equivalence, EverySymbolWithEveryPrefixAndWhitespace) {
  const char* const pads[][2] = {{"", ""}, {" ", ""}, {"", " "}, {"\t ", " \n"}, {"\r", "\f\v"}};
  for (int32_t u = 0; u < UNIT_COUNT; ++u) {
    for (int32_t p = 0; p < PREFIX_COUNT; ++p) {
      const std::string core = std::string(p ? prefixTable[p].symbol : "") + unitTable[u].symbol;
      for (auto& pad : pads)
        for (int32_t required : requiredUnits()) expectSame(pad[0] + core + pad[1], required);
    }
  }
}

TEST_F(Equivalence, MalformedTexts) {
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
    texts.push_back(std::string(500, ' ') + s + std::string(500, '\t'));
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

// Where the bound on whitespace lies, for both: runs up to about a thousand
// characters still recognise.
TEST_F(Equivalence, WhitespaceBoundIsTheSameForBoth) {
  int longestTrailing = -1, longestLeading = -1;
  for (int n = 800; n < 1200; ++n) {
    const std::string spaces(static_cast<std::size_t>(n), ' ');
    expectSame("km" + spaces, 0);
    expectSame(spaces + "km", 0);
    int32_t status;
    if (parseUnits(("km" + spaces).c_str(), 0, &status).unit != 0 && status == UNITS_OK) longestTrailing = n;
    if (parseUnits((spaces + "km").c_str(), 0, &status).prefix != 0 && status == UNITS_OK) longestLeading = n;
  }
  EXPECT_GE(longestTrailing, 990);
  EXPECT_GE(longestLeading, 990);
  EXPECT_LT(longestTrailing, 1199);
  EXPECT_LT(longestLeading, 1199);
}

}  // namespace
