#!/usr/bin/env bash
# Pipes the README's headless example into the game at once: the commands wait for the game,
# the tap reaches Home and the game ends.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
output="$(printf 'press Canvas/StartButton\nshow\nquit\n' |
          LEXIQUOR_DATA_DIR="$data" timeout 30 "$game" --headless 2>/dev/null)"
echo "$output"
grep -q "^pressed Canvas/StartButton$" <<<"$output"
grep -q "^\[Home\]$" <<<"$output"
grep -q "^Lexiquor ended.$" <<<"$output"
