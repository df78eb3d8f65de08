#!/usr/bin/env bash
# Frames per second of the whole program at 4181 and at 99999 points
# (default settings, full pattern), and at 99999 points with only points or
# only polygons shown, on a private Xvfb with Mesa's software renderer. Each
# case runs in a process of its own, as a user starting the program would
# meet it, with the heap as the C library starts it and as the program sets
# it up (app/HeapTrim.h), each drawing in immediate mode and from vertex
# arrays (what the program does).
#   bench/fps.sh [BUILD_DIR]   (default: build; the Release build is meant)
# Extra Google Benchmark flags can follow in FPS_BENCH_FLAGS.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target fps_bench -j2 >/dev/null

# shellcheck source=tools/xvfb.sh
source tools/xvfb.sh
trap stop_xvfb EXIT
start_xvfb

bench="$build/bench/app/fps_bench"
# The machine's load matters on a shared machine: shown before and after.
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$bench" --benchmark_list_tests=true 2>/dev/null | while read -r case; do
  for heap in default raised; do
    for drawing in immediate arrays; do
      flags=(--benchmark_filter="^$case\$")
      [ "$heap" = default ] && flags+=(--default_heap)
      [ "$drawing" = immediate ] && flags+=(--immediate)
      # shellcheck disable=SC2086  # FPS_BENCH_FLAGS is a list of flags
      "$bench" "${flags[@]}" ${FPS_BENCH_FLAGS:-} </dev/null 2>/dev/null |
        sed -n "s|^BM_|$heap heap, $drawing: BM_|p"
    done
  done
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
