#!/usr/bin/env bash
# `nbx3 eval` as a whole process beside qalc and bc -l on the same expression (hyperfine).
# Usage: bench/cli/compare_eval.sh [BUILD_DIR]
source "$(dirname "$0")/../../scripts/setup.sh"
install_missing "${BENCH_PEERS[@]}"
NBX3="${1:-build}/bin/nbx3"
EXPR='12*3+4/5'
"$NBX3" eval "$EXPR"
hyperfine -N --warmup 5 --runs 50 --export-markdown /dev/stdout \
  "$NBX3 eval '$EXPR'" \
  "qalc -t '$EXPR'" \
  "bash -c 'echo \"$EXPR\" | bc -l'" 2>/dev/null
