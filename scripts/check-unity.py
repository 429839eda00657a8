#!/usr/bin/env python3
"""Checks that every target still compiles as one unity file.

The build joins each target's sources into batches of eight, so two files that define the
same name in their anonymous namespaces fail to compile once they land in one batch, and
which files share a batch changes whenever a file is added. Batches follow the source
folders (cmake/VellumarHelpers.cmake), so only files of one folder group ever share one:
this joins each group's batches into one translation unit and runs the compiler over it
with -fsyntax-only, so a clash is found when it is written, not when a later file moves
the batch boundaries. A file that changes group is checked with its new group.

usage: scripts/check-unity.py [build-dir] [-j jobs]
"""

import argparse
import collections
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor


def unity_commands(build_dir):
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    groups = collections.OrderedDict()
    for entry in entries:
        path = entry["file"]
        match = re.search(r"/([^/]+)_unity/unity_(.*?)_[0-9]+\.cpp$", path)
        if match:
            # A folder group's batches are numbered.
            name = match.group(1) + "/" + match.group(2)
            groups.setdefault(name, []).append(entry)
    return groups


def syntax_command(entry, source):
    args = shlex.split(entry["command"])
    # Drop the compiler launcher (cmake -E env ... ccache) and the outputs.
    compiler = next(i for i, a in enumerate(args) if re.search(r"(c\+\+|g\+\+|clang\+\+)$", a))
    args = args[compiler:]
    out, skip = [], False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ", "-c"):
            skip = True
            continue
        if arg in ("-MD", "-MMD") or arg == entry["file"]:
            continue
        out.append(arg)
    return out + ["-fsyntax-only", "-fmax-errors=50", "-c", source]


def check(target, entries, workdir):
    batches = sorted(entries, key=lambda e: e["file"])
    source = os.path.join(workdir, target.replace("/", "__") + "_all.cxx")
    with open(source, "w", encoding="utf-8") as f:
        for entry in batches:
            f.write('#include "%s"\n' % entry["file"])
    result = subprocess.run(syntax_command(batches[0], source), cwd=batches[0]["directory"],
                            capture_output=True, text=True)
    return target, result.returncode, result.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    options = parser.parse_args()

    targets = unity_commands(options.build_dir)
    if not targets:
        print("check-unity: no unity batches in %s (configure with VELLUMAR_UNITY_BUILD=ON)" % options.build_dir)
        return 1
    failed = []
    with tempfile.TemporaryDirectory() as workdir, ThreadPoolExecutor(options.jobs) as pool:
        for target, code, errors in pool.map(lambda t: check(t[0], t[1], workdir), targets.items()):
            if code != 0:
                failed.append(target)
                lines = [l for l in errors.splitlines() if " error: " in l or " note: " in l and "previous" in l]
                print("== %s" % target)
                print("\n".join(lines[:40]))
    if failed:
        print("check-unity: %d folder group(s) define one name in two files' anonymous namespaces: %s"
              % (len(failed), ", ".join(failed)))
        print("Give the file-local name a name of the file's own subject, or share one definition.")
        return 1
    print("check-unity: %d folder groups compile as one file each" % len(targets))
    return 0


if __name__ == "__main__":
    sys.exit(main())
