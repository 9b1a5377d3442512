// SPDX-License-Identifier: MIT
// Before unitsInit no pattern is compiled, so every text is refused. This
// runs in a program of its own: compiling cannot be undone.
#include <gtest/gtest.h>

#include "units/patterns.h"

using namespace mensuro::detail;  // the pattern tables of units/patterns.h

TEST(BeforeInit, EveryTextIsNoMatch) {
  for (const char* text : {"m", "mm", "psi", " km ", "degF", "", "Err", "inch", "K", "kilometres"}) {
    for (int32_t required : {0, 81, 98}) {
      int32_t status = -1;
      EXPECT_EQ(parseUnits(text, required, &status), (UnitSpec{0, 0})) << text;
      EXPECT_EQ(status, UNITS_NO_MATCH) << text;
    }
  }
  for (const UnitPattern& row : unitPatternTable) {
    EXPECT_EQ(row.suffixPattern, nullptr);
    EXPECT_EQ(row.wholePattern, nullptr);
  }
  for (const PrefixPattern& row : prefixPatternTable) EXPECT_EQ(row.pattern, nullptr);
  EXPECT_FALSE(unitsInitialised());
  EXPECT_EQ(exactTextCount(), 0);
  // A quantity's numbers read, its unit texts do not.
  int32_t status = -1;
  EXPECT_EQ(parseQuantity("1 + 2", 0, 81, '.', &status), 3.0);
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_EQ(parseQuantity("2 inch", 0, 81, '.', &status), 0.0);
  EXPECT_EQ(status, UNITS_NO_MATCH);
  // A compound's words do not read either, the aliases and new spellings
  // included; what is written wrongly is refused as such.
  for (const char* text : {"m/s", "kWh", "%", "L", "delta_degC", "W/(m*K)"}) {
    EXPECT_EQ(parseCompound(text, nullptr, &status).count, 0) << text;
    EXPECT_EQ(status, UNITS_NO_MATCH) << text;
  }
  parseCompound("m^10", nullptr, &status);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
}

TEST(BeforeInit, InitCompilesEveryRowButRowZero) {
  ASSERT_TRUE(unitsInit());
  EXPECT_EQ(unitPatternTable[0].suffixPattern, nullptr);
  EXPECT_EQ(unitPatternTable[0].wholePattern, nullptr);
  EXPECT_EQ(prefixPatternTable[0].pattern, nullptr);
  for (int32_t i = 1; i < UNIT_COUNT; ++i) {
    EXPECT_NE(unitPatternTable[i].suffixPattern, nullptr);
    EXPECT_NE(unitPatternTable[i].wholePattern, nullptr);
  }
  for (int32_t j = 1; j < PREFIX_COUNT; ++j) {
    EXPECT_NE(prefixPatternTable[j].pattern, nullptr);
  }
  EXPECT_TRUE(unitsInitialised());
  EXPECT_GT(exactTextCount(), UNIT_COUNT);
  int32_t status = -1;
  EXPECT_EQ(parseUnits("mm", 0, &status), (UnitSpec{15, 81}));
  EXPECT_EQ(status, UNITS_OK);
}
