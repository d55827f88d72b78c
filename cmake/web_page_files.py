#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser build's page files that the linker does not write.

  web_page_files.py shell TEMPLATE OUT VERSION THEME FAVICON.png [--site START.js]
      The page's shell for emcc: the version, the theme colour and the favicon (as a data
      address, so that the one-file page needs nothing beside it); with --site the head of the
      site's form: its manifest, and its start, which fetches and compiles its WebAssembly.
  web_page_files.py site DIR TEMPLATE THEME
      The site's web manifest and its service worker (from TEMPLATE), whose cache is named after
      the contents of every file it keeps, so that a new build replaces what a browser kept.
"""
import base64
import hashlib
import json
import sys
from pathlib import Path

# What the site's cache keeps: the address of the folder and every file of the site.
SITE_FILES = ['index.html', 'index.js', 'index.wasm', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png']

# The site's head: its manifest and icon, and its start (site_start.js) inside the page, so
# that the WebAssembly is on its way before anything else is fetched.
SITE_HEAD = '''<link rel="manifest" href="manifest.webmanifest">
<link rel="apple-touch-icon" href="icon-192.png">
<script>
{start}</script>'''


def write_if_changed(path, text):
    path = Path(path)
    if not path.exists() or path.read_text(encoding='utf-8') != text:
        path.write_text(text, encoding='utf-8')


def shell(template, out, version, theme, favicon, site_start):
    icon = 'data:image/png;base64,' + base64.b64encode(Path(favicon).read_bytes()).decode('ascii')
    text = Path(template).read_text(encoding='utf-8')
    for name, value in (('TILEENG_VERSION', version), ('THEME_COLOUR', theme), ('FAVICON', icon),
                        ('SITE_HEAD', SITE_HEAD.format(start=Path(site_start).read_text(encoding='utf-8'))
                         if site_start else '')):
        text = text.replace('@' + name + '@', value)
    write_if_changed(out, text)


def site(folder, template, theme):
    folder = Path(folder)
    manifest = {
        'name': 'Veltmoor',
        'short_name': 'Veltmoor',
        'description': 'A tile-engine role-playing game of the DOS era',
        'start_url': './',
        'scope': './',
        'display': 'fullscreen',
        'orientation': 'landscape',
        'background_color': '#000000',
        'theme_color': theme,
        'icons': [{'src': f'icon-{size}.png', 'sizes': f'{size}x{size}', 'type': 'image/png'} for size in (192, 512)],
    }
    write_if_changed(folder / 'manifest.webmanifest', json.dumps(manifest, indent=2) + '\n')
    digest = hashlib.sha256()
    for name in SITE_FILES:
        digest.update(name.encode('utf-8') + b'\0' + (folder / name).read_bytes())
    files = ',\n  '.join(json.dumps(name) for name in ['./'] + SITE_FILES)
    text = Path(template).read_text(encoding='utf-8')
    text = text.replace('@CACHE_NAME@', 'veltmoor-' + digest.hexdigest()[:16]).replace('@FILES@', files)
    write_if_changed(folder / 'sw.js', text)


def main(argv):
    if len(argv) in (6, 8) and argv[0] == 'shell' and (len(argv) == 6 or argv[6] == '--site'):
        shell(*argv[1:6], site_start=argv[7] if len(argv) == 8 else None)
    elif len(argv) == 4 and argv[0] == 'site':
        site(*argv[1:4])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
