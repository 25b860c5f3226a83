#!/usr/bin/env bash
# End to end: Debian's screen reader, Orca, reads the real program on a virtual X display. Its
# debug log, which records every utterance, is the witness: one whole quiz played with real
# clicks and one through the buttons' press action, and each screen must be spoken as it appears;
# Orca's own keys then read screens again (flat review) and answer (its left click).
#   e2e_orca.sh PROGRAM QUESTDUMP OUTDIR
set -euo pipefail
program=$1 questdump=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${E2E_IN_SESSION:-}" ]; then
  for tool in orca speech-dispatcher pulseaudio dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/debian-packages.txt, [test])"; exit 1; }
  done
  rm -rf "$out" && mkdir -p "$out"
  # A home of its own: Orca, speech-dispatcher and PulseAudio keep settings, sockets and a
  # cookie there, and nothing of the user's own setup takes part.
  export HOME=$out/home XDG_RUNTIME_DIR=$out/run XDG_DATA_HOME=$out/home/data \
    XDG_CONFIG_HOME=$out/home/config XDG_CACHE_HOME=$out/home/cache
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  rc=0
  # The mark of this run's processes names the run, not only its folder: a fresh root made for
  # another check has the same paths, and its processes are seen here, in the one /proc.
  mark="$out $$ $(date +%s%N)"
  # Orca runs once per user: a second one, say from this test run for another build at the same
  # time, refuses to start. So the runs take turns, each holding a name in the abstract socket
  # namespace, which the whole machine shares (a chroot too), while its session runs.
  E2E_IN_SESSION=1 E2E_ORCA_RUN=$mark /usr/bin/python3 -c '
import socket, subprocess, sys, time
turn = socket.socket(socket.AF_UNIX)
deadline = time.monotonic() + 600
while True:
    try:
        turn.bind("\0deroquiz-e2e-orca")
        break
    except OSError:
        if time.monotonic() > deadline:
            sys.exit("FAIL: another run of this test kept Orca for ten minutes")
        time.sleep(0.5)
sys.exit(subprocess.call(sys.argv[1:]))
' dbus-run-session -- "$0" "$@" || rc=$?
  # Everything the test started, and everything the session bus started for it (the
  # accessibility bus, its registry, dconf), carries the mark in its environment: none of it
  # may outlive the test.
  left=""
  for _ in $(seq 50); do
    left=$(grep -lsxzF "E2E_ORCA_RUN=$mark" /proc/[0-9]*/environ | cut -d/ -f3 | tr '\n' ' ' || true)
    [ -z "$left" ] && break
    sleep 0.1
  done
  if [ -n "$left" ]; then
    ps -o pid,args -p "$(tr ' ' , <<<"${left% }")" || true
    # shellcheck disable=SC2086 # one pid a word
    kill -KILL $left 2>/dev/null || true
    echo "FAIL: processes outlived the test: $left"
    exit 1
  fi
  exit "$rc"
fi
source "$here/xsession.sh"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON

# Orca 51 keeps its flat review only while each command follows the review command before it,
# and it handles a key a little after the key's events reach it. xdotool's key presses and
# releases at once, so Orca 51 has the release before it handles the press, takes the key for
# a new input and starts its review over at the window's title. A person holds a key longer:
# there the test holds each of Orca's keys until Orca answers, on a display that repeats no
# held key (its delay before repeating is a minute).
# On the same desktop xdotool (3.20160805) adds Alt to the keypad's minus and slash: from
# xkb-data 2.4x on, those keys' type also reaches its first level with Alt, and xdotool takes
# that way. There the two go by their key codes, which are the same on every Xvfb.
orca_version=$(orca --version 2>/dev/null | grep -oE '[0-9]+' | head -n 1 || true)
o_hold=0
if [ "${orca_version:-0}" -ge 51 ]; then
  o_hold=1
  # shellcheck disable=SC2034 # read by xsession.sh
  x_xvfb_args=(-ardelay 60000)
fi
# What xdotool is given for KEY.
o_key() {
  case $o_hold:$1 in
    1:KP_Subtract) echo 82 ;;
    1:KP_Divide) echo 106 ;;
    *) echo "$1" ;;
  esac
}

# Each of these leads a process group of its own (setsid), which takes its children with it:
# speech-dispatcher's synthesiser modules, say. Orca ignores SIGTERM, and the others need not
# end when their clients do, so all of them end with SIGKILL.
o_groups=()
o_cleanup() {
  local g
  for g in "${o_groups[@]}"; do kill -KILL -- "-$g" 2>/dev/null || true; done
  for g in "${o_groups[@]}"; do wait "$g" 2>/dev/null || true; done
  x_cleanup
}
trap o_cleanup EXIT
o_start() {
  local log=$1
  shift
  setsid "$@" >"$log" 2>&1 &
  o_groups+=("$!")
}

x_start "$out"
# The accessibility bus and its registry are started by the session bus when Orca asks for
# them; they need the display too (the registry makes the mouse events Orca asks for there).
dbus-update-activation-environment DISPLAY || fail "cannot give the session bus the display"

# A sound server with a sink that plays nowhere: without a sink speech-dispatcher never answers
# a cancel, and Orca cancels speech at each mouse press.
o_start "$out/pulseaudio.log" pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no \
  --load=module-native-protocol-unix --load=module-null-sink
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/pulse/native" ] || fail "PulseAudio did not start: $(tail -n 3 "$out/pulseaudio.log")"
o_start "$out/speech-dispatcher.log" speech-dispatcher --run-single --timeout 0
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] ||
  fail "speech-dispatcher did not start: $(tail -n 3 "$out/speech-dispatcher.log")"

# Orca writes its debug log through a buffer of its own; line by line, each utterance is in the
# log as soon as it is spoken.
mkdir -p "$XDG_DATA_HOME/orca"
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF
log=$out/orca.log
o_start "$out/orca.out" orca --debug-file="$log"
# Orca is ready when it starts its event loop: "Starting registry" up to Orca 45, "Starting
# Atspi main event loop" from Orca 46 on.
ready="ORCA: Starting (registry|Atspi main event loop)"
for _ in $(seq 300); do grep -qE "$ready" "$log" 2>/dev/null && break; sleep 0.1; done
grep -qE "$ready" "$log" 2>/dev/null || fail "Orca did not start: $(tail -n 3 "$out/orca.out")"

# What Orca has said so far, one utterance a line, without the voice it was said in. (The
# program's names and announcements hold no line breaks.)
spoken() { sed -n "s/^.*SPEECH OUTPUT: '//p" "$log" | sed -E "s/'(\[.*\]|\{.*\}| .*)?\$//"; }
said_count() { spoken | wc -l; }

# Waits until Orca, after its first FROM utterances, says one that holds TEXT; heard is that
# utterance and heard_at its number.
hear() {
  local from=$1 text=$2 _
  for _ in $(seq 150); do
    heard_at=$(spoken | awk -v from="$from" -v text="$text" 'NR > from && index($0, text) { print NR; exit }')
    if [ -n "$heard_at" ]; then
      heard=$(spoken | sed -n "${heard_at}p")
      return 0
    fi
    x_alive "while waiting for Orca to say «$text»"
    sleep 0.1
  done
  fail "Orca did not say «$text»; its last words: $(spoken | tail -n +"$((from + 1))" | tail -n 3 | tr '\n' '|')"
}

# The utterance heard holds each of the given texts, in this order.
in_order() {
  local what=$1 rest=$heard part
  shift
  for part in "$@"; do
    [[ $rest == *"$part"* ]] || fail "$what: «$part» is not where it belongs in «$heard»"
    rest=${rest#*"$part"}
  done
}

declare -a question answer1 answer2 answer3 right
while IFS=$'\t' read -r n q a1 a2 a3 r; do
  # A label breaks a long question over lines, which are read on as one sentence.
  question[n]=${q// \/ / } answer1[n]=$a1 answer2[n]=$a2 answer3[n]=$a3 right[n]=$r
done < <("$questdump")
[ "${#question[@]}" = 40 ] || fail "questdump printed ${#question[@]} questions"

x_launch "$out/program.log" "$program"
hear 0 "НАЧАТЬ"

# One quiz: НАЧАТЬ, then forty answers, each given once Orca has said the question, as a player
# who listens does; then the result screen's count, verdict and button.
#   quiz START-COMMAND ANSWER-COMMAND COUNT VERDICT
quiz() {
  local start=$1 act=$2 count=$3 verdict=$4 n before
  before=$(said_count)
  $start
  for n in $(seq 1 40); do
    hear "$before" "${question[n]}"
    in_order "question $n" "${question[n]}" "${answer1[n]}" "${answer2[n]}" "${answer3[n]}" "Вопрос $n из 40"
    before=$(said_count)
    $act "$n"
  done
  hear "$before" "Вы ответили на $count из 40 вопросов"
  in_order "the result" "Вы ответили на $count из 40 вопросов" "$verdict" "Пройти тест еще раз"
}

# Orca's own commands, from the keypad as its desktop layout has them, reach it through the
# window, which has the keyboard: flat review reads the screen again, line by line, tells what
# it reads, and Orca's left click clicks it. Nothing moves the focus when the screen changes, so Orca
# keeps reviewing the screen it first reviewed until review is left and entered again.
#   orca_key KEYSYM TEXT    the key, then Orca says TEXT
orca_key() {
  local before
  before=$(said_count)
  if [ "$o_hold" = 1 ]; then
    xdotool keydown "$(o_key "$1")"
    hear "$before" "$2"
    xdotool keyup "$(o_key "$1")"
  else
    xdotool key "$1"
    hear "$before" "$2"
  fi
}
review_next() { orca_key KP_Prior "$1"; }   # the line below the one under review
review_click() { orca_key KP_Divide "$1"; } # a left click on what is under review
review_leave() { orca_key KP_Subtract "Leaving flat review"; }
# Enters review and goes down line by line until Orca reads TEXT. Review starts on the line of
# what Orca last presented, which may be the window's title.
review_find() {
  local text=$1 key=KP_Up before _
  for _ in 1 2 3 4 5 6; do
    before=$(said_count)
    if [ "$o_hold" = 1 ]; then xdotool keydown "$key"; else xdotool key "$key"; fi
    for _ in $(seq 50); do [ "$(said_count)" -gt "$before" ] && break; sleep 0.1; done
    if [ "$o_hold" = 1 ]; then xdotool keyup "$key"; fi
    sleep 0.3
    spoken | tail -n +"$((before + 1))" | grep -qF -- "$text" && return 0
    key=KP_Prior
  done
  fail "flat review did not reach «$text»; its last words: $(spoken | tail -n 6 | tr '\n' '|')"
}
# Orca's "current object" (Orca + keypad 5) says what it is: a button.
review_what() {
  orca_key Insert+KP_Begin "$1"
  in_order "$1 in review" "$1" "button"
}
review_find "НАЧАТЬ"
review_what "НАЧАТЬ"
review_leave

# With real clicks: the first answer each time, each click a little to the side of the last.
# The first question is read again in review before it is answered. Before each of the first
# three answers a click lands where no label is, which changes nothing that is shown, so it
# announces nothing (counted below).
click_start() { x_click 70 150; }
click_first() {
  if [ "$1" = 1 ]; then
    review_find "${question[1]}"
    review_next "${answer1[1]}"
    review_what "${answer1[1]}"
    review_leave
  fi
  if [ "$1" -le 3 ]; then x_click 200 250; fi
  x_click $((150 + ($1 % 4) * 50)) 102
}
quiz click_start click_first 11 "Вы знаете Raro Dora недостаточно хорошо. Попробуйте еще раз."

before=$(said_count)
x_click 60 258 # Пройти тест еще раз
hear "$before" "НАЧАТЬ"
# The start screen shown again reads in review as it did first.
review_find "НАЧАТЬ"
review_what "НАЧАТЬ"
review_leave

# Through the press action alone, as a screen reader's user or voice control gives it: the
# right answers. Then the result screen read again in review, and Orca's click on its button.
press() { /usr/bin/python3 "$here/atspi_read.py" deroquiz press "$1" >/dev/null || fail "cannot press button $1"; }
# The first press also shows where the announcement stands for a client that walks the tree:
# wholly outside it, or among the children of its parent.
press_start() {
  local announced
  announced=$(/usr/bin/python3 "$here/atspi_read.py" deroquiz announce 1) || fail "cannot press НАЧАТЬ"
  case $announced in
    notification$'\t'*$'\t'outside | notification$'\t'*$'\t'listed | announcement$'\t'*) ;;
    *) fail "the announcement stands outside the tree its parent has: «$announced»" ;;
  esac
}
press_right() { press "${right[$1]}"; }
quiz press_start press_right 40 "Вы прекрасно знаете Raro Dora. Поздравляем!"
review_find "Вы ответили на 40 из 40 вопросов"
review_next "Вы прекрасно знаете Raro Dora. Поздравляем!"
review_next "Пройти тест еще раз"
review_click "НАЧАТЬ"
# The start screen that Orca's own click brought reads in review too, once review is entered
# again.
review_leave
review_find "НАЧАТЬ"
review_leave

# Each screen was announced once as it appeared, and nothing else was: the start screen three
# times (at launch and after each quiz), and each quiz's forty questions and its result. An
# announcement ends each label's text with a full stop, the screen's last one too, which names
# read in review have not; Orca 43 presents it as a notification.
mapfile -t notices < <(spoken | sed 's/^notification //' | grep -E '^НАЧАТЬ\.$| из 40\.$| Пройти тест еще раз\.$')
[ "${#notices[@]}" = 85 ] || fail "${#notices[@]} screens were announced, not 85: $(printf '%s|' "${notices[@]: -3}")"
for i in $(seq 1 84); do
  [ "${notices[i]}" != "${notices[i - 1]}" ] || fail "a screen was announced twice in a row: «${notices[i]}»"
done

# Each question was spoken once in each quiz, and never again (the first also in review).
for n in $(seq 1 40); do
  times=$(spoken | grep -cF -- "${question[n]}" || true)
  expected=$((n == 1 ? 3 : 2))
  [ "$times" = "$expected" ] || fail "question $n was spoken $times times, not $expected: «${question[n]}»"
done

# Orca's click on an answer answers: a later question is spoken. Orca 43 checks that its click
# moved the pointer by asking for the pointer at once, and when the X server has not moved it
# yet, it clicks again and then presses: one click of Orca's may answer up to three questions,
# and Orca speaks the screen it finds. So this comes last.
before=$(said_count)
x_click 70 150 # НАЧАТЬ
hear "$before" "Вопрос 1 из 40"
review_find "${question[1]}"
review_next "${answer1[1]}"
review_click " из 40."
[[ $heard != *"Вопрос 1 из 40"* ]] || fail "Orca's click did not answer: «$heard»"
x_alive "at the end"
echo "e2e orca: all checks passed ($(said_count) utterances)"
