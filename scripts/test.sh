#!/usr/bin/env bash
# Builds the project (installing what is missing) and runs the whole test suite twice: in the
# release build, and in the build with the address and undefined-behaviour sanitizers. Both
# suites run even when the first fails, so that one report shows both; the script fails at the
# end if either did. A suite that leaves a process running fails too, naming it (scoped.sh).
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
failed=()
for preset in default sanitize; do
  echo "== $preset build"
  if "$top/scripts/setup.sh" "$preset" &&
    (cd "$top" && tests/e2e/scoped.sh --strict "the $preset suite" ctest --preset "$preset"); then
    echo "== $preset suite passed"
  else
    echo "== $preset suite FAILED"
    failed+=("$preset")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: the ${failed[*]} suite(s)"
  exit 1
fi
echo "both suites passed"
