// SPDX-License-Identifier: MIT
// The rows of the unit system's exported tables against the baseline kept
// in abi/ beside the abidiff one: abidiff sees a table's type, not its rows,
// and a table may only grow, so each shipped row must stay where it is, as
// it is. The library is opened with dlopen and each table found with its
// size in the library's own symbol table, so that one program checks any
// build of the library (the tree's, or a scratch copy with a row removed).
//
//   abi_rows check LIBRARY BASELINE    fails on a row of BASELINE that LIBRARY
//                                      lacks, holds elsewhere or otherwise
//   abi_rows record LIBRARY BASELINE   the same check, then BASELINE written
//                                      again with LIBRARY's rows, appended
//                                      ones included
//
// A row is its table's name, its index and what a program relies on: ids,
// symbols, names and dimensions (a factor changes only where the
// definitions test holds it to its definition), one line each.
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "units/units.h"

namespace {

std::string dimensions(const DimensionVector& d) {
  std::string text;
  for (std::size_t i = 0; i < d.size(); ++i) text += (i ? "," : "") + std::to_string(d[i]);
  return text;
}

std::string factors(const UnitFactor* f, int32_t count) {
  std::string text;
  for (int32_t i = 0; i < count; ++i)
    text += (i ? " " : "") + std::to_string(f[i].prefix) + ":" + std::to_string(f[i].unit) + "^" +
            std::to_string(f[i].exponent);
  return text;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// A table of the library: its rows, from its symbol's address and size.
template <typename Row>
bool rowsOf(void* library, const char* name, const Row** rows, std::size_t* count) {
  void* address = dlsym(library, name);
  Dl_info info;
  void* entry = nullptr;
  if (address == nullptr || dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == nullptr) {
    std::cerr << "the library exports no table " << name << "\n";
    return false;
  }
  *rows = static_cast<const Row*>(address);
  *count = static_cast<const ElfW(Sym)*>(entry)->st_size / sizeof(Row);
  return true;
}

// Every row of every exported table as "table<TAB>index<TAB>fields".
bool rowLines(void* library, std::vector<std::string>* lines) {
  auto add = [lines](const char* table, std::size_t index, const std::string& fields) {
    lines->push_back(std::string(table) + "\t" + std::to_string(index) + "\t" + fields);
  };
  const UnitRecord* units;
  const PrefixRecord* prefixes;
  const UnitAlias* aliases;
  const UnitSpelling* spellings;
  const PrefixName* prefixNames;
  const UnitDisplayName* unitNames;
  const PrefixDisplayName* prefixDisplayNames;
  const QuantityRecord* quantities;
  const CommonCompound* compounds;
  std::size_t n = 0;
  if (!rowsOf(library, "unitTable", &units, &n)) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const UnitRecord& r = units[i];
    add("unitTable", i, std::to_string(r.id) + "\t" + r.symbol + "\t" + r.longName + "\t" + dimensions(r.dimensions));
  }
  if (!rowsOf(library, "prefixTable", &prefixes, &n)) return false;
  for (std::size_t i = 0; i < n; ++i)
    add("prefixTable", i, std::to_string(prefixes[i].id) + "\t" + prefixes[i].symbol + "\t" + prefixes[i].longName);
  if (!rowsOf(library, "aliasTable", &aliases, &n)) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const UnitAlias& r = aliases[i];
    const int32_t count = r.count >= 0 && r.count <= 3 ? r.count : 0;
    add("aliasTable", i, std::to_string(r.id) + "\t" + r.symbol + "\t" + std::to_string(r.prefixable) + "\t" +
                             factors(r.factors, count) + "\t" + number(r.number));
  }
  if (!rowsOf(library, "siSymbolTable", &spellings, &n)) return false;
  for (std::size_t i = 0; i < n; ++i) add("siSymbolTable", i, std::to_string(spellings[i].unit) + "\t" + spellings[i].text);
  if (!rowsOf(library, "prefixNameTable", &prefixNames, &n)) return false;
  for (std::size_t i = 0; i < n; ++i)
    add("prefixNameTable", i, std::to_string(prefixNames[i].prefix) + "\t" + prefixNames[i].name);
  if (!rowsOf(library, "unitDisplayNameTable", &unitNames, &n)) return false;
  for (std::size_t i = 0; i < n; ++i)
    add("unitDisplayNameTable", i, std::to_string(unitNames[i].unit) + "\t" + unitNames[i].name);
  if (!rowsOf(library, "prefixDisplayNameTable", &prefixDisplayNames, &n)) return false;
  for (std::size_t i = 0; i < n; ++i)
    add("prefixDisplayNameTable", i, std::to_string(prefixDisplayNames[i].prefix) + "\t" + prefixDisplayNames[i].name);
  if (!rowsOf(library, "quantityTable", &quantities, &n)) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const QuantityRecord& r = quantities[i];
    add("quantityTable", i, std::to_string(r.id) + "\t" + r.name + "\t" + std::to_string(r.catalogue) + "\t" +
                                dimensions(r.dimensions));
  }
  if (!rowsOf(library, "commonCompoundTable", &compounds, &n)) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const CommonCompound& r = compounds[i];
    const int32_t count = r.unit.count >= 0 && r.unit.count <= COMPOUND_FACTOR_LIMIT ? r.unit.count : 0;
    add("commonCompoundTable", i, std::to_string(r.id) + "\t" + std::to_string(r.quantity) + "\t" + r.name + "\t" +
                                      factors(r.unit.factors, count) + "\t" + number(r.unit.number) + "\t" +
                                      std::to_string(r.unit.alias) + "\t" + std::to_string(r.unit.flags));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 4 ? argv[1] : "";
  if (mode != "check" && mode != "record") {
    std::cerr << "usage: abi_rows check|record LIBRARY BASELINE\n";
    return 2;
  }
  void* library = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::cerr << "cannot open " << argv[2] << ": " << dlerror() << "\n";
    return 1;
  }
  std::vector<std::string> current;
  if (!rowLines(library, &current)) return 1;
  // The rows by table and index.
  std::map<std::pair<std::string, std::string>, std::string> byPlace;
  for (const std::string& line : current) {
    std::istringstream in(line);
    std::string table, index;
    std::getline(in, table, '\t');
    std::getline(in, index, '\t');
    byPlace[{table, index}] = line;
  }

  std::ifstream baseline(argv[3]);
  if (!baseline && mode == "check") {
    std::cerr << "no baseline " << argv[3] << ": run scripts/update-symbols\n";
    return 1;
  }
  int failures = 0;
  std::size_t shipped = 0;
  for (std::string line; std::getline(baseline, line);) {
    if (line.empty() || line[0] == '#') continue;
    ++shipped;
    std::istringstream in(line);
    std::string table, index;
    std::getline(in, table, '\t');
    std::getline(in, index, '\t');
    const auto found = byPlace.find({table, index});
    if (found == byPlace.end()) {
      std::cerr << "row removed: " << line << "\n";
      ++failures;
    } else if (found->second != line) {
      std::cerr << "row changed or moved:\n  shipped  " << line << "\n  now      " << found->second << "\n";
      ++failures;
    }
  }
  if (failures != 0) {
    std::cerr << failures << " of the " << shipped << " shipped rows in " << argv[3]
              << " differ: a program built against them would read other rows. Undo the change, or give the "
                 "library a new SONAME.\n";
    return 1;
  }
  if (mode == "record") {
    std::ofstream out(argv[3]);
    out << "# The rows of libmensuro-units' exported tables that programs rely on (tests/exports/abi_rows.cpp):\n"
           "# table, index, then ids, symbols, names and dimensions. Rows are only appended.\n";
    for (const std::string& line : current) out << line << "\n";
    std::cout << argv[3] << ": " << current.size() << " rows\n";
    return out ? 0 : 1;
  }
  std::cout << argv[2] << " keeps the " << shipped << " rows of " << argv[3] << " (" << current.size() - shipped
            << " appended)\n";
  return 0;
}
