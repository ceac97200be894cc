#!/usr/bin/env bash
# The label shop played whole through scripted input: labeler_test.sh QUILLBY CASE
# The words are drawn at random, so a script cannot know the letters: it tries every pail on every
# gap in turn, slowly enough for each walk and encouragement. A round can only be won so when right
# letters stay and wrong ones go back to their pails.
set -uo pipefail
quillby=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_name=$2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export QUILLBY_INSTANCE_SCOPE="e2e-labeler-$case_name-$$"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$(dirname "$quillby")" > qb1.ini

fail() { echo "FAIL: $*"; exit 1; }

# prepare LEVEL SCORE PAILS GAPS [OTHERS [GAP_FIRST]]: Ada, who has seen every demonstration, at
# a Labeler LEVEL with SCORE rounds won there (every other activity complete when OTHERS is 1);
# run.input tries PAILS pails on GAPS gaps of each crate, 16 s a try (a click on the pail, then
# key 1-3 for the crate, or for the first crate the key first when GAP_FIRST is 1). Prints the program time the
# script needs: a minute past the last try.
prepare() {
  python3 - "$@" <<'PY'
import struct, sys
level, score, pails, gaps = (int(a) for a in sys.argv[1:5])
others = len(sys.argv) > 5 and sys.argv[5] == "1"
gap_first = len(sys.argv) > 6 and sys.argv[6] == "1"
record = b"Ada".ljust(60, b"\0")
for activity, levels in enumerate((6, 4, 4, 4)):  # MatchUp, Sorter, Labeler, word train
    scores = [0] * 6
    if activity == 2:
        scores[level] = score
        record += struct.pack("<14i", level, *scores, *[1] * 6, 0)
    elif others:
        record += struct.pack("<14i", levels - 1, *[15] * levels, *[0] * (6 - levels), *[1] * 6, 1)
    else:
        record += struct.pack("<14i", 0, *scores, *[1] * 6, 0)
record += struct.pack("<5i", 1, 1, 0, 0, 0)
open("qb1.dat", "wb").write(struct.pack("<2i", 1, 0) + record)
lines, t = ["100 screen Labeler"], 16000
for crate in range(3):
    for gap in range(gaps):
        for pail in range(pails):
            pick = [f"button {201 + pail}", f"key {crate + 1}"]
            # Only the first crate's gaps are chosen first: a pail clicked after the key of a
            # crate already full stays chosen and would walk to the next crate's key instead of
            # the try meant for it. Pails chosen first just replace one another.
            if gap_first and crate == 0:
                pick.reverse()
            lines += [f"{t} {pick[0]}", f"{t + 1500} {pick[1]}"]
            t += 16000
lines.append(f"{t} shot after.png")
open("run.input", "w").write("\n".join(lines) + "\n")
print(t + 60000)  # time for the last round's reward and the level change
PY
}
# Plays run.input from the Labeler for MS of program time: no message box may come.
play() {
  "$quillby" --headless --start Labeler --input run.input --quit-after "$1" 2>err.txt
  local status=$?
  [ $status -eq 0 ] || fail "exit status $status: $(cat err.txt)"
  # A try that falls between rounds finds no pail to click: that is no fault.
  ! grep -v "^input: no button" err.txt | grep -q . || fail "$(cat err.txt)"
}
report() { "$quillby" --report | grep "	labeler	"; }

case $case_name in
  level-0|level-2|level-3)
    # One round won at the level, seen in the report; levels 0 to 2 leave one letter out of five
    # pails, level 3 all three of eleven.
    level=${case_name#level-}
    if [ "$level" = 3 ]; then ms=$(prepare 3 0 11 3); else ms=$(prepare "$level" 0 5 1); fi
    play "$ms"
    scores=(0 0 0 0)
    scores[$level]=1
    want="level=$((level + 1))	scores=$(IFS=,; echo "${scores[*]}")	complete=0"
    report | grep -q "$want" || fail "wanted '$want', got '$(report)'"
    [ -s after.png ] || fail "no screenshot"
    ;;
  gap-first)
    # The gap chosen first, then the pail: the same walks win the round.
    ms=$(prepare 0 0 5 1 0 1)
    play "$ms"
    report | grep -q "level=1	scores=1,0,0,0" || fail "got '$(report)'"
    ;;
  level-up)
    # The fifteenth round won at a level raises it.
    ms=$(prepare 0 14 5 1)
    play "$ms"
    report | grep -q "level=2	scores=15,0,0,0" || fail "got '$(report)'"
    ;;
  last-round)
    # The round that completes the last activity is kept in the player file, and the game goes
    # on from there (the closing film, then the menu) without a message box.
    ms=$(prepare 3 14 11 3 1)
    # Levels 0 to 2 already won: only level 3 is left.
    python3 - <<'PY'
import struct
data = bytearray(open("qb1.dat", "rb").read())
block = 8 + 60 + 2 * 56
data[block + 4:block + 16] = struct.pack("<3i", 15, 15, 15)
open("qb1.dat", "wb").write(bytes(data))
PY
    play "$ms"
    report | grep -q "level=4	scores=15,15,15,15	complete=1" || fail "got '$(report)'"
    ;;
  passage)
    # The way from the main menu ends in the shop.
    printf '100 screen L_Trans\n9000 screen Labeler\n12000 shot shop.png\n' > run.input
    "$quillby" --headless --start L_Trans --input run.input --quit-after 13000 2>err.txt ||
      fail "exit status $?: $(cat err.txt)"
    ! grep -q "message box:\|^input:" err.txt || fail "$(cat err.txt)"
    ;;
  pop-up)
    # The post box opens the options pop-up over the shop; its next category (button 13 of the
    # category page, 4) is saved and the shop begins a round of it, without a message box.
    prepare 0 0 0 0 >/dev/null
    printf '%s\n' '100 screen Labeler' '16000 button 102' '18000 button 4' '20000 button 13' \
      '22000 click 20 470' '30000 screen Labeler' '30000 shot chosen.png' > run.input
    play 31000
    [ "$(od -An -tu4 -j $((8 + 292)) -N 4 qb1.dat | tr -d ' ')" = 1 ] ||
      fail "category $(od -An -tu4 -j $((8 + 292)) -N 4 qb1.dat)"
    [ -s chosen.png ] || fail "no screenshot"
    ;;
  escape)
    # Esc asks whether to stop; "n" plays on in the shop, a second Esc and "y" end the game.
    prepare 0 0 0 0 >/dev/null
    printf '100 screen Labeler\n20000 key Esc\n23000 key n\n26000 screen Labeler\n' > run.input
    # Still in the shop at 40 s would end the run with status 3.
    printf '27000 key Esc\n30000 key y\n40000 screen MainMenu\n' >> run.input
    "$quillby" --headless --start Labeler --input run.input --quit-after 60000 2>err.txt
    status=$?
    [ $status -eq 0 ] || fail "exit status $status: $(cat err.txt)"
    ! grep -q "message box:\|^input:" err.txt || fail "$(cat err.txt)"
    ;;
  facing)
    # Quillby stands by the door facing left, towards the crates, and says their words so: every
    # moment of the sayings shows him nearly as he stands (his mouth moves), never turned round
    # or gone. A guest's first visit, as the census plays it: the words are said from 9 s on.
    lines=("100 screen Labeler")
    for t in $(seq 8000 500 18000) 24000; do lines+=("$t shot at-$t.png"); done
    printf '%s\n' "${lines[@]}" > run.input
    play 24500
    python3 - <<'PY' || fail "Quillby turns round or goes while he says the words"
import glob, struct, zlib

def crop(path, left=500, top=205, size=130):
    """The RGB rows of a square of the screen shot."""
    data = open(path, "rb").read()
    width = struct.unpack(">I", data[16:20])[0]
    chunks, pos = b"", 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            chunks += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    # The filters look only left and up, so the rows are undone only as far as the square.
    raw, rows, span, i = zlib.decompress(chunks), [], (left + size) * 3, 0
    prev = bytearray(span)
    for _ in range(top + size):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + span])
        i += 1 + width * 3
        for x in range(span):
            a = line[x - 3] if x >= 3 else 0
            b, c = prev[x], prev[x - 3] if x >= 3 else 0
            if kind == 1: line[x] = (line[x] + a) & 255
            elif kind == 2: line[x] = (line[x] + b) & 255
            elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return [bytes(r[left * 3:span]) for r in rows[top:]]

def differing(a, b):
    return sum(pa != pb for ra, rb in zip(a, b) for pa, pb in
               zip(zip(ra[0::3], ra[1::3], ra[2::3]), zip(rb[0::3], rb[1::3], rb[2::3])))

standing = crop("at-24000.png")
shots = sorted(glob.glob("at-*.png"), key=lambda n: int(n[3:-4]))[:-1]
changes = {shot: differing(crop(shot), standing) for shot in shots}
# Turned round, about half of his square differs; a moving mouth or paw, a few hundred pixels.
turned = {shot: n for shot, n in changes.items() if n > 130 * 130 * 15 // 100}
assert not turned, turned
assert any(changes.values()), "no saying was seen"
PY
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "labeler: $case_name"
