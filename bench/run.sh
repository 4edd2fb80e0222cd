#!/usr/bin/env bash
# Builds the benchmarks and runs them under Wine, then stops Wine:
# bench/run.sh [--sizes 1000,10000,100000]
# The catalogue benchmark holds each operation to the platform calls the written
# behaviour makes; the minimum benchmark holds it to the calls no implementation
# can avoid, and measures memory, the window's answers and start-up.
#
# Nearly every platform call under Wine is a round trip to the wineserver. On a
# virtual machine an idle CPU sleeps, and waking it for each round trip made every
# call several times slower (SHChangeNotify 3 ms instead of 0.5 ms) and the run
# tens of minutes long. A spinning process at the lowest priority keeps one CPU
# awake; both sides of every comparison run with it.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset windows >/dev/null
cmake --build --preset windows --target catalogue_bench minimum_bench

nice -n 19 bash -c 'while :; do :; done' &
spinner=$!
trap 'kill "$spinner" 2>/dev/null || true; ./tools/wine-run.sh --stop' EXIT
./tools/wine-run.sh build/windows/bench/catalogue_bench.exe "$@"
./tools/wine-run.sh build/windows/bench/minimum_bench.exe "$@"
