// SPDX-License-Identifier: MIT
/// @file
/// Mensuro unit system: the unit and prefix catalogues, recognition of unit
/// text, conversion between prefixed units, the small checks and formatting.
///
/// Everything is a free function over constant tables. Indices are plain
/// signed 32-bit integers, 0 meaning none. A status, where there is one, goes
/// through an optional pointer that may be null. Nothing throws, logs or
/// allocates once unitsInit has run. Recognition keeps its match offsets in
/// module-wide storage: one thread, no overlapping calls.
///
/// Programs include it as <mensuro/units/units.h>.
#ifndef MENSURO_UNITS_H
#define MENSURO_UNITS_H

#include <array>
#include <cstdint>

// Everything declared here is the interface of the shared library
// libmensuro-units, which is built with hidden visibility: these names alone
// are exported.
#pragma GCC visibility push(default)

// ---------------------------------------------------------------------------
// Catalogues

constexpr int32_t UNIT_COUNT = 124;     ///< unit indices 0..123, 0 is NONE
constexpr int32_t PREFIX_COUNT = 23;    ///< prefix indices 0..22, 0 is NONE
constexpr int32_t DIMENSION_SLOTS = 10; ///< slots of a DimensionVector

/// Exponents over: 0 length, 1 mass, 2 time, 3 electric current,
/// 4 thermodynamic temperature, 5 amount of substance, 6 luminous intensity,
/// 7 plane angle, 8 solid angle; slot 9 is 0 in every row.
using DimensionVector = std::array<int32_t, DIMENSION_SLOTS>;

/// A row of the unit catalogue, unitTable.
struct UnitRecord {
  int32_t id;                 ///< the row's own index
  char symbol[24];            ///< short form, case-sensitive
  char longName[120];         ///< long form, ASCII letters only
  char siExpression[44];      ///< the coherent SI unit, in base-unit symbols
  double factor;              ///< SI value = (value + offset) * factor
  double offset;              ///< added to a value in this unit before the factor
  DimensionVector dimensions; ///< the unit's exponents over the base quantities
};

/// A row of the prefix catalogue, prefixTable.
struct PrefixRecord {
  int32_t id;                 ///< the row's own index
  char symbol[16];            ///< one ASCII letter for every real prefix
  char longName[124];         ///< long form ("kilo"), as formatUnits writes it
  double factor;              ///< the power of ten the prefix multiplies by
};

/// A prefixed unit: an index into prefixTable, then one into unitTable.
struct UnitSpec {
  int32_t prefix;             ///< index into prefixTable, 0 for none
  int32_t unit;               ///< index into unitTable, 0 for none
};

/// True when both the prefixes and the units of a and b are the same rows.
constexpr bool operator==(const UnitSpec& a, const UnitSpec& b) {
  return a.prefix == b.prefix && a.unit == b.unit;
}
/// True when a and b differ in the prefix or in the unit.
constexpr bool operator!=(const UnitSpec& a, const UnitSpec& b) { return !(a == b); }

/// The unit catalogue: row i is unit index i; row 0 is NONE.
extern const UnitRecord unitTable[UNIT_COUNT];
/// The prefix catalogue: row i is prefix index i; row 0 is no prefix.
extern const PrefixRecord prefixTable[PREFIX_COUNT];

/// No prefix and the NONE unit.
constexpr UnitSpec defaultUnitSpec = {0, 0};

// ---------------------------------------------------------------------------
// Result codes of the unit system

/// The codes a status pointer receives.
enum UnitStatus : int32_t {
  UNITS_OK = 0,                ///< success
  UNITS_NO_MATCH = 1,          ///< no unit symbol of the required dimension ends the text
  UNITS_INCOMPATIBLE = 2,      ///< the two units' dimension vectors differ
  UNITS_BAD_PREFIX = 3,        ///< what stands before the unit symbol is not one prefix symbol
  UNITS_BAD_UNIT_INDEX = 4,    ///< a unit index outside 1..123
  UNITS_BAD_PREFIX_INDEX = 5   ///< a prefix index outside 0..22
};

// ---------------------------------------------------------------------------
// Recognition

/// Compiles every unit and prefix pattern once and studies it, with PCRE's
/// JIT code where the library has a JIT, and reserves the one JIT stack the
/// matches run on; true when all compiled. Patterns already compiled by an
/// earlier call are kept.
bool unitsInit();

/// Recognises text as an optional prefix followed by a unit symbol, with
/// optional whitespace around. requiredUnit 0 accepts any unit; any other unit
/// index restricts the answer to units of that unit's dimension (angles
/// included). On UNITS_BAD_PREFIX the result carries the unit found and prefix 0.
///
/// Whitespace has a limit L: 2,796,200 characters with PCRE's JIT (what a
/// 64 MiB JIT stack carries), 998 where the library has no JIT (the
/// interpreter's recursion bound). A text recognises as described when its
/// whitespace is at most L characters in all, and a prefixed unit with
/// whitespace around it also with up to L on each side; so 1 MiB before,
/// after, or on both sides of a symbol recognises. Past that a match may not
/// finish, and a text on which one does not gives (0, 0) with UNITS_NO_MATCH,
/// whichever side the whitespace is on; so does a text longer than INT_MAX
/// bytes. (A long run inside a text that is refused anyway can instead
/// change which unit a UNITS_BAD_PREFIX result carries.)
UnitSpec parseUnits(const char* text, int32_t requiredUnit, int32_t* status);

// ---------------------------------------------------------------------------
// Checks, conversion and formatting

/// True when unit is an index of unitTable: 1..123, or 0 (NONE) as well with allowNone.
bool isValidUnit(int32_t unit, bool allowNone);
/// True when prefix is an index of prefixTable: 1..22, or 0 (no prefix) as well with allowNone.
bool isValidPrefix(int32_t prefix, bool allowNone);
/// True for a prefixed unit: a prefix index 0..22 and a unit index 1..123.
bool isValidUnitSpec(int32_t prefix, int32_t unit);
/// True for NONE and for a valid unit whose exponents of the seven base
/// quantities (slots 0 to 6) are all 0: plane and solid angles count as
/// dimensionless. unit must be a valid index or 0.
bool isDimensionless(int32_t unit);
/// True when the two valid units have the same exponents in slots 0 to 6,
/// and with includeAngles also in the angle slots 7 and 8.
bool sameDimension(int32_t unitA, int32_t unitB, bool includeAngles);

/// Converts value from one prefixed unit to another of the same dimension, in
/// six steps each rounded to a double. A refusal writes its code to status and
/// returns 0.0.
double convertUnits(double value, int32_t fromPrefix, int32_t fromUnit,
                    int32_t toPrefix, int32_t toUnit, int32_t* status);

/// Writes the prefixed unit into buffer from offset position on, NUL-terminated:
/// symbols ("km") or long names ("kiloMeter"). The result is at most 8
/// characters in short form and 26 in long form, each followed by the NUL.
void formatUnits(int32_t prefix, int32_t unit, char* buffer, int32_t position,
                 bool longForm);

/// The row whose symbol is exactly this text (case-sensitive), for naming a
/// unit or a prefix in code: unitBySymbol("degC") is DegreeCelsius and
/// unitBySymbol("nmi") is NauticalMile, where parseUnits would read another
/// unit. 0 when no row has that symbol: for NULL, "", row 0's own symbol, and
/// a prefixed text such as "km" (that is prefixBySymbol("k") with
/// unitBySymbol("m")). Needs no unitsInit.
int32_t unitBySymbol(const char* symbol);
/// The prefix row whose symbol is exactly this text, as unitBySymbol does for
/// units: prefixBySymbol("k") is kilo; 0 for NULL, "" and any other text.
int32_t prefixBySymbol(const char* symbol);

#pragma GCC visibility pop

#endif
