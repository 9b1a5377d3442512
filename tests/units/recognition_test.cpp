// SPDX-License-Identifier: MIT
// Recognition of unit text, after the patterns have been compiled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pcre.h>

#include "units/patterns.h"
#include "units_test_support.h"

using namespace mensuro::detail;  // the pattern tables and match paths of units/patterns.h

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
    {"degF", nullptr, nullptr, "F", UNITS_BAD_PREFIX},
    {"degF", "degC", nullptr, "degF", UNITS_OK},
    {"degF", "degK", nullptr, "degF", UNITS_OK},
    {"degC", nullptr, nullptr, "C", UNITS_BAD_PREFIX},
    {"degC", "degF", nullptr, "degC", UNITS_OK},
    {"degR", nullptr, nullptr, "R", UNITS_BAD_PREFIX},
    {"degR", "degK", nullptr, "degR", UNITS_OK},
    {"deg", nullptr, nullptr, "g", UNITS_BAD_PREFIX},
    {"deg", "rad", nullptr, "deg", UNITS_OK},
    {"mmHg", nullptr, nullptr, "g", UNITS_BAD_PREFIX},
    {"mmHg", "psi", nullptr, "mmHg", UNITS_OK},
    {"mm", "psi", nullptr, nullptr, UNITS_NO_MATCH},
    {"kg", "m", nullptr, nullptr, UNITS_NO_MATCH},
    {"min", nullptr, "m", "in", UNITS_OK},
    {"min", "s", nullptr, "min", UNITS_OK},
    {"pc", nullptr, "p", "c", UNITS_OK},
    {"pc", "m", nullptr, "pc", UNITS_OK},
    {"yd", nullptr, "y", "d", UNITS_OK},
    {"yd", "m", nullptr, "yd", UNITS_OK},
    {"ph", nullptr, "p", "h", UNITS_OK},
    {"ph", "lx", nullptr, "ph", UNITS_OK},
    {"fc", nullptr, "f", "c", UNITS_OK},
    {"fc", "lx", nullptr, "fc", UNITS_OK},
    {"nmi", nullptr, "n", "mi", UNITS_OK},
    {"nmi", "m", "n", "mi", UNITS_OK},
    {"ozfl", nullptr, nullptr, "l", UNITS_BAD_PREFIX},
    {"ozfl", "gal", nullptr, "l", UNITS_BAD_PREFIX},
    {"slug", nullptr, nullptr, "slug", UNITS_OK},  // by its long name: "g" leaves "slu" as no prefix
    {"slug", "lb", nullptr, "slug", UNITS_OK},
    {"lb", nullptr, nullptr, "b", UNITS_BAD_PREFIX},
    {"lb", "g", nullptr, "lb", UNITS_OK},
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

TEST_F(Recognition, EverySymbolAloneIsItsUnitUnlessShadowed) {
  for (int32_t i = 1; i < UNIT_COUNT; ++i) {
    SCOPED_TRACE(unitTable[i].symbol);
    int32_t status = -1;
    const UnitSpec got = parseUnits(unitTable[i].symbol, i, &status);
    // nmi and ozfl are shadowed by an earlier unit of their own dimension
    // and never come back as themselves (slug is, but reads by its name).
    const std::string s = unitTable[i].symbol;
    if (s == "nmi" || s == "ozfl")
      EXPECT_NE(got.unit, i);
    else {
      EXPECT_EQ(got, (UnitSpec{0, i}));
      EXPECT_EQ(status, UNITS_OK);
    }
  }
}

// Whitespace before and after the symbol is cut off before any match, so
// no run there is too long, on either match path: 3 MiB on each side
// (past what the JIT stack would carry) recognises as the bare text. Only a
// run inside the text reaches a match; such a text is refused anyway, and
// past the match's bound (a few hundred characters in the interpreter) it
// can only lose the unit its refusal carries.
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
    bool runInsideOver998;      // in the interpreter, then no unit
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
  for (MatchPath path : {MatchPath::JIT, MatchPath::INTERPRETER}) {
    setMatchPath(path);
    const bool jit = matchesRunJitCode();
    for (const Long& t : texts) {
      for (int32_t required : {0, unitBySymbol("m")}) {
        SCOPED_TRACE(testing::Message() << t.text.size() << " bytes, required " << required << (jit ? ", JIT" : ""));
        int32_t status = -1;
        const UnitSpec got = parseUnits(t.text.c_str(), required, &status);
        const bool expectUnit = required == 0 || t.unit == nullptr || std::string(t.unit) == "m";
        if (!jit && t.runInsideOver998) {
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
  setMatchPath(MatchPath::JIT);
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
  for (const char* text : {"kkm", "degF", "k m", "ozfl", "Xpsi", "mmHg"}) {
    int32_t status = -1;
    const UnitSpec got = parseUnits(text, 0, &status);
    EXPECT_EQ(status, UNITS_BAD_PREFIX) << text;
    EXPECT_EQ(got.prefix, 0) << text;
    EXPECT_GT(got.unit, 0) << text;
  }
}

}  // namespace
