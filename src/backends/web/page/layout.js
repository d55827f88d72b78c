// SPDX-License-Identifier: GPL-2.0-or-later
// Sizes the canvas to the picture that fits its box (picture_size.js), centred; the browser
// scales with sharp pixels. The settings size it again when they change (refresh).
(function () {
  'use strict';
  const box = document.getElementById('picture');
  const canvas = document.getElementById('screen');

  function fit() {
    const size = tileengPage.pictureSize(box.clientWidth, box.clientHeight);
    canvas.style.width = size.width + 'px';
    canvas.style.height = size.height + 'px';
  }
  tileengPage.layout = { refresh: fit };
  new ResizeObserver(fit).observe(box);
  fit();
})();
