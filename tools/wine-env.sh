# Sourced by the Wine wrappers. Prepares one Wine prefix per purpose under
# build/wine/<purpose>: a 32-bit prefix with the fonts and settings that dialogs
# need, a private Xvfb display when asked for, and a persistent wineserver so that
# each program start costs milliseconds instead of most of a second.

wine_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine"

export WINEARCH=win32
export WINEDEBUG=-all
# No Mono/Gecko installer dialogs, no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# wine_env_use <purpose>: sets WINEPREFIX and the state folder for that purpose.
wine_env_use() {
    wine_state="$wine_root/$1"
    export WINEPREFIX="$wine_state/prefix"
    mkdir -p "$wine_state"
}

wine_settings_reg() {
    cat <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"SimSun"="WenQuanYi Micro Hei"
"Segoe UI Symbol"="Symbola"
REG
}

# Creates the prefix once; a prefix without its ready mark is rebuilt.
wine_env_prefix() {
    if [ -f "$WINEPREFIX/.varn-ready-2" ]; then return 0; fi
    rm -rf "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 </dev/null 9>&-
    wineserver -w
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/* "$fonts/"
    # Wine's own fonts draw Latin, Cyrillic and little more. The fonts that Wine's
    # links from Tahoma (the message font) look for under Windows' file names
    # are stood in for by Debian's: Chinese and Japanese, Greek and combining
    # accents from WenQuanYi Micro Hei, symbols from Symbola.
    cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$fonts/simsun.ttc"
    cp /usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf "$fonts/seguisym.ttf"
    wine_settings_reg >"$wine_state/settings.reg"
    wine regedit /s "$(winepath -w "$wine_state/settings.reg")" >/dev/null 2>&1 </dev/null 9>&-
    wineserver -w
    touch "$WINEPREFIX/.varn-ready-2"
}

# Starts a private Xvfb (2560x1600, 24-bit: the main window at 200% fits on it)
# unless the recorded one still runs at that size; one left by an older checkout
# at another size is ended first.
wine_env_display() {
    local screen=2560x1600x24
    if [ -f "$wine_state/xvfb.pid" ] && kill -0 "$(cat "$wine_state/xvfb.pid")" 2>/dev/null; then
        if [ "$(cat "$wine_state/screen" 2>/dev/null)" = "$screen" ]; then
            export DISPLAY=":$(cat "$wine_state/display")"
            return 0
        fi
        wine_env_stop
    fi
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    setsid Xvfb ":$n" -screen 0 "$screen" -nolisten tcp </dev/null >/dev/null 2>&1 9>&- &
    echo $! >"$wine_state/xvfb.pid"
    echo "$screen" >"$wine_state/screen"
    echo "$n" >"$wine_state/display"
    export DISPLAY=":$n"
    local tries=0
    while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $tries -lt 100 ]; do sleep 0.05; tries=$((tries + 1)); done
}

# Keeps the prefix's wineserver alive until wine_env_stop. When one already runs
# for the prefix, wineserver says so and exits with a non-zero status.
wine_env_server() {
    setsid wineserver -p </dev/null >/dev/null 2>&1 9>&- || true
}

# Drive R: of the prefix is a folder of the state folder that the tests may move
# away and back, as a user unplugs and plugs in a stick; the tests find that
# folder's Windows path in VARN_REMOVABLE_DRIVE_FOLDER.
wine_env_removable_drive() {
    mkdir -p "$wine_state/removable-drive"
    ln -sfn "$wine_state/removable-drive" "$WINEPREFIX/dosdevices/r:"
    export VARN_REMOVABLE_DRIVE_FOLDER="Z:${wine_state//\//\\}\\removable-drive"
}

# Other names for places of drive C:, as a user or Windows itself makes them, so
# that the tests reach one item through each (the test prefix only): drive Y: is C: again, drive W: is
# the folder C:\identity-data, and the folder C:\links holds links to the Windows
# folder (also under a long name), to the profiles folder and to C:\identity-data.
wine_env_aliases() {
    ln -sfn ../drive_c "$WINEPREFIX/dosdevices/y:"
    mkdir -p "$WINEPREFIX/drive_c/identity-data" "$WINEPREFIX/drive_c/links"
    ln -sfn ../drive_c/identity-data "$WINEPREFIX/dosdevices/w:"
    ln -sfn ../windows "$WINEPREFIX/drive_c/links/windows"
    ln -sfn ../windows "$WINEPREFIX/drive_c/links/the windows folder"
    ln -sfn ../users "$WINEPREFIX/drive_c/links/users"
    ln -sfn ../identity-data "$WINEPREFIX/drive_c/links/data"
}

# Prepares prefix, display and wineserver once, whoever comes first. The daemons
# must not keep the lock's descriptor (9) open, or the lock would never free.
wine_env_start() {
    (
        flock 9
        wine_env_prefix
        wine_env_display
        wine_env_server
        flock -u 9
    ) 9>"$wine_state/lock"
    wine_env_removable_drive
    export DISPLAY=":$(cat "$wine_state/display")"
}

wine_env_stop() {
    if [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi
    if [ -f "$wine_state/xvfb.pid" ]; then
        kill "$(cat "$wine_state/xvfb.pid")" 2>/dev/null || true
        rm -f "$wine_state/xvfb.pid"
    fi
}
