#!/usr/bin/env bash
# With no display, or a display nobody answers on, the program prints one line and exits
# with code 1: no abort, no core dump.
set -uo pipefail
program=$1
check() {
  local what=$1; shift
  local err rc
  err=$("$@" 2>&1 >/dev/null); rc=$?
  echo "$what: exit $rc: $err"
  [ "$rc" = 1 ] || { echo "FAIL: $what: exit code $rc"; exit 1; }
  [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || { echo "FAIL: $what: not one line"; exit 1; }
}
check "no display" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
check "nobody on the display" env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:239 "$program"
echo "no-display checks passed"
