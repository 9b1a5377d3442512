// SPDX-License-Identifier: MIT
// libFuzzer target for the unit system. The input bytes, up to the first NUL
// (as parseUnits reads a text), are recognised under every required unit
// 0..UNIT_COUNT - 1; every result is checked, converted and formatted, and each
// property that must hold is checked, trapping when it does not. The same
// text is read as a quantity with parseQuantity into a few targets.
//
// Besides the properties that hold for every text, a text whose whitespace
// inside (the runs before and after it are cut off before any match) is
// short enough for every match to finish is also compared with
// a direct reading of the recognition rule that uses no regular expressions
// at all: a text that is a unit symbol with optional whitespace around is
// that unit (no unit where its dimension is not the required one);
// otherwise optional whitespace, at most one prefix symbol, a unit symbol
// and optional whitespace, the unit being the first catalogue row of the
// required dimension whose symbol ends the text; where that reading finds
// no unit, a reading by name (checked against the naming rule read directly)
// may take its place. Every text is recognised, read as a compound and as a
// quantity twice, with the exact texts looked up first and through the
// patterns alone, which must give the same results.
//
// As a quantity: every result is a refusal with 0.0 or a finite value that
// is zero or normal; a text that is one number reads as strtod reads it; a
// text that is one number and one plain word reads as convertQuantity of the
// number from parseUnits' reading of the word (a word that reads in another
// dimension is UNITS_INCOMPATIBLE). The same with parseQuantityIn into
// compound targets, with convertCompound for the conversion.
//
// As a compound unit text (parseCompound, and the same bytes as a span of a
// quantity's text, not NUL-terminated, through units/compound_reader.h): a
// refusal gives the pure number; a text parseUnits reads, with any
// dimension or a required one, reads as that prefixed unit; a compound read
// is valid, is written in every style, and its text reads back as the same
// compound.
#include "units/compound_reader.h"
#include "units/patterns.h"
#include "units/rows.h"

#include <climits>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using namespace mensuro::detail;  // the pattern tables and exact texts of units/patterns.h

namespace {

#define CHECK(condition)                                                          \
  do {                                                                            \
    if (!(condition)) {                                                           \
      std::fprintf(stderr, "units_fuzzer: %s:%d: %s\n", __FILE__, __LINE__, #condition); \
      __builtin_trap();                                                           \
    }                                                                             \
  } while (0)

// The most whitespace that a match in the interpreter consumes and still
// finishes under its recursion bound: two levels a character, four for the
// rest of a pattern. A text whose whitespace inside stays within it in all
// recognises as the rule says, whatever the runs before and after it; more
// whitespace inside a text may give no match instead of what the rule
// says, and still gives a refusal.
constexpr std::size_t INTERPRETER_RUN = (UNITS_MATCH_RECURSION_LIMIT - 4) / 2;

constexpr int32_t MAX_SHORT_TEXT = UNITS_SHORT_FORM_SIZE - 1;
constexpr int32_t MAX_LONG_TEXT = UNITS_LONG_FORM_SIZE - 1;

// The six characters the patterns' "\s" stands for.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool sameBits(double a, double b) {
  std::uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

// Byte comparison in the harness's own code, so that the fuzzer's hooks on
// memcmp see only the library's comparisons.
bool sameBytes(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Dimensions compared over slots 0 to 8, read from the catalogue directly.
bool sameDimensions(int32_t a, int32_t b) {
  for (int slot = 0; slot <= 8; ++slot)
    if (unitTable[a].dimensions[slot] != unitTable[b].dimensions[slot]) return false;
  return true;
}

// For each unit, the first unit with the same dimensions: required units of
// one class must give the same answers.
int32_t classOf[UNIT_COUNT];

struct Parsed {
  UnitSpec spec;
  int32_t status;
};

bool operator==(const Parsed& a, const Parsed& b) { return a.spec == b.spec && a.status == b.status; }

// The prefix that one of the other spellings at text stands for, 0 for none,
// and that spelling's length.
int32_t spellingAt(const char* text) {
  for (const PrefixSpelling& spelling : prefixSpellingTable) {
    const std::size_t n = std::strlen(spelling.text);
    if (sameBytes(text, spelling.text, n)) return spelling.id;
  }
  return 0;
}

std::size_t spellingLength(const char* text) {
  for (const PrefixSpelling& spelling : prefixSpellingTable) {
    const std::size_t n = std::strlen(spelling.text);
    if (sameBytes(text, spelling.text, n)) return n;
  }
  return 0;
}

// The recognition rule read directly, without PCRE.
Parsed directReading(const char* text, std::size_t length, int32_t requiredUnit) {
  std::size_t end = length;
  while (end > 0 && isSpace(text[end - 1])) --end;
  std::size_t start = 0;
  while (start < end && isSpace(text[start])) ++start;

  // A symbol is its own unit.
  for (int32_t id = 1; id < UNIT_COUNT; ++id) {
    const std::size_t n = std::strlen(unitTable[id].symbol);
    if (n != end - start || !sameBytes(text + start, unitTable[id].symbol, n)) continue;
    if (requiredUnit != 0 && !sameDimensions(id, requiredUnit)) return {{0, 0}, UNITS_NO_MATCH};
    return {{0, id}, UNITS_OK};
  }
  int32_t unit = 0;
  std::size_t symbolLength = 0;
  for (int32_t id = 1; id < UNIT_COUNT && unit == 0; ++id) {
    const std::size_t n = std::strlen(unitTable[id].symbol);
    if (n > end - start || !sameBytes(text + end - n, unitTable[id].symbol, n)) continue;
    if (requiredUnit != 0 && !sameDimensions(id, requiredUnit)) continue;
    unit = id;
    symbolLength = n;
  }
  if (unit == 0) return {{0, 0}, UNITS_NO_MATCH};
  const std::size_t unitStart = end - symbolLength;
  if (unitStart == start) return {{0, unit}, UNITS_OK};
  if (const int32_t id = spellingAt(text + start))
    return start + spellingLength(text + start) == unitStart ? Parsed{{id, unit}, UNITS_OK}
                                                             : Parsed{{0, unit}, UNITS_BAD_PREFIX};
  for (int32_t id = 1; id < PREFIX_COUNT; ++id)
    if (prefixTable[id].symbol[0] == text[start])
      return start + 1 == unitStart ? Parsed{{id, unit}, UNITS_OK} : Parsed{{0, unit}, UNITS_BAD_PREFIX};
  return {{0, unit}, UNITS_BAD_PREFIX};
}

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// The naming rule read directly: the trimmed text in lower case, with
// "metre"/"litre" put back as "meter"/"liter" and an "s" or "es" taken off,
// is the prefix's name (none for prefix 0) and the unit's long name in lower
// case; or the text ends with one of the unit's SI symbols, with nothing or
// exactly the prefix's symbol or other spelling before it.
bool readsByName(UnitSpec spec, const char* text, std::size_t length) {
  for (const UnitSpelling& symbol : siSymbolTable) {
    const std::size_t n = std::strlen(symbol.text);
    if (symbol.unit != spec.unit || n > length || !sameBytes(text + length - n, symbol.text, n)) continue;
    const std::size_t before = length - n;
    if (spec.prefix == 0 && before == 0) return true;
    if (spec.prefix != 0 && before == 1 && text[0] == prefixTable[spec.prefix].symbol[0]) return true;
    if (spec.prefix != 0 && spellingAt(text) == spec.prefix && spellingLength(text) == before) return true;
  }
  // The unit's other spellings: a symbol one is the whole text, as typed; a
  // name one reads as the long name does.
  std::vector<const char*> names = {unitTable[spec.unit].longName};
  for (const mensuro::detail::UnitSpellingRow& row : mensuro::detail::unitSpellingRows) {
    if (row.unit != spec.unit) continue;
    if (row.reading == mensuro::detail::SpellingReading::NAME) names.push_back(row.text);
    else if (spec.prefix == 0 && row.length == length && sameBytes(text, row.text, length)) return true;
  }
  std::string typed;
  for (std::size_t i = 0; i < length; ++i) typed += lowerCase(text[i]);
  std::vector<std::string> prefixes;
  if (spec.prefix == 0) prefixes.push_back("");
  for (const PrefixName& p : prefixNameTable)
    if (p.prefix == spec.prefix) prefixes.push_back(p.name);
  for (const char* spelling : names) {
    std::string name;
    for (const char* c = spelling; *c; ++c) name += lowerCase(*c);
    for (const std::string& prefix : prefixes) {
      for (const char* ending : {"", "s", "es"}) {
        const std::string whole = prefix + name + ending;
        if (whole.size() != typed.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < whole.size() && same; ++i) {
          if (whole[i] == typed[i]) continue;
          // "re" typed for the "er" of "meter" or "liter" in the name
          const std::size_t at = i - prefix.size();
          same = i >= prefix.size() && at >= 3 && at + 1 < name.size() && name[at] == 'e' &&
                 name[at + 1] == 'r' && typed[i] == 'r' && typed[i + 1] == 'e' &&
                 (name.compare(at - 3, 5, "meter") == 0 || name.compare(at - 3, 5, "liter") == 0);
          ++i;
        }
        if (same) return true;
      }
    }
  }
  return false;
}

// The text with the six whitespace characters taken off both ends.
struct Trimmed {
  const char* begin;
  std::size_t length;
};

Trimmed trim(const char* text, std::size_t length) {
  std::size_t end = length;
  while (end > 0 && isSpace(text[end - 1])) --end;
  std::size_t start = 0;
  while (start < end && isSpace(text[start])) ++start;
  return {text + start, end - start};
}

// The short or long text of a pair, put together from the catalogue.
void expectedText(UnitSpec spec, bool longForm, char* out, std::size_t size) {
  const char* unitText = longForm ? unitTable[spec.unit].longName : unitTable[spec.unit].symbol;
  if (spec.prefix == 0) {
    std::snprintf(out, size, "%s", unitText);
  } else {
    std::snprintf(out, size, "%s%s",
                  longForm ? prefixTable[spec.prefix].longName : prefixTable[spec.prefix].symbol,
                  unitText);
  }
}

// Formats spec at offset position into a heap buffer just large enough for
// the longest text the form allows (AddressSanitizer catches a longer one),
// checks the characters before position are left alone, and returns the
// text written in out.
void checkedFormat(UnitSpec spec, bool longForm, int32_t position, char* out, std::size_t outSize) {
  const int32_t maxText = longForm ? MAX_LONG_TEXT : MAX_SHORT_TEXT;
  std::vector<char> buffer(static_cast<std::size_t>(position + maxText + 1), '#');
  formatUnits(spec.prefix, spec.unit, buffer.data(), position, longForm);
  for (int32_t i = 0; i < position; ++i) CHECK(buffer[i] == '#');
  const char* text = buffer.data() + position;
  const std::size_t length = strnlen(text, static_cast<std::size_t>(maxText + 1));
  CHECK(length <= static_cast<std::size_t>(maxText));
  CHECK(length + 1 <= outSize);
  std::memcpy(out, text, length + 1);
}

void checkFormatting(UnitSpec spec, int32_t requiredUnit, bool parsedOk) {  // parsedOk: by its symbols
  char shortText[MAX_SHORT_TEXT + 1];
  char longText[MAX_LONG_TEXT + 1];
  char expected[160];
  for (bool longForm : {false, true}) {
    char* text = longForm ? longText : shortText;
    const std::size_t size = longForm ? sizeof longText : sizeof shortText;
    checkedFormat(spec, longForm, 0, text, size);
    expectedText(spec, longForm, expected, sizeof expected);
    CHECK(std::strcmp(text, expected) == 0);
    char shifted[MAX_LONG_TEXT + 1];
    checkedFormat(spec, longForm, 3, shifted, sizeof shifted);
    CHECK(std::strcmp(shifted, text) == 0);
    // The sized form in a heap buffer of exactly each size up to the room
    // the text needs: cut short and terminated, whole only with the room.
    const std::size_t length = std::strlen(text);
    for (std::size_t room = 1; room <= length + 1; ++room) {
      std::vector<char> exact(room, '#');
      const bool whole = formatUnits(spec.prefix, spec.unit, exact.data(), 0, static_cast<int32_t>(room), longForm);
      CHECK(whole == (room == length + 1));
      CHECK(exact[room - 1] == '\0');
      CHECK(std::strncmp(exact.data(), text, room - 1) == 0);
    }
  }
  if (spec.unit == 0) {
    CHECK(std::strcmp(shortText, "\" \"") == 0);
    CHECK(std::strcmp(longText, "NONE") == 0);
    return;
  }
  for (const char* c = longText; *c; ++c)
    CHECK((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z'));

  // An accepted text is the short form with whitespace around it, so the
  // short form reads back as the same pair, with or without whitespace,
  // under the same required unit and under the unit itself.
  if (parsedOk) {
    char padded[MAX_SHORT_TEXT + 8];
    std::snprintf(padded, sizeof padded, "\t %s\r\n", shortText);
    for (int32_t required : {requiredUnit, spec.unit}) {
      for (const char* text : {static_cast<const char*>(shortText), static_cast<const char*>(padded)}) {
        int32_t status = -1;
        const UnitSpec again = parseUnits(text, required, &status);
        CHECK(status == UNITS_OK);
        CHECK(again == spec);
      }
    }
  }
}

// Converts value from spec to to, checking the status and that a null status
// pointer changes nothing.
double convertChecked(double value, UnitSpec from, UnitSpec to, int32_t expectedStatus) {
  int32_t status = -1;
  const double converted = convertUnits(value, from.prefix, from.unit, to.prefix, to.unit, &status);
  CHECK(status == expectedStatus);
  CHECK(sameBits(converted, convertUnits(value, from.prefix, from.unit, to.prefix, to.unit, nullptr)));
  if (expectedStatus != UNITS_OK) CHECK(sameBits(converted, 0.0));
  return converted;
}

void checkConversions(UnitSpec spec, double inputValue) {
  CHECK(isValidUnitSpec(spec.prefix, spec.unit));
  const int32_t prefixes[] = {0, spec.prefix, 1, 9, 15, 22};
  const bool noOffset = unitTable[spec.unit].offset == 0.0;

  // A pair converts to itself.
  CHECK(std::isfinite(convertChecked(1.0, spec, spec, UNITS_OK)));

  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    const bool compatible = sameDimensions(spec.unit, unit);
    for (int32_t prefix : prefixes) {
      const UnitSpec to{prefix, unit};
      const int32_t expected = compatible ? UNITS_OK : UNITS_INCOMPATIBLE;
      const double there = convertChecked(1.0, spec, to, expected);
      convertChecked(inputValue, spec, to, expected);
      if (!compatible) continue;
      // Every factor is finite and non-zero, so one converts to a finite,
      // non-zero amount when no offset is involved, and back again to one
      // within the rounding of twelve steps.
      CHECK(std::isfinite(there));
      if (noOffset && unitTable[unit].offset == 0.0) {
        CHECK(there != 0.0);
        const double back = convertChecked(there, to, spec, UNITS_OK);
        CHECK(std::fabs(back - 1.0) <= 1e-12);
      }
    }
  }

  // Bad indices on either side; a bad prefix index outranks a bad unit
  // index and an incompatible pair.
  const int32_t badUnits[] = {0, UNIT_COUNT, -1, INT_MIN, INT_MAX};
  const int32_t badPrefixes[] = {PREFIX_COUNT, -1, INT_MIN, INT_MAX};
  const int32_t otherDimension = sameDimensions(spec.unit, 81) ? 57 : 81;  // gram or metre
  for (int32_t bad : badUnits) {
    convertChecked(1.0, spec, {spec.prefix, bad}, UNITS_BAD_UNIT_INDEX);
    convertChecked(1.0, {spec.prefix, bad}, spec, UNITS_BAD_UNIT_INDEX);
    for (int32_t badPrefix : badPrefixes)
      convertChecked(1.0, spec, {badPrefix, bad}, UNITS_BAD_PREFIX_INDEX);
  }
  for (int32_t badPrefix : badPrefixes) {
    convertChecked(inputValue, spec, {badPrefix, spec.unit}, UNITS_BAD_PREFIX_INDEX);
    convertChecked(1.0, {badPrefix, spec.unit}, spec, UNITS_BAD_PREFIX_INDEX);
    convertChecked(1.0, spec, {badPrefix, otherDimension}, UNITS_BAD_PREFIX_INDEX);
  }
}

// Checks one result of parseUnits(text, requiredUnit) that holds whatever the
// text's whitespace; true when it is a reading by the unit's symbol, false
// for a refusal with no unit and for a reading by name.
bool checkResult(const Parsed& result, Trimmed trimmed, int32_t requiredUnit) {
  const UnitSpec spec = result.spec;
  CHECK(result.status >= UNITS_OK && result.status <= UNITS_BAD_PREFIX_INDEX);
  CHECK(result.status == UNITS_OK || result.status == UNITS_NO_MATCH ||
        result.status == UNITS_BAD_PREFIX);
  switch (result.status) {
    case UNITS_OK:
      CHECK(isValidUnitSpec(spec.prefix, spec.unit));
      break;
    case UNITS_BAD_PREFIX:
      CHECK(spec.prefix == 0);
      CHECK(isValidUnit(spec.unit, false));
      break;
    default:
      CHECK(spec == defaultUnitSpec);
      return false;
  }
  if (requiredUnit != 0) CHECK(sameDimensions(spec.unit, requiredUnit));

  // The unit's symbol ends the text, whitespace aside; an accepted text is
  // exactly the pair's short form, or another spelling of its prefix
  // followed by the unit's symbol. Any other accepted text is a name.
  const char* symbol = unitTable[spec.unit].symbol;
  const std::size_t n = std::strlen(symbol);
  bool bySymbol = n <= trimmed.length && sameBytes(trimmed.begin + trimmed.length - n, symbol, n);
  if (result.status == UNITS_BAD_PREFIX) {
    CHECK(bySymbol);
    return true;
  }
  if (bySymbol && spec.prefix != 0 && spellingAt(trimmed.begin) == spec.prefix) {
    bySymbol = spellingLength(trimmed.begin) + n == trimmed.length;
  } else if (bySymbol) {
    char expected[MAX_SHORT_TEXT + 1];
    expectedText(spec, false, expected, sizeof expected);
    bySymbol = std::strlen(expected) == trimmed.length && sameBytes(expected, trimmed.begin, trimmed.length);
  }
  if (!bySymbol) CHECK(readsByName(spec, trimmed.begin, trimmed.length));
  return bySymbol;
}

// ---------------------------------------------------------------------------
// Quantities

// The byte sequences that end a unit text besides ASCII whitespace, the
// ASCII operators and parentheses: U+00D7, U+00F7, U+2212, U+00A0, U+202F,
// and the invisible format characters U+200B..U+200D, U+2060, U+FEFF.
bool endsUnitText(const char* p) {
  for (const char* s : {"\xC3\x97", "\xC3\xB7", "\xE2\x88\x92", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x8B",
                        "\xE2\x80\x8C", "\xE2\x80\x8D", "\xE2\x81\xA0", "\xEF\xBB\xBF"})
    if (sameBytes(p, s, std::strlen(s))) return true;
  return std::strchr("+-*/() \t\n\v\f\r", *p) != nullptr;
}

// Every code a quantity reading gives.
bool isQuantityCode(int32_t status) {
  return status == UNITS_OK || status == UNITS_NO_MATCH || status == UNITS_INCOMPATIBLE ||
         status == UNITS_BAD_PREFIX || status == UNITS_NOT_A_QUANTITY || status == UNITS_OUT_OF_RANGE ||
         status == UNITS_OFFSET_IN_COMPOUND || status == UNITS_AMBIGUOUS || status == UNITS_NOT_A_UNIT;
}

// Whether the length bytes at text are one word of the quantity grammar:
// nothing that ends a word or makes it a compound, a power or a mark.
bool isPlainWord(const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || c == '^' || c == '.' || c == '\'' || c == '"') return false;
    for (const char* s : {"\xC2\xB7", "\xE2\x8B\x85", "\xC2\xB2", "\xC2\xB3", "\xC2\xB9", "\xE2\x81",
                          "\xE2\x80\xB2", "\xE2\x80\xB3"})
      if (i + std::strlen(s) <= length && sameBytes(text + i, s, std::strlen(s))) return false;
    // A degree sign is a mark unless a letter follows it.
    if (i + 2 <= length && sameBytes(text + i, "\xC2\xB0", 2)) {
      const char next = i + 2 < length ? text[i + 2] : '\0';
      if (!((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'))) return false;
    }
  }
  return true;
}

// Whether parseUnits reads the word under the first unit of some dimension.
bool readsInSomeDimension(const char* word) {
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    if (classOf[unit] != unit) continue;
    int32_t status = -1;
    parseUnits(word, unit, &status);
    if (status == UNITS_OK) return true;
  }
  return false;
}

// A length, a prefixed length, a length other than the SI's, two
// temperatures with offsets and one without, a time and a pressure.
const UnitSpec quantityTargets[] = {{0, 81}, {15, 81}, {0, 68}, {0, 120}, {0, 121}, {0, 13}, {0, 105}, {0, 19}};

void checkQuantities(const char* text, std::size_t length) {
  const bool hasPoint = std::memchr(text, '.', length) != nullptr || std::memchr(text, ',', length) != nullptr;
  for (const UnitSpec& target : quantityTargets) {
    double values[2];
    int32_t statuses[2];
    for (int k = 0; k < 2; ++k) {
      const char separator = k == 0 ? '.' : ',';
      int32_t& status = statuses[k];
      status = -1;
      values[k] = parseQuantity(text, target.prefix, target.unit, separator, &status);
      CHECK(isQuantityCode(status));
      CHECK(sameBits(values[k], parseQuantity(text, target.prefix, target.unit, separator, nullptr)));
      if (status != UNITS_OK) CHECK(sameBits(values[k], 0.0));
      else CHECK(values[k] == 0.0 || std::isnormal(values[k]));
    }
    if (!hasPoint) {
      CHECK(statuses[0] == statuses[1]);
      CHECK(sameBits(values[0], values[1]));
    }
  }

  // One number as strtod reads it: decimal digits, signs, points and
  // exponents only, so that no hexadecimal, inf or nan reads.
  char* end = nullptr;
  errno = 0;
  const double number = std::strtod(text, &end);
  const bool rangeError = errno == ERANGE || std::isinf(number) || (number != 0.0 && !std::isnormal(number));
  const std::size_t numberEnd = static_cast<std::size_t>(end - text);
  if (numberEnd == 0) return;
  for (std::size_t i = 0; i < numberEnd; ++i)
    if (std::strchr("0123456789+-.eE \t\n\v\f\r", text[i]) == nullptr) return;
  std::size_t rest = numberEnd;
  while (rest < length && isSpace(text[rest])) ++rest;
  if (rest == length) {
    std::string comma(text, length);
    for (char& c : comma)
      if (c == '.') c = ',';
    for (const UnitSpec& target : quantityTargets) {
      for (int k = 0; k < 2; ++k) {
        int32_t status = -1;
        const double value = k == 0 ? parseQuantity(text, target.prefix, target.unit, '.', &status)
                                    : parseQuantity(comma.c_str(), target.prefix, target.unit, ',', &status);
        CHECK(status == (rangeError ? UNITS_OUT_OF_RANGE : UNITS_OK));
        if (!rangeError) CHECK(sameBits(value, number));
      }
    }
    return;
  }

  // One number and one unit text: convertQuantity of the number from the unit
  // parseUnits reads, unconverted where that is the target.
  if (rangeError) return;
  const std::size_t unitStart = rest;
  const char first = text[unitStart];
  if ((first >= '0' && first <= '9') || first == '.' || first == ',') return;
  std::size_t unitEnd = unitStart;
  while (unitEnd < length && !endsUnitText(text + unitEnd)) ++unitEnd;
  std::size_t after = unitEnd;
  while (after < length && isSpace(text[after])) ++after;
  const std::size_t unitLength = unitEnd - unitStart;
  if (after != length || unitLength == 0 || unitLength > 63) return;
  if (unitLength == 1 && (first == 'e' || first == 'E')) return;  // an exponent begun
  // One word, as the grammar reads it: no digit, power, unit product sign,
  // superscript or mark in it ("m2", "ft6in", "N.m", "5'" are read as
  // compounds, runs and marks).
  if (!isPlainWord(text + unitStart, unitLength)) return;
  const std::string unitText(text + unitStart, unitLength);
  for (const UnitSpec& target : quantityTargets) {
    int32_t status = -1;
    const double value = parseQuantity(text, target.prefix, target.unit, '.', &status);
    int32_t unitStatus = -1;
    const UnitSpec unit = parseUnits(unitText.c_str(), target.unit, &unitStatus);
    if (unitStatus != UNITS_OK) {
      // A word that reads in some dimension is a unit of another one,
      // whichever unit shadows it there; others may still read as a
      // compound's alias (L, kWh, %), of another dimension too.
      if (readsInSomeDimension(unitText.c_str())) {
        CHECK(status == UNITS_INCOMPATIBLE);
        continue;
      }
      const CompoundUnit targetCompound = compoundOf(target.prefix, target.unit);
      int32_t compoundStatus = -1;
      const CompoundUnit c = parseCompound(unitText.c_str(), &targetCompound, &compoundStatus);
      if (compoundStatus != UNITS_OK) {
        CHECK(status == unitStatus || status == UNITS_INCOMPATIBLE);
        continue;
      }
      int32_t expectedStatus = -1;
      const double expected = convertCompound(number, c, targetCompound, &expectedStatus);
      CHECK(status == expectedStatus);
      CHECK(sameBits(value, expected));
      continue;
    }
    int32_t expectedStatus = UNITS_OK;
    const double expected =
        unit == target ? number
                       : convertQuantity(number, unit.prefix, unit.unit, target.prefix, target.unit, &expectedStatus);
    CHECK(status == expectedStatus);
    CHECK(sameBits(value, expected));
  }
}

// ---------------------------------------------------------------------------
// Compound units

constexpr int32_t compoundStyles[] = {UNITS_STYLE_ASCII, UNITS_STYLE_UTF8, UNITS_STYLE_ASCII | UNITS_STYLE_EXPONENTS,
                                      UNITS_STYLE_UTF8 | UNITS_STYLE_EXPONENTS};

bool isPureNumber(const CompoundUnit& c) { return c.count == 0 && c.number == 1.0 && c.alias == 0 && c.flags == 0; }

// A compound that reads: its fields in their bounds, written in every style
// as a text that reads back as it, required of its own dimension.
void checkReadCompound(const CompoundUnit& c) {
  CHECK(c.count >= 0 && c.count <= COMPOUND_FACTOR_LIMIT);
  CHECK(c.alias >= 0 && c.alias < ALIAS_COUNT);
  CHECK(c.flags == 0 || c.flags == COMPOUND_INTERVAL);
  bool negative = false;
  for (int32_t i = 0; i < c.count; ++i) {
    const UnitFactor& f = c.factors[i];
    CHECK(f.exponent != 0 && f.exponent <= COMPOUND_EXPONENT_LIMIT && f.exponent >= -COMPOUND_EXPONENT_LIMIT);
    CHECK(f.exponent < 0 || !negative);  // positive exponents first
    negative = negative || f.exponent < 0;
    CHECK(f.unit == 0 ? f.prefix == 0 && f.exponent < 0 && std::isnormal(c.number) && c.number > 0.0
                      : isValidUnitSpec(f.prefix, f.unit));
  }
  for (const int32_t style : compoundStyles) {
    char text[COMPOUND_TEXT_SIZE];
    const int32_t n = formatCompound(c, style, text, sizeof text);
    CHECK(n >= 0 && static_cast<std::size_t>(n) == std::strlen(text));
    int32_t status = -1;
    const CompoundUnit back = parseCompound(text, &c, &status);
    CHECK(status == UNITS_OK);
    CHECK(sameCompound(back, c));
    // Any room short of the text's gives -1 and the empty text.
    if (n > 0) {
      char shorter[COMPOUND_TEXT_SIZE];
      CHECK(formatCompound(c, style, shorter, n) == -1 && shorter[0] == '\0');
    }
  }
}

void checkCompounds(const char* text, const std::uint8_t* data, std::size_t size, const Parsed* results) {
  int32_t status = -1;
  const CompoundUnit any = parseCompound(text, nullptr, &status);
  CHECK(sameCompound(parseCompound(text, nullptr, nullptr), any));
  CHECK(status >= UNITS_OK && status <= UNITS_NOT_A_UNIT);
  if (status != UNITS_OK) CHECK(isPureNumber(any));
  else checkReadCompound(any);
  // What parseUnits reads, a unit text reads alike, for any dimension and
  // for a required one (one unit of each dimension is enough); but an
  // alias's own text is the alias to a unit text ("cc", the cubic
  // centimetre, where parseUnits reads a centi-lightspeed).
  const bool readAsAlias = status == UNITS_OK && any.alias != 0;
  for (int32_t required = 0; required < UNIT_COUNT && !readAsAlias; ++required) {
    if (classOf[required] != required || results[required].status != UNITS_OK) continue;
    const CompoundUnit wanted = compoundOf(0, required);
    int32_t compoundStatus = -1;
    const CompoundUnit read = parseCompound(text, required == 0 ? nullptr : &wanted, &compoundStatus);
    CHECK(compoundStatus == UNITS_OK);
    CHECK(sameCompound(read, compoundOf(results[required].spec.prefix, results[required].spec.unit)));
  }

  // The raw bytes as a unit text of their own, and as the text of a
  // quantity with a unit expression at its start: the expression ends
  // inside the text and reads, or is refused, as a unit text does.
  const char* bytes = reinterpret_cast<const char*>(data);
  int32_t spanStatus = -1;
  const CompoundUnit span = parseCompoundSpan(bytes, size, nullptr, &spanStatus);
  if (spanStatus != UNITS_OK) CHECK(isPureNumber(span));
  else checkReadCompound(span);
  const std::string quantity(bytes, size);  // NUL-terminated, up to a NUL inside
  const char* const begin = quantity.c_str();
  const char* const last = begin + std::strlen(begin);
  for (const char separator : {'.', ','}) {
    const TokenRules rules{separator, 0};
    const char* end = nullptr;
    Token current;
    lexToken(&current, begin, end, rules, false);
    if (current.kind != Tok::WORD) continue;
    CompoundUnit unit;
    const char* unitEnd = nullptr;
    const int32_t status = readUnitExpression(&current, end, rules, nullptr, &unit, &unitEnd);
    CHECK(status >= UNITS_OK && status <= UNITS_NOT_A_UNIT);
    CHECK(unitEnd > begin && unitEnd <= last);
    CHECK(current.begin >= unitEnd && current.end <= last);
    if (status != UNITS_OK) CHECK(isPureNumber(unit));
    else checkReadCompound(unit);
  }
}

// ---------------------------------------------------------------------------
// Quantities in compound units (parseQuantityIn)

// Velocities, a density, a conductivity, a torque, an area, a flow, the pure
// number, a temperature difference, a rate of temperature, an alias and a
// simple unit, read with parseCompound once the patterns are compiled.
const char* const compoundTargetTexts[] = {"m/s", "km/h", "kg/m^3", "W/(m*K)", "N*m", "m^2", "L/min",
                                           "", "delta_degC", "K/s", "kWh", "ft"};
constexpr int COMPOUND_TARGETS = sizeof compoundTargetTexts / sizeof compoundTargetTexts[0];
CompoundUnit compoundTargets[COMPOUND_TARGETS];
// For each, the first catalogue unit of its dimension, 0 for none.
int32_t compoundTargetUnit[COMPOUND_TARGETS];

void initCompoundTargets() {
  for (int k = 0; k < COMPOUND_TARGETS; ++k) {
    int32_t status = -1;
    compoundTargets[k] = parseCompound(compoundTargetTexts[k], nullptr, &status);
    CHECK(status == UNITS_OK);
    const DimensionVector d = compoundDimension(compoundTargets[k]);
    compoundTargetUnit[k] = 0;
    for (int32_t unit = 1; unit < UNIT_COUNT && compoundTargetUnit[k] == 0; ++unit) {
      bool same = true;
      for (int slot = 0; slot <= 8; ++slot) same = same && unitTable[unit].dimensions[slot] == d[slot];
      if (same) compoundTargetUnit[k] = unit;
    }
  }
}

bool isSimpleCompound(const CompoundUnit& c) {
  return c.count == 1 && c.factors[0].exponent == 1 && c.factors[0].unit != 0 && c.flags == 0;
}

// Whether the text is one number as strtod reads it (decimal digits, signs,
// points and exponents only, so that no hexadecimal, inf or nan reads) with
// whitespace after it; its value and whether it is out of range, and where
// it ends.
bool readsAsOneNumber(const char* text, std::size_t length, double* number, bool* rangeError, std::size_t* end) {
  char* stop = nullptr;
  errno = 0;
  *number = std::strtod(text, &stop);
  *rangeError = errno == ERANGE || std::isinf(*number) || (*number != 0.0 && !std::isnormal(*number));
  *end = static_cast<std::size_t>(stop - text);
  if (*end == 0) return false;
  for (std::size_t i = 0; i < *end; ++i)
    if (std::strchr("0123456789+-.eE \t\n\v\f\r", text[i]) == nullptr) return false;
  std::size_t rest = *end;
  while (rest < length && isSpace(text[rest])) ++rest;
  return rest == length;
}

// Every result into each compound target is a refusal with 0.0 or a
// finite value that is zero or normal, the same with and without a status;
// one number reads as strtod reads it; one number and one plain word that
// parseUnits reads in the target's dimension read as that unit converts:
// convertQuantity into a simple target (the number itself where the unit
// is the target), convertCompound into a compound.
void checkCompoundQuantities(const char* text, std::size_t length) {
  const bool hasPoint = std::memchr(text, '.', length) != nullptr || std::memchr(text, ',', length) != nullptr;
  double values[COMPOUND_TARGETS];
  int32_t statuses[COMPOUND_TARGETS];
  for (int k = 0; k < COMPOUND_TARGETS; ++k) {
    const CompoundUnit& target = compoundTargets[k];
    for (const char separator : {'.', ','}) {
      int32_t status = -1;
      const double value = parseQuantityIn(text, target, separator, &status);
      CHECK(isQuantityCode(status));
      CHECK(sameBits(value, parseQuantityIn(text, target, separator, nullptr)));
      if (status != UNITS_OK) CHECK(sameBits(value, 0.0));
      else CHECK(value == 0.0 || std::isnormal(value));
      if (separator == '.') {
        values[k] = value;
        statuses[k] = status;
      } else if (!hasPoint) {
        CHECK(status == statuses[k]);
        CHECK(sameBits(value, values[k]));
      }
    }
  }

  double number = 0.0;
  bool rangeError = false;
  std::size_t numberEnd = 0;
  if (readsAsOneNumber(text, length, &number, &rangeError, &numberEnd)) {
    for (int k = 0; k < COMPOUND_TARGETS; ++k) {
      CHECK(statuses[k] == (rangeError ? UNITS_OUT_OF_RANGE : UNITS_OK));
      if (!rangeError) CHECK(sameBits(values[k], number));
    }
    return;
  }

  // One number, whitespace, one plain word, whitespace.
  if (numberEnd == 0 || rangeError) return;
  for (std::size_t i = 0; i < numberEnd; ++i)
    if (std::strchr("0123456789+-.eE \t\n\v\f\r", text[i]) == nullptr) return;
  std::size_t start = numberEnd;
  while (start < length && isSpace(text[start])) ++start;
  if (start == numberEnd || start == length) return;  // glued words may take the number's letters
  std::size_t end = start;
  while (end < length && !endsUnitText(text + end)) ++end;
  std::size_t after = end;
  while (after < length && isSpace(text[after])) ++after;
  if (after != length || end - start > 63 || !isPlainWord(text + start, end - start)) return;
  const std::string word(text + start, end - start);
  // An alias's own text is the alias ("1 cc" is a cubic centimetre, where
  // parseUnits reads a centi-lightspeed).
  int32_t wordAsCompound = -1;
  if (parseCompound(word.c_str(), nullptr, &wordAsCompound).alias != 0 && wordAsCompound == UNITS_OK) return;
  for (int k = 0; k < COMPOUND_TARGETS; ++k) {
    if (compoundTargetUnit[k] == 0) continue;
    const CompoundUnit& target = compoundTargets[k];
    int32_t wordStatus = -1;
    const UnitSpec spec = parseUnits(word.c_str(), isSimpleCompound(target) ? target.factors[0].unit
                                                                            : compoundTargetUnit[k], &wordStatus);
    if (wordStatus != UNITS_OK) continue;
    int32_t expectedStatus = -1;
    double expected = 0.0;
    if (isSimpleCompound(target)) {
      const UnitFactor& t = target.factors[0];
      expectedStatus = UNITS_OK;
      expected = spec.prefix == t.prefix && spec.unit == t.unit
                     ? number
                     : convertQuantity(number, spec.prefix, spec.unit, t.prefix, t.unit, &expectedStatus);
    } else {
      expected = convertCompound(number, compoundOf(spec.prefix, spec.unit), target, &expectedStatus);
    }
    CHECK(statuses[k] == expectedStatus);
    CHECK(sameBits(values[k], expected));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Before unitsInit nothing is recognised.
  int32_t status = -1;
  CHECK(parseUnits("m", 0, &status) == defaultUnitSpec);
  CHECK(status == UNITS_NO_MATCH);
  CHECK(unitsInit());
  initCompoundTargets();
  for (int32_t unit = 0; unit < UNIT_COUNT; ++unit) {
    classOf[unit] = unit;
    for (int32_t earlier = 0; earlier < unit; ++earlier) {
      if (sameDimensions(earlier, unit)) {
        classOf[unit] = earlier;
        break;
      }
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<char> bytes(data, data + size);
  bytes.push_back('\0');
  const char* text = bytes.data();
  const std::size_t length = std::strlen(text);  // an embedded NUL ends the text
  const Trimmed trimmed = trim(text, length);

  double inputValue = 1.0;
  if (size >= sizeof inputValue) std::memcpy(&inputValue, data, sizeof inputValue);

  // Whitespace inside the text: the only whitespace that reaches a match.
  std::size_t whitespace = 0;
  for (std::size_t i = 0; i < trimmed.length; ++i) whitespace += isSpace(trimmed.begin[i]);

  Parsed results[UNIT_COUNT];
  bool bySymbol[UNIT_COUNT];
  for (int32_t required = 0; required < UNIT_COUNT; ++required) {
    Parsed& result = results[required];
    result.status = -1;
    result.spec = parseUnits(text, required, &result.status);
    CHECK(parseUnits(text, required, nullptr) == result.spec);
    bySymbol[required] = checkResult(result, trimmed, required);
    const Parsed direct = directReading(text, length, required);
    // Names are read only where the symbols find no unit.
    if (whitespace <= INTERPRETER_RUN)
      CHECK(result == direct || (direct.status != UNITS_OK && result.status == UNITS_OK &&
                                 readsByName(result.spec, trimmed.begin, trimmed.length)));
    // Required units of one dimension give one answer.
    if (required > 0) CHECK(result == results[classOf[required]]);
  }

  // The same text through the patterns alone: the same results, and the
  // same compound and quantity.
  {
    int32_t compoundStatus = -1, quantityStatus = -1;
    const CompoundUnit compound = parseCompound(text, nullptr, &compoundStatus);
    const double quantity = parseQuantity(text, 0, 81, '.', &quantityStatus);
    setExactTextLookup(false);
    for (int32_t required = -1; required <= UNIT_COUNT; ++required) {
      Parsed matched;
      matched.status = -1;
      matched.spec = parseUnits(text, required, &matched.status);
      if (required >= 0 && required < UNIT_COUNT)
        CHECK(matched == results[required]);
      else
        CHECK(matched.status == UNITS_NO_MATCH);
    }
    int32_t status = -1;
    CHECK(sameCompound(parseCompound(text, nullptr, &status), compound));
    CHECK(status == compoundStatus);
    CHECK(sameBits(parseQuantity(text, 0, 81, '.', &status), quantity));
    CHECK(status == quantityStatus);
    setExactTextLookup(true);
  }

  // What any unit gives, the units of its dimension give too; when no unit
  // is found, none of any dimension is.
  const Parsed& anyUnit = results[0];
  for (int32_t required = 1; required < UNIT_COUNT; ++required) {
    if (anyUnit.status == UNITS_NO_MATCH) CHECK(results[required] == anyUnit);
    else if (sameDimensions(anyUnit.spec.unit, required)) CHECK(results[required] == anyUnit);
  }

  // Convert and format each distinct pair once.
  for (int32_t required = 0; required < UNIT_COUNT; ++required) {
    const Parsed& result = results[required];
    bool seen = false;
    for (int32_t earlier = 0; earlier < required && !seen; ++earlier)
      seen = results[earlier].spec == result.spec && results[earlier].status == result.status;
    if (seen) continue;
    if (result.spec.unit != 0) checkConversions(result.spec, inputValue);
    checkFormatting(result.spec, required, result.status == UNITS_OK && bySymbol[required]);
  }

  checkQuantities(text, length);
  checkCompounds(text, data, size, results);
  checkCompoundQuantities(text, length);
  return 0;
}
