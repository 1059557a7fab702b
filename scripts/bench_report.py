#!/usr/bin/env python3
"""Writes docs/benchmarks.md (results table) and docs/benchmarks.png (cost per
step against disc count) from the JSON output of kornbel_bench."""

import argparse
import json
import math
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)

# Reference figures not measured by this benchmark, microseconds per step at
# 100 and 200 discs: LAMMPS on this project's machine on the same piles, and
# earlier figures from other machines.
REFERENCES = {
    "LAMMPS gran/hooke/history, this machine": {100: 10.1, 200: 23.7},
    "LAMMPS gran/hooke/history, elsewhere": {100: 10.8, 200: 25.4},
    "Box2D 2.4, sleeping off, elsewhere": {100: 76, 200: 147},
    "plain transcription, elsewhere": {100: 30, 200: 90},
}
LAMMPS_HERE = REFERENCES["LAMMPS gran/hooke/history, this machine"]
LAMMPS_ELSEWHERE = REFERENCES["LAMMPS gran/hooke/history, elsewhere"]
# Targets: a step in at most half of LAMMPS's time (its figures from elsewhere,
# the higher ones), drawing and whole frames within these budgets.
STEP_TARGETS_US = {n: LAMMPS_ELSEWHERE[n] / 2 for n in (100, 200)}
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


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("json", type=Path, help="kornbel_bench --benchmark_out file")
    parser.add_argument("docs", type=Path, help="directory for benchmarks.md and .png")
    parser.add_argument("--box2d-version", default="unknown")
    parser.add_argument("--cpu", default="unknown CPU")
    parser.add_argument("--os", default="unknown system")
    return parser.parse_args()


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


def growth_lines(medians):
    lines = []
    for family, engine in ENGINES:
        points = [(n, cpu_us(medians, family, s)) for s, n in plain_scenes(medians)]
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


def target_lines(medians):
    by_discs = {n: s for s, n in plain_scenes(medians)}
    targets = [
        (f"Step at {n} discs, at most half of LAMMPS's {LAMMPS_ELSEWHERE[n]:g}",
         STEP_TARGETS_US[n], cpu_us(medians, "kornbel_step", by_discs.get(n)))
        for n in (100, 200)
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
        lines.append(f"| {name} | {limit:g} | {shown} | {met} |")
    return lines


def reference_lines():
    lines = ["| Reference, not measured by this benchmark | 100 discs µs/step "
             "| 200 discs µs/step |",
             "|---|--:|--:|"]
    for name, figures in REFERENCES.items():
        lines.append(f"| {name} | {figures[100]:g} | {figures[200]:g} |")
    return lines


def write_table(report, medians, args, path):
    context = report["context"]
    lines = [
        "# Benchmarks",
        "",
        "Written by `make bench` (scripts/bench.sh, scripts/bench_report.py) from the JSON "
        "output of `kornbel_bench`; not edited by hand.",
        "",
        f"- Machine: {args.cpu}, {context['num_cpus']} CPUs at {context['mhz_per_cpu']} MHz, "
        f"{args.os}",
        f"- Compiler: {context.get('compiler', 'unknown')}, Release (-O3); "
        f"Box2D {args.box2d_version}; Qt {context.get('qt_version', 'unknown')}",
        f"- Date: {context['date'][:10]}",
        f"- Figures: median CPU time of {repetitions(report)} repetitions, in microseconds.",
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
        *growth_lines(medians),
        "",
        *target_lines(medians),
        "",
        *reference_lines(),
        "",
        "![Microseconds per step against the number of discs](benchmarks.png)",
        "",
    ]
    path.write_text("\n".join(lines), encoding="utf-8")


def write_plot(medians, path):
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
    for figures, marker, where in ((LAMMPS_HERE, "x", "this machine"),
                                   (LAMMPS_ELSEWHERE, "+", "elsewhere")):
        axes.plot(list(figures), list(figures.values()), marker=marker, linestyle="none",
                  color="grey", label=f"LAMMPS (measured {where}, not by this benchmark)")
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
    args.docs.mkdir(parents=True, exist_ok=True)
    write_table(report, medians, args, args.docs / "benchmarks.md")
    write_plot(medians, args.docs / "benchmarks.png")


if __name__ == "__main__":
    main()
