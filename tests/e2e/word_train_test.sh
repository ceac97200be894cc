#!/usr/bin/env bash
# The word train played headless with its content: word_train_test.sh QUILLBY CASE
set -uo pipefail
quillby=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_name=$2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export QUILLBY_INSTANCE_SCOPE="e2e-train-$case_name-$$"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$(dirname "$quillby")" > qb1.ini

fail() { echo "FAIL: $*"; exit 1; }
run() {  # run START SCRIPT-TEXT: plays from START with that input; fails on a status or a message box
  printf '%s\n' "$2" > run.input
  "$quillby" --headless --start "$1" --input run.input --quit-after 90000 2>err.txt
  local status=$?
  [ $status -eq 0 ] || fail "exit status $status: $(cat err.txt)"
  ! grep -q "message box:\|^input:" err.txt || fail "$(cat err.txt)"
}
# One player, Ada, whose word train stands at level LEVEL (0-based) with SCORE trains.
player_file() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
level, score = int(sys.argv[1]), int(sys.argv[2])
record = b"Ada".ljust(60, b"\0")
for activity, levels in enumerate((6, 4, 4, 4)):  # MatchUp, Sorter, Labeler, word train
    scores = [0] * 6
    if activity == 3:
        scores[level] = score
    record += struct.pack("<14i", level if activity == 3 else 0, *scores, *[0] * 6, 0)
record += struct.pack("<5i", 1, 0, 0, 0, 0)
open("qb1.dat", "wb").write(struct.pack("<2i", 1, 0) + record)
PY
}

case $case_name in
  passage)
    # The station's door on the main menu leads through the passage to the train.
    player_file 0 0
    run MainMenu '6000 key 4
14000 screen WT_Trans
14100 click 320 240
17000 screen WordTrain'
    ;;
  keys-and-leaving)
    # Keys choose and ask while the train waits; Esc asks to stop and "n" plays on; the options
    # post box opens the pop-up, whose main menu card goes back to the main menu.
    player_file 2 5
    run WordTrain '26000 key h
30000 key Space
33000 key 2
50000 key Esc
50500 key n
51000 screen WordTrain
70000 button 102
71000 button 2
73000 click 320 240
76000 screen MainMenu'
    "$quillby" --report | grep -q "$(printf 'Ada\ttrain\tlevel=3\t')" || fail "$("$quillby" --report)"
    ;;
  stop)
    # Esc and "y" end the game with the progress kept.
    player_file 1 3
    run WordTrain '20000 key Esc
20500 key y
30000 screen nowhere'
    "$quillby" --report | grep -q "$(printf 'Ada\ttrain\tlevel=2\tscores=0,3,0,0\t')" ||
      fail "$("$quillby" --report)"
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
