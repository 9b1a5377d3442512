// SPDX-License-Identifier: MIT
// The display names of units and prefixes, the quantities and the common
// compounds: each compound has its quantity's dimension and the value its
// definition gives, the tables hold no duplicates, and the names read as
// people write them and find their units again.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "units/units.h"

namespace {

// The coherent SI compound of a dimension: m^a kg^b s^c A^d K^e mol^f cd^g
// rad^h sr^i, the kilogram as k and g.
CompoundUnit coherentUnit(const DimensionVector& d) {
  // Entries stand in the order of the DimensionVector's slots, since the loop below uses one index
  // for both. Slot 1 is mass: its symbol is the gram, and only that slot gets the prefix k, so the
  // factor comes out as the kilogram.
  const char* const symbols[] = {"m", "g", "s", "A", "degK", "mol", "cd", "rad", "sr"};
  // Value initialisation matters here: count starts at 0 and serves as the append position in the
  // loop.
  CompoundUnit c{};
  c.number = 1.0;
  // The pass with sign 1 appends the positive exponents and the pass with -1 the negative ones,
  // each with its own sign kept; a zero exponent passes neither test and leaves no factor. Pascal
  // per meter, kg m^-2 s^-2, gives kg first and then m^-2 and s^-2, although the meter has the
  // lower slot. A dimension of all zeros gives a compound without factors. The dimension must not
  // have more nonzero slots than a compound has room for factors.
  for (int sign : {1, -1})
    for (int slot = 0; slot < 9; ++slot)
      if (d[slot] * sign > 0)
        c.factors[c.count++] = UnitFactor{slot == 1 ? prefixBySymbol("k") : 0, unitBySymbol(symbols[slot]), d[slot]};
  return c;
}

std::string nameOf(const CompoundUnit& c) {
  // A negative result means the formatter refused the compound. It becomes a text that is no
  // unit's name, so a comparison fails with something readable instead of with an empty string,
  // which is the valid name of the empty compound.
  char buffer[UNIT_NAME_SIZE];
  return formatUnitName(c, buffer, sizeof buffer) < 0 ? std::string("<refused>") : std::string(buffer);
}

TEST(CommonCompounds, HaveTheDimensionOfTheirQuantity) {
  // Row 0 is not a compound, so the loops over this table start at 1.
  for (int32_t i = 1; i < COMMON_COMPOUND_COUNT; ++i) {
    const CommonCompound& row = commonCompoundTable[i];
    SCOPED_TRACE(row.name);
    // These two are assertions because quantity is the index into quantityTable two lines on: a
    // value out of range has to end the test before that read.
    ASSERT_GT(row.quantity, QUANTITY_NONE);
    ASSERT_LT(row.quantity, QUANTITY_COUNT);
    EXPECT_EQ(compoundDimension(row.unit), quantityTable[row.quantity].dimensions);
  }
}

// One unit of each compound in the coherent SI unit, from the units'
// definitions (the catalogue's acre is the survey acre, its knot rounded to
// ten places: hence the tolerance).
TEST(CommonCompounds, ConvertAsTheirDefinitionsSay) {
  // The expected values are built from defining constants and not from the catalogue's factors, so
  // a wrong factor cannot confirm itself. The Btu per hour foot degree Fahrenheit, for instance,
  // is 1055.05585262 J over 3600 s, 0.3048 m and 5/9 K, about 1.7307 W/(m K).
  const struct {
    const char* name;
    double si;
  } cases[] = {
    {"meter per second", 1.0},               {"kilometer per hour", 1.0 / 3.6},
    {"foot per minute", 0.00508},            {"foot per second", 0.3048},
    {"mile per hour", 0.44704},              {"knot", 1852.0 / 3600.0},
    {"cubic meter per second", 1.0},         {"cubic meter per hour", 1.0 / 3600.0},
    {"liter per second", 0.001},             {"liter per minute", 0.001 / 60.0},
    {"cubic foot per minute", 0.028316846592 / 60.0},
    {"gallon per minute", 0.003785411784 / 60.0},
    {"kilogram per second", 1.0},            {"kilogram per hour", 1.0 / 3600.0},
    {"pound per hour", 0.45359237 / 3600.0}, {"kilogram per cubic meter", 1.0},
    {"gram per cubic centimeter", 1000.0},   {"pound per cubic foot", 0.45359237 / 0.028316846592},
    {"square meter", 1.0},                   {"square millimeter", 1e-6},
    {"square centimeter", 1e-4},             {"square kilometer", 1e6},
    {"square foot", 0.09290304},             {"square inch", 0.00064516},
    {"acre", 4046.8564224},                  {"hectare", 1e4},
    {"cubic meter", 1.0},                    {"liter", 0.001},
    {"milliliter", 1e-6},                    {"cubic foot", 0.028316846592},
    {"gallon", 0.003785411784},              {"pascal per meter", 1.0},
    {"inch of water per 100 feet", 248.84 / 30.48},
    {"newton meter", 1.0},                   {"pound-force foot", 4.4482216152605 * 0.3048},
    {"joule", 1.0},                          {"kilojoule", 1000.0},
    {"kilowatt hour", 3.6e6},                {"British thermal unit", 1055.05585262},
    {"watt per meter kelvin", 1.0},
    {"Btu per hour foot degree Fahrenheit", 1055.05585262 / 3600.0 / 0.3048 / (5.0 / 9.0)},
    {"megajoule", 1e6},                      {"megawatt hour", 3.6e9},
    {"gigawatt hour", 3.6e12},               {"pascal second", 1.0},
    {"millipascal second", 1e-3},            {"centipoise", 1e-3},
    {"poise", 0.1},                          {"pound per foot second", 0.45359237 / 0.3048},
    {"square meter per second", 1.0},        {"square millimeter per second", 1e-6},
    {"centistokes", 1e-6},                   {"stokes", 1e-4},
    {"square foot per second", 0.09290304},  {"watt", 1.0},
    {"kilowatt", 1e3},                       {"megawatt", 1e6},
    {"horsepower", 550.0 * 0.3048 * 4.4482216152605},
    {"Btu per hour", 1055.05585262 / 3600.0},
  };
  int32_t found = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 0 stands for not found, which works because the search starts at row 1. The search runs on
    // after a match, so it relies on the names being distinct, which
    // HoldEachUnitOnceAndEachNameOnce checks.
    int32_t row = 0;
    for (int32_t i = 1; i < COMMON_COMPOUND_COUNT; ++i)
      if (std::strcmp(commonCompoundTable[i].name, c.name) == 0) row = i;
    ASSERT_NE(row, 0) << "no row of that name";
    ++found;
    const CompoundUnit& unit = commonCompoundTable[row].unit;
    int32_t status = -1;
    // The target is derived from the unit's own dimension, so the two sides always agree in
    // dimension and the result is the bare SI factor of one unit.
    const double si = convertCompound(1.0, unit, coherentUnit(compoundDimension(unit)), &status);
    EXPECT_EQ(status, UNITS_OK);
    // The ratio is compared, not the difference, so that one tolerance serves values from 1e-6 to
    // 3.6e12: an absolute 5e-6 would accept even 0 for the square millimeter. The acre needs
    // nearly all of it, as the survey acre of about 4046.8726 square meters is 4.0e-6 larger in
    // proportion than the 4046.8564 expected here.
    EXPECT_NEAR(si / c.si, 1.0, 5e-6);
  }
  // Catches a row added to the table without a case above. It counts cases, so it proves that each
  // row is covered only while no name is listed twice in cases.
  EXPECT_EQ(found, COMMON_COMPOUND_COUNT - 1) << "a row has no case";
}

TEST(CommonCompounds, HoldEachUnitOnceAndEachNameOnce) {
  // With j below i each pair is met once, and no row is compared with itself.
  for (int32_t i = 1; i < COMMON_COMPOUND_COUNT; ++i)
    for (int32_t j = 1; j < i; ++j) {
      const CommonCompound& a = commonCompoundTable[i];
      const CommonCompound& b = commonCompoundTable[j];
      EXPECT_STRNE(a.name, b.name);
      // Names must differ across the whole table, values only within one quantity: the newton
      // meter and the joule are both 1 in coherent SI, yet are separate rows under torque and
      // energy.
      if (a.quantity == b.quantity) {
        // One unit under two names people write (cP and mPa*s; cSt and
        // mm^2/s, whose factors differ in the last bit) is two rows; any
        // other pair is two units.
        const bool named = std::strcmp(a.name, "centipoise") == 0 && std::strcmp(b.name, "millipascal second") == 0;
        // Here a is the later row and b the earlier, so both exceptions depend on the table's
        // order: centipoise has to come after millipascal second, and centistokes after square
        // millimeter per second. Swapping the first pair makes named false for two equal units,
        // and the check below fails.
        const bool rounded = std::strcmp(a.name, "centistokes") == 0 && std::strcmp(b.name, "square millimeter per second") == 0;
        if (!rounded) {
          // Checks both directions: the pair in named must have equal values, and any other pair
          // that gets here must not.
          EXPECT_EQ(named, sameUnitValue(a.unit, b.unit)) << a.name << " and " << b.name;
        }
      }
    }
  for (int32_t q = 1; q < QUANTITY_COUNT; ++q) {
    int32_t rows = 0;
    // Each comparison adds 0 or 1, so rows ends as the number of compounds listed for quantity q,
    // of which there must be at least two.
    for (int32_t i = 1; i < COMMON_COMPOUND_COUNT; ++i) rows += commonCompoundTable[i].quantity == q;
    EXPECT_GE(rows, 2) << quantityTable[q].name;
  }
}

TEST(CommonCompounds, TellTorqueFromEnergy) {
  const CompoundUnit newtonMeter = {2, {{0, unitBySymbol("N"), 1}, {0, unitBySymbol("m"), 1}}, 1.0, 0, 0};
  // The foot comes first, while the table's torque row is the pound-force foot. The same two
  // factors in the other order are therefore not that row, and the expected answer below is
  // energy, not torque.
  const CompoundUnit footPound = {2, {{0, unitBySymbol("ft"), 1}, {0, unitBySymbol("lbf"), 1}}, 1.0, 0, 0};
  const CompoundUnit kilowattHour = {2, {{prefixBySymbol("k"), unitBySymbol("W"), 1}, {0, unitBySymbol("h"), 1}}, 1.0, 1, 0};
  const struct {
    CompoundUnit unit;
    int32_t quantity;
  } cases[] = {
    {newtonMeter, QUANTITY_TORQUE},
    {compoundOf(0, unitBySymbol("J")), QUANTITY_ENERGY},
    {compoundOf(0, unitBySymbol("erg")), QUANTITY_ENERGY},     // the catalogue's units measure energy
    {footPound, QUANTITY_ENERGY},                              // not a row: its dimension's catalogue quantity
    {kilowattHour, QUANTITY_ENERGY},
    {compoundOf(0, unitBySymbol("kph")), QUANTITY_VELOCITY},
    {compoundOf(0, unitBySymbol("l")), QUANTITY_VOLUME},
    {compoundOf(0, unitBySymbol("m")), QUANTITY_NONE},
    {compoundOf(0, 0), QUANTITY_NONE},
  };
  for (const auto& c : cases) EXPECT_EQ(quantityOf(c.unit), c.quantity) << nameOf(c.unit);
  // Guards the premise of the test: if the two dimensions differed, the cases above could be told
  // apart by dimension alone and would show nothing about how rows are matched.
  EXPECT_EQ(quantityTable[QUANTITY_TORQUE].dimensions, quantityTable[QUANTITY_ENERGY].dimensions);
}

// Catalogue units that are a compound of the table under another symbol.
TEST(CommonCompounds, KnowWhereACatalogueUnitIsTheSame) {
  const CompoundUnit kmPerHour = {2, {{prefixBySymbol("k"), unitBySymbol("m"), 1}, {0, unitBySymbol("h"), -1}}, 1.0, 0, 0};
  const CompoundUnit cubicMeter = {1, {{0, unitBySymbol("m"), 3}}, 1.0, 0, 0};
  EXPECT_TRUE(sameUnitValue(compoundOf(0, unitBySymbol("kph")), kmPerHour));
  EXPECT_TRUE(sameUnitValue(compoundOf(0, unitBySymbol("st")), cubicMeter));
  // A prefixed unit against a power: 1000 times 0.001 cubic meters is 1 cubic meter. Without the
  // prefix, on the next line, the value is 0.001 and the two must differ.
  EXPECT_TRUE(sameUnitValue(compoundOf(prefixBySymbol("k"), unitBySymbol("l")), cubicMeter));
  EXPECT_FALSE(sameUnitValue(compoundOf(0, unitBySymbol("l")), cubicMeter));
  EXPECT_FALSE(sameUnitValue(compoundOf(0, unitBySymbol("mph")), kmPerHour));
  // Equal factors, but kelvin and degree Celsius are not one unit.
  EXPECT_FALSE(sameUnitValue(compoundOf(0, unitBySymbol("degC")), compoundOf(0, unitBySymbol("degK"))));
  // The meter and the second both have the factor 1 in coherent SI, so only a comparison of
  // dimensions keeps them apart.
  EXPECT_FALSE(sameUnitValue(compoundOf(0, unitBySymbol("m")), compoundOf(0, unitBySymbol("s"))));
}

TEST(DisplayNames, ReadAsPeopleWriteThem) {
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    const std::string name = unitDisplayNameTable[unit].name;
    SCOPED_TRACE(name);
    // The round trip also shows that no two units share a display name, since a lookup can return
    // only one of them.
    EXPECT_EQ(unitByDisplayName(name.c_str()), unit);
    // No words glued by a capital ("centMeter", "InchesOfWater").
    for (size_t i = 1; i < name.size(); ++i)
      EXPECT_FALSE(std::isupper(static_cast<unsigned char>(name[i])) && std::islower(static_cast<unsigned char>(name[i - 1])))
          << "at " << i;
    EXPECT_EQ(name.find("metre"), std::string::npos);
    EXPECT_EQ(name.find("litre"), std::string::npos);
  }
  // 0 is the answer for no unit: a null pointer and an empty string are accepted and find nothing.
  // The last of the three shows that the lookup respects case, as "meter" is the name in use.
  EXPECT_EQ(unitByDisplayName(nullptr), 0);
  EXPECT_EQ(unitByDisplayName(""), 0);
  EXPECT_EQ(unitByDisplayName("Meter"), 0);
  // Prefixes: distinct but where the catalogue holds one prefix twice (k
  // and K, h and H have one factor).
  for (int32_t i = 1; i < PREFIX_COUNT; ++i)
    for (int32_t j = 1; j < i; ++j)
      EXPECT_EQ(std::strcmp(prefixDisplayNameTable[i].name, prefixDisplayNameTable[j].name) == 0,
                prefixTable[i].factor == prefixTable[j].factor) << i << " " << j;
}

TEST(DisplayNames, NameCompounds) {
  const int32_t m = unitBySymbol("m"), s = unitBySymbol("s"), k = prefixBySymbol("k");
  // The cases cover a lone negative exponent ("reciprocal"), powers in words up to the cube and in
  // figures beyond it, and a number among the factors. 1234567 has seven digits on purpose:
  // printf's %g with its default six would turn it into 1.23457e+06.
  const struct {
    CompoundUnit unit;
    const char* name;
  } cases[] = {
    {compoundOf(prefixBySymbol("c"), m), "centimeter"},
    {compoundOf(prefixBySymbol("u"), m), "micrometer"},
    {compoundOf(k, unitBySymbol("lbf")), "kilopound-force"},
    {compoundOf(0, unitBySymbol("degF")), "degree Fahrenheit"},
    {{1, {{0, unitBySymbol("degC"), 1}}, 1.0, 0, COMPOUND_INTERVAL}, "degree Celsius difference"},
    {{2, {{0, m, 1}, {0, s, -2}}, 1.0, 0, 0}, "meter per second squared"},
    {{2, {{k, unitBySymbol("g"), 1}, {0, m, -3}}, 1.0, 0, 0}, "kilogram per cubic meter"},
    {{1, {{0, s, -1}}, 1.0, 0, 0}, "reciprocal second"},
    {{2, {{0, m, 1}, {0, s, 4}}, 1.0, 0, 0}, "meter second to the power 4"},
    {{2, {{prefixBySymbol("M"), unitBySymbol("W"), 1}, {0, unitBySymbol("h"), 1}}, 1.0, 1, 0}, "megawatt hour"},
    {{1, {{0, 0, -1}}, 100.0, 4, 0}, "percent"},
    {{3, {{0, m, 1}, {0, 0, -1}, {0, s, -1}}, 1234567.0, 0, 0}, "meter per 1234567 second"},  // every digit of the number
    {compoundOf(0, 0), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(nameOf(c.unit), c.name);
  // The table's names are the formatter's own output, so a change of wording has to be made in
  // both places, and in the tests that look rows up by name.
  for (int32_t i = 1; i < COMMON_COMPOUND_COUNT; ++i)
    EXPECT_EQ(nameOf(commonCompoundTable[i].unit), commonCompoundTable[i].name);
}

TEST(DisplayNames, RefuseWhatDoesNotFit) {
  char buffer[8];
  // Filling the buffer first makes the empty string below evidence that the refusing call wrote
  // the terminator itself. "centimeter" needs 11 bytes with its terminator and there are 8.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(formatUnitName(compoundOf(prefixBySymbol("c"), unitBySymbol("m")), buffer, sizeof buffer), -1);
  EXPECT_STREQ(buffer, "");
  // "meter" fills 6 bytes exactly, terminator included, while the returned length of 5 leaves it
  // out. With a size of 5, two lines on, the letters would fit but not the terminator, and the
  // name is refused.
  EXPECT_EQ(formatUnitName(compoundOf(0, unitBySymbol("m")), buffer, 6), 5);
  EXPECT_STREQ(buffer, "meter");
  EXPECT_EQ(formatUnitName(compoundOf(0, unitBySymbol("m")), buffer, 5), -1);
  EXPECT_EQ(formatUnitName(compoundOf(0, unitBySymbol("m")), nullptr, 8), -1);
  // UNIT_COUNT is the first index past the catalogue. Both functions have to reject it instead of
  // reading a table with it.
  const CompoundUnit outside = {1, {{0, UNIT_COUNT, 1}}, 1.0, 0, 0};
  EXPECT_EQ(formatUnitName(outside, buffer, sizeof buffer), -1);
  EXPECT_EQ(quantityOf(outside), QUANTITY_NONE);
  // The longest name fits the promised room: six factors of the longest
  // unit names with the longest prefix, each to the ninth power.
  CompoundUnit longest{};
  longest.number = 1.0;
  // One unit for each factor a compound can hold: the loop below indexes this array up to
  // COMPOUND_FACTOR_LIMIT, so raising that limit calls for more entries here.
  const int32_t units[] = {unitBySymbol("psi"), unitBySymbol("U"), unitBySymbol("mmHg"), unitBySymbol("OzUK"),
                           unitBySymbol("Btu"), unitBySymbol("inHg")};
  // Three factors get the exponent 9 and the rest -9, so the name has parts on both sides of its
  // "per" and each part spells out a power.
  for (int32_t i = 0; i < COMPOUND_FACTOR_LIMIT; ++i)
    longest.factors[longest.count++] = UnitFactor{prefixBySymbol("y"), units[i], i < 3 ? 9 : -9};
  char room[UNIT_NAME_SIZE];
  EXPECT_GT(formatUnitName(longest, room, sizeof room), 0);
}

// The table's compounds are what their usual texts read as, and write back
// in both styles as texts that read as them again.
TEST(CommonCompounds, ReadFromTheirTextsAndWriteBack) {
  // Initialisation has to succeed before anything is parsed, and this is the one test here that
  // calls parseCompound.
  ASSERT_TRUE(unitsInit());
  // No count is checked for these cases, unlike in ConvertAsTheirDefinitionsSay, so a new row of
  // the table needs its text added here by hand.
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
    {"m/s", "meter per second"},        {"km/h", "kilometer per hour"},     {"ft/min", "foot per minute"},
    {"ft/s", "foot per second"},        {"mph", "mile per hour"},           {"Knot", "knot"},
    {"m^3/s", "cubic meter per second"}, {"m^3/h", "cubic meter per hour"}, {"L/s", "liter per second"},
    {"L/min", "liter per minute"},      {"cfm", "cubic foot per minute"},   {"gpm", "gallon per minute"},
    {"kg/s", "kilogram per second"},    {"kg/h", "kilogram per hour"},      {"lb/h", "pound per hour"},
    {"kg/m^3", "kilogram per cubic meter"}, {"g/cm^3", "gram per cubic centimeter"},
    {"lb/ft^3", "pound per cubic foot"}, {"m^2", "square meter"},           {"mm^2", "square millimeter"},
    {"cm^2", "square centimeter"},      {"km^2", "square kilometer"},       {"ft^2", "square foot"},
    {"in^2", "square inch"},            {"acre", "acre"},                   {"ha", "hectare"},
    {"m^3", "cubic meter"},             {"L", "liter"},                     {"mL", "milliliter"},
    {"ft^3", "cubic foot"},             {"gal", "gallon"},                  {"Pa/m", "pascal per meter"},
    {"inH2O/(100 ft)", "inch of water per 100 feet"}, {"N*m", "newton meter"}, {"lbf*ft", "pound-force foot"},
    {"J", "joule"},                     {"kJ", "kilojoule"},                {"kWh", "kilowatt hour"},
    {"Btu", "British thermal unit"},    {"W/(m*K)", "watt per meter kelvin"},
    {"Btu/(h*ft*degF)", "Btu per hour foot degree Fahrenheit"},
    {"MJ", "megajoule"},                {"MWh", "megawatt hour"},           {"GWh", "gigawatt hour"},
    {"Pa*s", "pascal second"},          {"mPa*s", "millipascal second"},    {"cP", "centipoise"},
    {"P", "poise"},                     {"lb/(ft*s)", "pound per foot second"}, {"m^2/s", "square meter per second"},
    {"mm^2/s", "square millimeter per second"}, {"cSt", "centistokes"},  {"St", "stokes"},
    {"ft^2/s", "square foot per second"}, {"W", "watt"},                  {"kW", "kilowatt"},
    {"MW", "megawatt"},                 {"hp", "horsepower"},               {"Btu/h", "Btu per hour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t row = 0;
    for (int32_t i = 1; i < COMMON_COMPOUND_COUNT; ++i)
      if (std::strcmp(commonCompoundTable[i].name, c.name) == 0) row = i;
    ASSERT_NE(row, 0);
    const CompoundUnit& unit = commonCompoundTable[row].unit;
    int32_t status = -1;
    // The row's own unit goes in as the second argument, here and when reading back, so the test
    // shows how a text reads with that unit given, not how it reads alone.
    const CompoundUnit read = parseCompound(c.text, &unit, &status);
    EXPECT_EQ(status, UNITS_OK);
    EXPECT_TRUE(sameCompound(read, unit));
    // The alias is compared separately from sameCompound, and only for the usual text; the
    // read-back below does not check it.
    EXPECT_EQ(read.alias, unit.alias);
    for (int32_t style : {UNITS_STYLE_ASCII, UNITS_STYLE_UTF8}) {
      char text[COMPOUND_TEXT_SIZE];
      // An assertion, because text is parsed next and would hold nothing usable after a refusal.
      ASSERT_GT(formatCompound(unit, style, text, sizeof text), 0);
      const CompoundUnit back = parseCompound(text, &unit, &status);
      EXPECT_EQ(status, UNITS_OK) << text;
      EXPECT_TRUE(sameCompound(back, unit)) << text;
    }
  }
}

}  // namespace
