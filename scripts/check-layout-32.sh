#!/usr/bin/env bash
# Compiles the layout checks of the records shared with the terminal's
# components as 32-bit code, where they must have their original offsets.
set -euo pipefail
cd "$(dirname "$0")/.."
for check in tests/layout/*.cpp; do
  g++ -m32 -std=c++20 -fsyntax-only -Wall -Werror -I platform/afx -I platform/terminal -I . "$check"
  echo "32-bit layout check passed: $check"
done
