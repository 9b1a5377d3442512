// SPDX-License-Identifier: MIT
// The lines of a text of unit definitions, as unitsDefine reads them before
// it looks at any unit: one definition a line,
//
//     symbol  LongName  = quantity [; offset number] [; prefixes yes|no]
//
// with '#' starting a comment that runs to the end of the line, and empty
// lines and comment lines skipped. This reader checks the form of each line
// and the characters and lengths of its symbol and long name; what the
// quantity means, and whether the symbol or name already reads as a unit, is
// unitsDefine's to decide. Internal, not installed.
#ifndef MENSURO_UNITS_DEFINITION_LINES_H
#define MENSURO_UNITS_DEFINITION_LINES_H

#include <cstdint>

#include "units/units.h"

namespace mensuro {
namespace detail {

// The longest quantity text of one definition, in bytes.
constexpr int32_t DEFINITION_QUANTITY_SIZE = 256;

// One definition line, its texts copied out NUL-terminated. Columns count
// characters (UTF-8 sequences) from 1.
struct DefinitionLine {
  int32_t line;                              // the line's number, from 1
  int32_t symbolColumn;
  int32_t nameColumn;
  int32_t quantityColumn;
  int32_t optionColumn;                      // the first option's, or 0
  char symbol[24];
  char longName[120];
  char quantity[DEFINITION_QUANTITY_SIZE];
  double offset;                             // 0.0 without the option
  bool hasOffset;
  bool prefixes;                             // true unless "prefixes no"
};

// The longest symbol a definition may give: with prefixes, the prefixed
// short form must fit UNITS_SHORT_FORM_SIZE with its NUL; without, the
// symbol alone.
constexpr int32_t definedSymbolLimit(bool prefixes) {
  return UNITS_SHORT_FORM_SIZE - 1 - (prefixes ? 1 : 0);
}
// The longest long name, by the same rule with UNITS_LONG_FORM_SIZE and the
// longest prefix name ("Yotta", "milli": five letters).
constexpr int32_t definedNameLimit(bool prefixes) {
  return UNITS_LONG_FORM_SIZE - 1 - (prefixes ? 5 : 0);
}

// Reads every line of text into lines (room for capacity of them) and sets
// *count to the number read. On the first line that is not a definition in
// form, fills error (line, column, code and message) and returns false;
// more definitions than capacity is UNITS_DEFINE_TOO_MANY at the first line
// over it. Allocates nothing.
bool readDefinitionLines(const char* text, DefinitionLine* lines, int32_t capacity,
                         int32_t* count, UnitsDefineError* error);

// Writes code, line, column and the message (printf-style) into error,
// which may be null. Returns false, for the callers' returns.
bool definitionError(UnitsDefineError* error, int32_t code, int32_t line, int32_t column,
                     const char* format, ...) __attribute__((format(printf, 5, 6)));

}  // namespace detail
}  // namespace mensuro

#endif
