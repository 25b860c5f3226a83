#!/usr/bin/env bash
# A full quiz in the real program under valgrind's memcheck, on a virtual X display driven by
# real input: no memory may be lost, and no memory error reported, outside the suppressions.
#   leak_check.sh PROGRAM E2ETOOL QUESTDUMP SUPPRESSIONS OUTDIR
set -euo pipefail
if [ -z "${E2E_IN_SESSION:-}" ]; then
  E2E_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
program=$1 x_tool=$2 x_questdump=$3 supp=$4 out=$5
rm -rf "$out" && mkdir -p "$out"
source "$(dirname "$0")/../e2e/xsession.sh"

x_start "$out"
# Lost blocks, definite or indirect, are errors; blocks still reachable at exit are the
# system libraries' caches and are not.
X_WINDOW_WAIT=120 x_launch "$out/program.log" valgrind --tool=memcheck --leak-check=full \
  --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect \
  --suppressions="$supp" --num-callers=40 --error-exitcode=99 --log-file="$out/valgrind.log" "$program"

# The whole quiz: start, forty right answers, the result, and back to the start screen.
X_CLICK_PAUSE=0.1 x_play_quiz right
x_expect_result 40 180
x_click 60 258 # Пройти тест еще раз
x_settle again 60
x_close 180

grep -A6 'LEAK SUMMARY' "$out/valgrind.log" | sed 's/^==[0-9]*== //'
grep 'ERROR SUMMARY' "$out/valgrind.log" | sed 's/^==[0-9]*== //'
[ "$x_rc" != 99 ] || { sed 's/^==[0-9]*== //' "$out/valgrind.log" | grep -v '^$' | head -n 150; fail "memcheck found lost memory or a memory error"; }
[ "$x_rc" = 0 ] || fail "exit code $x_rc"
echo "leak check: a full quiz, nothing lost, no memory error"
