#!/usr/bin/env bash
# Installs the Debian packages the project needs (those still missing), then configures and
# builds it with the CMake preset given (default: the release build).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}

wanted=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$top/scripts/debian-packages.txt" | tr -s ' \t' '\n' | sed '/^$/d')
missing=()
for p in $wanted; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd "$top"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
