// SPDX-License-Identifier: MIT
// Speed and heap use of the unit system, measured beside udunits2 on the same
// work: initialisation, recognition of a fixed mix of unit texts, conversion
// of a fixed list of value pairs, formatting, and the reading of quantities
// as typed into a value field.
//
// Each benchmark of a pair runs over its whole mix in one iteration, so the
// times per iteration of the two compare directly; the summary printed after
// the run gives their ratios. Every benchmark also reports "allocs/iter", the
// heap allocations one iteration makes (malloc, calloc, realloc and operator
// new, counted by allocation_count.cpp).
//
// With --defined as its first argument the program measures units a
// program defines instead, in a process of its own (units are defined
// before unitsInit, which a process runs once): unitsDefine of a text of
// 100 lines, then the recognition mix with those 100 units defined, beside
// ut_parse.
#include "units/defined_units.h"
#include "units/patterns.h"

#if MENSURO_COUNT_ALLOCATIONS
#include "allocation_count.h"
#include "median_reporter.h"
#endif

#include <benchmark/benchmark.h>
#include <pcre.h>
#include <udunits2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace mensuro::detail;  // the pattern tables and exact texts of units/patterns.h

namespace {

// Unit indices used by the mixes, by catalogue row.
constexpr int32_t HERTZ = 11;
constexpr int32_t PASCAL = 19;
constexpr int32_t GRAM = 57;
constexpr int32_t HOUR = 65;
constexpr int32_t INCH = 68;
constexpr int32_t LITER = 73;
constexpr int32_t LUX = 79;
constexpr int32_t METER = 81;
constexpr int32_t MINUTE = 87;
constexpr int32_t MM_HG = 88;
constexpr int32_t NAUTICAL_MILE = 91;
constexpr int32_t POUNDS_PER_SQUARE_INCH = 98;
constexpr int32_t RADIAN = 101;
constexpr int32_t SECOND = 105;
constexpr int32_t ANGULAR_DEGREE = 119;
constexpr int32_t DEGREE_CELSIUS = 120;
constexpr int32_t DEGREES_FAHRENHEIT = 121;
constexpr int32_t ATMOSPHERE = 34;
constexpr int32_t KELVIN = 13;
constexpr int32_t MICRON = 123;
constexpr int32_t ANGSTROM = 1;
constexpr int32_t INTERNATIONAL_TABLE_BTU = 4;
constexpr int32_t RAD_ABSORBED_DOSE = 102;

// Prefix indices.
constexpr int32_t NO_PREFIX = 0;
constexpr int32_t MEGA = 7;
constexpr int32_t KILO = 8;
constexpr int32_t CAP_KILO = 9;
constexpr int32_t MILLI = 15;
constexpr int32_t MICRO = 16;
constexpr int32_t FEMTO = 19;

// One text of the recognition mix, the unit whose dimension it must have (0:
// any), and the status the unit system gives it, checked once before the
// run so that the mix keeps covering what the comments say.
struct ParseCase {
  const char* text;
  int32_t requiredUnit;
  int32_t expectedStatus;
};

const ParseCase parseMix[] = {
  {"Ang", 0, UNITS_OK},                        // first row of the table
  {unitTable[UNIT_COUNT - 1].symbol, 0, UNITS_OK},  // last row
  {"m", 0, UNITS_OK},
  {"mm", METER, UNITS_OK},                     // prefixed, the prefix is also a unit
  {"km", 0, UNITS_OK},
  {"kPa", POUNDS_PER_SQUARE_INCH, UNITS_OK},
  {"MHz", 0, UNITS_OK},
  {"psi", POUNDS_PER_SQUARE_INCH, UNITS_OK},
  {"in", METER, UNITS_OK},
  {"ft", 0, UNITS_OK},
  {"lbf", 0, UNITS_OK},
  {"mol", 0, UNITS_OK},                        // its own symbol, though the liter "l" ends it
  {"h", SECOND, UNITS_OK},
  {"min", 0, UNITS_OK},                        // the minute, its own symbol before milli-inch
  {"min", SECOND, UNITS_OK},
  {"degF", 0, UNITS_OK},                       // its own symbol, though the farad ends it
  {"degF", DEGREE_CELSIUS, UNITS_OK},
  {"mmHg", POUNDS_PER_SQUARE_INCH, UNITS_OK},
  {"mmHg", 0, UNITS_OK},
  {"mnmi", METER, UNITS_BAD_PREFIX},           // the mile ends it first
  {"kg", METER, UNITS_NO_MATCH},               // a mass where a length is required
  {"kkm", 0, UNITS_BAD_PREFIX},
  {"xyz", 0, UNITS_NO_MATCH},
  {"  m  ", 0, UNITS_OK},                      // surrounding whitespace
  {"\tkm ", METER, UNITS_OK},
  {" degC", DEGREE_CELSIUS, UNITS_OK},
};
constexpr int PARSE_MIX_SIZE = sizeof parseMix / sizeof parseMix[0];

// One conversion of the conversion mix, in both systems' own terms. The last
// pair is a refusal in both: a mass cannot become a length.
struct ConversionCase {
  UnitSpec from;
  UnitSpec to;
  const char* udunitsFrom;
  const char* udunitsTo;
};

const ConversionCase conversionMix[] = {
  {{MILLI, METER}, {NO_PREFIX, INCH}, "mm", "in"},
  {{NO_PREFIX, POUNDS_PER_SQUARE_INCH}, {NO_PREFIX, ATMOSPHERE}, "psi", "atm"},
  {{NO_PREFIX, DEGREE_CELSIUS}, {NO_PREFIX, DEGREES_FAHRENHEIT}, "degC", "degF"},
  {{NO_PREFIX, DEGREES_FAHRENHEIT}, {NO_PREFIX, KELVIN}, "degF", "K"},
  {{NO_PREFIX, HOUR}, {NO_PREFIX, MINUTE}, "h", "min"},
  {{KILO, METER}, {MILLI, METER}, "km", "mm"},
  {{NO_PREFIX, NAUTICAL_MILE}, {NO_PREFIX, METER}, "nmi", "m"},
  {{NO_PREFIX, MM_HG}, {KILO, PASCAL}, "mmHg", "kPa"},
  {{NO_PREFIX, RADIAN}, {NO_PREFIX, ANGULAR_DEGREE}, "rad", "arc_degree"},
  {{MEGA, HERTZ}, {KILO, HERTZ}, "MHz", "kHz"},
  {{NO_PREFIX, GRAM}, {NO_PREFIX, METER}, "g", "m"},
};
constexpr int CONVERSION_MIX_SIZE = sizeof conversionMix / sizeof conversionMix[0];

// Prefixed units written out by the formatting benchmarks, among them the
// longest short form ("kraddose") and the longest long form
// ("femtoInternationalTableBtu"), each with the text that names the same unit
// to udunits2.
struct FormatCase {
  UnitSpec spec;
  const char* udunitsText;
};

const FormatCase formatMix[] = {
  {{MILLI, METER}, "mm"},
  {{NO_PREFIX, POUNDS_PER_SQUARE_INCH}, "psi"},
  {{KILO, PASCAL}, "kPa"},
  {{CAP_KILO, LUX}, "klx"},
  {{MICRO, LITER}, "uL"},
  {{NO_PREFIX, DEGREE_CELSIUS}, "degC"},
  {{NO_PREFIX, MICRON}, "micron"},
  {{NO_PREFIX, ANGSTROM}, "angstrom"},
  {{KILO, RAD_ABSORBED_DOSE}, "daGy"},
  {{FEMTO, INTERNATIONAL_TABLE_BTU}, "fBtu"},
};
constexpr int FORMAT_MIX_SIZE = sizeof formatMix / sizeof formatMix[0];

ut_system* udunitsSystem = nullptr;
ut_unit* udunitsFrom[CONVERSION_MIX_SIZE];
ut_unit* udunitsTo[CONVERSION_MIX_SIZE];
ut_unit* udunitsFormatUnits[FORMAT_MIX_SIZE];

// Allocations so far, and the allocations since before reported per
// iteration. A sanitized build keeps the sanitizer's allocator and counts
// nothing: there the counter is left out of the report.
std::uint64_t allocationsSoFar() {
#if MENSURO_COUNT_ALLOCATIONS
  return allocationCount();
#else
  return 0;
#endif
}

void reportAllocations(benchmark::State& state, std::uint64_t before, std::uint64_t excluded = 0) {
#if MENSURO_COUNT_ALLOCATIONS
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(allocationCount() - before - excluded), benchmark::Counter::kAvgIterations);
#else
  (void)state;
  (void)before;
  (void)excluded;
#endif
}

void releasePatterns() {
  for (UnitPattern& row : unitPatternTable) {
    if (row.suffixPattern) pcre_free(row.suffixPattern);
    if (row.wholePattern) pcre_free(row.wholePattern);
    row.suffixPattern = row.wholePattern = nullptr;
  }
  for (PrefixPattern& row : prefixPatternTable) {
    if (row.pattern) pcre_free(row.pattern);
    row.pattern = nullptr;
  }
}

// ---------------------------------------------------------------------------
// Initialisation

// Each iteration compiles every pattern afresh and enters the exact texts;
// the previous iteration's patterns are released outside the timed part
// (the program itself compiles them once and keeps them). The last set
// compiled stays in use.
void unitsInitBenchmark(benchmark::State& state) {
  const std::uint64_t before = allocationsSoFar();
  std::uint64_t releaseAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::uint64_t releaseStart = allocationsSoFar();
    releasePatterns();
    releaseAllocations += allocationsSoFar() - releaseStart;
    state.ResumeTiming();
    if (!unitsInit()) {
      state.SkipWithError("unitsInit failed to compile a pattern");
      break;
    }
  }
  reportAllocations(state, before, releaseAllocations);
}

void udunitsReadXmlBenchmark(benchmark::State& state) {
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    ut_system* system = ut_read_xml(nullptr);
    if (system == nullptr) {
      state.SkipWithError("ut_read_xml failed");
      break;
    }
    benchmark::DoNotOptimize(system);
    ut_free_system(system);
  }
  reportAllocations(state, before);
}

// ---------------------------------------------------------------------------
// Recognition

// The mix with the exact texts looked up first, as recognition runs, or
// with every text read through the patterns alone.
void parseUnitsBenchmark(benchmark::State& state, bool exactTexts) {
  setExactTextLookup(exactTexts);
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    for (const ParseCase& c : parseMix) {
      int32_t status;
      UnitSpec spec = parseUnits(c.text, c.requiredUnit, &status);
      benchmark::DoNotOptimize(spec);
      benchmark::DoNotOptimize(status);
    }
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * PARSE_MIX_SIZE);
  setExactTextLookup(true);
}

// The same texts through ut_parse; what it returns is freed, as a caller
// must. udunits2 has no required dimension: the texts are parsed as they are.
void udunitsParseBenchmark(benchmark::State& state) {
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    for (const ParseCase& c : parseMix) {
      ut_unit* unit = ut_parse(udunitsSystem, c.text, UT_ASCII);
      benchmark::DoNotOptimize(unit);
      ut_free(unit);
    }
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * PARSE_MIX_SIZE);
}

// Recognition of "km" with whitespace before it, after it or on both sides,
// each run of one length: Mensuro's parseUnits on the text as it is, and
// udunits2's ut_trim (its own way of taking whitespace off, which ut_parse
// refuses) followed by ut_parse of what is left.
enum class Side { LEADING, TRAILING, BOTH };

const char* sideName(Side side) {
  return side == Side::LEADING ? "leading" : side == Side::TRAILING ? "trailing" : "both";
}

constexpr std::size_t whitespaceLengths[] = {0, 10, 100, 1000, 10000, 100000, std::size_t{1} << 20};
constexpr Side whitespaceSides[] = {Side::LEADING, Side::TRAILING, Side::BOTH};

std::string whitespaceText(Side side, std::size_t length) {
  return std::string(side == Side::TRAILING ? 0 : length, ' ') + "km" +
         std::string(side == Side::LEADING ? 0 : length, ' ');
}

std::string whitespaceName(const char* system, Side side, std::size_t length) {
  return std::string(system) + "/whitespace_" + sideName(side) + "/" + std::to_string(length);
}

void parseWhitespaceBenchmark(benchmark::State& state, Side side, std::size_t length) {
  const std::string text = whitespaceText(side, length);
  int32_t status = -1;
  if (parseUnits(text.c_str(), 0, &status) != UnitSpec{KILO, METER} || status != UNITS_OK) {
    state.SkipWithError("parseUnits does not read the text as km");
    return;
  }
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    UnitSpec spec = parseUnits(text.c_str(), 0, &status);
    benchmark::DoNotOptimize(spec);
    benchmark::DoNotOptimize(status);
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
}

// ut_trim works in place: it moves the text without its whitespace to the
// front of the buffer and ends it there, and that buffer is what ut_parse
// reads (what ut_trim returns points past the text when there is whitespace
// on both sides, so it is not used). The three bytes it wrote ("km" and the
// NUL) are put back after each call, so that every call gets the same text.
void udunitsWhitespaceBenchmark(benchmark::State& state, Side side, std::size_t length) {
  const std::string pristine = whitespaceText(side, length);
  std::vector<char> work(pristine.c_str(), pristine.c_str() + pristine.size() + 1);
  const std::size_t written = std::min<std::size_t>(3, work.size());
  ut_trim(work.data(), UT_ASCII);
  ut_unit* check = ut_parse(udunitsSystem, work.data(), UT_ASCII);
  ut_unit* kilometre = ut_parse(udunitsSystem, "km", UT_ASCII);
  const bool same = check != nullptr && kilometre != nullptr && ut_compare(check, kilometre) == 0;
  ut_free(check);
  ut_free(kilometre);
  std::memcpy(work.data(), pristine.c_str(), written);
  if (!same) {
    state.SkipWithError("ut_trim and ut_parse do not read the text as km");
    return;
  }
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    ut_trim(work.data(), UT_ASCII);
    ut_unit* unit = ut_parse(udunitsSystem, work.data(), UT_ASCII);
    benchmark::DoNotOptimize(unit);
    ut_free(unit);
    std::memcpy(work.data(), pristine.c_str(), written);
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
}

// ---------------------------------------------------------------------------
// Conversion

void convertUnitsBenchmark(benchmark::State& state) {
  double value = 1.5;
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    for (const ConversionCase& c : conversionMix) {
      benchmark::DoNotOptimize(value);
      int32_t status;
      double converted = convertUnits(value, c.from.prefix, c.from.unit, c.to.prefix,
                                      c.to.unit, &status);
      benchmark::DoNotOptimize(converted);
      benchmark::DoNotOptimize(status);
    }
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * CONVERSION_MIX_SIZE);
}

// A converter built, applied and released per conversion: what a caller does
// who, like convertUnits, is handed two units each time.
void udunitsConvertBenchmark(benchmark::State& state) {
  double value = 1.5;
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    for (int i = 0; i < CONVERSION_MIX_SIZE; ++i) {
      cv_converter* converter = ut_get_converter(udunitsFrom[i], udunitsTo[i]);
      if (converter != nullptr) {
        benchmark::DoNotOptimize(value);
        double converted = cv_convert_double(converter, value);
        benchmark::DoNotOptimize(converted);
        cv_free(converter);
      }
    }
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * CONVERSION_MIX_SIZE);
}

// Converters built once before the loop: only applying them is timed.
void udunitsCachedConvertBenchmark(benchmark::State& state) {
  cv_converter* converters[CONVERSION_MIX_SIZE];
  for (int i = 0; i < CONVERSION_MIX_SIZE; ++i)
    converters[i] = ut_get_converter(udunitsFrom[i], udunitsTo[i]);
  double value = 1.5;
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    for (cv_converter* converter : converters) {
      if (converter != nullptr) {
        benchmark::DoNotOptimize(value);
        double converted = cv_convert_double(converter, value);
        benchmark::DoNotOptimize(converted);
      }
    }
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * CONVERSION_MIX_SIZE);
  for (cv_converter* converter : converters) cv_free(converter);
}

// ---------------------------------------------------------------------------
// Formatting: every unit of the mix in short and in long form.

void formatUnitsBenchmark(benchmark::State& state) {
  char buffer[64];
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    for (const FormatCase& c : formatMix) {
      formatUnits(c.spec.prefix, c.spec.unit, buffer, 0, false);
      benchmark::DoNotOptimize(buffer);
      formatUnits(c.spec.prefix, c.spec.unit, buffer, 0, true);
      benchmark::DoNotOptimize(buffer);
    }
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * FORMAT_MIX_SIZE * 2);
}

// ut_format of the same units, as symbols and as names.
void udunitsFormatBenchmark(benchmark::State& state) {
  char buffer[256];
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    for (ut_unit* unit : udunitsFormatUnits) {
      benchmark::DoNotOptimize(ut_format(unit, buffer, sizeof buffer, UT_ASCII));
      benchmark::DoNotOptimize(buffer);
      benchmark::DoNotOptimize(ut_format(unit, buffer, sizeof buffer, UT_ASCII | UT_NAMES));
      benchmark::DoNotOptimize(buffer);
    }
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * FORMAT_MIX_SIZE * 2);
}

// ---------------------------------------------------------------------------
// Quantities: parseQuantity on a text as typed, beside udunits2 parsing the
// same unit texts and converting the numbers to the target (ut_parse,
// ut_get_converter, cv_convert_double and the frees). udunits2 is handed the
// numbers; parseQuantity reads them from the text as well.

struct QuantityCase {
  const char* text;
  UnitSpec target;
  const char* udunitsTarget;
  const char* udunitsUnits[2];  // the unit texts of the quantity, null where there is none
  double values[2];
};

const QuantityCase quantityMix[] = {
  {"25.4 mm", {NO_PREFIX, INCH}, "in", {"mm", nullptr}, {25.4, 0}},
  {"5 ft 6 in", {NO_PREFIX, METER}, "m", {"ft", "in"}, {5, 6}},
  {"2mm + 3in", {NO_PREFIX, INCH}, "in", {"mm", "in"}, {2, 3}},
  {"(2 + 2/3) in", {MILLI, METER}, "mm", {"in", nullptr}, {2 + 2 / 3.0, 0}},
  {"-40 degC", {NO_PREFIX, DEGREES_FAHRENHEIT}, "degF", {"degC", nullptr}, {-40, 0}},
  {"1 inch", {MILLI, METER}, "mm", {"inch", nullptr}, {1, 0}},
};
constexpr int QUANTITY_MIX_SIZE = sizeof quantityMix / sizeof quantityMix[0];

std::string quantityName(const char* system, int index) {
  return std::string(system) + "/quantity/" + std::to_string(index);
}

void parseQuantityBenchmark(benchmark::State& state, int index) {
  const QuantityCase& c = quantityMix[index];
  int32_t status = -1;
  parseQuantity(c.text, c.target.prefix, c.target.unit, '.', &status);
  if (status != UNITS_OK) {
    state.SkipWithError("parseQuantity refuses the text");
    return;
  }
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    double value = parseQuantity(c.text, c.target.prefix, c.target.unit, '.', &status);
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(status);
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
}

// The target is parsed once, as a field knows its own unit.
void udunitsQuantityBenchmark(benchmark::State& state, int index) {
  const QuantityCase& c = quantityMix[index];
  ut_unit* target = ut_parse(udunitsSystem, c.udunitsTarget, UT_ASCII);
  bool known = target != nullptr;
  for (const char* text : c.udunitsUnits) {
    if (text == nullptr) continue;
    ut_unit* unit = ut_parse(udunitsSystem, text, UT_ASCII);
    known = known && unit != nullptr && ut_are_convertible(unit, target);
    ut_free(unit);
  }
  if (!known) {
    ut_free(target);
    state.SkipWithError("udunits2 cannot parse or convert a unit of the text");
    return;
  }
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    double sum = 0.0;
    for (int t = 0; t < 2 && c.udunitsUnits[t] != nullptr; ++t) {
      ut_unit* unit = ut_parse(udunitsSystem, c.udunitsUnits[t], UT_ASCII);
      cv_converter* converter = ut_get_converter(unit, target);
      benchmark::DoNotOptimize(c.values[t]);
      sum += cv_convert_double(converter, c.values[t]);
      cv_free(converter);
      ut_free(unit);
    }
    benchmark::DoNotOptimize(sum);
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
  ut_free(target);
}

// ---------------------------------------------------------------------------
// Compound units: both unit texts read and the value converted, on every
// call, with nothing kept across calls on either side. Mensuro:
// parseCompound of FROM with any dimension, of TO with FROM's, then
// convertCompound; udunits2: ut_parse of both, ut_get_converter,
// cv_convert_double and the frees.

struct CompoundCase {
  const char* from;
  const char* to;
  const char* udunitsFrom;
  const char* udunitsTo;
};

const CompoundCase compoundMix[] = {
  {"m/s", "km/h", "m/s", "km/h"},
  {"kg/m^3", "lb/ft^3", "kg/m^3", "lb/ft^3"},
  {"W/(m*K)", "Btu/(h*ft*degF)", "W/(m*K)", "Btu/(h*ft*degF)"},
  {"m^3/h", "ft^3/min", "m^3/h", "ft^3/min"},
  {"N*m", "lbf*ft", "N*m", "lbf*ft"},
  {"ft/min", "m/s", "ft/min", "m/s"},
  {"L/min", "m^3/s", "L/min", "m^3/s"},
};
constexpr int COMPOUND_MIX_SIZE = sizeof compoundMix / sizeof compoundMix[0];

std::string compoundName(const char* system, int index) {
  return std::string(system) + "/compound/" + std::to_string(index);
}

// Mensuro's conversion of 1 FROM into TO, UNITS_OK or the first refusal.
double mensuroCompound(const CompoundCase& c, double value, int32_t* status) {
  const CompoundUnit from = parseCompound(c.from, nullptr, status);
  if (*status != UNITS_OK) return 0.0;
  const CompoundUnit to = parseCompound(c.to, &from, status);
  if (*status != UNITS_OK) return 0.0;
  return convertCompound(value, from, to, status);
}

// udunits2's, false where it cannot read or convert the texts.
bool udunitsCompound(const CompoundCase& c, double value, double* result) {
  ut_unit* from = ut_parse(udunitsSystem, c.udunitsFrom, UT_ASCII);
  ut_unit* to = ut_parse(udunitsSystem, c.udunitsTo, UT_ASCII);
  cv_converter* converter = from && to ? ut_get_converter(from, to) : nullptr;
  if (converter) *result = cv_convert_double(converter, value);
  cv_free(converter);
  ut_free(from);
  ut_free(to);
  return converter != nullptr;
}

void compoundBenchmark(benchmark::State& state, int index) {
  const CompoundCase& c = compoundMix[index];
  int32_t status = -1;
  mensuroCompound(c, 1.0, &status);
  if (status != UNITS_OK) {
    state.SkipWithError("Mensuro refuses the texts");
    return;
  }
  double value = 1.0;
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    const CompoundUnit from = parseCompound(c.from, nullptr, &status);
    const CompoundUnit to = parseCompound(c.to, &from, &status);
    double result = convertCompound(value, from, to, &status);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(status);
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
}

void udunitsCompoundBenchmark(benchmark::State& state, int index) {
  const CompoundCase& c = compoundMix[index];
  double result = 0.0;
  if (!udunitsCompound(c, 1.0, &result)) {
    state.SkipWithError("udunits2 cannot parse or convert the texts");
    return;
  }
  double value = 1.0;
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    ut_unit* from = ut_parse(udunitsSystem, c.udunitsFrom, UT_ASCII);
    ut_unit* to = ut_parse(udunitsSystem, c.udunitsTo, UT_ASCII);
    cv_converter* converter = ut_get_converter(from, to);
    result = cv_convert_double(converter, value);
    benchmark::DoNotOptimize(result);
    cv_free(converter);
    ut_free(from);
    ut_free(to);
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
}

// Both sides give the same number for 1 FROM in TO, to 1e-9 relative (their
// factors come from different sources), so that the two do the same work.
void checkCompoundMix() {
  for (const CompoundCase& c : compoundMix) {
    int32_t status = -1;
    const double ours = mensuroCompound(c, 1.0, &status);
    double theirs = 0.0;
    const bool known = udunitsCompound(c, 1.0, &theirs);
    if (status != UNITS_OK || !known || std::abs(ours - theirs) > 1e-9 * std::abs(theirs))
      std::fprintf(stderr, "compound mix: 1 %s in %s is %.17g (status %d) here, %.17g in udunits2%s\n", c.from,
                   c.to, ours, status, theirs, known ? "" : " (refused)");
  }
}

// ---------------------------------------------------------------------------
// Set-up and the comparison printed after the run

// Parses every udunits2 text the benchmarks need; false, with a message, if
// one is missing from its database.
bool prepareUdunits() {
  ut_set_error_message_handler(ut_ignore);
  udunitsSystem = ut_read_xml(nullptr);
  if (udunitsSystem == nullptr) {
    std::fprintf(stderr, "udunits2: ut_read_xml(NULL) failed (status %d)\n", ut_get_status());
    return false;
  }
  bool ok = true;
  auto parse = [&ok](const char* text) {
    ut_unit* unit = ut_parse(udunitsSystem, text, UT_ASCII);
    if (unit == nullptr) {
      std::fprintf(stderr, "udunits2 does not know the unit '%s'\n", text);
      ok = false;
    }
    return unit;
  };
  for (int i = 0; i < CONVERSION_MIX_SIZE; ++i) {
    udunitsFrom[i] = parse(conversionMix[i].udunitsFrom);
    udunitsTo[i] = parse(conversionMix[i].udunitsTo);
  }
  for (int i = 0; i < FORMAT_MIX_SIZE; ++i) udunitsFormatUnits[i] = parse(formatMix[i].udunitsText);
  return ok;
}

// Checks the mixes once and says what they contain.
void describeMixes() {
  int ours[6] = {0, 0, 0, 0, 0, 0};
  int udunitsParsed = 0;
  for (const ParseCase& c : parseMix) {
    int32_t status = -1;
    const UnitSpec spec = parseUnits(c.text, c.requiredUnit, &status);
    if (status >= 0 && status < 6) ++ours[status];
    if (status != c.expectedStatus)
      std::fprintf(stderr, "note: parseUnits('%s', %d) gives (%d, %d) status %d, the mix expects %d\n",
                   c.text, c.requiredUnit, spec.prefix, spec.unit, status, c.expectedStatus);
    ut_unit* unit = ut_parse(udunitsSystem, c.text, UT_ASCII);
    if (unit != nullptr) ++udunitsParsed;
    ut_free(unit);
  }
  int convertible = 0;
  for (int i = 0; i < CONVERSION_MIX_SIZE; ++i)
    if (ut_are_convertible(udunitsFrom[i], udunitsTo[i])) ++convertible;
  std::printf("Recognition mix: %d texts; parseUnits: %d OK, %d bad prefix, %d no match; "
              "ut_parse: %d parsed, %d refused (it refuses surrounding whitespace)\n",
              PARSE_MIX_SIZE, ours[UNITS_OK], ours[UNITS_BAD_PREFIX], ours[UNITS_NO_MATCH],
              udunitsParsed, PARSE_MIX_SIZE - udunitsParsed);
  std::printf("Conversion mix: %d pairs, %d convertible; formatting mix: %d units, short and long\n\n",
              CONVERSION_MIX_SIZE, convertible, FORMAT_MIX_SIZE);
}

// Prints ours / theirs for one pair of benchmarks that both ran, from the
// CPU times the reporter kept.
void printRatio(const benchsupport::MedianReporter& reporter, const char* what, const std::string& ours,
                const std::string& theirs, double goal) {
  double a = 0.0;
  double b = 0.0;
  if (!reporter.nanoseconds(ours, &a) || !reporter.nanoseconds(theirs, &b)) return;
  std::printf("  %-40s %12.1f ns %12.1f ns   ratio %.3f", what, a, b, a / b);
  if (goal > 0) std::printf("  (goal at most %.2f: %s)", goal, a / b <= goal ? "met" : "MISSED");
  std::printf("\n");
}

// ---------------------------------------------------------------------------
// Units a program defines

constexpr int DEFINED_LINES = 100;

// 100 lengths of symbols no unit reads, qab to qez, each with a prefix
// where it is typed, spread over the last letters as a program's own
// symbols would be.
std::string definitionsText() {
  std::string text = "# 100 units of length\n";
  for (int i = 0; i < DEFINED_LINES; ++i) {
    const char a = static_cast<char>('a' + i / 26);
    const char b = static_cast<char>('a' + i % 26);
    text += std::string("q") + a + b + "   Quux" + static_cast<char>(a - 'a' + 'A') + b + "   = " +
            std::to_string(i + 1) + ".5 m\n";
  }
  return text;
}

// Each iteration defines the whole text; the units of the one before are
// taken out again first, outside the timed part.
void unitsDefineBenchmark(benchmark::State& state, const std::string& text) {
  std::uint64_t withdrawAllocations = 0;
  const std::uint64_t before = allocationsSoFar();
  for (auto _ : state) {
    state.PauseTiming();
    const std::uint64_t withdrawStart = allocationsSoFar();
    withdrawDefinedUnits(0);
    withdrawAllocations += allocationsSoFar() - withdrawStart;
    state.ResumeTiming();
    UnitsDefineError error;
    if (unitsDefine(text.c_str(), &error) != DEFINED_LINES) {
      state.SkipWithError(error.message);
      break;
    }
  }
  reportAllocations(state, before, withdrawAllocations);
  state.SetItemsProcessed(state.iterations() * DEFINED_LINES);
}

int runDefinedUnits(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::string text = definitionsText();
  benchsupport::MedianReporter reporter(benchsupport::MedianReporter::Clock::CPU);
  {
    // The first text defined compiles the catalogue's patterns, as a
    // program's first call does; the benchmark measures the calls after it.
    UnitsDefineError error;
    if (unitsDefine(text.c_str(), &error) != DEFINED_LINES) {
      std::fprintf(stderr, "unitsDefine: line %d, column %d: %s\n", error.line, error.column, error.message);
      return 1;
    }
  }
  benchmark::RegisterBenchmark("mensuro/unitsDefine_100", unitsDefineBenchmark, text);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::ClearRegisteredBenchmarks();

  withdrawDefinedUnits(0);
  if (unitsDefine(text.c_str(), nullptr) != DEFINED_LINES || !unitsInit() || !prepareUdunits()) return 1;
  for (const ParseCase& c : parseMix) {
    int32_t status;
    parseUnits(c.text, c.requiredUnit, &status);
    if (status != c.expectedStatus) {
      std::fprintf(stderr, "with 100 units defined, '%s' gives status %d, not %d\n", c.text, status,
                   c.expectedStatus);
      return 1;
    }
  }
  benchmark::RegisterBenchmark("mensuro/parseUnits_mix_100_defined", parseUnitsBenchmark, true);
  benchmark::RegisterBenchmark("mensuro/parseUnits_mix_100_defined_patterns", parseUnitsBenchmark, false);
  benchmark::RegisterBenchmark("udunits2/ut_parse_mix", udunitsParseBenchmark);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nUnits a program defines, CPU time per iteration:\n");
  double define = 0.0;
  if (reporter.nanoseconds("mensuro/unitsDefine_100", &define))
    std::printf("  %-40s %12.1f us  (goal under 1000 us: %s)\n", "unitsDefine, 100 lines", define / 1e3,
                define < 1e6 ? "met" : "MISSED");
  std::printf("  %-40s %15s %15s\n", "", "Mensuro", "udunits2");
  printRatio(reporter, "recognition, 100 units defined", "mensuro/parseUnits_mix_100_defined",
             "udunits2/ut_parse_mix", 0.06);
  printRatio(reporter, "the same, patterns alone", "mensuro/parseUnits_mix_100_defined_patterns",
             "udunits2/ut_parse_mix", 0);
  for (int i = 0; i < CONVERSION_MIX_SIZE; ++i) {
    ut_free(udunitsFrom[i]);
    ut_free(udunitsTo[i]);
  }
  for (ut_unit* unit : udunitsFormatUnits) ut_free(unit);
  ut_free_system(udunitsSystem);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--defined") == 0) {
    argv[1] = argv[0];
    return runDefinedUnits(argc - 1, argv + 1);
  }
  // Before unitsInit every text is refused; the benchmarks measure the
  // initialised system.
  if (!unitsInit()) {
    std::fprintf(stderr, "unitsInit failed to compile a pattern\n");
    return 1;
  }
  if (!prepareUdunits()) return 1;

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  benchmark::RegisterBenchmark("mensuro/unitsInit", unitsInitBenchmark);
  benchmark::RegisterBenchmark("udunits2/ut_read_xml", udunitsReadXmlBenchmark);
  benchmark::RegisterBenchmark("mensuro/parseUnits_mix", parseUnitsBenchmark, true);
  benchmark::RegisterBenchmark("mensuro/parseUnits_mix_patterns", parseUnitsBenchmark, false);
  benchmark::RegisterBenchmark("udunits2/ut_parse_mix", udunitsParseBenchmark);
  for (Side side : whitespaceSides) {
    for (std::size_t length : whitespaceLengths) {
      benchmark::RegisterBenchmark(whitespaceName("mensuro", side, length).c_str(), parseWhitespaceBenchmark, side,
                                   length);
      benchmark::RegisterBenchmark(whitespaceName("udunits2", side, length).c_str(), udunitsWhitespaceBenchmark,
                                   side, length);
    }
  }
  benchmark::RegisterBenchmark("mensuro/convertUnits_mix", convertUnitsBenchmark);
  benchmark::RegisterBenchmark("udunits2/convert_mix", udunitsConvertBenchmark);
  benchmark::RegisterBenchmark("udunits2/convert_cached_mix", udunitsCachedConvertBenchmark);
  benchmark::RegisterBenchmark("mensuro/formatUnits_mix", formatUnitsBenchmark);
  benchmark::RegisterBenchmark("udunits2/ut_format_mix", udunitsFormatBenchmark);
  for (int i = 0; i < QUANTITY_MIX_SIZE; ++i) {
    benchmark::RegisterBenchmark(quantityName("mensuro", i).c_str(), parseQuantityBenchmark, i);
    benchmark::RegisterBenchmark(quantityName("udunits2", i).c_str(), udunitsQuantityBenchmark, i);
  }

  for (int i = 0; i < COMPOUND_MIX_SIZE; ++i) {
    benchmark::RegisterBenchmark(compoundName("mensuro", i).c_str(), compoundBenchmark, i);
    benchmark::RegisterBenchmark(compoundName("udunits2", i).c_str(), udunitsCompoundBenchmark, i);
  }

  describeMixes();
  checkCompoundMix();
  benchsupport::MedianReporter reporter(benchsupport::MedianReporter::Clock::CPU);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nMensuro against udunits2, CPU time per iteration (one iteration = the whole mix):\n");
  std::printf("  %-40s %15s %15s\n", "", "Mensuro", "udunits2");
  printRatio(reporter, "initialisation", "mensuro/unitsInit", "udunits2/ut_read_xml", 0);
  printRatio(reporter, "recognition (parseUnits/ut_parse)", "mensuro/parseUnits_mix", "udunits2/ut_parse_mix",
             0.06);
  printRatio(reporter, "recognition, patterns alone", "mensuro/parseUnits_mix_patterns", "udunits2/ut_parse_mix",
             0);
  {
    double init = 0.0;
    if (reporter.nanoseconds("mensuro/unitsInit", &init))
      std::printf("  %-40s %12.3f ms  (goal at most 0.30 ms: %s)\n", "unitsInit", init / 1e6,
                  init <= 0.3e6 ? "met" : "MISSED");
  }
  printRatio(reporter, "conversion, converter per call", "mensuro/convertUnits_mix",
                      "udunits2/convert_mix", 0);
  printRatio(reporter, "conversion, converters cached", "mensuro/convertUnits_mix",
                      "udunits2/convert_cached_mix", 0);
  printRatio(reporter, "formatting", "mensuro/formatUnits_mix", "udunits2/ut_format_mix", 0);

  std::printf("\nRecognition of \"km\" with whitespace around it, CPU time per call (udunits2: ut_trim + ut_parse):\n");
  std::printf("  %-40s %15s %15s\n", "", "Mensuro", "udunits2");
  for (Side side : whitespaceSides) {
    for (std::size_t length : whitespaceLengths) {
      const std::string what = std::to_string(length) + " characters, " + sideName(side);
      printRatio(reporter, what.c_str(), whitespaceName("mensuro", side, length), whitespaceName("udunits2", side, length),
                          1.0);
    }
  }

  for (int i = 0; i < CONVERSION_MIX_SIZE; ++i) {
    ut_free(udunitsFrom[i]);
    ut_free(udunitsTo[i]);
  }
  for (ut_unit* unit : udunitsFormatUnits) ut_free(unit);
  ut_free_system(udunitsSystem);

  std::printf("\nQuantities as typed, CPU time per text (Mensuro: parseQuantity; udunits2: ut_parse,\n"
              "ut_get_converter, cv_convert_double and the frees for each unit text):\n");
  std::printf("  %-40s %15s %15s\n", "", "Mensuro", "udunits2");
  for (int i = 0; i < QUANTITY_MIX_SIZE; ++i) {
    char buffer[96];
    char target[32];
    formatUnits(quantityMix[i].target.prefix, quantityMix[i].target.unit, target, 0, false);
    std::snprintf(buffer, sizeof buffer, "\"%s\" into %s", quantityMix[i].text, target);
    printRatio(reporter, buffer, quantityName("mensuro", i), quantityName("udunits2", i), 0.2);
  }

  std::printf("\nCompound units, both texts read and the value converted on every call, CPU time per pair\n"
              "(Mensuro: parseCompound twice and convertCompound; udunits2: ut_parse twice,\n"
              "ut_get_converter, cv_convert_double and the frees):\n");
  std::printf("  %-40s %15s %15s\n", "", "Mensuro", "udunits2");
  for (int i = 0; i < COMPOUND_MIX_SIZE; ++i) {
    const std::string what = std::string(compoundMix[i].from) + " -> " + compoundMix[i].to;
    printRatio(reporter, what.c_str(), compoundName("mensuro", i), compoundName("udunits2", i), 0.2);
  }
  benchmark::Shutdown();
  return 0;
}
