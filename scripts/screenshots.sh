#!/usr/bin/env bash
# Builds the program and saves a picture of each of its windows (password gate,
# main window with items, a hovered button, a message, the change-password
# dialog and the About box), and of the main window at 96, 144 and 192 DPI, to
# build/screenshots/, under Wine on a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target win_tests

out="$PWD/build/screenshots"
mkdir -p "$out"
trap './tools/wine-run.sh --stop' EXIT
VARN_SCREENSHOTS="$(winepath -w "$out" 2>/dev/null || echo "Z:${out//\//\\}")" \
    ./tools/wine-run.sh build/windows/tests/win/win_tests.exe \
    --gtest_also_run_disabled_tests \
    --gtest_filter='DISABLED_ScreenshotTour.SavesAPictureOfEveryWindow:DISABLED_ScreenshotTour.SavesTheMainWindowAtEveryDisplayScale' >/dev/null
for picture in "$out"/*.bmp; do
    convert "$picture" "${picture%.bmp}.png"
    rm "$picture"
    echo "${picture%.bmp}.png"
done
