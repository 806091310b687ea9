#!/usr/bin/env bash
# Runs every fuzz target for the given number of seconds (default 60) from
# the committed seed corpus, then prints the executions per target and in
# all. New inputs go to build/fuzz/corpus, never into fuzz/corpus; a crash
# leaves its input in build/fuzz/artifacts and fails the run.
#   fuzz/run.sh [seconds] [target ...]     targets: validators check_digits vat_rules lookups
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
"$root/fuzz/build.sh" >/dev/null || exit 1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

work="$root/build/fuzz"
mkdir -p "$work/artifacts"
total=0
failed=0
for target in "${targets[@]}"; do
  mkdir -p "$work/corpus/$target"
  log="$work/$target.log"
  # Inputs up to 2 KiB: well past the 254 bytes where every compact form overflows.
  "$work/fuzz_$target" -max_total_time="$seconds" -max_len=2048 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/$target-" \
    "$work/corpus/$target" "$root/fuzz/corpus/$target" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  runs=${runs:-0}
  total=$((total + runs))
  if [ $status -ne 0 ]; then
    failed=1
    echo "FAIL $target (exit $status, $runs executions); log: $log"
    grep -E 'ERROR|runtime error|invariant broken|SUMMARY' "$log" | head -20
  else
    printf '%-14s %12d executions in %ss\n' "$target" "$runs" "$seconds"
  fi
done
printf '%-14s %12d executions\n' "total" "$total"
exit $failed
