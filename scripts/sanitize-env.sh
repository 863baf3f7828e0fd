# Sourced by scripts/sanitize.sh and scripts/fuzz.sh: the sanitizer build folder, how it is configured,
# and what the sanitizers report.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
san_dir=${SANITIZE_BUILD_DIR:-build-san}

# clang for libFuzzer; -O1 with line tables only keeps the build short while stacks stay readable.
# Assertions stay on.
san_configure() {
  [ -f "$san_dir/CMakeCache.txt" ] && return 0
  cmake -S . -B "$san_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DLIFELINE_SANITIZE=ON -DLIFELINE_FUZZ=ON -DLIFELINE_BUILD_BENCHES=OFF >/dev/null
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# Leaks inside the system's own libraries (drivers, font caches) are not ours to mend.
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# Names in reports. For whole stacks through the system libraries (built without frame pointers), run
# with ASAN_OPTIONS=fast_unwind_on_malloc=0: every allocation then unwinds slowly, far too slow for CI.
[ -x /usr/bin/llvm-symbolizer ] && export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer
