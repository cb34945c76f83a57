#!/usr/bin/python3
"""Plays one committed winning replay through the real game and checks what it stored.

usage: check_replay.py MORVANTA REPLAY WORK_DIR

The replay's header names its level, seed, window and the coins it picks up.
The game runs headless and muted with a fresh settings folder; afterwards
settings.json must say the level was won, the next level is unlocked and the
coins of the run were added to an empty balance.
"""
import json
import os
import shutil
import subprocess
import sys


def header(path):
    values = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                continue
            words = line[1:].split()
            if len(words) == 2 and words[0] in ("level", "seed", "window", "coins"):
                values[words[0]] = words[1]
    missing = [k for k in ("level", "seed", "window", "coins") if k not in values]
    if missing:
        sys.exit("%s: the header lacks %s" % (path, ", ".join(missing)))
    return values


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    morvanta, replay, work = sys.argv[1:]
    h = header(replay)
    level, coins = int(h["level"]), int(h["coins"])
    data = os.path.join(work, "data")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(data)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    cmd = [morvanta, "--headless", "--mute", "--level", str(level), "--seed", h["seed"],
           "--window", h["window"], "--replay", replay, "--data-dir", data]
    run = subprocess.run(cmd, env=env, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("morvanta exited with %d:\n%s" % (run.returncode, run.stderr))
    with open(os.path.join(data, "settings.json"), encoding="utf-8") as f:
        stored = json.load(f)
    want = {"won": True, "unlocked": level + 1, "coinsCollected": coins, "coins": coins}
    wrong = ["%s is %r, expected %r" % (k, stored.get(k), v) for k, v in want.items()
             if stored.get(k) != v]
    if wrong:
        sys.exit("level %d replay %s: %s\n(make it again: bash tools/solver/solve_all.sh)"
                 % (level, replay, "; ".join(wrong)))
    print("level %d won, %d coins, level %d unlocked" % (level, coins, level + 1))


if __name__ == "__main__":
    main()
