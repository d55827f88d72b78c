// SPDX-License-Identifier: GPL-2.0-or-later
// The port's notice (a screenshot saved, Caps Lock in the way, the slots in use) as text for
// assistive technology, which cannot read the overlay canvas that shows it; and the page's own
// events that become notices.
(function () {
  'use strict';
  const kPageNotice = 103;  // page_calls.h
  const line = document.createElement('p');
  line.id = 'port-notice';
  line.setAttribute('role', 'status');
  line.style.cssText = 'position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%);' +
    ' margin: 0; white-space: nowrap;';
  document.body.append(line);

  tileengPage.announceNotice = text => { line.textContent = text; };
  // A notice of the page's own, shown by the port as its others are.
  tileengPage.notify = text => tileengPage.controls.queue(kPageNotice, text);
})();
