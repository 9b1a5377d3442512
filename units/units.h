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

// ---------------------------------------------------------------------------
// Catalogues

/// The slots of a DimensionVector.
constexpr int32_t DIMENSION_SLOTS = 10;

/// The slots of a DimensionVector, by the quantity each counts: its base
/// unit's exponent in a unit's dimension. The slots and their numbers are
/// part of the interface and never change. DIMENSION_RESERVED is 0 in every
/// row (the build checks it): whoever gives it a meaning changes each
/// comparison of dimensions, which name the slots they read (sameDimension
/// and isDimensionless in units/conversion.cpp, convertCompound in
/// units/compound.cpp).
enum DimensionSlot : int32_t {
  DIMENSION_LENGTH = 0,              ///< m
  DIMENSION_MASS = 1,                ///< kg
  DIMENSION_TIME = 2,                ///< s
  DIMENSION_CURRENT = 3,             ///< A
  DIMENSION_TEMPERATURE = 4,         ///< K
  DIMENSION_AMOUNT = 5,              ///< mol
  DIMENSION_LUMINOUS_INTENSITY = 6,  ///< cd
  DIMENSION_PLANE_ANGLE = 7,         ///< rad
  DIMENSION_SOLID_ANGLE = 8,         ///< sr
  DIMENSION_RESERVED = 9             ///< no quantity yet; 0 in every row
};

/// Exponents over the slots of DimensionSlot: 0 length, 1 mass, 2 time,
/// 3 electric current, 4 thermodynamic temperature, 5 amount of substance,
/// 6 luminous intensity, 7 plane angle, 8 solid angle; slot 9 is reserved
/// and 0 in every row.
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

// The catalogues, a row a unit or prefix. Their rows are in the library
// (units/rows.h), defined once there and read by programs through the
// declarations below. The interface a program may rely on, kept from version
// to version of libmensuro-units.so.1:
// - indices are stable forever: a row keeps its index and its meaning, and
//   new rows are only appended, so a UnitSpec stored today means the same
//   unit tomorrow;
// - UNIT_COUNT and PREFIX_COUNT are the rows this header knows. A program
//   may size its own arrays by them, but a library of a later version may
//   have more rows and hand out their indices (parseUnits, parseCompound):
//   the library's own counts come from unitCount() and prefixCount(), and a
//   program reads a row of unitTable or prefixTable only below both counts,
//   asking the library's functions (formatUnits, convertUnits, ...) about
//   any other index. The library never takes a count from its caller;
// - the layouts of the public structs, the dimension slots and the
//   formatting sizes UNITS_SHORT_FORM_SIZE and UNITS_LONG_FORM_SIZE never
//   change (tests/units/layout_test.cpp holds them to fixed numbers).
//
// A value v in a unit stands for (v + offset) * factor in the coherent SI unit
// that siExpression names; a prefix multiplies the value by its factor first.

/// The rows of unitTable this header knows: unit indices 0 (NONE) to
/// UNIT_COUNT - 1. The library may have more; unitCount() says how many.
constexpr int32_t UNIT_COUNT = 127;
/// The rows of prefixTable this header knows: prefix indices 0 (none) to
/// PREFIX_COUNT - 1. The library may have more; prefixCount() says how many.
constexpr int32_t PREFIX_COUNT = 23;

/// No prefix and the NONE unit.
constexpr UnitSpec defaultUnitSpec = {0, 0};

// Everything declared from here on is the interface of the shared library
// libmensuro-units, which is built with hidden visibility: these tables and
// functions alone are exported.
#pragma GCC visibility push(default)

/// The unit catalogue: row i is the unit with index i, row 0 the NONE unit.
/// Declared with the rows this header knows: a program that reads it by a
/// larger index reads past what it was linked with (see above).
extern const UnitRecord unitTable[UNIT_COUNT];
/// The prefix catalogue: row i is the prefix with index i, row 0 no prefix.
extern const PrefixRecord prefixTable[PREFIX_COUNT];

/// The library's own number of unit rows, at least UNIT_COUNT: the rows of
/// unitTable, then the units a program defined (unitsDefine).
int32_t unitCount();
/// The library's own number of prefixTable rows, at least PREFIX_COUNT.
int32_t prefixCount();

/// The definition that the unit's factor (and offset) is the double nearest
/// to, as exact text: an expression of the unit's value in the coherent SI
/// unit of its row (siExpression) with decimal numbers, + - * /, ^ and a
/// whole exponent, parentheses and pi; an offset unit's text ends in
/// "(offset N)", the offset added before the factor: "0.45359237*9.80665/0.0254^2"
/// for psi, "pi/180" for deg, "5/9 (offset 459.67)" for degF. Null for 0
/// (NONE) and any index outside the library's rows. The text lives as long
/// as the library; needs no unitsInit.
const char* unitDefinition(int32_t unit);
/// Where unitDefinition's text comes from, as a short citation ("NIST SP 811
/// (2008)", "CODATA 2018", "IAU 2012 Resolution B2"); null where
/// unitDefinition is.
const char* unitDefinitionSource(int32_t unit);

// ---------------------------------------------------------------------------
// Result codes of the unit system

/// The codes a status pointer receives.
enum UnitStatus : int32_t {
  UNITS_OK = 0,                ///< success
  UNITS_NO_MATCH = 1,          ///< no unit symbol of the required dimension ends the text
  UNITS_INCOMPATIBLE = 2,      ///< the two units' dimension vectors differ
  UNITS_BAD_PREFIX = 3,        ///< what stands before the unit symbol is not one prefix symbol
  UNITS_BAD_UNIT_INDEX = 4,    ///< a unit index outside 1..unitCount() - 1
  UNITS_BAD_PREFIX_INDEX = 5,  ///< a prefix index outside 0..PREFIX_COUNT - 1
  UNITS_NOT_A_QUANTITY = 6,    ///< the text is no quantity: a number, unit or operator missing or misplaced
  UNITS_OUT_OF_RANGE = 7,      ///< a number or result beyond a double's finite range, or a nonzero one lost to zero or a subnormal
  UNITS_OFFSET_IN_COMPOUND = 8, ///< an offset unit (degC, degF) converted to or from a compound, or between a difference and a point
  UNITS_AMBIGUOUS = 9,         ///< a product after a solidus without parentheses ("W/m*K"): write W/(m*K)
  UNITS_NOT_A_UNIT = 10        ///< a unit text written wrongly: "(m/s", "m//s", "m^10", "m^0", "m*s/s", too many factors
};

// ---------------------------------------------------------------------------
// Units a program defines

/// The most units one program may define, over all unitsDefine calls.
constexpr int32_t UNITS_DEFINED_LIMIT = 128;

/// Why unitsDefine refused a text (UnitsDefineError::code).
enum UnitsDefineCode : int32_t {
  UNITS_DEFINE_OK = 0,            ///< every definition was taken
  UNITS_DEFINE_SYNTAX = 1,        ///< a line that is no definition: a part missing or out of place
  UNITS_DEFINE_BAD_SYMBOL = 2,    ///< a symbol of other characters than a unit symbol holds, or too long
  UNITS_DEFINE_BAD_NAME = 3,      ///< a long name of other characters than ASCII letters, or too long
  UNITS_DEFINE_TAKEN = 4,         ///< a symbol or long name that already reads as a unit, with or without a prefix
  UNITS_DEFINE_UNKNOWN_UNIT = 5,  ///< a definition that is no quantity in the units the library reads
  UNITS_DEFINE_AMBIGUOUS = 6,     ///< a definition whose unit reads more than one way ("W/m*K")
  UNITS_DEFINE_BAD_FACTOR = 7,    ///< a definition whose value in SI is not a positive normal double
  UNITS_DEFINE_BAD_OFFSET = 8,    ///< an offset on a unit that is no temperature, or not a finite number
  UNITS_DEFINE_TOO_MANY = 9,      ///< more units than UNITS_DEFINED_LIMIT in all
  UNITS_DEFINE_AFTER_INIT = 10,   ///< unitsDefine called after unitsInit
  UNITS_DEFINE_NULL_TEXT = 11     ///< a null text
};

/// Where and why unitsDefine refused a text.
struct UnitsDefineError {
  int32_t line;                   ///< the line, from 1; 0 where no line is at fault
  int32_t column;                 ///< the character of that line, from 1; 0 for the whole line
  int32_t code;                   ///< a UnitsDefineCode
  char message[256];              ///< what is wrong, in a sentence, NUL-terminated
};

/// Reads a text of unit definitions, one a line, and appends the units it
/// defines after the rows there are; returns how many it added, or -1 with
/// error (optional) telling the line, the column and why. All or nothing: a
/// text with one faulty line adds no unit. A line is
///
///     symbol  LongName  = quantity [; offset N] [; prefixes no]
///
/// with '#' starting a comment. The quantity is one number and a unit that
/// the library reads ("42 gal", "1 ft^3", "1.25 K"); a line may use the
/// units of the lines before it. The symbol holds ASCII letters and digits,
/// begins with a letter and ends in one; the long name ASCII letters; both
/// as short as a prefixed unit's forms must be (UNITS_SHORT_FORM_SIZE,
/// UNITS_LONG_FORM_SIZE). Neither may read as a unit already, with or
/// without a prefix. An offset, for a temperature only, is in the defined
/// unit's own scale, as degF's 459.67: SI = (value + offset) * factor.
///
/// Called before unitsInit, as often as there are texts; after it, refused
/// with UNITS_DEFINE_AFTER_INIT. A defined unit has the next index after
/// the rows there are (unitCount() - 1 after the call), converts by the same
/// steps as a catalogue row of the same factor, and is read, written and
/// listed as every unit is. At most UNITS_DEFINED_LIMIT in all. May allocate
/// while it reads; nothing it defines allocates afterwards.
int32_t unitsDefine(const char* text, UnitsDefineError* error);

/// The row of any unit index, built in (unitTable) or defined (unitsDefine):
/// null outside 0..unitCount() - 1.
const UnitRecord* unitRecord(int32_t unit);

// ---------------------------------------------------------------------------
// Recognition

/// Compiles every unit and prefix pattern once (PCRE's interpreter matches
/// them; no JIT code is made) and enters the texts that a prefix symbol and
/// a unit symbol make into a table that recognition looks a text up in
/// first; true when all compiled. Patterns already compiled by an earlier
/// call are kept.
bool unitsInit();

/// Recognises text as an optional prefix followed by a unit symbol, with
/// optional whitespace around. requiredUnit 0 accepts any unit; any other unit
/// index restricts the answer to units of that unit's dimension (angles
/// included); a requiredUnit outside 0..unitCount() - 1 suits no unit, so the
/// answer is (0, 0) with UNITS_NO_MATCH, as it is for a null text. On
/// UNITS_BAD_PREFIX the result carries the unit found and prefix 0.
///
/// A text that is exactly a unit's symbol (whitespace aside) is that unit,
/// before any reading as a prefix and another unit: "min" is the minute,
/// "nmi" the nautical mile, "pc" the parsec. Where the required unit's
/// dimension is not that unit's, the text is no unit of it (UNITS_NO_MATCH,
/// unless it reads by name there): "min" with a length required.
/// Otherwise the earliest unit in catalogue order whose symbol ends the
/// text and whose dimension suits is taken, and what stands before its
/// symbol must be exactly one prefix symbol ("mnmi" is refused: "mi" ends
/// it first).
///
/// Whitespace before and after the symbol has no limit: it is cut off
/// before any match, so a text recognises as the same text without it, at
/// any length, and costs one pass over it. What remains after the cut is
/// matched only when it is at most INT_MAX bytes long (otherwise (0, 0)
/// with UNITS_NO_MATCH). Whitespace inside what remains is refused in any
/// case; a run inside longer than a match can carry (998 characters) can
/// change which unit a UNITS_BAD_PREFIX result carries, or give (0, 0) with
/// UNITS_NO_MATCH instead.
///
/// Where no unit symbol of the required dimension reads (UNITS_NO_MATCH or
/// UNITS_BAD_PREFIX above), parseUnits reads the text, with optional
/// whitespace around, as a unit's name or an SI symbol of that dimension, so
/// that every text it read before keeps its meaning ("c", "degK",
/// "inches"):
/// - a catalogue long name, ASCII case-insensitively, with "metre" and
///   "litre" for "meter" and "liter" anywhere in it, and with an "s" after
///   it, or an "es" after one that ends in s, x, z, ch or sh: "inch",
///   "inches", "Metres", "kilometresperhour" ("miles" is no plural of mil);
/// - an SI prefix's name (prefixNameTable) before such a name: "kilometre",
///   "microseconds";
/// - an SI symbol of siSymbolTable, alone or after one prefix symbol (or the
///   micro sign): "K", "mK", "°C", "kΩ".
/// The first reading in that order wins: a name alone before a name with a
/// plural ending, before a prefix name and a name; the first row in catalogue
/// order among equals.
UnitSpec parseUnits(const char* text, int32_t requiredUnit, int32_t* status);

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
/// to status (optional) either way. It is parseQuantityIn (below) into
/// compoundOf(prefix, unit), after refusing a target outside the catalogues
/// (UNITS_BAD_UNIT_INDEX, unit 0 included, and UNITS_BAD_PREFIX_INDEX).
///
/// A quantity is numbers and units with + - * / (also U+00D7, U+00F7 and
/// U+2212 MINUS SIGN), unary signs and parentheses, whitespace anywhere
/// between them (the six ASCII spaces, U+00A0 and U+202F; and the invisible
/// format characters U+200B, U+200C, U+200D, U+2060 and U+FEFF, a byte
/// order mark, which count as whitespace wherever they stand). A number is digits
/// with at most one decimalSeparator ('.' or ','; any other character is read
/// as '.') and an optional exponent: e or E, an optional sign and at least
/// one digit; no group separators. The grammar is quantityGrammarText's
/// (EBNF; docs/units.md has it with examples), with these rules beside it:
///
/// - A word is a run of characters that are none of the above and do not
///   begin with a digit, '.' or ','. A unit after a number runs on as a
///   compound while an operator, a space or a power is followed by a word
///   ("5 m/s", "100 km/h", "3 kg/m^3", "1 N m", "2.5 kWh"); otherwise the
///   operator belongs to the product. A hyphen is always a minus ("1 m-1 mm"
///   is 0.999 m). Digits glued to a word are an exponent unless a letter
///   follows them ("5 m2" is 5 m², "5ft6in" is 5 ft 6 in); a word whose
///   whole text with its digits is a unit stays one ("inH2O"); a word of 64
///   bytes or more is no unit (UNITS_NO_MATCH). A product after a solidus
///   without parentheses is UNITS_AMBIGUOUS ("5 W/m K"; write W/(m K)).
/// - A word alone reads as parseUnits(word, a unit of the target's
///   dimension) reads it; otherwise, and for the words of a compound, as
///   parseCompound reads a unit text in the target's dimension, or else in
///   any dimension. A unit of another dimension than the target's is
///   UNITS_INCOMPATIBLE, whichever unit shadows its symbol ("2 lb", "55 kph"
///   into a length).
/// - Marks: ' and ′ (U+2032) are feet, " and ″ (U+2033) inches, or
///   arcminutes and arcseconds where the target is an angle; ° alone is
///   degrees ("5' 6\"", "45° 30′"); "°C" and "°F" are words.
/// - A unit applies to the product or quotient of the bare numbers before
///   it ("3/8 in", "1 / 2 s", "(2 + 2/3) in", "42 * m"); after a quantity
///   in the same product a number with a unit starts a new quantity ("2 m /
///   3 s"). A product or quotient of quantities is computed in coherent SI,
///   their units read together so that the whole has the target's
///   dimension where a reading gives it, and converted once into the
///   target; a quantity scaled by bare numbers converts into the target
///   first and then scales ("1 in * 3" into in is 3). A term converts with
///   convertQuantity between simple units and convertCompound otherwise; a
///   term already in the target unit is taken as it is. A bare number
///   stands in the target unit ("2 + 3 in").
/// - Quantities side by side ("5 ft 6 in", "1 h 30 min") are one quantity:
///   they follow a product of one factor with its unit, each further term
///   is a number or a parenthesis right after a unit and carries a unit,
///   they sum first with the sign of the first term ("-5 ft 6 in" is -(5 ft
///   + 6 in), "1 ft - 1 ft 1 in" is 1 ft - (1 ft 1 in)), and then take part
///   in the sum. Such a run inside a product ("2 * 5 ft 6 in", "5 ft 6 in *
///   2") is refused; "(5 ft 6 in) * 2" reads.
/// - A conversion with an offset (a lone degC or degF, in the text or as the
///   target) is read only when the text is one number, with an optional
///   sign, and the unit: "-40 degC". Inside a compound an offset unit counts
///   by its factor, as convertCompound has it.
///
/// Codes: UNITS_NOT_A_QUANTITY for a text that is empty, incomplete or
/// misplaced ("-", ".", "1e", "1+", "(1", "2 m 3", "m", "2 / m", an offset
/// unit in a sum, a run in a product), or nested deeper than
/// QUANTITY_NESTING_LIMIT; UNITS_INCOMPATIBLE for a unit or a result of
/// another dimension ("2 kg", "2 m * 3 m" into m); parseUnits' and
/// parseCompound's UNITS_NO_MATCH, UNITS_BAD_PREFIX, UNITS_NOT_A_UNIT and
/// UNITS_AMBIGUOUS for a unit they do not read; UNITS_OFFSET_IN_COMPOUND
/// where convertCompound refuses an offset; UNITS_OUT_OF_RANGE for a number
/// or any intermediate or final result that is not finite, subnormal, or a
/// product, quotient or conversion that loses a nonzero value to zero
/// ("1e999", "1e-310", "1 / 0"). A sum that cancels is a true 0 ("1 - 1").
///
/// Runs in time linear in the text's length, with recursion bounded by
/// QUANTITY_NESTING_LIMIT, and without allocating; needs unitsInit for the
/// units. A null text is refused with UNITS_NOT_A_QUANTITY.
double parseQuantity(const char* text, int32_t prefix, int32_t unit,
                     char decimalSeparator, int32_t* status);

/// The grammar parseQuantity and parseQuantityIn read, in EBNF, one
/// production a line, each ended by a newline: "quantity     = sum ;" first.
/// Whitespace may stand between any two tokens; a number, a word, digits,
/// superscripts and space are what parseQuantity describes. The text the
/// documentation and mensuro-units print; a constant of the library that
/// needs no unitsInit.
const char* quantityGrammarText();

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

/// True when unit is a unit index: 1..unitCount() - 1, or 0 (NONE)
/// as well with allowNone.
bool isValidUnit(int32_t unit, bool allowNone);
/// True when prefix is an index of prefixTable: 1..PREFIX_COUNT - 1, or 0
/// (no prefix) as well with allowNone.
bool isValidPrefix(int32_t prefix, bool allowNone);
/// True for a prefixed unit: a prefix index 0..PREFIX_COUNT - 1 and a unit
/// index 1..unitCount() - 1.
bool isValidUnitSpec(int32_t prefix, int32_t unit);
/// True for the NONE unit and for a unit whose exponents of the base slots
/// (DIMENSION_LENGTH to DIMENSION_LUMINOUS_INTENSITY, and DIMENSION_RESERVED)
/// are all 0: plane and solid angles count as dimensionless. False for an
/// index outside 0..unitCount() - 1.
bool isDimensionless(int32_t unit);
/// True when both units have the same exponents in the base slots
/// (DIMENSION_LENGTH to DIMENSION_LUMINOUS_INTENSITY, and DIMENSION_RESERVED),
/// and with includeAngles in DIMENSION_PLANE_ANGLE and DIMENSION_SOLID_ANGLE
/// too; false when either index is outside 0..unitCount() - 1.
/// The NONE unit has the exponents of a dimensionless unit.
bool sameDimension(int32_t unitA, int32_t unitB, bool includeAngles);

/// Converts value from one prefixed unit to another of the same dimension, in
/// six steps each rounded to a double. A refusal writes its code to status and
/// returns 0.0.
double convertUnits(double value, int32_t fromPrefix, int32_t fromUnit,
                    int32_t toPrefix, int32_t toUnit, int32_t* status);

/// Room that always holds a prefixed unit's short form ("kraddose") with
/// its NUL; the build fails when a row of the catalogues would need more.
constexpr int32_t UNITS_SHORT_FORM_SIZE = 9;
/// Room that always holds a prefixed unit's long form
/// ("femtoInternationalTableBtu") with its NUL; checked by the build alike.
constexpr int32_t UNITS_LONG_FORM_SIZE = 27;

/// Writes the prefixed unit into buffer from offset position on,
/// NUL-terminated: symbols ("km") or long names ("kiloMeter"). size is the
/// size of the whole buffer, so at most size - position bytes are written,
/// and a text that does not fit is cut short, still NUL-terminated. A prefix
/// index outside 0..PREFIX_COUNT - 1 or a unit index outside
/// 0..unitCount() - 1 writes the empty text (the NONE unit writes its row's
/// texts). True when the whole text of a valid unit was written; false, with
/// nothing written, when buffer is null or position is negative or not
/// below size.
bool formatUnits(int32_t prefix, int32_t unit, char* buffer, int32_t position,
                 int32_t size, bool longForm);

/// The same with the room the unit system has always assumed from position
/// on: UNITS_SHORT_FORM_SIZE bytes in short form, UNITS_LONG_FORM_SIZE in
/// long form.
void formatUnits(int32_t prefix, int32_t unit, char* buffer, int32_t position,
                 bool longForm);

/// The row whose symbol is exactly this text (case-sensitive), for naming a
/// unit or a prefix in code: unitBySymbol("degC") is DegreeCelsius and
/// unitBySymbol("nmi") is NauticalMile, whatever dimension is asked for,
/// where parseUnits refuses a symbol of another dimension. 0 when no row has that symbol: for NULL, "", row 0's own symbol, and
/// a prefixed text such as "km" (that is prefixBySymbol("k") with
/// unitBySymbol("m")). Needs no unitsInit.
int32_t unitBySymbol(const char* symbol);
/// The prefix row whose symbol is exactly this text, as unitBySymbol does for
/// units: prefixBySymbol("k") is kilo; 0 for NULL, "" and any other text.
int32_t prefixBySymbol(const char* symbol);

// ---------------------------------------------------------------------------
// Compound units

/// The most factors one compound unit holds.
constexpr int32_t COMPOUND_FACTOR_LIMIT = 6;
/// The largest |exponent| of one factor.
constexpr int32_t COMPOUND_EXPONENT_LIMIT = 9;

/// One factor of a compound unit: a prefixed unit raised to a whole power.
/// Unit 0 is the number factor, whose value is the compound's number (the
/// "100" of inH2O/(100 ft)); it has prefix 0 and a negative exponent.
struct UnitFactor {
  int32_t prefix;             ///< index into prefixTable, 0 for none
  int32_t unit;               ///< index into unitTable; 0 for the number factor
  int32_t exponent;           ///< 1..COMPOUND_EXPONENT_LIMIT or its negative, never 0
};

/// CompoundUnit::flags: a lone offset unit (degC, degF) taken as a
/// difference of temperatures, converted by its factor alone (delta_degC).
constexpr int32_t COMPOUND_INTERVAL = 1;

/// A product of prefixed units with whole exponents: m/s, kg/m^3, W/(m*K),
/// N*m, kWh. A simple unit is count 1 with exponent 1; count 0 is the pure
/// number 1. The layout is part of the libraries' interface and never
/// changes.
struct CompoundUnit {
  int32_t count;                              ///< factors in use, 0..COMPOUND_FACTOR_LIMIT
  UnitFactor factors[COMPOUND_FACTOR_LIMIT];  ///< positive exponents first, each side in the order written
  double number;                              ///< the value of the number factor; 1.0 when there is none
  int32_t alias;                              ///< the aliasTable row it was read as (kWh, cfm), for writing only; 0 for none
  int32_t flags;                              ///< COMPOUND_INTERVAL or 0
};

/// The compound of one prefixed unit: count 1, exponent 1, no alias; unit 0
/// gives the pure number (count 0).
CompoundUnit compoundOf(int32_t prefix, int32_t unit);

/// The one rule a compound passes for any function of the unit system to
/// take it: the compounds parseCompound can give. In this order, the first
/// field that breaks it gives the code:
/// - count 0..COMPOUND_FACTOR_LIMIT, flags 0 or COMPOUND_INTERVAL, alias
///   0..ALIAS_COUNT - 1 (UNITS_NOT_A_UNIT);
/// - for each factor in stored order: an exponent 1..COMPOUND_EXPONENT_LIMIT
///   or its negative, never 0, and no positive exponent after a negative one
///   (UNITS_NOT_A_UNIT); the number factor (unit 0) at most once, with
///   prefix 0, exponent -1 and a finite positive number (UNITS_NOT_A_UNIT)
///   that is a normal double (UNITS_OUT_OF_RANGE); any other factor a unit
///   index 1..unitCount() - 1 (UNITS_BAD_UNIT_INDEX), a prefix index
///   0..PREFIX_COUNT - 1 (UNITS_BAD_PREFIX_INDEX), and a prefixed unit no
///   earlier factor is (prefixes compared by their factor; UNITS_NOT_A_UNIT);
/// - COMPOUND_INTERVAL only on a lone offset unit to the first power, a
///   temperature such as degC (UNITS_NOT_A_UNIT).
/// UNITS_OK for a compound that passes. Its factor is not looked at: a
/// compound whose factor is no normal double (Ym^9*Ym^9... beyond a
/// double's range) passes, and convertCompound and parseCompound refuse it
/// with UNITS_OUT_OF_RANGE as they refuse any result out of range. Every function that takes a
/// compound refuses one that breaks it: convertCompound and parseQuantityIn
/// with this code, parseCompound for its required compound,
/// compoundDimension with the zero vector, sameCompound and sameUnitValue
/// with false, formatCompound and formatUnitName with -1, quantityOf with
/// QUANTITY_NONE, setSchemaUnit with false. Needs no unitsInit.
int32_t checkCompound(const CompoundUnit& unit);

/// The dimension of a compound: the sum over its factors of exponent times
/// the unit's exponents (the number factor adds nothing). The zero vector
/// for a compound that checkCompound refuses, whose dimension it cannot
/// stand for.
DimensionVector compoundDimension(const CompoundUnit& unit);

/// The coherent SI unit of a dimension as a compound of base units (m, kg,
/// s, A, degK, mol, cd, rad, sr in slot order), those with positive
/// exponents first: m^2*kg/s^3 for a power, the pure number (count 0) for
/// dimension one. A dimension of more than COMPOUND_FACTOR_LIMIT nonzero
/// slots keeps the first COMPOUND_FACTOR_LIMIT of them, so that the result
/// is of another dimension and converts to nothing.
CompoundUnit coherentCompound(const DimensionVector& dimension);

/// True when a and b have the same factors in the same order (prefixes
/// compared by their factor, so k and K, h and H are one), the same number
/// where there is a number factor, and the same COMPOUND_INTERVAL flag; the
/// alias is not compared. N*m is not m*N, though they convert 1:1. False
/// when checkCompound refuses either.
bool sameCompound(const CompoundUnit& a, const CompoundUnit& b);

/// Converts value between two compounds of one dimension (all ten slots). In
/// this order: a compound that checkCompound refuses gives its code (from
/// first, then to); different dimensions give
/// UNITS_INCOMPATIBLE; equal compounds (sameCompound) give the value
/// unchanged; two simple units convert exactly as convertUnits does (six
/// steps, offsets included); otherwise in two steps, (value * factor(from)) /
/// factor(to), where factor(C) starts at 1.0 and, for each factor in stored
/// order, |exponent| times, multiplies by the prefix's factor and then by the
/// unit's (the number factor's is number), or divides for a negative
/// exponent. Inside a compound an offset unit counts by its factor alone; a
/// lone offset unit converts with its offset only to and from a simple unit,
/// and as an interval (COMPOUND_INTERVAL) only to and from intervals and
/// units without an offset; anything else with an offset is
/// UNITS_OFFSET_IN_COMPOUND. The rule of convertQuantity for a conversion
/// that loses the number holds (UNITS_OUT_OF_RANGE). A refusal returns 0.0.
/// The sign of a zero result is not promised.
double convertCompound(double value, const CompoundUnit& from, const CompoundUnit& to, int32_t* status);

/// formatCompound's styles: catalogue symbols with * / and ^n ("kg/m^3").
constexpr int32_t UNITS_STYLE_ASCII = 0;
/// formatCompound's styles: UTF-8 ("kg/m³", "W/(m·K)", "µm", "°C", "Ω").
constexpr int32_t UNITS_STYLE_UTF8 = 1;
/// A flag to either style: negative exponents instead of a solidus
/// ("kg·m⁻³"); a number factor keeps its solidus.
constexpr int32_t UNITS_STYLE_EXPONENTS = 2;
/// Room that always holds a compound written by formatCompound in any style,
/// with its NUL.
constexpr int32_t COMPOUND_TEXT_SIZE = 256;

/// A name that stands for a compound ("cfm" for ft^3/min), read where no
/// symbol or name of the catalogue reads and written back as itself.
struct UnitAlias {
  int32_t id;                 ///< the row's own index
  char symbol[8];             ///< the name as read and written: ASCII, but for the per mille sign
  int32_t prefixable;         ///< 1 when an SI prefix may stand before it (kWh); it goes on the first factor
  int32_t count;              ///< the factors it stands for
  UnitFactor factors[3];      ///< those factors, as a compound holds them
  double number;              ///< its number factor's value (100 for %), 1.0 for none
};

/// The rows of aliasTable this header knows (row 0 is none). Rows are only
/// appended; a program asks aliasCount() for the library's own count.
constexpr int32_t ALIAS_COUNT = 12;
/// The aliases: Wh (with prefixes: kWh is kW*h), cfm (ft^3/min), gpm
/// (gal/min), % (1/100), ppm (1/1000000), cc (cm^3), rpm (rev/min), rps
/// (rev/s), ksi (kip/in^2), ppb (1/1000000000) and the per mille sign
/// U+2030 (1/1000). A word that is exactly an alias's text, or one of its
/// other spellings ("percent" for %, "permille" for the per mille sign),
/// reads as the alias in parseCompound and the quantity readers before any
/// reading as a symbol ("cc" is no centi-lightspeed there; parseUnits reads
/// no alias).
extern const UnitAlias aliasTable[ALIAS_COUNT];
/// The library's own number of aliasTable rows, at least ALIAS_COUNT.
int32_t aliasCount();
/// The definition of an alias's value in the coherent SI unit of its
/// dimension, as unitDefinition writes a unit's ("0.3048^3/60" for cfm);
/// null for 0 and any index outside the library's rows.
const char* aliasDefinition(int32_t alias);
/// Where aliasDefinition's text comes from; null where aliasDefinition is.
const char* aliasDefinitionSource(int32_t alias);

/// Reads a unit text into a compound: products with * · ⋅ (U+00B7, U+22C5),
/// a '.' or a hyphen glued between two words ("N.m", "lbf-ft"), or a space
/// between two factors ("N m"); quotients with /, parentheses for a product
/// below it ("W/(m*K)"), a solidus after a solidus ("m/s/s" is m/s^2);
/// powers as ^2, **2, ^-1, superscripts ("m³", "s⁻¹") and digits glued to
/// a word ("m3", "s-1", "kg.m2.s-3"). A number stands only below a solidus,
/// positive and at most once ("inH2O/(100 ft)", "1/s"); the empty text and
/// "1" are the pure number. Whitespace is what parseQuantity takes as such,
/// the invisible format characters (U+FEFF, ...) included. required null reads any dimension; otherwise
/// only readings of its dimension (slots 0 to 8).
///
/// A simple text, one word with no power, keeps the reading parseUnits
/// gives it (with a required unit of the required dimension, where a
/// catalogue unit has it). Otherwise each word reads as parseUnits reads it
/// with a required unit of each catalogue dimension; among the combinations
/// of readings with the required dimension the one with the fewest prefixes
/// wins, then the one whose words, first to last, read in the earliest
/// dimensions (ordered by their first row in unitTable): "m^3/min" is per
/// minute. Where no dimension reads a word, it reads as "L" (liter) or
/// "BTU" with an optional prefix, or as an alias (aliasTable; a prefixable
/// one with a prefix: "kWh"); "delta_" or Δ (U+0394) before an offset unit
/// alone makes it a difference (COMPOUND_INTERVAL). A prefixed unit
/// repeated on one side adds its exponents; factors with positive
/// exponents come first, each side in the order written; an alias read
/// alone is recorded in alias.
///
/// Codes: UNITS_AMBIGUOUS for a product after a solidus without parentheses
/// ("W/m*K", "W/m K"); UNITS_NOT_A_UNIT for a text written wrongly ("(m/s",
/// "m//s", "m^10", "m^0", "m*s/s", a number above the solidus, a second
/// number, more than COMPOUND_FACTOR_LIMIT factors); UNITS_NO_MATCH for a
/// word no rule reads (also one longer than 64 bytes); UNITS_INCOMPATIBLE
/// where readings exist only of another dimension; UNITS_OUT_OF_RANGE for a
/// number out of range or a compound whose factor (as convertCompound
/// computes it) is not a normal double; a required compound that
/// checkCompound refuses gives its code whatever the text. A refusal
/// returns the pure number.
/// Needs unitsInit; allocates nothing, and its work is bounded for any
/// text: linear in its length, with at most 55 words read.
CompoundUnit parseCompound(const char* text, const CompoundUnit* required, int32_t* status);

/// Writes unit into buffer in a style (UNITS_STYLE_ASCII or UNITS_STYLE_UTF8,
/// optionally with UNITS_STYLE_EXPONENTS), NUL-terminated, in a form that
/// parseCompound reads back as the same compound (sameCompound, with unit
/// as the required dimension): "kg/m^3", "W/(m*degK)", "um", "delta_degC"
/// in ASCII; "kg/m³", "W/(m·K)", "µm", "Δ°C" in UTF-8; "kg·m⁻³" with
/// exponents, where a number factor keeps its solidus ("inH2O/(100 ft)").
/// An alias writes as itself ("kWh"); a prefixed unit whose symbols read
/// back as another unit is written as the prefix's name and the unit's
/// long name ("centiMetricTon", not "ct"). The pure number writes "".
/// Returns the length written without the NUL, or -1 (and the empty text
/// where size > 0) when it does not fit or checkCompound refuses unit.
/// COMPOUND_TEXT_SIZE always suffices. Needs unitsInit.
int32_t formatCompound(const CompoundUnit& unit, int32_t style, char* buffer, int32_t size);

/// Reads text as a quantity and returns its value in the compound target,
/// by the grammar and rules described at parseQuantity, which forwards to
/// it ("5 m/s", "100 km / 2 h" into km/h is 50, "2 m * 3 m" into m^2 is 6);
/// on a refusal returns 0.0, and writes the code to status (optional)
/// either way. A target that convertCompound refuses (an index outside the
/// catalogues, a count, exponent or number out of bounds) gives its code.
double parseQuantityIn(const char* text, const CompoundUnit& target, char decimalSeparator, int32_t* status);

/// Why a text is refused as a quantity, where its writing is the cause:
/// QuantityDiagnosis::problem.
enum QuantityProblem : int32_t {
  QUANTITY_PROBLEM_NONE = 0,             ///< the text reads, or is refused for another cause (a unit no rule reads, a dimension, a range)
  QUANTITY_PROBLEM_EMPTY = 1,            ///< nothing but whitespace
  QUANTITY_PROBLEM_INCOMPLETE = 2,       ///< the text ends where a number or "(" must follow ("1 +", "2 *", "-")
  QUANTITY_PROBLEM_EXPONENT_MISSING = 3, ///< a power or a number's exponent begun with no digits ("1 m^", "1 m**", "1e")
  QUANTITY_PROBLEM_NUMBER_MISSING = 4,   ///< a unit where a number must stand ("m", "2 / m", "2 m * m")
  QUANTITY_PROBLEM_UNIT_MISSING = 5,     ///< a number in quantities side by side without its unit ("1 h 30")
  QUANTITY_PROBLEM_UNEXPECTED = 6,       ///< something that cannot stand where it does ("2 m )", "1 . 5", "(2 m) in")
  QUANTITY_PROBLEM_CLOSE_MISSING = 7,    ///< a parenthesis left open at the end ("(1 + 2")
  QUANTITY_PROBLEM_NESTED_TOO_DEEP = 8,  ///< parentheses nested deeper than QUANTITY_NESTING_LIMIT
  QUANTITY_PROBLEM_RUN_IN_PRODUCT = 9,   ///< quantities side by side inside a product ("2 * 5 ft 6 in")
  QUANTITY_PROBLEM_OFFSET_IN_SUM = 10,   ///< a temperature with an offset in a sum: such temperatures do not add ("1 degC + 1 degF"; a difference is written delta_degC)
  QUANTITY_PROBLEM_OFFSET_NOT_ALONE = 11, ///< a temperature with an offset elsewhere than alone after one number ("2 * 20 degC")
  QUANTITY_PROBLEM_UNIT_WRITTEN_WRONGLY = 12, ///< a unit refused as written (UNITS_NOT_A_UNIT, UNITS_AMBIGUOUS: "1 m^10", "5 W/m K")
  QUANTITY_PROBLEM_DIFFERENCE_AS_POINT = 13,  ///< a difference written as one (delta_degC) into a point on a scale (degF): UNITS_OFFSET_IN_COMPOUND
  QUANTITY_PROBLEM_POINT_AS_DIFFERENCE = 14   ///< a point on a scale (degC) into a difference (delta_degF): UNITS_OFFSET_IN_COMPOUND; a difference is written delta_degC
};

/// Where and why diagnoseQuantity refused a text.
struct QuantityDiagnosis {
  int32_t problem;            ///< a QuantityProblem; QUANTITY_PROBLEM_NONE where the text reads or its refusal has another cause
  int32_t position;           ///< the byte offset in the text of what the problem is about (the text's length where it ends too early); -1 with no problem
  int32_t length;             ///< the bytes from position the problem is about (a token, a unit's text); 0 at the end of the text
};

/// Reads text exactly as parseQuantityIn does, with the same result and
/// status, and writes to diagnosis (optional) why and where a text was
/// refused: for UNITS_NOT_A_QUANTITY, UNITS_NOT_A_UNIT and UNITS_AMBIGUOUS
/// the first problem of its writing the reader met, at the token where
/// reading stopped ("1 m^": QUANTITY_PROBLEM_EXPONENT_MISSING at offset 3,
/// length 1, the '^'); for UNITS_OFFSET_IN_COMPOUND whether a difference
/// went into a point or a point into a difference, at the unit's text.
/// Every other outcome gives QUANTITY_PROBLEM_NONE, position -1, length 0.
double diagnoseQuantity(const char* text, const CompoundUnit& target, char decimalSeparator, int32_t* status,
                        QuantityDiagnosis* diagnosis);

// ---------------------------------------------------------------------------
// Unit systems for whole forms

/// A row's role, which tells apart rows of one dimension that want other
/// units: any row of its dimension (the rules every row falls back to).
constexpr int32_t UNIT_KIND_ANY = 0;
/// Widths, diameters, thicknesses: mm, in.
constexpr int32_t UNIT_KIND_SIZE = 1;
/// Distances travelled: km, mi.
constexpr int32_t UNIT_KIND_DISTANCE = 2;
/// Volumes of liquids: L, gal.
constexpr int32_t UNIT_KIND_LIQUID_VOLUME = 3;
/// Speeds of vehicles: km/h, mph.
constexpr int32_t UNIT_KIND_VEHICLE_SPEED = 4;
/// Flows of liquids: L/min, gpm.
constexpr int32_t UNIT_KIND_LIQUID_FLOW = 5;
/// Small pressures (fans, ducts): Pa, inH2O.
constexpr int32_t UNIT_KIND_SMALL_PRESSURE = 6;
/// Differences of temperature: K, delta_degF.
constexpr int32_t UNIT_KIND_TEMPERATURE_DIFFERENCE = 7;
/// Torques, which share energy's dimension: N*m, lbf*ft.
constexpr int32_t UNIT_KIND_TORQUE = 8;
/// Shaft or electric power: kW, hp.
constexpr int32_t UNIT_KIND_SHAFT_POWER = 9;
/// Heat flows, as power's rule for any row: kW, Btu/h.
constexpr int32_t UNIT_KIND_HEAT_FLOW = 10;
/// Energy used over a long time (a year's electricity): kWh in both
/// built-in schemas.
constexpr int32_t UNIT_KIND_ENERGY_USE = 11;
/// Heat, as energy's rule for any row: kJ, Btu.
constexpr int32_t UNIT_KIND_HEAT = 12;
/// Durations counted in hours (operating hours a year): h in both built-in
/// schemas.
constexpr int32_t UNIT_KIND_DURATION = 13;
/// The predefined kinds are 0 to UNIT_KIND_PREDEFINED_COUNT - 1
/// (unitKindName names them).
constexpr int32_t UNIT_KIND_PREDEFINED_COUNT = 14;
/// The first kind a program may give a meaning of its own; kinds from here
/// on are never predefined.
constexpr int32_t UNIT_KIND_USER = 1000;

/// builtinUnitSchema's identifiers: the International System.
constexpr int32_t UNIT_SCHEMA_SI = 1;
/// builtinUnitSchema's identifiers: United States customary units.
constexpr int32_t UNIT_SCHEMA_US_CUSTOMARY = 2;

/// The most rules one schema holds.
constexpr int32_t UNIT_SCHEMA_RULE_LIMIT = 64;
/// Room for a schema's name with its NUL.
constexpr int32_t UNIT_SCHEMA_NAME_SIZE = 64;
/// The most decimals a rule asks for.
constexpr int32_t UNIT_SCHEMA_DECIMALS_LIMIT = 17;

/// One rule of a schema: rows of this kind and dimension show this unit.
struct UnitSchemaRule {
  int32_t kind;               ///< UNIT_KIND_ANY, a predefined kind or one from UNIT_KIND_USER on
  DimensionVector dimension;  ///< the unit's dimension (compoundDimension), the rule's key with kind
  CompoundUnit unit;          ///< the unit a row of that kind and dimension shows
  double step;                ///< the row's step in that unit; 0 for none (the row's own step follows)
  int32_t decimals;           ///< fixed decimals in that unit, 0..UNIT_SCHEMA_DECIMALS_LIMIT; -1 for none
};

/// A unit system for whole forms: a named set of rules, at most one for a
/// kind and dimension. Plain data with no pointers: a program copies a
/// built-in schema, names it and changes its rules. The layout is part of
/// the libraries' interface and never changes.
struct UnitSchema {
  char name[UNIT_SCHEMA_NAME_SIZE];           ///< UTF-8, NUL-terminated; what a program saves to remember the choice
  int32_t count;                              ///< rules in use, 0..UNIT_SCHEMA_RULE_LIMIT
  UnitSchemaRule rules[UNIT_SCHEMA_RULE_LIMIT]; ///< the rules, in the order they were added
};

/// The built-in schemas, by the identifiers 1 to builtinUnitSchemaCount():
/// UNIT_SCHEMA_SI ("SI") and UNIT_SCHEMA_US_CUSTOMARY ("US customary"),
/// each with a rule for every kind and dimension of the others; null for
/// any other id. The schemas live as long as the program and never change;
/// needs no unitsInit.
const UnitSchema* builtinUnitSchema(int32_t id);

/// The number of built-in schemas: their identifiers are 1 to this count.
int32_t builtinUnitSchemaCount();

/// The name of a predefined kind ("any", "size", "shaft power", ...), for
/// tables of the rules; null for any other kind (a program's own kinds
/// among them).
const char* unitKindName(int32_t kind);

/// The rule for a row of this kind and dimension (slots 0 to 8): the rule of
/// that kind, else the UNIT_KIND_ANY rule of that dimension, else null
/// (the row keeps its unit). Null for a null schema.
const UnitSchemaRule* findSchemaRule(const UnitSchema* schema, int32_t kind, const DimensionVector& dimension);

/// The kind a row's own unit tells where the row was attached as any row
/// (UNIT_KIND_ANY) of a dimension that kinds share: a force times a length
/// (N*m, lbf*ft) UNIT_KIND_TORQUE; a power times a time (kWh, MWh)
/// UNIT_KIND_ENERGY_USE; one unit of energy (J, kJ, Btu) UNIT_KIND_HEAT; hp
/// UNIT_KIND_SHAFT_POWER; another unit of power (W, kW) or energy over time
/// (Btu/h) UNIT_KIND_HEAT_FLOW; one unit of time of an hour or more (h, d)
/// UNIT_KIND_DURATION; UNIT_KIND_ANY for every other unit (s and min
/// among them).
int32_t unitKindOf(const CompoundUnit& unit);

/// The rule a row of this kind, now in unit, follows (as UnitSchemaSwitch
/// looks it up): the rule of the row's kind and its unit's dimension (slots
/// 0 to 8); else, by the kind its unit tells (unitKindOf), none for a
/// duration or an energy use (the row keeps its unit: 4000 h stays in
/// hours), the UNIT_KIND_TORQUE rule for a torque and none where the schema
/// has none (a torque is never shown in a unit of energy), the
/// UNIT_KIND_SHAFT_POWER rule for hp where the schema has one; else the
/// UNIT_KIND_ANY rule of the dimension (heat and heat flows take it, as a
/// program may have changed it), else none. Null for a null schema.
const UnitSchemaRule* findRowRule(const UnitSchema* schema, int32_t kind, const CompoundUnit& unit);

/// A row's state in one unit system, as UnitSchemaSwitch reads it from a
/// row and plans it with planUnitRow.
struct UnitRowState {
  double value;               ///< the value, in unit
  CompoundUnit unit;          ///< the row's unit
  double step;                ///< the step, in unit; 0 for none
  int32_t decimals;           ///< fixed decimals; -1 where the row shows significant digits
  int32_t precision;          ///< the significant digits shown where decimals is -1
};

/// What a row becomes in unit, the unit it takes in a unit system (its
/// rule's, or the one it had there before): plain arithmetic, from now (the
/// row as it is), origin (the row where its value was last written, by the
/// program or the user; its precision is the row's own), remembered (the
/// row as it left that system last, the value aside; null for none) and
/// the system's rule for it (null for none).
/// - value: origin's, bit for bit, where unit is origin's; else origin's
///   converted (now's where origin's does not convert).
/// - step and decimals: remembered's, where its unit is unit; else the
///   rule's step (converted where unit is the same unit by another name),
///   origin's in origin's unit, or origin's converted by followStep; the
///   rule's decimals, origin's in origin's unit, or, for fixed decimals,
///   stepDecimals of the new step (of the resolution origin's decimals
///   showed, where there is no step).
/// - precision: origin's; for a converted value shown in significant
///   digits, the digits now's text shows, at least 4, at most origin's, and
///   at least remembered's.
UnitRowState planUnitRow(const UnitRowState& now, const UnitRowState& origin, const UnitRowState* remembered,
                         const UnitSchemaRule* rule, const CompoundUnit& unit);

/// The catalogue unit that unit is: its one prefixed unit, else the first
/// unit of the catalogue (no prefix, no offset) that is the same unit under
/// another name (sameUnitValue: kph for km/h), written to spec (optional).
/// False where there is none.
bool catalogueUnitFor(const CompoundUnit& unit, UnitSpec* spec);

/// Rows of this kind (0 or more) and of the unit's dimension show unit, with
/// step in it (0 for none: a row's own step follows the switch); the rule of
/// the same kind and dimension is replaced (its decimals with it, to none),
/// else a rule is added. False, with nothing changed, for a null schema, a
/// negative kind, a unit that checkCompound refuses or that has no dimension
/// (slots 0 to 8 all 0), a step that is negative or not finite, and when
/// the schema holds UNIT_SCHEMA_RULE_LIMIT rules already.
bool setSchemaUnit(UnitSchema* schema, int32_t kind, const CompoundUnit& unit, double step = 0.0);

/// The rule of this kind and dimension shows decimals fixed decimals (-1:
/// none). False, with nothing changed, for a null schema, no such rule, or
/// decimals outside -1..UNIT_SCHEMA_DECIMALS_LIMIT.
bool setSchemaDecimals(UnitSchema* schema, int32_t kind, const DimensionVector& dimension, int32_t decimals);

/// Names the schema: name is copied whole. False, with nothing changed, for
/// a null schema or name, the empty name, or one of UNIT_SCHEMA_NAME_SIZE
/// bytes or more.
bool setSchemaName(UnitSchema* schema, const char* name);

/// The value of the 1-2-5 series (1, 2, 5 times a power of ten) nearest
/// step on a logarithmic scale, ties going up: 0.3937 gives 0.5, 3.0 gives
/// 2.0 (3 lies below the geometric mean of 2 and 5), 7.5 gives 10.0. 0.0 for
/// a step that is not positive and finite, or whose nearest value would not
/// be a normal double.
double nearestStep125(double step);

/// A row's step converted from one unit into another as a difference (a
/// step of 1 degC is 1.8 degF) and taken to the 1-2-5 series: 10 mm into
/// in is 0.5. 0.0 with the conversion's code in status (optional) where it
/// fails, with UNITS_OUT_OF_RANGE where nearestStep125 gives none.
double followStep(double step, const CompoundUnit& from, const CompoundUnit& to, int32_t* status);

/// The decimals that show a step of the 1-2-5 series whole: 0 for steps of
/// 1 and above, 1 for 0.1 to 0.5, 2 for 0.01 to 0.05, and so on, at most
/// UNIT_SCHEMA_DECIMALS_LIMIT; -1 for a step that is not positive and
/// finite.
int32_t stepDecimals(double step);

// ---------------------------------------------------------------------------
// Display names and common compounds

/// A unit's name as people write it in running text, for lists and labels:
/// "meter", "pound-force", "degree Celsius" (American spelling, as the
/// catalogue's long names have it). Never read by recognition.
struct UnitDisplayName {
  int32_t unit;               ///< the unit index, the row's own index
  char name[32];              ///< the name in lower case but for proper names, NUL-terminated
};

/// A prefix's name in running text ("kilo", "centi"), by prefix row.
struct PrefixDisplayName {
  int32_t prefix;             ///< the prefix index, the row's own index
  char name[8];               ///< the name in lower case, NUL-terminated
};

/// The display names of the units, row i for unit i (row 0, NONE, is empty).
extern const UnitDisplayName unitDisplayNameTable[UNIT_COUNT];
/// The display names of the prefixes, row i for prefix i (row 0 is empty);
/// K and H, which the catalogue holds beside k and h, are "kilo" and "hecto"
/// as well.
extern const PrefixDisplayName prefixDisplayNameTable[PREFIX_COUNT];

/// A quantity that units of one dimension measure. Some dimensions hold more
/// than one (torque and energy are both kg*m^2/s^2), so a list of units
/// for a value goes by its quantity, not by its dimension alone.
struct QuantityRecord {
  int32_t id;                 ///< the row's own index
  char name[32];              ///< the quantity's name ("volume flow")
  int32_t catalogue;          ///< 1 when the catalogue's units of the dimension measure it, 0 when only its compounds do
  DimensionVector dimensions; ///< the exponents of its units
};

/// Rows of quantityTable (row 0 is none).
constexpr int32_t QUANTITY_COUNT = 14;
/// quantityTable's rows by name; row 0, QUANTITY_NONE, is no quantity.
enum Quantity : int32_t {
  QUANTITY_NONE = 0, QUANTITY_VELOCITY, QUANTITY_VOLUME_FLOW, QUANTITY_MASS_FLOW, QUANTITY_DENSITY,
  QUANTITY_AREA, QUANTITY_VOLUME, QUANTITY_PRESSURE_GRADIENT, QUANTITY_TORQUE, QUANTITY_ENERGY,
  QUANTITY_THERMAL_CONDUCTIVITY, QUANTITY_DYNAMIC_VISCOSITY, QUANTITY_KINEMATIC_VISCOSITY, QUANTITY_POWER
};
/// The quantities the common compounds are tagged with.
extern const QuantityRecord quantityTable[QUANTITY_COUNT];

/// A compound in common use for one quantity, with its display name.
struct CommonCompound {
  int32_t id;                 ///< the row's own index
  int32_t quantity;           ///< the quantityTable row it measures
  CompoundUnit unit;          ///< the compound, as parseCompound reads its usual text
  char name[48];              ///< the display name ("cubic meter per hour")
};

/// Rows of commonCompoundTable (row 0 is none).
constexpr int32_t COMMON_COMPOUND_COUNT = 60;
/// The common compounds, each quantity's rows in the order a list offers
/// them (m/s, km/h, m^3/h, cfm, kg/m^3, N*m, kWh, W/(m*K), Pa*s, cP, kW,
/// Btu/h, ...); rows are only appended, so a quantity's later rows may
/// stand after other quantities'.
extern const CommonCompound commonCompoundTable[COMMON_COMPOUND_COUNT];

/// Room that always holds a name written by formatUnitName, with its NUL.
constexpr int32_t UNIT_NAME_SIZE = 512;

/// Writes the display name of unit into buffer, NUL-terminated: the name of
/// its row in commonCompoundTable where it is one of them ("kilowatt hour"),
/// else an alias's name ("megawatt hour"), else the names of its factors,
/// the prefix's name glued to the unit's, "square" and "cubic" before a
/// length to the power 2 or 3, "squared" and "cubed" after other units ("to
/// the power n" for higher powers), the factors of the numerator, then "per"
/// and those of the denominator ("reciprocal" where the numerator is
/// empty): "kilogram per cubic meter", "meter per second squared". A
/// lone offset unit taken as a difference adds "difference". The pure
/// number is the empty text. Returns the length written without the NUL, or
/// -1 (and the empty text where size > 0) when it does not fit or
/// checkCompound refuses unit.
int32_t formatUnitName(const CompoundUnit& unit, char* buffer, int32_t size);

/// The unit whose display name is exactly name (unitDisplayNameTable), 0
/// for none, for NULL and for "".
int32_t unitByDisplayName(const char* name);

/// The quantity a unit measures: the quantity of the first row of
/// commonCompoundTable that is the same compound (sameCompound, same alias),
/// else the first quantity of the unit's dimension (slots 0 to 8) whose
/// catalogue flag is set, else QUANTITY_NONE.
int32_t quantityOf(const CompoundUnit& unit);

/// True when the two compounds stand for the same unit: the same dimension
/// (slots 0 to 8), neither with an offset of its own, and a value that
/// converts both ways unchanged (kph and km/h, st and m^3). Lists show such
/// units once. False when checkCompound refuses either.
bool sameUnitValue(const CompoundUnit& a, const CompoundUnit& b);

#pragma GCC visibility pop

#endif
