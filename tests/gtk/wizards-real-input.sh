#!/usr/bin/env bash
# Opens the quote wizard, the history wizard and the history data helper for
# a "person" in real windows and plays real X input with xdotool: the mouse
# for the symbol box, the list rows, radio buttons and the wizard buttons
# (Next, Back, Next again, Finish), the keyboard for codes, the symbol search,
# the length and OK. What the host receives must follow.
# Places to click come from the controls' rectangles, and each step waits on
# what the windows show (real-input-lib.sh).
# Usage: wizards-real-input.sh SHEETPORT   (on a display, e.g. under xvfb-run)
set -euo pipefail
sheetport=$1
source "$(dirname "$0")/real-input-lib.sh"
out=$(mktemp)
trap 'rm -f "$out"; rm -rf "$layout"' EXIT

# The wizard sheets' titles: the caption of the page they show.
quote_symbols='報價精靈-請選擇商品'
quote_fields='報價精靈-請選擇欄位'
history_symbols='歷史資料-請選擇商品'
history_settings='歷史資料-資料設定'
back=12323
next=12324
finish=12325
code_box=741            # symbol pages
chosen_symbols=781
available_fields=781    # field pages
chosen_fields=782
single_formula=602      # quote field page radios
rtd_server=604
count_box=741           # history settings page

# count TITLE ID: the rows of list ID.
count() { field "$1" "$2" count; }
more_rows() { [ "$(count "$1" "$2")" -gt "$3" ]; }

# The symbol page of either wizard: a code typed and Enter, which adds it.
add_symbol() {
  local before
  focus_on "$1" $code_box
  before=$(count "$1" $chosen_symbols)
  xdotool type "2330"
  within 20 has "$1" $code_box text 2330
  xdotool key Return
  within 20 more_rows "$1" $chosen_symbols "$before"
}

# A double click on the first available field, which adds it.
add_first_field() {
  local before
  before=$(count "$1" $chosen_fields)
  double_click "$1" $available_fields
  within 20 more_rows "$1" $chosen_fields "$before"
}

# Quote wizard: one field, one field per cell through RTD; Back and Next on the way.
SHEETPORT_LANG=zh_TW "$sheetport" quote --json >"$out" 2>&1 &
pid=$!
window "$quote_symbols" >/dev/null
add_symbol "$quote_symbols"
click "$quote_symbols" $next
window "$quote_fields" >/dev/null   # the title follows the page
add_first_field "$quote_fields"
click "$quote_fields" $back
window "$quote_symbols" >/dev/null
click "$quote_symbols" $next
window "$quote_fields" >/dev/null
click "$quote_fields" $single_formula
within 20 has "$quote_fields" $single_formula checked 1
click "$quote_fields" $rtd_server
within 20 has "$quote_fields" $rtd_server checked 1
click "$quote_fields" $finish   # Finish stands where Next was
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
window "$history_symbols" >/dev/null
add_symbol "$history_symbols"
click "$history_symbols" $next
window "$history_settings" >/dev/null
add_first_field "$history_settings"
focus_on "$history_settings" $count_box
xdotool key End BackSpace BackSpace
xdotool type "35"
within 20 has "$history_settings" $count_box text 35
click "$history_settings" $finish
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
helper='歷史資料'
SHEETPORT_LANG=zh_TW "$sheetport" histhelper --json >"$out" 2>&1 &
pid=$!
helper_window=$(window "$helper")
focus_on "$helper" $code_box
xdotool type "2330"
within 20 has "$helper" $code_box text 2330
xdotool key Tab
window "商品搜尋" >/dev/null
xdotool key Return
within 20 gone "商品搜尋"
xdotool windowfocus --sync "$helper_window"
add_first_field "$helper"
xdotool key Return
wait "$pid"
cat "$out"
grep -q '"symbol":"2330.TW"' "$out"
grep -q '"fields":\[6501\]' "$out"
grep -q '"length":20' "$out"

echo "wizards real input passed"
