#!/usr/bin/env bash
# Whole-program runs driven by input scripts: scripted_runs_test.sh QUILLBY CASE
set -uo pipefail
quillby=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_name=$2
here=$(cd "$(dirname "$0")" && pwd)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export QUILLBY_INSTANCE_SCOPE="e2e-script-$case_name-$$"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The settings file points the game at the built libraries, as the play script does.
printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$(dirname "$quillby")" > qb1.ini

fail() { echo "FAIL: $*"; exit 1; }

case $case_name in
  census)
    # Every screen of the build starts and plays its census script without a message box. A new
    # screen joins by adding census/<its class name>.input.
    screens=$("$quillby" --headless --start '?' 2>&1 | sed -n 's/.*this build has://p')
    [ -n "$screens" ] || fail "the build lists no screens"
    for screen in $screens; do
      script="$here/census/$screen.input"
      [ -f "$script" ] || fail "no census script for $screen (add $script)"
      "$quillby" --headless --start "$screen" --input "$script" --quit-after 30000 2>err.txt
      status=$?
      [ $status -eq 0 ] || fail "$screen: exit status $status: $(cat err.txt)"
      ! grep -q "message box:\|^input:" err.txt || fail "$screen: $(cat err.txt)"
      [ -s "$screen.png" ] || fail "$screen: no screenshot"
      echo "census: $screen"
    done
    ;;
  malformed)
    # A malformed line is refused with its number and nothing starts.
    printf '# fine\n10 click 5 5\n20 clack 5 5\n' > bad.input
    "$quillby" --headless --input bad.input --quit-after 1000 >out.txt 2>err.txt
    status=$?
    [ $status -eq 2 ] || fail "exit status $status, wanted 2"
    grep -q "bad.input: line 3: unknown event \"clack\"" err.txt || fail "$(cat err.txt)"
    [ ! -e qb1.dat ] || fail "the program started"
    "$quillby" --headless --input missing.input 2>err.txt
    [ $? -eq 2 ] || fail "a missing script was accepted"
    ;;
  screen-check)
    # A screen line ends the run with status 3 when the screen is another, naming it.
    printf '100 screen S_Trans\n200 screen MU_Trans\n300 quit\n' > check.input
    "$quillby" --headless --start S_Trans --input check.input --quit-after 20000 2>err.txt
    status=$?
    [ $status -eq 3 ] || fail "exit status $status, wanted 3"
    grep -q "input: line 2: the screen is S_Trans, not MU_Trans" err.txt || fail "$(cat err.txt)"
    ;;
  quit-and-buttons)
    # A quit line closes the window, which asks first; a button the screen does not have is
    # reported.
    printf '50 button 12345\n100 quit\n200 key y\n' > quit.input
    "$quillby" --headless --start S_Trans --input quit.input --quit-after 60000 2>err.txt ||
      fail "exit status $?"
    grep -q "^input: no button 12345$" err.txt || fail "$(cat err.txt)"
    grep -q "this build has no Sorter" err.txt && fail "the passage ran to its end"
    ;;
  record-replay)
    # What a run was given comes out of --record in the same form, and replays the same way. The
    # click skips the passage, which then ends the game: its activity is not in this build.
    printf '100 move 10 20\n200 key Ctrl-x\n300 type Hi!\n400 click 30 40\n' > given.input
    "$quillby" --headless --start S_Trans --input given.input --record rec.input \
      --quit-after 20000 2>err.txt || fail "exit status $?"
    grep -v '^#' rec.input > got.txt
    printf '%s\n' '100 move 10 20' '200 key Ctrl-x' '300 key H' '300 key i' '300 key !' \
      '400 move 30 40' '400 down 30 40' '400 up 30 40' > want.txt
    diff want.txt got.txt || fail "the recording differs"
    "$quillby" --headless --start S_Trans --input rec.input --quit-after 20000 2>err.txt ||
      fail "the recording does not replay: $?"
    ;;
  sdl-backend)
    # The same script lines drive the real backend, in real time (here on SDL's dummy display).
    printf '100 screen S_Trans\n300 shot sdl.png\n400 screen MU_Trans\n' > sdl.input
    "$quillby" --start S_Trans --input sdl.input --quit-after 20000 2>err.txt
    status=$?
    [ $status -eq 3 ] || fail "exit status $status, wanted 3: $(cat err.txt)"
    grep -q "input: line 3: the screen is S_Trans, not MU_Trans" err.txt || fail "$(cat err.txt)"
    [ -s sdl.png ] || fail "no screenshot"
    ;;
  report)
    # No player file: nothing to report. A run leaves a whole file with its backup; a damaged file
    # is kept aside and said once.
    out=$("$quillby" --report 2>err.txt) || fail "exit status $?"
    [ -z "$out$(cat err.txt)" ] || fail "printed: $out $(cat err.txt)"
    "$quillby" --headless --quit-after 500 2>err.txt || fail "exit status $?"
    [ "$(od -An -tx1 qb1.dat | tr -d ' \n')" = 0000000000000000 ] || fail "qb1.dat: $(od -c qb1.dat)"
    out=$("$quillby" --report) || fail "exit status $?"
    [ -z "$out" ] || fail "printed: $out"
    printf '\001\000\000\000\000\000\000\000Ada' > qb1.dat
    out=$("$quillby" --report 2>err.txt) || fail "exit status $?"
    [ "$(printf '%s\n' "$out" | head -1)" = "$(printf 'Ada\tmatchup\tlevel=1\tscores=0,0,0,0,0,0\tcomplete=0')" ] ||
      fail "report: $out"
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 4 ] || fail "report: $out"
    grep -q "qb1.dat is damaged" err.txt || fail "no word of the damage: $(cat err.txt)"
    "$quillby" --headless --quit-after 500 2>err.txt || fail "exit status $?"
    [ "$(grep -c "message box: Alert: The saved progress in qb1.dat was damaged" err.txt)" -eq 1 ] ||
      fail "$(cat err.txt)"
    cmp -s qb1.dat.damaged <(printf '\001\000\000\000\000\000\000\000Ada') || fail "not kept"
    [ "$("$quillby" --report | cut -f1,2 | head -1)" = "$(printf 'Ada\tmatchup')" ] || fail "lost Ada"
    ;;
  exit-dialog)
    # Closing asks: no goes back at once, clicks beside the two answers do nothing, yes ends the
    # game with its progress saved, before the passage could end it.
    printf '%s\n' '100 quit' '600 button 100' '700 key n' '800 screen S_Trans' '900 quit' \
      '1400 click 100 100' '1500 button 101' '1600 quit' '2100 click 100 100' '2200 key y' \
      '9000 screen nowhere' > exit.input
    "$quillby" --headless --start S_Trans --input exit.input --quit-after 60000 2>err.txt ||
      fail "exit status $?: $(cat err.txt)"
    ! grep -q "this build has no Sorter\|^input:" err.txt || fail "$(cat err.txt)"
    [ -s qb1.dat ] || fail "no progress saved"
    # With no screen to ask over (the plain start, for now), closing ends the game at once.
    printf '100 quit\n9000 screen nowhere\n' > plain.input
    "$quillby" --headless --input plain.input --quit-after 60000 2>err.txt ||
      fail "plain start: exit status $?: $(cat err.txt)"
    # The pop-up's stop card asks the same question.
    printf '%s\n' '100 type options' '1000 button 35' '1500 button 100' '9000 screen nowhere' \
      > stop.input
    "$quillby" --headless --start S_Trans --input stop.input --quit-after 60000 2>err.txt ||
      fail "exit status $?: $(cat err.txt)"
    ! grep -q "^input:" err.txt || fail "$(cat err.txt)"
    ;;
  pop-up)
    # The typed word "options" opens the pop-up over a passage; its buttons choose levels of two
    # activities, the Sorter's speed and mode and the word category, and go back to the panel; a
    # click outside the panel closes it, after which its buttons are gone.
    printf '%s\n' '100 type options' '1000 button 18' '3000 button 23' '5000 button 21' \
      '7000 button 25' '9000 button 28' '11000 button 4' '13000 button 13' '16000 button 10' \
      '18000 button 29' '21000 button 32' '24000 button 12' '26000 button 12' \
      '28000 shot main.png' '28500 click 20 470' '29000 button 18' > pop.input
    { printf '\001\000\000\000\000\000\000\000Ada'; head -c 301 /dev/zero; } > qb1.dat
    "$quillby" --headless --start S_Trans --input pop.input --quit-after 40000 2>err.txt ||
      fail "exit status $?: $(cat err.txt)"
    [ "$(grep -c '^input:' err.txt)" -eq 1 ] && grep -q '^input: no button 18$' err.txt ||
      fail "$(cat err.txt)"
    ! grep -q "message box" err.txt || fail "$(cat err.txt)"
    [ -s main.png ] || fail "no screenshot"
    "$quillby" --report > report.txt || fail "report: exit status $?"
    grep -q "$(printf '\tmatchup\tlevel=2\t')" report.txt || fail "$(cat report.txt)"
    grep -q "$(printf '\tsorter\tlevel=4\t')" report.txt || fail "$(cat report.txt)"
    od -An -tu4 -j $((8 + 292)) -N 12 qb1.dat | tr -s ' ' > settings.txt
    [ "$(cat settings.txt)" = " 1 1 1" ] || fail "category, speed, mode: $(cat settings.txt)"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
