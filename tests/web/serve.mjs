// Serves the web app's folder on 127.0.0.1 with the right types (.wasm as application/wasm,
// so the browser compiles it as it streams) and gzip for what compresses. It also stands in
// for the two services the page may be pointed at with ?geo=same-origin and
// ?analytics=same-origin: GET /country/ answers a two-letter code, POST /analytics takes a
// batch (204). Usage: node serve.mjs DIR [PORT] (PORT 0: any free port); prints the address.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
};

export function serve(dir, port = 0, host = '127.0.0.1', country = 'US') {
  const root = resolve(dir);
  const stats = { analyticsBatches: 0, analyticsEvents: 0, countryLookups: 0 };
  const cache = new Map();
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    if (url.pathname === '/country/') {
      stats.countryLookups++;
      res.writeHead(200, { 'Content-Type': 'text/plain' });
      return res.end(country);
    }
    if (url.pathname === '/analytics' && req.method === 'POST') {
      let body = '';
      req.on('data', (c) => { body += c; });
      req.on('end', () => {
        try { stats.analyticsEvents += JSON.parse(body).events.length; stats.analyticsBatches++; } catch {}
        res.writeHead(204);
        res.end();
      });
      return;
    }
    const rel = url.pathname === '/' ? '/bus-web.html' : url.pathname;
    const file = normalize(join(root, decodeURIComponent(rel)));
    if (!file.startsWith(root)) { res.writeHead(403); return res.end(); }
    try {
      const info = await stat(file);
      let entry = cache.get(file);
      if (!entry || entry.mtime !== info.mtimeMs) {
        const raw = await readFile(file);
        entry = { mtime: info.mtimeMs, raw, gz: gzipSync(raw, { level: 9 }) };
        cache.set(file, entry);
      }
      const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache' };
      if (gzip) headers['Content-Encoding'] = 'gzip';
      headers['Content-Length'] = (gzip ? entry.gz : entry.raw).length;
      res.writeHead(200, headers);
      res.end(gzip ? entry.gz : entry.raw);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
    }
  });
  return new Promise((ok) => server.listen(port, host, () => {
    ok({ server, stats, url: `http://${host}:${server.address().port}/` });
  }));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) { console.error('usage: node serve.mjs DIR [PORT]'); process.exit(2); }
  const { url } = await serve(dir, Number(port || 0), process.env.BUS_WEB_HOST || '127.0.0.1');
  console.log(`bus-web: serving ${resolve(dir)} at ${url}`);
}
