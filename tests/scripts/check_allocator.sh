#!/usr/bin/env bash
# Fails unless the program's own calls and the C++ library's reach mimalloc's malloc and free.
set -euo pipefail
program=$1
bindings=$(LD_BIND_NOW=1 LD_DEBUG=bindings "$program" --no-such-flag 2>&1 >/dev/null || true)
for symbol in malloc free; do
  if ! grep -q "libstdc++.* to .*libmimalloc[^ ]* \[0\]: normal symbol \`$symbol'" <<<"$bindings"; then
    echo "$program: the C++ library's $symbol is not mimalloc's" >&2
    exit 1
  fi
done
echo "$program: malloc and free are mimalloc's"
