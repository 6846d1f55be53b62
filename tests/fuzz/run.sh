#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (in build-fuzz), replays the committed corpus through
# each, then fuzzes each for a while starting from it.
#   tests/fuzz/run.sh [seconds per harness, default 60] [extra libFuzzer flags...]
# New inputs go to build-fuzz/corpus-<harness>; crashers to build-fuzz/crash-<harness>/. Copy a
# crasher into tests/fuzz/corpus/<harness>/ once it is fixed, so every replay tries it again.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift || true
extra=("$@")
symbolizer=$(scripts/symbolizer.sh)
export ASAN_SYMBOLIZER_PATH=$symbolizer

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVALDRUNE_FUZZ=ON -DVALDRUNE_TESTS=OFF \
    -DVALDRUNE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target valdrune_fuzz_pack valdrune_fuzz_dungeon \
    valdrune_fuzz_check valdrune_fuzz_replay valdrune_fuzz_picture valdrune_fuzz_wav \
    valdrune_fuzz_settings

# Inputs stay small (the seeds are), so the largest genuine allocation is a compressed entry of
# under 4 KB inflating at deflate's best ratio: about 4 MB, the shipped sounds are far smaller.
# Anything past 8 MB is a declared size trusted without a check.
flags=(-timeout=2 -malloc_limit_mb=8 -max_len=4096 -print_final_stats=1)

# fuzz <harness> <corpus and dictionary name> [extra libFuzzer flags...]
fuzz() {
    local harness=$1 corpus=$2
    shift 2
    local binary=build-fuzz/valdrune_fuzz_$harness
    local seeds=tests/fuzz/corpus/$corpus
    local work=build-fuzz/corpus-$harness
    local crashes=build-fuzz/crash-$harness
    mkdir -p "$work" "$crashes"
    echo "== $harness: replaying $(ls "$seeds" | wc -l) corpus files"
    "$binary" "${flags[@]}" -runs=0 "$@" "$seeds"
    echo "== $harness: fuzzing for $seconds seconds"
    "$binary" "${flags[@]}" -max_total_time="$seconds" -dict="tests/fuzz/$corpus.dict" \
        -artifact_prefix="$crashes/" "$@" "$work" "$seeds"
}

fuzz pack pack "${extra[@]}"
fuzz dungeon dungeon "${extra[@]}"
fuzz check dungeon "${extra[@]}" # the checker reads the same documents as the loader
fuzz replay replay "${extra[@]}"
# A picture at the pixel cap decodes honestly into blocks of up to 8 MiB; the harness itself
# checks each block against what the picture's declared rows need.
fuzz picture picture -malloc_limit_mb=64 "${extra[@]}"
fuzz wav wav "${extra[@]}"
fuzz settings settings "${extra[@]}"
