// SPDX-License-Identifier: MIT
// What the build checks in the unit and prefix catalogues (their rows are in
// units.h, so that the counts follow from them): each row's id is its index,
// no symbol appears twice, every symbol stands for itself in a pattern, and
// the formatting sizes that units.h promises hold every prefixed unit. A row
// that breaks one of these stops the build here, before any test runs.
#include "units/units.h"
#include "units/patterns.h"

namespace {

using mensuro::detail::sameText;
using mensuro::detail::textLength;

// The characters a unit symbol may hold: recognition puts symbols into its
// patterns as they are, where these match only themselves.
constexpr bool isSymbolCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr bool unitIdsAreIndices() {
  for (int32_t i = 0; i < UNIT_COUNT; ++i)
    if (unitTable[i].id != i) return false;
  return true;
}

constexpr bool prefixIdsAreIndices() {
  for (int32_t i = 0; i < PREFIX_COUNT; ++i)
    if (prefixTable[i].id != i) return false;
  return true;
}

constexpr bool unitSymbolsAreDistinct() {
  for (int32_t i = 1; i < UNIT_COUNT; ++i)
    for (int32_t j = 1; j < i; ++j)
      if (sameText(unitTable[i].symbol, unitTable[j].symbol)) return false;
  return true;
}

constexpr bool prefixSymbolsAreDistinct() {
  for (int32_t i = 1; i < PREFIX_COUNT; ++i)
    for (int32_t j = 1; j < i; ++j)
      if (sameText(prefixTable[i].symbol, prefixTable[j].symbol)) return false;
  return true;
}

constexpr bool unitSymbolsStandForThemselves() {
  for (int32_t i = 1; i < UNIT_COUNT; ++i) {
    const char* s = unitTable[i].symbol;
    if (*s == '\0') return false;
    for (; *s != '\0'; ++s)
      if (!isSymbolCharacter(*s)) return false;
  }
  return true;
}

constexpr bool prefixSymbolsAreOneLetter() {
  for (int32_t i = 1; i < PREFIX_COUNT; ++i)
    if (textLength(prefixTable[i].symbol) != 1 || !isSymbolCharacter(prefixTable[i].symbol[0])) return false;
  return true;
}

// The longest prefixed form, prefix text and unit text together, with its NUL.
constexpr int32_t longestForm(bool longForm) {
  int32_t unitLength = 0, prefixLength = 0;
  for (int32_t i = 1; i < UNIT_COUNT; ++i) {
    const int32_t n = textLength(longForm ? unitTable[i].longName : unitTable[i].symbol);
    if (n > unitLength) unitLength = n;
  }
  for (int32_t i = 1; i < PREFIX_COUNT; ++i) {
    const int32_t n = textLength(longForm ? prefixTable[i].longName : prefixTable[i].symbol);
    if (n > prefixLength) prefixLength = n;
  }
  return prefixLength + unitLength + 1;
}

}  // namespace

static_assert(unitIdsAreIndices(), "a row of unitTable whose id is not its index");
static_assert(prefixIdsAreIndices(), "a row of prefixTable whose id is not its index");
static_assert(unitSymbolsAreDistinct(), "two rows of unitTable with the same symbol");
static_assert(prefixSymbolsAreDistinct(), "two rows of prefixTable with the same symbol");
static_assert(unitSymbolsStandForThemselves(), "a unit symbol empty or with a character other than A-Z, a-z, 0-9");
static_assert(prefixSymbolsAreOneLetter(), "a prefix symbol that is not one ASCII letter");
static_assert(longestForm(false) <= UNITS_SHORT_FORM_SIZE, "a prefixed short form longer than UNITS_SHORT_FORM_SIZE holds");
static_assert(longestForm(true) <= UNITS_LONG_FORM_SIZE, "a prefixed long form longer than UNITS_LONG_FORM_SIZE holds");
