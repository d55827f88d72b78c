// SPDX-License-Identifier: GPL-2.0-or-later
// What the page test and the browser benchmarks share: Chromium started for a page of the
// browser build, the canvas read back, headless runs of the native build and their shots.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

export const chromiumPath = process.env.TILEENG_CHROMIUM || '/usr/bin/chromium';

// Exit status that CTest reads as a skip.
export const kSkip = 77;

// User and system CPU seconds of a process and all its descendants (the browser, its
// renderers, GPU and utility processes).
export function treeCpuSeconds(rootPid) {
  const children = new Map();
  const ticks = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const parent = Number(fields[1]);
    ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(entry));
  }
  let total = 0;
  const pending = [rootPid];
  while (pending.length > 0) {
    const pid = pending.pop();
    total += ticks.get(pid) || 0;
    pending.push(...(children.get(pid) || []));
  }
  return total / 100;  // USER_HZ
}

// Starts Chromium headless; nothing but the reason when it cannot start.
export async function startBrowser() {
  try {
    // As root Chromium refuses to run with its sandbox.
    const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
    const browser = await chromium.launch({ executablePath: chromiumPath, args, timeout: 30000 });
    return { browser, pid: browserPid() };
  } catch (error) {
    return { reason: error.message.split('\n')[0] };
  }
}

// The process id of the browser that Playwright started: the child of this process running it.
function browserPid() {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      const command = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      if (parent === process.pid && command.includes('chrom')) return Number(entry);
    } catch {
      // a process that ended meanwhile
    }
  }
  return null;
}

// Opens the page and waits for its first picture. The page's uncaught errors collect in
// page.errors. A first visit's key guide is closed with Esc, as a player would, unless
// `keepGuide`.
export async function openPage(context, url, { keepGuide = false } = {}) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', error => page.errors.push(error.message));
  await page.goto(url);
  await waitForFirstFrame(page);
  if (!keepGuide && (await page.evaluate(() => !document.getElementById('overlay').hidden))) {
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.getElementById('overlay').hidden, null, { timeout: 5000 });
  }
  return page;
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => tileengPage.firstFrameMillis !== null, null, { timeout: 20000 });
  return page.evaluate(() => tileengPage.firstFrameMillis);
}

// The RGB bytes of an 8-bit RGB PNG without interlace, as the headless `shot` writes it.
export function readRgbPng(file) {
  const data = readFileSync(file);
  let offset = 8;
  let width = 0, height = 0;
  const compressed = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const type = data.toString('latin1', offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 2 || body[12] !== 0) throw new Error(file + ': not an 8-bit RGB PNG');
    } else if (type === 'IDAT') {
      compressed.push(body);
    }
    offset += 12 + length;
  }
  const rows = inflateSync(Buffer.concat(compressed));
  const stride = width * 3;
  const rgb = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = rows[y * (stride + 1)];
    const line = rows.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= 3 ? rgb[y * stride + x - 3] : 0;
      const up = y > 0 ? rgb[(y - 1) * stride + x] : 0;
      const upLeft = x >= 3 && y > 0 ? rgb[(y - 1) * stride + x - 3] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      rgb[y * stride + x] = value & 0xFF;
    }
  }
  return { width, height, rgb };
}

// Waits until the canvas shows `rgb` byte for byte (the game may still be drawing or fading).
// Returns the number of differing pixels: 0, or that of the last look when time ran out.
export async function waitForPicture(page, rgb, timeoutMillis = 15000) {
  return page.evaluate(async ({ expectedBase64, timeoutMillis }) => {
    const expected = Uint8Array.from(atob(expectedBase64), c => c.charCodeAt(0));
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    const differing = () => {
      const shown = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let count = 0;
      for (let pixel = 0; pixel < canvas.width * canvas.height; ++pixel) {
        if (shown[4 * pixel] !== expected[3 * pixel] || shown[4 * pixel + 1] !== expected[3 * pixel + 1] ||
            shown[4 * pixel + 2] !== expected[3 * pixel + 2] || shown[4 * pixel + 3] !== 255) ++count;
      }
      return count;
    };
    const end = performance.now() + timeoutMillis;
    for (;;) {
      const count = differing();
      if (count === 0 || performance.now() > end) return count;
      await new Promise(resolve => setTimeout(resolve, 25));
    }
  }, { expectedBase64: Buffer.from(rgb).toString('base64'), timeoutMillis });
}

// Waits until the canvas shows something else than `rgb` (the game has begun to answer a key).
export async function waitForChangeFrom(page, rgb) {
  await page.waitForFunction(expected => {
    const shown = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 200).data;
    const bytes = Uint8Array.from(atob(expected), c => c.charCodeAt(0));
    for (let pixel = 0; pixel < 64000; ++pixel)
      for (let c = 0; c < 3; ++c) if (shown[4 * pixel + c] !== bytes[3 * pixel + c]) return true;
    return false;
  }, Buffer.from(rgb).toString('base64'), { timeout: 10000, polling: 25 });
}

// The canvas as a PNG file, for a look at a failure.
export async function saveCanvas(page, file) {
  const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
}

// Runs the native build headless with a script; fails with its output when it fails.
export function runHeadless(tileeng, gameDir, clock, scriptFile) {
  try {
    return execFileSync(tileeng, ['--headless', '--data', gameDir, '--clock', clock, '--script', scriptFile],
                        { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    throw new Error(`headless run of ${scriptFile} failed: ${error.stderr || error.message}`);
  }
}
