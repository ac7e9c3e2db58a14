#!/usr/bin/env bash
# Fuzzes the readers: builds the libFuzzer harnesses of fuzz/ with clang into build/fuzz and runs
# each for the given time, CORVANTA_FUZZ_JOBS of them at once (default 2). Each harness keeps its
# corpus in build/fuzz/corpus/<name> (seeded on the first run from its seeds and regression
# inputs) and writes what fails to build/fuzz/crashes/<name>/; a found input belongs, once its
# fault is mended, in fuzz/regressions/<name>/. Prints executions, time, coverage and crashes
# per harness (also in build/fuzz/summary.txt). CORVANTA_FUZZ_RUNS ends a harness after that many
# executions, when that comes first; CORVANTA_FUZZ_FLAGS adds libFuzzer options (for instance
# "-fork=1 -ignore_crashes=1" to go on past a known fault).
# Usage: scripts/fuzz.sh [SECONDS_PER_HARNESS [HARNESS...]]     (default 60 s, every harness)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build="$root/build/fuzz"
jobs=${CORVANTA_FUZZ_JOBS:-2}
runs=${CORVANTA_FUZZ_RUNS:--1}
read -r -a flags <<< "${CORVANTA_FUZZ_FLAGS:-}"

bash "$root/scripts/setup-debian.sh" fuzz
CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVANTA_FUZZ=ON -DCORVANTA_TESTS=OFF

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for listing in "$build"/fuzz/*.inputs; do
    name=${listing##*/}
    harnesses+=("${name%.inputs}")
  done
fi

# Copies the seeds and regression inputs listed in fuzz/<name>.inputs into the corpus, named by
# their content so that a second run adds nothing twice.
seed() {
  local name=$1 corpus=$2 line file
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    while IFS= read -r -d '' file; do
      cp "$file" "$corpus/seed-$(sha1sum < "$file" | cut -c1-16)"
    done < <(if [ -d "$line" ]; then find "$line" -type f -print0
             else compgen -G "$line" | tr '\n' '\0'; fi)
  done < "$build/fuzz/$name.inputs"
}

run() {
  local name=$1 corpus="$build/corpus/$1" crashes="$build/crashes/$1/" log="$build/logs/$1.log"
  mkdir -p "$corpus" "$crashes" "$build/logs"
  seed "$name" "$corpus"
  local start=$SECONDS
  ASAN_OPTIONS=detect_leaks=1:malloc_context_size=5 \
  LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0" \
  QT_QPA_PLATFORM=offscreen \
    "$build/fuzz/fuzz_$name" "$corpus" -max_total_time="$seconds" -runs="$runs" -timeout=30 -rss_limit_mb=3072 \
      -max_len=1048576 -artifact_prefix="$crashes" -print_final_stats=1 "${flags[@]}" > "$log" 2>&1 || true
  local execs cov found
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' ||
          grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || echo 'cov: ?')
  found=$(find "$crashes" -type f | wc -l)
  printf '%-12s %12s executions %6ss  %-20s crashes/timeouts/oom: %s\n' \
    "$name" "$execs" "$((SECONDS - start))" "$cov" "$found"
}

: > "$build/summary.txt"
for name in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  run "$name" | tee -a "$build/summary.txt" &
done
wait
