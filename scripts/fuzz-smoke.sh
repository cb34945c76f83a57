#!/usr/bin/env bash
# The short fuzz run of the test command: installs what a fresh machine lacks
# (clang, libclang-rt-14-dev, from scripts/packages.txt), then runs every fuzz
# target for 20 seconds and fails on any crash.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/fuzz.sh "${MORVANTA_FUZZ_SMOKE_SECONDS:-20}"
