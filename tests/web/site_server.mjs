// SPDX-License-Identifier: GPL-2.0-or-later
// A web server on 127.0.0.1 for the site form of the page (build/web/site), as a static file
// server sends it: each file with its type and length. `slowWasm` sends the WebAssembly in
// small pieces with pauses, so that a start can be watched while it loads.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

export async function startSiteServer(folder, { slowWasm = false } = {}) {
  const requests = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    requests.push(path);
    const name = normalize(path.endsWith('/') ? path + 'index.html' : path).replace(/^(\.\.[/\\])+/, '');
    let body;
    try {
      body = await readFile(join(folder, name));
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[extname(name)] || 'application/octet-stream',
                              'Content-Length': body.length, 'Cache-Control': 'no-cache' });
    if (!slowWasm || extname(name) !== '.wasm') {
      response.end(body);
      return;
    }
    const piece = 32 * 1024;
    for (let at = 0; at < body.length; at += piece) {
      response.write(body.subarray(at, at + piece));
      await new Promise(resolve => setTimeout(resolve, 40));
    }
    response.end();
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    close: () => new Promise(resolve => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
