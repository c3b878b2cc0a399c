#!/usr/bin/env bash
# Opens the K-line data helper for a "person" in a real window and plays real
# X input with xdotool: a click in the symbol box, a typed code, Tab (which
# opens the symbol search: Return picks its single match), a frequency picked
# with the keyboard, and Return for OK. What the host receives must follow.
# Usage: khelper-real-input.sh SHEETPORT   (on a display, e.g. under xvfb-run)
set -euo pipefail
sheetport=$1
command -v xdotool >/dev/null || { echo "xdotool is not installed: skipped"; exit 0; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT

SHEETPORT_LANG=zh_TW "$sheetport" khelper --json >"$out" 2>&1 &
pid=$!

helper=$(xdotool search --sync --onlyvisible --name "K線資料" | head -1)
xdotool windowfocus --sync "$helper"
xdotool mousemove --sync --window "$helper" 150 30 click 1
xdotool type "2330"
xdotool key Tab
search=$(xdotool search --sync --onlyvisible --name "商品搜尋" | head -1)
xdotool windowfocus --sync "$search" key Return
xdotool windowfocus --sync "$helper" key Tab Home Return

wait "$pid"
cat "$out"
grep -q '"symbol":"2330.TW"' "$out"
grep -q '"frequency":1,' "$out"
grep -q '"length":20' "$out"
echo "khelper real input passed"
