// SPDX-License-Identifier: MIT
// Building a ParameterForm of 500 rows from a table and switching it SI ->
// US customary -> SI, beside the same rows built and switched by hand (an
// FXMatrix, each row given its limits, step, decimals and offered units, a
// map from row to key, a UnitSchemaSwitch), in the same run. Each pass
// builds the form, creates it, lets it lay out, switches it there and back
// with the layout settled after each switch, and deletes it. The rows are
// real widgets on an X server: the private Xvfb of the tests
// (tests/support), unless MENSURO_TEST_DISPLAY names another. Prints the
// ratio at the end; the goal is at most 1.2 times the hand-built form.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include <fx.h>

#include "VirtualDisplay.h"
#include "median_reporter.h"
#include "units/units.h"
#include "widgets/ParameterForm.h"
#include "widgets/UnitSchemaSwitch.h"

using namespace FX;

namespace {

constexpr int ROWS = 500;

// The kinds of row the form repeats.
const ParameterFormRow rowKinds[] = {
  // key   caption        unit    kind                       value  lo     hi      mode step  dec prec flags                         offered
  {"",     "Size",        "mm",   UNIT_KIND_SIZE,            250.0, 0.0,   5000.0, 0,   10.0, 0,  0,   0,                            nullptr},
  {"",     "Length",      "m",    UNIT_KIND_ANY,             12.5,  0.0,   0.0,    0,   0.5,  1,  0,   0,                            nullptr},
  {"",     "Distance",    "km",   UNIT_KIND_DISTANCE,        42.0,  0.0,   0.0,    0,   1.0,  -1, 0,   0,                            nullptr},
  {"",     "Pressure",    "kPa",  UNIT_KIND_ANY,             101.3, 50.0,  200.0,  1,   1.0,  3,  0,   0,                            nullptr},
  {"",     "Temperature", "degC", UNIT_KIND_ANY,             21.5,  -50.0, 150.0,  0,   1.0,  1,  0,   0,                            nullptr},
  {"",     "Flow",        "m^3/h",UNIT_KIND_ANY,             1800.0,0.0,   0.0,    0,   100.0,0,  0,   0,                            "m^3/h, L/s, cfm, gpm"},
  {"",     "Loss",        "Pa",   UNIT_KIND_SMALL_PRESSURE,  250.0, 0.0,   0.0,    0,   0.0,  1,  0,   ParameterForm::ROW_READONLY,  nullptr},
  {"",     "Count",       "",     -1,                        3.0,   1.0,   20.0,   0,   1.0,  -1, 0,   ParameterForm::ROW_INTEGER,   nullptr},
};
constexpr int KINDS = sizeof rowKinds / sizeof rowKinds[0];

struct Bench {
  FXApp* app = nullptr;
  FXMainWindow* window = nullptr;
  FXVerticalFrame* frame = nullptr;
  std::vector<std::string> keys;
  std::vector<ParameterFormRow> table;
};

Bench bench;

const UnitSchema* SI() { return builtinUnitSchema(UNIT_SCHEMA_SI); }
const UnitSchema* US() { return builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY); }

void setUp(int argc, char** argv) {
  bench.app = new FXApp("FormBench", "Mensuro");
  bench.app->init(argc, argv);
  unitsInit();
  bench.window = new FXMainWindow(bench.app, "Form benchmark", nullptr, nullptr, DECOR_ALL, 0, 0, 800, 600);
  FXScrollWindow* scroll = new FXScrollWindow(bench.window, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  bench.frame = new FXVerticalFrame(scroll, LAYOUT_FILL_X);
  for (int i = 0; i < ROWS; ++i) bench.keys.push_back("row" + std::to_string(i));
  for (int i = 0; i < ROWS; ++i) {
    ParameterFormRow row = rowKinds[i % KINDS];
    row.key = bench.keys[i].c_str();
    row.value += i % 7;
    bench.table.push_back(row);
  }
  bench.app->create();
  bench.window->show();
  bench.app->runWhileEvents();
}

// Lets the toolkit lay out and paint what is pending.
void settle() {
  bench.app->repaint();
  bench.app->runWhileEvents();
}

void formBenchmark(benchmark::State& state) {
  for (auto _ : state) {
    ParameterForm* form = new ParameterForm(bench.frame, bench.table.data(), ROWS, nullptr, 0, nullptr, 0, LAYOUT_FILL_X);
    form->create();
    settle();
    form->setSchema(US());
    settle();
    form->setSchema(SI());
    settle();
    delete form;
  }
  state.SetItemsProcessed(state.iterations() * ROWS);
}

// A program's own helper: the offered units of a row, from its texts.
std::vector<CompoundUnit> offeredOf(const FXchar* list, const CompoundUnit& unit) {
  std::vector<CompoundUnit> units;
  if (!list) return units;
  std::string text(list);
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find(',', begin);
    if (end == std::string::npos) end = text.size();
    int32_t status = UNITS_OK;
    const CompoundUnit read = parseCompound(text.substr(begin, end - begin).c_str(), &unit, &status);
    if (status == UNITS_OK) units.push_back(read);
    begin = end + 1;
  }
  return units;
}

// The same rows, switch and key map built by hand, as a program without
// ParameterForm writes them.
void handBenchmark(benchmark::State& state) {
  for (auto _ : state) {
    FXMatrix* matrix = new FXMatrix(bench.frame, 3, MATRIX_BY_COLUMNS | LAYOUT_FILL_X);
    UnitSchemaSwitch* units = new UnitSchemaSwitch;
    std::unordered_map<const void*, std::string> keyOf;
    for (const ParameterFormRow& r : bench.table) {
      int32_t status = UNITS_OK;
      CompoundUnit unit = compoundOf(0, 0);
      if (r.unit[0]) unit = parseCompound(r.unit, nullptr, &status);
      ParameterWidget* row = new ParameterWidget(unit, r.caption, matrix, 14, nullptr, 0,
                                                 TEXTFIELD_NORMAL | ((r.flags & ParameterForm::ROW_READONLY) ? TEXTFIELD_READONLY : 0));
      if (r.flags & ParameterForm::ROW_INTEGER) row->setInteger(TRUE);
      const std::vector<CompoundUnit> offered = offeredOf(r.offered, unit);
      if (!offered.empty()) row->setOfferedCompounds(offered.data(), (FXint)offered.size());
      if (r.lo != r.hi) row->setRange(r.lo, r.hi, unit);
      row->setRangeMode(r.rangeMode);
      if (r.step > 0) row->setIncrement(r.step, unit);
      if (r.decimals >= 0) row->setDecimals(r.decimals);
      row->setValue(r.value);
      if (r.kind >= 0) units->attach(row, r.kind);
      keyOf.emplace(row, r.key);
    }
    matrix->create();
    settle();
    units->setSchema(US());
    settle();
    units->setSchema(SI());
    settle();
    delete units;
    delete matrix;
  }
  state.SetItemsProcessed(state.iterations() * ROWS);
}

// form / hand, from the real times the reporter kept.
void printRatio(const benchsupport::MedianReporter& reporter) {
  double a = 0.0;
  double b = 0.0;
  if (!reporter.nanoseconds("form/ParameterForm_500_rows", &a) || !reporter.nanoseconds("form/by_hand_500_rows", &b))
    return;
  const double ratio = a / b;
  std::printf("\nbuild, SI -> US -> SI and delete over %d rows: ParameterForm %.1f ms, by hand %.1f ms, ratio %.3f (goal at most 1.20: %s)\n",
              ROWS, a / 1e6, b / 1e6, ratio, ratio <= 1.2 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!testsupport::startVirtualDisplay()) return 2;
  setUp(argc, argv);
  benchmark::RegisterBenchmark("form/ParameterForm_500_rows", formBenchmark)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("form/by_hand_500_rows", handBenchmark)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchsupport::MedianReporter reporter(benchsupport::MedianReporter::Clock::REAL);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatio(reporter);
  delete bench.app;
  testsupport::stopVirtualDisplay();
  return 0;
}
