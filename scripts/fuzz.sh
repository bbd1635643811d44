# Sourced by test.sh after setup.sh: builds the libFuzzer targets of fuzz/ with clang in
# build-fuzz (the tree under ASan and UBSan) and runs them from their seed corpora.
FUZZ_BUILD_DIR="$ROOT/build-fuzz"

build_fuzzers() {
  if [ ! -f "$FUZZ_BUILD_DIR/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DNUMBRIX3_FUZZ=ON -DNUMBRIX3_TESTS=OFF -DNUMBRIX3_BENCH=OFF
  fi
  cmake --build "$FUZZ_BUILD_DIR" --target fuzzers --parallel "$(nproc)"
}

# fuzz_one TARGET SECONDS WORK: new inputs go to WORK, the committed seeds stay as they are;
# a finding's input is kept in build-fuzz/findings.
fuzz_one() {
  local target=$1 seconds=$2 work=$3 log="$3/$1.log" runs
  mkdir -p "$work/$target" "$FUZZ_BUILD_DIR/findings"
  # The sound library target writes a file every run: memory is faster than a disk.
  local tmp="${TMPDIR:-/tmp}"
  [ -w /dev/shm ] && tmp=/dev/shm
  # A small quarantine keeps ASan's memory flat over a long run (and runs faster); use after
  # free is still caught for recent frees.
  if TMPDIR="$tmp" ASAN_OPTIONS=quarantine_size_mb=16 "$FUZZ_BUILD_DIR/bin/$target" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=512 \
      -print_final_stats=1 -artifact_prefix="$FUZZ_BUILD_DIR/findings/$target-" \
      "$work/$target" "$ROOT/fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: ${runs:-0} runs, no finding"
  else
    echo "$target: FINDING, input kept in $FUZZ_BUILD_DIR/findings:"
    grep -v -E '^#[0-9]+\s' "$log" | tail -n 40
    touch "$work/$target.failed"
  fi
}

# run_fuzzers SECONDS: every target for SECONDS, as many at once as there are cores. Only its
# own jobs are counted and waited for: the caller may have others (the sound server).
run_fuzzers() {
  local seconds=$1 work targets=() running=() failed
  work="$(mktemp -d)"
  for corpus in "$ROOT"/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
  echo "Fuzzing ${#targets[@]} targets for ${seconds} s each, $(nproc) at a time"
  for target in "${targets[@]}"; do
    while [ "${#running[@]}" -ge "$(nproc)" ]; do
      sleep 1
      local still=()
      for pid in "${running[@]}"; do kill -0 "$pid" 2>/dev/null && still+=("$pid"); done
      running=("${still[@]}")
    done
    fuzz_one "$target" "$seconds" "$work" &
    running+=($!)
  done
  wait "${running[@]}" 2>/dev/null || true
  failed=$(find "$work" -maxdepth 1 -name '*.failed' | wc -l)
  rm -rf "$work"
  echo "fuzz: $(( ${#targets[@]} - failed )) passed, $failed failed"
  [ "$failed" -eq 0 ]
}
