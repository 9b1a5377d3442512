#!/bin/sh
# SPDX-License-Identifier: MIT
# The static library defines no strong global name of its own beyond the
# interface its symbols file lists and the project's namespace mensuro::, so
# that a program linking it statically keeps every other name for itself
# (its own unitPatternTable, say). Weak and unique definitions (inline
# functions and variables, templates, vtables) merge with a program's and
# cannot clash.
#
#   archive_globals.sh ARCHIVE SYMBOLS-FILE
set -eu
archive=$1
symbols=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/mensuro-archive.XXXXXX")
trap 'rm -rf "$work"' EXIT

grep '^ ' "$symbols" | sed -e 's/^ *//' -e 's/ [^ ]*$//' -e 's/^(c++)"\(.*\)"$/\1/' -e 's/@Base$//' |
  LC_ALL=C sort -u >"$work/interface"
nm -g --defined-only "$archive" | awk 'NF == 3 && $2 ~ /^[TDBRG]$/ { print $3 }' | c++filt |
  grep -v '^mensuro::' | LC_ALL=C sort -u >"$work/globals"
extra=$(LC_ALL=C comm -13 "$work/interface" "$work/globals")
if [ -n "$extra" ]; then
  echo "$archive defines global names outside its interface and the namespace mensuro:"
  echo "$extra"
  echo "Give them internal linkage (an anonymous namespace) or put them into mensuro::detail."
  exit 1
fi
echo "$archive defines no global name beyond its interface ($(wc -l <"$work/globals") strong globals)"
