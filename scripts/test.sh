#!/usr/bin/env bash
# Builds the project (installing what is missing) and runs the whole test suite twice: in the
# release build, and in the build with the address and undefined-behaviour sanitizers.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
for preset in default sanitize; do
  echo "== $preset build"
  "$top/scripts/setup.sh" "$preset"
  (cd "$top" && ctest --preset "$preset")
done
