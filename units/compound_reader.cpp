// SPDX-License-Identifier: MIT
// Reading compound unit texts: parseCompound, and the reading machinery that
// the quantity reader and the writer share with it (compound_reader.h).
//
// A text is read in three stages. The syntax first: words, numbers, powers,
// products and quotients become occurrences, each a word (or number) with
// a signed exponent, in the order written; nothing is looked up yet. Then
// each distinct word on each side becomes a term, and gets its readings:
// what a unit field of each catalogue dimension reads it as (parseUnits
// with a required unit of that dimension), or, where none does, a new
// spelling (L, BTU) or an alias (kWh, cfm). Last, one reading per term is
// chosen so that the whole has the required dimension: the fewest prefixes,
// then the earliest dimension word by word, dimensions ordered by their
// first row in unitTable. The occurrences, read so, make the compound:
// repeats on one side add up, positive exponents go first.
//
// Every buffer has a fixed size; a text with more words than six factors
// of exponent 9 can be written with is refused before any is read, and the
// choice of readings stops after a fixed number of steps.
#include "units/compound_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "units/characters.h"
#include "units/compounds.h"
#include "units/names.h"
#include "units/patterns.h"
#include "units/rows.h"
#include "units/tokens.h"

namespace mensuro {
namespace detail {
namespace {

// ---------------------------------------------------------------------------
// Dimensions in catalogue order (dimensionClasses, units/patterns.h)

// The first row of a dimension, 0 where no unit has it.
int32_t unitOfDimension(const DimensionVector& dimension) {
  for (int32_t rank = 0; rank < dimensionClasses.count; ++rank)
    if (sameSlots(unitRow(dimensionClasses.firstRow[rank]).dimensions, dimension))
      return dimensionClasses.firstRow[rank];
  return 0;
}

// ---------------------------------------------------------------------------
// Characters

// A product sign: '*' (not the power "**"), U+00B7 MIDDLE DOT, U+22C5 DOT
// OPERATOR; its length, 0 for none.
std::size_t productSignLength(const char* q, const char* end) {
  if (q >= end) return 0;
  if (*q == '*') return q + 1 < end && q[1] == '*' ? 0 : 1;
  return unitDotLength(q, end);
}

// Bytes that end a word: the characters above and those a quantity reads
// itself (U+00D7, U+00F7, U+2212, the prime marks U+2032 and U+2033).
bool endsWord(const char* q, const char* end) {
  std::size_t n = 0;
  int32_t digit = 0;
  return spaceLength(q, end) != 0 || unitDotLength(q, end) != 0 || superscriptLength(q, end, &digit) != 0 ||
         (symbolAt(q, end, &n) != Symbol::NONE && n > 1) || startsWith(q, end, PRIME) ||
         startsWith(q, end, DOUBLE_PRIME);
}

// A byte of a word: ASCII letters, digits, '_' and '%', and every byte of a
// UTF-8 character that does not end a word (µ, °, Ω, Å, Δ).
bool isWordByte(const char* q, const char* end) {
  if (q >= end) return false;
  const char c = *q;
  if (isUnitWordAscii(c)) return true;
  if (static_cast<unsigned char>(c) < 0x80) return false;
  return !endsWord(q, end);
}

bool startsWord(const char* q, const char* end) { return isWordByte(q, end) && !isDigit(*q); }

// The symbols that hold a digit followed by a letter (inH2O): in a
// quantity, digits glued between letters otherwise end the word ("5ft6in").
// True when such a symbol covers the digit at q of the word that began at s.
bool digitInsideSymbol(const char* s, const char* q, const char* end) {
  for (int32_t unit = 1; unit < rowCount(); ++unit) {
    const char* symbol = unitRow(unit).symbol;
    const char* digit = symbol;
    while (*digit != '\0' && !isDigit(*digit)) ++digit;
    if (*digit == '\0') continue;
    const std::ptrdiff_t before = digit - symbol;
    if (q - s < before) continue;
    if (startsWith(q - before, end, symbol)) return true;
  }
  return false;
}

// Whether the n bytes at word, no alias, read as a length: the word that
// "sq" or "cu" squares or cubes ("sq ft", "cu in").
bool readsAsLength(const char* word, std::size_t n) {
  if (n > COMPOUND_WORD_LIMIT || aliasNamed(word, n) != 0) return false;
  char text[COMPOUND_WORD_LIMIT + 1];
  std::memcpy(text, word, n);
  text[n] = '\0';
  int32_t code = UNITS_OK;
  parseUnits(text, UNIT_m, &code);
  return code == UNITS_OK;
}

// ---------------------------------------------------------------------------
// Syntax

// The rule for a product after a solidus without parentheses, which both
// grammars below keep (a unit text's, Parser, and a unit expression's in a
// quantity, QuantityUnitScanner): "W/m*K" and "W/m K" could mean W/(m*K)
// or W*K/m, so such a product is refused as ambiguous (W/(m*K) is written
// so).
class SolidusRule {
 public:
  // A solidus and its divisor (a word or a group) have been read.
  void solidus() { after_ = true; }
  // What a product at this point is: UNITS_AMBIGUOUS after a solidus,
  // UNITS_OK before any.
  int32_t product() const { return after_ ? UNITS_AMBIGUOUS : UNITS_OK; }

 private:
  bool after_ = false;
};

// One word or number as written, with its exponent (negative below a
// solidus) and the term it is read by.
struct Occurrence {
  const char* word;           // the word's first byte; null for a number
  std::size_t length;
  double number;              // a number's value
  int32_t exponent;
  int32_t span;               // the unit expression it belongs to
  int32_t term;
  bool power;                 // written with a power or glued digits
};

constexpr int32_t OCCURRENCE_LIMIT = COMPOUND_WORD_COUNT_LIMIT * 2;
// The longest number a unit text takes, in bytes.
constexpr std::size_t NUMBER_LIMIT = 40;

// The grammar, in EBNF (ws: optional whitespace, space: at least one
// whitespace character; '.' and, in a unit text, '-' are products only
// glued between two words):
//   text        = ws [ expression ] ws ;
//   expression  = ( "1" | product ) { ws "/" ws divisor } ;
//   divisor     = factor | number ;          (no product may follow it)
//   product     = factor { ( ws sign ws | space | "." | "-" ) factor } ;
//   sign        = "*" | "·" | "⋅" ;
//   factor      = word [ power ] | "(" ws product ws ")" ;
//   power       = ( "^" | "**" ) [ "+" | "-" | "−" ] digits
//               | [ "⁻" | "⁺" ] superscript { superscript }
//               | digits | "-" digits ;      (the last two glued to a word)
// A number stands only below a solidus, also inside its parentheses
// ("inH2O/(100 ft)"); "1" alone above it ("1/s"). A group takes no power
// and no group inside it. (A unit expression inside a quantity has a
// grammar of its own: QuantityUnitScanner, below.)
class Parser {
 public:
  Parser(const char* text, std::size_t length, Occurrence* occurrences, int32_t limit)
      : p_(text), end_(text + length), occurrences_(occurrences), limit_(limit) {}

  // Reads the whole text; the code is UNITS_OK or the first refusal.
  void run() {
    skipSpaces();
    if (p_ == end_) return;
    if (*p_ == '1' && oneStandsAlone()) {
      ++p_;
      const char* after = p_;
      skipSpaces();
      if (p_ == end_) return;
      if (*p_ != '/') return fail(UNITS_NOT_A_UNIT);
      p_ = after;
      if (!divisors(true)) return;
    } else {
      if (!startsFactor(p_)) return fail(UNITS_NOT_A_UNIT);
      if (!product(1, false, false)) return;
      if (!divisors(false)) return;
    }
    skipSpaces();
    if (p_ != end_) fail(UNITS_NOT_A_UNIT);
  }

  int32_t code() const { return code_; }
  int32_t count() const { return count_; }

 private:
  void fail(int32_t code) {
    if (code_ == UNITS_OK) code_ = code;
  }

  void skipSpaces() {
    while (std::size_t n = spaceLength(p_, end_)) p_ += n;
  }

  const char* spacesFrom(const char* q) const {
    while (std::size_t n = spaceLength(q, end_)) q += n;
    return q;
  }

  // "1" as the whole numerator: followed by the end, whitespace or '/'.
  bool oneStandsAlone() const {
    const char* q = p_ + 1;
    return q == end_ || spaceLength(q, end_) != 0 || *q == '/';
  }

  bool startsFactor(const char* q) const {
    if (q >= end_) return false;
    if (*q == '(') return true;
    if (isDigit(*q)) return true;
    return startsWord(q, end_);
  }

  // Zero or more "/ divisor" after the numerator, with no product after
  // them (SolidusRule). afterOne: the numerator was "1", so one is needed.
  bool divisors(bool afterOne) {
    bool any = false;
    SolidusRule rule;
    while (true) {
      const char* save = p_;
      skipSpaces();
      if (p_ >= end_ || *p_ != '/') {
        p_ = save;
        break;
      }
      ++p_;
      skipSpaces();
      if (!startsFactor(p_)) {
        fail(UNITS_NOT_A_UNIT);
        return false;
      }
      if (!factor(-1, false, true)) return false;
      any = true;
      rule.solidus();
      const char* next = nullptr;
      if (productOperator(&next)) {
        fail(rule.product());
        return false;
      }
    }
    if (afterOne && !any) {
      fail(UNITS_NOT_A_UNIT);
      return false;
    }
    return true;
  }

  // A product operator at p_: true, with next where the factor after it
  // begins (a product sign with no factor after it is refused where that
  // factor is read).
  bool productOperator(const char** next) {
    const char* q = p_;
    if (lastWasWord_ && q < end_ && q + 1 < end_ && startsWord(q + 1, end_) &&
        (*q == '.' || *q == '-')) {
      *next = q + 1;
      return true;
    }
    const char* s = spacesFrom(q);
    if (const std::size_t n = productSignLength(s, end_)) {
      *next = spacesFrom(s + n);
      return true;
    }
    if (s != q && startsFactor(s)) {
      *next = s;
      return true;
    }
    return false;
  }

  bool product(int32_t sign, bool inGroup, bool allowNumber) {
    if (!factor(sign, inGroup, allowNumber)) return false;
    const char* next = nullptr;
    while (productOperator(&next)) {
      p_ = next;
      if (!factor(sign, inGroup, allowNumber)) return false;
    }
    return true;
  }

  bool powerFollows() const {
    int32_t digit = 0;
    return p_ < end_ && (*p_ == '^' || startsWith(p_, end_, "**") || superscriptLength(p_, end_, &digit) != 0);
  }

  bool factor(int32_t sign, bool inGroup, bool allowNumber) {
    lastWasWord_ = false;
    if (p_ >= end_) {
      fail(UNITS_NOT_A_UNIT);
      return false;
    }
    if (*p_ == '(') {
      if (inGroup) {
        fail(UNITS_NOT_A_UNIT);
        return false;
      }
      ++p_;
      skipSpaces();
      if (!startsFactor(p_)) {
        fail(UNITS_NOT_A_UNIT);
        return false;
      }
      if (!product(sign, true, allowNumber)) return false;
      skipSpaces();
      if (p_ >= end_ || *p_ != ')') {
        fail(UNITS_NOT_A_UNIT);
        return false;
      }
      ++p_;
      lastWasWord_ = false;
      if (powerFollows()) {
        fail(UNITS_NOT_A_UNIT);
        return false;
      }
      return true;
    }
    if (isDigit(*p_)) return number(sign, allowNumber);
    if (!startsWord(p_, end_)) {
      fail(UNITS_NOT_A_UNIT);
      return false;
    }
    return word(sign);
  }

  bool number(int32_t sign, bool allowNumber) {
    if (sign > 0 || !allowNumber) {
      fail(UNITS_NOT_A_UNIT);
      return false;
    }
    const char* s = p_;
    while (p_ < end_ && isDigit(*p_)) ++p_;
    if (p_ + 1 < end_ && *p_ == '.' && isDigit(p_[1])) {
      ++p_;
      while (p_ < end_ && isDigit(*p_)) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      const char* q = p_ + 1;
      if (q < end_ && (*q == '+' || *q == '-')) ++q;
      if (q < end_ && isDigit(*q)) {
        p_ = q;
        while (p_ < end_ && isDigit(*p_)) ++p_;
      }
    }
    double value = 0.0;
    const std::size_t n = static_cast<std::size_t>(p_ - s);
    if (n > NUMBER_LIMIT || isWordByte(p_, end_) || powerFollows() || (p_ < end_ && *p_ == '.')) {
      fail(UNITS_NOT_A_UNIT);
      return false;
    }
    const std::from_chars_result r = std::from_chars(s, p_, value);
    if (r.ec != std::errc() || r.ptr != p_) {
      fail(r.ec == std::errc::result_out_of_range ? UNITS_OUT_OF_RANGE : UNITS_NOT_A_UNIT);
      return false;
    }
    if (!(value > 0.0)) {
      fail(UNITS_NOT_A_UNIT);
      return false;
    }
    return record(nullptr, 0, value, sign, false);
  }

  // digits at p_ (at least one) as an exponent magnitude, capped far above
  // the limit so that a long run cannot overflow.
  int32_t digits() {
    int32_t value = 0;
    while (p_ < end_ && isDigit(*p_)) {
      if (value < 1000) value = value * 10 + (*p_ - '0');
      ++p_;
    }
    return value;
  }

  // "sq" or "cu", whitespace, then a word that reads as a length with
  // nothing glued to it: 2 or 3, with next at that word; 0 for any other
  // text ("cu" alone, or before a word of another kind, is the cup).
  int32_t squareOrCube(const char** next) const {
    if (end_ - p_ < 3) return 0;
    const int32_t power = startsWith(p_, end_, "sq") ? 2 : startsWith(p_, end_, "cu") ? 3 : 0;
    if (power == 0 || spaceLength(p_ + 2, end_) == 0) return 0;
    const char* q = spacesFrom(p_ + 2);
    if (!startsWord(q, end_)) return 0;
    const char* e = q;
    while (isWordByte(e, end_)) ++e;
    int32_t digit = 0;
    if (isDigit(e[-1]) || (e < end_ && (*e == '^' || startsWith(e, end_, "**"))) ||
        superscriptLength(e, end_, &digit) != 0 || !readsAsLength(q, static_cast<std::size_t>(e - q)))
      return 0;
    *next = q;
    return power;
  }

  bool word(int32_t sign) {
    // "sq ft" and "cu in": the square and the cube of the length after them.
    const char* lengthWord = nullptr;
    if (const int32_t power = squareOrCube(&lengthWord)) {
      p_ = lengthWord;
      while (isWordByte(p_, end_)) ++p_;
      lastWasWord_ = true;
      return record(lengthWord, static_cast<std::size_t>(p_ - lengthWord), 0.0, sign * power, true);
    }
    const char* s = p_;
    int32_t exponent = 1;
    bool power = false;
    while (isWordByte(p_, end_)) ++p_;
    const char* wordEnd = p_;
    while (wordEnd > s + 1 && isDigit(wordEnd[-1])) --wordEnd;
    if (wordEnd != p_) {
      const char* save = p_;
      p_ = wordEnd;
      exponent = digits();
      p_ = save;
      power = true;
    } else if (p_ + 1 < end_ && *p_ == '-' && isDigit(p_[1])) {
      ++p_;
      exponent = -digits();
      power = true;
    }
    lastWasWord_ = true;
    return finishWord(s, wordEnd, exponent, power, sign);
  }

  // An explicit power after the word, then the occurrence.
  bool finishWord(const char* s, const char* wordEnd, int32_t exponent, bool power, int32_t sign) {
    if (powerFollows()) {
      if (power || !explicitPower(&exponent)) {
        fail(UNITS_NOT_A_UNIT);
        return false;
      }
      power = true;
    }
    if (exponent == 0 || exponent > COMPOUND_EXPONENT_LIMIT || exponent < -COMPOUND_EXPONENT_LIMIT) {
      fail(UNITS_NOT_A_UNIT);
      return false;
    }
    return record(s, static_cast<std::size_t>(wordEnd - s), 0.0, sign * exponent, power);
  }

  // The power at p_: "^" or "**" with an optional sign and digits, or
  // superscripts after an optional superscript sign; nothing of a word or
  // another power may follow it. False where it is written wrongly.
  bool explicitPower(int32_t* exponent) {
    bool negative = false;
    if (*p_ == '^' || *p_ == '*') {
      p_ += *p_ == '^' ? 1 : 2;
      if (p_ < end_ && (*p_ == '-' || *p_ == '+')) {
        negative = *p_++ == '-';
      } else if (startsWith(p_, end_, MINUS_SIGN)) {
        negative = true;
        p_ += 3;
      }
      if (p_ >= end_ || !isDigit(*p_)) return false;
      *exponent = digits();
    } else {
      if (startsWith(p_, end_, SUPERSCRIPT_MINUS)) {
        negative = true;
        p_ += 3;
      } else if (startsWith(p_, end_, SUPERSCRIPT_PLUS)) {
        p_ += 3;
      }
      *exponent = 0;
      std::size_t n = 0;
      int32_t digit = superscriptDigit(p_, end_, &n);
      if (digit < 0) return false;
      while (digit >= 0) {
        if (*exponent < 1000) *exponent = *exponent * 10 + digit;
        p_ += n;
        digit = superscriptDigit(p_, end_, &n);
      }
    }
    if (negative) *exponent = -*exponent;
    return !isWordByte(p_, end_) && !powerFollows();
  }

  bool record(const char* word, std::size_t length, double number, int32_t exponent, bool power) {
    if (count_ >= limit_) {
      fail(UNITS_NOT_A_UNIT);
      return false;
    }
    occurrences_[count_++] = Occurrence{word, length, number, exponent, 0, -1, power};
    return true;
  }

  const char* p_;
  const char* end_;
  Occurrence* occurrences_;
  int32_t limit_;
  int32_t count_ = 0;
  int32_t code_ = UNITS_OK;
  bool lastWasWord_ = false;
};

// ---------------------------------------------------------------------------
// Unit expressions inside a quantity

// The grammar of a unit expression inside a quantity's text, over the
// tokens of units/tokens.h (whitespace may stand between any two tokens,
// and is itself a product sign between two words):
//   unit         = unit product , { "/" , ( unit power | "(" , unit product , ")" ) } ;
//   unit product = unit power , { ( "*" | "·" | "⋅" | "." | space ) , unit power } ;
//   unit power   = word , [ exponent ] ;
// An operator or space continues the expression only where a word follows
// it (after "/", also "(" and a word); anything else ends the expression
// and belongs to the quantity ("m / 3 s", "5 ft 6 in", "m-1": a hyphen is
// always a minus). A product after a solidus without parentheses ("W/m*K",
// "W/m K") is refused as ambiguous (SolidusRule).
//
// A word alone, to the first power, reads as parseUnits reads it. Beyond
// that, the expression reads as the unit text of its bytes does (Parser):
// a word with a byte no unit text's word has (ASCII punctuation but '_'
// and '%': "in.", "m#"), with digits between letters that no symbol holds,
// or with whitespace before its power ("m ^2"), and × or ÷ between two
// words, make it no unit (UNITS_NOT_A_UNIT); digits that end a word ("X2",
// a word read whole as a unit) are its exponent; "sq" or "cu" and
// whitespace before a length square or cube it.
class QuantityUnitScanner {
 public:
  // One word as written: its bytes, its power and the side it stands on.
  struct Word {
    const char* begin;
    const char* end;
    int32_t exponent;         // the power written after it, 1 for none
    bool power;               // a power is written
    bool powerApart;          // whitespace stands between the word and its power
    bool afterSpace;          // whitespace alone joins it to the word before
    int32_t sign;             // -1 below a solidus
  };

  // Reads from current, a WORD, which it leaves at the token after the
  // expression, or at the one the reading stopped at.
  QuantityUnitScanner(Token& current, const char*& end, const TokenRules& rules)
      : current_(current), end_(end), rules_(rules) {}

  // unit = unit product , { "/" , ( unit power | "(" , unit product , ")" ) }
  // UNITS_OK, or the refusal, with the current token where it stopped.
  [[gnu::always_inline]] int32_t unit() {
    begin_ = current_.begin;
    int32_t code = power(1, false);
    SolidusRule rule;
    while (code == UNITS_OK) {
      if (const bool times = productSign(); times || spacedWord()) {
        if (const int32_t refused = rule.product()) return refused;
        if (times) advance();
        code = power(1, !times);
      } else if (current_.kind == Tok::DIVIDE && wordFollows()) {
        if (*current_.begin != '/') signOfQuantities_ = true;
        advance();
        code = current_.kind == Tok::OPEN ? group() : power(-1, false);
        rule.solidus();
      } else {
        break;
      }
    }
    return code;
  }

  // Where the expression ends: after its last word, power or ')'.
  const char* end() const { return extent_; }
  const char* begin() const { return begin_; }
  int32_t wordCount() const { return count_; }
  const Word& word(int32_t i) const { return words_[i]; }
  // × or ÷ stands between two of its words.
  bool signOfQuantities() const { return signOfQuantities_; }

 private:
  // "(" , unit product , ")" after a solidus.
  int32_t group() {
    advance();
    int32_t code = power(-1, false);
    while (code == UNITS_OK) {
      const bool times = productSign();
      if (!times && !spacedWord()) break;
      if (times) advance();
      code = power(-1, !times);
    }
    if (code != UNITS_OK) return code;
    if (current_.kind != Tok::CLOSE) return UNITS_NOT_A_UNIT;
    extent_ = current_.end;
    advance();
    return UNITS_OK;
  }

  // unit power = word , [ exponent ]
  int32_t power(int32_t sign, bool afterSpace) {
    if (current_.kind != Tok::WORD || count_ == COMPOUND_WORD_COUNT_LIMIT) return UNITS_NOT_A_UNIT;
    Word& w = words_[count_];
    w = Word{current_.begin, current_.end, 1, false, false, afterSpace, sign};
    extent_ = current_.end;
    advance();
    if (current_.kind == Tok::POWER) {
      w.exponent = current_.exponent;
      w.power = true;
      w.powerApart = current_.spaced;
      extent_ = current_.end;
      advance();
      if (w.exponent == 0 || w.exponent > COMPOUND_EXPONENT_LIMIT || w.exponent < -COMPOUND_EXPONENT_LIMIT)
        return UNITS_NOT_A_UNIT;
    }
    ++count_;
    return UNITS_OK;
  }

  // A product sign with a word after it.
  bool productSign() {
    if ((current_.kind != Tok::TIMES && current_.kind != Tok::DOT) || !wordFollows()) return false;
    if (current_.kind == Tok::TIMES && *current_.begin != '*') signOfQuantities_ = true;
    return true;
  }

  bool spacedWord() const { return current_.kind == Tok::WORD && current_.spaced; }

  // Whether the token after the current one (an operator) begins a word,
  // or, after a solidus, is a parenthesis with a word inside.
  bool wordFollows() {
    const Token& t = peek(0);
    if (t.kind == Tok::WORD) return true;
    return current_.kind == Tok::DIVIDE && t.kind == Tok::OPEN && peek(1).kind == Tok::WORD;
  }

  // The token after the current one (i 0) or the one after that (i 1),
  // each read once.
  const Token& peek(int32_t i) {
    if (aheadCount_ == 0) {
      lexAfter(&ahead_[0], current_, end_, rules_);
      aheadCount_ = 1;
    }
    if (i == 1 && aheadCount_ == 1) {
      lexAfter(&ahead_[1], ahead_[0], end_, rules_);
      aheadCount_ = 2;
    }
    return ahead_[i];
  }

  void advance() {
    if (aheadCount_ == 0) {
      lexAfter(&current_, current_, end_, rules_);
      return;
    }
    current_ = ahead_[0];
    ahead_[0] = ahead_[1];
    --aheadCount_;
  }

  Token& current_;
  const char*& end_;
  const TokenRules& rules_;
  Token ahead_[2];
  int32_t aheadCount_ = 0;
  const char* begin_ = nullptr;
  const char* extent_ = nullptr;
  bool signOfQuantities_ = false;
  int32_t count_ = 0;
  Word words_[COMPOUND_WORD_COUNT_LIMIT];
};

// The bytes a word of a unit text has: ASCII letters, digits, '_' and '%',
// and the UTF-8 characters a quantity's word has (units/tokens.h).
bool unitTextBytes(const char* begin, const char* end) {
  for (const char* q = begin; q != end; ++q)
    if (static_cast<unsigned char>(*q) < 0x80 && !isUnitWordAscii(*q)) return false;
  return true;
}

// The occurrence of one scanned word as a unit text reads it: digits that
// end it are its exponent, digits between letters only where a symbol holds
// them. False where a unit text does not read it so.
bool wordOccurrence(const QuantityUnitScanner::Word& w, Occurrence* out) {
  if (w.powerApart || !unitTextBytes(w.begin, w.end)) return false;
  const char* wordEnd = w.end;
  int32_t exponent = w.exponent;
  bool power = w.power;
  for (const char* q = w.begin; q != w.end; ++q) {
    if (!isDigit(*q)) continue;
    const char* d = q;
    while (d != w.end && isDigit(*d)) ++d;
    if (d != w.end) {
      if (!digitInsideSymbol(w.begin, q, w.end)) return false;
      q = d - 1;
      continue;
    }
    // Digits at the end: the exponent, which no other power may follow.
    if (w.power) return false;
    wordEnd = q;
    exponent = 0;
    for (const char* r = q; r != d; ++r) exponent = std::min(exponent * 10 + (*r - '0'), 1000);
    if (exponent == 0 || exponent > COMPOUND_EXPONENT_LIMIT) return false;
    power = true;
    break;
  }
  *out = Occurrence{w.begin, static_cast<std::size_t>(wordEnd - w.begin), 0.0, w.sign * exponent, 0, -1, power};
  return true;
}

// The occurrences of a scanned expression, at most limit, as a unit text
// of its bytes has them ("sq ft" one, ft squared): UNITS_OK, or
// UNITS_NOT_A_UNIT where a unit text does not read it.
int32_t scannedOccurrences(const QuantityUnitScanner& scanner, Occurrence* occurrences, int32_t limit,
                           int32_t* count) {
  *count = 0;
  if (scanner.signOfQuantities()) return UNITS_NOT_A_UNIT;
  for (int32_t i = 0; i < scanner.wordCount(); ++i) {
    if (*count == limit) return UNITS_NOT_A_UNIT;
    const QuantityUnitScanner::Word& w = scanner.word(i);
    const std::size_t n = static_cast<std::size_t>(w.end - w.begin);
    const int32_t square = n == 2 && !w.power && i + 1 < scanner.wordCount()
                               ? (startsWith(w.begin, w.end, "sq") ? 2 : startsWith(w.begin, w.end, "cu") ? 3 : 0)
                               : 0;
    if (square != 0) {
      const QuantityUnitScanner::Word& length = scanner.word(i + 1);
      if (length.afterSpace && !length.power && !isDigit(length.end[-1]) && unitTextBytes(length.begin, length.end) &&
          readsAsLength(length.begin, static_cast<std::size_t>(length.end - length.begin))) {
        occurrences[(*count)++] = Occurrence{length.begin, static_cast<std::size_t>(length.end - length.begin), 0.0,
                                             w.sign * square, 0, -1, true};
        ++i;
        continue;
      }
    }
    if (!wordOccurrence(w, &occurrences[*count])) return UNITS_NOT_A_UNIT;
    ++*count;
  }
  return UNITS_OK;
}

// ---------------------------------------------------------------------------
// Readings of a word

// One way to read a word: a prefixed unit of the catalogue, or an alias.
// Packed to 8 bytes: a term holds a reading for every dimension, and the
// terms of an expression are read on the stack.
struct Reading {
  int16_t prefix;
  int16_t unit;               // 0 for an alias
  int16_t alias;              // aliasTable row, 0 for a unit
  uint8_t rank;               // the dimension's rank; after every one for the spellings and aliases
  uint8_t prefixes;           // 1 with a prefix, else 0
};
static_assert(PREFIX_COUNT <= INT16_MAX && EXACT_UNIT_ROW_LIMIT <= INT16_MAX && ALIAS_COUNT <= INT16_MAX,
              "a reading's rows beyond its 16 bits");
static_assert(DIMENSION_RANK_LIMIT + 2 <= UINT8_MAX, "a reading's rank beyond its 8 bits");

constexpr int32_t READING_LIMIT = DIMENSION_RANK_LIMIT + 1;

// A distinct word on one side of one unit expression, with every reading it
// has and the sum of its occurrences' exponents.
struct Term {
  const char* word;
  std::size_t length;
  int32_t span;
  int32_t exponent;
  bool delta;                 // written after "delta_" or Δ: a temperature difference
  bool putOff;                // readings with a prefix not read yet (readTerm)
  int32_t readingCount;
  Reading readings[READING_LIMIT];
  int32_t chosen;
};

constexpr int32_t TERM_LIMIT = 4 * COMPOUND_FACTOR_LIMIT;

// New spellings read where no symbol or name of the catalogue reads, with
// an optional prefix as a symbol would take.
struct NewSpelling {
  int32_t unit;
  char text[4];
};
// From the unit lines of units/rows.h: L (liter), BTU (InternationalTableBtu).
#define MENSURO_NEW_SPELLING(symbol, longName, siExpression, factor, offset, dimensions, displayName, utf8, utf8Row, \
                             spelling, spellingRow, compoundSpelling, ...)                                         \
  {mensuro::detail::UNIT_##symbol, compoundSpelling},
constexpr NewSpelling spellingsOfEveryUnit[] = {MENSURO_UNIT_ROWS(MENSURO_NEW_SPELLING)};
#undef MENSURO_NEW_SPELLING
constexpr int32_t NEW_SPELLING_COUNT = [] {
  int32_t n = 0;
  for (const NewSpelling& spelling : spellingsOfEveryUnit) n += spelling.text[0] != '\0';
  return n;
}();
constexpr std::array<NewSpelling, NEW_SPELLING_COUNT> newSpellings = [] {
  std::array<NewSpelling, NEW_SPELLING_COUNT> spellings{};
  int32_t n = 0;
  for (const NewSpelling& spelling : spellingsOfEveryUnit)
    if (spelling.text[0] != '\0') spellings[n++] = spelling;
  return spellings;
}();

// The prefix exactly the n bytes at text spell (a symbol, µ or μ), 0 for none.
int32_t prefixSpelledAs(const char* text, std::size_t n) {
  if (n == 1)
    for (int32_t prefix = 1; prefix < PREFIX_COUNT; ++prefix)
      if (prefixTable[prefix].symbol[0] == text[0]) return prefix;
  for (const PrefixSpelling& spelling : prefixSpellingTable)
    if (std::strlen(spelling.text) == n && std::memcmp(spelling.text, text, n) == 0) return spelling.id;
  return 0;
}

// The text as a name with an optional prefix before it: the prefix, or 0
// with *matched false.
int32_t prefixBefore(const char* text, std::size_t n, const char* name, bool* matched) {
  const std::size_t length = std::strlen(name);
  *matched = false;
  if (n < length || std::memcmp(text + n - length, name, length) != 0) return 0;
  if (n == length) {
    *matched = true;
    return 0;
  }
  const int32_t prefix = prefixSpelledAs(text, n - length);
  *matched = prefix != 0;
  return prefix;
}

DimensionVector aliasDimension(int32_t alias) {
  CompoundUnit c{};
  c.count = aliasTable[alias].count;
  for (int32_t i = 0; i < c.count; ++i) c.factors[i] = aliasTable[alias].factors[i];
  return dimensionOfCompound(c);
}

void addReading(Term* term, int32_t prefix, int32_t unit, int32_t alias, int32_t rank) {
  if (term->readingCount >= READING_LIMIT) return;
  for (int32_t i = 0; i < term->readingCount; ++i)
    if (term->readings[i].rank == rank) return;
  Reading& r = term->readings[term->readingCount++];
  r = Reading{static_cast<int16_t>(prefix), static_cast<int16_t>(unit), static_cast<int16_t>(alias),
              static_cast<uint8_t>(rank), static_cast<uint8_t>(prefix != 0 ? 1 : 0)};
}

DimensionVector dimensionOf(const Reading& r) {
  return r.unit != 0 ? unitRow(r.unit).dimensions : aliasDimension(r.alias);
}

bool hasReadingWithoutPrefix(const Term& term) {
  for (int32_t i = 0; i < term.readingCount; ++i)
    if (term.readings[i].prefixes == 0) return true;
  return false;
}

// The word without "delta_" or Δ before it, which makes the term a
// difference of temperatures.
void stripDelta(Term* term, const char** word, std::size_t* n) {
  term->delta = false;
  if (startsWith(*word, *word + *n, "delta_")) {
    *word += 6;
    *n -= 6;
    term->delta = true;
  } else if (startsWith(*word, *word + *n, GREEK_CAPITAL_DELTA)) {
    *word += 2;
    *n -= 2;
    term->delta = true;
  }
}

// Where no symbol or name reads the word: a new spelling (L, BTU) with an
// optional prefix, or else the first alias with one a prefixable alias may
// take ("kWh").
void readSpellingOrAlias(Term* term, const char* word, std::size_t n) {
  for (const NewSpelling& spelling : newSpellings) {
    bool matched = false;
    const int32_t prefix = prefixBefore(word, n, spelling.text, &matched);
    if (matched) addReading(term, prefix, spelling.unit, 0, dimensionClasses.rankOf[spelling.unit]);
  }
  if (term->readingCount != 0) return;
  for (int32_t alias = 1; alias < ALIAS_COUNT; ++alias) {
    bool matched = false;
    const int32_t prefix = prefixBefore(word, n, aliasTable[alias].symbol, &matched);
    if (matched && (prefix == 0 || aliasTable[alias].prefixable)) {
      addReading(term, prefix, 0, alias, DIMENSION_RANK_LIMIT);
      return;
    }
  }
}

// Only the readings of an offset unit: a difference of temperatures.
void keepOffsetReadings(Term* term) {
  int32_t kept = 0;
  for (int32_t i = 0; i < term->readingCount; ++i)
    if (term->readings[i].unit != 0 && hasOffset(term->readings[i].unit))
      term->readings[kept++] = term->readings[i];
  term->readingCount = kept;
}

// The readings sorted by rank: insertion sort over a few rows.
void sortByRank(Term* term) {
  for (int32_t i = 1; i < term->readingCount; ++i)
    for (int32_t j = i; j > 0 && term->readings[j].rank < term->readings[j - 1].rank; --j) {
      const Reading r = term->readings[j];
      term->readings[j] = term->readings[j - 1];
      term->readings[j - 1] = r;
    }
}

// Every reading of the term's word, sorted by dimension rank. With full
// false, readings with a prefix whose matches cost the most may be put off
// (Term::putOff) where the word has a reading without one: the choice of
// readings takes none with a prefix for such a word unless the fewest
// prefixes it can do with are more, and reads the word in full first.
void readTerm(Term* term, bool full) {
  term->readingCount = 0;
  term->putOff = false;
  const char* word = term->word;
  std::size_t n = term->length;
  stripDelta(term, &word, &n);
  // Before unitsInit every word is refused, the new spellings and aliases
  // too, as parseUnits refuses every text.
  if (!unitsReadable() || n == 0 || n > COMPOUND_WORD_LIMIT) return;
  if (std::memchr(word, '\0', n) != nullptr) return;  // a NUL inside is no word
  // An alias's own text reads as the alias, before any symbol reading.
  if (const int32_t alias = mensuro::detail::aliasNamed(word, n)) {
    if (!term->delta) addReading(term, 0, 0, alias, DIMENSION_RANK_LIMIT);
    return;
  }

  // What a unit field of each dimension reads the word as, all dimensions
  // in one pass, in rank order.
  UnitSpec readings[DIMENSION_RANK_LIMIT];
  uint64_t putOff = 0;
  for (uint64_t read = parseUnitsByDimension(word, n, readings, full ? nullptr : &putOff); read != 0;
       read &= read - 1) {
    const int32_t rank = __builtin_ctzll(read);
    addReading(term, readings[rank].prefix, readings[rank].unit, 0, rank);
  }
  if (putOff != 0 && !hasReadingWithoutPrefix(*term)) return readTerm(term, true);
  if (term->readingCount == 0) readSpellingOrAlias(term, word, n);
  if (term->delta) {
    keepOffsetReadings(term);
    if (putOff != 0 && !hasReadingWithoutPrefix(*term)) return readTerm(term, true);
  }
  term->putOff = putOff != 0;
  sortByRank(term);
}

// ---------------------------------------------------------------------------
// The choice of readings

// The most steps one choice takes: a text built to have many readings is
// refused after them rather than searched for long.
constexpr int32_t SEARCH_STEP_LIMIT = 1 << 16;

struct Search {
  Term* terms;
  int32_t count;
  const DimensionVector* required;  // null for any
  int32_t minimumAfter[TERM_LIMIT + 1];
  int32_t steps;
};

// Depth first over the terms in written order and each term's readings in
// rank order, with at most budget prefixes: the first combination found is
// the earliest word by word among those with at most budget prefixes.
bool choose(Search& s, int32_t i, int32_t budget, DimensionVector sum) {
  if (++s.steps > SEARCH_STEP_LIMIT) return false;
  if (i == s.count) return s.required == nullptr || sameSlots(sum, *s.required);
  Term& term = s.terms[i];
  for (int32_t k = 0; k < term.readingCount; ++k) {
    const Reading& r = term.readings[k];
    if (r.prefixes + s.minimumAfter[i + 1] > budget) continue;
    DimensionVector next = sum;
    const DimensionVector dimension = dimensionOf(r);
    for (int32_t slot = 0; slot < DIMENSION_SLOTS; ++slot) next[slot] += term.exponent * dimension[slot];
    term.chosen = k;
    if (choose(s, i + 1, budget - r.prefixes, next)) return true;
    if (s.steps > SEARCH_STEP_LIMIT) return false;
  }
  return false;
}

// The fewest prefixes first, then the earliest dimensions word by word.
// UNITS_OK with each term's chosen reading set, or the refusal.
int32_t chooseReadings(Term* terms, int32_t count, const DimensionVector* required) {
  Search s{terms, count, required, {}, 0};
  for (int32_t i = count - 1; i >= 0; --i) {
    int32_t fewest = 1;
    for (int32_t k = 0; k < terms[i].readingCount; ++k)
      if (terms[i].readings[k].prefixes < fewest) fewest = terms[i].readings[k].prefixes;
    s.minimumAfter[i] = s.minimumAfter[i + 1] + fewest;
  }
  for (int32_t budget = s.minimumAfter[0]; budget <= count; ++budget) {
    if (choose(s, 0, budget, DimensionVector{})) return UNITS_OK;
    if (s.steps > SEARCH_STEP_LIMIT) return UNITS_NOT_A_UNIT;
    // Past the fewest prefixes, a word with a reading without one can take
    // one with a prefix: every word is read in full now. The fewest stay.
    for (int32_t i = 0; i < count; ++i)
      if (terms[i].putOff) readTerm(&terms[i], true);
  }
  return UNITS_INCOMPATIBLE;
}

// ---------------------------------------------------------------------------
// Building a compound

CompoundUnit pureNumber() { return compoundOf(0, 0); }

bool samePrefixedUnit(const UnitFactor& f, int32_t prefix, int32_t unit) {
  return f.unit == unit && prefixTable[f.prefix].factor == prefixTable[prefix].factor;
}

// Adds a factor as written: a repeat on the same side adds its exponent, a
// repeat on the other side, a second number or one above the solidus, a
// seventh factor or an exponent beyond the limit are refused.
int32_t addFactor(CompoundUnit* c, int32_t prefix, int32_t unit, int32_t exponent, double number) {
  if (unit == 0) {
    if (exponent != -1) return UNITS_NOT_A_UNIT;
    for (int32_t i = 0; i < c->count; ++i)
      if (c->factors[i].unit == 0) return UNITS_NOT_A_UNIT;
    if (c->count >= COMPOUND_FACTOR_LIMIT) return UNITS_NOT_A_UNIT;
    c->factors[c->count++] = UnitFactor{0, 0, -1};
    c->number = number;
    return UNITS_OK;
  }
  for (int32_t i = 0; i < c->count; ++i) {
    UnitFactor& f = c->factors[i];
    if (!samePrefixedUnit(f, prefix, unit)) continue;
    if ((f.exponent > 0) != (exponent > 0)) return UNITS_NOT_A_UNIT;
    f.exponent += exponent;
    if (f.exponent > COMPOUND_EXPONENT_LIMIT || f.exponent < -COMPOUND_EXPONENT_LIMIT) return UNITS_NOT_A_UNIT;
    return UNITS_OK;
  }
  if (c->count >= COMPOUND_FACTOR_LIMIT || exponent > COMPOUND_EXPONENT_LIMIT ||
      exponent < -COMPOUND_EXPONENT_LIMIT)
    return UNITS_NOT_A_UNIT;
  c->factors[c->count++] = UnitFactor{prefix, unit, exponent};
  return UNITS_OK;
}

// The compound of one span from its occurrences and their terms' readings.
int32_t buildSpan(const Occurrence* occurrences, int32_t count, int32_t span, const Term* terms,
                  CompoundUnit* out) {
  CompoundUnit c = pureNumber();
  int32_t written = 0;
  const Occurrence* only = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    const Occurrence& o = occurrences[i];
    if (o.span != span) continue;
    ++written;
    only = &o;
    int32_t code = UNITS_OK;
    if (o.word == nullptr) {
      code = addFactor(&c, 0, 0, o.exponent, o.number);
    } else {
      const Reading& r = terms[o.term].readings[terms[o.term].chosen];
      if (r.alias == 0) {
        code = addFactor(&c, r.prefix, r.unit, o.exponent, 1.0);
      } else {
        const UnitAlias& a = aliasTable[r.alias];
        for (int32_t k = 0; k < a.count && code == UNITS_OK; ++k) {
          const UnitFactor& f = a.factors[k];
          code = addFactor(&c, k == 0 && r.prefix != 0 ? r.prefix : f.prefix, f.unit, f.exponent * o.exponent, a.number);
        }
      }
    }
    if (code != UNITS_OK) return code;
  }
  // Positive exponents first, each side in the order written.
  CompoundUnit sorted = c;
  int32_t n = 0;
  for (int32_t i = 0; i < c.count; ++i)
    if (c.factors[i].exponent > 0) sorted.factors[n++] = c.factors[i];
  for (int32_t i = 0; i < c.count; ++i)
    if (c.factors[i].exponent < 0) sorted.factors[n++] = c.factors[i];
  // One word alone, to the first power: an alias writes back as itself, and
  // an offset unit after delta_ or Δ is a difference.
  if (written == 1 && only->word != nullptr && !only->power && only->exponent == 1) {
    const Term& t = terms[only->term];
    const Reading& r = t.readings[t.chosen];
    if (r.alias != 0) sorted.alias = r.alias;
    if (t.delta) sorted.flags = COMPOUND_INTERVAL;
  }
  if (!std::isnormal(compoundFactor(sorted))) return UNITS_OUT_OF_RANGE;
  *out = sorted;
  return UNITS_OK;
}

// Terms from the occurrences: one per distinct word on each side of each
// span. A word on both sides of one span is refused ("m*s/s").
int32_t makeTerms(Occurrence* occurrences, int32_t count, Term* terms, int32_t* termCount) {
  *termCount = 0;
  for (int32_t i = 0; i < count; ++i) {
    Occurrence& o = occurrences[i];
    if (o.word == nullptr) continue;
    int32_t found = -1;
    for (int32_t t = 0; t < *termCount; ++t) {
      const Term& term = terms[t];
      if (term.span != o.span || term.length != o.length || std::memcmp(term.word, o.word, o.length) != 0)
        continue;
      if ((term.exponent > 0) != (o.exponent > 0)) return UNITS_NOT_A_UNIT;
      found = t;
    }
    if (found < 0) {
      if (*termCount >= TERM_LIMIT) return UNITS_NOT_A_UNIT;
      found = (*termCount)++;
      Term& term = terms[found];
      term.word = o.word;
      term.length = o.length;
      term.span = o.span;
      term.exponent = 0;
      term.chosen = 0;
      term.readingCount = 0;
    }
    terms[found].exponent += o.exponent;
    o.term = found;
  }
  return UNITS_OK;
}

DimensionVector requiredDimension(const CompoundUnit& required) {
  DimensionVector d = dimensionOfCompound(required);
  d[DIMENSION_SLOTS - 1] = 0;
  return d;
}

// Reads the occurrences of count spans together; out[span] for each.
int32_t readOccurrences(Occurrence* occurrences, int32_t occurrenceCount, int32_t spanCount,
                        const int32_t* signs, const CompoundUnit* required, CompoundUnit* out) {
  Term terms[TERM_LIMIT];
  int32_t termCount = 0;
  int32_t code = makeTerms(occurrences, occurrenceCount, terms, &termCount);
  if (code != UNITS_OK) return code;
  for (int32_t t = 0; t < termCount; ++t) {
    readTerm(&terms[t], false);
    if (terms[t].readingCount == 0) return UNITS_NO_MATCH;
    terms[t].exponent *= signs[terms[t].span];
  }
  DimensionVector target{};
  const DimensionVector* wanted = nullptr;
  if (required != nullptr) {
    target = requiredDimension(*required);
    // The number factors add nothing; what the words must make is the
    // required dimension.
    wanted = &target;
  }
  code = chooseReadings(terms, termCount, wanted);
  if (code != UNITS_OK) return code;
  for (int32_t span = 0; span < spanCount; ++span) {
    code = buildSpan(occurrences, occurrenceCount, span, terms, &out[span]);
    if (code != UNITS_OK) return code;
  }
  return UNITS_OK;
}

// What a unit text's occurrences read as once its syntax is read: none the
// pure number, one word alone (to the first power, no alias) the reading
// parseUnits gives it, with a required unit of the required dimension where
// there is one, and otherwise the readings chosen together.
int32_t readUnitOccurrences(Occurrence* occurrences, int32_t count, const CompoundUnit* required,
                            CompoundUnit* out) {
  if (count == 0) {
    if (required != nullptr && !sameSlots(requiredDimension(*required), DimensionVector{}))
      return UNITS_INCOMPATIBLE;
    *out = pureNumber();
    return UNITS_OK;
  }
  const Occurrence& first = occurrences[0];
  if (count == 1 && first.word != nullptr && !first.power && first.exponent == 1 &&
      first.length <= COMPOUND_WORD_LIMIT && aliasNamed(first.word, first.length) == 0) {
    const int32_t requiredUnit = required != nullptr ? unitOfDimension(requiredDimension(*required)) : 0;
    if (required == nullptr || requiredUnit != 0) {
      char word[COMPOUND_WORD_LIMIT + 1];
      std::memcpy(word, first.word, first.length);
      word[first.length] = '\0';
      if (std::memchr(word, '\0', first.length) == nullptr) {
        int32_t code = UNITS_OK;
        const UnitSpec spec = parseUnits(word, requiredUnit, &code);
        if (code == UNITS_OK) {
          *out = compoundOf(spec.prefix, spec.unit);
          return UNITS_OK;
        }
      }
    }
  }
  const int32_t sign = 1;
  return readOccurrences(occurrences, count, 1, &sign, required, out);
}

// What a scanned unit expression reads as. A word alone, to the first
// power, reads as parseUnits reads it under wordUnit, as a unit field does,
// so that every such text keeps its reading; where it reads in none there,
// and for the words of a compound, it reads as a unit text of its bytes
// reads in the required dimension, or else in any dimension (which the
// conversion then refuses, unless the quantity multiplies or divides with
// another).
int32_t readScanned(const QuantityUnitScanner& scanner, int32_t wordUnit, const CompoundUnit* required,
                    CompoundUnit* out) {
  const QuantityUnitScanner::Word& first = scanner.word(0);
  const std::size_t firstLength = static_cast<std::size_t>(first.end - first.begin);
  int32_t wordCode = UNITS_OK;
  const bool alone = scanner.wordCount() == 1 && first.exponent == 1;
  if (alone && wordUnit != 0 && aliasNamed(first.begin, firstLength) == 0) {
    if (firstLength >= UNIT_TEXT_SIZE) return UNITS_NO_MATCH;
    char text[UNIT_TEXT_SIZE];
    copyWord(text, first.begin, firstLength);
    text[firstLength] = '\0';
    const UnitSpec spec = parseUnits(text, wordUnit, &wordCode);
    if (wordCode == UNITS_OK) {
      setSimple(out, spec.prefix, spec.unit);
      return UNITS_OK;
    }
  }
  Occurrence occurrences[COMPOUND_WORD_COUNT_LIMIT];
  int32_t count = 0;
  int32_t code = scannedOccurrences(scanner, occurrences, COMPOUND_WORD_COUNT_LIMIT, &count);
  if (code == UNITS_OK) {
    code = readUnitOccurrences(occurrences, count, required, out);
    if (code == UNITS_INCOMPATIBLE && required != nullptr)
      code = readUnitOccurrences(occurrences, count, nullptr, out);
  }
  if (code != UNITS_OK) return alone && wordCode != UNITS_OK ? wordCode : code;
  return UNITS_OK;
}

}  // namespace

int32_t readUnitExpression(Token* current, const char*& end, const TokenRules& rules, const CompoundUnit* required,
                           CompoundUnit* unit, const char** unitEnd) {
  QuantityUnitScanner scanner(*current, end, rules);
  int32_t code = scanner.unit();
  *unitEnd = scanner.end();
  if (code == UNITS_OK) code = readScanned(scanner, rules.wordUnit, required, unit);
  if (code != UNITS_OK) *unit = pureNumber();
  return code;
}

CompoundUnit parseCompoundSpan(const char* text, std::size_t length, const CompoundUnit* required, int32_t* status) {
  auto refuse = [status](int32_t code) {
    if (status) *status = code;
    return pureNumber();
  };
  if (text == nullptr) return refuse(UNITS_NOT_A_UNIT);
  if (required != nullptr) {
    const int32_t code = checkCompound(*required);
    if (code != UNITS_OK) return refuse(code);
  }
  Occurrence occurrences[OCCURRENCE_LIMIT];
  Parser parser(text, length, occurrences, COMPOUND_WORD_COUNT_LIMIT);
  parser.run();
  if (parser.code() != UNITS_OK) return refuse(parser.code());
  CompoundUnit result = pureNumber();
  const int32_t code = readUnitOccurrences(occurrences, parser.count(), required, &result);
  if (code != UNITS_OK) return refuse(code);
  if (status) *status = UNITS_OK;
  return result;
}

int32_t readCompoundsTogether(const UnitExpressionSpan* spans, int32_t count, const CompoundUnit* required,
                              CompoundUnit* out, const TokenRules& rules) {
  if (spans == nullptr || out == nullptr || count <= 0 || count > COMPOUND_SPAN_LIMIT) return UNITS_NOT_A_UNIT;
  for (int32_t i = 0; i < count; ++i) out[i] = pureNumber();
  Occurrence occurrences[OCCURRENCE_LIMIT];
  int32_t occurrenceCount = 0;
  int32_t signs[COMPOUND_SPAN_LIMIT];
  for (int32_t i = 0; i < count; ++i) {
    if (spans[i].text == nullptr || (spans[i].sign != 1 && spans[i].sign != -1)) return UNITS_NOT_A_UNIT;
    signs[i] = spans[i].sign;
    // The span's expression, scanned again as the quantity reader scanned it
    // (with the text's end where it is known, so that no span looks for it
    // again).
    const char* end = spans[i].textEnd;
    Token current;
    lexToken(&current, spans[i].text, end, rules, false);
    if (current.kind != Tok::WORD || current.begin != spans[i].text) return UNITS_NOT_A_UNIT;
    QuantityUnitScanner scanner(current, end, rules);
    if (scanner.unit() != UNITS_OK || scanner.end() != spans[i].text + spans[i].length) return UNITS_NOT_A_UNIT;
    const int32_t room = OCCURRENCE_LIMIT - occurrenceCount;
    int32_t n = 0;
    const int32_t code = scannedOccurrences(scanner, occurrences + occurrenceCount,
                                            room < COMPOUND_WORD_COUNT_LIMIT ? room : COMPOUND_WORD_COUNT_LIMIT, &n);
    if (code != UNITS_OK) return code;
    for (int32_t k = 0; k < n; ++k) occurrences[occurrenceCount + k].span = i;
    occurrenceCount += n;
  }
  CompoundUnit results[COMPOUND_SPAN_LIMIT];
  const int32_t code = readOccurrences(occurrences, occurrenceCount, count, signs, required, results);
  if (code != UNITS_OK) return code;
  for (int32_t i = 0; i < count; ++i) out[i] = results[i];
  return UNITS_OK;
}

bool wordReadsAs(const char* word, std::size_t length, int32_t prefix, int32_t unit) {
  if (length > COMPOUND_WORD_LIMIT) return false;
  Term term{};
  term.word = word;
  term.length = length;
  readTerm(&term, true);
  for (int32_t i = 0; i < term.readingCount; ++i) {
    const Reading& r = term.readings[i];
    if (r.rank == dimensionClasses.rankOf[unit])
      return r.unit == unit && samePrefixedUnit(UnitFactor{r.prefix, r.unit, 1}, prefix, unit);
  }
  return false;
}

}  // namespace detail
}  // namespace mensuro

using namespace mensuro::detail;

CompoundUnit parseCompound(const char* text, const CompoundUnit* required, int32_t* status) {
  if (text == nullptr) {
    if (status) *status = UNITS_NOT_A_UNIT;
    return compoundOf(0, 0);
  }
  return parseCompoundSpan(text, std::strlen(text), required, status);
}
