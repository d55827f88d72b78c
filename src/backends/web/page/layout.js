// SPDX-License-Identifier: GPL-2.0-or-later
// Sizes the canvas to the largest picture of the monitor's shape (4:3, or 8:5 with square
// pixels) that fits its box, centred, in whole CSS pixels; the browser scales with sharp pixels.
(function () {
  'use strict';
  const box = document.getElementById('picture');
  const canvas = document.getElementById('screen');
  const [across, down] = tileengPage.squarePixels ? [8, 5] : [4, 3];

  function fit() {
    const width = box.clientWidth, height = box.clientHeight;
    let pictureWidth = width, pictureHeight = Math.round(width * down / across);
    if (pictureHeight > height) {
      pictureHeight = height;
      pictureWidth = Math.min(width, Math.round(height * across / down));
    }
    canvas.style.width = pictureWidth + 'px';
    canvas.style.height = pictureHeight + 'px';
  }
  new ResizeObserver(fit).observe(box);
  fit();
})();
