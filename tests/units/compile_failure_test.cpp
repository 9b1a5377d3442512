// SPDX-License-Identifier: MIT
// A pattern that does not compile stays null and never matches; the rest
// compile and work, and unitsInit reports the failure. A program of its own,
// since it changes a pattern text before anything is compiled.
#include <gtest/gtest.h>

#include "units/patterns.h"

using namespace mensuro::detail;  // the pattern tables and match paths of units/patterns.h

TEST(CompileFailure, PatternThatFailsIsNeverMatched) {
  const int32_t coulomb = 5;
  ASSERT_STREQ(unitTable[coulomb].symbol, "C");
  unitPatternTable[coulomb].suffixText = "C(\\s*$";
  EXPECT_FALSE(unitsInit());
  EXPECT_EQ(unitPatternTable[coulomb].suffixPattern, nullptr);
  EXPECT_NE(unitPatternTable[coulomb].wholePattern, nullptr);
  // Nothing to study where nothing compiled; the rest is studied.
  EXPECT_EQ(unitMatchData[coulomb].suffix, nullptr);
  EXPECT_NE(unitMatchData[coulomb].whole, nullptr);
  int32_t status = -1;
  EXPECT_EQ(parseUnits("C", 0, &status), (UnitSpec{0, 0}));
  EXPECT_EQ(status, UNITS_NO_MATCH);
  // Without the coulomb in the way, 'degC' reads as degree Celsius.
  EXPECT_EQ(parseUnits("degC", 0, &status), (UnitSpec{0, 120}));
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_EQ(parseUnits("mm", 0, &status), (UnitSpec{15, 81}));
  EXPECT_EQ(status, UNITS_OK);
  // A second call keeps what compiled and still reports the failure.
  const void* metre = unitPatternTable[81].suffixPattern;
  const void* metreData = unitMatchData[81].suffix;
  EXPECT_FALSE(unitsInit());
  EXPECT_EQ(unitPatternTable[81].suffixPattern, metre);
  EXPECT_EQ(unitMatchData[81].suffix, metreData);
}
