// SPDX-License-Identifier: MIT
// Switching a form of 1,000 attached rows between SI and US customary units
// with UnitSchemaSwitch, beside a loop that gives the same rows the same
// units and steps with setUnit and setIncrement, in the same run. The
// rows are real widgets on an X server: the private Xvfb of the tests
// (tests/support), unless MENSURO_TEST_DISPLAY names another. Prints the
// ratio at the end; the goal is at most 1.2 times the loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <fx.h>

#include "VirtualDisplay.h"
#include "median_reporter.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"
#include "widgets/UnitSchemaSwitch.h"

using namespace FX;

namespace {

constexpr int ROWS = 1000;

// The kinds of row the form repeats: a unit, a kind, a step and a value.
struct RowKind {
  const char* prefix;
  const char* unit;
  FXint kind;
  double step;
  double value;
};

const RowKind rowKinds[] = {
  {"m", "m",    UNIT_KIND_SIZE,     10.0,   250.0},
  {"",  "m",    UNIT_KIND_ANY,       0.5,    12.5},
  {"k", "m",    UNIT_KIND_DISTANCE,  1.0,    42.0},
  {"k", "Pa",   UNIT_KIND_ANY,       1.0,   101.3},
  {"",  "degC", UNIT_KIND_ANY,       1.0,    21.5},
  {"k", "g",    UNIT_KIND_ANY,       1.0,    80.0},
  {"",  "Pa",   UNIT_KIND_SMALL_PRESSURE, 10.0, 250.0},
  {"",  "kph",  UNIT_KIND_VEHICLE_SPEED,  5.0,  50.0},
};

// One system's unit and step for every row, as the switch leaves them.
struct Setting {
  CompoundUnit unit;
  double step;
};

struct Form {
  FXApp* app = nullptr;
  FXMainWindow* window = nullptr;
  UnitSchemaSwitch* units = nullptr;
  std::vector<ParameterWidget*> rows;
  std::vector<Setting> si, us;
};

Form form;

std::vector<Setting> settingsOf(const std::vector<ParameterWidget*>& rows) {
  std::vector<Setting> settings;
  for (ParameterWidget* row : rows) {
    Setting s{row->getUnit(), 0.0};
    row->getIncrement(s.step, s.unit);
    settings.push_back(s);
  }
  return settings;
}

bool buildForm(int argc, char** argv) {
  form.app = new FXApp("SwitchBench", "Mensuro");
  form.app->init(argc, argv);
  unitsInit();
  form.window = new FXMainWindow(form.app, "Switch benchmark", nullptr, nullptr, DECOR_ALL, 0, 0, 800, 600);
  FXScrollWindow* scroll = new FXScrollWindow(form.window, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  // A line a row: FXMatrix keeps its rows' heights in an array of 512.
  FXVerticalFrame* frame = new FXVerticalFrame(scroll, LAYOUT_FILL_X);
  form.units = new UnitSchemaSwitch;
  const int kinds = static_cast<int>(sizeof rowKinds / sizeof rowKinds[0]);
  for (int i = 0; i < ROWS; ++i) {
    const RowKind& k = rowKinds[i % kinds];
    const FXint prefix = prefixBySymbol(k.prefix), unit = unitBySymbol(k.unit);
    FXHorizontalFrame* line = new FXHorizontalFrame(frame, LAYOUT_FILL_X);
    ParameterWidget* row = new ParameterWidget(prefix, unit, "row", line);
    row->setIncrement(k.step, prefix, unit);
    row->setValue(k.value + i);
    if (!form.units->attach(row, k.kind)) return false;
    form.rows.push_back(row);
  }
  form.app->create();
  form.window->show();
  form.app->runWhileEvents();
  // The units and steps each system gives the rows, for the loop.
  form.units->setSchema(builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY));
  form.us = settingsOf(form.rows);
  form.units->setSchema(builtinUnitSchema(UNIT_SCHEMA_SI));
  form.si = settingsOf(form.rows);
  form.app->runWhileEvents();
  return true;
}

// Lets the toolkit handle what the last pass queued, its repaints
// included, outside the timing: each pass starts with none pending.
void settle(benchmark::State& state) {
  state.PauseTiming();
  form.app->repaint();
  form.app->runWhileEvents();
  state.ResumeTiming();
}

void switchBenchmark(benchmark::State& state) {
  const UnitSchema* si = builtinUnitSchema(UNIT_SCHEMA_SI);
  const UnitSchema* us = builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY);
  for (auto _ : state) {
    form.units->setSchema(us);
    settle(state);
    form.units->setSchema(si);
    settle(state);
  }
  state.SetItemsProcessed(state.iterations() * 2 * ROWS);
}

void apply(const std::vector<Setting>& settings) {
  for (size_t i = 0; i < form.rows.size(); ++i) {
    ParameterWidget* row = form.rows[i];
    const Setting& s = settings[i];
    row->setUnit(s.unit);
    row->setIncrement(s.step, s.unit);
  }
}

void loopBenchmark(benchmark::State& state) {
  for (auto _ : state) {
    apply(form.us);
    settle(state);
    apply(form.si);
    settle(state);
  }
  state.SetItemsProcessed(state.iterations() * 2 * ROWS);
}

// switch / loop, from the real times the reporter kept.
void printRatio(const benchsupport::MedianReporter& reporter) {
  double a = 0.0;
  double b = 0.0;
  if (!reporter.nanoseconds("switch/setSchema_1000_rows", &a) ||
      !reporter.nanoseconds("switch/loop_setUnit_setIncrement_1000_rows", &b))
    return;
  const double ratio = a / b;
  std::printf("\nSI -> US -> SI over %d rows: switch %.1f us, loop %.1f us, ratio %.3f (goal at most 1.20: %s)\n",
              ROWS, a / 1e3, b / 1e3, ratio, ratio <= 1.2 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!testsupport::startVirtualDisplay()) return 2;
  if (!buildForm(argc, argv)) {
    std::fprintf(stderr, "a row could not be attached\n");
    return 1;
  }
  benchmark::RegisterBenchmark("switch/setSchema_1000_rows", switchBenchmark)->Unit(benchmark::kMicrosecond)->UseRealTime();
  benchmark::RegisterBenchmark("switch/loop_setUnit_setIncrement_1000_rows", loopBenchmark)->Unit(benchmark::kMicrosecond)->UseRealTime();
  benchsupport::MedianReporter reporter(benchsupport::MedianReporter::Clock::REAL);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatio(reporter);
  delete form.units;
  delete form.app;
  testsupport::stopVirtualDisplay();
  return 0;
}
