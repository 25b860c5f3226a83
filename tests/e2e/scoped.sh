#!/usr/bin/env bash
# Runs a command so that nothing it starts outlives it, and names what would have. Every
# process the command starts carries a token of this run in its environment (the list in
# DEROQUIZ_TEST_SCOPES, which the tests pass on wherever they clear a program's environment),
# so it is found again however it was started: in a session of its own, by a compositor, by a
# D-Bus daemon. Once the command has ended, each process still carrying the token is named and
# ended by its process id.
#   scoped.sh [--strict] [--wayland-race] NAME COMMAND...
#     NAME            how the lines printed call the command ("e2e_orca", "the release suite")
#     --strict        a process left over fails the run (exit code 1); without it, it is ended
#                     and named, and the command's own exit code stands
#     --wayland-race  the command is run again, at most twice, when it failed on the abort of
#                     Qt 6.4's Wayland client (see below), and only then
set -uo pipefail
strict=0 race=0
while [ $# -gt 0 ]; do
  case $1 in
    --strict) strict=1 ;;
    --wayland-race) race=1 ;;
    *) break ;;
  esac
  shift
done
[ $# -ge 2 ] || { echo "usage: $0 [--strict] [--wayland-race] NAME COMMAND..." >&2; exit 2; }
name=$1
shift

token=scope-$$-$(date +%s%N)
export DEROQUIZ_TEST_SCOPES="${DEROQUIZ_TEST_SCOPES:+$DEROQUIZ_TEST_SCOPES }$token"

# This script and those that started it carry the outer tokens only, never this one (a
# process's environment is the one it was started with); they are left out all the same.
ancestors=" "
p=$$
while [ "$p" -gt 1 ] 2>/dev/null; do
  ancestors+="$p "
  p=$(awk '{ sub(/^.*\) /, ""); print $2 }' "/proc/$p/stat" 2>/dev/null) || break
done

# The processes, other than the ones above, whose environment holds the token: read from
# /proc by a grep started without the token, so that it does not find itself.
holders() {
  local file pid
  env -u DEROQUIZ_TEST_SCOPES grep -lszE "^DEROQUIZ_TEST_SCOPES=(.* )?$token( .*)?\$" /proc/[0-9]*/environ |
    while IFS= read -r file; do
      pid=${file#/proc/}
      pid=${pid%/environ}
      [[ $ancestors == *" $pid "* ]] || echo "$pid"
    done
}

describe() { # PID: its name and command line, as ps would show them
  local cmd
  cmd=$(tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null)
  echo "pid $1 ($(cat "/proc/$1/comm" 2>/dev/null || echo gone)): ${cmd:0:160}"
}

# Ends the leftovers: SIGTERM first, then SIGKILL for those that ignore it (Orca does).
end_leftovers() {
  local pids pid _
  mapfile -t pids < <(holders)
  [ ${#pids[@]} -gt 0 ] || return 0
  for pid in "${pids[@]}"; do
    if [ "$strict" = 1 ]; then
      echo "FAIL: left running after $name: $(describe "$pid")"
    else
      echo "note: $name left this running; it is ended now: $(describe "$pid")"
    fi
  done
  kill -TERM "${pids[@]}" 2>/dev/null
  for _ in $(seq 30); do
    mapfile -t pids < <(holders)
    [ ${#pids[@]} -gt 0 ] || break
    sleep 0.1
  done
  [ ${#pids[@]} -gt 0 ] && kill -KILL "${pids[@]}" 2>/dev/null
  [ "$strict" = 1 ] && return 1
  return 0
}

# Qt 6.4's Wayland client frees a proxy twice when two threads race on it (mended in Qt 6.5);
# libwayland then aborts the program with this message. Nothing the program does leads there,
# so a run that ended on it says nothing of the program and is made again.
race_message="wl_proxy_unref: Assertion .proxy->refcount > 0. failed"

log=$(mktemp /tmp/deroquiz-scoped.XXXXXX)
trap 'rm -f "$log"' EXIT
attempt=1
while :; do
  "$@" 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  end_leftovers || rc=1
  if [ "$race" = 1 ] && [ "$rc" != 0 ] && [ "$attempt" -le 2 ] && grep -qE "$race_message" "$log"; then
    echo "RETRY: $name ended on Qt 6.4's Wayland race (libwayland: proxy refcount), not on a fault of its own; run $((attempt + 1)) of at most 3"
    attempt=$((attempt + 1))
    continue
  fi
  exit "$rc"
done
