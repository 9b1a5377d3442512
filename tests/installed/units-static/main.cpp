// SPDX-License-Identifier: MIT
// A program of the unit system alone, linked with the static library through
// `pkg-config --cflags --libs mensuro-units-static`: it reads unit texts and
// a quantity (recognition goes through PCRE, which the static library needs
// from the program's link) and converts.
//
//   mensuro-units-static     prints what it checked; status 0 when all is as expected
#include <cstdio>

#include <mensuro/units/units.h>

int main() {
  if (!unitsInit()) {
    std::puts("unitsInit failed");
    return 1;
  }
  bool ok = true;
  int32_t status = -1;
  const UnitSpec mm = parseUnits("mm", 0, &status);
  ok = ok && status == UNITS_OK;
  const UnitSpec in = parseUnits("in", mm.unit, &status);
  ok = ok && status == UNITS_OK;
  const double inches = convertUnits(25.4, mm.prefix, mm.unit, in.prefix, in.unit, &status);
  std::printf("25.4 mm = %.17g in (status %d)\n", inches, static_cast<int>(status));
  ok = ok && status == UNITS_OK && inches == 1.0;
  const double metres = parseQuantity("5 ft 6 in", 0, unitBySymbol("m"), '.', &status);
  std::printf("5 ft 6 in = %.17g m (status %d)\n", metres, static_cast<int>(status));
  ok = ok && status == UNITS_OK && metres == 1.6764000000000001;
  return ok ? 0 : 1;
}
