#!/usr/bin/env bash
# The hearing check: says what a speech recogniser hears in each spoken "WAVE" of a built library and
# the share heard right. It synthesises nothing; it reads the stored sounds.
#
# Usage: hear.sh RSC_TOOL LIBRARY.rsc CONTENT_FOLDER WORD_TABLE RESULT
#
# The spoken sounds are those that the folder's manifest makes (`rsc spoken`). A sound of one word
# of the word table is heard with a closed vocabulary (the recogniser must pick one of the table's
# words); a sound given as phones (a letter sound) with the closed vocabulary of the library's
# sounds, each a "word" spelt with its own phones, so that two letters that sound alike (c and k)
# are one; any other line with the general English model, scored by the share of its words that
# the recogniser heard. RESULT gets one line per sound and the summary, headed by the library's
# checksum so that a reader can tell whether it still describes the library; the summary is
# printed too. Needs sox and pocketsphinx with its US English model.
set -euo pipefail
rsc=$1 library=$2 folder=$3 table=$4 result=$5
model=${QB_SPHINX_MODEL:-/usr/share/pocketsphinx/model/en-us}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/words" "$work/lines" "$work/sounds"

# The closed vocabulary: the table's words with their pronunciations (one the dictionary lacks is
# added by hand).
awk 'NR == FNR { want[$1] = 1; next } ($1 in want) { print; delete want[$1] }
     END { if ("cud" in want) print "cud K AH D" }' "$table" "$model/cmudict-en-us.dict" \
  > "$work/table.dict"
missing=$(cut -d' ' -f1 "$work/table.dict" | grep -vxF -f - "$table" || true)
if [ -n "$missing" ]; then
  echo "hear.sh: the recogniser's dictionary has no pronunciation for: $(echo $missing)" >&2
  exit 1
fi
{
  echo "#JSGF V1.0;"
  echo "grammar table;"
  printf 'public <word> = %s;\n' "$(paste -sd'|' "$table" | sed 's/|/ | /g')"
} > "$work/table.gram"

# A sound's phones as one word of the recogniser's ("pau k ax pau" is k_ah): flite's phones are the
# recogniser's, but for the reduced vowels and the pauses.
sound_word() {
  sed -E 's/^phones: *//; s/\<pau\>//g; s/\<axr\>/er/g; s/\<ax\>/ah/g; s/^ +| +$//g; s/ +/_/g' <<< "$1"
}

# Each spoken resource, what it says, whether it is a word of the table, a sound or a line, and
# the recogniser's word for it. A source used twice (one word in two categories) is heard once.
"$rsc" spoken "$folder/manifest" > "$work/spoken"
: > "$work/said"
: > "$work/sources"
: > "$work/sound.words"
while IFS=$'\t' read -r id source said; do
  if grep -qxF "$source" "$work/sources"; then
    continue
  fi
  echo "$source" >> "$work/sources"
  word=$said
  if [[ $said == phones:* ]]; then
    kind=sounds
    word=$(sound_word "$said")
    echo "$word" >> "$work/sound.words"
  elif grep -qxF "$said" "$table"; then
    kind=words
  else
    kind=lines
  fi
  "$rsc" extract "$library" WAVE "$id" "$work/$id.wav" > /dev/null
  seconds=$(soxi -D "$work/$id.wav")
  # The recogniser wants 16 kHz 16-bit samples, with a little room around the words; sox would
  # dither them with a new seed each run (-D: not at all), and the figures would not repeat.
  sox -V1 -D "$work/$id.wav" -t raw -r 16000 -b 16 -e signed-integer "$work/$kind/$id.raw" pad 0.3 0.3
  echo "$id" >> "$work/$kind.ctl"
  printf '%s\t%s\t%.2f\t%s\t%s\n' "$id" "$kind" "$seconds" "$said" "$word" >> "$work/said"
done < "$work/spoken"

# The sounds' closed vocabulary: each spelt with its own phones.
sort -u "$work/sound.words" | awk '{ p = $0; gsub(/_/, " ", p); print $0, toupper(p) }' \
  > "$work/sound.dict"
{
  echo "#JSGF V1.0;"
  echo "grammar sounds;"
  printf 'public <sound> = %s;\n' "$(cut -d' ' -f1 "$work/sound.dict" | paste -sd'|' | sed 's/|/ | /g')"
} > "$work/sound.gram"

# The recogniser adds its own faint noise (with a fixed seed, so that a run repeats): otherwise the
# digital silence of the padding, which no listener hears, sways how it normalises a sound.
decode() {  # KIND, then the recogniser's options for it
  local kind=$1
  shift
  : > "$work/$kind.hyp"
  [ -s "$work/$kind.ctl" ] || return 0
  pocketsphinx_batch -hmm "$model/en-us" -adcin yes -cepdir "$work/$kind" -cepext .raw \
    -ctl "$work/$kind.ctl" -hyp "$work/$kind.hyp" -dither yes -seed 1 -logfn /dev/null "$@"
}
decode words -jsgf "$work/table.gram" -dict "$work/table.dict"
# A lone letter sound is too short for the recogniser to tell it from its noise: its noise removal,
# which learns the noise from the sound itself, took an s or an m for noise and heard 3 of the 26
# letter sounds right instead of 14.
decode sounds -jsgf "$work/sound.gram" -dict "$work/sound.dict" -remove_noise no
decode lines -lm "$model/en-us.lm.bin" -dict "$model/cmudict-en-us.dict"

# A hypothesis line reads "heard words (ID score)".
cat "$work/words.hyp" "$work/sounds.hyp" "$work/lines.hyp" |
  sed -E 's/^(.*) ?\(([0-9]+) -?[0-9]+\)$/\2\t\1/' > "$work/heard"

{
  echo "library $(cksum < "$library" | cut -d' ' -f1,2)"
  awk -F'\t' '
    function clean(text) { text = tolower(text); gsub(/[^a-z\047 ]/, " ", text); return text }
    NR == FNR { heard[$1] = $2; next }
    {
      id = $1; kind = $2; said = $4; got = (id in heard) ? heard[id] : ""
      gsub(/ +$/, "", got)
      if (kind == "words") {
        ++words; ok = (got == said); right += ok
        printf "%s\tword\t%ss\tsaid: %s\theard: %s\t%s\n", id, $3, said, got, ok ? "right" : "WRONG"
      } else if (kind == "sounds") {
        ++sounds; ok = (got == $5); soundsRight += ok
        gsub(/_/, " ", got)
        printf "%s\tsound\t%ss\tsaid: %s\theard: %s\t%s\n", id, $3, said, got, ok ? "right" : "WRONG"
      } else {
        n = split(clean(said), want, " "); m = split(clean(got), have, " ")
        delete count; for (i = 1; i <= m; ++i) ++count[have[i]]
        hit = 0; for (i = 1; i <= n; ++i) if (count[want[i]]-- > 0) ++hit
        lineWords += n; lineHits += hit
        printf "%s\tline\t%ss\tsaid: %s\theard: %s\t%d of %d words\n", id, $3, said, got, hit, n
      }
    }
    END {
      if (words) printf "words: %d of %d heard right (%.1f %%)\n", right, words, 100 * right / words
      if (sounds)
        printf "sounds: %d of %d heard right (%.1f %%)\n", soundsRight, sounds,
               100 * soundsRight / sounds
      if (lineWords)
        printf "lines: %d of %d sentence words heard (%.1f %%)\n", lineHits, lineWords,
               100 * lineHits / lineWords
    }' "$work/heard" "$work/said"
} > "$result"
grep -E '^(words|sounds|lines): ' "$result" | sed "s|^|$(basename "$library" .rsc): |" || true
