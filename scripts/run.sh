#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it under Wine as a user
# would (it relaunches itself elevated). Without a display it runs on a virtual
# one in a demonstration prefix, types the password "demo" at the gate (twice: the
# first start sets it), saves screenshots and ends it again.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target varn_folder_dizud

source tools/wine-env.sh
program="$PWD/build/windows/VARN Folder Dizud.exe"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    wine_env_use run
    wine_env_prefix
    echo "Starting VARN Folder Dizud on display $DISPLAY"
    wine "$program"
    exit 0
fi

wine_env_use demo
trap wine_env_stop EXIT
wine_env_start
wine reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\VNO' /f >/dev/null 2>&1 || true
wine "$program" </dev/null >/dev/null 2>&1 &
mkdir -p build/screenshots

# Waits for a visible window with this exact title and saves it as a PNG.
screenshot() {
    local window
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)
    sleep 1 # let the first paint finish
    import -window "$window" "$PWD/build/screenshots/$2.png"
    echo "$PWD/build/screenshots/$2.png"
}

screenshot 'Enter password' gate >/dev/null
# The first start asks for the new password twice.
for _ in 1 2; do
    xdotool type --delay 50 demo
    xdotool key Return
    sleep 1
done
shot=$(screenshot 'VARN Folder Dizud' main-window)
echo "No display here: the program ran on a virtual display (password: demo)."
echo "Screenshot of the main window: $shot"
