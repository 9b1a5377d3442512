// SPDX-License-Identifier: MIT
// mensuro-units: what is wrong with a refused text. A quantity's fault is
// the one the reader names (diagnoseQuantity: a problem at a byte offset);
// the message quotes the token there and counts its place in characters.
// A unit text's faults come from its shape, each check looking for one
// mistake that no reading of the text can mend, so that it never names a
// fault the text does not have. Characters are counted from 1, in code
// points, as a person counts them on the screen.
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
  // The code point of character i; 0 past the end.
  uint32_t operator[](std::size_t i) const { return i < chars_.size() ? chars_[i].point : 0; }
  // The text of characters [from, to).
  std::string span(std::size_t from, std::size_t to) const {
    if (from >= to) return "";
    const std::size_t begin = chars_[from].at;
    const std::size_t end = to < chars_.size() ? chars_[to].at : text_.size();
    return text_.substr(begin, end - begin);
  }
  std::string text() const { return text_; }
  // The character that holds the byte at offset; size() at the end.
  std::size_t index(std::size_t offset) const {
    std::size_t i = 0;
    while (i < chars_.size() && chars_[i].at + chars_[i].length <= offset) ++i;
    return i;
  }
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

// An exponent written after '^' or '**' of 0 or beyond the bound, in a unit
// text that stands in whole at character offset of the text whole.
std::string exponentProblem(const Shape& s, const std::string& whole, std::size_t offset) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '^' && !(s[i] == '*' && i + 1 < s.size() && s[i + 1] == '*')) continue;
    std::size_t j = s[i] == '^' ? i + 1 : i + 2;
    if (j < s.size() && isSign(s[j])) ++j;
    const std::size_t digits = j;
    int64_t value = 0;
    for (; j < s.size() && isDigit(s[j]); ++j) value = std::min<int64_t>(value * 10 + (s[j] - '0'), 1000000);
    if (j == digits) continue;
    if (value == 0 || value > COMPOUND_EXPONENT_LIMIT)
      return q(whole) + ": the exponent " + part(s, digits, j) + " at " + at(offset + digits) +
             " is out of range: exponents are 1 to " +
             std::to_string(COMPOUND_EXPONENT_LIMIT);
  }
  return "";
}

// A unit text that ends where something must follow: an operator or an
// exponent's '^'.
std::string endProblem(const Shape& s) {
  const std::size_t end = s.last();
  if (end == Shape::npos) return "";
  const uint32_t c = s[end];
  const std::string whole = q(s.text());
  const std::size_t previous = end > 0 ? end - 1 : Shape::npos;
  if (c == '^' || (c == '*' && s.inPower(end)))
    return whole + " ends after '" + operatorText(s, end) + "': an exponent is missing";
  if (isSign(c) && previous != Shape::npos && (s[previous] == '^' || (s[previous] == '*' && s.inPower(previous))))
    return whole + " ends after '" + part(s, previous, end + 1) + "': the exponent's digits are missing";
  if (isProductSign(c) || c == '-' || c == '.') return whole + " ends after '" + part(s, end, end + 1) + "': a unit is missing";
  return "";
}

// A text that starts with an operator that needs something before it.
std::string startProblem(const Shape& s) {
  const std::size_t begin = s.first();
  if (begin == Shape::npos) return "";
  const uint32_t c = s[begin];
  if (c != '^' && !isProductSign(c)) return "";
  return q(s.text()) + " starts with '" + operatorText(s, begin) + "': a unit or '1' is missing before it";
}

// An operator of a product or quotient right after another operator or
// '(' ("m//s"): a unit is missing between them.
std::string pairProblem(const Shape& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!isProductSign(s[i]) || (s.inPower(i) && i > 0 && s[i - 1] == '*')) continue;
    const std::size_t p = s.before(i);
    if (p == Shape::npos) continue;
    const bool afterOperator = isSign(s[p]) || s[p] == '(' || s[p] == '^' || (isProductSign(s[p]) && !(s.inPower(p) && p + 1 == i));
    if (!afterOperator) continue;
    return q(s.text()) + ": the '" + operatorText(s, i) + "' at " + at(i) + " follows '" + operatorText(s, p) +
           "': a unit is missing between them";
  }
  return "";
}


// ---------------------------------------------------------------------------
// Quantities: what diagnoseQuantity found, in words

// Whether a problem lies in the text, whatever it is read into: every
// problem but a difference of temperatures against a point on a scale, which
// is one of the conversion into the target.
bool inText(int32_t problem) {
  return problem != QUANTITY_PROBLEM_NONE && problem != QUANTITY_PROBLEM_DIFFERENCE_AS_POINT &&
         problem != QUANTITY_PROBLEM_POINT_AS_DIFFERENCE;
}

// Whether a text reads as a quantity of to, of one of the catalogue's
// dimensions or as a pure number.
bool readsSomewhere(const Dimensions& d, const std::string& text, const CompoundUnit& to) {
  int32_t status = UNITS_OK;
  parseQuantityIn(text.c_str(), to, '.', &status);
  if (status != UNITS_OK) parseQuantityIn(text.c_str(), compoundOf(0, 0), '.', &status);
  for (int32_t i = 0; i < d.count && status != UNITS_OK; ++i)
    parseQuantityIn(text.c_str(), compoundOf(0, d.firstUnit[i]), '.', &status);
  return status == UNITS_OK;
}

// A problem of the text s, at the characters [from, to) the diagnosis names.
struct Spot {
  const Shape& s;
  std::size_t from, to;
  std::string whole() const { return q(s.text()); }
  std::string token() const { return part(s, from, to); }
  // Whether nothing but white space follows the token.
  bool atEnd() const { return to >= s.size() || s.after(to - 1) == Shape::npos; }
};

// Where a word (a run of characters that are no space) that holds the
// character i begins and ends.
std::size_t wordBegin(const Shape& s, std::size_t i) {
  while (i > 0 && !isSpace(s[i - 1])) --i;
  return i;
}
std::size_t wordEnd(const Shape& s, std::size_t i) {
  while (i < s.size() && !isSpace(s[i])) ++i;
  return i;
}

// Whether a character may begin a part of a quantity put in parentheses:
// the start, or after white space, an operator or a '('.
bool partBegins(const Shape& s, std::size_t i) {
  if (i >= s.size() || isSpace(s[i])) return false;
  if (i == 0) return true;
  const uint32_t c = s[i - 1];
  return isSpace(c) || isSign(c) || isProductSign(c) || c == '(';
}

// Whether a part of a quantity put in parentheses may end before i.
bool partEnds(const Shape& s, std::size_t i) {
  if (i == 0 || isSpace(s[i - 1])) return false;
  if (i == s.size()) return true;
  const uint32_t c = s[i];
  return isSpace(c) || isSign(c) || isProductSign(c) || c == ')';
}

std::string trimmed(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  return t;
}

// Quantities side by side inside a product ("2 * 5 ft 6 in", "5 ft 6 in *
// 2"): the reader stopped at the run's second term, or at the operator after
// the run. The message shows the run in parentheses where that reads: the
// shortest span around the spot whose parentheses make the text read. The
// spans tried lie within a reach of the spot, and are few, so that the work
// stays bounded for any text.
std::string runInProduct(const Dimensions& d, const Spot& p, const CompoundUnit& to) {
  const Shape& s = p.s;
  const bool afterRun = isProductSign(s[p.from]);
  std::string suggestion;
  constexpr std::size_t reach = 64;
  int32_t tries = 0;
  const int32_t limit = 64;
  const std::size_t first = p.from > reach ? p.from - reach : 0;
  auto tryRun = [&](std::size_t from, std::size_t to_) {
    ++tries;
    const std::string candidate =
        s.span(0, from) + "(" + trimmed(s.span(from, to_)) + (afterRun ? ") " : ")") + s.span(to_, s.size());
    if (readsSomewhere(d, candidate, to)) suggestion = candidate;
    return !suggestion.empty();
  };
  if (afterRun) {
    for (std::size_t from = p.from; from-- > first && tries < limit;)
      if (partBegins(s, from) && tryRun(from, p.from)) break;
  } else {
    const std::size_t last = std::min(s.size(), p.from + reach);
    for (std::size_t end = p.from + 1; end <= last && suggestion.empty() && tries < limit; ++end) {
      if (!partEnds(s, end)) continue;
      for (std::size_t from = p.from; from-- > first && tries < limit;)
        if (partBegins(s, from) && tryRun(from, end)) break;
    }
  }
  std::string message = p.whole() + ": quantities side by side do not stand in a product";
  if (!suggestion.empty()) message += "; put them in parentheses: " + q(suggestion);
  return message;
}

// Whether a compound is a lone temperature with an offset: degC, °C, degF.
bool isOffsetPoint(const CompoundUnit& c) {
  return c.count == 1 && c.factors[0].exponent == 1 && c.factors[0].unit != 0 && (c.flags & COMPOUND_INTERVAL) == 0 &&
         unitRecord(c.factors[0].unit)->offset != 0.0;
}

// Temperatures with an offset in a sum, or elsewhere than alone after one
// number ("1 degC + 1 degF", "2 * 20 degC"): the reader names the first such
// unit. Each is written as a difference in its turn, and the text read
// again into the first one's difference, which names the next; the message
// shows the text with differences where it then reads.
std::string offsetProblem(const Spot& p, const QuantityDiagnosis& first, const CompoundUnit& to) {
  std::string text = p.s.text();
  QuantityDiagnosis x = first;
  std::vector<int32_t> seen;
  std::string units, firstDifference;
  CompoundUnit difference = to;
  bool reads = false;
  for (int32_t round = 0; round < 2 * QUANTITY_NESTING_LIMIT; ++round) {
    if (x.problem != QUANTITY_PROBLEM_OFFSET_IN_SUM && x.problem != QUANTITY_PROBLEM_OFFSET_NOT_ALONE) break;
    const std::string unitText = text.substr(static_cast<std::size_t>(x.position), static_cast<std::size_t>(x.length));
    int32_t status = UNITS_OK;
    CompoundUnit unit = parseCompound(unitText.c_str(), nullptr, &status);
    if (status != UNITS_OK || !isOffsetPoint(unit)) break;
    const int32_t index = unit.factors[0].unit;
    unit.flags |= COMPOUND_INTERVAL;
    char written[COMPOUND_TEXT_SIZE];
    if (formatCompound(unit, UNITS_STYLE_ASCII, written, sizeof written) < 0) break;
    if (std::find(seen.begin(), seen.end(), index) == seen.end()) {
      seen.push_back(index);
      units += (units.empty() ? "(" : ", ") + std::string(unitRecord(index)->symbol);
    }
    if (firstDifference.empty()) {
      firstDifference = written;
      difference = unit;
    }
    text.replace(static_cast<std::size_t>(x.position), static_cast<std::size_t>(x.length), written);
    diagnoseQuantity(text.c_str(), difference, '.', &status, &x);
    reads = status == UNITS_OK;
    if (reads) break;
  }
  if (seen.empty())
    // The target has the offset ("1 K + 2 K" into degC).
    return p.whole() + ": into a temperature with an offset (degC, degF) only one number with its unit converts, "
                       "as '-40 degC'; convert a sum or product of temperatures into a difference, as delta_degC";
  if (first.problem == QUANTITY_PROBLEM_OFFSET_IN_SUM)
    return p.whole() + ": temperatures with an offset " + units + ") do not add; " +
           (reads ? "differences do: " + q(text) : "write them as differences (" + firstDifference + ")");
  return p.whole() + ": a temperature with an offset " + units + ") stands only alone after one number, as in " +
         "'-40 degC'; " + (reads ? "a difference stands anywhere: " + q(text) : "write a difference as " + firstDifference);
}

// The message for a missing exponent at the spot p: a number's (after its
// 'e') or a unit's (after '^' and a sign).
std::string exponentMissing(const Spot& p) {
  const Shape& s = p.s;
  const std::string whole = p.whole();
  const uint32_t c = s[p.from];
  if (c == 'e' || c == 'E') {
    // A number's exponent: the number as written, to where it ends.
    const std::size_t numberBegin = wordBegin(s, p.from), numberEnd = wordEnd(s, p.from);
    const std::string number = part(s, numberBegin, numberEnd);
    if (numberEnd >= s.size() || s.after(numberEnd - 1) == Shape::npos)
      return whole + " ends after '" + number + "': the number's exponent is missing";
    return whole + ": the number '" + number + "' at " + at(numberBegin) + " has no digits in its exponent";
  }
  const bool signed_ = p.to > p.from && isSign(s[p.to - 1]);
  if (p.atEnd())
    return whole + " ends after '" + p.token() + "': " +
           (signed_ ? "the exponent's digits are missing" : "an exponent is missing");
  return whole + ": the '" + p.token() + "' at " + at(p.from) + " is not followed by " +
         (signed_ ? "the exponent's digits" : "an exponent");
}

// The message for a number without its unit beside another quantity; the
// reader stopped after the number, which ends at before.
std::string unitMissing(const Spot& p, std::size_t before) {
  const Shape& s = p.s;
  if (before == Shape::npos) return "";
  const std::size_t numberBegin = wordBegin(s, before);
  const std::size_t head = s.before(numberBegin);
  if (head == Shape::npos) return "";
  return p.whole() + ": the number " + q(s.span(numberBegin, before + 1)) + " after " + q(s.span(0, head + 1)) +
         " has no unit: quantities side by side each need their own, as in '5 ft 6 in'";
}

// The message for a character that cannot stand at the spot p; before is
// the last character before it that is no space.
std::string unexpected(const Spot& p, std::size_t before) {
  const Shape& s = p.s;
  const std::string whole = p.whole();
  const uint32_t c = s[p.from];
  if (c == ')') {
    int32_t depth = 0;
    for (std::size_t i = 0; i < p.from; ++i) depth += s[i] == '(' ? 1 : s[i] == ')' ? -1 : 0;
    if (depth <= 0) return whole + ": the ')' at " + at(p.from) + " closes no '('";
  }
  if (before == Shape::npos) return whole + " starts with '" + p.token() + "': a number is missing before it";
  if (c == ')' && s[before] == '(')
    return whole + ": nothing stands between the '(' at " + at(before) + " and its ')'";
  const uint32_t b = s[before];
  if (isSign(b) || isProductSign(b) || b == '(')
    return whole + ": the '" + p.token() + "' at " + at(p.from) + " follows '" + part(s, before, before + 1) +
           "': a number is missing between them";
  return whole + ": the '" + p.token() + "' at " + at(p.from) + " cannot stand there" +
         (c == ',' ? ": the decimal point is '.'" : "");
}

// The message for a '(' that nothing closes: the last one left open.
std::string closeMissing(const Spot& p) {
  const Shape& s = p.s;
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') open.push_back(i);
    if (s[i] == ')' && !open.empty()) open.pop_back();
  }
  if (open.empty()) return p.whole() + " ends before a '(' is closed: a ')' is missing";
  return p.whole() + " ends before the '(' at " + at(open.back()) + " is closed: a ')' is missing";
}

// The message for a unit the reader could not read as one at the spot p.
std::string unitWrittenWrongly(const Spot& p, int32_t status) {
  if (status == UNITS_AMBIGUOUS) return "";
  const Shape& s = p.s;
  const std::string unitText = s.span(p.from, p.to);
  const std::string exponent = exponentProblem(Shape(unitText.c_str()), s.text(), p.from);
  if (!exponent.empty()) return exponent;
  return p.whole() + ": the unit " + q(unitText) + " at " + at(p.from) +
         " is not written as one: a factor, power, '/' or parenthesis is wrong or missing (at most 6 factors, "
         "exponents 1 to 9, no unit twice across '/')";
}

// The message for a problem the diagnosis names in the text s (read into
// to), or empty where it is left to the refusal's code.
std::string describe(const Dimensions& d, const Shape& s, int32_t status, const QuantityDiagnosis& x,
                     const CompoundUnit& to) {
  const std::size_t from = s.index(static_cast<std::size_t>(x.position));
  const std::size_t end = x.length > 0 ? s.index(static_cast<std::size_t>(x.position + x.length) - 1) + 1 : from;
  const Spot p{s, from, end};
  // The last character before the spot that is no space.
  const std::size_t before = s.before(from);
  switch (x.problem) {
    case QUANTITY_PROBLEM_EMPTY:
      return "the quantity " + p.whole() + " is empty";
    case QUANTITY_PROBLEM_INCOMPLETE:
      if (before == Shape::npos) return "";
      return p.whole() + " ends after '" + part(s, before, before + 1) + "': " +
             (isProductSign(s[before]) ? "a number or unit is missing" : "a number is missing");
    case QUANTITY_PROBLEM_EXPONENT_MISSING:
      return exponentMissing(p);
    case QUANTITY_PROBLEM_NUMBER_MISSING:
      return p.whole() + ": a number is missing before '" + p.token() + "' at " + at(from);
    case QUANTITY_PROBLEM_UNIT_MISSING:
      return unitMissing(p, before);
    case QUANTITY_PROBLEM_UNEXPECTED:
      return unexpected(p, before);
    case QUANTITY_PROBLEM_CLOSE_MISSING:
      return closeMissing(p);
    case QUANTITY_PROBLEM_NESTED_TOO_DEEP:
      return p.whole() + " is nested deeper than " + std::to_string(QUANTITY_NESTING_LIMIT) + " parentheses";
    case QUANTITY_PROBLEM_RUN_IN_PRODUCT:
      return runInProduct(d, p, to);
    case QUANTITY_PROBLEM_OFFSET_IN_SUM:
    case QUANTITY_PROBLEM_OFFSET_NOT_ALONE:
      return offsetProblem(p, x, to);
    case QUANTITY_PROBLEM_UNIT_WRITTEN_WRONGLY:
      return unitWrittenWrongly(p, status);
    default:
      return "";
  }
}

}  // namespace

std::string quantityProblem(const Dimensions& d, const char* text, const CompoundUnit& to,
                            QuantityDiagnosis* diagnosis) {
  int32_t status = UNITS_OK;
  QuantityDiagnosis x{QUANTITY_PROBLEM_NONE, -1, 0};
  diagnoseQuantity(text, to, '.', &status, &x);
  if (x.problem == QUANTITY_PROBLEM_NONE && status != UNITS_OK && status != UNITS_OUT_OF_RANGE) {
    // Refused for its dimension into to first, a text may show its fault
    // only where it is read into another ("5 ft 6 in / 2 s" into kg): the
    // first fault in the text any reading names, unless one reads it.
    for (int32_t i = -1; i < d.count; ++i) {
      int32_t code = UNITS_OK;
      QuantityDiagnosis y{QUANTITY_PROBLEM_NONE, -1, 0};
      diagnoseQuantity(text, compoundOf(0, i < 0 ? 0 : d.firstUnit[i]), '.', &code, &y);
      if (code == UNITS_OK) {
        x = QuantityDiagnosis{QUANTITY_PROBLEM_NONE, -1, 0};
        break;
      }
      if (x.problem == QUANTITY_PROBLEM_NONE && inText(y.problem)) {
        x = y;
        status = code;
      }
    }
  }
  if (diagnosis) *diagnosis = x;
  if (x.problem == QUANTITY_PROBLEM_NONE) return "";
  return describe(d, Shape(text), status, x, to);
}

std::string numberProblem(const Dimensions& d, const char* text) {
  int32_t status = UNITS_OK;
  QuantityDiagnosis x{QUANTITY_PROBLEM_NONE, -1, 0};
  const CompoundUnit number = compoundOf(0, 0);
  diagnoseQuantity(text, number, '.', &status, &x);
  switch (x.problem) {
    // Where the numbers are written wrongly; a unit or a word in the text is
    // simply no number.
    case QUANTITY_PROBLEM_INCOMPLETE:
    case QUANTITY_PROBLEM_EXPONENT_MISSING:
    case QUANTITY_PROBLEM_UNEXPECTED:
    case QUANTITY_PROBLEM_CLOSE_MISSING:
    case QUANTITY_PROBLEM_NESTED_TOO_DEEP:
      return describe(d, Shape(text), status, x, number);
    default:
      return "";
  }
}

std::string unitTextProblem(const char* text) {
  const Shape s(text);
  for (const std::string& problem :
       {parenthesisProblem(s), startProblem(s), endProblem(s), pairProblem(s), exponentProblem(s, s.text(), 0)})
    if (!problem.empty()) return problem;
  return "";
}

}  // namespace tool
