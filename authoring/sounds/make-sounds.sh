#!/usr/bin/env bash
# Synthesises the game's three sounds with sox and writes them as small OGG Vorbis files into
# Resources/sounds (or the folder given). Needs sox and libsox-fmt-all
# (scripts/install-authoring-deps). -R keeps sox's noise and dither repeatable, so a re-run gives
# the same sounds.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-Resources/sounds}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rate=44100
synth() { sox -R -n -r $rate -c 1 -b 16 "$@"; }
# Every sound ends normalised to the same headroom below full scale, well clear of clipping.
finish() { sox -R "$1" -C 3 "$2" gain -n "$3"; }

# click: a soft wooden tick, a falling sine with a very short touch of filtered noise on top.
synth "$tmp/tone.wav" synth 0.05 sine 1500-600 fade q 0.002 0.05 0.045
synth "$tmp/tick.wav" synth 0.012 pinknoise highpass 2000 fade q 0.001 0.012 0.01 gain -14 pad 0 0.038
sox -R -m "$tmp/tone.wav" "$tmp/tick.wav" "$tmp/click.wav"
finish "$tmp/click.wav" "$out/click.ogg" -9

# shuffle: a light rustle, band-passed noise fluttered by a tremolo, faded in and out.
synth "$tmp/rustle.wav" synth 0.5 pinknoise band 3200 2200 tremolo 17 70 \
  fade q 0.04 0.5 0.25
finish "$tmp/rustle.wav" "$out/shuffle.ogg" -8

# win: a rising C major arpeggio (C5 E5 G5 C6) of soft bell notes that ring into one chord.
notes=(523.25 659.25 783.99 1046.50)
parts=()
for i in "${!notes[@]}"; do
  f=${notes[$i]}
  delay=$(awk "BEGIN{print $i*0.09}")
  length=$(awk "BEGIN{print 1.0-$i*0.09}")
  # A gentle rounded attack (no click), then a long logarithmic decay like a struck bell.
  synth "$tmp/a$i.wav" synth "$length" sine "$f" fade q 0.008 fade l 0 "$length" "$(awk "BEGIN{print $length-0.01}")"
  synth "$tmp/b$i.wav" synth "$length" sine "$(awk "BEGIN{print $f*2}")" fade q 0.008 fade l 0 "$length" "$(awk "BEGIN{print $length*0.7}")" gain -14
  sox -R -m "$tmp/a$i.wav" "$tmp/b$i.wav" "$tmp/n$i.wav" pad "$delay" 0
  parts+=("$tmp/n$i.wav")
done
# The pad gives the reverb a short tail to ring into before the fade.
sox -R -m "${parts[@]}" "$tmp/dry.wav"
sox -R "$tmp/dry.wav" "$tmp/chord.wav" pad 0 0.1 gain -3 reverb 25 50 60 fade q 0 1.1 0.3
finish "$tmp/chord.wav" "$out/win.ogg" -4
