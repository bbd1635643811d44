#!/usr/bin/env bash
# `nbx3 eval` as a whole process beside qalc and bc -l on the same expression (hyperfine).
# Usage: bench/cli/compare_eval.sh [BUILD_DIR]
set -euo pipefail
NBX3="${1:-build}/bin/nbx3"
EXPR='12*3+4/5'
for tool in hyperfine qalc bc; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install hyperfine qalc bc)"; exit 2; }
done
"$NBX3" eval "$EXPR"
hyperfine -N --warmup 5 --runs 50 --export-markdown /dev/stdout \
  "$NBX3 eval '$EXPR'" \
  "qalc -t '$EXPR'" \
  "bash -c 'echo \"$EXPR\" | bc -l'" 2>/dev/null
