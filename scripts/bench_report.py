#!/usr/bin/env python3
"""Writes the results and the summary of docs/benchmarks.md (each between its
markers; the page's other prose is written by hand) and docs/benchmarks.png
(cost per step against disc count) from the JSON output of kornbel_bench and
the LAMMPS logs of scripts/lammps_bench.sh."""

import argparse
import json
import math
import re
import statistics
import textwrap
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)

# Historical figures from issue 8, measured by hand on earlier machines, not by
# this benchmark: microseconds per step at 100 and 200 discs.
HISTORICAL = {
    "LAMMPS gran/hooke/history, the project's earlier machine": {100: 10.1, 200: 23.7},
    "LAMMPS gran/hooke/history, elsewhere": {100: 10.8, 200: 25.4},
    "Box2D 2.4, sleeping off, elsewhere": {100: 76, 200: 147},
    "plain transcription, elsewhere": {100: 30, 200: 90},
}
# Targets: a step in at most this share of LAMMPS's time on the same pile,
# measured in the same run; drawing and whole frames within these budgets.
STEP_SHARE_OF_LAMMPS = 0.5
STEP_TARGET_DISCS = (100, 200, 400, 800, 1600)
DRAW_TARGETS_US = {100: 65, 200: 90}
FRAME_TARGET_US = 250  # the window's default frame at 200 discs
WORST_FRAME_BUDGET_US = 1000
ENGINES = (
    ("kornbel_step", "Kornbel"),
    ("kornbel_array_step", "Kornbel array routine"),
    ("box2d_step", "Box2D"),
    ("box2d_discrete_step", "Box2D discrete"),
)
WORST_CASE = "full"
# The share link of a snapshot of the worst case: at most this many bytes.
LINK_TARGET_BYTES = 32 * 1024
# The rewind benchmark runs a minute of simulated time.
SECONDS_PER_REWIND_RUN = 60
# The browser edition: its step at most this many times the native one, a
# 200-disc frame within this budget, the first frame on screen this soon after
# the page is requested, and everything the page loads in this many bytes gzipped.
BROWSER_STEP_SHARE = 1.3
BROWSER_FRAME_BUDGET_US = 4000
BROWSER_FIRST_FRAME_MS = 1000
BROWSER_TRANSFER_BYTES = 150 * 1024


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("json", type=Path, help="kornbel_bench --benchmark_out file")
    parser.add_argument("docs", type=Path, help="directory for benchmarks.md and .png")
    parser.add_argument("--box2d-version", default="unknown")
    parser.add_argument("--cpu", default="unknown CPU")
    parser.add_argument("--os", default="unknown system")
    parser.add_argument("--lammps-logs", type=Path, required=True,
                        help="directory of scripts/lammps_bench.sh's pile_N.log files")
    parser.add_argument("--lammps-package", default="unknown",
                        help="Debian version of the lammps package")
    parser.add_argument("--browser", type=Path,
                        help="scripts/bench_browser.mjs's figures (JSON); no browser row without")
    parser.add_argument("--beside-browser", type=Path,
                        help="kornbel_bench's output for the native step and frame measured "
                             "just before the browser (default: the main run's)")
    parser.add_argument("--lighthouse", type=Path,
                        help="scripts/bench_lighthouse.mjs's scores (JSON); no Lighthouse section "
                             "without")
    parser.add_argument("--maths", type=Path,
                        help="kornbel_maths_accuracy output: one JSON object per line")
    parser.add_argument("--load", action="append", default=[],
                        help="'when: load averages', in the order taken; repeatable")
    return parser.parse_args()


# The page's generated parts lie between these pairs of lines.
SUMMARY_BEGIN = "<!-- Benchmark summary, written by make bench (scripts/bench_report.py). -->"
SUMMARY_END = "<!-- End of the benchmark summary. -->"
RESULTS_BEGIN = "<!-- Results, written by make bench (scripts/bench_report.py). -->"
RESULTS_END = "<!-- End of the results. -->"
SUMMARY_WIDTH = 92


LOOP_TIME = re.compile(r"^Loop time of (\S+) on 1 procs for (\d+) steps with (\d+) atoms")
CPU_USE = re.compile(r"^(\S+)% CPU use with 1 MPI tasks x 1 OpenMP threads")


def load_lammps(directory):
    """LAMMPS's runs by disc count, from the logs of scripts/lammps_bench.sh:
    the version, and per pile the CPU and wall-clock microseconds per step of
    each timed run (every run after the first, which warms up) and the speed of
    the fastest disc at the end."""
    version = "unknown"
    piles = {}
    for log in sorted(directory.glob("pile_*.log")):
        lines = log.read_text(encoding="utf-8").splitlines()
        version = lines[0].removeprefix("LAMMPS (").removesuffix(")")
        runs, fastest = [], None
        for k, line in enumerate(lines):
            loop = LOOP_TIME.match(line)
            if loop:
                seconds, steps, discs = float(loop[1]), int(loop[2]), int(loop[3])
                cpu_use = next(filter(None, map(CPU_USE.match, lines[k + 1:])))
                cpu_share = float(cpu_use[1]) / 100
                runs.append((seconds * cpu_share / steps * 1e6, seconds / steps * 1e6))
                # The thermo line just above: step, discs, fastest speed.
                fastest = float(lines[k - 1].split()[2])
        timed = runs[1:]
        assert timed, f"{log}: no timed run"
        piles[discs] = {
            "cpu_us": statistics.median(cpu for cpu, _ in timed),
            "wall_us": statistics.median(wall for _, wall in timed),
            "runs": len(timed),
            "steps": steps,
            "fastest": fastest,
        }
    assert piles, f"no LAMMPS logs in {directory}"
    return version, piles


def load_medians(report):
    """Median rows by family (kornbel_step, box2d_step, ...) and scene; a run of
    one repetition has no aggregates, and its single row stands in."""
    medians = {}
    for row in report["benchmarks"]:
        single = row["run_type"] == "iteration" and row.get("repetitions", 1) == 1
        if row.get("aggregate_name") != "median" and not single:
            continue
        family, scene = row["run_name"].split("/", 1)
        assert row["time_unit"] == "us", row["run_name"]
        medians.setdefault(family, {})[scene] = row
    return medians


def repetitions(report):
    return max(row.get("repetitions", 1) for row in report["benchmarks"])


def real_us(medians, family, scene):
    row = medians.get(family, {}).get(scene)
    return row["real_time"] if row else None


def cpu_us(medians, family, scene):
    row = medians.get(family, {}).get(scene)
    return row["cpu_time"] if row else None


def fmt(value, digits=1):
    return "–" if value is None else f"{value:.{digits}f}"


def growth_exponent(points):
    """Least-squares slope of log(time) over log(discs)."""
    xs = [math.log(n) for n, _ in points]
    ys = [math.log(t) for _, t in points]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)


def scene_label(scene, row):
    if scene == WORST_CASE:
        return "worst case: all blocks full"
    return f"{int(row['discs'])} discs"


def plain_scenes(medians):
    """The disc-only scenes, smallest first, as (scene, discs)."""
    rows = medians["kornbel_step"]
    plain = [(s, int(r["discs"])) for s, r in rows.items() if s != WORST_CASE]
    return sorted(plain, key=lambda item: item[1])


def results_table(medians):
    lines = [
        "| Scene | Box | Bonds | Bombs | Contacts (Kornbel / Box2D) | Kornbel µs/step "
        "| Kornbel array routine µs/step | Box2D µs/step | Kornbel / Box2D "
        "| Box2D discrete µs/step | Kornbel / Box2D discrete "
        "| Drawing µs | Drawing without sprites µs | Frame µs | Frame without sprites µs |",
        "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|",
    ]
    order = [scene for scene, _ in plain_scenes(medians)] + [WORST_CASE]
    for scene in order:
        row = medians["kornbel_step"][scene]
        kornbel = row["cpu_time"]
        box2d_row = medians.get("box2d_step", {}).get(scene)
        box2d_contacts = int(box2d_row["contacts"]) if box2d_row else "–"
        cells = [
            scene_label(scene, row),
            f"{row['box_width']:g} × {row['box_height']:g}",
            str(int(row["bonds"])),
            str(int(row["bombs"])),
            f"{int(row['contacts'])} / {box2d_contacts}",
            fmt(kornbel),
            fmt(cpu_us(medians, "kornbel_array_step", scene)),
        ]
        for family in ("box2d_step", "box2d_discrete_step"):
            peer = cpu_us(medians, family, scene)
            cells += [fmt(peer), fmt(kornbel / peer if peer else None, 2)]
        for family in ("draw", "draw_without_sprites", "frame", "frame_without_sprites"):
            cells.append(fmt(cpu_us(medians, family, scene), 0))
        lines.append("| " + " | ".join(cells) + " |")
    return lines


def ledger_lines(medians):
    """The step keeping the energy ledger against the plain step, per scene."""
    rows = medians.get("kornbel_step_ledger", {})
    if not rows:
        return []
    lines = [
        "The step keeping the energy ledger (docs/lab.md), CPU µs per step:",
        "",
        "| Scene | Without the ledger | With it | Ratio |",
        "|---|--:|--:|--:|",
    ]
    for scene, row in rows.items():
        plain = cpu_us(medians, "kornbel_step", scene)
        ratio = f"{row['cpu_time'] / plain:.3f}" if plain else "–"
        lines.append(f"| {scene_label(scene, row)} | {fmt(plain, 2)} | {fmt(row['cpu_time'], 2)} | {ratio} |")
    return lines


def snapshot_row(medians, family, scene, counter):
    row = medians.get(family, {}).get(scene)
    return row[counter] if row else None


def snapshot_largest(medians):
    """The scene of the most discs that the snapshot benchmarks ran."""
    scenes = [s for s in medians.get("snapshot_save", {}) if s in medians["kornbel_step"]]
    return max(scenes, key=lambda s: medians["kornbel_step"][s]["discs"], default=None)


def snapshot_lines(medians):
    """The snapshot table, scene by scene, and the share link's target."""
    scenes = [s for s in medians.get("snapshot_save", {}) if s in medians["kornbel_step"]]
    if not scenes:
        return []
    lines = [
        "| Scene | File bytes | Share link bytes | Save µs | Open µs "
        "| Rewind memory per minute of simulated time, MB |",
        "|---|--:|--:|--:|--:|--:|",
    ]
    for scene in sorted(scenes, key=lambda s: medians["kornbel_step"][s]["discs"]):
        rewind = snapshot_row(medians, "rewind_minute", scene, "rewind_bytes")
        cells = [
            scene_label(scene, medians["kornbel_step"][scene]),
            f"{snapshot_row(medians, 'snapshot_save', scene, 'file_bytes'):.0f}",
            f"{snapshot_row(medians, 'snapshot_save', scene, 'link_bytes'):.0f}",
            fmt(cpu_us(medians, "snapshot_save", scene), 0),
            fmt(cpu_us(medians, "snapshot_open", scene), 0),
            fmt(None if rewind is None else rewind / 1e6),
        ]
        lines.append("| " + " | ".join(cells) + " |")
    largest = snapshot_largest(medians)
    link = snapshot_row(medians, "snapshot_save", largest, "link_bytes")
    met = "met" if link <= LINK_TARGET_BYTES else "missed"
    lines += ["", f"Target: the share link of the largest scene in at most "
                  f"{LINK_TARGET_BYTES} bytes (32 KB): {link:.0f} bytes, {met}."]
    return lines


# A file of any shape up to the 4 MB limit is refused or read within these.
FILE_TARGET_MS = 300
FILE_TARGET_MB = 50


def file_shape_lines(medians):
    """Files of 4 MB of every shape, sound or not: time and heap to open or refuse."""
    rows = medians.get("snapshot_file_4mb", {})
    if not rows:
        return []
    lines = [
        "Files of the largest size a snapshot may have (4 MB) and of every shape "
        "(`snapshot_file_4mb`): the largest snapshot the writer makes, a sound one spread "
        "out with spaces, and JSON of the shapes that cost a reader most (a million numbers, "
        "arrays, objects, keys, one long number or string, escapes). Each is opened from its "
        "file by `Sandbox::OpenFile`; the peak heap is the most the open holds at once "
        "(bench/heap_meter.h).",
        "",
        "| File | Bytes | Opened | Time, ms | Peak heap, MB |",
        "|---|--:|---|--:|--:|",
    ]
    slowest = 0.0
    largest = 0.0
    for shape, row in rows.items():
        ms = row["cpu_time"] / 1000
        slowest = max(slowest, ms)
        largest = max(largest, row["peak_heap_mb"])
        lines.append(f"| {shape.replace('_', ' ')} | {row['file_bytes']:.0f} | "
                     f"{'yes' if row['opened'] else 'refused'} | {ms:.0f} | "
                     f"{row['peak_heap_mb']:.1f} |")
    met = "met" if slowest <= FILE_TARGET_MS and largest <= FILE_TARGET_MB else "missed"
    lines += ["", f"Target: each file refused or read within {FILE_TARGET_MS} ms and "
                  f"{FILE_TARGET_MB} MB: at most {slowest:.0f} ms and {largest:.1f} MB, {met}."]
    return lines


def snapshot_method():
    return (
        "Each scene of the window's own box (a snapshot holds only that box, so the piles "
        "of the taller box are left out) is saved as the play layer saves it "
        "(`Sandbox::Capture` and `WriteSnapshot`) after it is put into a `Sandbox`. The file "
        "is the `.kornbel` text. The "
        "share link's size is that of the text compressed by zlib's raw deflate at its "
        "default level (the format of the browser's `CompressionStream(\"deflate-raw\")` "
        "and of node's `zlib.deflateRawSync`; Chromium's own packs a few per cent looser) "
        "and written in base64url: the characters of the address fragment, without the "
        "page's address and the fragment's name. Saving captures the state and writes the "
        "text; opening reads and checks the text and restores the state (`Sandbox::OpenText`). "
        f"The rewind memory is what the rewind log holds (`Sandbox::rewind_bytes`) after "
        f"{SECONDS_PER_REWIND_RUN} s of simulated time run from the scene as the window runs "
        f"it: as far as going back reaches."
    )


def growth_lines(medians, lammps):
    series = [
        (engine, [(n, cpu_us(medians, family, s)) for s, n in plain_scenes(medians)])
        for family, engine in ENGINES
    ]
    series.append(("LAMMPS", sorted((n, peer["cpu_us"]) for n, peer in lammps.items())))
    lines = []
    for engine, points in series:
        points = [(n, t) for n, t in points if t]
        if len(points) < 2:
            continue
        (n0, t0), (n1, t1) = points[0], points[-1]
        lines.append(
            f"- {engine}: cost grows as discs^{growth_exponent(points):.2f} "
            f"(least squares over {n0} to {n1} discs); "
            f"{n1 / n0:g} times the discs cost {t1 / t0:.1f} times as much per step."
        )
    return lines


def lammps_lines(medians, lammps):
    lines = [
        "| Pile | Kornbel µs/step | LAMMPS µs/step | Kornbel / LAMMPS "
        "| LAMMPS wall-clock µs/step | LAMMPS fastest disc at the end, length/s |",
        "|---|--:|--:|--:|--:|--:|",
    ]
    for scene, discs in plain_scenes(medians):
        peer = lammps.get(discs)
        if not peer:
            continue
        kornbel = cpu_us(medians, "kornbel_step", scene)
        lines.append(
            f"| {discs} discs | {fmt(kornbel)} | {fmt(peer['cpu_us'])} "
            f"| {fmt(kornbel / peer['cpu_us'], 2)} | {fmt(peer['wall_us'])} "
            f"| {peer['fastest']:.1g} |"
        )
    return lines


def target_lines(medians, lammps):
    by_discs = {n: s for s, n in plain_scenes(medians)}
    targets = [
        (f"Step at {n} discs, at most half of LAMMPS's {fmt(lammps[n]['cpu_us'])} here",
         STEP_SHARE_OF_LAMMPS * lammps[n]["cpu_us"],
         cpu_us(medians, "kornbel_step", by_discs.get(n)))
        for n in STEP_TARGET_DISCS
        if n in lammps
    ]
    targets += [
        (f"Drawing at {n} discs", DRAW_TARGETS_US[n], cpu_us(medians, "draw", by_discs.get(n)))
        for n in (100, 200)
    ]
    targets.append(("Whole default frame at 200 discs", FRAME_TARGET_US,
                    cpu_us(medians, "frame", by_discs.get(200))))
    targets.append(("Whole frame at the worst case", WORST_FRAME_BUDGET_US,
                    cpu_us(medians, "frame", WORST_CASE)))
    # Force chains and blasts on, all 100 blasts moved into the picture.
    targets.append(("Whole frame with every overlay at the worst case", WORST_FRAME_BUDGET_US,
                    cpu_us(medians, "frame_overlays", WORST_CASE)))
    lines = ["| Target | Limit µs | Measured µs | Met |", "|---|--:|--:|---|"]
    for name, limit, measured in targets:
        shown = fmt(measured)
        met = "not measured" if measured is None else ("yes" if measured <= limit else "no")
        lines.append(f"| {name} | {limit:.1f} | {shown} | {met} |")
    return lines


def historical_lines():
    lines = ["| Historical figure from issue 8, measured by hand, not by this benchmark "
             "| 100 discs µs/step | 200 discs µs/step |",
             "|---|--:|--:|"]
    for name, figures in HISTORICAL.items():
        lines.append(f"| {name} | {figures[100]:g} | {figures[200]:g} |")
    return lines


def lammps_method(lammps):
    any_pile = next(iter(lammps.values()))
    return (
        f"LAMMPS runs `pair_style gran/hooke/history` on the same settled piles "
        f"(`kornbel_lammps_piles` writes each of them as a data file with Kornbel's "
        f"constants, and `bench/lammps/pile.in` runs it; scripts/lammps_bench.sh): discs "
        f"of Kornbel's radius and mass, atom_style sphere in 2d (fix enforce2d), the same "
        f"stiffnesses and friction, the dashpots converted to LAMMPS's damping rates by "
        f"the pair's reduced mass, the same gravity and time step, the walls as "
        f"`fix wall/gran` planes where Kornbel's wall lines touch, a neighbour skin as "
        f"wide as that of Kornbel's Verlet list, one process and one thread. Where the "
        f"two contact laws differ (LAMMPS's normal spring follows the overlap and its "
        f"tangential spring is cut back to the friction cap; its discs turn with the "
        f"moment of inertia of a flat disc of their own mass), bench/lammps/pile.in says "
        f"so; none of it changes the work per step much. The piles start without "
        f"contact history, so LAMMPS first settles each pile its own way for a warm-up "
        f"run; then {any_pile['runs']} runs of {any_pile['steps']} steps each are timed by "
        f"LAMMPS itself. LAMMPS's figure is the median over those runs of its loop time "
        f"times its CPU use, per step, so that it is CPU time like Kornbel's; its "
        f"wall-clock loop time is shown beside it. The fastest disc at the end shows "
        f"that the pile stayed at rest while it was timed."
    )


def results_text(report, medians, lammps_version, lammps, args):
    context = report["context"]
    load = "; ".join(args.load) if args.load else "not recorded"
    lines = [
        "## Results",
        "",
        "Written by `make bench` (scripts/bench.sh, scripts/lammps_bench.sh, "
        "scripts/bench_report.py) from the JSON output of `kornbel_bench` and the logs of "
        "LAMMPS; not edited by hand.",
        "",
        f"- Machine: {args.cpu}, {context['num_cpus']} CPUs at {context['mhz_per_cpu']} MHz, "
        f"{args.os}",
        f"- Load averages over 1, 5 and 15 minutes (the running benchmark itself adds "
        f"about 1): {load}",
        f"- Compiler: {context.get('compiler', 'unknown')}, Release (-O3); "
        f"Box2D {args.box2d_version}; Qt {context.get('qt_version', 'unknown')}; "
        f"LAMMPS {lammps_version} (Debian {args.lammps_package})",
        f"- Date: {context['date'][:10]}",
        f"- Figures: median CPU time of {repetitions(report)} repetitions, in microseconds.",
        "",
        "## Kornbel against LAMMPS on this machine",
        "",
        lammps_method(lammps),
        "",
        *lammps_lines(medians, lammps),
        "",
        *target_lines(medians, lammps),
        "",
        "## All scenes",
        "",
        "Each scene is a pile of discs of radius 3 dropped into the box by the Kornbel core and "
        "left to settle. The scenes up to 200 discs keep the window's block sizes (200 particle, "
        "4 wall, 100 glue and 100 bomb slots); the scaling scenes of 400, 800 and 1600 discs lie "
        "in a box 4, 8 and 16 times as wide as the window's and just as tall, with a particle "
        "slot per disc. In the worst case every slot is in use: 200 discs, "
        "100 bonds and 100 bombs (the bombs lie outside the box, so they are tested against "
        "every disc but push none). Kornbel's step is `CalcStep` on the element store, which "
        "keeps a Verlet list of the pairs to visit across steps, as the window does; the array "
        "routine is `CalcStep` on the bare array, which keeps nothing and finds the pairs afresh "
        "each step (a grid and a scan of every history row, so it grows with the square of the "
        "slots). Both give the same results bit for bit. "
        "Box2D starts from the same discs in the same box (its top "
        "wall raised, since rigid discs stack higher than Kornbel's soft ones), with gravity "
        "9.80665, a step of 0.005 s, sleeping off and 8 velocity and 3 position iterations; it "
        "settles the pile its own way, and each bond becomes a rod between the two centres. "
        "Box2D discrete is the same with its continuous collision (time of impact against "
        "the walls) switched off, as Kornbel has none. Contacts are the touching pairs, walls "
        "included. "
        "Drawing is one 450 × 450 picture as the window makes it (zoomed out to show the whole "
        "40 × 180 box), with disc sprites and without (every disc filled in place); a frame is "
        "ten steps and the drawing.",
        "",
        *results_table(medians),
        "",
        "Growth with the number of discs:",
        "",
        *growth_lines(medians, lammps),
        "",
        *historical_lines(),
        "",
        "![Microseconds per step against the number of discs](benchmarks.png)",
    ]
    ledger = ledger_lines(medians)
    if ledger:
        lines += ["", *ledger]
    snapshots = snapshot_lines(medians)
    if snapshots:
        lines += ["", "## Snapshots", "", snapshot_method(), "", *snapshots]
    file_shapes = file_shape_lines(medians)
    if file_shapes:
        lines += ["", *file_shapes]
    if args.browser:
        browser = json.loads(args.browser.read_text(encoding="utf-8"))
        lines += ["", "## In the browser", "", browser_method(browser), "",
                  *browser_lines(beside_browser(args, medians), browser)]
    if args.lighthouse:
        lines += ["", *lighthouse_lines(json.loads(args.lighthouse.read_text(encoding="utf-8")))]
    if args.maths:
        lines += ["", "## The core's own maths", "", *maths_lines(load_maths(args.maths))]
    return "\n".join(lines)


# Lighthouse's scores the page is to reach in each category.
LIGHTHOUSE_TARGET = 95
LIGHTHOUSE_CATEGORIES = {"performance": "Performance", "accessibility": "Accessibility",
                         "best-practices": "Best practices"}
LIGHTHOUSE_METRICS = {"first-contentful-paint": "First contentful paint",
                      "largest-contentful-paint": "Largest contentful paint",
                      "total-blocking-time": "Total blocking time",
                      "cumulative-layout-shift": "Cumulative layout shift",
                      "speed-index": "Speed index"}


def lighthouse_lines(figures):
    """The Lighthouse section: each form factor's median scores and metrics."""
    runs = figures["runs"]
    names = list(runs)
    lines = [
        "## Lighthouse",
        "",
        f"Lighthouse {figures['lighthouse']} (npm, scripts/bench_lighthouse.mjs) drives Debian's "
        f"chromium, headless, on the page that `make web` builds, served from 127.0.0.1: "
        f"{figures['repetitions']} runs for each form factor, its default mobile one (a "
        "simulated mid-range phone: 4× slower processor, slow 4G) and its desktop one; the "
        "medians. Lighthouse's performance score is simulated from the load's trace, so a busy "
        "machine lowers it.",
        "",
        "| Score or metric | " + " | ".join(names) + " | Target | Met |",
        "|---|" + "--:|" * len(names) + "--:|---|",
    ]
    for key, title in LIGHTHOUSE_CATEGORIES.items():
        scores = [runs[n]["scores"][key] for n in names]
        met = "yes" if min(scores) >= LIGHTHOUSE_TARGET else "no"
        lines.append(f"| {title} | " + " | ".join(str(v) for v in scores) +
                     f" | at least {LIGHTHOUSE_TARGET} | {met} |")
    for key, title in LIGHTHOUSE_METRICS.items():
        values = [runs[n]["metrics"][key] for n in names]
        lines.append(f"| {title} | " + " | ".join(values) + " | – | – |")
    failed = sorted({audit for n in names for audit in runs[n]["failed"]})
    lines += ["", "Audits failed: " + (", ".join(failed) if failed else "none") + "."]
    return lines


def load_maths(path):
    return [json.loads(line) for line in path.read_text(encoding="utf-8").splitlines() if line]


def maths_lines(rows):
    """The largest errors of the core's Sin, Cos and Atan and the platform's."""
    arguments = rows[0]["arguments"]
    lines = [
        f"`kornbel_maths_accuracy` draws {arguments:,} arguments (2^{arguments.bit_length() - 1}) "
        "of each range from a fixed seed and compares each result with MPFR's at 256 bits: "
        "the largest error in ulps of the exact value, and how many results are not the "
        "correctly rounded double. Under one ulp is faithful rounding. The ranges marked "
        "\"core\" are those the core uses: a bond anchor's angle (θ plus the anchor angle) "
        "lies in (−5π/2, 9π/2), a wall's in [0, 2π), and a bond's direction ny/nx is the "
        "tangent of any angle; the others cover the rest of each reduction, up to the largest "
        "double. Beside them the same for the "
        "platform's `sin`, `cos` and `atan` (here glibc's, on this processor), which the "
        "core no longer uses.",
        "",
        "| function | arguments | largest error (ulp) | not correctly rounded | "
        "platform's largest (ulp) | platform's not correctly rounded |",
        "|---|---|---:|---:|---:|---:|",
    ]
    for row in rows:
        lines.append(
            f"| {row['function']} | {row['range']}{' (core)' if row['core'] else ''} | "
            f"{row['largest_ulps']:.3f} | "
            f"{row['not_nearest']:,} | {row['platform_largest_ulps']:.3f} | "
            f"{row['platform_not_nearest']:,} |")
    worst = max(rows, key=lambda row: row["largest_ulps"])
    lines += ["", f"The largest error of all, {worst['largest_ulps']:.3f} ulp, is "
              f"{worst['function']}'s at {worst['worst_argument']!r}."]
    return lines


def one_minute_loads(args):
    """The one-minute load averages of the --load notes."""
    return [float(note.rsplit(":", 1)[1].split()[0]) for note in args.load]


def listing(items):
    items = list(items)
    return items[0] if len(items) == 1 else ", ".join(items[:-1]) + " and " + items[-1]


def summary_text(report, medians, lammps_version, lammps, args):
    by_discs = {n: s for s, n in plain_scenes(medians)}
    kornbel = {n: cpu_us(medians, "kornbel_step", by_discs[n]) for n in by_discs}
    compared = [n for n in STEP_TARGET_DISCS if n in lammps and n in kornbel]
    ratios = {n: kornbel[n] / lammps[n]["cpu_us"] for n in compared}
    met = [f"{n}" for n in compared if ratios[n] <= STEP_SHARE_OF_LAMMPS]
    missed = [f"{n}" for n in compared if ratios[n] > STEP_SHARE_OF_LAMMPS]
    if not missed:
        goal = "holds at every pile"
    elif not met:
        goal = "is missed at every pile"
    else:
        goal = f"holds at {listing(met)} discs and is missed at {listing(missed)}"
    loads = one_minute_loads(args)
    cpus = report["context"]["num_cpus"]
    if not loads:
        load = "its load not recorded"
    elif f"{min(loads):.1f}" == f"{max(loads):.1f}":
        load = (f"a one-minute load average of {loads[0]:.1f} on its {cpus} CPUs, the "
                f"benchmark's own 1 included")
    else:
        load = (f"one-minute load averages of {min(loads):.1f} to {max(loads):.1f} on its "
                f"{cpus} CPUs while it ran, the benchmark's own 1 included")
    growth = {}
    for line in growth_lines(medians, lammps):
        engine, rest = line[2:].split(": cost grows as ", 1)
        growth[engine] = rest.split(" ", 1)[0]
    box2d = [cpu_us(medians, "box2d_step", by_discs.get(n)) for n in (100, 200)]
    text = (
        f"In the run that wrote the report ({report['context']['date'][:10]}, {args.cpu}, "
        f"{load}), a step takes {fmt(kornbel[100])} µs at 100 discs and "
        f"{fmt(kornbel[200])} µs at 200, and LAMMPS {lammps_version} `gran/hooke/history` "
        f"takes {fmt(lammps[100]['cpu_us'])} and {fmt(lammps[200]['cpu_us'])} µs on the same "
        f"piles in the same run: the step takes {ratios[100]:.2f} and {ratios[200]:.2f} of "
        f"LAMMPS's time, and "
        f"{listing([f'{ratios[n]:.2f}' for n in compared if n > 200])} at "
        f"{listing([str(n) for n in compared if n > 200])} discs. The goal of at most half "
        f"of LAMMPS's time {goal} in this run. The time grows as {growth['Kornbel']} over "
        f"{plain_scenes(medians)[0][1]} to {plain_scenes(medians)[-1][1]} discs (LAMMPS's "
        f"as {growth['LAMMPS']}, the array routine's as "
        f"{growth['Kornbel array routine']}), and Box2D 2.4 takes {fmt(box2d[0], 0)} and "
        f"{fmt(box2d[1], 0)} µs at 100 and 200 discs."
    )
    text += snapshot_summary(medians)
    if args.browser:
        text += browser_summary(beside_browser(args, medians),
                                json.loads(args.browser.read_text(encoding="utf-8")))
    if args.lighthouse:
        text += lighthouse_summary(json.loads(args.lighthouse.read_text(encoding="utf-8")))
    if args.maths:
        rows = load_maths(args.maths)
        worst = {f: max(r["largest_ulps"] for r in rows if r["function"] == f)
                 for f in ("Sin", "Cos", "Atan")}
        text += (f" The core's own sine, cosine and arc tangent are within "
                 f"{worst['Sin']:.2f}, {worst['Cos']:.2f} and {worst['Atan']:.2f} ulp of the "
                 f"exact value over {rows[0]['arguments']:,} arguments of every range "
                 f"measured (faithful rounding).")
    for number in re.findall(r"\d+ µs", text):
        text = text.replace(number, number.replace(" ", "\u00a0"))
    wrapped = textwrap.fill(text, width=SUMMARY_WIDTH, break_on_hyphens=False,
                            break_long_words=False)
    return wrapped.replace("\u00a0", " ")


def lighthouse_summary(figures):
    parts = []
    for name, run in figures["runs"].items():
        scores = run["scores"]
        parts.append(f"{name} " + ", ".join(f"{scores[k]}" for k in LIGHTHOUSE_CATEGORIES))
    return (f" Lighthouse scores the page (performance, accessibility, best practices) "
            f"{listing(parts)}, against a target of {LIGHTHOUSE_TARGET} each.")


def snapshot_summary(medians):
    largest = snapshot_largest(medians)
    file_bytes = snapshot_row(medians, "snapshot_save", largest, "file_bytes")
    link = snapshot_row(medians, "snapshot_save", largest, "link_bytes")
    rewind = snapshot_row(medians, "rewind_minute", largest, "rewind_bytes")
    if None in (file_bytes, link, rewind):
        return ""
    verdict = "within" if link <= LINK_TARGET_BYTES else "over"
    return (
        f" A snapshot of the largest scene the window's box holds takes "
        f"{file_bytes / 1000:.0f} kB as a file and "
        f"{link / 1000:.0f} kB as a share link ({verdict} the 32 KB target), saving it "
        f"{fmt(cpu_us(medians, 'snapshot_save', largest), 0)} µs and opening it "
        f"{fmt(cpu_us(medians, 'snapshot_open', largest), 0)} µs; going back over a "
        f"minute of simulated time holds {rewind / 1e6:.1f} MB."
    )


def beside_browser(args, medians):
    """The native medians the browser's figures stand beside."""
    if not args.beside_browser:
        return medians
    return load_medians(json.loads(args.beside_browser.read_text(encoding="utf-8")))


def browser_summary(medians, browser):
    native_step = real_us(medians, "kornbel_step", "200")
    return (
        f" In headless chromium a step of the 200-disc pile takes {fmt(browser['step_us'])} µs, "
        f"{browser['step_us'] / native_step:.2f} times the native wall-clock time of this run "
        f"(target {BROWSER_STEP_SHARE}), a frame drawn on the canvas "
        f"{fmt(browser['frame_us'] / 1000, 2)} ms (target {BROWSER_FRAME_BUDGET_US / 1000:.0f}), "
        f"the first frame is on screen {fmt(browser['first_frame_ms'], 0)} ms after the request "
        f"(target {BROWSER_FIRST_FRAME_MS}), and the page loads "
        f"{browser['transfer_gzip_bytes'] / 1024:.0f} KB gzipped (target "
        f"{BROWSER_TRANSFER_BYTES // 1024})."
    )


def browser_method(browser):
    return (
        f"The browser edition runs in Debian's chromium {browser['chromium']}, headless "
        "(scripts/bench_browser.mjs, driven by playwright-core), on the page that `make web` "
        "builds, served from 127.0.0.1. The step and the frame run on the same settled "
        "200-disc pile as the native benchmark, in a module of the same core and play code "
        "(web/bench_api.cpp): a frame is ten steps, the picture drawn through the play "
        "layer's FrameDraw into numbers and replayed on the page's 450 × 450 canvas, and one "
        "pixel read back, so that the canvas has finished drawing. A browser's clock gives "
        "wall-clock time only, so the native figures beside them are wall-clock medians, "
        "measured again just before the browser's so that both meet the same load (under "
        "load, wall-clock time runs ahead of CPU time); each browser "
        f"figure is the median of {browser['repetitions']} batches of 5000 steps or 300 "
        "frames. The first frame is on screen at the display refresh after the page, loaded "
        "afresh with nothing cached, has made and drawn a frame, timed from the request. The "
        "transfer is every file the page loads, gzipped at level 9 as a static server would "
        "send it."
    )


def browser_lines(medians, browser):
    native_step = real_us(medians, "kornbel_step", "200")
    native_frame = real_us(medians, "frame", "200")
    step_ratio = browser["step_us"] / native_step if native_step else None
    rows = [
        ("Step at 200 discs, µs", fmt(browser["step_us"]), fmt(native_step),
         f"at most {BROWSER_STEP_SHARE}× native", fmt(step_ratio, 2) + "× native",
         step_ratio is not None and step_ratio <= BROWSER_STEP_SHARE),
        ("Frame at 200 discs (ten steps and the drawing), µs", fmt(browser["frame_us"], 0),
         fmt(native_frame, 0), f"at most {BROWSER_FRAME_BUDGET_US}", fmt(browser["frame_us"], 0),
         browser["frame_us"] <= BROWSER_FRAME_BUDGET_US),
        ("First frame on screen after the request, ms", fmt(browser["first_frame_ms"], 0), "–",
         f"at most {BROWSER_FIRST_FRAME_MS}", fmt(browser["first_frame_ms"], 0),
         browser["first_frame_ms"] <= BROWSER_FIRST_FRAME_MS),
        ("Everything the page loads, gzipped, KB", fmt(browser["transfer_gzip_bytes"] / 1024),
         "–", f"at most {BROWSER_TRANSFER_BYTES // 1024}",
         fmt(browser["transfer_gzip_bytes"] / 1024),
         browser["transfer_gzip_bytes"] <= BROWSER_TRANSFER_BYTES),
    ]
    lines = [
        "| Figure | Browser | Native, wall clock | Target | Measured | Met |",
        "|---|--:|--:|--:|--:|---|",
    ]
    for name, measured, native, target, against, met in rows:
        lines.append(f"| {name} | {measured} | {native} | {target} | {against} | "
                     f"{'yes' if met else 'no'} |")
    files = ", ".join(f"{name} {size / 1024:.1f}"
                      for name, size in sorted(browser["transfer_files"].items(),
                                               key=lambda item: -item[1]))
    lines += ["", f"Gzipped KB by file: {files}; "
              f"{browser['transfer_bytes'] / 1024:.1f} KB before compression."]
    return lines


def write_between(path, begin_marker, end_marker, content):
    """Replaces the lines between two marker lines of the page."""
    text = path.read_text(encoding="utf-8")
    begin = text.index(begin_marker) + len(begin_marker)
    end = text.index(end_marker)
    path.write_text(text[:begin] + "\n" + content + "\n" + text[end:], encoding="utf-8")


def write_plot(medians, lammps, path):
    figure, axes = plt.subplots(figsize=(9, 4.5), dpi=100)
    scenes = plain_scenes(medians)
    colours = ("tab:blue", "tab:purple", "tab:orange", "tab:green")
    for (family, label), colour in zip(ENGINES, colours):
        points = [(n, cpu_us(medians, family, s)) for s, n in scenes]
        points = [(n, t) for n, t in points if t]
        if not points:
            continue
        axes.plot(*zip(*points), marker="o", color=colour, label=label)
        worst = cpu_us(medians, family, WORST_CASE)
        if worst:
            axes.plot([200], [worst], marker="D", linestyle="none", color=colour,
                      label=f"{label}, worst case")
    points = sorted((n, peer["cpu_us"]) for n, peer in lammps.items())
    axes.plot(*zip(*points), marker="x", linestyle="--", color="grey",
              label="LAMMPS gran/hooke/history")
    axes.plot([n for n, _ in points], [STEP_SHARE_OF_LAMMPS * t for _, t in points],
              linestyle=":", color="grey", label="half of LAMMPS's time (the goal)")
    axes.set_xscale("log")
    axes.set_yscale("log")
    # Doublings from the smallest scene, so that close scenes share no label.
    ticks = [n for _, n in scenes if (n // scenes[0][1]) & (n // scenes[0][1] - 1) == 0]
    axes.set_xticks(ticks, [str(n) for n in ticks])
    axes.minorticks_off()
    axes.set_xlabel("discs")
    axes.set_ylabel("microseconds per step (CPU time)")
    axes.set_title("Cost of one time step")
    axes.grid(True, which="major", alpha=0.3)
    axes.legend(fontsize="small", loc="center left", bbox_to_anchor=(1.02, 0.5))
    figure.tight_layout()
    figure.savefig(path, metadata={"Software": None})
    plt.close(figure)


def main():
    args = parse_args()
    report = json.loads(args.json.read_text(encoding="utf-8"))
    medians = load_medians(report)
    lammps_version, lammps = load_lammps(args.lammps_logs)
    args.docs.mkdir(parents=True, exist_ok=True)
    page = args.docs / "benchmarks.md"
    write_between(page, RESULTS_BEGIN, RESULTS_END,
                  results_text(report, medians, lammps_version, lammps, args))
    write_plot(medians, lammps, args.docs / "benchmarks.png")
    write_between(page, SUMMARY_BEGIN, SUMMARY_END,
                  summary_text(report, medians, lammps_version, lammps, args))


if __name__ == "__main__":
    main()
