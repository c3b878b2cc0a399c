#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test: the normal build,
# the sanitizer build, and the 32-bit layout check of the shared records.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${SHEETPORT_JOBS:-$(nproc 2>/dev/null || echo 2)}

echo "== format check =="
bash scripts/check-format.sh

for config in normal sanitize; do
  echo "== $config build =="
  bash scripts/build.sh "$config"
  dir=build; [ "$config" = sanitize ] && dir=build-sanitize
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done

echo "== fuzz targets (a few seconds each) =="
bash scripts/fuzz.sh --time 4 --jobs "$(( jobs < 4 ? jobs : 4 ))"

echo "== install check =="
bash scripts/check-install.sh

echo "== 32-bit layout check =="
bash scripts/check-layout-32.sh
