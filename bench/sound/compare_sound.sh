#!/usr/bin/env bash
# The sound figures of this build beside another one (the build before a change), in one run
# on one private pipe sink: key to sink after a pause, a key cutting a playing sound, and the
# processor use while idle. The two take turns, one benchmark at a time, so that a machine
# busy with other work weighs on both alike.
#   bench/sound/compare_sound.sh BEFORE_BUILD_DIR [AFTER_BUILD_DIR (default: build)] [ROUNDS (default: 1)]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
before="${1:?usage: compare_sound.sh BEFORE_BUILD_DIR [AFTER_BUILD_DIR] [ROUNDS]}"
after="${2:-$here/../../build}"
rounds="${3:-1}"
for dir in "$before" "$after"; do
  [ -x "$dir/bin/bench_sound_latency" ] || { echo "compare_sound.sh: no $dir/bin/bench_sound_latency" >&2; exit 2; }
done

runtime="$(mktemp -d)"
trap 'stop_pipe_sink; rm -rf "$runtime"' EXIT
# shellcheck source=../../scripts/pulse.sh
source "$here/../../scripts/pulse.sh"
start_pipe_sink "$runtime"
[ -n "${PULSE_PIPE:-}" ] || { echo "compare_sound.sh: the pipe sink did not start" >&2; exit 1; }

benchmarks=(KeySoundToSink/kept_open_yi1 KeySoundToSink/kept_open_start KeyCuttingASound/kept_open IdleProcessorUse)
for ((round = 1; round <= rounds; ++round)); do
  for name in "${benchmarks[@]}"; do
    for side in before after; do
      dir="$before"; [ "$side" = after ] && dir="$after"
      XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen "$dir/bin/bench_sound_latency" \
        --benchmark_filter="^$name/" --benchmark_format=json >"$runtime/$side-$round-${name//\//_}.json" 2>"$runtime/$side.log" ||
        echo "compare_sound.sh: the $side build failed at $name, round $round: $(tail -n 1 "$runtime/$side.log")" >&2
    done
  done
done

python3 - "$runtime" <<'PY'
import glob, json, os, sys
runtime = sys.argv[1]
rows = {}
for path in sorted(glob.glob(os.path.join(runtime, "*.json"))):
    side = os.path.basename(path).split("-")[0]
    try:
        report = json.load(open(path))
    except ValueError:
        continue
    for b in report.get("benchmarks", []):
        name = b["name"].split("/iterations")[0]
        if b.get("error_occurred"):
            rows.setdefault(name, {}).setdefault(side, []).append({"error": b.get("error_message", "error")})
            continue
        figures = {k: v for k, v in b.items() if k.endswith("_ms") or k.endswith("_pct")}
        rows.setdefault(name, {}).setdefault(side, []).append(figures)

def show(runs, key):
    values = [r[key] for r in runs if key in r]
    if not values:
        return "error" if any("error" in r for r in runs) else "-"
    return " ".join(("%.4f" if key.endswith("_pct") else "%.2f") % v for v in values)

print("%-36s %-16s %-22s %-22s" % ("benchmark", "figure", "before", "after"))
for name, sides in rows.items():
    keys = sorted({k for runs in sides.values() for r in runs for k in r if k != "error"})
    for key in keys:
        print("%-36s %-16s %-22s %-22s" % (name, key, show(sides.get("before", []), key), show(sides.get("after", []), key)))
PY
