// SPDX-License-Identifier: MIT
// mensuro-units reference: the units reference in Markdown (docs/units.md,
// and the API reference's units pages), every table and example read from
// or through the unit system as it is written, so that it cannot drift from
// the library.
#include "reference.h"

#include "systems.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "units/rows.h"

namespace tool {
namespace {

// A prefixed unit for the reference: its long name and its symbols.
std::string describeSpec(UnitSpec spec) {
  std::string symbols = std::string("`") + unitTable[spec.unit].symbol + "`";
  if (spec.prefix != 0) symbols = std::string("`") + prefixTable[spec.prefix].symbol + "` + " + symbols;
  return longName(spec) + " (" + symbols + ")";
}

// What a text (a symbol or prefix and symbol, without whitespace) reads as,
// for the reference: the prefixed unit, or why it is refused.
std::string describeReading(const char* text, int32_t requiredUnit) {
  int32_t status;
  UnitSpec spec = parseUnits(text, requiredUnit, &status);
  if (status == UNITS_NO_MATCH) return "refused: no unit";
  if (status == UNITS_OK) return describeSpec(spec);
  const std::string whole = text;
  const std::string before = whole.substr(0, whole.size() - std::strlen(unitTable[spec.unit].symbol));
  return "refused: `" + before + "` before " + describeSpec({0, spec.unit}) + " is no prefix";
}

bool readsAs(const char* text, int32_t requiredUnit, UnitSpec expected) {
  int32_t status;
  UnitSpec spec = parseUnits(text, requiredUnit, &status);
  return status == UNITS_OK && spec == expected;
}

// A unit's row: its factor and offset as the catalogue holds them, and the
// exact definition they are the doubles nearest to, with its source.
void printUnitRow(const UnitRecord& u) {
  const char* definition = unitDefinition(u.id);
  const char* source = unitDefinitionSource(u.id);
  std::printf("| `%s` | %s | %s | %s | `%s` | %s |\n", u.symbol, u.longName, shortest(u.factor).c_str(),
              shortest(u.offset).c_str(), definition ? definition : "", source ? source : "");
}

// A long name as it is typed: in lower case, and with "metre" and "litre"
// for "meter" and "liter".
std::string lowerName(const char* name) {
  std::string out = name;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string reSpelled(std::string name) {
  for (const char* er : {"meter", "liter"}) {
    for (size_t at = name.find(er); at != std::string::npos; at = name.find(er, at + 5)) name.replace(at + 3, 2, "re");
  }
  return name;
}

// The characters of a UTF-8 text as code points: "U+00B0 U+0043".
std::string codePoints(const char* text) {
  std::string out;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c;) {
    uint32_t point = *c;
    int more = 0;
    if (*c >= 0xF0) {
      point = *c & 0x07u;
      more = 3;
    } else if (*c >= 0xE0) {
      point = *c & 0x0Fu;
      more = 2;
    } else if (*c >= 0xC0) {
      point = *c & 0x1Fu;
      more = 1;
    }
    ++c;
    for (; more > 0 && (*c & 0xC0u) == 0x80u; --more, ++c) point = (point << 6) | (*c & 0x3Fu);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(point));
    out += buffer;
  }
  return out;
}

// "the milli-inch": a prefixed unit by its display names, for running text.
std::string displayName(UnitSpec spec) {
  std::string name = unitDisplayNameTable[spec.unit].name;
  if (spec.prefix != 0) name = std::string(prefixDisplayNameTable[spec.prefix].name) + "-" + name;
  return "the " + name;
}

// How the symbol min reads in a time field and in a length field, where a
// length field reads it as a prefixed length: an example of a symbol's
// reading that no name overrides. Empty where min reads as no length.
std::string minuteExample() {
  int32_t status = UNITS_OK;
  const UnitSpec length = parseUnits("min", unitBySymbol("in"), &status);
  if (status != UNITS_OK || length.unit == unitBySymbol("min")) return "";
  return " (`min` is the minute in a time field and\n" + displayName(length) + " in a length field)";
}

void printNames() {
  std::printf(
      "\n## Names and SI symbols\n"
      "\n"
      "Where no unit symbol of the field's dimension reads, a text is read as a\n"
      "unit's name or an SI symbol of that dimension, so that every text the\n"
      "symbols read keeps its meaning%s. A long name reads in any letter case, with\n"
      "`metre` and `litre` for `meter` and `liter`, and with an `s` after it, or\n"
      "`es` after one that ends in s, x, z, ch or sh: `inch`, `inches`, `Metres`\n"
      "(`miles` is no plural of `mil`). The name of an SI prefix may stand before\n"
      "it: `kilometre`, `microseconds`. An SI symbol reads alone or after one\n"
      "prefix symbol: `mK`, `k\xCE\xA9`. A name alone wins over a name with an\n"
      "ending, which wins over a prefix name and a name; among equals the first\n"
      "unit in catalogue order.\n"
      "\n"
      "### SI symbols\n\n| Text | Characters | Unit |\n|---|---|---|\n",
      minuteExample().c_str());
  for (const UnitSpelling& symbol : siSymbolTable)
    std::printf("| `%s` | %s | %s |\n", symbol.text, codePoints(symbol.text).c_str(),
                describeSpec({0, symbol.unit}).c_str());

  std::printf(
      "\n### Other symbols and names\n"
      "\n"
      "Symbols read alone and in their case, as catalogue symbols are (`kn` is the\n"
      "knot, `kN` the kilonewton), and names read as long names are, with their\n"
      "endings and after a prefix name (`degrees`):\n"
      "\n"
      "| Text | Read as | Unit |\n|---|---|---|\n");
  for (const mensuro::detail::UnitSpellingRow& row : mensuro::detail::unitSpellingRows)
    std::printf("| `%s` | %s | %s |\n", row.text,
                row.reading == mensuro::detail::SpellingReading::SYMBOL ? "a symbol" : "a name",
                describeSpec({0, row.unit}).c_str());

  std::printf("\n### Prefix names\n\n| Name | Prefix |\n|---|---|\n");
  for (const PrefixName& prefix : prefixNameTable)
    std::printf("| `%s` | %s (`%s`) |\n", prefix.name, prefixTable[prefix.prefix].longName,
                prefixTable[prefix.prefix].symbol);

  std::printf(
      "\n### Long names\n"
      "\n"
      "Each name as typed, and what it reads as in a field of its unit's\n"
      "dimension (a symbol that the name spells reads first):\n"
      "\n"
      "| Unit | Name | Reads in a field of its dimension |\n|---|---|---|\n");
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    const std::string name = lowerName(unitTable[unit].longName);
    std::string names = "`" + name + "`";
    if (reSpelled(name) != name) names += ", `" + reSpelled(name) + "`";
    std::printf("| `%s` | %s | %s |\n", unitTable[unit].symbol, names.c_str(),
                describeReading(name.c_str(), unit).c_str());
  }
}

// The compound units part of the reference: the grammar of a unit text, the
// new spellings and aliases with what they stand for, and common compounds
// by quantity with their factors, all read and written by the unit system.

// What a compound is, its grammar and how compounds are written.
void printCompoundGrammar() {
  std::printf(
      "\n## Compound units\n"
      "\n"
      "A unit text may also be a compound: a product of prefixed units with whole\n"
      "exponents, such as `m/s`, `kg/m^3`, `W/(m*K)`, `N m` or `kWh`. Each word reads as a\n"
      "unit field of some dimension reads it (the rules above), and among the ways\n"
      "to read all the words the one of the required dimension with the fewest\n"
      "prefixes wins, then the one whose words, first to last, read in the\n"
      "earliest dimensions (in the order of the tables above): `m^3/min` is cubic\n"
      "metres per minute, not per milli-inch. A text of one word that reads as a\n"
      "unit keeps that reading. A prefixed unit written twice on one side adds its\n"
      "exponents (`m/s/s` is `m/s^2`); the same prefixed unit on both sides\n"
      "(`m*s/s`), more than %d factors and an exponent of 0 or beyond %d are\n"
      "refused, and so is a product after a solidus without parentheses (`W/m*K`:\n"
      "write `W/(m*K)`). A number stands only below a solidus, positive and at\n"
      "most once: `inH2O/(100 ft)`, `1/s`. The empty text and `1` are the pure\n"
      "number. `sq` or `cu` and whitespace before a word that reads as a length\n"
      "make its square or cube: `sq ft` is `ft^2`, `cu in` is `in^3`, `cu m/h` is\n"
      "`m^3/h`; `cu` alone or before any other word is the cup.\n"
      "\n"
      "### Grammar\n"
      "\n"
      "```\n"
      "text       = ws [ expression ] ws ;\n"
      "expression = ( \"1\" | product ) { ws \"/\" ws divisor } ;\n"
      "divisor    = factor | number ;             (* no product may follow it *)\n"
      "product    = factor { ( ws sign ws | space | \".\" | \"-\" ) factor } ;\n"
      "sign       = \"*\" | \"\xC2\xB7\" | \"\xE2\x8B\x85\" ;                  (* U+00B7, U+22C5 *)\n"
      "factor     = word [ power ] | \"(\" ws product ws \")\" ;\n"
      "power      = ( \"^\" | \"**\" ) [ \"+\" | \"-\" | \"\xE2\x88\x92\" ] digits     (* U+2212 *)\n"
      "           | [ \"\xE2\x81\xBB\" ] superscript { superscript }\n"
      "           | digits | \"-\" digits ;        (* glued to the word: m3, s-1 *)\n"
      "number     = digits [ \".\" digits ] [ ( \"e\" | \"E\" ) [ \"+\" | \"-\" ] digits ] ;\n"
      "word       = a unit's symbol, name or SI symbol with an optional prefix,\n"
      "             a new spelling or an alias (below), optionally after\n"
      "             \"delta_\" or \"\xCE\x94\" (U+0394) for a difference of temperatures ;\n"
      "```\n"
      "\n"
      "`.` and `-` are products only glued between two words (`N.m`, `kg.m2.s-3`,\n"
      "`lbf-ft`); in a quantity a hyphen is always a minus. Whitespace is the six\n"
      "ASCII spaces, U+00A0 and U+202F; a space between two factors is a product\n"
      "(`N m`). Superscripts are the digits U+2070, U+00B9, U+00B2, U+00B3,\n"
      "U+2074 to U+2079 and the minus U+207B.\n"
      "\n"
      "Compounds are written in ASCII (`kg/m^3`, `W/(m*degK)`, `um`, `delta_degC`)\n"
      "or UTF-8 (`kg/m\xC2\xB3`, `W/(m\xC2\xB7K)`, `\xC2\xB5m`, `\xCE\x94\xC2\xB0" "C`), either with\n"
      "negative exponents instead of a solidus (`kg\xC2\xB7m\xE2\x81\xBB\xC2\xB3`); a prefixed unit whose\n"
      "symbols read as another unit is written by its names (`centiMetricTon`).\n",
      COMPOUND_FACTOR_LIMIT, COMPOUND_EXPONENT_LIMIT);
}

// The spellings read as a catalogue unit that are neither its symbol nor
// its name.
void printNewSpellings() {
  std::printf(
      "\n### New spellings\n"
      "\n"
      "Read only where no symbol or name reads, with a prefix as a symbol takes one:\n"
      "\n"
      "| Text | Unit |\n|---|---|\n");
  for (const char* spelling : {"L", "mL", "BTU"}) {
    int32_t status = UNITS_OK;
    const CompoundUnit c = parseCompound(spelling, nullptr, &status);
    if (status != UNITS_OK || c.count != 1) continue;
    std::printf("| `%s` | %s |\n", spelling, describeSpec({c.factors[0].prefix, c.factors[0].unit}).c_str());
  }
}

// The aliases and the compounds they stand for.
void printAliases() {
  std::printf(
      "\n### Aliases\n"
      "\n"
      "Names that stand for a compound, read where no symbol or name reads and\n"
      "written back as themselves:\n"
      "\n"
      "| Alias | Stands for | Takes a prefix | Definition | Source |\n|---|---|---|---|---|\n");
  for (int32_t alias = 1; alias < ALIAS_COUNT; ++alias) {
    const UnitAlias& a = aliasTable[alias];
    // What the alias stands for, written by its factors rather than as itself.
    int32_t status = UNITS_OK;
    CompoundUnit c = parseCompound(a.symbol, nullptr, &status);
    c.alias = 0;
    const char* definition = aliasDefinition(alias);
    const char* source = aliasDefinitionSource(alias);
    std::printf("| `%s` | `%s` | %s | `%s` | %s |\n", a.symbol, compoundText(c, UNITS_STYLE_ASCII).c_str(),
                a.prefixable ? "yes: `kWh` is `kW*h`" : "no", definition ? definition : "", source ? source : "");
  }
  std::printf("\nOther spellings of aliases, read where the alias is and written as it:\n\n"
              "| Text | Alias |\n|---|---|\n");
  for (const mensuro::detail::AliasText& text : mensuro::detail::aliasTexts)
    if (std::strcmp(text.text, aliasTable[text.alias].symbol) != 0)
      std::printf("| `%s` | `%s` |\n", text.text, aliasTable[text.alias].symbol);
}

// How a difference of temperatures is written and converted.
void printTemperatureDifferences() {
  std::printf(
      "\nA difference of temperatures reads as `delta_degC`, `\xCE\x94" "degC`, `\xCE\x94\xC2\xB0" "C`\n"
      "or `\xCE\x94\xC2\xB0" "F`: it converts by the unit's factor alone (a difference of 5 K is\n"
      "9 `\xCE\x94\xC2\xB0" "F`). Inside a larger compound an offset unit always counts by its\n"
      "factor (`degC/min`).\n");
}

// The common compounds by quantity, with their factors to coherent SI.
void printCommonCompounds() {
  std::printf(
      "\n### Common compounds\n"
      "\n"
      "The compounds the unit fields offer for each quantity, as written in ASCII\n"
      "and in UTF-8, and their value in the coherent SI unit of base units:\n"
      "\n"
      "| Quantity | Name | ASCII | UTF-8 | In coherent SI |\n|---|---|---|---|---|\n");
  for (int32_t i = 1; i < COMMON_COMPOUND_COUNT; ++i) {
    const CommonCompound& row = commonCompoundTable[i];
    const CompoundUnit si = coherentCompound(quantityTable[row.quantity].dimensions);
    int32_t status = UNITS_OK;
    const double factor = convertCompound(1.0, row.unit, si, &status);
    std::printf("| %s | %s | `%s` | `%s` | %s `%s` |\n", quantityTable[row.quantity].name, row.name,
                compoundText(row.unit, UNITS_STYLE_ASCII).c_str(), compoundText(row.unit, UNITS_STYLE_UTF8).c_str(),
                status == UNITS_OK ? shortest(factor).c_str() : "?", compoundText(si, UNITS_STYLE_ASCII).c_str());
  }
}

void printCompounds() {
  printCompoundGrammar();
  printNewSpellings();
  printAliases();
  printTemperatureDifferences();
  printCommonCompounds();
}

// The name of a refusal's code, for the reference's examples.
const char* codeName(int32_t status) {
  switch (status) {
    case UNITS_NO_MATCH: return "UNITS_NO_MATCH";
    case UNITS_INCOMPATIBLE: return "UNITS_INCOMPATIBLE";
    case UNITS_BAD_PREFIX: return "UNITS_BAD_PREFIX";
    case UNITS_NOT_A_QUANTITY: return "UNITS_NOT_A_QUANTITY";
    case UNITS_OUT_OF_RANGE: return "UNITS_OUT_OF_RANGE";
    case UNITS_OFFSET_IN_COMPOUND: return "UNITS_OFFSET_IN_COMPOUND";
    case UNITS_AMBIGUOUS: return "UNITS_AMBIGUOUS";
    case UNITS_NOT_A_UNIT: return "UNITS_NOT_A_UNIT";
    default: return "another code";
  }
}

// The grammar of a quantity and its rules in words.
void printQuantityGrammar() {
  std::printf(
      "\n## Quantities\n"
      "\n"
      "A value field and `mensuro-units convert QUANTITY TO` read a quantity by\n"
      "this grammar (EBNF; whitespace may stand between any two tokens, and is a\n"
      "product sign between two unit words):\n"
      "\n"
      "```\n"
      "%s"
      "```\n"
      "\n"
      "- A number is digits with one optional decimal point (or comma, where the\n"
      "  field takes one) and an optional exponent (`1.5e3`). `\xC3\x97`, `\xC3\xB7` and `\xE2\x88\x92` stand\n"
      "  for `*`, `/` and `-`.\n"
      "- A unit after a number runs on as a compound while an operator, a space\n"
      "  or a power is followed by a word: `5 m/s`, `3 kg/m^3`, `1 N m`. A hyphen is\n"
      "  always a minus, and digits glued to a word are an exponent unless a\n"
      "  letter follows them: `5 m2` is 5 m\xC2\xB2, `5ft6in` is 5 ft 6 in, `1 m-1 mm` is\n"
      "  0.999 m; a negative exponent is written `^-1`, `**-1` or `\xE2\x81\xBB\xC2\xB9`. After a\n"
      "  solidus a product needs parentheses: `W/(m K)`, not `W/m K`.\n"
      "- A unit applies to the product or quotient of the bare numbers before it\n"
      "  (`3/8 in`, `1 / 2 s`, `42 * m`); a number after a unit starts a new\n"
      "  quantity (`2 m / 3 s`). Quantities that multiply or divide are computed\n"
      "  in SI units and converted once; a quantity scaled by bare numbers is\n"
      "  converted first and then scaled. A bare number stands in the unit of\n"
      "  the field.\n"
      "- Quantities side by side are one quantity, summed first: `5 ft 6 in`,\n"
      "  `1 h 30 min`, `-5 ft 6 in` (all of it negative). Inside a product they\n"
      "  are refused: write `(5 ft 6 in) * 2`.\n"
      "- Marks: `'` and `\xE2\x80\xB2` are feet, `\"` and `\xE2\x80\xB3` inches, or arcminutes and\n"
      "  arcseconds in an angle field; `\xC2\xB0` alone is degrees.\n"
      "- A temperature with an offset (`degC`, `degF`) is read only as one signed\n"
      "  number and its unit: `-40 degC`.\n"
      "- Parentheses nest at most %d deep.\n",
      quantityGrammarText(), QUANTITY_NESTING_LIMIT);
}

// Examples of quantities, each read into its unit by parseQuantityIn as the
// reference is written.
void printQuantityExamples() {
  std::printf(
      "\n"
      "| Text | Into | Result |\n"
      "|---|---|---|\n");
  struct Example {
    const char* text;
    const char* target;
  } examples[] = {
      {"5 ft 6 in", "m"},        {"3/8 in", "mm"},           {"(2 + 2/3) in", "in"},
      {"5 m/s", "km/h"},         {"100 km/h", "mph"},        {"3 kg/m^3", "lb/ft^3"},
      {"1 N m", "lbf*ft"},       {"2.5 kWh", "J"},           {"2 m / 3 s", "m/s"},
      {"10 L / 2 min", "L/min"}, {"100 km / 2 h", "km/h"},   {"2 m * 3 m", "m^2"},
      {"1 in * 3", "in"},        {"42 * m", "m"},            {"5' 6\"", "m"},
      {"45\xC2\xB0 30\xE2\x80\xB2", "deg"}, {"45\xC2\xB0" "C", "degF"}, {"5ft6in", "in"},
      {"5 m2", "m^2"},           {"1 m-1 mm", "m"},          {"1 ft - 1 ft 1 in", "m"} ,
      {"-40 degC", "degF"},      {"5 ft 6 in * 2", "mm"},    {"2 lb", "m"},
      {"5 W/m K", "W/(m*K)"},    {"20 degC + 5", "degF"},
  };
  for (const Example& e : examples) {
    int32_t status = UNITS_OK;
    const CompoundUnit target = parseCompound(e.target, nullptr, &status);
    double value = 0.0;
    if (status == UNITS_OK) value = parseQuantityIn(e.text, target, '.', &status);
    const std::string result = status == UNITS_OK ? shortest(value) : std::string("refused: ") + codeName(status);
    std::printf("| `%s` | `%s` | %s |\n", e.text, e.target, result.c_str());
  }
}

// The title, what the reference is and the counts of the catalogue.
void printIntroduction() {
  std::printf(
      "# Units reference\n"
      "\n"
      "<!-- Written by `mensuro-units reference`; do not edit. After a change to the\n"
      "     unit system, `cmake --build build --target units-reference` writes it again. -->\n"
      "\n"
      "Mensuro knows %d units and %d prefixes. A unit is typed as an optional prefix\n"
      "and a unit symbol, case-sensitive, with optional whitespace around it: `km`,\n"
      "`kPa`, `degF`; or by its name or SI symbol (below): `inch`, `kilometres`, `K`.\n"
      "A unit field takes the units of its own dimension only. A value v in a unit\n"
      "stands for `(v + offset) * factor` in the SI unit of its dimension, and a\n"
      "prefix multiplies v by its factor first.\n"
      "\n"
      "Each factor and offset is the double nearest the unit's definition, given\n"
      "beside it as exact text (with `pi` for \xCF\x80) with its source; a test of the\n"
      "library evaluates every definition exactly and holds the factor to it. Where\n"
      "a unit has two accepted definitions, the row keeps one and says which: `yr`\n"
      "is the tropical year of 1900, not the Julian year of 365.25 days that the\n"
      "light-year is built on.\n"
      "\n"
      "`mensuro-units list [UNIT]` prints the same catalogue, `mensuro-units convert\n"
      "QUANTITY TO` converts a quantity typed as a value field takes it (`5 ft 6 in`)\n"
      "and `mensuro-units convert VALUE FROM TO` converts between two units of one\n"
      "dimension.\n",
      UNIT_COUNT - 1, PREFIX_COUNT - 1);
}

// The water columns are of two kinds: the note under the pressures.
void printWaterColumns() {
  const double inch = unitTable[unitBySymbol("inH2O")].factor;
  const double foot = unitTable[unitBySymbol("ftH2O")].factor;
  std::printf(
      "\n`mmH2O` (%s Pa) and `ftH2O` (%s Pa) are the conventional columns of water of\n"
      "1000 kg/m^3 under standard gravity; `inH2O` (%s Pa) is an inch of water at\n"
      "60 degF, so 12 `inH2O` is not 1 `ftH2O`.\n",
      shortest(unitTable[unitBySymbol("mmH2O")].factor).c_str(), shortest(foot).c_str(), shortest(inch).c_str());
}

// Every unit under the heading of its dimension, in catalogue order.
void printUnitsByDimension(const Dimensions& d) {
  std::printf("\n## Units by dimension\n");
  for (int32_t i = 0; i < d.count; ++i) {
    std::printf("\n### %s\n\n| Symbol | Long name | Factor | Offset | Definition | Source |\n"
                "|---|---|---|---|---|---|\n",
                dimensionTitle(d.firstUnit[i]).c_str());
    for (int32_t unit = 1; unit < UNIT_COUNT; ++unit)
      if (dimensionOf(d, unit) == i) printUnitRow(unitTable[unit]);
    if (sameDimension(d.firstUnit[i], unitBySymbol("Pa"), true)) printWaterColumns();
  }
}

void printPrefixes() {
  std::printf("\n## Prefixes\n\n| Symbol | Long name | Factor |\n|---|---|---|\n");
  for (int32_t prefix = 1; prefix < PREFIX_COUNT; ++prefix) {
    const PrefixRecord& p = prefixTable[prefix];
    std::printf("| `%s` | %s | %s |\n", p.symbol, p.longName, shortest(p.factor).c_str());
  }
}

// The unit symbols that do not read as their own unit, and the units that
// no typed text reaches.
void printShadowedSymbols() {
  std::printf(
      "\n## Texts that do not read as their own unit\n"
      "\n"
      "A text that is a unit's symbol is that unit, without a dimension and in a\n"
      "unit field of its dimension. Otherwise recognition tries the units in\n"
      "catalogue order and takes the first whose symbol ends the text; a unit\n"
      "field passes over units of other dimensions.\n");
  std::string ownRows;  // symbols that read otherwise: none while the symbol rule holds
  std::vector<int32_t> unreachable;  // units no typed text reaches
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    const UnitSpec own = {0, unit};
    const char* text = unitTable[unit].symbol;
    if (readsAs(text, 0, own) && readsAs(text, unit, own)) continue;
    ownRows += std::string("| `") + text + "` | " + unitTable[unit].longName + " | " + describeReading(text, 0) +
               " | " + describeReading(text, unit) + " |\n";
    bool reachable = false;
    for (int32_t prefix = 0; prefix < PREFIX_COUNT && !reachable; ++prefix)
      reachable = readsAs(shortName({prefix, unit}).c_str(), unit, {prefix, unit});
    if (!reachable) unreachable.push_back(unit);
  }
  if (!ownRows.empty())
    std::printf("\nThese unit symbols read otherwise:\n\n"
                "| Text | Unit | Read without a dimension | Read in a field of its dimension |\n"
                "|---|---|---|---|\n%s",
                ownRows.c_str());
  if (!unreachable.empty()) {
    std::printf("\nTyping never reaches these units, with or without a prefix: ");
    for (size_t i = 0; i < unreachable.size(); ++i) {
      const char* separator = i == 0 ? "" : i + 1 == unreachable.size() ? " and " : ", ";
      std::printf("%s%s", separator, describeSpec({0, unreachable[i]}).c_str());
    }
    std::printf(".\nThe list of a unit field (Alt+Down, F4 or a right click) offers them.\n");
  }
}

// The prefixed units whose symbols read as something else.
void printShadowedPrefixedUnits() {
  std::printf(
      "\nA prefix and a symbol written together can also spell another unit's\n"
      "symbol, or read as another unit in a field of their dimension. These\n"
      "prefixed units do not read as themselves:\n"
      "\n"
      "| Text | Meant as | Read without a dimension | Read in a field of its dimension |\n"
      "|---|---|---|---|\n");
  for (int32_t prefix = 1; prefix < PREFIX_COUNT; ++prefix) {
    for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
      // Prefixed forms of a symbol that never reads as itself are covered above.
      if (!readsAs(unitTable[unit].symbol, unit, {0, unit})) continue;
      const UnitSpec meant = {prefix, unit};
      const std::string text = shortName(meant);
      int32_t status;
      UnitSpec alone = parseUnits(text.c_str(), 0, &status);
      const bool wrongAlone = status == UNITS_OK && alone != meant;
      if (!wrongAlone && readsAs(text.c_str(), unit, meant)) continue;
      std::printf("| `%s` | %s | %s | %s |\n", text.c_str(), longName(meant).c_str(),
                  describeReading(text.c_str(), 0).c_str(),
                  describeReading(text.c_str(), unit).c_str());
    }
  }
}

}  // namespace

// The format of a text of unit definitions, with its grammar and an example
// file that the tests define.
void printDefinitions() {
  std::printf(
      "\n## Units of your own\n"
      "\n"
      "A program adds units to the catalogue from a text of definitions, one a line,\n"
      "with `unitsDefine(text, &error)` before it calls `unitsInit()`; the text comes\n"
      "from wherever the program keeps it, as the library never reads a file itself.\n"
      "The program `mensuro` reads the user's file `$XDG_CONFIG_HOME/mensuro/units`\n"
      "(`~/.config/mensuro/units` where `XDG_CONFIG_HOME` is unset or empty) when it\n"
      "exists, and `mensuro-units --units FILE` reads FILE (as often as there are\n"
      "files) before any command; `mensuro-units check FILE` says every faulty line\n"
      "of a file. A defined unit takes the next index after the rows there are\n"
      "(`unitRecord(i)` reaches every row, `unitCount()` says how many) and is then a\n"
      "unit as every other: typed by its symbol, with a prefix unless it says\n"
      "otherwise, or by its long name; converted, written, listed with the units of\n"
      "its dimension and usable in a unit system's rules. At most %d units are\n"
      "defined in all.\n"
      "\n"
      "### Grammar\n"
      "\n"
      "```\n"
      "text       = { line }\n"
      "line       = [ definition ] [ \"#\" comment ] end\n"
      "definition = symbol name \"=\" quantity { \";\" option }\n"
      "symbol     = letter [ { letter | digit } letter ]     at most %d characters (%d with \"prefixes no\")\n"
      "name       = letter { letter }                       ASCII letters, at most %d (%d with \"prefixes no\")\n"
      "quantity   = number unit                             a number and a unit the catalogue reads\n"
      "option     = \"offset\" number | \"prefixes\" ( \"yes\" | \"no\" )\n"
      "end        = line feed, carriage return and line feed, or the end of the text\n"
      "```\n"
      "\n"
      "Blanks (spaces and tabs) separate the parts. The quantity is read as a value\n"
      "field reads one and may use the units of the lines before it: `42 gal`,\n"
      "`1 ft^3`, `0.5 bblo`, `1 W/(m*K)`. Its value in SI must be a positive normal\n"
      "double. An offset is for a temperature alone and is written in the defined\n"
      "unit's own scale, as `degF`'s 459.67: SI value = (value + offset) * factor; a\n"
      "temperature is defined in `K`, `degR` or a difference (`delta_degC`), never in a\n"
      "unit with an offset. `prefixes no` makes a unit that takes no prefix. Neither\n"
      "the symbol nor the name may read as a unit already, with or without a prefix:\n"
      "`hbbl` is refused where `bbl` exists, as it reads as a hecto-barrel.\n"
      "\n"
      "The whole text is defined or none of it: the first faulty line refuses it\n"
      "with its line, its column and why (`UnitsDefineError`).\n"
      "\n"
      "### Example\n"
      "\n"
      "```\n"
      "# symbol   long name            definition\n"
      "bblo       OilBarrel            = 42 gal\n"
      "SCF        StandardCubicFoot    = 1 ft^3\n"
      "degRe      DegreeReaumur        = 1.25 K; offset 218.52\n"
      "kcalth     ThermochemicalKilocalorie = 4184 J; prefixes no\n"
      "hfbblo     HalfOilBarrel        = 0.5 bblo   # a unit of the line before\n"
      "```\n",
      UNITS_DEFINED_LIMIT, UNITS_SHORT_FORM_SIZE - 2, UNITS_SHORT_FORM_SIZE - 1, UNITS_LONG_FORM_SIZE - 6,
      UNITS_LONG_FORM_SIZE - 1);
}

int printReference(const Dimensions& d) {
  printIntroduction();
  printUnitsByDimension(d);
  printPrefixes();
  printNames();
  printShadowedSymbols();
  printShadowedPrefixedUnits();
  printCompounds();
  printQuantityGrammar();
  printQuantityExamples();
  printSystemsSection(d);
  printDefinitions();
  return 0;
}

}  // namespace tool
