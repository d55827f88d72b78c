// SPDX-License-Identifier: GPL-2.0-or-later
// The controls besides the keyboard, as the browser backend polls them (page_calls.cpp): the
// gamepads of the Gamepad API in the standard mapping, and on a touch screen an on-screen pad
// beside the picture (shown once the page is touched, hidden again by a key; its "?" shows
// and hides the key guide) and touches on the picture, which give Enter.
(function () {
  'use strict';
  // The backend's PadButton numbers: Up Down Left Right A B Y Start Back LB RB.
  const kPad = { up: 0, down: 1, left: 2, right: 3, a: 4, b: 5, y: 6, start: 7, back: 8, lb: 9, rb: 10 };
  // The standard mapping's button of each PadButton.
  const kStandardButtons = [12, 13, 14, 15, 0, 1, 3, 9, 8, 4, 5];
  const kTouchPicture = 100;
  const kTouchGuide = 101;
  const canvas = document.getElementById('screen');
  const pad = document.getElementById('touch');
  const touches = [];
  const texts = [];  // one for each event of another control's that carries a text

  function gamepads() {
    return navigator.getGamepads ? Array.from(navigator.getGamepads()).filter(g => g && g.connected) : [];
  }

  function event(code) {
    touches.push(code);
    tileengPage.wakeWait();
  }

  tileengPage.controls = {
    gamepadButtons() {
      const connected = gamepads();
      if (connected.length === 0) return -1;
      let buttons = 0;
      for (const gamepad of connected) {
        kStandardButtons.forEach((index, bit) => {
          const button = gamepad.buttons[index];
          if (button && button.pressed) buttons |= 1 << bit;
        });
      }
      return buttons;
    },
    gamepadStick(axis) {
      const first = gamepads()[0];
      const value = first && first.axes.length > axis ? first.axes[axis] : 0;
      return Math.max(-32768, Math.min(32767, Math.round(value * 32767)));
    },
    takeTouch() { return touches.length > 0 ? touches.shift() : -1; },
    // Another control of the page's (a key button, the screenshot button) has an event with a
    // text, in order with the pad's: the backend takes the text after the event's code.
    queue(code, text) {
      texts.push(text);
      event(code);
    },
    takeText() { return texts.length > 0 ? texts.shift() : ''; },
  };

  for (const button of pad.querySelectorAll('button[data-pad]')) {
    const code = kPad[button.dataset.pad];
    let down = false;
    const release = () => {
      if (down) event(code * 2);
      down = false;
    };
    button.addEventListener('pointerdown', e => {
      e.preventDefault();
      if (!down) event(code * 2 + 1);
      down = true;
      button.setPointerCapture(e.pointerId);
    });
    button.addEventListener('pointerup', release);
    button.addEventListener('pointercancel', release);
    button.addEventListener('lostpointercapture', release);
    button.addEventListener('contextmenu', e => e.preventDefault());
  }

  document.getElementById('touch-guide').addEventListener('pointerdown', e => {
    e.preventDefault();
    event(kTouchGuide);
  });
  canvas.addEventListener('pointerdown', e => {
    if (e.pointerType === 'touch') event(kTouchPicture);
  });
  window.addEventListener('touchstart', () => { pad.hidden = false; }, { passive: true });
  window.addEventListener('keydown', () => { pad.hidden = true; });
})();
