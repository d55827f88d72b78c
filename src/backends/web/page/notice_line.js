// SPDX-License-Identifier: GPL-2.0-or-later
// The port's notice line: a short line over the foot of the picture for about two seconds, in
// the page and never on the canvas, so that no screenshot of the picture holds it.
(function () {
  'use strict';
  const kShownMillis = 2000;
  const line = document.createElement('div');
  line.id = 'port-notice';
  line.setAttribute('role', 'status');
  line.hidden = true;
  const style = document.createElement('style');
  style.textContent = '#port-notice { position: absolute; left: 0; right: 0; bottom: 4%; margin: 0 auto;' +
    ' width: fit-content; max-width: 90%; padding: 0.2em 0.7em; background: rgba(0, 0, 0, 0.75); color: #fff;' +
    ' border-radius: 4px; font: 15px/1.4 system-ui, sans-serif; pointer-events: none; }';
  document.head.append(style);
  document.getElementById('stack').append(line);
  let timer = 0;

  tileengPage.flashNotice = text => {
    line.textContent = text;
    line.hidden = false;
    clearTimeout(timer);
    timer = setTimeout(() => { line.hidden = true; }, kShownMillis);
  };
})();
