// SPDX-License-Identifier: MIT
// The previous quantity reader, kept unchanged as the reference for the
// differential test of the recursive-descent reader in units/quantity.cpp:
// one pass over the text with an explicit stack of parenthesis levels and
// the flags of that version. Linked into that test alone; never into the
// library.
#include "previous_quantity_reader.h"

#include "units/patterns.h"
#include "units/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace {

bool hasOffset(int32_t unit) { return unitTable[unit].offset != 0.0; }

// ---------------------------------------------------------------------------
// Characters

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The operators and parentheses, ASCII and the three Unicode signs in UTF-8.
enum class Symbol { NONE, PLUS, MINUS, TIMES, DIVIDE, OPEN, CLOSE };

// The operator or parenthesis at p, with its length in bytes; NONE and 0 for
// anything else.
Symbol symbolAt(const char* p, std::size_t* length) {
  *length = 1;
  switch (p[0]) {
    case '+': return Symbol::PLUS;
    case '-': return Symbol::MINUS;
    case '*': return Symbol::TIMES;
    case '/': return Symbol::DIVIDE;
    case '(': return Symbol::OPEN;
    case ')': return Symbol::CLOSE;
    default: break;
  }
  *length = 2;
  if (p[0] == '\xC3' && p[1] == '\x97') return Symbol::TIMES;   // U+00D7 MULTIPLICATION SIGN
  if (p[0] == '\xC3' && p[1] == '\xB7') return Symbol::DIVIDE;  // U+00F7 DIVISION SIGN
  *length = 3;
  if (p[0] == '\xE2' && p[1] == '\x88' && p[2] == '\x92') return Symbol::MINUS;  // U+2212 MINUS SIGN
  *length = 0;
  return Symbol::NONE;
}

// The length in bytes of the whitespace character at p, 0 for none: the six
// ASCII spaces, U+00A0 NO-BREAK SPACE and U+202F NARROW NO-BREAK SPACE.
std::size_t spaceAt(const char* p) {
  if (mensuro::detail::isPatternSpace(p[0])) return 1;
  if (p[0] == '\xC2' && p[1] == '\xA0') return 2;
  if (p[0] == '\xE2' && p[1] == '\x80' && p[2] == '\xAF') return 3;
  return 0;
}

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

// The number's value, correctly rounded, through std::from_chars (which knows
// no locale and allocates nothing) on a text of bounded length: "0." and the
// significant digits and the exponent. Returns UNITS_OUT_OF_RANGE for a
// nonzero number that is no normal double.
int32_t numberValue(const NumberText& n, double* value) {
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

// ---------------------------------------------------------------------------
// The reading

enum class Kind : uint8_t { NONE, NUMBER, QUANTITY };  // ordered: combining takes the larger

// One level of parentheses: the sum of its terms so far and the product of
// the current term's factors so far.
struct Level {
  double sum;
  Kind sumKind;
  bool subtract;        // '-' stands before the current term
  bool implicitTerm;    // the current term follows a unit with no operator: it must carry a unit
  double product;
  Kind productKind;
  Symbol productOp;     // TIMES or DIVIDE before the next factor, NONE before the first
  bool negate;          // an odd number of unary minus signs before the next factor
  int32_t factors;      // the factors of the current term so far
  bool firstNegated;    // the current term's first factor had a unary minus
  // The sign of a run of quantities side by side ("-5 ft 6 in"), which each
  // of its terms takes: the '-' before the run and a unary minus on its
  // first number.
  bool runSubtract;
  bool runNegate;
};

Level freshLevel() {
  return {0.0, Kind::NONE, false, false, 0.0, Kind::NONE, Symbol::NONE, false, 0, false, false, false};
}

// Whether a product or quotient lost its operands: not finite, or zero or
// subnormal although the dividend or both factors are nonzero.
bool productLost(double a, double b, Symbol op, double r) {
  if (!std::isfinite(r)) return true;
  if (std::isnormal(r)) return false;
  return r != 0.0 || (a != 0.0 && (op == Symbol::DIVIDE || b != 0.0));
}

// Multiplies or divides the current term by one factor.
int32_t addFactor(Level& level, double value, Kind kind) {
  const bool negated = level.negate;
  if (negated) value = -value;
  level.negate = false;
  ++level.factors;
  if (level.productKind == Kind::NONE) {
    level.firstNegated = negated;
    level.product = value;
    level.productKind = kind;
    return UNITS_OK;
  }
  // Two quantities never multiply, and nothing divides by a quantity: the
  // result would be of another dimension.
  if (kind == Kind::QUANTITY && (level.productKind == Kind::QUANTITY || level.productOp == Symbol::DIVIDE))
    return UNITS_NOT_A_QUANTITY;
  const double a = level.product;
  const double r = level.productOp == Symbol::DIVIDE ? a / value : a * value;
  if (productLost(a, value, level.productOp, r)) return UNITS_OUT_OF_RANGE;
  level.product = r;
  if (kind > level.productKind) level.productKind = kind;
  return UNITS_OK;
}

// Adds the current term to the sum and starts the next.
int32_t finishTerm(Level& level) {
  if (level.implicitTerm && level.productKind != Kind::QUANTITY) return UNITS_NOT_A_QUANTITY;
  if (level.sumKind == Kind::NONE) {
    level.sum = level.product;  // the first term as it is, so that "-0" stays -0
  } else {
    const double r = level.subtract ? level.sum - level.product : level.sum + level.product;
    // A sum gone subnormal has lost digits, inside parentheses as at the end.
    if (!std::isfinite(r) || (r != 0.0 && !std::isnormal(r))) return UNITS_OUT_OF_RANGE;
    level.sum = r;
  }
  if (level.productKind > level.sumKind) level.sumKind = level.productKind;
  level.subtract = false;
  level.implicitTerm = false;
  level.productKind = Kind::NONE;
  level.productOp = Symbol::NONE;
  level.factors = 0;
  level.firstNegated = false;
  return UNITS_OK;
}

// How the tokens so far began, for the offset rule: nothing yet, one sign,
// one number after at most one sign, or anything else.
enum class Shape { START, SIGN, NUMBER, OTHER };

// The longest unit text that parseUnits is handed; any unit symbol or name
// with its prefix is far shorter, so a longer text is no unit.
constexpr std::size_t UNIT_TEXT_SIZE = 64;

// What a unit text reads as in the target's dimension; UNITS_INCOMPATIBLE
// when it is a unit of another dimension.
int32_t readUnit(const char* begin, std::size_t length, int32_t requiredUnit, UnitSpec* spec) {
  if (length >= UNIT_TEXT_SIZE) return UNITS_NO_MATCH;
  char text[UNIT_TEXT_SIZE];
  std::memcpy(text, begin, length);
  text[length] = '\0';
  int32_t code = UNITS_OK;
  *spec = parseUnits(text, requiredUnit, &code);
  if (code == UNITS_OK) return UNITS_OK;
  int32_t anyCode = UNITS_OK;
  parseUnits(text, 0, &anyCode);
  return anyCode == UNITS_OK ? UNITS_INCOMPATIBLE : code;
}

int32_t readQuantity(const char* text, int32_t targetPrefix, int32_t targetUnit, char separator,
                     double* result) {
  if (text == nullptr) return UNITS_NOT_A_QUANTITY;
  if (separator != ',') separator = '.';

  Level levels[QUANTITY_NESTING_LIMIT + 1];
  int32_t depth = 0;
  levels[0] = freshLevel();
  bool expectOperand = true;   // a number, '(' or a unary sign comes next
  bool afterUnit = false;      // the latest token was a unit text
  bool afterNumber = false;    // the latest token was a number, with no space after it
  bool offsetRead = false;     // an offset conversion was read: nothing may follow
  Shape shape = Shape::START;

  const char* p = text;
  for (;;) {
    bool spaced = false;
    while (const std::size_t n = spaceAt(p)) {
      p += n;
      spaced = true;
    }
    if (spaced) afterNumber = false;
    Level& level = levels[depth];

    if (*p == '\0') {
      if (expectOperand || depth != 0) return UNITS_NOT_A_QUANTITY;
      const int32_t code = finishTerm(level);
      if (code != UNITS_OK) return code;
      if (level.sum != 0.0 && !std::isnormal(level.sum)) return UNITS_OUT_OF_RANGE;
      *result = level.sum;
      return UNITS_OK;
    }
    if (offsetRead) return UNITS_NOT_A_QUANTITY;

    std::size_t symbolLength = 0;
    const Symbol symbol = symbolAt(p, &symbolLength);
    const bool numberStart = isDigit(*p) || (*p == separator && isDigit(p[1]));
    // Quantities side by side add up: a number or '(' right after a unit
    // starts a new term, which must carry a unit of its own. The run is one
    // quantity, so its sign is that of its first term: "-5 ft 6 in" is
    // -(5 ft + 6 in), and "10 ft - 5 ft 6 in" takes both away. A run whose
    // first term is a product ("2 * 5 ft 6 in") could mean either grouping
    // and is refused.
    if (afterUnit && !expectOperand && (numberStart || symbol == Symbol::OPEN)) {
      if (!level.implicitTerm) {
        if (level.factors != 1) return UNITS_NOT_A_QUANTITY;
        level.runSubtract = level.subtract;
        level.runNegate = level.firstNegated;
      }
      const int32_t code = finishTerm(level);
      if (code != UNITS_OK) return code;
      level.implicitTerm = true;
      level.subtract = level.runSubtract;
      level.negate = level.runNegate;
      expectOperand = true;
    }
    afterUnit = false;

    if (symbol != Symbol::NONE) {
      const bool sign = symbol == Symbol::PLUS || symbol == Symbol::MINUS;
      shape = shape == Shape::START && sign ? Shape::SIGN : Shape::OTHER;
      afterNumber = false;
      p += symbolLength;
      if (expectOperand) {
        if (symbol == Symbol::MINUS) {
          level.negate = !level.negate;
        } else if (symbol == Symbol::OPEN) {
          if (depth == QUANTITY_NESTING_LIMIT) return UNITS_NOT_A_QUANTITY;
          levels[++depth] = freshLevel();
        } else if (symbol != Symbol::PLUS) {
          return UNITS_NOT_A_QUANTITY;
        }
        continue;
      }
      if (symbol == Symbol::TIMES || symbol == Symbol::DIVIDE) {
        level.productOp = symbol;
        expectOperand = true;
      } else if (sign) {
        const int32_t code = finishTerm(level);
        if (code != UNITS_OK) return code;
        level.subtract = symbol == Symbol::MINUS;
        expectOperand = true;
      } else if (symbol == Symbol::CLOSE) {
        if (depth == 0) return UNITS_NOT_A_QUANTITY;
        int32_t code = finishTerm(level);
        if (code != UNITS_OK) return code;
        --depth;
        code = addFactor(levels[depth], level.sum, level.sumKind);
        if (code != UNITS_OK) return code;
      } else {
        return UNITS_NOT_A_QUANTITY;  // '(' right after an operand
      }
      continue;
    }

    if (numberStart) {
      if (!expectOperand) return UNITS_NOT_A_QUANTITY;  // two numbers with no operator
      NumberText n{};
      n.integer = p;
      while (isDigit(*p)) ++p;
      n.integerEnd = p;
      n.fraction = n.fractionEnd = p;
      if (*p == separator) {
        n.fraction = ++p;
        while (isDigit(*p)) ++p;
        n.fractionEnd = p;
      }
      n.exponent = n.exponentEnd = p;
      if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        std::size_t signLength = 0;
        const Symbol sign = symbolAt(q, &signLength);
        const bool hasSign = sign == Symbol::PLUS || sign == Symbol::MINUS;
        if (hasSign) q += signLength;
        // Without a digit the letter starts a unit text ("1eV").
        if (isDigit(*q)) {
          n.negativeExponent = hasSign && sign == Symbol::MINUS;
          n.exponent = q;
          while (isDigit(*q)) ++q;
          n.exponentEnd = p = q;
        }
      }
      double value = 0.0;
      int32_t code = numberValue(n, &value);
      if (code != UNITS_OK) return code;
      code = addFactor(level, value, Kind::NUMBER);
      if (code != UNITS_OK) return code;
      shape = shape == Shape::START || shape == Shape::SIGN ? Shape::NUMBER : Shape::OTHER;
      expectOperand = false;
      afterNumber = true;
      continue;
    }

    // A unit text: it cannot begin with a decimal point or comma (a
    // separator without a digit, or the other one of the two).
    if (*p == '.' || *p == ',') return UNITS_NOT_A_QUANTITY;
    const char* begin = p;
    while (*p != '\0' && spaceAt(p) == 0 && symbolAt(p, &symbolLength) == Symbol::NONE) ++p;
    const std::size_t length = static_cast<std::size_t>(p - begin);
    // A unit applies to the numbers before it, and to numbers alone.
    if (expectOperand || level.productKind != Kind::NUMBER) return UNITS_NOT_A_QUANTITY;
    // An exponent begun and not finished ("1e", "1e+"), not a unit.
    if (afterNumber && length == 1 && (*begin == 'e' || *begin == 'E')) return UNITS_NOT_A_QUANTITY;
    UnitSpec spec = defaultUnitSpec;
    int32_t code = readUnit(begin, length, targetUnit, &spec);
    if (code != UNITS_OK) return code;
    // An offset makes a conversion affine, which no sum or product survives:
    // such a unit is read after one number alone, optionally signed.
    if (hasOffset(spec.unit) || hasOffset(targetUnit)) {
      if (shape != Shape::NUMBER) return UNITS_NOT_A_QUANTITY;
      offsetRead = true;
    }
    shape = Shape::OTHER;
    afterNumber = false;
    afterUnit = true;
    if (spec.prefix != targetPrefix || spec.unit != targetUnit) {
      const double converted =
          convertQuantity(level.product, spec.prefix, spec.unit, targetPrefix, targetUnit, &code);
      if (code != UNITS_OK) return code;
      level.product = converted;
    }
    level.productKind = Kind::QUANTITY;
  }
}

}  // namespace

double previousParseQuantity(const char* text, int32_t prefix, int32_t unit, char decimalSeparator,
                             int32_t* status) {
  int32_t code = UNITS_OK;
  if (!isValidUnit(unit, false)) code = UNITS_BAD_UNIT_INDEX;
  if (!isValidPrefix(prefix, true)) code = UNITS_BAD_PREFIX_INDEX;
  double result = 0.0;
  if (code == UNITS_OK) code = readQuantity(text, prefix, unit, decimalSeparator, &result);
  if (status) *status = code;
  return code == UNITS_OK ? result : 0.0;
}
