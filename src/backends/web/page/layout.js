// SPDX-License-Identifier: GPL-2.0-or-later
// Places the picture and the on-screen pad in their box (#play, which is also what goes into
// full screen), the pad never over the picture. The picture is the largest of the monitor's
// shape (4:3, or 8:5 with square pixels) that fits, in whole CSS pixels (with whole-pixel
// scaling the window's blocks of whole device pixels, picture_size.js); the browser scales with
// sharp pixels.
// While the pad shows, it takes a strip of its own: in landscape one on each side of the
// picture (the arrows on the left, the other buttons on the right), in portrait one under it.
// In portrait the picture is always at the top.
//
// The pad is laid out from its buttons as they are: the four with data-pad up, down, left and
// right make the cross; every other shown button of #touch, in document order, takes the next
// cell of the action grid, filled from the bottom right, two cells a row (more columns where the
// rows would not fit). A script may add a button to #touch at any time: it is laid out with the
// rest at once.
(function () {
  'use strict';
  const box = document.getElementById('play');
  const stack = document.getElementById('stack');
  const pad = document.getElementById('touch');
  // A button is 52 CSS px across, above the 44 px a finger needs; cells are 60 px apart.
  const kButton = 52;
  const kCell = 60;
  const kMargin = 12;
  const kCross = { up: [1, 0], left: [0, 1], right: [2, 1], down: [1, 2] };
  const kCrossSize = 2 * kCell + kButton;

  // The largest picture of the monitor's shape inside width x height, in whole CSS pixels, as
  // the settings ask for it (picture_size.js).
  function fitPicture(width, height) {
    return tileengPage.pictureSize(Math.max(0, Math.floor(width)), Math.max(0, Math.floor(height)));
  }

  // Where the action grid's `count` buttons go, as [column, row] from the grid's top left.
  function actionCells(count, maxRows) {
    const rows = Math.max(1, Math.min(Math.ceil(count / 2), maxRows));
    const columns = Math.max(count > 1 ? 2 : 1, Math.ceil(count / rows));
    const cells = [];
    for (let i = 0; i < count; ++i) {
      const fromRight = i % columns, fromBottom = Math.floor(i / columns);
      cells.push([columns - 1 - fromRight, rows - 1 - fromBottom]);
    }
    return { cells, width: columns * kCell - (kCell - kButton), height: rows * kCell - (kCell - kButton) };
  }

  function place(element, x, y) {
    element.style.left = Math.round(x) + 'px';
    element.style.top = Math.round(y) + 'px';
  }

  function layOut() {
    const width = box.clientWidth, height = box.clientHeight;
    let picture, pictureX, pictureY;
    if (pad.hidden) {
      // In portrait at the top, where it stays when the pad comes.
      picture = fitPicture(width, height);
      pictureX = (width - picture.width) / 2;
      pictureY = width > height ? (height - picture.height) / 2 : 0;
    } else {
      const buttons = Array.from(pad.querySelectorAll('button')).filter(button => !button.hidden);
      const crossButtons = buttons.filter(button => button.dataset.pad in kCross);
      const actionButtons = buttons.filter(button => !(button.dataset.pad in kCross));
      const landscape = width > height;
      const maxRows = landscape ? Math.floor((height - 2 * kMargin - kButton) / kCell) + 1 : Infinity;
      const actions = actionCells(actionButtons.length, maxRows);
      let crossX, crossY, actionsX, actionsY;
      if (landscape) {
        const left = kCrossSize + 2 * kMargin, right = actions.width + 2 * kMargin;
        picture = fitPicture(width - left - right, height);
        pictureX = left + (width - left - right - picture.width) / 2;
        pictureY = (height - picture.height) / 2;
        crossX = kMargin;
        crossY = height - kMargin - kCrossSize;
        actionsX = width - kMargin - actions.width;
        actionsY = height - kMargin - actions.height;
      } else {
        const strip = Math.max(kCrossSize, actions.height) + 2 * kMargin;
        picture = fitPicture(width, height - strip);
        pictureX = (width - picture.width) / 2;
        pictureY = 0;
        const middle = picture.height + (height - picture.height) / 2;
        crossX = kMargin;
        crossY = middle - kCrossSize / 2;
        actionsX = width - kMargin - actions.width;
        actionsY = middle - actions.height / 2;
      }
      for (const button of crossButtons) {
        const [column, row] = kCross[button.dataset.pad];
        place(button, crossX + column * kCell, crossY + row * kCell);
      }
      actionButtons.forEach((button, i) => {
        const [column, row] = actions.cells[i];
        place(button, actionsX + column * kCell, actionsY + row * kCell);
      });
    }
    stack.style.width = picture.width + 'px';
    stack.style.height = picture.height + 'px';
    place(stack, pictureX, pictureY);
  }

  // Observers run before the next paint: the pad never shows a frame out of place.
  tileengPage.layout = { refresh: layOut };
  new ResizeObserver(layOut).observe(box);
  new MutationObserver(layOut).observe(pad, { attributes: true, attributeFilter: ['hidden'], childList: true,
                                              subtree: true });
  layOut();
})();
