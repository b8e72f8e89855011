#!/usr/bin/env bash
# Fails when a library needs a symbol of the engine layer or of SDL: lists each one it leaves
# undefined in the namespaces engine, ui, audio, anim or assets, or named SDL_*.
# Usage: check_no_engine_symbols.sh LIBRARY
set -euo pipefail
library="$1"
symbols="$(nm -C --undefined-only "$library")"
if [ -z "$symbols" ]; then
  echo "$library: nm listed no undefined symbols, so it cannot be checked"; exit 1
fi
found="$(grep -E '^ +U ((engine|ui|audio|anim|assets)::|SDL_)' <<<"$symbols" | sort -u || true)"
if [ -n "$found" ]; then
  echo "$library needs the engine or SDL:"; echo "$found"; exit 1
fi
echo "$(basename "$library"): no engine or SDL symbol needed"
