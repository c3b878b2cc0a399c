#!/usr/bin/env bash
# scripts/build.sh [normal|sanitize]: configures and builds one configuration
# into build/ (normal) or build-sanitize/ (AddressSanitizer + UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
config=${1:-normal}
case "$config" in
  normal)   dir=build;          flags=() ;;
  sanitize) dir=build-sanitize; flags=(-DSHEETPORT_SANITIZE=ON -DSHEETPORT_BUILD_BENCH=OFF) ;;
  *) echo "usage: scripts/build.sh [normal|sanitize]" >&2; exit 2 ;;
esac
jobs=${SHEETPORT_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
