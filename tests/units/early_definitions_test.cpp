// SPDX-License-Identifier: MIT
// Units defined by a program's own initialiser, which may run before the
// library's (this program links the static library after its own object, so
// that its initialiser runs first): the definition reads the catalogue all
// the same, and the units read once unitsInit has run.
#include <gtest/gtest.h>

#include "units/units.h"

namespace {

UnitsDefineError earlyError{};
const int32_t earlyCount = unitsDefine("bblo OilBarrel = 42 gal\nhfbblo HalfOilBarrel = 0.5 bblo\n", &earlyError);

TEST(EarlyDefinitions, ReadTheCatalogueAndReadAfterInit) {
  ASSERT_EQ(earlyCount, 2) << earlyError.message;
  ASSERT_TRUE(unitsInit());
  int32_t status = -1;
  EXPECT_EQ(parseUnits("hfbblo", 0, &status), (UnitSpec{0, unitBySymbol("hfbblo")}));
  EXPECT_EQ(status, UNITS_OK);
  EXPECT_DOUBLE_EQ(parseQuantityIn("2 hfbblo", parseCompound("gal", nullptr, &status), '.', &status), 42.0);
  EXPECT_EQ(status, UNITS_OK);
}

}  // namespace
