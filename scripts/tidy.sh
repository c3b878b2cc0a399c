#!/usr/bin/env bash
# scripts/tidy.sh [build-dir]: runs clang-tidy with the checks of .clang-tidy
# over the product's sources, using the compile commands of a configured build
# (default build/, made by scripts/build.sh). Exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in -h|--help) sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;; esac
dir=${1:-build}
[ -f "$dir/compile_commands.json" ] || { echo "$dir/compile_commands.json is missing: run scripts/build.sh first" >&2; exit 2; }
jobs=$(nproc 2>/dev/null || echo 2)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy -quiet -j "$jobs" -p "$dir" \
  "^$PWD/(platform|ui|server|symbols|fields|xml|host|capi|quotes)/" > "$log" 2>&1 || true
if grep -E "(warning|error): " "$log" | grep -v "warnings generated"; then
  echo "clang-tidy: findings above" >&2
  exit 1
fi
echo "clang-tidy: no findings"
