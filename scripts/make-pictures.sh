#!/usr/bin/env bash
# scripts/make-pictures.sh [--no-build] [--build-dir DIR]: builds the normal
# configuration (scripts/build.sh normal) and writes the pictures of every
# dialog in both languages into docs/images/ (<id>-tw.png, <id>-cn.png),
# drawn from real windows under a virtual display (xvfb-run -a), and the
# pictures of the symbol page, the field pages and the history data helper at work
# (symbol-page, quote-fields, history-settings, histhelper), played by the scripts
# tools/snapshots/working-pages-tw|cn.sheetport.
#   --no-build       use what is already built
#   --build-dir DIR  the build to take sheetport-snapshots from (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=1
dir=build
while [ $# -gt 0 ]; do
  case "$1" in
    --no-build) build=0 ;;
    --build-dir) [ $# -ge 2 ] || { echo "--build-dir needs a folder" >&2; exit 2; }; dir=$2; shift ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "usage: scripts/make-pictures.sh [--no-build] [--build-dir DIR]" >&2; exit 2 ;;
  esac
  shift
done
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian: xvfb, xauth)" >&2; exit 1; }
[ "$build" = 1 ] && scripts/build.sh normal
program=$dir/bin/sheetport-snapshots
[ -x "$program" ] || { echo "$program is not built (the GTK backend needs libgtk-3-dev)" >&2; exit 1; }
mkdir -p docs/images
xvfb-run -a -s "-screen 0 1024x768x24" "$program" docs/images
for lang in tw cn; do
  xvfb-run -a -s "-screen 0 1024x768x24" "$dir/bin/sheetport" run --gui --delay 0 --lang "$lang" \
    "tools/snapshots/working-pages-$lang.sheetport" >/dev/null
done
