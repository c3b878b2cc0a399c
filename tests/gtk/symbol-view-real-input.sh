#!/usr/bin/env bash
# The symbol page's list view (which keeps no rows itself: the page answers
# every text it shows) for a person in a real window, with real X input: a
# search that finds nothing and Yes (all symbols), a double click on the
# first row, End to the last row, the code column's header divider dragged
# and double-clicked, a code's first characters typed to find its row,
# Shift+Down twice and add (806).
# Next, a field, Finish: the host must receive those symbols, in that order.
# Places to click come from the controls' rectangles, and each step waits on
# what the window shows (real-input-lib.sh).
# Usage: symbol-view-real-input.sh SHEETPORT SAMPLE_SYMBOLS_TSV   (on a display)
set -euo pipefail
sheetport=$1
symbols_tsv=$2
source "$(dirname "$0")/real-input-lib.sh"
out=$(mktemp)
trap 'rm -f "$out"; rm -rf "$layout"' EXIT

symbols='報價精靈-請選擇商品'
fields='報價精靈-請選擇欄位'
code_box=741
chosen=781
view=782
search=805
add=806
next=12324
finish=12325

count() { field "$1" "$2" count; }
code_width() { local w; w=$(field "$1" "$2" columns) && echo "${w%%,*}"; }
has_code_width() { [ "$(code_width "$1" "$2")" = "$3" ]; }
fitted_wider() { local w; w=$(code_width "$1" "$2") && [ "$w" -gt "$3" ] && [ "$w" -ne "$4" ]; }
more_rows() { [ "$(count "$1" "$2")" -gt "$3" ]; }
text_starts() { [[ "$(field "$1" "$2" text)" == "$3"* ]]; }
# A window other than the page's shows (the message box).
other_window() {
  local f
  for f in "$layout"/*.txt; do
    [ -e "$f" ] && [ "$(head -1 "$f")" != "title $symbols" ] && return 0
  done
  return 1
}

# The TW set's codes in library order, and the first one that starts with 23.
mapfile -t codes < <(awk -F'\t' '$1 == "TW" { print $3 }' "$symbols_tsv")
last=$((${#codes[@]} - 1))
first23=-1
for i in "${!codes[@]}"; do
  if [[ ${codes[$i]} == 23* ]]; then first23=$i; break; fi
done
[ "$first23" -ge 0 ] || { echo "no code starting with 23 in $symbols_tsv" >&2; exit 1; }

SHEETPORT_LANG=zh_TW "$sheetport" quote --json >"$out" 2>&1 &
pid=$!
window "$symbols" >/dev/null

# A search that finds nothing asks whether to show all symbols: Yes.
focus_on "$symbols" $code_box
xdotool type "zzzz"
within 20 has "$symbols" $code_box text zzzz
click "$symbols" $search
within 20 other_window
xdotool key Return
within 20 has "$symbols" $view count "${#codes[@]}"

double_click "$symbols" $view
within 20 has "$symbols" $chosen count 2
within 20 has "$symbols" $view sel 0
xdotool key End
within 20 has "$symbols" $view sel $last

# The code column was sized on the first rows; the last ones have longer
# codes. Its header divider dragged 50 pixels wider, then double-clicked:
# sized to the rows in view, wider than at first. The rows stay as they were.
read -r view_x view_y <<<"$(control "$symbols" $view | cut -d' ' -f3-4)"
first_width=$(code_width "$symbols" $view)
divider_x=$((view_x + first_width))
header_y=$((view_y + 8))
point_at $((divider_x + 1)) $header_y
xdotool mousedown 1 mousemove --sync $((divider_x + 26)) $header_y mousemove --sync $((divider_x + 51)) $header_y mouseup 1
within 20 has_code_width "$symbols" $view $((first_width + 50))
point_at $((divider_x + 51)) $header_y
xdotool click --repeat 2 --delay 80 1
within 20 fitted_wider "$symbols" $view "$first_width" $((first_width + 50))
within 20 has "$symbols" $view sel $last
xdotool type --delay 40 "23"
within 20 has "$symbols" $view sel $first23
within 20 text_starts "$symbols" $code_box "${codes[$first23]%.TW} "
xdotool key shift+Down shift+Down
within 20 text_starts "$symbols" $code_box "${codes[$((first23 + 2))]%.TW} "
click "$symbols" $add
within 20 has "$symbols" $chosen count 5


click "$symbols" $next
window "$fields" >/dev/null
double_click "$fields" 781
within 20 more_rows "$fields" 782 0
click "$fields" $finish

wait "$pid"
cat "$out"
expected="\"symbols\":[\"${codes[0]}\",\"${codes[$first23]}\",\"${codes[$((first23 + 1))]}\",\"${codes[$((first23 + 2))]}\"]"
grep -qF "$expected" "$out"
echo "symbol view real input passed"
