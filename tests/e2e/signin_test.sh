#!/usr/bin/env bash
# The sign-in screen played by input scripts: signin_test.sh QUILLBY CASE
set -uo pipefail
quillby=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_name=$2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LC_ALL=C
export QUILLBY_INSTANCE_SCOPE="e2e-signin-$case_name-$$"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
rsc=$(dirname "$quillby")/RSC
printf '[Quillby 1 - CD]\r\nCDDrive=%s/\r\n' "$rsc" > qb1.ini

fail() { echo "FAIL: $*"; exit 1; }

# Writes qb1.dat with the players named, each on a record of its own with no progress.
players() {
  local n=$#
  {
    printf "\\x$(printf %02x $((n & 255)))\\x$(printf %02x $((n >> 8)))\\x00\\x00\\x00\\x00\\x00\\x00"
    for name in "$@"; do
      printf '%s' "$name"
      head -c $((304 - ${#name})) /dev/zero
    done
  } > qb1.dat
}

# The players of qb1.dat in file order, one a line.
names() { "$quillby" --report | awk -F'\t' '$2 == "matchup" { print $1 }'; }

# Who has been welcomed on the main menu, in file order: 1 for the player who signed in (the
# welcome is saved to that player's record), 0 for the others.
welcomed() {
  local n i
  n=$(od -An -tu4 -N4 qb1.dat | tr -d ' ')
  for ((i = 0; i < n; i++)); do
    od -An -tu4 -j $((8 + i * 304 + 284)) -N4 qb1.dat | tr -d ' \n'
    [ $i -lt $((n - 1)) ] && printf ' '
  done
  echo
}

# Runs the sign-in with the input given on standard input; it must hand over to the main menu by
# 9 s (a build without the menu ends there), else the screen line ends the run with status 3.
sign_in() {
  cat > run.input
  echo "9000 screen MainMenu" >> run.input
  "$quillby" --headless --start SignIn --input run.input --quit-after 60000 >out.txt 2>err.txt
  local status=$?
  [ $status -eq 0 ] || fail "exit status $status: $(cat err.txt)"
  ! grep -q "message box:\|^input:" err.txt || fail "$(cat err.txt)"
}

# The places of the board: the list's rows, and the buttons' centres.
row() { echo "$((112 + 25 + $1 * 43))"; }
go="348 436"; bin="80 436"; yes="182 436"; no="262 436"; down="384 268"

case $case_name in
  choose)
    # The board lists Anna, Ben, Cat with the first highlighted: Down and Enter choose Ben; the
    # roster is saved as it was.
    players Cat Anna Ben
    sign_in <<EOF2
500 key Down
700 key Enter
EOF2
    [ "$(names | tr '\n' ' ')" = "Cat Anna Ben " ] || fail "roster: $(names)"
    [ "$(welcomed)" = "0 0 1" ] || fail "chose $(welcomed), not Ben"
    # A double click on a name chooses it too.
    players Cat Anna Ben
    sign_in <<EOF2
500 dclick 120 $(row 2)
EOF2
    [ "$(welcomed)" = "1 0 0" ] || fail "chose $(welcomed), not Cat"
    ;;
  odd-names)
    # Names are data: one that begins with a quote, an empty one, a lone quote, one with ], ; and
    # a line end, one that is a number and one that begins with } (the script's word for waiting)
    # are each listed, chosen as themselves and taken off as themselves. The board lists them in byte order; the empty one shows as "?".
    odd=$(printf 'a]b;c\nd')
    players Ann "'Bob'" Cy
    sign_in <<EOF2
700 key Enter
EOF2
    [ "$(welcomed)" = "0 1 0" ] || fail "'Bob' chosen: $(welcomed)"
    players "" Ann
    sign_in <<EOF2
500 key Down
900 key Enter
EOF2
    [ "$(welcomed)" = "0 1" ] || fail "Ann after an empty name: $(welcomed)"
    players '"' Ann "$odd" 0 '}x'
    sign_in <<EOF2
500 key Down
600 key Down
700 key Down
900 key Enter
EOF2
    [ "$(welcomed)" = "0 0 1 0 0" ] || fail "the name with ], ; and a line end: $(welcomed)"
    # Taking off the first on the board ('Bob', '"', and then the number) leaves the others.
    players Ann "'Bob'" Cy
    sign_in <<EOF2
500 click 120 $(row 0)
700 click $bin
900 click $yes
1500 click 120 $(row 0)
1700 click $go
EOF2
    [ "$(names | tr '\n' ' ')" = "Ann Cy " ] || fail "roster: $(names)"
    players '"' Ann "$odd" 0 '}x'
    sign_in <<EOF2
500 click 120 $(row 0)
700 click $bin
900 click $yes
1500 click 120 $(row 0)
1700 click $bin
1900 click $yes
2500 click 120 $(row 0)
2700 click $go
EOF2
    [ "$(names | tr '\n' '|')" = "Ann|a]b;c d|}x|" ] || fail "roster: $(names)"
    ;;
  new)
    # A typed name joins the roster at once, written into the file with its first letters made
    # capitals; a second blank is refused.
    players Anna Ben
    sign_in <<EOF2
500 type mary  jo
900 click $go
EOF2
    [ "$(names | tr '\n' ' ')" = "Anna Ben Mary Jo " ] || fail "roster: $(names)"
    ;;
  existing-typed)
    # Typing an existing name chooses that player: the roster does not grow.
    players Anna Ben
    sign_in <<EOF2
500 type ben
800 key Enter
EOF2
    [ "$(names | tr '\n' ' ')" = "Anna Ben " ] || fail "roster: $(names)"
    ;;
  prefix-names)
    # Tab makes the typed letters a new name: Ann beside Anna joins the board.
    players Anna
    sign_in <<EOF2
500 type ann
700 key Tab
900 key Enter
EOF2
    [ "$(names | tr '\n' ' ')" = "Anna Ann " ] || fail "roster: $(names)"
    # A copy of a listed name is refused until it differs.
    players Ann Anna
    sign_in <<EOF2
500 type ann
700 key Tab
900 key Enter
1500 type e
1700 key Enter
EOF2
    [ "$(names | tr '\n' ' ')" = "Ann Anna Anne " ] || fail "roster: $(names)"
    ;;
  empty-roster)
    # With nobody on the board, Enter alone is refused; a typed name then plays.
    sign_in <<EOF2
500 key Enter
1000 key Space
1100 type zoe
1300 key Enter
EOF2
    [ "$(names | tr '\n' ' ')" = "Zoe " ] || fail "roster: $(names)"
    ;;
  delete)
    # The red cross asks first; "no" keeps the name, "yes" takes it off, and the file loses it.
    players Anna Ben Cat
    sign_in <<EOF2
500 click 120 $(row 1)
700 click $bin
900 shot asking.png
1000 click $no
1500 click $bin
1700 click $yes
2200 click 120 $(row 0)
2400 click $go
EOF2
    [ "$(names | tr '\n' ' ')" = "Anna Cat " ] || fail "roster: $(names)"
    ;;
  delete-then-close)
    # A name taken off stays off when the game is closed before anyone is chosen, and the players
    # after it keep their own records.
    players Anna Ben Cat
    cat > run.input <<EOF2
500 click 120 $(row 0)
700 click $bin
900 click $yes
1500 quit
EOF2
    "$quillby" --headless --start SignIn --input run.input --quit-after 20000 >out.txt 2>err.txt ||
      fail "exit status $?: $(cat err.txt)"
    [ "$(names | tr '\n' ' ')" = "Ben Cat " ] || fail "roster: $(names)"
    ;;
  exit-dialog)
    # Esc opens the exit dialog over the board; while it is up the board takes no keys; staying
    # (its button 101) gives the board back, where Enter then chooses.
    players Anna Ben
    cat > run.input <<EOF2
400 shot before.png
500 key Esc
1500 shot open.png
1600 key Enter
2000 button 101
3000 shot closed.png
3500 key Enter
9000 screen MainMenu
EOF2
    "$quillby" --headless --start SignIn --input run.input --quit-after 20000 >out.txt 2>err.txt
    status=$?
    ! cmp -s before.png open.png || fail "Esc did not open the exit dialog"
    ! grep -q "^input: no button 101" err.txt || fail "the exit dialog has no button 101"
    [ $status -eq 0 ] || fail "exit status $status: $(cat err.txt)"
    [ "$(names | tr '\n' ' ')" = "Anna Ben " ] || fail "roster: $(names)"
    ;;
  full)
    # 99 players, as many as a player file holds, fill the list: it scrolls, and a 100th name is
    # refused.
    list=()
    for i in $(seq 10 108); do list+=("P$i"); done
    players "${list[@]}"
    sign_in <<EOF2
500 shot top.png
600 click $down
800 shot scrolled.png
900 type zed
1100 key Enter
EOF2
    ! cmp -s top.png scrolled.png || fail "the list did not scroll"
    [ "$(names | wc -l)" -eq 99 ] || fail "roster: $(names | wc -l) players"
    ! names | grep -q Zed || fail "a 100th name was taken"
    [ "$(names | tail -1)" = P108 ] || fail "the 99th player was lost"
    ;;
  long-names)
    # A long name and one with bytes outside printable ASCII are offered and kept whole.
    players "Maximilian Alexander" "$(printf 'Zo\303\253')"
    sign_in <<EOF2
500 key Enter
EOF2
    [ "$(names | head -1)" = "Maximilian Alexander" ] || fail "roster: $(names)"
    [ "$(names | tail -1)" = "$(printf 'Zo\303\253')" ] || fail "roster: $(names)"
    ;;
  missing-script)
    # Without its script the sign-in cannot run: the program says what it misses and ends.
    mkdir RSC2 && cp "$rsc"/*.rsc RSC2/
    printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC2/\r\n' "$work" > qb1.ini
    "$quillby" --headless --start SignIn --quit-after 10000 >out.txt 2>err.txt
    status=$?
    [ $status -eq 1 ] || fail "exit status $status"
    grep -q "message box: Script: can't find .*RSC2/signin.mps" err.txt || fail "$(cat err.txt)"
    printf 'if (\r' > RSC2/signin.mps
    "$quillby" --headless --start SignIn --quit-after 10000 >out.txt 2>err.txt
    status=$?
    [ $status -eq 1 ] || fail "a damaged script: exit status $status"
    grep -q "message box: Script:" err.txt || fail "$(cat err.txt)"
    # A FIFO in its place would be waited on for ever if read as a file.
    rm RSC2/signin.mps && mkfifo RSC2/signin.mps
    timeout -k 5 30 "$quillby" --headless --start SignIn --quit-after 10000 >out.txt 2>err.txt
    status=$?
    [ $status -eq 1 ] || fail "a FIFO for a script: exit status $status"
    grep -q "message box: Script: .*signin.mps is not a plain file" err.txt || fail "$(cat err.txt)"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
