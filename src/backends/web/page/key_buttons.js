// SPDX-License-Identifier: GPL-2.0-or-later
// The on-screen pad's buttons for the keys the game waits for, as the browser backend gives them
// (key_buttons.h): "save" and "load" in the world, one a key at a prompt, so that saving into
// slot 3 is the two taps "save", "3". A tap types the key. At a slot prompt the slots are read
// again from storage first, so that a game another tab saved meanwhile is there and the port's
// notice names its slot.
(function () {
  'use strict';
  const kTouchKey = 102;  // page_calls.h
  const row = document.createElement('div');
  row.id = 'touch-keys';
  row.setAttribute('role', 'group');
  row.setAttribute('aria-label', 'keys the game takes now');
  document.getElementById('touch').append(row);
  // The group adds no box of its own: its buttons are the pad's, placed by layout.js in the
  // action grid after the pad's own, never over the picture.
  const style = document.createElement('style');
  style.textContent = '#touch #touch-keys { display: contents; } #touch #touch-keys button { font-size: 14px; }';
  document.head.append(style);
  // A storage that does not answer keeps the prompt waiting no longer than this; the folder then
  // stays as it was.
  const kRefreshMillis = 1000;

  function button(label, key) {
    const made = document.createElement('button');
    made.type = 'button';
    made.textContent = label;
    // A touch or a click types at once and never takes the focus (Space would work the button);
    // a keyboard's or assistive technology's activation comes as a click without a pointer.
    made.addEventListener('pointerdown', event => {
      event.preventDefault();
      tileengPage.controls.queue(kTouchKey, key);
    });
    made.addEventListener('click', event => { if (event.detail === 0) tileengPage.controls.queue(kTouchKey, key); });
    made.addEventListener('contextmenu', event => event.preventDefault());
    return made;
  }

  // The slots that hold a game once the folder is as storage holds it: bit n - 1 for slot n.
  async function slotsHeld() {
    const late = new Promise(resolve => setTimeout(resolve, kRefreshMillis));
    await Promise.race([tileengPage.slots.refresh().catch(() => {}), late]);
    let held = 0;
    tileengPage.slots.held().forEach((bytes, slot) => { held |= 1 << (Number(slot) - 1); });
    return held;
  }

  tileengPage.keyButtons = {
    // Resolves to the slots held at a slot prompt, else to -1.
    async show(lines, slotPrompt) {
      const buttons = lines.split('\n').filter(line => line !== '').map(line => line.split('\t'));
      row.replaceChildren(...buttons.map(pair => button(pair[0], pair[1])));
      return slotPrompt ? slotsHeld() : -1;
    },
  };

  // Whether Caps Lock was on at the last key, which the backend's key events do not say.
  tileengPage.capsLock = false;
  window.addEventListener('keydown', event => {
    tileengPage.capsLock = !!(event.getModifierState && event.getModifierState('CapsLock'));
  }, true);
})();
