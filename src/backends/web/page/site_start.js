// SPDX-License-Identifier: GPL-2.0-or-later
// The site's start, inside its page's head: the WebAssembly is fetched and compiled as it
// streams in from the moment the head is read, while the page's script is still on its way;
// loading.js instantiates the module. The bytes that arrive fill the bar under "Loading…" (up
// to the share the start of the game leaves).
var tileengWasm = (function () {
  'use strict';
  const kFile = 'index.wasm';
  const kDownloadShare = 0.9;
  if (typeof WebAssembly !== 'object') return null;

  function show(received, total) {
    const bar = document.getElementById('loading-progress');
    const amount = document.getElementById('loading-amount');
    if (bar && total > 0) {
      bar.max = 1;
      bar.value = kDownloadShare * Math.min(1, received / total);
    } else if (amount) {
      amount.textContent = Math.round(received / 1024) + ' kB';
    }
  }

  // The response's body as it arrives, counted into the bar. A compressed response's length
  // counts other bytes than those read: then only the amount is shown.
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
        show(received, total);
        controller.enqueue(value);
      },
      cancel(reason) { return reader.cancel(reason); },
    });
    return new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
  }

  async function compile() {
    const response = await fetch(kFile, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(kFile + ': ' + response.status + ' ' + response.statusText);
    if (typeof WebAssembly.compileStreaming === 'function') return WebAssembly.compileStreaming(counted(response));
    return WebAssembly.compile(await counted(response).arrayBuffer());
  }

  const module = compile();
  module.catch(() => {});  // loading.js reports a failure
  return { module };
})();
// The service worker fetches the whole site again to keep it: only once the game shows its
// first picture, so that it does not slow the start.
if ('serviceWorker' in navigator) {
  addEventListener('tileeng-first-frame', () => navigator.serviceWorker.register('sw.js').catch(() => {}),
                   { once: true });
}
