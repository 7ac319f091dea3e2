#!/usr/bin/env bash
# Draws docs/shuffle-strip.png: eight frames, 50 ms apart, of the tray of level 2 in English while
# the free shuffle's moves glide (from 0.22 s after the tap, when the hint panel has gone), each
# frame the tray alone. The game plays the frames in its
# scripted mode, headless, with a fixed seed; ImageMagick's montage stitches them
# (scripts/install-authoring-deps). Takes the game binary, build/bin/pictile by default.
set -euo pipefail
cd "$(dirname "$0")/../.."
game=$(realpath "${1:-build/bin/pictile}")
out=$PWD/docs/shuffle-strip.png
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

{
  echo "wait 1.5"  # the opening shuffle is over
  echo "tap HintButton"
  echo "frames 1"
  echo "wait 0.5"
  echo "tap ShuffleOffer"  # the shuffle's walk moves every tile at once, then one a tenth
  echo "frames 10"
  for i in 1 2 3 4 5 6 7 8; do
    echo "frames 3"
    echo "screenshot frame-$i.png"
  done
} >"$tmp/shuffle.txt"

(cd "$tmp" && "$game" --headless --data-dir "$tmp/data" --level 1 --language 0 --seed 3 \
  --script shuffle.txt >/dev/null)
# The tray lies from 1180 to 1720 on the 1080 x 1920 canvas.
montage "$tmp"/frame-{1..8}.png -crop 1040x560+20+1170 -geometry 364x196+6+6 -tile 4x2 \
  -background '#ffe0cc' "$out"
echo "wrote $out"
