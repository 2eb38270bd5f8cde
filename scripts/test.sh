#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit suites in an
# optimised build with warnings as errors and again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each stage in scripts/test-stages (the real
# window driven under Xvfb, fuzzing, the Debian package).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh build-and-run testing
# The testing packages install the map editor: its renderer's judgements
# must run here, never skip.
export TESSARO_REQUIRE_TILED=1

passed=0
failed=0
run_stage() {
  local name=$1
  shift
  echo "=== $name"
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "=== $name FAILED"
  fi
}

unit_tests() {
  local preset=$1
  cmake --preset "$preset" && cmake --build --preset "$preset" && ctest --preset "$preset" -j2
}

run_stage "unit tests (optimised, warnings as errors)" unit_tests ci
run_stage "unit tests (address and undefined-behaviour sanitizers)" unit_tests asan
for stage in scripts/test-stages/*.sh; do
  [ -e "$stage" ] || continue
  run_stage "$(basename "$stage" .sh)" bash "$stage"
done

echo "stages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
