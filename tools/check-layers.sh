#!/usr/bin/env bash
# Checks that every folder of the program includes only the folders below it:
# framework/ (and the resource ids) at the bottom; catalogue/, backup/,
# security/ and skin/ above it, sharing each other's data types; app/ on top.
# Prints each include that reaches up and fails if there is one. Also checks
# that the catalogue's portable files are built as portable code.
set -euo pipefail
cd "$(dirname "$0")/.."

level() {
    case "$1" in
    framework | resources) echo 0 ;;
    catalogue | backup | security | skin) echo 1 ;;
    app) echo 2 ;;
    *) echo -1 ;;
    esac
}

found=0
for file in $(git ls-files 'app/*' 'catalogue/*' 'backup/*' 'security/*' 'skin/*' 'framework/*' | grep -E '\.(h|cpp)$'); do
    own=$(level "${file%%/*}")
    while read -r included; do
        if [ "$(level "${included%%/*}")" -gt "$own" ]; then
            echo "$file includes $included"
            found=1
        fi
    done < <(sed -n 's/^#include "\([a-z]*\/[^"]*\)".*/\1/p' "$file")
done
[ "$found" -eq 0 ] && echo "every include looks down"

# The catalogue is portable but for its Windows implementations (*_win.cpp): its
# other sources are built natively too, so none can reach for a Windows header.
for file in $(git ls-files 'catalogue/*.cpp' | grep -v '_win\.cpp$'); do
    if ! grep -q "^ *$file\$" CMakeLists.txt; then
        echo "$file is not among the portable sources"
        found=1
    fi
done
exit "$found"
