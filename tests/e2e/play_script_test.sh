#!/usr/bin/env bash
# Checks of scripts/play's data folder, with the build and the game stood in for:
# play_script_test.sh PLAY_SCRIPT CASE
set -uo pipefail
play=$1
case_name=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# A copy of the script in a tree of its own, whose build does nothing and whose game reports
# where it ran.
mkdir -p "$work/tree/scripts" "$work/tree/build" "$work/bin"
cp "$play" "$work/tree/scripts/play"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
printf '#!/bin/sh\necho "ran in $(pwd) with $*"\n' >"$work/tree/build/quillby"
chmod +x "$work/bin/cmake" "$work/tree/build/quillby"
# Who runs it: the user running the test, unless a case says otherwise.
as_user=()
run() {
  "${as_user[@]}" env "$@" PATH="$work/bin:$PATH" "$work/tree/scripts/play" --headless \
    >"$work/out" 2>"$work/err"
}
# A refusal is one line on standard error, with a failure status and no shell error.
expect_refusal() {
  [ "$1" -ne 0 ] || fail "ended with status 0"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "wanted one line: $(cat "$work/err")"
  grep -q "^play: $2" "$work/err" || fail "unclear: $(cat "$work/err")"
}

case $case_name in
  fresh)
    run XDG_DATA_HOME="$work/data" || fail "status $?: $(cat "$work/err")"
    grep -q "CDDrive=$work/tree/build/RSC/" "$work/data/quillby/qb1.ini" || fail "no settings file"
    grep -q "ran in $work/data/quillby with --headless" "$work/out" || fail "$(cat "$work/out")"
    ;;
  own-settings-kept)
    mkdir -p "$work/home/.local/share/quillby"
    printf '[Quillby 1 - CD]\r\nCDDrive=/my/cd/\r\n; my own line\r\n' >"$work/home/.local/share/quillby/qb1.ini"
    cp "$work/home/.local/share/quillby/qb1.ini" "$work/before"
    run -u XDG_DATA_HOME HOME="$work/home" || fail "status $?: $(cat "$work/err")"
    cmp -s "$work/before" "$work/home/.local/share/quillby/qb1.ini" || fail "the settings file was rewritten"
    ;;
  no-home)
    run -u XDG_DATA_HOME -u HOME
    expect_refusal $? "neither XDG_DATA_HOME nor HOME is set"
    ;;
  data-home-is-a-file)
    touch "$work/file"
    run XDG_DATA_HOME="$work/file"
    expect_refusal $? "cannot make the data folder"
    ;;
  read-only-data)
    # Root writes anywhere, so root checks this as the user nobody.
    mkdir -p "$work/data/quillby"
    chmod a-w "$work/data/quillby"
    if [ "$(id -u)" -eq 0 ]; then
      command -v setpriv >/dev/null || { echo "SKIP: root without setpriv"; exit 77; }
      as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
      chmod -R a+rX "$work"
    fi
    run XDG_DATA_HOME="$work/data"
    expect_refusal $? "cannot write .*qb1.ini"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
