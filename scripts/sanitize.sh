#!/usr/bin/env bash
# Builds the tests (and the fuzz targets) with clang under AddressSanitizer + UndefinedBehaviorSanitizer
# in build-san/, then runs the test suite there with leak checking. No benchmarks: they prove nothing here.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitize-env.sh
jobs=$(nproc 2>/dev/null || echo 2)
san_configure
cmake --build "$san_dir" -j "$jobs" --target lifeline_tests
# The challenge-level replays (each plays a whole level along its route) take most of the time here and
# add little the story replays and scripts/soak.sh do not; SANITIZE_ALL=1 runs them too.
exclude=()
[ -n "${SANITIZE_ALL:-}" ] || exclude=(-E 'ShippedChallengeLevel')
ctest --test-dir "$san_dir" --output-on-failure -j "$jobs" "${exclude[@]}"
