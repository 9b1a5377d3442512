// SPDX-License-Identifier: MIT
// The texts that say how many units and prefixes there are ("123 physical
// units and 22 decimal prefixes") say what the catalogues hold: a new row
// fails this test until each of them is brought up to date.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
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

TEST(Prose, CountsAreTheCatalogues) {
  const char* const files[] = {"README.md", "docs/man/mensuro.1", "docs/man/mensuro-units.1",
                               "app/io.github.mensuro.Mensuro.metainfo.xml", "debian/control"};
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

}  // namespace
