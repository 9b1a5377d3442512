// SPDX-License-Identifier: MIT
// Units a program defines: unitsDefine reads a text of definitions, checks
// every line, and appends the units to the rows after the catalogue's, all
// or nothing. unitRecord and unitCount reach every row, built in or defined.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "units/characters.h"
#include "units/definition_lines.h"
#include "units/patterns.h"
#include "units/defined_units.h"
#include "units/units.h"

namespace mensuro {
namespace detail {

DefinedUnits definedUnits;

}  // namespace detail
}  // namespace mensuro

using namespace mensuro::detail;

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The quantity's unit: the compound after its number. The text is split
// where a unit may begin (after a space, a digit or a parenthesis) at the
// first place where what stands before is a pure number and what stands
// after reads as a unit; a text that is a unit alone is 1 of it.
bool quantityUnit(const char* quantity, CompoundUnit* unit, int32_t* column, int32_t* code) {
  int32_t status = UNITS_OK;
  CompoundUnit whole = parseCompound(quantity, nullptr, &status);
  if (status == UNITS_OK) {
    *unit = whole;
    *column = 0;
    return true;
  }
  int32_t firstCode = UNITS_OK;
  const CompoundUnit number = compoundOf(0, 0);
  for (const char* p = quantity + 1; *p != '\0'; ++p) {
    const char before = p[-1];
    if (isSpace(*p) || isDigit(*p) || *p == '.' || *p == ',') continue;
    if (!isSpace(before) && !isDigit(before) && before != ')' && before != '.') continue;
    const std::size_t n = static_cast<std::size_t>(p - quantity);
    char head[DEFINITION_QUANTITY_SIZE];
    std::memcpy(head, quantity, n);
    head[n] = '\0';
    int32_t numberStatus = UNITS_OK;
    parseQuantityIn(head, number, '.', &numberStatus);
    if (numberStatus != UNITS_OK && numberStatus != UNITS_OUT_OF_RANGE) continue;
    int32_t unitStatus = UNITS_OK;
    const CompoundUnit tail = parseCompound(p, nullptr, &unitStatus);
    if (unitStatus == UNITS_OK) {
      *unit = tail;
      *column = static_cast<int32_t>(n);
      return true;
    }
    if (firstCode == UNITS_OK) {
      firstCode = unitStatus;
      *column = static_cast<int32_t>(n);
    }
  }
  *code = firstCode == UNITS_OK ? status : firstCode;
  if (firstCode == UNITS_OK) *column = 0;
  return false;
}

// True when text reads as a unit already (parseCompound, any dimension).
bool readsAsUnit(const char* text) {
  int32_t status = UNITS_OK;
  parseCompound(text, nullptr, &status);
  return status == UNITS_OK;
}

// The first prefixed form of symbol that reads as a unit already, or null.
const char* takenPrefixedForm(const char* symbol, char* buffer, std::size_t size) {
  if (readsAsUnit(symbol)) return symbol;
  for (int32_t p = 1; p < PREFIX_COUNT; ++p) {
    std::snprintf(buffer, size, "%s%s", prefixTable[p].symbol, symbol);
    if (readsAsUnit(buffer)) return buffer;
  }
  return nullptr;
}

bool isNormalPositive(double v) { return std::isnormal(v) && v > 0.0; }

// Whether the line's symbol and long name are free: neither, nor the
// symbol with a prefix, reads as a unit already.
bool namesFree(const DefinitionLine& line, UnitsDefineError* error) {
  char buffer[64];
  const char* taken = takenPrefixedForm(line.symbol, buffer, sizeof buffer);
  if (taken == line.symbol)
    return definitionError(error, UNITS_DEFINE_TAKEN, line.line, line.symbolColumn,
                           "the symbol '%s' reads as a unit already", line.symbol);
  if (taken != nullptr)
    return definitionError(error, UNITS_DEFINE_TAKEN, line.line, line.symbolColumn,
                           "'%s' reads as a unit already, so '%s' with a prefix would read two ways",
                           taken, line.symbol);
  if (readsAsUnit(line.longName))
    return definitionError(error, UNITS_DEFINE_TAKEN, line.line, line.nameColumn,
                           "the long name '%s' reads as a unit already", line.longName);
  return true;
}

// The unit of the line's quantity, in unit; false, with the error, where
// it is none the catalogue reads or a temperature with an offset.
bool definingUnit(const DefinitionLine& line, CompoundUnit* unit, UnitsDefineError* error) {
  int32_t unitColumn = 0, code = UNITS_OK;
  if (!quantityUnit(line.quantity, unit, &unitColumn, &code)) {
    const int32_t column = line.quantityColumn + unitColumn;
    if (code == UNITS_AMBIGUOUS)
      return definitionError(error, UNITS_DEFINE_AMBIGUOUS, line.line, column,
                             "'%s' reads more than one way: put a product after '/' in parentheses",
                             line.quantity);
    return definitionError(error, UNITS_DEFINE_UNKNOWN_UNIT, line.line, column,
                           "'%s' is no number and unit that the catalogue reads", line.quantity);
  }
  if ((unit->flags & COMPOUND_INTERVAL) == 0) {
    for (int32_t f = 0; f < unit->count; ++f) {
      const UnitRecord* u = unitRecord(unit->factors[f].unit);
      if (u != nullptr && u->offset != 0.0)
        return definitionError(error, UNITS_DEFINE_UNKNOWN_UNIT, line.line, line.quantityColumn,
                               "'%s' is a temperature with an offset: define the unit in K, degR or a "
                               "difference such as delta_degC, and give its offset with '; offset'",
                               line.quantity);
    }
  }
  return true;
}

// Checks one line and, when it is sound, fills the record it defines.
bool defineLine(const DefinitionLine& line, int32_t index, UnitRecord* record, bool* prefixes,
                UnitsDefineError* error) {
  CompoundUnit unit{};
  if (!namesFree(line, error) || !definingUnit(line, &unit, error)) return false;
  const DimensionVector dimension = compoundDimension(unit);
  const CompoundUnit coherent = coherentCompound(dimension);
  int32_t status = UNITS_OK;
  const double factor = parseQuantityIn(line.quantity, coherent, '.', &status);
  if (status != UNITS_OK || !isNormalPositive(factor))
    return definitionError(error, UNITS_DEFINE_BAD_FACTOR, line.line, line.quantityColumn,
                           "'%s' is not a positive amount that a double holds", line.quantity);

  bool temperature = true;
  for (int32_t s = 0; s < DIMENSION_SLOTS; ++s)
    if (dimension[s] != (s == DIMENSION_TEMPERATURE ? 1 : 0)) temperature = false;
  if (line.hasOffset && !temperature)
    return definitionError(error, UNITS_DEFINE_BAD_OFFSET, line.line, line.optionColumn,
                           "an offset is for a temperature, and '%s' is none", line.quantity);

  *record = UnitRecord{};
  record->id = index;
  std::snprintf(record->symbol, sizeof record->symbol, "%s", line.symbol);
  std::snprintf(record->longName, sizeof record->longName, "%s", line.longName);
  if (formatCompound(coherent, UNITS_STYLE_ASCII, record->siExpression,
                     static_cast<int32_t>(sizeof record->siExpression)) <= 0 &&
      coherent.count != 0)
    return definitionError(error, UNITS_DEFINE_UNKNOWN_UNIT, line.line, line.quantityColumn,
                           "the SI unit of '%s' is too long to write", line.quantity);
  record->factor = factor;
  record->offset = line.hasOffset ? line.offset : 0.0;
  record->dimensions = dimension;
  *prefixes = line.prefixes;
  return true;
}

}  // namespace

int32_t unitsDefine(const char* text, UnitsDefineError* error) {
  if (error != nullptr) *error = UnitsDefineError{};
  if (unitsInitialised())
    return definitionError(error, UNITS_DEFINE_AFTER_INIT, 0, 0,
                           "units are defined before unitsInit, never after"),
           -1;
  const int32_t room = UNITS_DEFINED_LIMIT - definedUnits.count;
  std::unique_ptr<DefinitionLine[]> lines(new DefinitionLine[static_cast<std::size_t>(room > 0 ? room : 1)]);
  int32_t count = 0;
  if (!readDefinitionLines(text, lines.get(), room, &count, error)) return -1;

  // Each line is entered as soon as it is sound, so that a later line may use
  // it; a fault takes every line of this text out again.
  const int32_t before = definedUnits.count;
  startReadingDefinitions();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t index = unitCount();
    DefinedUnit& unit = definedUnits.rows[definedUnits.count];
    if (!defineLine(lines[i], index, &unit.record, &unit.prefixes, error)) {
      withdrawDefinedUnits(before);
      stopReadingDefinitions();
      return -1;
    }
    ++definedUnits.count;
    if (!enterDefinedUnit(index)) {
      definitionError(error, UNITS_DEFINE_TOO_MANY, lines[i].line, lines[i].quantityColumn,
                      "'%s' is of a dimension beyond the %d that units may have in all", lines[i].quantity,
                      static_cast<int>(DIMENSION_RANK_LIMIT));
      withdrawDefinedUnits(before);
      stopReadingDefinitions();
      return -1;
    }
  }
  stopReadingDefinitions();
  return count;
}

const UnitRecord* unitRecord(int32_t unit) { return rowOf(unit); }

int32_t unitCount() { return rowCount(); }
