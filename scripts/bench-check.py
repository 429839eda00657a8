#!/usr/bin/env python3
"""Runs every benchmark program and compares each figure with the target it declares.

A program prints one line per figure it holds to a target (bench/bench_figures.h):

    figure<TAB><benchmark>/<figure><TAB><value><TAB><unit><TAB><target or -><TAB><pass>

A figure over its target is measured again, its benchmark alone, up to --repeats times,
and the best run is kept: the machines are shared, and one slow run says little. The
table lists every figure by value / target, the ones over first; the memory screens added
follows. The exit status is 1 when a figure is over and bench/known-over.txt does not
give the reason, 2 when a program could not be run to its end.

    scripts/bench-check.py [--bench-dir build-bench/bench] [--only REGEX]
    scripts/bench-check.py --from-output FILE...   (the table of saved program output)
"""

import argparse
import os
import re
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


@dataclass
class Figure:
    name: str  # <program>:<benchmark>/<figure>
    value: float
    unit: str
    target: float | None
    pass_kind: str
    runs: int = 1

    @property
    def program(self):
        return self.name.split(":", 1)[0]

    @property
    def benchmark(self):
        return self.name.split(":", 1)[1].rsplit("/", 1)[0]

    @property
    def ratio(self):
        return self.value / self.target if self.target else 0.0

    @property
    def over(self):
        return self.target is not None and self.value > self.target


@dataclass
class Report:
    figures: dict = field(default_factory=dict)  # name -> Figure
    failures: list = field(default_factory=list)  # (program, why)


def parse_figures(program, text):
    """The figure lines of one program's output, in order; other lines are the table."""
    figures = []
    for line in text.splitlines():
        parts = line.rstrip("\r\n").split("\t")
        if len(parts) != 6 or parts[0] != "figure":
            continue
        _, name, value, unit, target, pass_kind = parts
        try:
            number = float(value)
            limit = None if target == "-" else float(target)
        except ValueError:
            continue
        figures.append(Figure(f"{program}:{name}", number, unit, limit, pass_kind))
    return figures


def read_known_over(path):
    """known-over.txt: one figure name a line and its reason after it; # starts a comment."""
    known = {}
    if not path.exists():
        return known
    for raw in path.read_text(encoding="utf-8").splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        name, _, reason = line.partition(" ")
        # A name without a reason does not excuse the figure.
        if reason.strip():
            known[name] = reason.strip()
    return known


def keep_best(report, figures, program_runs=1):
    for figure in figures:
        kept = report.figures.get(figure.name)
        if kept is None:
            figure.runs = program_runs
            report.figures[figure.name] = figure
        else:
            kept.runs += 1
            if figure.value < kept.value:
                kept.value = figure.value


def run_program(path, timeout, extra=()):
    try:
        done = subprocess.run([str(path), *extra], capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, f"no end within {timeout} s"
    except OSError as error:
        return None, str(error)
    if done.returncode != 0:
        tail = (done.stderr or done.stdout).strip().splitlines()[-1:] or [""]
        return done.stdout, f"exit {done.returncode}: {tail[0]}"
    return done.stdout, None


def measure(bench_dir, only, repeats, timeout, log):
    report = Report()
    programs = sorted(p for p in Path(bench_dir).glob("bench_*") if p.is_file() and os.access(p, os.X_OK))
    if only:
        programs = [p for p in programs if re.search(only, p.name)]
    for path in programs:
        log(f"== {path.name}")
        out, why = run_program(path, timeout)
        if why:
            report.failures.append((path.name, why))
        if out is None:
            continue
        keep_best(report, parse_figures(path.name, out))
        # The benchmarks with a figure over, again on their own, until under or out of repeats.
        missed = sorted({f.benchmark for f in report.figures.values() if f.program == path.name and f.over})
        for benchmark in missed:
            for _ in range(repeats):
                mine = [f for f in report.figures.values() if f.program == path.name and f.benchmark == benchmark]
                if not any(f.over for f in mine):
                    break
                log(f"   again: {benchmark}")
                again, _ = run_program(path, timeout, [f"--benchmark_filter=^{re.escape(benchmark)}$"])
                if again is not None:
                    keep_best(report, [f for f in parse_figures(path.name, again) if f.benchmark == benchmark])
    return report


def status_of(figure, known):
    if not figure.over:
        return "ok"
    return "known" if figure.name in known else "OVER"


def format_table(report, known):
    timed = [f for f in report.figures.values() if f.target is not None]
    timed.sort(key=lambda f: (-f.ratio, f.name))
    rows = [("figure", "value", "target", "ratio", "pass", "runs", "status")]
    for f in timed:
        rows.append((f.name, f"{f.value:.3f} {f.unit}", f"{f.target:g} {f.unit}", f"{f.ratio:.2f}", f.pass_kind, str(f.runs),
            status_of(f, known)))
    lines = []
    widths = [max(len(r[i]) for r in rows) for i in range(len(rows[0]))]
    for r in rows:
        lines.append("  ".join(c.ljust(w) if i == 0 or i >= 4 else c.rjust(w) for i, (c, w) in enumerate(zip(r, widths))).rstrip())
    memory = sorted((f for f in report.figures.values() if f.target is None), key=lambda f: (-f.value, f.name))
    if memory:
        lines.append("")
        lines.append("memory added")
        width = max(len(f.name) for f in memory)
        for f in memory:
            lines.append(f"{f.name.ljust(width)}  {f.value:8.1f} {f.unit}")
    over = [f for f in timed if f.over]
    unexplained = [f for f in over if f.name not in known]
    lines.append("")
    lines.append(f"{len(timed)} figures with a target, {len(over)} over ({len(over) - len(unexplained)} in known-over.txt)")
    stale = sorted(name for name in known if name in report.figures and not report.figures[name].over)
    for name in stale:
        lines.append(f"under its target now, still in known-over.txt: {name}")
    for program, why in report.failures:
        lines.append(f"{program}: {why}")
    return "\n".join(lines), unexplained


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bench-dir", default=str(ROOT / "build-bench" / "bench"))
    parser.add_argument("--known", default=str(ROOT / "bench" / "known-over.txt"))
    parser.add_argument("--only", help="run only the programs whose name this expression finds")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--timeout", type=int, default=900, help="seconds one program may take")
    parser.add_argument("--from-output", nargs="+", metavar="FILE",
        help="build the table from saved output (the program's name is the file's, up to its first dot)")
    args = parser.parse_args(argv)

    known = read_known_over(Path(args.known))
    if args.from_output:
        report = Report()
        for name in args.from_output:
            path = Path(name)
            keep_best(report, parse_figures(path.name.split(".", 1)[0], path.read_text(encoding="utf-8")))
    else:
        if not Path(args.bench_dir).is_dir():
            print(f"no benchmark programs in {args.bench_dir}: build them with make bench-check", file=sys.stderr)
            return 2
        report = measure(args.bench_dir, args.only, args.repeats, args.timeout, lambda text: print(text, file=sys.stderr, flush=True))
    table, unexplained = format_table(report, known)
    print(table)
    if report.failures:
        return 2
    return 1 if unexplained else 0


if __name__ == "__main__":
    sys.exit(main())
