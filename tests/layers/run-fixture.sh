#!/usr/bin/env bash
# Runs scripts/check-layers.sh on one fixture tree here and compares its exit status and
# output with the fixture's expected.txt. A fixture may bring its own ARCHITECTURE.md;
# otherwise the repository's layer list is the one checked against.
set -uo pipefail
cd "$(dirname "$0")/../.."
fixture="tests/layers/$1"
doc="$fixture/ARCHITECTURE.md"
[ -f "$doc" ] || doc=docs/ARCHITECTURE.md
output="$(scripts/check-layers.sh --doc "$doc" --src "$fixture/src" 2>&1)"
actual="$(printf 'exit %s\n%s' "$?" "$output")"
if [ "$actual" != "$(cat "$fixture/expected.txt")" ]; then
  diff -u "$fixture/expected.txt" <(printf '%s\n' "$actual")
  exit 1
fi
printf '%s\n' "$actual"
