#!/usr/bin/env bash
# Makes the Debian package from a build with cpack and checks what it holds and what it depends on.
set -uo pipefail
cpack=$1 config=$2 work=$3 version=$4
failed=0
fail() { echo "FAIL: $*"; failed=1; }

need() {
  command -v "$1" >/dev/null 2>&1 && return 0
  echo "FAIL: $1 is missing: install the Debian package $2"
  exit 1
}
need dpkg-deb dpkg
need dpkg-shlibdeps dpkg-dev
need file file
need appstreamcli appstream
need desktop-file-validate desktop-file-utils

rm -rf "$work" && mkdir -p "$work"
if ! "$cpack" -G DEB --config "$config" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
debs=("$work"/deroquiz_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made no single deroquiz_*.deb"; ls "$work"; exit 1; }
deb=${debs[0]}
echo "package: $deb"
dpkg-deb -I "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
while IFS='|' read -r what found expected; do
  [ "$found" = "$expected" ] && echo "ok: $what = $found" || fail "$what is '$found', expected '$expected'"
done <<TABLE
Package|$(field Package)|deroquiz
Version|$(field Version)|$version
Architecture|$(field Architecture)|$(dpkg --print-architecture)
TABLE

# Each relation field names these packages (a version in brackets may follow a name).
while read -r name pattern; do
  value=$(field "$name")
  grep -Eq "(^|, )$pattern( |,|$)" <<<"$value" && echo "ok: $name has $pattern" \
    || fail "$name lacks $pattern: $value"
done <<'TABLE'
Depends fonts-liberation2
Depends libqt6[a-z0-9]*6
Depends libqt6widgets6
Depends libwayland-client0
Depends libxcb1
Recommends qt6-wayland
TABLE

# What a desktop looks for, and the documents Debian asks every package for.
listing=$(dpkg-deb -c "$deb" | awk '{ print $1, $6 }')
while read -r mode path; do
  if grep -qxF -- "$mode ./$path" <<<"$listing"; then
    echo "ok: $mode $path"
  else
    fail "the package lacks $mode $path"
  fi
done <<'TABLE'
-rwxr-xr-x usr/bin/deroquiz
-rw-r--r-- usr/share/applications/io.github.deroquiz.desktop
-rw-r--r-- usr/share/metainfo/io.github.deroquiz.metainfo.xml
-rw-r--r-- usr/share/icons/hicolor/32x32/apps/deroquiz.png
-rw-r--r-- usr/share/icons/hicolor/48x48/apps/deroquiz.png
-rw-r--r-- usr/share/icons/hicolor/64x64/apps/deroquiz.png
-rw-r--r-- usr/share/icons/hicolor/96x96/apps/deroquiz.png
-rw-r--r-- usr/share/icons/hicolor/128x128/apps/deroquiz.png
-rw-r--r-- usr/share/icons/hicolor/192x192/apps/deroquiz.png
-rw-r--r-- usr/share/icons/hicolor/256x256/apps/deroquiz.png
-rw-r--r-- usr/share/man/man6/deroquiz.6.gz
-rw-r--r-- usr/share/doc/deroquiz/copyright
-rw-r--r-- usr/share/doc/deroquiz/changelog.gz
TABLE

# The files as installed: each icon has the size its folder says, the binary carries no symbols,
# and the metadata finds its desktop entry in the same tree.
root="$work/root"
dpkg-deb -x "$deb" "$root"
for size in 32 48 64 96 128 192 256; do
  file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/deroquiz.png" | grep -q "PNG image data, $size x $size," \
    && echo "ok: the ${size}x${size} icon is $size pixels square" || fail "the ${size}x${size} icon is not $size pixels square"
done
file -b "$root/usr/bin/deroquiz" | grep -q ', stripped' && echo "ok: the binary is stripped" || fail "the binary is not stripped"
desktop-file-validate "$root/usr/share/applications/io.github.deroquiz.desktop" || fail "desktop-file-validate"
"$(dirname "$0")/validate-metainfo.sh" validate-tree "$root" || fail "appstreamcli validate-tree"

[ "$failed" = 0 ] && echo "package checks passed"
exit "$failed"
