// SPDX-License-Identifier: MIT
// After unitsInit, recognition, conversion, formatting and the reading of
// quantities allocate nothing, with the exact texts looked up first and
// with every text read through the patterns alike.
// The C allocator is wrapped for this program alone (operator new and the
// regular-expression library both go through it) and counts the calls made
// while a check is running. Not built with the sanitizers, which bring an
// allocator of their own.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "units/patterns.h"

using namespace mensuro::detail;  // setExactTextLookup of units/patterns.h

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

extern "C" {
void* malloc(std::size_t size) {
  if (counting) ++allocations;
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  if (counting) ++allocations;
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) {
  if (counting) ++allocations;
  return __libc_realloc(pointer, size);
}
void free(void* pointer) { __libc_free(pointer); }
}

namespace {

template <typename F>
long allocationsDuring(F&& f) {
  allocations = 0;
  counting = true;
  f();
  counting = false;
  return allocations;
}

// Compiling the patterns allocates, inside the regular-expression library:
// counting it shows that the library's allocations reach the counter.
long initAllocations() {
  static const long count = allocationsDuring([] { EXPECT_TRUE(unitsInit()); });
  return count;
}

TEST(Allocation, CounterSeesTheLibrarysAllocations) {
  EXPECT_GE(initAllocations(), 2 * (UNIT_COUNT - 1) + (PREFIX_COUNT - 1));
}

TEST(Allocation, NoneAfterInit) {
  initAllocations();
  // Built before counting starts: the texts themselves live on the heap.
  const std::string longText = std::string(600, ' ') + "km" + std::string(2000, ' ');
  const std::string mebibyte = std::string(1 << 20, ' ') + "km" + std::string(1 << 20, ' ');
  const std::string tooLong = std::string(3 << 20, ' ') + "km";
  const std::string runInside = "m" + std::string(1200, ' ') + "km";
  const char* const texts[] = {"mm", " km ", "degF", "mmHg", "min", "nmi", "kkm", "xyz", "", "kPa",
                               "ozfl", "\xC2\xB5m", " \xCE\xBCPa ", longText.c_str(), mebibyte.c_str(),
                               tooLong.c_str(), runInside.c_str(), "inch", "kilometres", "\xC2\xB0" "C", "k\xCE\xA9", "hours"};
  const std::string digits = "0." + std::string(1 << 20, '3') + "e-5 m";
  const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
  const char* const quantities[] = {"25.4 mm", "5 ft 6 in", "2mm + 3in", "(2 + 2/3) in", "-40 degC",
                                    "2,5 cm", "1e999", "1 / 0", "2 kg", "xyz", "1e", "",
                                    digits.c_str(), deep.c_str(), mebibyte.c_str()};
  const std::string manyFactors = [] {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "m*";
    return text + "m";
  }();
  const char* const compounds[] = {"m/s", "W/(m\xC2\xB7K)", "kg.m2.s-3", "inH2O/(100 ft)", "kWh", "%",
                                   "\xCE\x94\xC2\xB0" "C", "W/m K", "m^10", "xyz/s", "ct/min",
                                   "cd*fc*ft*kph*min*mph*pc*ph*pt*yd", longText.c_str(), manyFactors.c_str()};
  for (bool lookup : {true, false}) {
    SCOPED_TRACE(lookup ? "exact texts first" : "patterns alone");
    volatile double sink = 0;
    const long count = allocationsDuring([&] {
      setExactTextLookup(lookup);
      for (int32_t required : {0, 81, 98, 120}) {
        for (const char* text : texts) {
          int32_t status;
          UnitSpec spec = parseUnits(text, required, &status);
          if (status == UNITS_OK) {
            char buffer[40];
            formatUnits(spec.prefix, spec.unit, buffer, 0, false);
            formatUnits(spec.prefix, spec.unit, buffer, 0, true);
            sink = sink + convertUnits(25.4, 15, 81, spec.prefix, spec.unit, &status);
          }
        }
      }
      for (const char* text : quantities)
        for (int32_t target : {81, 120})
          sink = sink + parseQuantity(text, 0, target, ',', nullptr) + parseQuantity(text, 15, target, '.', nullptr);
      int32_t status;
      sink = sink + convertQuantity(1e-310, 0, 81, 0, 81, &status) + convertQuantity(2.0, 0, 68, 15, 81, &status);
      sink = sink + convertUnits(1.0, 0, 120, 0, 121, &status);
      sink = sink + convertUnits(1.0, 0, 0, 23, 121, &status);
      const CompoundUnit dimensionless = compoundOf(0, 0);
      for (const char* text : compounds) {
        for (const CompoundUnit* required : {static_cast<const CompoundUnit*>(nullptr), &dimensionless}) {
          const CompoundUnit c = parseCompound(text, required, &status);
          char buffer[COMPOUND_TEXT_SIZE];
          for (int32_t style = 0; style < 4; ++style) sink = sink + formatCompound(c, style, buffer, sizeof buffer);
        }
      }
      // The display names and the common compounds.
      for (const CommonCompound& row : commonCompoundTable) {
        char name[UNIT_NAME_SIZE];
        sink = sink + formatUnitName(row.unit, name, sizeof name) + quantityOf(row.unit);
        sink = sink + sameUnitValue(row.unit, compoundOf(0, 72)) + unitByDisplayName(row.name);
      }
    });
    EXPECT_EQ(count, 0);
  }
  setExactTextLookup(true);
}

}  // namespace
