// SPDX-License-Identifier: MIT
// The texts that say how many units and prefixes there are ("123 physical
// units and 22 decimal prefixes") say what the catalogues hold: a new row
// fails this test until each of them is brought up to date.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "units/units.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The files whose texts state the counts.
const char* const countFiles[] = {"README.md", "docs/man/mensuro.1", "docs/man/mensuro-units.1",
                                  "app/io.github.mensuro.Mensuro.metainfo.xml", "debian/control"};

TEST(Prose, CountsAreTheCatalogues) {
  const auto& files = countFiles;
  // The count of units and of prefixes, possibly broken over lines.
  const std::regex counts(R"((\d+)\s+physical\s+units\s+and\s+(\d+)\s+decimal\s+prefixes)");
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const std::string text = readFile(std::string(MENSURO_SOURCE_DIR) + "/" + file);
    ASSERT_FALSE(text.empty()) << "cannot read it";
    int found = 0;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), counts); m != std::sregex_iterator(); ++m) {
      ++found;
      EXPECT_EQ(std::stoi((*m)[1].str()), UNIT_COUNT - 1) << (*m)[0].str();
      EXPECT_EQ(std::stoi((*m)[2].str()), PREFIX_COUNT - 1) << (*m)[0].str();
    }
    EXPECT_GE(found, 1) << "no \"N physical units and M decimal prefixes\"";
  }
}

// The paths in backquotes on the "Files:" lines of a section of
// HACKING.md, up to the end of its paragraph.
std::set<std::string> filesOfSection(const std::string& hacking, const std::string& heading) {
  std::set<std::string> files;
  const std::size_t section = hacking.find("\n## " + heading + "\n");
  if (section == std::string::npos) return files;
  const std::size_t end = hacking.find("\n## ", section + 1);
  const std::size_t list = hacking.find("\nFiles: ", section);
  if (list == std::string::npos || list > end) return files;
  const std::string paragraph = hacking.substr(list, hacking.find("\n\n", list) - list);
  const std::string named = paragraph.substr(0, paragraph.find("("));
  const std::regex path(R"(`([^`]+)`)");
  for (auto m = std::sregex_iterator(named.begin(), named.end(), path); m != std::sregex_iterator(); ++m)
    files.insert((*m)[1].str());
  return files;
}

// The files that adding a line to the list named list touches, found in the
// tree: the list itself and the header's count (count), every table with
// a row for each sized by that count and written by hand rather than
// expanded from the list (its initialiser holds no list), the texts that
// state the count, and the generated reference.
std::set<std::string> filesTouched(const char* list, const char* count, bool withProse) {
  namespace fs = std::filesystem;
  std::set<std::string> files = {"units/rows.h", "units/units.h", "docs/units.md"};
  const std::regex table("\\[" + std::string(count) + R"((\s*-\s*1)?\]\s*=\s*\{\s*\n)");
  for (const char* top : {"units", "widgets", "app", "tools", "tests", "bench", "fuzz", "examples"}) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(std::string(MENSURO_SOURCE_DIR) + "/" + top)) {
      const std::string name = entry.path().string();
      if (!entry.is_regular_file() || (name.size() < 4 || (name.substr(name.size() - 4) != ".cpp" &&
                                                            name.substr(name.size() - 2) != ".h")))
        continue;
      const std::string text = readFile(name);
      for (auto m = std::sregex_iterator(text.begin(), text.end(), table); m != std::sregex_iterator(); ++m) {
        const std::size_t begin = static_cast<std::size_t>(m->position());
        const std::string body = text.substr(begin, text.find("\n};", begin) - begin);
        if (body.find(std::string(list) + "(") == std::string::npos)
          files.insert(fs::relative(entry.path(), MENSURO_SOURCE_DIR).string());
      }
    }
  }
  if (withProse)
    for (const char* file : countFiles) files.insert(file);
  return files;
}

// The source files that hold a match of any of the patterns (this test's
// own, which spells them, aside), and the generated reference.
std::set<std::string> filesDefining(std::initializer_list<const char*> patterns) {
  namespace fs = std::filesystem;
  std::set<std::string> files = {"docs/units.md"};
  for (const char* top : {"units", "widgets", "app", "tools", "tests", "bench", "fuzz", "examples"}) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(std::string(MENSURO_SOURCE_DIR) + "/" + top)) {
      const std::string name = entry.path().string();
      if (!entry.is_regular_file() || name.size() < 4 ||
          (name.substr(name.size() - 4) != ".cpp" && name.substr(name.size() - 2) != ".h"))
        continue;
      if (fs::relative(entry.path(), MENSURO_SOURCE_DIR) == "tests/units/prose_test.cpp") continue;
      const std::string text = readFile(name);
      for (const char* pattern : patterns)
        if (std::regex_search(text, std::regex(pattern))) files.insert(fs::relative(entry.path(), MENSURO_SOURCE_DIR).string());
    }
  }
  return files;
}

std::string joined(const std::set<std::string>& files) {
  std::string text;
  for (const std::string& f : files) text += (text.empty() ? "" : ", ") + f;
  return text;
}

// HACKING's steps for adding a unit, an alias, a common compound and a
// built-in unit system name the files they touch; those lists are what
// the tree holds.
TEST(Prose, HackingNamesTheFilesEachAdditionTouches) {
  const std::string hacking = readFile(std::string(MENSURO_SOURCE_DIR) + "/HACKING.md");
  ASSERT_FALSE(hacking.empty());
  const std::set<std::string> unitFiles = filesOfSection(hacking, "Adding a unit");
  const std::set<std::string> aliasFiles = filesOfSection(hacking, "Adding an alias");
  EXPECT_EQ(joined(unitFiles), joined(filesTouched("MENSURO_UNIT_ROWS", "UNIT_COUNT", true)));
  EXPECT_EQ(joined(aliasFiles), joined(filesTouched("MENSURO_ALIAS_ROWS", "ALIAS_COUNT", false)));
  // A common compound is a row of a table written by hand, not a line of
  // units/rows.h, and a known value in the display test.
  const std::set<std::string> compoundFiles = filesOfSection(hacking, "Adding a common compound");
  std::set<std::string> compoundTouched = filesTouched("MENSURO_UNIT_ROWS", "COMMON_COMPOUND_COUNT", false);
  compoundTouched.erase("units/rows.h");
  compoundTouched.insert("tests/units/display_test.cpp");
  EXPECT_EQ(joined(compoundFiles), joined(compoundTouched));
  // A built-in unit system is a name, a column of rules, an identifier and a
  // column of the schema test's cases: the files that define those.
  const std::set<std::string> systemFiles = filesOfSection(hacking, "Adding a built-in unit system");
  EXPECT_EQ(joined(systemFiles), joined(filesDefining({R"(\bbuiltinSchemaTexts\[\] = \{)", R"(\bbuiltinRules\[\] = \{)",
                                                        R"(constexpr int32_t UNIT_SCHEMA_US_CUSTOMARY = )",
                                                        R"(const BuiltinCase& builtinCase\(int32_t i\) \{)"})));
  for (const std::set<std::string>* list : {&unitFiles, &aliasFiles, &compoundFiles, &systemFiles})
    for (const std::string& file : *list)
      EXPECT_TRUE(std::filesystem::exists(std::string(MENSURO_SOURCE_DIR) + "/" + file)) << file;
}

}  // namespace
