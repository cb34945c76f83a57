#!/usr/bin/env python3
"""Turns the raw benchmark outputs of scripts/bench.sh into one markdown report.

Usage: report.py RAW_FOLDER                 (prints the report)
       report.py --time-startup OUT.json CMD...   (times CMD without hyperfine)
       report.py --cpu-time OUT.json CMD...       (CPU seconds of 3 runs of CMD)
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


def result_lines(raw, pattern):
    """The RESULT key=value pairs of every file matching pattern, one dict each."""
    runs = []
    for path in sorted(glob.glob(os.path.join(raw, pattern))):
        m = re.search(r"RESULT \S+ (.*)", open(path).read())
        if m:
            kv = dict(p.split("=", 1) for p in m.group(1).split())
            runs.append({k: (float(v) if re.fullmatch(r"[-0-9.]+", v) else v) for k, v in kv.items()})
    return runs


def first_text(raw, pattern):
    paths = sorted(glob.glob(os.path.join(raw, pattern)))
    return open(paths[0]).read().split("RESULT")[0].strip() if paths else None


CORES = {"all": "all cores", "small": "2 cores"}


def per_process(runs, key):
    return [r[key] for r in runs if key in r]


def probe_lines(raw, label):
    """The start-up probe's log line of each `auto` process, in order."""
    lines = []
    for path in sorted(glob.glob(os.path.join(raw, f"draw_{label}_auto_sdl_*.log"))):
        text = open(path).read()
        m = re.search(r"probe of .*", text)
        gpu = re.search(r"no GPU device here.*", text)
        lines.append(m.group(0) if m else
                     f"no probe, {gpu.group(0)}" if gpu else "no probe (the GL driver is no CPU rasteriser)")
    return lines


def auto_rows(raw, label, cores, auto, add):
    """The game's own pick against SFML (filtering like that pick), and its probe."""
    tag = f"Draw (the game's pick, {cores})"
    for i, line in enumerate(probe_lines(raw, label), 1):
        add(f"| {tag}: process {i}, start-up {line} | – | – | – |")
    sfml = result_lines(raw, f"draw_{label}_auto_sfml_*.md")
    a, c = per_process(auto, "a_ms"), per_process(sfml, "c_ms")
    if a and c:
        add(f"| {tag}: (a) engine ms/frame (95th percentile, worst process) | {fmt(a)} ({max(per_process(auto, 'a_p95')):.2f}) | – | – |")
        add(f"| {tag}: (c) SFML sprites into its window, own display, ms/frame | {fmt(c)} ({max(per_process(sfml, 'c_p95')):.2f}) | – | – |")
        ac = [x / y for x, y in zip(a, c)]
        add(f"| {tag}: a/c (each on its own display) | {fmt(ac, 1, 3)} | < 1.0 | {verdict(statistics.median(ac) < 1.0)} |")


def spread_ratio(run):
    """95th percentile / median of the engine's frames as the game draws them,
    in a run of their own (ar)."""
    return run["ar_p95"] / run["ar_ms"]


def spread_rows(auto, a, a95, add):
    """The 2-core spread verdict and what the interleaved rounds add to it."""
    worst = max(spread_ratio(r) for r in auto)
    add(f"| … 95th percentile / median, the frames in one run (ar, worst process) | {worst:.2f} | ≤ 1.1 | {verdict(worst <= 1.1)} |")
    inter = max(x / y for x, y in zip(a95, a))
    first = per_process(auto, "a_first_ms")
    add(f"| … the interleaved rounds (a): 95th percentile / median (worst process); the first frame of each round, which follows the bare painters', median ms | {inter:.2f}; {fmt(first, 1, 2)} | – | – |")


def draw_rows(raw, add):
    """Drawing rows: the game's own renderer first, then each SDL renderer."""
    for label, cores in CORES.items():
        auto = result_lines(raw, f"draw_{label}_auto_sdl_*.md")
        if auto:
            name = " / ".join(str(r["renderer"]) for r in auto)  # each process's pick
            g, g95 = per_process(auto, "g_ms"), per_process(auto, "g_p95")
            add(f"| **Level 14 in a 1920 × 1080 window, {cores}, the renderer the game picks ({name})**: whole game frame, median ms | {fmt(g, 1, 2)} | ≤ 16.7 | {verdict(statistics.median(g) <= 16.7)} |")
            add(f"| … 95th percentile ms (worst process) | {max(g95):.2f} | ≤ 20 | {verdict(max(g95) <= 20)} |")
            if label == "small":
                a, a95 = per_process(auto, "a_ms"), per_process(auto, "a_p95")
                add(f"| Level 14 frame (engine, the game's pick), 2 cores: median ms | {fmt(a, 1, 2)} | ≤ 3.0 | {verdict(statistics.median(a) <= 3.0)} |")
                spread_rows(auto, a, a95, add)
            auto_rows(raw, label, cores, auto, add)
        for mode in ("software", "opengl"):
            sdl = result_lines(raw, f"draw_{label}_{mode}_sdl_*.md")
            sfml = result_lines(raw, f"draw_{label}_{mode}_sfml_*.md")
            if not sdl:
                continue
            tag = f"Draw ({mode}, {cores})"
            a, b0 = per_process(sdl, "a_ms"), per_process(sdl, "b0_ms")
            add(f"| {tag}: (a) engine ms/frame (95th percentile, worst process) | {fmt(a)} ({max(per_process(sdl, 'a_p95')):.2f}) | – | – |")
            ar = per_process(sdl, "ar_ms")
            if ar:
                add(f"| {tag}: (ar) engine, the frames of (a) in one run, ms/frame (95th percentile, worst process) | {fmt(ar)} ({max(per_process(sdl, 'ar_p95')):.2f}) | – | – |")
            a1 = per_process(sdl, "a1_ms")
            if a1:
                add(f"| {tag}: (a1) engine on one thread ms/frame | {fmt(a1)} | – | – |")
            add(f"| {tag}: (b0) bare SDL straight into the window ms/frame | {fmt(b0)} ({max(per_process(sdl, 'b0_p95')):.2f}) | – | – |")
            add(f"| {tag}: (b) bare SDL via a target texture ms/frame | {fmt(per_process(sdl, 'b_ms'))} | – | – |")
            add(f"| {tag}: (e) SDL empty frame of (b) ms | {fmt(per_process(sdl, 'e_ms'))} | – | – |")
            add(f"| {tag}: (g) whole game frame ms (95th percentile, worst process) | {fmt(per_process(sdl, 'g_ms'))} ({max(per_process(sdl, 'g_p95')):.2f}) | – | – |")
            ab0 = [x / y for x, y in zip(a, b0)]
            add(f"| {tag}: a/b0 (engine / best bare SDL, same renderer, same process) | {fmt(ab0, 1, 3)} | ≤ 1.1 | {verdict(statistics.median(ab0) <= 1.1)} |")
            if a1:
                a1b0 = [x / y for x, y in zip(a1, b0)]
                add(f"| {tag}: a1/b0 (engine on one thread / best bare SDL: what the core adds) | {fmt(a1b0, 1, 3)} | ≤ 1.1 | {verdict(statistics.median(a1b0) <= 1.1)} |")
            if sfml:
                c = per_process(sfml, "c_ms")
                add(f"| {tag}: (c) SFML sprites into its window, display(), own display, ms/frame | {fmt(c)} ({max(per_process(sfml, 'c_p95')):.2f}) | – | – |")
                ac = [x / y for x, y in zip(a, c)]
                add(f"| {tag}: a/c (each on its own display) | {fmt(ac, 1, 3)} | < 1.0 | {verdict(statistics.median(ac) < 1.0)} |")
                add(f"| {tag}: (c2) SFML via render texture ms/frame (reference) | {fmt(per_process(sfml, 'c2_ms'))} | – | – |")
            checks = per_process(sdl, "diff_ab") + [x for x in per_process(sfml, "diff_ac") if x >= 0]
            add(f"| {tag}: picture check, worst mean abs diff per channel | {max(checks):.3f} | < 3 | {verdict(max(checks) < 3)} |")


STRESS_SIZES = (32, 128, 512, 1024)
STRESS_TARGET_US = 4000


def stress_rows(update, bench, what, add):
    """The rows of one stress benchmark, a row per map size; its runs by size."""
    found = {}
    largest = STRESS_SIZES[-1]
    for n in STRESS_SIZES:
        v = find(update, f"{bench}/{n}/")
        if v:
            found[n] = v
            target = f" ≤ {STRESS_TARGET_US} " if n == largest else " – "
            ok = verdict(statistics.median(v) <= STRESS_TARGET_US) if n == largest else "–"
            add(f"| Stress map, {n} zombies: {what} | {fmt(v)} |{target}| {ok} |")
    return found


def growth_rows(found, growth, ratio, scale, add):
    """How the cost of `found` (runs by map size) grows from the smallest and the middle maps."""
    if 32 in found and 1024 in found:
        per = (statistics.median(found[1024]) - statistics.median(found[32])) / (1024 - 32)
        add(f"| {growth}, 32 → 1024 (µs per frame per zombie) | {per:.2f} | – | – |")
    if 512 in found and 1024 in found:
        k = statistics.median(found[1024]) / statistics.median(found[512])
        add(f"| {ratio} 1024 / 512 zombies {scale} | {k:.2f} | – | – |")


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
    cond = os.path.join(raw, "conditions.txt")
    if os.path.exists(cond):
        add("Run: " + "; ".join(open(cond).read().split("\n")).strip("; ") + ".\n")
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
    sizes = stress_rows(update, "BM_StressUpdate", "update per frame (µs)", add)
    ticks = stress_rows(update, "BM_StressTick",
                        "whole tick per frame (update, actions, scheduler, draw submission; µs)", add)
    growth_rows(ticks, "Whole tick growth per added zombie", "Whole tick cost ratio", "(2 = linear)", add)
    scan = find(update, "BM_StressUpdateScan/1024/")
    if scan:
        add(f"| Stress map, 1024 zombies, probes testing every box (reference): update per frame (µs) | {fmt(scan)} | – | – |")
    growth_rows(sizes, "Growth per added zombie", "Cost ratio", "(2 = linear, 4 = quadratic)", add)
    draw_rows(raw, add)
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
                                ("startup_window.json", "Start-up to first menu frame, window under Xvfb (ms)", 100)):
        v = hyperfine_ms(os.path.join(raw, name))
        if not v:
            add(f"| {label} | not measured (no {name}) | – | **missed** |")
        if v:
            t = f"≤ {target}" if target else "–"
            ok = verdict(statistics.median(v) <= target) if target else "–"
            add(f"| {label} | {fmt(v, 1, 1)} | {t} | {ok} |")
    idle_rows(raw, add)
    gl_rows(raw, add)
    stress_draw_rows(raw, add)
    mem = os.path.join(raw, "memory.md")
    if os.path.exists(mem):
        m = re.search(r"RESULT memory (.*)", open(mem).read())
        if m:
            kv = dict(p.split("=") for p in m.group(1).split())
            peak, play, trips = (float(kv[k]) for k in ("peak_mb", "play_growth_mb", "trips_growth_mb"))
            add(f"| Peak resident memory, level 14 at 1920 × 1080 (MB) | {peak:.1f} | ≤ 120 | {verdict(peak <= 120)} |")
            add(f"| Growth over 36,000 frames of play (MB) | {play:.1f} | none | {verdict(play <= 1.0)} |")
            if "steady_growth_mb" in kv:
                steady = float(kv["steady_growth_mb"])
                add(f"| … of which from frame 6000 to 36,000 (MB; every figure and effect made by then) | {steady:.1f} | none | {verdict(steady <= 1.0)} |")
            first = float(kv.get("first_trips_mb", "0"))
            add(f"| Growth over the first 5 menu ↔ level trips (MB; menu pictures and fonts loaded) | {first:.1f} | – | – |")
            add(f"| Growth over trips 6 to 50 (MB) | {trips:.1f} | none | {verdict(trips <= 1.0)} |")
    for path in sorted(glob.glob(os.path.join(raw, "memory_window_*.md"))):
        name = os.path.basename(path)[len("memory_window_"):-3]
        for r in result_lines(raw, os.path.basename(path)):
            if name.startswith("auto"):
                cores, bound = ("2 cores", 110) if name.endswith("_small") else ("all cores", 130)
                add(f"| Peak resident memory, level 14 played in a 1920 × 1080 window, the game's pick ({r['device']}), {cores} ({int(r['frames'])} frames; MB) | {r['peak_mb']:.1f} | ≤ {bound} | {verdict(r['peak_mb'] <= bound)} |")
            else:
                add(f"| Peak resident memory, level 14 played in a 1920 × 1080 window on {r['device']} ({int(r['frames'])} frames; MB) | {r['peak_mb']:.1f} | – | – |")
    how_often_rows(raw, add)
    add("\n## Level load, all levels (ms)\n")
    add("| Level | cold | warm | pugixml parse |\n|---|---|---|---|")
    for level in range(1, 15):
        c = find(load, f"BM_LoadCold/{level}/")
        w = find(load, f"BM_LoadWarm/{level}/")
        p = find(load, f"BM_PugixmlParse/{level}")
        if c and w and p:
            add(f"| {level} | {fmt(c, 1e-3, 3)} | {fmt(w, 1e-3, 3)} | {fmt(p, 1e-3, 3)} |")
    for label in CORES:
        for mode in ("auto", "software", "opengl"):
            for side in ("sdl", "sfml"):
                text = first_text(raw, f"draw_{label}_{mode}_{side}_*.md")
                if text:
                    add(f"\n## One drawing run: {mode}, {side} side, {CORES[label]}\n")
                    add(text)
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


def cpu_time(out_path, cmd, runs=3):
    """User + system CPU seconds and wall seconds of each of `runs` runs of cmd."""
    cpu, wall = [], []
    for _ in range(runs):
        before = os.times()
        start = time.perf_counter()
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall.append(time.perf_counter() - start)
        after = os.times()
        cpu.append(after.children_user - before.children_user
                   + after.children_system - before.children_system)
    with open(out_path, "w") as f:
        json.dump({"cpu_s": cpu, "wall_s": wall}, f)


def idle_rows(raw, add):
    """The main menu left alone: CPU of a 600-frame run less that of a 1-frame run."""
    runs = {}
    for name in ("idle_menu", "idle_quit"):
        path = os.path.join(raw, name + ".json")
        if os.path.exists(path):
            runs[name] = json.load(open(path))
    if len(runs) < 2:
        return
    base = statistics.median(runs["idle_quit"]["cpu_s"])
    seconds = IDLE_FRAMES / 60.0
    shares = [100.0 * (c - base) / seconds for c in runs["idle_menu"]["cpu_s"]]
    add(f"| Main menu left alone in a 1920 × 1080 window for {seconds:.0f} s, the game's pick: CPU (% of one core; start-up and exit taken off) | {fmt(shares, 1, 1)} | ≤ 5 | {verdict(statistics.median(shares) <= 5)} |")


IDLE_FRAMES = 600


def gl_rows(raw, add):
    """Draw calls and texture binds per frame on SDL's GL renderers."""
    for r in result_lines(raw, "gl_calls_*.md"):
        name = r["renderer"]
        for screen in ("level14", "main_menu", "level_select", "shop", "result"):
            if f"{screen}_draws" not in r:
                continue
            draws, binds, ms = (float(r[f"{screen}_{k}"]) for k in ("draws", "binds", "ms"))
            label = "Level 14" if screen == "level14" else screen.replace("_", " ").capitalize()
            target, ok = ("≤ 16", verdict(draws <= 16)) if screen == "level14" else ("–", "–")
            add(f"| GL path ({name}, all cores), {label}: draw calls per frame (texture binds; frame ms) | {draws:.0f} ({binds:.0f}; {ms:.2f}) | {target} | {ok} |")


STRESS_STARTS = {
    "spread": ("", "the extra zombies spread over the map, so that many come into view"),
    "away": (", the extra ones starting out of view",
             "the extra zombies starting out of view: what figures the frame does not show cost"),
}


def stress_runs(raw, pattern):
    """RESULT lines of stress window runs by (start, zombies); older runs have no start."""
    return {(r.get("start", "spread"), int(r["zombies"])): r for r in result_lines(raw, pattern)}


def stress_draw_rows(raw, add):
    """The window frame on the stress map at 32 and 2048 zombies, for each start."""
    runs = stress_runs(raw, "stress_draw_*.md")
    for (start, zombies), r in sorted(runs.items()):
        drawing = f"; drawing {float(r['draw_ms']):.2f}" if "draw_ms" in r else ""
        seen = f"; figures on screen {int(float(r['on_screen']))}" if "on_screen" in r else ""
        add(f"| Stress map in a 1920 × 1080 window, {zombies} zombies{STRESS_STARTS[start][0]}, 2 cores, {r['renderer']}: whole frame median ms (95th; tick alone{'; drawing' if drawing else ''}; quads drawn at most{'; figures on screen' if seen else ''}) | {float(r['g_ms']):.2f} ({float(r['g_p95']):.2f}; {float(r['tick_ms']):.2f}{drawing.replace('drawing ', '')}; {int(float(r['quads']))}{seen.replace('figures on screen ', '')}) | – | – |")
    for start, (_, what) in STRESS_STARTS.items():
        few, many = runs.get((start, 32)), runs.get((start, 2048))
        if not few or not many:
            continue
        k = float(many["g_ms"]) / float(few["g_ms"])
        add(f"| Stress map window frame, 2048 / 32 zombies ({what}) | {k:.2f} | ≤ 2 | {verdict(k <= 2)} |")
        if "draw_ms" in few and "draw_ms" in many:
            d = float(many["draw_ms"]) / float(few["draw_ms"])
            add(f"| … the drawing alone (frame less tick), 2048 / 32 zombies | {d:.2f} | – | – |")


def held(name, target, values, ok, digits=2):
    """One row of the how-often table: the verdict's count and every run's value."""
    if not values:
        return None
    count = sum(1 for v in values if ok(v))
    shown = ", ".join(f"{v:.{digits}f}" for v in values)
    return f"| {name} | {target} | {count} of {len(values)} | {shown} |"


def repeat_values(raw, pattern, value):
    """value(run) of each RESULT line of the repeat files matching pattern, in run order."""
    return [value(r) for r in result_lines(raw, pattern)]


def stress_pairs(raw, start):
    """(whole frame ratio, drawing-alone ratio) of each repeated 32 / 2048 zombie pair."""
    pairs = []
    prefix = "repeat_stress_" if start == "spread" else f"repeat_stress_{start}_"
    for few_path in sorted(glob.glob(os.path.join(raw, f"{prefix}32_*.md"))):
        run = few_path[len(os.path.join(raw, f"{prefix}32_")):]
        few = result_lines(raw, os.path.basename(few_path))
        many = result_lines(raw, f"{prefix}2048_{run}")
        if few and many:
            a, b = few[0], many[0]
            pairs.append((b["g_ms"] / a["g_ms"],
                          (b["g_ms"] - b["tick_ms"]) / (a["g_ms"] - a["tick_ms"])))
    return pairs


def how_often_rows(raw, add):
    """How often each verdict held over the repeated runs (BENCH_REPEATS)."""
    rows = [
        held("Level 14, 2 cores, the game's pick: engine frame median (ms)", "≤ 3.0",
             repeat_values(raw, "repeat_draw_small_*.md", lambda r: r["a_ms"]), lambda v: v <= 3.0),
        held("… its 95th percentile / median, the frames in one run (ar)", "≤ 1.1",
             repeat_values(raw, "repeat_draw_small_*.md", spread_ratio), lambda v: v <= 1.1),
        held("… the same of the interleaved rounds (a), for reference", "≤ 1.1",
             repeat_values(raw, "repeat_draw_small_*.md", lambda r: r["a_p95"] / r["a_ms"]),
             lambda v: v <= 1.1),
        held("Level 14, 2 cores: a1/b0 (engine on one thread / best bare SDL)", "≤ 1.1",
             repeat_values(raw, "repeat_draw_small_*.md", lambda r: r["a1_ms"] / r["b0_ms"]),
             lambda v: v <= 1.1, 3),
        held("Level 14, all cores: a1/b0 (engine on one thread / best bare SDL)", "≤ 1.1",
             repeat_values(raw, "repeat_draw_all_*.md", lambda r: r["a1_ms"] / r["b0_ms"]),
             lambda v: v <= 1.1, 3),
        held("Level 14, 2 cores: whole game frame 95th percentile (ms; 60 fps)", "≤ 20",
             repeat_values(raw, "repeat_draw_small_*.md", lambda r: r["g_p95"]), lambda v: v <= 20),
        held("Windowed peak of the game's pick, 2 cores (MB)", "≤ 110",
             repeat_values(raw, "repeat_memory_small_*.md", lambda r: r["peak_mb"]),
             lambda v: v <= 110, 1),
        held("Windowed peak of the game's pick, all cores (MB)", "≤ 130",
             repeat_values(raw, "repeat_memory_all_*.md", lambda r: r["peak_mb"]),
             lambda v: v <= 130, 1),
    ]
    for start, (_, what) in STRESS_STARTS.items():
        pairs = stress_pairs(raw, start)
        rows.append(held(f"Stress map window frame, 2048 / 32 zombies ({what})", "≤ 2",
                         [whole for whole, _ in pairs], lambda v: v <= 2))
        rows.append(held("… the drawing alone (frame less tick), 2048 / 32", "≤ 2",
                         [draw for _, draw in pairs], lambda v: v <= 2))
    startups = []
    for path in sorted(glob.glob(os.path.join(raw, "repeat_startup_*.json"))):
        startups.append(statistics.median(hyperfine_ms(path)))
    rows.append(held("Start-up to the first windowed menu frame, median of 30 (ms)", "≤ 100",
                     startups, lambda v: v <= 100, 1))
    base = os.path.join(raw, "idle_quit.json")
    if os.path.exists(base):
        quit_cpu = statistics.median(json.load(open(base))["cpu_s"])
        shares = []
        for path in sorted(glob.glob(os.path.join(raw, "repeat_idle_*.json"))):
            cpu = statistics.median(json.load(open(path))["cpu_s"])
            shares.append(100.0 * (cpu - quit_cpu) / (IDLE_FRAMES / 60.0))
        rows.append(held("Main menu left alone for 10 s (% of one core)", "≤ 5", shares,
                         lambda v: v <= 5, 1))
    rows = [r for r in rows if r]
    if rows:
        add("\n## How often each verdict held\n")
        add("More runs after the main one (`BENCH_REPEATS`), each a process of its own "
            "(with its own X server), in run order.\n")
        add("| Figure | target | held | each run |\n|---|---|---|---|")
        for row in rows:
            add(row)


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
    elif len(sys.argv) > 2 and sys.argv[1] == "--cpu-time":
        cpu_time(sys.argv[2], sys.argv[3:])
    else:
        sys.stdout.write(report(sys.argv[1]))
