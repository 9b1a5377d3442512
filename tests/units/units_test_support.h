// SPDX-License-Identifier: MIT
// Printing a UnitSpec in the unit-system tests' messages, and the one way
// the recognition tables check a row.
#ifndef MENSURO_TESTS_UNITS_SUPPORT_H
#define MENSURO_TESTS_UNITS_SUPPORT_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

#include "units/units.h"

inline std::ostream& operator<<(std::ostream& out, const UnitSpec& spec) {
  return out << "(" << spec.prefix << ", " << spec.unit << ")";
}

// A unit-system test suite that needs the patterns compiled.
class InitialisedUnits : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(unitsInit()); }
};

// One row of a recognition table: a text, the unit whose dimension is
// required, and the prefixed unit and status parseUnits must answer. Units
// and prefixes are named by their symbols, null for none (for any, as the
// required unit).
struct RecognitionCase {
  const char* text;
  const char* required;
  const char* prefix;
  const char* unit;
  int32_t status;
};

// Checks one row; a null status pointer changes nothing in the result.
inline void expectRecognition(const RecognitionCase& c) {
  SCOPED_TRACE(std::string("text '") + c.text + "' required " + (c.required ? c.required : "none"));
  const int32_t required = unitBySymbol(c.required);
  ASSERT_TRUE(c.required == nullptr || required != 0) << "no unit has the symbol " << c.required;
  int32_t status = -1;
  const UnitSpec got = parseUnits(c.text, required, &status);
  EXPECT_EQ(got, (UnitSpec{prefixBySymbol(c.prefix), unitBySymbol(c.unit)}));
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(parseUnits(c.text, required, nullptr), got);
}

// One factor of a compound named by symbols: prefix (null for none), unit
// (null for the number factor) and exponent.
struct FactorSymbols {
  const char* prefix;
  const char* unit;
  int32_t exponent;
};

// A compound built factor by factor, so that a test does not depend on the
// reader; every named unit must exist.
inline CompoundUnit makeCompound(std::initializer_list<FactorSymbols> factors, double number = 1.0,
                                 int32_t flags = 0) {
  CompoundUnit c{};
  c.number = number;
  c.flags = flags;
  for (const FactorSymbols& f : factors) {
    const int32_t unit = f.unit ? unitBySymbol(f.unit) : 0;
    EXPECT_TRUE(f.unit == nullptr || unit != 0) << f.unit;
    c.factors[c.count++] = UnitFactor{prefixBySymbol(f.prefix), unit, f.exponent};
  }
  return c;
}

// The compound of one prefixed unit named by symbols.
inline CompoundUnit simpleCompound(const char* prefix, const char* unit) {
  return compoundOf(prefixBySymbol(prefix), unitBySymbol(unit));
}

#endif
