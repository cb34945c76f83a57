#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs every test: the unit and screenshot
# tests, the asset and level checks, and the end-to-end runs of the real binary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh default
ctest --preset default
if [ "${MORVANTA_SKIP_ASAN:-0}" != 1 ]; then
  bash scripts/build.sh asan
  ctest --preset asan
fi
