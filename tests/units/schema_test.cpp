// SPDX-License-Identifier: MIT
// Unit systems for whole forms: the built-in schemas' rules, the lookup
// order, a program's own copy and its edits, and the 1-2-5 rule by which a
// row's step follows a change of unit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <set>
#include <string>

#include "units/units.h"
#include "units_test_support.h"

namespace {


DimensionVector dimensionOf(const char* unit) { return unitTable[unitBySymbol(unit)].dimensions; }

std::string describe(const CompoundUnit& c) {
  std::string text;
  for (int32_t i = 0; i < c.count; ++i) {
    const UnitFactor& f = c.factors[i];
    text += (i ? " " : "") + std::string(prefixTable[f.prefix].symbol) + (f.unit ? unitTable[f.unit].symbol : "#") + "^" +
            std::to_string(f.exponent);
  }
  return text + (c.flags ? " (interval)" : "");
}

// The built-in table, as the program's users read it, written here by hand.
struct BuiltinCase {
  int32_t kind;
  CompoundUnit si;
  CompoundUnit us;
};

const BuiltinCase& builtinCase(int32_t i);
constexpr int32_t BUILTIN_CASES = 30;

const BuiltinCase& builtinCase(int32_t i) {
  static const BuiltinCase cases[BUILTIN_CASES] = {
    {UNIT_KIND_ANY, simpleCompound(nullptr, "m"), simpleCompound(nullptr, "ft")},
    {UNIT_KIND_SIZE, simpleCompound("m", "m"), simpleCompound(nullptr, "in")},
    {UNIT_KIND_DISTANCE, simpleCompound("k", "m"), simpleCompound(nullptr, "mi")},
    {UNIT_KIND_ANY, makeCompound({{nullptr, "m", 2}}), makeCompound({{nullptr, "ft", 2}})},
    {UNIT_KIND_ANY, makeCompound({{nullptr, "m", 3}}), makeCompound({{nullptr, "ft", 3}})},
    {UNIT_KIND_LIQUID_VOLUME, simpleCompound(nullptr, "l"), simpleCompound(nullptr, "gal")},
    {UNIT_KIND_ANY, simpleCompound("k", "g"), simpleCompound(nullptr, "lb")},
    {UNIT_KIND_ANY, simpleCompound(nullptr, "s"), simpleCompound(nullptr, "s")},
    {UNIT_KIND_ANY, makeCompound({{nullptr, "m", 1}, {nullptr, "s", -1}}), makeCompound({{nullptr, "ft", 1}, {nullptr, "s", -1}})},
    {UNIT_KIND_VEHICLE_SPEED, makeCompound({{"k", "m", 1}, {nullptr, "h", -1}}), simpleCompound(nullptr, "mph")},
    {UNIT_KIND_ANY, makeCompound({{nullptr, "m", 3}, {nullptr, "h", -1}}), makeCompound({{nullptr, "ft", 3}, {nullptr, "min", -1}})},
    {UNIT_KIND_LIQUID_FLOW, makeCompound({{nullptr, "l", 1}, {nullptr, "min", -1}}), makeCompound({{nullptr, "gal", 1}, {nullptr, "min", -1}})},
    {UNIT_KIND_ANY, makeCompound({{"k", "g", 1}, {nullptr, "h", -1}}), makeCompound({{nullptr, "lb", 1}, {nullptr, "h", -1}})},
    {UNIT_KIND_ANY, makeCompound({{"k", "g", 1}, {nullptr, "m", -3}}), makeCompound({{nullptr, "lb", 1}, {nullptr, "ft", -3}})},
    {UNIT_KIND_ANY, simpleCompound("k", "Pa"), simpleCompound(nullptr, "psi")},
    {UNIT_KIND_SMALL_PRESSURE, simpleCompound(nullptr, "Pa"), simpleCompound(nullptr, "inH2O")},
    {UNIT_KIND_ANY, makeCompound({{nullptr, "Pa", 1}, {nullptr, "m", -1}}), makeCompound({{nullptr, "inH2O", 1}, {nullptr, nullptr, -1}, {nullptr, "ft", -1}}, 100.0)},
    {UNIT_KIND_ANY, simpleCompound(nullptr, "degC"), simpleCompound(nullptr, "degF")},
    {UNIT_KIND_TEMPERATURE_DIFFERENCE, simpleCompound(nullptr, "degK"), makeCompound({{nullptr, "degF", 1}}, 1.0, COMPOUND_INTERVAL)},
    {UNIT_KIND_ANY, simpleCompound("k", "J"), simpleCompound(nullptr, "Btu")},
    {UNIT_KIND_ANY, simpleCompound("k", "W"), makeCompound({{nullptr, "Btu", 1}, {nullptr, "h", -1}})},
    {UNIT_KIND_TORQUE, makeCompound({{nullptr, "N", 1}, {nullptr, "m", 1}}), makeCompound({{nullptr, "lbf", 1}, {nullptr, "ft", 1}})},
    {UNIT_KIND_ANY, makeCompound({{nullptr, "W", 1}, {nullptr, "m", -1}, {nullptr, "degK", -1}}),
     makeCompound({{nullptr, "Btu", 1}, {nullptr, "h", -1}, {nullptr, "ft", -1}, {nullptr, "degF", -1}})},
    {UNIT_KIND_ANY, makeCompound({{"m", "Pa", 1}, {nullptr, "s", 1}}), simpleCompound("c", "P")},
    {UNIT_KIND_ANY, makeCompound({{"m", "m", 2}, {nullptr, "s", -1}}), makeCompound({{nullptr, "ft", 2}, {nullptr, "s", -1}})},
    {UNIT_KIND_SHAFT_POWER, simpleCompound("k", "W"), simpleCompound(nullptr, "hp")},
    {UNIT_KIND_HEAT_FLOW, simpleCompound("k", "W"), makeCompound({{nullptr, "Btu", 1}, {nullptr, "h", -1}})},
    {UNIT_KIND_ENERGY_USE, makeCompound({{"k", "W", 1}, {nullptr, "h", 1}}), makeCompound({{"k", "W", 1}, {nullptr, "h", 1}})},
    {UNIT_KIND_HEAT, simpleCompound("k", "J"), simpleCompound(nullptr, "Btu")},
    {UNIT_KIND_DURATION, simpleCompound(nullptr, "h"), simpleCompound(nullptr, "h")},
  };
  return cases[i];
}

TEST(BuiltinSchemas, EveryKindAndDimensionHasTheTablesUnit) {
  const UnitSchema* si = builtinUnitSchema(UNIT_SCHEMA_SI);
  const UnitSchema* us = builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY);
  ASSERT_NE(si, nullptr);
  ASSERT_NE(us, nullptr);
  EXPECT_STREQ(si->name, "SI");
  EXPECT_STREQ(us->name, "US customary");
  EXPECT_EQ(si->count, BUILTIN_CASES);
  EXPECT_EQ(us->count, BUILTIN_CASES);
  for (int32_t i = 0; i < BUILTIN_CASES; ++i) {
    const BuiltinCase& c = builtinCase(i);
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " SI " + describe(c.si));
    const DimensionVector dimension = compoundDimension(c.si);
    EXPECT_EQ(compoundDimension(c.us), dimension) << "the table's two units differ in dimension";
    const UnitSchemaRule* siRule = findSchemaRule(si, c.kind, dimension);
    const UnitSchemaRule* usRule = findSchemaRule(us, c.kind, dimension);
    ASSERT_NE(siRule, nullptr);
    ASSERT_NE(usRule, nullptr);
    EXPECT_EQ(siRule->kind, c.kind);
    EXPECT_EQ(usRule->kind, c.kind);
    EXPECT_TRUE(sameCompound(siRule->unit, c.si)) << describe(siRule->unit);
    EXPECT_TRUE(sameCompound(usRule->unit, c.us)) << describe(usRule->unit);
    // Each rule's unit has the rule's dimension, and converts into the other
    // system's unit.
    EXPECT_EQ(compoundDimension(siRule->unit), siRule->dimension);
    EXPECT_EQ(compoundDimension(usRule->unit), usRule->dimension);
    int32_t status = -1;
    const double one = convertCompound(1.0, siRule->unit, usRule->unit, &status);
    EXPECT_EQ(status, UNITS_OK);
    EXPECT_GT(one, 0.0);
    EXPECT_EQ(siRule->step, 0.0);
    EXPECT_EQ(siRule->decimals, -1);
  }
  EXPECT_EQ(builtinUnitSchemaCount(), 2);
  EXPECT_EQ(builtinUnitSchema(0), nullptr);
  EXPECT_EQ(builtinUnitSchema(builtinUnitSchemaCount() + 1), nullptr);
  EXPECT_EQ(builtinUnitSchema(-1), nullptr);
  EXPECT_EQ(builtinUnitSchema(UNIT_SCHEMA_SI), si) << "the same schema every time";
}

// Every predefined kind has a name of its own; no other kind has one.
TEST(BuiltinSchemas, KindsHaveNames) {
  std::set<std::string> names;
  for (int32_t kind = 0; kind < UNIT_KIND_PREDEFINED_COUNT; ++kind) {
    ASSERT_NE(unitKindName(kind), nullptr) << kind;
    EXPECT_TRUE(names.insert(unitKindName(kind)).second) << unitKindName(kind);
  }
  EXPECT_STREQ(unitKindName(UNIT_KIND_ANY), "any");
  EXPECT_STREQ(unitKindName(UNIT_KIND_SHAFT_POWER), "shaft power");
  EXPECT_EQ(unitKindName(UNIT_KIND_PREDEFINED_COUNT), nullptr);
  EXPECT_EQ(unitKindName(-1), nullptr);
  EXPECT_EQ(unitKindName(UNIT_KIND_USER), nullptr);
  // Each built-in schema has the same kinds and dimensions, in one order.
  for (int32_t id = 1; id <= builtinUnitSchemaCount(); ++id) {
    const UnitSchema* schema = builtinUnitSchema(id);
    ASSERT_NE(schema, nullptr) << id;
    ASSERT_EQ(schema->count, builtinUnitSchema(UNIT_SCHEMA_SI)->count);
    for (int32_t i = 0; i < schema->count; ++i) {
      EXPECT_EQ(schema->rules[i].kind, builtinUnitSchema(UNIT_SCHEMA_SI)->rules[i].kind);
      EXPECT_EQ(schema->rules[i].dimension, builtinUnitSchema(UNIT_SCHEMA_SI)->rules[i].dimension);
    }
  }
}

class RowRules : public InitialisedUnits {};

CompoundUnit unitFromText(const char* text) {
  int32_t status = -1;
  const CompoundUnit unit = parseCompound(text, nullptr, &status);
  EXPECT_EQ(status, UNITS_OK) << text;
  return unit;
}

// The unit a row of a quantity and kind shows in each built-in schema, the
// row's unit telling the kind where it is attached as any row; "" where it
// keeps its own unit.
TEST_F(RowRules, QuantityAndKindGiveTheUnitInEachSystem) {
  const struct {
    const char* quantity;
    const char* row;
    int32_t kind;
    const char* si;
    const char* us;
    int32_t told;
  } cases[] = {
    {"dynamic viscosity", "mPa*s", UNIT_KIND_ANY, "mPa*s", "cP", UNIT_KIND_ANY},
    {"dynamic viscosity", "cP", UNIT_KIND_ANY, "mPa*s", "cP", UNIT_KIND_ANY},
    {"dynamic viscosity", "Pa*s", UNIT_KIND_ANY, "mPa*s", "cP", UNIT_KIND_ANY},
    {"kinematic viscosity", "mm^2/s", UNIT_KIND_ANY, "mm^2/s", "ft^2/s", UNIT_KIND_ANY},
    {"kinematic viscosity", "cSt", UNIT_KIND_ANY, "mm^2/s", "ft^2/s", UNIT_KIND_ANY},
    {"shaft power", "kW", UNIT_KIND_SHAFT_POWER, "kW", "hp", UNIT_KIND_HEAT_FLOW},
    {"shaft power", "hp", UNIT_KIND_ANY, "kW", "hp", UNIT_KIND_SHAFT_POWER},
    {"shaft power", "W", UNIT_KIND_SHAFT_POWER, "kW", "hp", UNIT_KIND_HEAT_FLOW},
    {"heat flow", "kW", UNIT_KIND_ANY, "kW", "Btu/h", UNIT_KIND_HEAT_FLOW},
    {"heat flow", "W", UNIT_KIND_ANY, "kW", "Btu/h", UNIT_KIND_HEAT_FLOW},
    {"heat flow", "Btu/h", UNIT_KIND_ANY, "kW", "Btu/h", UNIT_KIND_HEAT_FLOW},
    {"heat flow", "kW", UNIT_KIND_HEAT_FLOW, "kW", "Btu/h", UNIT_KIND_HEAT_FLOW},
    {"energy use", "kWh", UNIT_KIND_ANY, "", "", UNIT_KIND_ENERGY_USE},
    {"energy use", "MWh", UNIT_KIND_ANY, "", "", UNIT_KIND_ENERGY_USE},
    {"energy use", "MWh", UNIT_KIND_ENERGY_USE, "kWh", "kWh", UNIT_KIND_ENERGY_USE},
    {"energy use", "J", UNIT_KIND_ENERGY_USE, "kWh", "kWh", UNIT_KIND_HEAT},
    {"heat", "J", UNIT_KIND_ANY, "kJ", "Btu", UNIT_KIND_HEAT},
    {"heat", "kJ", UNIT_KIND_ANY, "kJ", "Btu", UNIT_KIND_HEAT},
    {"heat", "Btu", UNIT_KIND_ANY, "kJ", "Btu", UNIT_KIND_HEAT},
    {"heat", "kWh", UNIT_KIND_HEAT, "kJ", "Btu", UNIT_KIND_ENERGY_USE},
    {"duration", "h", UNIT_KIND_ANY, "", "", UNIT_KIND_DURATION},
    {"duration", "d", UNIT_KIND_ANY, "", "", UNIT_KIND_DURATION},
    {"duration", "min", UNIT_KIND_DURATION, "h", "h", UNIT_KIND_ANY},
    {"time", "s", UNIT_KIND_ANY, "s", "s", UNIT_KIND_ANY},
    {"time", "min", UNIT_KIND_ANY, "s", "s", UNIT_KIND_ANY},
    {"torque", "N*m", UNIT_KIND_ANY, "N*m", "lbf*ft", UNIT_KIND_TORQUE},
    {"torque", "lbf*ft", UNIT_KIND_ANY, "N*m", "lbf*ft", UNIT_KIND_TORQUE},
    {"torque", "kN*m", UNIT_KIND_ANY, "N*m", "lbf*ft", UNIT_KIND_TORQUE},
    {"torque", "N*m", UNIT_KIND_TORQUE, "N*m", "lbf*ft", UNIT_KIND_TORQUE},
    {"torque", "N*m", UNIT_KIND_SIZE, "N*m", "lbf*ft", UNIT_KIND_TORQUE},
    {"torque", "lbf*ft", UNIT_KIND_USER + 3, "N*m", "lbf*ft", UNIT_KIND_TORQUE},
    {"length", "mm", UNIT_KIND_SIZE, "mm", "in", UNIT_KIND_ANY},
    {"pressure", "psi", UNIT_KIND_ANY, "kPa", "psi", UNIT_KIND_ANY},
    {"current", "A", UNIT_KIND_ANY, "", "", UNIT_KIND_ANY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.quantity) + ": a row in " + c.row + " of kind " + std::to_string(c.kind));
    // The minute by its catalogue symbol, whatever the reader makes of "min".
    const CompoundUnit row = std::string(c.row) == "min" ? simpleCompound(nullptr, "min") : unitFromText(c.row);
    EXPECT_EQ(unitKindOf(row), c.told);
    const char* expected[] = {c.si, c.us};
    const int32_t ids[] = {UNIT_SCHEMA_SI, UNIT_SCHEMA_US_CUSTOMARY};
    for (int32_t i = 0; i < 2; ++i) {
      const UnitSchemaRule* rule = findRowRule(builtinUnitSchema(ids[i]), c.kind, row);
      if (expected[i][0] == '\0') {
        EXPECT_EQ(rule, nullptr) << "keeps its unit in " << builtinUnitSchema(ids[i])->name;
        continue;
      }
      ASSERT_NE(rule, nullptr) << builtinUnitSchema(ids[i])->name;
      EXPECT_TRUE(sameCompound(rule->unit, unitFromText(expected[i])))
          << builtinUnitSchema(ids[i])->name << ": " << describe(rule->unit);
    }
  }
  EXPECT_EQ(findRowRule(nullptr, UNIT_KIND_ANY, unitFromText("m")), nullptr);

  // A schema with no torque rule keeps a torque in its unit, never in the
  // energy rule's.
  UnitSchema heatOnly{};
  ASSERT_TRUE(setSchemaName(&heatOnly, "Heat only"));
  ASSERT_TRUE(setSchemaUnit(&heatOnly, UNIT_KIND_ANY, unitFromText("MJ")));
  EXPECT_EQ(findRowRule(&heatOnly, UNIT_KIND_ANY, unitFromText("N*m")), nullptr);
  // Heat follows the rule for any row, which a program may change; the
  // built-in schemas' own heat rule does not stand in its way.
  const UnitSchemaRule* heat = findRowRule(&heatOnly, UNIT_KIND_ANY, unitFromText("Btu"));
  ASSERT_NE(heat, nullptr);
  EXPECT_TRUE(sameCompound(heat->unit, unitFromText("MJ")));
  UnitSchema megajoules = *builtinUnitSchema(UNIT_SCHEMA_SI);
  ASSERT_TRUE(setSchemaUnit(&megajoules, UNIT_KIND_ANY, unitFromText("MJ")));
  ASSERT_TRUE(setSchemaUnit(&megajoules, UNIT_KIND_ANY, unitFromText("MW")));
  for (const char* row : {"J", "Btu", "kW", "Btu/h"}) {
    ASSERT_NE(findRowRule(&megajoules, UNIT_KIND_ANY, unitFromText(row)), nullptr) << row;
    EXPECT_EQ(findRowRule(&megajoules, UNIT_KIND_ANY, unitFromText(row))->unit.factors[0].prefix, prefixBySymbol("M")) << row;
  }
  ASSERT_NE(findRowRule(&heatOnly, UNIT_KIND_SHAFT_POWER, unitFromText("kJ")), nullptr) << "a kind without a rule falls back";
  // A program's own rule for a kind its rows are attached with wins over
  // what the unit tells.
  ASSERT_TRUE(setSchemaUnit(&heatOnly, UNIT_KIND_DURATION, unitFromText("d")));
  const UnitSchemaRule* days = findRowRule(&heatOnly, UNIT_KIND_DURATION, unitFromText("h"));
  ASSERT_NE(days, nullptr);
  EXPECT_TRUE(sameCompound(days->unit, unitFromText("d")));
  EXPECT_EQ(findRowRule(&heatOnly, UNIT_KIND_ANY, unitFromText("h")), nullptr);
}

// The catalogue unit a compound is: its own one, or the same unit by
// another name.
TEST_F(RowRules, CatalogueUnitForACompound) {
  const struct {
    const char* text;
    bool found;
    const char* prefix;
    const char* unit;
  } cases[] = {
    {"km/h", true, nullptr, "kph"},
    {"kPa", true, "k", "Pa"},
    {"degF", true, nullptr, "degF"},
    {"W/(m*K)", false, nullptr, nullptr},
    {"m^3/h", false, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    UnitSpec spec{-1, -1};
    ASSERT_EQ(catalogueUnitFor(unitFromText(c.text), &spec), c.found);
    if (c.found) {
      EXPECT_EQ(spec, (UnitSpec{prefixBySymbol(c.prefix), unitBySymbol(c.unit)}));
      EXPECT_TRUE(catalogueUnitFor(unitFromText(c.text), nullptr));
    } else {
      EXPECT_EQ(spec, (UnitSpec{-1, -1})) << "nothing written";
    }
  }
}

UnitRowState rowState(double value, const char* unit, double step, int32_t decimals, int32_t precision) {
  return UnitRowState{value, unitFromText(unit), step, decimals, precision};
}

// What a row becomes in a unit system, from its state, its origin, what it
// had in that system and the rule: a table of plans, checked bit for bit.
TEST_F(RowRules, PlansARowFromItsBooks) {
  const UnitSchema* si = builtinUnitSchema(UNIT_SCHEMA_SI);
  const UnitSchema* us = builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY);
  UnitSchema workshop = *us;
  ASSERT_TRUE(setSchemaUnit(&workshop, UNIT_KIND_SIZE, unitFromText("in"), 0.125));
  ASSERT_TRUE(setSchemaUnit(&workshop, UNIT_KIND_VEHICLE_SPEED, unitFromText("km/h"), 5.0));
  const UnitSchemaRule* sizeIn = findRowRule(&workshop, UNIT_KIND_SIZE, unitFromText("mm"));
  const UnitSchemaRule* speedKmh = findRowRule(&workshop, UNIT_KIND_VEHICLE_SPEED, unitFromText("mph"));
  UnitSchema fixed = *si;
  ASSERT_TRUE(setSchemaDecimals(&fixed, UNIT_KIND_SIZE, dimensionOf("m"), 3));
  const UnitSchemaRule* sizeDecimals = findRowRule(&fixed, UNIT_KIND_SIZE, unitFromText("in"));
  UnitSchema whole = *si;
  ASSERT_TRUE(setSchemaDecimals(&whole, UNIT_KIND_SIZE, dimensionOf("m"), 0));
  const UnitSchemaRule* sizeWhole = findRowRule(&whole, UNIT_KIND_SIZE, unitFromText("in"));
  const UnitSchemaRule* size = findRowRule(us, UNIT_KIND_SIZE, unitFromText("mm"));
  const UnitSchemaRule* sizeSi = findRowRule(si, UNIT_KIND_SIZE, unitFromText("in"));
  const UnitSchemaRule* pressure = findRowRule(si, UNIT_KIND_ANY, unitFromText("psi"));
  const UnitSchemaRule* small = findRowRule(us, UNIT_KIND_SMALL_PRESSURE, unitFromText("Pa"));
  const UnitSchemaRule* length = findRowRule(us, UNIT_KIND_ANY, unitFromText("m"));
  ASSERT_TRUE(sizeIn && speedKmh && sizeDecimals && sizeWhole && size && sizeSi && pressure && small && length);
  const auto conv = [](double v, const char* from, const char* to) {
    return convertCompound(v, unitFromText(from), unitFromText(to), nullptr);
  };
  const UnitRowState remembered = rowState(0.0, "mm", 0.1, 1, 15);
  const struct {
    const char* name;
    UnitRowState now;
    UnitRowState origin;
    const UnitRowState* remembered;
    const UnitSchemaRule* rule;
    const char* unit;
    UnitRowState expected;
  } cases[] = {
    {"back into the origin's unit, bit for bit", rowState(8.702263829, "psi", 0.2, -1, 15),
     rowState(60.0, "kPa", 1.0, -1, 15), nullptr, pressure, "kPa", rowState(60.0, "kPa", 1.0, -1, 15)},
    {"back into the origin's unit, its fixed decimals too", rowState(8.702263829, "psi", 0.2, 3, 15),
     rowState(60.0, "kPa", 1.0, 2, 15), nullptr, pressure, "kPa", rowState(60.0, "kPa", 1.0, 2, 15)},
    {"converted, the step to the 1-2-5 series and decimals to match", rowState(500.0, "mm", 10.0, 0, 15),
     rowState(500.0, "mm", 10.0, 0, 15), nullptr, size, "in", rowState(conv(500.0, "mm", "in"), "in", 0.5, 1, 15)},
    {"what the row had in another unit counts for nothing", rowState(500.0, "mm", 10.0, 0, 15),
     rowState(500.0, "mm", 10.0, 0, 15), &remembered, size, "in", rowState(conv(500.0, "mm", "in"), "in", 0.5, 1, 15)},
    {"what the row had in the system, whatever the origin", rowState(4.8583, "in", 0.005, 3, 15),
     rowState(4.8583, "in", 0.005, 3, 15), &remembered, sizeSi, "mm", rowState(conv(4.8583, "in", "mm"), "mm", 0.1, 1, 15)},
    {"a rule's step in the rule's unit", rowState(500.0, "mm", 10.0, -1, 15), rowState(500.0, "mm", 10.0, -1, 15),
     nullptr, sizeIn, "in", rowState(conv(500.0, "mm", "in"), "in", 0.125, -1, 4)},
    {"a rule's step in the same unit by another name", rowState(30.0, "mph", 1.0, -1, 15),
     rowState(30.0, "mph", 1.0, -1, 15), nullptr, speedKmh, "kph", rowState(conv(30.0, "mph", "kph"), "kph", 5.0, -1, 4)},
    {"a rule's decimals", rowState(2.0, "in", 0.5, 1, 15), rowState(2.0, "in", 0.5, 1, 15), nullptr, sizeDecimals,
     "mm", rowState(conv(2.0, "in", "mm"), "mm", 10.0, 3, 15)},
    {"a rule of no decimals, for a row of significant digits", rowState(2.0, "in", 0.5, -1, 15),
     rowState(2.0, "in", 0.5, -1, 15), nullptr, sizeWhole, "mm", rowState(conv(2.0, "in", "mm"), "mm", 10.0, 0, 15)},
    {"no step: the resolution the decimals showed", rowState(250.0, "Pa", 0.0, 1, 15), rowState(250.0, "Pa", 0.0, 1, 15),
     nullptr, small, "inH2O", rowState(conv(250.0, "Pa", "inH2O"), "inH2O", 0.0, 4, 15)},
    {"a converted value shows the digits it showed, at least four", rowState(0.045, "m", 0.0, -1, 15),
     rowState(0.045, "m", 0.0, -1, 15), nullptr, length, "ft", rowState(conv(0.045, "m", "ft"), "ft", 0.0, -1, 4)},
    {"more digits shown, more kept", rowState(0.04512345, "m", 0.0, -1, 15), rowState(0.04512345, "m", 0.0, -1, 15),
     nullptr, length, "ft", rowState(conv(0.04512345, "m", "ft"), "ft", 0.0, -1, 7)},
    {"never more than the row's own", rowState(0.04512345, "m", 0.0, -1, 3), rowState(0.04512345, "m", 0.0, -1, 3),
     nullptr, length, "ft", rowState(conv(0.04512345, "m", "ft"), "ft", 0.0, -1, 3)},
    {"the digits a fixed row showed", rowState(1.5, "m", 0.0, 3, 15), rowState(1.5, "m", 0.0, -1, 15), nullptr, length,
     "ft", rowState(conv(1.5, "m", "ft"), "ft", 0.0, -1, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const UnitRowState got = planUnitRow(c.now, c.origin, c.remembered, c.rule, unitFromText(c.unit));
    EXPECT_TRUE(sameCompound(got.unit, c.expected.unit)) << describe(got.unit);
    EXPECT_EQ(got.value, c.expected.value);
    EXPECT_EQ(got.step, c.expected.step);
    EXPECT_EQ(got.decimals, c.expected.decimals);
    EXPECT_EQ(got.precision, c.expected.precision);
  }

  // The digits shown in a system before stay, with a value converted from
  // another.
  const UnitRowState there = rowState(0.0, "m", 0.0, -1, 15);
  const UnitRowState inFeet = rowState(0.1476, "ft", 0.0, -1, 4);
  const UnitRowState back = planUnitRow(inFeet, inFeet, &there, findRowRule(si, UNIT_KIND_ANY, unitFromText("ft")),
                                        unitFromText("m"));
  EXPECT_EQ(back.precision, 15);
  EXPECT_EQ(back.value, conv(0.1476, "ft", "m"));
  // An origin that does not convert: the row's own value converted.
  const UnitRowState other = rowState(3.0, "s", 0.0, -1, 15);
  const UnitRowState metres = rowState(2.0, "m", 0.0, -1, 15);
  EXPECT_EQ(planUnitRow(metres, other, nullptr, length, unitFromText("ft")).value, conv(2.0, "m", "ft"));
  // Neither converts: the row's own value as it is.
  EXPECT_EQ(planUnitRow(metres, other, nullptr, nullptr, unitFromText("kg")).value, 2.0);
}

// The aliases a rule is written as stand for the rule's own factors.
TEST(BuiltinSchemas, AliasesStandForTheirFactors) {
  const UnitSchema* us = builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY);
  const struct {
    const char* alias;
    CompoundUnit unit;
    int32_t kind;
  } cases[] = {
    {"cfm", makeCompound({{nullptr, "ft", 3}, {nullptr, "min", -1}}), UNIT_KIND_ANY},
    {"gpm", makeCompound({{nullptr, "gal", 1}, {nullptr, "min", -1}}), UNIT_KIND_LIQUID_FLOW},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alias);
    const UnitSchemaRule* rule = findSchemaRule(us, c.kind, compoundDimension(c.unit));
    ASSERT_NE(rule, nullptr);
    ASSERT_GT(rule->unit.alias, 0);
    ASSERT_LT(rule->unit.alias, ALIAS_COUNT);
    const UnitAlias& alias = aliasTable[rule->unit.alias];
    EXPECT_STREQ(alias.symbol, c.alias);
    ASSERT_EQ(alias.count, rule->unit.count);
    for (int32_t i = 0; i < alias.count; ++i) {
      EXPECT_EQ(alias.factors[i].unit, rule->unit.factors[i].unit);
      EXPECT_EQ(alias.factors[i].prefix, rule->unit.factors[i].prefix);
      EXPECT_EQ(alias.factors[i].exponent, rule->unit.factors[i].exponent);
    }
  }
}

// A kind's own rule first, then the rule for any row of the dimension, else
// none: the row keeps its unit.
TEST(SchemaLookup, KindThenAnyThenNone) {
  const UnitSchema* si = builtinUnitSchema(UNIT_SCHEMA_SI);
  const DimensionVector length = dimensionOf("m");
  const struct {
    int32_t kind;
    DimensionVector dimension;
    bool found;
    CompoundUnit unit;
  } cases[] = {
    {UNIT_KIND_SIZE, length, true, simpleCompound("m", "m")},
    {UNIT_KIND_DISTANCE, length, true, simpleCompound("k", "m")},
    {UNIT_KIND_ANY, length, true, simpleCompound(nullptr, "m")},
    // A kind with no rule of this dimension falls back to any row's rule.
    {UNIT_KIND_TORQUE, length, true, simpleCompound(nullptr, "m")},
    {UNIT_KIND_USER + 7, length, true, simpleCompound(nullptr, "m")},
    // Torque and energy share a dimension; the kind tells them apart.
    {UNIT_KIND_TORQUE, dimensionOf("J"), true, makeCompound({{nullptr, "N", 1}, {nullptr, "m", 1}})},
    {UNIT_KIND_ANY, dimensionOf("J"), true, simpleCompound("k", "J")},
    {UNIT_KIND_TEMPERATURE_DIFFERENCE, dimensionOf("degK"), true, simpleCompound(nullptr, "degK")},
    {UNIT_KIND_ANY, dimensionOf("degK"), true, simpleCompound(nullptr, "degC")},
    // No rule at all for these dimensions.
    {UNIT_KIND_ANY, dimensionOf("A"), false, CompoundUnit{}},
    {UNIT_KIND_SIZE, dimensionOf("cd"), false, CompoundUnit{}},
    {UNIT_KIND_ANY, DimensionVector{}, false, CompoundUnit{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " " + describe(c.unit));
    const UnitSchemaRule* rule = findSchemaRule(si, c.kind, c.dimension);
    ASSERT_EQ(rule != nullptr, c.found);
    if (rule) {
      EXPECT_TRUE(sameCompound(rule->unit, c.unit)) << describe(rule->unit);
    }
  }
  EXPECT_EQ(findSchemaRule(nullptr, UNIT_KIND_ANY, length), nullptr);

  // Slot 9 is compared by no rule: only slots 0 to 8 make the key.
  DimensionVector tenth = length;
  tenth[9] = 1;
  const UnitSchemaRule* rule = findSchemaRule(si, UNIT_KIND_ANY, tenth);
  ASSERT_NE(rule, nullptr);
  EXPECT_TRUE(sameCompound(rule->unit, simpleCompound(nullptr, "m")));

  // Dimensions that differ only in the solid angle, slot 8, are two keys: a
  // schema with rules for the candela and for cd*sr (a luminous flux) finds
  // each of them, whichever was added first.
  const CompoundUnit candela = simpleCompound(nullptr, "cd");
  const CompoundUnit flux = makeCompound({{nullptr, "cd", 1}, {nullptr, "sr", 1}});
  for (const bool candelaFirst : {true, false}) {
    SCOPED_TRACE(candelaFirst ? "cd first" : "cd*sr first");
    UnitSchema lighting{};
    ASSERT_TRUE(setSchemaUnit(&lighting, UNIT_KIND_ANY, candelaFirst ? candela : flux));
    ASSERT_TRUE(setSchemaUnit(&lighting, UNIT_KIND_ANY, candelaFirst ? flux : candela));
    EXPECT_EQ(lighting.count, 2);
    for (const CompoundUnit& unit : {candela, flux}) {
      const UnitSchemaRule* found = findSchemaRule(&lighting, UNIT_KIND_ANY, compoundDimension(unit));
      ASSERT_NE(found, nullptr) << describe(unit);
      EXPECT_TRUE(sameCompound(found->unit, unit)) << describe(unit) << " finds " << describe(found->unit);
    }
  }
}

// A program's own schema is a copy of a built-in one, named and changed;
// the built-in one stays as it was.
TEST(SchemaEdits, CopyNameAndChangeRules) {
  UnitSchema mine = *builtinUnitSchema(UNIT_SCHEMA_SI);
  const int32_t rules = mine.count;
  ASSERT_TRUE(setSchemaName(&mine, "Workshop"));
  EXPECT_STREQ(mine.name, "Workshop");
  EXPECT_STREQ(builtinUnitSchema(UNIT_SCHEMA_SI)->name, "SI");

  // Replacing a rule of the same kind and dimension keeps the count.
  ASSERT_TRUE(setSchemaUnit(&mine, UNIT_KIND_SIZE, simpleCompound("c", "m"), 0.5));
  EXPECT_EQ(mine.count, rules);
  const UnitSchemaRule* size = findSchemaRule(&mine, UNIT_KIND_SIZE, dimensionOf("m"));
  ASSERT_NE(size, nullptr);
  EXPECT_TRUE(sameCompound(size->unit, simpleCompound("c", "m")));
  EXPECT_EQ(size->step, 0.5);
  EXPECT_EQ(size->decimals, -1);
  ASSERT_TRUE(setSchemaDecimals(&mine, UNIT_KIND_SIZE, dimensionOf("m"), 1));
  EXPECT_EQ(findSchemaRule(&mine, UNIT_KIND_SIZE, dimensionOf("m"))->decimals, 1);
  // -1 takes the fixed decimals away again, and the top of the range is taken.
  EXPECT_TRUE(setSchemaDecimals(&mine, UNIT_KIND_SIZE, dimensionOf("m"), -1));
  EXPECT_EQ(findSchemaRule(&mine, UNIT_KIND_SIZE, dimensionOf("m"))->decimals, -1);
  EXPECT_TRUE(setSchemaDecimals(&mine, UNIT_KIND_SIZE, dimensionOf("m"), UNIT_SCHEMA_DECIMALS_LIMIT));
  EXPECT_EQ(findSchemaRule(&mine, UNIT_KIND_SIZE, dimensionOf("m"))->decimals, UNIT_SCHEMA_DECIMALS_LIMIT);
  ASSERT_TRUE(setSchemaDecimals(&mine, UNIT_KIND_SIZE, dimensionOf("m"), 1));
  // A new setSchemaUnit replaces the decimals with the rule.
  ASSERT_TRUE(setSchemaUnit(&mine, UNIT_KIND_SIZE, simpleCompound("c", "m"), 0.5));
  EXPECT_EQ(findSchemaRule(&mine, UNIT_KIND_SIZE, dimensionOf("m"))->decimals, -1);
  EXPECT_TRUE(sameCompound(findSchemaRule(builtinUnitSchema(UNIT_SCHEMA_SI), UNIT_KIND_SIZE, dimensionOf("m"))->unit, simpleCompound("m", "m")));

  // A kind of the program's own is a new rule; other kinds still fall back.
  const int32_t airVelocity = UNIT_KIND_USER + 1;
  const CompoundUnit feetPerMinute = makeCompound({{nullptr, "ft", 1}, {nullptr, "min", -1}});
  ASSERT_TRUE(setSchemaUnit(&mine, airVelocity, feetPerMinute, 50.0));
  EXPECT_EQ(mine.count, rules + 1);
  EXPECT_TRUE(sameCompound(findSchemaRule(&mine, airVelocity, compoundDimension(feetPerMinute))->unit, feetPerMinute));
  EXPECT_TRUE(sameCompound(findSchemaRule(&mine, UNIT_KIND_ANY, compoundDimension(feetPerMinute))->unit,
                           makeCompound({{nullptr, "m", 1}, {nullptr, "s", -1}})));

  // Refusals change nothing.
  UnitSchema before = mine;
  const CompoundUnit badIndex = makeCompound({{nullptr, "m", 1}}), pure = compoundOf(0, 0);
  CompoundUnit outside = badIndex;
  outside.factors[0].unit = 9999;
  const CompoundUnit dimensionless = makeCompound({{"m", "m", 1}, {nullptr, "m", -1}});
  EXPECT_FALSE(setSchemaUnit(nullptr, UNIT_KIND_ANY, badIndex));
  EXPECT_FALSE(setSchemaUnit(&mine, -1, badIndex));
  EXPECT_FALSE(setSchemaUnit(&mine, UNIT_KIND_ANY, pure));
  EXPECT_FALSE(setSchemaUnit(&mine, UNIT_KIND_ANY, dimensionless));
  EXPECT_FALSE(setSchemaUnit(&mine, UNIT_KIND_ANY, outside));
  EXPECT_FALSE(setSchemaUnit(&mine, UNIT_KIND_ANY, badIndex, -1.0));
  EXPECT_FALSE(setSchemaUnit(&mine, UNIT_KIND_ANY, badIndex, std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(setSchemaUnit(&mine, UNIT_KIND_ANY, badIndex, std::nan("")));
  EXPECT_FALSE(setSchemaDecimals(&mine, UNIT_KIND_SIZE, dimensionOf("m"), 18));
  EXPECT_FALSE(setSchemaDecimals(&mine, UNIT_KIND_SIZE, dimensionOf("m"), -2));
  EXPECT_FALSE(setSchemaDecimals(&mine, UNIT_KIND_SIZE, dimensionOf("A"), 1));
  EXPECT_FALSE(setSchemaName(&mine, ""));
  EXPECT_FALSE(setSchemaName(&mine, nullptr));
  EXPECT_FALSE(setSchemaName(&mine, std::string(UNIT_SCHEMA_NAME_SIZE, 'x').c_str()));
  EXPECT_TRUE(setSchemaName(&mine, std::string(UNIT_SCHEMA_NAME_SIZE - 1, 'x').c_str()));
  EXPECT_EQ(std::strlen(mine.name), static_cast<std::size_t>(UNIT_SCHEMA_NAME_SIZE - 1));
  ASSERT_TRUE(setSchemaName(&mine, before.name));
  EXPECT_EQ(std::memcmp(&before, &mine, sizeof mine), 0);

  // A full schema takes no new rule, but still replaces one it has.
  UnitSchema full{};
  for (int32_t i = 0; i < UNIT_SCHEMA_RULE_LIMIT; ++i) ASSERT_TRUE(setSchemaUnit(&full, UNIT_KIND_USER + i, badIndex));
  EXPECT_FALSE(setSchemaUnit(&full, UNIT_KIND_ANY, badIndex));
  EXPECT_EQ(full.count, UNIT_SCHEMA_RULE_LIMIT);
  EXPECT_TRUE(setSchemaUnit(&full, UNIT_KIND_USER, simpleCompound("k", "m")));
  EXPECT_TRUE(sameCompound(findSchemaRule(&full, UNIT_KIND_USER, dimensionOf("m"))->unit, simpleCompound("k", "m")));
}

// The nearest value of 1, 2, 5 times a power of ten on a logarithmic scale,
// ties going up; the boundaries are sqrt(2), sqrt(10) and sqrt(50).
TEST(StepRule, Nearest125OnALogScale) {
  const struct {
    double step;
    double expected;
  } cases[] = {
    {1.0, 1.0},        {2.0, 2.0},        {5.0, 5.0},        {10.0, 10.0},
    {0.3937007874015748, 0.5},            {3.0, 2.0},        {3.2, 5.0},
    {1.41, 1.0},       {1.42, 2.0},       {7.0, 5.0},        {7.1, 10.0},
    {9.99, 10.0},      {0.0999, 0.1},     {0.07, 0.05},      {0.25, 0.2},
    {254.0, 200.0},    {0.0254, 0.02},    {1.8, 2.0},        {0.45359237, 0.5},
    {1e-300, 1e-300},  {3.5e-5, 5e-5},    {1e300, 1e300},    {6.2e22, 5e22},
    {9e307, 1e308},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nearestStep125(c.step), c.expected) << c.step;
  }
  // Exactly on a boundary goes up: sqrt(10) squared is not 10 in doubles, so
  // the tie is tested at the mantissas whose squares are the boundaries.
  EXPECT_EQ(nearestStep125(std::nextafter(std::sqrt(2.0), 2.0)), 2.0);
  // Every value of the series is its own nearest value, as the double its
  // decimal text reads as: 5e-6 is the double of "5e-6", not 5 * 1e-6.
  // Powers of ten up to 1e22 are exact doubles (the rest: below).
  for (int32_t power = -22; power <= 22; ++power) {
    for (const char* k : {"1", "2", "5"}) {
      const std::string text = std::string(k) + "e" + std::to_string(power);
      const double step = std::strtod(text.c_str(), nullptr);
      EXPECT_EQ(nearestStep125(step), step) << text;
    }
  }
  for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e-320, 1.7e308})
    EXPECT_EQ(nearestStep125(bad), 0.0) << bad;
}

// The same beyond the exact powers of ten, over the whole range of normal
// doubles: 1e-30 and 2e23 are the doubles of their texts as well.
TEST(StepRule, Nearest125IsTheDoubleOfItsTextBeyondExactPowers) {
  // Where pow(10, n) is itself rounded (from 1e23 on), a step computed as
  // digit * pow(10, n) would be rounded twice and land one ulp beside the
  // double of "ken" for about one value in five.
  for (int32_t power = -307; power <= 307; ++power) {
    for (const char* k : {"1", "2", "5"}) {
      const std::string text = std::string(k) + "e" + std::to_string(power);
      const double step = std::strtod(text.c_str(), nullptr);
      if (step > 1.7e308) continue;  // 2e308 and 5e308 are no doubles
      EXPECT_EQ(nearestStep125(step), step) << text;
    }
  }
}

// A row's step converted into the new unit as a difference, then to the
// series; the decimals that show it whole.
TEST(StepRule, FollowsTheUnitAndGivesDecimals) {
  const struct {
    double step;
    CompoundUnit from;
    CompoundUnit to;
    double expected;
    int32_t decimals;
  } cases[] = {
    {10.0, simpleCompound("m", "m"), simpleCompound(nullptr, "in"), 0.5, 1},
    {0.5, simpleCompound(nullptr, "in"), simpleCompound("m", "m"), 10.0, 0},
    {1.0, simpleCompound("k", "m"), simpleCompound(nullptr, "mi"), 0.5, 1},
    {1.0, simpleCompound(nullptr, "degC"), simpleCompound(nullptr, "degF"), 2.0, 0},
    {1.0, simpleCompound(nullptr, "degF"), simpleCompound(nullptr, "degC"), 0.5, 1},
    {1.0, simpleCompound(nullptr, "degK"), makeCompound({{nullptr, "degF", 1}}, 1.0, COMPOUND_INTERVAL), 2.0, 0},
    {10.0, simpleCompound(nullptr, "Pa"), simpleCompound(nullptr, "inH2O"), 0.05, 2},
    {1.0, makeCompound({{nullptr, "Pa", 1}, {nullptr, "m", -1}}), makeCompound({{nullptr, "inH2O", 1}, {nullptr, nullptr, -1}, {nullptr, "ft", -1}}, 100.0), 0.1, 1},
    {100.0, makeCompound({{nullptr, "m", 3}, {nullptr, "h", -1}}), makeCompound({{nullptr, "ft", 3}, {nullptr, "min", -1}}), 50.0, 0},
    {15.0, simpleCompound(nullptr, "min"), simpleCompound(nullptr, "min"), 20.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(describe(c.from) + " to " + describe(c.to));
    int32_t status = -1;
    EXPECT_EQ(followStep(c.step, c.from, c.to, &status), c.expected);
    EXPECT_EQ(status, UNITS_OK);
    EXPECT_EQ(stepDecimals(c.expected), c.decimals);
  }
  int32_t status = -1;
  EXPECT_EQ(followStep(1.0, simpleCompound(nullptr, "m"), simpleCompound(nullptr, "s"), &status), 0.0);
  EXPECT_EQ(status, UNITS_INCOMPATIBLE);
  EXPECT_EQ(followStep(0.0, simpleCompound(nullptr, "m"), simpleCompound(nullptr, "ft"), &status), 0.0);
  EXPECT_EQ(status, UNITS_OUT_OF_RANGE);
  EXPECT_EQ(followStep(1.0, simpleCompound(nullptr, "degC"), makeCompound({{nullptr, "degC", 1}, {nullptr, "s", -1}}), &status), 0.0);
  EXPECT_NE(status, UNITS_OK);

  const struct {
    double step;
    int32_t decimals;
  } decimals[] = {{1.0, 0}, {5.0, 0}, {100.0, 0}, {0.5, 1}, {0.2, 1}, {0.1, 1}, {0.05, 2}, {0.01, 2},
                  {0.002, 3}, {1e-11, 11}, {1e-17, 17}, {1e-20, 17}, {0.0, -1}, {-1.0, -1}};
  for (const auto& d : decimals) EXPECT_EQ(stepDecimals(d.step), d.decimals) << d.step;
  // Each step of the series below 1, k * 10^-n as its text reads, shows n decimals.
  for (int32_t n = 1; n <= UNIT_SCHEMA_DECIMALS_LIMIT; ++n) {
    for (const char* k : {"1", "2", "5"}) {
      const std::string text = std::string(k) + "e-" + std::to_string(n);
      EXPECT_EQ(stepDecimals(std::strtod(text.c_str(), nullptr)), n) << text;
    }
  }
  EXPECT_EQ(stepDecimals(std::nan("")), -1);
}

}  // namespace
