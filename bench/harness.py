#!/usr/bin/env python3
"""Every benchmark of the game, run by bench/run once it has built them: one report of figures
against their targets.

Parts (all by default; name some to run only those):
  ticks     the three ticks in their worst case and a whole game, on the headless backend
  painting  the Qt game window offscreen: a full repaint, a tick's damaged area, the area painted
  timer     Timer1's measured periods on the Qt backend under Xvfb, and the naive floor's 20 ms timer
  program   the Linux program under Xvfb with openbox against its floors (a naive Qt widget, a lean
            QWindow, an SDL2 window surface, each painting the game's level-1 scene): CPU, system
            calls, context switches, the X server's CPU, peak memory, start-up to a painted window,
            in interleaved rounds; then the pixels each sends the X server and those that changed
  pixels    only the last pass of `program`: the pixels each program sends and those that changed
  waiting   the game with a message box open against the idle naive floor: CPU
  win32     the Windows program under Wine, on the same display, against the Win32 floor: CPU in
            play in interleaved rounds, and Timer1's periods and the timer kinds in-process
  web       the web page in headless Chromium (bench/web/run), its own report appended

Every program on a display is started the same way (vormex-xdamage launch: the time to its first
painted window), brought to play the same way (Option2 and OK clicked in the start window), typed
at by the same X client (vormex-typer: both players firing and sweeping, message boxes answered),
and measured the same way (/proc of its process and those it started).
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def load_average():
    return float(Path("/proc/loadavg").read_text().split()[0])


class Report:
    """The table printed at the end: a figure, its value, its target, met or not."""

    def __init__(self):
        self.rows = []

    def row(self, figure, value, target="", note=""):
        self.rows.append((figure, value, target, note))
        print(f"  {figure}: {value} {target} {note}".rstrip(), flush=True)

    def bound(self, figure, value, limit, note="", fmt="{:.2f}"):
        """A figure that must not exceed `limit`."""
        verdict = "met" if value <= limit else "MISSED"
        self.row(figure, fmt.format(value), f"<= {limit}", f"{verdict}{', ' + note if note else ''}")

    def ratios(self, figure, values, limit=None, loads=()):
        """Ratios of interleaved rounds: the median, with the smallest and the largest."""
        if not values:
            self.row(figure, "n/a", "" if limit is None else f"<= {limit}", "not measured")
            return
        m = statistics.median(values)
        spread = f"{m:.2f} ({min(values):.2f}-{max(values):.2f})"
        load = f"load {min(loads):.2f}-{max(loads):.2f}" if loads else ""
        if limit is None:
            self.row(figure, spread, "", f"reference{', ' + load if load else ''}")
        else:
            verdict = "met" if m <= limit else "MISSED"
            self.row(figure, spread, f"<= {limit}", f"{verdict}{', ' + load if load else ''}")

    def print(self, out):
        lines = [f"{'figure':<58} {'value':>22} {'target':>10}  "]
        lines += [f"{f:<58} {v:>22} {t:>10}  {n}" for f, v, t, n in self.rows]
        text = "\n".join(lines)
        print("\n" + text)
        out.write_text(text + "\n")


# ----- processes -----------------------------------------------------------------------------

def children_of():
    parents = {}
    for stat in Path("/proc").glob("[0-9]*/stat"):
        try:
            text = stat.read_text()
        except OSError:
            continue
        fields = text[text.rfind(")") + 2:].split()
        parents.setdefault(int(fields[1]), []).append(int(stat.parent.name))
    return parents


def process_tree(pid):
    """The process and every process it started, still running."""
    parents = children_of()
    tree, todo = [], [pid]
    while todo:
        p = todo.pop()
        tree.append(p)
        todo += parents.get(p, [])
    return tree


def over_threads(pids, read):
    total = 0
    for pid in pids:
        for task in Path(f"/proc/{pid}/task").glob("*"):
            try:
                total += read(task)
            except (OSError, ValueError, IndexError):
                pass  # a thread that has just ended
    return total


def cpu_ns(pids):
    """Time on a CPU of every thread of the processes (schedstat: finer than clock ticks)."""
    return over_threads(pids, lambda task: int((task / "schedstat").read_text().split()[0]))


def switches(pids):
    def read(task):
        n = 0
        for line in (task / "status").read_text().splitlines():
            if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                n += int(line.split()[1])
        return n
    return over_threads(pids, read)


def peak_kb(pids):
    total = 0
    for pid in pids:
        try:
            for line in Path(f"/proc/{pid}/status").read_text().splitlines():
                if line.startswith("VmHWM:"):
                    total += int(line.split()[1])
        except OSError:
            pass
    return total


def benchmark_value(benchmarks, name, key):
    """A value of Google Benchmark's JSON report: of the median of the repetitions of the benchmark
    whose name starts with `name` when it was repeated, else of its only run."""
    runs = [b for b in benchmarks if b["name"].startswith(name)]
    medians = [b for b in runs if b.get("aggregate_name") == "median"]
    plain = [b for b in runs if b.get("run_type") != "aggregate"]
    return (medians or plain or runs)[0][key]


def key_values(line):
    return {k: v for k, _, v in (w.partition("=") for w in line.split()) if _}


class Display:
    """A private Xvfb (1280 x 1024 x 24) with openbox, on the first free display number."""

    def __init__(self):
        number = 90
        while Path(f"/tmp/.X{number}-lock").exists() or Path(f"/tmp/.X11-unix/X{number}").exists():
            number += 1
        self.name = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.xvfb = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if subprocess.run(["xdpyinfo"], env=self.env, capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        self.openbox = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)

    def close(self):
        for p in (self.openbox, self.xvfb):
            p.terminate()
            p.wait()


class Program:
    """A program to measure on the display: its command line, and whether it is the game (played
    from its start window) or a floor (playing at once)."""

    def __init__(self, name, argv, game=False, server=None):
        self.name, self.argv, self.game = name, argv, game
        # Another process that works for it and is measured beside it (Wine's server).
        self.server = server


class Harness:
    def __init__(self, args, bench_bin):
        self.args = args
        self.bin = bench_bin
        self.report = Report()
        self.results = bench_bin / "results"
        self.results.mkdir(parents=True, exist_ok=True)
        self.display = None
        self.have_perf = subprocess.run(["perf", "stat", "-e", "raw_syscalls:sys_enter", "true"],
                                        capture_output=True).returncode == 0 if shutil.which("perf") else False

    # ----- on the display ----------------------------------------------------------------------

    def x(self, *argv, **kw):
        return subprocess.run(list(argv), env=self.env, capture_output=True, text=True, **kw)

    def window_of(self, pids, name=None, tries=200):
        for _ in range(tries):
            for pid in pids:
                argv = ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid)]
                if name:
                    argv += ["--name", name]
                found = self.x(*argv).stdout.split()
                if found:
                    return found[0]
            time.sleep(0.05)
        return None

    def launch(self, program):
        """Starts the program; returns (launcher, pid, ms to its first painted window)."""
        launcher = subprocess.Popen([str(self.bin / "vormex-xdamage"), "launch", *program.argv], env=self.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        fields = key_values(launcher.stdout.readline())
        if "pid" not in fields:
            launcher.wait()
            raise RuntimeError(f"{program.name} did not paint a window")
        return launcher, int(fields["pid"]), float(fields["first_paint_ms"])

    def end(self, launcher, pid):
        for p in reversed(process_tree(pid)):
            try:
                os.kill(p, signal.SIGTERM)
            except ProcessLookupError:
                pass
        launcher.wait()

    def start_play(self, program):
        """Launched and brought to play; returns (launcher, pid, window, start-up ms) or None."""
        launcher, pid, startup = self.launch(program)
        if program.game:
            start = self.window_of(process_tree(pid), "^Nombre de joueurs$")
            if start:
                # Option2 and the OK button, at their places in the start window's client area.
                for x, y in ((48, 112), (104, 188)):
                    self.x("xdotool", "mousemove", "--sync", "--window", start, str(x), str(y))
                    self.x("xdotool", "click", "1")
                    time.sleep(0.2)
            window = self.window_of(process_tree(pid), "^Vormex invaders")
        else:
            window = self.window_of(process_tree(pid))
        if not window:
            self.end(launcher, pid)
            return None
        self.x("xdotool", "windowactivate", "--sync", window)
        time.sleep(1)
        return launcher, pid, window, startup

    def type_into(self, window, seconds, *hold):
        return key_values(self.x(str(self.bin / "vormex-typer"), window, str(seconds), *map(str, hold)).stdout)

    def play(self, program, seconds):
        """`seconds` of play, both players typing; a game that ends early is followed by a new
        process. Per second of play: CPU (s), system calls, context switches, the X server's CPU
        (and the program's server's); the peak memory and the start-ups seen."""
        played = cpu = calls = sw = xcpu = scpu = 0
        peak, startups, boxes = 0, [], 0
        while played < seconds:
            started = self.start_play(program)
            if not started:
                continue
            launcher, pid, window, startup = started
            startups.append(startup)
            pids = process_tree(pid)
            server = program.server() if program.server else []
            perf = None
            if self.have_perf:
                perf_out = self.results / "perf-stat.txt"
                perf = subprocess.Popen(["perf", "stat", "-x,", "-e", "raw_syscalls:sys_enter", "-p",
                                         ",".join(map(str, pids)), "-o", str(perf_out)],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            t0, c0, s0 = time.monotonic(), cpu_ns(pids), switches(pids)
            x0, v0 = cpu_ns([self.display.xvfb.pid]), cpu_ns(server)
            typed = self.type_into(window, max(1, round(seconds - played)))
            pids = [p for p in pids if Path(f"/proc/{p}").exists()]
            played += time.monotonic() - t0
            cpu += cpu_ns(pids) - c0
            sw += switches(pids) - s0
            xcpu += cpu_ns([self.display.xvfb.pid]) - x0
            scpu += cpu_ns(server) - v0
            peak = max(peak, peak_kb(pids))
            boxes += int(typed.get("boxes", 0))
            if perf:
                perf.send_signal(signal.SIGINT)
                perf.wait()
                for line in perf_out.read_text().splitlines():
                    if "raw_syscalls:sys_enter" in line:
                        calls += int(line.split(",")[0] or 0)
            self.end(launcher, pid)
        return {"cpu": cpu / 1e9 / played, "calls": calls / played if self.have_perf else None,
                "switches": sw / played, "xcpu": xcpu / 1e9 / played, "server_cpu": scpu / 1e9 / played,
                "peak_kb": peak, "startups": startups, "boxes": boxes}

    def rounds(self, programs, rounds, seconds):
        """Interleaved rounds, each in another order (the list turned by one), so that a change of
        the machine's load falls on every program alike. Returns per round {name: figures}, loads."""
        results, loads = [], []
        for i in range(rounds):
            order = programs[i % len(programs):] + programs[:i % len(programs)]
            figures = {}
            for program in order:
                figures[program.name] = f = self.play(program, seconds)
                print(f"round {i + 1}, {program.name}: CPU {f['cpu']:.5f} s/s, "
                      f"{'n/a' if f['calls'] is None else round(f['calls'])} syscalls/s, {f['switches']:.0f} switches/s, "
                      f"X server {f['xcpu']:.5f} s/s, server {f['server_cpu']:.5f} s/s, peak {f['peak_kb']} kB, "
                      f"start-up {'/'.join(f'{s:.0f}' for s in f['startups'])} ms, {f['boxes']} boxes, "
                      f"load {load_average():.2f}", flush=True)
            results.append(figures)
            loads.append(load_average())
        return results, loads

    def ratio_rows(self, results, loads, game, floor, key, figure, limit=None):
        values = [r[game][key] / r[floor][key] for r in results
                  if r[game][key] is not None and r[floor][key]]
        self.report.ratios(figure, values, limit, loads)

    # ----- the parts ---------------------------------------------------------------------------

    def ticks(self):
        print("== ticks (headless)", flush=True)
        out = self.results / "ticks.json"
        subprocess.run([str(self.bin / "vormex-ticks-bench"), f"--benchmark_min_time={self.q(0.2, 1)}",
                        f"--benchmark_repetitions={self.q(1, 5)}", "--benchmark_report_aggregates_only=true",
                        f"--benchmark_out={out}", "--benchmark_out_format=json"], check=True)
        benchmarks = json.loads(out.read_text())["benchmarks"]

        def value(name, key):
            return benchmark_value(benchmarks, name, key)

        for timer in ("Timer1Tick", "Timer2Tick", "Timer3Tick"):
            self.report.bound(f"worst-case tick: {timer} (ns)", value(f"{timer}/redraws:0", "per_tick") * 1e9, 200,
                              fmt="{:.0f}")
            self.report.bound(f"... told every change, as a drawing backend (ns)",
                              value(f"{timer}/redraws:1", "per_tick") * 1e9, 200, fmt="{:.0f}")
        self.report.row("whole game, per tick, redraws counted (ns)", f"{value('WholeGame', 'per_tick') * 1e9:.0f}",
                        "", "reference")
        self.report.bound("damaged area asked for, headless (% of all)", value("WholeGame", "damaged_share_pct"), 5)

    def painting(self):
        print("== painting (Qt, offscreen)", flush=True)
        out = self.results / "paint.json"
        subprocess.run([str(self.bin / "vormex-paint-bench"), f"--play_seconds={self.q(5, 20)}",
                        f"--benchmark_min_time={self.q(0.2, 1)}", f"--benchmark_out={out}",
                        "--benchmark_out_format=json"], check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        benchmarks = json.loads(out.read_text())["benchmarks"]
        for name in ("FullRepaint", "TickRepaint", "PlayedRepaints"):
            unit = benchmark_value(benchmarks, name, "time_unit")
            scale = {"ns": 1e-3, "us": 1, "ms": 1e3}[unit]
            self.report.row(f"paint: {name} (us)", f"{benchmark_value(benchmarks, name, 'real_time') * scale:.1f}")
        self.report.bound("painted area in play, Qt (% of all)",
                          benchmark_value(benchmarks, "PlayedGame", "painted_share_pct"), 5)

    def timer(self):
        seconds = self.q(30, 60)
        print(f"== timer precision ({seconds} s, Xvfb)", flush=True)
        game = key_values(self.x(str(self.bin / "vormex-timer-bench"), str(seconds)).stdout.splitlines()[-1])
        floor = key_values(self.x(str(self.bin / "vormex-floor-qt-widget"), "--periods", str(seconds)).stdout)
        self.timer_rows("Timer1", game)
        self.report.row("naive floor's 20 ms timer: median / p99 (ms)",
                        f"{float(floor['median_ms']):.3f} / {float(floor['p99_ms']):.3f}", "", "reference")

    def timer_rows(self, what, periods):
        median, p99 = float(periods["median_ms"]), float(periods["p99_ms"])
        self.report.row(f"{what} median period (ms)", f"{median:.3f}", "20 +- 0.5",
                        "met" if abs(median - 20) <= 0.5 else "MISSED")
        self.report.row(f"{what} 99th percentile period (ms)", f"{p99:.3f}", "< 25", "met" if p99 < 25 else "MISSED")

    def linux_programs(self):
        floors = [Program("qt-widget", [str(self.bin / "vormex-floor-qt-widget")]),
                  Program("qt-window", [str(self.bin / "vormex-floor-qt-window")])]
        if (self.bin / "vormex-floor-sdl").exists():
            floors.append(Program("sdl", [str(self.bin / "vormex-floor-sdl")]))
        programs = [Program("game", [str(self.args.build / "src/vormex-invaders")], game=True)] + floors
        if os.environ.get("VORMEX_BENCH_BEFORE"):
            programs.append(Program("before", [os.environ["VORMEX_BENCH_BEFORE"]], game=True))
        return programs

    def program(self):
        programs = self.linux_programs()
        rounds, seconds = self.q(2, 5), self.q(10, 30)
        print(f"== the Linux program against its floors ({rounds} rounds of {seconds} s), load {load_average()}",
              flush=True)
        results, loads = self.rounds(programs, rounds, seconds)
        names = [p.name for p in programs]
        r = self.report
        for name in ("game", "qt-widget", "qt-window", "sdl"):
            if name in names:
                f = results[-1][name]
                r.row(f"{name}: CPU s/s, syscalls/s, switches/s (last round)",
                      f"{f['cpu']:.4f} {'n/a' if f['calls'] is None else round(f['calls'])} {f['switches']:.0f}", "",
                      "reference")
        if "sdl" in names:
            self.ratio_rows(results, loads, "game", "sdl", "cpu", "CPU in play / SDL2 floor's", 1.0)
        self.ratio_rows(results, loads, "game", "qt-widget", "cpu", "CPU in play / naive Qt floor's", 0.7)
        self.ratio_rows(results, loads, "game", "qt-window", "cpu", "CPU in play / lean Qt floor's")
        for floor, label in (("sdl", "SDL2"), ("qt-widget", "naive Qt"), ("qt-window", "lean Qt")):
            if floor in names:
                self.ratio_rows(results, loads, "game", floor, "xcpu", f"X server's CPU / with the {label} floor", 1.0)
        self.ratio_rows(results, loads, "game", "qt-widget", "calls", "system calls / naive Qt floor's")
        self.ratio_rows(results, loads, "game", "qt-widget", "switches", "context switches / naive Qt floor's")
        self.ratio_rows(results, loads, "game", "qt-widget", "peak_kb", "peak memory (VmHWM) / naive Qt floor's", 1.0)
        startup = [statistics.median(x["game"]["startups"]) / statistics.median(x["qt-widget"]["startups"])
                   for x in results]
        r.ratios("start-up to first painted window / naive Qt floor's", startup, 1.1, loads)
        self.startup_rows(programs, self.q(10, 30))
        if "before" in names:
            self.ratio_rows(results, loads, "before", "qt-widget", "cpu", "before: CPU in play / naive Qt floor's")
            self.ratio_rows(results, loads, "before", "qt-widget", "xcpu", "before: X server's CPU / naive Qt floor's")
        self.damage(programs)

    def startup_rows(self, programs, launches):
        """One start-up of a round is at the mercy of the machine's load: the game and the naive
        floor are also launched `launches` times each, one after the other, each left as soon as
        it has painted, and the ratio of every pair is taken."""
        pair = [p for p in programs if p.name in ("game", "qt-widget")]
        times, loads = {p.name: [] for p in pair}, []
        for i in range(launches):
            for program in (pair if i % 2 == 0 else pair[::-1]):
                launcher, pid, ms = self.launch(program)
                times[program.name].append(ms)
                self.end(launcher, pid)
            loads.append(load_average())
        print(f"start-ups, ms: game {' '.join(f'{t:.0f}' for t in times['game'])}; "
              f"qt-widget {' '.join(f'{t:.0f}' for t in times['qt-widget'])}", flush=True)
        self.report.ratios(f"start-up, {launches} launches paired / naive Qt floor's",
                           [g / f for g, f in zip(times["game"], times["qt-widget"])], 1.1, loads)

    def damage(self, programs):
        """What each program sends the X server and what changed on screen, counted apart from the
        CPU rounds (reading the pixels back costs the X server)."""
        seconds = self.q(8, 20)
        print(f"== pixels sent to the X server ({seconds} s each, both players firing)", flush=True)
        counted = {}
        for program in programs:
            started = self.start_play(program)
            if not started:
                continue
            launcher, pid, window, _ = started
            typer = subprocess.Popen([str(self.bin / "vormex-typer"), window, str(seconds + 2)], env=self.env,
                                     stdout=subprocess.DEVNULL)
            time.sleep(1)
            counted[program.name] = c = key_values(
                self.x(str(self.bin / "vormex-xdamage"), "count", window, str(seconds),
                       str(self.results / f"damage-{program.name}.txt")).stdout)
            typer.wait()
            self.end(launcher, pid)
            print(f"{program.name}: {c}", flush=True)
        r = self.report
        for name, c in counted.items():
            r.row(f"{name}: pixels sent / changed per second", f"{c['sent_px_per_s']} / {c['changed_px_per_s']}", "",
                  "reference")
        # The floors send exactly their damaged region: the pixels that changed, as a painter knows them.
        if "game" in counted and "qt-widget" in counted:
            g, f = counted["game"], counted["qt-widget"]
            r.bound("pixels sent / damaged region's (the naive floor's)",
                    float(g["sent_px_per_s"]) / float(f["sent_px_per_s"]), 1.3)
            r.row("pixels that changed on screen / naive floor's (the same work)",
                  f"{float(g['changed_px_per_s']) / float(f['changed_px_per_s']):.2f}", "", "reference")
            # The same, whatever share of the count the game played: a game that ends early sends
            # and changes less alike.
            r.row("pixels sent per pixel changed / naive floor's",
                  f"{(float(g['sent_px_per_s']) / float(g['changed_px_per_s'])) / (float(f['sent_px_per_s']) / float(f['changed_px_per_s'])):.2f}",
                  "", "reference")

    def pixels(self):
        self.damage(self.linux_programs())

    def waiting(self):
        rounds, hold = self.q(1, 3), self.q(5, 10)
        print(f"== a message box waiting against the idle naive floor ({rounds} rounds of {hold} s)", flush=True)
        game = Program("game", [str(self.args.build / "src/vormex-invaders")], game=True)
        idle = Program("idle", [str(self.bin / "vormex-floor-qt-widget"), "--idle"])
        ratios, loads = [], []
        for i in range(rounds):
            held = {}
            while "hold_cpu" not in held:
                started = self.start_play(game)
                if not started:
                    continue
                launcher, pid, window, _ = started
                held = self.type_into(window, 120, pid, hold)
                self.end(launcher, pid)
                if held.get("ended") != "box":
                    held = {}
            launcher, pid, window, _ = self.start_play(idle)
            pids = process_tree(pid)
            t0, c0 = time.monotonic(), cpu_ns(pids)
            time.sleep(hold)
            floor_cpu = (cpu_ns(pids) - c0) / 1e9 / (time.monotonic() - t0)
            self.end(launcher, pid)
            print(f"round {i + 1}: box waiting {float(held['hold_cpu']):.6f} s/s, idle floor {floor_cpu:.6f} s/s, "
                  f"load {load_average()}", flush=True)
            ratios.append(float(held["hold_cpu"]) / floor_cpu)
            loads.append(load_average())
        self.report.ratios("CPU while a message box waits / idle window's", ratios, 1.1, loads)

    def win32(self):
        build = ROOT / "build/win32-bench"
        exe, bench = build / "src/vormex-invaders.exe", build / "bench/win32"
        prefix = tempfile.mkdtemp(prefix="vormex-bench-wine.")
        wine_env = dict(self.env, WINEPREFIX=prefix, WINEDEBUG="-all")
        saved = self.env
        self.env = wine_env
        wine_run = str(ROOT / "cmake/wine-run")
        try:
            subprocess.run([wine_run, "--prepare"], env=wine_env, check=True, capture_output=True)
            print("== the Windows program under Wine: timer kinds, Timer1 in play", flush=True)
            for line in self.x(wine_run, str(bench / "vormex-win32-timer-kinds.exe"), str(self.q(200, 1000))
                               ).stdout.replace("\r", "").splitlines():
                kind, _, rest = line.partition(":")
                f = key_values(rest)
                if "median_ms" in f:
                    self.report.row(f"Win32 {kind}: median / p99 (ms)", f"{f['median_ms']} / {f['p99_ms']}", "",
                                    f"reference; p10 / p90 {f.get('p10_ms')} / {f.get('p90_ms')}, "
                                    f"{f.get('over_25ms')} of {f['periods']} periods of 25 ms or more")
            # Every period kept, to see where the long ones fall (one a line: "at_ms period_ms").
            periods_file = self.results / "win32-timer1-periods.txt"
            timer = self.x(wine_run, str(bench / "vormex-win32-timer-bench.exe"), str(self.q(20, 60)),
                           "Z:" + str(periods_file).replace("/", "\\")).stdout.replace("\r", "").splitlines()[-1]
            f = key_values(timer.partition(":")[2] or timer)
            self.timer_rows("Win32 Timer1", f)
            if "p90_ms" in f:
                self.report.row("Win32 Timer1: p10 / p90 (ms), periods of 25 ms or more",
                                f"{f['p10_ms']} / {f['p90_ms']}, {f['over_25ms']} of {f['periods']}", "", "reference")

            def wineserver():
                found = []
                for comm in Path("/proc").glob("[0-9]*/comm"):
                    try:
                        if comm.read_text().startswith("wineserver") and \
                                f"WINEPREFIX={prefix}".encode() in (comm.parent / "environ").read_bytes():
                            found.append(int(comm.parent.name))
                    except OSError:
                        pass
                return found

            programs = [Program("game", [wine_run, str(exe)], game=True, server=wineserver),
                        Program("floor", [wine_run, str(bench / "vormex-floor-win32.exe")], server=wineserver)]
            # An older build of the Windows program, played in every round beside this one.
            before = os.environ.get("VORMEX_BENCH_BEFORE_WIN32")
            if before:
                programs.append(Program("before", [wine_run, before], game=True, server=wineserver))
            rounds, seconds = self.q(2, 5), self.q(10, 30)
            print(f"== the Windows program against the Win32 floor ({rounds} rounds of {seconds} s)", flush=True)
            results, loads = self.rounds(programs, rounds, seconds)
            self.ratio_rows(results, loads, "game", "floor", "cpu", "Win32: CPU in play / Win32 floor's", 0.75)
            if before:
                self.ratio_rows(results, loads, "game", "before", "cpu", "Win32: CPU in play / the older build's")
            for x in results:
                for f in x.values():
                    f["with_server"] = f["cpu"] + f["server_cpu"]
            self.ratio_rows(results, loads, "game", "floor", "with_server",
                            "Win32: CPU with the Wine server's / the floor's")
            self.ratio_rows(results, loads, "game", "floor", "xcpu", "Win32: X server's CPU / with the Win32 floor")
        finally:
            subprocess.run(["wineserver", "-k"], env=wine_env, capture_output=True)
            shutil.rmtree(prefix, ignore_errors=True)
            self.env = saved

    def web(self):
        print("== the web page (bench/web/run)", flush=True)
        result = subprocess.run([str(ROOT / "bench/web/run"), *(["--quick"] if self.args.quick else [])],
                                capture_output=True, text=True)
        (self.results / "web.txt").write_text(result.stdout + result.stderr)
        if result.returncode != 0:
            errors = [line for line in result.stderr.splitlines() if line.strip()]
            self.report.row("web (bench/web/run)", "failed", "", errors[-1] if errors else "")
            return
        for line in result.stdout.splitlines():
            if line.strip():
                self.report.row("web: " + line.strip(), "", "", "")

    def q(self, quick, full):
        return quick if self.args.quick else full

    def run(self, parts):
        print(f"load average at the start: {Path('/proc/loadavg').read_text().strip()}", flush=True)
        for part in ("ticks", "painting"):
            if part in parts:
                getattr(self, part)()
        on_display = [p for p in ("timer", "program", "pixels", "waiting", "win32") if p in parts]
        if on_display:
            self.display = Display()
            self.env = self.display.env
            try:
                for part in on_display:
                    getattr(self, part)()
            finally:
                self.display.close()
        if "web" in parts:
            self.web()
        self.report.row("load average at the end", Path("/proc/loadavg").read_text().strip())
        self.report.print(self.results / "report.txt")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quick", action="store_true", help="every part shorter (a few minutes in all)")
    parser.add_argument("--build", type=Path, default=ROOT / "build/bench", help="the Linux benchmark build")
    parser.add_argument("parts", nargs="*", default=["ticks", "painting", "timer", "program", "waiting", "win32", "web"])
    args = parser.parse_args()
    Harness(args, args.build / "bench").run(set(args.parts))


if __name__ == "__main__":
    sys.exit(main())
