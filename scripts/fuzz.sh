#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SECONDS each, two at a time, with corpora seeded from
# assets/. Found inputs stay in build-san/fuzz/corpus/<target>; a crash leaves build-san/fuzz/crash-*.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 3600 fuzz_level
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_progress fuzz_userdata fuzz_settings fuzz_level fuzz_language fuzz_script fuzz_remote_config
  fuzz_more_games fuzz_picture fuzz_json)
parallel=${FUZZ_PARALLEL:-2}
source scripts/sanitize-env.sh
dir=$san_dir
san_configure
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}"

seeds() {
  case "$1" in
    fuzz_progress) echo assets/data fuzz/seeds/progress ;;
    fuzz_userdata) echo assets/data fuzz/seeds/userdata ;;
    fuzz_settings) echo fuzz/seeds/settings ;;
    fuzz_level) echo assets/Game assets/prefabs ;;
    fuzz_language) echo assets/Localize ;;
    fuzz_script) echo fuzz/seeds/script tests/data/rope ;;
    fuzz_remote_config) echo fuzz/seeds/remote_config ;;
    fuzz_more_games) echo fuzz/seeds/more_games ;;
    fuzz_picture) echo fuzz/seeds/picture ;;
    fuzz_json) echo assets/data assets/prefabs fuzz/seeds/settings fuzz/seeds/remote_config ;;
  esac
}
dict() {
  case "$1" in
    fuzz_language | fuzz_more_games) echo fuzz/xml.dict ;;
    *) echo fuzz/json.dict ;;
  esac
}

run() {
  local t=$1 corpus="$dir/fuzz/corpus/$1" log="$dir/fuzz/$1.log"
  mkdir -p "$corpus"
  # Seed folders (read recursively) are only read; new inputs go to the corpus.
  local seedDirs=()
  for s in $(seeds "$t"); do seedDirs+=("$s"); done
  if "$dir/fuzz/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=65536 \
      -dict="$(dict "$t")" -print_final_stats=1 -artifact_prefix="$dir/fuzz/crash-$t-" \
      "$corpus" "${seedDirs[@]}" >"$log" 2>&1; then
    echo "fuzz: $t: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in ${seconds}s, nothing found"
  else
    echo "fuzz: $t FOUND A FAULT (log: $log)"; tail -60 "$log"; return 1
  fi
}

status=0
pids=()
for t in "${targets[@]}"; do
  run "$t" & pids+=($!)
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
