// SPDX-License-Identifier: MIT
// mensuro-units: what is wrong with a refused text, from its shape. Each
// check looks for one mistake that no reading of the text can mend, so that
// it never names a fault the text does not have; where the unit system can
// confirm a reading (the terms of a sum, the text before a number), it is
// asked. Characters are counted from 1, in code points, as a person counts
// them on the screen.
#include "problems.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace tool {

std::string escaped(const char* text) {
  std::string out;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    if (*c == '\\') {
      out += "\\\\";
    } else if (*c == '\n') {
      out += "\\n";
    } else if (*c == '\t') {
      out += "\\t";
    } else if (*c < 0x20 || *c >= 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", *c);
      out += escape;
    } else {
      out += static_cast<char>(*c);
    }
  }
  return out;
}

std::string quoted(const char* text) { return "'" + escaped(text) + "'"; }

namespace {

// One character of a text: where its bytes stand and its code point (a
// malformed byte stands for itself).
struct Character {
  std::size_t at;
  std::size_t length;
  uint32_t point;
};

std::vector<Character> characters(const std::string& text) {
  std::vector<Character> out;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text.c_str());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = s[i];
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    uint32_t point = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
    for (std::size_t k = 1; k < length; ++k) {
      if (i + k >= text.size() || (s[i + k] & 0xC0u) != 0x80u) {
        length = 1;
        point = lead;
        break;
      }
      point = (point << 6) | (s[i + k] & 0x3Fu);
    }
    out.push_back({i, length, point});
    i += length;
  }
  return out;
}

// The white space the readers pass over: the six ASCII spaces, U+00A0,
// U+202F, and U+FEFF, the mark some editors put before a text.
bool isSpace(uint32_t c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xA0 || c == 0x202F || c == 0xFEFF; }

bool isSign(uint32_t c) { return c == '+' || c == '-' || c == 0x2212; }  // U+2212 MINUS SIGN

// The operators of a product or quotient: * / U+00D7 U+00F7, and in a unit
// the dots U+00B7 and U+22C5.
bool isProductSign(uint32_t c) { return c == '*' || c == '/' || c == 0xD7 || c == 0xF7 || c == 0xB7 || c == 0x22C5; }

bool isDigit(uint32_t c) { return c >= '0' && c <= '9'; }

// The characters of a text, with what a check needs to ask of them.
class Shape {
 public:
  explicit Shape(const char* text) : text_(text), chars_(characters(text_)) {}

  std::size_t size() const { return chars_.size(); }
  uint32_t operator[](std::size_t i) const { return chars_[i].point; }
  // The text of characters [from, to).
  std::string span(std::size_t from, std::size_t to) const {
    if (from >= to) return "";
    const std::size_t begin = chars_[from].at;
    const std::size_t end = to < chars_.size() ? chars_[to].at : text_.size();
    return text_.substr(begin, end - begin);
  }
  std::string text() const { return text_; }
  // The character before i that is no space; npos for none.
  std::size_t before(std::size_t i) const {
    while (i > 0)
      if (!isSpace(chars_[--i].point)) return i;
    return npos;
  }
  // The character after i that is no space; npos for none.
  std::size_t after(std::size_t i) const {
    for (++i; i < chars_.size(); ++i)
      if (!isSpace(chars_[i].point)) return i;
    return npos;
  }
  // The first and the last character that is no space; npos for none.
  std::size_t first() const { return chars_.empty() ? npos : !isSpace(chars_[0].point) ? 0 : after(0); }
  std::size_t last() const { return before(chars_.size()); }
  // Whether the '*' at i is half of the power operator "**".
  bool inPower(std::size_t i) const {
    return chars_[i].point == '*' && ((i > 0 && chars_[i - 1].point == '*') || (i + 1 < size() && chars_[i + 1].point == '*'));
  }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  std::string text_;
  std::vector<Character> chars_;
};

std::string at(std::size_t i) { return "character " + std::to_string(i + 1); }

std::string q(const std::string& text) { return quoted(text.c_str()); }

// A part of the text for a message, escaped as quoted() escapes.
std::string part(const Shape& s, std::size_t from, std::size_t to) { return escaped(s.span(from, to).c_str()); }

// The text of an operator for a message: "**" for either half of it.
std::string operatorText(const Shape& s, std::size_t i) { return s.inPower(i) ? "**" : part(s, i, i + 1); }

// A parenthesis that closes nothing, one never closed, or a pair with
// nothing between.
std::string parenthesisProblem(const Shape& s) {
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') {
      open.push_back(i);
    } else if (s[i] == ')') {
      if (open.empty()) return q(s.text()) + ": the ')' at " + at(i) + " closes no '('";
      if (s.before(i) == open.back())
        return q(s.text()) + ": nothing stands between the '(' at " + at(open.back()) + " and its ')'";
      open.pop_back();
    }
  }
  if (!open.empty())
    return q(s.text()) + " ends before the '(' at " + at(open.back()) + " is closed: a ')' is missing";
  return "";
}

// An exponent written after '^' or '**' of 0 or beyond the bound.
std::string exponentProblem(const Shape& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '^' && !(s[i] == '*' && i + 1 < s.size() && s[i + 1] == '*')) continue;
    std::size_t j = s[i] == '^' ? i + 1 : i + 2;
    if (j < s.size() && isSign(s[j])) ++j;
    const std::size_t digits = j;
    int64_t value = 0;
    for (; j < s.size() && isDigit(s[j]); ++j) value = std::min<int64_t>(value * 10 + (s[j] - '0'), 1000000);
    if (j == digits) continue;
    if (value == 0 || value > COMPOUND_EXPONENT_LIMIT)
      return q(s.text()) + ": the exponent " + part(s, digits, j) + " at " + at(digits) + " is out of range: exponents are 1 to " +
             std::to_string(COMPOUND_EXPONENT_LIMIT);
  }
  return "";
}

// Whether the characters [from, to) are a number: digits with one optional
// point and an optional exponent.
bool isNumber(const Shape& s, std::size_t from, std::size_t to) {
  std::size_t i = from, digits = 0;
  for (; i < to && isDigit(s[i]); ++i) ++digits;
  if (i < to && s[i] == '.')
    for (++i; i < to && isDigit(s[i]); ++i) ++digits;
  if (digits == 0) return false;
  if (i < to && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < to && isSign(s[i])) ++i;
    std::size_t exponent = 0;
    for (; i < to && isDigit(s[i]); ++i) ++exponent;
    if (exponent == 0) return false;
  }
  return i == to;
}

// The start of the word (a run of characters that are neither space nor
// operator) that ends at i.
std::size_t wordStart(const Shape& s, std::size_t i) {
  while (i > 0 && !isSpace(s[i - 1]) && !isSign(s[i - 1]) && !isProductSign(s[i - 1]) && s[i - 1] != '(' &&
         s[i - 1] != ')' && s[i - 1] != '^')
    --i;
  return i;
}

// A text that ends where something must follow: an operator, an exponent's
// '^', or a number's 'e'.
std::string endProblem(const Shape& s, bool quantity) {
  const std::size_t end = s.last();
  if (end == Shape::npos) return "";
  const uint32_t c = s[end];
  const std::string whole = q(s.text());
  const std::size_t previous = end > 0 ? end - 1 : Shape::npos;
  if (c == '^' || (c == '*' && s.inPower(end)))
    return whole + " ends after '" + operatorText(s, end) + "': an exponent is missing";
  if (isSign(c) && previous != Shape::npos && (s[previous] == '^' || (s[previous] == '*' && s.inPower(previous))))
    return whole + " ends after '" + part(s, previous, end + 1) + "': the exponent's digits are missing";
  if (quantity && (c == 'e' || c == 'E' || isSign(c))) {
    // "1e", "1e-": a number whose exponent has no digits.
    const std::size_t e = c == 'e' || c == 'E' ? end : previous;
    if (e != Shape::npos && (s[e] == 'e' || s[e] == 'E')) {
      const std::size_t start = wordStart(s, e);
      if (start < e && isNumber(s, start, e))
        return whole + " ends after '" + part(s, start, end + 1) + "': the number's exponent is missing";
    }
  }
  if (quantity && isSign(c)) return whole + " ends after '" + part(s, end, end + 1) + "': a number is missing";
  if (isProductSign(c) || (!quantity && (c == '-' || c == '.')))
    return whole + " ends after '" + part(s, end, end + 1) + "': " + (quantity ? "a number or unit" : "a unit") +
           " is missing";
  return "";
}

// A text that starts with an operator that needs something before it.
std::string startProblem(const Shape& s, bool quantity) {
  const std::size_t begin = s.first();
  if (begin == Shape::npos) return "";
  const uint32_t c = s[begin];
  if (c != '^' && !isProductSign(c)) return "";
  return q(s.text()) + " starts with '" + operatorText(s, begin) + "': " + (quantity ? "a number" : "a unit or '1'") +
         " is missing before it";
}

// An operator of a product or quotient right after another operator or
// '(' ("1 m +* 2", "m//s"): something is missing between them.
std::string pairProblem(const Shape& s, bool quantity) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!isProductSign(s[i]) || (s.inPower(i) && i > 0 && s[i - 1] == '*')) continue;
    const std::size_t p = s.before(i);
    if (p == Shape::npos) continue;
    const bool afterOperator = isSign(s[p]) || s[p] == '(' || s[p] == '^' || (isProductSign(s[p]) && !(s.inPower(p) && p + 1 == i));
    if (!afterOperator) continue;
    return q(s.text()) + ": the '" + operatorText(s, i) + "' at " + at(i) + " follows '" + operatorText(s, p) +
           "': " + (quantity ? "a number" : "a unit") + " is missing between them";
  }
  return "";
}

// The pieces of a quantity's sum at its top level, split at every '+' and
// '-' that follows something it can add to (not a sign, not an exponent's).
struct Term {
  std::size_t from, to;   // characters [from, to)
  std::string before;     // the operator before it, "" for the first
};

std::vector<Term> sumTerms(const Shape& s) {
  std::vector<Term> terms;
  std::size_t from = 0;
  std::string op;
  int depth = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    if (s[i] == ')') --depth;
    if (depth != 0 || !isSign(s[i])) continue;
    const std::size_t p = s.before(i);
    if (p == Shape::npos || isSign(s[p]) || isProductSign(s[p]) || s[p] == '(' || s[p] == '^') continue;
    // The sign of a number's exponent: "1e-3".
    if ((s[p] == 'e' || s[p] == 'E') && p + 1 == i && wordStart(s, p) < p && isNumber(s, wordStart(s, p), p)) continue;
    terms.push_back({from, i, op});
    op = s.span(i, i + 1);
    from = i + 1;
  }
  terms.push_back({from, s.size(), op});
  return terms;
}

// A term that is one number and a lone temperature unit with an offset
// (degC, degF, °C): the unit's index, else 0. number gets the term's number
// and sign as written.
int32_t offsetTerm(const Shape& s, const Term& t, std::string* number) {
  std::size_t i = t.from;
  while (i < t.to && (isSpace(s[i]) || isSign(s[i]))) ++i;
  std::size_t end = i;
  while (end < t.to && (isDigit(s[end]) || s[end] == '.' || s[end] == 'e' || s[end] == 'E' ||
                        (isSign(s[end]) && end > i && (s[end - 1] == 'e' || s[end - 1] == 'E'))))
    ++end;
  while (end > i && !isNumber(s, i, end)) --end;
  if (end == i) return 0;
  const std::string unitText = s.span(end, t.to);
  int32_t status = UNITS_OK;
  const CompoundUnit unit = parseCompound(unitText.c_str(), nullptr, &status);
  if (status != UNITS_OK || unit.count != 1 || unit.factors[0].exponent != 1 || unit.factors[0].unit == 0 ||
      (unit.flags & COMPOUND_INTERVAL) != 0 || unitRecord(unit.factors[0].unit)->offset == 0.0)
    return 0;
  *number = s.span(t.from, end);
  while (!number->empty() && number->front() == ' ') number->erase(0, 1);
  while (!number->empty() && number->back() == ' ') number->pop_back();
  return unit.factors[0].unit;
}

// Whether a text reads as a quantity of one of the catalogue's dimensions
// or as a pure number.
bool readsAsAQuantity(const Dimensions& d, const char* text) {
  int32_t status = UNITS_OK;
  parseQuantityIn(text, compoundOf(0, 0), '.', &status);
  for (int32_t i = 0; i < d.count && status != UNITS_OK; ++i)
    parseQuantityIn(text, compoundOf(0, d.firstUnit[i]), '.', &status);
  return status == UNITS_OK;
}

// Temperatures with an offset in a sum ("1 degC + 1 degF"), which the
// readers refuse: differences add, and the message shows the sum written
// with them where that reads.
std::string offsetSumProblem(const Shape& s) {
  const std::vector<Term> terms = sumTerms(s);
  if (terms.size() < 2) return "";
  std::string units, differences;
  std::vector<int32_t> seen;  // the offset units in the sum, once each
  int32_t firstOffsetUnit = 0;
  for (const Term& t : terms) {
    std::string number;
    const int32_t unit = offsetTerm(s, t, &number);
    if (!t.before.empty()) differences += " " + t.before + " ";
    if (unit == 0) {
      std::string term = s.span(t.from, t.to);
      while (!term.empty() && term.front() == ' ') term.erase(0, 1);
      while (!term.empty() && term.back() == ' ') term.pop_back();
      differences += term;
      continue;
    }
    const std::string symbol = unitRecord(unit)->symbol;
    if (std::find(seen.begin(), seen.end(), unit) == seen.end()) {
      seen.push_back(unit);
      units += (units.empty() ? "(" : ", ") + symbol;
    }
    differences += number + " delta_" + symbol;
    if (firstOffsetUnit == 0) firstOffsetUnit = unit;
  }
  if (firstOffsetUnit == 0) return "";
  std::string message = q(s.text()) + ": temperatures with an offset " + units + ") do not add";
  CompoundUnit difference = compoundOf(0, firstOffsetUnit);
  difference.flags = COMPOUND_INTERVAL;
  int32_t status = UNITS_OK;
  parseQuantityIn(differences.c_str(), difference, '.', &status);
  if (status == UNITS_OK) return message + "; differences do: " + q(differences);
  return message + "; write them as differences (delta_" + unitRecord(firstOffsetUnit)->symbol + ")";
}

// A number without a unit after a quantity that has one ("1 h 30"): side
// by side, each quantity carries its unit.
std::string bareNumberProblem(const Dimensions& d, const Shape& s) {
  const std::size_t end = s.last();
  if (end == Shape::npos) return "";
  const std::size_t start = wordStart(s, end + 1);
  if (start == 0 || !isNumber(s, start, end + 1) || !isSpace(s[start - 1])) return "";
  const std::size_t head = s.before(start);
  if (head == Shape::npos || isSign(s[head]) || isProductSign(s[head]) || s[head] == '(' || s[head] == '^') return "";
  const std::string before = s.span(0, head + 1);
  if (!readsAsAQuantity(d, before.c_str())) return "";
  int32_t status = UNITS_OK;
  parseQuantityIn(before.c_str(), compoundOf(0, 0), '.', &status);
  if (status == UNITS_OK) return "";  // a bare number before it too: no unit to miss
  return q(s.text()) + ": the number " + q(s.span(start, end + 1)) + " after " + q(before) +
         " has no unit: quantities side by side each need their own, as in '5 ft 6 in'";
}

// Quantities side by side inside a product ("5 ft 6 in * 2"), which the
// reader refuses: the message shows the run in parentheses where that reads.
std::string runInProductProblem(const Dimensions& d, const Shape& s) {
  std::vector<std::size_t> operators;  // the products and quotients outside parentheses
  int depth = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    if (s[i] == ')') --depth;
    if (depth == 0 && isProductSign(s[i]) && !s.inPower(i)) operators.push_back(i);
  }
  if (operators.empty()) return "";
  const std::size_t first = operators.front(), last = operators.back();
  const std::string candidates[] = {
      "(" + s.span(0, s.before(first) + 1) + ") " + s.span(first, s.size()),
      s.span(0, last + 1) + " (" + s.span(s.after(last) == Shape::npos ? s.size() : s.after(last), s.size()) + ")",
  };
  for (const std::string& candidate : candidates)
    if (readsAsAQuantity(d, candidate.c_str()))
      return q(s.text()) + ": quantities side by side do not stand in a product; put them in parentheses: " +
             q(candidate);
  return "";
}

}  // namespace

std::string quantityProblem(const Dimensions& d, const char* text) {
  const Shape s(text);
  if (s.first() == Shape::npos) return "the quantity " + quoted(text) + " is empty";
  int32_t depth = 0, deepest = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') deepest = std::max(deepest, ++depth);
    if (s[i] == ')' && depth > 0) --depth;
  }
  if (deepest > QUANTITY_NESTING_LIMIT)
    return quoted(text) + " is nested deeper than " + std::to_string(QUANTITY_NESTING_LIMIT) + " parentheses";
  for (const std::string& problem : {parenthesisProblem(s), startProblem(s, true), endProblem(s, true),
                                     pairProblem(s, true), exponentProblem(s), offsetSumProblem(s),
                                     bareNumberProblem(d, s), runInProductProblem(d, s)})
    if (!problem.empty()) return problem;
  return "";
}

std::string unitTextProblem(const char* text) {
  const Shape s(text);
  for (const std::string& problem :
       {parenthesisProblem(s), startProblem(s, false), endProblem(s, false), pairProblem(s, false), exponentProblem(s)})
    if (!problem.empty()) return problem;
  return "";
}

}  // namespace tool
