// SPDX-License-Identifier: MIT
// Units a program defines in a text of definitions: what a good text adds,
// and where and why a faulty one is refused with nothing added. Each case
// runs in a process of its own, so that every one starts before unitsInit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "units/defined_units.h"
#include "units/patterns.h"
#include "units/units.h"
#include "units_test_support.h"

namespace {

// A text that fails to parse is reported through EXPECT, so the test goes on with whatever
// parseCompound returned. Call it after unitsInit: until then texts are refused.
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
  // A caller that passes a status judges the outcome itself; without one, a refused conversion
  // fails the test here.
  if (status != nullptr) *status = s;
  else EXPECT_EQ(s, UNITS_OK) << from << " -> " << to;
  return result;
}

// Five definitions among comment lines, a blank line, a trailing comment and a CRLF ending. hfbblo
// is defined from bblo, so a row has to be usable while the rest of the same text is still being
// read.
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
  // Asserted, not just expected: the row indices below hold only if all five definitions went in.
  ASSERT_EQ(unitsDefine(exampleText, &error), 5) << error.message;
  EXPECT_EQ(error.code, UNITS_DEFINE_OK);
  // Comes after unitsDefine, which is refused once this has run, and before the first parse, which
  // finds nothing until it has.
  ASSERT_TRUE(unitsInit());
  ASSERT_EQ(unitCount(), before + 5);

  // Rows are appended in the order of the text, so the first new unit gets the index that was the
  // count before.
  const UnitRecord* barrel = unitRecord(before);
  ASSERT_NE(barrel, nullptr);
  EXPECT_EQ(barrel->id, before);
  EXPECT_STREQ(barrel->symbol, "bblo");
  EXPECT_STREQ(barrel->longName, "OilBarrel");
  // The row carries the SI expression of its dimension, not the text "42 gal" that defined it.
  EXPECT_STREQ(barrel->siExpression, "m^3");
  // Compared exactly: the factor has to be this one rounded product, with no detour through other
  // steps.
  EXPECT_EQ(barrel->factor, 42 * unitTable[unitBySymbol("gal")].factor);
  EXPECT_EQ(barrel->dimensions, unitTable[unitBySymbol("gal")].dimensions);
  // Five rows end at before + 4, so this is the first index past the table; it and a negative
  // index both give null.
  EXPECT_EQ(unitRecord(before + 5), nullptr);
  EXPECT_EQ(unitRecord(-1), nullptr);

  // Each reader reads them.
  int32_t status = -1;
  EXPECT_EQ(parseUnits("bblo", 0, &status), (UnitSpec{0, before}));
  EXPECT_EQ(status, UNITS_OK);
  // The blanks around the text are skipped, and litre as the required unit admits the barrel
  // because both are volumes.
  EXPECT_EQ(parseUnits(" kbblo ", unitBySymbol("l"), &status), (UnitSpec{prefixBySymbol("k"), before}));
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_EQ(parseQuantityIn("2 bblo", read("gal"), '.', &status), 84.0);
  EXPECT_EQ(status, UNITS_OK);
  // 1 bblo/d is 42 gal in 24 h, that is 1.75 gal/h.
  EXPECT_DOUBLE_EQ(convert(1, "bblo/d", "gal/h"), 42.0 / 24.0);
  // 2 hfbblo = 2 * 0.5 bblo = 1 bblo = 42 gal, through both levels of definition.
  EXPECT_DOUBLE_EQ(convert(2, "hfbblo", "gal"), 42.0);
  EXPECT_DOUBLE_EQ(convert(1, "SCF", "ft^3"), 1.0);
  // The offset is added in the unit's own degrees before the factor: (80 + 218.52) * 1.25 = 373.15
  // K, which is 100 degC. The sums round, hence the tolerance.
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

// The definitions repeat the catalogue's factors under other symbols, so each way of converting
// has to agree to the last bit. EXPECT_EQ is deliberate here; a near comparison would hide a
// factor that was rounded once more.
TEST(UnitsDefine, AUnitOfACatalogueFactorConvertsToTheSameBits) {
  ASSERT_EQ(unitsDefine("ftX FootX = 0.3048 m\nlbX PoundX = 0.45359237 kg\n", nullptr), 2);
  ASSERT_TRUE(unitsInit());
  // ftX is the first of the two rows just added, hence the count less 2.
  EXPECT_EQ(unitRecord(unitCount() - 2)->factor, unitTable[unitBySymbol("ft")].factor);
  for (double v : {1.0, 1.7, -3.25, 1e-300, 12345.678, 0.1}) {
    int32_t s1 = -1, s2 = -1;
    EXPECT_EQ(convertCompound(v, read("ftX"), read("mm"), &s1), convertCompound(v, read("ft"), read("mm"), &s2)) << v;
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(convertCompound(v, read("lbX/ftX^3"), read("kg/m^3"), &s1),
              convertCompound(v, read("lb/ft^3"), read("kg/m^3"), &s2)) << v;
    // std::to_string writes six decimals, so 1e-300 becomes "0.000000" and this pair compares
    // zeros; the conversions above are the ones that exercise the tiny value.
    EXPECT_EQ(parseQuantityIn((std::to_string(v) + " ftX").c_str(), read("in"), '.', &s1),
              parseQuantityIn((std::to_string(v) + " ft").c_str(), read("in"), '.', &s2));
  }
}

TEST(UnitsDefine, SeveralTextsAddUpAndTheCountSaysHowMany) {
  const int32_t before = unitCount();
  // A text without definitions is no fault: it returns 0 units added, whereas a refusal returns
  // -1.
  EXPECT_EQ(unitsDefine("", nullptr), 0);
  EXPECT_EQ(unitsDefine("# only a comment\n\n   \n", nullptr), 0);
  // The last line needs no newline at its end.
  EXPECT_EQ(unitsDefine("bblo OilBarrel = 42 gal", nullptr), 1);
  // Built on a unit from an earlier call: 2 * 42 gal gives the 84 checked below.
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
  // The symbol still reads as nothing, so the refused call left neither a row nor a way to find
  // one.
  parseUnits("bblo", 0, &status);
  EXPECT_EQ(status, UNITS_NO_MATCH);
}

// Defining units does not make texts readable. Before unitsInit even the built-in "m" gives the
// empty spec and UNITS_NO_MATCH, and the same "bblo" that fails first is read once it has run.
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
  // Counted from 1, with blank and comment lines included.
  int32_t line;
  // Counted from 1, indentation included. Where something is missing at the end of a line it is
  // one past the last character: "bblo" alone reports column 5.
  int32_t column;
  int32_t code;
  const char* says;  // a part of the message
};

// TAKEN covers more than equal symbols: "kin" already reads as k + in, and "eter" would read as
// "meter" once m stands before it. The factor has to be a finite, normal, positive number: 1e308
// km overflows when multiplied by 1000, and 1e-320 lies below the smallest normal double, about
// 2.2e-308.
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

// Parameterised rather than one loop over the table, because the test body ends in unitsInit,
// after which unitsDefine refuses whatever it is given. A second text in the same process would
// fail for that reason instead of its own fault.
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
  // Only a fragment of the message is compared, so its wording can change around that part.
  EXPECT_NE(std::strstr(error.message, c.says), nullptr) << error.message;
  EXPECT_EQ(unitCount(), before);
  EXPECT_EQ(unitsDefine(c.text, nullptr), -1);  // without a place to say why
  ASSERT_TRUE(unitsInit());
  int32_t status = -1;
  // Several texts define a good bblo before the faulty line; if that row had stayed behind, this
  // would read it.
  parseUnits("bblo", 0, &status);
  EXPECT_EQ(status, UNITS_NO_MATCH);
  EXPECT_EQ(unitCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Texts, FaultyText, testing::ValuesIn(badTexts));

TEST(UnitsDefine, RefusesANullTextAndMoreUnitsThanTheBound) {
  UnitsDefineError error{};
  EXPECT_EQ(unitsDefine(nullptr, &error), -1);
  EXPECT_EQ(error.code, UNITS_DEFINE_NULL_TEXT);

  // One definition per line and one more than the bound, so the first unit too many stands on line
  // UNITS_DEFINED_LIMIT + 1.
  std::string text;
  for (int32_t i = 0; i <= UNITS_DEFINED_LIMIT; ++i) {
    std::string s;
    // Writes the number in base 26 as letters, lowest digit first, because a long name takes no
    // digits: 0 gives "a", 25 "z", 26 "ab", 27 "bb". Each number gets its own letters, so no two
    // symbols or names clash.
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
  // The last definition has been cut off. This also needs the refused call above to have left no
  // rows, or the bound would be passed again.
  EXPECT_EQ(unitsDefine(text.c_str(), &error), UNITS_DEFINED_LIMIT) << error.message;
  // The bound counts the units of all calls together, so a single one in a new text is already too
  // many.
  EXPECT_EQ(unitsDefine("qone QuuxOne = 1 m", &error), -1);
  EXPECT_EQ(error.code, UNITS_DEFINE_TOO_MANY);
}

// Units of a dimension the catalogue has and of one it has not, one that
// takes no prefix, one whose symbol ends another's, and one defined from
// another: the texts the scan and the exact texts read alike.
const char* const mixedText =
    "bblo   OilBarrel          = 42 gal\n"
    "obblo  OddOilBarrel       = 3 bblo\n"
    "kcalth ThermochemicalKilocalorie = 4184 J; prefixes no\n"
    "Mrk    MetreKilogram      = 1 m*kg\n"
    "qnt    Quint              = 5 m^5\n"
    "degRe  DegreeReaumur      = 1.25 K; offset 218.52\n"
    "Ln     Lengthy            = 1.5 m\n";

TEST(UnitsDefine, ADefinedUnitOfANewDimensionHasItsOwnRank) {
  UnitsDefineError error{};
  ASSERT_EQ(unitsDefine(mixedText, &error), 7) << error.message;
  ASSERT_TRUE(unitsInit());
  using mensuro::detail::dimensionClasses;
  const int32_t mrk = unitBySymbol("Mrk"), qnt = unitBySymbol("qnt");
  ASSERT_GE(mrk, UNIT_COUNT);
  // Two of the seven units bring a dimension the catalogue lacks: Mrk (m*kg) and qnt (m^5). The
  // others join classes that exist.
  EXPECT_EQ(dimensionClasses.count, mensuro::detail::DIMENSION_COUNT + 2);
  // The unit that introduces a dimension becomes its first row, the one that stands for the class.
  EXPECT_EQ(dimensionClasses.firstRow[dimensionClasses.rankOf[mrk]], mrk);
  EXPECT_NE(dimensionClasses.rankOf[mrk], dimensionClasses.rankOf[qnt]);
  EXPECT_EQ(dimensionClasses.rankOf[unitBySymbol("Ln")], dimensionClasses.rankOf[unitBySymbol("m")]);
  int32_t status = -1;
  // Required as itself, and refused where another dimension is required.
  EXPECT_EQ(parseUnits("kMrk", mrk, &status), (UnitSpec{prefixBySymbol("k"), mrk}));
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_EQ(parseUnits("Mrk", unitBySymbol("m"), &status), (UnitSpec{0, 0}));
  EXPECT_EQ(status, UNITS_NO_MATCH);
  // 1 g*km is 0.001 kg * 1000 m, so the number does not change.
  EXPECT_DOUBLE_EQ(convert(2, "Mrk", "g*km"), 2.0);
  // 1 m^5 is 1000^5 = 1e15 mm^5, and a qnt is five of them.
  EXPECT_DOUBLE_EQ(convert(1, "qnt", "mm^5"), 5e15);
  EXPECT_EQ(compoundDimension(read("qnt")), (DimensionVector{5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // By the long name, in the plural, and with a prefix's name.
  EXPECT_EQ(parseUnits("oilbarrels", 0, &status), (UnitSpec{0, unitBySymbol("bblo")}));
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_EQ(parseUnits("kiloOilBarrel", 0, &status), (UnitSpec{prefixBySymbol("k"), unitBySymbol("bblo")}));
  EXPECT_EQ(status, UNITS_OK);
  parseUnits("kiloThermochemicalKilocalorie", 0, &status);
  EXPECT_NE(status, UNITS_OK);
  // One that takes no prefix refuses one, by symbol as by name.
  EXPECT_EQ(parseUnits("kcalth", 0, &status), (UnitSpec{0, unitBySymbol("kcalth")}));
  // The unit is still named in the result, with prefix 0; only the status tells that the prefix
  // was refused.
  EXPECT_EQ(parseUnits("kkcalth", unitBySymbol("kcalth"), &status), (UnitSpec{0, unitBySymbol("kcalth")}));
  EXPECT_EQ(status, UNITS_BAD_PREFIX);
  parseCompound("kkcalth", nullptr, &status);
  EXPECT_NE(status, UNITS_OK);
  // A symbol that another defined one ends is its own alone; with a prefix
  // the earlier row whose symbol ends the text decides, as "mi" does for
  // "mnmi".
  EXPECT_EQ(parseUnits("obblo", 0, &status), (UnitSpec{0, unitBySymbol("obblo")}));
  EXPECT_EQ(status, UNITS_OK);
  // The text ends in "bblo", an earlier row than obblo, which leaves "mo" as the prefix. That is
  // none, so the result is bblo with UNITS_BAD_PREFIX and m + obblo is not tried.
  EXPECT_EQ(parseUnits("mobblo", 0, &status), (UnitSpec{0, unitBySymbol("bblo")}));
  EXPECT_EQ(status, UNITS_BAD_PREFIX);
  // 3 bblo of 42 gal each.
  EXPECT_DOUBLE_EQ(convert(1, "obblo", "gal"), 126.0);
}

TEST(UnitsDefine, ADefinedUnitIsWrittenNamedListedAndRuledAsAnyUnit) {
  UnitsDefineError error{};
  ASSERT_EQ(unitsDefine(mixedText, &error), 7) << error.message;
  ASSERT_TRUE(unitsInit());
  char text[COMPOUND_TEXT_SIZE];
  // Covers a prefix, quotients, a power, a new dimension, an offset temperature and its difference
  // form.
  for (const char* unit : {"bblo", "kbblo/d", "kcalth/kg", "Mrk^2", "qnt", "degRe", "delta_degRe", "W/(Ln*K)"}) {
    ASSERT_GT(formatCompound(read(unit), UNITS_STYLE_UTF8, text, sizeof text), 0) << unit;
    // Compared as units, not as text: the UTF-8 style may spell a unit differently from the way it
    // was typed, so long as it reads back the same.
    EXPECT_TRUE(sameCompound(read(text), read(unit))) << unit << " written " << text;
  }
  char name[UNIT_NAME_SIZE];
  ASSERT_GT(formatUnitName(read("kbblo/d"), name, sizeof name), 0);
  EXPECT_STREQ(name, "kiloOilBarrel per day");
  EXPECT_EQ(unitByDisplayName("OilBarrel"), unitBySymbol("bblo"));
  ASSERT_GT(formatUnitName(read("Ln^2"), name, sizeof name), 0);
  EXPECT_STREQ(name, "square Lengthy");
  // formatUnits, convertUnits and the checks take the defined indices.
  const int32_t barrel = unitBySymbol("bblo");
  EXPECT_TRUE(isValidUnit(barrel, false));
  EXPECT_TRUE(isValidUnitSpec(prefixBySymbol("k"), barrel));
  // The limit is the current count, no longer UNIT_COUNT, once units are defined.
  EXPECT_FALSE(isValidUnit(unitCount(), false));
  char shortForm[UNITS_SHORT_FORM_SIZE];
  ASSERT_TRUE(formatUnits(prefixBySymbol("k"), barrel, shortForm, 0, sizeof shortForm, false));
  EXPECT_STREQ(shortForm, "kbblo");
  int32_t status = -1;
  EXPECT_DOUBLE_EQ(convertUnits(1, 0, barrel, 0, unitBySymbol("gal"), &status), 42.0);
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_NEAR(convertUnits(80, 0, unitBySymbol("degRe"), 0, unitBySymbol("degC"), &status), 100.0, 1e-12);
  EXPECT_TRUE(sameDimension(barrel, unitBySymbol("gal"), true));
  // A unit system's rule may show a defined unit.
  UnitSchema schema = *builtinUnitSchema(UNIT_SCHEMA_SI);
  ASSERT_TRUE(setSchemaUnit(&schema, UNIT_KIND_LIQUID_VOLUME, read("bblo")));
  // Looked up with the dimension of gal: the rule set with bblo has to be found for volumes in
  // general.
  const UnitSchemaRule* rule = findSchemaRule(&schema, UNIT_KIND_LIQUID_VOLUME, compoundDimension(read("gal")));
  ASSERT_NE(rule, nullptr);
  EXPECT_TRUE(sameCompound(rule->unit, read("bblo")));
  // A rule also accepts a unit whose dimension only a definition brought in.
  ASSERT_TRUE(setSchemaUnit(&schema, UNIT_KIND_ANY, read("Mrk")));
}

// The indices the scans read, as one snapshot.
struct Indices {
  std::array<int32_t, mensuro::detail::UNIT_ROW_LIMIT> symbolLength, nameLength;
  mensuro::detail::UnitGroups byLastChar, byFirstLetter;
  std::array<uint64_t, 256> nameLengthsOfLetter;
  mensuro::detail::DimensionClasses classes;
  // Copies the globals as they are at this moment, so where an object is created decides which
  // state it holds.
  Indices() {
    using namespace mensuro::detail;
    // The members hide the globals of the same name in spite of the using directive, so the
    // right-hand sides have to be qualified.
    symbolLength = mensuro::detail::symbolLength;
    nameLength = mensuro::detail::nameLength;
    byLastChar = mensuro::detail::byLastChar;
    byFirstLetter = mensuro::detail::byFirstLetter;
    nameLengthsOfLetter = mensuro::detail::nameLengthsOfLetter;
    classes = dimensionClasses;
  }
  // The structs are compared byte by byte, so an entry left behind beyond a count shows up as a
  // difference too.
  bool operator==(const Indices& o) const {
    return symbolLength == o.symbolLength && nameLength == o.nameLength &&
           std::memcmp(&byLastChar, &o.byLastChar, sizeof byLastChar) == 0 &&
           std::memcmp(&byFirstLetter, &o.byFirstLetter, sizeof byFirstLetter) == 0 &&
           nameLengthsOfLetter == o.nameLengthsOfLetter && std::memcmp(&classes, &o.classes, sizeof classes) == 0;
  }
};

// A refused text leaves the indices as the units before it left them, new
// dimensions and names included, and its patterns go.
TEST(UnitsDefine, ARefusedTextLeavesTheIndicesAsTheyWere) {
  // unitsInit is not called in this test: it would make the later unitsDefine calls fail, and the
  // indices already change as the units are defined.
  const Indices catalogue;
  ASSERT_EQ(unitsDefine("bblo OilBarrel = 42 gal\nMrk MetreKilogram = 1 m*kg\n", nullptr), 2);
  const Indices two;
  // Shows that a snapshot notices a definition; without this the equalities below would prove
  // little.
  EXPECT_FALSE(two == catalogue);
  UnitsDefineError error{};
  EXPECT_EQ(unitsDefine("qnt Quint = 5 m^5\nzz Zebra = 2 Mrk\nYq Yuck = 1 m*s*kg*A\nbad Bad = 1 qqq\n", &error), -1);
  EXPECT_EQ(error.line, 4);
  EXPECT_TRUE(Indices() == two);
  // The rows past the count must hold no pattern of the refused units, or a later unit at that
  // index would meet it.
  for (int32_t unit = unitCount(); unit < mensuro::detail::UNIT_ROW_LIMIT; ++unit) {
    EXPECT_EQ(mensuro::detail::unitPatternTable[unit].suffixPattern, nullptr) << unit;
    EXPECT_EQ(mensuro::detail::unitPatternTable[unit].wholePattern, nullptr) << unit;
  }
  // Withdraws the accepted units as well, down to the bare catalogue.
  mensuro::detail::withdrawDefinedUnits(0);
  EXPECT_TRUE(Indices() == catalogue);
  EXPECT_EQ(unitCount(), UNIT_COUNT);
  // And the units defined anew read as before.
  ASSERT_EQ(unitsDefine("bblo OilBarrel = 42 gal\nMrk MetreKilogram = 1 m*kg\n", nullptr), 2);
  EXPECT_TRUE(Indices() == two);
}

// Every text a spelling and a symbol make, defined or built in, reads the
// same with the exact texts looked up first and through the patterns
// alone, with every required unit and in every dimension at once.
TEST(UnitsDefine, ExactTextsAndPatternsReadEveryTextAlike) {
  UnitsDefineError error{};
  ASSERT_EQ(unitsDefine(mixedText, &error), 7) << error.message;
  ASSERT_TRUE(unitsInit());
  using namespace mensuro::detail;
  // The empty spelling stands for the symbol without a prefix; index 0 is skipped below as it is
  // no prefix.
  std::vector<std::string> spellings = {""};
  for (int32_t p = 1; p < PREFIX_COUNT; ++p) spellings.push_back(prefixTable[p].symbol);
  for (const PrefixSpelling& spelling : prefixSpellingTable) spellings.push_back(spelling.text);
  // 0 requires no unit in particular; after it comes one unit for each dimension, the new ones
  // included.
  std::vector<int32_t> required = {0};
  for (int32_t rank = 0; rank < dimensionClasses.count; ++rank) required.push_back(dimensionClasses.firstRow[rank]);
  int32_t defined = 0;
  for (int32_t u = 1; u < unitCount(); ++u) {
    for (const std::string& spelling : spellings) {
      // Joined whether or not the unit takes that prefix, so the two ways have to agree on
      // refusals and their status as well.
      const std::string text = spelling + unitRecord(u)->symbol;
      SCOPED_TRACE(text);
      for (int32_t r : required) {
        int32_t exact = -1, patterns = -1;
        // The lookup is a global switch, so it is set before each of the two parses.
        setExactTextLookup(true);
        const UnitSpec a = parseUnits(text.c_str(), r, &exact);
        setExactTextLookup(false);
        const UnitSpec b = parseUnits(text.c_str(), r, &patterns);
        EXPECT_EQ(a, b) << "required " << r;
        EXPECT_EQ(exact, patterns) << "required " << r;
      }
      UnitSpec withTable[DIMENSION_RANK_LIMIT] = {}, alone[DIMENSION_RANK_LIMIT] = {};
      setExactTextLookup(true);
      // One slot for each dimension rank; bit n of the result says that slot n was filled.
      const uint64_t bits = parseUnitsByDimension(text.c_str(), text.size(), withTable);
      setExactTextLookup(false);
      const uint64_t aloneBits = parseUnitsByDimension(text.c_str(), text.size(), alone);
      EXPECT_EQ(bits, aloneBits);
      // b &= b - 1 clears the lowest set bit, so the loop visits just the filled slots: 0b1010
      // compares slots 1 and 3.
      for (uint64_t b = bits & aloneBits; b != 0; b &= b - 1)
        EXPECT_EQ(withTable[__builtin_ctzll(b)], alone[__builtin_ctzll(b)]);
      // Counts each defined unit once, at its empty spelling, to show that the loop did reach the
      // seven rows after the catalogue.
      if (u >= UNIT_COUNT && spelling.empty()) ++defined;
    }
  }
  // Turned on again because the switch outlives the loop.
  setExactTextLookup(true);
  EXPECT_EQ(defined, 7);
}

}  // namespace
