#!/usr/bin/env bash
# Says what a speech recogniser hears in each spoken "WAVE" resource of a library, beside the text it
# was made from, with each sound's length and peak. Usage: check_speech.sh LIBRARY.rsc CONTENT_FOLDER
# (the folder holding the library's manifest). Needs sox and pocketsphinx.
set -euo pipefail
library=$1 folder=$2
rsc="$(dirname "$library")/../rsc"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -E '^WAVE [0-9]+ speech ' "$folder/manifest" | while read -r _ id _ source; do
  "$rsc" extract "$library" WAVE "$id" "$work/$id.wav"
  # The recogniser wants 16 kHz 16-bit samples, with a little room around the words.
  sox "$work/$id.wav" -r 16000 -b 16 -e signed-integer "$work/$id-16k.wav" pad 0.3 0.3
  heard=$(pocketsphinx_continuous -infile "$work/$id-16k.wav" -logfn /dev/null 2>/dev/null | tr '\n' ' ')
  stats=$(sox "$work/$id.wav" -n stat 2>&1 | awk '/Length/ {l=$3} /Maximum amplitude/ {p=$3} /Minimum amplitude/ {if (-$3 > p) p=-$3}
    END {printf "%.2fs peak %.2f", l, p}')
  printf '%s\t%s\tsaid: %s\theard: %s\n' "$id" "$stats" "$(head -n1 "$folder/$source")" "$heard"
done
