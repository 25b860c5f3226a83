#!/usr/bin/env bash
# Builds the quiz (installing what is missing) and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" default
exec "$top/build/release/app/deroquiz"
