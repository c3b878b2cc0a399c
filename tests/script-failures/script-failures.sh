#!/usr/bin/env bash
# Scripts that address the wrong thing in the K-line data helper (dialog 602)
# of the real library: each must stop with its exit status and print its
# message, naming the line, what was addressed and what is open.
# Usage: script-failures.sh SHEETPORT
set -uo pipefail
sheetport=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failed=0

# expect STATUS MESSAGE SCRIPT-LINES...
expect() {
  local status=$1 message=$2
  shift 2
  printf '%s\n' "$@" >"$folder/case.sheetport"
  local output
  output=$("$sheetport" run --lang tw "$folder/case.sheetport" 2>&1)
  local got=$?
  if [ "$got" != "$status" ] || ! grep -qF -- "$message" <<<"$output"; then
    echo "FAILED: $* (exit $got, wanted $status and: $message)"
    echo "$output"
    failed=1
  fi
}

opened='dialog 602 "K線資料"'
expect 1 "line 3: no control 9999 in $opened" init khelper 'click 9999'
expect 1 "line 3: no control 9999 in $opened" init khelper 'type 9999 x'
expect 1 "line 3: no control 9999 in $opened" init khelper 'select 9999 0'
expect 1 "line 3: no control 9999 in $opened" init khelper 'focus 9999'
expect 1 "line 3: no control 9999 in $opened" init khelper 'key Tab 9999'
expect 1 "line 3: control 761 has no item 50 (it has 22) in $opened" init khelper 'choose 761 50'
expect 1 "line 3: control 761 (ComboBox) is not a list box or list view, in $opened" init khelper 'dblclick 761 77'
expect 1 "line 3: no window 1 inside control 761 in $opened" init khelper 'expect text 761/1 x'
expect 1 "line 3: expected image of 930 [\"1100\",\"2\"], found [\"1102\",\"2\"]" init khelper 'expect image 930 1100 2'
expect 1 "line 3: expected rect of 743 [\"70\",\"70\",\"36\",\"14\"], found [\"70\",\"70\",\"25\",\"14\"]" \
  init khelper 'expect rect 743 70 70 36 14'
expect 2 "case.sheetport:3: '4294967297' is not a control" init khelper 'click 4294967297'
expect 2 "case.sheetport:3: '4294967346' is not an item index" init khelper 'choose 761 4294967346'
exit $failed
