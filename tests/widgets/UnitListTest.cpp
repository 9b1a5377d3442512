// SPDX-License-Identifier: MIT
// The unit list of a unit field: which lines it holds, and a person opening
// it, moving through it and choosing from it with real X key and button
// events (XTest) in a shown window, handled by the toolkit's event loop.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <unistd.h>
#include <string>
#include <utility>
#include <vector>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"
#include "widgets/UnitList.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

using namespace FX;
using namespace widgettest;

namespace {

const FXSelector ID_ROW = 4321;

std::string shortForm(UnitSpec unit) {
  char text[40];
  formatUnits(unit.prefix, unit.unit, text, 0, false);
  return text;
}

// A line: the unit's text, an em dash and its display name.
std::string lineOf(const CompoundUnit& unit) {
  char name[UNIT_NAME_SIZE];
  EXPECT_LE(0, formatUnitName(unit, name, sizeof name));
  return std::string(UnitList::unitText(unit, UNITS_STYLE_ASCII).text()) + " \u2014 " + name;
}

std::vector<std::string> lines(const UnitList* list) {
  std::vector<std::string> texts;
  for (FXint i = 0; i < list->getNumUnits(); ++i) texts.push_back(list->getUnitText(i).text());
  return texts;
}

// The lines among the list's texts in the order given, and the lines absent
// from them.
void expectLines(const std::vector<std::string>& texts, const std::vector<const char*>& among,
                 const std::vector<const char*>& absent) {
  size_t from = 0;
  for (const char* line : among) {
    size_t at = from;
    while (at < texts.size() && texts[at] != line) ++at;
    EXPECT_LT(at, texts.size()) << "\"" << line << "\" missing or out of order";
    if (at < texts.size()) from = at + 1;
  }
  for (const char* line : absent)
    for (const std::string& text : texts) EXPECT_NE(line, text);
}

// A value as the tests' 20-column rows show it: 15 significant digits.
std::string shownValue(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

// ---------------------------------------------------------------------------
// The lines

// What each quantity's list offers: the lines named, in that order, and
// none of the absent ones; every line once, the same lines from each of the
// units in `from`.
TEST(UnitListLines, OfferThePrefixesEachUnitIsUsedWithAndEachUnitOnce) {
  Shell shell;
  UnitList* list = new UnitList(shell.window);
  struct Case {
    const char* name;
    std::vector<const char*> from;            // texts of units whose lists are all the same
    std::vector<const char*> among;           // some lines, in the order they stand
    std::vector<const char*> absent;
  };
  const Case cases[] = {
      {"length", {"mm", "m", "in", "mils", "micron", "um"},
       {"Ang \u2014 angstrom", "in \u2014 inch", "m \u2014 meter", "km \u2014 kilometer", "cm \u2014 centimeter",
        "dm \u2014 decimeter", "mm \u2014 millimeter", "um \u2014 micrometer", "nm \u2014 nanometer", "mi \u2014 mile",
        "mil \u2014 mil", "nmi \u2014 nautical mile"},
       {"Gm \u2014 gigameter", "Mm \u2014 megameter", "hm \u2014 hectometer", "Km \u2014 kilometer",
        "pm \u2014 picometer", "mils \u2014 mils", "micron \u2014 micron"}},
      {"pressure", {"psi", "Pa", "kPa", "bar"},
       {"Pa \u2014 pascal", "GPa \u2014 gigapascal", "MPa \u2014 megapascal", "kPa \u2014 kilopascal",
        "hPa \u2014 hectopascal", "bar \u2014 bar", "psi \u2014 pound-force per square inch"},
       {"kbar \u2014 kilobar", "mPa \u2014 millipascal", "kpsi \u2014 kilopound-force per square inch"}},
      {"mass", {"kg", "g", "lb"},
       {"g \u2014 gram", "kg \u2014 kilogram", "mg \u2014 milligram", "ug \u2014 microgram", "lb \u2014 pound",
        "slug \u2014 slug"},
       {"Mg \u2014 megagram", "cg \u2014 centigram", "hg \u2014 hectogram", "kt \u2014 kilometric ton"}},
      {"volume: the compounds, then the catalogue but for the same units", {"l", "m^3", "gal"},
       {"m^3 \u2014 cubic meter", "l \u2014 liter", "ml \u2014 milliliter", "ft^3 \u2014 cubic foot", "gal \u2014 gallon",
        "hl \u2014 hectoliter", "dl \u2014 deciliter", "cl \u2014 centiliter", "tsp \u2014 teaspoon"},
       {"kgal \u2014 kilogallon", "kl \u2014 kiloliter", "st \u2014 stere", "kst \u2014 kilostere",
        "Mst \u2014 megastere"}},
      {"temperature: kelvin with milli, the offset units bare", {"degC", "degK", "degF"},
       {"degK \u2014 kelvin", "mdegK \u2014 millikelvin", "degC \u2014 degree Celsius", "degF \u2014 degree Fahrenheit",
        "degR \u2014 degree Rankine"},
       {"mdegC \u2014 millidegree Celsius", "kdegK \u2014 kilokelvin"}},
      {"power: no hW or cW, the US rule's Btu/h", {"W", "kW", "hp", "Btu/h"},
       {"W \u2014 watt", "kW \u2014 kilowatt", "MW \u2014 megawatt", "hp \u2014 horsepower",
        "Btu/h \u2014 Btu per hour", "GW \u2014 gigawatt", "mW \u2014 milliwatt"},
       {"hW \u2014 hectowatt", "cW \u2014 centiwatt", "daW \u2014 decawatt"}},
      {"energy: kWh to GWh, no hJ or cJ", {"J", "kWh", "Btu", "MWh"},
       {"J \u2014 joule", "kJ \u2014 kilojoule", "kWh \u2014 kilowatt hour", "Btu \u2014 British thermal unit",
        "MJ \u2014 megajoule", "MWh \u2014 megawatt hour", "GWh \u2014 gigawatt hour", "kcal \u2014 kilocalorie"},
       {"hJ \u2014 hectojoule", "cJ \u2014 centijoule", "N*m \u2014 newton meter"}},
      {"torque: no energy unit", {"N*m", "lbf*ft"}, {"N*m \u2014 newton meter", "lbf*ft \u2014 pound-force foot"},
       {"J \u2014 joule", "kWh \u2014 kilowatt hour"}},
      {"force: no daN", {"N", "lbf"}, {"N \u2014 newton", "MN \u2014 meganewton", "kN \u2014 kilonewton",
        "mN \u2014 millinewton"}, {"daN \u2014 decanewton", "DN \u2014 dekanewton", "hN \u2014 hectonewton"}},
      {"dynamic viscosity, from any of its units", {"Pa*s", "mPa*s", "cP", "P", "lb/(ft*s)", "kg/(m*s)"},
       {"Pa*s \u2014 pascal second", "mPa*s \u2014 millipascal second", "cP \u2014 centipoise", "P \u2014 poise",
        "lb/(ft*s) \u2014 pound per foot second"},
       {}},
      {"kinematic viscosity, cSt offered", {"m^2/s", "mm^2/s", "cSt", "St", "ft^2/s"},
       {"m^2/s \u2014 square meter per second", "mm^2/s \u2014 square millimeter per second",
        "cSt \u2014 centistokes", "St \u2014 stokes", "ft^2/s \u2014 square foot per second"},
       {}},
      {"frequency: both units of 1/s", {"kHz", "Hz", "Bq"},
       {"Bq \u2014 becquerel", "kBq \u2014 kilobecquerel", "Ci \u2014 curie", "Hz \u2014 hertz", "GHz \u2014 gigahertz",
        "kHz \u2014 kilohertz"},
       {"mHz \u2014 millihertz"}},
      {"velocity: the compounds, kph as km/h", {"mph", "km/h", "kph"},
       {"m/s \u2014 meter per second", "km/h \u2014 kilometer per hour", "ft/min \u2014 foot per minute",
        "ft/s \u2014 foot per second", "mph \u2014 mile per hour", "Knot \u2014 knot", "c \u2014 speed of light"},
       {"kph \u2014 kilometer per hour"}},
      {"conductance: the mho on the siemens' line", {"S", "mho"}, {"S \u2014 siemens", "kS \u2014 kilosiemens",
        "mS \u2014 millisiemens"}, {"mho \u2014 mho", "kmho \u2014 kilomho", "Gmho \u2014 gigamho"}},
      {"capacitance: pF", {"uF", "F"}, {"F \u2014 farad", "uF \u2014 microfarad", "nF \u2014 nanofarad",
        "pF \u2014 picofarad"}, {"GF \u2014 gigafarad", "kF \u2014 kilofarad"}},
      {"plane angle: the radian with milli and micro alone", {"deg", "rad", "arcmin"},
       {"arcmin \u2014 minute of arc", "arcs \u2014 second of arc", "grad \u2014 grad", "rad \u2014 radian",
        "mrad \u2014 milliradian", "urad \u2014 microradian", "deg \u2014 degree"},
       {"Grad \u2014 gigaradian", "krad \u2014 kiloradian", "nrad \u2014 nanoradian", "sr \u2014 steradian"}},
      {"solid angle: the steradian alone", {"sr"}, {"sr \u2014 steradian"},
       {"rad \u2014 radian", "deg \u2014 degree", "ksr \u2014 kilosteradian", "msr \u2014 millisteradian"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> first;
    for (const char* from : c.from) {
      SCOPED_TRACE(from);
      const CompoundUnit current = compoundFromText(from);
      list->setUnits(current, quantityOf(current));
      const std::vector<std::string> texts = lines(list);
      if (first.empty()) first = texts;
      EXPECT_EQ(first, texts) << "the lines depend on the current unit";
      expectLines(texts, c.among, c.absent);

      // Each line is its unit's text and name, of current's dimension, and
      // one unit: two lines are the same unit only where both are rows of
      // the quantity's common compounds (cP and mPa*s).
      for (FXint i = 0; i < list->getNumUnits(); ++i) {
        const CompoundUnit line = list->getCompound(i);
        EXPECT_EQ(lineOf(line), texts[i]) << "line " << i;
        EXPECT_EQ(compoundDimension(line), compoundDimension(current)) << texts[i];
        for (FXint j = 0; j < i; ++j) {
          if (!sameUnitValue(list->getCompound(j), line)) continue;
          bool bothCompounds = true;
          for (const CompoundUnit& u : {line, list->getCompound(j)}) {
            bool row = false;
            for (int32_t r = 1; r < COMMON_COMPOUND_COUNT; ++r)
              row = row || (sameCompound(commonCompoundTable[r].unit, u) && commonCompoundTable[r].unit.alias == u.alias);
            bothCompounds = bothCompounds && row;
          }
          // The hertz and the becquerel, the gray and the sievert measure
          // quantities of their own.
          const int32_t a = list->getCompound(j).factors[0].unit, b = line.factors[0].unit;
          const bool ownQuantities = (a == unitBySymbol("Bq") && b == unitBySymbol("Hz")) ||
                                     (a == unitBySymbol("Gy") && b == unitBySymbol("Sv"));
          EXPECT_TRUE(bothCompounds || ownQuantities) << texts[j] << " and " << texts[i] << " are one unit";
        }
      }
      // Every catalogue unit of the dimension has a line, its own or that
      // of the same unit under another text (kph on km/h's line), where the
      // catalogue's units measure the quantity.
      const int32_t quantity = quantityOf(current);
      if (quantity == QUANTITY_NONE || quantityTable[quantity].catalogue)
        for (int unit = 1; unit < UNIT_COUNT; ++unit)
          if (unitTable[unit].dimensions == compoundDimension(current)) {
            EXPECT_LE(0, list->findUnit(UnitSpec{0, unit})) << unitTable[unit].symbol << " is missing";
          }
      // The current unit is the current and selected line.
      const FXint at = list->getList()->getCurrentItem();
      ASSERT_LE(0, at);
      EXPECT_TRUE(sameUnitValue(current, list->getCompound(at))) << texts[at];
      EXPECT_TRUE(list->getList()->isItemSelected(at));
    }
  }
  // A current unit that no line is stands after its unit, and a capital
  // prefix is the line of the same unit.
  list->setUnits(compoundFromText("kpsi"), QUANTITY_NONE);
  expectLines(lines(list), {"psi \u2014 pound-force per square inch", "kpsi \u2014 kilopound-force per square inch"}, {});
  // A simple current unit of a quantity the catalogue's units do not
  // measure stands after the quantity's compounds.
  list->setUnits(compoundFromText("kJ"), QUANTITY_TORQUE);
  EXPECT_EQ((std::vector<std::string>{"N*m \u2014 newton meter", "lbf*ft \u2014 pound-force foot",
                                      "kJ \u2014 kilojoule"}),
            lines(list));
  EXPECT_EQ(2, list->getList()->getCurrentItem());
  list->setUnits(compoundFromText("J"), QUANTITY_TORQUE);
  EXPECT_EQ(0, list->getList()->getCurrentItem()) << "J on the line of N*m, the same unit";
  list->setUnits(compoundOf(prefixBySymbol("K"), unitBySymbol("m")), QUANTITY_NONE);
  EXPECT_EQ(list->findUnit(spec("k", "m")), list->getList()->getCurrentItem());
  list->setUnits(compoundOf(prefixBySymbol("k"), unitBySymbol("rad")), QUANTITY_NONE);
  expectLines(lines(list), {"rad \u2014 radian", "mrad \u2014 milliradian", "urad \u2014 microradian",
                            "krad \u2014 kiloradian", "deg \u2014 degree"}, {});
  delete list;
}

// Every catalogue unit's list, in every dimension, shows each unit once:
// two lines are one unit only where both are rows of the quantity's common
// compounds, or the units measure quantities of their own (Bq and Hz, Gy
// and Sv).
TEST(UnitListLines, EveryDimensionListsEachUnitOnce) {
  const auto commonRow = [](const CompoundUnit& u) {
    for (int32_t r = 1; r < COMMON_COMPOUND_COUNT; ++r)
      if (sameCompound(commonCompoundTable[r].unit, u) && commonCompoundTable[r].unit.alias == u.alias) return true;
    return false;
  };
  const auto own = [](const CompoundUnit& a, const CompoundUnit& b) {
    const int32_t x = a.factors[0].unit, y = b.factors[0].unit;
    return (x == unitBySymbol("Bq") && y == unitBySymbol("Hz")) || (x == unitBySymbol("Gy") && y == unitBySymbol("Sv"));
  };
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    SCOPED_TRACE(unitTable[unit].symbol);
    const CompoundUnit current = compoundOf(0, unit);
    const int32_t quantity = quantityOf(current);
    const FXint n = UnitList::collectUnits(current, quantity, nullptr, 0, nullptr, 0);
    std::vector<CompoundUnit> units(n, compoundOf(0, 0));
    ASSERT_EQ(n, UnitList::collectUnits(current, quantity, nullptr, 0, units.data(), n));
    for (FXint i = 0; i < n; ++i)
      for (FXint j = 0; j < i; ++j)
        if (sameUnitValue(units[j], units[i])) {
          EXPECT_TRUE((commonRow(units[j]) && commonRow(units[i])) || own(units[j], units[i]))
              << lineOf(units[j]) << " and " << lineOf(units[i]) << " are one unit";
        }
  }
}

// A row attached to a unit system's switch lists the units the systems'
// rules give it, where they are of its quantity.
TEST(UnitListLines, ListTheUnitsOfTheRulesGiven) {
  Shell shell;
  const CompoundUnit suggested[] = {compoundFromText("ft"), compoundFromText("kJ"), compoundFromText("m/s")};
  CompoundUnit units[64];
  const CompoundUnit length = compoundFromText("mm");
  FXint n = UnitList::collectUnits(length, QUANTITY_NONE, nullptr, 0, suggested, 3, units, 64);
  ASSERT_GT(n, 0);
  FXint feet = 0;
  for (FXint i = 0; i < n; ++i) feet += sameUnitValue(units[i], compoundFromText("ft"));
  EXPECT_EQ(1, feet) << "ft once, not again as a catalogue line";
  const CompoundUnit twice[] = {compoundFromText("ft"), compoundFromText("ft")};
  n = UnitList::collectUnits(length, QUANTITY_NONE, nullptr, 0, twice, 2, units, 64);
  feet = 0;
  for (FXint i = 0; i < n; ++i) feet += sameUnitValue(units[i], compoundFromText("ft"));
  EXPECT_EQ(1, feet) << "the rules of two systems with one unit: one line";
  const CompoundUnit torque = compoundFromText("N*m");
  n = UnitList::collectUnits(torque, QUANTITY_TORQUE, nullptr, 0, suggested, 3, units, 64);
  ASSERT_EQ(2, n) << "no kJ for a torque";
  const CompoundUnit rate[] = {compoundFromText("Btu/h")};
  n = UnitList::collectUnits(compoundFromText("W/(m*K)"), QUANTITY_THERMAL_CONDUCTIVITY, nullptr, 0, rate, 1, units, 64);
  EXPECT_EQ(2, n) << "a unit of another dimension is left out";
  // A difference of degF, as a rule for temperature differences gives it:
  // listed for a row in kelvin, not for a degC point, which does not
  // convert into it.
  CompoundUnit difference = compoundFromText("degF");
  difference.flags |= COMPOUND_INTERVAL;
  auto lists = [&](const char* current) {
    const FXint count = UnitList::collectUnits(compoundFromText(current), QUANTITY_NONE, nullptr, 0, &difference, 1, units, 64);
    for (FXint i = 0; i < count && i < 64; ++i)
      if (sameCompound(units[i], difference) && (units[i].flags & COMPOUND_INTERVAL)) return true;
    return false;
  };
  EXPECT_TRUE(lists("degK"));
  EXPECT_FALSE(lists("degC"));
}

// The number's dimension: the pure number (its own line, "1 — number"),
// then % and ppm; the pure number alone lists nothing without offered
// units; offered units list it first unless they name it themselves.
TEST(UnitListLines, TheNumbersDimensionListsThePureNumberFirst) {
  Shell shell;
  UnitList* list = new UnitList(shell.window);
  int32_t status = UNITS_OK;
  const CompoundUnit number = compoundOf(0, 0);
  const CompoundUnit percent = parseCompound("%", nullptr, &status);
  ASSERT_EQ(UNITS_OK, status);
  const CompoundUnit ppm = parseCompound("ppm", nullptr, &status);
  ASSERT_EQ(UNITS_OK, status);
  const std::vector<std::string> all = {"1 \u2014 number", "% \u2014 percent", "ppm \u2014 part per million",
                                        "ppb \u2014 part per billion", "permille \u2014 per mille"};
  const CompoundUnit metrePerMillimetre = compoundFromText("m/mm");
  const struct {
    const char* name;
    CompoundUnit current;
    std::vector<CompoundUnit> offered;
    std::vector<std::string> texts;
    FXint currentLine;
  } cases[] = {
      {"in %", percent, {}, all, 1},
      {"in ppm", ppm, {}, all, 2},
      {"the pure number without offered units", number, {}, {}, -1},
      {"offered ppm", number, {ppm}, {all[0], all[2]}, 0},
      {"offered % and ppm, in %", percent, {percent, ppm}, {all[0], all[1], all[2]}, 1},
      {"offered ppm, in %: the current unit kept after the number", percent, {ppm}, {all[0], all[1], all[2]}, 1},
      {"offered with the pure number last", number, {ppm, number}, {all[2], all[0]}, 1},
      {"in m/mm, which no line is: after the others", metrePerMillimetre, {},
       {all[0], all[1], all[2], all[3], all[4], lineOf(metrePerMillimetre)}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list->setUnits(c.current, QUANTITY_NONE, c.offered.empty() ? nullptr : c.offered.data(), (FXint)c.offered.size());
    EXPECT_EQ(c.texts, lines(list));
    EXPECT_EQ(c.currentLine, list->getList()->getCurrentItem());
    for (FXint i = 0; i < list->getNumUnits(); ++i) {
      const CompoundUnit unit = list->getCompound(i);
      EXPECT_EQ(compoundDimension(number), compoundDimension(unit)) << lines(list)[i];
      EXPECT_EQ(lines(list)[i] == all[0], unit.count == 0) << lines(list)[i];
    }
  }
  delete list;
}

// A row offered units without its own: the row's unit stays first in the
// list and the row can be set to it, until its unit changes.
// In UTF-8 the liter lines write L, as people write it, for the catalogue's
// liter (l) and in compounds; ASCII keeps the catalogue symbol.
TEST(UnitListLines, Utf8LinesWriteTheLiterAsL) {
  Shell shell;
  UnitList* list = new UnitList(shell.window);
  ASSERT_TRUE(list->setUnitStyle(UNITS_STYLE_UTF8));
  int32_t status = UNITS_OK;
  const CompoundUnit litersPerSecond = parseCompound("l/s", nullptr, &status);
  ASSERT_EQ(UNITS_OK, status);
  const struct {
    const char* name;
    CompoundUnit current;
    std::vector<const char*> among;  // in the order they stand
    std::vector<const char*> absent;
  } cases[] = {
      {"volume", compoundOf(0, unitBySymbol("l")),
       {"m\u00B3 \u2014 cubic meter", "L \u2014 liter", "mL \u2014 milliliter", "ft\u00B3 \u2014 cubic foot", "cL \u2014 centiliter"},
       {"l \u2014 liter", "ml \u2014 milliliter", "cl \u2014 centiliter"}},
      {"volume flow", litersPerSecond,
       {"m\u00B3/h \u2014 cubic meter per hour", "L/s \u2014 liter per second", "L/min \u2014 liter per minute"},
       {"l/s \u2014 liter per second"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list->setUnits(c.current, quantityOf(c.current));
    const std::vector<std::string> texts = lines(list);
    expectLines(texts, c.among, c.absent);
    // The current unit's line is selected and holds it.
    const FXint current = list->getList()->getCurrentItem();
    ASSERT_LE(0, current);
    EXPECT_TRUE(sameCompound(c.current, list->getCompound(current))) << texts[current];
  }
  // The L line is the catalogue's liter; in ASCII it reads l again.
  list->setUnits(spec("", "l"));
  const FXint liter = list->findUnit(spec("", "l"));
  ASSERT_LE(0, liter);
  EXPECT_EQ("L \u2014 liter", lines(list)[liter]);
  EXPECT_EQ(spec("", "l"), list->getUnit(liter));
  ASSERT_TRUE(list->setUnitStyle(UNITS_STYLE_ASCII));
  EXPECT_EQ("l \u2014 liter", lines(list)[liter]);
}

TEST(UnitListLines, OfferedUnitsWithoutTheCurrentOneKeepItFirst) {
  Shell shell;
  auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Row", shell.frame, 20);
  row->setValue(25.4);
  const UnitSpec inches[] = {spec("", "in"), spec("", "ft")};
  ASSERT_TRUE(row->setOfferedUnits(inches, 2));
  EXPECT_TRUE(row->setUnitSpec(prefixBySymbol("m"), unitBySymbol("m")));
  EXPECT_EQ(25.4, row->getValue());
  UnitWidget* field = row->getUnitField();
  ASSERT_TRUE(shell.showWithFocus());
  field->setFocus();
  field->showUnitList();
  ASSERT_TRUE(pumpUntil([&] { return field->getUnitList() && field->getUnitList()->shown(); }));
  EXPECT_EQ((std::vector<std::string>{"mm \u2014 millimeter", "in \u2014 inch", "ft \u2014 foot"}),
            lines(field->getUnitList()));
  EXPECT_EQ(0, field->getUnitList()->getList()->getCurrentItem());
  field->getUnitList()->popdown();
  EXPECT_TRUE(row->setUnitSpec(0, unitBySymbol("in")));
  EXPECT_EQ(1.0, row->getValue());
  EXPECT_FALSE(row->setUnitSpec(prefixBySymbol("m"), unitBySymbol("m"))) << "no longer offered once the unit changed";
  field->showUnitList();
  ASSERT_TRUE(pumpUntil([&] { return field->getUnitList()->shown(); }));
  EXPECT_EQ((std::vector<std::string>{"in \u2014 inch", "ft \u2014 foot"}), lines(field->getUnitList()));
  field->getUnitList()->popdown();
}

// ---------------------------------------------------------------------------
// A person with the keyboard and the mouse

class UnitListTest : public RealInputTest {
protected:
  Shell shell;
  Recorder target;
  FXHorizontalFrame* box = nullptr;  // holds the row and a label after it
  ParameterWidget* row = nullptr;
  UnitWidget* field = nullptr;

  // A row in unit, holding value, in a shown window, with the keyboard in
  // its unit field; it replaces the row built before.
  void build(UnitSpec unit, double value) {
    delete box;
    target.messages.clear();
    box = new FXHorizontalFrame(shell.frame);
    row = new ParameterWidget(unit.prefix, unit.unit, "Row", box, 20, &target, ID_ROW);
    new FXLabel(box, "after");
    row->setValue(value);
    field = row->getUnitField();
    ASSERT_TRUE(shell.showWithFocus());
    ASSERT_TRUE(viewable(field->id()));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
  }

  UnitList* list() const { return field->getUnitList(); }
  bool shown() const { return list() && list()->shown(); }
  bool opens() { return pumpUntil([&] { return shown(); }) && viewable(list()->id()); }
  bool closes() {
    return pumpUntil([&] {
      XWindowAttributes attributes;
      return !shown() && XGetWindowAttributes(display, list()->id(), &attributes) &&
             attributes.map_state == IsUnmapped;
    });
  }

  // Gives the toolkit time for whatever the last events bring, before a
  // check that something did not happen.
  void settle() {
    for (int i = 0; i < 20; ++i) {
      usleep(5000);
      pump(1);
    }
  }

  // Clicks the list's line that shows unit, scrolled into view first as a
  // person would with the scroll bar.
  void clickLine(UnitSpec unit) {
    const FXint index = list()->findUnit(unit);
    ASSERT_LE(0, index) << shortForm(unit);
    FXList* lines = list()->getList();
    lines->makeItemVisible(index);
    pump();
    const FXint h = lines->getItemHeight(index);
    const FXint x = lines->getWidth() / 3, y = lines->getYPosition() + index * h + h / 2;
    ASSERT_EQ(index, lines->getItemAt(x, y)) << "the line is not where the test looks";
    FXint rx = 0, ry = 0;
    lines->translateCoordinatesTo(rx, ry, app()->getRootWindow(), x, y);
    realClickAt(rx, ry);
  }

  // The line that is the list's current one lies inside its viewport.
  bool currentLineInView() {
    FXList* lines = list()->getList();
    const FXint index = lines->getCurrentItem();
    if (index < 0) return false;
    const FXint top = lines->getYPosition() + index * lines->getItemHeight(index);
    return 0 <= top && top + lines->getItemHeight(index) <= lines->getViewportHeight();
  }
};

enum class Opening { AltDown, AltKeypadDown, F4, RightButton };

TEST_F(UnitListTest, OpensByKeyOrMouseBelowTheFieldWithTheCurrentUnitSelected) {
  struct Case {
    const char* name;
    Opening how;
  };
  const Case cases[] = {
      {"Alt+Down", Opening::AltDown},
      {"Alt+keypad Down", Opening::AltKeypadDown},
      {"F4", Opening::F4},
      {"right button, from the value field", Opening::RightButton},
  };
  build(spec("m", "m"), 25.4);
  const FXint children = box->numChildren();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    switch (c.how) {
      case Opening::AltDown: realKey(XK_Down, XK_Alt_L); break;
      case Opening::AltKeypadDown: realKey(XK_KP_Down, XK_Alt_L); break;
      case Opening::F4: realKey(XK_F4); break;
      case Opening::RightButton:
        realClick(row);
        ASSERT_TRUE(pumpUntil([&] { return row->hasFocus(); }));
        realClick(field, 3);
        break;
    }
    ASSERT_TRUE(opens());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(app()->getRootWindow(), list()->getParent());
    EXPECT_EQ(field, list()->getOwner());
    EXPECT_EQ(children, box->numChildren());
    EXPECT_EQ("Enter appropriate units.", std::string(field->getTipText().text()));

    FXint x = 0, y = 0;
    field->translateCoordinatesTo(x, y, app()->getRootWindow(), 0, field->getHeight());
    EXPECT_EQ(x, list()->getX());
    EXPECT_EQ(y, list()->getY());
    EXPECT_LE(field->getWidth(), list()->getWidth());
    FXList* lines = list()->getList();
    for (FXint i = 0; i < lines->getNumItems(); ++i)
      EXPECT_LE(lines->getItemWidth(i), lines->getViewportWidth()) << "line " << i << " is cut";

    const FXint current = lines->getCurrentItem();
    ASSERT_LE(0, current);
    EXPECT_EQ("mm \u2014 millimeter", std::string(list()->getUnitText(current).text()));
    EXPECT_TRUE(lines->isItemSelected(current));
    EXPECT_TRUE(currentLineInView());

    realKey(XK_Escape);
    ASSERT_TRUE(closes());
  }
  EXPECT_EQ("mm", std::string(field->getText().text()));
  EXPECT_EQ(25.4, row->getValue());
  EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_ROW));
}

// Where the screen ends below the field, the list opens above it.
TEST_F(UnitListTest, OpensAboveAFieldAtTheBottomOfTheScreen) {
  const FXint screenHeight = app()->getRootWindow()->getHeight();
  shell.window->position(100, screenHeight - 90, 400, 80);
  build(spec("m", "m"), 25.4);
  realKey(XK_F4);
  ASSERT_TRUE(opens());
  FXint x = 0, y = 0;
  field->translateCoordinatesTo(x, y, app()->getRootWindow(), 0, 0);
  ASSERT_GT(y + field->getHeight() + list()->getHeight(), screenHeight) << "the field is not low enough";
  EXPECT_EQ(x, list()->getX());
  EXPECT_EQ(y, list()->getY() + list()->getHeight());
  EXPECT_TRUE(currentLineInView());
  realKey(XK_Escape);
  ASSERT_TRUE(closes());
}

// Where the screen ends right of the field, the list moves left to lie
// within the screen, its full width shown.
TEST_F(UnitListTest, OpensWithinTheScreenFromAFieldAtItsRightEdge) {
  const FXint screenWidth = app()->getRootWindow()->getWidth();
  const FXint screenHeight = app()->getRootWindow()->getHeight();
  shell.window->position(screenWidth - 260, 100, 250, 80);
  build(spec("m", "m"), 25.4);
  realKey(XK_F4);
  ASSERT_TRUE(opens());
  FXint x = 0, y = 0;
  field->translateCoordinatesTo(x, y, app()->getRootWindow(), 0, field->getHeight());
  ASSERT_GT(x + list()->getWidth(), screenWidth) << "the field is not far enough right";
  EXPECT_LE(0, list()->getX());
  EXPECT_LE(list()->getX() + list()->getWidth(), screenWidth);
  EXPECT_LE(0, list()->getY());
  EXPECT_LE(list()->getY() + list()->getHeight(), screenHeight);
  EXPECT_EQ(y, list()->getY()) << "still right below the field";
  FXList* lines = list()->getList();
  for (FXint i = 0; i < lines->getNumItems(); ++i)
    EXPECT_LE(lines->getItemWidth(i), lines->getViewportWidth()) << "line " << i << " is cut";
  realKey(XK_Escape);
  ASSERT_TRUE(closes());
}

TEST_F(UnitListTest, ChoosingALineConvertsIntoExactlyThatUnitAndPassesThroughAfterwards) {
  struct Case {
    const char* name;
    UnitSpec from;
    double value;
    std::vector<KeySym> keys;   // pressed in the open list
    UnitSpec clicked;           // clicked in the open list when keys is empty
    UnitSpec chosen;            // none: the last line of the list's rule
    const char* rowText;        // null: the converted value as the row shows it
  };
  const UnitSpec none = {0, 0};
  const Case cases[] = {
      {"nmi typed ahead, Return", spec("m", "m"), 25.4, {XK_n, XK_m, XK_i, XK_Return}, none, spec("", "nmi"),
       "1.37149028077754e-05"},
      {"ozfl typed ahead, keypad Enter", spec("", "l"), 1.0, {XK_o, XK_z, XK_f, XK_KP_Enter}, none, spec("", "ozfl"),
       "33.814022701843"},
      {"slug typed ahead", spec("k", "g"), 14.593902937206364, {XK_s, XK_l, XK_u, XK_Return}, none, spec("", "slug"), "1"},
      {"Down twice", spec("m", "m"), 25.4, {XK_Down, XK_Down, XK_Return}, none, spec("n", "m"), "25400000"},
      {"Up", spec("m", "m"), 25.4, {XK_Up, XK_Return}, none, spec("d", "m"), "0.254"},
      {"End", spec("m", "m"), 25.4, {XK_End, XK_Return}, none, none, nullptr},
      {"Home", spec("", "psi"), 1.0, {XK_Home, XK_Return}, none, spec("", "Pa"), "6894.75729316836"},
      {"Page Up: eleven lines up", spec("m", "m"), 25.4, {XK_Page_Up, XK_Return}, none, spec("", "chain"), nullptr},
      {"Page Down: eleven lines down", spec("", "in"), 1.0, {XK_Page_Down, XK_Return}, none, spec("", "mile"), nullptr},
      {"a click on in", spec("m", "m"), 25.4, {}, spec("", "in"), spec("", "in"), "1"},
      {"a click on nmi", spec("", "mi"), 1.0, {}, spec("", "nmi"), spec("", "nmi"), "0.868976241900648"},
      {"a click on kPa", spec("", "psi"), 1.0, {}, spec("k", "Pa"), spec("k", "Pa"), "6.89475729316836"},
  };
  for (const Case& written : cases) {
    SCOPED_TRACE(written.name);
    Case c = written;
    build(c.from, c.value);
    if (c.chosen == none) {
      FXint count = UnitList::collectUnits(compoundOf(c.from.prefix, c.from.unit), QUANTITY_NONE, nullptr, 0, nullptr, 0);
      std::vector<CompoundUnit> all(count);
      UnitList::collectUnits(compoundOf(c.from.prefix, c.from.unit), QUANTITY_NONE, nullptr, 0, all.data(), count);
      c.chosen = {all.back().factors[0].prefix, all.back().factors[0].unit};
    }
    BellCounter bells;
    ASSERT_TRUE(bells.ready());

    realKey(XK_F4);
    ASSERT_TRUE(opens());
    if (c.keys.empty()) {
      clickLine(c.clicked);
    } else {
      for (KeySym k : c.keys) realKey(k);
    }
    ASSERT_TRUE(closes());

    int32_t status = UNITS_INCOMPATIBLE;
    const double converted = convertUnits(c.value, c.from.prefix, c.from.unit, c.chosen.prefix, c.chosen.unit, &status);
    ASSERT_EQ(UNITS_OK, status);
    EXPECT_EQ(c.chosen, field->getUnitSpec()) << field->getText().text();
    EXPECT_EQ(shortForm(c.chosen), std::string(field->getText().text()));
    const std::string rowText = c.rowText ? c.rowText : shownValue(converted);
    EXPECT_EQ(rowText, std::string(row->getText().text()));
    EXPECT_EQ(converted, row->getValue());
    const std::vector<Message> told = target.of(SEL_REPLACED, ID_ROW);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(converted, told[0].number);
    EXPECT_EQ(0, bells.take());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(allSelected(field));

    // Tab through the chosen unit and back: nothing changes.
    realKey(XK_Tab);
    ASSERT_TRUE(pumpUntil([&] { return !field->hasFocus(); }));  // past the caption: nothing follows
    EXPECT_EQ(c.chosen, field->getUnitSpec());
    EXPECT_EQ(converted, row->getValue());
    EXPECT_EQ(rowText, std::string(row->getText().text()));
    EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));

    // Opening the list again shows the chosen unit as the current line.
    field->setFocus();
    realKey(XK_Down, XK_Alt_L);
    ASSERT_TRUE(opens());
    EXPECT_EQ(list()->findUnit(c.chosen), list()->getList()->getCurrentItem());
    realKey(XK_Escape);
    ASSERT_TRUE(closes());
    EXPECT_EQ(converted, row->getValue());
  }
}

// Type-ahead in a UTF-8 list: a line matches by its text or by its unit's
// ASCII text, so micro is typed as u and the degree sign as deg; keys that
// match nothing together start again from the last one.
TEST_F(UnitListTest, TypeAheadInUtf8FindsLinesByTheirAsciiSpelling) {
  const struct {
    const char* name;
    UnitSpec from;
    std::vector<std::pair<KeySym, KeySym>> keys;  // key and modifier typed in the open list, then Return
    UnitSpec chosen;
    const char* fieldText;     // the chosen unit as the field draws it
  } cases[] = {
      {"u finds micrometer", spec("", "m"), {{XK_u, 0}}, spec("u", "m"), "\u00B5m"},
      {"ku: no line, u again", spec("", "m"), {{XK_k, 0}, {XK_u, 0}}, spec("u", "m"), "\u00B5m"},
      {"deg after millikelvin: degree Celsius", spec("m", "degK"), {{XK_d, 0}, {XK_e, 0}, {XK_g, 0}}, spec("", "degC"),
       "\u00B0C"},
      {"degF", spec("", "degC"), {{XK_d, 0}, {XK_e, 0}, {XK_g, 0}, {XK_F, XK_Shift_L}}, spec("", "degF"), "\u00B0F"},
      {"K by the line's own text, going round", spec("", "degC"), {{XK_K, XK_Shift_L}}, spec("", "degK"), "K"},
      {"l finds the L line, going round", spec("", "gal"), {{XK_l, 0}}, spec("", "l"), "L"},
      {"kOhm", spec("", "Ohm"), {{XK_k, 0}, {XK_O, XK_Shift_L}}, spec("k", "Ohm"), "k\u03A9"},
      {"nmi: the nautical mile's line by its symbol", spec("", "m"), {{XK_n, 0}, {XK_m, 0}, {XK_i, 0}}, spec("", "nmi"),
       "nmi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.from, 1.0);
    ASSERT_TRUE(row->setUnitStyle(UNITS_STYLE_UTF8));
    realKey(XK_F4);
    ASSERT_TRUE(opens());
    ASSERT_EQ(UNITS_STYLE_UTF8, list()->getUnitStyle());
    for (const auto& k : c.keys) realKey(k.first, k.second);
    const FXint expected = list()->findUnit(c.chosen);
    ASSERT_LE(0, expected);
    EXPECT_TRUE(pumpUntil([&] { return list()->getList()->getCurrentItem() == expected; }))
        << list()->getUnitText(list()->getList()->getCurrentItem()).text();
    EXPECT_TRUE(currentLineInView());
    realKey(XK_Return);
    ASSERT_TRUE(closes());
    EXPECT_EQ(c.chosen, field->getUnitSpec());
    EXPECT_EQ(std::string(c.fieldText), std::string(field->getText().text()));
    int32_t status = UNITS_INCOMPATIBLE;
    EXPECT_EQ(convertUnits(1.0, c.from.prefix, c.from.unit, c.chosen.prefix, c.chosen.unit, &status), row->getValue());
    EXPECT_EQ(UNITS_OK, status);
  }
}

TEST_F(UnitListTest, EscapeOrAClickOutsideClosesTheListAndChangesNothing) {
  enum class Closing { Escape, ClickOnTheValue, ClickOutsideTheWindow };
  struct Case {
    const char* name;
    Closing how;
  };
  const Case cases[] = {
      {"Escape", Closing::Escape},
      {"a click on the row's value field", Closing::ClickOnTheValue},
      {"a click outside the window", Closing::ClickOutsideTheWindow},
  };
  // A unit with an offset, where any conversion would show in the last digits.
  build(spec("", "degC"), 0.1);
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    realKey(XK_F4);
    ASSERT_TRUE(opens());
    realKey(XK_Down);  // moves, chooses nothing
    realKey(XK_m);     // jumps to mdegK, chooses nothing
    ASSERT_TRUE(pumpUntil([&] { return list()->findUnit(spec("m", "degK")) == list()->getList()->getCurrentItem(); }));
    switch (c.how) {
      case Closing::Escape: realKey(XK_Escape); break;
      case Closing::ClickOnTheValue: realClick(row); break;
      case Closing::ClickOutsideTheWindow: {
        FXint x = 0, y = 0;
        shell.window->translateCoordinatesTo(x, y, app()->getRootWindow(), shell.window->getWidth() + 20, 10);
        realClickAt(x, y);
        break;
      }
    }
    ASSERT_TRUE(closes());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(spec("", "degC"), field->getUnitSpec());
    EXPECT_EQ("degC", std::string(field->getText().text()));
    EXPECT_EQ(0.1, row->getValue());
    EXPECT_EQ("0.1", std::string(row->getText().text()));
  }
  EXPECT_TRUE(target.of(SEL_REPLACED, ID_ROW).empty());
  EXPECT_EQ(0, bells.take());
}

// With an edit under way, the first Escape closes the open list and leaves
// the typed text; the next takes the edit back.
TEST_F(UnitListTest, EscapeClosesTheListBeforeItTakesBackAnEdit) {
  build(spec("m", "m"), 25.4);
  field->selectAll();
  realKey(XK_i);
  realKey(XK_n);
  ASSERT_TRUE(pumpUntil([&] { return field->getText() == "in"; }));
  realKey(XK_F4);
  ASSERT_TRUE(opens());
  realKey(XK_Escape);
  ASSERT_TRUE(closes());
  EXPECT_EQ("in", std::string(field->getText().text()));
  realKey(XK_Escape);
  EXPECT_TRUE(pumpUntil([&] { return field->getText() == "mm"; })) << field->getText().text();
  EXPECT_EQ(spec("m", "m"), field->getUnitSpec());
  EXPECT_EQ(25.4, row->getValue());
  EXPECT_TRUE(target.of(SEL_REPLACED, ID_ROW).empty());
}

TEST_F(UnitListTest, ARefusedConversionShowsTheUnitAgainAndBeeps) {
  build(spec("k", "m"), 1e300);  // 1e312 nm overflows
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  realKey(XK_F4);
  ASSERT_TRUE(opens());
  clickLine(spec("n", "m"));
  ASSERT_TRUE(closes());
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ(spec("k", "m"), field->getUnitSpec());
  EXPECT_EQ("km", std::string(field->getText().text()));
  EXPECT_TRUE(field->hasFocus());
  EXPECT_TRUE(allSelected(field));
  EXPECT_EQ(1e300, row->getValue());
  EXPECT_TRUE(target.of(SEL_REPLACED, ID_ROW).empty());
}

TEST_F(UnitListTest, ADisabledFieldNeverOpens) {
  build(spec("m", "m"), 25.4);
  row->disable();
  ASSERT_FALSE(field->isEnabled());
  field->setFocus();  // allowed on a disabled window; the field still takes no key
  const std::vector<FXWindow*> before = [&] {
    std::vector<FXWindow*> shells;
    for (FXWindow* w = app()->getRootWindow()->getFirst(); w; w = w->getNext()) shells.push_back(w);
    return shells;
  }();
  realKey(XK_Down, XK_Alt_L);
  realKey(XK_F4);
  realClick(field, 3);
  field->showUnitList();
  settle();
  EXPECT_EQ(nullptr, list());
  std::vector<FXWindow*> after;
  for (FXWindow* w = app()->getRootWindow()->getFirst(); w; w = w->getNext()) after.push_back(w);
  EXPECT_EQ(before, after);
}

// Keys other than the list's keep their meaning: a plain Down, Alt+Up and
// Ctrl+Down open nothing, Tab still commits, and the window's accelerators
// (Ctrl+Q, Alt+X) still reach it from the field.
TEST_F(UnitListTest, OtherKeysKeepTheirMeaning) {
  build(spec("m", "m"), 25.4);
  Recorder window;
  shell.window->getAccelTable()->addAccel(MKUINT(KEY_q, CONTROLMASK), &window, FXSEL(SEL_COMMAND, 1));
  shell.window->getAccelTable()->addAccel(MKUINT(KEY_x, ALTMASK), &window, FXSEL(SEL_COMMAND, 2));
  realKey(XK_Down);
  realKey(XK_Up, XK_Alt_L);
  realKey(XK_Down, XK_Control_L);
  settle();
  EXPECT_FALSE(shown());
  realKey(XK_q, XK_Control_L);
  realKey(XK_x, XK_Alt_L);
  EXPECT_TRUE(pumpUntil([&] { return window.count(SEL_COMMAND, 1) == 1 && window.count(SEL_COMMAND, 2) == 1; }));
  realKey(XK_F4);
  ASSERT_TRUE(opens());
  realKey(XK_q, XK_Control_L);  // the open list takes every key
  settle();
  EXPECT_EQ(1u, window.count(SEL_COMMAND, 1));
  realKey(XK_Escape);
  ASSERT_TRUE(closes());
  realKey(XK_Tab);
  EXPECT_TRUE(pumpUntil([&] { return !field->hasFocus(); }));  // past the caption: nothing follows
  EXPECT_EQ(spec("m", "m"), field->getUnitSpec());
  EXPECT_EQ(25.4, row->getValue());
}

}  // namespace
