#!/usr/bin/env bash
# Builds the tests (and the fuzz targets) with clang under AddressSanitizer + UndefinedBehaviorSanitizer
# in build-san/, then runs the test suite there with leak checking. No benchmarks: they prove nothing here.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitize-env.sh
jobs=$(nproc 2>/dev/null || echo 2)
san_configure
targets=(lifeline_tests)
[ -z "${SANITIZE_ALL:-}" ] || targets+=(levelcheck playtest)
cmake --build "$san_dir" -j "$jobs" --target "${targets[@]}"
# Whole-catalogue runs (the playtester and the level check over every shipped level, the story in
# order, the challenge replays) and the package install take most of the time here and prove again what
# the Release run proves; the gameplay tests still play levels under the sanitizers. SANITIZE_ALL=1
# builds and runs them too.
exclude=()
[ -n "${SANITIZE_ALL:-}" ] || exclude=(-E '^playtest_|^levelcheck_|ShippedChallengeLevel|PackageInstallsAndRuns')
ctest --test-dir "$san_dir" --output-on-failure -j "$jobs" "${exclude[@]}"
