// SPDX-License-Identifier: MIT
// Unit systems for whole forms: the built-in schemas (SI and US customary),
// the rule lookup and the edits a program makes to a copy, and the 1-2-5
// rule by which a row's step follows a change of unit. The built-in rules
// are written factor by factor with catalogue symbols and resolved once,
// on the first call, with unitBySymbol and prefixBySymbol: they do not
// depend on the unit text reader, and need no unitsInit.
#include "units/units.h"
#include "units/defined_units.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "units/compounds.h"
#include "units/text_util.h"

using mensuro::detail::hasOffset;
using mensuro::detail::unitRow;

namespace {

// One factor by its symbols: prefix ("" for none), unit ("" for the number
// factor) and exponent; exponent 0 ends a list. The symbols are held in
// place, not pointed to, so that the table is read-only data that needs no
// relocation when the library loads (a symbol too long for its field does
// not compile).
struct FactorText {
  char prefix[4];
  char unit[8];
  int32_t exponent;
};

// A compound by its factors, its number factor's value, the alias it is
// written as ("" for none) and its flags.
struct CompoundText {
  FactorText factors[4];
  double number;
  char alias[4];
  int32_t flags;
};

// The built-in schemas, by their identifiers 1 to BUILTIN_SCHEMA_COUNT: a
// schema is a name here and a column of builtinRules.
struct BuiltinSchemaText {
  int32_t id;
  char name[UNIT_SCHEMA_NAME_SIZE];
};

constexpr BuiltinSchemaText builtinSchemaTexts[] = {
  {UNIT_SCHEMA_SI,            "SI"},
  {UNIT_SCHEMA_US_CUSTOMARY,  "US customary"},
};

constexpr int32_t BUILTIN_SCHEMA_COUNT = static_cast<int32_t>(sizeof builtinSchemaTexts / sizeof builtinSchemaTexts[0]);

constexpr bool idsCountFromOne() {
  for (int32_t i = 0; i < BUILTIN_SCHEMA_COUNT; ++i)
    if (builtinSchemaTexts[i].id != i + 1) return false;
  return true;
}
static_assert(idsCountFromOne(), "the built-in schemas' identifiers are 1 to their count, in order");

// One line of the built-in schemas: a kind, and its unit in each built-in
// schema, in the order of builtinSchemaTexts.
struct BuiltinRuleText {
  int32_t kind;
  CompoundText unit[BUILTIN_SCHEMA_COUNT];
};

constexpr FactorText END = {"", "", 0};

// The built-in rules, one kind and dimension a line. The units of a line
// have one dimension (the tests check it).
constexpr BuiltinRuleText builtinRules[] = {
  //kind                              SI                                                                              US customary
  {UNIT_KIND_ANY,                   {{{{"", "m", 1}, END},                                     1.0, "", 0},           {{{"", "ft", 1}, END},                                                 1.0, "", 0}}},
  {UNIT_KIND_SIZE,                  {{{{"m", "m", 1}, END},                                    1.0, "", 0},           {{{"", "in", 1}, END},                                                 1.0, "", 0}}},
  {UNIT_KIND_DISTANCE,              {{{{"k", "m", 1}, END},                                    1.0, "", 0},           {{{"", "mi", 1}, END},                                                 1.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"", "m", 2}, END},                                     1.0, "", 0},           {{{"", "ft", 2}, END},                                                 1.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"", "m", 3}, END},                                     1.0, "", 0},           {{{"", "ft", 3}, END},                                                 1.0, "", 0}}},
  {UNIT_KIND_LIQUID_VOLUME,         {{{{"", "l", 1}, END},                                     1.0, "", 0},           {{{"", "gal", 1}, END},                                                1.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"k", "g", 1}, END},                                    1.0, "", 0},           {{{"", "lb", 1}, END},                                                 1.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"", "s", 1}, END},                                     1.0, "", 0},           {{{"", "s", 1}, END},                                                  1.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"", "m", 1}, {"", "s", -1}, END},                      1.0, "", 0},           {{{"", "ft", 1}, {"", "s", -1}, END},                                  1.0, "", 0}}},
  {UNIT_KIND_VEHICLE_SPEED,         {{{{"k", "m", 1}, {"", "h", -1}, END},                     1.0, "", 0},           {{{"", "mph", 1}, END},                                                1.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"", "m", 3}, {"", "h", -1}, END},                      1.0, "", 0},           {{{"", "ft", 3}, {"", "min", -1}, END},                                1.0, "cfm", 0}}},
  {UNIT_KIND_LIQUID_FLOW,           {{{{"", "l", 1}, {"", "min", -1}, END},                    1.0, "", 0},           {{{"", "gal", 1}, {"", "min", -1}, END},                               1.0, "gpm", 0}}},
  {UNIT_KIND_ANY,                   {{{{"k", "g", 1}, {"", "h", -1}, END},                     1.0, "", 0},           {{{"", "lb", 1}, {"", "h", -1}, END},                                  1.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"k", "g", 1}, {"", "m", -3}, END},                     1.0, "", 0},           {{{"", "lb", 1}, {"", "ft", -3}, END},                                 1.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"k", "Pa", 1}, END},                                   1.0, "", 0},           {{{"", "psi", 1}, END},                                                1.0, "", 0}}},
  {UNIT_KIND_SMALL_PRESSURE,        {{{{"", "Pa", 1}, END},                                    1.0, "", 0},           {{{"", "inH2O", 1}, END},                                              1.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"", "Pa", 1}, {"", "m", -1}, END},                     1.0, "", 0},           {{{"", "inH2O", 1}, {"", "", -1}, {"", "ft", -1}, END},              100.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"", "degC", 1}, END},                                  1.0, "", 0},           {{{"", "degF", 1}, END},                                               1.0, "", 0}}},
  {UNIT_KIND_TEMPERATURE_DIFFERENCE,{{{{"", "degK", 1}, END},                                  1.0, "", 0},           {{{"", "degF", 1}, END},                                               1.0, "", COMPOUND_INTERVAL}}},
  {UNIT_KIND_ANY,                   {{{{"k", "J", 1}, END},                                    1.0, "", 0},           {{{"", "Btu", 1}, END},                                                1.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"k", "W", 1}, END},                                    1.0, "", 0},           {{{"", "Btu", 1}, {"", "h", -1}, END},                                 1.0, "", 0}}},
  {UNIT_KIND_TORQUE,                {{{{"", "N", 1}, {"", "m", 1}, END},                       1.0, "", 0},           {{{"", "lbf", 1}, {"", "ft", 1}, END},                                 1.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"", "W", 1}, {"", "m", -1}, {"", "degK", -1}, END},    1.0, "", 0},           {{{"", "Btu", 1}, {"", "h", -1}, {"", "ft", -1}, {"", "degF", -1}},    1.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"m", "Pa", 1}, {"", "s", 1}, END},                     1.0, "", 0},           {{{"c", "P", 1}, END},                                                 1.0, "", 0}}},
  {UNIT_KIND_ANY,                   {{{{"m", "m", 2}, {"", "s", -1}, END},                     1.0, "", 0},           {{{"", "ft", 2}, {"", "s", -1}, END},                                  1.0, "", 0}}},
  {UNIT_KIND_SHAFT_POWER,           {{{{"k", "W", 1}, END},                                    1.0, "", 0},           {{{"", "hp", 1}, END},                                                 1.0, "", 0}}},
  {UNIT_KIND_HEAT_FLOW,             {{{{"k", "W", 1}, END},                                    1.0, "", 0},           {{{"", "Btu", 1}, {"", "h", -1}, END},                                 1.0, "", 0}}},
  {UNIT_KIND_ENERGY_USE,            {{{{"k", "W", 1}, {"", "h", 1}, END},                      1.0, "Wh", 0},         {{{"k", "W", 1}, {"", "h", 1}, END},                                   1.0, "Wh", 0}}},
  {UNIT_KIND_HEAT,                  {{{{"k", "J", 1}, END},                                    1.0, "", 0},           {{{"", "Btu", 1}, END},                                                1.0, "", 0}}},
  {UNIT_KIND_DURATION,              {{{{"", "h", 1}, END},                                     1.0, "", 0},           {{{"", "h", 1}, END},                                                  1.0, "", 0}}},
};

constexpr int32_t BUILTIN_RULE_COUNT = static_cast<int32_t>(sizeof builtinRules / sizeof builtinRules[0]);
static_assert(BUILTIN_RULE_COUNT <= UNIT_SCHEMA_RULE_LIMIT, "the built-in schemas hold every built-in rule");

// Every line has a unit in every schema's column: a column left out would
// be the pure number.
constexpr bool everyColumnHasAUnit() {
  for (const BuiltinRuleText& r : builtinRules)
    for (int32_t i = 0; i < BUILTIN_SCHEMA_COUNT; ++i)
      if (r.unit[i].factors[0].exponent == 0) return false;
  return true;
}
static_assert(everyColumnHasAUnit(), "every built-in rule has a unit in every built-in schema");

// A rule's key: its kind and the slots of its dimension that name a
// quantity (sameQuantitySlots).
bool sameDimensionSlots(const DimensionVector& a, const DimensionVector& b) {
  return mensuro::detail::sameQuantitySlots(a, b);
}

bool hasDimension(const DimensionVector& d) { return !sameDimensionSlots(d, DimensionVector{}); }

int32_t aliasBySymbol(const char* symbol) {
  for (int32_t alias = 1; alias < ALIAS_COUNT; ++alias)
    if (std::strcmp(aliasTable[alias].symbol, symbol) == 0) return alias;
  return 0;
}

CompoundUnit resolve(const CompoundText& text) {
  CompoundUnit c{};
  c.number = text.number;
  c.flags = text.flags;
  c.alias = aliasBySymbol(text.alias);
  for (const FactorText& f : text.factors) {
    if (f.exponent == 0) break;
    c.factors[c.count++] = UnitFactor{prefixBySymbol(f.prefix), unitBySymbol(f.unit), f.exponent};
  }
  return c;
}

struct BuiltinSchemas {
  UnitSchema schema[BUILTIN_SCHEMA_COUNT];
};

void addRule(UnitSchema& schema, int32_t kind, const CompoundUnit& unit) {
  UnitSchemaRule& rule = schema.rules[schema.count++];
  rule.kind = kind;
  rule.unit = unit;
  rule.dimension = compoundDimension(unit);
  rule.step = 0.0;
  rule.decimals = -1;
}

BuiltinSchemas makeBuiltinSchemas() {
  BuiltinSchemas b{};
  for (int32_t i = 0; i < BUILTIN_SCHEMA_COUNT; ++i) setSchemaName(&b.schema[i], builtinSchemaTexts[i].name);
  for (const BuiltinRuleText& r : builtinRules)
    for (int32_t i = 0; i < BUILTIN_SCHEMA_COUNT; ++i) addRule(b.schema[i], r.kind, resolve(r.unit[i]));
  return b;
}

const BuiltinSchemas& builtinSchemas() {
  static const BuiltinSchemas schemas = makeBuiltinSchemas();
  return schemas;
}

UnitSchemaRule* findRule(UnitSchema* schema, int32_t kind, const DimensionVector& dimension) {
  for (int32_t i = 0; i < schema->count && i < UNIT_SCHEMA_RULE_LIMIT; ++i)
    if (schema->rules[i].kind == kind && sameDimensionSlots(schema->rules[i].dimension, dimension)) return &schema->rules[i];
  return nullptr;
}

// A lone offset unit as a difference, so that a step converts by the
// factors alone.
CompoundUnit asDifference(const CompoundUnit& unit) {
  CompoundUnit c = unit;
  if (c.count == 1 && c.factors[0].exponent == 1 && isValidUnit(c.factors[0].unit, false) &&
      hasOffset(c.factors[0].unit))
    c.flags |= COMPOUND_INTERVAL;
  return c;
}

}  // namespace

const UnitSchema* builtinUnitSchema(int32_t id) {
  if (id < 1 || id > BUILTIN_SCHEMA_COUNT) return nullptr;
  return &builtinSchemas().schema[id - 1];
}

int32_t builtinUnitSchemaCount() { return BUILTIN_SCHEMA_COUNT; }

const UnitSchemaRule* findSchemaRule(const UnitSchema* schema, int32_t kind, const DimensionVector& dimension) {
  if (schema == nullptr) return nullptr;
  UnitSchema* s = const_cast<UnitSchema*>(schema);
  if (const UnitSchemaRule* own = findRule(s, kind, dimension)) return own;
  return kind == UNIT_KIND_ANY ? nullptr : findRule(s, UNIT_KIND_ANY, dimension);
}

bool setSchemaUnit(UnitSchema* schema, int32_t kind, const CompoundUnit& unit, double step) {
  if (schema == nullptr || kind < 0 || !std::isfinite(step) || step < 0.0) return false;
  if (checkCompound(unit) != UNITS_OK) return false;
  const DimensionVector dimension = compoundDimension(unit);
  if (!hasDimension(dimension)) return false;
  UnitSchemaRule* rule = findRule(schema, kind, dimension);
  if (rule == nullptr) {
    if (schema->count < 0 || schema->count >= UNIT_SCHEMA_RULE_LIMIT) return false;
    rule = &schema->rules[schema->count++];
  }
  rule->kind = kind;
  rule->dimension = dimension;
  rule->unit = unit;
  rule->step = step;
  rule->decimals = -1;
  return true;
}

bool setSchemaDecimals(UnitSchema* schema, int32_t kind, const DimensionVector& dimension, int32_t decimals) {
  if (schema == nullptr || decimals < -1 || decimals > UNIT_SCHEMA_DECIMALS_LIMIT) return false;
  UnitSchemaRule* rule = findRule(schema, kind, dimension);
  if (rule == nullptr) return false;
  rule->decimals = decimals;
  return true;
}

bool setSchemaName(UnitSchema* schema, const char* name) {
  if (schema == nullptr || name == nullptr || name[0] == '\0') return false;
  const std::size_t length = std::strlen(name);
  if (length >= static_cast<std::size_t>(UNIT_SCHEMA_NAME_SIZE)) return false;
  // The rest of the room is cleared, so that equal names are equal bytes.
  std::memset(schema->name, 0, sizeof schema->name);
  std::memcpy(schema->name, name, length);
  return true;
}

// The mantissa m in [1, 10) of step = m * 10^k goes to 1 below sqrt(2), to 2
// below sqrt(10), to 5 below sqrt(50), else to 10: the boundaries are the
// geometric means of neighbours, and m * m compares with their squares, so
// a tie (m exactly at a boundary) goes up.
double nearestStep125(double step) {
  if (!std::isfinite(step) || !(step > 0.0)) return 0.0;
  int32_t exponent = static_cast<int32_t>(std::floor(std::log10(step)));
  double power = std::pow(10.0, exponent);
  double mantissa = step / power;
  if (mantissa >= 10.0) {
    ++exponent;
    power = std::pow(10.0, exponent);
    mantissa = step / power;
  } else if (mantissa < 1.0) {
    --exponent;
    power = std::pow(10.0, exponent);
    mantissa = step / power;
  }
  const double square = mantissa * mantissa;
  const double digit = square < 2.0 ? 1.0 : square < 10.0 ? 2.0 : square < 50.0 ? 5.0 : 10.0;
  // The step is the double of its decimal text ("5e-1" is 0.5, not 5 * 0.1):
  // read from that text, so that it is rounded once, however large or small
  // the power of ten (pow(10, n) is itself rounded from 1e23 on).
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%de%d", static_cast<int>(digit), static_cast<int>(exponent));
  double result = 0.0;
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof text || std::from_chars(text, text + n, result).ec != std::errc())
    return 0.0;
  return std::isnormal(result) ? result : 0.0;
}

double followStep(double step, const CompoundUnit& from, const CompoundUnit& to, int32_t* status) {
  int32_t code = UNITS_OK;
  const double converted = convertCompound(step, asDifference(from), asDifference(to), &code);
  if (code != UNITS_OK) {
    if (status) *status = code;
    return 0.0;
  }
  const double result = nearestStep125(converted);
  if (status) *status = result == 0.0 ? UNITS_OUT_OF_RANGE : UNITS_OK;
  return result;
}

int32_t stepDecimals(double step) {
  if (!std::isfinite(step) || !(step > 0.0)) return -1;
  int32_t decimals = 0;
  // 1e-17 and below still need UNIT_SCHEMA_DECIMALS_LIMIT at most.
  double whole = step;
  while (decimals < UNIT_SCHEMA_DECIMALS_LIMIT && whole < 1.0 - 1e-9) {
    whole *= 10.0;
    ++decimals;
  }
  return decimals;
}

namespace {

// The dimensions the kinds of a row's unit are told by, read from the
// catalogue once.
struct KindDimensions {
  DimensionVector length, time, force, power, energy;
  int32_t horsepower;
};

const KindDimensions& kindDimensions() {
  static const KindDimensions d = {
    unitTable[unitBySymbol("m")].dimensions, unitTable[unitBySymbol("s")].dimensions,
    unitTable[unitBySymbol("N")].dimensions, unitTable[unitBySymbol("W")].dimensions,
    unitTable[unitBySymbol("J")].dimensions, unitBySymbol("hp"),
  };
  return d;
}

bool factorOf(const UnitFactor& f, const DimensionVector& dimension) {
  return f.exponent == 1 && isValidUnit(f.unit, false) && sameDimensionSlots(unitRow(f.unit).dimensions, dimension);
}

// Two factors to the first power, one of each dimension, in either order
bool productOf(const CompoundUnit& unit, const DimensionVector& a, const DimensionVector& b) {
  if (unit.count != 2 || unit.number != 1.0) return false;
  return (factorOf(unit.factors[0], a) && factorOf(unit.factors[1], b)) ||
         (factorOf(unit.factors[0], b) && factorOf(unit.factors[1], a));
}

// One prefixed unit of the catalogue, its indices in the catalogues
bool simpleValid(const CompoundUnit& unit) {
  return mensuro::detail::isSimple(unit) && isValidUnitSpec(unit.factors[0].prefix, unit.factors[0].unit);
}

// The scale of one prefixed unit, in its SI unit
double simpleFactor(const CompoundUnit& unit) {
  return prefixTable[unit.factors[0].prefix].factor * unitRow(unit.factors[0].unit).factor;
}

// A rule's step in the unit a row takes for the rule's unit: the same
// number where they are one unit, else converted as a difference
double ruleStepIn(const UnitSchemaRule& rule, const CompoundUnit& unit) {
  if (sameCompound(rule.unit, unit)) return rule.step;
  int32_t status = UNITS_OK;
  const double step = convertCompound(rule.step, asDifference(rule.unit), asDifference(unit), &status);
  return status == UNITS_OK && std::isfinite(step) && step > 0.0 ? step : 0.0;
}

// The significant digits of a value's text: from the first nonzero digit
// to the last one, the exponent aside
int32_t digitsShown(double value, int32_t decimals, int32_t precision) {
  char text[400];
  if (decimals >= 0)
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(decimals), value);
  else
    std::snprintf(text, sizeof text, "%.*g", static_cast<int>(precision > 0 ? precision : 1), value);
  int32_t digits = 0;
  bool started = false;
  for (const char* c = text; *c != '\0' && *c != 'e' && *c != 'E'; ++c) {
    if (*c < '0' || *c > '9') continue;
    if (*c != '0') started = true;
    if (started) ++digits;
  }
  return digits;
}

// The fewest significant digits a converted value shows, where the row
// shows that many
constexpr int32_t CONVERTED_DIGITS = 4;

struct KindNameText {
  int32_t kind;
  char name[24];
};

constexpr KindNameText kindNames[] = {
  {UNIT_KIND_ANY,                     "any"},
  {UNIT_KIND_SIZE,                    "size"},
  {UNIT_KIND_DISTANCE,                "distance"},
  {UNIT_KIND_LIQUID_VOLUME,           "liquid volume"},
  {UNIT_KIND_VEHICLE_SPEED,           "vehicle speed"},
  {UNIT_KIND_LIQUID_FLOW,             "liquid flow"},
  {UNIT_KIND_SMALL_PRESSURE,          "small pressure"},
  {UNIT_KIND_TEMPERATURE_DIFFERENCE,  "temperature difference"},
  {UNIT_KIND_TORQUE,                  "torque"},
  {UNIT_KIND_SHAFT_POWER,             "shaft power"},
  {UNIT_KIND_HEAT_FLOW,               "heat flow"},
  {UNIT_KIND_ENERGY_USE,              "energy use"},
  {UNIT_KIND_HEAT,                    "heat"},
  {UNIT_KIND_DURATION,                "duration"},
};

constexpr bool kindNamesInOrder() {
  for (int32_t i = 0; i < static_cast<int32_t>(sizeof kindNames / sizeof kindNames[0]); ++i)
    if (kindNames[i].kind != i) return false;
  return static_cast<int32_t>(sizeof kindNames / sizeof kindNames[0]) == UNIT_KIND_PREDEFINED_COUNT;
}
static_assert(kindNamesInOrder(), "every predefined kind has its name, in the order of the kinds");

}  // namespace

const char* unitKindName(int32_t kind) {
  if (kind < 0 || kind >= UNIT_KIND_PREDEFINED_COUNT) return nullptr;
  return kindNames[kind].name;
}

int32_t unitKindOf(const CompoundUnit& unit) {
  const KindDimensions& d = kindDimensions();
  const DimensionVector dimension = compoundDimension(unit);
  if (sameDimensionSlots(dimension, d.energy)) {
    if (productOf(unit, d.force, d.length)) return UNIT_KIND_TORQUE;
    if (productOf(unit, d.power, d.time)) return UNIT_KIND_ENERGY_USE;
    if (simpleValid(unit)) return UNIT_KIND_HEAT;
    return UNIT_KIND_ANY;
  }
  if (!simpleValid(unit)) {
    // Btu/h and the like: a unit of energy over one of time
    if (sameDimensionSlots(dimension, d.power) && unit.count == 2 && unit.number == 1.0 &&
        unit.factors[0].exponent == 1 && unit.factors[1].exponent == -1 && isValidUnit(unit.factors[0].unit, false) &&
        sameDimensionSlots(unitRow(unit.factors[0].unit).dimensions, d.energy))
      return UNIT_KIND_HEAT_FLOW;
    return UNIT_KIND_ANY;
  }
  if (sameDimensionSlots(dimension, d.power))
    return unit.factors[0].unit == d.horsepower ? UNIT_KIND_SHAFT_POWER : UNIT_KIND_HEAT_FLOW;
  // An hour and longer is a duration; seconds and minutes are times
  if (sameDimensionSlots(dimension, d.time) && simpleFactor(unit) >= 3600.0) return UNIT_KIND_DURATION;
  return UNIT_KIND_ANY;
}

const UnitSchemaRule* findRowRule(const UnitSchema* schema, int32_t kind, const CompoundUnit& unit) {
  if (schema == nullptr) return nullptr;
  UnitSchema* s = const_cast<UnitSchema*>(schema);
  const DimensionVector dimension = compoundDimension(unit);
  if (kind != UNIT_KIND_ANY)
    if (const UnitSchemaRule* own = findRule(s, kind, dimension)) return own;
  const int32_t told = unitKindOf(unit);
  // Durations and a year's energy keep the unit they are in; a torque is
  // never shown in a unit of energy; heat and heat flows follow the rule for
  // any row, as a program may have changed it
  if (told == UNIT_KIND_DURATION || told == UNIT_KIND_ENERGY_USE) return nullptr;
  if (told == UNIT_KIND_TORQUE || told == UNIT_KIND_SHAFT_POWER)
    if (const UnitSchemaRule* byUnit = findRule(s, told, dimension)) return byUnit;
  if (told == UNIT_KIND_TORQUE) return nullptr;
  return findRule(s, UNIT_KIND_ANY, dimension);
}

bool catalogueUnitFor(const CompoundUnit& unit, UnitSpec* spec) {
  UnitSpec found{0, 0};
  if (simpleValid(unit)) {
    found = UnitSpec{unit.factors[0].prefix, unit.factors[0].unit};
  } else {
    const DimensionVector dimension = compoundDimension(unit);
    for (int32_t u = 1; u < mensuro::detail::rowCount() && found.unit == 0; ++u) {
      if (!sameDimensionSlots(unitRow(u).dimensions, dimension)) continue;
      if (sameUnitValue(unit, compoundOf(0, u))) found.unit = u;
    }
    if (found.unit == 0) return false;
  }
  if (spec) *spec = found;
  return true;
}

UnitRowState planUnitRow(const UnitRowState& now, const UnitRowState& origin, const UnitRowState* remembered,
                         const UnitSchemaRule* rule, const CompoundUnit& unit) {
  UnitRowState next = now;
  next.unit = unit;
  // The value from the origin: in the origin's unit as it was, else
  // converted; where the origin does not convert, the row's own value
  const bool back = sameCompound(unit, origin.unit);
  bool converted = !back;
  next.value = origin.value;
  if (!back) {
    int32_t status = UNITS_OK;
    next.value = convertCompound(origin.value, origin.unit, unit, &status);
    if (status != UNITS_OK) {
      status = UNITS_OK;
      next.value = convertCompound(now.value, now.unit, unit, &status);
      if (status != UNITS_OK) next.value = now.value;
    }
  }
  const bool memory = remembered != nullptr && sameCompound(remembered->unit, unit);
  if (memory) {
    // What the row had in this system, as it had it
    next.step = remembered->step;
    next.decimals = remembered->decimals;
  } else {
    // The rule's step, else the origin's: in its own unit as it was, and
    // converted to the 1-2-5 series in any other
    next.step = 0.0;
    if (rule != nullptr && rule->step > 0.0)
      next.step = ruleStepIn(*rule, unit);
    else if (back)
      next.step = origin.step;
    else if (origin.step > 0.0)
      next.step = followStep(origin.step, origin.unit, unit, nullptr);
    // The rule's decimals; else, for fixed decimals, those of the new step
    // (or of the resolution the decimals showed, where there is no step)
    next.decimals = origin.decimals;
    if (rule != nullptr && rule->decimals >= 0) {
      next.decimals = rule->decimals;
    } else if (!back && origin.decimals >= 0) {
      const double grid =
          next.step > 0.0 ? next.step : followStep(std::pow(10.0, -origin.decimals), origin.unit, unit, nullptr);
      if (grid > 0.0) next.decimals = stepDecimals(grid);
    }
  }
  // Significant digits: the row's own, or, for a converted value, as many
  // as it showed before (at least CONVERTED_DIGITS, at most its own) and
  // at least as many as it showed in this system
  next.precision = origin.precision;
  if (converted && next.decimals < 0 && origin.precision > 0) {
    int32_t digits = digitsShown(now.value, now.decimals, now.precision);
    if (digits < CONVERTED_DIGITS) digits = CONVERTED_DIGITS;
    if (digits > origin.precision) digits = origin.precision;
    if (memory && remembered->precision > digits) digits = remembered->precision;
    if (digits > UNIT_SCHEMA_DECIMALS_LIMIT) digits = UNIT_SCHEMA_DECIMALS_LIMIT;
    next.precision = digits;
  }
  return next;
}
