#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Our benchmarks against the reference kernels of the same session: the median times from the
two Google Benchmark JSON files, and the battle wipe's instruction counts from callgrind.

  bench_ratios.py OURS.json YARDSTICK.json [OUR_WIPE.callgrind YARDSTICK_WIPE.callgrind]
"""
import json
import sys

# ours, reference kernel, how many reference runs make one of ours, target ratio (None: shown only)
PAIRS = [
    ("BM_Present_960x720", "G_Present_960x720", 1, 1.5),
    ("BM_Present_1280x960", "G_Present_1280x960", 1, 1.5),
    ("BM_Present_1280x960", "F_Scale_1280x960", 1, 1.5),
    ("BM_Present_320x200", "C_PaletteExpand_withLutBuild", 1, 1.5),
    ("BM_DrawView", "B_IdealDrawView", 1, 1.5),
    ("BM_PutImageTileCopy", "B_IdealDrawView", 1 / 240, None),
    ("BM_BattleTransition", "D_BattleWipe", 1, 1.5),
    ("BM_FadeFrame", "E_FadeFrame_nearbyint", 1, 2.0),
    ("BM_FadeFrame", "E_FadeFrame_cvtsd2si", 1, None),
]
WIPE_IR_TARGET = 1.15


def medians(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    return {r["run_name"]: r["real_time"] * scale[r["time_unit"]]
            for r in runs if r.get("aggregate_name") == "median"}


def verdict(ratio, target):
    return "" if target is None else f"<= {target}x " + ("met" if ratio <= target else "MISSED")


def total_ir(path):
    """The instructions a callgrind run collected (its `totals:` or `summary:` line)."""
    with open(path) as f:
        for line in f:
            if line.startswith(("totals:", "summary:")):
                return int(line.split()[1])
    raise ValueError(f"{path}: no totals line")


def main(argv):
    ours, yard = medians(argv[1]), medians(argv[2])
    print(f"{'ours':22} {'median':>12}  {'reference kernel':30} {'median':>12} {'ratio':>7}  target")
    for a, b, share, target in PAIRS:
        if a not in ours or b not in yard:
            continue
        ratio = ours[a] / (yard[b] * share)
        print(f"{a:22} {ours[a]:10.0f}ns  {b:30} {yard[b] * share:10.0f}ns {ratio:6.2f}x  {verdict(ratio, target)}")
    if len(argv) == 5:
        wipe, reference = total_ir(argv[3]), total_ir(argv[4])
        ratio = wipe / reference
        print(f"battle wipe, instructions: {wipe:,} Ir, D_BattleWipe {reference:,} Ir: {ratio:.3f}x  "
              f"{verdict(ratio, WIPE_IR_TARGET)}")


if __name__ == "__main__":
    main(sys.argv)
