#!/usr/bin/env bash
# Spell-checks the stored question bank (as questdump prints it) with hunspell's Russian
# dictionary and the project's word list; prints each unknown word and fails if there is one.
set -euo pipefail
questdump=$1
words=$2
command -v hunspell >/dev/null || { echo "hunspell is not installed"; exit 1; }
unknown=$("$questdump" | cut -f2-5 | tr '\t' '\n' | sed 's| / |\n|g' \
  | hunspell -d ru_RU -i utf-8 -p "$words" -l | sort -u)
if [ -n "$unknown" ]; then
  echo "words the dictionary does not know:"
  echo "$unknown"
  exit 1
fi
echo "the bank's spelling is clean"
