#!/usr/bin/env bash
# Opens the quote wizard, the history wizard and the history data helper for
# a "person" in real windows and plays real X input with xdotool: the mouse
# for the symbol box, the list rows, radio buttons and the wizard buttons
# (Next, Back, Next again, Finish), the keyboard for codes, the symbol search,
# the length and OK. What the host receives must follow.
# Usage: wizards-real-input.sh SHEETPORT   (on a display, e.g. under xvfb-run)
set -euo pipefail
sheetport=$1
command -v xdotool >/dev/null || { echo "xdotool is not installed: skipped"; exit 0; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# The wizard sheets' title: the caption of the page they show.
quote_title='^報價精靈-請選擇商品$'
history_title='^歷史資料-請選擇商品$'

# Window-relative pixel positions of the controls (dialog units turned into
# pixels with the dialog font of the 1028 templates).
code_box="435 103"        # symbol page: code box 741
next_quote="493 352"      # the sheet's Next/Finish place in the quote wizard
back_quote="418 352"
next_history="493 385"    # ... and in the history wizard (its pages are taller)
quote_first_field="470 63"     # quote field page: first available field
quote_single_formula="340 275" # radio 602
quote_rtd="470 314"            # radio 604
hist_first_field="360 183"     # history settings page: first available field (開盤)
hist_count="355 93"            # count box 741

# A page change shows its widgets when the window next draws: the input for
# the new page waits for that with a short pause.
page_shown() { sleep 0.3; }
click() { xdotool mousemove --sync --window "$1" $2 click 1; }
double_click() { xdotool mousemove --sync --window "$1" $2 click --repeat 2 --delay 80 1; }
wait_window() {
  local window
  window=$(xdotool search --sync --onlyvisible --name "$1" | head -1)
  xdotool windowfocus --sync "$window"
  echo "$window"
}

# The symbol page of either wizard: a code typed and Enter, which adds it.
add_symbol() {
  click "$1" "$code_box"
  xdotool type "2330"
  xdotool key Return
}

# Quote wizard: one field, one field per cell through RTD; Back and Next on the way.
SHEETPORT_LANG=zh_TW "$sheetport" quote --json >"$out" 2>&1 &
pid=$!
sheet=$(wait_window "$quote_title")
add_symbol "$sheet"
click "$sheet" "$next_quote"
page_shown
xdotool search --sync --onlyvisible --name '^報價精靈-請選擇欄位$' >/dev/null   # the title follows the page
double_click "$sheet" "$quote_first_field"
click "$sheet" "$back_quote"
page_shown
click "$sheet" "$next_quote"
page_shown
click "$sheet" "$quote_single_formula"
click "$sheet" "$quote_rtd"
click "$sheet" "$next_quote"   # Finish stands where Next was
wait "$pid"
cat "$out"
grep -q '"symbols":\["2330.TW"\]' "$out"
grep -q '"fields":\[1\]' "$out"
grep -q '"formula":1,' "$out"
grep -q '"server":1,' "$out"
grep -q '"formulaCaption":"one field per cell"' "$out"
grep -q '"serverCaption":"RTD"' "$out"

# History wizard: 開盤 and a count of 35 typed over the 20.
SHEETPORT_LANG=zh_TW "$sheetport" history --json >"$out" 2>&1 &
pid=$!
sheet=$(wait_window "$history_title")
add_symbol "$sheet"
click "$sheet" "$next_history"
page_shown
double_click "$sheet" "$hist_first_field"
click "$sheet" "$hist_count"
xdotool key End BackSpace BackSpace
xdotool type "35"
click "$sheet" "$next_history"
wait "$pid"
cat "$out"
grep -q '"symbols":\["2330.TW"\]' "$out"
grep -q '"fields":\[6501\]' "$out"
grep -q '"frequency":8,' "$out"
grep -q '"length":35,' "$out"
grep -q '"start":-1,' "$out"
grep -q '"fieldsCaption":"開盤"' "$out"
grep -q '"frequencyCaption":"日線"' "$out"

# History data helper: a code left with Tab (the search picks its match), a
# field double-clicked, Return for OK.
SHEETPORT_LANG=zh_TW "$sheetport" histhelper --json >"$out" 2>&1 &
pid=$!
helper=$(wait_window "^歷史資料$")
click "$helper" "140 30"
xdotool type "2330"
xdotool key Tab
wait_window "^商品搜尋$" >/dev/null
xdotool key Return
xdotool windowfocus --sync "$helper"
double_click "$helper" "60 178"
xdotool key Return
wait "$pid"
cat "$out"
grep -q '"symbol":"2330.TW"' "$out"
grep -q '"fields":\[6501\]' "$out"
grep -q '"length":20' "$out"

echo "wizards real input passed"
