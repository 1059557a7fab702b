// Serves a folder of static files on 127.0.0.1, as any static web server
// would host build/web/. `node web/serve.mjs FOLDER [PORT]` prints the address;
// the browser tests import serveFolder and take a free port.
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
// Sent gzipped to a browser that takes it, as static web servers do: the
// page's text and its module shrink to a third, its PNGs not at all.
const compressed = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.svg', '.json',
  '.webmanifest']);

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405).end();
    return;
  }
  let name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, name);
  // A path that climbs out of the folder is not served.
  if (!file.startsWith(root + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  try {
    let body = await fs.readFile(file);
    const extension = path.extname(file);
    const headers = { 'Content-Type': contentTypes[extension] ?? 'application/octet-stream' };
    if (compressed.has(extension)) {
      headers.Vary = 'Accept-Encoding';
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        body = zlib.gzipSync(body);
        headers['Content-Encoding'] = 'gzip';
      }
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404).end();
  }
}

// Resolves to { server, url } once the folder is served on 127.0.0.1:port
// (port 0: any free port).
export function serveFolder(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    answer(root, request, response).catch(() => response.writeHead(500).end());
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = '8000'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  try {
    await fs.access(path.join(folder, 'index.html'));
  } catch {
    console.error(`${folder} holds no index.html: run make web first`);
    process.exit(1);
  }
  const { url } = await serveFolder(folder, Number(port));
  console.log(`Kornbel is served at ${url} (Ctrl+C stops)`);
}
