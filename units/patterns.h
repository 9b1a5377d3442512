// The unit system's recognition patterns: two pattern tables that run
// parallel to the catalogues row for row, and the bound on a match. Internal
// to the unit system and its tests, benchmark and fuzzer; not installed.
#ifndef MENSURO_UNITS_PATTERNS_H
#define MENSURO_UNITS_PATTERNS_H

#include <cstdint>

#include "units/units.h"

// PCRE's compiled-pattern type, declared the way pcre.h declares it so that
// this header does not pull in the regular-expression library.
struct real_pcre;
typedef struct real_pcre pcre;

struct UnitPattern {
  int32_t id;                 // the unit index of the row
  pcre* suffixPattern;        // compiled suffixText, null until unitsInit
  pcre* wholePattern;         // compiled wholeText, null until unitsInit
  char suffixText[144];       // symbol "(\s)*$"
  char wholeText[96];         // "^(\s)*" symbol "(\s)*$"
};

struct PrefixPattern {
  int32_t id;                 // the prefix index of the row
  pcre* pattern;              // compiled text, null until unitsInit
  char text[96];              // "^(\s)*" symbol
};

extern UnitPattern unitPatternTable[UNIT_COUNT];
extern PrefixPattern prefixPatternTable[PREFIX_COUNT];

// The recursion depth allowed to one match call. Classic PCRE matches each
// repetition of "(\s)*" by recursing on the machine stack; bounding the depth
// keeps a text with thousands of whitespace characters from overflowing the
// stack. Each whitespace character costs two levels, so up to about a
// thousand of them, before and after a symbol together, still recognise; a
// match that reaches the bound counts as no match. One match then needs at
// most about a megabyte of stack.
constexpr unsigned long UNITS_MATCH_RECURSION_LIMIT = 2000;

#endif
