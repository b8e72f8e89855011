#!/usr/bin/env bash
# Builds each probe of tests/layers/ (a file built against one layer alone) and checks that a
# "builds:" probe builds and a "fails:" probe fails on its last include alone.
# Usage: check_layers.sh BUILD_DIR SOURCE_DIR builds:PROBE|fails:PROBE...
set -uo pipefail
build="$1"
source="$2"
shift 2
faults=0
for entry in "$@"; do
  expect="${entry%%:*}"
  probe="${entry#*:}"
  file="$source/tests/layers/$probe.cpp"
  header="$(grep -oE '^#include "[^"]+"' "$file" | tail -n 1 | sed -E 's/#include "(.*)"/\1/')"
  if [ ! -f "$source/src/$header" ]; then
    echo "$probe: $header is not a header of the game"; faults=$((faults + 1)); continue
  fi
  output="$(cmake --build "$build" --target "layer_probe_$probe" 2>&1)"
  built=$?
  if [ "$expect" = builds ]; then
    if [ $built -ne 0 ]; then
      echo "$probe: did not build:"; echo "$output"; faults=$((faults + 1))
    fi
  elif [ $built -eq 0 ]; then
    echo "$probe: built, but its layer must never see $header"; faults=$((faults + 1))
  elif ! grep -q "$header: No such file" <<<"$output"; then
    echo "$probe: failed for another reason than $header:"; echo "$output"; faults=$((faults + 1))
  fi
done
if [ $faults -ne 0 ]; then
  echo "$faults of $# probes wrong"; exit 1
fi
echo "layers hold: $# probes as expected"
