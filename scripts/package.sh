#!/usr/bin/env bash
# Installs what is missing, builds the Windows program and packs it for
# shipping, into build/package/:
#   VARN-Folder-Dizud-<version>-setup.exe     the setup program (NSIS)
#   VARN-Folder-Dizud-<version>-portable.zip  the program, README.md and LICENSE
#
#   scripts/package.sh
#   scripts/package.sh --setup-only <program.exe> <folder>
#
# The second form only builds the setup program around an already built
# program, into <folder>, and prints its path (the install test uses it).
# Name, version, publisher and web address come from resources/product_info.h.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

source "$root/packaging/product_info.sh"

name=$(product_info PRODUCT_NAME)
version=$(product_version)
version_major=$(product_info PRODUCT_VERSION_MAJOR)
version_minor=$(product_info PRODUCT_VERSION_MINOR)
company=$(product_info PRODUCT_COMPANY)
web_address=$(product_info PRODUCT_WEB_ADDRESS)
notice=$(product_info PRODUCT_NOTICE)
file_stem="${name// /-}-$version"

# licence_paragraphs <file>: the licence with each paragraph on one line and a
# blank line between paragraphs, in Windows line ends, for the setup's licence
# page, which wraps lines to its width.
licence_paragraphs() {
    awk '/^[[:space:]]*$/ { if (p != "") print p "\r\n\r"; p = ""; next }
         { sub(/^[[:space:]]+/, ""); p = (p == "" ? $0 : p " " $0) }
         END { if (p != "") print p "\r" }' "$1"
}

# build_setup <program.exe> <folder>: writes the setup program, prints its path.
build_setup() {
    local setup="$2/$file_stem-setup.exe"
    mkdir -p "$2"
    licence_paragraphs "$root/LICENSE" >"$2/LICENSE.txt"
    makensis -V2 -WX \
        "-DPRODUCT_NAME=$name" \
        "-DPRODUCT_VERSION=$version" \
        "-DPRODUCT_VERSION_MAJOR=$version_major" \
        "-DPRODUCT_VERSION_MINOR=$version_minor" \
        "-DPRODUCT_COMPANY=$company" \
        "-DPRODUCT_WEB_ADDRESS=$web_address" \
        "-DPRODUCT_NOTICE=$notice" \
        "-DPROGRAM_EXE=$1" \
        "-DLICENSE_TEXT=$2/LICENSE.txt" \
        "-DSOURCE_DIR=$root" \
        "-DOUT_FILE=$setup" \
        "$root/packaging/installer.nsi" >&2
    echo "$setup"
}

# build_zip <program.exe> <folder>: writes the portable zip, prints its path.
build_zip() {
    local zip="$2/$file_stem-portable.zip"
    local staging
    staging=$(mktemp -d)
    mkdir "$staging/$name"
    cp "$1" "$staging/$name/$name.exe"
    cp "$root/README.md" "$root/LICENSE" "$staging/$name/"
    rm -f "$zip"
    (cd "$staging" && cmake -E tar cf "$zip" --format=zip "$name")
    rm -rf "$staging"
    echo "$zip"
}

if [ "${1:-}" = "--setup-only" ]; then
    if [ $# -ne 3 ]; then
        echo "usage: $0 --setup-only <program.exe> <folder>" >&2
        exit 2
    fi
    if [ ! -f "$2" ]; then
        echo "no program at $2" >&2
        exit 1
    fi
    build_setup "$(realpath "$2")" "$(realpath -m "$3")"
    exit 0
fi
if [ $# -ne 0 ]; then
    echo "usage: $0 [--setup-only <program.exe> <folder>]" >&2
    exit 2
fi

cd "$root"
./scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target varn_folder_dizud
program="$root/build/windows/$name.exe"
build_setup "$program" "$root/build/package"
build_zip "$program" "$root/build/package"
