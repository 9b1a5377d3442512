// SPDX-License-Identifier: MIT
// mensuro-units: what is wrong with a text that the unit system refuses, in
// words, where the text's shape shows it: an operator or exponent missing
// at its end, a parenthesis that closes nothing or is never closed, two
// operators in a row, temperatures with an offset in a sum, a number left
// without its unit. The unit system answers a refusal with a code; these
// say where and why. Internal to the program.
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

// Why a quantity's text, which reads in none of the catalogue's dimensions
// nor as a pure number, is no quantity: one line without the program's name
// ("'1 m^' ends after '^': an exponent is missing"), or the empty text where
// its shape shows nothing wrong (a unit that is unknown, say).
std::string quantityProblem(const Dimensions& d, const char* text);

// Why a unit text refused as not written as a unit is none, as
// quantityProblem says it; empty where its shape shows nothing wrong.
std::string unitTextProblem(const char* text);

}  // namespace tool

#endif
