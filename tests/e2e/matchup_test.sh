#!/usr/bin/env bash
# MatchUp played whole and headless with its content: matchup_test.sh QUILLBY CASE
set -uo pipefail
quillby=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_name=$2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export QUILLBY_INSTANCE_SCOPE="e2e-matchup-$case_name-$$"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$(dirname "$quillby")" > qb1.ini

fail() { echo "FAIL: $*"; exit 1; }
# play INPUT-FILE [MS]: fails on an exit status other than 0, a message box or an input line that
# found no button.
play() {
  "$quillby" --headless --start "${start:-MatchUp}" --input "$1" --quit-after "${2:-1000000}" \
    2>err.txt
  local status=$?
  [ $status -eq 0 ] || fail "exit status $status: $(cat err.txt)"
  ! grep -q "message box:\|^input:" err.txt || fail "$(cat err.txt)"
}
# Prepares qb1.dat with one player, Ada, who has seen the welcome and each level's example:
# player_file MATCHUP_LEVEL MATCHUP_SCORE OTHERS_COMPLETE (0 or 1)
player_file() {
  python3 - "$@" <<'PY'
import struct, sys
level, score, others = (int(a) for a in sys.argv[1:4])
record = b"Ada".ljust(60, b"\0")
for activity, levels in enumerate((6, 4, 4, 4)):
    if activity == 0:
        scores = [15 if i < level else score if i == level else 0 for i in range(6)]
        record += struct.pack("<14i", level, *scores, *[1] * 6, 0)
    else:
        done = others == 1
        record += struct.pack("<14i", levels - 1 if done else 0,
                              *[15 if done and i < levels else 0 for i in range(6)], *[1] * 6,
                              1 if done else 0)
record += struct.pack("<5i", 1, 1, 0, 0, 0)
open("qb1.dat", "wb").write(struct.pack("<2i", 1, 0) + record)
PY
}
# Writes a script that opens every two crates, twice over, by mouse or by the arrow keys and Enter:
# a crate already found ignores the click, so the pairs are all found whatever the deal, and the
# second round makes up for a click that came while a scene played.
every_pair() {  # every_pair mouse|keys FIRST_MS > FILE
  python3 - "$@" <<'PY'
import itertools, sys
how, t = sys.argv[1], int(sys.argv[2])
reading = [4, 2, 6, 1, 5, 8, 0, 3, 7, 9]
at = None  # where the highlight is, in reading order
def pick(crate, key):
    global t, at
    if how == "mouse":
        print(f"{t} button {100 + crate}")
        return
    target = reading.index(crate)
    steps = target + 1 if at is None else (target - at) % 10
    for _ in range(steps):
        print(f"{t} key Right")
        t += 100
    at = target
    print(f"{t} key {key}")
for i, j in list(itertools.combinations(range(10), 2)) * 2:
    pick(i, "Enter")
    t += 3500
    pick(j, "Space")
    t += 6000
print(f"{t} shot end.png")
PY
}
report_has() {  # report_has EXTENDED-REGEX
  "$quillby" --report > report.txt || fail "report: exit status $?"
  grep -Eq "$(printf '%b' "$1")" report.txt || fail "expected '$1' in: $(cat report.txt)"
}

case $case_name in
  from-menu)
    # The tent's door on the main menu leads through the passage to MatchUp.
    player_file 0 0 0
    printf '%s\n' '6000 button 100' '22000 screen MatchUp' '23000 shot tent.png' > run.input
    start=MainMenu play run.input 24000
    ;;
  deal-0 | deal-1 | deal-3)
    # A deal played to its end by trying every two crates: five pairs found score at the level,
    # whatever kind of pair the level asks for (a second deal may end too).
    level=${case_name#deal-}
    player_file "$level" 0 0
    every_pair mouse 9000 > run.input
    play run.input
    scores=$(python3 -c "print(','.join('15' if i < $level else '[1-9]' if i == $level else '0'
                                         for i in range(6)))")
    report_has "Ada\\tmatchup\\tlevel=$((level + 1))\\tscores=$scores\\tcomplete=0"
    ;;
  keys)
    # The same with the keyboard alone: the arrow keys walk the crates, Enter and Space open one.
    player_file 0 0 0
    every_pair keys 9000 > run.input
    play run.input
    report_has "Ada\\tmatchup\\tlevel=1\\tscores=[1-9],0,0,0,0,0"
    ;;
  level-up)
    # The fifteenth deal of a level: Deridi and the level change, then the next level's deal.
    player_file 0 14 0
    every_pair mouse 9000 > run.input
    play run.input
    report_has "Ada\\tmatchup\\tlevel=2\\tscores=15,"
    ;;
  closing)
    # The last deal of the last activity completes the game: the closing film follows (played by
    # keys, which do not skip the film as clicks do).
    player_file 5 14 1
    every_pair keys 9000 > run.input
    play run.input
    report_has "Ada\\tmatchup\\tlevel=6\\tscores=15,15,15,15,15,15\\tcomplete=1"
    ;;
  exit-question)
    # Escape asks whether to stop: "n" plays on, "y" says good-bye and ends with the progress kept.
    player_file 2 3 0
    printf '%s\n' '8000 key Esc' '10000 key n' '11000 screen MatchUp' '12000 key Esc' \
      '14000 key y' > run.input
    play run.input 60000
    report_has "Ada\\tmatchup\\tlevel=3\\tscores=15,15,3,0,0,0"
    ;;
  pop-up)
    # The pop-up button opens the options over the tent; a new category, then a click outside
    # the panel closes it and the game plays on; opened again, its main-menu button leads back
    # to the main menu.
    player_file 0 0 0
    printf '%s\n' '8000 button 300' '10000 button 4' '12000 button 13' '15000 shot pop.png' \
      '16000 click 20 470' '18000 screen MatchUp' '18500 button 100' '19000 shot after.png' \
      '26000 button 300' '28000 button 2' '29000 screen MM_Trans' '45000 screen MainMenu' \
      > run.input
    play run.input 46000
    [ -s pop.png ] && [ -s after.png ] || fail "no screenshots"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
