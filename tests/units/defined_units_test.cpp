// SPDX-License-Identifier: MIT
// Units a program defines in a text of definitions: what a good text adds,
// and where and why a faulty one is refused with nothing added. Each case
// runs in a process of its own, so that every one starts before unitsInit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "units/units.h"
#include "units_test_support.h"

namespace {

CompoundUnit read(const char* text) {
  int32_t status = -1;
  const CompoundUnit unit = parseCompound(text, nullptr, &status);
  EXPECT_EQ(status, UNITS_OK) << text;
  return unit;
}

// A value converted between two unit texts, as every reader of a form does.
double convert(double value, const char* from, const char* to, int32_t* status = nullptr) {
  int32_t s = -1;
  const double result = convertCompound(value, read(from), read(to), &s);
  if (status != nullptr) *status = s;
  else EXPECT_EQ(s, UNITS_OK) << from << " -> " << to;
  return result;
}

const char* const exampleText =
    "# symbol   long name            definition\n"
    "bblo       OilBarrel            = 42 gal\n"
    "SCF        StandardCubicFoot    = 1 ft^3\n"
    "degRe      DegreeReaumur        = 1.25 K; offset 218.52\n"
    "kcalth     ThermochemicalKilocalorie = 4184 J; prefixes no\n"
    "\n"
    "   # an indented comment, and a line that uses the one before it\n"
    "hfbblo     HalfOilBarrel        = 0.5 bblo   # trailing comment\r\n";

TEST(UnitsDefine, AddsEveryUnitOfTheTextAfterTheRowsThereAre) {
  const int32_t before = unitCount();
  UnitsDefineError error{};
  ASSERT_EQ(unitsDefine(exampleText, &error), 5) << error.message;
  EXPECT_EQ(error.code, UNITS_DEFINE_OK);
  ASSERT_TRUE(unitsInit());
  ASSERT_EQ(unitCount(), before + 5);

  const UnitRecord* barrel = unitRecord(before);
  ASSERT_NE(barrel, nullptr);
  EXPECT_EQ(barrel->id, before);
  EXPECT_STREQ(barrel->symbol, "bblo");
  EXPECT_STREQ(barrel->longName, "OilBarrel");
  EXPECT_STREQ(barrel->siExpression, "m^3");
  EXPECT_EQ(barrel->factor, 42 * unitTable[unitBySymbol("gal")].factor);
  EXPECT_EQ(barrel->dimensions, unitTable[unitBySymbol("gal")].dimensions);
  EXPECT_EQ(unitRecord(before + 5), nullptr);
  EXPECT_EQ(unitRecord(-1), nullptr);

  // Each reader reads them.
  int32_t status = -1;
  EXPECT_EQ(parseUnits("bblo", 0, &status), (UnitSpec{0, before}));
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_EQ(parseUnits(" kbblo ", unitBySymbol("l"), &status), (UnitSpec{prefixBySymbol("k"), before}));
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_EQ(parseQuantityIn("2 bblo", read("gal"), '.', &status), 84.0);
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_DOUBLE_EQ(convert(1, "bblo/d", "gal/h"), 42.0 / 24.0);
  EXPECT_DOUBLE_EQ(convert(2, "hfbblo", "gal"), 42.0);
  EXPECT_DOUBLE_EQ(convert(1, "SCF", "ft^3"), 1.0);
  EXPECT_NEAR(parseQuantityIn("80 degRe", read("degC"), '.', &status), 100.0, 1e-12);
  EXPECT_NEAR(parseQuantityIn("0 degRe", read("K"), '.', &status), 273.15, 1e-12);
  EXPECT_DOUBLE_EQ(convert(1, "kcalth", "J"), 4184.0);
  parseCompound("mkcalth", nullptr, &status);
  EXPECT_NE(status, UNITS_OK) << "a unit defined with 'prefixes no' took a prefix";

  // And each writes back as it reads.
  char text[COMPOUND_TEXT_SIZE];
  ASSERT_GT(formatCompound(read("kbblo/d"), UNITS_STYLE_ASCII, text, sizeof text), 0);
  EXPECT_STREQ(text, "kbblo/d");
}

TEST(UnitsDefine, AUnitOfACatalogueFactorConvertsToTheSameBits) {
  ASSERT_EQ(unitsDefine("ftX FootX = 0.3048 m\nlbX PoundX = 0.45359237 kg\n", nullptr), 2);
  ASSERT_TRUE(unitsInit());
  EXPECT_EQ(unitRecord(unitCount() - 2)->factor, unitTable[unitBySymbol("ft")].factor);
  for (double v : {1.0, 1.7, -3.25, 1e-300, 12345.678, 0.1}) {
    int32_t s1 = -1, s2 = -1;
    EXPECT_EQ(convertCompound(v, read("ftX"), read("mm"), &s1), convertCompound(v, read("ft"), read("mm"), &s2)) << v;
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(convertCompound(v, read("lbX/ftX^3"), read("kg/m^3"), &s1),
              convertCompound(v, read("lb/ft^3"), read("kg/m^3"), &s2)) << v;
    EXPECT_EQ(parseQuantityIn((std::to_string(v) + " ftX").c_str(), read("in"), '.', &s1),
              parseQuantityIn((std::to_string(v) + " ft").c_str(), read("in"), '.', &s2));
  }
}

TEST(UnitsDefine, SeveralTextsAddUpAndTheCountSaysHowMany) {
  const int32_t before = unitCount();
  EXPECT_EQ(unitsDefine("", nullptr), 0);
  EXPECT_EQ(unitsDefine("# only a comment\n\n   \n", nullptr), 0);
  EXPECT_EQ(unitsDefine("bblo OilBarrel = 42 gal", nullptr), 1);
  EXPECT_EQ(unitsDefine("tbblo TwoOilBarrels = 2 bblo\n", nullptr), 1);
  EXPECT_EQ(unitCount(), before + 2);
  ASSERT_TRUE(unitsInit());
  EXPECT_DOUBLE_EQ(convert(1, "tbblo", "gal"), 84.0);
}

TEST(UnitsDefine, IsRefusedAfterUnitsInit) {
  ASSERT_TRUE(unitsInit());
  const int32_t before = unitCount();
  UnitsDefineError error{};
  EXPECT_EQ(unitsDefine("bblo OilBarrel = 42 gal", &error), -1);
  EXPECT_EQ(error.code, UNITS_DEFINE_AFTER_INIT);
  EXPECT_EQ(unitCount(), before);
  int32_t status = -1;
  parseUnits("bblo", 0, &status);
  EXPECT_EQ(status, UNITS_NO_MATCH);
}

TEST(UnitsDefine, LeavesEveryTextRefusedUntilUnitsInit) {
  ASSERT_EQ(unitsDefine("bblo OilBarrel = 42 gal", nullptr), 1);
  int32_t status = -1;
  EXPECT_EQ(parseUnits("m", 0, &status), (UnitSpec{0, 0}));
  EXPECT_EQ(status, UNITS_NO_MATCH);
  parseUnits("bblo", 0, &status);
  EXPECT_EQ(status, UNITS_NO_MATCH);
  ASSERT_TRUE(unitsInit());
  parseUnits("bblo", 0, &status);
  EXPECT_EQ(status, UNITS_OK);
}

// A faulty text: where the fault is and why, and nothing of the text added.
struct BadText {
  const char* text;
  int32_t line;
  int32_t column;
  int32_t code;
  const char* says;  // a part of the message
};

const BadText badTexts[] = {
    {"bblo", 1, 5, UNITS_DEFINE_SYNTAX, "long name"},
    {"bblo OilBarrel 42 gal", 1, 16, UNITS_DEFINE_SYNTAX, "'='"},
    {"bblo = 42 gal", 1, 6, UNITS_DEFINE_SYNTAX, "long name is missing"},
    {"= 42 gal", 1, 1, UNITS_DEFINE_SYNTAX, "symbol is missing"},
    {"bblo OilBarrel =", 1, 17, UNITS_DEFINE_SYNTAX, "quantity is missing"},
    {"bblo OilBarrel = 42 gal;", 1, 25, UNITS_DEFINE_SYNTAX, "option is missing"},
    {"bblo OilBarrel = 42 gal; colour red", 1, 26, UNITS_DEFINE_SYNTAX, "unknown option 'colour'"},
    {"bblo OilBarrel = 42 gal; prefixes maybe", 1, 35, UNITS_DEFINE_SYNTAX, "prefixes no"},
    {"bblo OilBarrel = 42 gal; prefixes no; prefixes no", 1, 39, UNITS_DEFINE_SYNTAX, "twice"},
    {"degX DegreeX = 1 K; offset hot", 1, 28, UNITS_DEFINE_BAD_OFFSET, "number"},
    {"degX DegreeX = 1 K; offset 1 2", 1, 30, UNITS_DEFINE_SYNTAX, "one value"},
    {"fX FeetX = 1 ft; offset 3", 1, 18, UNITS_DEFINE_BAD_OFFSET, "temperature"},
    {"2bbl OilBarrel = 42 gal", 1, 1, UNITS_DEFINE_BAD_SYMBOL, "begin with a letter"},
    {"bb-l OilBarrel = 42 gal", 1, 3, UNITS_DEFINE_BAD_SYMBOL, "A-Z, a-z and 0-9"},
    {"b\xC3\xA4rrel OilBarrel = 42 gal", 1, 2, UNITS_DEFINE_BAD_SYMBOL, "A-Z"},
    {"bbl2 OilBarrel = 42 gal", 1, 4, UNITS_DEFINE_BAD_SYMBOL, "digit"},
    {"oilbarrl OilBarrel = 42 gal", 1, 1, UNITS_DEFINE_BAD_SYMBOL, "longer than 7"},
    {"bblo Oil_Barrel = 42 gal", 1, 9, UNITS_DEFINE_BAD_NAME, "A-Z and a-z"},
    {"bblo AVeryLongNameOfAnOilBarrel = 42 gal", 1, 6, UNITS_DEFINE_BAD_NAME, "longer than"},
    {"ft FootAgain = 0.3048 m", 1, 1, UNITS_DEFINE_TAKEN, "'ft' reads as a unit"},
    {"in2 InchX = 1 in", 1, 3, UNITS_DEFINE_BAD_SYMBOL, "digit"},
    {"eter Eter = 1 m", 1, 1, UNITS_DEFINE_TAKEN, "'eter' with a prefix"},
    {"kin Kin = 1 m", 1, 1, UNITS_DEFINE_TAKEN, "reads as a unit"},
    {"bblo Meter = 42 gal", 1, 6, UNITS_DEFINE_TAKEN, "long name 'Meter'"},
    {"bblo OilBarrel = 42 gallons of oil", 1, 21, UNITS_DEFINE_UNKNOWN_UNIT, "no number and unit"},
    {"bblo OilBarrel = 42 xyz", 1, 21, UNITS_DEFINE_UNKNOWN_UNIT, "no number and unit"},
    {"kcond Conductivity = 1 W/m*K", 1, 24, UNITS_DEFINE_AMBIGUOUS, "parentheses"},
    {"zero Zero = 0 m", 1, 13, UNITS_DEFINE_BAD_FACTOR, "positive"},
    {"neg Negative = -1 m", 1, 16, UNITS_DEFINE_BAD_FACTOR, "positive"},
    {"tiny Tiny = 1e-320 m", 1, 13, UNITS_DEFINE_BAD_FACTOR, "positive"},
    {"huge Huge = 1e308 km", 1, 13, UNITS_DEFINE_BAD_FACTOR, "positive"},
    {"degX DegreeX = 1 degC", 1, 16, UNITS_DEFINE_UNKNOWN_UNIT, "offset"},
    // The fault of a later line: the good line before it is not added either.
    {"bblo OilBarrel = 42 gal\nSCF StandardCubicFoot = 1 ft^3 + \n", 2, 27, UNITS_DEFINE_UNKNOWN_UNIT, "no number"},
    {"bblo OilBarrel = 42 gal\nbblo OilBarrelAgain = 42 gal\n", 2, 1, UNITS_DEFINE_TAKEN, "'bblo'"},
    {"bblo OilBarrel = 42 gal\n\n# comment\n  kbblo x = 1 m\n", 4, 3, UNITS_DEFINE_TAKEN, "'kbblo'"},
};

class FaultyText : public testing::TestWithParam<BadText> {};

TEST_P(FaultyText, IsRefusedAtItsLineAndColumnWithNothingAdded) {
  const BadText& c = GetParam();
  SCOPED_TRACE(c.text);
  const int32_t before = unitCount();
  UnitsDefineError error{};
  EXPECT_EQ(unitsDefine(c.text, &error), -1);
  EXPECT_EQ(error.code, c.code) << error.message;
  EXPECT_EQ(error.line, c.line) << error.message;
  EXPECT_EQ(error.column, c.column) << error.message;
  EXPECT_NE(std::strstr(error.message, c.says), nullptr) << error.message;
  EXPECT_EQ(unitCount(), before);
  EXPECT_EQ(unitsDefine(c.text, nullptr), -1);  // without a place to say why
  ASSERT_TRUE(unitsInit());
  int32_t status = -1;
  parseUnits("bblo", 0, &status);
  EXPECT_EQ(status, UNITS_NO_MATCH);
  EXPECT_EQ(unitCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Texts, FaultyText, testing::ValuesIn(badTexts));

TEST(UnitsDefine, RefusesANullTextAndMoreUnitsThanTheBound) {
  UnitsDefineError error{};
  EXPECT_EQ(unitsDefine(nullptr, &error), -1);
  EXPECT_EQ(error.code, UNITS_DEFINE_NULL_TEXT);

  std::string text;
  for (int32_t i = 0; i <= UNITS_DEFINED_LIMIT; ++i) {
    std::string s;
    for (int32_t n = i; ; n /= 26) { s += static_cast<char>('a' + n % 26); if (n < 26) break; }
    text += "qx" + s + " Quux" + s + " = " + std::to_string(i + 1) + " m; prefixes no\n";
  }
  const int32_t before = unitCount();
  EXPECT_EQ(unitsDefine(text.c_str(), &error), -1);
  EXPECT_EQ(error.code, UNITS_DEFINE_TOO_MANY);
  EXPECT_EQ(error.line, UNITS_DEFINED_LIMIT + 1);
  EXPECT_EQ(unitCount(), before);
  // Exactly the bound is taken.
  text.erase(text.rfind("qx"));
  EXPECT_EQ(unitsDefine(text.c_str(), &error), UNITS_DEFINED_LIMIT) << error.message;
  EXPECT_EQ(unitsDefine("qone QuuxOne = 1 m", &error), -1);
  EXPECT_EQ(error.code, UNITS_DEFINE_TOO_MANY);
}

}  // namespace
