// SPDX-License-Identifier: MIT
// The form of a text of unit definitions: lines, comments, the symbol, the
// long name, the quantity and the options of each definition.
#include "units/definition_lines.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "units/characters.h"

namespace mensuro {
namespace detail {

namespace {

// Splits a text of unit definitions into lines and turns each line that holds one into a
// DefinitionLine, checking its form only: the quantity is copied as text and not evaluated.
// readDefinitionLines cuts the lines and their comments; readLine marks the parts of a line with
// pointers into the caller's text and copies them out once they have passed. Options are read
// before the symbol and the long name are checked, because both length limits depend on whether
// the unit takes prefixes. The first refusal ends the whole reading: it is reported through
// definitionError, whose false is handed up unchanged.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// One line of the text, without its line feed, carriage return or comment.
struct Line {
  // Both pointers stand in the caller's text. begin must stay at the true start of the line, since
  // column counts from it; only end is moved inward.
  const char* begin;
  const char* end;
  int32_t number;

  // The column of the character at p, counting UTF-8 sequences from 1.
  int32_t column(const char* p) const {
    // Only bytes that begin a sequence are counted, so in "µm" the two bytes of µ count once and m
    // is in column 2. For p at the line's end the result is one past the last character.
    int32_t c = 1;
    for (const char* q = begin; q < p; ++q)
      if ((static_cast<unsigned char>(*q) & 0xC0) != 0x80) ++c;
    return c;
  }
};

const char* skipBlanks(const char* p, const char* end) {
  while (p < end && isBlank(*p)) ++p;
  return p;
}

// A word: a run of characters that are neither blank nor one of the stops.
const char* wordEnd(const char* p, const char* end, const char* stops) {
  while (p < end && !isBlank(*p) && std::strchr(stops, *p) == nullptr) ++p;
  // A result equal to the p passed in means that no word stands there, which is how the callers
  // notice a missing part.
  return p;
}

// Cuts without notice at size - 1 bytes, so readLine tests the lengths before it copies. size must
// be at least 1, or size - 1 wraps around.
void copyText(char* into, std::size_t size, const char* begin, const char* end) {
  std::size_t n = static_cast<std::size_t>(end - begin);
  if (n >= size) n = size - 1;
  std::memcpy(into, begin, n);
  into[n] = '\0';
}

// The first character of [begin, end) that a unit symbol may not hold, or end.
const char* badSymbolCharacter(const char* begin, const char* end) {
  for (const char* p = begin; p < end; ++p)
    if (!isAsciiLetter(*p) && !isDigit(*p)) return p;
  return end;
}

// Stricter than badSymbolCharacter: digits are refused too. An empty range gives end, which counts
// as no bad character.
const char* badNameCharacter(const char* begin, const char* end) {
  for (const char* p = begin; p < end; ++p)
    if (!isAsciiLetter(*p)) return p;
  return end;
}

// The characters [begin, end) as a short quoted text for a message.
struct Quoted {
  char text[40];
  Quoted(const char* begin, const char* end) {
    const std::size_t n = static_cast<std::size_t>(end - begin);
    if (n < sizeof text) {
      copyText(text, sizeof text, begin, end);
    } else {
      // With 40 bytes, a text of up to 39 is shown whole; a longer one keeps at most 36, leaving 4
      // for the dots and the NUL. The cut then moves back while it would fall inside a UTF-8
      // sequence, so that the message stays valid text.
      std::size_t cut = sizeof text - 4;
      while (cut > 0 && (static_cast<unsigned char>(begin[cut]) & 0xC0) == 0x80) --cut;
      std::memcpy(text, begin, cut);
      std::memcpy(text + cut, "...", 4);
    }
  }
};

// Reads the options after the quantity: "; offset N" and "; prefixes yes|no".
bool readOptions(const Line& line, const char* p, DefinitionLine* out, UnitsDefineError* error) {
  // out->prefixes starts as true, so its value cannot tell whether the option was written; this
  // flag finds the repetition.
  bool sawPrefixes = false;
  while (p < line.end) {
    // p stands on a ';'.
    const char* q = skipBlanks(p + 1, line.end);
    // Keeps the column of the first option only. Columns count from 1, so 0 means that none has
    // been seen.
    if (out->optionColumn == 0) out->optionColumn = line.column(q);
    const char* nameEnd = wordEnd(q, line.end, ";");
    const char* value = skipBlanks(nameEnd, line.end);
    const char* valueEnd = wordEnd(value, line.end, ";");
    const char* after = skipBlanks(valueEnd, line.end);
    const Quoted name(q, nameEnd);
    // Reached by a ';' at the end of the line and by two with only blanks between them.
    if (q == nameEnd)
      return definitionError(error, UNITS_DEFINE_SYNTAX, line.number, line.column(q),
                             "an option is missing after ';': write 'offset N' or 'prefixes no'");
    if (after < line.end && *after != ';')
      return definitionError(error, UNITS_DEFINE_SYNTAX, line.number, line.column(after),
                             "the option '%s' takes one value", name.text);
    // The words are not NUL-terminated, so the length is compared first; it also keeps memcmp from
    // reading beyond the word.
    const std::size_t nameLength = static_cast<std::size_t>(nameEnd - q);
    if (nameLength == 6 && std::memcmp(q, "offset", 6) == 0) {
      if (out->hasOffset)
        return definitionError(error, UNITS_DEFINE_SYNTAX, line.number, line.column(q),
                               "the offset is given twice");
      double v = 0.0;
      const auto r = std::from_chars(value, valueEnd, v);
      // The number must fill the whole word: in "459.67F" from_chars stops at the F, and r.ptr
      // differs from valueEnd. It also accepts "inf" and "nan", for which v - v is NaN and not 0,
      // so the last test refuses them.
      if (value == valueEnd || r.ec != std::errc() || r.ptr != valueEnd || !(v - v == 0.0))
        return definitionError(error, UNITS_DEFINE_BAD_OFFSET, line.number, line.column(value),
                               "the offset must be a number, as in 'offset 459.67'");
      out->offset = v;
      out->hasOffset = true;
    } else if (nameLength == 8 && std::memcmp(q, "prefixes", 8) == 0) {
      if (sawPrefixes)
        return definitionError(error, UNITS_DEFINE_SYNTAX, line.number, line.column(q),
                               "'prefixes' is given twice");
      const std::size_t n = static_cast<std::size_t>(valueEnd - value);
      // A missing value has length 0 and falls through to the error below.
      if (n == 3 && std::memcmp(value, "yes", 3) == 0) out->prefixes = true;
      else if (n == 2 && std::memcmp(value, "no", 2) == 0) out->prefixes = false;
      else
        return definitionError(error, UNITS_DEFINE_SYNTAX, line.number, line.column(value),
                               "write 'prefixes yes' or 'prefixes no'");
      sawPrefixes = true;
    } else {
      return definitionError(error, UNITS_DEFINE_SYNTAX, line.number, line.column(q),
                             "unknown option '%s': write 'offset N' or 'prefixes no'", name.text);
    }
    // after is the line's end or the next ';', which keeps the loop's condition on p and moves it
    // forward each time.
    p = after;
  }
  return true;
}

// Whether the symbol [symbol, symbolEnd) of the definition out may be
// defined: a letter, then letters and digits, no digit last, within its
// length limit.
bool checkSymbol(const Line& line, const char* symbol, const char* symbolEnd, const DefinitionLine& out,
                 UnitsDefineError* error) {
  const Quoted shownSymbol(symbol, symbolEnd);
  // Reading *symbol here and symbolEnd[-1] below needs a symbol that is not empty; readLine has
  // refused an empty one by now.
  if (!isAsciiLetter(*symbol))
    return definitionError(error, UNITS_DEFINE_BAD_SYMBOL, line.number, out.symbolColumn,
                           "the symbol '%s' must begin with a letter", shownSymbol.text);
  const char* bad = badSymbolCharacter(symbol, symbolEnd);
  if (bad != symbolEnd)
    return definitionError(error, UNITS_DEFINE_BAD_SYMBOL, line.number, line.column(bad),
                           "the symbol '%s' holds a character other than A-Z, a-z and 0-9",
                           shownSymbol.text);
  if (isDigit(symbolEnd[-1]))
    return definitionError(error, UNITS_DEFINE_BAD_SYMBOL, line.number, line.column(symbolEnd - 1),
                           "the symbol '%s' ends in a digit, which reads as an exponent",
                           shownSymbol.text);
  const int32_t symbolLimit = definedSymbolLimit(out.prefixes);
  // Tested after the characters, when the symbol is known to be ASCII, so the byte count is also
  // the number of characters.
  if (symbolEnd - symbol > symbolLimit)
    return definitionError(error, UNITS_DEFINE_BAD_SYMBOL, line.number, out.symbolColumn,
                           "the symbol '%s' is longer than %d characters%s", shownSymbol.text,
                           symbolLimit, out.prefixes ? " (with 'prefixes no', one more)" : "");
  return true;
}

// Whether the long name [name, nameEnd) of the definition out may be
// defined: letters only, within its length limit.
bool checkLongName(const Line& line, const char* name, const char* nameEnd, const DefinitionLine& out,
                   UnitsDefineError* error) {
  const Quoted shownName(name, nameEnd);
  const char* bad = badNameCharacter(name, nameEnd);
  if (bad != nameEnd)
    return definitionError(error, UNITS_DEFINE_BAD_NAME, line.number, line.column(bad),
                           "the long name '%s' holds a character other than A-Z and a-z",
                           shownName.text);
  const int32_t nameLimit = definedNameLimit(out.prefixes);
  if (nameEnd - name > nameLimit)
    return definitionError(error, UNITS_DEFINE_BAD_NAME, line.number, out.nameColumn,
                           "the long name '%s' is longer than %d letters%s", shownName.text,
                           nameLimit, out.prefixes ? " (with 'prefixes no', five more)" : "");
  return true;
}

// Reads one line that holds a definition into out.
bool readLine(const Line& line, const char* start, DefinitionLine* out, UnitsDefineError* error) {
  *out = DefinitionLine{};
  out->line = line.number;
  // The default has to be set before readOptions, which changes it only where the option is
  // written.
  out->prefixes = true;

  const char* symbol = start;
  // '=' and ';' end a word as blanks do, so no blanks are needed around them. In "x=3 m" the
  // symbol is "x" and the next word is empty, which is reported as a missing long name.
  const char* symbolEnd = wordEnd(symbol, line.end, "=;");
  if (symbol == symbolEnd)
    return definitionError(error, UNITS_DEFINE_SYNTAX, line.number, line.column(symbol),
                           "a symbol is missing before '%c'", *symbol);
  const char* name = skipBlanks(symbolEnd, line.end);
  const char* nameEnd = wordEnd(name, line.end, "=;");
  // Must come before the test for an empty name, whose message prints *name: at the line's end
  // that character is no longer part of the line.
  if (name == line.end)
    return definitionError(error, UNITS_DEFINE_SYNTAX, line.number, line.column(name),
                           "a long name and '= quantity' are missing after the symbol");
  if (name == nameEnd)
    return definitionError(error, UNITS_DEFINE_SYNTAX, line.number, line.column(name),
                           "a long name is missing before '%c'", *name);
  const char* equals = skipBlanks(nameEnd, line.end);
  // A third word before the '=' is refused here too, with the column of that word.
  if (equals == line.end || *equals != '=')
    return definitionError(error, UNITS_DEFINE_SYNTAX, line.number, line.column(equals),
                           "'=' is missing after the long name");
  const char* quantity = skipBlanks(equals + 1, line.end);
  const char* quantityEnd = quantity;
  while (quantityEnd < line.end && *quantityEnd != ';') ++quantityEnd;
  // Remembers the ';' before the blanks in front of it are trimmed. For "1.7 m ; prefixes no" the
  // quantity shrinks to "1.7 m" while options still points at the ';', where readOptions must
  // start.
  const char* options = quantityEnd;
  while (quantityEnd > quantity && isBlank(quantityEnd[-1])) --quantityEnd;
  if (quantity == quantityEnd)
    return definitionError(error, UNITS_DEFINE_SYNTAX, line.number, line.column(quantity),
                           "a quantity is missing after '='");
  // A length equal to the limit is refused as well, since the NUL needs the last byte.
  if (quantityEnd - quantity >= DEFINITION_QUANTITY_SIZE)
    return definitionError(error, UNITS_DEFINE_SYNTAX, line.number, line.column(quantity),
                           "the quantity is longer than %d bytes", DEFINITION_QUANTITY_SIZE - 1);

  out->symbolColumn = line.column(symbol);
  out->nameColumn = line.column(name);
  out->quantityColumn = line.column(quantity);
  // The columns above are set first because checkSymbol and checkLongName report them.
  if (!readOptions(line, options, out, error)) return false;

  if (!checkSymbol(line, symbol, symbolEnd, *out, error) || !checkLongName(line, name, nameEnd, *out, error))
    return false;

  copyText(out->symbol, sizeof out->symbol, symbol, symbolEnd);
  copyText(out->longName, sizeof out->longName, name, nameEnd);
  copyText(out->quantity, sizeof out->quantity, quantity, quantityEnd);
  return true;
}

}  // namespace

// Returns false in every case, so that a caller can report and fail in one statement. error may be
// null, which drops the details but not the failure; a message too long for its field is cut.
bool definitionError(UnitsDefineError* error, int32_t code, int32_t line, int32_t column,
                     const char* format, ...) {
  if (error == nullptr) return false;
  error->line = line;
  error->column = column;
  error->code = code;
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(error->message, sizeof error->message, format, arguments);
  va_end(arguments);
  return false;
}

// On failure *count is the number of definitions read in full before the refused one, and the
// entry at that index may be partly filled.
bool readDefinitionLines(const char* text, DefinitionLine* lines, int32_t capacity,
                         int32_t* count, UnitsDefineError* error) {
  *count = 0;
  if (text == nullptr)
    return definitionError(error, UNITS_DEFINE_NULL_TEXT, 0, 0, "no text of definitions was given");
  // Counts blank and comment lines too, so that reported numbers match the text as an editor shows
  // it.
  int32_t number = 0;
  for (const char* p = text; *p != '\0';) {
    const char* end = p;
    while (*end != '\0' && *end != '\n') ++end;
    // Without a line feed next stays on the NUL, which ends the loop.
    const char* next = *end == '\n' ? end + 1 : end;
    Line line{p, end, ++number};
    const char* hash = static_cast<const char*>(std::memchr(p, '#', static_cast<std::size_t>(end - p)));
    // A '#' begins a comment wherever it stands, even within a quantity. The trimming follows the
    // cut, so blanks before the '#' go as well as the carriage return of a CRLF line.
    if (hash != nullptr) line.end = hash;
    while (line.end > line.begin && (isBlank(line.end[-1]) || line.end[-1] == '\r')) --line.end;
    const char* start = skipBlanks(line.begin, line.end);
    if (start < line.end) {
      // Tested only when a further definition is found, so blank lines and comments may follow a
      // full array.
      if (*count >= capacity)
        return definitionError(error, UNITS_DEFINE_TOO_MANY, line.number, line.column(start),
                               "more than %d units defined", UNITS_DEFINED_LIMIT);
      if (!readLine(line, start, &lines[*count], error)) return false;
      ++*count;
    }
    p = next;
  }
  return true;
}

}  // namespace detail
}  // namespace mensuro
