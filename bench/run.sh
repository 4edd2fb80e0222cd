#!/usr/bin/env bash
# Builds the catalogue benchmark and runs it under Wine, then stops Wine:
# bench/run.sh [--sizes 1000,10000,100000]
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset windows >/dev/null
cmake --build --preset windows --target catalogue_bench

trap './tools/wine-run.sh --stop' EXIT
./tools/wine-run.sh build/windows/bench/catalogue_bench.exe "$@"
