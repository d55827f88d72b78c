// SPDX-License-Identifier: GPL-2.0-or-later
// The page object that the browser backend calls (page_calls.cpp): the canvas picture, the
// waits that give the browser its thread, the lines under the picture and the end of the game.
var tileengPage = (function () {
  'use strict';
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const picture = context.createImageData(canvas.width, canvas.height);
  const pictureBytes = picture.data.length;
  // The key guide and the key picker go on a canvas of their own over the picture, so that the
  // picture (and a screenshot of it) never holds them.
  const overlay = document.getElementById('overlay');
  const overlayContext = overlay.getContext('2d', { alpha: false });
  const overlayPicture = overlayContext.createImageData(overlay.width, overlay.height);

  // A wait starts from a message of its own, not from inside the timer that ended the last
  // one: timers set from timers are held back to 4 ms or more after a few levels.
  const channel = new MessageChannel();
  const starting = [];
  let waiting = null;
  channel.port1.onmessage = () => {
    const wait = starting.shift();
    if (wait && !wait.finished) {
      if (wait.millis === Infinity) return;  // until a key event
      if (wait.millis > 0) wait.timer = setTimeout(wait.finish, wait.millis);
      else wait.finish();
    }
  };

  // A hidden page (another tab in front, the window minimised) does not run the game: the wait
  // that ends meanwhile is held until the page is shown again, and the game's clock leaves out
  // the time between.
  let hiddenSince = document.hidden ? performance.now() : null;
  let hiddenBefore = 0;
  const held = [];
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      if (hiddenSince === null) hiddenSince = performance.now();
      return;
    }
    if (hiddenSince !== null) hiddenBefore += performance.now() - hiddenSince;
    hiddenSince = null;
    for (const finish of held.splice(0)) finish();
  });

  function lockLandscape() {
    try {
      screen.orientation.lock('landscape').catch(() => {});
    } catch {
      // no orientation lock in this browser
    }
  }

  function line(id, text) {
    const element = document.getElementById(id);
    element.textContent = text;
    element.hidden = text === '';
  }

  const page = {
    firstFrameMillis: null,  // performance.now() of the first picture, for the page's tests
    ended: null,             // the exit status once the game has ended
    onEnd: [],               // called with the status when the game ends
    squarePixels: false,     // the picture 8:5 instead of the monitor's 4:3 (layout.js)
    integerScale: false,     // each screen pixel a whole number of CSS pixels (layout.js)

    putFrame(heap, address) {
      picture.data.set(heap.subarray(address, address + pictureBytes));
      context.putImageData(picture, 0, 0);
      if (page.firstFrameMillis === null) {
        page.firstFrameMillis = performance.now();
        document.getElementById('loading').hidden = true;
        window.dispatchEvent(new Event('tileeng-first-frame'));
      }
    },

    wait(millis, wakeOnKey) {
      return new Promise(resolve => {
        const wait = { millis, wakeOnKey, timer: 0, finished: false };
        wait.finish = () => {
          if (wait.finished) return;
          if (document.hidden) {
            if (!held.includes(wait.finish)) held.push(wait.finish);
            return;
          }
          wait.finished = true;
          clearTimeout(wait.timer);
          if (waiting === wait) waiting = null;
          resolve();
        };
        waiting = wait;
        starting.push(wait);
        channel.port2.postMessage(0);
      });
    },

    putOverlay(heap, address) {
      overlayPicture.data.set(heap.subarray(address, address + pictureBytes));
      overlayContext.putImageData(overlayPicture, 0, 0);
      overlay.hidden = false;
    },

    hideOverlay() { overlay.hidden = true; },

    // Whether the key guide shows at start: as the settings say, else on the first visit of
    // this browser only (a browser that keeps nothing shows it every time).
    firstStart() {
      const key = 'tileeng.keyGuideShown';
      const setting = page.settings.get('key-guide');
      if (setting !== 'first') return setting === '1';
      try {
        if (localStorage.getItem(key) !== null) return false;
        localStorage.setItem(key, '1');
      } catch {
        // no storage: a new player each time
      }
      return true;
    },

    wakeWait() {
      if (waiting && waiting.wakeOnKey) waiting.finish();
    },

    hiddenMillis() {
      return hiddenBefore + (hiddenSince === null ? 0 : performance.now() - hiddenSince);
    },

    // The picture with its overlay and the on-screen pad, so that a touch player can still walk;
    // turned to landscape where the browser lets a page do that (most only in full screen, and
    // desktop browsers never: that refusal is no fault).
    toggleFullscreen() {
      const element = document.getElementById('play');
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (element.requestFullscreen) {
        element.requestFullscreen({ navigationUI: 'hide' })
          .then(lockLandscape, error => page.showNotice('full screen refused: ' + error.message));
      }
    },

    showReport(text) { line('report', text); },
    showNotice(text) { line('notice', text); },

    gameEnded(status) {
      page.ended = status;
      for (const callback of page.onEnd) callback(status);
    },
  };
  // A gamepad has no events for its buttons, so an idle key wait looks at gamepads only once the
  // browser reports one: the first press on it wakes the wait.
  window.addEventListener('gamepadconnected', () => page.wakeWait());
  return page;
})();

// A message for the game: a new text in its memory, which the game frees.
function tileengStorageText(text) {
  const size = lengthBytesUTF8(text) + 1;
  const address = _malloc(size);
  stringToUTF8(text, address, size);
  return address;
}
