// SPDX-License-Identifier: GPL-2.0-or-later
// The browser build's figures in headless Chromium: the page's weight, the time from
// navigation to the first frame, the CPU the page takes while the game waits for a key, the
// length of the exit sequence's fades and their CPU, shown and in a hidden tab (that one in a
// Chromium with a window on a private X server), and the hot paths timed by the benchmark page; for the
// site form beside the page (PAGE's folder's site/, served from 127.0.0.1), what its first
// visit loads, gzipped, and its first frame against the page's; for both, the time to the
// first paint, which is "Loading…". Prints one JSON object.
//   node bench_page.mjs PAGE BENCH_PAGE [LOADS]
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { measureHiddenFades } from './hidden_tab.mjs';
import { openPage, startBrowser, treeCpuSeconds } from './page_driver.mjs';
import { startSiteServer } from './site_server.mjs';

const [pagePath, benchPagePath, loadsText] = process.argv.slice(2);
const loads = Number(loadsText || 20);
const idleSeconds = 10;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const started = await startBrowser();
if (!started.browser) {
  console.error(`Chromium cannot start here: ${started.reason}`);
  process.exit(77);
}
const browser = started.browser;
const url = pathToFileURL(pagePath).href + '?clock=12:00:00.00';
const html = readFileSync(pagePath);
const result = { pageBytes: html.length, pageGzipBytes: gzipSync(html, { level: 9 }).length };

// Each load in a new context, as a first visit; with the moments of the first paint ("Loading…"),
// of the page's script parsed (its wasm decoded) and of the runtime ready.
async function timeLoad(address) {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    window.Module = { onRuntimeInitialized: () => { window.tileengReadyMillis = performance.now(); } };
  });
  const page = await openPage(context, address);
  const moments = await page.evaluate(() => ({
    firstFrame: tileengPage.firstFrameMillis,
    loading: performance.getEntriesByName('first-contentful-paint')[0].startTime,
    parsed: performance.getEntriesByType('navigation')[0].domInteractive,
    ready: window.tileengReadyMillis,
  }));
  await context.close();
  return moments;
}

function summary(moments) {
  const of = name => moments.map(m => m[name]);
  return { median: median(of('firstFrame')), min: Math.min(...of('firstFrame')), max: Math.max(...of('firstFrame')),
           loads: moments.length, loadingShownMedian: median(of('loading')), loadingShownMax: Math.max(...of('loading')),
           scriptParsedMedian: median(of('parsed')), runtimeReadyMedian: median(of('ready')) };
}

// The site: what a first visit fetches (its service worker's copies included), each file
// gzipped at level 9 as a server would send it; its first frame against the one-file page's,
// their loads taken in turns so that both meet the same load of the machine.
const siteFolder = join(dirname(pagePath), 'site');
const server = await startSiteServer(siteFolder);
const siteUrl = server.url + '?clock=12:00:00.00';
{
  const context = await browser.newContext();
  const page = await openPage(context, siteUrl);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
  await context.close();
}
const files = [...new Set(server.requests)].map(path => (path.endsWith('/') ? path + 'index.html' : path).slice(1));
const gzipped = Object.fromEntries(files.map(file => [file, gzipSync(readFileSync(join(siteFolder, file)), { level: 9 }).length]));
const pageLoads = [], siteLoads = [];
for (let i = 0; i < loads; ++i) {
  pageLoads.push(await timeLoad(url));
  siteLoads.push(await timeLoad(siteUrl));
}
await server.close();
result.firstFrameMillis = summary(pageLoads);
result.site = {
  firstVisitGzipBytes: Object.values(gzipped).reduce((sum, bytes) => sum + bytes, 0),
  files: gzipped,
  firstFrameMillis: summary(siteLoads),
  firstFrameAgainstPage: median(siteLoads.map(m => m.firstFrame)) / median(pageLoads.map(m => m.firstFrame)),
};

// The game waiting for a key in the world: the renderer's main-thread time, and the CPU of
// every Chromium process.
{
  const context = await browser.newContext();
  const page = await openPage(context, url);
  await page.waitForTimeout(2000);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async name => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === name).value;
  const rootPid = started.pid;
  const taskBefore = await metric('TaskDuration');
  const cpuBefore = rootPid ? treeCpuSeconds(rootPid) : null;
  const wallBefore = performance.now();
  await page.waitForTimeout(idleSeconds * 1000);
  const wall = (performance.now() - wallBefore) / 1000;
  const taskAfter = await metric('TaskDuration');
  const cpuAfter = rootPid ? treeCpuSeconds(rootPid) : null;
  result.idle = {
    seconds: wall,
    rendererMainThreadPercent: 100 * (taskAfter - taskBefore) / wall,
    allChromiumProcessesPercent: rootPid ? 100 * (cpuAfter - cpuBefore) / wall : null,
  };
  await context.close();
}
// The same for an empty page: what Chromium takes by itself.
{
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto('about:blank');
  await page.waitForTimeout(2000);
  const cpuBefore = started.pid ? treeCpuSeconds(started.pid) : null;
  const wallBefore = performance.now();
  await page.waitForTimeout(idleSeconds * 1000);
  const wall = (performance.now() - wallBefore) / 1000;
  result.blankPageIdle = {
    allChromiumProcessesPercent: started.pid ? 100 * (treeCpuSeconds(started.pid) - cpuBefore) / wall : null,
  };
  await context.close();
}

// The exit sequence's two fades, 200 and 40 steps of one display period each (242 periods with
// the first frames: 3.45 s on the PC), in two visits. `length`: from the key that starts them
// to the last change of the picture, watched at every animation frame. `cpu`: the renderer's
// main-thread time and the CPU of every Chromium process over their first 2.5 s, nothing
// watching.
async function exitFades(mode) {
  const context = await browser.newContext();
  const page = await openPage(context, url);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async name => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === name).value;
  // Resolves with the time from now to the picture's last change (none for 1.5 s after it).
  const watch = () => page.evaluate(() => new Promise(resolve => {
    const canvas = document.getElementById('screen');
    const context2d = canvas.getContext('2d');
    let last = null, lastChange = performance.now();
    const start = performance.now();
    const look = () => {
      const now = performance.now();
      const shown = context2d.getImageData(0, 0, canvas.width, canvas.height).data;
      if (last === null || shown.some((value, i) => value !== last[i])) {
        last = shown;
        lastChange = now;
      }
      if (now - lastChange > 1500) resolve(lastChange - start);
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }));
  const usage = async seconds => {
    const task = await metric('TaskDuration');
    const cpu = started.pid ? treeCpuSeconds(started.pid) : null;
    const wall = performance.now();
    await page.waitForTimeout(seconds * 1000);
    const took = (performance.now() - wall) / 1000;
    return { rendererMainThreadPercent: 100 * ((await metric('TaskDuration')) - task) / took,
             allChromiumProcessesPercent: started.pid ? 100 * (treeCpuSeconds(started.pid) - cpu) / took : null };
  };
  for (const key of ['Enter', 'q', '1']) await page.keyboard.press(key);
  await page.waitForTimeout(1000);
  let figures;
  if (mode === 'length') {
    const watching = watch();
    await page.keyboard.press('2');
    figures = { measured: await watching, onThePc: 242 * 1000 / 70.086 };
  } else {
    await page.keyboard.press('2');
    figures = await usage(2.5);
  }
  await context.close();
  return figures;
}
result.exitFadesMillis = await exitFades('length');
result.exitFadesCpu = await exitFades('cpu');
// A hidden tab: 1 s into the fades another tab comes in front for 10 s, in a Chromium with a
// window on a private X server, beside an empty tab hidden the same way.
result.exitFadesHidden = await measureHiddenFades(url, 10, treeCpuSeconds);

// The hot paths, timed inside the page.
{
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(pathToFileURL(benchPagePath).href);
  await page.waitForFunction(() => window.tileengBench !== undefined, null, { timeout: 120000 });
  result.wasmNanos = await page.evaluate(() => window.tileengBench);
  await context.close();
}

await browser.close();
console.log(JSON.stringify(result, null, 2));
