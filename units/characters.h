// SPDX-License-Identifier: MIT
// The characters of quantity and unit texts, recognised in UTF-8 for both
// readers (units/quantity.cpp, units/compound_reader.cpp) and the writer:
// whitespace, the operators, the unit product dots, superscripts and the
// marks. Each recogniser reads the bytes from p up to end, never past it,
// and gives the character's length in bytes, 0 for none; a NUL-terminated
// text passes its NUL's address as end. Internal to the unit system; not
// installed. Everything lives in mensuro::detail.
#ifndef MENSURO_UNITS_CHARACTERS_H
#define MENSURO_UNITS_CHARACTERS_H

#include <cstddef>
#include <cstdint>

#include "units/patterns.h"

namespace mensuro {
namespace detail {

// Whether the bytes from p (before end) begin with the NUL-terminated s.
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The ASCII bytes a word of a unit text has: letters, digits, '_' and '%'.
inline bool isUnitWordAscii(char c) { return isAsciiLetter(c) || isDigit(c) || c == '_' || c == '%'; }

inline bool startsWith(const char* p, const char* end, const char* s) {
  for (; *s != '\0'; ++p, ++s)
    if (p >= end || *p != *s) return false;
  return true;
}

// The UTF-8 texts of the characters below.
constexpr const char* NO_BREAK_SPACE = "\xC2\xA0";         // U+00A0
constexpr const char* MIDDLE_DOT = "\xC2\xB7";             // U+00B7
constexpr const char* DOT_OPERATOR = "\xE2\x8B\x85";       // U+22C5
constexpr const char* MULTIPLICATION_SIGN = "\xC3\x97";    // U+00D7
constexpr const char* DIVISION_SIGN = "\xC3\xB7";          // U+00F7
constexpr const char* MINUS_SIGN = "\xE2\x88\x92";         // U+2212
constexpr const char* SUPERSCRIPT_MINUS = "\xE2\x81\xBB";  // U+207B
constexpr const char* SUPERSCRIPT_PLUS = "\xE2\x81\xBA";   // U+207A
constexpr const char* PRIME = "\xE2\x80\xB2";              // U+2032
constexpr const char* DOUBLE_PRIME = "\xE2\x80\xB3";       // U+2033
constexpr const char* DEGREE_SIGN = "\xC2\xB0";            // U+00B0
constexpr const char* GREEK_CAPITAL_DELTA = "\xCE\x94";    // U+0394

// Whitespace: the six ASCII spaces, U+00A0 NO-BREAK SPACE and U+202F
// NARROW NO-BREAK SPACE; and the invisible format characters a copied or
// saved text brings along, taken as whitespace wherever they stand:
// U+200B ZERO WIDTH SPACE, U+200C ZERO WIDTH NON-JOINER, U+200D ZERO WIDTH
// JOINER, U+2060 WORD JOINER and U+FEFF ZERO WIDTH NO-BREAK SPACE (a byte
// order mark).
inline std::size_t spaceLength(const char* p, const char* end) {
  if (p >= end) return 0;
  if (isPatternSpace(*p)) return 1;
  if (static_cast<unsigned char>(*p) < 0x80 || end - p < 2) return 0;
  if (startsWith(p, end, NO_BREAK_SPACE)) return 2;
  if (end - p < 3) return 0;
  const unsigned char a = static_cast<unsigned char>(p[0]);
  const unsigned char b = static_cast<unsigned char>(p[1]);
  const unsigned char c = static_cast<unsigned char>(p[2]);
  if (a == 0xE2 && b == 0x80 && (c == 0xAF || (c >= 0x8B && c <= 0x8D))) return 3;  // U+202F, U+200B..U+200D
  if (a == 0xE2 && b == 0x81 && c == 0xA0) return 3;                                // U+2060
  if (a == 0xEF && b == 0xBB && c == 0xBF) return 3;                                // U+FEFF
  return 0;
}

// The product signs only unit words take: U+00B7 MIDDLE DOT and U+22C5 DOT
// OPERATOR.
inline std::size_t unitDotLength(const char* p, const char* end) {
  if (startsWith(p, end, MIDDLE_DOT)) return 2;
  if (startsWith(p, end, DOT_OPERATOR)) return 3;
  return 0;
}

// The operators and parentheses of a quantity, ASCII and the three Unicode
// signs.
enum class Symbol { NONE, PLUS, MINUS, TIMES, DIVIDE, OPEN, CLOSE };

// The ASCII operator or parenthesis that c is, NONE for any other byte.
constexpr Symbol asciiSymbol(char c) {
  switch (c) {
    case '+': return Symbol::PLUS;
    case '-': return Symbol::MINUS;
    case '*': return Symbol::TIMES;
    case '/': return Symbol::DIVIDE;
    case '(': return Symbol::OPEN;
    case ')': return Symbol::CLOSE;
    default: return Symbol::NONE;
  }
}

// The operator or parenthesis at p, with its length in *length; NONE and 0
// for anything else.
inline Symbol symbolAt(const char* p, const char* end, std::size_t* length) {
  *length = 0;
  if (p >= end) return Symbol::NONE;
  *length = 1;
  if (const Symbol symbol = asciiSymbol(p[0]); symbol != Symbol::NONE) return symbol;
  *length = 2;
  if (startsWith(p, end, MULTIPLICATION_SIGN)) return Symbol::TIMES;
  if (startsWith(p, end, DIVISION_SIGN)) return Symbol::DIVIDE;
  *length = 3;
  if (startsWith(p, end, MINUS_SIGN)) return Symbol::MINUS;
  *length = 0;
  return Symbol::NONE;
}

// A superscript digit or sign at p: its length, with *digit the digit
// (0..9), -1 for U+207B SUPERSCRIPT MINUS or -2 for U+207A SUPERSCRIPT PLUS.
inline std::size_t superscriptLength(const char* p, const char* end, int32_t* digit) {
  if (end - p < 2) return 0;
  if (p[0] == '\xC2') {
    if (p[1] == '\xB9') { *digit = 1; return 2; }
    if (p[1] == '\xB2') { *digit = 2; return 2; }
    if (p[1] == '\xB3') { *digit = 3; return 2; }
    return 0;
  }
  if (end - p >= 3 && p[0] == '\xE2' && p[1] == '\x81') {
    const unsigned char c = static_cast<unsigned char>(p[2]);
    if (c == 0xB0) { *digit = 0; return 3; }
    if (c >= 0xB4 && c <= 0xB9) { *digit = c - 0xB0; return 3; }
    if (c == 0xBB) { *digit = -1; return 3; }
    if (c == 0xBA) { *digit = -2; return 3; }
  }
  return 0;
}

// A superscript digit's value (0..9) with its length in *n; -1 and 0 for
// anything else, a superscript sign included.
inline int32_t superscriptDigit(const char* p, const char* end, std::size_t* n) {
  int32_t digit = -1;
  *n = superscriptLength(p, end, &digit);
  if (*n == 0 || digit < 0) {
    *n = 0;
    return -1;
  }
  return digit;
}

// The marks that stand for a unit by themselves in a quantity.
enum class Mark : uint8_t { NONE, PRIME, DOUBLE_PRIME, DEGREE };

// The mark at p and its length: ' and U+2032 PRIME, " and U+2033 DOUBLE
// PRIME, U+00B0 DEGREE SIGN where no ASCII letter follows it ("°C" and "°F"
// are words).
inline Mark markAt(const char* p, const char* end, std::size_t* length) {
  *length = 0;
  if (p >= end) return Mark::NONE;
  *length = 1;
  if (p[0] == '\'') return Mark::PRIME;
  if (p[0] == '"') return Mark::DOUBLE_PRIME;
  *length = 3;
  if (startsWith(p, end, PRIME)) return Mark::PRIME;
  if (startsWith(p, end, DOUBLE_PRIME)) return Mark::DOUBLE_PRIME;
  *length = 2;
  if (startsWith(p, end, DEGREE_SIGN)) {
    const char next = p + 2 < end ? p[2] : '\0';
    if (!((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'))) return Mark::DEGREE;
  }
  *length = 0;
  return Mark::NONE;
}

}  // namespace detail
}  // namespace mensuro

#endif
