#!/usr/bin/python3
"""Plays one committed winning replay through the real game and checks what it stored.

usage: check_replay.py [--runner "EMULATOR ARGS"] [--write-hash] MORVANTA REPLAY WORK_DIR

The replay's header names its level, seed, window, the coins it picks up and
the fingerprint of the game state the run must end with (`# state-hash`,
printed by `morvanta --state-hash`: every level frame's figures and the
settings at the end). The game runs headless and muted with a fresh settings
folder; afterwards settings.json must say the level was won, the next level is
unlocked and the coins of the run were added to an empty balance, and the
fingerprint must be the header's: the same frames on every build and CPU.

--runner puts an emulator in front of the program (qemu for an ARM build).
--write-hash writes the fingerprint of this run into the header instead of
checking it (tools/solver/solve_all.sh does, after making a replay).
"""
import argparse
import json
import os
import re
import shutil
import shlex
import subprocess
import sys

KEYS = ("level", "seed", "window", "coins")
HASH_KEY = "state-hash"


def header(path):
    values = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                continue
            words = line[1:].split()
            if len(words) == 2 and words[0] in KEYS + (HASH_KEY,):
                values[words[0]] = words[1]
    missing = [k for k in KEYS if k not in values]
    if missing:
        sys.exit("%s: the header lacks %s" % (path, ", ".join(missing)))
    return values


def write_hash(path, value):
    with open(path, encoding="utf-8") as f:
        lines = [l for l in f.read().splitlines(True) if not l.startswith("# %s " % HASH_KEY)]
    last = max(i for i, l in enumerate(lines) if l.startswith("#"))
    lines.insert(last + 1, "# %s %s\n" % (HASH_KEY, value))
    with open(path, "w", encoding="utf-8") as f:
        f.writelines(lines)


def play(args, h, data):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    cmd = shlex.split(args.runner) + [
        args.morvanta, "--headless", "--mute", "--level", h["level"], "--seed", h["seed"],
        "--window", h["window"], "--replay", args.replay, "--data-dir", data, "--state-hash"]
    run = subprocess.run(cmd, env=env, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("morvanta exited with %d:\n%s" % (run.returncode, run.stderr))
    found = re.findall(r"^state-hash ([0-9a-f]{16})$", run.stdout, re.M)
    if len(found) != 1:
        sys.exit("morvanta printed no state-hash line:\n%s" % run.stdout)
    return found[0]


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--runner", default="")
    parser.add_argument("--write-hash", action="store_true")
    parser.add_argument("morvanta")
    parser.add_argument("replay")
    parser.add_argument("work")
    args = parser.parse_args()
    h = header(args.replay)
    level, coins = int(h["level"]), int(h["coins"])
    data = os.path.join(args.work, "data")
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(data)
    got = play(args, h, data)
    with open(os.path.join(data, "settings.json"), encoding="utf-8") as f:
        stored = json.load(f)
    want = {"won": True, "unlocked": level + 1, "coinsCollected": coins, "coins": coins}
    wrong = ["%s is %r, expected %r" % (k, stored.get(k), v) for k, v in want.items()
             if stored.get(k) != v]
    if args.write_hash:
        if not wrong:
            write_hash(args.replay, got)
    elif got != h.get(HASH_KEY):
        wrong.append("the state hash is %s, the header says %s (the frames differ from the "
                     "run that made it)" % (got, h.get(HASH_KEY, "nothing")))
    if wrong:
        sys.exit("level %d replay %s: %s\n(make it again: bash tools/solver/solve_all.sh)"
                 % (level, args.replay, "; ".join(wrong)))
    print("level %d won, %d coins, level %d unlocked, state hash %s"
          % (level, coins, level + 1, got))


if __name__ == "__main__":
    main()
