// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard between the game and the page's own controls. Tab goes from the picture through
// the page's shown controls and from the last one back to the picture (Shift+Tab the other
// way). While a control has the focus the keys are its own: Enter and Space work it, Esc takes
// the focus back to the picture, and the game is given none of them. This listener comes before
// the game's (both capture on the window), so it can keep a key from the game.
(function () {
  'use strict';
  const canvas = document.getElementById('screen');
  // The on-screen pad is worked by touch alone and is no stop of Tab.
  const kControls = 'button, input, select, textarea, a[href]';

  function tabStops() {
    const controls = Array.from(document.querySelectorAll(kControls))
      .filter(control => !control.disabled && !control.closest('#touch') && control.getClientRects().length > 0);
    return [canvas, ...controls];
  }

  function isControl(element) {
    return element !== null && element !== canvas && element.matches(kControls) && !element.closest('#touch');
  }

  window.addEventListener('keydown', event => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key === 'Tab') {
      const stops = tabStops();
      const at = stops.indexOf(document.activeElement);
      const step = event.shiftKey ? -1 : 1;
      stops[((at < 0 ? 0 : at + step) + stops.length) % stops.length].focus();
      event.preventDefault();
      event.stopImmediatePropagation();
    } else if (isControl(document.activeElement)) {
      if (event.key === 'Escape') {
        canvas.focus();
        event.preventDefault();
      }
      event.stopImmediatePropagation();
    }
  }, true);
})();
