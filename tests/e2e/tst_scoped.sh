#!/usr/bin/env bash
# Checks scoped.sh, which every end-to-end test runs under: a process the command leaves behind
# is found however it was started, named and ended, and fails a strict run; a run is made again
# only when it ended on Qt 6.4's Wayland abort, at most twice.
#   tst_scoped.sh OUTDIR
set -euo pipefail
scoped=$(cd "$(dirname "$0")" && pwd)/scoped.sh
out=$1
rm -rf "$out" && mkdir -p "$out"
failures=0
check() { # WHAT CONDITION...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

# Whether a process has ended: it is gone, or a zombie its new parent has not collected yet.
ended() { ! awk '{ sub(/^.*\) /, ""); exit $1 == "Z" }' "/proc/$1/stat" 2>/dev/null; }

# Runs scoped.sh with a command that leaves behind a process in a session of its own, with its
# parent gone (what a compositor's child looks like once the compositor is killed), and then
# exits with EXIT; sets rc to scoped.sh's exit code and pid to the process left behind.
leaving_run() { # NAME EXIT [OPTION]
  local name=$1 code=$2
  shift 2
  rc=0
  "$scoped" "$@" "$name" bash -c "setsid sh -c 'echo \$\$ >$out/$name.pid; exec sleep 300' </dev/null >/dev/null 2>&1 &
    for _ in \$(seq 50); do [ -s $out/$name.pid ] && break; sleep 0.1; done; exit $code" >"$out/$name.log" 2>&1 || rc=$?
  pid=$(cat "$out/$name.pid")
}

leaving_run strict-run 0 --strict
check "a strict run that leaves a process fails" [ "$rc" = 1 ]
check "the process is named" grep -q "FAIL: left running after strict-run: pid $pid (sleep)" "$out/strict-run.log"
check "the process is ended" ended "$pid"

leaving_run lenient-run 3
check "otherwise the command's exit code stands" [ "$rc" = 3 ]
check "and the process is named" grep -q "note: lenient-run left this running.*pid $pid" "$out/lenient-run.log"
check "and ended" ended "$pid"

rc=0
"$scoped" --strict clean-run bash -c 'sleep 0.1 & wait' >"$out/clean.log" 2>&1 || rc=$?
check "a run that ends all it started passes, silently" bash -c "[ $rc = 0 ] && ! grep -q . $out/clean.log"

# A command that fails a number of times, with a message, and then passes; the count is kept
# in a file.
flaky() { # MESSAGE FAILURES
  rm -f "$out/runs"
  printf '%s\n' "$1" >"$out/message"
  echo "echo run >>$out/runs; [ \$(wc -l <$out/runs) -gt $2 ] && exit 0; cat $out/message >&2; exit 134"
}
race="tst: wayland-client.c:233: wl_proxy_unref: Assertion \`proxy->refcount > 0' failed."
rc=0
"$scoped" --wayland-race race-run bash -c "$(flaky "$race" 2)" >"$out/race.log" 2>&1 || rc=$?
check "a run that ended on the Wayland abort is made again, twice at most" \
  bash -c "[ $rc = 0 ] && [ \$(wc -l <$out/runs) = 3 ] && [ \$(grep -c '^RETRY: race-run' $out/race.log) = 2 ]"
rc=0
"$scoped" --wayland-race race-run bash -c "$(flaky "$race" 3)" >"$out/race3.log" 2>&1 || rc=$?
check "not a third time" bash -c "[ $rc = 134 ] && [ \$(wc -l <$out/runs) = 3 ]"
rc=0
"$scoped" --wayland-race own-fault bash -c "$(flaky "Segmentation fault" 1)" >"$out/own.log" 2>&1 || rc=$?
check "a failure of any other kind is never made again" bash -c "[ $rc = 134 ] && [ \$(wc -l <$out/runs) = 1 ]"
rc=0
"$scoped" no-race-flag bash -c "$(flaky "$race" 1)" >"$out/noflag.log" 2>&1 || rc=$?
check "nor without --wayland-race" bash -c "[ $rc = 134 ] && [ \$(wc -l <$out/runs) = 1 ]"

[ "$failures" = 0 ] || { echo "$failures checks failed"; exit 1; }
echo "scoped.sh: all checks passed"
