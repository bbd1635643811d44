#!/usr/bin/env bash
# The rebuild after a delete on a long tape, this tree beside an older commit: builds the older
# commit's window with this tree's bench_tape_rebuild in a folder of its own and prints, per
# tape length, the seconds each takes and their ratio (older / this).
#   bench/mainwin/compare_rebuild.sh [COMMIT [ROWS...]]   (default c15d5b8, 2000 100000)
# BUILD_DIR names this tree's build (default build), OLD_DIR the older one's (default build-bench-old).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
commit=${1:-c15d5b8}
shift || true
rows=("$@")
[ ${#rows[@]} -gt 0 ] || rows=(2000 100000)
build=${BUILD_DIR:-$root/build}
old=${OLD_DIR:-$root/build-bench-old}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

rm -rf "$old/src"
mkdir -p "$old/src"
git -C "$root" archive "$commit" | tar -x -C "$old/src"
cp "$root/bench/mainwin/TapeRebuildBench.cpp" "$root/bench/mainwin/BenchWindows.h" \
  "$root/bench/mainwin/BenchArguments.h" "$old/src/bench/mainwin/"
if ! grep -q bench_tape_rebuild "$old/src/bench/mainwin/CMakeLists.txt"; then
  printf '%s\n' 'add_executable(bench_tape_rebuild TapeRebuildBench.cpp)' \
    'target_link_libraries(bench_tape_rebuild PRIVATE calc_app test_fixtures)' >>"$old/src/bench/mainwin/CMakeLists.txt"
fi
cmake -S "$old/src" -B "$old/build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
ninja -C "$old/build" bench_tape_rebuild >/dev/null
ninja -C "$build" bench_tape_rebuild >/dev/null

export QT_QPA_PLATFORM=offscreen
printf '%8s %10s %10s %10s\n' rows "$commit/s" this/s ratio
for n in "${rows[@]}"; do
  before=$("$old/build/bin/bench_tape_rebuild" "$n" 2>/dev/null | awk '{print $3}')
  after=$("$build/bin/bench_tape_rebuild" "$n" 2>/dev/null | awk '{print $3}')
  awk -v n="$n" -v b="$before" -v a="$after" 'BEGIN { printf "%8d %10.2f %10.2f %10.1f\n", n, b, a, b / a }'
done
