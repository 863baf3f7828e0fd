#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# Formatting first: it takes a second and names every file that strays from .clang-format.
./scripts/format.sh --check
jobs=$(nproc 2>/dev/null || echo 2)
# The tests run on the Release build, the configuration players get. Its -O3 inlining raises GCC warnings
# the -O2 build never sees (-Wrestrict on string concatenation broke it several times), and one build
# instead of two keeps a 2-core run short. Its own folder: build/ stays the developers' RelWithDebInfo.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
cmake --build build-release -j "$jobs"
ctest --test-dir build-release --output-on-failure -j "$jobs"
# The tests again under AddressSanitizer + UndefinedBehaviorSanitizer with leak checking (build-san/),
# then a short run of every fuzz target; scripts/fuzz.sh SECONDS runs them longer.
./scripts/sanitize.sh
./scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
