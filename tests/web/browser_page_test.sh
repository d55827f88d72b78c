#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The browser page and the site form beside it in headless Chromium against the native build's
# headless shots (browser_page_test.mjs). Exit status 77: Chromium is not installed or cannot start.
# With --hidden-tab first: hidden_tab_test.mjs, a tab really hidden in a windowed Chromium.
#   browser_page_test.sh [--hidden-tab] TILEENG GAME_DIR PAGE
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
test_script=browser_page_test.mjs
if [ "${1:-}" = --hidden-tab ]; then
  test_script=hidden_tab_test.mjs
  shift
fi
chromium=${TILEENG_CHROMIUM:-/usr/bin/chromium}
if [ ! -x "$chromium" ]; then
  echo "SKIP: Chromium is not installed ($chromium; package chromium)"
  exit 77
fi
if ! command -v node >/dev/null; then
  echo "FAIL: node is not installed (packages nodejs, npm)" >&2
  exit 1
fi
if [ ! -f "$here/node_modules/playwright-core/package.json" ]; then
  echo "FAIL: playwright-core is not installed: npm ci --prefix $here (scripts/bootstrap.sh test does it)" >&2
  exit 1
fi
if [ ! -f "$3" ]; then
  echo "FAIL: no page at $3: build it with scripts/bootstrap.sh web" >&2
  exit 1
fi
if [ ! -f "$(dirname "$3")/site/index.html" ]; then
  echo "FAIL: no site form beside $3 (site/index.html): build it with scripts/bootstrap.sh web" >&2
  exit 1
fi
exec node "$here/$test_script" "$@"
