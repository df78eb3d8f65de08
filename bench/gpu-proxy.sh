#!/usr/bin/env bash
# What handing a frame's geometry to a graphics card's driver costs the CPU:
# Mesa's no-op driver (GALLIUM_NOOP=1) runs every GL call through the same
# API layer, immediate-mode module and vertex upload as Mesa's GPU drivers,
# and draws nothing. Reports per frame, side by side in one run, the main
# thread's CPU and user time for immediate mode, the vertex arrays and the
# limit probe (the frame's expanded vertices uploaded into one buffer and
# drawn with glMultiDrawArrays), and a whole frame of the program with
# arrays; at 4181, 10946 and 99999 points, sphere (1) and plane (0), all
# layers (7), points (1), lines (2) or polygons (4) only. Runs stay short:
# the no-op driver never frees what it is given.
#   bench/gpu-proxy.sh [BUILD_DIR]   (default: build, the Release build)
# Extra Google Benchmark flags can follow in GPU_PROXY_FLAGS, e.g.
# GPU_PROXY_FLAGS=--benchmark_filter=N:99999.
# DRAW_BENCH_TURNS=12 runs only arrays and the probe in turn (0 immediate,
# 1 arrays, 2 probe, 3 whole frame): immediate mode's wake under the no-op
# driver (page faults in the next way's uploads) left out.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target draw_bench -j2 >/dev/null

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# shellcheck disable=SC2086  # GPU_PROXY_FLAGS is a list of flags
GALLIUM_NOOP=1 "$build/bench/draw/draw_bench" --benchmark_filter='^BM_Targets' \
  ${GPU_PROXY_FLAGS:-} 2>/dev/null | sed -n '/^ms per frame, main thread/,$p'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
