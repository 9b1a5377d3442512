// SPDX-License-Identifier: MIT
// mensuro-units: the texts of the catalogue shared by the command line and
// the units reference.
#include "catalogue_text.h"

#include <charconv>
#include <cstring>
#include <system_error>

namespace tool {

// The shortest decimal text that reads back as value.
std::string shortest(double value) {
  char buffer[64];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

std::string longName(UnitSpec spec) {
  char buffer[UNITS_LONG_FORM_SIZE];
  formatUnits(spec.prefix, spec.unit, buffer, 0, sizeof buffer, true);
  return buffer;
}

std::string shortName(UnitSpec spec) {
  char buffer[UNITS_SHORT_FORM_SIZE];
  formatUnits(spec.prefix, spec.unit, buffer, 0, sizeof buffer, false);
  return buffer;
}

// ---------------------------------------------------------------------------
// Dimensions, in catalogue order

int32_t dimensionOf(const Dimensions& d, int32_t unit) {
  for (int32_t i = 0; i < d.count; ++i)
    if (sameDimension(d.firstUnit[i], unit, true)) return i;
  return -1;
}

Dimensions catalogueDimensions() {
  Dimensions d;
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit)
    if (dimensionOf(d, unit) < 0) d.firstUnit[d.count++] = unit;
  return d;
}

const char* quantityName(const char* siExpression) {
  static const struct {
    const char* si;
    const char* name;
  } names[] = {
      {"m", "Length"},
      {"A", "Electric current"},
      {"s^-1", "Frequency and activity"},
      {"kg*m^2/s^2", "Energy"},
      {"A*s", "Electric charge"},
      {"A^2*s^4/kg*m^2", "Capacitance"},
      {"m^2/s^2", "Absorbed and equivalent dose"},
      {"kg*m^2/A^2*s^2", "Inductance"},
      {"K", "Temperature"},
      {"m/s", "Speed"},
      {"kg*m/s^2", "Force"},
      {"kg*m^2/A^2*s^3", "Electric resistance"},
      {"m^3", "Volume"},
      {"kg/m*s", "Dynamic viscosity"},
      {"kg/m*s^2", "Pressure"},
      {"A*s/kg", "Exposure"},
      {"A^2*s^3/kg*m^2", "Electric conductance"},
      {"m^2/s", "Kinematic viscosity"},
      {"kg/A*s^2", "Magnetic flux density"},
      {"kg", "Mass"},
      {"kg*m^2/A*s^3", "Electric potential"},
      {"kg*m^2/s^3", "Power"},
      {"kg*m^2/A*s^2", "Magnetic flux"},
      {"m^2", "Area"},
      {"rad", "Plane angle"},
      {"cd", "Luminous intensity"},
      {"s", "Time"},
      {"cd*sr/m^2", "Illuminance"},
      {"cd/m^2", "Luminance"},
      {"m/s^2", "Acceleration"},
      {"cd*sr", "Luminous flux"},
      {"mol", "Amount of substance"},
      {"sr", "Solid angle"},
  };
  for (const auto& n : names)
    if (std::strcmp(n.si, siExpression) == 0) return n.name;
  return nullptr;
}

std::string dimensionTitle(int32_t firstUnit) {
  const char* si = unitTable[firstUnit].siExpression;
  const char* name = quantityName(si);
  return name ? std::string(name) + " (" + si + ")" : std::string(si);
}

std::string compoundText(const CompoundUnit& c, int32_t style) {
  char text[COMPOUND_TEXT_SIZE];
  return formatCompound(c, style, text, sizeof text) >= 0 ? text : "?";
}

}  // namespace tool
