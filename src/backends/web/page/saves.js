// SPDX-License-Identifier: GPL-2.0-or-later
// The saved games as the player's own files: "Export saves" downloads one zip of the slots that
// hold a game; "Import saves" (or a file dropped on the page) takes such a zip or single slot
// files, and asks before it replaces a game. Leaving the page while play would be lost asks
// the player to stay.
(function () {
  'use strict';
  const kSlotFile = /^([1-5])\.gsv$/i;

  // A slot file is text: printable bytes, tabs and line ends.
  function isText(bytes) {
    return bytes.every(byte => byte >= 32 ? byte < 127 : byte === 9 || byte === 10 || byte === 13);
  }

  function baseName(path) { return path.slice(path.lastIndexOf('/') + 1); }

  // The slot a file of the player's may go into, or why it is not a saved game.
  function slotOfFile(name, bytes) {
    const match = kSlotFile.exec(baseName(name));
    if (!match) return { why: 'not a saved game (1.gsv to 5.gsv)' };
    if (bytes === null || bytes.length > tileengPage.slots.kSlotBytes) return { why: 'too large for a saved game' };
    if (bytes.length === 0 || !isText(bytes)) return { why: 'not a saved game' };
    return { slot: match[1] };
  }

  function sameBytes(a, b) { return a.length === b.length && a.every((byte, i) => byte === b[i]); }

  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.download = name;
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function localDate(date) {
    const two = n => String(n).padStart(2, '0');
    return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
  }

  async function exportSaves() {
    await tileengPage.slots.refresh();
    const held = tileengPage.slots.held();
    if (held.size === 0) {
      tileengPage.showNotice('No saved games to export: no slot holds a game.');
      return;
    }
    const files = [];
    held.forEach((bytes, slot) => files.push({ name: slot + '.gsv', bytes }));
    const name = `veltmoor-saves-${localDate(new Date())}.zip`;
    download(name, tileengPage.zip.write(files), 'application/zip');
    tileengPage.showNotice(`Exported ${files.map(file => file.name).join(', ')} as ${name}.`);
  }

  // The slot files in the player's `files` (a FileList or File array): [{ slot, bytes, from }]
  // and the lines naming what was refused.
  async function slotFilesIn(files) {
    const found = [], refused = [];
    for (const file of files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (tileengPage.zip.isZip(bytes)) {
        let entries;
        try {
          entries = await tileengPage.zip.read(bytes, tileengPage.slots.kSlotBytes);
        } catch (error) {
          refused.push(`${file.name}: ${error.message}`);
          continue;
        }
        for (const entry of entries) {
          const taken = slotOfFile(entry.name, entry.bytes);
          if (taken.slot) found.push({ slot: taken.slot, bytes: entry.bytes, from: `${entry.name} of ${file.name}` });
          else refused.push(`${entry.name} in ${file.name}: ${taken.why}`);
        }
      } else {
        const taken = slotOfFile(file.name, bytes);
        if (taken.slot) found.push({ slot: taken.slot, bytes, from: file.name });
        else refused.push(`${file.name}: ${taken.why}`);
      }
    }
    return { found, refused };
  }

  async function importSaves(files) {
    const given = await slotFilesIn(files);
    const found = given.found, refused = given.refused;
    // The last file for a slot wins, as it would if they were imported one after another.
    const bySlot = new Map(found.map(file => [file.slot, file]));
    await tileengPage.slots.refresh();
    const held = tileengPage.slots.held();
    const changes = [...bySlot.values()].filter(file => !held.has(file.slot) || !sameBytes(held.get(file.slot), file.bytes));
    const replacing = changes.filter(file => held.has(file.slot)).map(file => file.slot).sort();
    const lines = refused.map(line => 'Not imported: ' + line);
    if (replacing.length > 0) {
      const question = replacing.length === 1 ?
        `Slot ${replacing[0]} holds a game. Replace it with the imported one?` :
        `Slots ${replacing.join(', ')} hold games. Replace them with the imported ones?`;
      if (!window.confirm(question)) {
        lines.push('Import cancelled: no slot was changed.');
        tileengPage.showNotice(lines.join(' '));
        return;
      }
    }
    const imported = [];
    for (const file of changes) {
      try {
        await tileengPage.slots.put(file.slot, file.bytes);
        imported.push(file.slot);
      } catch (error) {
        lines.push(`Slot ${file.slot} not imported: ${error.message || error}`);
      }
    }
    if (imported.length > 0) lines.unshift(`Imported into slot${imported.length > 1 ? 's' : ''} ${imported.sort().join(', ')}.`);
    else if (found.length > 0 && changes.length === 0) lines.unshift('The slots already hold these games.');
    tileengPage.showNotice(lines.join(' '));
  }

  // Runs `work` (exportSaves or importSaves) with a line under the picture when it fails.
  function reporting(what, work) {
    return files => work(files).catch(error => tileengPage.showNotice(`${what} failed: ${error.message || error}`));
  }
  const exporting = reporting('Export', exportSaves), importing = reporting('Import', importSaves);

  function button(id, text, action) {
    const made = document.createElement('button');
    made.id = id;
    made.type = 'button';
    made.textContent = text;
    made.addEventListener('click', action);
    return made;
  }

  const picker = document.createElement('input');
  picker.type = 'file';
  picker.id = 'import-file';
  picker.accept = '.zip,.gsv';
  picker.multiple = true;
  picker.hidden = true;
  picker.addEventListener('change', () => {
    const files = Array.from(picker.files);
    picker.value = '';
    if (files.length > 0) importing(files);
  });

  // Beside the page's other buttons; the canvas keeps the focus as after them.
  const canvas = document.getElementById('screen');
  const refocus = () => { if (tileengPage.ended === null) canvas.focus(); };
  const after = document.getElementById('screenshot');
  after.after(
    button('export-saves', 'Export saves', () => { exporting(); refocus(); }),
    button('import-saves', 'Import saves', () => { picker.click(); refocus(); }),
    picker);

  window.addEventListener('dragover', event => {
    if (event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files')) event.preventDefault();
  });
  window.addEventListener('drop', event => {
    event.preventDefault();
    if (event.dataTransfer && event.dataTransfer.files.length > 0) importing(Array.from(event.dataTransfer.files));
  });

  window.addEventListener('beforeunload', event => {
    if (tileengPage.ended !== null || typeof _tileeng_play_would_be_lost !== 'function') return;
    if (_tileeng_play_would_be_lost()) {
      event.preventDefault();
      event.returnValue = '';
    }
  });
})();
