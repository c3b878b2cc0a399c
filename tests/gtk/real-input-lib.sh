# Helpers for the tests that play real X input on real windows (sourced).
# The windows report what they show (platform/gtk/LayoutReport.h): a place to
# click is taken from the control's rectangle there, and every step waits,
# with a time limit, on what the window shows rather than pausing.
command -v xdotool >/dev/null || { echo "xdotool is not installed: skipped"; exit 0; }
layout=$(mktemp -d)
export SHEETPORT_GTK_LAYOUT=$layout
trap 'rm -rf "$layout"' EXIT

# within SECONDS COMMAND...: runs COMMAND until it succeeds; fails (naming it)
# once SECONDS have passed.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "gave up waiting for: $*" >&2
      return 1
    fi
    sleep 0.05
  done
}

# The report of the window with this exact title (none: fails).
report_of() {
  local f
  for f in "$layout"/*.txt; do
    [ -e "$f" ] || continue
    if [ "$(head -1 "$f" 2>/dev/null)" = "title $1" ]; then
      echo "$f"
      return 0
    fi
  done
  return 1
}

# control TITLE ID: the report line of visible control ID (none: fails).
control() {
  local f
  f=$(report_of "$1") || return 1
  awk -v id="$2" '$1 == id && / visible=1 / { print; found = 1; exit } END { exit !found }' "$f"
}

# field TITLE ID NAME: one NAME=value of the control (text= is the rest of the line).
field() {
  local line
  line=$(control "$1" "$2") || return 1
  if [ "$3" = text ]; then
    echo "${line#* text=}"
  else
    echo "$line" | tr ' ' '\n' | sed -n "s/^$3=//p"
  fi
}

has() { [ "$(field "$1" "$2" "$3")" = "$4" ]; }
enabled() { has "$1" "$2" enabled 1; }
shown() { report_of "$1" >/dev/null && xdotool search --onlyvisible --name "^$1\$" >/dev/null; }
gone() { ! report_of "$1" >/dev/null; }

# The window's X id once it shows; focused.
window() {
  within 20 shown "$1"
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" | head -1)
  xdotool windowfocus --sync "$id"
  echo "$id"
}

# Screen point at the middle of control ID, or with a third word rowN at
# the middle of the list's row N (rows are as high as the first).
middle() {
  local line x y w h
  line=$(control "$1" "$2") || return 1
  if [[ "${3:-}" == row* ]]; then
    IFS=, read -r x y w h <<<"$(echo "$line" | tr ' ' '\n' | sed -n 's/^row0=//p')"
    y=$((y + ${3#row} * h))
  else
    read -r x y w h <<<"$(echo "$line" | cut -d' ' -f3-6)"
  fi
  echo "$((x + w / 2)) $((y + h / 2))"
}

# point_at X Y: moves the pointer there and waits until it is (xdotool's own
# wait stalls when the pointer stands there already).
point_at() {
  [ "$(xdotool getmouselocation | cut -d' ' -f1-2)" != "x:$1 y:$2" ] || return 0
  xdotool mousemove --sync "$1" "$2"
}

# click TITLE ID [rowN]: waits for the control (and its rows) to show
# enabled, then clicks it (or its row N).
click() {
  within 20 enabled "$1" "$2"
  [ -z "${3:-}" ] || within 20 has_rows "$1" "$2"
  point_at $(middle "$1" "$2" "${3:-}")
  xdotool click 1
}

# double_click TITLE ID [N]: double-clicks row N (the first by default) of list ID.
double_click() {
  within 20 has_rows "$1" "$2"
  point_at $(middle "$1" "$2" "row${3:-0}")
  xdotool click --repeat 2 --delay 80 1
}
has_rows() { control "$1" "$2" | grep -q ' row0='; }

# focus_on TITLE ID: clicks control ID and waits until it has the focus.
focus_on() {
  click "$1" "$2"
  within 20 has "$1" "$2" focus 1
}
