#!/usr/bin/env bash
# The hearing check: says what a speech recogniser hears in each spoken "WAVE" of a built library and
# the share heard right. It synthesises nothing; it reads the stored sounds.
#
# Usage: hear.sh RSC_TOOL LIBRARY.rsc CONTENT_FOLDER WORD_TABLE RESULT
#
# A sound made from one word of the word table is heard with a closed vocabulary (the recogniser
# must pick one of the table's words); any other line with the general English model, scored by the
# share of its words that the recogniser heard. Letter sounds are listed but not scored: the
# recogniser knows words, not sounds. RESULT gets one line per sound and the summary, headed by the
# library's checksum so that a reader can tell whether it still describes the library; the summary
# is printed too. Needs sox and pocketsphinx with its US English model.
set -euo pipefail
rsc=$1 library=$2 folder=$3 table=$4 result=$5
model=${QB_SPHINX_MODEL:-/usr/share/pocketsphinx/model/en-us}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/words" "$work/lines"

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

# Each spoken resource, its source text, and whether it is a word of the table, a line or a sound.
# A source used twice (one word in two categories) is heard once.
: > "$work/said"
grep -E '^WAVE +[0-9]+ +speech ' "$folder/manifest" | while read -r _ id _ source; do
  said=$(head -n1 "$folder/$source")
  if grep -qxF "$source" "$work/sources" 2> /dev/null; then
    continue
  fi
  echo "$source" >> "$work/sources"
  if [[ $said == phones:* ]]; then
    kind=sound
  elif grep -qxF "$said" "$table"; then
    kind=words
  else
    kind=lines
  fi
  "$rsc" extract "$library" WAVE "$id" "$work/$id.wav" > /dev/null
  seconds=$(soxi -D "$work/$id.wav")
  if [ "$kind" != sound ]; then
    # The recogniser wants 16 kHz 16-bit samples, with a little room around the words; sox would
    # dither them with a new seed each run (-D: not at all), and the figures would not repeat.
    sox -V1 -D "$work/$id.wav" -t raw -r 16000 -b 16 -e signed-integer "$work/$kind/$id.raw" pad 0.3 0.3
    echo "$id" >> "$work/$kind.ctl"
  fi
  printf '%s\t%s\t%.2f\t%s\n' "$id" "$kind" "$seconds" "$said" >> "$work/said"
done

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
decode lines -lm "$model/en-us.lm.bin" -dict "$model/cmudict-en-us.dict"

# A hypothesis line reads "heard words (ID score)".
cat "$work/words.hyp" "$work/lines.hyp" |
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
      } else if (kind == "lines") {
        n = split(clean(said), want, " "); m = split(clean(got), have, " ")
        delete count; for (i = 1; i <= m; ++i) ++count[have[i]]
        hit = 0; for (i = 1; i <= n; ++i) if (count[want[i]]-- > 0) ++hit
        lineWords += n; lineHits += hit
        printf "%s\tline\t%ss\tsaid: %s\theard: %s\t%d of %d words\n", id, $3, said, got, hit, n
      } else {
        printf "%s\tsound\t%ss\tsaid: %s\n", id, $3, said
      }
    }
    END {
      if (words) printf "words: %d of %d heard right (%.1f %%)\n", right, words, 100 * right / words
      if (lineWords)
        printf "lines: %d of %d sentence words heard (%.1f %%)\n", lineHits, lineWords,
               100 * lineHits / lineWords
    }' "$work/heard" "$work/said"
} > "$result"
grep -E '^(words|lines): ' "$result" | sed "s|^|$(basename "$library" .rsc): |" || true
