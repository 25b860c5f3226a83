#!/usr/bin/env bash
# Builds a release configuration in a folder of its own and runs the full benchmark, printing the figures table.
#   bench/run.sh [measure.py options: --runs N --quizzes N --floor-clicks N --no-callgrind --markdown FILE]
#   bench/run.sh --wm NAME [--runs N]   start-up and the show's busy time alone, under openbox,
#                                       mutter, kwin or xfwm4
# The folder is build/bench (BENCH_BUILD_DIR overrides it); two compile jobs at most, as the
# machine is shared. The benchmark runs on its own Xvfb display under openbox.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
build=${BENCH_BUILD_DIR:-$top/build/bench}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j2 >/dev/null
wm=--wm
if [ "${1:-}" = --wm ] && [ $# -ge 2 ]; then wm=--wm=$2; fi
exec "$here/xsession.sh" "$wm" /usr/bin/python3 "$here/measure.py" --build "$build" "$@"
