#!/usr/bin/env bash
# The Sorter played headless with its content: sorter_test.sh QUILLBY CASE
set -uo pipefail
quillby=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_name=$2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export QUILLBY_INSTANCE_SCOPE="e2e-sorter-$case_name-$$"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$(dirname "$quillby")" > qb1.ini

fail() { echo "FAIL: $*"; exit 1; }
run() {  # run START QUIT-AFTER SCRIPT-TEXT: fails on a wrong screen or a message box
  printf '%s\n' "$3" > run.input
  "$quillby" --headless --start "$1" --input run.input --quit-after "$2" 2>err.txt
  local status=$?
  [ $status -eq 0 ] || fail "exit status $status: $(cat err.txt)"
  ! grep -q "message box:\|^input:" err.txt || fail "$(cat err.txt)"
}
# Ada, who has had the welcome: player SORTER_LEVEL SORTER_SCORE SPEED MODE (0-based level).
player() {
  python3 - "$@" <<'PY'
import struct, sys
level, score, speed, mode = map(int, sys.argv[1:])
record = b"Ada".ljust(60, b"\0")
for activity, levels in enumerate((6, 4, 4, 4)):  # MatchUp, Sorter, Labeler, word train
    scores = [0] * 6
    if activity == 1:
        scores[level] = score
    record += struct.pack("<14i", level if activity == 1 else 0, *scores, *[0] * 6, 0)
record += struct.pack("<5i", 1, 1, 0, speed, mode)
open("qb1.dat", "wb").write(struct.pack("<2i", 1, 0) + record)
PY
}
sorter_report() { "$quillby" --report | grep "	sorter	"; }
expect_report() {
  local got
  got=$(sorter_report)
  [ "$got" = "Ada	sorter	$1" ] || fail "report: '$got', expected '$1'"
}

case $case_name in
  door)
    # From the main menu's door 2 through the passage into the Sorter; a typed win there raises
    # the score, a typed loss does not.
    player 0 0 0 0
    run MainMenu 60000 '6000 key 2
20000 screen Sorter
26000 type Win
40000 type Lose
55000 screen Sorter'
    expect_report "level=1	scores=1,0,0,0	complete=0"
    ;;
  level)
    # The level typed with its number; then every third win leads to the jump (score 3 here).
    player 0 2 0 0
    run Sorter 40000 '9000 type level,3
9100 key Enter
25000 screen Sorter'
    expect_report "level=3	scores=2,0,0,0	complete=0"
    ;;
  level-up)
    # The fifteenth win raises the level, with Deridi's scenes, and the next game begins there.
    player 0 14 0 0
    run Sorter 70000 '9000 type Win
60000 shot level.png
69000 screen Sorter'
    expect_report "level=2	scores=15,0,0,0	complete=0"
    ;;
  escape)
    # Esc asks whether to stop playing: no goes back to the Sorter, yes ends the game.
    player 0 0 0 0
    run Sorter 60000 '9000 key Esc
10000 key n
11000 screen Sorter
12000 key Esc
13000 key y
40000 screen nowhere'
    [ -s qb1.dat ] || fail "no progress saved"
    ;;
  leave)
    # The pop-up's main-menu card leaves for the main menu by its passage; a win typed there
    # finds no Sorter.
    player 0 0 0 0
    run Sorter 60000 '9000 type pop
11000 click 133 373
30000 screen MainMenu
31000 type Win'
    expect_report "level=1	scores=0,0,0,0	complete=0"
    ;;
  test-mode)
    # Test mode at intensity 1 plays on its own for ten minutes of program time, warning nowhere.
    player 0 0 0 0
    run Sorter 612000 '6000 type test,1
6100 key Enter
300000 shot test.png
611000 screen Sorter'
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
