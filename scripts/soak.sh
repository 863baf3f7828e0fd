#!/usr/bin/env bash
# Plays the story headless level after level (default 300) under AddressSanitizer's LeakSanitizer, each
# by the playtester's saved play, and fails when the heap grows between the first hundred levels and the
# end, anything leaks at exit, or a level is not won.
#   scripts/soak.sh [LEVELS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitize-env.sh
san_configure
cmake --build "$san_dir" -j "$(nproc 2>/dev/null || echo 2)" --target soak_story
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$san_dir/fuzz/soak_story" "${1:-300}"
