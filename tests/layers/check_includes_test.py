#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The include check against the project's own rules, one include a case: each file is written
into a scratch tree with the real docs/architecture.md and must pass or be refused."""
import shutil
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import check_includes  # noqa: E402

# (file, include line, passes)
CASES = [
    ("src/core/probe.cpp", '#include "assets/loaders.h"', True),
    ("src/core/probe.cpp", '#include "../ui/panel.h"', False),
    ("src/core/probe.cpp", '#include "../../src/ui/panel.h"', False),
    ("src/core/probe.cpp", '#include "ui/screens.h"', False),
    ("src/core/probe.cpp", '#  include "ui/screens.h"', False),
    ("src/core/probe.cpp", '#include "/usr/include/png.h"', False),
    ("src/core/probe.cpp", '#include "not_here.h"', False),
    ("src/core/probe.cpp", "#include <vector>", True),
    ("src/core/probe.cpp", "#include <SDL.h>", False),
    ("src/core/probe.cpp", "#include <SDL2/SDL.h>", False),
    ("src/core/probe.cpp", "#include <png.h>", False),
    ("src/platform/png_file.cpp", "#include <png.h>", True),
    ("src/platform/probe.cpp", "#include <png.h>", False),
    ("src/platform/probe.cpp", '#include "script/script.h"', False),
    ("src/platform/probe.cpp", '#include "port/key_guide.h"', False),
    ("src/script/probe.cpp", '#include "platform/machine.h"', True),
    ("src/backends/window/probe.cpp", "#include <SDL.h>", True),
    ("src/backends/window/probe.cpp", '#include "port/key_guide.h"', True),
    ("src/backends/window/probe.cpp", '#include "headless/headless_machine.h"', False),
    ("src/backends/web/probe.cpp", "#include <emscripten/html5.h>", True),
    ("src/backends/web/probe.cpp", '#include "script/script.h"', False),
    ("src/ui/probe.cpp", "#include <emscripten.h>", False),
    ("app/probe.cpp", '#include "window/window_module_entry.h"', True),
    ("app/probe.cpp", '#include "window/window_machine.h"', False),
    ("app/probe.cpp", '#include "web/web_machine.h"', False),
    ("app/web_main.cpp", '#include "web/web_machine.h"', True),
    ("app/probe.cpp", "#include <CLI/CLI.hpp>", False),
    ("app/options.cpp", "#include <CLI/CLI.hpp>", True),
    ("tools/probe.cpp", '#include "ui/panel.h"', False),
    ("tools/probe.cpp", '#include "tileeng_version.h"', True),
    ("bench/probe.cpp", "#include <benchmark/benchmark.h>", True),
    ("bench/probe.cpp", "#include <gtest/gtest.h>", False),
]


def main():
    source_root = Path(sys.argv[1]).resolve()
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        (root / "docs").mkdir()
        shutil.copy(source_root / "docs" / "architecture.md", root / "docs")
        rules = check_includes.read_rules(root / "docs" / "architecture.md")
        for relative, line, passes in CASES:
            path = root / relative
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(f"// probe\n{line}\n", encoding="utf-8")
            problems = check_includes.check_file(rules, root, path)
            path.unlink()
            if (not problems) != passes:
                failures += 1
                print(f"{relative}: {line}: expected {'pass' if passes else 'refusal'}, got {problems or 'pass'}")
    print(f"{len(CASES)} cases, {failures} wrong")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
