#!/bin/sh
# Resident memory of quillow-export writing a 1080p MP4 of 10 s and of 60 s:
# the frames stream through the encoder, so the two peaks are the same.
# Usage: bench/video-memory.sh [build dir]  (default build)
set -eu
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for seconds in 10 60; do
  /usr/bin/time -f "$seconds s of 1920x1080 MP4: %M KiB resident at most, %e s" \
    "$build/export/quillow-export" --size 1920x1080 --duration "$seconds" --progress none \
    -o "$out/v.mp4"
done
