// SPDX-License-Identifier: GPL-2.0-or-later
// A tab really hidden: Chromium with its window on a private X server (Xvfb), the page in one
// tab, then another tab opened in front of it, as a player switching tabs does. Headless
// Chromium never hides a page, and while Playwright is attached it keeps every page visible
// (its focus emulation), so Playwright drives the page up to the moment it is hidden and is
// detached while it is; the DevTools protocol's HTTP calls open and close the other tab.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumPath, openPage } from './page_driver.mjs';

const sleep = millis => new Promise(resolve => setTimeout(resolve, millis));

// Xvfb picks a free display itself (-displayfd) and writes its number once it listens.
async function startXvfb() {
  let server;
  try {
    server = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1280x1024x24'],
                   { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  } catch {
    return null;
  }
  const display = await new Promise(resolve => {
    let text = '';
    server.once('error', () => resolve(null));
    server.once('exit', () => resolve(null));
    server.stdio[3].on('data', chunk => {
      text += chunk;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    setTimeout(() => resolve(null), 10000);
  });
  if (!display) {
    server.kill();
    return null;
  }
  return { server, display };
}

async function waitForEndpoint(base) {
  for (let i = 0; i < 100; ++i) {
    try {
      return await (await fetch(base + '/json/version')).json();
    } catch {
      await sleep(100);
    }
  }
  throw new Error('Chromium did not open its DevTools port');
}

// Runs `visit(session)` with Chromium in a window on a private X server; the session connects
// Playwright, lists the tabs and hides one behind another. Returns { reason } when Xvfb cannot
// start.
export async function withHeadfulChromium(visit) {
  const x = await startXvfb();
  if (!x) return { reason: 'Xvfb cannot start here' };
  const profile = mkdtempSync(join(tmpdir(), 'tileeng-hidden-tab-'));
  const port = 9400 + (process.pid % 500);
  const base = `http://127.0.0.1:${port}`;
  // Playwright's own switches for a quiet browser, without the three that keep a hidden tab
  // running as if shown.
  const args = ['--no-first-run', '--no-default-browser-check', '--disable-background-networking',
                '--disable-component-update', '--disable-default-apps', '--disable-sync', '--disable-extensions',
                '--disable-breakpad', '--disable-client-side-phishing-detection', '--disable-field-trial-config',
                '--disable-component-extensions-with-background-pages', '--metrics-recording-only',
                '--no-service-autorun', '--password-store=basic', `--remote-debugging-port=${port}`,
                `--user-data-dir=${profile}`, '--window-size=1024,768', 'about:blank'];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const browserProcess = spawn(chromiumPath, args, { stdio: 'ignore', env: { ...process.env, DISPLAY: x.display } });
  try {
    await waitForEndpoint(base);
    const targets = async () => (await (await fetch(base + '/json/list')).json()).filter(t => t.type === 'page');
    const session = {
      pid: browserProcess.pid,
      connect: () => chromium.connectOverCDP(base),
      // With Playwright detached: another tab in front for `seconds`, `during()` meanwhile,
      // then the first tab in front again.
      async hideBehindAnotherTab(targetId, during) {
        const other = await (await fetch(base + '/json/new?' + encodeURIComponent('data:text/html,<title>another tab</title><p>another tab'), { method: 'PUT' })).json();
        await sleep(300);  // the switch itself
        const figures = await during();
        await fetch(base + '/json/activate/' + targetId);
        await fetch(base + '/json/close/' + other.id);
        return figures;
      },
      targets,
    };
    return await visit(session);
  } finally {
    browserProcess.kill();
    await new Promise(resolve => (browserProcess.exitCode !== null ? resolve() : browserProcess.once('exit', resolve)));
    x.server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}

// In the page: the moments it was hidden and shown, the picture's hash at each (taken before
// the page's own handler runs), and from the showing on, the last change of the picture.
function installRecorder() {
  const canvas = document.getElementById('screen');
  const context2d = canvas.getContext('2d');
  const hash = () => {
    const data = context2d.getImageData(0, 0, canvas.width, canvas.height).data;
    let h = 2166136261;
    for (let i = 0; i < data.length; ++i) h = Math.imul(h ^ data[i], 16777619);
    return h >>> 0;
  };
  const record = (window.tileengHiddenRecord = { states: [], lastChange: null, shownAt: null, done: false });
  let lastHash = null;
  const watch = () => {
    const now = performance.now();
    const current = hash();
    if (current !== lastHash) {
      lastHash = current;
      record.lastChange = now;
    }
    if (now - record.lastChange > 1500) record.done = true;
    else requestAnimationFrame(watch);
  };
  window.addEventListener('visibilitychange', () => {
    record.states.push({ state: document.visibilityState, at: performance.now(), picture: hash() });
    if (document.visibilityState === 'visible' && record.shownAt === null) {
      record.shownAt = performance.now();
      lastHash = hash();
      record.lastChange = record.shownAt;
      requestAnimationFrame(watch);
    }
  }, { capture: true });
}

// The exit's fades (Enter, q, 1, then 2 at the save question) with the tab hidden behind
// another 1 s into them while `during()` runs. Returns what `during` returned, and the record:
// whether the tab was really hidden and shown, whether the picture stood still meanwhile, how long
// the fades went on once it was in front again; and Playwright connected again, with the page.
export async function playFadesHidden(session, url, during) {
  let browser = await session.connect();
  const page = await openPage(browser.contexts()[0], url);
  const address = url.split('?')[0];
  const targetId = (await session.targets()).find(t => t.url.startsWith(address)).id;
  for (const key of ['Enter', 'q', '1']) await page.keyboard.press(key);
  await page.waitForTimeout(1000);
  await page.keyboard.press('2');
  await page.waitForTimeout(1000);
  await page.evaluate(installRecorder);
  await browser.close();  // detaches; the browser goes on
  const figures = await session.hideBehindAnotherTab(targetId, during);
  browser = await session.connect();
  const shown = browser.contexts()[0].pages().find(p => p.url().startsWith(address));
  await shown.waitForFunction(() => window.tileengHiddenRecord.done, null, { timeout: 20000 });
  const record = await shown.evaluate(() => window.tileengHiddenRecord);
  const hidden = record.states.find(s => s.state === 'hidden');
  const visible = record.states.find(s => s.state === 'visible');
  return {
    figures,
    reallyHidden: Boolean(hidden && visible),
    pictureStoodStill: Boolean(hidden && visible && hidden.picture === visible.picture),
    fadesAfterShownMillis: record.lastChange - record.shownAt,
    browser,
    page: shown,
  };
}

// The fades hidden for `seconds`: the CPU of all Chromium meanwhile (by `cpuSeconds(pid)`), beside
// the same hidden time of an empty tab, for Chromium by itself.
export async function measureHiddenFades(url, seconds, cpuSeconds) {
  return withHeadfulChromium(async session => {
    const cpuFor = async () => {
      const before = cpuSeconds(session.pid);
      const wall = performance.now();
      await sleep(seconds * 1000);
      return 100 * (cpuSeconds(session.pid) - before) / ((performance.now() - wall) / 1000);
    };
    const [blank] = await session.targets();
    await sleep(5000);  // the browser's own start settles
    const emptyTab = await session.hideBehindAnotherTab(blank.id, cpuFor);
    const played = await playFadesHidden(session, url, cpuFor);
    await played.browser.close();
    return {
      allChromiumProcessesPercent: played.figures,
      emptyTabHiddenAllChromiumProcessesPercent: emptyTab,
      reallyHidden: played.reallyHidden,
      pictureStoodStill: played.pictureStoodStill,
      fadesAfterShownMillis: played.fadesAfterShownMillis,
    };
  });
}
