#!/usr/bin/env bash
# Builds the tests (and the fuzz targets) with clang under AddressSanitizer + UndefinedBehaviorSanitizer
# in build-san/, then runs the test suite there with leak checking. No benchmarks: they prove nothing here.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitize-env.sh
jobs=$(nproc 2>/dev/null || echo 2)
san_configure
cmake --build "$san_dir" -j "$jobs" --target lifeline_tests
ctest --test-dir "$san_dir" --output-on-failure -j "$jobs"
