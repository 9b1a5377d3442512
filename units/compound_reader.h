// SPDX-License-Identifier: MIT
// Reading compound unit texts (units/compound_reader.cpp), for
// parseCompound, the quantity reader and the writer: the syntax of a unit
// expression (words, powers, products, quotients), the readings of one word
// in every catalogue dimension, and the choice of one reading per word so
// that the whole has a required dimension. Internal to the unit system; not installed. Everything lives in
// mensuro::detail.
//
// The interface, for the quantity reader, which finds unit expressions
// inside a longer text (a quantity such as "2 m / 3 s"):
//
// - readUnitExpression(current, end, rules, required, unit, unitEnd) reads
//   the unit expression that begins at the token *current (a WORD) of a
//   quantity's NUL-terminated text: it alone decides where the expression
//   ends (the grammar is QuantityUnitScanner's, in compound_reader.cpp) and
//   what it reads as. *unitEnd gets where it ends, *current the token after
//   it (where it is refused, the token the reading stopped at), *unit its
//   compound (the pure number where refused). Returns UNITS_OK, or the code
//   that refuses it: UNITS_NOT_A_UNIT or UNITS_AMBIGUOUS for its syntax,
//   parseCompound's codes for its words.
//
// - parseCompoundSpan(text, length, required, status) reads the length
//   bytes at text (not NUL-terminated; any bytes) as one unit text, exactly
//   as parseCompound reads a NUL-terminated one, with the same codes.
//
// - readCompoundsTogether(spans, count, required, out, rules) reads several
//   unit expressions whose quantities multiply or divide ("2 m / 3 s": "m"
//   with sign +1, "s" with sign -1), each a span that readUnitExpression
//   read with the same rules, choosing the words' readings together
//   so that the product of the compounds raised to their signs has
//   required's dimension (any, for null), by the same rule as inside one
//   compound (fewest prefixes, then the earliest dimension, word by word).
//   Each span's own compound goes to out[i]. Returns UNITS_OK, or the first
//   code that refuses the reading (every out[i] is then the pure number).
//   count is 1..COMPOUND_SPAN_LIMIT. Unlike readUnitExpression it does not
//   keep parseUnits' reading of a one-word span: every word reads by the
//   compound rule (in a required dimension, a one-word span whose reading
//   parseUnits gives is among the candidates, so one quantity alone reads
//   as before).
//
// Rules the three share: a word written twice on one side of one
// expression is read once ("m/s/s"); one written on both sides is refused
// ("m*s/s", UNITS_NOT_A_UNIT) before any word is read; a choice of readings
// that takes more than a fixed number of steps is refused with
// UNITS_NOT_A_UNIT.
//
// Nothing allocates; every call does work bounded by the text's length and
// by the limits below, whatever the text. Needs unitsInit (parseUnits reads
// the words).
#ifndef MENSURO_UNITS_COMPOUND_READER_H
#define MENSURO_UNITS_COMPOUND_READER_H

#include <cstddef>
#include <cstdint>

#include "units/compounds.h"
#include "units/tokens.h"
#include "units/units.h"

namespace mensuro {
namespace detail {

// The longest word the reader takes, in bytes ("delta_" and a prefix name
// included); a longer word is no unit (UNITS_NO_MATCH).
constexpr std::size_t COMPOUND_WORD_LIMIT = 64;
// The most words (and numbers) one reading takes: six factors of exponent
// at most 9 cannot be written with more. A text with more is refused
// (UNITS_NOT_A_UNIT).
constexpr int32_t COMPOUND_WORD_COUNT_LIMIT = COMPOUND_FACTOR_LIMIT * COMPOUND_EXPONENT_LIMIT + 1;
// The most unit expressions readCompoundsTogether reads at once.
constexpr int32_t COMPOUND_SPAN_LIMIT = 8;

// One unit expression in a product or quotient of quantities.
struct UnitExpressionSpan {
  const char* text;           // the expression's first byte
  std::size_t length;         // its length in bytes
  int32_t sign;               // +1 for a factor, -1 for a divisor
  const char* textEnd;        // the NUL of the text it stands in; null where it is not known yet
};

int32_t readUnitExpression(Token* current, const char*& end, const TokenRules& rules, const CompoundUnit* required,
                           CompoundUnit* unit, const char** unitEnd);

CompoundUnit parseCompoundSpan(const char* text, std::size_t length, const CompoundUnit* required, int32_t* status);

int32_t readCompoundsTogether(const UnitExpressionSpan* spans, int32_t count, const CompoundUnit* required,
                              CompoundUnit* out, const TokenRules& rules = TokenRules{'.', 0});

// Whether the length bytes at word, read as one word of a unit text, give
// the prefixed unit (prefix, unit) in that unit's own dimension (prefixes
// compared by their factor): the writer's test that a symbol reads back.
bool wordReadsAs(const char* word, std::size_t length, int32_t prefix, int32_t unit);

}  // namespace detail
}  // namespace mensuro

#endif
