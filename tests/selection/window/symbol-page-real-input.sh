#!/usr/bin/env bash
# Plays the symbol page in a real window with real X input (xdotool): a
# typed code with Return, a search, add all, an edit in place opened with the
# keyboard and cancelled with Escape, one opened with the mouse and emptied
# (which deletes the entry), one in which a new code is typed over the line's
# text and committed with Return, then Next and Finish. The entries the page
# ends with must follow. (The characters typed into the in-place editor reach
# it through the GTK backend's mirror of a window hosted inside a control.)
# Places to click come from the controls' rectangles, and each step waits on
# what the window shows (real-input-lib.sh).
# Usage: symbol-page-real-input.sh PROGRAM DATA_FOLDER   (on a display, e.g. under xvfb-run)
set -euo pipefail
program=$1
data=$2
source "$(dirname "$0")/../../gtk/real-input-lib.sh"
out=$(mktemp)
trap 'rm -f "$out"; rm -rf "$layout"' EXIT

page='報價精靈-請選擇商品'  # the wizard sheet shows its page's caption in its title bar
fields_page='報價精靈-請選擇欄位'  # the caption of the second page, which has Finish
code_box=741
chosen=781
editor=745  # inside the chosen list while a line is edited (the page's own 745 stays hidden)
view=782
search=805
add_all=807
next=12324
finish=12325

count() { field "$page" $chosen count; }
rows_are() { [ "$(count)" = "$1" ]; }
editing() { control "$page" $editor >/dev/null; }
not_editing() { ! editing; }
# Return on current line N: the editor opens over it.
edit_current_line() {
  within 20 has "$page" $chosen sel "$1"
  xdotool key Return
  within 20 editing
}

SHEETPORT_LANG=zh_TW "$program" "$data" >"$out" 2>&1 &
pid=$!
window "$page" >/dev/null

focus_on "$page" $code_box
xdotool type "1101"
within 20 has "$page" $code_box text 1101
xdotool key Return                       # 1101.TW, then the blank end row
within 20 rows_are 2
xdotool type "23"
within 20 has "$page" $code_box text 23
click "$page" $search                    # search: 2330.TW 2330.TWO 2303.TW 2317.TW
within 20 has "$page" $view count 4
click "$page" $add_all                   # add all of them
within 20 rows_are 6
click "$page" $chosen row0
edit_current_line 0                      # the editor opens on line 0 (1101 台泥)
xdotool key BackSpace Escape             # cancelled: 1101.TW stays
within 20 not_editing
double_click "$page" $chosen 1
within 20 editing
xdotool key BackSpace Return             # emptied: 2330.TW is deleted
within 20 rows_are 5
click "$page" $chosen row2               # selects line 2 (2303 聯電)
edit_current_line 2                      # the editor opens with its text selected
xdotool type "2454"                      # typed over it
within 20 has "$page" $editor text 2454
xdotool key Return                       # committed: 2454.TW takes the place of 2303.TW
within 20 not_editing
click "$page" $next
click "$fields_page" $finish             # Finish stands where Next was

wait "$pid"
cat "$out"
grep -q '^result 12325$' "$out"
grep -q '^entries 1101.TW,2330.TWO,2454.TW,2317.TW$' "$out"
echo "symbol page real input passed"
