#!/bin/sh
# SPDX-License-Identifier: MIT
# A shared library's ABI against the baseline kept in the tree (abi/), with
# abigail-tools: abidw writes the library's ABI (its exported functions and
# variables, with the types of its public headers, from the library's debug
# information), abidiff compares it with the baseline.
#
#   abi.sh write LIBRARY BASELINE HEADER-DIR...   writes BASELINE
#   abi.sh check LIBRARY BASELINE HEADER-DIR...   compares with BASELINE
#
# check fails on a change abidiff calls incompatible (its exit bit 8: a
# function or variable removed) and on every other change it reports (bit 4)
# beyond those abi/allowed-changes.supp allows (functions and variables
# added, the size of a catalogue table's array type) and the growth of the
# exported tables, checked below (a table whose array and symbol grew, its
# row type and name the same): abidiff counts a
# struct whose layout changed under a function's parameter as a change, not
# an incompatible one. Either passes when the library's SONAME is no longer
# the baseline's: an incompatible change goes with a new SONAME, and the
# baseline of the old one is then simply replaced (scripts/update-symbols).
# A library without debug information cannot be compared
# (exit 77, which CTest counts as skipped).
set -eu
mode=$1
library=$2
baseline=$3
shift 3
headers=
for dir in "$@"; do headers="$headers --headers-dir $dir"; done

soname() { readelf -dW "$1" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p'; }

if ! readelf -SW "$library" | grep -q '\.debug_info'; then
  echo "$library has no debug information: its ABI cannot be compared"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/mensuro-abi.XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2086
abidw --no-show-locs --no-corpus-path --type-id-style hash --drop-private-types $headers "$library" >"$work/current.abi"

case $mode in
  write)
    mkdir -p "$(dirname "$baseline")"
    # Without the build folder's path, which differs from build to build.
    sed "s/ comp-dir-path='[^']*'//" "$work/current.abi" >"$baseline"
    echo "$baseline: the ABI of $(soname "$library")"
    exit 0 ;;
  check) ;;
  *) echo "usage: abi.sh write|check LIBRARY BASELINE HEADER-DIR..." >&2; exit 2 ;;
esac

[ -f "$baseline" ] || { echo "no baseline $baseline: run scripts/update-symbols"; exit 1; }
old=$(sed -n "1s/.*soname='\([^']*\)'.*/\1/p" "$baseline")
new=$(soname "$library")
if [ "$old" != "$new" ]; then
  echo "$library is $new, the baseline $baseline is of $old: a new SONAME may change anything;"
  echo "scripts/update-symbols replaces the baseline with this library's ABI."
  exit 0
fi

suppressions=$(dirname "$baseline")/allowed-changes.supp
status=0
abidiff --suppressions "$suppressions" "$baseline" "$work/current.abi" >"$work/report" || status=$?
if [ $((status & 3)) -ne 0 ]; then
  cat "$work/report"
  echo "abidiff could not compare $library with $baseline (exit $status)"
  exit 1
fi
# What abidiff still reports, allowed when it is nothing but exported tables
# grown: a variable whose array type keeps its row type and name and gains
# rows, and whose symbol grows by as many rows of the same size (the
# suppressions let the array type's size change, nothing else; the rows
# test holds the rows themselves).
only_growth() {
  awk '
    /^Functions changes summary:/ { if ($4 != "0" || $6 != "0") bad = 1; next }
    /^Variables changes summary:/ { if ($4 != "0") bad = 1; next }
    /^[0-9]+ Changed variables?:$/ || /^$/ { next }
    /^  \[C\] / {
      if (match($0, /^  \[C\] .const [A-Za-z]+ [A-Za-z]+\[[0-9]+\]. was changed to .const [A-Za-z]+ [A-Za-z]+\[[0-9]+\].:$/) == 0) { bad = 1; next }
      line = $0; gsub(/[^A-Za-z0-9]+/, " ", line); split(line, w, " ")
      # w: C const Type name N was changed to const Type name M
      if (w[3] != w[10] || w[4] != w[11] || w[12] + 0 <= w[5] + 0) bad = 1
      rows = w[5] + 0; grown = w[12] + 0; tables++; next
    }
    # The same bytes a row before and after: the row type kept its size.
    /^    size of symbol changed from [0-9]+ to [0-9]+$/ {
      if (rows == 0 || $6 * grown != $8 * rows) bad = 1
      rows = 0; next
    }
    { bad = 1 }
    END { exit (bad || tables == 0) }
  ' "$1"
}

if [ $((status & 12)) -ne 0 ] && [ $((status & 8)) -eq 0 ] && only_growth "$work/report"; then
  echo "$library ($new) keeps the ABI of $baseline: its tables grew by appended rows (the rows test holds them)"
  exit 0
fi
if [ $((status & 12)) -ne 0 ]; then
  cat "$work/report"
  echo "$library ($new) changed its ABI against $baseline in a way a program built against it could notice."
  echo "Undo the change, or give the library a new SONAME and run scripts/update-symbols."
  exit 1
fi
echo "$library ($new) keeps the ABI of $baseline (additions aside; scripts/update-symbols records them)"
