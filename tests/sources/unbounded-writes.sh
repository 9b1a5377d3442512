#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails, naming each place, when a C or C++ source of the project writes a
# string without a bound: sprintf, vsprintf, strcpy, strcat, stpcpy or gets.
# snprintf with the buffer's size (or a copy of known length) is the form to
# use. Run by CTest on the source tree given as the argument.
set -eu
root=${1:?usage: unbounded-writes.sh SOURCE_DIR}
found=$(find "$root/units" "$root/widgets" "$root/app" "$root/tools" "$root/tests" "$root/bench" \
  "$root/fuzz" "$root/examples" -type f \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.h' \) \
  -exec grep -nHE '(^|[^A-Za-z0-9_])(v?sprintf|strcpy|strcat|stpcpy|gets)[[:space:]]*\(' {} + || true)
if [ -n "$found" ]; then
  echo "unbounded string writes (use snprintf with the size):"
  echo "$found"
  exit 1
fi
echo "no unbounded string writes"
