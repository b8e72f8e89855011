#!/usr/bin/env bash
# With a passed exam in the save, the certificate's share in the headless game writes the
# screen as a PNG and says where it is.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# A named player who has had today's login bonus, so no popup covers the header.
printf '{"player_data":{"type":"string","value":"50,0,0,0,テスト,%s"}}' "$(date +%Y/%m/%d)" >"$data/SaveFile.json"
shot="$data/ScreenShotSNSResult.png"
said="$data/said.txt"
{
  printf 'press Canvas/StartButton\npress PlayerCore/Header/RankButton\npress PopupRank/Panel/ShareButton\n'
  for _ in $(seq 300); do
    grep -q "画像を保存しました" "$said" 2>/dev/null && break
    sleep 0.1
  done
  echo quit
} | LEXIQUOR_DATA_DIR="$data" timeout 60 "$game" --headless >"$said" 2>&1
cat "$said"
grep -q "^pressed PopupRank/Panel/ShareButton$" "$said"
grep -q "\[Share\] 画像を保存しました: $shot$" "$said"
# The PNG's header: its signature, then 1080 x 1920 at 8 bits per channel, colour type 2 (RGB).
[ "$(od -An -tx1 -N8 "$shot" | tr -d ' \n')" = "89504e470d0a1a0a" ]
[ "$(od -An -tx1 -j16 -N10 "$shot" | tr -d ' \n')" = "00000438000007800802" ]
