#!/usr/bin/env python3
"""Turns the raw benchmark outputs of scripts/bench.sh into one markdown report.

Usage: report.py RAW_FOLDER                 (prints the report)
       report.py --time-startup OUT.json CMD...   (times CMD without hyperfine)
"""
import glob
import json
import os
import re
import statistics
import subprocess
import sys
import time


def spread(values):
    """Median with min and max."""
    return statistics.median(values), min(values), max(values)


def benchmark_runs(path):
    """Per-repetition real times of a Google Benchmark JSON file, by base name."""
    runs = {}
    if not os.path.exists(path):
        return runs
    with open(path) as f:
        data = json.load(f)
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"] if "run_name" in b else b["name"]
        unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
        runs.setdefault(name, []).append(b["real_time"] * unit)  # microseconds
    return runs


def find(runs, prefix):
    for name, values in runs.items():
        if name.startswith(prefix):
            return values
    return None


def verdict(ok):
    return "met" if ok else "**missed**"


def fmt(values, scale=1.0, digits=2):
    m, lo, hi = spread([v * scale for v in values])
    return f"{m:.{digits}f} ({lo:.{digits}f} – {hi:.{digits}f})"


def draw_results(raw, mode):
    values = {}
    first = None
    for path in sorted(glob.glob(os.path.join(raw, f"draw_{mode}_*.md"))):
        text = open(path).read()
        first = first or text
        m = re.search(r"RESULT draw_\w+ (.*)", text)
        if not m:
            continue
        for pair in m.group(1).split():
            k, v = pair.split("=")
            values.setdefault(k, []).append(float(v))
    return values, first


def hyperfine_ms(path):
    if not os.path.exists(path):
        return None
    with open(path) as f:
        r = json.load(f)["results"][0]
    return [t * 1000 for t in r["times"]]


def report(raw):
    out = []
    add = out.append
    update = benchmark_runs(os.path.join(raw, "update.json"))
    load = benchmark_runs(os.path.join(raw, "load.json"))
    add("# Morvanta benchmark results\n")
    add(f"Machine: {os.cpu_count()} CPUs, " + cpu_model() + ". Figures: median (min – max) over runs.\n")
    add("| Figure | value | target | verdict |\n|---|---|---|---|")
    u14 = find(update, "BM_Level14Update")
    if u14:
        add(f"| Level 14 update per frame (µs, 3000-frame seeded scenario) | {fmt(u14)} | ≤ 50 | {verdict(statistics.median(u14) <= 50)} |")
    for name, label in [("BM_Level14ProbeCollidable", "positionCollidable, zombie (ns)"),
                        ("BM_Level14ProbeDoubleCheck", "positionCollidableDoubleCheck (ns)"),
                        ("BM_Level14Camera", "setViewPointCenter (ns)")]:
        v = find(update, name)
        if v:
            add(f"| {label} | {fmt(v, 1000, 1)} | – | – |")
    sizes = {}
    for n in (32, 128, 512, 1024):
        v = find(update, f"BM_StressUpdate/{n}/")
        if v:
            sizes[n] = v
            target = " ≤ 4000 " if n == 1024 else " – "
            ok = verdict(statistics.median(v) <= 4000) if n == 1024 else "–"
            add(f"| Stress map, {n} zombies: update per frame (µs) | {fmt(v)} |{target}| {ok} |")
    scan = find(update, "BM_StressUpdateScan/1024/")
    if scan:
        add(f"| Stress map, 1024 zombies, probes testing every box (reference): update per frame (µs) | {fmt(scan)} | – | – |")
    if 32 in sizes and 1024 in sizes:
        per = (statistics.median(sizes[1024]) - statistics.median(sizes[32])) / (1024 - 32)
        add(f"| Growth per added zombie, 32 → 1024 (µs per frame per zombie) | {per:.2f} | – | – |")
    if 512 in sizes and 1024 in sizes:
        k = statistics.median(sizes[1024]) / statistics.median(sizes[512])
        add(f"| Cost ratio 1024 / 512 zombies (2 = linear, 4 = quadratic) | {k:.2f} | – | – |")
    for mode in ("software", "opengl"):
        v, _ = draw_results(raw, mode)
        if not v:
            continue
        ab = [a / b for a, b in zip(v["a_ms"], v["b_ms"])]
        add(f"| Draw ({mode}): (a) engine ms/frame | {fmt(v['a_ms'])} | – | – |")
        add(f"| Draw ({mode}): (b) bare SDL_RenderCopyExF ms/frame | {fmt(v['b_ms'])} | – | – |")
        add(f"| Draw ({mode}): (e) SDL empty frame (clear+copy+present) ms | {fmt(v['e_ms'])} | – | – |")
        add(f"| Draw ({mode}): a/b | {fmt(ab, 1, 3)} | ≤ 1.15 | {verdict(statistics.median(ab) <= 1.15)} |")
        if all(c > 0 for c in v["c_ms"]):
            ac = [a / c for a, c in zip(v["a_ms"], v["c_ms"])]
            add(f"| Draw ({mode}): (c) SFML sprites into the window, display() ms/frame | {fmt(v['c_ms'])} | – | – |")
            add(f"| Draw ({mode}): a/c | {fmt(ac, 1, 3)} | < 1.0 | {verdict(statistics.median(ac) < 1.0)} |")
        if "c2_ms" in v and all(c > 0 for c in v["c2_ms"]):
            ac2 = [a / c for a, c in zip(v["a_ms"], v["c2_ms"])]
            add(f"| Draw ({mode}): (c2) SFML via render texture, copied to the window ms/frame (reference) | {fmt(v['c2_ms'])} | – | – |")
            add(f"| Draw ({mode}): a/c2 (reference) | {fmt(ac2, 1, 3)} | – | – |")
        checks = [d for d in v["diff_ab"] + [x for x in v["diff_ac"] if x >= 0]]
        add(f"| Draw ({mode}): picture check, worst mean abs diff per channel | {max(checks):.3f} | < 3 | {verdict(max(checks) < 3)} |")
    for kind, target in (("Cold", 150), ("Warm", 30)):
        for level in range(1, 15):
            v = find(load, f"BM_Load{kind}/{level}/")
            if v and level in (1, 14):
                ok = verdict(statistics.median(v) / 1000 <= target) if level == 14 else "–"
                t = f"≤ {target}" if level == 14 else "–"
                add(f"| Level {level} load, {kind.lower()} (ms) | {fmt(v, 1e-3, 3)} | {t} | {ok} |")
    v = find(load, "BM_PugixmlParse/14")
    if v:
        add(f"| Level 14 map, bare pugixml parse (ms) | {fmt(v, 1e-3, 3)} | – | – |")
    for name, label, target in (("startup_headless.json", "Start-up to first menu frame, headless (ms)", 300),
                                ("startup_xvfb.json", "Start-up to first menu frame, window under Xvfb (ms)", None)):
        v = hyperfine_ms(os.path.join(raw, name))
        if v:
            t = f"≤ {target}" if target else "–"
            ok = verdict(statistics.median(v) <= target) if target else "–"
            add(f"| {label} | {fmt(v, 1, 1)} | {t} | {ok} |")
    mem = os.path.join(raw, "memory.md")
    if os.path.exists(mem):
        m = re.search(r"RESULT memory (.*)", open(mem).read())
        if m:
            kv = dict(p.split("=") for p in m.group(1).split())
            peak, play, trips = (float(kv[k]) for k in ("peak_mb", "play_growth_mb", "trips_growth_mb"))
            add(f"| Peak resident memory, level 14 at 1920 × 1080 (MB) | {peak:.1f} | ≤ 120 | {verdict(peak <= 120)} |")
            add(f"| Growth over 36,000 frames of play (MB) | {play:.1f} | none | {verdict(play <= 1.0)} |")
            first = float(kv.get("first_trips_mb", "0"))
            add(f"| Growth over the first 5 menu ↔ level trips (MB; menu pictures and fonts loaded) | {first:.1f} | – | – |")
            add(f"| Growth over trips 6 to 50 (MB) | {trips:.1f} | none | {verdict(trips <= 1.0)} |")
    add("\n## Level load, all levels (ms)\n")
    add("| Level | cold | warm | pugixml parse |\n|---|---|---|---|")
    for level in range(1, 15):
        c = find(load, f"BM_LoadCold/{level}/")
        w = find(load, f"BM_LoadWarm/{level}/")
        p = find(load, f"BM_PugixmlParse/{level}")
        if c and w and p:
            add(f"| {level} | {fmt(c, 1e-3, 3)} | {fmt(w, 1e-3, 3)} | {fmt(p, 1e-3, 3)} |")
    for mode in ("software", "opengl"):
        _, first = draw_results(raw, mode)
        if first:
            add("\n## One drawing run, " + mode + "\n")
            add(first.split("RESULT")[0].strip())
    if os.path.exists(mem):
        add("\n## Memory run\n")
        add(open(mem).read().split("RESULT")[0].strip())
    return "\n".join(out) + "\n"


def cpu_model():
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown CPU"


def time_startup(out_path, cmd, runs=30):
    times = []
    for i in range(runs + 3):
        start = time.perf_counter()
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if i >= 3:
            times.append(time.perf_counter() - start)
    with open(out_path, "w") as f:
        json.dump({"results": [{"times": times}]}, f)


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--time-startup":
        time_startup(sys.argv[2], sys.argv[3:])
    else:
        sys.stdout.write(report(sys.argv[1]))
