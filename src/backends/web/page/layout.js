// SPDX-License-Identifier: GPL-2.0-or-later
// Sizes the canvas to the picture that fits its box (picture_size.js), centred; the browser
// scales with sharp pixels. A change of the settings sizes it again.
(function () {
  'use strict';
  const box = document.getElementById('picture');
  const canvas = document.getElementById('screen');

  function fit() {
    const size = tileengPage.pictureSize(box.clientWidth, box.clientHeight);
    canvas.style.width = size.width + 'px';
    canvas.style.height = size.height + 'px';
  }
  new ResizeObserver(fit).observe(box);
  tileengPage.settings.onChange(fit);
  fit();
})();
