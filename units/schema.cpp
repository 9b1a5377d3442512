// SPDX-License-Identifier: MIT
// Unit systems for whole forms: the built-in schemas (SI and US customary),
// the rule lookup and the edits a program makes to a copy, and the 1-2-5
// rule by which a row's step follows a change of unit. The built-in rules
// are written factor by factor with catalogue symbols and resolved once,
// on the first call, with unitBySymbol and prefixBySymbol: they do not
// depend on the unit text reader, and need no unitsInit.
#include "units/units.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Slots 0 to 8 are compared, as convertCompound compares them.
constexpr int32_t LAST_COMPARED_SLOT = 8;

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

// One line of the built-in schemas: a kind, its unit in SI and in US
// customary units.
struct BuiltinRuleText {
  int32_t kind;
  CompoundText si;
  CompoundText us;
};

constexpr FactorText END = {"", "", 0};

// The built-in rules, one kind and dimension a line. Both units of a line
// have one dimension (the tests check it).
const BuiltinRuleText builtinRules[] = {
  //kind                              SI                                                                              US customary
  {UNIT_KIND_ANY,                     {{{"", "m", 1}, END},                                     1.0, "", 0},           {{{"", "ft", 1}, END},                                                 1.0, "", 0}},
  {UNIT_KIND_SIZE,                    {{{"m", "m", 1}, END},                                    1.0, "", 0},           {{{"", "in", 1}, END},                                                 1.0, "", 0}},
  {UNIT_KIND_DISTANCE,                {{{"k", "m", 1}, END},                                    1.0, "", 0},           {{{"", "mi", 1}, END},                                                 1.0, "", 0}},
  {UNIT_KIND_ANY,                     {{{"", "m", 2}, END},                                     1.0, "", 0},           {{{"", "ft", 2}, END},                                                 1.0, "", 0}},
  {UNIT_KIND_ANY,                     {{{"", "m", 3}, END},                                     1.0, "", 0},           {{{"", "ft", 3}, END},                                                 1.0, "", 0}},
  {UNIT_KIND_LIQUID_VOLUME,           {{{"", "l", 1}, END},                                     1.0, "", 0},           {{{"", "gal", 1}, END},                                                1.0, "", 0}},
  {UNIT_KIND_ANY,                     {{{"k", "g", 1}, END},                                    1.0, "", 0},           {{{"", "lb", 1}, END},                                                 1.0, "", 0}},
  {UNIT_KIND_ANY,                     {{{"", "s", 1}, END},                                     1.0, "", 0},           {{{"", "s", 1}, END},                                                  1.0, "", 0}},
  {UNIT_KIND_ANY,                     {{{"", "m", 1}, {"", "s", -1}, END},                      1.0, "", 0},           {{{"", "ft", 1}, {"", "s", -1}, END},                                  1.0, "", 0}},
  {UNIT_KIND_VEHICLE_SPEED,           {{{"k", "m", 1}, {"", "h", -1}, END},                     1.0, "", 0},           {{{"", "mph", 1}, END},                                                1.0, "", 0}},
  {UNIT_KIND_ANY,                     {{{"", "m", 3}, {"", "h", -1}, END},                      1.0, "", 0},           {{{"", "ft", 3}, {"", "min", -1}, END},                                1.0, "cfm", 0}},
  {UNIT_KIND_LIQUID_FLOW,             {{{"", "l", 1}, {"", "min", -1}, END},                    1.0, "", 0},           {{{"", "gal", 1}, {"", "min", -1}, END},                               1.0, "gpm", 0}},
  {UNIT_KIND_ANY,                     {{{"k", "g", 1}, {"", "h", -1}, END},                     1.0, "", 0},           {{{"", "lb", 1}, {"", "h", -1}, END},                                  1.0, "", 0}},
  {UNIT_KIND_ANY,                     {{{"k", "g", 1}, {"", "m", -3}, END},                     1.0, "", 0},           {{{"", "lb", 1}, {"", "ft", -3}, END},                                 1.0, "", 0}},
  {UNIT_KIND_ANY,                     {{{"k", "Pa", 1}, END},                                   1.0, "", 0},           {{{"", "psi", 1}, END},                                                1.0, "", 0}},
  {UNIT_KIND_SMALL_PRESSURE,          {{{"", "Pa", 1}, END},                                    1.0, "", 0},           {{{"", "inH2O", 1}, END},                                              1.0, "", 0}},
  {UNIT_KIND_ANY,                     {{{"", "Pa", 1}, {"", "m", -1}, END},                     1.0, "", 0},           {{{"", "inH2O", 1}, {"", "", -1}, {"", "ft", -1}, END},              100.0, "", 0}},
  {UNIT_KIND_ANY,                     {{{"", "degC", 1}, END},                                  1.0, "", 0},           {{{"", "degF", 1}, END},                                               1.0, "", 0}},
  {UNIT_KIND_TEMPERATURE_DIFFERENCE,  {{{"", "degK", 1}, END},                                  1.0, "", 0},           {{{"", "degF", 1}, END},                                               1.0, "", COMPOUND_INTERVAL}},
  {UNIT_KIND_ANY,                     {{{"k", "J", 1}, END},                                    1.0, "", 0},           {{{"", "Btu", 1}, END},                                                1.0, "", 0}},
  {UNIT_KIND_ANY,                     {{{"k", "W", 1}, END},                                    1.0, "", 0},           {{{"", "Btu", 1}, {"", "h", -1}, END},                                 1.0, "", 0}},
  {UNIT_KIND_TORQUE,                  {{{"", "N", 1}, {"", "m", 1}, END},                       1.0, "", 0},           {{{"", "lbf", 1}, {"", "ft", 1}, END},                                 1.0, "", 0}},
  {UNIT_KIND_ANY,                     {{{"", "W", 1}, {"", "m", -1}, {"", "degK", -1}, END},    1.0, "", 0},           {{{"", "Btu", 1}, {"", "h", -1}, {"", "ft", -1}, {"", "degF", -1}},    1.0, "", 0}},
};

constexpr int32_t BUILTIN_RULE_COUNT = static_cast<int32_t>(sizeof builtinRules / sizeof builtinRules[0]);
static_assert(BUILTIN_RULE_COUNT <= UNIT_SCHEMA_RULE_LIMIT, "the built-in schemas hold every built-in rule");

bool sameDimensionSlots(const DimensionVector& a, const DimensionVector& b) {
  for (int32_t slot = 0; slot <= LAST_COMPARED_SLOT; ++slot)
    if (a[slot] != b[slot]) return false;
  return true;
}

bool hasDimension(const DimensionVector& d) {
  for (int32_t slot = 0; slot <= LAST_COMPARED_SLOT; ++slot)
    if (d[slot] != 0) return true;
  return false;
}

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
  UnitSchema si;
  UnitSchema us;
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
  setSchemaName(&b.si, "SI");
  setSchemaName(&b.us, "US customary");
  for (const BuiltinRuleText& r : builtinRules) {
    addRule(b.si, r.kind, resolve(r.si));
    addRule(b.us, r.kind, resolve(r.us));
  }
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
      unitTable[c.factors[0].unit].offset != 0.0)
    c.flags |= COMPOUND_INTERVAL;
  return c;
}

}  // namespace

const UnitSchema* builtinUnitSchema(int32_t id) {
  if (id == UNIT_SCHEMA_SI) return &builtinSchemas().si;
  if (id == UNIT_SCHEMA_US_CUSTOMARY) return &builtinSchemas().us;
  return nullptr;
}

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
  // The power of ten as a decimal: 5e-1 is 0.5, not 5 * 0.1.
  const double result = exponent < 0 ? digit / std::pow(10.0, -exponent) : digit * power;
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
