#!/bin/sh
# run-fuzz.sh FUZZER CORPUS SECONDS [SEED]: runs a libFuzzer target for a bounded time
# on a scratch copy of the committed corpus, so the repository stays unchanged;
# a crash leaves its input in the scratch folder and fails the run. Each target
# of `make fuzz` gets its own SECONDS (the CI gives each 60). A SEED makes the
# mutations repeatable (CI), none gives fresh ones each run.
set -e
fuzzer=$1 corpus=$2 seconds=$3 seed=${4:-0}
work=$(mktemp -d)
cp "$corpus"/* "$work"/
echo "run-fuzz: $(basename "$fuzzer") for $seconds s"
"$fuzzer" -seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/" "$work"
