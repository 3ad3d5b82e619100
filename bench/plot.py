#!/usr/bin/python3
"""Draws flatgdi's throughput as a ratio to its peers from the benchmark's JSON.

Usage: plot.py raster_bench.json chart.png [table.md [scaling.md]]

One bar per workload: flatgdi against the fastest peer library (pixman, SDL2,
Allegro 4), or against the plain 256-entry loop for the exact conversions to
8 bits (the peers map those approximately), with the ratio to memset or
memcpy, the physical limit, as a dot where the workload has one. The
optional tables give every workload's ratios, and how the `scale_` workloads'
costs grow from the smallest rectangle to the largest.
"""
import collections
import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

LIMITS = ("memset", "memcpy", "plain_loop")


def rates(path):
    with open(path) as f:
        data = json.load(f)
    table = collections.defaultdict(dict)
    for run in data["benchmarks"]:
        if run.get("error_occurred") or "items_per_second" not in run:
            continue
        # With repetitions, the median stands for the workload.
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        workload, _, impl = run["run_name"].rpartition("/")
        table[workload][impl] = run["items_per_second"]
    return table


PEERS = ("memset", "memcpy", "plain_loop", "pixman", "pixman_blt", "sdl2", "allegro4")


def write_table(table, path):
    """The ratios as a Markdown table: one row per workload, one column per peer."""
    lines = ["| workload | flatgdi Gpixel/s | " + " | ".join(PEERS) + " |",
             "|---|---:|" + "---:|" * len(PEERS)]
    for workload in sorted(table):
        impls = table[workload]
        own = impls.get("flatgdi")
        if own is None:
            continue
        cells = [f"{own / impls[p]:.2f}x" if p in impls else "" for p in PEERS]
        lines.append(f"| {workload} | {own / 1e9:.3f} | " + " | ".join(cells) + " |")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def times(path):
    """Seconds per call of every workload's median and best repetition."""
    with open(path) as f:
        data = json.load(f)
    table = collections.defaultdict(dict)
    units = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    for run in data["benchmarks"]:
        if run.get("run_type") != "aggregate" or run.get("aggregate_name") not in ("median", "min"):
            continue
        workload, _, impl = run["run_name"].rpartition("/")
        table[workload][(impl, run["aggregate_name"])] = run["cpu_time"] * units[run["time_unit"]]
    return table


def format_time(seconds):
    if seconds < 1e-6:
        return f"{seconds * 1e9:.0f} ns"
    if seconds < 1e-4:
        return f"{seconds * 1e6:.2f} us"
    return f"{seconds * 1e3:.2f} ms"


def write_scaling(table, path):
    """One row of time per call and one of ratios per peer for each scaled
    workload, one column per rectangle side (median, best in brackets)."""
    shapes = collections.defaultdict(dict)
    for workload in table:
        if not workload.startswith("scale_"):
            continue
        name, _, shape = workload[len("scale_"):].rpartition("_")
        width, _, height = shape.partition("x")
        shapes[name][(int(width), int(height))] = table[workload]
    lines = []
    for name in sorted(shapes):
        sizes = sorted(shapes[name])
        lines += ["| " + name + " | " + " | ".join(f"{w}x{h}" for w, h in sizes) + " |",
                  "|---|" + "---:|" * len(sizes)]
        runs = [shapes[name][s] for s in sizes]
        lines.append("| time per call | " +
                     " | ".join(format_time(r[("flatgdi", "median")]) for r in runs) + " |")
        peers = sorted({impl for r in runs for impl, _ in r if impl != "flatgdi"},
                       key=lambda p: PEERS.index(p) if p in PEERS else len(PEERS))
        for peer in peers:
            cells = []
            for r in runs:
                if (peer, "median") not in r:
                    cells.append("")
                    continue
                median = r[(peer, "median")] / r[("flatgdi", "median")]
                best = r[(peer, "min")] / r[("flatgdi", "min")]
                cells.append(f"{median:.2f} ({best:.2f})")
            lines.append(f"| / {peer} | " + " | ".join(cells) + " |")
        lines.append("")
    with open(path, "w") as f:
        f.write("\n".join(lines))


def main():
    source, chart = sys.argv[1], sys.argv[2]
    table = rates(source)
    if len(sys.argv) > 3:
        write_table(table, sys.argv[3])
    if len(sys.argv) > 4:
        write_scaling(times(source), sys.argv[4])
    rows = []
    for workload in sorted(table):
        impls = table[workload]
        own = impls.get("flatgdi")
        peers = {k: v for k, v in impls.items() if k != "flatgdi" and k not in LIMITS}
        if own is None or not peers:
            continue
        if "plain_loop" in impls:
            # The peers map to 8 bits approximately; the exact reference is
            # the plain loop.
            peers = {"plain_loop": impls["plain_loop"]}
        best_name, best = max(peers.items(), key=lambda kv: kv[1])
        limit = next((impls[k] for k in LIMITS if k in impls), None)
        rows.append((workload, own / best, best_name, own / limit if limit else None))

    height = max(4.0, 0.24 * len(rows) + 1.5)
    fig, ax = plt.subplots(figsize=(10, height))
    names = [r[0] for r in rows]
    ratios = [r[1] for r in rows]
    colours = ["#3a7d44" if r >= 1.0 else "#b23a48" for r in ratios]
    positions = range(len(rows))
    ax.barh(positions, ratios, color=colours, height=0.7, label="vs fastest peer library")
    limit_pos = [i for i, r in enumerate(rows) if r[3] is not None]
    ax.scatter([rows[i][3] for i in limit_pos], limit_pos, color="black", s=14, zorder=3,
               label="vs memset / memcpy / plain loop")
    for i, r in enumerate(rows):
        ax.text(r[1], i, f" {r[1]:.2f}x {r[2]}", va="center", fontsize=6)
    ax.axvline(1.0, color="grey", linewidth=0.8)
    ax.set_xscale("log")
    ax.set_yticks(list(positions))
    ax.set_yticklabels(names, fontsize=6)
    ax.invert_yaxis()
    ax.set_xlabel("flatgdi throughput / peer throughput (log scale; above 1 is faster)")
    ax.set_title("flatgdi raster operations against their peers")
    ax.legend(loc="lower right", fontsize=7)
    fig.tight_layout()
    fig.savefig(chart, dpi=130)


if __name__ == "__main__":
    main()
