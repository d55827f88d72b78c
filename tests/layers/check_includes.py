#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks every #include of the program's sources against the include rules of
docs/architecture.md, whatever its spelling: a "../" path, a header of a library the file's folder
may not see, a system library outside the files it belongs to.

    check_includes.py ROOT          checks ROOT/{src,app,tools,bench} against ROOT/docs/architecture.md
"""
import re
import sys
from pathlib import Path

RULES_BEGIN = "<!-- include rules -->"
RULES_END = "<!-- end of the include rules -->"
SOURCE_FOLDERS = ("src", "app", "tools", "bench")
SOURCE_SUFFIXES = (".h", ".cpp")

# The libraries that arrive as system headers, each with the headers that belong to it. Any other
# <...> header is the standard library's or the operating system's and may be included anywhere.
SYSTEM_LIBRARIES = {
    "SDL": re.compile(r"^(SDL2/.*|SDL(_\w+)?\.h)$"),
    "libpng": re.compile(r"^(png\.h|pngconf\.h|libpng\d*/.*)$"),
    "emscripten": re.compile(r"^(emscripten\.h|emscripten/.*)$"),
    "CLI11": re.compile(r"^CLI/.*$"),
    "Google Benchmark": re.compile(r"^benchmark/.*$"),
    "GoogleTest": re.compile(r"^(gtest|gmock)/.*$"),
    "zlib": re.compile(r"^zlib\.h$"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]*)[>"]')


class Rule:
    def __init__(self, where, own, may, system):
        self.where = where    # a folder or one file, relative to the root
        self.own = own        # the prefix its headers are included with ("ui/"), or None
        self.may = may        # prefixes ("core/") and single headers it may include besides
        self.system = system  # {library: None (every file) or a set of file names}


def backticked(cell):
    return re.findall(r"`([^`]+)`", cell)


def parse_system(cell):
    system = {}
    for entry in filter(None, (part.strip() for part in cell.split(";"))):
        match = re.match(r"^([^(]+?)\s*(?:\((.*)\))?$", entry)
        name = match.group(1).strip()
        if name not in SYSTEM_LIBRARIES:
            raise ValueError(f"unknown system library {name!r}")
        files = backticked(match.group(2)) if match.group(2) else None
        system[name] = set(files) if files else None
    return system


def read_rules(table_file):
    text = Path(table_file).read_text(encoding="utf-8")
    if RULES_BEGIN not in text or RULES_END not in text:
        raise ValueError(f"{table_file}: no include rules between {RULES_BEGIN} and {RULES_END}")
    block = text.split(RULES_BEGIN, 1)[1].split(RULES_END, 1)[0]
    rules = []
    for line in block.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) != 4 or not cells[0].startswith("`"):
            continue
        where = backticked(cells[0])[0]
        own = backticked(cells[1])
        rules.append(Rule(where, own[0] if own else None, backticked(cells[2]), parse_system(cells[3])))
    if not rules:
        raise ValueError(f"{table_file}: the include rules hold no row")
    return rules


def rule_for(rules, relative):
    """The row of the file itself, else of the deepest folder holding it."""
    best = None
    for rule in rules:
        if relative == rule.where or relative.startswith(rule.where + "/"):
            if best is None or len(rule.where) > len(best.where):
                best = rule
    return best


def allowed_quoted(rule, header):
    if rule.own and header.startswith(rule.own):
        return True
    return any(header == entry or (entry.endswith("/") and header.startswith(entry)) for entry in rule.may)


def system_library(header):
    for name, pattern in SYSTEM_LIBRARIES.items():
        if pattern.match(header):
            return name
    return None


def check_file(rules, root, path):
    """The problems of one source file, as 'PATH:LINE: message' lines."""
    relative = path.relative_to(root).as_posix()
    rule = rule_for(rules, relative)
    if rule is None:
        return [f"{relative}: no include rule covers this file"]
    problems = []
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        quote, header = match.groups()
        where = f"{relative}:{number}"
        if quote == '"':
            parts = header.split("/")
            if ".." in parts or header.startswith("/"):
                problems.append(f'{where}: "{header}": includes go by the library\'s name, never by a path')
            elif len(parts) == 1:
                if not (path.parent / header).is_file() and header not in rule.may:
                    problems.append(f'{where}: "{header}" is not a header of this folder')
            elif not allowed_quoted(rule, header):
                problems.append(f'{where}: "{header}": {rule.where} may not include {parts[0]}/')
        else:
            library = system_library(header)
            if library is None:
                continue
            files = rule.system.get(library, False)
            if files is False:
                problems.append(f"{where}: <{header}>: {library} does not belong in {rule.where}")
            elif files is not None and path.name not in files:
                problems.append(f"{where}: <{header}>: {library} belongs only in {', '.join(sorted(files))}")
    return problems


def sources(root):
    for folder in SOURCE_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = Path(argv[1]).resolve()
    try:
        rules = read_rules(root / "docs" / "architecture.md")
    except (OSError, ValueError) as error:
        print(f"check_includes: {error}", file=sys.stderr)
        return 2
    problems = []
    checked = 0
    for path in sources(root):
        problems += check_file(rules, root, path)
        checked += 1
    for problem in problems:
        print(problem)
    print(f"{checked} files checked, {len(problems)} includes against the rules")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
