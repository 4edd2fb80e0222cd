#!/usr/bin/env bash
# Runs a Windows program under Wine for the tests (CMake's cross-compiling
# emulator): wine-run.sh program.exe [args...]. Uses the test prefix and a private
# virtual display, both prepared on first use; `wine-run.sh --stop` ends the
# wineserver and the display after a test run.
#
# Wine gets files, not our stdout: the wineserver and its helper processes would
# inherit a pipe and keep ctest waiting for its end. Output and exit code are
# relayed here.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
wine_env_use test

if [ "${1:-}" = "--stop" ]; then
    wine_env_stop
    exit 0
fi

wine_env_start
wine_env_aliases

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
set +e
wine "$@" </dev/null >"$out/stdout" 2>"$out/stderr"
status=$?
set -e
cat "$out/stdout"
cat "$out/stderr" >&2
exit $status
