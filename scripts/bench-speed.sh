#!/usr/bin/env bash
# Speed and memory of the game against a bare SDL2 program, measured side by side in one run.
#
#   scripts/bench-speed.sh [BUILD_DIR]        (default: build; the game and benches must be built there)
#
# The bare program (tools/bench/bare_sdl.cpp: a window, a renderer, presented frames) is built here with the
# build's own compiler and flags. Both are timed by the same preloaded hook at SDL_RenderPresent
# (tools/bench/present_hook.cpp). Prints one line per measure: the figures, the ratio and the goal.
# Environment: RUNS (default 5) timed runs of each program, the median is kept; LEVEL (0-based index of the
# story level for the headless run; default the one with the most people and hazards).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(realpath "${1:-build}")
runs=${RUNS:-5}
game=$build/lifeline
benches=$build/benches/lifeline_benches
[ -x "$game" ] || { echo "bench: no game at $game (build it first)"; exit 1; }
out=$build/bench
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# --- the yardstick, built the way the game was ---------------------------------------------------------
cache=$build/CMakeCache.txt
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache")
flags="$(sed -n 's/^CMAKE_CXX_FLAGS:[A-Z]*=//p' "$cache") $(sed -n "s/^CMAKE_CXX_FLAGS_${type^^}:[A-Z]*=//p" "$cache")"
# shellcheck disable=SC2086
"$cxx" $flags -std=c++20 -o "$out/bare_sdl" tools/bench/bare_sdl.cpp $(pkg-config --cflags --libs sdl2 SDL2_ttf)
# shellcheck disable=SC2086
"$cxx" $flags -std=c++20 -shared -fPIC -o "$out/present_hook.so" tools/bench/present_hook.cpp -ldl
font=$(fc-match -f '%{file}' "Noto Sans")

median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print "nan"; else print (NR % 2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "nan"}'; }
line() { printf '%-44s %-44s %8s   goal %s\n' "$1" "$2" "$3" "$4"; }

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min); build: $type"
echo

# --- 1. start to the first interactive frame, under Xvfb ---------------------------------------------
# The game says at which frame the level took input ("... ready at frame N"); the hook notes the time of
# every present, and the one at that frame counts. The game keeps rasterised sprites in the user's cache
# folder: the runs get a cache folder of their own, so the first run is a first start after installing
# and the others are ordinary starts.
export BENCH_HOOK_OUT=$tmp/presents
export XDG_CACHE_HOME=$tmp/cache
data=$tmp/data
# xvfb-run starts its command through sh, which drops exported shell functions: the runs go in a script.
cat > "$tmp/cold.sh" <<'EOF_COLD'
timed() { # label program...
    local label=$1; shift
    rm -f "$BENCH_HOOK_OUT"
    BENCH_T0_NS=$(date +%s%N) BENCH_HOOK_LABEL=$label LD_PRELOAD=$out/present_hook.so "$@" > "$tmp/$label.log" 2>&1 || true
}
for _ in $(seq "$runs"); do
    rm -rf "$data"; mkdir -p "$data"
    BENCH_HOOK_FRAME=1 BENCH_HOOK_EXIT=1 timed bare "$out/bare_sdl" 1000
    cat "$BENCH_HOOK_OUT" >> "$tmp/bare.ms"
    BENCH_HOOK_FRAME=all timed game "$game" --scene Story --data-dir "$data" --frames 120
    frame=$(sed -n 's/.*ready at frame \([0-9]*\).*/\1/p' "$tmp/game.log" | head -1)
    if [ -n "$frame" ]; then
        # The first run rasterised every sprite for the cache.
        [ -f "$tmp/first.ms" ] && ms=game.ms || ms=first.ms
        awk -v f="$frame" '$2 == f {print $3}' "$BENCH_HOOK_OUT" >> "$tmp/$ms"
    fi
done
EOF_COLD
export out game runs data tmp
xvfb-run -a -s "-screen 0 1080x1920x24" bash "$tmp/cold.sh"
bare_ms=$(awk '{print $3}' "$tmp/bare.ms" | median)
game_ms=$( (cat "$tmp/game.ms" 2>/dev/null || true) | median)
first_ms=$( (cat "$tmp/first.ms" 2>/dev/null || true) | median)
line "start to first interactive frame (Xvfb)" "game ${game_ms} ms, bare ${bare_ms} ms" "$(ratio "$game_ms" "$bare_ms")x" "<= 2x"
line "  the same, first start (no raster cache)" "game ${first_ms} ms" "$(ratio "$first_ms" "$bare_ms")x" ""

# --- 2. headless simulation speed on the heaviest story level -----------------------------------------
if "$game" --help | grep -q -- --no-render; then
    level=${LEVEL:-$(python3 - "$root/assets/Game/Normal" <<'EOF'
import json, pathlib, re, sys
files = sorted(pathlib.Path(sys.argv[1]).glob("Chapter_*/Level_*.json"),
               key=lambda p: (int(re.findall(r"\d+", p.parent.name)[0]), int(re.findall(r"\d+", p.stem)[0])))
def weight(p):
    text = p.read_text()
    people = sum(int(n) for n in re.findall(r'"humanInHouseFire":\s*(\d+)', text))
    return people + 5 * text.count("prefabs/Danger")
print(max(range(len(files)), key=lambda i: weight(files[i])) if files else 0)
EOF
)}
    frames=6000
    rm -rf "$data"; mkdir -p "$data"
    echo "{\"GameNormal\": {\"LevelSelect\": $level, \"LevelCurrent\": $level}}" > "$data/GameData.json"
    # A run lasts a tenth of a second, so one run swings with the machine: the median of RUNS counts, and
    # the frames' own figure is taken from that same run.
    for i in $(seq "$runs"); do
        # Bash's own clock: a date process on either side would be timed with the game.
        start=$EPOCHREALTIME
        "$game" --scene Story --headless --no-render --mute --data-dir "$data" --frames $frames > "$tmp/sim$i.log" 2>&1 || true
        end=$EPOCHREALTIME
        echo "$(awk -v s="$start" -v e="$end" 'BEGIN {printf "%.3f", e - s}') $i" >> "$tmp/sim.wall"
    done
    read -r wall pick <<< "$(sort -n "$tmp/sim.wall" | sed -n "$(((runs + 1) / 2))p")"
    line "headless simulation, level index $level" "$frames frames (100 s) in ${wall} s (median of $runs)" \
        "$(awk -v w="$wall" -v f=$frames 'BEGIN {printf "%.0f", f / 60 / w}')x" ">= 1000x real time"
    # The game's own clock of the frames after the level was ready, start-up left out.
    ready=$(sed -n 's/.*simulation: \([0-9]*\) frames after .* in \([0-9.]*\) s, \([0-9.]*\) us a frame, \([0-9]*\)x real time.*/\1 \2 \3 \4/p' "$tmp/sim$pick.log")
    if [ -n "$ready" ]; then
        read -r rf rs rus rx <<< "$ready"
        line "  the same, once the level is ready" "$rf frames in ${rs} s, ${rus} us a frame" "${rx}x" ">= 1000x real time"
    fi
else
    line "headless simulation" "lifeline has no --no-render yet" "n/a" ">= 1000x real time"
fi

# --- 3. peak memory of a 300-frame windowed run ------------------------------------------------------
cat > "$tmp/mem.sh" <<'EOF_MEM'
peak() { # program... -> peak resident kB
    /usr/bin/time -f '%M' -o "$tmp/rss" "$@" > /dev/null 2>&1 || true
    tail -1 "$tmp/rss"
}
for _ in $(seq "$runs"); do
    rm -rf "$data"; mkdir -p "$data"
    peak "$out/bare_sdl" 300 "$font" >> "$tmp/bare.kb"
    peak "$game" --scene Story --data-dir "$data" --frames 300 >> "$tmp/game.kb"
done
EOF_MEM
export font
xvfb-run -a -s "-screen 0 1080x1920x24" bash "$tmp/mem.sh"
bare_kb=$(median < "$tmp/bare.kb")
game_kb=$(median < "$tmp/game.kb")
line "peak memory, 300 windowed frames" "game $((game_kb / 1024)) MB, bare+font $((bare_kb / 1024)) MB" \
    "$(ratio "$game_kb" "$bare_kb")x" "<= 1.5x"

# --- 4 and 5. people and hazard scaling and rotated sprites, from the Google Benchmark series ----------
# Repetitions of a series run one after another, so the upright and turned draws are interleaved run by run
# (--benchmark_enable_random_interleaving) to share the machine's load alike.
if [ -x "$benches" ]; then
    for filter in 'BM_PeopleUpdate/(40|80|160)$' 'BM_HazardUpdate/(20|40|80)$' 'BM_Sprites500_540x960'; do
        "$benches" --benchmark_filter="$filter" --benchmark_repetitions=7 --benchmark_report_aggregates_only=true \
            --benchmark_enable_random_interleaving=true --benchmark_format=csv 2> /dev/null >> "$tmp/bench.csv" || true
    done
    # The window's renderer (accelerated when the display has one), as the game draws with a window.
    xvfb-run -a -s "-screen 0 1080x1920x24" "$benches" --benchmark_filter='BM_Sprites500_Window' \
        --benchmark_repetitions=7 --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true \
        --benchmark_format=csv 2> /dev/null >> "$tmp/bench.csv" || true
    cpu() { awk -F, -v n="\"$1_median\"" '$1 == n {print $4}' "$tmp/bench.csv"; } # cpu_time in the unit given
    ms() { awk -v v="$1" 'BEGIN {printf "%.3f ms", v / 1000}'; }
    p40=$(cpu BM_PeopleUpdate/40)
    p80=$(cpu BM_PeopleUpdate/80)
    p160=$(cpu BM_PeopleUpdate/160)
    line "update cost, 80 people (median)" "$(ms "$p80"), 40 people $(ms "$p40")" "$(ratio "$p80" "$p40")x" "2x (linear), <= 0.2 ms"
    line "  160 people against 80" "$(ms "$p160")" "$(ratio "$p160" "$p80")x" "2x (linear)"
    h20=$(cpu BM_HazardUpdate/20)
    h40=$(cpu BM_HazardUpdate/40)
    h80=$(cpu BM_HazardUpdate/80)
    line "update cost, 40 hazards against 20" "$(ms "$h40") against $(ms "$h20")" "$(ratio "$h40" "$h20")x" "2x (linear)"
    line "  80 hazards against 40" "$(ms "$h80")" "$(ratio "$h80" "$h40")x" "2x (linear)"
    turned() { # label benchmark
        local up rot
        up=$(cpu "$2/real_time")
        rot=$(cpu "$2_Rotated/real_time")
        line "500 sprites, rotated against upright, $1" "$(awk -v r="$rot" -v u="$up" 'BEGIN {printf "%.1f ms against %.1f ms", r / 1000, u / 1000}')" \
            "$(ratio "$rot" "$up")x" "about 1x"
    }
    turned "window" BM_Sprites500_Window540x960
    turned "software" BM_Sprites500_540x960
else
    line "benches" "no $benches (build with tests on)" "n/a" ""
fi
echo
echo "machine load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
