#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs
# each from its seed corpus. Short by default (the CI run); see docs/fuzzing.md.
#   bash scripts/fuzz.sh [--time SECONDS] [--runs N] [--jobs N] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=5 runs=-1 jobs=2 targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds=$2; shift 2 ;;
    --runs) runs=$2; seconds=0; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n 2,5p "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is missing (bash scripts/install-deps.sh installs it)" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DSHEETPORT_FUZZ=ON -DSHEETPORT_BUILD_TESTS=OFF \
  -DSHEETPORT_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^sheetport_fuzz_target(\([a-z_0-9]*\).*/\1/p' fuzz/CMakeLists.txt)
fi
cmake --build build-fuzz -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target "${targets[@]/#/fuzz_}"

# One target: its working corpus lives in build-fuzz/corpus/, the seeds stay untouched.
run_one() {
  local name=$1 work=build-fuzz/corpus/$1 log=build-fuzz/fuzz-$1.log
  mkdir -p "$work" build-fuzz/findings
  if build-fuzz/bin/fuzz_"$name" -max_total_time="$seconds" -runs="$runs" -print_final_stats=1 \
       -artifact_prefix=build-fuzz/findings/"$name"- "$work" fuzz/corpus/"$name" >"$log" 2>&1; then
    echo "$name: $(sed -n 's/^stat::number_of_executed_units: *//p' "$log") runs, no finding"
  else
    echo "$name: FINDING (see $log and build-fuzz/findings/)"; tail -n 20 "$log"; return 1
  fi
}
export -f run_one; export seconds runs

failed=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' || failed=1
if [ $failed -ne 0 ]; then echo "fuzz: a target found a fault" >&2; exit 1; fi
echo "fuzz: ${#targets[@]} targets ran, no finding"
