// SPDX-License-Identifier: MIT
// The quantity reader against the previous one (previous_quantity_reader.cpp,
// the one-loop reader before compound units): every text either reads as it
// did, to the bit and the code, or belongs to a class of texts whose result
// changed on purpose, and then gives that class's result. The texts: the
// fuzzer's seed corpus, the quantity test's table and texts generated from
// every unit symbol, long name and SI symbol in each documented form (alone,
// signed, scaled, in a fraction, in a sum and in a run).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "previous_quantity_reader.h"
#include "quantity_cases.h"
#include "units/units.h"
#include "units_test_support.h"

namespace {

using Differential = InitialisedUnits;

struct Reading {
  int32_t status;
  double value;
};

bool operator==(const Reading& a, const Reading& b) { return a.status == b.status && bits(a.value) == bits(b.value); }

Reading readNew(const std::string& text, const UnitSpec& target, char separator) {
  Reading r{-1, 0.0};
  r.value = parseQuantity(text.c_str(), target.prefix, target.unit, separator, &r.status);
  return r;
}

Reading readOld(const std::string& text, const UnitSpec& target, char separator) {
  Reading r{-1, 0.0};
  r.value = previousParseQuantity(text.c_str(), target.prefix, target.unit, separator, &r.status);
  return r;
}

std::string describe(const std::string& text, const UnitSpec& target, char separator, const Reading& r) {
  std::ostringstream out;
  out.precision(17);
  out << "'" << text << "' into " << target.prefix << "/" << unitTable[target.unit].symbol << " ('" << separator
      << "'): " << r.status << " " << r.value;
  return out.str();
}

// The targets every text is read into: the fuzzer's (a length, a prefixed
// length, a length other than the SI's, two temperatures with offsets and
// one without, a time and a pressure), a mass, an energy and an angle.
std::vector<UnitSpec> targets() {
  std::vector<UnitSpec> t;
  for (const char* symbol : {"m", "in", "degC", "degF", "degK", "s", "Pa", "g", "J", "deg"})
    t.push_back({0, unitBySymbol(symbol)});
  t.push_back({prefixBySymbol("m"), unitBySymbol("m")});
  return t;
}

std::vector<std::string> corpusTexts() {
  std::vector<std::string> texts;
  const std::string directory = std::string(MENSURO_SOURCE_DIR) + "/fuzz/corpus";
  DIR* dir = opendir(directory.c_str());
  EXPECT_NE(dir, nullptr) << directory;
  if (dir == nullptr) return texts;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream in(directory + "/" + entry->d_name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    texts.push_back(bytes.substr(0, bytes.find('\0')));  // the fuzzer reads up to the first NUL
  }
  closedir(dir);
  return texts;
}

// Each word in the documented forms.
std::vector<std::string> formsOf(const std::string& w) {
  return {"2 " + w,         "2" + w,           "-2 " + w,          "+ 2 " + w,           "\xE2\x88\x92" "2 " + w,
          "3 * 2 " + w,     "2 " + w + " * 3", "2 " + w + " / 4", "3/8 " + w,           "1 / 2 " + w,
          "(2 + 2/3) " + w, "1 " + w + " + 2", "1 + 2 " + w,       "1 " + w + " - 1 " + w, "2 " + w + " 3 " + w,
          "-2 " + w + " 3 " + w, "(2 " + w + ") * 3"};
}

std::vector<std::string> generatedTexts() {
  std::vector<std::string> words;
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    words.push_back(unitTable[unit].symbol);
    words.push_back(unitTable[unit].longName);
    words.push_back(std::string("k") + unitTable[unit].symbol);
  }
  for (const UnitSpelling& s : siSymbolTable) words.push_back(s.text);
  std::vector<std::string> texts;
  for (const std::string& w : words)
    for (std::string& t : formsOf(w)) texts.push_back(std::move(t));
  return texts;
}

// Every target a text is tried in for the classes below: the first unit of
// each dimension of the catalogue.
std::vector<UnitSpec> everyDimension() {
  std::vector<UnitSpec> t;
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    bool seen = false;
    for (const UnitSpec& s : t) {
      int32_t status = -1;
      convertUnits(1.0, 0, s.unit, 0, unit, &status);
      seen = seen || status != UNITS_INCOMPATIBLE;
    }
    if (!seen) t.push_back({0, unit});
  }
  return t;
}

// A text whose words all read in some dimension, though not in the
// target's: the previous reader said UNITS_NO_MATCH or UNITS_BAD_PREFIX
// where the symbol was shadowed ("lb", "kph", "degC", "eV" read under no
// dimension) or the word was a unit of another dimension only with a prefix
// ("kmin", a kilominute); it is UNITS_INCOMPATIBLE now.
bool readsInAnotherDimension(const std::string& text, char separator) {
  for (const UnitSpec& target : everyDimension()) {
    const int32_t status = readNew(text, target, separator).status;
    if (status != UNITS_NO_MATCH && status != UNITS_BAD_PREFIX && status != UNITS_INCOMPATIBLE) return true;
  }
  return false;
}

// A text refused for its form in the dimension of its units by both
// readers ("2 * 5 ft 6 in", "(2 m) in" into a length): the previous reader
// refused it in another target with UNITS_INCOMPATIBLE at its first unit,
// which it read into the target as it came; the grammar refuses the form
// first (UNITS_NOT_A_QUANTITY).
bool refusedForItsForm(const std::string& text, char separator) {
  for (const UnitSpec& target : everyDimension())
    if (readOld(text, target, separator).status == UNITS_NOT_A_QUANTITY &&
        readNew(text, target, separator).status == UNITS_NOT_A_QUANTITY)
      return true;
  return false;
}

// A product or quotient of quantities ("2 m / 3 s", "2 m * 3 m"): the
// previous reader refused it (UNITS_NOT_A_QUANTITY); it is of another
// dimension than a length now (UNITS_INCOMPATIBLE), and reads into a
// compound of its own dimension.
bool readsAsAProductOfQuantities(const std::string& text, char separator) {
  for (const char* unit : {"m^2", "m/s", "1", "1/m", "m*s", "m^3", "m/s^2"}) {
    int32_t status = -1;
    const CompoundUnit target = parseCompound(unit, nullptr, &status);
    EXPECT_EQ(status, UNITS_OK) << unit;
    parseQuantityIn(text.c_str(), target, separator, &status);
    if (status == UNITS_OK) return true;
  }
  return false;
}

// The invisible format characters (U+200B..U+200D, U+2060, U+FEFF, a byte
// order mark) are whitespace now; the previous reader read them as part of
// a word. The text with each of them replaced by a space.
std::string withSpaces(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool invisible = false;
    for (const char* c : {"\xE2\x80\x8B", "\xE2\x80\x8C", "\xE2\x80\x8D", "\xE2\x81\xA0", "\xEF\xBB\xBF"})
      if (text.compare(i, 3, c) == 0) invisible = true;
    out += invisible ? std::string(" ") : text.substr(i, 1);
    i += invisible ? 3 : 1;
  }
  return out;
}

// The texts whose result changed on purpose, by themselves: each with what
// it gives now, in the target it is meant for and in one where it was read
// before.
struct Changed {
  const char* text;
  const char* target;     // a compound, as parseCompound reads it
  int32_t status;
  double value;
  bool previousDiffers = true;  // false where the previous reader, on today's recognition, agrees
};

const Changed changed[] = {
    // A unit right after '*' applies to the numbers before it.
    {"2 * m", "m", UNITS_OK, 2.0},
    {"42*meter", "m", UNITS_OK, 42.0},
    // Glued digits with a word after them start a new number.
    {"5ft6in", "m", UNITS_OK, conv(5, "ft", "m") + conv(6, "in", "m")},
    // Quantities multiply and divide: into a length such a text is of
    // another dimension, into its own it reads.
    {"2 m / 3 s", "m", UNITS_INCOMPATIBLE, 0},
    {"2 m / 3 s", "m/s", UNITS_OK, 0.6666666666666666},
    {"2 m * 3 m", "m", UNITS_INCOMPATIBLE, 0},
    {"2 m * 3 m", "m^2", UNITS_OK, 6.0},
    {"2 m m", "m", UNITS_INCOMPATIBLE, 0},
    {"2 m m", "m^2", UNITS_OK, 2.0},
    {"1 m / 2 mm", "m", UNITS_INCOMPATIBLE, 0},
    {"1 m / 2 mm", "1", UNITS_OK, 1.0 / 0.002},
    {"2 / (3 in)", "m", UNITS_INCOMPATIBLE, 0},
    {"(2 in) * (3 in)", "m", UNITS_INCOMPATIBLE, 0},
    {"(2 in) * (3 in)", "in^2", UNITS_OK, (2 * 0.0254) * (3 * 0.0254) / (0.0254 * 0.0254)},
    // A side-by-side run inside a product is refused (it was 5 ft + 12 in).
    {"5 ft 6 in * 2", "mm", UNITS_NOT_A_QUANTITY, 0},
    // A run sums first, then takes part in the sum.
    {"1 ft - 1 ft 1 in", "m", UNITS_OK, conv(1, "ft", "m") - (conv(1, "ft", "m") + conv(1, "in", "m"))},
    // A unit of another dimension, whichever unit's symbol ends its own:
    // a symbol is its own unit, for the previous reader too.
    {"2 lb", "m", UNITS_INCOMPATIBLE, 0, false},
    {"55 kph", "m", UNITS_INCOMPATIBLE, 0, false},
    {"1 degC", "Pa", UNITS_INCOMPATIBLE, 0, false},
    {"2 eV", "m", UNITS_INCOMPATIBLE, 0, false},
    // cc is the cubic centimetre, an alias read before any symbol reading
    // (it was a centi-lightspeed).
    {"1 cc", "c", UNITS_INCOMPATIBLE, 0},
    {"2 cc", "cm^3", UNITS_OK, 2.0},
    // sq and cu before a length are its square and cube (cu m was a cup
    // times a metre); the other spellings of units and aliases read (those
    // of units through the recognition both readers share).
    {"2 sq m", "m^2", UNITS_OK, 2.0},
    {"1 cu m", "l", UNITS_OK, 1000.0},
    {"3 kn", "Knot", UNITS_OK, 3.0, false},
    {"1 \xC2\xB0K", "degK", UNITS_OK, 1.0, false},
    {"5 \xE2\x80\xB0", "1", UNITS_OK, 0.005},
    {"2 permille", "1", UNITS_OK, 0.002},
};

bool isListed(const std::string& text) {
  for (const Changed& c : changed)
    if (text == c.text) return true;
  return false;
}

// The listed texts give their new results, which the previous reader did
// not give in a target of one prefixed unit.
TEST_F(Differential, ListedTextsChangedOnPurpose) {
  for (const Changed& c : changed) {
    SCOPED_TRACE(std::string("'") + c.text + "' into " + c.target);
    int32_t status = -1;
    const CompoundUnit target = parseCompound(c.target, nullptr, &status);
    ASSERT_EQ(status, UNITS_OK);
    status = -1;
    const double value = parseQuantityIn(c.text, target, '.', &status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(bits(value), bits(c.status == UNITS_OK ? c.value : 0.0)) << value << " against " << c.value;
    if (c.previousDiffers && target.count == 1 && target.factors[0].exponent == 1) {
      const UnitSpec spec = {target.factors[0].prefix, target.factors[0].unit};
      EXPECT_FALSE(readOld(c.text, spec, '.') == readNew(c.text, spec, '.'));
    }
  }
}

// Every other text reads as the previous reader read it, to the code and
// the bit, or falls in one of the classes above (a word of another
// dimension, a form refused first, a product of quantities, invisible
// format characters as whitespace).
TEST_F(Differential, EveryOtherTextReadsAsBefore) {
  std::vector<std::string> texts = corpusTexts();
  EXPECT_GT(texts.size(), 50u);
  for (const Case& c : cases) texts.push_back(c.text);
  for (std::string& t : generatedTexts()) texts.push_back(std::move(t));
  int32_t same = 0, otherDimension = 0, form = 0;
  for (const UnitSpec& target : targets()) {
    for (const std::string& text : texts) {
      if (isListed(text)) continue;
      for (char separator : {'.', ','}) {
        const Reading before = readOld(text, target, separator), now = readNew(text, target, separator);
        if (before == now) {
          ++same;
          continue;
        }
        SCOPED_TRACE(describe(text, target, separator, before) + " now " + describe(text, target, separator, now));
        const std::string spaced = withSpaces(text);
        if (spaced != text) {
          // Read now as the previous reader read it with spaces.
          EXPECT_TRUE(readOld(spaced, target, separator) == now);
          ++form;
        } else if ((before.status == UNITS_NO_MATCH || before.status == UNITS_BAD_PREFIX) &&
            now.status == UNITS_INCOMPATIBLE) {
          EXPECT_TRUE(readsInAnotherDimension(text, separator));
          ++otherDimension;
        } else if (before.status == UNITS_INCOMPATIBLE && now.status == UNITS_NOT_A_QUANTITY) {
          EXPECT_TRUE(refusedForItsForm(text, separator));
          ++form;
        } else if (before.status == UNITS_NOT_A_QUANTITY && now.status == UNITS_INCOMPATIBLE) {
          EXPECT_TRUE(readsAsAProductOfQuantities(text, separator));
          ++form;
        } else {
          ADD_FAILURE() << "a change in no class";
        }
      }
    }
  }
  // Most texts read as before; the classes are the exceptions.
  EXPECT_GT(same, otherDimension + form);
}

// A run after a minus sums first: "10 W - 5 W 6 W" gives the bits the
// previous reader gave "10 W - (5 W 6 W)", for every unit word; where no run
// follows a sign, the texts read as before (above).
TEST_F(Differential, RunAfterASignSumsFirst) {
  int32_t differing = 0;
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    const UnitSpec target = {0, unit};
    for (const std::string& w : {std::string(unitTable[unit].symbol), std::string(unitTable[unit].longName)}) {
      const std::string pairs[][2] = {
          {"10 " + w + " - 5 " + w + " 6 " + w, "10 " + w + " - (5 " + w + " 6 " + w + ")"},
          {"1 - -5 " + w + " 6 " + w, "1 - (-5 " + w + " 6 " + w + ")"},
          {"7 + 5 " + w + " 6 " + w + " 2 " + w, "7 + (5 " + w + " 6 " + w + " 2 " + w + ")"},
      };
      for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0] + " into " + unitTable[unit].symbol);
        const Reading now = readNew(pair[0], target, '.');
        EXPECT_EQ(now, readOld(pair[1], target, '.'));
        EXPECT_EQ(now, readNew(pair[1], target, '.'));
        differing += !(now == readOld(pair[0], target, '.'));
      }
    }
  }
  // The rule changes results, not only in theory: with one unit in the run
  // no word differs now that every symbol reads as its own unit (the nano-
  // mile of "nmi" did), with two units it does.
  const UnitSpec metre = {0, unitBySymbol("m")};
  differing += !(readNew("1 ft - 1 ft 1 in", metre, '.') == readOld("1 ft - 1 ft 1 in", metre, '.'));
  EXPECT_GT(differing, 0);
}

}  // namespace
