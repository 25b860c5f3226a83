#!/usr/bin/env bash
# A full quiz in the real program under strace, on a virtual X display inside a session bus,
# driven by real input; then its trace must show no process started, no socket but local
# ones and no file of its own created or written (see check_trace.py).
#   trace_check.sh PROGRAM E2ETOOL QUESTDUMP OUTDIR
set -euo pipefail
if [ -z "${E2E_IN_SESSION:-}" ]; then
  E2E_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
program=$1 x_tool=$2 x_questdump=$3 out=$4
rm -rf "$out" && mkdir -p "$out"
source "$(dirname "$0")/../e2e/xsession.sh"

x_start "$out"
X_WINDOW_WAIT=60 x_launch "$out/program.log" strace -f -ff -q -o "$out/trace" \
  -e trace=%process,%network,%file,ftruncate,memfd_create "$program"
x_play_quiz right
x_expect_result 40 60
x_click 60 258 # Пройти тест еще раз
x_settle again 30
x_close 30
[ "$x_rc" = 0 ] || fail "exit code $x_rc"

# The folders that belong to the system libraries: fontconfig's caches, and the runtime
# folder that Qt makes for itself when XDG_RUNTIME_DIR is not set.
runtime=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -un)}
fontcache=${XDG_CACHE_HOME:-$HOME/.cache}/fontconfig
/usr/bin/python3 "$(dirname "$0")/check_trace.py" "$out/trace" "$program" "$runtime" "$fontcache" /var/cache/fontconfig ||
  fail "the trace shows the program doing more than its window"

# The checker itself must see each kind of thing it looks for: a small program that writes a
# file, opens an internet socket and starts another program.
strace -f -ff -q -o "$out/misdeed" -e trace=%process,%network,%file,ftruncate,memfd_create /usr/bin/python3 -c '
import socket, subprocess, sys
open(sys.argv[1], "w").write("x")
socket.socket(socket.AF_INET, socket.SOCK_STREAM).close()
subprocess.run(["/bin/true"])' "$out/own-file"
verdict=$(/usr/bin/python3 "$(dirname "$0")/check_trace.py" "$out/misdeed" /usr/bin/python3 || true)
for kind in "opened for writing" "not local" "started a program" "a process"; do
  grep "^FAIL:" <<<"$verdict" | grep -q "$kind" || { echo "$verdict"; fail "the checker missed: $kind"; }
done
echo "trace check: a full quiz, no process, no network socket, no file of its own"
