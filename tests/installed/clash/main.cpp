// SPDX-License-Identifier: MIT
// A program with names of its own that Mensuro uses inside its libraries: a
// header units/units.h of its own, found first on the include path, and
// global variables and a function named as the unit system's internal
// storage and helpers. It builds, links (against the shared and against the
// static libraries) and runs: Mensuro's headers include each other by
// relative paths, and its internals are not in the global scope of what it
// exports or archives.
//
//   mensuro-clash     prints what it checked; status 0 when all is as expected
#include <cstdio>
#include <cstring>

#include "units/units.h"

#include <mensuro/units/units.h>
#include <mensuro/widgets/ParameterWidget.h>

// Named as the unit system's internal pattern tables, exact texts and their
// functions; the program's own.
int exactSlots[4] = {1, 2, 3, 4};
int exactTexts[4] = {5, 6, 7, 8};
int unitPatternTable[2] = {9, 10};
int prefixPatternTable[2] = {11, 12};
int prefixSpellingTable[2] = {13, 14};
int initialised = 15;
int exactTextCount() { return exactSlots[0] + 1; }
bool unitsInitialised() { return initialised == 15; }
void setExactTextLookup(bool used) { exactTexts[0] = used ? 5 : 0; }

int main() {
  bool ok = true;
  if (!unitsInit()) {
    std::puts("unitsInit failed");
    return 1;
  }

  // Mensuro's unit system, through its own header
  int32_t status = -1;
  const UnitSpec mm = parseUnits("mm", 0, &status);
  const UnitSpec in = parseUnits("in", 0, nullptr);
  const double inches = convertUnits(25.4, mm.prefix, mm.unit, in.prefix, in.unit, &status);
  std::printf("25.4 mm = %g in (status %d)\n", inches, static_cast<int>(status));
  ok = ok && inches == 1.0 && status == UNITS_OK;
  char text[40];
  formatUnits(mm.prefix, mm.unit, text, 0, false);
  ok = ok && std::strcmp(text, "mm") == 0;

  // A widget class's own code, without a display
  ok = ok && std::strcmp(UnitWidget::metaClass.getClassName(), "UnitWidget") == 0;
  ok = ok && ParameterWidget::metaClass.getClassName() != nullptr &&
       std::strcmp(ParameterWidget::metaClass.getClassName(), "ParameterWidget") == 0;

  // The program's own header and names, untouched by Mensuro's
  setExactTextLookup(true);
  std::printf("own unit: %s, own tables: %d %d, own functions: %d %d\n", consumer::metre.name, exactSlots[3],
              exactTexts[0], exactTextCount(), unitsInitialised() ? 1 : 0);
  ok = ok && consumer::metre.scale == 1.0 && exactSlots[3] == 4 && exactTexts[0] == 5 &&
       unitPatternTable[1] == 10 && prefixPatternTable[0] == 11 && prefixSpellingTable[1] == 14 &&
       initialised == 15 && exactTextCount() == 2 && unitsInitialised();

  std::puts(ok ? "clash: all as expected" : "clash: something is wrong");
  return ok ? 0 : 1;
}
