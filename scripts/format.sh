#!/usr/bin/env bash
# Formats our C++ sources with the project's .clang-format.
#   scripts/format.sh               format every tracked source in place
#   scripts/format.sh FILE...       format only these files
#   scripts/format.sh --check [FILE...]
#                                   change nothing; list the files that deviate, exit 1 if any do
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [[ "${1:-}" == "--check" ]]; then
    check=1
    shift
fi

formatter="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formatter" >/dev/null; then
    echo "format.sh: $formatter not found (run scripts/setup.sh)" >&2
    exit 2
fi

if [[ $# -gt 0 ]]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc')
fi

deviating=0
for f in "${files[@]}"; do
    [[ -f "$f" ]] || continue
    if [[ $check -eq 1 ]]; then
        if ! "$formatter" --style=file "$f" | cmp -s - "$f"; then
            echo "$f"
            deviating=$((deviating + 1))
        fi
    else
        "$formatter" --style=file -i "$f"
    fi
done

if [[ $check -eq 1 && $deviating -gt 0 ]]; then
    echo "format.sh: $deviating file(s) deviate from .clang-format; run scripts/format.sh FILE to fix" >&2
    exit 1
fi
