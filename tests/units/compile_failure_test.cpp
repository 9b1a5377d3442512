// SPDX-License-Identifier: MIT
// A pattern that does not compile stays null and never matches; the rest
// compile and work, and unitsInit reports the failure. A program of its own,
// since it changes a pattern text before anything is compiled.
#include <gtest/gtest.h>

#include "units/patterns.h"

using namespace mensuro::detail;  // the pattern tables of units/patterns.h

TEST(CompileFailure, PatternThatFailsIsNeverMatched) {
  const int32_t coulomb = 5;
  ASSERT_STREQ(unitTable[coulomb].symbol, "C");
  unitPatternTable[coulomb].suffixText = "C(\\s*$";
  EXPECT_FALSE(unitsInit());
  EXPECT_EQ(unitPatternTable[coulomb].suffixPattern, nullptr);
  EXPECT_NE(unitPatternTable[coulomb].wholePattern, nullptr);
  // The texts the coulomb's suffix pattern decides are no exact texts:
  // they go to the patterns, with the exact texts looked up first as
  // without, and the coulomb is never taken.
  for (bool lookup : {true, false}) {
    setExactTextLookup(lookup);
    SCOPED_TRACE(lookup ? "exact texts first" : "patterns alone");
    int32_t status = -1;
    EXPECT_EQ(parseUnits("C", 0, &status), (UnitSpec{0, 0}));
    EXPECT_EQ(status, UNITS_NO_MATCH);
    EXPECT_EQ(parseUnits("kC", 0, &status), (UnitSpec{0, 0}));
    EXPECT_EQ(status, UNITS_NO_MATCH);
    EXPECT_EQ(parseUnits("degC", 0, &status), (UnitSpec{0, 120}));
    EXPECT_EQ(status, UNITS_OK);
    EXPECT_EQ(parseUnits("mdegC", 0, &status), (UnitSpec{15, 120}));
    EXPECT_EQ(status, UNITS_OK);
    EXPECT_EQ(parseUnits("mm", 0, &status), (UnitSpec{15, 81}));
    EXPECT_EQ(status, UNITS_OK);
  }
  setExactTextLookup(true);
  // A second call keeps what compiled and still reports the failure.
  const void* metre = unitPatternTable[81].suffixPattern;
  EXPECT_FALSE(unitsInit());
  EXPECT_EQ(unitPatternTable[81].suffixPattern, metre);
}
