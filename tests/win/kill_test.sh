#!/usr/bin/env bash
# Kills the catalogue at work (kill_workload.exe: restores, Hide All, Show All,
# adds, removes) with SIGKILL at random moments, and after each kill checks that
# every folder it hid is in the stored catalogue. The next start loads whatever
# the kill left, as the program does.
#
#   tests/win/kill_test.sh [--kills N] [--seed S] [--workload PATH]
#
# Prints one line per kill and "N kills, M orphaned"; exits non-zero when any
# hidden folder was not in the stored catalogue.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
kills=30
seed=$$
workload="$root/build/windows/tests/win/kill_workload.exe"
while [ $# -gt 0 ]; do
    case "$1" in
    --kills) kills="$2"; shift 2 ;;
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
wine_env_use test
wine_env_start
folder='C:\varn-kill-test'
folder_unix="$WINEPREFIX/drive_c/varn-kill-test"
out="$(mktemp -d)"
cleanup() {
    wine "$workload" clean "$folder" </dev/null >/dev/null 2>&1 || true
    wine reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\VNO' /f </dev/null >/dev/null 2>&1 || true
    rm -rf "$folder_unix" "$out"
}
trap cleanup EXIT
rm -rf "$folder_unix"
wine reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\VNO' /f </dev/null >/dev/null 2>&1 || true
wine "$workload" prepare "$folder" 400 </dev/null >/dev/null 2>&1

RANDOM=$seed
orphaned=0
echo "seed $seed"
for ((kill = 1; kill <= kills; kill++)); do
    # Start-up and load take a few tenths of a second, one round of work one to
    # two seconds: the moments spread over both.
    delay=$((200 + RANDOM % 3000))
    # Wine's process becomes the program's, so this pid is the one to kill.
    wine "$workload" run "$folder" </dev/null >/dev/null 2>&1 &
    pid=$!
    sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
    kill -KILL "$pid" 2>/dev/null || echo "kill $kill: the run had ended on its own"
    wait "$pid" 2>/dev/null || true
    wine "$workload" check "$folder" </dev/null 2>&1 | tr -d '\r' >"$out/check" || true
    echo "kill $kill at $delay ms: $(tail -n 1 "$out/check")"
    grep '^orphaned:' "$out/check" || true
    found=$(sed -n 's/.*orphaned \([0-9]*\)$/\1/p' "$out/check")
    orphaned=$((orphaned + ${found:-1}))
done
echo "$kills kills, $orphaned orphaned"
[ "$orphaned" -eq 0 ]
