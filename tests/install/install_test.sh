#!/usr/bin/env bash
# Builds the setup program around the built program, installs it silently into a
# fresh Wine prefix of its own (build/wine/install-test), checks the installed
# files, the Start-menu shortcut, the uninstall entry and Explorer's verbs,
# starts the program from the shortcut up to its password gate, checks that an
# upgrade and an uninstall change nothing while it runs and that the upgrade
# replaces it once it has ended, then uninstalls silently and checks that the
# program is gone while a hidden item and the catalogue stay as they were.
#
#   tests/install/install_test.sh --program <VARN Folder Dizud.exe> --probe <install_probe.exe>
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="$root/build/windows/VARN Folder Dizud.exe"
probe="$root/build/windows/tests/install/install_probe.exe"
while [ $# -gt 0 ]; do
    case "$1" in
    --program) program="$2"; shift 2 ;;
    --probe) probe="$2"; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done

source "$root/packaging/product_info.sh"
name=$(product_info PRODUCT_NAME)
version=$(product_version)
company=$(product_info PRODUCT_COMPANY)
web_address=$(product_info PRODUCT_WEB_ADDRESS)

instdir="C:\\Program Files\\$name Test"
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name"
verb_keys=("HKLM\\Software\\Classes\\Directory\\shell\\$name" "HKLM\\Software\\Classes\\*\\shell\\$name")
catalogue_key='HKCU\Software\Microsoft\Windows\CurrentVersion\VNO'
item='C:\varn-hidden-item'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
ok() { echo "ok: $*"; }
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND (exit code $?)" >&2' ERR

source "$root/tools/wine-env.sh"
wine_env_use install-test
wine_env_stop
rm -rf "$wine_state"
mkdir -p "$wine_state"
trap wine_env_stop EXIT
echo "creating a fresh prefix in $WINEPREFIX"
wine_env_start

# run_wine <program> [args...]: runs it with its output in $out and $err. Wine
# gets files, not pipes: its helper processes would hold a pipe open.
out="$wine_state/out"
err="$wine_state/err"
run_wine() { wine "$@" </dev/null >"$out" 2>"$err"; }

# run_line <command line>: runs one Windows command line exactly as written.
# Wine would quote an argument with spaces, and NSIS takes /D= and _?= only
# unquoted. A batch file runs it and waits for it, also for a windowed program.
# One that waits for an answer nobody gives is given up after a minute; what it
# started keeps running, for the checks to find.
run_line() {
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$WINEPREFIX/drive_c/varn-command.bat"
    local status=0
    timeout --foreground 60 wine cmd /c 'C:\varn-command.bat' </dev/null >"$out" 2>"$err" || status=$?
    if [ "$status" -eq 124 ]; then echo "$1: still running after a minute" >&2; fi
    return "$status"
}

# program_runs: whether any copy of the program runs in the prefix.
program_runs() {
    local status=0
    run_wine "$probe" running "$name.exe" || status=$?
    [ "$status" -le 1 ] || fail "install_probe could not list the processes ($status)"
    return "$status"
}

# query <key>: the key's values as "name<TAB>type<TAB>data" lines.
query() {
    run_wine reg query "$1" || return 1
    tr -d '\r' <"$out" | sed -n 's/^    \(.*\)    \(REG_[A-Z_]*\)    \(.*\)$/\1\t\2\t\3/p'
}

# value <lines from query> <name>: "type<TAB>data" of that value.
value() { awk -F '\t' -v name="$2" '$1 == name { print $2 "\t" $3 }' <<<"$1"; }

# attributes <Windows path>: the attribute letters that attrib shows.
attributes() {
    run_wine cmd /c attrib "$1"
    tr -d '\r' <"$out" | sed 's/ *[A-Za-z]:\\.*$//' | tr -d ' '
}

expect_value() {
    local actual
    actual=$(value "$entry" "$1")
    [ "$actual" = "$2"$'\t'"$3" ] || fail "uninstall entry $1 is \"$actual\", expected \"$2 $3\""
    ok "uninstall entry $1 = $3"
}

# Install.
setup=$("$root/scripts/package.sh" --setup-only "$program" "$wine_state/package") ||
    fail "could not build the setup program"
cp "$setup" "$WINEPREFIX/drive_c/varn-setup.exe"

# The setup's first page shows the licence with every paragraph whole on one
# line, for the page to wrap. The probe reads the page and ends the setup.
wine 'C:\varn-setup.exe' </dev/null >"$wine_state/setup.out" 2>&1 &
setup_gui=$!
run_wine "$probe" page-text "$name $version Setup" 30 || fail "no licence page: probe exit code $?"
wait "$setup_gui" || true
page=$(tr '\r' '\n' <"$out")
while IFS= read -r paragraph; do
    grep -qxF "$paragraph" <<<"$page" || fail "the licence page breaks the paragraph \"${paragraph:0:40}...\""
done < <(tr -d '\r' <"$root/LICENSE" | awk 'BEGIN { RS = "" } { gsub(/\n/, " "); print }')
ok "the licence page shows each paragraph of LICENSE on one line"

echo "installing $(basename "$setup") silently into $instdir"
run_line "C:\\varn-setup.exe /S /D=$instdir" || fail "the setup program exited with $?"

instdir_unix=$(winepath -u "$instdir")
for file in "$name.exe" README.md LICENSE Uninstall.exe; do
    [ -f "$instdir_unix/$file" ] || fail "$instdir\\$file is missing"
done
cmp -s "$program" "$instdir_unix/$name.exe" || fail "the installed program differs from $program"
cmp -s "$root/README.md" "$instdir_unix/README.md" || fail "the installed README.md differs"
cmp -s "$root/LICENSE" "$instdir_unix/LICENSE" || fail "the installed LICENSE differs"
[ "$(ls "$instdir_unix" | wc -l)" -eq 4 ] || fail "unexpected files in $instdir: $(ls "$instdir_unix")"
ok "installed $name.exe, README.md, LICENSE and Uninstall.exe"

# Wine's all-users Start menu, as SetShellVarContext all finds it.
shortcut="$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')/$name.lnk"
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
ok "Start-menu shortcut $shortcut"

entry=$(query "$uninstall_key") || fail "no uninstall entry $uninstall_key"
expect_value DisplayName REG_SZ "$name"
expect_value DisplayVersion REG_SZ "$version"
expect_value Publisher REG_SZ "$company"
expect_value DisplayIcon REG_SZ "$instdir\\$name.exe"
expect_value UninstallString REG_SZ "\"$instdir\\Uninstall.exe\""
expect_value QuietUninstallString REG_SZ "\"$instdir\\Uninstall.exe\" /S"
expect_value InstallLocation REG_SZ "$instdir"
expect_value URLInfoAbout REG_SZ "$web_address"
expect_value NoModify REG_DWORD 0x1
expect_value NoRepair REG_DWORD 0x1
# EstimatedSize is in KB, give or take rounding.
size=$(value "$entry" EstimatedSize)
[ "${size%%$'\t'*}" = REG_DWORD ] || fail "uninstall entry EstimatedSize is \"$size\", expected a REG_DWORD"
size_kb=$((${size#*$'\t'}))
files_kb=$(($(cat "$instdir_unix"/* | wc -c) / 1024))
if [ "$size_kb" -le 0 ] || [ $((size_kb - files_kb)) -lt -4 ] || [ $((size_kb - files_kb)) -gt 4 ]; then
    fail "uninstall entry EstimatedSize is $size_kb KB, the files take $files_kb KB"
fi
ok "uninstall entry EstimatedSize = $size_kb KB (files: $files_kb KB)"

# Explorer's verb on folders and files starts the installed program with /add.
for verb_key in "${verb_keys[@]}"; do
    verb=$(query "$verb_key") || fail "no verb $verb_key"
    [ "$(value "$verb" '(Default)')" = $'REG_SZ\t'"Hide with $name" ] ||
        fail "verb $verb_key is named \"$(value "$verb" '(Default)')\""
    command=$(query "$verb_key\\command") || fail "no command under $verb_key"
    [ "$(value "$command" '(Default)')" = $'REG_SZ\t'"\"$instdir\\$name.exe\" /add \"%1\"" ] ||
        fail "verb $verb_key runs \"$(value "$command" '(Default)')\""
    ok "verb $verb_key: Hide with $name, $instdir\\$name.exe /add \"%1\""
done

# Start from the shortcut: the program relaunches itself and its second process
# shows the gate; closing the gate ends it.
echo "starting $name from the shortcut"
wine start /wait /unix "$shortcut" </dev/null >"$wine_state/start.out" 2>&1 &
launcher=$!
run_wine "$probe" wait-window "Enter password" 30 || fail "the program's gate did not show"

# While it runs, a silent upgrade and a silent uninstall change nothing and say
# so by their exit codes. The new version differs from the installed one by a
# byte at its end.
newer="$wine_state/newer/$name.exe"
mkdir -p "$(dirname "$newer")"
{ cat "$program"; printf '\0'; } >"$newer"
newer_setup=$("$root/scripts/package.sh" --setup-only "$newer" "$wine_state/newer-package") ||
    fail "could not build the newer setup program"
cp "$newer_setup" "$WINEPREFIX/drive_c/varn-newer-setup.exe"
status=0
run_line "C:\\varn-newer-setup.exe /S /D=$instdir" || status=$?
[ "$status" -ne 0 ] || fail "the upgrade reported success while $name runs"
cmp -s "$program" "$instdir_unix/$name.exe" || fail "the upgrade replaced the running program"
ok "a silent upgrade while $name runs exits with $status and keeps the installed program"
status=0
run_line "\"$instdir\\Uninstall.exe\" /S _?=$instdir" || status=$?
[ "$status" -ne 0 ] || fail "the uninstall reported success while $name runs"
[ "$(ls "$instdir_unix" | wc -l)" -eq 4 ] || fail "the uninstall removed files while $name runs: $(ls "$instdir_unix")"
query "$uninstall_key" >/dev/null || fail "the uninstall removed its entry while $name runs"
ok "a silent uninstall while $name runs exits with $status and removes nothing"

run_wine "$probe" close-window "Enter password" 30 || fail "probe exit code $?: $(tr -d '\r' <"$out")"
wait "$launcher" || fail "the first start of $name exited with $?"
! program_runs || fail "$name still runs after its gate was closed: $(tr -d '\r' <"$out")"
ok "the installed program reached its password gate and ended when it was closed"

# Once the program has ended, the upgrade replaces it.
run_line "C:\\varn-newer-setup.exe /S /D=$instdir" || fail "the upgrade exited with $?"
cmp -s "$newer" "$instdir_unix/$name.exe" || fail "the upgrade did not replace the program"
ok "the silent upgrade replaced the program once it had ended"

# A hidden item and its catalogue, which the uninstaller must leave alone. Wine's
# attrib takes one attribute per call. The value VNO stands for a stored
# password, so that a program started by the uninstaller would stop at its gate.
mkdir -p "$(winepath -u "$item")"
run_wine cmd /c attrib +h "$item"
run_wine cmd /c attrib +s "$item"
[ "$(attributes "$item")" = SH ] || fail "could not hide $item: attributes \"$(attributes "$item")\""
for value_name in VNO I0; do
    run_wine reg add "$catalogue_key" /v "$value_name" /t REG_SZ /d x /f ||
        fail "could not write $catalogue_key"
done
catalogue=$(query "$catalogue_key") || fail "could not read $catalogue_key"

# Uninstall as the uninstall entry says. _?= keeps the uninstaller in place, so
# that it runs to its end before this returns; it leaves only itself behind.
quiet=$(value "$entry" QuietUninstallString)
echo "uninstalling silently"
status=0
run_line "${quiet#*$'\t'} _?=$instdir" || status=$?
! program_runs || fail "the silent uninstall started $name: $(tr -d '\r' <"$out")"
ok "did not start $name"
[ "$status" -eq 0 ] || fail "the uninstaller exited with $status"
[ "$(ls "$instdir_unix")" = Uninstall.exe ] || fail "left in $instdir: $(ls "$instdir_unix")"
ok "removed the installed files"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is still there"
ok "removed the Start-menu shortcut"
! query "$uninstall_key" >/dev/null || fail "the uninstall entry is still there"
ok "removed the uninstall entry"
for verb_key in "${verb_keys[@]}"; do
    ! query "$verb_key" >/dev/null || fail "the verb $verb_key is still there"
done
ok "removed the verbs"
[ "$(query "$catalogue_key")" = "$catalogue" ] || fail "the catalogue key $catalogue_key changed"
ok "kept the catalogue key"
[ "$(attributes "$item")" = SH ] || fail "$item is no longer hidden: attributes \"$(attributes "$item")\""
ok "kept $item hidden"
echo "install test passed"
