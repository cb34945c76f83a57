#!/usr/bin/env bash
# The game on the CPUs of Android phones: cross-builds the headless game and
# the engine's and the game's unit tests for arm64 (aarch64, arm64-v8a) and
# armv7 (armhf, armeabi-v7a) with Debian's cross compilers, warnings as errors
# (-Wcast-align included), and runs them under qemu's user-mode emulator:
# every unit test below passes, and the fourteen winning replays win with the
# state hash their headers hold, which the x86-64 build gives too.
#
#   bash scripts/test-arm.sh [arm64|armhf ...]     (default: both)
#
# Installs what it needs (scripts/packages-arm.txt) through scripts/setup.sh,
# after adding the two architectures to dpkg. Build folders: build/<arch>.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${MORVANTA_JOBS:-$(nproc)}
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(arm64 armhf)

# The programs run, each once under qemu (a process per test would start qemu
# hundreds of times), with the tests of `not_run` below filtered out.
programs=(
  tests/engine/core/engine_core_tests
  tests/engine/render/engine_render_tests
  tests/engine/storage/engine_storage_tests
  tests/engine/sdl/engine_sdl_tests
  tests/engine/system/engine_system_tests
  tests/engine/tilemap/engine_tilemap_tests
  tests/engine/fuzz_regressions/fuzz_regression_tests
  tests/testkit/testkit_tests
  tests/game/app/game_app_tests
  tests/game/badfiles/game_badfiles_tests
  tests/game/figures/game_figures_tests
  tests/game/figures/game_figures_screenshot_tests
  tests/game/hud/game_hud_tests
  tests/game/hud/game_hud_screenshot_tests
  tests/game/level/game_level_tests
  tests/game/platform/game_platform_tests
  tests/game/screens/game_screens_tests
  tests/game/screens/game_screen_shapes_tests
  tests/game/soak/game_soak_tests
)
# The one list of what does not run under qemu, and why: "program|reason", or
# "program:gtest-pattern|reason" for single tests of a program that runs.
# Everything here runs in the x86-64 passes.
not_run=(
  "engine_sdl_window_tests|opens real windows: needs an X display, which the emulated pass has not"
  "engine_jni_tests|starts a Java VM inside the test: needs a JDK built for the target"
  "android_library_*|the same JVM tests and the JNI export check of libmorvanta.so"
  "desktop_host_tests, desktop_reload_tests|the desktop host's own logic (options, scripts, windows), no arithmetic of the game"
  "desktop_e2e_*|start the real program from shell scripts, some under Xvfb: no display, and no binfmt here to run an ARM program a script starts"
  "tools_* and the asset, level, roster and format checks|host tools that make and check the assets"
)

# --- packages: the target's libraries beside the host's ---
for arch in arm64 armhf; do
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    [ "$(id -u)" -eq 0 ] && dpkg --add-architecture "$arch" || sudo dpkg --add-architecture "$arch"
  fi
done
bash scripts/setup.sh scripts/packages-arm.txt

echo "test-arm: not run under qemu:"
for entry in "${not_run[@]}"; do
  echo "  ${entry%%|*}: ${entry#*|}"
done

triple_of() { case $1 in arm64) echo aarch64-linux-gnu ;; armhf) echo arm-linux-gnueabihf ;; esac; }
# qemu and its arguments, as the toolchain file gives them to CTest (the
# configure step writes them down).
emulator_of() {
  cat "$root/build/$1/emulator.txt"
}

build_arch() {
  local arch=$1 triple dir
  triple=$(triple_of "$arch")
  dir=build/$arch
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$triple.cmake" \
    -DMORVANTA_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  local targets=(morvanta)
  for p in "${programs[@]}"; do targets+=("$(basename "$p")"); done
  cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
}

# The gtest filter of a program: every test but those of `not_run`.
filter_of() {
  local name=$1 entry patterns=""
  while IFS= read -r entry; do
    entry=${entry%%|*}
    if [ "${entry%%:*}" = "$name" ] && [ "$entry" != "$name" ]; then
      patterns+="${patterns:+:}${entry#*:}"
    fi
  done <<<"$not_run_list"
  echo "${patterns:+-}${patterns:-*}"
}

# Runs one test program under qemu in its build folder, as CTest would; a
# program that hangs fails after ten minutes instead of stalling the pass.
run_program() {
  local arch=$1 program=$2 dir log name emulator
  emulator=$(emulator_of "$arch")
  name=$(basename "$program")
  dir=$root/build/$arch/$(dirname "$program")
  log=$root/build/$arch/test-logs/$name.log
  if (cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 600 \
      $emulator "./$name" --gtest_brief=1 --gtest_filter="$(filter_of "$name")") \
      >"$log" 2>&1; then
    echo "$arch $(basename "$program"): $(grep -E '^\[  PASSED  \]' "$log" | head -1)"
  else
    echo "$arch $(basename "$program"): FAILED (see $log)"
    tail -n 30 "$log"
    return 1
  fi
}

run_replay() {
  local arch=$1 level=$2 out status=0
  out=$(/usr/bin/python3 tests/tools/replays/check_replay.py --runner "$(emulator_of "$arch")" \
    "build/$arch/desktop/morvanta" "assets/replays/level_$level.replay" \
    "build/$arch/replays/level_$level" 2>&1) || status=$?
  printf '%s\n' "$out" | sed "s/^/$arch /"
  return $status
}
export -f run_program run_replay emulator_of filter_of
export root
not_run_list=$(printf '%s\n' "${not_run[@]}")
export not_run_list

failed=0
for arch in "${arches[@]}"; do
  build_arch "$arch"
  mkdir -p "build/$arch/test-logs"
  printf '%s\n' "${programs[@]}" | xargs -P "$jobs" -I{} bash -c "run_program $arch {}" ||
    failed=1
  seq 1 14 | xargs -P "$jobs" -I{} bash -c "run_replay $arch {}" || failed=1
done
if [ $failed -ne 0 ]; then
  echo "test-arm: FAILED" >&2
  exit 1
fi
echo "test-arm: every unit test and replay passed on ${arches[*]}"
