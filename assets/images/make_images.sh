#!/usr/bin/env bash
# Draws the main window's artwork with ImageMagick. The PNGs are committed; run this only to change them.
# PNG32 and PNG24: 8 bits a channel; the gradient would otherwise make 16-bit files, which take
# twice as long to decode at start-up for nothing a screen can show. The opaque backdrop has no
# alpha channel, so it is drawn by plain copies.
set -euo pipefail
cd "$(dirname "$0")"

# 695 x 198: brushed silver body, a pale display panel on the left, a recess for the tape on the right.
convert -size 695x198 gradient:'#d9dde2'-'#a9b0b8' \
  -fill '#8d959e' -draw 'roundrectangle 16,18 329,157 9,9' \
  -fill '#c9dcc4' -stroke '#5d7a62' -strokewidth 1 -draw 'roundrectangle 20,22 325,153 7,7' \
  -stroke none -fill '#b7ccb2' -draw 'rectangle 24,108 321,126' \
  -fill '#7c848c' -draw 'roundrectangle 356,8 690,168 6,6' \
  -fill '#eef1f4' -draw 'line 16,160 329,160' \
  -fill '#8d959e' -draw 'line 16,161 329,161' \
  PNG24:background.png

# Play and stop buttons, 14 x 14.
convert -size 14x14 xc:none -fill '#1f7a3a' -draw 'polygon 3,2 12,7 3,12' play.png
convert -size 14x14 xc:none -fill '#a01818' -draw 'rectangle 3,3 10,10' stop.png

# The hint over the tape's header row, 10 x 10: a small speaker.
convert -size 10x10 xc:none -fill '#204060' -draw 'polygon 1,3 3,3 6,0 6,9 3,6 1,6' -stroke '#204060' -fill none -draw 'arc 5,2 9,7 -60,60' hint.png

# Mouse pointer over the voice toggles, 32 x 32: an arrow with a speaker badge.
convert -size 32x32 xc:none -fill white -stroke black -strokewidth 1 \
  -draw 'polygon 2,2 2,22 7,17 11,26 14,25 10,16 17,16' \
  -fill '#1f7a3a' -stroke none -draw 'polygon 18,20 21,20 25,16 25,30 21,26 18,26' \
  -stroke '#1f7a3a' -fill none -draw 'arc 24,18 30,28 -60,60' PNG32:pointer.png

# Program icon, 64 x 64: a calculator face with a paper tape.
convert -size 64x64 xc:none -fill '#3b4a55' -draw 'roundrectangle 6,10 46,58 6,6' \
  -fill '#c9dcc4' -draw 'rectangle 11,15 41,27' \
  -fill '#f4f1e6' -stroke '#8a8470' -draw 'rectangle 44,2 60,50' -stroke none \
  -fill '#8a8470' -draw 'line 47,10 57,10' -draw 'line 47,16 57,16' -draw 'line 47,22 57,22' -draw 'line 47,28 54,28' \
  -fill '#e6e9ec' -draw 'rectangle 12,32 19,38' -draw 'rectangle 23,32 30,38' -draw 'rectangle 34,32 41,38' \
  -draw 'rectangle 12,42 19,48' -draw 'rectangle 23,42 30,48' -fill '#e07a2a' -draw 'rectangle 34,42 41,52' \
  PNG32:numbrix3.png
