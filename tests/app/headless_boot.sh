#!/usr/bin/env bash
# Boots the game headless, taps through from Start to Home, and quits.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
output="$( { sleep 2; echo "press Canvas/StartButton"; sleep 3; echo show; echo quit; } |
           LEXIQUOR_DATA_DIR="$data" timeout 30 "$game" --headless 2>/dev/null )"
echo "$output"
grep -q "pressed Canvas/StartButton" <<<"$output"
grep -q "^\[Home\]" <<<"$output"
grep -q "Lexiquor ended." <<<"$output"
