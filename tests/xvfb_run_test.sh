#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing xvfb_run.sh starts outlives it: its X server (and whatever else it
# started) has ended when the script ends, and never holds the output the
# caller reads, however the script ends: the command succeeds or fails, the
# script is told to stop (SIGTERM), or it is killed outright (SIGKILL). Each
# is tried on the path without a private mount namespace (the one of other
# users, chroots and containers) and, as root where unshare works, on the
# namespace path too. The processes are found by the process tree, not by
# what the script says. Exits 77 (skipped) when Xvfb or xrdb is not installed.
#   xvfb_run_test.sh XVFB_RUN_SH
set -u
run=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
for tool in Xvfb xrdb; do
  command -v "$tool" > /dev/null 2>&1 ||
    { echo "skipped: $tool is not installed (Debian packages xvfb and x11-xserver-utils)"; exit 77; }
done
work=$(mktemp -d)
# Should a check fail, what it found still running is ended here.
trap 'for f in "$work"/list-*; do
        [ -f "$f" ] && while read -r pid name; do kill -KILL "$pid" 2> /dev/null; done < "$f"
      done
      rm -rf "$work"' EXIT
fail() { echo "xvfb_run test: $*" >&2; exit 1; }

# The command xvfb_run.sh runs: lists "PID NAME" of every process that
# descends from the script (its parent) other than this command and its own
# children, then does as told: ends with 0 or 3, or waits for the file
# "go" before ending with 0.
cat > "$work/probe.sh" << 'EOF'
list=$1 how=$2 go=$3
top=$PPID
ppid() { sed -n 's/^PPid:[[:space:]]*//p' "/proc/$1/status" 2> /dev/null; }
for dir in /proc/[0-9]*; do
  pid=${dir#/proc/} p=${dir#/proc/}
  while [ -n "$p" ] && [ "$p" -gt 1 ] && [ "$p" != $$ ]; do
    parent=$(ppid "$p")
    if [ "$parent" = "$top" ]; then
      echo "$pid $(cat "$dir/comm" 2> /dev/null)"
      break
    fi
    p=$parent
  done
done > "$list.part"
echo "$$ command" >> "$list.part"
mv "$list.part" "$list"
case $how in
  fail) exit 3 ;;
  wait) while [ ! -e "$go" ]; do sleep 0.1; done ;;
esac
exit 0
EOF

running() {  # PID: a process that has not ended (a zombie has)
  state=$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$1/status" 2> /dev/null)
  [ -n "$state" ] && [ "$state" != Z ]
}
# Waits (at most a minute, for a busy machine) until every process of the
# list has ended; fails naming those that did not.
all_ended() {  # LIST WHAT
  tries=0
  while :; do
    left=$(while read -r pid name; do running "$pid" && echo "$name ($pid)"; done < "$1")
    [ -z "$left" ] && return 0
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || fail "$2: still running: $(echo $left)"
    sleep 0.1
  done
}
servers() { grep -c ' Xvfb$' "$1"; }

n=0
modes=no
[ "$(id -u)" -eq 0 ] && unshare --mount --propagation private true 2> /dev/null && modes="no yes"
for mode in $modes; do
  export ZAM_XVFB_UNSHARE=$mode
  for how in ok fail; do
    n=$((n + 1))
    list=$work/list-$n
    # The script's output read through a pipe, as CTest reads it: the
    # reader sees its end when the script ends, not when an orphan goes.
    { sh "$run" 96 sh "$work/probe.sh" "$list" "$how" "$work/go-$n" 2>&1
      echo "$?" > "$work/status-$n"; } | timeout 60 cat > "$work/out-$n"
    [ $? -eq 0 ] || fail "unshare=$mode, command $how: the script's output stayed open"
    want=0
    [ "$how" = fail ] && want=3
    [ "$(cat "$work/status-$n")" = "$want" ] ||
      fail "unshare=$mode, command $how: status $(cat "$work/status-$n"), not $want: $(cat "$work/out-$n")"
    [ -f "$list" ] || fail "unshare=$mode: the command did not run"
    [ "$(servers "$list")" -eq 1 ] || fail "unshare=$mode: no X server found: $(cat "$list")"
    # Ended by the time the script has: no waiting here.
    left=$(while read -r pid name; do running "$pid" && echo "$name ($pid)"; done < "$list")
    [ -z "$left" ] || fail "unshare=$mode, command $how: still running after the script: $left"
  done
  for sig in TERM KILL; do
    n=$((n + 1))
    list=$work/list-$n
    sh "$run" 96 sh "$work/probe.sh" "$list" wait "$work/go-$n" > /dev/null 2>&1 &
    script=$!
    tries=0
    until [ -f "$list" ]; do
      tries=$((tries + 1))
      [ "$tries" -lt 600 ] || fail "unshare=$mode: the command did not run"
      sleep 0.1
    done
    [ "$(servers "$list")" -eq 1 ] || fail "unshare=$mode: no X server found: $(cat "$list")"
    kill -"$sig" "$script"
    touch "$work/go-$n"  # the command ends too
    wait "$script"
    status=$?
    if [ "$sig" = TERM ]; then
      [ "$status" -eq 143 ] || fail "unshare=$mode: stopped by SIGTERM, the script says $status"
      left=$(while read -r pid name; do running "$pid" && echo "$name ($pid)"; done < "$list")
      [ -z "$left" ] || fail "unshare=$mode, SIGTERM: still running after the script: $left"
    else
      # Killed outright, the script can do nothing: the kernel tells the
      # server, which then ends on its own.
      all_ended "$list" "unshare=$mode, SIGKILL"
    fi
  done
done
echo "xvfb_run test: passed ($n runs, unshare: $modes)"
