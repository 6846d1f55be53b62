#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (in build-fuzz), replays the committed corpus through
# each, then fuzzes each for a while starting from it.
#   tests/fuzz/run.sh [seconds per harness, default 60] [extra libFuzzer flags...]
# New inputs go to build-fuzz/corpus-<harness>; crashers to build-fuzz/crash-<harness>/. Copy a
# crasher into tests/fuzz/corpus/<harness>/ once it is fixed, so every replay tries it again.
# libFuzzer's own output goes to build-fuzz/logs/<harness>-replay.txt and -fuzz.txt, shown only
# when a run fails; each harness sums up in one line, and the last lines sum up them all.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift || true
extra=("$@")
symbolizer=$(scripts/symbolizer.sh)
export ASAN_SYMBOLIZER_PATH=$symbolizer

harnesses=(pack dungeon check replay picture wav check_report art settings)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVALDRUNE_FUZZ=ON -DVALDRUNE_TESTS=OFF \
    -DVALDRUNE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
logs=build-fuzz/logs
mkdir -p "$logs"
# The build's progress goes to a log too; its warnings and errors are shown.
echo "== Building the ${#harnesses[@]} harnesses with clang (log: $logs/build.txt)"
if ! cmake --build build-fuzz -j "$(nproc)" --target "${harnesses[@]/#/valdrune_fuzz_}" \
    >"$logs/build.txt" 2>&1; then
    tail -n 40 "$logs/build.txt" >&2
    echo "FAIL: the fuzz harnesses do not build" >&2
    exit 1
fi
grep -E 'warning:|error:' "$logs/build.txt" >&2 || true

# Inputs stay small (the seeds are), so the largest genuine allocation is a compressed entry of
# under 4 KB inflating at deflate's best ratio: about 4 MB, the shipped sounds are far smaller.
# Anything past 8 MB is a declared size trusted without a check.
flags=(-timeout=2 -malloc_limit_mb=8 -max_len=4096 -print_final_stats=1)

# Shows a failed run's log (its end: libFuzzer prints the crash and its input last).
failed() {
    local log=$1
    echo "FAIL: $2 (all of it in $log); its last lines:" >&2
    tail -n 60 "$log" >&2
    summary+=("$2")
    failures=$((failures + 1))
}

# fuzz <harness> <corpus and dictionary name> [extra libFuzzer flags...]
summary=()
failures=0
fuzz() {
    local harness=$1 corpus=$2
    shift 2
    local binary=build-fuzz/valdrune_fuzz_$harness
    local seeds=tests/fuzz/corpus/$corpus
    local work=build-fuzz/corpus-$harness
    local crashes=build-fuzz/crash-$harness
    local files
    files=$(find "$seeds" -maxdepth 1 -type f | wc -l)
    mkdir -p "$work" "$crashes"
    if ! "$binary" "${flags[@]}" -runs=0 "$@" "$seeds" >"$logs/$harness-replay.txt" 2>&1; then
        failed "$logs/$harness-replay.txt" "$harness: replaying the $files corpus files failed"
        return
    fi
    if ! "$binary" "${flags[@]}" -max_total_time="$seconds" -dict="tests/fuzz/$corpus.dict" \
        -artifact_prefix="$crashes/" "$@" "$work" "$seeds" >"$logs/$harness-fuzz.txt" 2>&1; then
        failed "$logs/$harness-fuzz.txt" "$harness: fuzzing failed, the input is in $crashes/"
        return
    fi
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$harness-fuzz.txt" | tail -n 1)
    summary+=("$harness: $files corpus files replayed, ${runs:-?} inputs in ${seconds} s, no fault")
    echo "== ${summary[-1]}"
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
# What the checker prints of a dungeon and the map it draws: the same documents again.
fuzz check_report dungeon "${extra[@]}"
# A picture may be 4096 x 4096 (64 MiB of pixels), the art tool's own cap.
fuzz art art -malloc_limit_mb=96 "${extra[@]}"

echo "== Fuzzing: ${#harnesses[@]} harnesses, $failures failed"
printf '   %s\n' "${summary[@]}"
[ "$failures" -eq 0 ]
