// SPDX-License-Identifier: MIT
// parseUnits looks a text up in the exact texts first, and otherwise calls
// pcre_exec only for the rows that can match, on the text with its leading
// and trailing whitespace cut off. This test checks that its results are
// exactly those of the plain scan, which matches the whole pattern of the
// row whose symbol the text is (the symbol rule), then every unit row's
// suffix pattern in table order and every prefix pattern: the plain scan of
// the trimmed text always, and the plain scan of the whole text wherever
// each of its matches finishes (what recognition gave before it trimmed).
// Over a large set of texts and required units, once with the exact texts
// looked up first and once with every text read through the patterns
// alone; and the two ways give the same result for every text. Where the
// scan finds no unit, both read the text's names and SI symbols alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <pcre.h>

#include "units/names.h"
#include "units/patterns.h"
#include "units_test_support.h"

using namespace mensuro::detail;  // the pattern tables and match paths of units/patterns.h

namespace {

// The recursion bound every match of parseUnits runs under.
const pcre_extra matchBound = [] {
  pcre_extra extra{};
  extra.flags = PCRE_EXTRA_MATCH_LIMIT_RECURSION;
  extra.match_limit_recursion = UNITS_MATCH_RECURSION_LIMIT;
  return extra;
}();

// The scan as the pattern tables define it, one pcre_exec per row tried,
// under the same bound as parseUnits. A suffix match that cannot finish
// takes its row no further; a whole or prefix match that cannot finish
// gives (0, 0) and UNITS_NO_MATCH. unfinished, where given, tells whether
// any match could not finish.
UnitSpec plainScan(const std::string& whole, int32_t requiredUnit, int32_t* status, bool* unfinished = nullptr) {
  int offsets[30];
  const char* text = whole.c_str();
  const int length = static_cast<int>(whole.size());
  bool ranOut = false;
  auto exec = [&](const pcre* pattern) {
    if (pattern == nullptr) return PCRE_ERROR_NOMATCH;
    const int result = pcre_exec(pattern, &matchBound, text, length, 0, 0, offsets, 30);
    if (result < 0 && result != PCRE_ERROR_NOMATCH) ranOut = true;
    return result;
  };
  auto done = [&](UnitSpec spec, int32_t code) {
    *status = code;
    if (unfinished) *unfinished = ranOut;
    return spec;
  };
  // A row whose suffix pattern compiled and whose whole pattern matches
  // the text is its unit, or no unit where it does not suit. A whole match
  // that cannot finish ran out on whitespace inside the text, which no
  // symbol holds: it is no match.
  // Only the row whose symbol the text is, whitespace aside, can match.
  const std::size_t first = whole.find_first_not_of(" \t\n\v\f\r");
  const std::string core =
      first == std::string::npos ? "" : whole.substr(first, whole.find_last_not_of(" \t\n\v\f\r") - first + 1);
  for (int32_t id = 1; id < UNIT_COUNT; ++id) {
    if (unitPatternTable[id].suffixPattern == nullptr || core != unitTable[id].symbol) continue;
    if (exec(unitPatternTable[id].wholePattern) >= 0) {
      if (requiredUnit == 0 || sameDimension(id, requiredUnit, true)) return done({0, id}, UNITS_OK);
      return done({0, 0}, UNITS_NO_MATCH);
    }
  }
  int32_t unit = 0;
  int start = 0;
  for (int32_t id = 1; id < UNIT_COUNT && unit == 0; ++id) {
    if (exec(unitPatternTable[id].suffixPattern) >= 0 &&
        (requiredUnit == 0 || sameDimension(id, requiredUnit, true))) {
      unit = id;
      start = offsets[0];
    }
  }
  if (unit == 0) return done({0, 0}, UNITS_NO_MATCH);
  int result = PCRE_ERROR_NOMATCH;
  for (int32_t id = 1; id < PREFIX_COUNT && result == PCRE_ERROR_NOMATCH; ++id) {
    result = exec(prefixPatternTable[id].pattern);
    if (result >= 0 && offsets[1] == start) return done({id, unit}, UNITS_OK);
  }
  if (result < 0 && result != PCRE_ERROR_NOMATCH) return done({0, 0}, UNITS_NO_MATCH);
  return done({0, unit}, UNITS_BAD_PREFIX);
}

// The text without the whitespace that the patterns' "\s" reads at either end.
std::string trimmed(const std::string& text) {
  const char* const space = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// A text as a failure message shows it: long texts by their length and ends.
std::string shown(const std::string& text) {
  if (text.size() <= 40) return "'" + text + "'";
  return "'" + text.substr(0, 12) + "...' (" + std::to_string(text.size()) + " bytes) ending '" +
         text.substr(text.size() - 12) + "'";
}

// Whether the test looks the exact texts up first.
bool exactTextsFirst = true;

// Where the scan finds no unit, parseUnits reads names and SI symbols.
void withNames(const std::string& text, int32_t required, UnitSpec* spec, int32_t* status) {
  if ((*status == UNITS_NO_MATCH || *status == UNITS_BAD_PREFIX) &&
      mensuro::detail::readUnitName(text.c_str(), required, spec))
    *status = UNITS_OK;
}

void expectSame(const std::string& text, int32_t required) {
  int32_t fastStatus = -1, plainStatus = -1, wholeStatus = -1, patternStatus = -1;
  const UnitSpec fast = parseUnits(text.c_str(), required, &fastStatus);
  // The other way: the exact texts and the patterns alone.
  setExactTextLookup(!exactTextsFirst);
  const UnitSpec patterns = parseUnits(text.c_str(), required, &patternStatus);
  setExactTextLookup(exactTextsFirst);
  if (fast != patterns || fastStatus != patternStatus) {
    ADD_FAILURE() << "text " << shown(text) << " required " << required << ": parseUnits " << fast << " status "
                  << fastStatus << (exactTextsFirst ? " with" : " without") << " the exact texts, " << patterns
                  << " status " << patternStatus << " the other way";
  }
  UnitSpec plain = plainScan(trimmed(text), required, &plainStatus);
  withNames(text, required, &plain, &plainStatus);
  if (fast != plain || fastStatus != plainStatus) {
    ADD_FAILURE() << "text " << shown(text) << " required " << required << ": parseUnits " << fast
                  << " status " << fastStatus << ", plain scan of the trimmed text " << plain << " status "
                  << plainStatus;
  }
  bool unfinished = false;
  UnitSpec whole = plainScan(text, required, &wholeStatus, &unfinished);
  withNames(text, required, &whole, &wholeStatus);
  if (!unfinished && (fast != whole || fastStatus != wholeStatus)) {
    ADD_FAILURE() << "text " << shown(text) << " required " << required << ": parseUnits " << fast
                  << " status " << fastStatus << ", plain scan of the whole text " << whole << " status "
                  << wholeStatus;
  }
}

// Each test runs once with the exact texts looked up first and once with
// every text read through the patterns alone.
class Equivalence : public testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(unitsInit()); }
  void SetUp() override {
    exactTextsFirst = GetParam();
    setExactTextLookup(exactTextsFirst);
  }
  void TearDown() override {
    exactTextsFirst = true;
    setExactTextLookup(true);
  }
};

INSTANTIATE_TEST_SUITE_P(Paths, Equivalence, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "ExactTextsFirst" : "PatternsAlone";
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

// Every prefix text before every unit symbol, bare, with whitespace around,
// after a stray letter and with a letter after it, for every required unit
// from -1 to one past the catalogue: the same result from the exact texts
// as from the patterns alone.
TEST(BothWays, EveryPrefixedSymbolForEveryRequiredUnit) {
  ASSERT_TRUE(unitsInit());
  long compared = 0;
  for (int32_t u = 1; u < UNIT_COUNT; ++u) {
    for (const std::string& prefix : prefixTexts()) {
      const std::string core = prefix + unitTable[u].symbol;
      for (const std::string& text : {core, " " + core + "\t", "q" + core, core + "q"}) {
        for (int32_t required = -1; required <= UNIT_COUNT; ++required) {
          int32_t lookedUp = -1, matched = -1;
          setExactTextLookup(true);
          const UnitSpec a = parseUnits(text.c_str(), required, &lookedUp);
          setExactTextLookup(false);
          const UnitSpec b = parseUnits(text.c_str(), required, &matched);
          if (a != b || lookedUp != matched)
            ADD_FAILURE() << "text " << shown(text) << " required " << required << ": " << a << " status " << lookedUp
                          << " from the exact texts, " << b << " status " << matched << " from the patterns";
          ++compared;
        }
      }
    }
  }
  setExactTextLookup(true);
  EXPECT_EQ(compared, 4L * (UNIT_COUNT - 1) * static_cast<long>(prefixTexts().size()) * (UNIT_COUNT + 2));
  // The texts the table holds: every bare prefix and symbol, each once.
  EXPECT_GT(exactTextCount(), (UNIT_COUNT - 1) * (PREFIX_COUNT - 1));
  EXPECT_LE(exactTextCount(), (UNIT_COUNT - 1) * static_cast<int32_t>(prefixTexts().size()));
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

// Whitespace before, after, or on both sides of "km" and of "m" recognises
// at every length: up to and past what a match on the whole text could
// carry (998 characters), where the plain scan of the whole text agrees as
// long as its matches finish, and past it. The other texts next to these
// lengths agree with the plain scans as well.
TEST_P(Equivalence, WhitespaceAroundRecognisesAtEveryLength) {
  const std::vector<std::size_t> lengths{990, 998, 999, 1001, 4000, std::size_t{1} << 20};
  enum Side { BEFORE, AFTER, BOTH };
  auto text = [](Side side, std::size_t n, const char* core) {
    return std::string(side == AFTER ? 0 : n, ' ') + core + std::string(side == BEFORE ? 0 : n, ' ');
  };
  for (std::size_t n : lengths) {
    for (Side side : {BEFORE, AFTER, BOTH}) {
      SCOPED_TRACE(testing::Message() << n << (side == BEFORE ? " before" : side == AFTER ? " after" : " both sides"));
      int32_t status = -1;
      EXPECT_EQ(parseUnits(text(side, n, "km").c_str(), 0, &status),
                (UnitSpec{prefixBySymbol("k"), unitBySymbol("m")}));
      EXPECT_EQ(status, UNITS_OK);
      EXPECT_EQ(parseUnits(text(side, n, "m").c_str(), 0, &status), (UnitSpec{0, unitBySymbol("m")}));
      EXPECT_EQ(status, UNITS_OK);
      for (const char* other : {"km", "m", "xm", "k m", "degF"})
        for (int32_t r : {0, unitBySymbol("degC")}) expectSame(text(side, n, other), r);
    }
  }
}

// The reading of a word in every dimension at once (what the compound
// reader asks of each word) gives, for every dimension, exactly what
// parseUnits gives with a required unit of that dimension: the same
// prefixed unit where it answers UNITS_OK, no reading where it refuses.
void expectSameInEveryDimension(const std::string& text) {
  UnitSpec readings[DIMENSION_RANK_LIMIT] = {};
  const uint64_t bits = parseUnitsByDimension(text.c_str(), text.size(), readings);
  // The other way gives the same readings.
  UnitSpec other[DIMENSION_RANK_LIMIT] = {};
  setExactTextLookup(!exactTextsFirst);
  const uint64_t otherBits = parseUnitsByDimension(text.c_str(), text.size(), other);
  setExactTextLookup(exactTextsFirst);
  EXPECT_EQ(bits, otherBits) << "text " << shown(text) << ": dimensions read with and without the exact texts";
  for (uint64_t r = bits & otherBits; r != 0; r &= r - 1)
    EXPECT_EQ(readings[__builtin_ctzll(r)], other[__builtin_ctzll(r)]) << "text " << shown(text);
  for (int32_t rank = 0; rank < dimensionClasses.count; ++rank) {
    const bool read = (bits >> rank & 1) != 0;
    const int32_t required = dimensionClasses.firstRow[rank];
    int32_t status = -1;
    const UnitSpec spec = parseUnits(text.c_str(), required, &status);
    if (status == UNITS_OK) {
      EXPECT_TRUE(read && readings[rank] == spec)
          << "text " << shown(text) << " in the dimension of " << unitTable[required].symbol << ": parseUnits "
          << spec << ", read at once " << (read ? "" : "nothing, ") << readings[rank];
    } else {
      EXPECT_FALSE(read) << "text " << shown(text) << " in the dimension of " << unitTable[required].symbol
                         << ": parseUnits refuses it (status " << status << "), read at once as " << readings[rank];
    }
  }
  // Put off, only dimensions whose reading has a prefix or that have none;
  // the rest as read in full.
  UnitSpec first[DIMENSION_RANK_LIMIT] = {};
  uint64_t deferred = 0;
  const uint64_t early = parseUnitsByDimension(text.c_str(), text.size(), first, &deferred);
  EXPECT_EQ(early & deferred, 0u) << "text " << shown(text);
  EXPECT_EQ(early | deferred, bits | deferred) << "text " << shown(text) << ": read in full and with some put off";
  for (int32_t rank = 0; rank < dimensionClasses.count; ++rank) {
    const uint64_t bit = uint64_t{1} << rank;
    if ((early & bit) != 0) {
      EXPECT_EQ(first[rank], readings[rank]) << "text " << shown(text) << " rank " << rank;
    }
    if ((deferred & bit) != 0 && (bits & bit) != 0) {
      EXPECT_NE(readings[rank].prefix, 0) << "text " << shown(text) << ": put off a reading without a prefix, "
                                          << readings[rank];
    }
  }
}

// Words as a compound text holds them: no whitespace, and for each symbol
// and name every prefix and spelling, the plurals, the "re" of metre and
// litre, other cases, and the near misses of each.
std::vector<std::string> wordsOfEveryKind() {
  std::vector<std::string> words;
  for (int32_t u = 1; u < UNIT_COUNT; ++u) {
    const std::string symbol = unitTable[u].symbol;
    for (const std::string& prefix : prefixTexts()) {
      words.push_back(prefix + symbol);
      words.push_back(prefix + prefix + symbol);
    }
    words.push_back(symbol.substr(1));
    words.push_back(symbol.substr(0, symbol.size() - 1));
    words.push_back(symbol + symbol);
    words.push_back("x" + symbol);
    std::string upper = symbol;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    words.push_back(upper);
    const std::string name = unitTable[u].longName;
    std::string lowerName = name;
    for (char& c : lowerName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& n : {name, lowerName}) {
      for (const char* ending : {"", "s", "es"}) {
        words.push_back(n + ending);
        for (const PrefixName& prefix : prefixNameTable) words.push_back(prefix.name + n + ending);
        for (int32_t p = 1; p < PREFIX_COUNT; ++p) words.push_back(prefixTable[p].symbol + n + ending);
      }
      words.push_back(n.substr(0, n.size() - 1));
    }
    const std::size_t er = lowerName.rfind("er");
    if (er != std::string::npos) words.push_back(lowerName.substr(0, er) + "re");
  }
  for (const UnitSpelling& symbol : siSymbolTable)
    for (const std::string& prefix : prefixTexts()) {
      words.push_back(prefix + symbol.text);
      words.push_back("x" + prefix + symbol.text);
    }
  for (const char* word : {"L", "mL", "BTU", "kWh", "cfm", "gpm", "%", "ppm", "delta_degC", "inH2O", "min", "nmi",
                           "Wh", "kcfm", "metres", "kilometre", "milliliters", "inches", "miles"})
    words.push_back(word);
  // Every byte beside a symbol; the ASCII whitespace that parseUnits trims
  // off the ends stays inside.
  for (int c = 1; c < 256; ++c) {
    const std::string b(1, static_cast<char>(c));
    for (const char* s : {"m", "km", "psi", "degC"}) {
      if (!isPatternSpace(b[0])) {
        words.push_back(b + s);
        words.push_back(s + b);
      }
      words.push_back(std::string("k") + b + s);
    }
  }
  return words;
}

TEST_P(Equivalence, EveryDimensionAtOnceAgreesWithParseUnits) {
  for (const std::string& word : wordsOfEveryKind()) expectSameInEveryDimension(word);
}

// A row whose pattern did not compile never matches, in the reading of
// every dimension at once as in parseUnits: the dimension goes on to its
// next row ending the word, or to the names. The texts that the row's
// patterns decide are then no exact texts: they read through the patterns,
// never from an entry made while the pattern was there. The pattern is put
// back and the exact texts entered again afterwards.
TEST_P(Equivalence, APatternThatFailsToCompileSendsItsTextsToThePatterns) {
  const std::vector<std::string> words = {"m", "mm", "km", "in", "min", "kin", "Pa", "kPa", "degC", "mdegC", "C",
                                          "xm", "meter", "kilometres", "\xC2\xB5m", "mmin"};
  for (const char* symbol : {"m", "in", "Pa", "degC"}) {
    UnitPattern& row = unitPatternTable[unitBySymbol(symbol)];
    for (int kind = 0; kind < 2; ++kind) {
      SCOPED_TRACE(std::string(symbol) + (kind == 0 ? " suffix" : " whole") + " pattern not compiled");
      pcre** pattern = kind == 0 ? &row.suffixPattern : &row.wholePattern;
      const char** text = kind == 0 ? &row.suffixText : &row.wholeText;
      pcre* const kept = *pattern;
      const char* const keptText = *text;
      *pattern = nullptr;
      *text = "(";
      ASSERT_FALSE(unitsInit());
      ASSERT_EQ(*pattern, nullptr);
      for (const std::string& word : words) {
        expectSameInEveryDimension(word);
        for (int32_t required : requiredUnits()) expectSame(word, required);
      }
      int32_t status = -1;
      if (kind == 0) {
        // The row is never taken, its symbol alone neither.
        EXPECT_NE(parseUnits(symbol, 0, &status).unit, unitBySymbol(symbol));
        EXPECT_NE(parseUnits((std::string("k") + symbol).c_str(), 0, &status).unit, unitBySymbol(symbol));
      }
      *pattern = kept;
      *text = keptText;
      ASSERT_TRUE(unitsInit());
      EXPECT_EQ(parseUnits(symbol, 0, &status), (UnitSpec{0, unitBySymbol(symbol)}));
    }
  }
}

}  // namespace
