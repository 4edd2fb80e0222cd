#!/usr/bin/env bash
# Checks that every C++ file is formatted as .clang-format says; with --fix,
# formats them instead. Fuzz corpus files are data, not code.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '/corpus/')
if [[ "${1:-}" == "--fix" ]]; then
    clang-format-14 -i "${files[@]}"
else
    clang-format-14 --dry-run --Werror "${files[@]}"
fi
