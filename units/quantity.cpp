// SPDX-License-Identifier: MIT
// Quantities: parseQuantityIn and parseQuantity, which read numbers, unit
// texts, the four operators and parentheses into one value in a target
// unit, and convertQuantity, convertUnits with the one rule for a conversion
// that loses the number.
//
// The reader is a recursive-descent parser over tokens, one function a rule
// of the grammar that quantityGrammarText gives (whitespace may stand
// between any two tokens, and is itself a product sign between two unit
// words), each function headed by its rule,
// with these rules beside the grammar:
// - A unit after a factor applies to the product or quotient of the bare
//   numbers before it ("3/8 in", "1 / 2 s"); after a quantity in the same
//   product it applies to its own factor only, which starts a new quantity
//   ("2 m / 3 s"). A unit right after "*" applies to the numbers before it
//   ("42 * m").
// - Where a unit expression (a unit product and what follows it) ends and
//   what it reads as, the compound reader decides
//   (mensuro::detail::readUnitExpression): the reader goes on at the token
//   after it. The tokens are units/tokens.h's, which both readers use:
//   glued digits after a word are an exponent unless a letter (or a decimal
//   separator and a digit) follows them: "m2" is m², "5ft6in" is 5 ft 6 in.
// - The terms of a run ("5 ft 6 in") follow a product of one factor that
//   ends in a unit; they sum first, with the sign of the first term, and a
//   run takes no part in a product.
// - The value of each term of a sum is in the target unit where the term
//   has the target's dimension (a bare number stands in the target unit);
//   a quantity scaled by numbers converts first and then scales. A product
//   or quotient of two quantities is computed in coherent SI and converted
//   once into the target.
// - An offset conversion (a lone degC or degF, in the text or as the target)
//   is read only where the whole text is one number, with at most one sign,
//   and its unit.
//
// Parentheses nest at most QUANTITY_NESTING_LIMIT deep, which bounds the
// recursion; every token is read a bounded number of times, so the time is
// linear in the text's length. Nothing is allocated and no state is kept
// between calls (the unit words go through parseUnits, whose match storage
// is module-wide).
#include "units/units.h"
#include "units/compound_reader.h"
#include "units/characters.h"
#include "units/compounds.h"
#include "units/patterns.h"
#include "units/rows.h"
#include "units/tokens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace {

using mensuro::detail::unitRow;
using mensuro::detail::compoundFactor;
using mensuro::detail::hasOffset;
using mensuro::detail::setSimple;
using mensuro::detail::isNumberFactor;
using mensuro::detail::isSimple;

using mensuro::detail::isDigit;
using mensuro::detail::lexToken;
using mensuro::detail::Mark;
using mensuro::detail::NumberText;
using mensuro::detail::Tok;
using mensuro::detail::Token;
using mensuro::detail::TokenRules;
using mensuro::detail::UNIT_TEXT_SIZE;

// ---------------------------------------------------------------------------
// Numbers

// The significant digits kept of a number. Every boundary between two
// doubles' rounding ranges has at most 767 significant decimal digits, so a
// number cut after 800 digits, with one more nonzero digit where it had any
// beyond them, rounds as the whole number does.
constexpr int KEPT_DIGITS = 800;

// Beyond these decimal exponents a nonzero number is out of range whatever
// its digits: above 10^400 it overflows, below 10^-400 it is no double.
constexpr int64_t EXPONENT_BOUND = 400;

// The powers of ten that are exact in a double.
constexpr double EXACT_POWERS_OF_TEN[] = {
  1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
constexpr int64_t EXACT_POWER_LIMIT = 22;

// The most significant digits whose integer is exact in a double (below 2^53).
constexpr int EXACT_DIGITS = 15;

// The value of a nonzero number of few digits and a small exponent, as
// most texts have: its digits as an integer and the power of ten are both
// exact in a double, so their one product or quotient is the correctly
// rounded value. False where the number is zero or is not of this kind.
bool exactNumberValue(const NumberText& n, double* value) {
  uint64_t digits = 0;
  int significant = 0;
  auto take = [&](const char* begin, const char* end) {
    for (const char* p = begin; p != end; ++p) {
      if (significant == 0 && *p == '0') continue;
      if (++significant > EXACT_DIGITS) return false;
      digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    }
    return true;
  };
  if (!take(n.integer, n.integerEnd) || !take(n.fraction, n.fractionEnd) || digits == 0) return false;
  if (n.exponentEnd - n.exponent > 3) return false;
  int64_t exponent = 0;
  for (const char* p = n.exponent; p != n.exponentEnd; ++p) exponent = exponent * 10 + (*p - '0');
  if (n.negativeExponent) exponent = -exponent;
  exponent -= n.fractionEnd - n.fraction;
  if (exponent > EXACT_POWER_LIMIT || exponent < -EXACT_POWER_LIMIT) return false;
  const double integer = static_cast<double>(digits);
  *value = exponent >= 0 ? integer * EXACT_POWERS_OF_TEN[exponent] : integer / EXACT_POWERS_OF_TEN[-exponent];
  return true;
}

// The value of any number: its significant digits, at most KEPT_DIGITS of
// them, and its exponent rounded once by std::from_chars.
[[gnu::noinline]] int32_t roundedNumberValue(const NumberText& n, double* value) {
  char buffer[KEPT_DIGITS + 32];
  int length = 0;
  buffer[length++] = '0';
  buffer[length++] = '.';
  int kept = 0;
  bool sticky = false;        // a nonzero digit beyond those kept
  bool nonzero = false;
  int64_t pointShift = 0;     // the value is 0.digits times 10^pointShift
  auto take = [&](char digit, bool integerPart) {
    if (!nonzero) {
      if (digit == '0') {
        if (!integerPart) --pointShift;
        return;
      }
      nonzero = true;
    }
    if (integerPart) ++pointShift;
    if (kept < KEPT_DIGITS) {
      buffer[length++] = digit;
      ++kept;
    } else if (digit != '0') {
      sticky = true;
    }
  };
  for (const char* p = n.integer; p != n.integerEnd; ++p) take(*p, true);
  for (const char* p = n.fraction; p != n.fractionEnd; ++p) take(*p, false);
  if (!nonzero) {
    *value = 0.0;
    return UNITS_OK;
  }
  if (sticky) buffer[length++] = '1';

  constexpr int64_t saturated = 1000000000;
  int64_t exponent = 0;
  for (const char* p = n.exponent; p != n.exponentEnd; ++p)
    exponent = std::min<int64_t>(exponent * 10 + (*p - '0'), saturated);
  if (n.negativeExponent) exponent = -exponent;
  // pointShift is at most the text's length; both stay far from int64_t's range.
  const int64_t total = pointShift + exponent;
  if (total > EXPONENT_BOUND || total < -EXPONENT_BOUND) return UNITS_OUT_OF_RANGE;

  buffer[length++] = 'e';
  const std::to_chars_result written = std::to_chars(buffer + length, buffer + sizeof buffer, total);
  length = static_cast<int>(written.ptr - buffer);
  double result = 0.0;
  const std::from_chars_result read = std::from_chars(buffer, buffer + length, result);
  if (read.ec != std::errc() || !std::isnormal(result)) return UNITS_OUT_OF_RANGE;
  *value = result;
  return UNITS_OK;
}

// The number's value, correctly rounded, through std::from_chars (which knows
// no locale and allocates nothing) on a text of bounded length: "0." and the
// significant digits and the exponent. Returns UNITS_OUT_OF_RANGE for a
// nonzero number that is no normal double.
// The value of a number other than a short whole one.
[[gnu::noinline]] int32_t longerNumberValue(const NumberText& n, double* value) {
  if (exactNumberValue(n, value)) return UNITS_OK;
  return roundedNumberValue(n, value);
}

inline int32_t numberValue(const NumberText& n, double* value) {
  // A whole number of at most EXACT_DIGITS digits is its own double.
  if (n.fraction == n.fractionEnd && n.exponent == n.exponentEnd && n.integerEnd - n.integer <= EXACT_DIGITS) {
    uint64_t digits = 0;
    for (const char* p = n.integer; p != n.integerEnd; ++p) digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    *value = static_cast<double>(digits);
    return UNITS_OK;
  }
  return longerNumberValue(n, value);
}

// ---------------------------------------------------------------------------
// Compounds

// Two quantities have one dimension where every slot agrees, as
// convertCompound compares them.
using mensuro::detail::sameSlots;

// A lone offset unit taken as a point on its scale: its conversion is
// affine, which no sum or product survives.
bool isOffsetPoint(const CompoundUnit& c) { return isSimple(c) && hasOffset(c.factors[0].unit); }

// compoundDimension of a compound already checked, with a simple unit's row
// read directly.
DimensionVector dimensionOfUnit(const CompoundUnit& c) {
  if (c.count == 1 && c.factors[0].exponent == 1 && c.factors[0].unit > 0 && c.factors[0].unit < mensuro::detail::rowCount())
    return unitRow(c.factors[0].unit).dimensions;
  return mensuro::detail::dimensionOfCompound(c);
}

// The catalogue's dimensions in the order of their first rows (the order of
// `mensuro-units list`), each by that first row: the unit a word is read
// under for each dimension in turn (built in units/catalogue.cpp).
const mensuro::detail::DimensionClasses& classes = mensuro::detail::dimensionClasses;

// ---------------------------------------------------------------------------
// Values

// What a value is in: a bare number; a quantity in the unit it was written
// with, not yet converted; a quantity in the target unit; or one in coherent
// SI, with its dimension (a product or quotient of quantities).
enum class Kind : uint8_t { NUMBER, WRITTEN_UNIT, TARGET, SI };

struct Value {
  double value = 0.0;
  Kind kind = Kind::NUMBER;
  const char* text = nullptr;   // WRITTEN_UNIT: the unit's text, null for a mark
  std::size_t length = 0;
  // What the kind needs, nothing otherwise: a union, whose copy copies its
  // bytes whatever they hold.
  union {
    CompoundUnit unit;          // WRITTEN_UNIT: the unit written after it
    DimensionVector dimension;  // SI: its dimension
  };
};

// Whether a product or quotient lost its operands: not finite, or zero or
// subnormal although the dividend or both factors are nonzero.
bool productLost(double a, double b, bool divide, double r) {
  if (!std::isfinite(r)) return true;
  if (std::isnormal(r)) return false;
  return r != 0.0 || (a != 0.0 && (divide || b != 0.0));
}

// Whether a sum lost digits: not finite, or gone subnormal.
bool sumLost(double r) { return !std::isfinite(r) || (r != 0.0 && !std::isnormal(r)); }

// How the tokens so far began, for the offset rule: nothing yet, one sign,
// one number after at most one sign, or anything else.
enum class Shape : uint8_t { START, SIGN, NUMBER, OTHER };

// A product in which quantities meet: the quantities whose units are
// written in it, each with its own number, and the rest (bare numbers and
// quantities already in SI: parentheses, marks) folded into one scale.
struct QuantityProduct {
  bool active;
  int32_t count;
  mensuro::detail::UnitExpressionSpan spans[mensuro::detail::COMPOUND_SPAN_LIMIT];
  double values[mensuro::detail::COMPOUND_SPAN_LIMIT];
  double scale;
  DimensionVector fixed;
};

// ---------------------------------------------------------------------------
// The reader

class Reader {
 public:
  Reader(const char* text, const CompoundUnit& target, char separator);
  int32_t read(double* result);
  // Where and why the text was refused, for the code read gave.
  QuantityDiagnosis diagnosis(int32_t code) const;
  QuantityDiagnosis scanTokens() const;

 private:
  // Refusals are rare: kept out of line, so that the reading stays small.
  [[gnu::cold, gnu::noinline]] int32_t refuse(QuantityProblem problem) const;
  [[gnu::cold, gnu::noinline]] int32_t refuse(QuantityProblem problem, const char* at, std::size_t length) const;
  [[gnu::cold, gnu::noinline]] int32_t refuseToken() const;
  bool readSimple(double* result);
  [[gnu::always_inline]] inline void advance();
  bool unitFollows() const { return current_.kind == Tok::WORD || current_.kind == Tok::MARK; }

  int32_t sum(Value* out, int32_t depth);
  int32_t run(Value* out, int32_t depth);
  int32_t product(Value* out, int32_t depth, int32_t* factors, bool* firstNegated, bool* endsInUnit);
  int32_t primary(Value* out, int32_t depth);
  int32_t applyUnit(Value* value);
  int32_t unit(CompoundUnit* out);

  // The text's NUL, found once.
  const char* textEnd() const {
    if (end_ == nullptr) end_ = text_ + std::strlen(text_);
    return end_;
  }
  int32_t toTarget(Value* v) const;
  int32_t toSI(Value* v) const;
  int32_t combine(Value* acc, bool divide, Value& operand) const;
  int32_t multiply(Value* acc, QuantityProduct* joint, bool divide, Value& operand) const;
  int32_t finish(const QuantityProduct& joint, Value* out) const;
  int32_t add(Value* acc, bool first, bool subtract, Value& term, int32_t depth) const;
  DimensionVector dimensionOf(const Value& v) const;

  const char* text_;
  // The text's NUL, found where a token needs it first (most texts are
  // read without): mutable for the lexer's calls from const functions.
  mutable const char* end_ = nullptr;
  const CompoundUnit& target_;
  char separator_;
  TokenRules rules_;                 // the separator and wordUnit_, for the scanner
  bool targetSimple_;
  bool targetOffset_;
  int32_t wordUnit_;                 // the unit a lone word is read under, 0 for none
  DimensionVector targetDimension_;
  Token current_;
  Token ahead_[3];                   // the tokens after current_ that readSimple read, in order
  int32_t aheadCount_ = 0;
  int32_t aheadNext_ = 0;            // the next of them advance takes
  Shape shape_ = Shape::START;
  bool previousNumber_ = false;      // the token before current_ was a number
  const char* unitEnd_ = nullptr;    // where the unit read last ends
  bool sumOperator_ = false;         // a + or - of a sum has been read
  // The first problem met, where it is and its bytes; a conversion that a
  // const step refuses records one too.
  mutable QuantityProblem problem_ = QUANTITY_PROBLEM_NONE;
  mutable const char* problemAt_ = nullptr;
  mutable std::size_t problemLength_ = 0;
};

Reader::Reader(const char* text, const CompoundUnit& target, char separator)
    : text_(text), target_(target), separator_(separator == ',' ? ',' : '.') {
  targetSimple_ = isSimple(target);
  targetOffset_ = isOffsetPoint(target);
  targetDimension_ = dimensionOfUnit(target);
  wordUnit_ = 0;
  if (targetSimple_) {
    wordUnit_ = target.factors[0].unit;
  } else {
    for (int32_t k = 0; k < classes.count && wordUnit_ == 0; ++k)
      if (sameSlots(unitRow(classes.firstRow[k]).dimensions, targetDimension_)) wordUnit_ = classes.firstRow[k];
  }
  rules_ = TokenRules{separator_, wordUnit_};
  lexToken(&current_, text, end_, rules_, false);
}

inline void Reader::advance() {
  const Tok kind = current_.kind;
  if (shape_ != Shape::OTHER) {
    const bool sign = kind == Tok::PLUS || kind == Tok::MINUS;
    if (shape_ == Shape::START && sign) shape_ = Shape::SIGN;
    else if ((shape_ == Shape::START || shape_ == Shape::SIGN) && kind == Tok::NUMBER) shape_ = Shape::NUMBER;
    else shape_ = Shape::OTHER;
  }
  previousNumber_ = kind == Tok::NUMBER;
  if (aheadNext_ < aheadCount_) {
    current_ = ahead_[aheadNext_++];
    return;
  }
  lexToken(&current_, current_.end, end_, rules_, kind == Tok::WORD || kind == Tok::POWER);
}

// The commonest text, a number with at most one sign and one word after it
// ("25.4 mm", "-40 degC") into a simple target, read straight from its
// tokens: the steps the grammar takes for it, with nothing of its general
// machinery. Gives true and the value where every step succeeds; false
// leaves the text to the grammar, which reads it again from its start and
// gives its code. The tokens it reads after the first are kept for the
// grammar, which takes them in the same order, so that none is read twice.
bool Reader::readSimple(double* result) {
  if (!targetSimple_) return false;
  const bool negated = current_.kind == Tok::MINUS;
  const Token* previous = &current_;
  auto lexNext = [&]() -> const Token& {
    Token& t = ahead_[aheadCount_++];
    lexToken(&t, previous->end, end_, rules_, mensuro::detail::endsAfterWord(*previous));
    previous = &t;
    return t;
  };
  if (negated || current_.kind == Tok::PLUS) lexNext();
  const Token& t = *previous;
  if (t.kind != Tok::NUMBER) return false;
  const Token& word = lexNext();
  if (word.kind != Tok::WORD || lexNext().kind != Tok::END) return false;
  // "1e" is an exponent begun and not finished, which the grammar refuses.
  const std::size_t length = static_cast<std::size_t>(word.end - word.begin);
  if (length >= UNIT_TEXT_SIZE || (length == 1 && (*word.begin == 'e' || *word.begin == 'E'))) return false;
  double value = 0.0;
  if (numberValue(t.number, &value) != UNITS_OK) return false;
  if (negated) value = -value;
  char text[UNIT_TEXT_SIZE];
  mensuro::detail::copyWord(text, word.begin, length);
  text[length] = '\0';
  if (mensuro::detail::aliasNamed(text, length) != 0) return false;  // an alias reads before any symbol
  int32_t code = UNITS_OK;
  const UnitSpec spec = parseUnits(text, wordUnit_, &code);
  if (code != UNITS_OK || !sameSlots(unitRow(spec.unit).dimensions, targetDimension_)) return false;
  const UnitFactor& to = target_.factors[0];
  if (spec.prefix != to.prefix || spec.unit != to.unit)
    value = convertQuantity(value, spec.prefix, spec.unit, to.prefix, to.unit, &code);
  if (code != UNITS_OK || (value != 0.0 && !std::isnormal(value))) return false;
  *result = value;
  return true;
}

// Records the first problem, at the bytes given, and refuses the text.
int32_t Reader::refuse(QuantityProblem problem, const char* at, std::size_t length) const {
  if (problem_ == QUANTITY_PROBLEM_NONE) {
    problem_ = problem;
    problemAt_ = at;
    problemLength_ = length;
  }
  return UNITS_NOT_A_QUANTITY;
}

// The problem at the current token.
int32_t Reader::refuse(QuantityProblem problem) const {
  return refuse(problem, current_.begin, static_cast<std::size_t>(current_.end - current_.begin));
}

// The current token where a number or "(" must stand, or where the text
// must end: what it is tells what is wrong.
int32_t Reader::refuseToken() const {
  if (current_.kind == Tok::END) return refuse(shape_ == Shape::START ? QUANTITY_PROBLEM_EMPTY : QUANTITY_PROBLEM_INCOMPLETE);
  if (current_.kind == Tok::WORD || current_.kind == Tok::MARK) return refuse(QUANTITY_PROBLEM_NUMBER_MISSING);
  const bool power = current_.kind == Tok::BAD && (*current_.begin == '^' || *current_.begin == '*');
  return refuse(power ? QUANTITY_PROBLEM_EXPONENT_MISSING : QUANTITY_PROBLEM_UNEXPECTED);
}

// The first token no quantity can hold, from the start: a power or an
// exponent without digits, a lone separator, a parenthesis closed that was
// never opened, or one left open at the end. A text refused for its unit or
// dimension first ("1 m^" into m^2) may have one.
QuantityDiagnosis Reader::scanTokens() const {
  QuantityDiagnosis d{QUANTITY_PROBLEM_NONE, -1, 0};
  if (end_ == nullptr) end_ = text_ + std::strlen(text_);
  Token t;
  lexToken(&t, text_, end_, rules_, false);
  int32_t depth = 0;
  for (;;) {
    QuantityProblem problem = QUANTITY_PROBLEM_NONE;
    if (t.kind == Tok::BAD)
      problem = *t.begin == '^' || *t.begin == '*' ? QUANTITY_PROBLEM_EXPONENT_MISSING : QUANTITY_PROBLEM_UNEXPECTED;
    else if (t.kind == Tok::CLOSE && depth == 0)
      problem = QUANTITY_PROBLEM_UNEXPECTED;
    else if (t.kind == Tok::END && depth > 0)
      problem = QUANTITY_PROBLEM_CLOSE_MISSING;
    if (problem != QUANTITY_PROBLEM_NONE) {
      d.problem = problem;
      d.position = static_cast<int32_t>(std::min<std::ptrdiff_t>(t.begin - text_, INT32_MAX));
      d.length = static_cast<int32_t>(std::min<std::ptrdiff_t>(t.end - t.begin, INT32_MAX));
      return d;
    }
    if (t.kind == Tok::END) return d;
    if (t.kind == Tok::OPEN) ++depth;
    if (t.kind == Tok::CLOSE) --depth;
    const Token previous = t;
    lexToken(&t, previous.end, end_, rules_, mensuro::detail::endsAfterWord(previous));
  }
}

QuantityDiagnosis Reader::diagnosis(int32_t code) const {
  QuantityDiagnosis d{QUANTITY_PROBLEM_NONE, -1, 0};
  if (code == UNITS_OK) return d;
  if (problem_ == QUANTITY_PROBLEM_NONE && code != UNITS_OFFSET_IN_COMPOUND) return scanTokens();
  // A problem counts only for the refusal it led to.
  const bool syntax = code == UNITS_NOT_A_QUANTITY || code == UNITS_NOT_A_UNIT || code == UNITS_AMBIGUOUS;
  const bool offset = code == UNITS_OFFSET_IN_COMPOUND;
  const bool conversion = problem_ == QUANTITY_PROBLEM_DIFFERENCE_AS_POINT || problem_ == QUANTITY_PROBLEM_POINT_AS_DIFFERENCE;
  if (problem_ == QUANTITY_PROBLEM_NONE || (conversion ? !offset : !syntax)) return d;
  d.problem = problem_;
  d.position = static_cast<int32_t>(std::min<std::ptrdiff_t>(problemAt_ - text_, INT32_MAX));
  d.length = static_cast<int32_t>(std::min<std::size_t>(problemLength_, INT32_MAX));
  return d;
}

int32_t Reader::read(double* result) {
  if (readSimple(result)) return UNITS_OK;
  Value v;
  int32_t code = sum(&v, 0);
  if (code != UNITS_OK) return code;
  if (current_.kind != Tok::END) return refuseToken();
  code = toTarget(&v);
  if (code != UNITS_OK) return code;
  if (v.value != 0.0 && !std::isnormal(v.value)) return UNITS_OUT_OF_RANGE;
  *result = v.value;
  return UNITS_OK;
}

// sum = run , { ( "+" | "-" ) , run }
int32_t Reader::sum(Value* out, int32_t depth) {
  // The first term goes straight into out, the sum so far: converted where
  // it has a unit (a bare number, or one in the target unit, stays as it is).
  int32_t code = run(out, depth);
  if (code == UNITS_OK && out->kind != Kind::NUMBER && out->kind != Kind::TARGET) code = add(out, true, false, *out, depth);
  while (code == UNITS_OK && (current_.kind == Tok::PLUS || current_.kind == Tok::MINUS)) {
    const bool subtract = current_.kind == Tok::MINUS;
    sumOperator_ = true;
    advance();
    Value term;
    code = run(&term, depth);
    if (code == UNITS_OK) code = add(out, false, subtract, term, depth);
  }
  return code;
}

// run = product , { primary , unit }
// Quantities side by side are one quantity ("5 ft 6 in", "1 h 30 min"):
// they follow a product of one factor with its unit, each term is a number
// or a parenthesis right after a unit and carries a unit of its own, and
// the terms sum first, with the sign of the first ("-5 ft 6 in" is
// -(5 ft + 6 in)). Such a run inside a product ("2 * 5 ft 6 in", "5 ft 6 in
// * 2") could mean either grouping and is refused.
int32_t Reader::run(Value* out, int32_t depth) {
  int32_t factors = 0;
  bool negated = false;
  bool endsInUnit = false;
  int32_t code = product(out, depth, &factors, &negated, &endsInUnit);
  if (code != UNITS_OK) return code;
  if (!endsInUnit || (current_.kind != Tok::NUMBER && current_.kind != Tok::OPEN)) return UNITS_OK;
  if (factors != 1) return refuse(QUANTITY_PROBLEM_RUN_IN_PRODUCT);
  // The sum of the terms goes straight into out.
  code = add(out, true, false, *out, depth);
  if (code != UNITS_OK) return code;
  while (current_.kind == Tok::NUMBER || current_.kind == Tok::OPEN) {
    Value term;
    code = primary(&term, depth);
    if (code != UNITS_OK) return code;
    if (term.kind != Kind::NUMBER) return refuse(QUANTITY_PROBLEM_UNEXPECTED);
    if (!unitFollows()) return refuse(QUANTITY_PROBLEM_UNIT_MISSING);
    code = applyUnit(&term);
    if (code != UNITS_OK) return code;
    code = add(out, false, negated, term, depth);
    if (code != UNITS_OK) return code;
  }
  if (current_.kind == Tok::TIMES || current_.kind == Tok::DIVIDE) return refuse(QUANTITY_PROBLEM_RUN_IN_PRODUCT);
  return UNITS_OK;
}

// product = factor , { ( "*" | "/" ) , factor | "*" , unit }
// factor  = { "+" | "-" } , primary , [ unit ]
int32_t Reader::product(Value* out, int32_t depth, int32_t* factors, bool* firstNegated, bool* endsInUnit) {
  // The first factor is read straight into acc, the product so far.
  Value& acc = *out;
  QuantityProduct joint;  // the rest is set when two quantities meet
  joint.active = false;
  bool started = false;
  bool divide = false;
  for (;;) {
    *endsInUnit = false;
    const bool quantityBefore = started && (joint.active || acc.kind != Kind::NUMBER);
    if (started && !divide && unitFollows()) {
      // A unit right after '*' applies to the numbers before it: "42 * m".
      if (quantityBefore) return refuse(QUANTITY_PROBLEM_NUMBER_MISSING);
      const int32_t code = applyUnit(&acc);
      if (code != UNITS_OK) return code;
      *endsInUnit = true;
    } else {
      bool negated = false;
      while (current_.kind == Tok::PLUS || current_.kind == Tok::MINUS) {
        if (current_.kind == Tok::MINUS) negated = !negated;
        advance();
      }
      Value next;
      Value& factor = started ? next : acc;
      int32_t code = primary(&factor, depth);
      if (code != UNITS_OK) return code;
      if (negated) factor.value = -factor.value;
      if (*factors == 0) *firstNegated = negated;
      ++*factors;
      const bool withUnit = unitFollows();
      // A unit applies to bare numbers only: "(2 m) in" is no quantity.
      if (withUnit && factor.kind != Kind::NUMBER) return refuse(QUANTITY_PROBLEM_UNEXPECTED);
      if (withUnit && started && quantityBefore) {
        // A number after a quantity starts a new quantity: "2 m / 3 s".
        code = applyUnit(&factor);
        if (code == UNITS_OK) code = multiply(&acc, &joint, divide, factor);
      } else {
        if (started) code = multiply(&acc, &joint, divide, factor);
        // A unit applies to the product or quotient of the bare numbers
        // before it: "3/8 in", "1 / 2 s".
        if (code == UNITS_OK && withUnit) code = applyUnit(&acc);
      }
      if (code != UNITS_OK) return code;
      *endsInUnit = withUnit;
    }
    started = true;
    if (current_.kind != Tok::TIMES && current_.kind != Tok::DIVIDE) break;
    divide = current_.kind == Tok::DIVIDE;
    advance();
  }
  if (joint.active) return finish(joint, &acc);
  return UNITS_OK;
}

// Multiplies or divides the product so far by operand. Until two
// quantities meet, acc holds the product (a quantity scaled by numbers);
// from then on joint does, so that the units of the quantities are read
// together.
int32_t Reader::multiply(Value* acc, QuantityProduct* joint, bool divide, Value& operand) const {
  if (!joint->active) {
    const bool quantities = operand.kind != Kind::NUMBER && (acc->kind != Kind::NUMBER || divide);
    if (!quantities) return combine(acc, divide, operand);
    joint->active = true;
    joint->count = 0;
    joint->scale = 1.0;
    joint->fixed = DimensionVector{};
    if (acc->kind == Kind::WRITTEN_UNIT && acc->text != nullptr) {
      joint->spans[0] = {acc->text, acc->length, 1, textEnd()};
      joint->values[0] = acc->value;
      joint->count = 1;
    } else {
      const int32_t code = toSI(acc);
      if (code != UNITS_OK) return code;
      joint->scale = acc->value;
      joint->fixed = acc->dimension;
    }
  }
  if (operand.kind == Kind::WRITTEN_UNIT && operand.text != nullptr) {
    if (joint->count == mensuro::detail::COMPOUND_SPAN_LIMIT) return refuse(QUANTITY_PROBLEM_UNEXPECTED);
    joint->spans[joint->count] = {operand.text, operand.length, divide ? -1 : 1, textEnd()};
    joint->values[joint->count] = operand.value;
    ++joint->count;
    return UNITS_OK;
  }
  Value& v = operand;
  const int32_t code = toSI(&v);
  if (code != UNITS_OK) return code;
  const double a = joint->scale;
  const double r = divide ? a / v.value : a * v.value;
  if (productLost(a, v.value, divide, r)) return UNITS_OUT_OF_RANGE;
  joint->scale = r;
  for (int32_t slot = 0; slot < DIMENSION_SLOTS; ++slot)
    joint->fixed[slot] += divide ? -v.dimension[slot] : v.dimension[slot];
  return UNITS_OK;
}

// A product of quantities in coherent SI: the units written in it read
// together, so that the whole has the target's dimension where a reading
// gives it ("2 m / 3 min" is a minute), then each quantity in SI, multiplied
// and divided in order, then the numbers and the quantities taken in SI
// before.
int32_t Reader::finish(const QuantityProduct& joint, Value* out) const {
  CompoundUnit units[mensuro::detail::COMPOUND_SPAN_LIMIT];
  if (joint.count > 0) {
    const bool plain = sameSlots(joint.fixed, DimensionVector{});
    int32_t code = mensuro::detail::readCompoundsTogether(joint.spans, joint.count, plain ? &target_ : nullptr,
                                                           units, rules_);
    if (code == UNITS_INCOMPATIBLE && plain)
      code = mensuro::detail::readCompoundsTogether(joint.spans, joint.count, nullptr, units, rules_);
    if (code != UNITS_OK) return code;
  }
  Value v;
  v.kind = Kind::SI;
  v.dimension = joint.fixed;
  double r = 1.0;
  for (int32_t i = 0; i < joint.count; ++i) {
    if (isOffsetPoint(units[i])) return UNITS_OFFSET_IN_COMPOUND;
    const double factor = compoundFactor(units[i]);
    const double q = joint.values[i] * factor;
    if (productLost(joint.values[i], factor, false, q)) return UNITS_OUT_OF_RANGE;
    const bool divide = joint.spans[i].sign < 0;
    const double next = divide ? r / q : r * q;
    if (productLost(r, q, divide, next)) return UNITS_OUT_OF_RANGE;
    r = next;
    const DimensionVector d = mensuro::detail::dimensionOfCompound(units[i]);
    for (int32_t slot = 0; slot < DIMENSION_SLOTS; ++slot) v.dimension[slot] += joint.spans[i].sign * d[slot];
  }
  const double scaled = r * joint.scale;
  if (productLost(r, joint.scale, false, scaled)) return UNITS_OUT_OF_RANGE;
  v.value = scaled;
  *out = v;
  return UNITS_OK;
}

// primary = number | "(" , sum , ")"
int32_t Reader::primary(Value* out, int32_t depth) {
  if (current_.kind == Tok::NUMBER) {
    double value = 0.0;
    const int32_t code = numberValue(current_.number, &value);
    if (code != UNITS_OK) return code;
    out->value = value;
    out->kind = Kind::NUMBER;
    out->text = nullptr;
    out->length = 0;
    advance();
    return UNITS_OK;
  }
  if (current_.kind != Tok::OPEN) return refuseToken();
  if (depth == QUANTITY_NESTING_LIMIT) return refuse(QUANTITY_PROBLEM_NESTED_TOO_DEEP);
  advance();
  const int32_t code = sum(out, depth + 1);
  if (code != UNITS_OK) return code;
  if (current_.kind != Tok::CLOSE)
    return refuse(current_.kind == Tok::END ? QUANTITY_PROBLEM_CLOSE_MISSING : QUANTITY_PROBLEM_UNEXPECTED);
  advance();
  return UNITS_OK;
}

// Reads the unit at the current token and gives it to value, a bare number.
// An offset makes a conversion affine, which no sum or product survives:
// such a unit, or any unit where the target has an offset, is read after one
// number alone, optionally signed, and nothing may follow it.
int32_t Reader::applyUnit(Value* value) {
  // An exponent begun and not finished ("1e", "1e+"), not a unit.
  if (previousNumber_ && !current_.spaced && current_.kind == Tok::WORD &&
      current_.end - current_.begin == 1 && (*current_.begin == 'e' || *current_.begin == 'E'))
    return refuse(QUANTITY_PROBLEM_EXPONENT_MISSING);
  const Shape before = shape_;
  const bool mark = current_.kind == Tok::MARK;
  const char* begin = current_.begin;
  CompoundUnit& c = value->unit;
  const int32_t code = unit(&c);
  if (code == UNITS_NOT_A_UNIT || code == UNITS_AMBIGUOUS) {
    // The unit's text as far as it was read.
    refuse(QUANTITY_PROBLEM_UNIT_WRITTEN_WRONGLY, begin, static_cast<std::size_t>(current_.end - begin));
    return code;
  }
  if (code != UNITS_OK) return code;
  // (A unit of another dimension is refused as such, later.)
  if ((isOffsetPoint(c) || targetOffset_) && sameSlots(dimensionOfUnit(c), targetDimension_)) {
    if (before != Shape::NUMBER || current_.kind != Tok::END) {
      const bool sum = sumOperator_ || current_.kind == Tok::PLUS || current_.kind == Tok::MINUS;
      return refuse(sum ? QUANTITY_PROBLEM_OFFSET_IN_SUM : QUANTITY_PROBLEM_OFFSET_NOT_ALONE, begin,
                    static_cast<std::size_t>(unitEnd_ - begin));
    }
  }
  value->kind = Kind::WRITTEN_UNIT;
  value->text = mark ? nullptr : begin;
  value->length = mark ? 0 : static_cast<std::size_t>(unitEnd_ - begin);
  return UNITS_OK;
}

// unit = mark | unit product , { "/" , ( unit power | "(" , unit product , ")" ) }
// (the unit product and the unit power: mensuro::detail::readUnitExpression)
int32_t Reader::unit(CompoundUnit* out) {
  if (current_.kind == Tok::MARK) {
    // Feet and inches, or arcminutes and arcseconds in an angle target;
    // degrees.
    const Mark mark = current_.mark;
    advance();
    DimensionVector angle{};
    angle[DIMENSION_PLANE_ANGLE] = 1;
    const bool angleTarget = sameSlots(targetDimension_, angle);
    const char* symbol = mark == Mark::DEGREE ? "deg"
                         : mark == Mark::PRIME ? (angleTarget ? "arcmin" : "ft")
                                               : (angleTarget ? "arcs" : "in");
    setSimple(out, 0, unitBySymbol(symbol));
    return UNITS_OK;
  }
  // The compound reader decides where the unit ends and what it reads as;
  // the reading goes on at the token after it.
  aheadNext_ = aheadCount_;
  shape_ = Shape::OTHER;
  previousNumber_ = false;
  return mensuro::detail::readUnitExpression(&current_, end_, rules_, &target_, out, &unitEnd_);
}

DimensionVector Reader::dimensionOf(const Value& v) const {
  switch (v.kind) {
    case Kind::NUMBER: return DimensionVector{};
    case Kind::WRITTEN_UNIT: return dimensionOfUnit(v.unit);
    case Kind::TARGET: return targetDimension_;
    default: return v.dimension;
  }
}

// Converts a quantity into the target unit; a bare number stands in it. A
// quantity already in the target unit is taken as it is: the six rounded
// steps from a unit to itself are not the identity.
int32_t Reader::toTarget(Value* v) const {
  int32_t code = UNITS_OK;
  if (v->kind == Kind::WRITTEN_UNIT) {
    const CompoundUnit& c = v->unit;
    if (isSimple(c) && targetSimple_) {
      const UnitFactor& f = c.factors[0];
      const UnitFactor& t = target_.factors[0];
      if (f.prefix != t.prefix || f.unit != t.unit)
        v->value = convertQuantity(v->value, f.prefix, f.unit, t.prefix, t.unit, &code);
    } else {
      v->value = convertCompound(v->value, c, target_, &code);
      // A difference of temperatures into a point on a scale, or the other
      // way round: the unit as written says which.
      const bool difference = (c.flags & COMPOUND_INTERVAL) != 0 && targetOffset_;
      const bool point = isOffsetPoint(c) && (target_.flags & COMPOUND_INTERVAL) != 0;
      if (code == UNITS_OFFSET_IN_COMPOUND && v->text != nullptr && (difference || point) &&
          problem_ == QUANTITY_PROBLEM_NONE) {
        problem_ = difference ? QUANTITY_PROBLEM_DIFFERENCE_AS_POINT : QUANTITY_PROBLEM_POINT_AS_DIFFERENCE;
        problemAt_ = v->text;
        problemLength_ = v->length;
      }
    }
  } else if (v->kind == Kind::SI) {
    if (!sameSlots(v->dimension, targetDimension_)) return UNITS_INCOMPATIBLE;
    if (targetOffset_) return UNITS_OFFSET_IN_COMPOUND;
    const double targetFactor = compoundFactor(target_);
    const double r = v->value / targetFactor;
    if (productLost(v->value, targetFactor, true, r)) return UNITS_OUT_OF_RANGE;
    v->value = r;
  }
  if (code != UNITS_OK) return code;
  if (v->kind != Kind::NUMBER) v->kind = Kind::TARGET;
  return UNITS_OK;
}

// Converts a quantity into coherent SI; a bare number stays as it is, of
// dimension one.
int32_t Reader::toSI(Value* v) const {
  if (v->kind == Kind::SI) return UNITS_OK;
  const DimensionVector dimension = dimensionOf(*v);
  double factor = 1.0;
  if (v->kind == Kind::WRITTEN_UNIT) factor = compoundFactor(v->unit);
  else if (v->kind == Kind::TARGET) factor = compoundFactor(target_);
  if (v->kind != Kind::NUMBER) {
    if (targetOffset_ && v->kind == Kind::TARGET) return UNITS_OFFSET_IN_COMPOUND;
    if (v->kind == Kind::WRITTEN_UNIT && isOffsetPoint(v->unit)) return UNITS_OFFSET_IN_COMPOUND;
    const double r = v->value * factor;
    if (productLost(v->value, factor, false, r)) return UNITS_OUT_OF_RANGE;
    v->value = r;
  }
  v->kind = Kind::SI;
  v->dimension = dimension;
  return UNITS_OK;
}

// Multiplies or divides acc by operand. A quantity scaled by a bare number
// converts first where it has the target's dimension, then scales ("1 in *
// 3"); two quantities, or a number divided by a quantity, multiply or divide
// in coherent SI.
int32_t Reader::combine(Value* acc, bool divide, Value& operand) const {
  const bool scale = operand.kind == Kind::NUMBER || (acc->kind == Kind::NUMBER && !divide);
  if (scale) {
    Value& q = operand.kind == Kind::NUMBER ? *acc : operand;
    if (q.kind == Kind::WRITTEN_UNIT && sameSlots(dimensionOfUnit(q.unit), targetDimension_)) {
      const int32_t code = toTarget(&q);
      if (code != UNITS_OK) return code;
    }
    const double a = acc->value;
    const double b = operand.value;
    const double r = divide ? a / b : a * b;
    if (productLost(a, b, divide, r)) return UNITS_OUT_OF_RANGE;
    if (operand.kind != Kind::NUMBER) *acc = operand;
    acc->value = r;
    return UNITS_OK;
  }
  int32_t code = toSI(acc);
  if (code == UNITS_OK) code = toSI(&operand);
  if (code != UNITS_OK) return code;
  const double a = acc->value;
  const double b = operand.value;
  const double r = divide ? a / b : a * b;
  if (productLost(a, b, divide, r)) return UNITS_OUT_OF_RANGE;
  acc->value = r;
  for (int32_t slot = 0; slot < DIMENSION_SLOTS; ++slot)
    acc->dimension[slot] += divide ? -operand.dimension[slot] : operand.dimension[slot];
  return UNITS_OK;
}

// Adds term to the sum acc (the first term as it is, so that "-0" stays
// -0). A term of the target's dimension is added in the target unit, with
// bare numbers standing in it; terms of another dimension (inside
// parentheses, "(2 m + 3 m) * 4 s") add in coherent SI, all of one
// dimension; outside them such a term is refused.
int32_t Reader::add(Value* acc, bool first, bool subtract, Value& term, int32_t depth) const {
  int32_t code = UNITS_OK;
  // A term in the target unit is added as it is.
  if (term.kind != Kind::NUMBER && term.kind != Kind::TARGET) {
    // Outside parentheses nothing changes a sum's dimension any more.
    // A point on a temperature scale of another dimension is refused as
    // such too.
    if (sameSlots(dimensionOf(term), targetDimension_)) code = toTarget(&term);
    else if (depth == 0 || (term.kind == Kind::WRITTEN_UNIT && isOffsetPoint(term.unit))) code = UNITS_INCOMPATIBLE;
    else code = toSI(&term);
  }
  if (code != UNITS_OK) return code;
  if (first) {
    if (acc != &term) *acc = term;
    return UNITS_OK;
  }
  const bool accSI = acc->kind == Kind::SI;
  const bool termSI = term.kind == Kind::SI;
  if (accSI != termSI || (accSI && !sameSlots(acc->dimension, term.dimension)))
    return UNITS_INCOMPATIBLE;
  const double r = subtract ? acc->value - term.value : acc->value + term.value;
  if (sumLost(r)) return UNITS_OUT_OF_RANGE;
  acc->value = r;
  if (term.kind == Kind::TARGET) acc->kind = Kind::TARGET;
  return UNITS_OK;
}

}  // namespace

// The one text of the grammar: the reader's functions below are headed by
// its rules, the documentation prints it, and a test reads a quantity for
// every production it names.
const char* quantityGrammarText() {
  return "quantity     = sum ;\n"
         "sum          = run , { ( \"+\" | \"-\" ) , run } ;\n"
         "run          = product , { primary , unit } ;\n"
         "product      = factor , { ( \"*\" | \"/\" ) , factor | \"*\" , unit } ;\n"
         "factor       = { \"+\" | \"-\" } , primary , [ unit ] ;\n"
         "primary      = number | \"(\" , sum , \")\" ;\n"
         "unit         = mark | unit product , { \"/\" , ( unit power | \"(\" , unit product , \")\" ) } ;\n"
         "unit product = unit power , { ( \"*\" | \"\xC2\xB7\" | \"\xE2\x8B\x85\" | \".\" | space ) , unit power } ;\n"
         "unit power   = word , [ exponent ] ;\n"
         "exponent     = ( \"^\" | \"**\" ) , [ \"+\" | \"-\" ] , digits | superscripts | digits ;\n"
         "mark         = \"'\" | \"\xE2\x80\xB2\" | '\"' | \"\xE2\x80\xB3\" | \"\xC2\xB0\" ;\n";
}

namespace {

// Reads text into a target already checked, with the diagnosis where one
// is asked for.
double readInto(const char* text, const CompoundUnit& target, char decimalSeparator, int32_t* status,
                QuantityDiagnosis* diagnosis = nullptr) {
  int32_t code = UNITS_NOT_A_QUANTITY;
  double result = 0.0;
  if (text != nullptr) {
    Reader reader(text, target, decimalSeparator);
    code = reader.read(&result);
    if (diagnosis) *diagnosis = reader.diagnosis(code);
  } else if (diagnosis) {
    *diagnosis = QuantityDiagnosis{QUANTITY_PROBLEM_NONE, -1, 0};
  }
  if (status) *status = code;
  return code == UNITS_OK ? result : 0.0;
}

}  // namespace

double parseQuantityIn(const char* text, const CompoundUnit& target, char decimalSeparator, int32_t* status) {
  const int32_t code = checkCompound(target);
  if (code != UNITS_OK) {
    if (status) *status = code;
    return 0.0;
  }
  return readInto(text, target, decimalSeparator, status);
}

double diagnoseQuantity(const char* text, const CompoundUnit& target, char decimalSeparator, int32_t* status,
                        QuantityDiagnosis* diagnosis) {
  const int32_t code = checkCompound(target);
  if (code != UNITS_OK) {
    if (status) *status = code;
    if (diagnosis) *diagnosis = QuantityDiagnosis{QUANTITY_PROBLEM_NONE, -1, 0};
    return 0.0;
  }
  return readInto(text, target, decimalSeparator, status, diagnosis);
}

double parseQuantity(const char* text, int32_t prefix, int32_t unit, char decimalSeparator, int32_t* status) {
  int32_t code = UNITS_OK;
  if (!isValidUnit(unit, false)) code = UNITS_BAD_UNIT_INDEX;
  if (!isValidPrefix(prefix, true)) code = UNITS_BAD_PREFIX_INDEX;
  if (code != UNITS_OK) {
    if (status) *status = code;
    return 0.0;
  }
  CompoundUnit target;
  setSimple(&target, prefix, unit);
  return readInto(text, target, decimalSeparator, status);
}
