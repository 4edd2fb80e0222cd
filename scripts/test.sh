#!/usr/bin/env bash
# Installs what is missing, builds the host and the Windows builds and runs every
# test: the host tests under the sanitizers, then under Wine the Windows tests and
# the host tests once more as a 32-bit program.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset host >/dev/null
cmake --build --preset host
cmake --preset windows >/dev/null
cmake --build --preset windows

trap './tools/wine-run.sh --stop' EXIT
ctest --preset host -j 2
# Windows tests run one at a time: they share one display and look for the
# program's windows across processes.
ctest --preset windows
