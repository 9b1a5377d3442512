// SPDX-License-Identifier: MIT
// mensuro-units: the texts of the catalogue shared by the command line and
// the units reference.
#include "catalogue_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace tool {

// The shortest decimal text that reads back as value.
std::string shortest(double value) {
  // The shortest form of a double takes at most 24 characters (as in -2.2250738585072014e-308), so
  // the buffer cannot run out and r.ec is left unread.
  char buffer[64];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating NUL, so the end of the text has to come from r.ptr.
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
  // Only the first count entries are compared, which lets catalogueDimensions call this while it
  // is still filling d.
  for (int32_t i = 0; i < d.count; ++i)
    if (sameDimension(d.firstUnit[i], unit, true)) return i;
  return -1;
}

// Walks the unit rows upwards and keeps a row only when no earlier row shares its dimension.
// Entries therefore stand in order of their lowest unit row, the order that breaks ties when a
// text fits several dimensions.
Dimensions catalogueDimensions(bool defined) {
  Dimensions d;
  // Starts at 1, so unit 0 gets no entry.
  for (int32_t unit = 1; unit < (defined ? unitCount() : UNIT_COUNT); ++unit)
    if (dimensionOf(d, unit) < 0) d.firstUnit[d.count++] = unit;
  return d;
}

std::string siUnits(int32_t unit) {
  const std::string si = unitRecord(unit)->siExpression;
  const std::size_t slash = si.find('/');
  // A '*' counts only after the solidus: "kg/m*s^2" becomes "kg/(m*s^2)", while "kg*m/s^2" stays
  // as it is. The npos test must come first, since the later tests use slash as a position.
  if (slash == std::string::npos || si.find('*', slash) == std::string::npos || si[slash + 1] == '(') return si;
  return si.substr(0, slash + 1) + "(" + si.substr(slash + 1) + ")";
}

std::string quantityName(int32_t unit) {
  const DimensionVector& v = unitRecord(unit)->dimensions;
  for (int32_t q = 1; q < QUANTITY_COUNT; ++q)
    if (quantityTable[q].catalogue == 1 && quantityTable[q].dimensions == v) return quantityTable[q].name;
  // The dimensions the unit system names no quantity of, by their SI units.
  static const struct {
    // Matched as text against siUnits, so a key needs the same factor order and the same
    // parentheses; "kg/m*s^2" would never match.
    const char* si;
    const char* name;
  } names[] = {
      {"m", "length"},
      {"A", "electric current"},
      {"s^-1", "frequency and activity"},
      {"A*s", "electric charge"},
      {"A^2*s^4/(kg*m^2)", "capacitance"},
      {"m^2/s^2", "absorbed and equivalent dose"},
      {"kg*m^2/(A^2*s^2)", "inductance"},
      {"K", "temperature"},
      {"kg*m/s^2", "force"},
      {"kg*m^2/(A^2*s^3)", "electric resistance"},
      {"kg/(m*s)", "dynamic viscosity"},
      {"kg/(m*s^2)", "pressure"},
      {"A*s/kg", "exposure"},
      {"A^2*s^3/(kg*m^2)", "electric conductance"},
      {"m^2/s", "kinematic viscosity"},
      {"kg/(A*s^2)", "magnetic flux density"},
      {"kg", "mass"},
      {"kg*m^2/(A*s^3)", "electric potential"},
      {"kg*m^2/s^3", "power"},
      {"kg*m^2/(A*s^2)", "magnetic flux"},
      {"rad", "plane angle"},
      {"cd", "luminous intensity"},
      {"s", "time"},
      {"cd*sr/m^2", "illuminance"},
      {"cd/m^2", "luminance"},
      {"m/s^2", "acceleration"},
      {"cd*sr", "luminous flux"},
      {"mol", "amount of substance"},
      {"sr", "solid angle"},
  };
  const std::string si = siUnits(unit);
  for (const auto& n : names)
    if (si == n.si) return n.name;
  return "";
}

int32_t catalogueDimension(const Dimensions& d, const DimensionVector& v) {
  for (int32_t i = 0; i < d.count; ++i)
    if (unitRecord(d.firstUnit[i])->dimensions == v) return i;
  return -1;
}

std::string quantityName(const Dimensions& d, const DimensionVector& v) {
  // Any unit of the dimension would share its exponents, so the first one stands for it.
  const int32_t i = catalogueDimension(d, v);
  return i >= 0 ? quantityName(d.firstUnit[i]) : std::string();
}

std::string baseUnits(const DimensionVector& v) {
  // Runs parallel to slots. Mass is listed as "g" because the compound takes the unit g with the
  // prefix k; index 1 is the special case for that below.
  static const char* const bases[] = {"m", "g", "s", "A", "degK", "mol", "cd", "rad", "sr"};
  const DimensionSlot slots[] = {DIMENSION_LENGTH, DIMENSION_MASS, DIMENSION_TIME, DIMENSION_CURRENT,
                                 DIMENSION_TEMPERATURE, DIMENSION_AMOUNT, DIMENSION_LUMINOUS_INTENSITY,
                                 DIMENSION_PLANE_ANGLE, DIMENSION_SOLID_ANGLE};
  CompoundUnit c = compoundOf(0, 0);
  std::string plain;  // where the factors would be too many for one compound
  for (int i = 0; i < 9; ++i) {
    const int32_t exponent = v[slots[i]];
    if (exponent == 0) continue;
    const std::string symbol = i == 1 ? "kg" : bases[i];
    plain += (plain.empty() ? "" : "*") + symbol + (exponent != 1 ? "^" + std::to_string(exponent) : "");
    // Guards the fixed factors array and the exponent range. A factor left out here still goes
    // into plain, and the count below notices its absence.
    if (c.count < COMPOUND_FACTOR_LIMIT && exponent >= -COMPOUND_EXPONENT_LIMIT && exponent <= COMPOUND_EXPONENT_LIMIT)
      c.factors[c.count++] = UnitFactor{i == 1 ? prefixBySymbol("k") : 0, unitBySymbol(bases[i]), exponent};
  }
  if (plain.empty()) return "1";
  // Positive exponents first, as a compound keeps them.
  std::stable_partition(c.factors, c.factors + c.count, [](const UnitFactor& f) { return f.exponent > 0; });
  int32_t factors = 0;
  for (int i = 0; i < 9; ++i) factors += v[slots[i]] != 0 ? 1 : 0;
  // If a factor was left out, the compound would name another dimension, so the whole product is
  // returned with signed exponents, such as "m^-3*kg".
  return factors == c.count ? compoundText(c, UNITS_STYLE_ASCII) : plain;
}

std::string dimensionUnits(const Dimensions& d, const DimensionVector& v) {
  const int32_t i = catalogueDimension(d, v);
  return i >= 0 ? siUnits(d.firstUnit[i]) : baseUnits(v);
}

std::string dimensionTitle(int32_t unit) {
  std::string name = quantityName(unit);
  if (name.empty()) return siUnits(unit);
  // The cast matters because toupper is undefined for a negative char; name is not empty here, so
  // name[0] exists.
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name + " (" + siUnits(unit) + ")";
}

std::string compoundText(const CompoundUnit& c, int32_t style) {
  char text[COMPOUND_TEXT_SIZE];
  // A negative return means formatCompound refused, and text is then not read.
  return formatCompound(c, style, text, sizeof text) >= 0 ? text : "?";
}

}  // namespace tool
