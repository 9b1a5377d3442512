// SPDX-License-Identifier: MIT
// The scanner of quantity texts (units/tokens.h): the tokens that the short
// path of lexToken leaves to lexAnyToken.
#include "units/tokens.h"

namespace mensuro {
namespace detail {
namespace {

// Whether text, of length bytes, reads as a unit with parseUnits under
// requiredUnit.
bool readsAsUnit(const char* text, std::size_t length, int32_t requiredUnit) {
  if (length >= UNIT_TEXT_SIZE) return false;
  char buffer[UNIT_TEXT_SIZE];
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  int32_t code = UNITS_OK;
  parseUnits(buffer, requiredUnit, &code);
  return code == UNITS_OK;
}

// "^n" or "**n", with an optional sign ('+', '-' or U+2212): a POWER, or
// BAD where no digit follows; p is left after what was read.
const char* lexExplicitPower(Token& t, const char* p, const char* end) {
  const char* q = p + (*p == '^' ? 1 : 2);
  bool negative = false;
  if (*q == '+' || *q == '-') negative = *q++ == '-';
  else if (startsWith(q, end, MINUS_SIGN)) { negative = true; q += 3; }
  if (isDigit(*q)) {
    const int32_t value = readDigits(&q);
    t.kind = Tok::POWER;
    t.exponent = negative ? -value : value;
  }
  return q;
}

// Superscript digits after an optional superscript sign: a POWER, or BAD
// for a sign alone; p is left after what was read.
const char* lexSuperscripts(Token& t, const char* p, const char* end) {
  int32_t digit = 0;
  bool negative = false;
  std::size_t m = superscriptLength(p, end, &digit);
  if (digit < 0) {
    negative = digit == -1;
    p += m;
    m = superscriptLength(p, end, &digit);
  }
  int32_t value = 0;
  bool any = false;
  while (m != 0 && digit >= 0) {
    value = std::min(value * 10 + digit, 1000);
    any = true;
    p += m;
    m = superscriptLength(p, end, &digit);
  }
  if (any) {
    t.kind = Tok::POWER;
    t.exponent = negative ? -value : value;
  }
  return p;
}

// Digits glued to a word: its exponent, unless a word or a fraction follows
// them, which makes them a number (t stays BAD and p where it was).
const char* lexGluedDigits(Token& t, const char* p, const char* end, char separator) {
  const char* q = p;
  while (isDigit(*q)) ++q;
  const bool number = wordBeginsAt(q, end) || (*q == separator && isDigit(q[1]));
  if (number) return p;
  t.kind = Tok::POWER;
  t.exponent = readDigits(&p);
  return p;
}

// A word from p: up to what ends one, a digit, or '.' before another word.
// Digits inside take the whole run up to what ends a word, when it is one
// unit ("inH2O"); otherwise the word ends before them.
void lexWord(Token& t, const char* p, const char* end, int32_t wordUnit) {
  const char* q = p;
  while (!wordEndsAt(q, end) && !isDigit(*q) && !(*q == '.' && wordBeginsAt(q + 1, end))) ++q;
  if (isDigit(*q)) {
    const char* r = q;
    while (!wordEndsAt(r, end) && static_cast<std::size_t>(r - p) < UNIT_TEXT_SIZE) ++r;
    const std::size_t length = static_cast<std::size_t>(r - p);
    if (wordEndsAt(r, end) && (readsAsUnit(p, length, wordUnit) || readsAsUnit(p, length, 0))) q = r;
  }
  t.kind = Tok::WORD;
  t.end = q;
}

// The tokens that no letter or digit begins: the end, powers, operators and
// parentheses, unit product signs, superscripts, marks, and the exponent or
// product sign that only a word before makes. t stays BAD, with p where it
// was, where none of these stands at p.
const char* lexSign(Token& t, const char* p, const char* end, char separator, bool afterWord) {
  std::size_t n = 0;
  int32_t digit = 0;
  if (*p == '\0') {
    t.kind = Tok::END;
  } else if (*p == '^' || (p[0] == '*' && p[1] == '*')) {
    p = lexExplicitPower(t, p, end);
  } else if (const Symbol symbol = symbolAt(p, end, &n); symbol != Symbol::NONE) {
    p += n;
    t.kind = tokenOf(symbol);
  } else if (const std::size_t dot = unitDotLength(p, end)) {
    p += dot;
    t.kind = Tok::DOT;
  } else if (superscriptLength(p, end, &digit) != 0) {
    p = lexSuperscripts(t, p, end);
  } else if (const Mark mark = markAt(p, end, &n); mark != Mark::NONE) {
    p += n;
    t.kind = Tok::MARK;
    t.mark = mark;
  } else if (afterWord && isDigit(*p)) {
    p = lexGluedDigits(t, p, end, separator);
  } else if (afterWord && *p == '.' && wordBeginsAt(p + 1, end)) {
    ++p;
    t.kind = Tok::DOT;
  }
  return p;
}

}  // namespace

[[gnu::noinline]] void lexAnyToken(Token* out, const char* p, const char* end, const TokenRules& rules,
                                   bool afterWord) {
  Token& t = *out;
  const char* start = p;
  while (const std::size_t n = spaceLength(p, end)) p += n;
  t.spaced = p != start;
  if (t.spaced) afterWord = false;
  t.begin = p;
  t.kind = Tok::BAD;

  // Letters and digits, the most common, go straight to words and numbers.
  if (!isAsciiLetter(*p) && !(isDigit(*p) && !afterWord)) {
    p = lexSign(t, p, end, rules.separator, afterWord);
    if (t.kind != Tok::BAD || p != t.begin) {
      t.end = p;
      return;
    }
  }
  if (isDigit(*p) || (*p == rules.separator && isDigit(p[1]))) {
    lexNumber(&t, p, end, rules.separator);
    return;
  }
  // A word cannot begin with a decimal point or comma (a separator without
  // a digit, or the other one of the two).
  if (*p == '.' || *p == ',') {
    t.end = p + 1;
    return;
  }
  lexWord(t, p, end, rules.wordUnit);
}

}  // namespace detail
}  // namespace mensuro
