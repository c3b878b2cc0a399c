#!/usr/bin/env bash
# Plays the symbol page in a real window with real X input (xdotool): a
# typed code with Return, a search, add all, an edit in place opened with the
# keyboard and cancelled with Escape, one opened with the mouse and emptied
# (which deletes the entry), one in which a new code is typed over the line's
# text and committed with Return, then Next and Finish. The entries the page
# ends with must follow. (The characters typed into the in-place editor reach
# it through the GTK backend's mirror of a window hosted inside a control.)
# Usage: symbol-page-real-input.sh PROGRAM DATA_FOLDER   (on a display, e.g. under xvfb-run)
set -euo pipefail
program=$1
data=$2
command -v xdotool >/dev/null || { echo "xdotool is not installed: skipped"; exit 0; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT

SHEETPORT_LANG=zh_TW "$program" "$data" >"$out" 2>&1 &
pid=$!

# The wizard sheet shows its page's caption in its title bar.
win=$(xdotool search --sync --onlyvisible --name "^報價精靈-請選擇商品$" | head -1)
xdotool windowfocus --sync "$win"
for _ in $(seq 50); do grep -q '^lineheight' "$out" && break; sleep 0.1; done

# The centre of control ID, or of line N of the selected list.
centre() { awk -v id="$1" '$1 == "rect" && $2 == id { print int(($3 + $5) / 2), int(($4 + $6) / 2) }' "$out"; }
line() {
    local h top left
    h=$(awk '$1 == "lineheight" { print $2 }' "$out")
    read -r left top < <(awk '$1 == "rect" && $2 == 781 { print $3 + 40, $4 + 2 }' "$out")
    echo "$left" $((top + $1 * h + h / 2))
}
click() { xdotool mousemove --sync --window "$win" $1 click 1; }

click "$(centre 741)"
xdotool type "1101"
xdotool key Return                       # 1101.TW
xdotool type "23"
click "$(centre 805)"                    # search: 2330.TW 2330.TWO 2303.TW 2317.TW
click "$(centre 807)"                    # add all of them
click "$(line 0)"
xdotool key Return                       # the editor opens on line 0 (1101 台泥)
xdotool key BackSpace Escape             # cancelled: 1101.TW stays
xdotool mousemove --sync --window "$win" $(line 1) click --repeat 2 --delay 80 1
xdotool key BackSpace Return             # emptied: 2330.TW is deleted
click "$(line 2)"                        # selects line 2 (2303 聯電)
xdotool key Return                       # the editor opens with its text selected
xdotool type "2454"                      # typed over it
xdotool key Return                       # committed: 2454.TW takes the place of 2303.TW
click "$(centre 12324)"                  # Next
click "$(centre 12324)"                  # Finish stands there on the second page

wait "$pid"
cat "$out"
grep -q '^result 12325$' "$out"
grep -q '^entries 1101.TW,2330.TWO,2454.TW,2317.TW$' "$out"
echo "symbol page real input passed"
