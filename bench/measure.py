#!/usr/bin/python3
# Runs the whole benchmark on the X display it is given and prints the figures table.
"""Start-up (from outside, interleaved with the floors), click latency, memory, decoding and,
optionally, callgrind instruction counts; every figure beside its floor and its goal.

    measure.py --build DIR [--runs N] [--quizzes N] [--floor-clicks N] [--no-callgrind]
               [--markdown FILE] [--smoke]

It expects DISPLAY to name a running X server (bench/xsession.sh starts one). With --smoke it
makes one start-up run of each program and a few clicks, prints what it measured, and fails
only when something did not run or a picture was decoded twice or before it was drawn.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

KIB_PER_MIB = 1024
PICTURES_MIB = 12 * 400 * 300 * 4 / (1024 * 1024)  # twelve decoded 400x300 pictures, 4 bytes a pixel


def parse_figures(text):
    """The key=value pairs of every line, later keys winning."""
    figures = {}
    for line in text.splitlines():
        for word in line.split():
            if "=" in word:
                key, value = word.split("=", 1)
                try:
                    figures[key] = float(value)
                except ValueError:
                    figures[key] = value
    return figures


def run(command, timeout=600, env=None):
    result = subprocess.run(command, capture_output=True, text=True, timeout=timeout, env=env)
    return result.returncode, result.stdout, result.stderr


class Failure(Exception):
    pass


def probe_once(build, program, timeout=30, wrapper=None):
    path, window_class = program["path"], program["class"]
    command = [os.path.join(build, "bench", "probe"), "--class", window_class, "--timeout", str(timeout), "--"]
    command += (wrapper or []) + [path]
    rc, out, err = run(command, timeout=timeout + 30, env=dict(os.environ, **program.get("env", {})))
    if rc != 0:
        raise Failure(f"probe of {program['name']} failed ({rc}): {err.strip()}")
    return parse_figures(out)


def startup(build, programs, runs, pause):
    """Interleaved A B C A B C ..., after one warm-up round that is not counted."""
    samples = {p["name"]: [] for p in programs}
    for round_index in range(runs + 1):
        for program in programs:
            figures = probe_once(build, program)
            if round_index > 0:
                samples[program["name"]].append(figures)
            time.sleep(pause)
    return samples


def callgrind_total(path):
    with open(path) as f:
        for line in f:
            if line.startswith("totals:") or line.startswith("summary:"):
                return int(line.split()[1])
    raise Failure(f"no instruction total in {path}")


def spread(values):
    return min(values), statistics.median(values), max(values)


def fmt(value, digits=1):
    return "—" if value is None else f"{value:.{digits}f}"


def under_window_manager(build, wm, programs, runs, out):
    """Start-up of the quiz against the Qt floor, and how long showing the quiz's window keeps its
    UI thread busy, under one window manager, interleaved run by run."""
    samples = {p["name"]: [] for p in programs}
    shows = []
    for round_index in range(runs + 1):
        for program in programs:
            figures = probe_once(build, program)
            if round_index > 0:
                samples[program["name"]].append(figures["paint_ms"])
            time.sleep(0.3)
        rc, text, err = run([os.path.join(build, "bench", "bench_show")], timeout=60)
        if rc != 0:
            raise Failure("bench_show failed: " + err.strip())
        if round_index > 0:
            shows.append(parse_figures(text))
    quiz, floor = (statistics.median(samples[p["name"]]) for p in programs)
    busy = [s["longest_busy_ms"] for s in shows]
    call = [s["show_call_ms"] for s in shows]
    to_paint = [s["show_to_paint_ms"] for s in shows]
    out(f"| {wm} | {runs} | {fmt(quiz)} | {fmt(floor)} | {quiz / floor:.3f} | "
        f"{fmt(statistics.median(busy), 2)} / {fmt(max(busy), 2)} | {fmt(statistics.median(call), 2)} / "
        f"{fmt(max(call), 2)} | {fmt(statistics.median(to_paint), 1)} |")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--runs", type=int, default=31)
    parser.add_argument("--quizzes", type=int, default=12)
    parser.add_argument("--floor-clicks", type=int, default=468)
    parser.add_argument("--no-callgrind", action="store_true")
    parser.add_argument("--markdown")
    parser.add_argument("--smoke", action="store_true")
    parser.add_argument("--wm", help="only start-up against the Qt floor and the show's busy time, "
                                     "under the window manager the session runs (its name, for the table)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    if args.smoke:
        args.runs, args.quizzes, args.floor_clicks, args.no_callgrind = 1, 1, 10, True

    # The program and the Qt floor also on a screen scaled by 2, where the program draws its
    # pictures at twice the size and the floor enlarges its one picture.
    at2 = {"QT_SCALE_FACTOR": "2"}
    programs = [
        {"name": "deroquiz", "path": os.path.join(build, "app", "deroquiz"), "class": "deroquiz"},
        {"name": "Qt floor", "path": os.path.join(build, "bench", "qtfloor"), "class": "qtfloor"},
        {"name": "Xlib floor", "path": os.path.join(build, "bench", "xlibfloor"), "class": "xlibfloor"},
        {"name": "deroquiz at 2", "path": os.path.join(build, "app", "deroquiz"), "class": "deroquiz", "env": at2},
        {"name": "Qt floor at 2", "path": os.path.join(build, "bench", "qtfloor"), "class": "qtfloor", "env": at2},
    ]
    problems = []
    lines = []

    def out(text=""):
        lines.append(text)
        print(text, flush=True)

    if args.wm:
        return under_window_manager(build, args.wm, programs[:2], args.runs, out)

    # 1. Start-up, from outside.
    samples = startup(build, programs, args.runs, pause=0.1 if args.smoke else 0.3)

    # 2. Clicks, memory and decoding, in process.
    rc, quiz_out, quiz_err = run([os.path.join(build, "bench", "bench_quiz"), "--quizzes", str(args.quizzes)])
    quiz = parse_figures(quiz_out)
    if rc != 0 or "quiz_answer_median_ms" not in quiz:
        problems.append("bench_quiz failed: " + (quiz_err.strip() or "exit code %d" % rc))
    for line in quiz_out.splitlines():
        if line.startswith("problem:"):
            problems.append(line)
    rc, pair_out, pair_err = run([os.path.join(build, "bench", "bench_quiz"), "--quizzes", str(args.quizzes),
                                  "--interleave-floor"])
    pair = parse_figures(pair_out)
    if rc != 0 or "interleaved_floor_swap_median_ms" not in pair:
        problems.append("bench_quiz --interleave-floor failed: " + (pair_err.strip() or "exit code %d" % rc))
    rc, floor_out, floor_err = run(
        [os.path.join(build, "bench", "qtfloor_clicks"), "--clicks", str(args.floor_clicks)])
    floor = parse_figures(floor_out)
    if rc != 0 or "floor_swap_median_ms" not in floor:
        problems.append("qtfloor_clicks failed: " + (floor_err.strip() or "exit code %d" % rc))

    # 3. Instructions, which unlike times repeat from run to run.
    instructions = {}
    if not args.no_callgrind:
        with tempfile.TemporaryDirectory() as scratch:
            for program in programs:
                out_file = os.path.join(scratch, "startup." + program["class"])
                probe_once(build, program, timeout=180,
                           wrapper=["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out_file])
                instructions["startup " + program["name"]] = callgrind_total(out_file)
            cg = ["valgrind", "--tool=callgrind", "--collect-atstart=no"]
            out_file = os.path.join(scratch, "clicks.quiz")
            rc, text, err = run(cg + ["--callgrind-out-file=" + out_file, os.path.join(build, "bench", "bench_quiz"),
                                      "--quizzes", "1", "--warm-quizzes", "2"], timeout=900)
            counted = parse_figures(text).get("quiz_answer_repeat_count", 0) + parse_figures(text).get(
                "quiz_answer_first_count", 0)
            if rc == 0 and counted:
                instructions["click deroquiz"] = callgrind_total(out_file) / counted
            out_file = os.path.join(scratch, "clicks.floor")
            rc, text, err = run(cg + ["--callgrind-out-file=" + out_file,
                                      os.path.join(build, "bench", "qtfloor_clicks"), "--clicks", "40",
                                      "--warm-clicks", "4"], timeout=900)
            if rc == 0:
                instructions["click Qt floor"] = callgrind_total(out_file) / 40

    # The table.
    runs = len(samples["deroquiz"])
    rc, wm_check, _ = run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"])
    under = "under openbox" if "window id" in wm_check else "with no window manager"
    out(f"Start-up: exec to the first painted frame, measured from outside (probe: XDamage + pixels), "
        f"Xvfb 1920x1080x24 {under}; {runs} runs each, interleaved, after one warm-up round")
    out()
    out("| program | paint min ms | paint median ms | paint max ms | window created (median) ms | "
        "mapped (median) ms | VmHWM at first paint (median) MiB |")
    out("| --- | ---: | ---: | ---: | ---: | ---: | ---: |")
    medians = {}
    hwm_first = {}
    for program in programs:
        name = program["name"]
        paint = [s["paint_ms"] for s in samples[name]]
        lo, mid, hi = spread(paint)
        medians[name] = mid
        hwm_first[name] = statistics.median(s["hwm_kib"] for s in samples[name]) / KIB_PER_MIB
        out(f"| {name} | {fmt(lo)} | {fmt(mid)} | {fmt(hi)} | "
            f"{fmt(statistics.median(s['created_ms'] for s in samples[name]))} | "
            f"{fmt(statistics.median(s['mapped_ms'] for s in samples[name]))} | {fmt(hwm_first[name], 2)} |")
    out()

    platform = quiz.get("platform", "?")
    out(f"Click latency, in process on Xvfb ({platform}): the release of an answer click, delivered through "
        f"Qt's input path, to the next question painted (the newly shown picture and the labels repainted, "
        f"the frame flushed, and an X round trip done). Interleaved: the floor's window in the same process, "
        f"one floor swap after every answer, so that both meet the same load of the machine")
    out()
    out("| what | clicks | median ms | p99 ms | max ms |")
    out("| --- | ---: | ---: | ---: | ---: |")
    stat_row_pending = [("interleaved: deroquiz, answers 1-39", pair, "quiz_answer"),
                        ("interleaved: Qt floor, swap one picture, set four label texts", pair,
                         "interleaved_floor_swap")]

    def stat_row(label, figures, prefix):
        if prefix + "_count" in figures:
            out(f"| {label} | {int(figures[prefix + '_count'])} | {fmt(figures[prefix + '_median_ms'], 3)} | "
                f"{fmt(figures[prefix + '_p99_ms'], 3)} | {fmt(figures[prefix + '_max_ms'], 3)} |")

    for label, figures, prefix in stat_row_pending:
        stat_row(label, figures, prefix)
    if "pair_ratio_median" in pair:
        out(f"| interleaved: median of (answer ÷ the floor swap right after it) | "
            f"{int(pair.get('quiz_answer_count', 0))} | {pair['pair_ratio_median']:.3f} × | | |")
    stat_row(f"deroquiz alone, answers 1-39 of {int(quiz.get('quizzes', 0))} quizzes", quiz, "quiz_answer")
    stat_row("  of which a picture's first showing (decodes it)", quiz, "quiz_answer_first")
    stat_row("  of which a picture shown before", quiz, "quiz_answer_repeat")
    stat_row("deroquiz, answer 40 (to the result screen)", quiz, "quiz_last_answer")
    stat_row("Qt floor alone: swap one picture, set four label texts", floor, "floor_swap")
    out()

    out("Peak resident memory (VmHWM), MiB")
    out()
    out("| program | at first paint (probe, outside) | at first paint (in process) | after the run (in process) |")
    out("| --- | ---: | ---: | ---: |")
    quiz_first = quiz.get("hwm_first_paint_kib", 0) / KIB_PER_MIB
    quiz_end = quiz.get("hwm_end_kib", 0) / KIB_PER_MIB
    floor_first = floor.get("hwm_first_paint_kib", 0) / KIB_PER_MIB
    floor_end = floor.get("hwm_end_kib", 0) / KIB_PER_MIB
    out(f"| deroquiz ({int(quiz.get('quizzes', 0))} full quizzes) | {fmt(hwm_first['deroquiz'], 2)} | "
        f"{fmt(quiz_first, 2)} | {fmt(quiz_end, 2)} |")
    out(f"| Qt floor ({int(floor.get('floor_swap_count', 0))} swaps) | {fmt(hwm_first['Qt floor'], 2)} | "
        f"{fmt(floor_first, 2)} | {fmt(floor_end, 2)} |")
    out(f"| Xlib floor | {fmt(hwm_first['Xlib floor'], 2)} | — | — |")
    out(f"| deroquiz at 2 | {fmt(hwm_first['deroquiz at 2'], 2)} | — | — |")
    out(f"| Qt floor at 2 | {fmt(hwm_first['Qt floor at 2'], 2)} | — | — |")
    out()

    out("Decoding one picture (fon.jpg) from a fresh picture object, in process, 21 times each")
    out()
    out("| picture | median ms | min ms | max ms |")
    out("| --- | ---: | ---: | ---: |")
    for size in ("400x300", "800x600"):
        prefix = "decode_" + size
        if prefix + "_median_ms" in quiz:
            out(f"| {size} | {fmt(quiz[prefix + '_median_ms'], 3)} | {fmt(quiz[prefix + '_min_ms'], 3)} | "
                f"{fmt(quiz[prefix + '_max_ms'], 3)} |")
    out()

    # What the pictures at twice the size add to the binary: their bytes, stored as they are.
    pictures = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets", "pictures")
    fine_bytes = sum(os.path.getsize(os.path.join(pictures, f)) for f in os.listdir(pictures) if "@2x." in f)
    stored_bytes = sum(os.path.getsize(os.path.join(pictures, f)) for f in os.listdir(pictures) if "@" not in f)
    binary = os.path.getsize(programs[0]["path"])
    out(f"Binary: {binary / 1024:.1f} KiB as built; the pictures in it: {stored_bytes / 1024:.1f} KiB as stored "
        f"and {fine_bytes / 1024:.1f} KiB at twice the size")
    out()

    out(f"Decoding: {int(quiz.get('decodes_at_first_paint', -1))} decode(s) at the first paint, "
        f"{int(quiz.get('decodes', -1))} decodes for {int(quiz.get('decoded_pictures', -1))} pictures over the run; "
        f"{int(quiz.get('problems', -1))} problem(s) (a second decode, or a decode before the first drawing)")
    out()

    if instructions:
        out("Instructions (callgrind), one run each: start-up is everything the process executes until the "
            "probe ends it at its first frame; a click is a measured answer click after two warm quizzes")
        out()
        out("| what | instructions | × Qt floor |")
        out("| --- | ---: | ---: |")
        for what in ("startup", "click"):
            for name in ("deroquiz", "Qt floor", "Xlib floor", "deroquiz at 2", "Qt floor at 2"):
                base = instructions.get(f"{what} Qt floor" + (" at 2" if name.endswith(" at 2") else ""))
                value = instructions.get(f"{what} {name}")
                if value is not None:
                    ratio = f"{value / base:.2f}" if base else "—"
                    out(f"| {what}: {name} | {value / 1e6:.2f} M | {ratio} |")
        out()

    if args.smoke:
        # One run of each says that everything works, not how fast it is.
        for p in problems:
            print("FAIL:", p)
        return 1 if problems else 0

    # Goals.
    out("Goals")
    out()
    out("| goal | measured | limit | met |")
    out("| --- | ---: | ---: | :---: |")

    def goal(text, value, limit, unit):
        met = value is not None and limit is not None and value <= limit
        out(f"| {text} | {fmt(value, 3 if unit == 'ms' else 2)} {unit} | {fmt(limit, 3 if unit == 'ms' else 2)} "
            f"{unit} | {'yes' if met else 'NO'} |")

    goal("start-up median ≤ 1.10 × Qt floor", medians["deroquiz"], 1.10 * medians["Qt floor"], "ms")
    goal("VmHWM at first paint ≤ 1.10 × Qt floor (probe)", hwm_first["deroquiz"], 1.10 * hwm_first["Qt floor"],
         "MiB")
    goal("start-up median at 2 ≤ 1.10 × Qt floor at 2", medians["deroquiz at 2"], 1.10 * medians["Qt floor at 2"],
         "ms")
    goal("VmHWM at first paint at 2 ≤ 1.10 × Qt floor at 2 (probe)", hwm_first["deroquiz at 2"],
         1.10 * hwm_first["Qt floor at 2"], "MiB")
    goal("VmHWM over a full quiz ≤ (Qt floor at first paint + 5.5 MiB) × 1.10 (in process)", quiz_end,
         (floor_first + PICTURES_MIB) * 1.10, "MiB")
    if "interleaved_floor_swap_median_ms" in pair and "quiz_answer_median_ms" in pair:
        goal("click median ≤ 1.2 × Qt floor's swap (interleaved)", pair["quiz_answer_median_ms"],
             1.2 * pair["interleaved_floor_swap_median_ms"], "ms")
    if "quiz_answer_p99_ms" in quiz:
        goal("click p99 < 16.7 ms (alone)", quiz["quiz_answer_p99_ms"], 16.7, "ms")

    if args.markdown:
        with open(args.markdown, "w") as f:
            f.write("\n".join(lines) + "\n")

    if problems:
        for p in problems:
            print("FAIL:", p)
        return 1
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print("FAIL:", failure)
        sys.exit(1)
