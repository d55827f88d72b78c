// SPDX-License-Identifier: GPL-2.0-or-later
// The size of the picture in a box, from the settings: the largest of the monitor's shape (4:3,
// or 8:5 with square pixels) that fits; with whole-pixel scaling, each of the screen's pixels a
// block of whole device pixels, the same for all, as the window's --integer-scale does.
(function () {
  'use strict';
  const kWidth = 320, kHeight = 200;

  // The error of a block `across` wide and `down` high against the 4:3 picture's pixel, 5 wide
  // and 6 high: the larger of the two ratios, 1 when exact.
  function shapeError(across, down) {
    const wide = 6 * across, high = 5 * down;
    return Math.max(wide, high) / Math.min(wide, high);
  }

  // Square pixels: the largest k x k block that fits. 4:3: the largest height of block for
  // which some width is within 25% of 5 x 6, and of those widths the one nearest that shape.
  // Null when not even one device pixel a screen pixel fits.
  function wholeBlocks(width, height, square) {
    const maxAcross = Math.floor(width / kWidth), maxDown = Math.floor(height / kHeight);
    if (square) {
      const k = Math.min(maxAcross, maxDown);
      return k < 1 ? null : { width: k * kWidth, height: k * kHeight };
    }
    for (let down = maxDown; down >= 1; --down) {
      let best = 0;
      for (let across = 1; across <= maxAcross; ++across)
        if (best === 0 || shapeError(across, down) <= shapeError(best, down)) best = across;
      if (best > 0 && shapeError(best, down) <= 1.25) return { width: best * kWidth, height: down * kHeight };
    }
    return null;
  }

  // The picture's CSS size in a box of `width` x `height` CSS pixels.
  tileengPage.pictureSize = (width, height) => {
    const square = tileengPage.squarePixels;
    if (tileengPage.integerScale) {
      const ratio = window.devicePixelRatio || 1;
      const whole = wholeBlocks(Math.floor(width * ratio), Math.floor(height * ratio), square);
      if (whole) return { width: whole.width / ratio, height: whole.height / ratio };
      // Smaller than the screen itself: shrink as without whole-pixel scaling.
    }
    const across = square ? 8 : 4, down = square ? 5 : 3;
    let pictureWidth = width, pictureHeight = Math.round(width * down / across);
    if (pictureHeight > height) {
      pictureHeight = height;
      pictureWidth = Math.min(width, Math.round(height * across / down));
    }
    return { width: pictureWidth, height: pictureHeight };
  };
})();
