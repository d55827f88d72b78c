// SPDX-License-Identifier: GPL-2.0-or-later
// The page's saved games as the player's own files and its storage that no other page can turn
// against the game, its settings, and leaving it with unsaved play, for browser_page_test.mjs.
// Every picture is compared byte for byte with a headless shot of the native build.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { openPage, readRgbPng, runHeadless, saveCanvas, waitForChangeFrom, waitForFirstFrame, waitForPicture }
  from './page_driver.mjs';

const kViewport = { width: 1024, height: 768 };
const kSaved = '/persistent/saved';

export class PlayerChecks {
  // `shots`: the main test's headless shots; `game`: its headless game directory, whose slot 3
  // holds the game after three steps left.
  constructor({ browser, url, tileeng, gameSource, clock, work, shots, game }) {
    Object.assign(this, { browser, url, tileeng, gameSource, clock, work, shots });
    this.leftSlot = readFileSync(join(game, 'saved', '3.gsv'));
    this.page = null;
  }

  fail(message) { throw new Error(message); }

  // A shot of the native build after `keys` (and "wait N" lines) on a fresh copy of the game,
  // which `prepare` may change first.
  headlessShot(name, keys, prepare = () => {}) {
    const game = join(this.work, name + '-game');
    cpSync(this.gameSource, game, { recursive: true });
    prepare(game);
    const script = join(this.work, name + '.script');
    const shot = join(this.work, name + '.png');
    writeFileSync(script, keys.map(key => (key.startsWith('wait ') ? key : `key ${key}`) + '\n').join('') +
                          `wait 300\nshot ${shot}\n`);
    runHeadless(this.tileeng, game, this.clock, script);
    return readRgbPng(shot).rgb;
  }

  async expectPicture(name, rgb) {
    const differing = await waitForPicture(this.page, rgb);
    if (this.page.errors.length > 0) this.fail(`${name}: the page failed: ${this.page.errors.join('; ')}`);
    if (differing !== 0) {
      await saveCanvas(this.page, join(this.work, name + '.canvas.png'));
      this.fail(`${name}: the canvas does not show the headless shot: ${differing} pixels differ`);
    }
  }

  async keys(...keys) {
    for (const key of keys) await this.page.keyboard.press(key === 'Left' ? 'ArrowLeft' : key);
  }

  async notice() { return this.page.evaluate(() => document.getElementById('notice').textContent); }

  async waitForNotice(pattern) {
    await this.page.waitForFunction(source => new RegExp(source).test(document.getElementById('notice').textContent),
                                    pattern.source, { timeout: 10000 });
    return this.notice();
  }

  // Whether the page asks the player to stay when they leave it now.
  async asksToStay() {
    return this.page.evaluate(() => {
      const leaving = new Event('beforeunload', { cancelable: true });
      window.dispatchEvent(leaving);
      return leaving.defaultPrevented;
    });
  }

  // Saves into `slot` from a game showing `view`: the dialog and its confirmation, then `view`.
  async save(slot, view) {
    await this.keys('s', slot);
    await waitForChangeFrom(this.page, this.shots.get(view));
    await this.expectPicture(`saved into slot ${slot}`, this.shots.get(view));
  }

  // Two steps on from the loaded game, so that the next load must change the picture.
  async walkAwayFromLoaded() {
    await this.keys('Left', 'Left');
    await waitForChangeFrom(this.page, this.shots.get('loaded'));
    await this.page.waitForTimeout(600);
  }

  async importFiles(files) {
    await this.page.setInputFiles('#import-file', files);
  }

  // Export in one browser, import in another: the zip holds exactly the slots with a game, the
  // import asks before it replaces one, refuses what is not a saved game by name, and the
  // imported slot loads as the headless game does. Leaving asks to stay only while play would
  // be lost, and the first save asks the browser to keep the storage.
  async exportAndImport() {
    const exporting = await this.browser.newContext({ viewport: kViewport, acceptDownloads: true });
    await exporting.addInitScript(() => {
      window.testPersistCalls = 0;
      Object.defineProperty(navigator.storage, 'persist', {
        value: () => { window.testPersistCalls += 1; return Promise.resolve(true); },
      });
    });
    this.page = await openPage(exporting, this.url);
    if (await this.asksToStay()) this.fail('leaving the new game asks the player to stay');
    await this.keys('Left', 'Left', 'Left');
    await this.expectPicture('export-left', this.shots.get('left'));
    if (!(await this.asksToStay())) this.fail('leaving after three steps does not ask the player to stay');
    await this.save('3', 'left');
    if (await this.asksToStay()) this.fail('leaving right after a save asks the player to stay');
    await this.save('4', 'left');
    const persistCalls = await this.page.evaluate(() => window.testPersistCalls);
    if (persistCalls !== 1) this.fail(`two saves asked ${persistCalls} times to keep the storage`);
    const slot4 = await this.page.evaluate(path => Array.from(FS.readFile(path)), `${kSaved}/4.gsv`);
    if (!Buffer.from(slot4).equals(this.leftSlot)) this.fail('slot 4 is not the headless save');

    const [download] = await Promise.all([this.page.waitForEvent('download'), this.page.click('#export-saves')]);
    const name = download.suggestedFilename();
    if (!/^veltmoor-saves-\d{4}-\d\d-\d\d\.zip$/.test(name)) this.fail(`the export is named ${name}`);
    const archive = join(this.work, name);
    await download.saveAs(archive);
    // Read by another zip reader than the page's, which checks every CRC.
    const listed = JSON.parse(execFileSync('python3', ['-c', `
import json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    print(json.dumps({i.filename: z.read(i).hex() for i in z.infolist()}))`, archive], { encoding: 'utf8' }));
    const expected = { '3.gsv': this.leftSlot.toString('hex'), '4.gsv': this.leftSlot.toString('hex') };
    if (JSON.stringify(listed) !== JSON.stringify(expected)) this.fail(`the export holds ${JSON.stringify(listed)}`);
    await exporting.close();
    console.log(`export: ${name} holds 3.gsv and 4.gsv as saved; leaving asks to stay only with unsaved play; ` +
                'the first save asks the browser to keep its storage');

    const importing = await this.browser.newContext({ viewport: kViewport });
    this.page = await openPage(importing, this.url);
    await this.save('3', 'start');  // slot 3 holds the new game
    // Not saved games: named, and nothing changes.
    const notes = join(this.work, 'notes.txt');
    writeFileSync(notes, 'not a game\r\n');
    const sixth = join(this.work, 'six');
    mkdirSync(sixth, { recursive: true });
    writeFileSync(join(sixth, '6.gsv'), this.leftSlot);
    writeFileSync(join(sixth, '2.gsv'), Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]));
    // A zip cut short, and one whose slot file is far larger than a saved game.
    const cut = join(sixth, 'cut.zip');
    writeFileSync(cut, readFileSync(archive).subarray(0, 60));
    const large = join(sixth, 'large.zip');
    execFileSync('python3', ['-c', `
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('1.gsv', ' 27 ' * 100000)`, large]);
    await this.importFiles([notes, join(sixth, '6.gsv'), join(sixth, '2.gsv'), cut, large]);
    const refused = await this.waitForNotice(/Not imported/);
    const lines = ['notes.txt: not a saved game', '6.gsv: not a saved game', '2.gsv: not a saved game',
                   'cut.zip: not a zip archive', '1.gsv in large.zip: too large for a saved game'];
    for (const line of lines)
      if (!refused.includes(line)) this.fail(`the refusal does not say "${line}": ${refused}`);
    // A slot that holds a game is replaced only when the player says so.
    let asked = null;
    this.page.once('dialog', dialog => { asked = dialog.message(); dialog.dismiss(); });
    await this.importFiles(archive);
    await this.waitForNotice(/Import cancelled/);
    if (asked !== 'Slot 3 holds a game. Replace it with the imported one?') this.fail(`the import asked: ${asked}`);
    await this.keys('l', '3');
    await this.expectPicture('import-kept', this.shots.get('start'));
    this.page.once('dialog', dialog => dialog.accept());
    await this.importFiles(archive);
    const imported = await this.waitForNotice(/Imported/);
    if (imported !== 'Imported into slots 3, 4.') this.fail(`after the import the page says: ${imported}`);
    await this.page.waitForTimeout(1500);  // the load's second
    await this.keys('l', '3');
    await this.expectPicture('import-loaded', this.shots.get('loaded'));
    // Stored: a new visit finds it, and the same file again changes nothing and asks nothing.
    await this.page.reload();
    await waitForFirstFrame(this.page);
    this.page.once('dialog', dialog => this.fail(`an import of the same games asked: ${dialog.message()}`));
    await this.importFiles(archive);
    await this.waitForNotice(/already hold/);
    await this.keys('l', '4');
    await this.expectPicture('import-reloaded', this.shots.get('loaded'));
    // A zip of another tool, deflated.
    const deflated = join(this.work, 'deflated.zip');
    execFileSync('python3', ['-c', `
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.write(sys.argv[2], 'saves/1.gsv')`, deflated, join(this.work, 'game', 'saved', '3.gsv')]);
    await this.importFiles(deflated);
    await this.waitForNotice(/Imported into slot 1\./);
    await this.page.waitForTimeout(1500);
    await this.walkAwayFromLoaded();
    await this.keys('l', '1');
    await this.expectPicture('import-deflated', this.shots.get('loaded'));
    // A slot file dropped on the page.
    await this.page.evaluate(bytes => {
      const files = new DataTransfer();
      files.items.add(new File([Uint8Array.from(bytes)], '5.gsv'));
      window.dispatchEvent(new DragEvent('drop', { dataTransfer: files, cancelable: true }));
    }, [...this.leftSlot]);
    await this.waitForNotice(/Imported into slot 5\./);
    await this.page.waitForTimeout(1500);
    await this.walkAwayFromLoaded();
    await this.keys('l', '5');
    await this.expectPicture('import-dropped', this.shots.get('loaded'));
    await importing.close();
    console.log('import: refuses other files by name, asks before it replaces slot 3, loads the imported ' +
                'slot as headless, after a reload too, and takes a deflated zip of another tool and a dropped file');
  }

  // Entries that no page of the game writes, put into its storage by hand: all skipped and named
  // once, the game's own files untouched, the good slot loading and a save still working.
  async hostileStorage() {
    const context = await this.browser.newContext({ viewport: kViewport });
    this.page = await openPage(context, this.url);
    const palette = readFileSync(join(this.gameSource, 'zk.pal'));
    const hostile = await this.page.evaluate(async ({ saved, good }) => {
      const entries = {
        [`${saved}/1.gsv`]: { timestamp: new Date(), mode: 0o100644, contents: Uint8Array.from(good) },
        [`${saved}/../../game/zk.pal`]: { timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(1031) },
        '/game/maps/main1.map': { timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(10) },
        [`${saved}/2.gsv`]: { timestamp: new Date(), mode: 0o40755 },
        [`${saved}/4.gsv`]: { timestamp: new Date(), mode: 0o100644, contents: ' 27 \r\n' },
        [`${saved}/5.gsv`]: { timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(5000) },
      };
      const db = await new Promise((resolve, reject) => {
        const opening = indexedDB.open(saved, 21);
        opening.onsuccess = () => resolve(opening.result);
        opening.onerror = () => reject(opening.error);
      });
      await new Promise((resolve, reject) => {
        const transaction = db.transaction(['FILE_DATA'], 'readwrite');
        for (const key of Object.keys(entries)) transaction.objectStore('FILE_DATA').put(entries[key], key);
        transaction.oncomplete = resolve;
        transaction.onabort = () => reject(transaction.error);
      });
      db.close();
      return Object.keys(entries).slice(1);
    }, { saved: kSaved, good: [...this.leftSlot] });
    await this.page.reload();
    await waitForFirstFrame(this.page);
    await this.expectPicture('hostile-start', this.shots.get('start'));
    const shown = await this.page.evaluate(() => Array.from(FS.readFile('/game/zk.pal')));
    if (!Buffer.from(shown).equals(palette)) this.fail('an entry of the storage changed the game\'s palette');
    const notice = await this.notice();
    for (const key of hostile)
      if (notice.split(key + ' (').length !== 2) this.fail(`the page does not name ${key} once: ${notice}`);
    if (notice.includes('/1.gsv')) this.fail(`the page names the good slot: ${notice}`);
    await this.keys('l', '2');
    await this.expectPicture('hostile-slot-2', this.emptySlotShot());
    await this.page.waitForTimeout(1500);
    await this.keys('l', '1');
    await this.expectPicture('hostile-loaded', this.shots.get('loaded'));
    await this.save('3', 'loaded');
    if ((await this.notice()) !== notice) this.fail(`the slot prompts named the entries again: ${await this.notice()}`);
    await context.close();
    console.log(`hostile storage: ${hostile.length} entries skipped and named once; slot 1 loads, slot 3 saves`);
  }

  emptySlotShot() {
    if (!this.emptySlot) this.emptySlot = this.headlessShot('slot-2-empty', ['l', '2']);
    return this.emptySlot;
  }

  // A browser that refuses to store (its quota): the save fails in the game as on a full disk,
  // the slot stays as it was, here and after a reload; an import into it is refused too.
  async refusedStore() {
    const refusedShot = this.headlessShot('refused-save', ['s', '2'],
                                          game => mkdirSync(join(game, 'saved', '2.gsv')));
    const context = await this.browser.newContext({ viewport: kViewport });
    await context.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.testRefuseStores) throw new DOMException('the quota is used up', 'QuotaExceededError');
        return put.apply(this, args);
      };
    });
    this.page = await openPage(context, this.url);
    await this.page.evaluate(() => { window.testRefuseStores = true; });
    await this.keys('s', '2');
    await this.expectPicture('refused-save', refusedShot);
    const notice = await this.waitForNotice(/could not be stored/);
    if (!notice.includes('QuotaExceededError') && !notice.includes('quota')) this.fail(`the page says: ${notice}`);
    await this.page.waitForTimeout(1500);
    await this.keys('l', '2');
    await this.expectPicture('refused-then-empty', this.emptySlotShot());
    const single = join(this.work, '2.gsv');
    writeFileSync(single, this.leftSlot);
    await this.importFiles(single);
    await this.waitForNotice(/Slot 2 not imported/);
    await this.page.waitForTimeout(1500);
    await this.keys('l', '2');
    await this.expectPicture('refused-import', this.emptySlotShot());
    await this.page.evaluate(() => { window.testRefuseStores = false; });
    await this.page.reload();
    await waitForFirstFrame(this.page);
    await this.keys('l', '2');
    await this.expectPicture('refused-after-reload', this.emptySlotShot());
    await context.close();
    console.log('refused store: "The game could not be saved." as headless, the slot stays empty, here and after a reload');
  }

  async pictureSize() {
    return this.page.evaluate(() => {
      const picture = document.getElementById('screen').getBoundingClientRect();
      return [picture.width, picture.height];
    });
  }

  // The settings: whole-pixel scaling and the key guide from the address for that visit, the
  // panel's choices applied at once and remembered for the next visit; an address's value the
  // game does not know ends it with a line that names it.
  async settings() {
    const context = await this.browser.newContext({ viewport: kViewport });
    this.page = await openPage(context, this.url + '&integer-scale=1&key-guide=0');
    if (!(await this.page.evaluate(() => document.getElementById('overlay').hidden)))
      this.fail('key-guide=0 shows the key guide on the first visit');
    const whole = await this.pictureSize();
    // 3 x 3 device pixels a screen pixel, the 4:3 block that fits a box 1024 wide.
    if (whole[0] !== 960 || whole[1] !== 600) this.fail(`with integer-scale=1 the picture is ${whole.join(' x ')}`);
    await this.keys('Left', 'Left', 'Left');
    await this.expectPicture('integer-scale-left', this.shots.get('left'));
    await this.page.goto(this.url);
    await waitForFirstFrame(this.page);
    const box = await this.page.evaluate(() => [document.getElementById('play').clientWidth,
                                                  document.getElementById('play').clientHeight]);
    const plain = await this.pictureSize();
    if (Math.abs(plain[0] / plain[1] - 4 / 3) > 0.01 || (plain[0] !== box[0] && plain[1] !== box[1]))
      this.fail(`without the address the picture is ${plain.join(' x ')} in ${box.join(' x ')}, not the largest 4:3`);
    // The panel: square pixels and whole-pixel scaling, at once, and again at the next visit.
    await this.page.click('#open-settings');
    await this.page.selectOption('#settings select[name=aspect]', 'square');
    const square = await this.pictureSize();
    if (Math.abs(square[0] / square[1] - 8 / 5) > 0.01) this.fail(`square pixels give ${square.join(' x ')}`);
    await this.page.selectOption('#settings select[name="integer-scale"]', '1');
    await this.page.selectOption('#settings select[name="key-guide"]', '1');
    // The wipe goes to the game at once, and to its start at the next visit.
    await this.page.evaluate(() => {
      const choose = window._tileeng_choose_wipe;
      window.testWipes = [];
      window._tileeng_choose_wipe = instant => { window.testWipes.push(instant); choose(instant); };
    });
    await this.page.selectOption('#settings select[name=wipe]', 'instant');
    const wipes = await this.page.evaluate(() => window.testWipes);
    if (wipes.join() !== '1') this.fail(`choosing the instant wipe told the game ${JSON.stringify(wipes)}`);
    await this.page.reload();
    await waitForFirstFrame(this.page);
    const started = await this.page.evaluate(() => Module['arguments'].join(' '));
    if (!started.endsWith('--wipe instant')) this.fail(`the remembered wipe starts the game with ${started}`);
    const remembered = await this.pictureSize();
    if (remembered[0] !== 960 || remembered[1] !== 600) this.fail(`the remembered settings give ${remembered.join(' x ')}`);
    if (await this.page.evaluate(() => document.getElementById('overlay').hidden))
      this.fail('the remembered "every start" does not show the key guide');
    await this.expectPicture('settings-start', this.shots.get('start'));
    // The address's settings are for one visit; the panel's choices stay remembered.
    await this.page.goto(this.url + '&aspect=4:3&integer-scale=0');
    await waitForFirstFrame(this.page);
    const given = await this.pictureSize();
    if (Math.abs(given[0] / given[1] - 4 / 3) > 0.01) this.fail(`aspect=4:3 gives ${given.join(' x ')}`);
    const kept = await this.page.evaluate(() => JSON.parse(localStorage.getItem('tileeng.settings')));
    if (kept.aspect !== 'square' || kept['integer-scale'] !== '1')
      this.fail(`the address's settings were remembered: ${JSON.stringify(kept)}`);
    await this.page.goto(this.url + '&integer-scale=2');
    await this.page.waitForFunction(() => tileengPage.ended !== null, null, { timeout: 10000 });
    const refused = await this.notice();
    if (refused !== "the address's integer-scale: not 0 or 1: 2") this.fail(`integer-scale=2 gives: ${refused}`);
    await context.close();
    console.log('settings: integer-scale=1 plays at 3 x 3, the panel\'s square pixels and scaling apply at once and ' +
                'are remembered, the address\'s are not; the wipe and the key guide too; a bad value is named');
  }

  async padButtons() {
    return this.page.evaluate(() => Array.from(document.querySelectorAll('#touch-keys button'), b => b.textContent));
  }

  async tap(name) {
    await this.page.getByRole('button', { name, exact: true }).tap();
  }

  // Saving into slot 3 by touch is the taps "save", "3", loading it "load", "3": the pad shows a
  // button for each key the game waits for, named as the key, and the game ends where the
  // headless one ends after the same keys. The slot prompt says which slots hold a game.
  async touchSaveAndLoad() {
    const loadedShot = this.headlessShot('touch-s3-l3', ['Left', 'Left', 'Left', 'wait 600', 's', '3', 'wait 1500',
                                                         'Left', 'Left', 'wait 600', 'l', '3', 'wait 2500']);
    const context = await this.browser.newContext({ viewport: kViewport, hasTouch: true });
    this.page = await openPage(context, this.url);
    const footer = await this.page.locator('#footer').boundingBox();
    await this.page.touchscreen.tap(footer.x + 2, footer.y + footer.height / 2);
    const arrow = this.page.locator('#touch [data-pad=left]');
    for (let i = 0; i < 3; ++i) await arrow.tap();
    await this.expectPicture('touch-left', this.shots.get('left'));
    const world = await this.padButtons();
    if (world.join() !== 'save,load') this.fail(`in the world the pad offers ${world.join(', ')}`);
    await this.tap('save');
    await this.page.waitForFunction(() => document.querySelectorAll('#touch-keys button').length === 6);
    const prompt = await this.padButtons();
    if (prompt.join() !== '1,2,3,4,5,Esc') this.fail(`at the slot prompt the pad offers ${prompt.join(', ')}`);
    await this.page.waitForFunction(() => document.getElementById('port-notice').textContent !== '');
    const slots = await this.page.evaluate(() => document.getElementById('port-notice').textContent);
    if (slots !== 'No slot holds a saved game yet') this.fail(`the slot prompt says: ${slots}`);
    await this.tap('3');
    await waitForChangeFrom(this.page, this.shots.get('left'));
    await this.expectPicture('touch-saved', this.shots.get('left'));
    for (let i = 0; i < 2; ++i) await arrow.tap();
    await this.page.waitForTimeout(600);
    await this.tap('load');
    await this.page.waitForFunction(() => document.getElementById('port-notice').textContent === 'Saved games in slots: 3');
    await this.tap('3');
    await this.expectPicture('touch-loaded', loadedShot);
    if ((await this.padButtons()).join() !== 'save,load') this.fail('after the load the pad does not offer save and load');
    await context.close();
    console.log('touch: "save", "3" saves and "load", "3" loads as headless after s 3 l 3; the prompt names its slots');
  }

  // A page opened before another page saved finds that save at its next slot prompt.
  async twoTabs() {
    const context = await this.browser.newContext({ viewport: kViewport });
    const early = await openPage(context, this.url);
    this.page = await openPage(context, this.url);
    await this.keys('Left', 'Left', 'Left');
    await this.expectPicture('second-tab-left', this.shots.get('left'));
    await this.save('2', 'left');
    this.page = early;
    await this.keys('l');
    // The notice names the slot as storage holds it now, not as the page found it at its start.
    await this.page.waitForFunction(() => document.getElementById('port-notice').textContent !== '');
    const slots = await this.page.evaluate(() => document.getElementById('port-notice').textContent);
    if (slots !== 'Saved games in slots: 2') this.fail(`the first tab's slot prompt says: ${slots}`);
    await this.keys('2');
    await this.expectPicture('first-tab-loaded', this.shots.get('loaded'));
    await context.close();
    console.log('two tabs: the one opened first loads the save the other made after it opened');
  }

  // The page's screenshot button says what it saved in the port's notice, on the overlay over
  // the picture, which neither the canvas nor the screenshot holds.
  async screenshotNotice() {
    const context = await this.browser.newContext({ viewport: kViewport, acceptDownloads: true });
    this.page = await openPage(context, this.url + '&key-guide=0');  // the overlay holds the notice alone
    const [download] = await Promise.all([this.page.waitForEvent('download'), this.page.click('#screenshot')]);
    const file = join(this.work, 'notice-screenshot.png');
    await download.saveAs(file);
    await this.page.waitForFunction(() => document.getElementById('port-notice').textContent !== '');
    const notice = await this.page.evaluate(() => document.getElementById('port-notice').textContent);
    if (await this.page.evaluate(() => document.getElementById('overlay').hidden)) this.fail('the notice is not shown');
    if (notice !== 'Screenshot saved: ' + download.suggestedFilename()) this.fail(`after the screenshot: ${notice}`);
    await this.expectPicture('notice-over-picture', this.shots.get('start'));
    if (!readRgbPng(file).rgb.equals(this.shots.get('start'))) this.fail('the screenshot holds more than the screen');
    await this.page.waitForFunction(() => document.getElementById('port-notice').textContent === '' &&
                                          document.getElementById('overlay').hidden, null, { timeout: 5000 });
    // "S" with Caps Lock on in the world, which takes "s": the game ignores it, the line says why.
    const capital = key => this.page.evaluate(init => window.dispatchEvent(new KeyboardEvent('keydown', init)),
                                              { key, code: 'KeyS', modifierCapsLock: true, bubbles: true });
    await capital('S');
    await this.page.waitForFunction(() => document.getElementById('port-notice').textContent !== '');
    const caps = await this.page.evaluate(() => document.getElementById('port-notice').textContent);
    if (caps !== 'Caps Lock is on: the game takes lowercase letters') this.fail(`after "S" with Caps Lock: ${caps}`);
    await this.expectPicture('caps-lock-ignored', this.shots.get('start'));
    await context.close();
    console.log(`notice: "${notice}" over the picture for a while, in neither the canvas nor the screenshot; ` +
                'Caps Lock named when the game ignores a capital');
  }
}
