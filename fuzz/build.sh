#!/usr/bin/env bash
# Builds every fuzz target into build/fuzz (clang, libFuzzer, ASan + UBSan).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root/fuzz" -B "$root/build/fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$root/build/fuzz"
