// SPDX-License-Identifier: MIT
// Writing compound units: formatCompound, which writes a compound in a style
// and keeps the text only where the reader (compound_reader.h) reads it back
// as the same compound.
#include <charconv>
#include <cstring>

#include "units/characters.h"
#include "units/compound_reader.h"
#include "units/compounds.h"
#include "units/rows.h"

using namespace mensuro::detail;

namespace {

// Text written into a buffer of fixed size; a text that does not fit is
// marked and cut short.
struct Writer {
  char* buffer;
  int32_t size;
  int32_t length;
  bool overflow;

  void put(const char* text, std::size_t n) {
    if (overflow) return;
    if (static_cast<std::size_t>(size - length) <= n) {
      overflow = true;
      return;
    }
    std::memcpy(buffer + length, text, n);
    length += static_cast<int32_t>(n);
    buffer[length] = '\0';
  }
  void put(const char* text) { put(text, std::strlen(text)); }
};

// The UTF-8 symbols written in place of ASCII catalogue symbols, the
// liter as L among them: the SI symbol people write (l is one too).
struct UnicodeSymbol {
  int32_t unit;
  char text[8];
};
// From the unit lines of units/rows.h: row i for unit i, "" where the
// symbol itself is written.
#define MENSURO_UNICODE_SYMBOL(symbol, longName, siExpression, factor, offset, dimensions, displayName, utf8, ...) \
  {mensuro::detail::UNIT_##symbol, utf8},
constexpr UnicodeSymbol unicodeSymbols[UNIT_COUNT] = {{0, ""}, MENSURO_UNIT_ROWS(MENSURO_UNICODE_SYMBOL)};
#undef MENSURO_UNICODE_SYMBOL

// From the prefix lines of units/rows.h: row i for prefix i, "" where the
// symbol itself is written in UTF-8 too.
#define MENSURO_PREFIX_UNICODE_SYMBOL(name, symbol, longName, factor, displayName, first, second, utf8, ...) {utf8},
constexpr struct {
  char text[4];
} prefixUnicodeSymbols[PREFIX_COUNT] = {{""}, MENSURO_PREFIX_ROWS(MENSURO_PREFIX_UNICODE_SYMBOL)};
#undef MENSURO_PREFIX_UNICODE_SYMBOL

// A prefix as written: its UTF-8 symbol in that style where it has one (µ).
const char* prefixText(int32_t prefix, bool utf8) {
  return utf8 && prefixUnicodeSymbols[prefix].text[0] != '\0' ? prefixUnicodeSymbols[prefix].text
                                                               : prefixTable[prefix].symbol;
}

const char* const superscripts[10] = {
  "\xE2\x81\xB0", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3", "\xE2\x81\xB4",
  "\xE2\x81\xB5", "\xE2\x81\xB6", "\xE2\x81\xB7", "\xE2\x81\xB8", "\xE2\x81\xB9",
};

// The name of a prefix as read before a long name: the prefix name row of
// the same factor ("kilo" for k and K).
const char* prefixName(int32_t prefix) {
  for (const PrefixName& name : prefixNameTable)
    if (prefixTable[name.prefix].factor == prefixTable[prefix].factor) return name.name;
  return "";
}

// The word of one factor: symbols, or with longForm the prefix's name and
// the unit's long name, which read back where a short form reads as
// another unit ("ct" is the carat, not a centi-ton).
void writeUnit(Writer& w, int32_t prefix, int32_t unit, bool utf8, bool longForm) {
  if (longForm) {
    if (prefix != 0) w.put(prefixName(prefix));
    w.put(unitRow(unit).longName);
    return;
  }
  if (prefix != 0) w.put(prefixText(prefix, utf8));
  if (utf8 && unit < UNIT_COUNT && unicodeSymbols[unit].text[0] != '\0') return w.put(unicodeSymbols[unit].text);
  w.put(unitRow(unit).symbol);
}

void writeExponent(Writer& w, int32_t exponent, bool utf8) {
  if (exponent == 1) return;
  if (!utf8) {
    char digits[8];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, exponent);
    w.put("^");
    w.put(digits, static_cast<std::size_t>(r.ptr - digits));
    return;
  }
  if (exponent < 0) w.put(SUPERSCRIPT_MINUS);
  w.put(superscripts[exponent < 0 ? -exponent : exponent]);
}

// Whether the short form of a factor reads back as it, in its own dimension.
bool shortFormReads(int32_t prefix, int32_t unit, bool utf8) {
  char text[COMPOUND_WORD_LIMIT + 1];
  Writer w{text, sizeof text, 0, false};
  text[0] = '\0';
  writeUnit(w, prefix, unit, utf8, false);
  return !w.overflow && wordReadsAs(text, static_cast<std::size_t>(w.length), prefix, unit);
}

// The alias the compound is written as, 0 where it is none or its factors
// are not the alias's.
int32_t writtenAlias(const CompoundUnit& c) {
  if (c.alias <= 0 || c.alias >= ALIAS_COUNT || c.flags != 0) return 0;
  const UnitAlias& a = aliasTable[c.alias];
  if (c.count != a.count) return 0;
  for (int32_t i = 0; i < a.count; ++i) {
    const UnitFactor& f = c.factors[i];
    const UnitFactor& g = a.factors[i];
    if (f.unit != g.unit || f.exponent != g.exponent) return 0;
    if (f.prefix != g.prefix && !(i == 0 && a.prefixable && f.unit != 0)) return 0;
    if (f.unit == 0 && c.number != a.number) return 0;
  }
  return c.alias;
}

// The shortest digits that read back as the number: plain decimals from
// 0.0001 to below 10^16 ("100", "0.3048"), an exponent beyond ("1e-07").
void writeNumber(Writer& w, double number) {
  char digits[32];
  const bool plain = number >= 1e-4 && number < 1e16;
  const std::to_chars_result r = plain ? std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed)
                                       : std::to_chars(digits, digits + sizeof digits, number);
  w.put(digits, static_cast<std::size_t>(r.ptr - digits));
}

// Writes the factors from first to last (exclusive), their exponents'
// magnitudes only where magnitude is set; a number and its neighbour are
// separated by a space, units by the style's product sign.
// How the words of a compound are written: symbols throughout; symbols
// where they read back alone, names elsewhere; names throughout.
enum class Words { SYMBOLS, CHECKED, NAMES };

void writeFactors(Writer& w, const CompoundUnit& c, int32_t first, int32_t last, bool magnitude, bool utf8,
                  Words words) {
  for (int32_t i = first; i < last; ++i) {
    const UnitFactor& f = c.factors[i];
    if (i > first) w.put(f.unit == 0 || c.factors[i - 1].unit == 0 ? " " : utf8 ? "\xC2\xB7" : "*");
    if (f.unit == 0) {
      writeNumber(w, c.number);
      continue;
    }
    const bool longForm = words == Words::NAMES || (words == Words::CHECKED && !shortFormReads(f.prefix, f.unit, utf8));
    writeUnit(w, f.prefix, f.unit, utf8, longForm);
    writeExponent(w, magnitude && f.exponent < 0 ? -f.exponent : f.exponent, utf8);
  }
}

void writeCompound(Writer& w, const CompoundUnit& c, int32_t style, Words words) {
  const bool utf8 = (style & UNITS_STYLE_UTF8) != 0;
  if (const int32_t alias = writtenAlias(c)) {
    const int32_t prefix = c.factors[0].unit != 0 && aliasTable[alias].prefixable ? c.factors[0].prefix : 0;
    if (prefix != 0) w.put(prefixText(prefix, utf8));
    w.put(aliasWritten(alias, utf8));
    return;
  }
  if ((c.flags & COMPOUND_INTERVAL) != 0) w.put(utf8 ? "\xCE\x94" : "delta_");
  int32_t positive = 0;
  bool number = false;
  for (int32_t i = 0; i < c.count; ++i) {
    if (c.factors[i].exponent > 0) ++positive;
    if (c.factors[i].unit == 0) number = true;
  }
  if ((style & UNITS_STYLE_EXPONENTS) != 0 && !number) {
    writeFactors(w, c, 0, c.count, false, utf8, words);
    return;
  }
  if (positive == 0 && c.count > 0) w.put("1");
  writeFactors(w, c, 0, positive, false, utf8, words);
  if (positive == c.count) return;
  w.put("/");
  const bool group = c.count - positive > 1;
  if (group) w.put("(");
  writeFactors(w, c, positive, c.count, true, utf8, words);
  if (group) w.put(")");
}

}  // namespace

int32_t formatCompound(const CompoundUnit& unit, int32_t style, char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0) return -1;
  buffer[0] = '\0';
  if ((style & ~(UNITS_STYLE_UTF8 | UNITS_STYLE_EXPONENTS)) != 0 || checkCompound(unit) != UNITS_OK) return -1;
  // Symbols, read back; where they read otherwise, names for the words
  // whose symbols do not read back alone; where the whole still does not
  // read back (two words whose readings trade places), names throughout.
  char text[COMPOUND_TEXT_SIZE];
  for (const Words words : {Words::SYMBOLS, Words::CHECKED, Words::NAMES}) {
    Writer w{text, COMPOUND_TEXT_SIZE, 0, false};
    text[0] = '\0';
    writeCompound(w, unit, style, words);
    if (w.overflow) return -1;
    int32_t code = UNITS_OK;
    const CompoundUnit back = parseCompound(text, &unit, &code);
    if (code != UNITS_OK || !sameCompound(back, unit)) continue;
    if (w.length >= size) return -1;
    std::memcpy(buffer, text, static_cast<std::size_t>(w.length) + 1);
    return w.length;
  }
  return -1;
}
