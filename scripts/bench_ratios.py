#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Our benchmarks against the reference kernels, measured side by side by scripts/bench.sh.

  bench_ratios.py DIR

DIR holds, for each round N, ours.N.json and yard.N.json (Google Benchmark JSON, the two programs
run one after the other, the order swapped every round): each pair's ratio is taken within its
round and the median of those ratios is printed with their range. For the pairs counted with
callgrind, DIR holds cg.ours.NAME.out and cg.yard.NAME.out (one benchmark a run): the ratio of
the instructions one call of our function and of the kernel's functions take.
"""
import glob
import json
import os
import re
import statistics
import sys

# ours, reference kernel, how many reference runs make one of ours, target ratio (None: shown only)
PAIRS = [
    ("BM_Present_960x720", "G_Present_960x720", 1, 1.5),
    ("BM_Present_1280x960", "G_Present_1280x960", 1, 1.5),
    ("BM_Present_1920x1080", "G_Present_1920x1080", 1, 1.3),
    ("BM_Present_1280x960", "F_Scale_1280x960", 1, 1.5),
    ("BM_Present_320x200", "C_PaletteExpand_withLutBuild", 1, 1.5),
    ("BM_DrawView", "B_IdealDrawView", 1, 1.5),
    ("BM_PutImageTileCopy", "B_IdealDrawView", 1 / 240, None),
    ("BM_BattleTransition", "D_BattleWipe", 1, 1.5),
    ("BM_FadeFrame", "E_FadeFrame_nearbyint", 1, 2.0),
    ("BM_FadeFrame", "E_FadeFrame_cvtsd2si", 1, None),
]

# Instruction counts: name, our benchmark and the function one call of which is counted, the
# reference benchmark and its kernel's functions, target ratio.
IR_PAIRS = [
    ("conversion 320 x 200", "BM_Present_320x200", ["tileeng::PictureScaler::Scale"],
     "C_PaletteExpand_withLutBuild", ["lim::build_lut", "lim::palette_expand"], 1.3),
    ("present 960 x 720", "BM_Present_960x720", ["tileeng::PictureScaler::Scale"],
     "G_Present_960x720", ["lim::present_fused<960, 720>"], None),
    ("present 1280 x 960", "BM_Present_1280x960", ["tileeng::PictureScaler::Scale"],
     "G_Present_1280x960", ["lim::present_fused<1280, 960>"], None),
    ("present 1920 x 1080", "BM_Present_1920x1080", ["tileeng::PictureScaler::Scale"],
     "G_Present_1920x1080", ["lim::present_fused_wide<1920, 1080, 1440>"], 1.3),
    ("DrawView", "BM_DrawView", ["tileeng::Game::DrawView"], "B_IdealDrawView", ["lim::draw_view"], None),
    ("battle wipe, every line", "BM_BattleTransition", ["tileeng::DrawEveryWipeLine"],
     "D_BattleWipe", ["lim::battle_wipe"], 1.15),
    ("fade frame", "BM_FadeFrame", ["tileeng::WriteFadeFrame"], "E_FadeFrame_nearbyint", ["lim::fade_frame"], None),
]


def real_times(path):
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    return {r["run_name"]: r["real_time"] * scale[r["time_unit"]] for r in runs
            if r.get("run_type", "iteration") == "iteration"}


def verdict(ratio, target):
    return "" if target is None else f"<= {target}x " + ("met" if ratio <= target else "MISSED")


def names_function(name, function):
    """Whether callgrind's `name` is `function` itself (its parameters or template follow)."""
    at = name.find(function)
    return at >= 0 and name[at + len(function):at + len(function) + 1] == "("


def per_call_ir(path, functions):
    """Instructions one call of `functions` takes, with everything they call: the inclusive cost
    of every call to them, summed over their callers, divided by the number of calls."""
    names, cost, calls = {}, {}, {}
    callee, pending = None, None
    ref = re.compile(r"^c?fn=\((\d+)\)(?: (.*))?$")
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith(("fn=", "cfn=")):
                m = ref.match(line)
                if m and m.group(2):
                    names[m.group(1)] = m.group(2)
                if line.startswith("cfn=") and m:
                    callee = names.get(m.group(1), "")
                continue
            if line.startswith("calls="):
                pending = int(line.split()[0][len("calls="):])
                continue
            if pending is not None:
                for function in functions:
                    if callee and names_function(callee, function):
                        calls[function] = calls.get(function, 0) + pending
                        cost[function] = cost.get(function, 0) + int(line.split()[1])
                pending = None
    if any(calls.get(function, 0) == 0 for function in functions):
        return None
    return sum(cost[function] / calls[function] for function in functions)


def main(argv):
    folder = argv[1]
    rounds = sorted(int(re.search(r"ours\.(\d+)\.json$", p).group(1))
                    for p in glob.glob(os.path.join(folder, "ours.*.json")))
    ratios = {(a, b): [] for a, b, _, _ in PAIRS}
    for n in rounds:
        ours = real_times(os.path.join(folder, f"ours.{n}.json"))
        yard = real_times(os.path.join(folder, f"yard.{n}.json"))
        for a, b, share, _ in PAIRS:
            if a in ours and b in yard:
                ratios[(a, b)].append(ours[a] / (yard[b] * share))
    print(f"times: {len(rounds)} rounds, ours and the reference alternately; the median of the rounds' ratios")
    print(f"{'ours':22} {'reference kernel':30} {'ratio':>7} {'range':>13}  target")
    for a, b, _, target in PAIRS:
        r = ratios[(a, b)]
        if not r:
            continue
        median = statistics.median(r)
        print(f"{a:22} {b:30} {median:6.2f}x {min(r):5.2f}-{max(r):.2f}x  {verdict(median, target)}")

    shown = False
    for name, ours_bench, ours_functions, yard_bench, yard_functions, target in IR_PAIRS:
        ours_file = os.path.join(folder, f"cg.ours.{ours_bench}.out")
        yard_file = os.path.join(folder, f"cg.yard.{yard_bench}.out")
        if not (os.path.exists(ours_file) and os.path.exists(yard_file)):
            continue
        ours, yard = per_call_ir(ours_file, ours_functions), per_call_ir(yard_file, yard_functions)
        if ours is None or yard is None:
            print(f"{name}: a counted function was never called", file=sys.stderr)
            continue
        if not shown:
            print("\ninstructions of one call (callgrind)")
            shown = True
        ratio = ours / yard
        print(f"{name:24} {ours:12,.0f} Ir  {yard_bench:30} {yard:12,.0f} Ir {ratio:6.3f}x  {verdict(ratio, target)}")
        if ours_bench == "BM_Present_320x200":
            print(f"{'':24} {ours / 64000:.2f} Ir a pixel, the reference {yard / 64000:.2f}")


if __name__ == "__main__":
    main(sys.argv)
