// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the game, in headless Chromium (run by browser_page_test.mjs): the on-screen
// pad clear of the picture at phone, tablet and desktop sizes, also with a button added and in
// full screen; full screen holding picture, overlay and pad from its button, F11 and Alt+Enter;
// the key guide closed by a key that goes no further (Esc on the first visit's guide leaves the
// game running), "?" as F1, Ctrl shortcuts left to the browser, Tab through the page's buttons
// and back; the head (favicon, theme colour, description, footer contrast); a line instead of a
// black page without JavaScript or WebAssembly; and the site form: streamed, with progress under
// "Loading…", installable, and reloaded with the server gone and the browser offline still
// playing, its canvas the headless screen.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { openPage, waitForFirstFrame, waitForPicture } from './page_driver.mjs';
import { startSiteServer } from './site_server.mjs';

function fail(message) {
  throw new Error(message);
}

async function expectShot(page, name, rgb) {
  const differing = await waitForPicture(page, rgb);
  if (page.errors.length > 0) fail(`${name}: the page failed: ${page.errors.join('; ')}`);
  if (differing !== 0) fail(`${name}: the canvas does not show the headless shot: ${differing} pixels differ`);
}

// The picture stays `rgb` for a while: the key just pressed did not reach the game.
async function expectShotStays(page, name, rgb) {
  await page.waitForTimeout(500);
  await expectShot(page, name, rgb);
  if (await page.evaluate(() => tileengPage.ended !== null)) fail(`${name}: the game ended`);
}

const overlayShown = page => page.evaluate(() => !document.getElementById('overlay').hidden);
async function waitOverlay(page, shown) {
  try {
    await page.waitForFunction(want => !document.getElementById('overlay').hidden === want, shown, { timeout: 5000 });
  } catch {
    const ended = await page.evaluate(() => tileengPage.ended);
    fail(`the key guide did not ${shown ? 'show' : 'close'}${ended === null ? '' : `; the game ended with ${ended}`}`);
  }
}

// The rectangles of the picture, the box it sits in, the shown buttons of the pad and of the bar.
function measure(page) {
  return page.evaluate(() => {
    const rect = element => {
      const r = element.getBoundingClientRect();
      return { x: r.left, y: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const shown = element => element.getClientRects().length > 0;
    const named = element => ({ name: element.dataset.pad || element.id, ...rect(element) });
    return {
      viewport: { width: innerWidth, height: innerHeight },
      canvas: rect(document.getElementById('screen')),
      play: rect(document.getElementById('play')),
      pad: Array.from(document.querySelectorAll('#touch button')).filter(shown).map(named),
      bar: Array.from(document.querySelectorAll('#bar button')).filter(shown).map(named),
      keyLineShown: shown(document.getElementById('keys')),
      fullscreen: document.fullscreenElement !== null,
    };
  });
}

const intersect = (a, b) => a.x < b.right && b.x < a.right && a.y < b.bottom && b.y < a.bottom;

function expectPadClear(layout, label, padButtons) {
  const { viewport, canvas, play, pad, bar } = layout;
  const where = b => `${b.name} at ${b.x},${b.y} ${b.width}x${b.height}`;
  if (pad.length !== padButtons) fail(`${label}: ${pad.length} pad buttons shown, not ${padButtons}`);
  if (Math.abs(canvas.width * 3 - canvas.height * 4) > 4 || canvas.width < 160)
    fail(`${label}: the picture is ${canvas.width}x${canvas.height}`);
  const landscape = viewport.width > viewport.height;
  for (const button of [...pad, ...(layout.fullscreen ? [] : bar)]) {
    if (button.width < 44 || button.height < 44) fail(`${label}: ${where(button)} is smaller than 44 x 44`);
    if (intersect(button, canvas)) fail(`${label}: ${where(button)} lies on the picture`);
    if (button.x < 0 || button.y < 0 || button.right > viewport.width || button.bottom > viewport.height)
      fail(`${label}: ${where(button)} is outside the screen`);
  }
  pad.forEach((button, i) => {
    for (const other of pad.slice(i + 1))
      if (intersect(button, other)) fail(`${label}: ${where(button)} lies on ${where(other)}`);
    if (landscape ? !(button.right <= canvas.x || button.x >= canvas.right) : button.y < canvas.bottom)
      fail(`${label}: ${where(button)} is not ${landscape ? 'beside' : 'under'} the picture`);
  });
  if (!landscape && (canvas.y !== play.y || canvas.width !== play.width))
    fail(`${label}: in portrait the picture is at ${canvas.x},${canvas.y} ${canvas.width} wide, not across the top`);
  if (layout.keyLineShown) fail(`${label}: the key line shows on a touch screen`);
}

// A touch beside the picture shows the pad.
async function showPad(page) {
  const box = await page.locator('#footer').boundingBox();
  await page.touchscreen.tap(box.x + 2, box.y + box.height / 2);
  await page.waitForFunction(() => !document.getElementById('touch').hidden, null, { timeout: 5000 });
}

async function enterFullscreen(page, how) {
  await how();
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  const held = await page.evaluate(() => {
    const element = document.fullscreenElement;
    return [element.id, ...['screen', 'overlay', 'touch'].map(id => element.contains(document.getElementById(id)))];
  });
  if (held.join() !== 'play,true,true,true') fail(`full screen holds ${held.join()}, not the picture, overlay and pad`);
}

async function leaveFullscreen(page) {
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
}

const kViewports = [[1024, 768], [390, 844], [844, 390], [640, 360]];

// At each size with a touch screen: the pad as it is, with one more button (as the page's
// scripts may add), and in full screen.
export async function expectPadClearOfThePicture(browser, url) {
  for (const [width, height] of kViewports) {
    const label = `${width} x ${height}`;
    const context = await browser.newContext({ viewport: { width, height }, hasTouch: true });
    const page = await openPage(context, url);
    const before = await measure(page);
    if (width < height && before.canvas.y !== before.play.y) fail(`${label}: before the pad shows the picture is not at the top`);
    await showPad(page);
    // The pad's own 8, and "save" and "load" for the world's keys.
    expectPadClear(await measure(page), label, 10);
    await page.evaluate(() => {
      const button = document.createElement('button');
      button.type = 'button';
      button.id = 'test-added';
      button.textContent = '+';
      document.getElementById('touch').append(button);
    });
    expectPadClear(await measure(page), `${label} with a button added`, 11);
    await enterFullscreen(page, () => page.locator('#fullscreen').tap());
    expectPadClear(await measure(page), `${label} in full screen`, 11);
    await leaveFullscreen(page);
    await context.close();
  }
  console.log('layout: the pad beside the picture in landscape, under it in portrait, never on it, ' +
              `every button 44 x 44 or more, at ${kViewports.map(v => v.join('x')).join(', ')}, in full screen too`);
}

// The button, F11 and Alt+Enter; each asks for landscape, which this browser refuses.
export async function expectFullscreenHoldsThePad(browser, url, shots) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  await context.addInitScript(() => {
    window.testLocks = [];
    Object.defineProperty(screen.orientation, 'lock', {
      value: orientation => {
        window.testLocks.push(orientation);
        return Promise.reject(new DOMException('no lock here', 'NotSupportedError'));
      },
    });
  });
  const page = await openPage(context, url);
  for (const how of [() => page.click('#fullscreen'), () => page.keyboard.press('F11'),
    () => page.keyboard.press('Alt+Enter')]) {
    await enterFullscreen(page, how);
    await leaveFullscreen(page);
  }
  const seen = await page.evaluate(() => ({ locks: window.testLocks, notice: document.getElementById('notice').textContent }));
  if (seen.locks.join() !== 'landscape,landscape,landscape' || seen.notice !== '')
    fail(`full screen: orientation locks ${seen.locks.join()}, notice "${seen.notice}"`);
  await expectShotStays(page, 'after full screen', shots.get('start'));
  await context.close();
  console.log('full screen: the button, F11 and Alt+Enter put the picture, overlay and pad in full screen; landscape asked for');
}

async function expectFocus(page, id, ring) {
  const focus = await page.evaluate(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    return { id: element.id, ring: element.matches(':focus-visible') && style.outlineStyle !== 'none' &&
                                   parseFloat(style.outlineWidth) >= 2 };
  });
  if (focus.id !== id || (ring && !focus.ring)) fail(`the focus is on ${focus.id} (ring ${focus.ring}), not ${id}`);
}

export async function expectGuideAndKeys(browser, url, shots) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await openPage(context, url, { keepGuide: true });
  if (!(await overlayShown(page))) fail('the first visit shows no key guide');
  // Held a little long: the system's repeat of the Esc that closed the guide goes nowhere either.
  await page.keyboard.down('Escape');
  await page.keyboard.down('Escape');
  await page.keyboard.up('Escape');
  await waitOverlay(page, false);
  await expectShotStays(page, 'Esc on the first guide', shots.get('start'));
  for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowLeft');
  await expectShot(page, 'left after the guide', shots.get('left'));
  console.log('guide: Esc on the first visit\'s guide, held till it repeats, closes it and the game plays on');

  await page.keyboard.press('?');
  await waitOverlay(page, true);
  await page.keyboard.press('?');
  await waitOverlay(page, false);
  await page.keyboard.press('F1');
  await waitOverlay(page, true);
  await page.keyboard.press('Enter');
  await waitOverlay(page, false);
  await expectShotStays(page, 'Enter on the guide', shots.get('left'));
  console.log('guide: ? shows and hides it as F1 does; Enter closes it and does not open the menu');

  await page.evaluate(() => {
    window.testSeen = [];
    window.addEventListener('keydown', event => window.testSeen.push([event.key, event.defaultPrevented]));
  });
  const shortcuts = ['Control+f', 'Control+p', 'Control+s', 'Control+Equal', 'Control+Minus', 'Control+0', 'Meta+r'];
  for (const shortcut of shortcuts) await page.keyboard.press(shortcut);
  const prevented = await page.evaluate(() => window.testSeen.filter(([key, prevented]) => prevented && !['Control', 'Meta'].includes(key)));
  if (prevented.length > 0) fail(`shortcuts kept from the browser: ${JSON.stringify(prevented)}`);
  await expectShotStays(page, 'after the shortcuts', shots.get('left'));
  console.log(`keys: ${shortcuts.join(', ')} are left to the browser`);

  // Tab goes through the bar's shown controls in order, each with its ring, and back to the
  // picture; Shift+Tab from the picture to the last of them.
  const controls = await page.evaluate(() => Array.from(document.querySelectorAll('#bar button, #bar input, #bar select'))
    .filter(element => element.getClientRects().length > 0 && element.tabIndex >= 0).map(element => element.id));
  if (controls[0] !== 'fullscreen' || controls[1] !== 'screenshot') fail(`the bar's controls are ${controls.join(', ')}`);
  for (const id of controls) {
    await page.keyboard.press('Tab');
    await expectFocus(page, id, true);
  }
  await page.keyboard.press('Tab');
  await expectFocus(page, 'screen', false);
  await page.keyboard.press('Shift+Tab');
  await expectFocus(page, controls[controls.length - 1], true);
  await page.keyboard.press('Escape');
  await expectFocus(page, 'screen', false);
  await expectShotStays(page, 'Esc on a button', shots.get('left'));
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  await expectFocus(page, 'screen', false);
  await leaveFullscreen(page);
  await expectShotStays(page, 'Enter on a button', shots.get('left'));
  await context.close();
  console.log('keys: Tab reaches the page\'s buttons with a focus ring and returns to the picture; ' +
              'Enter works the button in focus, Esc goes back to the picture, the game gets neither');
}

// WCAG's contrast of two "rgb(r, g, b)" colours.
function contrast(first, second) {
  const luminance = colour => {
    const [r, g, b] = colour.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map(value => {
      const c = value / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// The width and height of a PNG.
function pngSize(bytes) {
  if (bytes.toString('latin1', 12, 16) !== 'IHDR') fail('not a PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

export async function expectHead(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await openPage(context, url);
  const head = await page.evaluate(() => {
    const footer = document.getElementById('footer');
    let background = footer;
    while (background && getComputedStyle(background).backgroundColor === 'rgba(0, 0, 0, 0)') background = background.parentElement;
    return {
      icon: document.querySelector('link[rel=icon]').href,
      theme: document.querySelector('meta[name=theme-color]').content,
      description: document.querySelector('meta[name=description]').content,
      footer: getComputedStyle(footer).color,
      background: getComputedStyle(background || document.documentElement).backgroundColor,
    };
  });
  const [type, data] = head.icon.split(',');
  if (type !== 'data:image/png;base64' || pngSize(Buffer.from(data, 'base64')).join() !== '32,32')
    fail(`the favicon is ${head.icon.slice(0, 40)}`);
  if (!/^#[0-9a-f]{6}$/i.test(head.theme) || head.description.length < 40)
    fail(`head: theme colour "${head.theme}", description "${head.description}"`);
  const ratio = contrast(head.footer, head.background);
  if (ratio < 4.5) fail(`the footer's contrast is ${ratio.toFixed(2)}:1`);
  await context.close();
  console.log(`head: the favicon inside the page, theme colour ${head.theme}, a description, footer contrast ${ratio.toFixed(2)}:1`);
}

// Without JavaScript and without WebAssembly, a line says what is missing instead of a black
// page, and "Loading…" does not stay.
export async function expectLinesWhenTheGameCannotRun(browser, urls) {
  const cases = [
    { what: 'JavaScript', options: { javaScriptEnabled: false }, text: 'needs JavaScript' },
    { what: 'WebAssembly', init: () => { delete window.WebAssembly; }, text: 'needs WebAssembly' },
  ];
  for (const url of urls) {
    for (const c of cases) {
      const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, ...c.options });
      if (c.init) await context.addInitScript(c.init);
      const page = await context.newPage();
      await page.goto(url);
      const line = page.locator('.cannot-run', { hasText: c.text });
      await line.waitFor({ state: 'visible', timeout: 10000 });
      if (await page.locator('#loading').isVisible()) fail(`without ${c.what} "Loading…" stays`);
      await context.close();
    }
  }
  console.log('without JavaScript or WebAssembly both forms say what is missing');
}

// The one-file page's first frame shows "Loading…" (the browser paints what it has parsed,
// whether or not its script has run by then: that depends on the machine), and the line goes at
// the game's first picture.
export async function expectLoadingBeforeTheScript(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  await context.addInitScript(() => requestAnimationFrame(() => {
    const loading = document.getElementById('loading');
    window.testFirstFrame = { shown: loading !== null && loading.getClientRects().length > 0 &&
                                     loading.textContent.trim().startsWith('Loading…') };
  }));
  const page = await openPage(context, url);
  const first = await page.evaluate(() => window.testFirstFrame);
  if (!first || !first.shown) fail(`the page's first frame: ${JSON.stringify(first)}`);
  if (await page.locator('#loading').isVisible()) fail('"Loading…" stays after the first picture');
  await context.close();
  console.log('one-file page: "Loading…" in its first frame, gone at the first picture');
}

export async function expectSite(browser, siteFolder, clock, shots) {
  // The start watched while the WebAssembly arrives slowly: "Loading…" with a bar that fills.
  {
    const server = await startSiteServer(siteFolder, { slowWasm: true });
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    await context.addInitScript(() => {
      window.testLoading = [];
      const look = () => {
        const loading = document.getElementById('loading');
        if (loading) {
          const bar = document.getElementById('loading-progress');
          window.testLoading.push({ shown: loading.getClientRects().length > 0, text: loading.textContent.trim(),
                                    position: bar.position });
        }
        if (!window.tileengPage || tileengPage.firstFrameMillis === null) setTimeout(look, 10);
      };
      look();
    });
    const page = await openPage(context, server.url + '?clock=' + clock);
    const seen = await page.evaluate(() => ({ samples: window.testLoading,
                                              hidden: document.getElementById('loading').hidden }));
    const positions = new Set(seen.samples.filter(s => s.shown && s.text.startsWith('Loading…') && s.position > 0 &&
                                                       s.position < 0.9).map(s => s.position));
    if (positions.size < 3 || !seen.hidden)
      fail(`the site's start: ${positions.size} steps of progress under "Loading…", hidden at the first frame: ${seen.hidden}`);
    await context.close();
    await server.close();
    console.log(`site: "Loading…" with its bar in ${positions.size} steps while the WebAssembly arrived`);
  }

  const server = await startSiteServer(siteFolder);
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  await context.addInitScript(() => {
    window.testStreamed = 0;
    const streaming = WebAssembly.compileStreaming;
    WebAssembly.compileStreaming = (...args) => {
      ++window.testStreamed;
      return streaming.apply(WebAssembly, args);
    };
  });
  const troubles = [];
  context.on('console', message => { if (message.type() === 'error') troubles.push(message.text()); });
  context.on('response', response => { if (response.status() >= 400) troubles.push(`${response.status()} ${response.url()}`); });
  const page = await openPage(context, server.url + '?clock=' + clock);
  await expectShot(page, 'site start', shots.get('start'));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  const streamed = await page.evaluate(() => window.testStreamed);
  if (streamed !== 1) fail(`the site compiled its WebAssembly ${streamed} times from a stream`);
  if (manifest.name !== 'Veltmoor' || manifest.display !== 'fullscreen' || manifest.orientation !== 'landscape' ||
      !/^#[0-9a-f]{6}$/i.test(manifest.theme_color))
    fail(`the manifest: ${JSON.stringify(manifest)}`);
  for (const size of [192, 512]) {
    const icon = manifest.icons.find(i => i.sizes === `${size}x${size}`);
    if (!icon || pngSize(readFileSync(join(siteFolder, icon.src))).join() !== `${size},${size}`)
      fail(`the manifest has no ${size} x ${size} icon`);
  }
  if (troubles.length > 0) fail(`the site: ${troubles.join('; ')}`);
  // A test's browser context is a private window, where nothing installs; any other reason counts.
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  const reasons = installabilityErrors.map(error => error.errorId).filter(id => id !== 'in-incognito');
  if (reasons.length > 0) fail(`the site cannot be installed: ${reasons.join(', ')}`);

  await server.close();
  await context.setOffline(true);
  await page.reload();
  await waitForFirstFrame(page);
  await expectShot(page, 'site offline start', shots.get('start'));
  for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowLeft');
  await expectShot(page, 'site offline left', shots.get('left'));
  await context.close();
  console.log('site: streamed WebAssembly, a manifest with its icons, a service worker, installable; ' +
              'reloaded with the server gone and the browser offline it starts and plays as the headless run');
}
