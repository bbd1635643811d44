#!/usr/bin/env bash
# `nbx3 tape` on 100000 and 200000 lines (records with a subtotal every 50 lines): the time of
# each and their ratio, which stays near 2 while a line costs the same at any length of tape.
# Usage: bench/cli/tape_scaling.sh [BUILD_DIR] [OTHER_NBX3]
#   OTHER_NBX3, say an older build, is timed on the same input beside it.
source "$(dirname "$0")/../../scripts/setup.sh"
install_missing hyperfine
NBX3="${1:-build}/bin/nbx3"
OTHER="${2:-}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

for n in 100000 200000; do
  awk -v n="$n" 'BEGIN { srand(1); for (i = 1; i <= n; i++)
    if (i % 50 == 0) print ""; else printf "%d*%d+%d.5\n", int(rand()*999)+1, int(rand()*99)+1, int(rand()*10) }' \
    > "$WORK/tape$n.txt"
done

# The median of five runs, in seconds (a shell feeds the input; its own cost is a millisecond).
median() {
  hyperfine --warmup 1 --runs 5 --export-json "$WORK/times.json" "$1 tape < $2 > /dev/null" >/dev/null 2>&1
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["median"])' "$WORK/times.json"
}
t100=$(median "$NBX3" "$WORK/tape100000.txt")
t200=$(median "$NBX3" "$WORK/tape200000.txt")
python3 -c 'import sys; a, b = map(float, sys.argv[1:]); print(f"nbx3 tape: 100000 lines {a:.3f} s, 200000 lines {b:.3f} s, ratio {b/a:.2f}")' "$t100" "$t200"

if [ -n "$OTHER" ]; then
  hyperfine --warmup 1 --runs 3 --export-markdown /dev/stdout \
    "$NBX3 tape < $WORK/tape100000.txt > /dev/null" "$OTHER tape < $WORK/tape100000.txt > /dev/null" 2>/dev/null
fi
