// SPDX-License-Identifier: MIT
// Naming units and prefixes in code by their exact catalogue symbols.
#include <gtest/gtest.h>

#include <string>

#include "units/units.h"

namespace {

TEST(LookupBySymbol, EveryRowIsFoundByItsOwnSymbol) {
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit)
    EXPECT_EQ(unit, unitBySymbol(unitTable[unit].symbol)) << unitTable[unit].symbol;
  for (int32_t prefix = 1; prefix < PREFIX_COUNT; ++prefix)
    EXPECT_EQ(prefix, prefixBySymbol(prefixTable[prefix].symbol)) << prefixTable[prefix].symbol;
}

// Exact and case-sensitive, also where recognition reads the text as another
// unit; nothing for row 0, prefixed texts or near misses.
TEST(LookupBySymbol, ExactTextOnly) {
  struct Case {
    const char* symbol;
    const char* unitName;    // long name of the unit found, or null for none
    const char* prefixName;  // long name of the prefix found, or null for none
  };
  const Case cases[] = {
      {"degC", "DegreeCelsius", nullptr},
      {"nmi", "NauticalMile", nullptr},
      {"ozfl", "USFluidOunce", nullptr},
      {"slug", "Slug", nullptr},
      {"min", "Minute", nullptr},
      {"C", "Coulomb", nullptr},
      {"c", "LightSpeed", "cent"},
      {"m", "Meter", "milli"},
      {"k", nullptr, "kilo"},
      {"K", nullptr, "Kilo"},
      {"h", "Hour", "hecto"},
      {"km", nullptr, nullptr},
      {"mm", nullptr, nullptr},
      {"Deg", nullptr, nullptr},
      {"degc", nullptr, nullptr},
      {" m", nullptr, nullptr},
      {"m ", nullptr, nullptr},
      {"", nullptr, nullptr},
      {"\" \"", nullptr, nullptr},
      {"Err", nullptr, nullptr},
      {"NONE", nullptr, nullptr},
      {"Meter", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    const int32_t unit = unitBySymbol(c.symbol);
    const int32_t prefix = prefixBySymbol(c.symbol);
    if (c.unitName)
      EXPECT_EQ(c.unitName, std::string(unitTable[unit].longName));
    else
      EXPECT_EQ(0, unit);
    if (c.prefixName)
      EXPECT_EQ(c.prefixName, std::string(prefixTable[prefix].longName));
    else
      EXPECT_EQ(0, prefix);
  }
  EXPECT_EQ(0, unitBySymbol(nullptr));
  EXPECT_EQ(0, prefixBySymbol(nullptr));
}

}  // namespace
