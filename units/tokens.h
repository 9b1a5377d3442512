// SPDX-License-Identifier: MIT
// The tokens of a quantity's text: numbers, unit words, powers, marks,
// operators and parentheses, read by the one scanner that both readers use.
// The quantity reader (units/quantity.cpp) reads its numbers, operators
// and parentheses with it; the compound reader (units/compound_reader.cpp)
// reads a unit expression inside a quantity with it, and alone decides
// where one ends. Internal to the unit system; not installed. Everything
// lives in mensuro::detail.
//
// A text is NUL-terminated; a token never reads past the NUL. The scanner
// takes the NUL's address by reference, null until a token needs it first
// (most texts are read without), and sets it then.
#ifndef MENSURO_UNITS_TOKENS_H
#define MENSURO_UNITS_TOKENS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "units/characters.h"
#include "units/patterns.h"
#include "units/units.h"

namespace mensuro {
namespace detail {

// Whether a word stops before p: the end, whitespace, an operator or
// parenthesis, a power, a unit product sign, a superscript or a mark.
inline bool wordEndsAt(const char* p, const char* end) {
  if (isAsciiLetter(*p)) return false;
  std::size_t n = 0;
  int32_t digit = 0;
  return p >= end || *p == '^' || spaceLength(p, end) != 0 || symbolAt(p, end, &n) != Symbol::NONE ||
         unitDotLength(p, end) != 0 || superscriptLength(p, end, &digit) != 0 || markAt(p, end, &n) != Mark::NONE;
}

// Whether a word can begin at p: a letter or another character that is
// none of the above, a digit or a decimal point or comma.
inline bool wordBeginsAt(const char* p, const char* end) {
  return !wordEndsAt(p, end) && !isDigit(*p) && *p != '.' && *p != ',';
}

// The parts of a number as the text spells them.
struct NumberText {
  const char* integer;       // digits before the separator
  const char* integerEnd;
  const char* fraction;      // digits after it
  const char* fractionEnd;
  const char* exponent;      // the exponent's digits, empty for none
  const char* exponentEnd;
  bool negativeExponent;
};

enum class Tok : uint8_t {
  END,
  NUMBER,    // number holds its parts
  WORD,      // a unit word, begin to end
  MARK,      // mark holds which
  PLUS,
  MINUS,
  TIMES,     // * and U+00D7
  DIVIDE,    // / and U+00F7
  DOT,       // a product sign of unit words: U+00B7, U+22C5, '.' between two words
  OPEN,
  CLOSE,
  POWER,     // ^n, **n, superscripts or glued digits after a word: exponent holds n
  BAD        // nothing the grammar has: a lone separator, a power without digits
};

// The token of an operator or parenthesis.
inline Tok tokenOf(Symbol symbol) {
  switch (symbol) {
    case Symbol::PLUS: return Tok::PLUS;
    case Symbol::MINUS: return Tok::MINUS;
    case Symbol::TIMES: return Tok::TIMES;
    case Symbol::DIVIDE: return Tok::DIVIDE;
    case Symbol::OPEN: return Tok::OPEN;
    default: return Tok::CLOSE;
  }
}

// Written whole by lexToken; a token not yet lexed holds nothing (a reader
// makes many, and sets each before it reads it).
struct Token {
  Tok kind;
  bool spaced;          // whitespace stands before it
  const char* begin;
  const char* end;
  // What the kind needs: a union, whose copy copies its bytes whatever
  // they hold.
  union {
    NumberText number;  // NUMBER
    Mark mark;          // MARK
    int32_t exponent;   // POWER
  };
};

// Whether the token after t is read as right after a word: glued digits
// are an exponent there, and '.' between two words a product sign.
inline bool endsAfterWord(const Token& t) { return t.kind == Tok::WORD || t.kind == Tok::POWER; }

// What the tokens of one text depend on besides their bytes: the decimal
// separator ('.' or ','), and the unit under which a word with digits
// inside is tried whole ("inH2O"), 0 for none.
struct TokenRules {
  char separator;
  int32_t wordUnit;
};

// The longest unit word that parseUnits is handed; any unit symbol or name
// with its prefix is far shorter, so a longer word is no unit.
constexpr std::size_t UNIT_TEXT_SIZE = 64;

// Copies the n bytes of a word at from to to, in at most two overlapping
// moves for the short words most texts have (a call of memcpy costs more
// than the copy).
inline void copyWord(char* to, const char* from, std::size_t n) {
  if (n >= 8 && n <= 16) {
    uint64_t head = 0;
    uint64_t tail = 0;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4 && n < 8) {
    uint32_t head = 0;
    uint32_t tail = 0;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else if (n < 4) {
    if (n > 0) to[0] = from[0];
    if (n > 1) to[1] = from[1];
    if (n > 2) to[2] = from[2];
  } else {
    std::memcpy(to, from, n);
  }
}

// The exponent's digits from p, saturating far above any exponent a factor
// may have; p is left after them.
inline int32_t readDigits(const char** p) {
  int32_t value = 0;
  while (isDigit(**p)) {
    value = std::min(value * 10 + (**p - '0'), 1000);
    ++*p;
  }
  return value;
}

// Reads the number that begins at p (a digit, or the separator before
// one) into t.
inline void lexNumber(Token* out, const char* p, const char*& end, char separator) {
  Token& t = *out;
  NumberText& number = t.number;
  number.negativeExponent = false;
  number.integer = p;
  while (isDigit(*p)) ++p;
  number.integerEnd = p;
  number.fraction = number.fractionEnd = p;
  if (*p == separator) {
    number.fraction = ++p;
    while (isDigit(*p)) ++p;
    number.fractionEnd = p;
  }
  number.exponent = number.exponentEnd = p;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (end == nullptr) end = q + std::strlen(q);
    std::size_t signLength = 0;
    const Symbol sign = symbolAt(q, end, &signLength);
    const bool hasSign = sign == Symbol::PLUS || sign == Symbol::MINUS;
    if (hasSign) q += signLength;
    // Without a digit the letter starts a unit word ("1eV").
    if (isDigit(*q)) {
      number.negativeExponent = hasSign && sign == Symbol::MINUS;
      number.exponent = q;
      while (isDigit(*q)) ++q;
      number.exponentEnd = p = q;
    }
  }
  t.kind = Tok::NUMBER;
  t.end = p;
}

// Reads the token at p, the text's NUL at end. What it is can depend on the
// token before it (afterWord: a word or its exponent ends right before p,
// with no whitespace): glued digits are an exponent there, and '.' between
// two words a product sign. Defined in units/compound_reader.cpp.
void lexAnyToken(Token* out, const char* p, const char* end, const TokenRules& rules, bool afterWord);

// lexAnyToken, with the tokens of most texts read on a short path: after
// ASCII whitespace, an ASCII operator or parenthesis, the end, a number
// that no word ends right before, or a word of ASCII letters that ASCII
// whitespace, an operator, a parenthesis, '^' or the end follows.
// Everything else, and every text with other whitespace, goes to lexAnyToken
// from p, which reads these alike.
inline void lexToken(Token* out, const char* p, const char*& end, const TokenRules& rules, bool afterWord) {
  const char* q = p;
  // (Every ASCII space is at most ' ': most bytes are past at one test.)
  while (static_cast<unsigned char>(*q) <= ' ' && isPatternSpace(*q)) ++q;
  Tok kind = Tok::BAD;
  if (*q == '\0') {
    kind = Tok::END;
  } else if (const Symbol symbol = asciiSymbol(*q); symbol != Symbol::NONE) {
    if (symbol != Symbol::TIMES || q[1] != '*') kind = tokenOf(symbol);  // "**" begins a power
  }
  const bool spaced = q != p;
  if (kind == Tok::BAD && isAsciiLetter(*q)) {
    const char* r = q + 1;
    while (isAsciiLetter(*r)) ++r;
    const char e = *r;
    if (e == '\0' || e == '^' || isPatternSpace(e) || asciiSymbol(e) != Symbol::NONE) {
      Token& t = *out;
      t.kind = Tok::WORD;
      t.spaced = spaced;
      t.begin = q;
      t.end = r;
      return;
    }
  }
  if (kind == Tok::BAD && !(isDigit(*q) && (spaced || !afterWord))) {
    if (end == nullptr) end = p + std::strlen(p);
    lexAnyToken(out, p, end, rules, afterWord);
    return;
  }
  Token& t = *out;
  t.spaced = spaced;
  t.begin = q;
  if (kind == Tok::BAD) {
    lexNumber(&t, q, end, rules.separator);
    return;
  }
  t.kind = kind;
  t.end = kind == Tok::END ? q : q + 1;
}

// Reads into next the token after t (which may be next itself).
inline void lexAfter(Token* next, const Token& t, const char*& end, const TokenRules& rules) {
  lexToken(next, t.end, end, rules, endsAfterWord(t));
}

}  // namespace detail
}  // namespace mensuro

#endif
