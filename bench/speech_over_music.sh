#!/usr/bin/env bash
# Speech over the main menu's music, as the player hears it: a headless run of the main menu
# (the player who has had the welcome, so Quillby greets with one short line) that closes the
# window at 9 s, so that the exit question is asked over the same music, written with
# --sound-out. A second run plays the same, with the greeting's and the question's samples made
# silent in copies of their libraries; the two runs are alike to the sample (virtual time), so
# their difference is the speech alone and the second run is the music under it. For each line it
# prints the speech's and the music's RMS level over the line (dB under full scale), the distance
# between them, and what a speech recogniser (pocketsphinx, as tools/content/hear.sh runs it for
# lines) hears in the clean line and in the mix: one figure a line.
# Usage: bench/speech_over_music.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
source "$here/game_folder.sh"
model=${QB_SPHINX_MODEL:-/usr/share/pocketsphinx/model/en-us}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name library id what-it-says
lines=("greeting mmsnd 422 Hello! Where shall we go today?"
       "question pop 9086 Do you want to stop playing?")

run() {  # FOLDER RSC OUT
  game_folder "$build" "$1"
  printf '[Quillby 1 - CD]\r\nCDDrive=%s/\r\n' "$2" > "$1/qb1.ini"
  printf '9000 quit\n' > "$1/input.txt"
  (cd "$1" && QUILLBY_INSTANCE_SCOPE="speech-music-$$" "$build/quillby" --headless \
    --start MainMenu --input input.txt --quit-after 14000 --sound-out "$3" 2> err.txt) ||
    { echo "speech_over_music: the run failed: $(cat "$1/err.txt")" >&2; exit 1; }
}

mkdir -p "$work/muted"
for f in "$build"/RSC/*; do ln -s "$f" "$work/muted/"; done
for line in "${lines[@]}"; do
  read -r name library id said <<< "$line"
  "$build/rsc" extract "$build/RSC/$library.rsc" WAVE "$id" "$work/$name.wav" > /dev/null
  [ -L "$work/muted/$library.rsc" ] && rm "$work/muted/$library.rsc" &&
    cp "$build/RSC/$library.rsc" "$work/muted/$library.rsc"
  # The sound's bytes, found whole in the library, with its samples at rest.
  python3 - "$work/muted/$library.rsc" "$work/$name.wav" <<'MUTE'
import sys
library, sound = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
at = library.find(sound)
assert at >= 0 and library.find(sound, at + 1) < 0, "the sound is not once in its library"
data = sound.find(b"data")
size = int.from_bytes(sound[data + 4:data + 8], "little")
start = at + data + 8
library = library[:start] + bytes([128]) * size + library[start + size:]
open(sys.argv[1], "wb").write(library)
MUTE
done
run "$work/game" "$build/RSC" "$work/mix.wav"
run "$work/quiet" "$work/muted" "$work/music.wav"

# Each line's place in the mix, its levels, and its samples cut for the recogniser.
python3 - "$work" "${#lines[@]}" <<'LEVELS'
import math, struct, sys
work, count = sys.argv[1], int(sys.argv[2])
def read(name):
    b = open(name, "rb").read()
    return struct.unpack("<%dh" % ((len(b) - 44) // 2), b[44:])
mix, music = read(work + "/mix.wav"), read(work + "/music.wav")
speech = [a - b for a, b in zip(mix, music)]
# The spans where speech sounds, apart by more than a second: one per line, in order.
spans, last = [], None
for i, s in enumerate(speech):
    if s:
        if last is None or i - last > 22050:
            spans.append([i, i])
        spans[-1][1] = i
        last = i
def db(samples):
    power = sum(s * s for s in samples) / max(1, len(samples))
    return 10 * math.log10(power / 32768.0 ** 2) if power else float("-inf")
with open(work + "/spans", "w") as out:
    for begin, end in spans[:count]:
        cut = mix[begin:end + 1]
        with open(work + "/cut%d.raw" % begin, "wb") as raw:
            raw.write(struct.pack("<%dh" % len(cut), *cut))
        print(begin, end, "%.1f" % db(speech[begin:end + 1]), "%.1f" % db(music[begin:end + 1]),
              file=out)
LEVELS

hear() {  # a 16-bit mono WAV or raw file at 22050 Hz; prints the words heard
  local input=(-t raw -r 22050 -b 16 -e signed-integer -c 1 "$1")
  [[ $1 == *.wav ]] && input=("$1")
  mkdir -p "$work/hear"
  sox -V1 -D "${input[@]}" -t raw -r 16000 -b 16 -e signed-integer "$work/hear/one.raw" pad 0.3 0.3
  echo one > "$work/hear/ctl"
  pocketsphinx_batch -hmm "$model/en-us" -lm "$model/en-us.lm.bin" \
    -dict "$model/cmudict-en-us.dict" -adcin yes -cepdir "$work/hear" -cepext .raw \
    -ctl "$work/hear/ctl" -hyp "$work/hear/hyp" -dither yes -seed 1 -logfn /dev/null
  sed -E 's/ ?\(one -?[0-9]+\)$//' "$work/hear/hyp"
}
# The share of the said words among those heard, each counted once.
share() {
  awk -v said="$1" -v got="$2" 'BEGIN {
    said = tolower(said); gsub(/[^a-z\047 ]/, " ", said)
    n = split(said, want, " "); m = split(got, have, " ")
    for (i = 1; i <= m; ++i) ++count[have[i]]
    for (i = 1; i <= n; ++i) if (count[want[i]]-- > 0) ++hit
    printf "%d of %d", hit, n }'
}

i=0
while read -r begin end speech music; do
  read -r name library id said <<< "${lines[$i]}"
  clean=$(hear "$work/$name.wav")
  mixed=$(hear "$work/cut$begin.raw")
  printf '%s_at_seconds %.2f\n' "$name" "$(echo "$begin / 22050" | bc -l)"
  echo "${name}_speech_rms_db $speech"
  echo "${name}_music_rms_db $music"
  echo "${name}_speech_over_music_db $(echo "$speech - $music" | bc -l | xargs printf '%.1f')"
  echo "${name}_heard_clean $(share "$said" "$clean"): $clean"
  echo "${name}_heard_in_mix $(share "$said" "$mixed"): $mixed"
  i=$((i + 1))
done < "$work/spans"
