// Headless Chromium for the page's tests, with nothing but Node: a static
// server on 127.0.0.1 and the DevTools protocol over a pipe
// (--remote-debugging-pipe), so no package and no browser is downloaded.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.input': 'text/plain; charset=utf-8',
};

// Serves each folder of `mounts` ({'/': dir, '/tests/': dir}) read-only, gzip
// compressed when the browser asks for it, as a web server would.
export async function serve(mounts) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const prefix = Object.keys(mounts)
      .filter((p) => path.startsWith(p))
      .sort((a, b) => b.length - a.length)[0];
    const root = prefix && normalize(mounts[prefix]);
    const file = root && normalize(join(root, path.slice(prefix.length) || 'index.html'));
    let body;
    try {
      if (!file || !(file + sep).startsWith(root + sep) && file !== root) throw new Error('outside');
      if (!statSync(file).isFile()) throw new Error('not a file');
      body = readFileSync(file);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    res.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

// Debian's chromium, headless, with a fresh profile that is removed on close.
export async function launch({ chromium = '/usr/bin/chromium', width = 1280, height = 720 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'housebuild-chromium-'));
  const flags = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--mute-audio', '--remote-debugging-pipe',
    // Nothing but the local server can be reached, whatever a page asks for.
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
  ];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const proc = spawn(chromium, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let stderr = '';
  proc.stderr.on('data', (d) => { stderr += d; });
  const exited = new Promise((resolve) => proc.on('exit', resolve));

  const out = proc.stdio[3];
  let pending = Buffer.alloc(0);
  let nextId = 1;
  const waiting = new Map();
  const listeners = new Set();
  proc.stdio[4].on('data', (chunk) => {
    pending = Buffer.concat([pending, chunk]);
    for (let end; (end = pending.indexOf(0)) >= 0; pending = pending.subarray(end + 1)) {
      const msg = JSON.parse(pending.subarray(0, end).toString('utf8'));
      if (msg.id && waiting.has(msg.id)) {
        const { resolve, reject, method } = waiting.get(msg.id);
        waiting.delete(msg.id);
        if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
        else resolve(msg.result);
      } else if (msg.method) {
        for (const l of listeners) l(msg);
      }
    }
  });
  proc.on('exit', () => {
    for (const { reject, method } of waiting.values()) reject(new Error(`${method}: chromium exited\n${stderr}`));
    waiting.clear();
  });

  const send = (method, params = {}, sessionId) =>
    new Promise((resolve, reject) => {
      const id = nextId++;
      waiting.set(id, { resolve, reject, method });
      out.write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + '\0');
    });

  // A new tab of width x height CSS pixels (`scale` device pixels each, 1
  // unless given; `mobile` for a phone's or a tablet's browser).
  async function newPage(size = {}) {
    const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
    const call = (method, params) => send(method, params, sessionId);
    const page = {
      call,
      on(fn) {
        const l = (msg) => { if (msg.sessionId === sessionId) fn(msg.method, msg.params); };
        listeners.add(l);
        return () => listeners.delete(l);
      },
      close: () => send('Target.closeTarget', { targetId }),
    };
    await call('Emulation.setDeviceMetricsOverride', {
      width: size.width || width, height: size.height || height, deviceScaleFactor: size.scale || 1,
      mobile: Boolean(size.mobile),
    });
    await call('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    for (const domain of ['Runtime', 'Page', 'Network']) await call(`${domain}.enable`);
    return page;
  }

  async function close() {
    if (proc.exitCode === null) {
      send('Browser.close').catch(() => {});
      const timer = setTimeout(() => proc.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    }
    rmSync(profile, { recursive: true, force: true });
  }
  return { newPage, close };
}

// The text of a console message: its arguments, as the console prints them.
export function consoleText(params) {
  return params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
}
