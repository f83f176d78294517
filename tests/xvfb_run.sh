#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private X server of the given density: Xvfb at DPI
# dots per inch with Xft.dpi set to the same, so Qt scales as a desktop at
# that density does. The server picks a free display number and listens
# only on the abstract socket, so it makes no lock or socket file; as root
# it runs in a private mount namespace where the folder it compiles keymaps
# into (/var/lib/xkb) is the test's own. The server ends when the script
# does, however it ends (xvfb_run_test.sh checks). Exits 77 (skipped) when
# Xvfb or xrdb is not installed.
#   xvfb_run.sh DPI COMMAND [ARG...]
set -u
dpi=$1; shift
for tool in Xvfb xrdb; do
  if ! command -v "$tool" > /dev/null 2>&1; then
    echo "skipped: $tool is not installed (Debian packages xvfb and x11-xserver-utils)"
    exit 77
  fi
done
work=$(mktemp -d)
server=0
# Whatever way this script ends, the server ends with it, by its own process
# id: the server is this shell's own child (started directly, or through
# unshare and sh, which hand their process on), so it is ended here and
# waited for before the script's status is given; it asks the kernel for
# SIGTERM should this shell die first (killed outright), and its standard
# output is not the caller's, so it never holds a pipe the caller reads.
running() {  # PID: a process that has not ended (a zombie has)
  state=$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$1/status" 2> /dev/null)
  [ -n "$state" ] && [ "$state" != Z ]
}
stop_server() {
  [ "$server" -gt 0 ] || return 0
  kill "$server" 2> /dev/null
  tries=0
  while running "$server"; do
    tries=$((tries + 1))
    [ "$tries" -eq 100 ] && kill -KILL "$server" 2> /dev/null
    sleep 0.05
  done
  wait "$server" 2> /dev/null
  server=0
}
trap 'status=$?; stop_server; rm -rf "$work"; exit $status' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
mkfifo "$work/display"
mkdir "$work/xkb"
# ZAM_XVFB_UNSHARE=no takes the path without a private mount namespace, the
# one taken by other users and where unshare cannot work (a chroot, many
# containers), as root too.
if [ "${ZAM_XVFB_UNSHARE:-yes}" != no ] && [ "$(id -u)" -eq 0 ] && [ -d /var/lib/xkb ] &&
   unshare --mount --propagation private true 2> /dev/null; then
  unshare --mount --propagation private sh -c \
    'mount --bind "$1" /var/lib/xkb && exec setpriv --pdeathsig TERM Xvfb -displayfd 3 \
       -nolock -noreset -nolisten tcp -nolisten unix -dpi "$2" -screen 0 2400x1600x24' \
    sh "$work/xkb" "$dpi" 3> "$work/display" > /dev/null 2> "$work/xvfb.log" &
else
  setpriv --pdeathsig TERM Xvfb -displayfd 3 -nolock -noreset -nolisten tcp -nolisten unix \
    -dpi "$dpi" -screen 0 2400x1600x24 3> "$work/display" > /dev/null 2> "$work/xvfb.log" &
fi
server=$!
# The server writes its display number once it accepts connections; the
# read ends when it does, or at once when the server fails to start.
number=$(timeout 60 head -n 1 "$work/display")
if [ -z "$number" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"
echo "Xft.dpi: $dpi" > "$work/resources"
xrdb -nocpp -merge "$work/resources" || exit 1
export QT_QPA_PLATFORM=xcb
# In a sanitizer build: what the X11 platform's libraries keep is not ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp"
export HOME="$work" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime"
"$@"
