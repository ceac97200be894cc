#!/bin/sh
# Runs one example script with mps, from source and precompiled, and compares what it said in
# "debug.say" and its exit status with the expected ones beside it.
# usage: run_examples.sh MPS SCRIPTS_DIR NAME
mps=$1 dir=$2 name=$3
expected_status=0
[ -f "$dir/$name.status" ] && expected_status=$(cat "$dir/$name.status")
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
fail=0
for form in mps pcs; do
  rm -rf "$work/run" && mkdir "$work/run" && cp "$dir"/*.mps "$work/run/" && cd "$work/run" || exit 1
  script=$name.mps
  if [ $form = pcs ]; then
    "$mps" compile "$name.mps" "$name.pcs" 2>/dev/null || { echo "$name: compile failed"; fail=1; continue; }
    script=$name.pcs
  fi
  "$mps" run "$script" --max-ms 20000 2>"$work/stderr"
  status=$?
  if [ "$status" != "$expected_status" ]; then
    echo "$name ($form): exit status $status, expected $expected_status"; cat "$work/stderr"; fail=1
  fi
  touch debug.say
  if ! diff -u "$dir/$name.say" debug.say; then
    echo "$name ($form): debug.say differs"; fail=1
  fi
done
exit $fail
