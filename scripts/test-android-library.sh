#!/usr/bin/env bash
# Configures and builds the game's library the way an Android app's Gradle build
# does: release, with the tests, benchmarks, tools, test kit and desktop host off
# (GoogleTest may not even be looked up), the library target alone. Then checks
# what the app relies on: the exported names (SDL's main entry, JNI_OnLoad and
# JNI_OnUnload, the reward native, nothing else) and 16 KB aligned segments.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/android-library
cmake -S . -B "$build" -G Ninja --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
  -DMORVANTA_TESTS=OFF -DMORVANTA_BENCH=OFF -DMORVANTA_TOOLS=OFF \
  -DMORVANTA_TESTKIT=OFF -DMORVANTA_DESKTOP=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$build" --target morvanta_android -j "${MORVANTA_JOBS:-$(nproc)}"
library="$build/android/lib/libmorvanta.so"
cmake -DNM="$(command -v nm)" -DLIBRARY="$library" -DTEST_ENTRIES=OFF \
  -P tests/android/library/CheckExports.cmake
# Every loadable segment aligned to 16 KB pages (Android 15's page size).
if readelf -lW "$library" | awk '$1 == "LOAD" && $NF != "0x4000" { bad = 1 } END { exit !bad }'; then
  readelf -lW "$library" | grep LOAD >&2
  echo "libmorvanta.so has LOAD segments not aligned to 16 KB" >&2
  exit 1
fi
echo "the Android-style library build is fine: $library"
