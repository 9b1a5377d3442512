// SPDX-License-Identifier: MIT
// Recognition of unit text, after the patterns have been compiled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "units/patterns.h"
#include "units_test_support.h"

using namespace mensuro::detail;  // dimensionClasses of units/patterns.h

namespace {

using Recognition = InitialisedUnits;

const RecognitionCase cases[] = {
    {"mm", nullptr, "m", "m", UNITS_OK},
    {"m", nullptr, nullptr, "m", UNITS_OK},
    {" m", nullptr, nullptr, "m", UNITS_OK},
    {"m ", nullptr, nullptr, "m", UNITS_OK},
    {" m ", nullptr, nullptr, "m", UNITS_OK},
    {"\tm\t", nullptr, nullptr, "m", UNITS_OK},
    {" km ", nullptr, "k", "m", UNITS_OK},
    {"km", nullptr, "k", "m", UNITS_OK},
    {" km", nullptr, "k", "m", UNITS_OK},
    {"km ", nullptr, "k", "m", UNITS_OK},
    {"k m", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"dam", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"mmm", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"kkm", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"xm", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"kK", nullptr, "k", "degK", UNITS_OK},  // K is kelvin's SI symbol
    {"M", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    {"Err", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    {"NONE", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    {"", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    {"   ", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    {"\" \"", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    {"Pa", nullptr, nullptr, "Pa", UNITS_OK},
    {"kPa", nullptr, "k", "Pa", UNITS_OK},
    {"KPa", nullptr, "K", "Pa", UNITS_OK},
    {"hPa", nullptr, "h", "Pa", UNITS_OK},
    {"HPa", nullptr, "H", "Pa", UNITS_OK},
    {"psi", nullptr, nullptr, "psi", UNITS_OK},
    {"kpsi", "psi", "k", "psi", UNITS_OK},
    {"degF", nullptr, nullptr, "degF", UNITS_OK},
    {"xdegF", nullptr, nullptr, "F", UNITS_BAD_PREFIX},
    {"degF", "degC", nullptr, "degF", UNITS_OK},
    {"degF", "degK", nullptr, "degF", UNITS_OK},
    {"degC", nullptr, nullptr, "degC", UNITS_OK},
    {"degC", "degF", nullptr, "degC", UNITS_OK},
    {"degR", nullptr, nullptr, "degR", UNITS_OK},
    {"degR", "degK", nullptr, "degR", UNITS_OK},
    {"deg", nullptr, nullptr, "deg", UNITS_OK},
    {"deg", "rad", nullptr, "deg", UNITS_OK},
    {"mmHg", nullptr, nullptr, "mmHg", UNITS_OK},
    {"kmmHg", nullptr, nullptr, "g", UNITS_BAD_PREFIX},
    {"mmHg", "psi", nullptr, "mmHg", UNITS_OK},
    {"mm", "psi", nullptr, nullptr, UNITS_NO_MATCH},
    {"kg", "m", nullptr, nullptr, UNITS_NO_MATCH},
    // A symbol is its own unit, before any prefix and earlier unit.
    {"min", nullptr, nullptr, "min", UNITS_OK},
    {"min", "s", nullptr, "min", UNITS_OK},
    {"min", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"pc", nullptr, nullptr, "pc", UNITS_OK},
    {"pc", "m", nullptr, "pc", UNITS_OK},
    {"yd", nullptr, nullptr, "yd", UNITS_OK},
    {"yd", "m", nullptr, "yd", UNITS_OK},
    {"ph", nullptr, nullptr, "ph", UNITS_OK},
    {"ph", "lx", nullptr, "ph", UNITS_OK},
    {"fc", nullptr, nullptr, "fc", UNITS_OK},
    {"fc", "lx", nullptr, "fc", UNITS_OK},
    {"nmi", nullptr, nullptr, "nmi", UNITS_OK},
    {"nmi", "m", nullptr, "nmi", UNITS_OK},
    {"ozfl", nullptr, nullptr, "ozfl", UNITS_OK},
    {"ozfl", "gal", nullptr, "ozfl", UNITS_OK},
    {"slug", nullptr, nullptr, "slug", UNITS_OK},
    {"slug", "lb", nullptr, "slug", UNITS_OK},
    {"lb", nullptr, nullptr, "lb", UNITS_OK},
    {"lb", "g", nullptr, "lb", UNITS_OK},
    // Prefixed texts keep their readings: an earlier symbol ends them.
    {"mnmi", nullptr, nullptr, "mi", UNITS_BAD_PREFIX},
    {"mnmi", "m", nullptr, "mi", UNITS_BAD_PREFIX},
    {"kmol", nullptr, nullptr, "l", UNITS_BAD_PREFIX},
    {"kmol", "mol", "k", "mol", UNITS_OK},
    {"mdegC", nullptr, nullptr, "C", UNITS_BAD_PREFIX},
    {"mdegC", "degF", "m", "degC", UNITS_OK},
    {"kmin", "s", "k", "min", UNITS_OK},
    {"cc", nullptr, "c", "c", UNITS_OK},
    {"mHz", "Hz", "m", "Hz", UNITS_OK},
    {"mHz", nullptr, "m", "Hz", UNITS_OK},
    {"inH2O", nullptr, nullptr, "inH2O", UNITS_OK},
    {"raddose", nullptr, nullptr, "raddose", UNITS_OK},
    {"in", "m", nullptr, "in", UNITS_OK},
    {"sr", "rad", nullptr, nullptr, UNITS_NO_MATCH},
    {"rad", "sr", nullptr, nullptr, UNITS_NO_MATCH},
    {"M", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"KM", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    // "$" matches only at the very end: a final line feed is whitespace here,
    // and anything after the symbol that is not whitespace refuses it.
    {"m\n", nullptr, nullptr, "m", UNITS_OK},
    {"m\r\n", nullptr, nullptr, "m", UNITS_OK},
    {"m\v\f", nullptr, nullptr, "m", UNITS_OK},
    {"m.", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    {"m\xa0", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    // The micro sign and the Greek small letter mu, in UTF-8, read as 'u'.
    {"um", nullptr, "u", "m", UNITS_OK},
    {"\xC2\xB5m", nullptr, "u", "m", UNITS_OK},
    {"\xCE\xBCm", nullptr, "u", "m", UNITS_OK},
    {" \xC2\xB5Pa ", nullptr, "u", "Pa", UNITS_OK},
    {"\t\xCE\xBCs\n", "s", "u", "s", UNITS_OK},
    {"\xC2\xB5in", "m", "u", "in", UNITS_OK},
    {"\xC2\xB5psi", "psi", "u", "psi", UNITS_OK},
    {"\xC2\xB5" "degF", nullptr, nullptr, "F", UNITS_BAD_PREFIX},
    {"\xC2\xB5 m", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"\xC2\xB5\xC2\xB5m", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"u\xC2\xB5m", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"\xC2\xB5um", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"\xB5m", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"\xC2m", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"\xC2\xA0m", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"\xCE\xBDm", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"\xCE\x9Cm", nullptr, nullptr, "m", UNITS_BAD_PREFIX},
    {"\xC2\xB5", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    {"m\xC2\xB5", nullptr, nullptr, nullptr, UNITS_NO_MATCH},
    {"\xC2\xB5m", "psi", nullptr, nullptr, UNITS_NO_MATCH},
};

TEST_F(Recognition, TableOfTexts) {
  for (const RecognitionCase& c : cases) expectRecognition(c);
}

// Every catalogue symbol alone, without a required unit, with its own and
// with a unit of every other dimension: its own row in the first two, no
// unit in the others (never a prefix and another row of that dimension).
TEST_F(Recognition, EverySymbolAloneIsItsUnit) {
  for (int32_t i = 1; i < UNIT_COUNT; ++i) {
    SCOPED_TRACE(unitTable[i].symbol);
    for (int32_t required : {0, i}) {
      int32_t status = -1;
      EXPECT_EQ(parseUnits(unitTable[i].symbol, required, &status), (UnitSpec{0, i})) << required;
      EXPECT_EQ(status, UNITS_OK) << required;
    }
    for (int32_t rank = 0; rank < dimensionClasses.count; ++rank) {
      const int32_t required = dimensionClasses.firstRow[rank];
      if (rank == dimensionClasses.rankOf[i]) continue;
      int32_t status = -1;
      EXPECT_EQ(parseUnits(unitTable[i].symbol, required, &status), (UnitSpec{0, 0})) << unitTable[required].symbol;
      EXPECT_EQ(status, UNITS_NO_MATCH) << unitTable[required].symbol;
    }
  }
}

// The symbols whose reading the symbol rule changed, with what they gave
// before it (prefix, unit and status, by symbol) and what they give now.
struct SymbolChange {
  const char* text;
  const char* required;
  RecognitionCase before;  // the text and required unit again, then the old answer
  const char* prefix;      // now
  const char* unit;
  int32_t status;
};

const SymbolChange symbolChanges[] = {
    // text required   before (as parseUnits answered)          now
    // Without a dimension: a prefix and an earlier row...
    {"min", nullptr, {"min", nullptr, "m", "in", UNITS_OK}, nullptr, "min", UNITS_OK},
    {"yd", nullptr, {"yd", nullptr, "y", "d", UNITS_OK}, nullptr, "yd", UNITS_OK},
    {"pc", nullptr, {"pc", nullptr, "p", "c", UNITS_OK}, nullptr, "pc", UNITS_OK},
    {"ph", nullptr, {"ph", nullptr, "p", "h", UNITS_OK}, nullptr, "ph", UNITS_OK},
    {"fc", nullptr, {"fc", nullptr, "f", "c", UNITS_OK}, nullptr, "fc", UNITS_OK},
    {"nmi", nullptr, {"nmi", nullptr, "n", "mi", UNITS_OK}, nullptr, "nmi", UNITS_OK},
    // ... or refused, an earlier symbol ending them (mil, rod, rem and slug
    // read by their long names all along).
    {"lb", nullptr, {"lb", nullptr, nullptr, "b", UNITS_BAD_PREFIX}, nullptr, "lb", UNITS_OK},
    {"mph", nullptr, {"mph", nullptr, nullptr, "h", UNITS_BAD_PREFIX}, nullptr, "mph", UNITS_OK},
    {"kph", nullptr, {"kph", nullptr, nullptr, "h", UNITS_BAD_PREFIX}, nullptr, "kph", UNITS_OK},
    {"degC", nullptr, {"degC", nullptr, nullptr, "C", UNITS_BAD_PREFIX}, nullptr, "degC", UNITS_OK},
    {"degF", nullptr, {"degF", nullptr, nullptr, "F", UNITS_BAD_PREFIX}, nullptr, "degF", UNITS_OK},
    {"degR", nullptr, {"degR", nullptr, nullptr, "R", UNITS_BAD_PREFIX}, nullptr, "degR", UNITS_OK},
    {"deg", nullptr, {"deg", nullptr, nullptr, "g", UNITS_BAD_PREFIX}, nullptr, "deg", UNITS_OK},
    {"rad", nullptr, {"rad", nullptr, nullptr, "d", UNITS_BAD_PREFIX}, nullptr, "rad", UNITS_OK},
    {"grad", nullptr, {"grad", nullptr, nullptr, "d", UNITS_BAD_PREFIX}, nullptr, "grad", UNITS_OK},
    {"eV", nullptr, {"eV", nullptr, nullptr, "V", UNITS_BAD_PREFIX}, nullptr, "eV", UNITS_OK},
    {"mol", nullptr, {"mol", nullptr, nullptr, "l", UNITS_BAD_PREFIX}, nullptr, "mol", UNITS_OK},
    {"mmHg", nullptr, {"mmHg", nullptr, nullptr, "g", UNITS_BAD_PREFIX}, nullptr, "mmHg", UNITS_OK},
    {"inHg", nullptr, {"inHg", nullptr, nullptr, "g", UNITS_BAD_PREFIX}, nullptr, "inHg", UNITS_OK},
    {"ftUS", nullptr, {"ftUS", nullptr, nullptr, "S", UNITS_BAD_PREFIX}, nullptr, "ftUS", UNITS_OK},
    {"galC", nullptr, {"galC", nullptr, nullptr, "C", UNITS_BAD_PREFIX}, nullptr, "galC", UNITS_OK},
    {"sb", nullptr, {"sb", nullptr, nullptr, "b", UNITS_BAD_PREFIX}, nullptr, "sb", UNITS_OK},
    {"therm", nullptr, {"therm", nullptr, nullptr, "m", UNITS_BAD_PREFIX}, nullptr, "therm", UNITS_OK},
    {"ozfl", nullptr, {"ozfl", nullptr, nullptr, "l", UNITS_BAD_PREFIX}, nullptr, "ozfl", UNITS_OK},
    // In their own dimension.
    {"nmi", "m", {"nmi", "m", "n", "mi", UNITS_OK}, nullptr, "nmi", UNITS_OK},
    {"ozfl", "gal", {"ozfl", "gal", nullptr, "l", UNITS_BAD_PREFIX}, nullptr, "ozfl", UNITS_OK},
    // In another dimension, where a prefix and a row of it gave a reading.
    {"cd", "s", {"cd", "s", "c", "d", UNITS_OK}, nullptr, nullptr, UNITS_NO_MATCH},
    {"ft", "g", {"ft", "g", "f", "t", UNITS_OK}, nullptr, nullptr, UNITS_NO_MATCH},
    {"pt", "g", {"pt", "g", "p", "t", UNITS_OK}, nullptr, nullptr, UNITS_NO_MATCH},
    {"kph", "lx", {"kph", "lx", "k", "ph", UNITS_OK}, nullptr, nullptr, UNITS_NO_MATCH},
    {"mph", "lx", {"mph", "lx", "m", "ph", UNITS_OK}, nullptr, nullptr, UNITS_NO_MATCH},
    {"min", "m", {"min", "m", "m", "in", UNITS_OK}, nullptr, nullptr, UNITS_NO_MATCH},
    {"yd", "s", {"yd", "s", "y", "d", UNITS_OK}, nullptr, nullptr, UNITS_NO_MATCH},
    {"pc", "c", {"pc", "c", "p", "c", UNITS_OK}, nullptr, nullptr, UNITS_NO_MATCH},
    {"ph", "s", {"ph", "s", "p", "h", UNITS_OK}, nullptr, nullptr, UNITS_NO_MATCH},
    {"fc", "c", {"fc", "c", "f", "c", UNITS_OK}, nullptr, nullptr, UNITS_NO_MATCH},
    {"nmi", "mi", {"nmi", "mi", "n", "mi", UNITS_OK}, nullptr, "nmi", UNITS_OK},
};

TEST_F(Recognition, SymbolsThatReadAsTheirOwnUnitNow) {
  for (const SymbolChange& c : symbolChanges) {
    const RecognitionCase now{c.text, c.required, c.prefix, c.unit, c.status};
    expectRecognition(now);
    // The old answer is no longer given.
    int32_t status = -1;
    const UnitSpec got = parseUnits(c.text, unitBySymbol(c.required), &status);
    EXPECT_FALSE(got == (UnitSpec{prefixBySymbol(c.before.prefix), unitBySymbol(c.before.unit)}) &&
                 status == c.before.status)
        << c.text;
  }
}

// The same symbols through the other readers: in their own dimension the
// row itself, in another the refusal of a unit of another dimension,
// UNITS_INCOMPATIBLE, never the prefixed reading.
TEST_F(Recognition, SymbolsThroughCompoundsAndQuantities) {
  for (const SymbolChange& c : symbolChanges) {
    SCOPED_TRACE(std::string(c.text) + " required " + (c.required ? c.required : "none"));
    const CompoundUnit required = simpleCompound(nullptr, c.required ? c.required : c.text);
    int32_t status = -1;
    const CompoundUnit read = parseCompound(c.text, c.required ? &required : nullptr, &status);
    const std::string quantity = std::string("2 ") + c.text;
    int32_t quantityStatus = -1;
    const double value = parseQuantityIn(quantity.c_str(), required, '.', &quantityStatus);
    if (c.status == UNITS_OK) {
      EXPECT_EQ(status, UNITS_OK);
      EXPECT_TRUE(sameCompound(read, simpleCompound(nullptr, c.unit))) << read.factors[0].unit;
      EXPECT_EQ(quantityStatus, UNITS_OK);
      EXPECT_EQ(value, convertUnits(2.0, 0, unitBySymbol(c.unit), 0, required.factors[0].unit, nullptr));
    } else {
      EXPECT_EQ(status, UNITS_INCOMPATIBLE);
      EXPECT_EQ(quantityStatus, UNITS_INCOMPATIBLE);
      // Without a dimension asked for, the symbol's own row.
      EXPECT_TRUE(sameCompound(parseCompound(c.text, nullptr, &status), simpleCompound(nullptr, c.text)));
      EXPECT_EQ(status, UNITS_OK);
    }
  }
}

// A prefix and a unit whose symbols together are another row's symbol
// ("min", the milli-inch's, is the minute's) are written by formatCompound
// in a form that reads back as them, in every style.
TEST_F(Recognition, PrefixedFormsThatAreSymbolsAreWrittenToReadBack) {
  int32_t found = 0;
  for (int32_t u = 1; u < UNIT_COUNT; ++u) {
    for (int32_t p = 1; p < PREFIX_COUNT; ++p) {
      const std::string text = std::string(prefixTable[p].symbol) + unitTable[u].symbol;
      const int32_t other = unitBySymbol(text.c_str());
      if (other == 0) continue;
      ++found;
      const CompoundUnit c = compoundOf(p, u);
      for (int32_t style : {UNITS_STYLE_ASCII, UNITS_STYLE_UTF8}) {
        char written[COMPOUND_TEXT_SIZE];
        ASSERT_GT(formatCompound(c, style, written, sizeof written), 0) << text;
        EXPECT_NE(std::string(written), text);
        int32_t status = -1;
        EXPECT_TRUE(sameCompound(parseCompound(written, &c, &status), c)) << text << " written " << written;
        EXPECT_EQ(status, UNITS_OK) << written;
      }
    }
  }
  EXPECT_GE(found, 11);  // cd, fc, ft, kph, min, mph, nmi, pc, ph, pt, yd
}

// Whitespace before and after the symbol is cut off before any match, so
// no run there is too long: 3 MiB on each side recognises as the bare
// text. Only a run inside the text reaches a match; such a text is refused
// anyway, and past the match's bound (998 characters) it can only lose the
// unit its refusal carries.
TEST_F(Recognition, WhitespaceAroundHasNoBound) {
  for (const char* ws : {" ", "\t", "\n", "\r", "\v", "\f"}) {
    std::string run;
    for (int i = 0; i < 450; ++i) run += ws;
    int32_t status = -1;
    EXPECT_EQ(parseUnits((run + "km" + run).c_str(), 0, &status), (UnitSpec{prefixBySymbol("k"), unitBySymbol("m")}));
    EXPECT_EQ(status, UNITS_OK);
    EXPECT_EQ(parseUnits(("degF" + run).c_str(), unitBySymbol("degC"), &status), (UnitSpec{0, unitBySymbol("degF")}));
    EXPECT_EQ(status, UNITS_OK);
    EXPECT_EQ(parseUnits((run + "psi" + run).c_str(), 0, &status), (UnitSpec{0, unitBySymbol("psi")}));
    EXPECT_EQ(status, UNITS_OK);
  }

  const std::string mebibyte(1 << 20, ' ');
  const std::string threeMebibytes(3 << 20, '\t');
  const std::string mixed = [] {
    std::string s;
    while (s.size() < (1u << 20)) s += " \t\n\v\f\r";
    return s;
  }();
  struct Long {
    std::string text;
    bool runInsideOver998;      // then no unit
    const char *prefix, *unit;  // otherwise
    int32_t status;
  };
  const Long texts[] = {
      {"m" + mebibyte, false, nullptr, "m", UNITS_OK},
      {mebibyte + "m", false, nullptr, "m", UNITS_OK},
      {mebibyte + "km" + mebibyte, false, "k", "m", UNITS_OK},
      {mebibyte + "m" + mebibyte, false, nullptr, "m", UNITS_OK},
      {mixed + "kPa" + mixed, false, "k", "Pa", UNITS_OK},
      {"km" + threeMebibytes, false, "k", "m", UNITS_OK},
      {threeMebibytes + "km", false, "k", "m", UNITS_OK},
      {threeMebibytes + "xm", false, nullptr, "m", UNITS_BAD_PREFIX},
      {threeMebibytes + "m" + threeMebibytes, false, nullptr, "m", UNITS_OK},
      {threeMebibytes + "\xC2\xB5s" + threeMebibytes, false, "u", "s", UNITS_OK},
      {std::string(100000, '\t') + "k" + std::string(100000, '\t') + "m", false, nullptr, "m", UNITS_BAD_PREFIX},
      {mebibyte + "x" + mebibyte + "m", false, nullptr, "m", UNITS_BAD_PREFIX},
      // The metre's suffix match from the first "m" consumes the run inside.
      {"m" + std::string(1200, ' ') + "km", true, nullptr, "m", UNITS_BAD_PREFIX},
      {"m" + std::string(10000, ' ') + "\xC2\xA0", false, nullptr, nullptr, UNITS_NO_MATCH},
      {mebibyte, false, nullptr, nullptr, UNITS_NO_MATCH},
      {std::string(1 << 20, 'm'), false, nullptr, "m", UNITS_BAD_PREFIX},
  };
  for (const Long& t : texts) {
    for (int32_t required : {0, unitBySymbol("m")}) {
      SCOPED_TRACE(testing::Message() << t.text.size() << " bytes, required " << required);
      int32_t status = -1;
      const UnitSpec got = parseUnits(t.text.c_str(), required, &status);
      const bool expectUnit = required == 0 || t.unit == nullptr || std::string(t.unit) == "m";
      if (t.runInsideOver998) {
        EXPECT_EQ(got, (UnitSpec{0, 0}));
        EXPECT_EQ(status, UNITS_NO_MATCH);
      } else if (expectUnit) {
        EXPECT_EQ(got, (UnitSpec{prefixBySymbol(t.prefix), unitBySymbol(t.unit)}));
        EXPECT_EQ(status, t.status);
      } else {
        EXPECT_EQ(got, (UnitSpec{0, 0}));
        EXPECT_EQ(status, UNITS_NO_MATCH);
      }
    }
  }
}

// A required unit that is no row of the catalogue suits no unit.
TEST_F(Recognition, RequiredUnitOutsideTheCatalogueMatchesNothing) {
  for (int32_t required : {UNIT_COUNT, UNIT_COUNT + 1, -1, INT32_MIN, INT32_MAX}) {
    for (const char* text : {"m", "km", "psi", "xm"}) {
      int32_t status = -1;
      EXPECT_EQ(parseUnits(text, required, &status), (UnitSpec{0, 0})) << text << " " << required;
      EXPECT_EQ(status, UNITS_NO_MATCH) << text << " " << required;
    }
  }
}

// A null text is refused as no unit, with any required unit, the status
// optional.
TEST_F(Recognition, NullTextIsNoMatch) {
  for (int32_t required : {0, unitBySymbol("m"), UNIT_COUNT}) {
    int32_t status = -1;
    EXPECT_EQ(parseUnits(nullptr, required, &status), (UnitSpec{0, 0})) << required;
    EXPECT_EQ(status, UNITS_NO_MATCH) << required;
    EXPECT_EQ(parseUnits(nullptr, required, nullptr), (UnitSpec{0, 0})) << required;
  }
}

TEST_F(Recognition, RefusalsCarryPrefixZero) {
  for (const char* text : {"kkm", "xdegF", "k m", "mnmi", "Xpsi", "kmmHg"}) {
    int32_t status = -1;
    const UnitSpec got = parseUnits(text, 0, &status);
    EXPECT_EQ(status, UNITS_BAD_PREFIX) << text;
    EXPECT_EQ(got.prefix, 0) << text;
    EXPECT_GT(got.unit, 0) << text;
  }
}

}  // namespace
