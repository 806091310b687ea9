#!/usr/bin/env bash
# Checks that every C and C++ file of the repository is formatted as
# .clang-format says, by the clang-format version CONTRIBUTING.md names
# (another version formats some lines apart). Exits 1 and names each file
# that differs; `clang-format -i <file>` formats it.
set -euo pipefail
cd "$(dirname "$0")/.."
version="19.1.7"
clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null; then
  echo "check_format.sh: no $clang_format; pip install \"clang-format==$version\"" >&2
  exit 2
fi
if [[ "$("$clang_format" --version)" != *"version $version"* ]]; then
  echo "check_format.sh: $("$clang_format" --version) is not clang-format $version;" \
    "pip install \"clang-format==$version\"" >&2
  exit 2
fi
mapfile -t files < <(git ls-files -- '*.c' '*.h' '*.cpp')
# One process for all files answers in seconds; only when some differ is
# each file asked on its own, to name it.
if "$clang_format" --dry-run --Werror "${files[@]}" >/dev/null 2>&1; then
  exit 0
fi
failed=0
for file in "${files[@]}"; do
  if ! "$clang_format" --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file"
    failed=1
  fi
done
exit "$failed"
