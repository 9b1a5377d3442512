// SPDX-License-Identifier: MIT
// checkCompound, the one rule a CompoundUnit passes, and every public
// function that takes a compound fed compounds that break it: each refuses
// with the rule's code and converts, names or stores nothing. Run under the
// sanitizers, the hostile exponents (INT32_MIN, INT32_MAX, two exponents
// whose sum wraps) also show that no arithmetic overflows on the way.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "units/units.h"
#include "units_test_support.h"

namespace {

// Sends broken compounds through the functions that take one, and checks that each gives back an
// empty answer and the status its row expects. hostileCases builds the rows with makeCompound, and
// with and withCount change the fields makeCompound is not given. One test runs well-formed texts
// and the built-in tables through much the same calls, so a rule that grew too strict fails as
// well. The last test pins two conversions that must be refused and one at the very edge that must
// go through.
class CompoundCheck : public InitialisedUnits {};

// The name goes into the trace, so a failure deep in the loop tells which row caused it. The
// status is expected from every call that reports one, not from checkCompound alone, so a row has
// one code whichever function meets it.
struct HostileCase {
  const char* name;
  CompoundUnit unit;
  int32_t status;             // what checkCompound answers
};

// Works on its own copy, so one good compound serves many rows. Both fields are overwritten: a row
// that tests one of them passes 0 for the other, as alias 999 does with flags 0.
CompoundUnit with(CompoundUnit c, int32_t alias, int32_t flags) {
  c.alias = alias;
  c.flags = flags;
  return c;
}

// Only the count changes and the factors stay as they were. A function must therefore refuse the
// count before it loops with it: INT32_MAX would lead it far past the array.
CompoundUnit withCount(CompoundUnit c, int32_t count) {
  c.count = count;
  return c;
}

std::vector<HostileCase> hostileCases() {
  // A NaN fails every ordered comparison, so a test such as number <= 0 lets it through, while
  // infinity passes number > 0. Both need a row of their own.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // A good compound that the alias, flag and count rows spoil in one field each, so that field is
  // the sole reason for the refusal.
  const CompoundUnit metrePerSecond = makeCompound({{nullptr, "m", 1}, {nullptr, "s", -1}});
  // A null unit makes the number factor, whose value is the argument after the list. The last rows
  // fill the struct directly, because a symbol cannot name an index outside the tables. 1e-310 is
  // positive and finite but below the smallest normal double, about 2.2e-308, hence out of range
  // where 0, -2 and NaN are no unit at all.
  return {
    {"m^INT32_MIN", makeCompound({{nullptr, "m", INT32_MIN}}), UNITS_NOT_A_UNIT},
    {"Pa^INT32_MAX", makeCompound({{nullptr, "Pa", INT32_MAX}}), UNITS_NOT_A_UNIT},
    {"Pa^1e9 * kPa^1e9", makeCompound({{nullptr, "Pa", 1000000000}, {"k", "Pa", 1000000000}}), UNITS_NOT_A_UNIT},
    {"m^0", makeCompound({{nullptr, "m", 0}}), UNITS_NOT_A_UNIT},
    {"m^10", makeCompound({{nullptr, "m", COMPOUND_EXPONENT_LIMIT + 1}}), UNITS_NOT_A_UNIT},
    {"m^-10", makeCompound({{nullptr, "m", -COMPOUND_EXPONENT_LIMIT - 1}}), UNITS_NOT_A_UNIT},
    {"s^-1 before m", makeCompound({{nullptr, "s", -1}, {nullptr, "m", 1}}), UNITS_NOT_A_UNIT},
    {"m twice", makeCompound({{nullptr, "m", 1}, {nullptr, "m", 1}}), UNITS_NOT_A_UNIT},
    {"km and Km", makeCompound({{"k", "m", 1}, {"K", "m", 1}}), UNITS_NOT_A_UNIT},
    {"s on both sides", makeCompound({{nullptr, "s", 1}, {nullptr, "s", -1}}), UNITS_NOT_A_UNIT},
    {"difference of m", makeCompound({{nullptr, "m", 1}}, 1.0, COMPOUND_INTERVAL), UNITS_NOT_A_UNIT},
    {"difference of degC^2", makeCompound({{nullptr, "degC", 2}}, 1.0, COMPOUND_INTERVAL), UNITS_NOT_A_UNIT},
    {"difference of degC*m", makeCompound({{nullptr, "degC", 1}, {nullptr, "m", 1}}, 1.0, COMPOUND_INTERVAL),
     UNITS_NOT_A_UNIT},
    {"difference of degK", makeCompound({{nullptr, "degK", 1}}, 1.0, COMPOUND_INTERVAL), UNITS_NOT_A_UNIT},
    {"unknown flag", with(metrePerSecond, 0, 2), UNITS_NOT_A_UNIT},
    {"Ang/(1e-310)", makeCompound({{nullptr, "Ang", 1}, {nullptr, nullptr, -1}}, 1e-310), UNITS_OUT_OF_RANGE},
    {"Ang/(nan)", makeCompound({{nullptr, "Ang", 1}, {nullptr, nullptr, -1}}, nan), UNITS_NOT_A_UNIT},
    {"Ang/(inf)", makeCompound({{nullptr, "Ang", 1}, {nullptr, nullptr, -1}}, infinity), UNITS_NOT_A_UNIT},
    {"Ang/(0)", makeCompound({{nullptr, "Ang", 1}, {nullptr, nullptr, -1}}, 0.0), UNITS_NOT_A_UNIT},
    {"Ang/(-2)", makeCompound({{nullptr, "Ang", 1}, {nullptr, nullptr, -1}}, -2.0), UNITS_NOT_A_UNIT},
    {"number squared below", makeCompound({{nullptr, "m", 1}, {nullptr, nullptr, -2}}, 10.0), UNITS_NOT_A_UNIT},
    {"number above", makeCompound({{nullptr, nullptr, 1}, {nullptr, "m", -1}}, 10.0), UNITS_NOT_A_UNIT},
    {"number with a prefix", makeCompound({{nullptr, "m", 1}, {"k", nullptr, -1}}, 10.0), UNITS_NOT_A_UNIT},
    {"two numbers", makeCompound({{nullptr, "m", 1}, {nullptr, nullptr, -1}, {nullptr, nullptr, -1}}, 10.0),
     UNITS_NOT_A_UNIT},
    {"alias 999", with(metrePerSecond, 999, 0), UNITS_NOT_A_UNIT},
    {"alias -1", with(metrePerSecond, -1, 0), UNITS_NOT_A_UNIT},
    {"alias ALIAS_COUNT", with(metrePerSecond, ALIAS_COUNT, 0), UNITS_NOT_A_UNIT},
    {"count -1", withCount(metrePerSecond, -1), UNITS_NOT_A_UNIT},
    {"count 7", withCount(metrePerSecond, COMPOUND_FACTOR_LIMIT + 1), UNITS_NOT_A_UNIT},
    {"count INT32_MAX", withCount(metrePerSecond, INT32_MAX), UNITS_NOT_A_UNIT},
    {"unit UNIT_COUNT", CompoundUnit{1, {{0, UNIT_COUNT, 1}}, 1.0, 0, 0}, UNITS_BAD_UNIT_INDEX},
    {"unit -1", CompoundUnit{1, {{0, -1, 1}}, 1.0, 0, 0}, UNITS_BAD_UNIT_INDEX},
    {"unit INT32_MIN", CompoundUnit{1, {{0, INT32_MIN, 1}}, 1.0, 0, 0}, UNITS_BAD_UNIT_INDEX},
    {"prefix PREFIX_COUNT", CompoundUnit{1, {{PREFIX_COUNT, 1, 1}}, 1.0, 0, 0}, UNITS_BAD_PREFIX_INDEX},
    {"prefix -1", CompoundUnit{1, {{-1, 1, 1}}, 1.0, 0, 0}, UNITS_BAD_PREFIX_INDEX},
  };
}

// Compounds that pass: the rule refuses only what breaks it.
TEST_F(CompoundCheck, TakesWhatTheReaderGives) {
  // m^9 and s^-9 stand on the exponent limit that the m^10 and m^-10 rows overstep by one, so the
  // edge is held from both sides.
  const char* texts[] = {"m/s", "kg/m^3", "W/(m*K)", "delta_degC", "delta_mdegF", "kWh", "cfm", "%", "ppm",
                         "inH2O/(100 ft)", "km*m", "m^9", "s^-9", "degC", "1/s", ""};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    int32_t status = -1;
    const CompoundUnit c = parseCompound(text, nullptr, &status);
    // Ends the whole test, not just this text, since the checks below mean nothing for a compound
    // that was not read.
    ASSERT_EQ(status, UNITS_OK);
    EXPECT_EQ(checkCompound(c), UNITS_OK);
    char buffer[COMPOUND_TEXT_SIZE];
    EXPECT_GE(formatCompound(c, UNITS_STYLE_ASCII, buffer, sizeof buffer), 0);
    char name[UNIT_NAME_SIZE];
    EXPECT_GE(formatUnitName(c, name, sizeof name), 0);
    EXPECT_TRUE(sameCompound(c, c));
    // Converting a compound into itself cannot fail on dimensions or offsets, so a failure here
    // points at the rule.
    convertCompound(1.0, c, c, &status);
    EXPECT_EQ(status, UNITS_OK);
  }
  for (int32_t i = 1; i < COMMON_COMPOUND_COUNT; ++i)
    EXPECT_EQ(checkCompound(commonCompoundTable[i].unit), UNITS_OK) << commonCompoundTable[i].name;
  // Relies on the schema ids being consecutive: one added between these two is covered, one added
  // outside them is not.
  for (int32_t id = UNIT_SCHEMA_SI; id <= UNIT_SCHEMA_US_CUSTOMARY; ++id) {
    const UnitSchema* schema = builtinUnitSchema(id);
    for (int32_t i = 0; i < schema->count; ++i) EXPECT_EQ(checkCompound(schema->rules[i].unit), UNITS_OK);
  }
}

// Every public function that takes a compound, fed each hostile one: in
// either place of a pair, as the target of a quantity, as the required
// compound of a unit text, into a schema.
TEST_F(CompoundCheck, EveryFunctionRefusesWhatBreaksTheRule) {
  const CompoundUnit metre = simpleCompound(nullptr, "m");
  const CompoundUnit metrePerSecond = makeCompound({{nullptr, "m", 1}, {nullptr, "s", -1}});
  for (const HostileCase& c : hostileCases()) {
    SCOPED_TRACE(c.name);
    const CompoundUnit& u = c.unit;
    EXPECT_EQ(checkCompound(u), c.status);

    int32_t status = -1;
    // Most rows also differ from the metre in dimension. Expecting the rule's code, not
    // UNITS_INCOMPATIBLE, shows that the rule is applied before dimensions are compared.
    EXPECT_EQ(convertCompound(1.0, u, metre, &status), 0.0);
    EXPECT_EQ(status, c.status);
    // Reset before each call, because the same code is expected every time and one left over from
    // the call before would pass.
    status = -1;
    EXPECT_EQ(convertCompound(1.0, metrePerSecond, u, &status), 0.0);
    EXPECT_EQ(status, c.status);
    status = -1;
    // Equal compounds hand the value back unchanged, so 1.0 here would mean that sameness was
    // tested ahead of the rule.
    EXPECT_EQ(convertCompound(1.0, u, u, &status), 0.0);
    EXPECT_EQ(status, c.status);

    // These functions have no status to set and answer with a neutral value. An empty dimension is
    // also what a pure number gives, so a caller who must tell the two apart needs checkCompound.
    EXPECT_EQ(compoundDimension(u), DimensionVector{});
    // A broken compound is not even the same as itself, much as a NaN is not equal to itself.
    EXPECT_FALSE(sameCompound(u, u));
    EXPECT_FALSE(sameCompound(u, metre));
    EXPECT_FALSE(sameUnitValue(u, u));
    EXPECT_FALSE(sameUnitValue(metre, u));
    EXPECT_EQ(quantityOf(u), QUANTITY_NONE);

    char buffer[COMPOUND_TEXT_SIZE];
    for (const int32_t style : {UNITS_STYLE_ASCII, UNITS_STYLE_UTF8, UNITS_STYLE_UTF8 | UNITS_STYLE_EXPONENTS}) {
      // Filled without a terminator, so the empty string below can only come from the refusing
      // call.
      std::memset(buffer, 'x', sizeof buffer);
      EXPECT_EQ(formatCompound(u, style, buffer, sizeof buffer), -1);
      EXPECT_STREQ(buffer, "");
    }
    char name[UNIT_NAME_SIZE];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(formatUnitName(u, name, sizeof name), -1);
    EXPECT_STREQ(name, "");

    status = -1;
    // A bare number takes its unit from u, while "2 m/s" brings a good one of its own. Both must
    // fail on the target.
    EXPECT_EQ(parseQuantityIn("1", u, '.', &status), 0.0);
    EXPECT_EQ(status, c.status);
    status = -1;
    EXPECT_EQ(parseQuantityIn("2 m/s", u, '.', &status), 0.0);
    EXPECT_EQ(status, c.status);
    status = -1;
    // The text reads well without a required compound, so the failure comes from u. A count of 0
    // is also a pure number, which leaves the status as the only sign of refusal.
    const CompoundUnit read = parseCompound("m/s", &u, &status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(read.count, 0);

    status = -1;
    EXPECT_EQ(followStep(1.0, u, metre, &status), 0.0);
    EXPECT_EQ(status, c.status);
    status = -1;
    EXPECT_EQ(followStep(1.0, metre, u, &status), 0.0);
    EXPECT_EQ(status, c.status);

    // A local copy, so the built-in schema stays untouched whatever the calls do.
    UnitSchema schema = *builtinUnitSchema(UNIT_SCHEMA_SI);
    const UnitSchema before = schema;
    EXPECT_FALSE(setSchemaUnit(&schema, UNIT_KIND_ANY, u, 0.0));
    EXPECT_FALSE(setSchemaUnit(&schema, UNIT_KIND_USER, u, 1.0));
    EXPECT_EQ(std::memcmp(&schema, &before, sizeof schema), 0);
  }
}

// What the refusals replace: the subnormal number factor converted 1 Å
// into 1e+300 m, and a wrapped dimension passed for another one.
TEST_F(CompoundCheck, NothingConvertsThroughABrokenCompound) {
  int32_t status = -1;
  // 1e-10 / 1e-310 is 1e300, an ordinary double, so a check of the result alone would not catch
  // this.
  const CompoundUnit tiny = makeCompound({{nullptr, "Ang", 1}, {nullptr, nullptr, -1}}, 1e-310);
  EXPECT_EQ(convertCompound(1.0, tiny, simpleCompound(nullptr, "m"), &status), 0.0);
  EXPECT_EQ(status, UNITS_OUT_OF_RANGE);
  // 2 * 2^31 is 0 in 32 bits: the two factors' pressure would cancel.
  const CompoundUnit wrapped = makeCompound({{nullptr, "Pa", 1 << 30}, {"k", "Pa", 1 << 30}, {nullptr, "m", 1}});
  EXPECT_EQ(convertCompound(1.0, wrapped, simpleCompound(nullptr, "m"), &status), 0.0);
  EXPECT_EQ(status, UNITS_NOT_A_UNIT);
  // The smallest normal number factor still converts.
  const CompoundUnit smallest =
      makeCompound({{nullptr, "m", 1}, {nullptr, nullptr, -1}}, std::numeric_limits<double>::min());
  // The lower bound is inclusive: exactly the smallest normal double passes.
  EXPECT_EQ(checkCompound(smallest), UNITS_OK);
  // The reciprocal is exactly 2^1022, about 4.5e307 and still finite. Times 1e-300 it gives about
  // 4.5e7, so the comparison can be exact.
  EXPECT_EQ(convertCompound(1e-300, smallest, simpleCompound(nullptr, "m"), &status),
            1e-300 * (1.0 / std::numeric_limits<double>::min()));
  EXPECT_EQ(status, UNITS_OK);
}

}  // namespace
