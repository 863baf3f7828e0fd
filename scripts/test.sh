#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# Formatting first: it takes a second and names every file that strays from .clang-format.
./scripts/format.sh --check
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# The tests again under AddressSanitizer + UndefinedBehaviorSanitizer with leak checking (build-san/),
# then a short run of every fuzz target; scripts/fuzz.sh SECONDS runs them longer.
./scripts/sanitize.sh
./scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
