#!/bin/bash
# Makes the winning replay of every level again (assets/replays/level_N.replay)
# and checks each one by playing it through the real game.
#
#   bash tools/solver/solve_all.sh [LEVEL...]
#
# Environment: BUILD_DIR (default build/replays), SEED (default 1, but see
# SEED_OF below),
# WINDOW (default 1280x720), JOBS (parallel checks, default the core count).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build/replays}
SEED=${SEED:-1}
WINDOW=${WINDOW:-1280x720}
JOBS=${JOBS:-$(nproc)}
LEVELS=${*:-$(seq 1 14)}
OUT=$ROOT/assets/replays
WORK=$(mktemp -d /tmp/morvanta_solve.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANTA_BENCH=OFF
fi
ninja -C "$BUILD_DIR" morvanta morvanta_solver
mkdir -p "$OUT"

# The gap (level points) a careful player keeps from the zombies where some
# choice allows it, per level (84, under a tile, elsewhere): the one that won
# each level with the zombies furthest off.
declare -A SAFE_GAP=([3]=120 [4]=120 [5]=120 [6]=120 [7]=120 [9]=120 [10]=120 [11]=120 [12]=120 [13]=100 [14]=120)
# The nearest (level points) a zombie may come in any win: choices that let one
# nearer are dropped and the search backs off (a tile is 92).
MIN_GAP=92
# The game seed of a level whose run under seed 1 let the zombies nearer.
declare -A SEED_OF=([11]=3 [12]=2 [13]=2 [14]=2)

failed=0
for level in $LEVELS; do
  # The forked copies of a level write its settings at the same time; their
  # complaints about the shared settings file are noise.
  if ! "$BUILD_DIR/tools/solver/morvanta_solver" --level "$level" --seed "${SEED_OF[$level]:-$SEED}" \
      --window "$WINDOW" --safe-gap "${SAFE_GAP[$level]:-84}" \
      --min-gap "$MIN_GAP" --out "$OUT/level_$level.replay" --work "$WORK/solve_$level" \
      2> >(grep -v '^[EWD]/\(settings\|main\)' >&2); then
    echo "level $level: not solved" >&2
    failed=1
  fi
done

# The check also writes the run's state hash into the replay's header: the
# replay tests compare every build's run (x86-64, ARM, sanitizers) with it.
check() {
  /usr/bin/python3 "$ROOT/tests/tools/replays/check_replay.py" --write-hash \
    "$BUILD_DIR/desktop/morvanta" "$OUT/level_$1.replay" "$WORK/check_$1"
}
export -f check
export ROOT BUILD_DIR OUT WORK
if ! printf '%s\n' $LEVELS | xargs -P "$JOBS" -I{} bash -c 'check {}'; then
  failed=1
fi
exit $failed
