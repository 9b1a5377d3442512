// SPDX-License-Identifier: MIT
// Switching forms of 100, 1,000 and 10,000 attached rows between SI and US
// customary units with UnitSchemaSwitch, beside a loop that gives the same
// rows the same units and steps with setUnit and setIncrement, in the same
// run. The rows are real widgets on an X server: the private Xvfb of the
// tests (tests/support), unless MENSURO_TEST_DISPLAY names another.
//
// Each pass is timed until the form has settled: the toolkit has laid it
// out and painted what the pass changed, which is what a user waits for.
// The same passes are also timed without the settling (".../unsettled"),
// for the share of the switch itself. Prints, for each size, the ratio of
// the switch to the loop (goal: at most 1.1) and, for the switch, the time
// per row at 10,000 rows against 1,000 (goal: at most 2).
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

const int SIZES[] = {100, 1000, 10000};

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
  int size = 0;
  FXMainWindow* window = nullptr;
  UnitSchemaSwitch* units = nullptr;
  std::vector<ParameterWidget*> rows;
  std::vector<Setting> si, us;
};

FXApp* app = nullptr;
std::vector<Form*> forms;

std::vector<Setting> settingsOf(const std::vector<ParameterWidget*>& rows) {
  std::vector<Setting> settings;
  for (ParameterWidget* row : rows) {
    Setting s{row->getUnit(), 0.0};
    row->getIncrement(s.step, s.unit);
    settings.push_back(s);
  }
  return settings;
}

// Lets the toolkit lay out and paint what is pending.
void settleNow() {
  app->runWhileEvents();
  app->repaint();
  app->runWhileEvents();
  app->repaint();
}

Form* buildForm(int size) {
  Form* form = new Form;
  form->size = size;
  form->window = new FXMainWindow(app, "Switch benchmark", nullptr, nullptr, DECOR_ALL, 0, 0, 800, 600);
  FXScrollWindow* scroll = new FXScrollWindow(form->window, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  // A line a row: FXMatrix keeps its rows' heights in an array of 512.
  FXVerticalFrame* frame = new FXVerticalFrame(scroll, LAYOUT_FILL_X);
  form->units = new UnitSchemaSwitch;
  const int kinds = static_cast<int>(sizeof rowKinds / sizeof rowKinds[0]);
  for (int i = 0; i < size; ++i) {
    const RowKind& k = rowKinds[i % kinds];
    const FXint prefix = prefixBySymbol(k.prefix), unit = unitBySymbol(k.unit);
    FXHorizontalFrame* line = new FXHorizontalFrame(frame, LAYOUT_FILL_X);
    ParameterWidget* row = new ParameterWidget(prefix, unit, "row", line);
    row->setIncrement(k.step, prefix, unit);
    row->setValue(k.value + i);
    if (!form->units->attach(row, k.kind)) return nullptr;
    form->rows.push_back(row);
  }
  form->window->create();
  form->window->show();
  settleNow();
  // The units and steps each system gives the rows, for the loop.
  form->units->setSchema(builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY));
  form->us = settingsOf(form->rows);
  form->units->setSchema(builtinUnitSchema(UNIT_SCHEMA_SI));
  form->si = settingsOf(form->rows);
  settleNow();
  return form;
}

// The settling of a pass, timed or not.
void settle(benchmark::State& state, bool timed) {
  if (!timed) state.PauseTiming();
  settleNow();
  if (!timed) state.ResumeTiming();
}

void switchPasses(benchmark::State& state, Form* form, bool settled) {
  const UnitSchema* si = builtinUnitSchema(UNIT_SCHEMA_SI);
  const UnitSchema* us = builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY);
  for (auto _ : state) {
    form->units->setSchema(us);
    settle(state, settled);
    form->units->setSchema(si);
    settle(state, settled);
  }
  state.SetItemsProcessed(state.iterations() * 2 * form->size);
}

void applySettings(Form* form, const std::vector<Setting>& settings) {
  for (size_t i = 0; i < form->rows.size(); ++i) {
    ParameterWidget* row = form->rows[i];
    const Setting& s = settings[i];
    row->setUnit(s.unit);
    row->setIncrement(s.step, s.unit);
  }
}

void loopPasses(benchmark::State& state, Form* form, bool settled) {
  for (auto _ : state) {
    applySettings(form, form->us);
    settle(state, settled);
    applySettings(form, form->si);
    settle(state, settled);
  }
  state.SetItemsProcessed(state.iterations() * 2 * form->size);
}

std::string nameOf(const char* what, int size, bool settled) {
  return std::string("switch/") + what + "_" + std::to_string(size) + "_rows" + (settled ? "" : "/unsettled");
}

// The ratios, from the real times the reporter kept.
void printRatios(const benchsupport::MedianReporter& reporter) {
  std::printf("\nSI -> US -> SI, until the form has settled (and, in brackets, without the settling):\n");
  double perRow[sizeof SIZES / sizeof SIZES[0]] = {};
  bool met = true;
  for (size_t i = 0; i < sizeof SIZES / sizeof SIZES[0]; ++i) {
    const int size = SIZES[i];
    double a = 0.0, b = 0.0, ua = 0.0, ub = 0.0;
    if (!reporter.nanoseconds(nameOf("setSchema", size, true), &a) ||
        !reporter.nanoseconds(nameOf("loop_setUnit_setIncrement", size, true), &b))
      return;
    const bool unsettled = reporter.nanoseconds(nameOf("setSchema", size, false), &ua) &&
                           reporter.nanoseconds(nameOf("loop_setUnit_setIncrement", size, false), &ub);
    perRow[i] = a / (2.0 * size);
    const double ratio = a / b;
    met = met && ratio <= 1.1;
    std::printf("%6d rows: switch %10.1f us, loop %10.1f us, ratio %.3f (goal at most 1.10: %s); %.2f us a row",
                size, a / 1e3, b / 1e3, ratio, ratio <= 1.1 ? "met" : "MISSED", perRow[i] / 1e3);
    if (unsettled) std::printf(" [switch %.1f us, loop %.1f us, ratio %.3f]", ua / 1e3, ub / 1e3, ua / ub);
    std::printf("\n");
  }
  const double growth = perRow[2] / perRow[1];
  std::printf("switch per row at 10,000 rows / at 1,000 rows: %.3f (goal at most 2: %s)\n", growth,
              growth <= 2.0 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!testsupport::startVirtualDisplay()) return 2;
  app = new FXApp("SwitchBench", "Mensuro");
  app->init(argc, argv);
  unitsInit();
  app->create();
  for (int size : SIZES) {
    Form* form = buildForm(size);
    if (!form) {
      std::fprintf(stderr, "a row could not be attached\n");
      return 1;
    }
    forms.push_back(form);
  }
  for (Form* form : forms) {
    for (bool settled : {true, false}) {
      benchmark::RegisterBenchmark(nameOf("setSchema", form->size, settled).c_str(),
                                   [form, settled](benchmark::State& s) { switchPasses(s, form, settled); })
          ->Unit(benchmark::kMicrosecond)
          ->UseRealTime();
      benchmark::RegisterBenchmark(nameOf("loop_setUnit_setIncrement", form->size, settled).c_str(),
                                   [form, settled](benchmark::State& s) { loopPasses(s, form, settled); })
          ->Unit(benchmark::kMicrosecond)
          ->UseRealTime();
    }
  }
  benchsupport::MedianReporter reporter(benchsupport::MedianReporter::Clock::REAL);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatios(reporter);
  for (Form* form : forms) {
    delete form->units;
    delete form;
  }
  delete app;
  testsupport::stopVirtualDisplay();
  return 0;
}
