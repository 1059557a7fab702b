#!/usr/bin/env python3
"""Writes docs/validation.md (the table of every checked quantity, with the
derivations) and the docs/validation_*.png plots from the JSON output of
kornbel_validate."""

import argparse
import json
import math
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)

# Order and titles of the report's sections, by the case names the program uses.
SECTIONS = (
    ("free fall", "1. Free fall"),
    ("impact", "2. Normal impact"),
    ("rolling", "3. Sliding to rolling"),
    ("bond", "4. Bond"),
    ("blast", "5. Blast"),
    ("janssen", "6. Janssen: floor force against fill height"),
    ("energy", "7. Energy of a settling pile"),
    ("hand", "8. The hand: grab and throw"),
    ("ledger", "9. The energy ledger"),
    ("janssen-column", "10. The Janssen column experiment"),
    ("heap", "11. The heap experiment"),
    ("drum", "12. The rotating drum experiment"),
)


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("json", type=Path, help="kornbel_validate --json file")
    parser.add_argument("docs", type=Path, help="directory for validation.md and the plots")
    return parser.parse_args()


def sig(value, digits=4):
    """A number to `digits` significant digits, without exponent where sensible."""
    if value == 0:
        return "0"
    magnitude = math.floor(math.log10(abs(value)))
    if -4 <= magnitude < 7:
        decimals = max(digits - 1 - magnitude, 0)
        return f"{value:.{decimals}f}"
    return f"{value:.{digits - 1}e}"


def percent(value):
    """A relative figure as a signed percentage, or in powers of ten when tiny."""
    if abs(value) < 1e-5:
        return f"{value:+.0e}"
    return f"{100 * value:+.2f} %"


def cells(row):
    unit = "" if row["unit"] == "-" else f" ({row['unit']})"
    quantity = row["quantity"] + unit
    if row["basis"].startswith("departure"):
        quantity = f"*departure:* {quantity}"
    if row["check"] == "relative":
        error = row["measured"] / row["reference"] - 1
        offset = row["expected_offset"]
        band = f"± {percent(row['tolerance']).lstrip('+')}"
        tolerance = f"{percent(offset)} {band}" if offset else band
        reference = sig(row["reference"], 6)
        measured = sig(row["measured"], 6)
        error_text = percent(error)
    else:
        sign = "≤" if row["check"] == "at_most" else "≥"
        reference = f"{sign} {sig(row['reference'], 3)}"
        measured = sig(row["measured"], 4)
        error_text = "–"
        tolerance = "bound"
    return [
        row["case"],
        quantity,
        reference,
        measured,
        error_text,
        tolerance,
        "yes" if row["pass"] else "**NO**",
    ]


def table(rows):
    head = ["case", "quantity (unit)", "closed form", "Kornbel", "rel. error", "tolerance", "pass"]
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    lines += ["| " + " | ".join(cells(row)) + " |" for row in rows]
    return "\n".join(lines)


def bases(rows, case):
    return "\n".join(f"- {row['quantity']}: {row['basis']}." for row in rows if row["case"] == case)


def plot_impact(data):
    s, n = data["series"], data["notes"]
    fig, (ax_e, ax_t) = plt.subplots(1, 2, figsize=(10, 4))
    ax_e.plot(s["impact/floor_e_closed"]["x"], s["impact/floor_e_closed"]["y"], "-", color="C0",
              label="floor: oscillator with weight")
    ax_e.axhline(n["impact/floor_e_textbook"], color="C0", ls=":", label="floor: textbook, no weight")
    ax_e.plot(s["impact/floor_e"]["x"], s["impact/floor_e"]["y"], "o", color="C0",
              label="floor: Kornbel")
    ax_e.axhline(n["impact/pair_e_textbook"], color="C1", ls="-", label="head on: oscillator")
    ax_e.plot(s["impact/pair_e"]["x"], s["impact/pair_e"]["y"], "s", color="C1",
              label="head on: Kornbel")
    for key, color in (("floor", "C0"), ("pair", "C1")):
        lo, hi = s[f"impact/{key}_e_lo"], s[f"impact/{key}_e_hi"]
        ax_e.fill_between(lo["x"], lo["y"], hi["y"], color=color, alpha=0.2, lw=0)
        lo, hi = s[f"impact/{key}_tc_lo"], s[f"impact/{key}_tc_hi"]
        ax_t.fill_between(lo["x"], lo["y"], hi["y"], color=color, alpha=0.2, lw=0)
    ax_e.fill_between([], [], [], color="grey", alpha=0.3, lw=0,
                      label="touching anywhere in a step")
    ax_e.set_xlabel("impact speed (length/s)")
    ax_e.set_ylabel("restitution coefficient e")
    ax_e.set_ylim(0, 1.05)
    ax_e.legend(fontsize=8, loc="upper right", bbox_to_anchor=(1, 0.86))
    ax_e.set_title("Restitution against impact speed")

    ax_t.plot(s["impact/floor_tc_closed"]["x"], s["impact/floor_tc_closed"]["y"], "-", color="C0",
              label="floor: oscillator with weight")
    ax_t.plot(s["impact/floor_tc"]["x"], s["impact/floor_tc"]["y"], "o", color="C0",
              label="floor: Kornbel")
    ax_t.axhline(n["impact/pair_tc_textbook"], color="C1", label="head on: oscillator")
    ax_t.plot(s["impact/pair_tc"]["x"], s["impact/pair_tc"]["y"], "s", color="C1",
              label="head on: Kornbel")
    ax_t.set_xlabel("impact speed (length/s)")
    ax_t.set_ylabel("contact duration (s)")
    ax_t.set_ylim(0, 0.4)
    ax_t.legend(fontsize=8, loc="lower right")
    ax_t.set_title("Contact duration against impact speed")
    return fig


def plot_rolling(data):
    s, n = data["series"], data["notes"]
    g = data["notes"]["model/gravity"]
    shape = n["rolling/inertia_ratio"]
    fig, ax = plt.subplots(figsize=(7, 4.2))
    for key, v0, color in (("fast", n["rolling/v0_fast"], "C0"), ("slow", n["rolling/v0_slow"], "C1")):
        vx, rim = s[f"rolling/{key}_vx"], s[f"rolling/{key}_rim"]
        ax.plot(vx["x"], vx["y"], "-", color=color, label=f"v0 = {v0:g}: centre speed v")
        ax.plot(rim["x"], rim["y"], "--", color=color, label=f"v0 = {v0:g}: rim speed −rω")
        # Coulomb sliding until rolling, then rolling at v0 / (1 + I / (m r^2)).
        t_roll = v0 / (g * (1 + 1 / shape))
        v_roll = v0 / (1 + shape)
        ax.plot([0, t_roll, 6], [v0, v_roll, v_roll], ":", color="k", lw=1)
        ax.plot([0, t_roll], [0, v_roll], ":", color="k", lw=1)
    ax.plot([], [], ":", color="k", lw=1, label="rigid disc, Coulomb friction")
    ax.set_xlabel("time after launch (s)")
    ax.set_ylabel("speed (length/s)")
    ax.set_xlim(0, 6)
    ax.legend(fontsize=8, loc="upper right")
    ax.set_title("Sliding to rolling on the floor (μ = 1)")
    return fig


def plot_bond(data):
    s, n = data["series"], data["notes"]
    sep = s["bond/separation"]
    fig, ax = plt.subplots(figsize=(7, 3.6))
    ax.plot(sep["x"], sep["y"], "-", color="C0", label="Kornbel")
    ax.axhline(n["bond/d_eq"], color="k", ls=":", label="closed-form equilibrium")
    # Envelope of the closed-form oscillation from the first extreme on.
    d_eq = n["bond/d_eq"]
    k = max(range(len(sep["y"])), key=lambda i: abs(sep["y"][i] - d_eq))
    t0, a0 = sep["x"][k], abs(sep["y"][k] - d_eq)
    rate = n["bond/zeta"] * n["bond/omega_d"] / math.sqrt(1 - n["bond/zeta"] ** 2)
    ts = [t0 + i * 0.01 for i in range(int((sep["x"][-1] - t0) / 0.01))]
    for sign in (1, -1):
        ax.plot(ts, [d_eq + sign * a0 * math.exp(-rate * (t - t0)) for t in ts], "--", color="C1",
                lw=1, label="envelope exp(−ζω₀t)" if sign > 0 else None)
    ax.set_xlabel("time (s)")
    ax.set_ylabel("centre distance (length)")
    ax.legend(fontsize=8)
    ax.set_title("Two bonded discs settling")
    return fig


def plot_janssen(data):
    s, n = data["series"], data["notes"]
    floor, weight = s["janssen/floor"], s["janssen/weight"]
    lam = n["janssen/lambda"]
    fig, ax = plt.subplots(figsize=(7, 4.2))
    ax.plot(weight["x"], weight["y"], "-", color="k", lw=1,
            label="hydrostatic: the whole weight on the floor")
    ax.plot(floor["x"], floor["y"], "o", ms=3, color="C0", label="Kornbel: force on the floor")
    fit = [w * lam / h * (1 - math.exp(-h / lam)) for h, w in zip(weight["x"], weight["y"])]
    ax.plot(weight["x"], fit, "-", color="C1", label=f"Janssen fit, λ = {lam:.0f}")
    coulomb = [w * 40 / h * (1 - math.exp(-h / 40)) for h, w in zip(weight["x"], weight["y"])]
    ax.plot(weight["x"], coulomb, "--", color="C2", lw=1,
            label="Janssen, Coulomb walls (λ = 40, μK = 1/2)")
    ax.set_xlabel("fill height h (length)")
    ax.set_ylabel("force (mass·length/s²)")
    ax.legend(fontsize=8)
    ax.set_title("Box filled disc by disc")
    return fig


def plot_janssen_column(data):
    s, n = data["series"], data["notes"]
    floor, weight = s["janssen-column/floor"], s["janssen-column/weight"]
    lam = n["janssen-column/lambda"]
    fig, ax = plt.subplots(figsize=(7, 4.2))
    ax.plot(weight["x"], weight["y"], "-", color="k", lw=1,
            label="hydrostatic: the whole weight on the floor")
    ax.plot(floor["x"], floor["y"], "o", ms=4, color="C0", label="Kornbel: load on the floor")
    heights = [weight["x"][-1] * i / 100 for i in range(1, 101)]
    per_height = weight["y"][-1] / weight["x"][-1]
    ax.plot(heights, [per_height * lam * (1 - math.exp(-h / lam)) for h in heights], "-",
            color="C1", label=f"Janssen fit, λ = {lam:.0f}")
    ax.set_xlabel("fill height h (length)")
    ax.set_ylabel("force (mass·length/s²)")
    ax.legend(fontsize=8)
    ax.set_title("The Janssen column filled to 50, 100, ... discs")
    return fig


def plot_energy(data):
    s, n = data["series"], data["notes"]
    e = s["settling/energy"]
    fig, ax = plt.subplots(figsize=(7, 3.8))
    ax.semilogy(e["x"], e["y"], "-", color="C0", label="Kornbel: total kinetic energy")
    rate = n["settling/floor_rate"]
    t0 = 10.0
    k = min(range(len(e["x"])), key=lambda i: abs(e["x"][i] - t0))
    ts = [t0 + 0.5 * i for i in range(int((e["x"][-1] - t0) / 0.5) + 1)]
    ax.semilogy(ts, [e["y"][k] * math.exp(-rate * (t - t0)) for t in ts], "--", color="C1", lw=1,
                label="exp(−cn t / m): the floor contact's decay")
    ax.set_xlabel("time (s)")
    ax.set_ylabel("kinetic energy (mass·length²/s²)")
    ax.legend(fontsize=8)
    ax.set_title("48 discs released at rest into the box")
    return fig


def plot_ledger(data):
    d = data["series"]["ledger/departure"]
    largest = data["notes"]["ledger/largest_energy"]
    fig, ax = plt.subplots(figsize=(7, 3.8))
    ax.plot(d["x"], [100 * y / largest for y in d["y"]], "-", color="C0",
            label="E + taken out − put in − its start")
    ax.axhline(1, color="C1", ls=":", lw=1, label="±1 % of the largest E")
    ax.axhline(-1, color="C1", ls=":", lw=1)
    ax.set_xlabel("time (s)")
    ax.set_ylabel("% of the largest energy")
    ax.legend(fontsize=8)
    ax.set_title("The window's scene with its drops: the ledger's balance")
    return fig


def main():
    args = parse_args()
    data = json.loads(args.json.read_text())
    rows, n = data["rows"], data["notes"]
    docs = args.docs
    plots = {
        "impact": ("validation_impact.png", plot_impact),
        "rolling": ("validation_rolling.png", plot_rolling),
        "bond": ("validation_bond.png", plot_bond),
        "janssen": ("validation_janssen.png", plot_janssen),
        "energy": ("validation_energy.png", plot_energy),
        "ledger": ("validation_ledger.png", plot_ledger),
        "janssen-column": ("validation_janssen_column.png", plot_janssen_column),
    }
    for name, plot in plots.values():
        fig = plot(data)
        fig.tight_layout()
        fig.savefig(docs / name, dpi=110)
        plt.close(fig)

    m, inertia, r = n["model/mass"], n["model/inertia"], n["model/radius"]
    text = TEMPLATE.format(
        dt=data["dt"], r=sig(r), m=sig(m, 6), inertia=sig(inertia, 6),
        shape=sig(inertia / (m * r * r), 4), weight=f"{m * n['model/gravity']:.0f}",
        table=table(rows),
        verdict="every row is within its tolerance" if data["all_pass"]
        else "**some rows are outside their tolerance**",
        **{f"bases_{key.replace(' ', '_')}": bases(rows, key) for key, _ in SECTIONS},
        **{k.replace("/", "_"): sig(v) for k, v in n.items()},
    )
    (docs / "validation.md").write_text(text)


TEMPLATE = """# Validation: the core against closed-form physics

`make validate` builds `kornbel_validate`, which sets up each case below on the window's element
array with the core's own routines (`InitElement`, `AddParticle`, `BurstCluster`, `CalcStep`)
and runs it with the window's time step, dt = {dt} s. It writes its results as JSON, and
`scripts/validation_report.py` turns them into this page and its plots. CTest runs the same
program in `make test` and fails on any row outside its tolerance. In this run {verdict}.

Units: lengths in box units (the box is 40 × 90), time in s, mass in density × length³,
force in mass · length / s². Every disc has radius r = {r}. Its mass is that of a sphere of
density 20, m = 4/3 π 20 r³ = {m}. Its moment of inertia is that of a flat disc of mass
20 π r², I = π 20 r⁴ / 2 = {inertia}. So I = {shape} m r², not the m r² / 2 of a uniform disc:
this disc spins up four times as easily.

Relative error is Kornbel / closed form − 1. A row passes when the error lies within the
tolerance of the expected error. The expected error is zero except for two kinds of row.
The first kind is a known first-order gap of the integrator. The second kind, marked
*departure*, is where the model differs from the textbook. Such a row's closed form is the
textbook value, and its expected error is the model's own prediction of the gap. Where the
textbook value is zero or unbounded, the row compares with the model's own prediction
instead and names the textbook value.
Each tolerance comes from the time step, as each section says. Bounds are checked only for
the granular cases (6 and 7), whose details are chaotic.

{table}

## 1. Free fall

A disc at rest at y = 40 falls for 2 s with no walls present. Semi-implicit Euler advances
the velocity first: v_n = −g n dt exactly, so y_n = y₀ − g dt² n (n + 1) / 2. The
continuous fall is g t² / 2. The integrator falls g dt t / 2 further, a relative gap of
dt / t, and the gap halves with dt: first order in position, exact in velocity for a
constant force.

{bases_free_fall}

## 2. Normal impact

Disc on the floor: m x'' = −kn x − cn x' + m g with the wall set (kn = 500 000, cn = 1000),
where x is the overlap, entered at x = 0 with the impact speed. The textbook values without
the weight are ζ = {impact_floor_zeta}, ω₀ = {impact_floor_omega0} rad/s,
e = {impact_floor_e_textbook} and t_c = {impact_floor_tc_textbook} s. The weight
(m g / kn = 0.044 of overlap) lowers e at low speed. Two discs head on:
(m/2) x'' = −kn x − cn x' with the particle set (kn = 100 000, cn = 5000). That gives
ζ = {impact_pair_zeta}, ω₀ = {impact_pair_omega0} rad/s, e = {impact_pair_e_textbook} and
t_c = {impact_pair_tc_textbook} s at every speed. The speeds are read at the moments the
overlap begins and ends, interpolated between steps. Tolerances: e within c dt / m_eff, one
step's worth of the dashpot's pull at separation; t_c within one step, dt / t_c. Nine speeds
from 2 to 40 length/s are run, and the table gives the worst of each.

![Restitution and contact duration against impact speed](validation_impact.png)

{bases_impact}

Departures shown in the table:
- The history spring grows by kn times each step's approach. So a contact that begins part
  way through a step starts with the whole step's approach as spring force. A pair that
  touches half a step early leaves faster and sooner. In a running scene the arrival phase is
  arbitrary, so e and t_c scatter by a few percent around the values above.
- Walls are lines. From the speed in the table on, a disc's centre reaches the floor line
  and the wall pushes it out below (textbook: a wall stops any disc). A disc dropped from the
  spawn point reaches the floor at {impact_spawn_drop_speed} length/s.

## 3. Sliding to rolling

The disc rests on the floor for 40 s, so that its bounce dies out. Then it is given
v = v0, ω = 0, on the floor line alone (no side walls). For a rigid disc with Coulomb
friction μ m g at the rim (μ = 1), the centre slows at μ g and the disc spins up at
μ m g r / I. The slip v + r ω then closes at μ g (1 + m r² / I): 9 μ g here, 3 μ g for a
uniform disc. Any rim force keeps the angular momentum about the contact line, m r v − I ω.
So the disc rolls on at v0 / (1 + I / (m r²)): 8/9 v0 here, 2/3 v0 for a uniform disc.

![Centre and rim speed after launch](validation_rolling.png)

Tolerances: the sliding rates hold to the settled normal force. After the 40 s rest its
bounce has decayed to exp(−cn t / 2m) = 2 × 10⁻⁴ of m g, so 0.1 % is ample. The moment of rolling and the release of the cap are read to
one step of slip. The rolling speed follows from an angular momentum that the integrator
keeps to rounding; 10⁻⁶ covers the slip still ringing after 20 s.

{bases_rolling}

Departures shown in the table:
- The cap μ Fn is reached only while cs × slip + ks × (slip so far) ≥ μ m g. Below
  v0 = μ m g / cs = 44 length/s the wall never slides in the Coulomb sense. The slip then dies
  through the tangential spring and dashpot acting on the reduced mass m / (1 + m r² / I),
  and rolling comes later than the Coulomb time.
- The stored tangential spring is never cut back to the cap. At v0 = 80 it holds the
  friction at the cap past the moment of rolling, so the disc over-spins to the slip in the
  table before the cap lets go, then rings down. The final rolling speed is unaffected.

## 4. Bond

Two discs of one kind start with their centres 2 r apart and close slowly, with no walls
present. They bond on touching. The bond is a zero-length spring (kg = 200 000) between
anchors 0.7 r from each centre. The contact's history spring starts at zero overlap, so
the two balance at kg (d − 1.4 r) = kn (2 r − d): an overlap of 1.2, a fifth of a diameter.
Along the bond the pair is one oscillator, (m/2) x'' = −(kn + kg) x − cn x', with
ζ = {bond_zeta} and ω_d = {bond_omega_d} rad/s. The integrator renders the frequency and
the damping slightly high. Its own values, from the eigenvalues of one step, give the rows'
expected errors.

![Centre distance of two bonded discs](validation_bond.png)

Tolerances: the equilibrium holds to rounding (10⁻⁹). The frequency is read from
interpolated zero crossings over three periods. The damping is read from two extremes a
period apart, each from a parabola through three samples. Both hold to 0.1 %. The moment
is one evaluation (10⁻⁶).

{bases_bond}

Departure shown in the table: the bond's moment about a disc's centre uses the arm r. The
pull, though, acts at the anchor, 0.7 r out. A turned disc therefore feels 1/0.7 = 1.43 times
the moment of the pull, so bonded discs resist turning more stiffly than their geometry
says.

## 5. Blast

A disc bursts at the origin through `BurstCluster`. Another disc rests 1 below it, inside
the blast's reach r + 2 r = 9, with no walls present. A bomb made between steps pushes with
F = 100 000 in the next life + 1 = 101 passes, T = {blast_lifetime} s, whatever the depth of
overlap. So the disc gains F T / m on top of its free fall. A disc starting 6 below leaves
the reach early, at t = sqrt(2 (9 − 6) / (F/m + g)); it is pushed for one step more or less
than that.

Tolerances: rounding (10⁻⁹) for the constant push, and one step of push, dt / t_exit, for
the disc that leaves.

{bases_blast}

## 6. Janssen: floor force against fill height

The box is filled as the window fills it: `AddParticle` drops each disc at (0, 40), each disc
a kind of its own so that nothing bonds or bursts. After each drop the pile settles until its
mean kinetic energy per disc stays below 10⁻³ m g r for 1 s. Then the force on the floor is
read from the floor wall's reaction, averaged over 1 s. The fill height is h = 2 × the mean
height of the centres above the floor line. Hydrostatic means the whole weight W on the floor.
Janssen in 2D gives F / W = (λ / h)(1 − e^(−h/λ)), with λ = width / (2 μ_w K); this is fitted
by least squares. The fitted length is λ = {janssen_lambda} (box width 40). Over the last five
fills, up to h = {janssen_full_height}, the floor carries {janssen_full_share} of the weight. Walls at their
Coulomb limit with K = 1/2 would give λ = 40. This model's walls hold far less, because wall
friction builds up only through the tangential spring, ks = 1000 per unit of slip, while one
disc weighs m g = {weight}. Only robust properties are checked: the first layer rests on the
floor alone, the full box rests below hydrostatic, and λ exceeds the Coulomb-wall value.

![Floor force against fill height](validation_janssen.png)

{bases_janssen}

## 7. Energy of a settling pile

Forty-eight discs in a loose staggered block are released at rest in the box, each a kind of
its own. Their total kinetic energy, ½ m v² + ½ I ω², is summed every step. After the pile
forms, the energy falls exponentially. It falls at about the rate of the least damped
contact, the floor's, whose oscillation energy decays as exp(−cn t / m).

![Kinetic energy of a settling pile](validation_energy.png)

{bases_energy}

## 8. The hand: grab and throw

A disc held with the mouse follows the cursor. Through free space it covers 0.4 of the
remaining way in each step, so a cursor that jumped from one corner of the empty box to the
other is reached, to within 0.1, after {hand_reach_diagonal} s, and one that jumped from the
top to the floor after {hand_reach_height} s. Near other discs it is pulled by a capped
spring instead.

A disc meeting a wall at speed v sinks v sqrt(m / kn) into it, ignoring the dashpot, and is
through once that reaches r: at r sqrt(kn / m) = {hand_wall_passing_speed}. A throw may
give a disc at most 0.95 of that as the speed it would have at the floor, v² + 2 g h, with h
its height above a disc resting on the floor: {hand_limit_floor} just above the floor,
{hand_limit_top} at the top. The rows try throws straight down, faster by 0.1 each, for the slowest
that ends outside the box: {hand_pass_floor} from just above the floor (the dashpot helps) and
{hand_pass_top} from the top.

{bases_hand}

## 9. The energy ledger

The scene's energy E is the sum of its discs' motion, spin and height over the floor line,
of the energy its contact springs hold (f² / 2k for each spring force f) and of its bonds'
stretch (docs/lab.md). The ledger adds up, step by step, what leaves it (the dashpots,
c v² dt; sliding at the Coulomb cap, f v dt; the springs of pairs that come apart; discs that
burst) and what enters it (blasts, F · v dt; the energy a contact's springs get in its first
step; the stretch of new bonds; the moment bonds give; drops; the hand). The window's scene
runs 60 s with its drops; E plus what was taken out less what was put in should stay at its
start. Its largest departure is {ledger_departure_share} of the largest E seen
({ledger_largest_energy}); over the minute {ledger_taken_out} was taken out and
{ledger_put_in} put in.

Two of the terms are Kornbel's own: a contact's springs start with the whole approach of the
step in which it began, energy no motion paid for ({ledger_springs_started} here), and a bond
turns its discs with the arm of the full radius while it pulls at an anchor 0.7 r from the
centre, which gives energy no stretch held ({ledger_bond_moments}). The rest of the departure
is the time step's: the ledger's terms are exact as the step shrinks, and the semi-implicit
Euler step of 0.005 s errs in the first order of the step, most where the glue's stiff
springs snap new bonds tight. The starting scene's departure over 10 s falls from
{ledger_coarse} to {ledger_fine} of its largest energy with a step 16 times finer.

![The ledger's balance](validation_ledger.png)

{bases_ledger}

## 10. The Janssen column experiment

The experiment `kornbel-run --scene janssen` runs: a column 20 wide and 200 tall with a
roof, filled from the top, a row every second at the soonest, with discs of radius 2 and 2.5
drawn at random, so that they neither stack in towers nor pack in a crystal. Its walls grip:
their tangential spring is 50000 per unit of slip, the stiffest the parameters allow (with the
box's 1000 a pressed disc slides far before a wall carries it, as section 6 shows). The
column is filled to 50, 100, ... discs, each run settling for 50 s after its last row; the
floor's load is its reaction averaged over the last frame's steps. Filled to h =
{janssen-column_full_height}, the floor carries {janssen-column_full_share} of the weight,
and the last 50 discs add almost nothing to its load: it saturates, as Janssen (1895)
found for silos. The fit of F = ρ g W λ (1 − e^(−h/λ)) gives λ = {janssen-column_lambda}
(column width 20).

![The Janssen column's floor load](validation_janssen_column.png)

{bases_janssen-column}

## 11. The heap experiment

The experiment `kornbel-run --scene heap` runs: discs of radius 2 and 2.5, drawn at random,
poured one at a time a second apart onto a floor 400 wide, each from 8 above the heap's top
and a little to either side of the middle. Once the last has settled for 50 s, the surface
is read as the top of the highest disc over each column two radii wide, and each side's
slope is fitted by least squares between a fifth and four fifths of the heap's height. A
heap of 300 discs stands {heap_height_300} high and one of 400 stands {heap_height_400}; their
sides' mean angle is checked. Round discs with no resistance to rolling pile low, far below
their sliding friction's angle (atan 10 = 84°): a disc resting in the pocket of two touching
ones rolls out once the surface under it tilts past 30°, and the first discs poured roll
away over the floor in a single layer. Spheres behave alike: Zhou et al. (2002) found that
they pile steeply only with friction against rolling.

{bases_heap}

## 12. The rotating drum experiment

The experiment `kornbel-run --scene drum` runs: a ring of 60 segments of radius 40 turning
counterclockwise, some two fifths full of 150 discs of radius 2 and 2.5, at a Froude number
Fr = ω² R / g set with `--set froude=VALUE`. Its rim grips as the Janssen column's walls do
(tangential spring 50000). After 100 s, three figures tell the regimes apart: the angle of
the bed's surface (fitted over the middle half of its top), the share of discs touching
nothing, and the share moving as the drum's point where they are. At Fr = 0.003 the bed
rolls with no disc in the air and its surface at {drum_rolling_angle}°, near the heap's
angle of section 11. At Fr = 1 a share of {drum_cataracting_airborne} of the discs is in
the air, thrown off the bed's top. At Fr = 3 a share of {drum_centrifuging_turning} turns
with the drum as a ring. Mellmann (2001) gives rolling below Fr of about 0.01,
cataracting from about 0.1 to 1 and centrifuging above 1. Here the inner layers of the ring
still slip at Fr = 2 (`kornbel-run --scene drum --set froude=2 --frames 2000 --figures`
shows about half the discs turning with the drum), so the ring forms somewhat above 1: discs
that roll on each other with no resistance hold to a turning ring less well than grains do.

{bases_drum}
"""


if __name__ == "__main__":
    main()
