// SPDX-License-Identifier: MIT
// mensuro-units: what is wrong with a text that the unit system refuses, in
// words. For a quantity the unit system's reader says where and why
// (diagnoseQuantity); these put it in words, with the text rewritten where
// that reads (parentheses around quantities side by side in a product,
// differences for temperatures with an offset). For a unit text, which the
// reader answers with a code alone, its shape shows a parenthesis, operator
// or exponent missing or out of range. Internal to the program.
#ifndef MENSURO_TOOLS_PROBLEMS_H
#define MENSURO_TOOLS_PROBLEMS_H

#include <string>

#include "catalogue_text.h"

namespace tool {

// The text with every byte outside printable ASCII written as an escape, so
// that a message stays one line of plain text whatever it quotes; a
// backslash is doubled, so that a typed "\xff" differs from the byte 0xFF.
std::string escaped(const char* text);

// The text in single quotes, escaped.
std::string quoted(const char* text);

// Why a quantity's text is refused when read into to, in words, from
// where and why the unit system's reader refused it (diagnoseQuantity): one
// line without the program's name ("'1 m^' ends after '^': an exponent is
// missing"), or the empty text where the reader names no fault of its
// writing (a unit that is unknown, a dimension) or the refusal's code says
// it (a product after '/' without parentheses). Where the reading into to
// names none, the first fault a reading into another dimension names counts,
// unless one of them reads the text. diagnosis (optional) gets what the
// message was made from, for the messages left to the code (a difference of
// temperatures against a point on a scale).
std::string quantityProblem(const Dimensions& d, const char* text, const CompoundUnit& to,
                            QuantityDiagnosis* diagnosis = nullptr);

// Why a text of numbers alone is none, where its numbers or operators are
// written wrongly ("'1+' ends after '+': a number is missing"); empty where
// it holds a word or a unit, or reads.
std::string numberProblem(const Dimensions& d, const char* text);

// Why a unit text refused as not written as a unit is none, from its shape
// (parseCompound answers with a code only): a parenthesis, an operator or an
// exponent missing or out of range. Empty where its shape shows nothing
// wrong.
std::string unitTextProblem(const char* text);

}  // namespace tool

#endif
