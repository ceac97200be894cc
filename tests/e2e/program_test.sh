#!/usr/bin/env bash
# Whole-program checks of the quillby executable: program_test.sh QUILLBY CASE
set -uo pipefail
quillby=$1
case_name=$2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export QUILLBY_INSTANCE_SCOPE="e2e-$case_name-$$"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# A runtime folder of this run's own, as a desktop session gives each user one.
mkdir -m 700 run
export XDG_RUNTIME_DIR="$work/run"

fail() { echo "FAIL: $*"; exit 1; }

# Waits until a started game listens for later starts (its frame exists).
wait_for_instance() {
  for _ in $(seq 100); do
    compgen -G "$XDG_RUNTIME_DIR/quillby/*.sock" >/dev/null && return 0
    sleep 0.05
  done
  return 1
}

case $case_name in
  headless-run)
    # The settings file points the game at the built libraries, as the play script does.
    printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$(dirname "$quillby")" > qb1.ini
    "$quillby" --headless --quit-after 3000 2>err.txt || fail "exit status $?"
    [ ! -s err.txt ] || fail "unexpected output: $(cat err.txt)"
    ;;
  sound-out)
    # What the device plays, in program time: the logo's sting from its start, then its silent hold.
    # Headless, the file is exactly as long as the run; on the desktop backend (real time) about so.
    printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$(dirname "$quillby")" > qb1.ini
    "$quillby" --headless --quit-after 12000 --sound-out headless.wav 2>err.txt ||
      fail "exit status $?: $(cat err.txt)"
    "$quillby" --quit-after 2000 --sound-out desktop.wav 2>err.txt ||
      fail "desktop backend: exit status $?: $(cat err.txt)"
    python3 - <<'CHECK' || fail "the written sound is wrong"
import struct, sys
def read(name):
    b = open(name, "rb").read()
    assert b[:4] == b"RIFF" and b[8:16] == b"WAVEfmt ", name
    fmt, channels, rate, _, _, bits = struct.unpack("<HHIIHH", b[20:36])
    assert (fmt, channels, rate, bits) == (1, 1, 22050, 16), (name, fmt, channels, rate, bits)
    size = struct.unpack("<I", b[40:44])[0]
    assert size == len(b) - 44, (name, size, len(b))
    return struct.unpack("<%dh" % (size // 2), b[44:])
def loud(samples):  # mean absolute level
    return sum(abs(s) for s in samples) / max(1, len(samples))
s = read("headless.wav")
ok = len(s) == 12 * 22050
# The sting sounds from the start; the logo holds in silence from about 5.5 s to 7 s.
quiet = s[int(5.6 * 22050):int(6.9 * 22050)]
print("headless: %d samples, first second %.0f, the hold %.0f" % (len(s), loud(s[:22050]), loud(quiet)))
ok = ok and loud(s[:22050]) > 300 and loud(quiet) == 0
d = read("desktop.wav")
print("desktop: %d samples, first second %.0f" % (len(d), loud(d[:22050])))
ok = ok and 1.5 * 22050 <= len(d) <= 2.5 * 22050 and loud(d[:22050]) > 300
sys.exit(0 if ok else 1)
CHECK
    ;;
  missing-content)
    # Without its libraries the game says what it cannot find, and still starts and ends cleanly.
    "$quillby" --headless --quit-after 1000 2>err.txt || fail "exit status $?"
    grep -q "message box: Alert:" err.txt || fail "nothing was reported"
    ;;
  bad-option)
    "$quillby" --no-such-option >out.txt 2>err.txt
    status=$?
    [ $status -eq 2 ] || fail "exit status $status, wanted 2"
    grep -q "unknown option: --no-such-option" err.txt || fail "no reason given"
    grep -q "Usage: quillby" err.txt || fail "no help shown"
    ;;
  small-screen)
    # A machine that cannot run the game is told so, and the run counts as failed.
    "$quillby" --headless --screen 639x480 --quit-after 1000 2>err.txt
    status=$?
    [ $status -eq 1 ] || fail "exit status $status, wanted 1"
    grep -q "message box: Alert: Quillby requires screen resolution of at least 640 x 480." err.txt ||
      fail "no message: $(cat err.txt)"
    ;;
  no-display)
    # Without a display the game says so and fails, rather than blaming the sound.
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$quillby" --quit-after 1000 2>err.txt
    status=$?
    [ $status -eq 1 ] || fail "exit status $status, wanted 1"
    grep -q "quillby: no display" err.txt || fail "no reason given: $(cat err.txt)"
    ;;
  second-instance)
    "$quillby" --quit-after 8000 2>first.txt &
    first=$!
    wait_for_instance || fail "the first game never started"
    start=$(date +%s%N)
    "$quillby" --quit-after 8000 2>second.txt || fail "second start ended with $?"
    took=$(( ($(date +%s%N) - start) / 1000000 ))
    [ "$took" -lt 3000 ] || fail "the second start took $took ms"
    kill -0 $first 2>/dev/null || fail "the first game ended"
    kill -TERM $first
    wait $first || fail "the first game ended with $?"
    ;;
  terminate)
    # A request to end from outside reaches the game as a close and ends it cleanly.
    "$quillby" 2>err.txt &
    pid=$!
    wait_for_instance || fail "the game never started"
    kill -TERM $pid
    wait $pid || fail "exit status $?"
    ;;
  idle-stats)
    # A still screen rests until something is due: here only the run limit, so hardly a wake-up.
    "$quillby" --headless --stats --quit-after 10000 2>err.txt || fail "exit status $?"
    rate=$(sed -n 's/^stats: wakeups_per_second //p' err.txt)
    [ -n "$rate" ] || fail "no figures: $(cat err.txt)"
    awk -v r="$rate" 'BEGIN { exit !(r <= 1) }' || fail "$rate wake-ups a second"
    grep -q "^stats: frames_presented [1-9]" err.txt || fail "nothing presented: $(cat err.txt)"
    grep -q "^stats: asleep_percent" err.txt || fail "no share asleep: $(cat err.txt)"
    ;;
  terminate-headless)
    # Each termination signal ends even a headless run as a close: progress kept, status 0. With its
    # libraries the game is still playing (at the latest waiting on the sign-in) when the signal comes.
    printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$(dirname "$quillby")" > qb1.ini
    for signal in TERM INT HUP; do
      # The recording's first line is written once the signal handlers are in place.
      rm -f started.rec
      "$quillby" --headless --record started.rec 2>err.txt &
      pid=$!
      for _ in $(seq 200); do [ -s started.rec ] && break; sleep 0.05; done
      [ -s started.rec ] || { kill -KILL $pid; fail "SIG$signal: the game never started"; }
      kill -$signal $pid
      wait $pid || fail "SIG$signal: exit status $?"
    done
    ;;
  lost-display)
    # The display goes away while a passage plays: the game ends at once, says so, status not 0.
    command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb"; exit 77; }
    printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$(dirname "$quillby")" > qb1.ini
    rm -f qb1.dat
    for display in $(seq 90 140); do [ -e /tmp/.X11-unix/X$display ] || break; done
    Xvfb :$display -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.05; done
    unset SDL_VIDEODRIVER
    DISPLAY=:$display "$quillby" --start S_Trans 2>err.txt &
    pid=$!
    wait_for_instance || { kill $xvfb; fail "the game never started"; }
    sleep 0.5
    kill -KILL $xvfb
    wait $xvfb 2>/dev/null
    for _ in $(seq 20); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
    if kill -0 $pid 2>/dev/null; then
      kill -KILL $pid
      fail "the game still ran a second after the display went"
    fi
    wait $pid
    status=$?
    [ $status -ne 0 ] || fail "exit status 0 after losing the display"
    grep -q "the display was lost" err.txt || fail "no reason given: $(cat err.txt)"
    [ -f qb1.dat ] || fail "progress was not saved when the display went"
    ;;
  start-screen)
    # A passage plays with its content, then hands over to its activity.
    printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$(dirname "$quillby")" > qb1.ini
    printf '100 screen S_Trans\n12000 screen Sorter\n' > run.input
    "$quillby" --headless --start S_Trans --input run.input --quit-after 13000 2>err.txt ||
      fail "exit status $?: $(cat err.txt)"
    grep -q "message box" err.txt && fail "something was missing: $(cat err.txt)"
    ;;
  unknown-start)
    "$quillby" --headless --start Nowhere 2>err.txt
    status=$?
    [ $status -eq 2 ] || fail "exit status $status, wanted 2"
    grep -q "no screen is named Nowhere; this build has:.* S_Trans" err.txt || fail "$(cat err.txt)"
    ;;
  stray-click-on-exit-question)
    # A click beside the exit question's answers is no answer: the question waits on, program time
    # goes on and the run ends when it was told to.
    printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$(dirname "$quillby")" > qb1.ini
    printf '1000 key Esc\n1100 click 5 5\n1200 click 320 100\n' > run.input
    timeout -k 5 40 "$quillby" --headless --start MainMenu --input run.input --quit-after 4000 2>err.txt
    status=$?
    [ $status -eq 0 ] || fail "exit status $status (124: it never ended): $(cat err.txt)"
    ;;
  unusable-input-files)
    # A script that is not a plain file, and a recording that takes nothing, are refused at once.
    mkdir somedir
    "$quillby" --headless --input somedir 2>err.txt
    status=$?
    [ $status -eq 2 ] || fail "--input of a folder: exit status $status, wanted 2"
    grep -q "cannot read somedir: it is not a plain file" err.txt || fail "$(cat err.txt)"
    if [ -w /dev/full ]; then
      "$quillby" --headless --record /dev/full --quit-after 100 2>err.txt
      status=$?
      [ $status -eq 2 ] || fail "--record /dev/full: exit status $status, wanted 2"
      grep -q "cannot write /dev/full" err.txt || fail "$(cat err.txt)"
    fi
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
