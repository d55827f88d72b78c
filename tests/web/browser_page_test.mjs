// SPDX-License-Identifier: GPL-2.0-or-later
// Plays the browser page in headless Chromium with real key events and checks that the canvas
// shows, byte for byte, the headless shots of the native build driven by the same keys: the
// start, steps to the left, the command menu and its screens, a save, a reload of the page and
// a load of the saved game, the exit sequence to its farewell. Also: the page's keys never
// scroll it or move the focus, the end leaves the picture and offers to play again, a run-time
// error shows the native build's report line under the picture, a save in one page of the
// address keeps the saves another page made meanwhile, a browser that gives the page no
// storage gets a line that says so and a game that still plays, and the page's buttons save
// the screen as a PNG and put the picture in full screen, giving the keys back to the game.
// With touch emulation and a stand-in gamepad, the same screens are reached without a keyboard:
// the on-screen pad, a touch on the picture, the gamepad's buttons and the key picker; the key
// guide shows on the first visit and with F1 on a canvas of its own, never on the picture.
// Then page_player_checks.mjs: saves exported and imported, hostile storage, a refused store,
// the settings, saving and loading by touch in two taps, two tabs, the notice line; and the page
// around the game and its site form (page_layout_test.mjs).
//   node browser_page_test.mjs TILEENG GAME_DIR PAGE
// Exit status 77: Chromium cannot start here.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { kSkip, openPage, readRgbPng, runHeadless, saveCanvas, startBrowser, waitForChangeFrom, waitForFirstFrame,
  waitForPicture } from './page_driver.mjs';
import { PlayerChecks } from './page_player_checks.mjs';
import { expectFullscreenHoldsThePad, expectGuideAndKeys, expectHead, expectLinesWhenTheGameCannotRun,
         expectLoadingBeforeTheScript, expectPadClearOfThePicture, expectSite } from './page_layout_test.mjs';

const [tileeng, gameSource, pagePath] = process.argv.slice(2);
const clock = '12:00:00.00';

// Script key names as the page's keyboard presses them.
const kBrowserKeys = { Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown', Enter: 'Enter', Esc: 'Escape' };

// One visit to the page: each step presses its keys, then the picture must be the headless
// shot taken `wait` ms after the same keys. Left steps and menus never roll an encounter, so the
// real time of the page cannot change what the game does.
const kVisits = [
  [
    { name: 'start', keys: [], wait: 0 },
    { name: 'left', keys: ['Left', 'Left', 'Left'], wait: 600 },
    { name: 'menu', keys: ['Enter'], wait: 300 },
    { name: 'options', keys: ['o'], wait: 300 },
    { name: 'menu-after-options', keys: ['Enter'], wait: 300 },
    { name: 'status', keys: ['s'], wait: 300 },
    { name: 'menu-after-status', keys: ['Enter'], wait: 300 },
    { name: 'magic', keys: ['m'], wait: 300 },
    { name: 'menu-after-magic', keys: ['Enter'], wait: 300 },
    { name: 'items', keys: ['i'], wait: 300 },
    { name: 'menu-after-items', keys: ['Enter'], wait: 300 },
    { name: 'world', keys: ['Enter'], wait: 300 },
    { name: 'saved', keys: ['s', '3'], wait: 300 },
    { name: 'after-save', keys: [], wait: 1500 },
    { name: 'walked-on', keys: ['Left', 'Left'], wait: 600 },
  ],
  [
    { name: 'restart', keys: [], wait: 0 },
    { name: 'loaded', keys: ['l', '3'], wait: 2500 },
    { name: 'quit', keys: ['Enter', 'q'], wait: 300 },
    { name: 'save-question', keys: ['1'], wait: 300 },
    { name: 'farewell', keys: ['2'], wait: 8000 },
  ],
];

const work = mkdtempSync(join(tmpdir(), 'tileeng-browser-page-'));
let browser = null;
let page = null;
let failed = false;

function fail(message) {
  throw new Error(message);
}

// The headless shots of every step, from one run per visit over one game directory (the
// second visit finds the first one's save).
function headlessShots() {
  const game = join(work, 'game');
  cpSync(gameSource, game, { recursive: true });
  const shots = new Map();
  kVisits.forEach((visit, number) => {
    const lines = [];
    for (const step of visit) {
      for (const key of step.keys) lines.push(`key ${key}`);
      lines.push(`wait ${step.wait}`, `shot ${join(work, step.name + '.png')}`);
    }
    const script = join(work, `visit${number + 1}.script`);
    writeFileSync(script, lines.join('\n') + '\n');
    runHeadless(tileeng, game, clock, script);
    for (const step of visit) shots.set(step.name, readRgbPng(join(work, step.name + '.png')).rgb);
  });
  // Else a load that did nothing would pass.
  if (shots.get('loaded').equals(shots.get('restart'))) fail('the saved game shows the start position');
  return shots;
}

async function expectPicture(name, rgb) {
  const differing = await waitForPicture(page, rgb);
  if (page.errors.length > 0) fail(`${name}: the page failed: ${page.errors.join('; ')}`);
  if (differing !== 0) {
    await saveCanvas(page, join(work, name + '.canvas.png'));
    fail(`${name}: the canvas does not show the headless shot: ${differing} pixels differ`);
  }
  console.log(`${name}: the canvas matches the headless shot`);
}

async function play(visit, shots) {
  for (const step of visit) {
    for (const key of step.keys) await page.keyboard.press(kBrowserKeys[key] || key);
    await expectPicture(step.name, shots.get(step.name));
  }
}

// Esc held at the save prompt: the press closes it, and the browser's repeats of the key that
// come after (keydown with repeat set) never reach the world, where Esc ends the game.
async function expectHeldEscOnlyCancels(shots) {
  const view = shots.get('walked-on');
  await page.keyboard.press('s');
  await waitForChangeFrom(page, view);
  await page.keyboard.down('Escape');
  await expectPicture('held-esc-closed', view);
  for (let i = 0; i < 3; ++i) await page.keyboard.down('Escape');  // repeats: the key stays down
  await page.keyboard.up('Escape');
  await page.waitForTimeout(300);
  if (await page.evaluate(() => tileengPage.ended !== null)) fail('the repeats of a held Esc ended the game');
  await expectPicture('held-esc', view);
  console.log('held Esc: the save prompt closed, and its repeats did not reach the world');
}

// At the farewell, which waits only for Enter: the keys that would scroll a page or move the
// focus reach the game and nothing else, even on a page that could scroll.
async function expectKeysStayInTheGame() {
  await page.evaluate(() => {
    const spacer = document.createElement('div');
    spacer.id = 'test-spacer';
    spacer.style.height = '5000px';
    document.body.append(spacer);
    document.documentElement.style.overflow = 'auto';
    document.body.style.overflow = 'visible';
    window.testSeen = [];
    window.addEventListener('keydown', event => window.testSeen.push([event.key, event.defaultPrevented]));
  });
  const keys = ['ArrowDown', 'ArrowUp', 'PageDown', 'Space', 'Backspace', 'End'];
  for (const key of keys) await page.keyboard.press(key);
  const seen = await page.evaluate(() => ({
    seen: window.testSeen,
    scrolled: window.scrollY,
    focus: document.activeElement && document.activeElement.id,
  }));
  const allowed = seen.seen.filter(([, prevented]) => !prevented).map(([key]) => key);
  if (seen.seen.length !== keys.length || allowed.length > 0) fail(`keys left to the browser: ${JSON.stringify(seen.seen)}`);
  if (seen.scrolled !== 0) fail(`the page scrolled by ${seen.scrolled} px`);
  if (seen.focus !== 'screen') fail(`the focus moved to ${seen.focus}`);
  await page.evaluate(() => {
    document.getElementById('test-spacer').remove();
    document.documentElement.style.overflow = '';
    document.body.style.overflow = '';
  });
  console.log('page keys: arrows, PageDown, End, Space and Backspace neither scroll nor move the focus');
}

async function expectEnd(farewell) {
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => tileengPage.ended !== null, null, { timeout: 10000 });
  const end = await page.evaluate(() => ({
    status: tileengPage.ended,
    again: !document.getElementById('again').hidden,
    report: document.getElementById('report').textContent,
  }));
  if (end.status !== 0 || !end.again || end.report !== '') fail(`the end of the game: ${JSON.stringify(end)}`);
  await expectPicture('end', farewell);
  console.log('end: status 0, the farewell stays on the canvas, "Play again" is offered');
}

// Without its "saved" folder the save dialog stops the game with "Path not found" (a slot that
// cannot be read is only refused); the page must show the native build's report line and end
// after a key.
function headlessReport() {
  const game = join(work, 'bad-game');
  cpSync(gameSource, game, { recursive: true });
  rmSync(join(game, 'saved'), { recursive: true, force: true });
  const script = join(work, 'bad.script');
  writeFileSync(script, 'key s\nkey 2\nwait 3000\n');
  try {
    execFileSync(tileeng, ['--headless', '--data', game, '--clock', clock, '--script', script], { stdio: 'pipe' });
  } catch (error) {
    return error.stderr.toString().split('\n')[0];
  }
  return fail('the save without a saved folder did not stop the headless run');
}

async function expectReport(context, url) {
  const expected = headlessReport();
  page = await openPage(context, url);
  await page.evaluate(() => FS.rmdir('/persistent/saved'));
  await page.keyboard.press('s');
  await page.keyboard.press('2');
  await page.waitForFunction(() => document.getElementById('report').textContent !== '', null, { timeout: 10000 });
  const shown = await page.evaluate(() => document.getElementById('report').textContent);
  if (shown !== expected) fail(`the report line is ${JSON.stringify(shown)}, the native build's ${JSON.stringify(expected)}`);
  await page.waitForTimeout(700);  // the pause before "Hit any key to return to system"
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => tileengPage.ended !== null, null, { timeout: 10000 });
  const status = await page.evaluate(() => tileengPage.ended);
  if (status !== 1) fail(`the game ended with status ${status} after the report`);
  console.log(`run-time error: the page shows "${shown}" and ends with status 1 after a key`);
}

// Two pages open at once: the first saves into slot 4 after three steps, then the second, opened
// before that save, saves into slot 5. A third page must still load slot 4.
async function expectSavesOfTwoPages(context, url, shots) {
  const first = await openPage(context, url);
  const second = await openPage(context, url);
  // A save: the dialog and the confirmation (drawn once the file is stored) over `view`, then
  // `view` again.
  const save = async (slot, view) => {
    await page.keyboard.press('s');
    await page.keyboard.press(slot);
    await waitForChangeFrom(page, shots.get(view));
    await expectPicture(`saved into slot ${slot}`, shots.get(view));
  };
  page = first;
  await play([{ name: 'left', keys: ['Left', 'Left', 'Left'] }], shots);
  await save('4', 'left');
  page = second;
  await save('5', 'start');
  page = await openPage(context, url);
  await play([{ name: 'loaded', keys: ['l', '4'] }], shots);
  console.log('two pages: a save in one keeps the save the other made meanwhile');
}

async function expectPlayWithoutStorage(context, url, shots) {
  await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  page = await openPage(context, url);
  const notice = await page.evaluate(() => document.getElementById('notice').textContent);
  if (!notice.startsWith('saved games last only while this page is open')) fail(`without storage the page says: ${notice}`);
  await play(kVisits[0].slice(0, 2), shots);
  console.log(`without storage: "${notice}", and the game plays`);
  await expectButtons(shots.get('left'));
}

// The screenshot button saves the screen as it is (`rgb`); both buttons leave the focus on the
// canvas.
async function expectButtons(rgb) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#screenshot')]);
  const file = join(work, 'screenshot.png');
  await download.saveAs(file);
  const saved = readRgbPng(file);
  if (saved.width !== 320 || saved.height !== 200 || !saved.rgb.equals(rgb))
    fail(`the screenshot ${download.suggestedFilename()} is not the screen`);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'play');
  const focus = await page.evaluate(() => document.activeElement && document.activeElement.id);
  if (focus !== 'screen') fail(`after the buttons the focus is on ${focus}`);
  await page.evaluate(() => document.exitFullscreen());
  console.log(`buttons: the screenshot ${download.suggestedFilename()} is the screen; full screen shows the picture`);
}

// A gamepad in the standard mapping that the test presses: window.testPad.press(button).
function standInGamepad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const gamepad = { id: 'stand-in', index: 0, connected: true, mapping: 'standard', buttons, axes: [0, 0, 0, 0] };
  window.testPad = {
    set(button, pressed) { buttons[button] = { pressed, touched: pressed, value: pressed ? 1 : 0 }; },
  };
  Object.defineProperty(navigator, 'getGamepads', { value: () => [gamepad, null, null, null] });
}

const kGamepad = { a: 0, y: 3, back: 8, left: 14, right: 15 };

async function gamepadTap(name) {
  await page.evaluate(button => window.testPad.set(button, true), kGamepad[name]);
  await page.waitForTimeout(80);  // the page looks at its gamepads once a refresh period
  await page.evaluate(button => window.testPad.set(button, false), kGamepad[name]);
  await page.waitForTimeout(80);
}

async function touchTap(pad) {
  await page.locator(`#touch [data-pad=${pad}]`).tap();
}

// Types `key` with the on-screen pad's key picker, which offers the keys the waiting prompt
// takes (`offered`, those left and right choose) and opens on the key chosen last where it is
// among them. `next`: what the game waits for after the key, as the picker follows it: the world
// hides it, a slot prompt or exit question shows it, another screen leaves it as it is.
const kWorldPicker = ['s', 'l', 'Enter', 'Esc'];
const kMenuPicker = ['o', 's', 'l', 'm', 'i', 'q', 'Enter'];
const kSlotPicker = ['1', '2', '3', '4', '5'];
const kQuestionPicker = ['1', '2'];
let pickerChosen = '';
let pickerOpen = false;
async function touchPick(key, offered, next) {
  const target = offered.indexOf(key);
  if (!pickerOpen) await touchTap('y');
  let at = Math.max(0, offered.indexOf(pickerChosen));
  for (; at < target; ++at) await touchTap('right');
  for (; at > target; --at) await touchTap('left');
  await touchTap('a');
  pickerChosen = key;
  pickerOpen = next !== 'world';
}

async function tapPicture() {
  const box = await page.locator('#screen').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// A touch beside the picture and its controls, which brings the on-screen pad back.
async function touchPage() {
  const box = await page.locator('#footer').boundingBox();
  await page.touchscreen.tap(box.x + 2, box.y + box.height / 2);
  if (!(await shown('touch'))) fail('the on-screen pad does not show when the page is touched');
}

async function shown(id) {
  return page.evaluate(id => !document.getElementById(id).hidden, id);
}

async function expectTouchAndGamepad(context, url, shots) {
  await context.addInitScript(standInGamepad);
  page = await openPage(context, url, { keepGuide: true });
  if (!(await shown('overlay'))) fail('the first visit does not show the key guide');
  if (await shown('touch')) fail('the on-screen pad shows before the page was touched');
  await expectPicture('pad-start', shots.get('start'));
  for (let i = 0; i < 3; ++i) await gamepadTap('left');
  await expectPicture('pad-left', shots.get('left'));
  await tapPicture();
  await expectPicture('touch-menu', shots.get('menu'));
  if (!(await shown('touch'))) fail('the on-screen pad does not show once the page is touched');
  // The key picker from the on-screen pad offers the menu's keys, "o" first; B closes it where
  // the prompt takes no Esc.
  await touchTap('y');
  await touchTap('a');
  await touchTap('b');
  await expectPicture('touch-options', shots.get('options'));
  await page.waitForFunction(() => document.getElementById('overlay').hidden, null, { timeout: 10000 });
  console.log('touch: the on-screen pad showed on the first touch; a touch on the picture, the pad and its key picker');
  await gamepadTap('a');
  await expectPicture('pad-menu', shots.get('menu-after-options'));
  // The gamepad's key picker opens on "o", where it was left: one key right is "s".
  await gamepadTap('y');
  await gamepadTap('right');
  if (!(await shown('overlay'))) fail('the key picker does not show');
  await gamepadTap('a');
  await gamepadTap('back');
  pickerChosen = 's';
  await expectPicture('pad-status', shots.get('status'));
  console.log('gamepad: arrows, A, the key picker with Y and Back');
  await page.keyboard.press('Enter');
  await expectPicture('keys-after-pad', shots.get('menu-after-status'));
  if (await shown('touch')) fail('the on-screen pad stays after a key');
  await page.keyboard.press('F1');
  await page.waitForFunction(() => !document.getElementById('overlay').hidden, null, { timeout: 5000 });
  await expectPicture('guide-over', shots.get('menu-after-status'));
  await page.keyboard.press('F1');
  await page.waitForFunction(() => document.getElementById('overlay').hidden, null, { timeout: 5000 });
  // The on-screen pad's "?" does the same for a player without a keyboard.
  await touchPage();
  await page.locator('#touch-guide').tap();
  await page.waitForFunction(() => !document.getElementById('overlay').hidden, null, { timeout: 5000 });
  await page.locator('#touch-guide').tap();
  await page.waitForFunction(() => document.getElementById('overlay').hidden, null, { timeout: 5000 });
  console.log('key guide: shown by itself on the first visit and gone after a few seconds; F1 and the pad\'s ? show and hide it over the picture');

  // The rest of both visits by touch alone: every screen, a save, a load after a reload, the
  // exit sequence to its end.
  await touchPick('m', kMenuPicker, 'other');
  await expectPicture('touch-magic', shots.get('magic'));
  await tapPicture();
  await expectPicture('touch-menu-after-magic', shots.get('menu-after-magic'));
  await touchPick('i', kMenuPicker, 'other');
  await expectPicture('touch-items', shots.get('items'));
  await tapPicture();
  await tapPicture();
  pickerOpen = false;  // back in the world
  await expectPicture('touch-world', shots.get('world'));
  await touchPick('s', kWorldPicker, 'choice');
  await touchPick('3', kSlotPicker, 'world');
  await expectPicture('touch-saved', shots.get('after-save'));
  await page.reload();
  await waitForFirstFrame(page);
  pickerChosen = '';
  pickerOpen = false;
  await expectPicture('touch-restart', shots.get('restart'));
  await touchPage();
  await touchPick('l', kWorldPicker, 'choice');
  await touchPick('3', kSlotPicker, 'world');
  await expectPicture('touch-loaded', shots.get('loaded'));
  await tapPicture();
  await touchPick('q', kMenuPicker, 'choice');
  await touchPick('1', kQuestionPicker, 'choice');
  await expectPicture('touch-save-question', shots.get('save-question'));
  await touchPick('2', kQuestionPicker, 'other');
  await expectPicture('touch-farewell', shots.get('farewell'));
  await tapPicture();
  await page.waitForFunction(() => tileengPage.ended !== null, null, { timeout: 10000 });
  const status = await page.evaluate(() => tileengPage.ended);
  if (status !== 0) fail(`the game played by touch ended with status ${status}`);
  console.log('touch: every screen, a save, a load after a reload and the exit sequence, ended with status 0');
}

async function main() {
  const started = await startBrowser();
  if (!started.browser) {
    console.log(`SKIP: Chromium cannot start here: ${started.reason}`);
    return kSkip;
  }
  browser = started.browser;
  const shots = headlessShots();

  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const url = pathToFileURL(pagePath).href + '?clock=' + clock;
  page = await openPage(context, url);
  const firstFrame = await page.evaluate(() => tileengPage.firstFrameMillis);
  const notice = await page.evaluate(() => document.getElementById('notice').textContent);
  if (notice !== '') fail(`the page says: ${notice}`);
  await play(kVisits[0], shots);
  await expectHeldEscOnlyCancels(shots);

  // A new visit: the saved game must have survived the reload.
  await page.reload();
  await waitForFirstFrame(page);
  await play(kVisits[1], shots);
  await expectKeysStayInTheGame();
  await expectEnd(shots.get('farewell'));
  await context.close();
  await expectReport(await browser.newContext({ viewport: { width: 1024, height: 768 } }), url);
  await expectSavesOfTwoPages(await browser.newContext({ viewport: { width: 1024, height: 768 } }), url, shots);
  await expectPlayWithoutStorage(
    await browser.newContext({ viewport: { width: 1024, height: 768 }, acceptDownloads: true }), url, shots);
  await expectTouchAndGamepad(await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true }), url,
                              shots);
  const player = new PlayerChecks({ browser, url, tileeng, gameSource, clock, work, shots, game: join(work, 'game') });
  await player.exportAndImport();
  await player.hostileStorage();
  await player.refusedStore();
  await player.settings();
  await player.touchSaveAndLoad();
  await player.twoTabs();
  await player.screenshotNotice();

  await expectPadClearOfThePicture(browser, url);
  await expectFullscreenHoldsThePad(browser, url, shots);
  await expectGuideAndKeys(browser, url, shots);
  await expectHead(browser, url);
  await expectLoadingBeforeTheScript(browser, url);
  const siteFolder = join(dirname(pagePath), 'site');
  await expectLinesWhenTheGameCannotRun(browser, [url, pathToFileURL(join(siteFolder, 'index.html')).href]);
  await expectSite(browser, siteFolder, clock, shots);

  const html = readFileSync(pagePath);
  console.log(`page: ${html.length} bytes, ${gzipSync(html, { level: 9 }).length} bytes gzipped; ` +
              `first frame ${firstFrame.toFixed(0)} ms after navigation`);
  return 0;
}

let status = 1;
try {
  status = await main();
} catch (error) {
  failed = true;
  console.log(`FAIL: ${error.message}`);
} finally {
  if (browser) await browser.close();
  if (failed) {
    const keep = join(process.cwd(), 'browser-page-failure');
    rmSync(keep, { recursive: true, force: true });
    cpSync(work, keep, { recursive: true });
    console.log(`pictures kept in ${keep}`);
  }
  rmSync(work, { recursive: true, force: true });
}
process.exit(status);
