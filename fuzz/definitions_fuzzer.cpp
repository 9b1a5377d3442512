// SPDX-License-Identifier: MIT
// libFuzzer target for the reader of unit definitions (unitsDefine). The
// input bytes, up to the first NUL, are one text of definitions, read before
// unitsInit as a program reads its file. Every input must end in a refusal
// or in exactly the units the text names, and leave nothing behind:
//
// - a refusal (-1) adds no unit, says a line no later than the text's last,
//   a code of UnitsDefineCode other than UNITS_DEFINE_OK and a message that
//   ends inside its buffer;
// - an acceptance adds as many units as the text has definition lines, in
//   their order, each with the symbol and the long name its line gives
//   (its first two words), a factor that is a positive normal double, and a
//   finite offset; while definitions are read, each symbol reads as its
//   own unit, and its long name as the same unit.
//
// The units of one input are withdrawn before the next, so that every input
// starts from the catalogue alone, as a program does.
#include "units/defined_units.h"
#include "units/patterns.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace mensuro::detail;  // the defined rows and recognition's hooks

namespace {

#define CHECK(condition)                                                                      \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "definitions_fuzzer: %s:%d: %s\n", __FILE__, __LINE__, #condition); \
      __builtin_trap();                                                                       \
    }                                                                                         \
  } while (0)

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The first two words of each line that is neither empty nor a comment, as
// the text's own definitions name them; and the number of lines.
struct Named {
  std::vector<std::string> symbols;
  std::vector<std::string> names;
  int32_t lines = 0;
};

Named namedIn(const std::string& text) {
  Named named;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    ++named.lines;
    std::string line = text.substr(begin, end - begin);
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::vector<std::string> words;
    std::size_t p = 0;
    while (words.size() < 2) {
      while (p < line.size() && (isBlank(line[p]) || line[p] == '\r')) ++p;
      if (p == line.size()) break;
      const std::size_t q = p;
      while (p < line.size() && !isBlank(line[p]) && line[p] != '=' && line[p] != '\r') ++p;
      if (p == q) break;
      words.push_back(line.substr(q, p - q));
    }
    if (!words.empty()) {
      named.symbols.push_back(words[0]);
      named.names.push_back(words.size() > 1 ? words[1] : "");
    }
    begin = end + 1;
  }
  return named;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  CHECK(!unitsInitialised());
  const int32_t before = unitCount();
  UnitsDefineError error;
  std::memset(&error, 0x55, sizeof error);
  const int32_t added = unitsDefine(text.c_str(), &error);
  const Named named = namedIn(text);
  CHECK(std::memchr(error.message, '\0', sizeof error.message) != nullptr);
  if (added < 0) {
    CHECK(added == -1);
    CHECK(unitCount() == before);
    CHECK(error.code > UNITS_DEFINE_OK && error.code <= UNITS_DEFINE_NULL_TEXT);
    CHECK(error.code != UNITS_DEFINE_AFTER_INIT && error.code != UNITS_DEFINE_NULL_TEXT);
    CHECK(error.line >= 1 && error.line <= named.lines);
    CHECK(error.column >= 0);
    CHECK(error.message[0] != '\0');
    return 0;
  }
  CHECK(error.code == UNITS_DEFINE_OK);
  CHECK(unitCount() == before + added);
  CHECK(static_cast<std::size_t>(added) == named.symbols.size());
  startReadingDefinitions();
  for (int32_t i = 0; i < added; ++i) {
    const int32_t unit = before + i;
    const UnitRecord* row = unitRecord(unit);
    CHECK(row != nullptr && row->id == unit);
    CHECK(named.symbols[i] == row->symbol);
    CHECK(named.names[i] == row->longName);
    CHECK(std::isnormal(row->factor) && row->factor > 0.0);
    CHECK(std::isfinite(row->offset));
    CHECK(row->offset == 0.0 || row->dimensions == (DimensionVector{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    int32_t status = -1;
    const UnitSpec bySymbol = parseUnits(row->symbol, 0, &status);
    CHECK(status == UNITS_OK && bySymbol == (UnitSpec{0, unit}));
    const UnitSpec byName = parseUnits(row->longName, unit, &status);
    CHECK(status == UNITS_OK && byName.unit == unit);
    CHECK(unitBySymbol(row->symbol) == unit);
  }
  stopReadingDefinitions();
  CHECK(unitRecord(unitCount()) == nullptr);
  withdrawDefinedUnits(0);
  CHECK(unitCount() == UNIT_COUNT);
  return 0;
}
