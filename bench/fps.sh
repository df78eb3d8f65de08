#!/usr/bin/env bash
# Frames per second of the whole program at 4181 and at 99999 points
# (default settings, full pattern), on a private Xvfb with Mesa's software
# renderer.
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

# shellcheck disable=SC2086  # FPS_BENCH_FLAGS is a list of flags
"$build/bench/app/fps_bench" --benchmark_counters_tabular=true ${FPS_BENCH_FLAGS:-}
