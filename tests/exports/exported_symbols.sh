#!/bin/sh
# SPDX-License-Identifier: MIT
# Compares what a shared library exports (nm -D, demangled) with the symbols
# file the Debian package build checks it against: every name of the file
# exported, and nothing else. A difference is either a fault (an internal
# name leaked, a documented one missing) or a change of the interface that
# scripts/update-symbols must write into the file.
#
#   exported_symbols.sh LIBRARY SYMBOLS-FILE
set -eu
library=$1
symbols=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/mensuro-exports.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The linker's own markers are no part of an interface.
nm -D --defined-only "$library" | awk '{ print $3 }' |
  grep -v -x -e _edata -e _end -e __bss_start -e _init -e _fini |
  c++filt | LC_ALL=C sort -u >"$work/exported"
grep '^ ' "$symbols" | sed -e 's/^ *//' -e 's/ [^ ]*$//' -e 's/^(c++)"\(.*\)"$/\1/' -e 's/@Base$//' |
  LC_ALL=C sort -u >"$work/expected"

if ! cmp -s "$work/expected" "$work/exported"; then
  echo "$library exports other symbols than $symbols lists:"
  echo "(- listed but not exported, + exported but not listed)"
  diff -u "$work/expected" "$work/exported" | tail -n +3 | grep '^[-+]' || true
  echo "An internal name must not be exported; a change of the interface needs scripts/update-symbols."
  exit 1
fi
echo "$library exports exactly the $(wc -l <"$work/expected") symbols of $symbols"
