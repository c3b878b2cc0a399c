#!/usr/bin/env bash
# scripts/check-format.sh [--fix]: checks that every C and C++ file tracked by
# git follows .clang-format; --fix formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h|--help) sed -n '2,3p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  --fix) git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format -i; exit 0 ;;
  "") ;;
  *) echo "usage: scripts/check-format.sh [--fix]" >&2; exit 2 ;;
esac
command -v clang-format >/dev/null || { echo "clang-format is missing (Debian: clang-format)" >&2; exit 1; }
bad=$(git ls-files -z '*.c' '*.cpp' '*.h' |
  xargs -0 -n 50 clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  printf 'Not formatted as .clang-format says (scripts/check-format.sh --fix formats them):\n%s\n' "$bad" >&2
  exit 1
fi
echo "format check passed"
