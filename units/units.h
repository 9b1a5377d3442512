// SPDX-License-Identifier: MIT
// Mensuro unit system: the unit and prefix catalogues, recognition of unit
// text, conversion between prefixed units, the small checks and formatting.
//
// Everything is a free function over constant tables. Indices are plain
// signed 32-bit integers, 0 meaning none. A status, where there is one, goes
// through an optional pointer that may be null. Nothing throws, logs or
// allocates once unitsInit has run. Recognition keeps its match offsets in
// module-wide storage: one thread, no overlapping calls.
#ifndef MENSURO_UNITS_H
#define MENSURO_UNITS_H

#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------
// Catalogues

constexpr int32_t UNIT_COUNT = 124;     // unit indices 0..123, 0 is NONE
constexpr int32_t PREFIX_COUNT = 23;    // prefix indices 0..22, 0 is NONE
constexpr int32_t DIMENSION_SLOTS = 10;

// Exponents over: 0 length, 1 mass, 2 time, 3 electric current,
// 4 thermodynamic temperature, 5 amount of substance, 6 luminous intensity,
// 7 plane angle, 8 solid angle; slot 9 is 0 in every row.
using DimensionVector = std::array<int32_t, DIMENSION_SLOTS>;

struct UnitRecord {
  int32_t id;                 // the row's own index
  char symbol[24];            // short form, case-sensitive
  char longName[120];         // long form, ASCII letters only
  char siExpression[44];      // the coherent SI unit, in base-unit symbols
  double factor;              // SI value = (value + offset) * factor
  double offset;
  DimensionVector dimensions;
};

struct PrefixRecord {
  int32_t id;                 // the row's own index
  char symbol[16];            // one ASCII letter for every real prefix
  char longName[124];
  double factor;              // the power of ten the prefix multiplies by
};

// A prefixed unit: an index into prefixTable, then one into unitTable.
struct UnitSpec {
  int32_t prefix;
  int32_t unit;
};

constexpr bool operator==(const UnitSpec& a, const UnitSpec& b) {
  return a.prefix == b.prefix && a.unit == b.unit;
}
constexpr bool operator!=(const UnitSpec& a, const UnitSpec& b) { return !(a == b); }

extern const UnitRecord unitTable[UNIT_COUNT];
extern const PrefixRecord prefixTable[PREFIX_COUNT];

// No prefix and the NONE unit.
constexpr UnitSpec defaultUnitSpec = {0, 0};

// ---------------------------------------------------------------------------
// Result codes of the unit system

enum UnitStatus : int32_t {
  UNITS_OK = 0,                // success
  UNITS_NO_MATCH = 1,          // no unit symbol of the required dimension ends the text
  UNITS_INCOMPATIBLE = 2,      // the two units' dimension vectors differ
  UNITS_BAD_PREFIX = 3,        // what stands before the unit symbol is not one prefix symbol
  UNITS_BAD_UNIT_INDEX = 4,    // a unit index outside 1..123
  UNITS_BAD_PREFIX_INDEX = 5,  // a prefix index outside 0..22
  UNITS_NOT_A_QUANTITY = 6,    // the text is no quantity: a number, unit or operator missing or misplaced
  UNITS_OUT_OF_RANGE = 7       // a number or result beyond a double's finite range, or a nonzero one lost to zero or a subnormal
};

// ---------------------------------------------------------------------------
// Recognition

// Compiles every unit and prefix pattern once and studies it, with PCRE's
// JIT code where the library has a JIT, and reserves the one JIT stack the
// matches run on; true when all compiled. Patterns already compiled by an
// earlier call are kept.
bool unitsInit();

// Recognises text as an optional prefix followed by a unit symbol, with
// optional whitespace around. requiredUnit 0 accepts any unit; any other unit
// index restricts the answer to units of that unit's dimension (angles
// included). On UNITS_BAD_PREFIX the result carries the unit found and prefix 0.
//
// Whitespace has a limit L: 2,796,200 characters with PCRE's JIT (what a
// 64 MiB JIT stack carries), 998 where the library has no JIT (the
// interpreter's recursion bound). A text recognises as described when its
// whitespace is at most L characters in all, and a prefixed unit with
// whitespace around it also with up to L on each side; so 1 MiB before,
// after, or on both sides of a symbol recognises. Past that a match may not
// finish, and a text on which one does not gives (0, 0) with UNITS_NO_MATCH,
// whichever side the whitespace is on; so does a text longer than INT_MAX
// bytes. (A long run inside a text that is refused anyway can instead
// change which unit a UNITS_BAD_PREFIX result carries.)
UnitSpec parseUnits(const char* text, int32_t requiredUnit, int32_t* status);

// Where no unit symbol of the required dimension reads (UNITS_NO_MATCH or
// UNITS_BAD_PREFIX above), parseUnits reads the text, with optional
// whitespace around, as a unit's name or an SI symbol of that dimension, so
// that every text it read before keeps its meaning ("min", "nmi", "c",
// "degK"):
// - a catalogue long name, ASCII case-insensitively, with "metre" and
//   "litre" for "meter" and "liter" anywhere in it, and with an "s" or "es"
//   after it: "inch", "inches", "Metres", "kilometresperhour";
// - an SI prefix's name (prefixNameTable) before such a name: "kilometre",
//   "microseconds";
// - an SI symbol of siSymbolTable, alone or after one prefix symbol (or the
//   micro sign): "K", "mK", "°C", "kΩ".
// The first reading in that order wins: a name alone before a name with a
// plural ending, before a prefix name and a name; the first row in catalogue
// order among equals.

/// Another spelling of a unit that recognition reads: an SI symbol for a
/// unit whose catalogue symbol is another.
struct UnitSpelling {
  int32_t unit;               ///< the unit index
  char text[8];               ///< the spelling in UTF-8, case-sensitive, NUL-terminated
};

/// The number of rows of siSymbolTable.
constexpr int32_t SI_SYMBOL_COUNT = 9;

/// The SI symbols recognition reads for units the catalogue spells
/// otherwise: K (degK), °C and ℃ (degC), °F and ℉ (degF), Ω and the ohm
/// sign U+2126 (Ohm), Å and the angstrom sign U+212B (Ang).
extern const UnitSpelling siSymbolTable[SI_SYMBOL_COUNT];

/// An SI prefix's name, read before a unit's long name.
struct PrefixName {
  int32_t prefix;             ///< the prefix index
  char name[8];               ///< the name in lower case ASCII, NUL-terminated
};

/// The number of rows of prefixNameTable.
constexpr int32_t PREFIX_NAME_COUNT = 21;

/// The SI prefix names, yotta to yocto, with both "deca" and "deka"; each
/// stands for the prefix row whose symbol the SI gives it ("kilo" is k,
/// "hecto" h).
extern const PrefixName prefixNameTable[PREFIX_NAME_COUNT];

// ---------------------------------------------------------------------------
// Quantities

/// The deepest nesting of parentheses that parseQuantity reads; a text
/// nested deeper is refused with UNITS_NOT_A_QUANTITY.
constexpr int32_t QUANTITY_NESTING_LIMIT = 128;

/// Reads text as a quantity and returns its value in the prefixed unit
/// (prefix, unit), the target; on a refusal returns 0.0, and writes the code
/// to status (optional) either way.
///
/// A quantity is numbers and unit texts with + - * / (also U+00D7, U+00F7
/// and U+2212 MINUS SIGN), unary signs and parentheses, whitespace anywhere
/// between them (the six ASCII spaces, U+00A0 and U+202F). A number is digits
/// with at most one decimalSeparator ('.' or ','; any other character is read
/// as '.') and an optional exponent: e or E, an optional sign and at least
/// one digit; no group separators. A unit text is a run up to whitespace, an
/// operator or a parenthesis that does not begin with a digit, a sign, '.' or
/// ','; it reads as parseUnits(unitText, unit, ...) reads it, so it is a unit
/// of the target's dimension (a unit text of 64 bytes or more, longer than
/// any unit's symbol or name, is no unit: UNITS_NO_MATCH). A unit applies to the product or quotient of
/// numbers before it, back to the last + or - or (: "3/8 in", "(2 + 2/3) in".
/// Each such term converts into the target with convertQuantity on its own
/// (a term already in the target unit is taken as it is), then the terms
/// combine in double arithmetic with the usual precedence; a bare number
/// stands in the target unit ("2 + 3 in"), and quantities side by side add
/// up ("5 ft 6 in", "1 h 30 min"). A term in a unit may be scaled by numbers
/// after it ("3 in * 2"), but two quantities never multiply or divide. A
/// conversion with an offset (degC, degF, or a target with one) is read only
/// when the text is one number, with an optional sign, and the unit:
/// "-40 degC".
///
/// Codes: UNITS_NOT_A_QUANTITY for a text that is empty, incomplete or
/// misplaced ("-", ".", "1e", "1+", "(1", "2 m 3", "2 m * 3 m", a unit
/// without a number, an offset unit in a sum), or nested deeper than
/// QUANTITY_NESTING_LIMIT; UNITS_INCOMPATIBLE for a unit text that is a unit
/// of another dimension; parseUnits' UNITS_NO_MATCH or UNITS_BAD_PREFIX for
/// a unit text it does not read; UNITS_OUT_OF_RANGE for a number or any
/// intermediate or final result that is not finite, subnormal, or a product,
/// quotient or conversion that loses a nonzero value to zero ("1e999",
/// "1e-400", "1 / 0"); UNITS_BAD_UNIT_INDEX and UNITS_BAD_PREFIX_INDEX for a
/// target outside the catalogues (unit 0 included). A sum that cancels is a
/// true 0 ("1 - 1").
///
/// Runs in time linear in the text's length, without recursion and without
/// allocating; needs unitsInit for the unit texts. A null text is refused
/// with UNITS_NOT_A_QUANTITY.
double parseQuantity(const char* text, int32_t prefix, int32_t unit,
                     char decimalSeparator, int32_t* status);

/// Converts value as convertUnits (below) does and applies the one rule for a
/// conversion that loses the number, which every reader of quantities in
/// Mensuro uses (parseQuantity, the unit fields, mensuro-units): a result
/// that is not finite (a NaN or infinite value included), and, where neither
/// unit has an offset, a nonzero value that becomes zero or subnormal in any
/// of the steps, gives UNITS_OUT_OF_RANGE and 0.0. Where an offset takes part
/// a zero result is a true one (-273.15 degC is 0 degK). Otherwise the result
/// and status are convertUnits'. Allocates nothing and needs no unitsInit.
double convertQuantity(double value, int32_t fromPrefix, int32_t fromUnit,
                       int32_t toPrefix, int32_t toUnit, int32_t* status);

// ---------------------------------------------------------------------------
// Checks, conversion and formatting

bool isValidUnit(int32_t unit, bool allowNone);
bool isValidPrefix(int32_t prefix, bool allowNone);
bool isValidUnitSpec(int32_t prefix, int32_t unit);
bool isDimensionless(int32_t unit);
bool sameDimension(int32_t unitA, int32_t unitB, bool includeAngles);

// Converts value from one prefixed unit to another of the same dimension, in
// six steps each rounded to a double. A refusal writes its code to status and
// returns 0.0.
double convertUnits(double value, int32_t fromPrefix, int32_t fromUnit,
                    int32_t toPrefix, int32_t toUnit, int32_t* status);

// Writes the prefixed unit into buffer from offset position on, NUL-terminated:
// symbols ("km") or long names ("kiloMeter"). The result is at most 8
// characters in short form and 26 in long form, each followed by the NUL.
void formatUnits(int32_t prefix, int32_t unit, char* buffer, int32_t position,
                 bool longForm);

// The row whose symbol is exactly this text (case-sensitive), for naming a
// unit or a prefix in code: unitBySymbol("degC") is DegreeCelsius and
// unitBySymbol("nmi") is NauticalMile, where parseUnits would read another
// unit. 0 when no row has that symbol: for NULL, "", row 0's own symbol, and
// a prefixed text such as "km" (that is prefixBySymbol("k") with
// unitBySymbol("m")). Needs no unitsInit.
int32_t unitBySymbol(const char* symbol);
int32_t prefixBySymbol(const char* symbol);

#endif
