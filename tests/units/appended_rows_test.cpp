// SPDX-License-Identifier: MIT
// A program built against this units.h, run against a later version of
// libmensuro-units.so.1 that has one row more (the furlong, appended at
// index UNIT_COUNT; tests/units/changed_rows.cmake writes its sources, CTest
// runs this program with that library first on LD_LIBRARY_PATH). The rows
// the program knows keep their indices and meaning; the library hands out
// the new index, counts its own rows and takes it everywhere; the program
// learns the count from unitCount(), never from its own UNIT_COUNT.
#include <gtest/gtest.h>

#include <cstring>

#include "units/units.h"

namespace {

const int32_t FURLONG = UNIT_COUNT;  // the row this header does not know

class AppendedRows : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(unitsInit()); }
};

TEST_F(AppendedRows, TheLibraryCountsItsOwnRows) {
  ASSERT_EQ(unitCount(), UNIT_COUNT + 1) << "not run against the library with the row appended";
  EXPECT_EQ(prefixCount(), PREFIX_COUNT);
  EXPECT_TRUE(isValidUnit(FURLONG, false));
  EXPECT_FALSE(isValidUnit(FURLONG + 1, false));
  EXPECT_TRUE(isValidUnitSpec(prefixBySymbol("k"), FURLONG));
}

TEST_F(AppendedRows, RowsTheProgramKnowsKeepTheirIndices) {
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    EXPECT_EQ(unitBySymbol(unitTable[unit].symbol), unit) << unitTable[unit].symbol;
    char text[UNITS_LONG_FORM_SIZE];
    ASSERT_TRUE(formatUnits(0, unit, text, 0, sizeof text, true));
    EXPECT_STREQ(text, unitTable[unit].longName);
  }
  // The program's own copy of the table holds the rows it was built with,
  // not the library's new one.
  EXPECT_STRNE(unitTable[UNIT_COUNT - 1].symbol, "fur");
}

// The new index, read, written, compared and converted by the library alone.
TEST_F(AppendedRows, TheNewRowWorksThroughTheLibrary) {
  int32_t status = -1;
  const UnitSpec fur = parseUnits("fur", 0, &status);
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_EQ(fur, (UnitSpec{0, FURLONG}));
  EXPECT_EQ(unitBySymbol("fur"), FURLONG);

  char shortForm[UNITS_SHORT_FORM_SIZE];
  char longForm[UNITS_LONG_FORM_SIZE];
  EXPECT_TRUE(formatUnits(prefixBySymbol("k"), FURLONG, shortForm, 0, sizeof shortForm, false));
  EXPECT_TRUE(formatUnits(prefixBySymbol("k"), FURLONG, longForm, 0, sizeof longForm, true));
  EXPECT_STREQ(shortForm, "kfur");
  EXPECT_STREQ(longForm, "kiloFurlong");

  const int32_t metre = unitBySymbol("m");
  EXPECT_TRUE(sameDimension(FURLONG, metre, true));
  EXPECT_EQ(convertUnits(1.0, 0, FURLONG, 0, metre, &status), 201.168);
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_EQ(parseQuantity("2 fur", 0, metre, '.', &status), 2.0 * 201.168);
  EXPECT_EQ(status, UNITS_OK);

  const CompoundUnit perHour = parseCompound("fur/h", nullptr, &status);
  ASSERT_EQ(status, UNITS_OK);
  ASSERT_EQ(perHour.count, 2);
  EXPECT_EQ(perHour.factors[0].unit, FURLONG);
  const CompoundUnit speed = compoundOf(0, unitBySymbol("kph"));
  EXPECT_EQ(convertCompound(1.0, perHour, speed, &status), 201.168 / 3600.0 / 0.2777777777777778);
  EXPECT_EQ(status, UNITS_OK);
}

}  // namespace
