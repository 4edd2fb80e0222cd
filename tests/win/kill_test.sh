#!/usr/bin/env bash
# Kills the catalogue at work (kill_workload.exe: restores, drops, Hide All,
# Show All, adds, removes) with SIGKILL at random moments, and after each kill
# starts as the program does (items the registry lost come back from the safety
# copy) and checks that every folder hidden on disk is in the stored catalogue.
#
#   tests/win/kill_test.sh [--power-cut] [--kills N] [--items N] [--seed S] [--workload PATH]
#
# Without --power-cut the program is killed; the Wine server keeps what it wrote
# to the registry. With --power-cut the Wine server itself is killed, the closest
# stand-in for a power cut here: Wine writes the registry to disk about every 30
# seconds, so what changed since is lost, while files written and flushed stay.
# The kill then lands in the first seconds after the work began. The power cut
# runs in a Wine prefix of its own (build/wine/power-cut), whose Wine server this
# script starts itself and is the only process it kills besides the workload.
#
# Prints one line per kill and "N kills, M orphaned"; exits non-zero when any
# hidden folder was not in the stored catalogue.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
kills=30
seed=$$
items=
power_cut=
workload="$root/build/windows/tests/win/kill_workload.exe"
while [ $# -gt 0 ]; do
    case "$1" in
    --power-cut) power_cut=1; shift ;;
    --kills) kills="$2"; shift 2 ;;
    --items) items="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --workload) workload="$2"; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done
if [ ! -f "$workload" ]; then
    cmake --preset windows >/dev/null
    cmake --build --preset windows --target kill_workload
fi

source "$root/tools/wine-env.sh"
folder='C:\varn-kill-test'
out="$(mktemp -d)"
server=

if [ -n "$power_cut" ]; then
    wine_env_use power-cut
    # The Wine server of this prefix, in the foreground so that its pid is known;
    # programs connect to it once its socket is in the folder it works in.
    start_server() {
        setsid wineserver -f -p </dev/null >/dev/null 2>&1 9>&- &
        server=$!
        until [ -S "/proc/$server/cwd/socket" ]; do
            kill -0 "$server" 2>/dev/null || { echo "the Wine server did not start" >&2; exit 1; }
            sleep 0.02
        done
    }
    cut_power() {
        kill -KILL "$server"
        wait "$server" 2>/dev/null || true
    }
    stop_server() {
        [ -z "$server" ] || kill -TERM "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
        server=
    }
    items="${items:-1500}"
else
    wine_env_use test
    items="${items:-400}"
fi
wine_env_start
if [ -n "$power_cut" ]; then
    # The server wine_env_start left is stopped as Windows shuts down (writing
    # the registry), and this script's own takes its place.
    wineserver -k 2>/dev/null || true
    wineserver -w
    start_server
fi
folder_unix="$WINEPREFIX/drive_c/varn-kill-test"
cleanup() {
    wine "$workload" clean "$folder" </dev/null >/dev/null 2>&1 || true
    rm -rf "$folder_unix" "$out"
    if [ -n "$power_cut" ]; then
        stop_server
        wine_env_stop
    fi
}
trap cleanup EXIT
rm -rf "$folder_unix"
wine "$workload" clean "$folder" </dev/null >/dev/null 2>&1 || true
wine "$workload" prepare "$folder" "$items" </dev/null >/dev/null 2>&1
if [ -n "$power_cut" ]; then
    # What the cuts start from is written to the registry's files.
    stop_server
    start_server
fi

sleep_ms() { sleep "$(($1 / 1000)).$(printf '%03d' $(($1 % 1000)))"; }

RANDOM=$seed
orphaned=0
echo "seed $seed"
for ((kill = 1; kill <= kills; kill++)); do
    rm -f "$folder_unix/working"
    # Wine's process becomes the program's, so this pid is the one to kill.
    wine "$workload" run "$folder" </dev/null >/dev/null 2>&1 &
    pid=$!
    if [ -n "$power_cut" ]; then
        # The first seconds after the work began, when nothing of it has reached
        # the registry's files.
        delay=$((RANDOM % 4000))
        while [ ! -e "$folder_unix/working" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
        sleep_ms "$delay"
        cut_power
        what="power cut"
    else
        # Start-up and load take a few tenths of a second, one round of work one
        # to two seconds: the moments spread over both.
        delay=$((200 + RANDOM % 3000))
        sleep_ms "$delay"
        kill -KILL "$pid" 2>/dev/null || echo "kill $kill: the run had ended on its own"
        what="kill"
    fi
    wait "$pid" 2>/dev/null || true
    [ -z "$power_cut" ] || start_server
    # To a file: Wine's helper processes, started anew after a power cut, keep
    # the output they inherit open.
    wine "$workload" check "$folder" </dev/null >"$out/check" 2>&1 || true
    sed -i 's/\r$//' "$out/check"
    echo "$what $kill at $delay ms: $(tail -n 1 "$out/check")"
    grep '^orphaned:' "$out/check" || true
    found=$(sed -n 's/.*orphaned \([0-9]*\)$/\1/p' "$out/check")
    orphaned=$((orphaned + ${found:-1}))
done
echo "$kills ${what}s, $orphaned orphaned"
[ "$orphaned" -eq 0 ]
