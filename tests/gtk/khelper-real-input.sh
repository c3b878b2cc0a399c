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
# Places to click come from the controls' rectangles, and each step waits on
# what the windows show (real-input-lib.sh).
# Usage: khelper-real-input.sh SHEETPORT   (on a display, e.g. under xvfb-run)
set -euo pipefail
sheetport=$1
source "$(dirname "$0")/real-input-lib.sh"
out=$(mktemp)
trap 'rm -f "$out"; rm -rf "$layout"' EXIT

symbol_box=741
length_box=743
frequency_box=761
search_button=930

SHEETPORT_LANG=zh_TW "$sheetport" khelper --json >"$out" 2>&1 &
pid=$!
helper=$(window "K線資料")
focus_on "K線資料" $symbol_box
xdotool type "2330"
within 20 has "K線資料" $symbol_box text 2330
xdotool key Tab
search=$(window "商品搜尋")
xdotool key Down Return
within 20 gone "商品搜尋"
xdotool windowfocus --sync "$helper"
within 20 has "K線資料" $search_button focus 1   # Tab went on past the box
xdotool key Tab
within 20 has "K線資料" $frequency_box focus 1
xdotool key Home
within 20 has "K線資料" $frequency_box sel 0
xdotool key Return

wait "$pid"
cat "$out"
grep -q '"symbol":"2330.TW"' "$out"
grep -q '"frequency":1,' "$out"
grep -q '"length":20' "$out"

"$sheetport" khelper --lang cn --json >"$out" 2>&1 &
pid=$!
helper=$(window "K线数据")
focus_on "K线数据" $length_box
xdotool key Up Up
within 20 has "K线数据" $length_box text 22
focus_on "K线数据" $symbol_box
xdotool type "000001.SZ"
within 20 has "K线数据" $symbol_box text 000001.SZ
xdotool key Tab
window "商品搜索" >/dev/null
xdotool key Return
within 20 gone "商品搜索"
# Back into the box and out again: its "code name" text is searched once
# more (outside the default exchange), found and chosen; Return takes it.
xdotool windowfocus --sync "$helper"
focus_on "K线数据" $symbol_box
xdotool key Tab
window "商品搜索" >/dev/null
xdotool key Return
within 20 gone "商品搜索"
# Return finishes, confirming the symbol once more wherever the box asks:
# after each Return, either the helper closes or a search opens again.
ended_or_searching() { ! kill -0 "$pid" 2>/dev/null || shown "商品搜索"; }
while kill -0 "$pid" 2>/dev/null; do
  if shown "商品搜索"; then
    window "商品搜索" >/dev/null && xdotool key Return || true
    within 20 gone "商品搜索"
  else
    xdotool windowfocus --sync "$helper" key Return 2>/dev/null || true
    within 20 ended_or_searching
  fi
done
wait "$pid"
cat "$out"
grep -q '"symbol":"000001.SZ"' "$out"
grep -q '"length":22' "$out"

status=0
"$sheetport" khelper --json >"$out" 2>&1 &
pid=$!
helper=$(window "K線資料")
xdotool key Escape
wait "$pid" || status=$?
cat "$out"
[ "$status" -eq 1 ]
grep -q '^{"cancelled":true}$' "$out"
echo "khelper real input passed"
