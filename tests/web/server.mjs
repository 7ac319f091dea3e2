// A static file server on 127.0.0.1 for the browser tests and measures: the site folder, with
// further folders looked up after it (the tests' scripts, served beside the page). A port of the
// system's choosing, copies the browser keeps confirmed by their tag before use, and optionally
// gzip where the browser takes it, as a production server would send the files.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};
// Formats that are compressed already gain nothing from gzip.
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json', '.txt']);

export async function serve(roots, { gzip = false } = {}) {
  const sent = [];  // { path, bytes } for each response body, as it went on the wire
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith('/')) name += 'index.html';
    const relative = path.normalize(name).replace(/^(\.\.(\/|$))+/, '').replace(/^\/+/, '');
    const file = roots.map((root) => path.join(root, relative))
      .find((candidate) => fs.statSync(candidate, { throwIfNoEntry: false })?.isFile());
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
      return;
    }
    if (!file || relative.split('/').includes('..')) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const ext = path.extname(file);
    const stat = fs.statSync(file);
    const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': types[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache', ETag: tag,
    };
    // As static servers do: a copy the browser holds is confirmed, not sent again.
    if (request.headers['if-none-match'] === tag) {
      sent.push({ path: relative, bytes: 0 });
      response.writeHead(304, headers).end();
      return;
    }
    let body = fs.readFileSync(file);
    if (gzip && compressible.has(ext) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    sent.push({ path: relative, bytes: body.length });
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    sent,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}
