// SPDX-License-Identifier: MIT
// The unit catalogue against an outside reference, GNU units: every unit row
// is converted by GNU units, under the name it knows the unit by, into the
// coherent SI unit of the row's dimension. That conversion succeeding checks
// the dimension (over the seven base quantities: GNU units counts radian
// and steradian as pure numbers, so the two angle slots are checked by the
// catalogue's own tests); its result must equal the row's factor to 1e-12
// relative, and the offset of each temperature scale must be GNU units'
// own. Rows whose definition is another than GNU units' (each row's own is
// held to the last digit by the definitions test) are listed with the
// reason and the relative difference measured here; such a row must still
// differ by about that much, so that the list cannot go stale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "units/units.h"
#include "units_test_support.h"

namespace {

// Each catalogue row, in catalogue order, with the unit as GNU units names it
// and, for a temperature scale, GNU units' function of that scale (its
// value at 0 in kelvin gives the offset).
struct Reference {
  const char* symbol;
  const char* gnuName;
  const char* scale;
};

const Reference references[UNIT_COUNT - 1] = {
  //symbol    GNU units        scale
  {"Ang",     "angstrom",      nullptr},
  {"A",       "A",             nullptr},
  {"Bq",      "Bq",            nullptr},
  {"Btu",     "btu_IT",        nullptr},
  {"C",       "C",             nullptr},
  {"Ci",      "Ci",            nullptr},
  {"F",       "F",             nullptr},
  {"Fdy",     "faraday",       nullptr},
  {"Gy",      "Gy",            nullptr},
  {"H",       "H",             nullptr},
  {"Hz",      "Hz",            nullptr},
  {"J",       "J",             nullptr},
  {"degK",    "K",             "tempK"},
  {"Knot",    "knot",          nullptr},
  {"N",       "N",             nullptr},
  {"Ohm",     "ohm",           nullptr},
  {"OzUK",    "brfloz",        nullptr},
  {"P",       "poise",         nullptr},
  {"Pa",      "Pa",            nullptr},
  {"Pdl",     "poundal",       nullptr},
  {"Pica",    "pica",          nullptr},
  {"R",       "roentgen",      nullptr},
  {"S",       "S",             nullptr},
  {"St",      "stokes",        nullptr},
  {"Sv",      "Sv",            nullptr},
  {"T",       "T",             nullptr},
  {"U",       "u",             nullptr},
  {"V",       "V",             nullptr},
  {"W",       "W",             nullptr},
  {"Wb",      "Wb",            nullptr},
  {"acre",    "USacre",        nullptr},
  {"arcmin",  "arcmin",        nullptr},
  {"arcs",    "arcsec",        nullptr},
  {"atm",     "atm",           nullptr},
  {"au",      "au",            nullptr},
  {"b",       "barn",          nullptr},
  {"bar",     "bar",           nullptr},
  {"bbl",     "bbl",           nullptr},
  {"bu",      "bushel",        nullptr},
  {"c",       "c",             nullptr},
  {"cal",     "cal_IT",        nullptr},
  {"cd",      "cd",            nullptr},
  {"chain",   "surveychain",   nullptr},
  {"ct",      "carat",         nullptr},
  {"cu",      "uscup",         nullptr},
  {"d",       "day",           nullptr},
  {"dyn",     "dyne",          nullptr},
  {"eV",      "eV",            nullptr},
  {"erg",     "erg",           nullptr},
  {"fath",    "surveyfathom",  nullptr},
  {"fbm",     "boardfoot",     nullptr},
  {"fc",      "footcandle",    nullptr},
  {"fermi",   "fermi",         nullptr},
  {"flam",    "footlambert",   nullptr},
  {"ft",      "ft",            nullptr},
  {"ftUS",    "surveyfoot",    nullptr},
  {"g",       "gram",          nullptr},
  {"ga",      "gravity",       nullptr},
  {"gal",     "usgallon",      nullptr},
  {"galC",    "brgallon",      nullptr},
  {"galUK",   "brgallon",      nullptr},
  {"gf",      "gram force",    nullptr},
  {"grad",    "grade",         nullptr},
  {"grain",   "grain",         nullptr},
  {"h",       "hour",          nullptr},
  {"ha",      "hectare",       nullptr},
  {"hp",      "hp",            nullptr},
  {"in",      "inch",          nullptr},
  {"inH2O",   "inH2O",         nullptr},
  {"inHg",    "inHg",          nullptr},
  {"kip",     "kip",           nullptr},
  {"kph",     "kph",           nullptr},
  {"l",       "liter",         nullptr},
  {"lam",     "lambert",       nullptr},
  {"lb",      "lb",            nullptr},
  {"lbf",     "lbf",           nullptr},
  {"lbt",     "troypound",     nullptr},
  {"lm",      "lumen",         nullptr},
  {"lx",      "lux",           nullptr},
  {"lyr",     "lightyear",     nullptr},
  {"m",       "m",             nullptr},
  {"mho",     "mho",           nullptr},
  {"mi",      "mile",          nullptr},
  {"mil",     "mil",           nullptr},
  {"mile",    "surveymile",    nullptr},
  {"mils",    "mil",           nullptr},
  {"min",     "minute",        nullptr},
  {"mmHg",    "mmHg",          nullptr},
  {"mol",     "mol",           nullptr},
  {"mph",     "mph",           nullptr},
  {"nmi",     "nauticalmile",  nullptr},
  {"oz",      "ounce",         nullptr},
  {"ozfl",    "usfluidounce",  nullptr},
  {"ozt",     "troyounce",     nullptr},
  {"pc",      "parsec",        nullptr},
  {"ph",      "phot",          nullptr},
  {"pk",      "peck",          nullptr},
  {"psi",     "psi",           nullptr},
  {"pt",      "uspint",        nullptr},
  {"qt",      "usquart",       nullptr},
  {"rad",     "radian",        nullptr},
  {"raddose", "rad",           nullptr},
  {"rod",     "surveyrod",     nullptr},
  {"rem",     "rem",           nullptr},
  {"s",       "s",             nullptr},
  {"sb",      "stilb",         nullptr},
  {"slug",    "slug",          nullptr},
  {"sr",      "sr",            nullptr},
  {"st",      "stere",         nullptr},
  {"t",       "tonne",         nullptr},
  {"tbsp",    "tbsp",          nullptr},
  {"therm",   "ECtherm",       nullptr},
  {"ton",     "shortton",      nullptr},
  {"tonUK",   "longton",       nullptr},
  {"torr",    "torr",          nullptr},
  {"tsp",     "tsp",           nullptr},
  {"yd",      "yard",          nullptr},
  {"yr",      "tropicalyear",  nullptr},
  {"deg",     "degree",        nullptr},
  {"degC",    "degC",          "tempC"},
  {"degF",    "degF",          "tempF"},
  {"degR",    "degR",          "tempR"},
  {"micron",  "micron",        nullptr},
  {"rev",     "revolution",    nullptr},
  {"mmH2O",   "mmH2O",         nullptr},
  {"ftH2O",   "ft H2O",        nullptr},
};

// Rows that differ from GNU units by more than 1e-12 relative, with why and
// by how much (|factor / reference - 1|, as measured here, to three figures).
struct Difference {
  const char* symbol;
  double measured;
  const char* reason;
};

const Difference differences[] = {
  //symbol    measured  reason
  {"Pica",    1.00e-08,  "NIST's printer's pica of 0.166044 in; GNU units' is 12 points of 1/72.27 in"},
  {"inH2O",   9.99e-04,  "an inch of water at 60 degF; GNU units' is the conventional 1 g/cm^3"},
  {"pc",      7.83e-12,  "the IAU's 648000/pi au; GNU units' parsec is 1 au / tan(1 arcsec)"},
};

// The base units of dimension slots 0 to 8 as GNU units writes them.
const char* const gnuBase[9] = {"m", "kg", "s", "A", "K", "mol", "cd", "radian", "sr"};

// The coherent SI unit of a dimension, for GNU units: "m^-1 kg s^-2".
std::string siUnit(const DimensionVector& d) {
  std::string text;
  for (int slot = 0; slot < 9; ++slot) {
    if (d[slot] == 0) continue;
    if (!text.empty()) text += " ";
    text += gnuBase[slot];
    if (d[slot] != 1) text += "^" + std::to_string(d[slot]);
  }
  return text.empty() ? "1" : text;
}

// Runs GNU units on one conversion and gives what it prints (its first line).
std::string runUnits(const std::string& from, const std::string& to) {
  // -f '' reads the standard definitions only, never a personal units file.
  const std::string command = std::string("'") + MENSURO_GNU_UNITS + "' -f '' -t -o %.17g '" + from + "' '" + to +
                              "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  char line[512] = "";
  if (std::fgets(line, sizeof line, pipe) == nullptr) line[0] = '\0';
  pclose(pipe);
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The number GNU units prints for a conversion; false, with what it said,
// when it prints none (an unknown name, a conformability error).
bool convertWithUnits(const std::string& from, const std::string& to, double* value, std::string* said) {
  *said = runUnits(from, to);
  char* end = nullptr;
  *value = std::strtod(said->c_str(), &end);
  return end != said->c_str() && *end == '\0';
}

const Difference* listedDifference(const char* symbol) {
  for (const Difference& d : differences)
    if (std::strcmp(d.symbol, symbol) == 0) return &d;
  return nullptr;
}

TEST(Reference, TheProgramIsGnuUnits) {
  FILE* pipe = popen((std::string("'") + MENSURO_GNU_UNITS + "' --version 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256] = "";
  ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
  pclose(pipe);
  EXPECT_NE(std::strstr(line, "GNU Units"), nullptr) << line;
}

TEST(Reference, TablesFollowTheCatalogue) {
  for (int32_t i = 1; i < UNIT_COUNT; ++i) EXPECT_STREQ(references[i - 1].symbol, unitTable[i].symbol);
  for (const Difference& d : differences) EXPECT_GT(unitBySymbol(d.symbol), 0) << d.symbol;
}

TEST(Reference, EveryRowAgreesWithGnuUnits) {
  for (int32_t i = 1; i < UNIT_COUNT; ++i) {
    const UnitRecord& row = unitTable[i];
    const Reference& ref = references[i - 1];
    SCOPED_TRACE(testing::Message() << row.symbol << " as GNU units' '" << ref.gnuName << "'");

    // Factor and dimension: one of the unit in the row's SI unit.
    const std::string si = siUnit(row.dimensions);
    double factor = 0;
    std::string said;
    ASSERT_TRUE(convertWithUnits(ref.gnuName, si, &factor, &said)) << "into '" << si << "': " << said;
    const double difference = std::fabs(row.factor / factor - 1);
    const Difference* listed = listedDifference(row.symbol);
    if (listed == nullptr) {
      EXPECT_LE(difference, 1e-12) << "factor " << row.factor << ", GNU units " << factor;
    } else {
      // Still the documented difference, to within its three figures.
      EXPECT_GT(difference, 1e-12) << "listed as differing, but agrees: " << listed->reason;
      EXPECT_NEAR(difference, listed->measured, listed->measured * 0.01)
          << "factor " << row.factor << ", GNU units " << factor << " (" << listed->reason << ")";
    }

    // Offset: zero where GNU units has no scale; otherwise the scale's zero
    // in kelvin, in units of the row's factor.
    double offset = 0;
    if (ref.scale != nullptr) {
      double zero = 0;
      ASSERT_TRUE(convertWithUnits(std::string(ref.scale) + "(0)", "K", &zero, &said)) << said;
      offset = zero / factor;
    }
    if (offset == 0)
      EXPECT_EQ(row.offset, 0.0);
    else
      EXPECT_NEAR(row.offset, offset, std::fabs(offset) * 1e-12) << "offset";
  }
}

// Both halves of the check can fail: a wrong factor, a wrong dimension and
// an unknown name are all reported.
TEST(Reference, TheComparisonSeesFaults) {
  double value = 0;
  std::string said;
  ASSERT_TRUE(convertWithUnits("psi", siUnit(unitTable[unitBySymbol("psi")].dimensions), &value, &said)) << said;
  EXPECT_GT(std::fabs(value / 6894.0 - 1), 1e-12);
  EXPECT_FALSE(convertWithUnits("psi", siUnit(unitTable[unitBySymbol("m")].dimensions), &value, &said)) << said;
  EXPECT_FALSE(convertWithUnits("noSuchUnitName", "m", &value, &said)) << said;
}

}  // namespace
