// SPDX-License-Identifier: GPL-2.0-or-later
// The buttons under the picture and the keyboard focus. The game takes its keys on the whole
// window; the canvas keeps the focus so that no button is worked by Enter or Space.
(function () {
  'use strict';
  const canvas = document.getElementById('screen');
  const again = document.getElementById('again');

  function button(id, action) {
    document.getElementById(id).addEventListener('click', () => {
      action();
      if (tileengPage.ended === null) canvas.focus();
    });
  }

  button('fullscreen', () => tileengPage.toggleFullscreen());
  button('screenshot', () => {
    canvas.toBlob(blob => {
      const link = document.createElement('a');
      const stamp = new Date().toISOString().replace(/[-:]/g, '').replace(/\..*/, '').replace('T', '-');
      link.download = 'tileeng-' + stamp + '.png';
      link.href = URL.createObjectURL(blob);
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
      tileengPage.notify('Screenshot saved: ' + link.download);
    }, 'image/png');
  });
  button('again', () => location.reload());

  canvas.addEventListener('mousedown', () => canvas.focus());
  window.addEventListener('load', () => canvas.focus());
  canvas.focus();

  tileengPage.onEnd.push(() => {
    again.hidden = false;
    again.focus();
  });
})();
