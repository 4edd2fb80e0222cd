#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it under Wine as a user
# would (it relaunches itself elevated). Without a display it runs on a virtual
# one, saves a screenshot of the main window and ends it again.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target varn_folder_dizud

source tools/wine-env.sh
wine_env_use run
program="$PWD/build/windows/VARN Folder Dizud.exe"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    wine_env_prefix
    echo "Starting VARN Folder Dizud on display $DISPLAY"
    wine "$program"
    exit 0
fi

trap wine_env_stop EXIT
wine_env_start
wine "$program" </dev/null >/dev/null 2>&1 &
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^VARN Folder Dizud$' | head -n 1)
sleep 1 # let the first paint finish
mkdir -p build/screenshots
shot="$PWD/build/screenshots/main-window.png"
import -window "$window" "$shot"
echo "No display here: the program ran on a virtual display."
echo "Screenshot of the main window: $shot"
