#!/usr/bin/env python3
"""Checks that every #include "..." of our sources stays within what its target links.

Reads the target table the configure step writes (layers.json: each target's folder, sources and links),
gives every file of ours to the target that owns it, and reports, naming file and line:
  - an include of a file owned by a target the including target does not link (directly, or through the
    public links of what it links);
  - an engine file including a file under app/, games/ or program/.
Exit status 1 when anything is found."""
import json
import os
import re
import sys

SOURCE_ROOTS = ("engine", "app", "games", "program", "tools", "tests", "bench", "fuzz")
EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
GENEX = re.compile(r"^\$<BUILD_INTERFACE:(.*)>$")


def plain_links(items):
    out = []
    for item in items:
        m = GENEX.match(item)
        if m:
            item = m.group(1)
        if item.startswith("$<"):
            continue
        out.append(item)
    return out


def main():
    if len(sys.argv) != 2:
        print("usage: check-layers.py <build>/layers.json", file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        table = json.load(f)
    root = os.path.realpath(table["root"])
    targets = table["targets"]

    # Public closure: what including a target's headers may reach.
    iface = {name: [l for l in plain_links(t["interface"]) if l in targets] for name, t in targets.items()}
    public = {}

    def public_closure(name):
        if name in public:
            return public[name]
        public[name] = {name}
        acc = {name}
        for dep in iface[name]:
            acc |= public_closure(dep)
        public[name] = acc
        return acc

    reach = {}
    for name, t in targets.items():
        acc = {name}
        for dep in plain_links(t["links"]) + plain_links(t["interface"]):
            if dep in targets:
                acc |= public_closure(dep)
        reach[name] = acc

    # Ownership: a file listed among a target's sources belongs to it; a header to the targets that list a
    # source of the same name beside it; a test helper header with no such source to none (shared helpers
    # of the suites); any other file to the targets whose folder holds it most closely (libraries before
    # programs and tests in the same folder).
    listed = {}
    dirs = {}
    for name, t in targets.items():
        d = os.path.realpath(t["dir"])
        for s in t["sources"]:
            if s.startswith("$<"):
                continue
            p = os.path.realpath(s if os.path.isabs(s) else os.path.join(d, s))
            listed.setdefault(p, set()).add(name)
        dirs.setdefault(d, []).append(name)

    def owners(path):
        d = os.path.dirname(path)
        while d.startswith(root) and d != root:
            if d in dirs:
                libs = [n for n in dirs[d] if targets[n]["type"] != "EXECUTABLE"]
                return set(libs or dirs[d])
            d = os.path.dirname(d)
        return set()

    def file_targets(path):
        if path in listed:
            return listed[path]
        stem = os.path.splitext(path)[0]
        for ext in (".cpp", ".cc", ".c"):
            if stem + ext in listed:
                return listed[stem + ext]
        if rel(path).startswith("tests/"):
            return set()
        return owners(path)

    def rel(path):
        return os.path.relpath(path, root)

    findings = []
    for top in SOURCE_ROOTS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for fn in sorted(filenames):
                if not fn.endswith(EXTENSIONS):
                    continue
                path = os.path.realpath(os.path.join(dirpath, fn))
                mine = file_targets(path)
                with open(path, encoding="utf-8", errors="replace") as f:
                    lines = f.readlines()
                for lineno, line in enumerate(lines, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    inc = m.group(1)
                    cand = [os.path.join(os.path.dirname(path), inc), os.path.join(root, inc)]
                    target_file = next((os.path.realpath(c) for c in cand if os.path.isfile(c)), None)
                    if target_file is None or not target_file.startswith(root + os.sep):
                        continue
                    where = f"{rel(path)}:{lineno}"
                    r = rel(target_file)
                    if rel(path).startswith("engine/") and r.split("/")[0] in ("app", "games", "program"):
                        findings.append(f"{where}: the engine includes {r}")
                        continue
                    theirs = file_targets(target_file)
                    if not mine or not theirs or mine & theirs:
                        continue
                    if not any(theirs & reach[t] for t in mine):
                        findings.append(f"{where}: {'/'.join(sorted(mine))} includes {r} "
                                        f"({'/'.join(sorted(theirs))}) without linking it")
    for line in findings:
        print(line)
    if findings:
        print(f"{len(findings)} include(s) cross a target boundary the links do not allow", file=sys.stderr)
        return 1
    print("includes keep to the links")
    return 0


if __name__ == "__main__":
    sys.exit(main())
