#!/bin/sh
# SPDX-License-Identifier: MIT
# The shared library reads its own exported tables, never a program's copy
# of them: no dynamic relocation of the library names one of the variables
# it defines. A program linked against an older version of the library holds
# a copy of such a table with that version's rows (a copy relocation), so a
# library that read the copy would read past it after rows were appended.
#
#   own_tables.sh LIBRARY
set -eu
library=$1
variables=$(nm -D --defined-only "$library" | awk '$2 ~ /^[RDBV]$/ { print $3 }')
[ -n "$variables" ] || { echo "$library exports no variable"; exit 0; }
found=$(readelf -rW "$library" | awk 'NF >= 5 { print $5 }' | grep -x -F "$variables" | sort -u || true)
if [ -n "$found" ]; then
  echo "$library reads these variables of its own through relocations that a program's copy would take:"
  echo "$found"
  echo "Link it with -Bsymbolic (units/CMakeLists.txt)."
  exit 1
fi
echo "$library binds its own variables: $(echo "$variables" | tr '\n' ' ')"
