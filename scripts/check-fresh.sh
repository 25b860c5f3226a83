#!/usr/bin/env bash
# Tries the README's two commands as a new user would on a fresh Debian: makes a root of the
# release given with mmdebstrap, from the archive this machine's apt is configured with, clones
# the committed HEAD into it, and there
#   1. runs the run command until the quiz's window appears on an X display of this machine
#      (its socket bound into the root), then closes the window as a user would;
#   2. runs the test command;
#   3. builds, checks, installs and removes the Debian package (packaging/build-deb.sh).
# For each it prints how long it took and how many packages it installed, and it fails if any
# of them failed. The run command goes first: after the test command has installed
# everything, it would install nothing, and how light a first run is would go unmeasured.
#   scripts/check-fresh.sh RELEASE [--keep]
#     RELEASE  a Debian codename: bookworm (12), trixie (13), forky (testing)
#     --keep   leave the root in place and print where it is
# It makes roots, mounts and runs chroot, so it runs as root or through sudo.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# The first part runs on this machine: it checks the arguments, installs what it needs and
# makes the root, and mmdebstrap calls the second part, below, once the root is complete and
# its /proc, /sys and /dev are mounted, and tidies those away again afterwards.
if [ "${1:-}" != --in-root ]; then
  release=${1:-}
  keep=0
  [ "${2:-}" = --keep ] && keep=1
  [[ $release =~ ^[a-z]+$ ]] || { echo "usage: $0 RELEASE [--keep]   (RELEASE: bookworm, trixie, forky, ...)" >&2; exit 2; }
  if [ "$(id -u)" != 0 ]; then exec sudo "$0" "$@"; fi
  "$top/scripts/install-packages.sh" check-fresh

  commit=$(git -C "$top" rev-parse HEAD)
  work=$(mktemp -d /var/tmp/deroquiz-fresh.XXXXXX)
  root=$work/root
  mkdir "$work/log"
  cleanup() {
    # mmdebstrap has unmounted what it mounted; a root that still has anything mounted is left
    # alone rather than deleted with what the mount shows.
    if grep -q " $root/" /proc/self/mounts; then
      echo "left in place, still mounted: $root"
    elif [ "$keep" = 1 ]; then
      echo "the root is kept in $root"
    else
      rm -rf "$root" "$work/sources"
    fi
    echo "the logs are in $work/log"
  }
  trap cleanup EXIT

  # This machine's package sources, with its release's name replaced by the one asked for.
  here=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir "$work/sources"
  sources=()
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$f" ] || continue
    sed -E "s/\\b$here\\b/$release/g" "$f" >"$work/sources/${f##*/}"
    sources+=("$work/sources/${f##*/}")
  done
  [ ${#sources[@]} -gt 0 ] || { echo "FAIL: this machine's apt has no package sources"; exit 1; }

  # A mirror of a stable release is refreshed before its Release files' dates run out; a copy
  # of testing taken once is not, and apt refuses it as expired from then on. Only for
  # releases other than the stable ones is that check off, and apt in the root keeps it off.
  aptopts=()
  case $release in
    bookworm | trixie) ;;
    *) aptopts+=(--aptopt='Acquire::Check-Valid-Until "false"') ;;
  esac

  echo "== a fresh Debian $release root in $root, for commit $commit"
  # The minimal system debootstrap makes, and git, with which the new user got the source.
  # Whatever the checks in the root leave running is named and ended before mmdebstrap takes
  # the root down, which would otherwise wait for it.
  DEROQUIZ_FRESH_COMMIT=$commit DEROQUIZ_FRESH_LOG=$work/log \
    mmdebstrap --quiet --mode=root --variant=minbase --include=git "${aptopts[@]}" \
    --customize-hook="\"$top/tests/e2e/scoped.sh\" --strict 'the checks in the root' \"$top/scripts/check-fresh.sh\" --in-root \"\$1\"" \
    "$release" "$root" "${sources[@]}"
  exit 0
fi

# The second part: --in-root ROOT, with /proc, /sys and /dev of the root mounted; the logs go to
# this machine's folder, so that they outlast the root.
root=$2
commit=$DEROQUIZ_FRESH_COMMIT
log=$DEROQUIZ_FRESH_LOG
release=$(. "$root/etc/os-release" && echo "$VERSION_CODENAME")
x_out=$log/x
mkdir -p "$x_out"
# shellcheck source=../tests/e2e/xsession.sh
source "$top/tests/e2e/xsession.sh"
# What this part mounts itself, last first; mmdebstrap unmounts the rest.
x_socket=$root/tmp/.X11-unix
shm=$root/dev/shm
unmount() { if mountpoint -q "$1"; then umount "$1" || umount -l "$1"; fi; }
finish() {
  x_cleanup
  unmount "$x_socket"
  unmount "$shm"
}
trap finish EXIT
# Shared memory, as every Debian system mounts it; the Wayland compositor draws there.
mkdir -p "$shm"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$shm"

# The user's clone lies in root's home, as a user working as root would have it.
git clone --quiet --no-checkout "$top" "$root/root/deroquiz"
git -C "$root/root/deroquiz" checkout --quiet "$commit"

# A command of the user's inside the root, in a clean login environment; only the checks' scope
# (scoped.sh) is carried in, so that what it starts can be found again.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb ${DEROQUIZ_TEST_SCOPES:+"DEROQUIZ_TEST_SCOPES=$DEROQUIZ_TEST_SCOPES"} "$@"
}
packages() { in_root dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'; }
seconds() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", b - a }'; }

base=$(packages)
report=()
failed=0

# 1. The run command, watched from this machine's X display.
echo "== ./scripts/run.sh, until the window appears"
x_start "$x_out"
mkdir -p "$x_socket"
mount --bind /tmp/.X11-unix "$x_socket"
before=$(packages)
start=$(seconds)
in_root sh -c "cd /root/deroquiz && DISPLAY=$DISPLAY ./scripts/run.sh" >"$log/run.log" 2>&1 &
x_app=$!
x_pids+=("$x_app")
x_wid=""
while kill -0 "$x_app" 2>/dev/null; do
  x_wid=$(xdotool search --onlyvisible --classname '^deroquiz$' 2>/dev/null | head -n 1 || true)
  [ -n "$x_wid" ] && break
  sleep 0.5
done
shown=$(seconds)
run_packages=$(($(packages) - before))
if [ -n "$x_wid" ]; then
  caption=$(xprop -id "$x_wid" _NET_WM_NAME | sed 's/^[^"]*"\(.*\)"$/\1/')
  x_close 10
  result="window \"$caption\" after $(elapsed "$start" "$shown") s; closed, exit code $x_rc"
  [ "$x_rc" = 0 ] && [ "$caption" = "Dero Рен" ] || failed=1
else
  wait "$x_app" || true
  tail -n 30 "$log/run.log"
  result="FAILED: no window (see $log/run.log)"
  failed=1
fi
report+=("./scripts/run.sh|$(elapsed "$start" "$shown") s|$run_packages|$result")
x_cleanup
x_pids=()
unmount "$x_socket"

# 2. The test command. The X display above is gone, so that the tests' own displays have the
# numbers to themselves.
echo "== ./scripts/test.sh"
before=$(packages)
start=$(seconds)
# The whole log is kept; what is shown here is each suite's outcome and every failed test.
set +e
in_root sh -c 'cd /root/deroquiz && ./scripts/test.sh' 2>&1 | tee "$log/test.log" |
  grep -E '^(==|[0-9]+% tests|FAILED|both)|\(Failed\)|\*\*\*Failed|\*\*\*Timeout'
rc=${PIPESTATUS[0]}
set -e
end=$(seconds)
test_packages=$(($(packages) - before))
if [ "$rc" = 0 ]; then
  result="both suites passed"
else
  # What ctest printed of each test that failed: from its result line to the next test's start.
  awk '/\*\*\*(Failed|Timeout|Exception)/ { show = 1 } /^ +Start +[0-9]+: / { show = 0 } show' \
    "$log/test.log" | head -n 300
  result="FAILED (exit code $rc)"
  failed=1
fi
report+=("./scripts/test.sh|$(elapsed "$start" "$end") s|$test_packages|$result")

# 3. The package, built and installed as the README shows.
echo "== packaging/build-deb.sh"
before=$(packages)
start=$(seconds)
set +e
in_root sh -c 'cd /root/deroquiz && packaging/build-deb.sh' >"$log/deb.log" 2>&1
rc=$?
set -e
end=$(seconds)
if [ "$rc" = 0 ]; then
  result="built; lintian: $(grep -cE '^[EW]: deroquiz' "$log/deb.log" || true) errors or warnings; installed, started, purged"
  grep -E '^[EWI]: deroquiz' "$log/deb.log" || true
else
  tail -n 30 "$log/deb.log"
  result="FAILED (exit code $rc)"
  failed=1
fi
report+=("packaging/build-deb.sh|$(elapsed "$start" "$end") s|$(($(packages) - before))|$result")

echo
echo "== Debian $release ($(cat "$root/etc/debian_version")), commit ${commit:0:12}, a fresh root of $base packages"
printf '%-23s %7s %9s  %s\n' command time packages result
for line in "${report[@]}"; do
  IFS='|' read -r command time count result <<<"$line"
  printf '%-23s %7s %9s  %s\n' "$command" "$time" "$count" "$result"
done
exit "$failed"
