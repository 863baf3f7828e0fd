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
# Release (-O3) inlines enough for GCC to raise warnings the other builds never see (-Wrestrict on string
# concatenation has broken it several times): it is built too, its tests are the ones above.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
cmake --build build-release -j "$jobs"
# The tests again under AddressSanitizer + UndefinedBehaviorSanitizer with leak checking (build-san/),
# then a short run of every fuzz target; scripts/fuzz.sh SECONDS runs them longer.
./scripts/sanitize.sh
./scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
