// SPDX-License-Identifier: MIT
// mensuro-units systems: the built-in unit systems' rules, read through
// builtinUnitSchema from the first identifier until it answers null, so that
// a schema or rule added to the library shows without a change here.
#include "systems.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace tool {
namespace {

// The predefined kinds by the names of their constants, after UNIT_KIND_.
#define MENSURO_KIND(name) {UNIT_KIND_##name, #name}
const struct {
  int32_t kind;
  const char* name;
} kindNames[] = {
    MENSURO_KIND(ANY),           MENSURO_KIND(SIZE),          MENSURO_KIND(DISTANCE),
    MENSURO_KIND(LIQUID_VOLUME), MENSURO_KIND(VEHICLE_SPEED), MENSURO_KIND(LIQUID_FLOW),
    MENSURO_KIND(SMALL_PRESSURE), MENSURO_KIND(TEMPERATURE_DIFFERENCE), MENSURO_KIND(TORQUE),
    MENSURO_KIND(SHAFT_POWER),   MENSURO_KIND(HEAT_FLOW),     MENSURO_KIND(ENERGY_USE),
    MENSURO_KIND(HEAT),          MENSURO_KIND(DURATION),
};
static_assert(sizeof kindNames / sizeof kindNames[0] == UNIT_KIND_PREDEFINED_COUNT,
              "a predefined kind without its name in the systems table");
#undef MENSURO_KIND

// A kind's constant without UNIT_KIND_ ("TORQUE"), "" for one the program
// does not know.
std::string kindConstant(int32_t kind) {
  for (const auto& k : kindNames)
    if (k.kind == kind) return k.name;
  return "";
}

// A kind in words ("temperature difference"); "kind N" for one the program
// does not know.
std::string kindWords(int32_t kind) {
  std::string name = kindConstant(kind);
  if (name.empty()) return "kind " + std::to_string(kind);
  for (char& c : name) c = c == '_' ? ' ' : static_cast<char>(c - 'A' + 'a');
  return name;
}

// The quantity a rule's rows measure: the unit system's own for the unit
// (quantityOf: torque for N*m), else that of the catalogue's dimension.
std::string ruleQuantity(const Dimensions& d, const UnitSchemaRule& rule) {
  const int32_t q = quantityOf(rule.unit);
  if (q > QUANTITY_NONE && q < QUANTITY_COUNT) return quantityTable[q].name;
  return quantityName(d, rule.dimension);
}

std::string stepText(double step) { return step > 0.0 ? shortest(step) : "none"; }

std::string decimalsText(int32_t decimals) { return decimals >= 0 ? std::to_string(decimals) : "none"; }

// The width a UTF-8 text takes on a terminal: one column a character.
std::size_t columns(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

int printSystems(const Dimensions& d, int32_t style) {
  for (int32_t id = 1; const UnitSchema* schema = builtinUnitSchema(id); ++id) {
    std::vector<std::vector<std::string>> rows = {{"Kind", "Quantity", "Dimension", "Unit", "Step", "Decimals"}};
    for (int32_t i = 0; i < schema->count; ++i) {
      const UnitSchemaRule& rule = schema->rules[i];
      rows.push_back({kindWords(rule.kind), ruleQuantity(d, rule), dimensionUnits(d, rule.dimension),
                      compoundText(rule.unit, style), stepText(rule.step), decimalsText(rule.decimals)});
    }
    std::vector<std::size_t> width(rows[0].size(), 0);
    for (const auto& row : rows)
      for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], columns(row[c]));
    std::printf("%s%s\n", id == 1 ? "" : "\n", schema->name);
    for (const auto& row : rows) {
      std::string line = " ";
      for (std::size_t c = 0; c < row.size(); ++c)
        line += " " + row[c] + (c + 1 < row.size() ? std::string(width[c] - columns(row[c]) + 1, ' ') : "");
      std::printf("%s\n", line.c_str());
    }
  }
  return 0;
}

void printSystemsSection(const Dimensions& d) {
  std::printf(
      "\n## Unit systems\n"
      "\n"
      "The built-in unit systems, builtinUnitSchema(), and their rules, as the\n"
      "library holds them. A row attached to a UnitSchemaSwitch with a kind shows\n"
      "the unit of the rule for its kind and its unit's dimension, else of the\n"
      "UNIT_KIND_ANY rule of that dimension, else keeps its unit (findSchemaRule()).\n"
      "A rule's step replaces the row's; with none, the row's step follows the new\n"
      "unit (followStep()). A rule's decimals replace those of a row of fixed\n"
      "decimals; with none, such a row shows its new step whole (stepDecimals()).\n"
      "`mensuro-units systems` prints the same rules.\n");
  for (int32_t id = 1; const UnitSchema* schema = builtinUnitSchema(id); ++id) {
    std::printf("\n### %s\n\n| Kind | Quantity | Dimension | Unit | UTF-8 | Step | Decimals |\n"
                "|---|---|---|---|---|---|---|\n",
                schema->name);
    for (int32_t i = 0; i < schema->count; ++i) {
      const UnitSchemaRule& rule = schema->rules[i];
      const std::string constant = kindConstant(rule.kind);
      // The constant's name as plain text, which the API reference links to
      // its documentation.
      const std::string kind = constant.empty() ? kindWords(rule.kind) : "UNIT_KIND_" + constant;
      std::printf("| %s | %s | `%s` | `%s` | `%s` | %s | %s |\n", kind.c_str(), ruleQuantity(d, rule).c_str(),
                  dimensionUnits(d, rule.dimension).c_str(), compoundText(rule.unit, UNITS_STYLE_ASCII).c_str(),
                  compoundText(rule.unit, UNITS_STYLE_UTF8).c_str(), stepText(rule.step).c_str(),
                  decimalsText(rule.decimals).c_str());
    }
  }
}

}  // namespace tool
