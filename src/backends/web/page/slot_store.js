// SPDX-License-Identifier: GPL-2.0-or-later
// The saved games in the browser's storage (IndexedDB), as the browser backend uses them
// (browser_storage.cpp): the game's saved folder lives in memory and this store is its copy
// that outlasts the page. Earlier pages kept the folder with emscripten's IDBFS, so its
// database is kept: named after the folder, store "FILE_DATA", keyed by the file's full path,
// each value { timestamp, mode, contents }.
//
// Any page of the address, and any tool of the browser, can write this storage, so nothing in it
// is trusted: only an entry "N.gsv" (N 1 to 5) of the folder that is a regular file of bytes, no
// longer than any slot file can be, reaches the folder. Every other entry is skipped and named
// once on the page.
(function () {
  'use strict';
  const kDatabaseVersion = 21;
  const kStore = 'FILE_DATA';
  // A saved game is ten short lines, under 100 bytes; a player's own edits get room to spare.
  const kSlotBytes = 4096;
  const kRegularFile = 0o100000, kFileType = 0o170000;
  const kSlots = ['1', '2', '3', '4', '5'];

  let folder = null;
  let database = null;
  const named = new Set();  // the skipped entries already named on the page
  // Each slot's count of the files this page put into it. A read of storage that began before
  // the last of them may hold an older file and never replaces it.
  const written = new Map(kSlots.map(slot => [slot, 0]));

  function request(call) {
    return new Promise((resolve, reject) => {
      call.onsuccess = () => resolve(call.result);
      call.onerror = () => reject(call.error);
    });
  }

  function openDatabase(name) {
    if (typeof indexedDB === 'undefined' || indexedDB === null) throw new Error('no IndexedDB');
    const opening = indexedDB.open(name, kDatabaseVersion);
    opening.onupgradeneeded = () => {
      const db = opening.result;
      if (!db.objectStoreNames.contains(kStore))
        db.createObjectStore(kStore).createIndex('timestamp', 'timestamp', { unique: false });
    };
    return request(opening);
  }

  // Runs `work` on the store in one transaction; resolves, once the transaction is complete,
  // to the results of the requests `work` returns.
  function transaction(mode, work) {
    return new Promise((resolve, reject) => {
      let transaction;
      try {
        transaction = database.transaction([kStore], mode);
        const calls = work(transaction.objectStore(kStore));
        transaction.oncomplete = () => resolve(calls.map(call => call.result));
        transaction.onabort = () => reject(transaction.error || new Error('the transaction was aborted'));
      } catch (error) {
        if (transaction) {
          try { transaction.abort(); } catch { /* already finished */ }
        }
        reject(error);
      }
    });
  }

  function slotPath(slot) { return folder + '/' + slot + '.gsv'; }

  // Why `value` may not become the slot's file, or null when it may.
  function refusal(value) {
    if (value === null || typeof value !== 'object') return 'not a file entry';
    if (typeof value.mode !== 'number' || (value.mode & kFileType) !== kRegularFile) return 'not a regular file';
    if (!(value.contents instanceof Uint8Array)) return 'no byte contents';
    if (value.contents.byteLength > kSlotBytes) return `${value.contents.byteLength} bytes, more than a saved game`;
    return null;
  }

  function nameSkipped(skipped) {
    const fresh = skipped.filter(entry => !named.has(entry.key));
    if (fresh.length === 0) return;
    for (const entry of fresh) named.add(entry.key);
    const list = fresh.map(entry => `${entry.key} (${entry.why})`).join(', ');
    tileengPage.showNotice(`storage entries skipped, not saved games: ${list}`);
  }

  // The slots' entries that may reach the folder, by slot; the others are named.
  async function readSlots() {
    const paths = kSlots.map(slotPath);
    const results = await transaction('readonly', store => [store.getAllKeys(), ...paths.map(path => store.get(path))]);
    const keys = results[0], values = results.slice(1);
    const skipped = [];
    for (const key of keys) {
      // IDBFS kept the folder itself as an entry of its own.
      if (key !== folder && !paths.includes(key)) skipped.push({ key: String(key), why: 'not a slot of the saved folder' });
    }
    const slots = new Map();
    kSlots.forEach((slot, i) => {
      if (!keys.includes(paths[i])) return;
      const why = refusal(values[i]);
      if (why) skipped.push({ key: paths[i], why });
      else slots.set(slot, values[i].contents);
    });
    nameSkipped(skipped);
    return slots;
  }

  function slotOf(path) { return kSlots.find(slot => slotPath(slot) === path); }

  function writeSlot(slot, contents) {
    if (contents) FS.writeFile(slotPath(slot), contents);
    else if (FS.analyzePath(slotPath(slot)).exists) FS.unlink(slotPath(slot));
  }

  // The first game stored asks the browser to keep the page's storage when it runs short of
  // space (it may decide by itself, or ask the player).
  let keepingAsked = false;
  function askToKeepStorage() {
    if (keepingAsked) return;
    keepingAsked = true;
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }

  async function storeBytes(path, contents, mode) {
    await transaction('readwrite', store => [store.put({ timestamp: new Date(), mode, contents }, path)]);
    askToKeepStorage();
  }

  // The slot's file as storage holds it, after storage refused a newer one.
  async function restore(slot) {
    try {
      writeSlot(slot, (await readSlots()).get(slot));
    } catch {
      writeSlot(slot, null);
    }
  }

  function message(error) { return String((error && error.message) || error); }

  tileengPage.slots = {
    kSlotBytes,

    // Makes the folder and fills it from storage. Resolves to null, or the reason the page
    // has no storage (the folder then lasts as long as the page).
    async open(name) {
      folder = name;
      FS.mkdirTree(folder);
      try {
        database = await openDatabase(folder);
        await this.refresh();
        return null;
      } catch (error) {
        database = null;
        return message(error);
      }
    },

    available() { return database !== null; },

    // Every slot that storage holds, as it holds it now: a game that another page saved
    // meanwhile shows. No page ever empties a slot, so no file is removed.
    async refresh() {
      if (!database) return;
      const before = new Map(written);
      const slots = await readSlots();
      slots.forEach((contents, slot) => {
        if (written.get(slot) === before.get(slot)) writeSlot(slot, contents);
      });
    },

    // Stores the folder's file `path` as it is now. Resolves to null or the reason; on a
    // failure the file is put back as storage holds it, so the page never shows a game that
    // a reload would not find.
    async store(path) {
      const slot = slotOf(path);
      if (slot) written.set(slot, written.get(slot) + 1);
      try {
        await storeBytes(path, FS.readFile(path), FS.stat(path).mode);
        return null;
      } catch (error) {
        if (slot) await restore(slot);
        return message(error);
      }
    },

    // The slots that hold a game now, in order, each with its bytes.
    held() {
      const held = new Map();
      for (const slot of kSlots)
        if (FS.analyzePath(slotPath(slot)).exists) held.set(slot, FS.readFile(slotPath(slot)));
      return held;
    },

    // Puts `contents` into `slot`, and into storage when the page has it. The folder takes it
    // at once, so that a save the game makes meanwhile comes after it in both. Throws when
    // storage refuses it; the slot is then as storage holds it.
    async put(slot, contents) {
      written.set(slot, written.get(slot) + 1);
      writeSlot(slot, contents);
      if (!database) return;
      try {
        await storeBytes(slotPath(slot), contents, kRegularFile | 0o644);
      } catch (error) {
        await restore(slot);
        throw new Error(message(error));
      }
    },
  };
})();
