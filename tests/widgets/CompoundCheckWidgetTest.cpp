// SPDX-License-Identifier: MIT
// The unit field and the row fed compounds that checkCompound refuses: each
// setter refuses them and keeps its unit, and a widget built with one holds
// a compound the rule takes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"
#include "widgets/UnitWidget.h"

using namespace FX;
using namespace widgettest;

namespace {

CompoundUnit metre() { return compoundOf(0, unitBySymbol("m")); }

struct Hostile {
  const char* name;
  CompoundUnit unit;
};

std::vector<Hostile> hostileCompounds() {
  CompoundUnit alias = metre();
  alias.alias = 999;
  CompoundUnit huge = metre();
  huge.factors[0].exponent = INT32_MIN;
  CompoundUnit tiny = metre();
  tiny.count = 2;
  tiny.factors[1] = UnitFactor{0, 0, -1};
  tiny.number = 1e-310;
  CompoundUnit twice = metre();
  twice.count = 2;
  twice.factors[1] = twice.factors[0];
  CompoundUnit difference = metre();
  difference.flags = COMPOUND_INTERVAL;
  CompoundUnit outside = metre();
  outside.factors[0].unit = UNIT_COUNT;
  return {{"alias 999", alias}, {"m^INT32_MIN", huge}, {"m/(1e-310)", tiny},
          {"m twice", twice}, {"difference of m", difference}, {"unit UNIT_COUNT", outside}};
}

TEST(CompoundCheckWidgets, SettersRefuseWhatBreaksTheRule) {
  Shell shell;
  UnitWidget* field = new UnitWidget(metre(), shell.frame);
  ParameterWidget* row = new ParameterWidget(metre(), "Length", shell.frame);
  shell.window->create();
  for (const Hostile& h : hostileCompounds()) {
    SCOPED_TRACE(h.name);
    ASSERT_NE(checkCompound(h.unit), UNITS_OK);
    EXPECT_FALSE(field->setUnit(h.unit));
    EXPECT_FALSE(field->setUnit(h.unit, TRUE));
    EXPECT_FALSE(field->convertToUnit(h.unit));
    EXPECT_TRUE(sameCompound(field->getUnit(), metre()));
    EXPECT_EQ(std::string(field->getText().text()), "m");

    // Refused, the row changes nothing: a text in it not yet taken stays so.
    row->setValue(2.0);
    row->setText("7");
    EXPECT_FALSE(row->setUnit(h.unit));
    EXPECT_FALSE(row->setUnit(h.unit, TRUE));
    EXPECT_EQ(row->getValue(), 2.0);
    EXPECT_EQ(std::string(row->getText().text()), "7");
    EXPECT_FALSE(row->setValueIn(1.0, h.unit));
    EXPECT_FALSE(row->setRange(0.0, 1.0, h.unit));
    EXPECT_FALSE(row->setIncrement(1.0, h.unit));
    FXint status = UNITS_OK;
    row->getValueIn(h.unit, &status);
    EXPECT_NE(status, UNITS_OK);
    EXPECT_TRUE(sameCompound(row->getUnit(), metre()));

    // Built with one, a widget holds a compound the rule takes.
    UnitWidget* built = new UnitWidget(h.unit, shell.frame);
    EXPECT_EQ(checkCompound(built->getUnit()), UNITS_OK);
    EXPECT_EQ(built->getUnit().count, 0);
    ParameterWidget* builtRow = new ParameterWidget(h.unit, "Built", shell.frame);
    EXPECT_EQ(checkCompound(builtRow->getUnit()), UNITS_OK);
    delete builtRow;
    delete built;
  }
}

}  // namespace
