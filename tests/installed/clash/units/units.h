// SPDX-License-Identifier: MIT
// The consumer's own unit header, at the same relative path as Mensuro's
// and earlier on the include path: Mensuro's headers must not take it for
// theirs (it declares no UnitSpec, so they would not compile).
#ifndef CONSUMER_OWN_UNITS_H
#define CONSUMER_OWN_UNITS_H

namespace consumer {

// The consumer's own notion of a unit: a name and a scale.
struct Unit {
  const char* name;
  double scale;
};

constexpr Unit metre = {"metre", 1.0};

}  // namespace consumer

#endif
