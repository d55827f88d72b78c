// SPDX-License-Identifier: GPL-2.0-or-later
// The progress under "Loading…" until the game's first picture (page.js hides it then). The
// site's page names its WebAssembly file (tileengWasmFile): it is fetched here, counted as it
// arrives and compiled while it streams in. The one-file page holds its WebAssembly; by the time
// this runs the page has arrived, and only the start of the game is left.
(function () {
  'use strict';
  const loading = document.getElementById('loading');
  const progress = document.getElementById('loading-progress');
  const amount = document.getElementById('loading-amount');
  // The share of the bar that the download fills; the runtime's start has the rest.
  const kDownloadShare = 0.9;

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

  // The response's body as it arrives, counted into the bar.
  function counted(response) {
    const encoded = response.headers.get('Content-Encoding');
    const total = encoded && encoded !== 'identity' ? 0 : Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    let received = 0;
    const body = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        received += value.length;
        if (total > 0) show(kDownloadShare * Math.min(1, received / total));
        else amount.textContent = Math.round(received / 1024) + ' kB';
        controller.enqueue(value);
      },
      cancel(reason) { return reader.cancel(reason); },
    });
    return new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
  }

  async function instantiate(file, imports) {
    const response = await fetch(file, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(file + ': ' + response.status + ' ' + response.statusText);
    if (typeof WebAssembly.instantiateStreaming === 'function') {
      return WebAssembly.instantiateStreaming(counted(response), imports);
    }
    return WebAssembly.instantiate(await counted(response).arrayBuffer(), imports);
  }

  if (typeof WebAssembly !== 'object') {
    // the page says so already
  } else if (typeof tileengWasmFile === 'string') {
    show(0);
    Module['instantiateWasm'] = (imports, receiveInstance) => {
      instantiate(tileengWasmFile, imports).then(result => {
        show(kDownloadShare);
        receiveInstance(result.instance, result.module);
      }, error => cannotRun('The game could not be loaded: ' + error.message));
      return {};  // the exports come later, through receiveInstance
    };
  } else {
    show(kDownloadShare);
  }
})();
