// Headless Chromium for the page's tests and its benchmark, with nothing but
// Node: the page's server on 127.0.0.1 and the DevTools protocol over a pipe
// (--remote-debugging-pipe), so no package and no browser is downloaded.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { handler, warm } from '../../web/serve.mjs';

// The page's own server (make serve: its headers, its compression) on
// 127.0.0.1, serving the mounts ({'/': page, '/tests/': dir}), which may
// change while it serves. With `offline` set it drops every connection, as
// when the network is gone, for the page and its service worker alike.
export async function serve(mounts) {
  await warm(mounts['/']);
  const handle = handler(mounts);
  const sockets = new Set();
  const site = { mounts, offline: false };
  const server = createServer((req, res) => (site.offline ? req.socket.destroy() : handle(req, res)));
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
    if (site.offline) socket.destroy();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  site.url = `http://127.0.0.1:${server.address().port}`;
  site.goOffline = (gone = true) => {
    site.offline = gone;
    if (gone) for (const socket of sockets) socket.destroy();
  };
  site.close = () => {
    for (const socket of sockets) socket.destroy();
    server.close();
  };
  return site;
}

// A phone's screen in landscape: CSS pixels, device pixels per CSS pixel, touch.
export const PHONE = { width: 915, height: 412, scale: 2.6, mobile: true };

// Debian's chromium, headless, with a fresh profile that is removed on close.
export async function launch({ chromium = '/usr/bin/chromium', width = 1280, height = 720 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'housebuild-chromium-'));
  const flags = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--mute-audio', '--remote-debugging-pipe',
    // Nothing but the local server can be reached, whatever a page asks for.
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    // WebGL drawn in software, as headless Chromium has no GPU: the page is our own.
    '--enable-unsafe-swiftshader',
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

  // A new tab of width x height CSS pixels, `scale` device pixels each (a
  // phone's screen: mobile, scale 2.6); `setup` runs before the page's own
  // scripts on every document the tab loads.
  async function newPage(size = {}, setup = '') {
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
    await call('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: size.mobile ? 5 : 1 });
    for (const domain of ['Runtime', 'Page', 'Network']) await call(`${domain}.enable`);
    if (setup) await call('Page.addScriptToEvaluateOnNewDocument', { source: setup });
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
