#!/usr/bin/env bash
# .ci/run's log ends on a summary of every step that ran, on a copy of the tree whose steps are
# stand-ins: each suite's CTest verdict and the fuzzing's lines when all pass, and the steps run
# so far with the failure when one fails.
#     ci-summary.sh SOURCE
set -euo pipefail
source=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
tree=$work/tree
mkdir -p "$tree/.ci" "$tree/scripts" "$tree/tests/fuzz" "$work/bin"
cp "$source/.ci/run" "$tree/.ci/"
stub() { printf '#!/usr/bin/env bash\n%s\n' "$2" >"$1"; chmod +x "$1"; }
stub "$tree/test.sh" 'echo "lots of test output"; echo "100% tests passed, 0 tests failed out of 12"'
stub "$tree/scripts/configure.sh" 'mkdir -p "$2"'
stub "$tree/scripts/symbolizer.sh" 'echo /bin/true'
stub "$tree/scripts/run-tests.sh" '[ -e '"$work"'/asan-fails ] && { echo "50% tests passed, 6 tests failed out of 12"; exit 8; }
echo "100% tests passed, 0 tests failed out of 12"'
stub "$tree/tests/fuzz/run.sh" 'echo "== Fuzzing: 6 harnesses, 0 failed"; echo "   pack: 3 corpus files replayed, 9 inputs in 60 s, no fault"'
stub "$work/bin/cmake" 'exit 0'
run() { PATH="$work/bin:$PATH" bash "$tree/.ci/run" 2>&1; }

passed=$(run) || fail "a passing run failed: $passed"
expected="== CI summary (0 min)
   test suite (build/): 100% tests passed, 0 tests failed out of 12
   test suite with ASan and UBSan (build-asan/): 100% tests passed, 0 tests failed out of 12
   Fuzzing: 6 harnesses, 0 failed
     pack: 3 corpus files replayed, 9 inputs in 60 s, no fault
   everything passed"
[ "$(tail -n 6 <<<"$passed")" = "$expected" ] || fail "the log does not end on the summary: $passed"

touch "$work/asan-fails"
status=0
failed=$(run) || status=$?
[ "$status" -eq 8 ] || fail "a failing sanitizer suite ends CI with status $status: $failed"
expected="== CI summary (0 min)
   test suite (build/): 100% tests passed, 0 tests failed out of 12
   test suite with ASan and UBSan (build-asan/): 50% tests passed, 6 tests failed out of 12
   FAILED (status 8): see the step's output above"
[ "$(tail -n 4 <<<"$failed")" = "$expected" ] || fail "a failed run does not end on the summary: $failed"
echo "CI's log ends on the summary of every step that ran, a failed one included"
