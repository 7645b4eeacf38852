#!/usr/bin/env bash
# A tool prints the same bytes on both systems: casecheck's report and one case's deductions
# from the cross build equal the native build's, byte for byte (no CR before a newline, the
# Chinese names as UTF-8).
#   casecheck_across_systems.sh CROSS_CASECHECK NATIVE_CASECHECK SOURCE_DIR
set -euo pipefail
cross="$1"; native="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# The data root by the same relative name, since the report names it.
cd "$3"
for args in "" "--trace=1"; do
  # shellcheck disable=SC2086
  for build in cross native; do "${!build}" $args assets > "$dir/$build.out"; done
  cmp "$dir/native.out" "$dir/cross.out" || {
    diff "$dir/native.out" "$dir/cross.out" | cat -A | head -n 10
    echo "casecheck $args printed other bytes in the cross build"
    exit 1
  }
done
echo "casecheck prints the same bytes in both builds"
