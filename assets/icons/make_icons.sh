#!/usr/bin/env bash
# Renders the program icon numbrix3.svg (the artwork of images/numbrix3.png, drawn as vectors)
# into the PNG sizes of the hicolor theme. The PNGs are committed; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}"
  convert -background none -density $((size * 72 / 64 * 4)) numbrix3.svg -resize "${size}x${size}" \
    "PNG32:hicolor/${size}x${size}/numbrix3.png"
done
