// SPDX-License-Identifier: GPL-2.0-or-later
// The progress under "Loading…" until the game's first picture (page.js hides it then). The
// site's page has compiled its WebAssembly from the stream (site_start.js, tileengWasm): here it
// becomes the game's instance. The one-file page holds its WebAssembly; by the time this runs
// the page has arrived, and only the start of the game is left.
(function () {
  'use strict';
  const loading = document.getElementById('loading');
  const progress = document.getElementById('loading-progress');
  // Where the bar stands once the WebAssembly is there: the start of the game has the rest.
  const kDownloaded = 0.9;

  function show(fraction) {
    progress.max = 1;
    progress.value = fraction;
  }

  function cannotRun(text) {
    const line = document.getElementById('cannot-run');
    line.textContent = text;
    line.hidden = false;
    loading.hidden = true;
  }

  if (typeof WebAssembly !== 'object') return;  // the page says so already
  if (typeof tileengWasm === 'object' && tileengWasm !== null) {
    Module['instantiateWasm'] = (imports, receiveInstance) => {
      tileengWasm.module.then(module => WebAssembly.instantiate(module, imports).then(instance => {
        show(kDownloaded);
        receiveInstance(instance, module);
      })).catch(error => cannotRun('The game could not be loaded: ' + error.message));
      return {};  // the exports come later, through receiveInstance
    };
  } else {
    show(kDownloaded);
  }
})();
