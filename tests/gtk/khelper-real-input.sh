#!/usr/bin/env bash
# Opens the K-line data helper for a "person" in a real window and plays real
# X input with xdotool: a click in the symbol box, a typed code, Tab (which
# opens the symbol search: Down in its text chooses the single match, Return
# takes it), a frequency picked with the keyboard, and Return for OK. What
# the host receives must follow. Then in Simplified Chinese: a symbol outside
# the default exchange picked in the search, the box left again with its
# "code name" text (the search finds it, chosen, and Return takes it), Up
# twice in the length box (its up-down steps it), Return. Last, Escape: the
# JSON reader is told the dialog was cancelled.
# Usage: khelper-real-input.sh SHEETPORT   (on a display, e.g. under xvfb-run)
set -euo pipefail
sheetport=$1
command -v xdotool >/dev/null || { echo "xdotool is not installed: skipped"; exit 0; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# Waits (at most 20 s) for a visible window with this title; prints its id.
window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1; }

SHEETPORT_LANG=zh_TW "$sheetport" khelper --json >"$out" 2>&1 &
pid=$!

helper=$(xdotool search --sync --onlyvisible --name "K線資料" | head -1)
xdotool windowfocus --sync "$helper"
xdotool mousemove --sync --window "$helper" 150 30 click 1
xdotool type "2330"
xdotool key Tab
search=$(xdotool search --sync --onlyvisible --name "商品搜尋" | head -1)
xdotool windowfocus --sync "$search" key Down Return
xdotool windowfocus --sync "$helper" key Tab Home Return

wait "$pid"
cat "$out"
grep -q '"symbol":"2330.TW"' "$out"
grep -q '"frequency":1,' "$out"
grep -q '"length":20' "$out"

"$sheetport" khelper --lang cn --json >"$out" 2>&1 &
pid=$!
helper=$(window "K线数据")
xdotool windowfocus --sync "$helper"
xdotool mousemove --sync --window "$helper" 125 125 click 1
xdotool key Up Up
xdotool mousemove --sync --window "$helper" 150 30 click 1
xdotool type "000001.SZ"
xdotool key Tab
search=$(window "商品搜索")
xdotool windowfocus --sync "$search" key Return
# Back into the box and out again: its "code name" text is searched once
# more (outside the default exchange), found and chosen; Return takes it.
sleep 0.5
xdotool windowfocus --sync "$helper"
xdotool mousemove --sync --window "$helper" 150 30 click 1
xdotool key Tab
search=$(window "商品搜索")
xdotool windowfocus --sync "$search" key Return
# Return finishes (confirming the symbol once more wherever the box asks).
for attempt in 1 2 3 4; do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
  shown=$(xdotool search --onlyvisible --name "商品搜索" | head -1 || true)
  xdotool windowfocus --sync "${shown:-$helper}" key Return 2>/dev/null || true
done
wait "$pid"
cat "$out"
grep -q '"symbol":"000001.SZ"' "$out"
grep -q '"length":22' "$out"

status=0
"$sheetport" khelper --json >"$out" 2>&1 &
pid=$!
helper=$(window "K線資料")
xdotool windowfocus --sync "$helper" key Escape
wait "$pid" || status=$?
cat "$out"
[ "$status" -eq 1 ]
grep -q '^{"cancelled":true}$' "$out"
echo "khelper real input passed"
