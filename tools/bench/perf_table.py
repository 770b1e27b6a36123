#!/usr/bin/env python3
"""Writes docs/performance.md from the Google Benchmark JSON files scripts/bench made.

usage: perf_table.py OUT.md MACHINE.txt RESULT.json...
Each row is a figure and its ratio: to its peer (Mono, bare Box2D, minute 1) or to the 16.7 ms a
60 fps frame may take. A row whose benchmark is missing or failed says so instead of a figure.
"""
import json
import sys

FRAME_US = 1e6 / 60


def load(paths):
    runs = {}
    for path in paths:
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                # Repeated rows count by their median; single rows as they are.
                if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                    continue
                name = b["run_name"] if b.get("run_type") == "aggregate" else b["name"]
                runs[name] = b
    return runs


def us(b):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
    return b["real_time"] * scale


def fmt_time(v):
    if v >= 1000:
        return f"{v / 1000:.2f} ms"
    return f"{v:.1f} µs"


def find(runs, prefix):
    for name, b in runs.items():
        if name.startswith(prefix):
            return b
    return None


def main():
    out, machine_file, *results = sys.argv[1:]
    runs = load(results)
    with open(machine_file) as f:
        machine = f.read().strip()
    rows = []
    missing = []

    def row(what, prefix, ratio_of, note=""):
        b = find(runs, prefix)
        if b is None or b.get("error_occurred"):
            why = b.get("error_message", "failed") if b else "not run"
            rows.append(f"| {what} | — | — | {why} |")
            missing.append(what)
            return None
        figure, ratio = ratio_of(b)
        rows.append(f"| {what} | {figure} | {ratio} | {note} |")
        return b

    def of_frame(b):
        return fmt_time(us(b)), f"{us(b) / FRAME_US:.3f} of the frame"

    frames = {}
    for minute in (1, 60):
        for drawing in (0, 1):
            name = f"BM_PlayedRunFrame/minute:{minute}/drawing:{drawing}/"
            what = f"run frame, minute {minute}, {'with' if drawing else 'without'} drawing"
            b = row(what, name, of_frame,
                    "an hour of play: runs, deaths, restarts" if minute == 60 and drawing == 0
                    else "")
            if b:
                frames[(minute, drawing)] = b
    for drawing in (0, 1):
        if (1, drawing) in frames and (60, drawing) in frames:
            r = us(frames[(60, drawing)]) / us(frames[(1, drawing)])
            rows.append(f"| run frame, minute 60 over minute 1, "
                        f"{'with' if drawing else 'without'} drawing | | {r:.2f} | |")
    looks = ["the glow of play", "menu: glow and television filter", "switch: heavy static",
             "dead"]
    for i, look in enumerate(looks):
        row(f"drawn run frame with the image effects on ({look})",
            f"BM_RunFrameLook/look:{i}/", of_frame, "20 s into a run")
    row("start-up to the first scene's first frame", "BM_StartUpToFirstFrame/to_run:0", of_frame,
        "runtime, services, first scene, one frame")
    row("start-up to a run's first frame", "BM_StartUpToFirstFrame/to_run:1", of_frame,
        "as `--scene Endless_1`")
    p1 = find(runs, "BM_PlayedRunFrame/minute:1/drawing:1/")
    p60 = find(runs, "BM_PlayedRunFrame/minute:60/drawing:1/")
    if p1 and p60 and "peak_rss_mb" in p60:
        rows.append(f"| peak resident memory over an hour of play | {p60['peak_rss_mb']:.1f} MB | "
                    f"{p60['peak_rss_mb'] / p1['peak_rss_mb']:.2f} of the peak at minute 1 | "
                    f"minute 1: {p1['peak_rss_mb']:.1f} MB |")
    else:
        rows.append("| peak resident memory over an hour of play | — | — | not run |")
        missing.append("peak memory")
    row("save: record to the file", "BM_Save", of_frame, "with the file's syncs")
    row("load: file to the game state", "BM_Load", of_frame, "")
    row("save and load round trip in memory, against Mono", "BM_FullSaveRoundTripBesideMono",
        lambda b: (f"{fmt_time(us(b))} (Mono {fmt_time(b['mono_us'])})",
                   f"Mono takes {b['mono_over_ours']:.1f}× as long"),
        "BinaryFormatter, bench/SaveRoundTrip.cs")
    row("physics step of a runner scene, against bare Box2D", "BM_PhysicsStep_LayerOverRaw",
        lambda b: (f"{fmt_time(b['layer_us'])} (Box2D {fmt_time(b['raw_us'])})",
                   f"{b['ratio']:.2f}× bare Box2D; {b['layer_us'] / FRAME_US:.3f} of the frame"),
        "30 platforms, 20 walkers, 50 triggers, 10 casts")

    with open(out, "w") as f:
        f.write("# Performance\n\n")
        f.write("Written by `scripts/bench` from the Google Benchmark programs under bench/ "
                "(the optimised build); do not edit by hand. Each figure is the median of its "
                "repetitions where it has them, with its ratio to its peer or to the 16.7 ms a "
                "60 fps frame may take.\n\n")
        f.write(machine + "\n\n")
        f.write("| what | figure | ratio | notes |\n|---|---|---|---|\n")
        f.write("\n".join(rows) + "\n\n")
        f.write("A played frame is timed only while a run is in play (the hero alive, not "
                "paused); the soak's seeded player plays the hour, and the frames between runs "
                "(dead menu, restarts) are played untimed. The image effects are on only where "
                "the device is rated for them (README, \"Files and settings\"); the rows with "
                "the effects on force them. The hour's frame-cost and memory curve per minute "
                "is `scripts/soak`'s (tools/soak/README.md).\n")
    if missing:
        print("bench: no figure for: " + ", ".join(missing), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
