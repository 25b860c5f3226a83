#!/usr/bin/env bash
# End to end: a real accessibility client (pyatspi, as screen readers use) reads the live
# window over the desktop's accessibility bus, on each of the three screens, and plays whole
# quizzes through the buttons' press action.
#   e2e_accessibility.sh PROGRAM QUESTDUMP OUTDIR
set -euo pipefail
if [ -z "${E2E_IN_SESSION:-}" ]; then
  E2E_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
program=$1 questdump=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out"
source "$here/xsession.sh"
x_start "$out"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON

# A screen reader announces itself on the accessibility bus; applications then expose their tree.
# at-spi2-core 2.62 has dropped the ScreenReaderEnabled property; a screen reader there sets
# IsEnabled alone (Orca always has), which Qt reads as well.
a11y_status() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status "string:$1" variant:boolean:true >/dev/null 2>"$out/a11y-status.err"
}
if ! a11y_status ScreenReaderEnabled; then
  grep -q "No such property" "$out/a11y-status.err" || fail "no accessibility bus: $(cat "$out/a11y-status.err")"
  a11y_status IsEnabled || fail "no accessibility bus: $(cat "$out/a11y-status.err")"
fi

x_launch "$out/program.log" "$program"

read_tree() { /usr/bin/python3 "$here/atspi_read.py" deroquiz >"$out/$1.txt" || fail "cannot read the tree ($1)"; }
expect_tree() {
  local name=$1; shift
  printf '%s\n' "$@" >"$out/$name.expected"
  diff -u "$out/$name.expected" "$out/$name.txt" || fail "the $name screen reads differently"
}
click() { X_CLICK_PAUSE=0.3 x_click "$1" "$2"; }
IFS=$'\t' read -r _ question a1 a2 a3 _ < <("$questdump" | head -n 1)

read_tree start
expect_tree start $'window\tDero Рен' $'push button\tНАЧАТЬ'

click 70 150
read_tree question
expect_tree question $'window\tDero Рен' "label	${question// \/ / }" "push button	$a1" "push button	$a2" \
  "push button	$a3" $'label\tВопрос 1 из 40'

for n in $(seq 0 39); do click $((150 + (n % 4) * 50)) 102; done
sleep 0.3
read_tree result
expect_tree result $'window\tDero Рен' $'label\tВы ответили на 11 из 40 вопросов' \
  $'label\tВы знаете Raro Dora недостаточно хорошо. Попробуйте еще раз' $'push button\tПройти тест еще раз'
# A whole quiz played with the press action alone, from the result screen back to the start
# and through forty answers: the right ones, then each first one.
mapfile -t right < <("$questdump" | cut -f6)
[ "${#right[@]}" = 40 ] || fail "questdump printed ${#right[@]} questions"
first=()
for _ in $(seq 40); do first+=(1); done
play() {
  local name=$1 count=$2; shift 2
  /usr/bin/python3 "$here/atspi_read.py" deroquiz press 1 1 "$@" >"$out/$name.txt" || fail "cannot play ($name)"
  grep -qxF "label	Вы ответили на $count из 40 вопросов" "$out/$name.txt" ||
    fail "played with $name, the result reads: $(grep -m 1 'Вы ответили' "$out/$name.txt" || head -n 3 "$out/$name.txt")"
}
play pressed-right 40 "${right[@]}"
play pressed-first 11 "${first[@]}"
echo "e2e accessibility: all checks passed"
