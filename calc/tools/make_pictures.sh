#!/usr/bin/env bash
# Remakes the pictures of docs/calc.md in docs/images/ (needs the build's
# SheetPort.oxt, Xvfb, openbox and xdotool).
set -euo pipefail
cd "$(dirname "$0")/../.."
exec /usr/bin/python3 calc/tools/make_calc_pictures.py
