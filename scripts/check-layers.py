#!/usr/bin/env python3
"""Checks that every #include under src/ keeps to the layers of docs/CONVENTIONS.md.

The layers, lowest first: utils, config, constants, l10n, theme; models, data; services;
shared; features; routes, bootstrap, app, plugins (and main.cpp). A file includes only its own
layer and those below. A feature includes another feature's domain/, data/ or
application/ headers, never its presentation/: it opens another feature's screen through
the router, or takes a widget through a factory that app/ or bootstrap/ registers.

Each include that breaks a rule is printed as "file:line: rule" and the check fails,
unless the include is listed in scripts/layer-allowlist.txt: one "file -> included file"
per line with the reason after a "#", where either side may be a pattern ("*" within a
folder, "**" across folders). An allow-list line that no longer matches any include fails
the check too, so the list only shrinks.

Between features the rule is src/features/DEPENDENCIES: for each feature, the features it
may include ("uses") and its headers the others may include ("public", patterns allowed).
An include of a feature the includer does not declare, or of a header the included feature
does not make public, breaks a rule like any other (and the allow-list may let it pass
while it is being mended). The declared graph must be acyclic, name only features that
exist, give every feature folder an entry, and list only public headers that exist.

With --circles it prints instead every include circle that crosses folders: a set of
files (a header and its source count as one) that reach each other through their
includes and do not all sit in one folder. It fails when there is one.

usage: scripts/check-layers.py [--circles] [--counts] [src-dir]
"""

import argparse
import collections
import os
import re
import sys

LAYERS = [
    ("utils", "config", "constants", "l10n", "theme"),
    ("models", "data"),
    ("services",),
    ("shared",),
    ("features",),
    ("routes", "bootstrap", "app", "plugins"),
]
LAYER_OF = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
TOP_RANK = len(LAYERS) - 1

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ALLOWLIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layer-allowlist.txt")
DEPENDENCIES = os.path.join("features", "DEPENDENCIES")


def layer_name(rank):
    return ", ".join(LAYERS[rank])


def rank_of(path):
    """The layer of a path rooted at src/, or None for a path outside the layers."""
    top = path.split("/", 1)[0]
    if "/" not in path:
        return TOP_RANK if path == "main.cpp" else None
    return LAYER_OF.get(top)


def feature_of(path):
    """(feature, part) for a path below features/, else (None, None)."""
    parts = path.split("/")
    if len(parts) >= 3 and parts[0] == "features":
        return parts[1], parts[2]
    return None, None


def source_files(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                full = os.path.join(root, name)
                yield os.path.relpath(full, src).replace(os.sep, "/")


def includes_of(src, path):
    with open(os.path.join(src, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match and os.path.isfile(os.path.join(src, match.group(1))):
                yield number, match.group(1)


class Declared:
    """src/features/DEPENDENCIES: what each feature may include of the others."""

    def __init__(self):
        self.uses = {}      # feature -> set of features
        self.public = {}    # feature -> [(text, regex)]
        self.lines = {}     # feature -> line number of its entry

    def is_public(self, feature, header):
        inside = header.split("/", 2)[2]
        return any(regex.match(inside) for _, regex in self.public.get(feature, []))


def read_dependencies(path):
    """Blocks of "<feature>" then indented "uses: a b" and "public: header …" lines."""
    declared = Declared()
    if not os.path.exists(path):
        return declared
    current = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            if not raw[0].isspace():
                current = line.strip()
                if current in declared.uses:
                    sys.exit("%s:%d: %s is declared twice" % (path, number, current))
                declared.uses[current] = set()
                declared.public[current] = []
                declared.lines[current] = number
                continue
            key, colon, values = line.strip().partition(":")
            if current is None or not colon or key not in ("uses", "public"):
                sys.exit("%s:%d: expected a feature, then \"uses: …\" or \"public: …\" lines"
                         % (path, number))
            if key == "uses":
                declared.uses[current].update(values.split())
            else:
                declared.public[current].extend((v, pattern(v)) for v in values.split())
    return declared


def broken_rule(path, target, declared=None):
    """The rule that `path` including `target` breaks, or None."""
    here, there = rank_of(path), rank_of(target)
    if here is not None and there is not None and there > here:
        return "includes %s from %s, a higher layer than its own (%s)" % (
            target, layer_name(there), layer_name(here))
    feature, _ = feature_of(path)
    other, part = feature_of(target)
    if not (feature and other and feature != other):
        return None
    if declared is not None and other not in declared.uses.get(feature, set()):
        return "includes %s, of %s, which %s does not declare in %s" % (
            target, other, feature, DEPENDENCIES)
    if part == "presentation":
        return "includes %s, another feature's presentation/" % target
    if declared is not None and not declared.is_public(other, target):
        return "includes %s, which %s does not make public in %s" % (target, other, DEPENDENCIES)
    return None


def graph_failures(src, declared):
    """What is wrong with the declared graph itself: unknown or missing features, public
    headers that do not exist, and cycles."""
    where = os.path.join(os.path.relpath(src), DEPENDENCIES)
    failures = []
    folder = os.path.join(src, "features")
    features = sorted(name for name in os.listdir(folder)
                      if os.path.isdir(os.path.join(folder, name))) if os.path.isdir(folder) else []
    for name in features:
        if name not in declared.uses:
            failures.append("%s: features/%s has no entry" % (where, name))
    all_headers = [p for p in source_files(src) if p.startswith("features/") and p.endswith(".h")]
    for name in sorted(declared.uses):
        number = declared.lines[name]
        if name not in features:
            failures.append("%s:%d: %s is no feature folder" % (where, number, name))
        for used in sorted(declared.uses[name]):
            if used not in features:
                failures.append("%s:%d: %s uses %s, which is no feature folder" % (
                    where, number, name, used))
            elif used == name:
                failures.append("%s:%d: %s uses itself" % (where, number, name))
        prefix = "features/%s/" % name
        headers = [p[len(prefix):] for p in all_headers if p.startswith(prefix)]
        for text, regex in declared.public.get(name, []):
            if not any(regex.match(header) for header in headers):
                failures.append("%s:%d: %s makes public %s, which names no header" % (
                    where, number, name, text))
    edges = {name: {u for u in uses if u in declared.uses and u != name}
             for name, uses in declared.uses.items()}
    for component in strongly_connected(sorted(edges), edges):
        if len(component) > 1:
            failures.append("%s: the declared uses go round in a circle through %s" % (
                where, ", ".join(component)))
    return failures


def pattern(text):
    """A path pattern as a regular expression: "**" any folders, "*" within one."""
    parts = re.split(r"(\*\*/?|\*)", text)
    out = ""
    for part in parts:
        if part in ("**", "**/"):
            out += ".*"
        elif part == "*":
            out += "[^/]*"
        else:
            out += re.escape(part)
    return re.compile(out + "$")


def read_allowlist(path):
    entries = {}
    if not os.path.exists(path):
        return entries
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            pair, _, reason = line.partition("#")
            source, arrow, target = pair.partition("->")
            if not arrow or not reason.strip():
                sys.exit("%s:%d: expected \"file -> included file  # reason\"" % (path, number))
            entries[(source.strip(), target.strip())] = (number, pattern(source.strip()),
                                                          pattern(target.strip()))
    return entries


def allowing(allowed, path, target):
    """The allow-list entry that lets `path` include `target`, or None."""
    for key, (_, source, included) in allowed.items():
        if source.match(path) and included.match(target):
            return key
    return None


def check_layers(src, graph, allowlist_path):
    allowed = read_allowlist(allowlist_path)
    declared = read_dependencies(os.path.join(src, DEPENDENCIES))
    used = set()
    failures = graph_failures(src, declared)
    for path in sorted(graph):
        for number, target in graph[path]:
            rule = broken_rule(path, target, declared)
            if rule is None:
                continue
            entry = allowing(allowed, path, target)
            if entry is not None:
                used.add(entry)
                continue
            failures.append("src/%s:%d: %s" % (path, number, rule))
    for pair, (number, _, _) in sorted(allowed.items(), key=lambda item: item[1][0]):
        if pair not in used:
            failures.append("%s:%d: allows %s -> %s, which breaks no rule or is gone" % (
                os.path.relpath(allowlist_path), number, pair[0], pair[1]))
    for line in failures:
        print(line)
    if failures:
        print("check-layers: %d include(s) break the layers (docs/CONVENTIONS.md, Layers)"
              % len(failures), file=sys.stderr)
        return 1
    print("check-layers: %d files, every include keeps to the layers and the declared "
          "feature graph (%d features, acyclic)" % (len(graph), len(declared.uses)))
    return 0


def unit_of(path):
    """A header and its source are one unit: the path without its extension."""
    return os.path.splitext(path)[0]


def strongly_connected(nodes, edges):
    """Tarjan's components, written as a loop so that deep include chains do not recurse."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = 0
    for root in nodes:
        if root in index:
            continue
        work = [(root, iter(sorted(edges[root])))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                result.append(sorted(component))
    return result


def check_circles(graph):
    edges = collections.defaultdict(set)
    files = collections.defaultdict(list)
    for path in graph:
        unit = unit_of(path)
        files[unit].append(path)
        for _, target in graph[path]:
            if unit_of(target) != unit:
                edges[unit].add(unit_of(target))
    units = sorted(files)
    for unit in units:
        edges.setdefault(unit, set())
    crossing = []
    for component in strongly_connected(units, edges):
        folders = {os.path.dirname(unit) for unit in component}
        if len(component) > 1 and len(folders) > 1:
            crossing.append(component)
    for number, component in enumerate(sorted(crossing, key=len, reverse=True), 1):
        members = sorted(path for unit in component for path in files[unit])
        folders = sorted({os.path.dirname(unit) for unit in component})
        print("circle %d: %d files in %d folders (%s)" % (
            number, len(members), len(folders), ", ".join(folders)))
        for path in members:
            print("  src/%s" % path)
        # The includes that cross folders inside the circle: where to cut it.
        inside = set(component)
        for path in members:
            for number_, target in graph[path]:
                there = unit_of(target)
                if there in inside and there != unit_of(path) \
                        and os.path.dirname(there) != os.path.dirname(path):
                    print("    src/%s:%d includes %s" % (path, number_, target))
    if crossing:
        print("check-layers: %d include circle(s) cross folders" % len(crossing),
              file=sys.stderr)
        return 1
    print("check-layers: no include circle crosses folders")
    return 0


def print_counts(graph):
    """The figures the layers are watched by."""
    lower = {p for p in graph if rank_of(p) is not None and rank_of(p) < LAYER_OF["features"]}
    reaching = sorted(p for p in lower if any(t.startswith("features/") for _, t in graph[p]))
    presentation = [
        (p, t) for p in graph for _, t in graph[p]
        if feature_of(p)[0] and feature_of(t)[1] == "presentation"
        and feature_of(p)[0] != feature_of(t)[0]
    ]
    upward = [(p, t) for p in graph for _, t in graph[p]
              if rank_of(p) is not None and rank_of(t) is not None and rank_of(t) > rank_of(p)]
    pairs = collections.Counter(
        (feature_of(p)[0], feature_of(t)[0]) for p in graph for _, t in graph[p]
        if feature_of(p)[0] and feature_of(t)[0] and feature_of(p)[0] != feature_of(t)[0])
    mutual = sorted((a, b) for a, b in pairs if a < b and (b, a) in pairs)
    edges = collections.defaultdict(set)
    for a, b in pairs:
        edges[a].add(b)
    nodes = sorted(set(edges) | {b for _, b in pairs})
    knot = max((len(c) for c in strongly_connected(nodes, edges)), default=0)
    routes = sum(1 for p in graph for _, t in graph[p]
                 if feature_of(p)[0] and t.startswith("routes/"))
    print("feature pairs that include one another (directed): %d" % len(pairs))
    print("include lines across features: %d" % sum(pairs.values()))
    print("mutual feature pairs: %d%s" % (len(mutual), "".join(
        "\n  %s <-> %s (%d/%d)" % (a, b, pairs[(a, b)], pairs[(b, a)]) for a, b in mutual)))
    print("features in the largest knot: %d" % (knot if knot > 1 else 0))
    print("includes of routes/ by features: %d" % routes)
    print("files below features/ that include a feature: %d" % len(reaching))
    print("includes of another feature's presentation/: %d" % len(presentation))
    print("includes that go up a layer: %d" % len(upward))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("src", nargs="?", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "src"))
    parser.add_argument("--circles", action="store_true",
                        help="print the include circles that cross folders")
    parser.add_argument("--counts", action="store_true",
                        help="print how many includes break each rule, allowed or not")
    parser.add_argument("--allowlist", default=ALLOWLIST)
    args = parser.parse_args()
    src = os.path.normpath(args.src)
    graph = {path: list(includes_of(src, path)) for path in source_files(src)}
    if args.counts:
        print_counts(graph)
        return 0
    if args.circles:
        return check_circles(graph)
    return check_layers(src, graph, args.allowlist)


if __name__ == "__main__":
    sys.exit(main())
