// The page's web server, for make serve and for the page's tests:
//   node web/serve.mjs [--port N] [PAGE_DIR]      (build-web/page, port 8000)
// It serves the page's folder, read-only, on 127.0.0.1 only, with what the
// page needs of a server (README.md, "Play it in a browser", lists it for a
// real host):
// - the content security policy of web/content-security-policy as a header,
//   with frame-ancestors, which the page cannot set for itself;
// - each file's type, application/wasm for the module (browsers compile it
//   while it streams in only under that type);
// - Cache-Control: no-cache with an ETag: the browser asks every time, so a
//   new build replaces the old one at once, and an unchanged file costs a 304;
// - compressed bodies, brotli where the browser takes it, else gzip.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, realpathSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, extname, join, resolve, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { brotliCompress, gzip } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.input': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};
// PNG is compressed already.
const PACKED = new Set(['.png']);

// The policy, one directive a line in its file; lines starting with # are notes.
export function contentSecurityPolicy() {
  return readFileSync(join(here, 'content-security-policy'), 'utf8')
    .split('\n')
    .map((l) => l.trim())
    .filter((l) => l && !l.startsWith('#'))
    .join('; ');
}

// Each file's bodies, by its contents: made once, so that a copy of the
// page or a second build compresses only what changed.
const bodies = new Map();
const digestOf = (raw) => createHash('sha256').update(raw).digest('base64url').slice(0, 27);
const compress = {
  br: promisify(brotliCompress),
  gzip: (raw) => promisify(gzip)(raw, { level: 9 }),
  identity: async (raw) => raw,
};

async function body(raw, encoding) {
  const digest = digestOf(raw);
  const key = `${digest} ${encoding}`;
  if (!bodies.has(key)) {
    // Brotli at its densest (the default quality, 11): seconds for the game's
    // module, once; warm() does it before the first browser asks.
    bodies.set(key, compress[encoding](raw).then((data) => ({
      data, etag: `"${digest}${encoding === 'identity' ? '' : `-${encoding}`}"`,
    })));
  }
  return bodies.get(key);
}

// Compresses every file of the folder in both encodings now.
export async function warm(dir) {
  const files = readdirSync(dir).map((name) => join(dir, name)).filter((f) => statSync(f).isFile());
  await Promise.all(files.filter((f) => !PACKED.has(extname(f)))
    .flatMap((f) => ['br', 'gzip'].map((e) => body(readFileSync(f), e))));
}

function encodingFor(req, ext) {
  if (PACKED.has(ext)) return 'identity';
  const accepted = String(req.headers['accept-encoding'] || '');
  if (/\bbr\b/.test(accepted)) return 'br';
  if (/\bgzip\b/.test(accepted)) return 'gzip';
  return 'identity';
}

// The file a request names under one of the mounts ({'/': dir, '/tests/': dir}),
// or null: never a file outside its folder, by `..` or by a link.
function fileFor(mounts, pathname) {
  const prefix = Object.keys(mounts)
    .filter((p) => pathname.startsWith(p))
    .sort((a, b) => b.length - a.length)[0];
  if (prefix === undefined) return null;
  const root = realpathSync(mounts[prefix]);
  let rest = pathname.slice(prefix.length);
  if (rest === '' || rest.endsWith('/')) rest += 'index.html';
  if (rest.split('/').some((part) => part === '..' || part.includes('\0'))) return null;
  let file;
  try {
    file = realpathSync(resolve(root, rest));
  } catch {
    return null;
  }
  return file.startsWith(root + sep) ? file : null;
}

const policy = contentSecurityPolicy();

export function handler(mounts) {
  return async (req, res) => {
    const plain = (status, text, headers = {}) =>
      res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...headers }).end(`${text}\n`);
    if (req.method !== 'GET' && req.method !== 'HEAD') return plain(405, 'only GET and HEAD', { Allow: 'GET, HEAD' });
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      return plain(400, 'not an address');
    }
    const file = fileFor(mounts, pathname);
    let raw;
    try {
      if (!file || !statSync(file).isFile()) throw new Error('not a file');
      raw = readFileSync(file);
    } catch {
      return plain(404, 'not found');
    }
    const ext = extname(file);
    const encoding = encodingFor(req, ext);
    let sent;
    try {
      sent = await body(raw, encoding);
    } catch (e) {
      return plain(500, `cannot compress ${pathname}: ${e.message}`);
    }
    const { data, etag } = sent;
    const headers = {
      'Content-Type': TYPES[ext] || 'application/octet-stream',
      'Content-Security-Policy': policy,
      'Cache-Control': 'no-cache',
      ETag: etag,
    };
    if (!PACKED.has(ext)) headers.Vary = 'Accept-Encoding';
    if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
    const tags = String(req.headers['if-none-match'] || '').split(/\s*,\s*/);
    if (tags.includes(etag)) return res.writeHead(304, headers).end();
    headers['Content-Length'] = data.length;
    res.writeHead(200, headers).end(req.method === 'HEAD' ? undefined : data);
  };
}

// Serves the mounts on 127.0.0.1 (port 0: any free one), the page's folder
// (mount '/') compressed before the first request. The mounts may change
// while it serves (`mounts` of the result): the same origin, another folder.
export async function serve(mounts, port = 0) {
  if (mounts['/']) await warm(mounts['/']);
  const server = createServer(handler(mounts));
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', ok);
  });
  return { url: `http://127.0.0.1:${server.address().port}`, mounts, close: () => server.close() };
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  let port = 8000;
  let dir = 'build-web/page';
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port' && /^\d+$/.test(args[i + 1] || '') && Number(args[i + 1]) < 65536) port = Number(args[++i]);
    else if (!args[i].startsWith('-') && i === args.length - 1) dir = args[i];
    else {
      console.error(`serve: "${args[i]}": expected --port N (0 to 65535) or the page's folder last`);
      process.exit(2);
    }
  }
  try {
    if (!statSync(join(dir, 'index.html')).isFile()) throw new Error('not a file');
  } catch {
    console.error(`serve: ${dir}: no index.html there (make web builds the page into build-web/page)`);
    process.exit(1);
  }
  console.log(`compressing ${resolve(dir)} …`);
  serve({ '/': dir }, port).then(
    (s) => console.log(`serving ${resolve(dir)} at ${s.url}/ (only on this machine; Ctrl-C stops it)`),
    (e) => {
      console.error(`serve: cannot listen on 127.0.0.1:${port}: ${e.message}`);
      process.exit(1);
    });
}
