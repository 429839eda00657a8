#!/usr/bin/env python3
"""Start-up probe: starts the real app as a returning reader would find it and reports
how long it takes to show John 3 and what it keeps resident.

Each run gets a fresh profile in which the intro is done and the reading progress is
John 3 (KJV). The app's own "[startup]" lines give the times: "first frame" (the window's
first paint), in milliseconds since the process was started, and "chapter text" (the first
paint of the chapter's words), in milliseconds since the reader was made, followed by when
that was; the probe adds the two, so both count from the process's start. Resident memory is read from /proc five seconds
after the text came. Optionally the probe then scrolls on by whole chapters with the
keyboard (following the chapter the app records as read) and clicks a word, reading the
resident memory again after each, and keeps screenshots.

Several builds are compared by alternating them round by round, so that a change in the
machine's load falls on all of them alike. Run it on an X server of the reader's size:

    xvfb-run -a -s '-screen 0 1400x900x24' python3 bench/startup_probe.py \
        --rounds 8 before=/tmp/vellumar-before after=build/bin/vellumar

A label named with --embedded runs as `make run` starts the app: the local backend first
(the vellumar-backend-emu beside the binary, with the build's seeds and packs, its data in
the fresh profile), the app as soon as the backend listens. Its times then count from the
backend's launch, and the backend's resident memory is read once its data is in:

    xvfb-run -a -s '-screen 0 1400x900x24' python3 bench/startup_probe.py \
        --rounds 8 --embedded embedded none=build/bin/vellumar embedded=build/bin/vellumar

The floor to compare the first frame with is an empty Qt window of the app's size
(`startup_empty_window`, built with the benchmarks), which shows a first frame only:

    ... python3 bench/startup_probe.py --frame-only empty \
        empty=build-bench/bench/startup_empty_window app=build-bench/bin/vellumar

With VELLUMAR_STARTUP_TRACE=1 in its environment the app also logs each boot step as it
ends ("[startup] step router (41 ms) at 102 ms"), up to the first frame.

At 1400 x 900 the KJV's "loved" of John 3:16 and then the verse panel's "Study" chip
are --word-click '627,801;1070,102': the verse, then the panel's "Word" (look at a screenshot after a change of layout).
"""

import argparse
import json
import os
import re
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time

LINE = re.compile(r"\[startup\] (first frame|chapter text) (\d+) ms(?: after the reader's start at (\d+) ms)?")
SIGNED_OUT_PROGRESS_KEY = "reading_progress_user_1"
# PreferenceType of the app's preference store.
STRING_TYPE, BOOL_TYPE = 0, 3


def seed_profile(root, book, chapter, translation, verse=None):
    data = os.path.join(root, "xdg-data", "Vellumar")
    os.makedirs(data)
    db = sqlite3.connect(os.path.join(data, "preferences.sqlite"))
    # The app keeps its preferences in WAL mode, so a returning reader's file is already in
    # it: a file left in rollback mode would time the one-time switch on every start.
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
    db.execute("INSERT INTO preferences VALUES (?, ?, ?)", ("intro_completed_v1", BOOL_TYPE, 1))
    progress = {"translationId": translation, "bookId": book, "chapter": chapter, "verse": verse, "updatedAt": 0}
    db.execute("INSERT INTO preferences VALUES (?, ?, ?)", (SIGNED_OUT_PROGRESS_KEY, STRING_TYPE, json.dumps(progress)))
    db.commit()
    db.close()
    return os.path.join(data, "preferences.sqlite")


def read_progress(db_path):
    try:
        db = sqlite3.connect("file:%s?mode=ro" % db_path, uri=True, timeout=1)
        row = db.execute("SELECT value FROM preferences WHERE key = ?", (SIGNED_OUT_PROGRESS_KEY,)).fetchone()
        db.close()
        return json.loads(row[0]) if row else None
    except (sqlite3.Error, ValueError):
        return None


def resident_mb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def stop_process(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def profile_environment(root):
    env = dict(os.environ)
    env.update({
        "HOME": root,
        "XDG_DATA_HOME": os.path.join(root, "xdg-data"),
        "XDG_CONFIG_HOME": os.path.join(root, "xdg-config"),
        "XDG_CACHE_HOME": os.path.join(root, "xdg-cache"),
        "XDG_RUNTIME_DIR": root,
    })
    env.pop("QT_QPA_PLATFORM", None)
    return env


class Backend:
    """The local backend as scripts/run.sh starts it, its data in the profile."""

    def __init__(self, binary, root):
        build = os.path.dirname(os.path.dirname(os.path.abspath(binary)))
        emulator = os.path.join(os.path.dirname(os.path.abspath(binary)), "vellumar-backend-emu")
        args = [emulator, "--port", "0", "--autoconfirm", "--keep-data"]
        seeds = os.path.join(build, "generated-assets", "seed")
        for name in sorted(os.listdir(seeds)) if os.path.isdir(seeds) else []:
            if name.endswith(".json"):
                args += ["--seed", os.path.join(seeds, name)]
        packs = os.path.join(build, "generated-assets", "packs")
        for name in sorted(os.listdir(packs)) if os.path.isdir(packs) else []:
            args += ["--bucket-dir", "%s=%s" % (name, os.path.join(packs, name))]
        self.ready_file = os.path.join(root, "backend-ready.json")
        args += ["--ready-file", self.ready_file]
        self.loaded_ms = None
        self.launched = time.monotonic()
        # As scripts/run.sh starts it: below the app's priority.
        self.process = subprocess.Popen(args, env=profile_environment(root), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        text=True, bufsize=1, preexec_fn=lambda: os.nice(10))
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            if "loaded its start-up data" in line:
                self.loaded_ms = (time.monotonic() - self.launched) * 1000.0

    def wait_ready(self, limit=10):
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline and self.process.poll() is None:
            if os.path.exists(self.ready_file):
                with open(self.ready_file) as ready:
                    return json.load(ready)
            time.sleep(0.005)
        return None

    def wait_loaded(self, limit=120):
        deadline = time.monotonic() + limit
        while self.loaded_ms is None and time.monotonic() < deadline and self.process.poll() is None:
            time.sleep(0.05)
        return self.loaded_ms

    def stop(self):
        stop_process(self.process)


class App:
    def __init__(self, binary, root, extra=()):
        env = profile_environment(root)
        self.marks = {}
        self.lines = []
        self.mapped_ms = None
        self.launched = time.monotonic()
        self.process = subprocess.Popen([binary] + list(extra), env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                        bufsize=1)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        # When the window is mapped, as the X server sees it: asked every 10 ms, so the
        # figure is late by up to that and by one xdotool start.
        self.watcher = threading.Thread(target=self._watch_mapped, daemon=True)
        self.watcher.start()

    def _watch_mapped(self, limit=60):
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline and self.process.poll() is None:
            try:
                found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                       capture_output=True, text=True)
            except FileNotFoundError:
                return
            if found.stdout.split():
                self.mapped_ms = (time.monotonic() - self.launched) * 1000.0
                return
            time.sleep(0.01)

    def wait_mapped(self, limit=10):
        self.watcher.join(limit)
        return self.mapped_ms

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.rstrip("\n"))
            match = LINE.search(line)
            if match:
                # A time from the reader's start is turned into one from the process's.
                since = int(match.group(2)) + (int(match.group(3)) if match.group(3) else 0)
                self.marks[match.group(1)] = (since, (time.monotonic() - self.launched) * 1000.0)

    def wait_for(self, mark, limit):
        deadline = time.monotonic() + limit
        while mark not in self.marks and time.monotonic() < deadline and self.process.poll() is None:
            time.sleep(0.01)
        return self.marks.get(mark)

    def window(self):
        for _ in range(100):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)], capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                return ids[-1]
            time.sleep(0.1)
        return None

    def stop(self):
        stop_process(self.process)


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=False)


def line_position(progress, start):
    """Chapters on from the start chapter, counted through the books the probe knows."""
    if not progress:
        return 0
    order = ["john", "acts", "romans", "1-corinthians", "2-corinthians"]
    counts = {"john": 21, "acts": 28, "romans": 16, "1-corinthians": 16, "2-corinthians": 13}
    if progress.get("bookId") not in order:
        return 0
    position = 0
    for book in order[: order.index(progress["bookId"])]:
        position += counts[book]
    return position + progress["chapter"] - start


def scroll_chapters(app, db_path, window, chapters, start, limit=240):
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
    deadline = time.monotonic() + limit
    reached = 0
    while time.monotonic() < deadline:
        reached = line_position(read_progress(db_path), start)
        if reached >= chapters:
            break
        subprocess.run(["xdotool", "key", "--window", window, "--delay", "60", "--repeat", "4", "Next"], check=False)
    return reached


def run_once(binary, args, shots, label, round_index):
    root = tempfile.mkdtemp(prefix="vellumar-probe-")
    db_path = seed_profile(root, "john", 3, "kjv", args.verse)
    backend = None
    extra = []
    waited_ms = 0.0
    result = {}
    if label in (args.embedded or []):
        backend = Backend(binary, root)
        ready = backend.wait_ready()
        if not ready:
            backend.stop()
            result["error"] = "the local backend did not listen"
            return result
        waited_ms = (time.monotonic() - backend.launched) * 1000.0
        extra = ["--supabase-url=" + ready["url"], "--supabase-publishable-key=" + ready["publishable_key"]]
    app = App(binary, root, extra)
    try:
        frame = app.wait_for("first frame", 30)
        if frame and label in args.frame_only:
            result["first_frame_ms"] = frame[0]
            return result
        text = app.wait_for("chapter text", 30)
        if not frame or not text:
            result["error"] = "no [startup] lines: " + " | ".join(app.lines[-5:])
            return result
        # With a backend, from its launch: what `make run` makes the reader wait.
        result["first_frame_ms"] = frame[0] + waited_ms
        result["chapter_text_ms"] = text[0] + waited_ms
        result["spinner_ms"] = text[0] - frame[0]
        mapped = app.wait_mapped()
        if mapped is not None:
            result["window_mapped_ms"] = mapped + waited_ms
        if backend:
            result["backend_listen_ms"] = waited_ms
        time.sleep(args.settle)
        result["rss_john3_mb"] = resident_mb(app.process.pid)
        if backend:
            loaded = backend.wait_loaded()
            result["backend_loaded_ms"] = loaded if loaded is not None else float("nan")
            time.sleep(2)
            result["backend_rss_mb"] = resident_mb(backend.process.pid)
        if shots:
            screenshot(os.path.join(shots, "%s-%d-john3.png" % (label, round_index)))
        if args.word_click or args.scroll:
            window = app.window()
        if args.word_click:
            # The word first, then what opens its study (the verse panel's "Word").
            for click in args.word_click.split(";"):
                x, y = click.split(",")
                subprocess.run(["xdotool", "mousemove", x, y, "click", "1"], check=False)
                time.sleep(1.5)
            time.sleep(args.settle)
            result["rss_word_study_mb"] = resident_mb(app.process.pid)
            if shots:
                screenshot(os.path.join(shots, "%s-%d-word-study.png" % (label, round_index)))
            subprocess.run(["xdotool", "key", "--window", window, "Escape"], check=False)
            time.sleep(1)
        if args.scroll:
            result["rss_before_scroll_mb"] = resident_mb(app.process.pid)
            result["chapters_scrolled"] = scroll_chapters(app, db_path, window, args.scroll, 3)
            time.sleep(args.settle)
            result["rss_scrolled_mb"] = resident_mb(app.process.pid)
            if shots:
                screenshot(os.path.join(shots, "%s-%d-scrolled.png" % (label, round_index)))
    finally:
        app.stop()
        if backend:
            backend.stop()
        subprocess.run(["rm", "-rf", root], check=False)
    return result


def summary(values):
    values = [v for v in values if v == v]
    if not values:
        return "-"
    return "%.0f / %.0f / %.0f" % (min(values), statistics.median(values), max(values))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("apps", nargs="+", help="label=binary")
    parser.add_argument("--rounds", type=int, default=8)
    parser.add_argument("--settle", type=float, default=5.0, help="seconds before reading the resident memory")
    parser.add_argument("--verse", type=int, help="the verse of John 3 the reading progress stands at")
    parser.add_argument("--scroll", type=int, default=0, help="chapters to scroll on from John 3")
    parser.add_argument("--word-click", help="x,y[;x,y...] on the screen: the clicks that open a word study")
    parser.add_argument("--shots", help="folder for screenshots")
    parser.add_argument("--json", help="file for every run's figures")
    parser.add_argument("--embedded", action="append", help="a label run with the local backend beside it, as `make run` does")
    parser.add_argument("--frame-only", action="append", default=[], metavar="LABEL",
                        help="an app that logs only its first frame, such as bench/startup_empty_window")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("needs an X server: run under xvfb-run -a -s '-screen 0 1400x900x24'")
    apps = [item.split("=", 1) for item in args.apps]
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    runs = {label: [] for label, _ in apps}
    load_before = os.getloadavg()
    for round_index in range(args.rounds):
        # Alternate which build goes first, so neither always runs on a warmer cache.
        order = apps if round_index % 2 == 0 else list(reversed(apps))
        for label, binary in order:
            result = run_once(binary, args, args.shots, label, round_index)
            result["load1"] = os.getloadavg()[0]
            runs[label].append(result)
            print(label, round_index, result, flush=True)
    load_after = os.getloadavg()
    print("\nload average (1/5/15 min) before %s, after %s" % (load_before, load_after))
    keys = ["first_frame_ms", "window_mapped_ms", "chapter_text_ms", "spinner_ms", "rss_john3_mb", "rss_word_study_mb", "rss_before_scroll_mb",
            "rss_scrolled_mb", "chapters_scrolled", "backend_listen_ms", "backend_loaded_ms", "backend_rss_mb", "load1"]
    print("%-22s" % "min / median / max" + "".join("%-26s" % label for label, _ in apps))
    for key in keys:
        if not any(key in r for rs in runs.values() for r in rs):
            continue
        print("%-22s" % key + "".join("%-26s" % summary([r.get(key, float("nan")) for r in runs[label]]) for label, _ in apps))
    floors = [statistics.median([r["first_frame_ms"] for r in runs[label] if "first_frame_ms" in r])
              for label in args.frame_only if any("first_frame_ms" in r for r in runs.get(label, []))]
    for label, _ in apps:
        frames = [r["first_frame_ms"] for r in runs[label] if "first_frame_ms" in r]
        if floors and frames and label not in args.frame_only:
            print("%s: first frame median %.0f ms, %.2f x the empty window's %.0f ms" % (
                label, statistics.median(frames), statistics.median(frames) / floors[0], floors[0]))
    for label, _ in apps:
        ratios = [r["chapter_text_ms"] / r["first_frame_ms"] for r in runs[label] if "chapter_text_ms" in r and r["first_frame_ms"] > 0]
        if ratios:
            print("%s: text / first frame, median %.2f" % (label, statistics.median(ratios)))
    if args.json:
        with open(args.json, "w") as out:
            json.dump(runs, out, indent=1)
    failed = ["%s round %d: %s" % (label, index, r["error"]) for label, rs in runs.items() for index, r in enumerate(rs) if "error" in r]
    if failed:
        # The figures are for reading; only a start that never came is a failure.
        print("\n".join(["runs that did not start:"] + failed), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
