// SPDX-License-Identifier: GPL-2.0-or-later
// The on-screen pad's buttons for the keys the game waits for, as the browser backend gives them
// (key_buttons.h): "save" and "load" in the world, one a key at a prompt, so that saving into
// slot 3 is the two taps "save", "3". A tap types the key. At a slot prompt the slots are read
// again from storage, so that a game another tab saved meanwhile is there, and the notice line
// says which slots hold a game. A capital typed with Caps Lock on where the game takes the small
// letter says so on the notice line too.
(function () {
  'use strict';
  const kSlots = ['1', '2', '3', '4', '5'];
  const row = document.createElement('div');
  row.id = 'touch-keys';
  row.setAttribute('role', 'group');
  row.setAttribute('aria-label', 'keys the game takes now');
  document.getElementById('touch').append(row);
  // Above the pad's other buttons, at the top of the screen: clear of the thumbs on the arrows.
  const style = document.createElement('style');
  style.textContent = '#touch #touch-keys { position: fixed; top: 8px; right: 8px; display: flex; gap: 8px; }' +
    ' #touch #touch-keys button { position: static; width: auto; min-width: 48px; height: 48px; border-radius: 10px;' +
    ' padding: 0 10px; font-size: 16px; }';
  document.head.append(style);
  const taps = [];
  let keys = [];  // the keys the game waits for that have buttons, as KeyByName names them

  const kTouchKey = 102;  // page_calls.h

  function tap(key) {
    taps.push(key);
    tileengPage.controls.queue(kTouchKey);
  }

  function button(label, key) {
    const made = document.createElement('button');
    made.type = 'button';
    made.textContent = label;
    // A touch or a click types at once and never takes the focus (Space would work the button);
    // a keyboard's or assistive technology's activation comes as a click without a pointer.
    made.addEventListener('pointerdown', event => {
      event.preventDefault();
      tap(key);
    });
    made.addEventListener('click', event => { if (event.detail === 0) tap(key); });
    made.addEventListener('contextmenu', event => event.preventDefault());
    return made;
  }

  // A storage that does not answer keeps the prompt waiting no longer than this; the folder then
  // stays as it was.
  const kRefreshMillis = 1000;

  async function showSlots() {
    const late = new Promise(resolve => setTimeout(resolve, kRefreshMillis));
    await Promise.race([tileengPage.slots.refresh().catch(() => {}), late]);
    const held = Array.from(tileengPage.slots.held().keys());
    tileengPage.flashNotice(held.length === 0 ? 'No slot holds a game yet' : `Slots with a game: ${held.join(', ')}`);
  }

  tileengPage.keyButtons = {
    async show(lines) {
      const buttons = lines.split('\n').filter(line => line !== '').map(line => line.split('\t'));
      row.replaceChildren(...buttons.map(pair => button(pair[0], pair[1])));
      keys = buttons.map(pair => pair[1]);
      if (kSlots.every(slot => keys.includes(slot))) await showSlots();
    },
    takeTap() { return taps.length > 0 ? taps.shift() : null; },
  };

  // A capital that the game does not take, typed with Caps Lock on, where it takes the small
  // letter: the player is told why nothing happens.
  window.addEventListener('keydown', event => {
    if (!/^[A-Z]$/.test(event.key) || !event.getModifierState || !event.getModifierState('CapsLock')) return;
    if (!keys.includes(event.key) && keys.includes(event.key.toLowerCase()))
      tileengPage.flashNotice('Caps Lock is on: the game takes lowercase letters');
  }, true);
})();
