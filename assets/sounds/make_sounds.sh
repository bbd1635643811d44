#!/usr/bin/env bash
# Makes the 24 sounds of the sound library: Mandarin syllables from espeak-ng, trimmed and
# squeezed to fit the timed reader's 200 ms per character, and two short tones. "equal"
# (deng3 yu2) is spoken at the voice's natural pace: two syllables squeezed into one
# character's time sound rushed, and the reader plays it to its end anyway.
# The WAV files are committed, so building needs neither espeak-ng nor sox; run this only
# to remake them. Usage: assets/sounds/make_sounds.sh [OUTPUT_DIR]
set -euo pipefail
OUT="${1:-$(cd "$(dirname "$0")" && pwd)}"
FORMAT=(-r 22050 -c 1 -b 16 -e signed-integer)
MAX_SECONDS=0.18    # leaves the reader's next tick a little silence
FAST_WPM=300        # single syllables, to fit MAX_SECONDS
NATURAL_WPM=175     # espeak-ng's own default rate
SYLLABLES=(ling2 yi1 er4 san1 si4 wu3 liu4 qi1 ba1 jiu3 dian3 jia1 jian3 cheng2 chu2
  yi4 wan4 qian1 bai3 shi2 fu4)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Cuts leading and trailing silence, fades the ends against clicks, levels to -3 dBFS.
trim() {
  sox -D "$1" "${FORMAT[@]}" "$2" silence 1 0.005 0.5% reverse silence 1 0.005 0.5% \
    fade 0.01 reverse fade 0.003 gain -n -3
}

# Squeezes a sound longer than MAX_SECONDS (tempo keeps the pitch).
fit() {
  local length factor
  length="$(soxi -D "$1")"
  factor="$(awk -v l="$length" -v m="$MAX_SECONDS" 'BEGIN { if (l > m) printf "%.3f", l / m; else print "" }')"
  if [ -n "$factor" ]; then
    sox -D "$1" "${FORMAT[@]}" "$2" tempo -s "$factor"
  else
    cp "$1" "$2"
  fi
}

say() {
  local name="$1" text="$2" wpm="$3"
  espeak-ng -v cmn-latn-pinyin -s "$wpm" -w "$work/$name.raw.wav" "$text"
  trim "$work/$name.raw.wav" "$work/$name.trim.wav"
}

speak() {
  say "$1" "$2" "$FAST_WPM"
  fit "$work/$1.trim.wav" "$OUT/$1.wav"
}

for s in "${SYLLABLES[@]}"; do speak "$s" "$s"; done
say equal "deng3yu2" "$NATURAL_WPM"
cp "$work/equal.trim.wav" "$OUT/equal.wav"
# "start" ticks with every revealed character (50 ms apart): a short high click.
sox -D -n "${FORMAT[@]}" "$OUT/start.wav" synth 0.035 sine 1760 fade 0.002 0.035 0.015 gain -6
# "error": a low double buzz that no syllable sounds like.
sox -D -n "${FORMAT[@]}" "$OUT/error.wav" synth 0.06 square 330 fade 0.003 0.06 0.01 gain -12 pad 0 0.03 repeat 1
for f in "$OUT"/*.wav; do printf '%-8s %s s\n' "$(basename "$f" .wav)" "$(soxi -D "$f")"; done
