#!/usr/bin/env bash
# Runs one fuzz target over its committed seed corpus and then on fresh
# inputs from a fixed seed:
#   fuzz/run.sh TARGET CORPUS_DIR -runs=N            (what the tests do)
#   fuzz/run.sh TARGET CORPUS_DIR -max_total_time=S  (bench/fuzz.sh)
# Further libFuzzer flags may follow. Inputs the fuzzer finds interesting go
# to a scratch folder, so the committed corpus is left as it is; the input of
# a crash or a timeout is kept in fuzz-artifacts/ of the current folder.
set -euo pipefail
target=$1
corpus=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p fuzz-artifacts
# Words of the input's language, when the target has them (CORPUS_DIR.dict).
dict=()
[ -f "$corpus.dict" ] && dict=(-dict="$corpus.dict")
# -timeout: one input running for seconds is an endless loop to the fuzzer.
"$target" -seed=1 -timeout=10 -print_final_stats=1 "${dict[@]}" \
  -artifact_prefix="$PWD/fuzz-artifacts/$(basename "$target")-" "$@" "$scratch" "$corpus"
