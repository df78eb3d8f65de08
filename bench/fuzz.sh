#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each, one after the other, from its
# committed seed corpus (nice'd; the inputs it finds are not kept, a crash's
# input is, in build-fuzz/fuzz/fuzz-artifacts/), and prints libFuzzer's
# final figures for each: executions per second and runs.
#   bench/fuzz.sh SECONDS [TARGET...]   (default: every target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: bench/fuzz.sh SECONDS [TARGET...]}
shift
build="build-fuzz"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLOW_FUZZ=ON -DQUILLOW_TESTS=OFF -DQUILLOW_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target fuzz_targets >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in fuzz/corpus/*/; do targets+=("$(basename "$t")"); done
fi
cd "$build/fuzz"
status=0
for t in "${targets[@]}"; do
  log=$(mktemp)
  echo "== $t: ${seconds} s"
  if ! nice bash ../../fuzz/run.sh "./fuzz_$t" "../../fuzz/corpus/$t" \
      -max_total_time="$seconds" >"$log" 2>&1; then
    tail -n 40 "$log"
    status=1
  fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
  rm -f "$log"
done
exit $status
