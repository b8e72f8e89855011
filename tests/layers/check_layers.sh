#!/usr/bin/env bash
# A file of the frame layer may include the core below it, and fails to build when it includes
# the player layer above it.
set -uo pipefail
build="$1"
if ! cmake --build "$build" --target layer_probe_reaches_down >/dev/null 2>&1; then
  echo "an include of a lower layer did not build"; exit 1
fi
output="$(cmake --build "$build" --target layer_probe_reaches_up 2>&1)"
if [ $? -eq 0 ]; then
  echo "an include of a higher layer built"; exit 1
fi
if ! grep -q "player/player_core.h: No such file" <<<"$output"; then
  echo "the higher layer's include failed for another reason:"; echo "$output"; exit 1
fi
echo "layers hold: frame sees core, not player"
