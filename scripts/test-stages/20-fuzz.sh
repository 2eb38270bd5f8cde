#!/usr/bin/env bash
# Builds every libFuzzer target with clang in build/fuzz and runs each one
# for two minutes from its seed corpus. Any crash, sanitizer report, leak,
# timeout or out-of-memory stops that fuzzer with a non-zero status and
# fails the stage; the input that caused it is kept in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build/fuzz
seconds_per_target=${TESSARO_FUZZ_SECONDS:-120}

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DTESSARO_BUILD_FUZZERS=ON \
  -DTESSARO_BUILD_TESTS=OFF -DTESSARO_BUILD_BENCHMARKS=OFF -DTESSARO_BUILD_GUI=OFF \
  -DTESSARO_WARNINGS_AS_ERRORS=OFF
cmake --build "$build" --target tessaro_fuzzers -j2

fuzzers=()
while IFS= read -r fuzzer; do fuzzers+=("$fuzzer"); done < <(
  find "$build/tests/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' | sort)
if ((${#fuzzers[@]} == 0)); then
  echo "no fuzz targets were built" >&2
  exit 1
fi

status=0
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  # The fuzzer adds what it learns to a scratch corpus; the seeds stay as built.
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  rm -rf "$corpus" "$findings"
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds_per_target" -rss_limit_mb=512 -timeout=5 -print_final_stats=1
           -artifact_prefix="$findings/")
  [ -f "$fuzzer.dict" ] && options+=(-dict="$fuzzer.dict")
  seeds=()
  [ -d "$fuzzer.seeds" ] && seeds+=("$fuzzer.seeds")
  echo "--- $name: ${seconds_per_target}s"
  log="$build/$name.log"
  if "$fuzzer" "${options[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
    echo "--- $name: no findings"
  else
    tail -n 60 "$log"
    echo "--- $name: FINDING, input kept in $findings" >&2
    status=1
  fi
done
exit "$status"
