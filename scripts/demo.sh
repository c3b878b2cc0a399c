#!/usr/bin/env bash
# Installs what is needed, builds, and runs the main job on the bundled
# sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh normal
echo "== field table =="
build/bin/sheetport-fieldtable
echo "== sample symbol data (imported into the default data folder at build time) =="
build/bin/sheetport data check build/lib/USER/Data
