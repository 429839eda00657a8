#!/usr/bin/env python3
"""Writes cmake/startup_symbols.txt: the functions of the app that a start on John 3 runs,
which a Release build lays out together (cmake/StartupOrder.cmake).

It starts the given app binary under callgrind on a fresh profile whose reading progress
is John 3 (KJV), as bench/startup_probe.py does, lets it run until the chapter's words are
painted and a few seconds more (what the boot does after the first frame included), and
writes the mangled names of every function of the binary that ran, sorted, one a line.
Run it on an X server, after a change that moves much of the start-up's code:

    xvfb-run -a -s '-screen 0 1400x900x24' python3 scripts/startup-order.py build-bench/bin/vellumar

The list only orders the layout: a function it lacks is linked where it was, and a name
that no longer exists is passed over, so a stale list costs memory, never correctness.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "bench"))
import startup_probe  # noqa: E402


def run_under_callgrind(binary, out, settle, limit):
    root = tempfile.mkdtemp(prefix="vellumar-order-")
    startup_probe.seed_profile(root, "john", 3, "kjv")
    log = os.path.join(root, "callgrind.log")
    with open(log, "w") as sink:
        process = subprocess.Popen(
            ["valgrind", "--tool=callgrind", "--demangle=no", "--callgrind-out-file=" + out, binary],
            env=startup_probe.profile_environment(root), stdout=sink, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + limit
        shown = False
        while time.monotonic() < deadline and process.poll() is None:
            time.sleep(1)
            with open(log) as lines:
                if "[startup] chapter text" in lines.read():
                    shown = True
                    break
        if shown:
            time.sleep(settle)
        # Callgrind writes its counts as the program ends: a slow exit, never a kill.
        if process.poll() is None:
            process.terminate()
            process.wait(180)
    if not shown:
        sys.exit("the app did not paint John 3 under callgrind within %d s (see %s)" % (limit, log))


def functions_run(out, binary):
    """The mangled names of the functions of `binary` that have a cost in `out`."""
    name = os.path.realpath(binary)
    objects, functions, found = {}, {}, set()
    current = None
    with open(out, errors="replace") as lines:
        for line in lines:
            line = line.rstrip("\n")
            match = re.match(r"^(c?ob)=\((\d+)\)(?: (.*))?$", line)
            if match:
                if match.group(3):
                    objects[match.group(2)] = match.group(3)
                if match.group(1) == "ob":
                    current = objects.get(match.group(2))
                continue
            match = re.match(r"^(c?fn)=\((\d+)\)(?: (.*))?$", line)
            if match:
                if match.group(3):
                    functions[match.group(2)] = match.group(3)
                if match.group(1) == "fn" and current and os.path.realpath(current) == name:
                    symbol = functions.get(match.group(2))
                    # Callgrind marks a function's recursion levels and its clones with "'n",
                    # and names what it has no symbol for by its address or in brackets
                    # ("(below main)").
                    if symbol and not symbol.startswith(("0x", "(")):
                        found.add(re.sub(r"'\d+$", "", symbol))
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary", help="the app, e.g. build-bench/bin/vellumar")
    parser.add_argument("--output", default=os.path.normpath(os.path.join(HERE, "..", "cmake", "startup_symbols.txt")))
    parser.add_argument("--settle", type=float, default=5.0, help="seconds to run on after the chapter's words")
    parser.add_argument("--limit", type=float, default=300.0, help="seconds to wait for them under callgrind")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="vellumar-callgrind-") as folder:
        out = os.path.join(folder, "callgrind.out")
        run_under_callgrind(args.binary, out, args.settle, args.limit)
        symbols = functions_run(out, args.binary)
    if not symbols:
        sys.exit("callgrind recorded no function of " + args.binary)
    with open(args.output, "w") as listing:
        listing.write("\n".join(symbols) + "\n")
    print("%d functions written to %s" % (len(symbols), args.output))


if __name__ == "__main__":
    main()
