#!/usr/bin/env bash
# Installs what is needed, builds, and runs the main job on the bundled
# sample data: an example host script, headless, with its transcript.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh normal
echo "== sample symbol data (imported into the default data folder at build time) =="
build/bin/sheetport data check build/lib/USER/Data
for script in examples/lookups.sheetport examples/quote.sheetport examples/history.sheetport \
              examples/histhelper.sheetport examples/khelper.sheetport; do
  echo "== $script =="
  build/bin/sheetport run --lang tw "$script"
done
echo "== LibreOffice Calc (headless): the quote and history wizards into a new sheet =="
/usr/bin/python3 calc/tools/calc_demo.py
