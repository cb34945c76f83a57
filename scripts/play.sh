#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh default
if [ ! -x build/default/desktop/morvanta ]; then
  echo "The game cannot be played yet: the desktop program is not built so far." >&2
  exit 1
fi
exec build/default/desktop/morvanta "$@"
