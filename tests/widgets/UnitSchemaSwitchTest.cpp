// SPDX-License-Identifier: MIT
// UnitSchemaSwitch on real rows: exact round trips over tables of values per
// quantity with limits held, steps that follow, rows that keep their unit,
// the notifications, the menu radios' update, saving and loading the
// choice, and rows and switches destroyed in either order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "WidgetTesting.h"
#include "widgets/UnitSchemaSwitch.h"

using namespace FX;
using namespace widgettest;

namespace {

const UnitSchema* SI() { return builtinUnitSchema(UNIT_SCHEMA_SI); }
const UnitSchema* US() { return builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY); }

// Counts what the switch tells its target.
class SwitchTarget : public FXObject {
  FXDECLARE(SwitchTarget)
public:
  std::vector<const UnitSchema*> told;
  std::vector<FXObject*> replaced;
  ParameterWidget* deleteOnReplace = nullptr;
  long onCommand(FXObject*, FXSelector, void* ptr) {
    told.push_back(static_cast<const UnitSchema*>(ptr));
    return 1;
  }
  long onReplaced(FXObject* sender, FXSelector, void*) {
    replaced.push_back(sender);
    if (deleteOnReplace) {
      ParameterWidget* row = deleteOnReplace;
      deleteOnReplace = nullptr;
      delete row;
    }
    return 1;
  }
};

FXDEFMAP(SwitchTarget) SwitchTargetMap[] = {
  FXMAPFUNC(SEL_COMMAND, 1, SwitchTarget::onCommand),
  FXMAPFUNC(SEL_REPLACED, 2, SwitchTarget::onReplaced),
};

FXIMPLEMENT(SwitchTarget, FXObject, SwitchTargetMap, ARRAYNUMBER(SwitchTargetMap))

ParameterWidget* newRow(Shell& shell, UnitSpec unit, FXObject* target = nullptr) {
  FXHorizontalFrame* line = new FXHorizontalFrame(shell.frame);
  ParameterWidget* row = new ParameterWidget(unit.prefix, unit.unit, "row", line, 20, target, 2);
  if (shell.window->id()) line->create();
  return row;
}

double stepOf(ParameterWidget* row) {
  const UnitSpec u = row->getUnitSpec();
  double step = 0.0;
  row->getIncrement(step, u.prefix, u.unit);
  return step;
}

// One quantity of the round-trip table: a row's unit, kind, limits and step,
// the values to try, and the schema to go through and back.
struct RoundTrip {
  const char* name;
  UnitSpec unit;
  FXint kind;
  double lo, hi;
  double step;
  double first, last, by;  // the values first, first + by, ... up to last
  const UnitSchema* through;
  UnitSpec shown;          // the unit shown in that schema
};

// A schema of SI with pressures in inHg, as a program might make one.
const UnitSchema* inchesOfMercury() {
  static UnitSchema schema = [] {
    UnitSchema s = *SI();
    setSchemaName(&s, "Mercury");
    setSchemaUnit(&s, UNIT_KIND_ANY, compoundOf(0, unitBySymbol("inHg")));
    return s;
  }();
  return &schema;
}

TEST(UnitSchemaSwitch, RoundTripsAreExactAndHoldTheLimits) {
  Shell shell;
  shell.window->create();
  const RoundTrip cases[] = {
    {"widths", spec("m", "m"), UNIT_KIND_SIZE, 50.0, 3000.0, 10.0, 50.0, 3000.0, 1.0, US(), spec("", "in")},
    {"lengths", spec("", "m"), UNIT_KIND_ANY, 0.0, 100.0, 0.1, 0.1, 100.0, 0.1, US(), spec("", "ft")},
    // A step off the 1-2-5 series comes back as it was, not as the series has it.
    {"lengths by 0.3 m", spec("", "m"), UNIT_KIND_ANY, 0.0, 100.0, 0.3, 0.3, 100.0, 0.7, US(), spec("", "ft")},
    {"pressures through psi", spec("k", "Pa"), UNIT_KIND_ANY, 60.0, 500.0, 1.0, 60.0, 160.0, 0.1, US(), spec("", "psi")},
    {"pressures through inHg", spec("k", "Pa"), UNIT_KIND_ANY, 60.0, 500.0, 1.0, 60.0, 160.0, 0.1, inchesOfMercury(), spec("", "inHg")},
    {"temperatures", spec("", "degC"), UNIT_KIND_ANY, -50.0, 100.0, 0.5, -50.0, 100.0, 0.1, US(), spec("", "degF")},
    {"distances", spec("k", "m"), UNIT_KIND_DISTANCE, 0.0, 1000.0, 1.0, 0.0, 1000.0, 0.7, US(), spec("", "mi")},
    {"masses", spec("k", "g"), UNIT_KIND_ANY, 1.0, 500.0, 1.0, 1.0, 500.0, 0.3, US(), spec("", "lb")},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterWidget* row = newRow(shell, c.unit);
    ASSERT_TRUE(row->setRange(c.lo, c.hi, c.unit.prefix, c.unit.unit));
    ASSERT_TRUE(row->setIncrement(c.step, c.unit.prefix, c.unit.unit));
    UnitSchemaSwitch units;
    ASSERT_TRUE(units.attach(row, c.kind));
    ASSERT_TRUE(units.setSchema(SI()));
    const int steps = static_cast<int>(std::floor((c.last - c.first) / c.by + 1e-9));
    int differing = 0;
    for (int i = 0; i <= steps; ++i) {
      // The values as a program or a user gives them: the decimal read.
      char text[32];
      std::snprintf(text, sizeof text, "%.10g", c.first + i * c.by);
      const double v = std::strtod(text, nullptr);
      ASSERT_TRUE(row->setValue(v));
      ASSERT_TRUE(sameBits(row->getValue(), v)) << text;
      units.setSchema(c.through);
      ASSERT_EQ(row->getUnitSpec(), c.shown);
      double lo, hi;
      row->getRange(lo, hi, c.shown.prefix, c.shown.unit);
      EXPECT_GE(row->getValue(), lo) << text;
      EXPECT_LE(row->getValue(), hi) << text;
      if (!sameBits(conv(row->getValue(), c.shown, c.unit), v)) ++differing;
      units.setSchema(SI());
      ASSERT_EQ(row->getUnitSpec(), c.unit);
      ASSERT_TRUE(sameBits(row->getValue(), v)) << text << " came back as " << row->getValue();
      ASSERT_TRUE(sameBits(stepOf(row), c.step)) << text;
      // A second round through the same schema gives the same again.
      units.setSchema(c.through);
      units.setSchema(c.through);
      units.setSchema(SI());
      ASSERT_TRUE(sameBits(row->getValue(), v)) << text;
    }
    // The table holds values that a plain conversion there and back changes,
    // so the exactness is the switch's own (not true of the masses alone).
    if (std::string(c.name) != "masses") {
      EXPECT_GT(differing, 0);
    }
  }
}

// A limit given in another unit than the value's: the value the switch
// converts is taken inside the limits in the new unit.
TEST(UnitSchemaSwitch, NeverLeavesAValueOutsideTheLimits) {
  Shell shell;
  shell.window->create();
  ParameterWidget* row = newRow(shell, spec("k", "Pa"));
  row->create();
  ASSERT_TRUE(row->setRange(60.0, 500.0, prefixBySymbol("k"), unitBySymbol("Pa")));
  UnitSchemaSwitch units;
  ASSERT_TRUE(units.attach(row));
  for (double v = 60.0; v < 61.0; v += 0.01) {
    ASSERT_TRUE(row->setValue(v));
    for (const UnitSchema* s : {US(), inchesOfMercury(), SI(), inchesOfMercury(), US()}) {
      units.setSchema(s);
      const UnitSpec shown = row->getUnitSpec();
      double lo, hi;
      row->getRange(lo, hi, shown.prefix, shown.unit);
      ASSERT_GE(row->getValue(), lo) << v;
      ASSERT_LE(row->getValue(), hi) << v;
    }
  }
}

// Steps follow: a rule's step, else the row's converted to the 1-2-5
// series; stepping then moves by the new step.
TEST(UnitSchemaSwitch, StepsFollowTheSwitch) {
  Shell shell;
  ParameterWidget* width = newRow(shell, spec("m", "m"));
  ParameterWidget* distance = newRow(shell, spec("k", "m"));
  ParameterWidget* temperature = newRow(shell, spec("", "degC"));
  ParameterWidget* none = newRow(shell, spec("", "m"));
  shell.window->create();
  width->setIncrement(10.0, prefixBySymbol("m"), unitBySymbol("m"));
  distance->setIncrement(1.0, prefixBySymbol("k"), unitBySymbol("m"));
  temperature->setIncrement(1.0, 0, unitBySymbol("degC"));
  width->setValue(500.0);
  UnitSchemaSwitch units;
  ASSERT_TRUE(units.attach(width, UNIT_KIND_SIZE));
  ASSERT_TRUE(units.attach(distance, UNIT_KIND_DISTANCE));
  ASSERT_TRUE(units.attach(temperature));
  ASSERT_TRUE(units.attach(none));
  units.setSchema(US());
  EXPECT_EQ(stepOf(width), 0.5);
  EXPECT_EQ(stepOf(distance), 0.5);
  EXPECT_EQ(stepOf(temperature), 2.0);
  EXPECT_EQ(stepOf(none), 0.0);
  // 500 mm is 19.685 in; Up goes by the new step, onto its grid.
  pressKey(width, KEY_Up);
  const double inches = width->getValue();
  EXPECT_EQ(inches, 20.0);

  // A rule's own step wins.
  UnitSchema workshop = *US();
  ASSERT_TRUE(setSchemaUnit(&workshop, UNIT_KIND_SIZE, compoundOf(0, unitBySymbol("in")), 0.125));
  units.setSchema(&workshop);
  EXPECT_EQ(stepOf(width), 0.125);
  EXPECT_EQ(stepOf(distance), 0.5);

  // Back in SI: the row changed (the Up key) before the workshop schema, so
  // it converts from what it held then, its step from 0.5 in (12.7 mm).
  units.setSchema(SI());
  EXPECT_EQ(width->getUnitSpec(), spec("m", "m"));
  EXPECT_EQ(width->getValue(), conv(inches, spec("", "in"), spec("m", "m")));
  EXPECT_EQ(stepOf(width), 10.0);
  // The distance row was left alone: its origin comes back.
  EXPECT_EQ(stepOf(distance), 1.0);
  EXPECT_EQ(stepOf(temperature), 1.0);
}

// Fixed decimals follow the new step, or come from the rule; a switch back
// gives the row's own way of showing back.
TEST(UnitSchemaSwitch, DecimalsFollowTheStep) {
  Shell shell;
  ParameterWidget* fixed = newRow(shell, spec("m", "m"));
  ParameterWidget* digits = newRow(shell, spec("m", "m"));
  ParameterWidget* pressure = newRow(shell, spec("", "Pa"));
  shell.window->create();
  for (ParameterWidget* row : {fixed, digits}) row->setIncrement(10.0, prefixBySymbol("m"), unitBySymbol("m"));
  ASSERT_TRUE(fixed->setDecimals(0));
  ASSERT_TRUE(pressure->setDecimals(0));
  ASSERT_TRUE(pressure->setIncrement(10.0, 0, unitBySymbol("Pa")));
  ASSERT_TRUE(digits->setPrecision(6));
  fixed->setValue(500.0);
  digits->setValue(500.0);
  pressure->setValue(250.0);
  UnitSchemaSwitch units;
  ASSERT_TRUE(units.attach(fixed, UNIT_KIND_SIZE));
  ASSERT_TRUE(units.attach(digits, UNIT_KIND_SIZE));
  ASSERT_TRUE(units.attach(pressure, UNIT_KIND_SMALL_PRESSURE));
  units.setSchema(US());
  EXPECT_EQ(fixed->getDecimals(), 1);        // step 0.5 in
  EXPECT_EQ(fixed->getText(), FXString("19.7"));
  EXPECT_EQ(digits->getDecimals(), -1);
  // "500" shows three digits: the converted value shows four, not six.
  EXPECT_EQ(digits->getPrecision(), 4);
  EXPECT_EQ(digits->getText(), FXString("19.69"));
  EXPECT_TRUE(sameBits(digits->getValue(), conv(500.0, spec("m", "m"), spec("", "in")))) << "the value keeps its digits";
  EXPECT_EQ(pressure->getDecimals(), 2);     // step 0.05 inH2O
  UnitSchema workshop = *US();
  const DimensionVector length = unitTable[unitBySymbol("m")].dimensions;
  ASSERT_TRUE(setSchemaDecimals(&workshop, UNIT_KIND_SIZE, length, 3));
  units.setSchema(&workshop);
  EXPECT_EQ(fixed->getDecimals(), 3);
  EXPECT_EQ(digits->getDecimals(), 3) << "a rule's decimals hold for every row";
  units.setSchema(SI());
  EXPECT_EQ(fixed->getDecimals(), 0);
  EXPECT_EQ(fixed->getText(), FXString("500"));
  EXPECT_EQ(digits->getDecimals(), -1);
  EXPECT_EQ(digits->getPrecision(), 6);
  EXPECT_EQ(pressure->getDecimals(), 0);

  // Decimals the program sets after a switch are the row's own from then
  // on: a switch away and back into that system gives them back.
  units.setSchema(US());
  ASSERT_EQ(fixed->getDecimals(), 1);
  ASSERT_TRUE(fixed->setDecimals(3));
  ASSERT_TRUE(digits->setDecimals(2));
  const FXString inches = fixed->getText();
  units.setSchema(SI());
  EXPECT_EQ(fixed->getUnitSpec(), spec("m", "m"));
  units.setSchema(US());
  EXPECT_EQ(fixed->getDecimals(), 3);
  EXPECT_EQ(fixed->getText(), inches);
  EXPECT_EQ(digits->getDecimals(), 2);
}

// Rows in compound units take the rules' compounds, a temperature
// difference its interval unit, and come back bit for bit.
TEST(UnitSchemaSwitch, CompoundRowsTakeTheRulesCompounds) {
  Shell shell;
  FXHorizontalFrame* line = new FXHorizontalFrame(shell.frame);
  const struct {
    const char* si;
    FXint kind;
    const char* us;
    double value;
  } cases[] = {
    {"m^3/h", UNIT_KIND_ANY, "cfm", 1800.0},
    {"m/s", UNIT_KIND_ANY, "ft/s", 8.5},
    {"km/h", UNIT_KIND_VEHICLE_SPEED, "mph", 50.0},
    {"Pa/m", UNIT_KIND_ANY, "inH2O/(100 ft)", 1.3},
    {"kg/m^3", UNIT_KIND_ANY, "lb/ft^3", 1.2041},
    {"W/(m*K)", UNIT_KIND_ANY, "Btu/(h*ft*degF)", 0.035},
    {"N*m", UNIT_KIND_TORQUE, "lbf*ft", 40.0},
    {"degK", UNIT_KIND_TEMPERATURE_DIFFERENCE, "delta_degF", 5.0},
  };
  std::vector<ParameterWidget*> rows;
  UnitSchemaSwitch units;
  for (const auto& c : cases) {
    ParameterWidget* row = new ParameterWidget(compoundFromText(c.si), "row", line);
    row->setValue(c.value);
    ASSERT_TRUE(units.attach(row, c.kind));
    rows.push_back(row);
  }
  shell.window->create();
  units.setSchema(US());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].si);
    EXPECT_TRUE(sameCompound(rows[i]->getUnit(), compoundFromText(cases[i].us)));
    int32_t status = -1;
    EXPECT_EQ(rows[i]->getValue(), convertCompound(cases[i].value, compoundFromText(cases[i].si), compoundFromText(cases[i].us), &status));
  }
  // 5 K as a difference is 9 delta_degF, not 41 degF.
  EXPECT_NEAR(rows.back()->getValue(), 9.0, 1e-12);
  units.setSchema(SI());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].si);
    EXPECT_TRUE(sameCompound(rows[i]->getUnit(), compoundFromText(cases[i].si)));
    EXPECT_TRUE(sameBits(rows[i]->getValue(), cases[i].value));
  }

  // Offered units without km/h but with kph, the same unit by another name:
  // the row takes kph, there and back.
  ParameterWidget* speed = newRow(shell, spec("", "kph"));
  const UnitSpec speeds[] = {spec("", "kph"), spec("", "mph")};
  ASSERT_TRUE(speed->setOfferedUnits(speeds, 2));
  speed->setValue(21.0);
  ASSERT_TRUE(units.attach(speed, UNIT_KIND_VEHICLE_SPEED));
  units.setSchema(US());
  EXPECT_EQ(speed->getUnitSpec(), spec("", "mph"));
  units.setSchema(SI());
  EXPECT_EQ(speed->getUnitSpec(), spec("", "kph"));
  EXPECT_EQ(speed->getValue(), 21.0);
}

// A row keeps its unit where no rule covers it and where its offered units
// lack the rule's; a unit the user chose holds until the next switch.
TEST(UnitSchemaSwitch, RowsThatKeepTheirUnit) {
  Shell shell;
  ParameterWidget* current = newRow(shell, spec("", "A"));
  ParameterWidget* offered = newRow(shell, spec("m", "m"));
  ParameterWidget* chosen = newRow(shell, spec("m", "m"));
  shell.window->create();
  const UnitSpec metric[] = {spec("m", "m"), spec("c", "m")};
  ASSERT_TRUE(offered->setOfferedUnits(metric, 2));
  current->setValue(3.0);
  offered->setValue(12.0);
  chosen->setValue(25.4);
  UnitSchemaSwitch units;
  for (ParameterWidget* row : {current, offered, chosen}) ASSERT_TRUE(units.attach(row, UNIT_KIND_SIZE));
  units.setSchema(US());
  EXPECT_EQ(current->getUnitSpec(), spec("", "A"));
  EXPECT_EQ(current->getValue(), 3.0);
  EXPECT_EQ(offered->getUnitSpec(), spec("m", "m"));
  EXPECT_EQ(offered->getValue(), 12.0);
  EXPECT_EQ(chosen->getUnitSpec(), spec("", "in"));
  EXPECT_EQ(chosen->getValue(), 1.0);

  // The user picks feet in the row: it holds until the next switch, which
  // converts from what the row holds now.
  ASSERT_TRUE(chosen->setUnitSpec(0, unitBySymbol("ft"), TRUE));
  EXPECT_EQ(chosen->getUnitSpec(), spec("", "ft"));
  units.setSchema(SI());
  EXPECT_EQ(chosen->getUnitSpec(), spec("m", "m"));
  EXPECT_EQ(chosen->getValue(), conv(conv(1.0, spec("", "in"), spec("", "ft")), spec("", "ft"), spec("m", "m")));

  // Feet, which the row had there, no longer offered: the rule's inch, its
  // value converted from the row's.
  units.setSchema(US());
  ASSERT_EQ(chosen->getUnitSpec(), spec("", "ft"));
  units.setSchema(SI());
  const double millimetres = chosen->getValue();
  const UnitSpec notFeet[] = {spec("m", "m"), spec("", "in")};
  ASSERT_TRUE(chosen->setOfferedUnits(notFeet, 2));
  units.setSchema(US());
  EXPECT_EQ(chosen->getUnitSpec(), spec("", "in"));
  EXPECT_EQ(chosen->getValue(), conv(millimetres, spec("m", "m"), spec("", "in")));

  // A row that takes no unit of the rule keeps its digits too.
  ParameterWidget* digits = newRow(shell, spec("", "m"));
  const UnitSpec metres[] = {spec("", "m")};
  ASSERT_TRUE(digits->setOfferedUnits(metres, 1));
  digits->setPrecision(15);
  digits->setValue(0.1234567);
  ASSERT_TRUE(units.attach(digits, UNIT_KIND_ANY));
  units.setSchema(SI());
  units.setSchema(US());
  EXPECT_EQ(digits->getUnitSpec(), spec("", "m"));
  EXPECT_EQ(digits->getPrecision(), 15);
}

// A text typed and not yet committed is the row's value when the switch
// comes; a row of the pure number and an integer row have no rule.
TEST(UnitSchemaSwitch, TakesTypedTextAndPassesNumberRows) {
  Shell shell;
  SwitchTarget target;
  ParameterWidget* width = newRow(shell, spec("m", "m"), &target);
  ParameterWidget* count = newRow(shell, UnitSpec{0, 0}, &target);
  ParameterWidget* ratio = newRow(shell, UnitSpec{0, 0}, &target);
  shell.window->create();
  ASSERT_TRUE(count->setInteger(TRUE));
  count->setValue(3.0);
  ratio->setValue(0.25);
  width->setValue(10.0);
  UnitSchemaSwitch units;
  for (ParameterWidget* row : {width, count, ratio}) ASSERT_TRUE(units.attach(row, UNIT_KIND_SIZE));
  width->setText("50.8");
  units.setSchema(US());
  EXPECT_EQ(width->getUnitSpec(), spec("", "in"));
  EXPECT_EQ(width->getValue(), 2.0);
  EXPECT_EQ(target.replaced.size(), 1u) << "the typed value is told as a commit tells it";
  EXPECT_EQ(count->getValue(), 3.0);
  EXPECT_TRUE(count->isInteger());
  EXPECT_EQ(ratio->getValue(), 0.25);
  units.setSchema(SI());
  EXPECT_EQ(width->getValue(), 50.8);
}

// With notify, each row that changes tells its target once; the switch's
// target hears once, after the rows, with the schema.
TEST(UnitSchemaSwitch, TellsEachChangedRowAndThenItsTarget) {
  Shell shell;
  SwitchTarget target;
  ParameterWidget* a = newRow(shell, spec("m", "m"), &target);
  ParameterWidget* b = newRow(shell, spec("", "A"), &target);
  ParameterWidget* c = newRow(shell, spec("k", "Pa"), &target);
  shell.window->create();
  a->setValue(10.0);
  c->setValue(100.0);
  UnitSchemaSwitch units(&target, 1);
  for (ParameterWidget* row : {a, b, c}) ASSERT_TRUE(units.attach(row));
  units.setSchema(US());
  EXPECT_TRUE(target.replaced.empty()) << "nothing told without notify";
  ASSERT_EQ(target.told.size(), 1u);
  EXPECT_EQ(target.told[0], US());
  units.setSchema(SI(), TRUE);
  EXPECT_EQ(target.replaced, (std::vector<FXObject*>{a, c}));
  ASSERT_EQ(target.told.size(), 2u);
  EXPECT_EQ(target.told[1], SI());
  // The same schema again changes no row: only the target hears.
  units.setSchema(SI(), TRUE);
  EXPECT_EQ(target.replaced.size(), 2u);
  EXPECT_EQ(target.told.size(), 3u);
  EXPECT_FALSE(units.setSchema(nullptr));
  EXPECT_EQ(units.getSchema(), SI());
}

// FXMenuRadio entries show the current schema through the update handlers,
// and choosing one switches (with notify).
TEST(UnitSchemaSwitch, MenuRadiosShowTheCurrentSchema) {
  Shell shell;
  SwitchTarget target;
  ParameterWidget* row = newRow(shell, spec("m", "m"), &target);
  UnitSchemaSwitch units;
  ASSERT_TRUE(units.attach(row, UNIT_KIND_SIZE));
  UnitSchema workshop = *US();
  ASSERT_TRUE(setSchemaName(&workshop, "Workshop"));
  ASSERT_TRUE(setSchemaUnit(&workshop, UNIT_KIND_SIZE, compoundOf(0, unitBySymbol("ft"))));
  FXMenuBar* bar = new FXMenuBar(shell.window, LAYOUT_SIDE_TOP | LAYOUT_FILL_X);
  FXMenuPane* pane = new FXMenuPane(shell.window);
  new FXMenuTitle(bar, "&View", nullptr, pane);
  FXMenuRadio* si = new FXMenuRadio(pane, "&SI", &units, UnitSchemaSwitch::ID_SCHEMA_SI);
  FXMenuRadio* us = new FXMenuRadio(pane, "&US", &units, UnitSchemaSwitch::ID_SCHEMA_US);
  FXMenuRadio* own = new FXMenuRadio(pane, "&Workshop", &units, UnitSchemaSwitch::ID_SCHEMA_SET);
  FXMenuRadio* other = new FXMenuRadio(pane, "&Other", &units, UnitSchemaSwitch::ID_SCHEMA_SET);
  own->setUserData(&workshop);
  ASSERT_TRUE(shell.showWithFocus());
  pane->create();
  const auto checks = [&] { return std::vector<FXbool>{si->getCheck(), us->getCheck(), own->getCheck(), other->getCheck()}; };
  // Open the menu, so that the toolkit updates its entries as it shows them.
  const auto shown = [&](std::vector<FXbool> expected) {
    pane->popup(nullptr, 0, 0);
    const bool reached = pumpUntil([&] { return checks() == expected; });
    pane->popdown();
    pump();
    return reached;
  };
  // Every radio checked first, so that only the update handlers uncheck them.
  for (FXMenuRadio* radio : {si, us, own, other}) radio->setCheck(TRUE);
  EXPECT_TRUE(shown({FALSE, FALSE, FALSE, FALSE})) << "no schema yet";
  units.setSchema(US());
  EXPECT_TRUE(shown({FALSE, TRUE, FALSE, FALSE}));
  // The radio's own command, as a click on it sends it.
  own->getTarget()->handle(own, FXSEL(SEL_COMMAND, own->getSelector()), (void*)(FXuval)1);
  EXPECT_EQ(units.getSchema(), &workshop);
  EXPECT_EQ(row->getUnitSpec(), spec("", "ft"));
  EXPECT_EQ(target.replaced.size(), 1u);
  EXPECT_TRUE(shown({FALSE, FALSE, TRUE, FALSE}));
  si->getTarget()->handle(si, FXSEL(SEL_COMMAND, si->getSelector()), (void*)(FXuval)1);
  EXPECT_EQ(row->getUnitSpec(), spec("m", "m"));
  EXPECT_TRUE(shown({TRUE, FALSE, FALSE, FALSE}));
  // A radio without user data switches nothing: its data is its check
  // state, never a schema.
  EXPECT_EQ(other->getTarget()->handle(other, FXSEL(SEL_COMMAND, other->getSelector()), (void*)(FXuval)1), 0);
  EXPECT_EQ(units.getSchema(), SI());
  // From code, the data names the schema.
  units.handle(nullptr, FXSEL(SEL_COMMAND, UnitSchemaSwitch::ID_SCHEMA_SET), &workshop);
  EXPECT_EQ(units.getSchema(), &workshop);
  delete pane;
}

// A temporary HOME for the registry, removed with what FOX wrote there.
struct TemporaryHome {
  std::string path;
  std::string saved;
  TemporaryHome() {
    char folder[] = "/tmp/mensuro-schema-home.XXXXXX";
    path = mkdtemp(folder);
    if (const char* home = std::getenv("HOME")) saved = home;
    setenv("HOME", path.c_str(), 1);
  }
  ~TemporaryHome() {
    setenv("HOME", saved.c_str(), 1);
    const std::string command = "rm -rf '" + path + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << path;
  }
};

TEST(UnitSchemaSwitch, SavesAndLoadsTheChoiceByName) {
  TemporaryHome home;
  Shell shell;
  ParameterWidget* row = newRow(shell, spec("m", "m"));
  UnitSchema workshop = *US();
  ASSERT_TRUE(setSchemaName(&workshop, "Workshop"));
  const UnitSchema* known[] = {&workshop};
  {
    UnitSchemaSwitch units;
    units.attach(row, UNIT_KIND_SIZE);
    FXRegistry reg("SchemaTest", "MensuroTests");
    reg.read();
    units.save(reg, "View");
    EXPECT_FALSE(reg.existingEntry("View", "unitSystem")) << "nothing saved without a schema";
    units.setSchema(US());
    units.save(reg, "View");
    ASSERT_TRUE(reg.write());
  }
  struct stat info;
  ASSERT_EQ(stat((home.path + "/.foxrc/MensuroTests/SchemaTest").c_str(), &info), 0) << "FOX's per-user settings in HOME";
  {
    UnitSchemaSwitch units;
    FXRegistry reg("SchemaTest", "MensuroTests");
    ASSERT_TRUE(reg.read());
    // Loading tells the switch's target, never the rows' targets.
    SwitchTarget told;
    units.setTarget(&told);
    units.setSelector(1);
    ParameterWidget* listening = newRow(shell, spec("m", "m"), &told);
    listening->setValue(25.4);
    ASSERT_TRUE(units.attach(listening, UNIT_KIND_SIZE));
    EXPECT_TRUE(units.load(reg, "View"));
    EXPECT_EQ(units.getSchema(), US());
    EXPECT_EQ(listening->getUnitSpec(), spec("", "in"));
    EXPECT_EQ(listening->getValue(), 1.0);
    EXPECT_TRUE(told.replaced.empty());
    EXPECT_EQ(told.told, (std::vector<const UnitSchema*>{US()}));
    units.setTarget(nullptr);
    // A program's own schema by its name, among the known ones.
    units.setSchema(&workshop);
    units.save(reg, "View");
    EXPECT_FALSE(units.load(reg, "View")) << "not a built-in one";
    EXPECT_TRUE(units.load(reg, "View", known, 1));
    EXPECT_EQ(units.getSchema(), &workshop);
    // An unknown name or a missing entry keeps the current schema.
    reg.writeStringEntry("View", "unitSystem", "Imperial");
    units.setSchema(SI());
    EXPECT_FALSE(units.load(reg, "View", known, 1));
    EXPECT_FALSE(units.load(reg, "Nowhere", known, 1));
    EXPECT_EQ(units.getSchema(), SI());
  }
}

// An accelerator table that counts its destruction, as a program's own.
class CountedTable : public FXAccelTable {
public:
  int* deleted;
  explicit CountedTable(int* d) : deleted(d) {}
  ~CountedTable() override { ++*deleted; }
};

// A destroyed row detaches itself; a destroyed switch leaves its rows as
// they are. Under the sanitizers, any access to a row after its end fails.
TEST(UnitSchemaSwitch, DestroyedRowsAndSwitches) {
  Shell shell;
  SwitchTarget target;
  ParameterWidget* a = newRow(shell, spec("m", "m"), &target);
  ParameterWidget* b = newRow(shell, spec("m", "m"), &target);
  ParameterWidget* c = newRow(shell, spec("m", "m"), &target);
  ParameterWidget* d = newRow(shell, spec("m", "m"), &target);
  shell.window->create();
  int deleted = 0;
  a->setAccelTable(new CountedTable(&deleted));
  UnitSchemaSwitch* units = new UnitSchemaSwitch;
  for (ParameterWidget* row : {a, b, c, d}) ASSERT_TRUE(units->attach(row, UNIT_KIND_SIZE));
  EXPECT_FALSE(units->attach(a)) << "attached already";
  UnitSchemaSwitch other;
  EXPECT_FALSE(other.attach(b)) << "attached to another switch";
  EXPECT_FALSE(units->attach(nullptr));
  EXPECT_EQ(units->getNumRows(), 4);

  // A row deleted by itself, and one with its line.
  delete b;
  delete c->getParent();
  EXPECT_EQ(units->getNumRows(), 2);
  units->setSchema(US());
  EXPECT_EQ(a->getUnitSpec(), spec("", "in"));
  EXPECT_EQ(d->getUnitSpec(), spec("", "in"));

  // A row deleted by a target while the switch is at work.
  target.deleteOnReplace = d;
  units->setSchema(SI(), TRUE);
  EXPECT_EQ(units->getNumRows(), 1);
  EXPECT_TRUE(units->isAttached(a));
  units->setSchema(US(), TRUE);

  // Detached, a row goes to another switch; its own table stays its own.
  units->detach(a);
  EXPECT_FALSE(units->isAttached(a));
  EXPECT_EQ(deleted, 0);
  EXPECT_TRUE(dynamic_cast<CountedTable*>(a->getAccelTable()) != nullptr);
  ASSERT_TRUE(other.attach(a, UNIT_KIND_SIZE));
  other.setSchema(SI());
  EXPECT_EQ(a->getUnitSpec(), spec("m", "m"));
  other.detach(a);
  ASSERT_TRUE(units->attach(a, UNIT_KIND_SIZE));
  units->setSchema(US());

  // The switch goes: the row stays as it is, with its own table back.
  delete units;
  EXPECT_EQ(a->getUnitSpec(), spec("", "in"));
  EXPECT_TRUE(dynamic_cast<CountedTable*>(a->getAccelTable()) != nullptr);
  EXPECT_EQ(deleted, 0);
  delete a;
  EXPECT_EQ(deleted, 1) << "the row's own table goes with it, as FOX deletes it";
}

}  // namespace

namespace {

// A row's accelerator table is the program's own, before and after attach:
// a row whose table the program replaced while attached still detaches
// itself when destroyed, and the next switch reaches only the rows left.
// Each row knows its switch until it is detached or the switch goes.
TEST(UnitSchemaSwitch, RowsWithTheProgramsOwnAcceleratorTables) {
  Shell shell;
  ParameterWidget* a = newRow(shell, spec("m", "m"));
  ParameterWidget* b = newRow(shell, spec("m", "m"));
  ParameterWidget* c = newRow(shell, spec("m", "m"));
  shell.window->create();
  UnitSchemaSwitch* units = new UnitSchemaSwitch;
  EXPECT_EQ(a->getSchemaSwitch(), nullptr);
  for (ParameterWidget* row : {a, b, c}) ASSERT_TRUE(units->attach(row, UNIT_KIND_SIZE));
  for (ParameterWidget* row : {a, b, c}) EXPECT_EQ(row->getSchemaSwitch(), units);

  b->setAccelTable(new FXAccelTable);
  delete b;
  c->setAccelTable(new FXAccelTable);
  delete c->getParent();
  EXPECT_EQ(units->getNumRows(), 1);
  units->setSchema(US(), TRUE);
  EXPECT_EQ(a->getUnitSpec(), spec("", "in"));

  // Detached, the row forgets the switch; a row attached elsewhere is not
  // detached by another switch.
  UnitSchemaSwitch other;
  units->detach(a);
  EXPECT_EQ(a->getSchemaSwitch(), nullptr);
  ASSERT_TRUE(other.attach(a));
  units->detach(a);
  EXPECT_EQ(a->getSchemaSwitch(), &other);
  other.detach(a);

  // The switch goes first: the row keeps its unit and knows no switch, so
  // its own end reaches nothing that is gone.
  ASSERT_TRUE(units->attach(a, UNIT_KIND_SIZE));
  a->setAccelTable(new FXAccelTable);
  delete units;
  EXPECT_EQ(a->getSchemaSwitch(), nullptr);
  EXPECT_EQ(a->getUnitSpec(), spec("", "in"));
  delete a;
}

}  // namespace

namespace {

// A program that recomputes a result, the hydraulic diameter of a duct
// 2wh/(w+h), from the two inputs on every SEL_REPLACED any row tells, as a
// form does; it writes the result in SI, whatever the row shows.
class Recomputing : public FXObject {
  FXDECLARE(Recomputing)
public:
  ParameterWidget* width = nullptr;
  ParameterWidget* height = nullptr;
  ParameterWidget* result = nullptr;
  int recomputed = 0;
  double diameter() const {
    const CompoundUnit metre = compoundOf(0, unitBySymbol("m"));
    const double w = width->getValueIn(metre), h = height->getValueIn(metre);
    return 2.0 * w * h / (w + h);
  }
  void recompute() {
    result->setValueIn(diameter(), compoundOf(0, unitBySymbol("m")));
    ++recomputed;
  }
  long onReplaced(FXObject*, FXSelector, void*) {
    recompute();
    return 1;
  }
};

FXDEFMAP(Recomputing) RecomputingMap[] = {
  FXMAPFUNC(SEL_REPLACED, 2, Recomputing::onReplaced),
};

FXIMPLEMENT(Recomputing, FXObject, RecomputingMap, ARRAYNUMBER(RecomputingMap))

// Six round trips SI -> US -> SI of a form whose program recomputes its
// result on every change the switch tells: the inputs come back bit for
// bit, the result's unit, step and decimals too (they never grow), and its
// value is the program's from the inputs, as before the switches.
TEST(UnitSchemaSwitch, RoundTripsOfARecomputedResult) {
  Shell shell;
  Recomputing program;
  program.width = newRow(shell, spec("m", "m"), &program);
  program.height = newRow(shell, spec("m", "m"), &program);
  program.result = newRow(shell, spec("m", "m"), &program);
  shell.window->create();
  for (ParameterWidget* row : {program.width, program.height}) {
    ASSERT_TRUE(row->setIncrement(10.0, prefixBySymbol("m"), unitBySymbol("m")));
    ASSERT_TRUE(row->setDecimals(0));
  }
  ASSERT_TRUE(program.result->setDecimals(1));
  UnitSchemaSwitch units;
  for (ParameterWidget* row : {program.width, program.height, program.result}) ASSERT_TRUE(units.attach(row, UNIT_KIND_SIZE));
  const struct {
    double width, height;
    const char* shown;    // the result in SI
  } cases[] = {
    {120.0, 127.0, "123.4"}, {250.0, 300.0, "272.7"}, {1000.0, 333.0, "499.6"},
    {55.0, 1234.0, "105.3"}, {600.0, 600.0, "600.0"}, {80.0, 95.0, "86.9"},
  };
  units.setSchema(SI(), TRUE);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " mm x " + std::to_string(c.height) + " mm");
    ASSERT_TRUE(program.width->setValue(c.width, TRUE));
    ASSERT_TRUE(program.height->setValue(c.height, TRUE));
    const double diameter = program.result->getValue();
    ASSERT_EQ(program.result->getText(), FXString(c.shown));
    const double step = stepOf(program.result);
    FXString inUS;
    for (int trip = 0; trip < 6; ++trip) {
      SCOPED_TRACE("round trip " + std::to_string(trip + 1));
      const int before = program.recomputed;
      units.setSchema(US(), TRUE);
      EXPECT_GT(program.recomputed, before) << "the program heard the switch";
      EXPECT_EQ(program.result->getUnitSpec(), spec("", "in"));
      EXPECT_EQ(program.result->getDecimals(), 3) << "0.1 mm is about 0.005 in";
      EXPECT_EQ(program.width->getDecimals(), 1);
      if (trip == 0) inUS = program.result->getText();
      EXPECT_EQ(program.result->getText(), inUS) << "the same text each trip";
      units.setSchema(SI(), TRUE);
      EXPECT_EQ(program.result->getUnitSpec(), spec("m", "m"));
      EXPECT_EQ(program.result->getDecimals(), 1);
      EXPECT_TRUE(sameBits(stepOf(program.result), step));
      EXPECT_EQ(program.result->getText(), FXString(c.shown));
      EXPECT_TRUE(sameBits(program.width->getValue(), c.width));
      EXPECT_TRUE(sameBits(program.height->getValue(), c.height));
      EXPECT_EQ(program.width->getDecimals(), 0);
      EXPECT_TRUE(sameBits(program.result->getValue(), diameter)) << program.result->getValue() << " against " << diameter;
    }
  }
}

// What a row has in a system is what it gets back there: a unit, step or
// decimals set in one system stay that system's, a value written anywhere
// converts.
TEST(UnitSchemaSwitch, EachSystemKeepsWhatWasSetInIt) {
  Shell shell;
  ParameterWidget* row = newRow(shell, spec("m", "m"));
  shell.window->create();
  ASSERT_TRUE(row->setIncrement(300.0, prefixBySymbol("m"), unitBySymbol("m")));
  ASSERT_TRUE(row->setDecimals(0));
  row->setValue(1500.0);
  UnitSchemaSwitch units;
  ASSERT_TRUE(units.attach(row, UNIT_KIND_SIZE));
  units.setSchema(SI());
  units.setSchema(US());
  EXPECT_EQ(stepOf(row), 10.0) << "300 mm is 11.8 in";
  // In US customary units the program asks for two decimals and a step of
  // a quarter inch; the user picks feet there.
  ASSERT_TRUE(row->setDecimals(2));
  ASSERT_TRUE(row->setIncrement(0.25, 0, unitBySymbol("in")));
  units.setSchema(SI());
  EXPECT_EQ(row->getUnitSpec(), spec("m", "m"));
  EXPECT_EQ(stepOf(row), 300.0) << "SI's own step, not 0.25 in converted";
  EXPECT_EQ(row->getDecimals(), 0);
  EXPECT_TRUE(sameBits(row->getValue(), 1500.0));
  units.setSchema(US());
  EXPECT_EQ(row->getDecimals(), 2);
  EXPECT_EQ(stepOf(row), 0.25);
  ASSERT_TRUE(row->setUnitSpec(0, unitBySymbol("ft"), TRUE));
  units.setSchema(SI());
  EXPECT_EQ(row->getUnitSpec(), spec("m", "m"));
  EXPECT_EQ(stepOf(row), 300.0);
  units.setSchema(US());
  EXPECT_EQ(row->getUnitSpec(), spec("", "ft")) << "the unit the user picked there";
  // A value written in SI converts on the next switch; the decimals set in
  // SI stay SI's.
  units.setSchema(SI());
  ASSERT_TRUE(row->setDecimals(3));
  row->setValue(914.4);
  units.setSchema(US());
  EXPECT_EQ(row->getValue(), conv(914.4, spec("m", "m"), spec("", "ft")));
  units.setSchema(SI());
  EXPECT_EQ(row->getDecimals(), 3);
  EXPECT_TRUE(sameBits(row->getValue(), 914.4));

  // A system whose rule changed since: the new rule.
  UnitSchema workshop = *US();
  ASSERT_TRUE(setSchemaName(&workshop, "Workshop"));
  units.setSchema(&workshop);
  EXPECT_EQ(row->getUnitSpec(), spec("", "in"));
  units.setSchema(SI());
  ASSERT_TRUE(setSchemaUnit(&workshop, UNIT_KIND_SIZE, compoundOf(prefixBySymbol("c"), unitBySymbol("m")), 5.0));
  units.setSchema(&workshop);
  EXPECT_EQ(row->getUnitSpec(), spec("c", "m"));
  EXPECT_EQ(stepOf(row), 5.0);
  // Only the rule's step changed: the new step; only its decimals: the new
  // decimals.
  units.setSchema(SI());
  ASSERT_TRUE(setSchemaUnit(&workshop, UNIT_KIND_SIZE, compoundOf(prefixBySymbol("c"), unitBySymbol("m")), 2.0));
  units.setSchema(&workshop);
  EXPECT_EQ(stepOf(row), 2.0);
  units.setSchema(SI());
  ASSERT_TRUE(setSchemaDecimals(&workshop, UNIT_KIND_SIZE, compoundDimension(compoundOf(0, unitBySymbol("m"))), 1));
  units.setSchema(&workshop);
  EXPECT_EQ(row->getDecimals(), 1);
}

// A rule's decimals hold in its system only: back in a system without
// them the row shows significant digits again.
TEST(UnitSchemaSwitch, DecimalsOfARuleStayInItsSystem) {
  Shell shell;
  ParameterWidget* row = newRow(shell, spec("m", "m"));
  shell.window->create();
  row->setValue(12.5);
  UnitSchemaSwitch units;
  ASSERT_TRUE(units.attach(row, UNIT_KIND_SIZE));
  ASSERT_FALSE(units.attach(newRow(shell, spec("m", "m")), -1)) << "no negative kind";
  units.setSchema(SI());
  ASSERT_LT(row->getDecimals(), 0);
  UnitSchema fixed = *SI();
  ASSERT_TRUE(setSchemaName(&fixed, "Fixed"));
  ASSERT_TRUE(setSchemaDecimals(&fixed, UNIT_KIND_SIZE, compoundDimension(compoundOf(0, unitBySymbol("m"))), 3));
  units.setSchema(&fixed);
  EXPECT_EQ(row->getDecimals(), 3);
  units.setSchema(SI());
  EXPECT_LT(row->getDecimals(), 0);
  EXPECT_TRUE(sameBits(row->getValue(), 12.5));
}

// Significant digits a program asks for where the switch left fixed
// decimals are the row's own: they come back with the origin's unit.
TEST(UnitSchemaSwitch, DigitsAskedForAfterFixedDecimalsAreTheRowsOwn) {
  Shell shell;
  ParameterWidget* row = newRow(shell, spec("m", "m"));
  shell.window->create();
  row->setPrecision(15);
  row->setValue(12.3456789);
  UnitSchemaSwitch units;
  ASSERT_TRUE(units.attach(row, UNIT_KIND_SIZE));
  units.setSchema(SI());
  units.setSchema(US());
  const FXint inUs = row->getPrecision();
  ASSERT_LT(inUs, 15);
  UnitSchema fixed = *US();
  ASSERT_TRUE(setSchemaName(&fixed, "Fixed"));
  ASSERT_TRUE(setSchemaDecimals(&fixed, UNIT_KIND_SIZE, compoundDimension(compoundOf(0, unitBySymbol("m"))), 3));
  units.setSchema(&fixed);
  ASSERT_EQ(row->getDecimals(), 3);
  row->setPrecision(inUs);  // the digits it had, without fixed decimals
  ASSERT_LT(row->getDecimals(), 0);
  units.setSchema(SI());
  EXPECT_EQ(row->getUnitSpec(), spec("m", "m"));
  EXPECT_EQ(row->getPrecision(), inUs);
}

// A step and decimals the program sets in the origin's unit, after a switch
// back into it, are the origin's: a system new to the row shows them.
TEST(UnitSchemaSwitch, WhatIsSetInTheOriginsUnitGoesToASystemNewToTheRow) {
  Shell shell;
  ParameterWidget* row = newRow(shell, spec("", "m"));
  shell.window->create();
  row->setValue(2.0);
  UnitSchemaSwitch units;
  ASSERT_TRUE(units.attach(row));
  units.setSchema(SI());
  units.setSchema(US());
  units.setSchema(SI());
  ASSERT_EQ(row->getUnitSpec(), spec("", "m"));
  ASSERT_TRUE(row->setIncrement(0.3, 0, unitBySymbol("m")));
  ASSERT_TRUE(row->setDecimals(2));
  ASSERT_EQ(stepOf(row), 0.3);
  UnitSchema metric = *SI();
  ASSERT_TRUE(setSchemaName(&metric, "Metric"));
  units.setSchema(&metric);
  EXPECT_EQ(row->getUnitSpec(), spec("", "m"));
  EXPECT_EQ(stepOf(row), 0.3);
  EXPECT_EQ(row->getDecimals(), 2);
  EXPECT_TRUE(sameBits(row->getValue(), 2.0));
}

// Rows attached as any row take the kind their unit tells: a torque stays
// a torque, hours stay hours, a year's energy in kWh.
TEST(UnitSchemaSwitch, TheRowsUnitTellsItsKind) {
  Shell shell;
  FXHorizontalFrame* line = new FXHorizontalFrame(shell.frame);
  const struct {
    const char* unit;
    double value;
    const char* us;
    const char* si;
  } cases[] = {
    {"N*m", 40.0, "lbf*ft", "N*m"},
    {"kWh", 12000.0, "kWh", "kWh"},
    {"h", 4000.0, "h", "h"},
    {"hp", 15.0, "hp", "kW"},
    {"mPa*s", 1.002, "cP", "mPa*s"},
  };
  std::vector<ParameterWidget*> rows;
  UnitSchemaSwitch units;
  for (const auto& c : cases) {
    ParameterWidget* row = new ParameterWidget(compoundFromText(c.unit), "row", line);
    row->setValue(c.value);
    ASSERT_TRUE(units.attach(row));
    rows.push_back(row);
  }
  shell.window->create();
  units.setSchema(US());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].unit);
    EXPECT_TRUE(sameCompound(rows[i]->getUnit(), compoundFromText(cases[i].us)));
  }
  units.setSchema(SI());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].unit);
    EXPECT_TRUE(sameCompound(rows[i]->getUnit(), compoundFromText(cases[i].si)));
  }
  EXPECT_EQ(rows[2]->getValue(), 4000.0) << "4000 h, never 14400000 s";
}

// A switch of 10,000 rows reaches every row: each has its unit, value and
// step in US customary units and all of them back in SI.
TEST(UnitSchemaSwitch, SwitchesTenThousandRows) {
  Shell shell;
  const struct {
    UnitSpec unit;
    FXint kind;
    double step;
    UnitSpec us;
    double usStep;
  } kinds[] = {
    {spec("m", "m"), UNIT_KIND_SIZE, 10.0, spec("", "in"), 0.5},
    {spec("k", "Pa"), UNIT_KIND_ANY, 1.0, spec("", "psi"), 0.2},
    {spec("", "degC"), UNIT_KIND_ANY, 1.0, spec("", "degF"), 2.0},
    {spec("k", "m"), UNIT_KIND_DISTANCE, 1.0, spec("", "mi"), 0.5},
  };
  constexpr int ROWS = 10000;
  const int count = static_cast<int>(sizeof kinds / sizeof kinds[0]);
  std::vector<ParameterWidget*> rows;
  FXVerticalFrame* frame = new FXVerticalFrame(shell.frame);
  UnitSchemaSwitch units;
  for (int i = 0; i < ROWS; ++i) {
    const auto& k = kinds[i % count];
    ParameterWidget* row = new ParameterWidget(k.unit.prefix, k.unit.unit, "row", frame);
    row->setIncrement(k.step, k.unit.prefix, k.unit.unit);
    row->setValue(0.5 * i);
    ASSERT_TRUE(units.attach(row, k.kind));
    rows.push_back(row);
  }
  shell.window->create();
  units.setSchema(US());
  int wrong = 0;
  for (int i = 0; i < ROWS; ++i) {
    const auto& k = kinds[i % count];
    double step = 0.0;
    rows[i]->getIncrement(step, k.us.prefix, k.us.unit);
    if (rows[i]->getUnitSpec() != k.us || !sameBits(rows[i]->getValue(), conv(0.5 * i, k.unit, k.us)) || step != k.usStep) {
      if (++wrong <= 5)
        ADD_FAILURE() << "row " << i << " in US customary units: " << rows[i]->getValue() << " step " << step;
    }
  }
  units.setSchema(SI());
  for (int i = 0; i < ROWS; ++i) {
    const auto& k = kinds[i % count];
    if (rows[i]->getUnitSpec() != k.unit || !sameBits(rows[i]->getValue(), 0.5 * i) || !sameBits(stepOf(rows[i]), k.step)) {
      if (++wrong <= 10) ADD_FAILURE() << "row " << i << " back in SI";
    }
  }
  EXPECT_EQ(wrong, 0);
  pump();
}

// load(reg, section) takes the built-in schemas; load(reg, section, known,
// count) only those the program offers, so that its radios, one for each
// schema it offers, always show the system in use.
TEST(UnitSchemaSwitch, LoadsOnlyTheSystemsOffered) {
  TemporaryHome home;
  Shell shell;
  ParameterWidget* row = newRow(shell, spec("m", "m"));
  UnitSchemaSwitch units;
  ASSERT_TRUE(units.attach(row, UNIT_KIND_SIZE));
  UnitSchema ducts = *US();
  ASSERT_TRUE(setSchemaName(&ducts, "US customary, ducts"));
  const UnitSchema* offered[] = {SI(), &ducts};
  FXMenuBar* bar = new FXMenuBar(shell.window, LAYOUT_SIDE_TOP | LAYOUT_FILL_X);
  FXMenuPane* pane = new FXMenuPane(shell.window);
  new FXMenuTitle(bar, "&View", nullptr, pane);
  std::vector<FXMenuRadio*> radios;
  for (const UnitSchema* schema : offered) {
    FXMenuRadio* radio = new FXMenuRadio(pane, schema->name, &units, UnitSchemaSwitch::ID_SCHEMA_SET);
    radio->setUserData(const_cast<UnitSchema*>(schema));
    radios.push_back(radio);
  }
  ASSERT_TRUE(shell.showWithFocus());
  pane->create();
  const auto shown = [&](std::vector<FXbool> expected) {
    pane->popup(nullptr, 0, 0);
    const bool reached = pumpUntil([&] { return std::vector<FXbool>{radios[0]->getCheck(), radios[1]->getCheck()} == expected; });
    pane->popdown();
    pump();
    return reached;
  };
  FXRegistry reg("SchemaLoadTest", "MensuroTests");
  units.setSchema(SI());
  EXPECT_TRUE(shown({TRUE, FALSE}));
  // A settings file that names a built-in schema the program does not offer.
  reg.writeStringEntry("View", "unitSystem", "US customary");
  EXPECT_FALSE(units.load(reg, "View", offered, 2));
  EXPECT_EQ(units.getSchema(), SI());
  EXPECT_EQ(row->getUnitSpec(), spec("m", "m"));
  EXPECT_TRUE(shown({TRUE, FALSE}));
  // Without a list, the built-in ones: the same name is taken.
  EXPECT_TRUE(units.load(reg, "View"));
  EXPECT_EQ(units.getSchema(), US());
  EXPECT_TRUE(units.load(reg, "View", nullptr, 0)) << "no list stands for the built-in schemas";
  EXPECT_TRUE(shown({FALSE, FALSE})) << "no radio for a system the program does not offer";
  reg.writeStringEntry("View", "unitSystem", "US customary, ducts");
  EXPECT_FALSE(units.load(reg, "View")) << "not a built-in one";
  EXPECT_TRUE(units.load(reg, "View", offered, 2));
  EXPECT_EQ(units.getSchema(), &ducts);
  EXPECT_TRUE(shown({FALSE, TRUE}));
  // Every built-in schema by its name, from the table of them.
  for (FXint id = 1; id <= builtinUnitSchemaCount(); ++id) {
    reg.writeStringEntry("View", "unitSystem", builtinUnitSchema(id)->name);
    EXPECT_TRUE(units.load(reg, "View"));
    EXPECT_EQ(units.getSchema(), builtinUnitSchema(id));
  }
  delete pane;
}

}  // namespace
