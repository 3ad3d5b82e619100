#!/usr/bin/python3
"""Draws flatgdi's throughput as a ratio to its peers from the benchmark's JSON.

Usage: plot.py raster_bench.json chart.png [table.md]

One bar per workload: flatgdi against the fastest peer library (pixman, SDL2,
Allegro 4), or against the plain 256-entry loop for the exact conversions to
8 bits (the peers map those approximately), with the ratio to memset or
memcpy, the physical limit, as a dot where the workload has one.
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


def main():
    source, chart = sys.argv[1], sys.argv[2]
    table = rates(source)
    if len(sys.argv) > 3:
        write_table(table, sys.argv[3])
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
