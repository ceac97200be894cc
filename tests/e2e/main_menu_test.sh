#!/usr/bin/env bash
# The main menu played headless with its content: main_menu_test.sh QUILLBY CASE
set -uo pipefail
quillby=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_name=$2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export QUILLBY_INSTANCE_SCOPE="e2e-menu-$case_name-$$"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$(dirname "$quillby")" > qb1.ini

fail() { echo "FAIL: $*"; exit 1; }
run() {  # run SCRIPT-TEXT: plays the menu with that input, fails on a wrong screen or a message box
  printf '%s\n' "$1" > run.input
  "$quillby" --headless --start MainMenu --input run.input --quit-after 40000 2>err.txt
  local status=$?
  [ $status -eq 0 ] || fail "exit status $status: $(cat err.txt)"
  ! grep -q "message box:\|^input:" err.txt || fail "$(cat err.txt)"
}
# Prepares qb1.dat with one player, Ada: player_file WELCOME_DONE COMPLETE (0 or 1 each).
player_file() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
welcome, complete = int(sys.argv[1]), int(sys.argv[2])
record = b"Ada".ljust(60, b"\0")
for levels in (6, 4, 4, 4):  # MatchUp, Sorter, Labeler, word train
    scores = [15 if complete and i < levels else 0 for i in range(6)]
    record += struct.pack("<14i", levels - 1 if complete else 0, *scores, *[0] * 6, complete)
record += struct.pack("<5i", welcome, 0, 0, 0, 0)
open("qb1.dat", "wb").write(struct.pack("<2i", 1, 0) + record)
PY
}
# A player who has had the welcome: every visit plays the greeting alone (over by 5 s).
welcomed_player() { player_file 1 0; }

case $case_name in
  doors)
    # After the entrance, each door, clicked or chosen by its number key, leads to its passage.
    welcomed_player
    for pick in "button 100:MU_Trans" "button 101:S_Trans" "button 102:L_Trans" \
                "button 103:WT_Trans" "key 1:MU_Trans" "key 2:S_Trans" "key 3:L_Trans" \
                "key 4:WT_Trans"; do
      run "6000 ${pick%%:*}
6500 screen MainMenu
14000 screen ${pick##*:}"
      echo "menu: ${pick%%:*} reaches ${pick##*:}"
    done
    ;;
  first-visit)
    # The first visit plays three welcome scenes: a click on a door during one of them ends that
    # scene and chooses nothing, and so does a quick second click (a double click); once the
    # welcome is over, the same click chooses.
    run '5000 button 100
8000 screen MainMenu
8000 button 100
8100 button 100
9000 screen MainMenu
9000 button 100
15000 screen MU_Trans'
    ;;
  closing-door)
    # Quillby's own door leads nowhere until every activity is complete; then it leaves the menu
    # for the closing film (a build without one says so and ends there).
    welcomed_player
    run '6000 button 106
9000 screen MainMenu
9100 key 2
16000 screen S_Trans'
    player_file 1 1
    run '6000 button 106
11000 screen Closing'
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
