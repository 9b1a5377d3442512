// SPDX-License-Identifier: MIT
// Invariants of the unit and prefix catalogues and of the pattern tables
// built from them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "units/patterns.h"
#include "units_test_support.h"

using namespace mensuro::detail;  // the pattern tables and match paths of units/patterns.h

namespace {

// The position in this array is the slot of the exponent in a DimensionVector, so
// parseSiExpression relies on this order: "kg" at index 1 means d[1] holds the exponent of mass.
const char* const baseSymbols[9] = {"m", "kg", "s", "A", "K", "mol", "cd", "rad", "sr"};

// Reads an SI expression ("A^2*s^4/kg*m^2") back into exponents.
DimensionVector parseSiExpression(const std::string& text) {
  // Value-initialised, so a base that the text does not name keeps exponent 0 and compares equal
  // to a zero slot in the table.
  DimensionVector d{};
  int sign = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '/') {
      // The sign is never set back, so a slash divides by all that follows it, stars included:
      // "A^2*s^4/kg*m^2" gives A 2, s 4, kg -1 and m -2.
      sign = -1;
      ++i;
      continue;
    }
    if (text[i] == '*') {
      ++i;
      continue;
    }
    // The whole run of letters is taken before it is looked up, so "mol" is not mistaken for "m"
    // followed by something else.
    std::size_t j = i;
    while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
    std::string base = text.substr(i, j - i);
    int exponent = 1;
    if (j < text.size() && text[j] == '^') {
      std::size_t k = j + 1;
      if (k < text.size() && text[k] == '-') ++k;
      while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
      // The substring starts after the caret and keeps a minus sign, which std::stoi reads. A
      // caret without digits makes std::stoi throw.
      exponent = std::stoi(text.substr(j + 1, k - j - 1));
      j = k;
    }
    int slot = -1;
    for (int s = 0; s < 9; ++s)
      if (base == baseSymbols[s]) slot = s;
    EXPECT_GE(slot, 0) << "unknown base symbol '" << base << "' in " << text;
    // Adding rather than assigning lets a base appear more than once, as in "m*m" for 2. An
    // unknown base has been reported above and is skipped here, since slot -1 is no index.
    if (slot >= 0) d[slot] += sign * exponent;
    i = j;
  }
  return d;
}

// Row 0 is left out because its text "Err" marks the absence of a prefix. The comparison is
// case-sensitive, so "m" and "M" are different symbols.
bool isPrefixSymbol(const std::string& s) {
  for (int j = 1; j < PREFIX_COUNT; ++j)
    if (s == prefixTable[j].symbol) return true;
  return false;
}

std::string lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, hence the step through unsigned
  // char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Searches the table directly instead of asking the library, so the catalogue checks do not depend
// on recognition. Row 0 is skipped, and -1 means the symbol was not found.
int unitIndex(const char* symbol) {
  for (int i = 1; i < UNIT_COUNT; ++i)
    if (std::strcmp(unitTable[i].symbol, symbol) == 0) return i;
  return -1;
}

TEST(Catalogue, IdsAndNoneRows) {
  // The tests address rows by position and take that position as the id, so a row inserted without
  // renumbering the ones after it fails here.
  for (int i = 0; i < UNIT_COUNT; ++i) EXPECT_EQ(unitTable[i].id, i);
  for (int j = 0; j < PREFIX_COUNT; ++j) EXPECT_EQ(prefixTable[j].id, j);

  EXPECT_STREQ(unitTable[0].symbol, "\" \"");
  EXPECT_STREQ(unitTable[0].siExpression, "\" \"");
  EXPECT_STREQ(unitTable[0].longName, "NONE");
  EXPECT_EQ(unitTable[0].factor, 0.0);
  EXPECT_EQ(unitTable[0].offset, 0.0);
  EXPECT_EQ(unitTable[0].dimensions, DimensionVector{});
  EXPECT_STREQ(prefixTable[0].symbol, "Err");
  EXPECT_STREQ(prefixTable[0].longName, "NONE");
  // The empty prefix is neutral under multiplication, unlike the empty unit, whose factor is 0.
  // That is why the two NONE rows differ.
  EXPECT_EQ(prefixTable[0].factor, 1.0);
  EXPECT_EQ(defaultUnitSpec, (UnitSpec{0, 0}));
}

TEST(Catalogue, TextsAreWellFormedAndDistinct) {
  std::set<std::string> unitSymbols, longNames;
  for (int i = 1; i < UNIT_COUNT; ++i) {
    const std::string s = unitTable[i].symbol;
    ASSERT_GE(s.size(), 1u);
    ASSERT_LE(s.size(), 7u);
    // Symbols are pasted unescaped into the pattern texts, as
    // EveryRowFollowsTheRuleOfItsCatalogueRow shows, so a character such as "." or "*" would
    // change what a pattern matches.
    for (char c : s) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << s;
    EXPECT_TRUE(unitSymbols.insert(s).second) << "duplicate symbol " << s;
  }
  // Row 0 takes part here, unlike in the symbol check, so no real unit can have the long name
  // NONE.
  for (int i = 0; i < UNIT_COUNT; ++i) {
    const std::string n = unitTable[i].longName;
    for (char c : n) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << n;
    EXPECT_TRUE(longNames.insert(n).second) << "duplicate long name " << n;
  }
  std::set<std::string> prefixSymbols, prefixNames;
  for (int j = 1; j < PREFIX_COUNT; ++j) {
    const std::string s = prefixTable[j].symbol;
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(s[0])));
    EXPECT_TRUE(prefixSymbols.insert(s).second) << s;
    EXPECT_TRUE(prefixNames.insert(prefixTable[j].longName).second);
  }
}

TEST(Catalogue, CasePairsAndSymbolsSharedWithPrefixes) {
  std::map<std::string, std::vector<std::string>> byLower;
  // Rows are added in table order, so a group also records which spelling comes first. The
  // expected pair {"C", "c"} therefore fails if the two rows are swapped, even though the symbols
  // stay the same.
  for (int i = 1; i < UNIT_COUNT; ++i) byLower[lower(unitTable[i].symbol)].push_back(unitTable[i].symbol);
  std::set<std::pair<std::string, std::string>> unitPairs;
  for (auto& [key, group] : byLower) {
    ASSERT_LE(group.size(), 2u) << key;
    if (group.size() == 2) unitPairs.insert({group[0], group[1]});
  }
  const std::set<std::pair<std::string, std::string>> expectedUnitPairs = {
      {"C", "c"}, {"H", "h"}, {"S", "s"}, {"St", "st"}, {"T", "t"}};
  EXPECT_EQ(unitPairs, expectedUnitPairs);

  std::map<std::string, std::vector<int>> prefixByLower;
  // Indices are stored instead of symbols so that the factors of a pair can be compared below.
  for (int j = 1; j < PREFIX_COUNT; ++j) prefixByLower[lower(prefixTable[j].symbol)].push_back(j);
  // Several prefixes differ only in case ("d" deci, "D" deka); two of those
  // pairs are alternative spellings with one factor.
  std::set<std::string> sameFactorPairs;
  for (auto& [key, group] : prefixByLower) {
    ASSERT_LE(group.size(), 2u);
    if (group.size() == 2 && prefixTable[group[0]].factor == prefixTable[group[1]].factor)
      sameFactorPairs.insert(key);
  }
  EXPECT_EQ(sameFactorPairs, (std::set<std::string>{"h", "k"}));

  std::set<std::string> shared;
  for (int i = 1; i < UNIT_COUNT; ++i)
    if (isPrefixSymbol(unitTable[i].symbol)) shared.insert(unitTable[i].symbol);
  // These letters are both a unit and a prefix, such as "m" for metre and milli. A new one-letter
  // unit that matches a prefix symbol has to be added here.
  EXPECT_EQ(shared, (std::set<std::string>{"P", "T", "H", "h", "d", "c", "m"}));
}

TEST(Catalogue, SiExpressionStatesTheDimensions) {
  for (int i = 1; i < UNIT_COUNT; ++i) {
    SCOPED_TRACE(unitTable[i].symbol);
    // The SI expressions have nine base symbols, for slots 0 to 8. Slot 9 belongs to none of them
    // and has to stay zero.
    EXPECT_EQ(unitTable[i].dimensions[9], 0);
    for (int slot = 0; slot < 9; ++slot) {
      EXPECT_GE(unitTable[i].dimensions[slot], -3);
      EXPECT_LE(unitTable[i].dimensions[slot], 4);
    }
    EXPECT_EQ(parseSiExpression(unitTable[i].siExpression), unitTable[i].dimensions)
        << unitTable[i].siExpression;
  }
}

TEST(Catalogue, OffsetsAndRowsThatDifferOnlyInText) {
  for (int i = 0; i < UNIT_COUNT; ++i) {
    const std::string s = unitTable[i].symbol;
    // The offset counts the unit's own degrees, not kelvins. For 32 degF, (32 + 459.67) * 5 / 9 =
    // 273.15 K.
    const double expected = s == "degC" ? 273.15 : s == "degF" ? 459.67 : 0.0;
    EXPECT_EQ(unitTable[i].offset, expected) << s;
    // Row 0 is exempt because its factor is 0.
    if (i > 0) {
      EXPECT_GT(unitTable[i].factor, 0.0) << s;
    }
  }
  // Two rows of a pair describe the same magnitude under different texts, so changing the numbers
  // of one means changing the other too.
  const std::pair<const char*, const char*> twins[] = {
      {"Bq", "Hz"}, {"Gy", "Sv"}, {"raddose", "rem"}, {"mil", "mils"}};
  for (auto [a, b] : twins) {
    const UnitRecord& x = unitTable[unitIndex(a)];
    const UnitRecord& y = unitTable[unitIndex(b)];
    EXPECT_EQ(x.factor, y.factor) << a << " " << b;
    EXPECT_EQ(x.offset, y.offset);
    EXPECT_EQ(x.dimensions, y.dimensions);
  }
}

// Factors checked against values known independently of the table: exact
// definitions of the international units and physical constants.
TEST(Catalogue, FactorsOfDefinedUnits) {
  const std::pair<const char*, double> known[] = {
      {"in", 0.0254},         {"ft", 0.3048},          {"yd", 0.9144},
      {"mi", 1609.344},       {"nmi", 1852.0},         {"au", 149597870700.0},
      {"lb", 0.45359237},     {"g", 0.001},            {"t", 1000.0},
      {"atm", 101325.0},      {"bar", 100000.0},       {"c", 299792458.0},
      {"h", 3600.0},          {"min", 60.0},           {"d", 86400.0},
      {"cal", 4.1868},        {"ga", 9.80665},         {"gal", 231 * 0.0254 * 0.0254 * 0.0254},
      {"kph", 1000.0 / 3600}, {"degF", 5.0 / 9},       {"degR", 5.0 / 9},
      {"mph", 0.44704},       {"Ang", 1e-10},          {"micron", 1e-6},
  };
  for (auto [symbol, factor] : known) {
    int i = unitIndex(symbol);
    ASSERT_GT(i, 0) << symbol;
    // Some expected values are themselves rounded products or quotients, such as 231 * 0.0254 *
    // 0.0254 * 0.0254, so a few units in the last place are tolerated.
    EXPECT_DOUBLE_EQ(unitTable[i].factor, factor) << symbol;
  }
  for (int j = 1; j < PREFIX_COUNT; ++j) {
    // Indexed by prefix id, with a filler at 0 for NONE. Index 16 holds -6, the exponent of micro.
    static const int exponents[PREFIX_COUNT] = {0,  24, 21, 18, 15, 12, 9,  6,   3,   3,   2,  2,
                                                1,  -1, -2, -3, -6, -9, -12, -15, -18, -21, -24};
    // Parsing "1e-6" yields the double nearest to the decimal value, which permits an exact
    // comparison. Repeated multiplication by ten could drift in the last bits.
    EXPECT_EQ(prefixTable[j].factor, std::stod("1e" + std::to_string(exponents[j])))
        << prefixTable[j].symbol;
  }
}

// The shadowing pairs: a later symbol that ends with an earlier one is
// tried after it. The list is part of how recognition reads text.
TEST(Catalogue, ShadowingPairs) {
  std::set<std::pair<std::string, std::string>> pairs;
  for (int late = 1; late < UNIT_COUNT; ++late)
    for (int early = 1; early < late; ++early) {
      std::string l = unitTable[late].symbol, e = unitTable[early].symbol;
      // The strict length test excludes equal symbols. For "min" and "in", the comparison starts
      // at position 1 and finds "in". Pairs with the longer symbol in the earlier row are not
      // collected, so moving a row can change this set.
      if (l.size() > e.size() && l.compare(l.size() - e.size(), e.size(), e) == 0) pairs.insert({l, e});
    }
  const std::set<std::pair<std::string, std::string>> expected = {
      {"eV", "V"},    {"fc", "c"},   {"ftUS", "S"}, {"galC", "C"},   {"grad", "d"}, {"inHg", "g"},
      {"kph", "h"},   {"lb", "b"},   {"mil", "l"},  {"min", "in"},   {"mmHg", "g"}, {"mol", "l"},
      {"mph", "h"},   {"nmi", "mi"}, {"ozfl", "l"}, {"pc", "c"},     {"ph", "h"},   {"rad", "d"},
      {"rod", "d"},   {"rem", "m"},  {"sb", "b"},   {"slug", "g"},   {"therm", "m"}, {"yd", "d"},
      {"deg", "g"},   {"degC", "C"}, {"degF", "F"}, {"degR", "R"}};
  EXPECT_EQ(pairs, expected);
}

TEST(PatternTables, EveryRowFollowsTheRuleOfItsCatalogueRow) {
  for (int i = 0; i < UNIT_COUNT; ++i) {
    const std::string symbol = unitTable[i].symbol;
    EXPECT_EQ(unitPatternTable[i].id, i);
    // The suffix pattern has no start anchor, which leaves room for a prefix before the symbol.
    // The whole pattern is anchored at both ends and admits nothing but white space around the
    // symbol.
    EXPECT_EQ(unitPatternTable[i].suffixText, symbol + "(\\s)*$");
    EXPECT_EQ(unitPatternTable[i].wholeText, "^(\\s)*" + symbol + "(\\s)*$");
  }
  for (int j = 0; j < PREFIX_COUNT; ++j) {
    EXPECT_EQ(prefixPatternTable[j].id, j);
    // The other spellings, each byte written as a pattern escape.
    std::string others;
    for (const PrefixSpelling& spelling : prefixSpellingTable) {
      if (spelling.id != j) continue;
      others += "|";
      for (const char* c = spelling.text; *c; ++c) {
        char escape[8];
        // Without the cast, a byte such as 0xC2 would be sign-extended where char is signed and
        // print as FFFFFFC2. One escape takes four characters and a terminator, which fits the
        // buffer.
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(*c));
        others += escape;
      }
    }
    const std::string symbol = prefixTable[j].symbol;
    // Alternation binds more loosely than concatenation, so without the group the anchor and
    // leading white space would apply to the first spelling alone.
    EXPECT_EQ(prefixPatternTable[j].text, others.empty() ? "^(\\s)*" + symbol
                                                         : "^(\\s)*(?:" + symbol + others + ")");
  }
}

// The other spellings: the micro sign and the Greek small letter mu in UTF-8,
// both for micro, each beginning with a byte that begins no prefix symbol.
TEST(PatternTables, OtherSpellingsOfPrefixes) {
  std::set<std::pair<int, std::string>> spellings;
  for (const PrefixSpelling& spelling : prefixSpellingTable) spellings.emplace(spelling.id, spelling.text);
  // The set drops duplicates, so equal sizes prove that no spelling is listed twice for the same
  // prefix.
  EXPECT_EQ(spellings.size(), static_cast<std::size_t>(PREFIX_SPELLING_COUNT));
  // Ties the literal index 16 used below to micro, so a shifted prefix table fails with a clear
  // message.
  EXPECT_STREQ(prefixTable[16].longName, "micro");
  EXPECT_EQ(spellings, (std::set<std::pair<int, std::string>>{{16, "\xC2\xB5"}, {16, "\xCE\xBC"}}));
  for (const PrefixSpelling& spelling : prefixSpellingTable)
    for (int j = 1; j < PREFIX_COUNT; ++j) EXPECT_NE(spelling.text[0], prefixTable[j].symbol[0]);
}

}  // namespace

namespace {

// The alias whose text is symbol, 0 for none.
int32_t aliasBySymbol(const char* symbol) {
  // Starts at 1 because 0 is the result for no match, which the caller has to rule out before
  // using it as an alias.
  for (int32_t alias = 1; alias < ALIAS_COUNT; ++alias)
    if (std::strcmp(aliasTable[alias].symbol, symbol) == 0) return alias;
  return 0;
}

}  // namespace

// cc is the cubic centimetre wherever aliases read, before its reading as
// symbols (a centi-lightspeed), which parseUnits alone keeps.
TEST_F(InitialisedUnits, CcIsTheCubicCentimetreWhereAliasesRead) {
  const int32_t cc = aliasBySymbol("cc");
  ASSERT_NE(cc, 0);
  const CompoundUnit cubicCentimetre = makeCompound({{"c", "m", 3}});
  int32_t status = -1;
  const CompoundUnit read = parseCompound("cc", nullptr, &status);
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_TRUE(sameCompound(read, cubicCentimetre));
  // The result keeps which alias was read as well as its factors. The formatting checks at the end
  // get "cc" back from this same value.
  EXPECT_EQ(read.alias, cc);
  const CompoundUnit speed = simpleCompound(nullptr, "c");
  parseCompound("cc", &speed, &status);
  // Requiring a speed does not make the parser fall back to the centi-lightspeed: the alias
  // reading stands and is reported as incompatible.
  EXPECT_EQ(status, UNITS_INCOMPATIBLE);
  // Within a longer expression the alias contributes its factors, here cubed centimetres beside a
  // minute to the power -1.
  EXPECT_TRUE(sameCompound(parseCompound("cc/min", nullptr, &status), makeCompound({{"c", "m", 3}, {nullptr, "min", -1}})));
  EXPECT_EQ(status, UNITS_OK);

  struct Quantity {
    const char* text;
    CompoundUnit target;
    double value;
    int32_t status;
  } quantities[] = {
      {"1 cc", simpleCompound("m", "l"), 1.0, UNITS_OK},
      {"2 cc", makeCompound({{nullptr, "m", 3}}), 2e-6, UNITS_OK},
      {"250 cc", cubicCentimetre, 250.0, UNITS_OK},
      {"1 cc", simpleCompound(nullptr, "c"), 0.0, UNITS_INCOMPATIBLE},  // was 0.01 c
      {"1 cc", makeCompound({{nullptr, "m", 1}, {nullptr, "s", -1}}), 0.0, UNITS_INCOMPATIBLE},  // was 2997924.58
  };
  for (const Quantity& q : quantities) {
    SCOPED_TRACE(q.text);
    EXPECT_DOUBLE_EQ(parseQuantityIn(q.text, q.target, '.', &status), q.value);
    EXPECT_EQ(status, q.status);
  }
  // The same refusal through the function that takes a prefix and unit instead of a compound. The
  // value is 0 when the status reports a failure.
  EXPECT_EQ(parseQuantity("1 cc", 0, unitBySymbol("c"), '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_INCOMPATIBLE);

  char text[COMPOUND_TEXT_SIZE];
  ASSERT_GT(formatCompound(read, UNITS_STYLE_ASCII, text, sizeof text), 0);
  EXPECT_STREQ(text, "cc");
  char name[UNIT_NAME_SIZE];
  ASSERT_GT(formatUnitName(read, name, sizeof name), 0);
  EXPECT_STREQ(name, "cubic centimeter");

  // parseUnits reads no alias: cc stays the centi-lightspeed there.
  expectRecognition({"cc", nullptr, "c", "c", UNITS_OK});
}
