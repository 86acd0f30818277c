// The page as an app on a family's phone or tablet (tests/web/run.mjs runs these):
// - page/ holds only what is served, and the service worker keeps all of it;
// - the content packs only what the game reads at run time;
// - the module validates with the features of the oldest browsers it is for
//   (no tail calls), which the validator would not grant a tail call;
// - the server's headers: the policy with frame-ancestors, the module's
//   type, no-cache with ETags, compression; another site cannot frame it;
// - the installability check has no errors, the manifest says what an
//   installed app needs, its icons are the sizes they claim;
// - a browser without what the game needs gets a picture and a line for
//   the parent, and fetches none of the game;
// - a second build replaces the first's cache whole.
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { appendFileSync, cpSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer, request } from 'node:http';
import { join } from 'node:path';

import { WORKER, writeServiceWorker } from '../../web/service-worker-build.mjs';
import { warm } from '../../web/serve.mjs';
import { PHONE } from './browser.mjs';
import { ended, evaluate, openPage, result, sleep, until } from './harness.mjs';
import { decodePng } from './png.mjs';

const GAME_FILES = ['housebuild.js', 'housebuild.wasm', 'housebuild.data', 'housebuild-data.js'];

const sameList = (a, b) => JSON.stringify([...a].sort()) === JSON.stringify([...b].sort());
const missingFrom = (a, b) => a.filter((x) => !b.includes(x));

function workerFiles(pageDir) {
  const text = readFileSync(join(pageDir, WORKER), 'utf8');
  return JSON.parse(/^const FILES = (.*?);/m.exec(text)[1]);
}

export function pageFolder(pageDir) {
  const files = workerFiles(pageDir);
  const names = files.map(([name]) => name);
  const listing = readdirSync(pageDir);
  result(sameList(listing, [...names, WORKER]) && names.includes('index.html') && names.includes('housebuild.wasm'),
         `page/ holds only what is served (${listing.length} files), and the service worker keeps all of it`,
         `not kept: ${missingFrom(listing, [...names, WORKER]).join(', ') || 'none'}; ` +
         `kept but missing: ${missingFrom(names, listing).join(', ') || 'none'}`);
  const stale = files.filter(([name, integrity]) =>
    `sha256-${createHash('sha256').update(readFileSync(join(pageDir, name))).digest('base64')}` !== integrity);
  result(stale.length === 0, 'the service worker\'s digests are those of the files', stale.map(([n]) => n).join(', '));
}

// What the game reads at run time: the art and the scenes without the notes
// (*.md), the build's synthesised sounds (not their recipes), the two fonts.
export function packedContent(pageDir, repo, buildDir) {
  const loader = readFileSync(join(pageDir, 'housebuild-data.js'), 'utf8');
  const packed = [...loader.matchAll(/"filename": *"([^"]+)"/g)].map((m) => m[1]);
  const tree = (dir, at) => readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? tree(join(dir, e.name), `${at}/${e.name}`) : [`${at}/${e.name}`]);
  const want = [
    ...tree(join(repo, 'content/art'), '/content/art'),
    ...tree(join(repo, 'content/scenes'), '/content/scenes'),
  ].filter((f) => !f.endsWith('.md'));
  want.push(...readdirSync(join(buildDir, 'content/sounds')).map((f) => `/content/sounds/${f}`));
  want.push('/fonts/DejaVuSans.ttf', '/fonts/DejaVuSans-Bold.ttf');
  const notes = packed.filter((f) => f.endsWith('.md') || (f.startsWith('/content/sounds/') && f.endsWith('.json')));
  result(sameList(packed, want) && notes.length === 0,
         `the content packs only what the game reads at run time (${packed.length} files)`,
         `notes or recipes: ${notes.join(', ') || 'none'}; missing: ${missingFrom(want, packed).join(', ') || 'none'}; ` +
         `more: ${missingFrom(packed, want).join(', ') || 'none'}`);
}

// wasm-validate (Debian's wabt) with the features Chrome and Edge 90,
// Firefox 90 and Safari 15 all have: its defaults (no tail calls, no
// exception handling, no threads) without SIMD and reference types.
const OLDEST_BROWSERS = ['--disable-simd', '--disable-reference-types'];
// () -> () whose body is `return_call 0`: valid only with tail calls.
const TAIL_CALL = Uint8Array.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x04, 0x01, 0x60, 0x00, 0x00,
                                   0x03, 0x02, 0x01, 0x00, 0x0a, 0x06, 0x01, 0x04, 0x00, 0x12, 0x00, 0x0b]);

export function moduleValidates(pageDir, scratch) {
  const validate = (file, extra = []) => spawnSync('wasm-validate', [...OLDEST_BROWSERS, ...extra, file], { encoding: 'utf8' });
  const game = validate(join(pageDir, 'housebuild.wasm'));
  if (game.error) {
    result(false, 'the module validates without tail calls', `wasm-validate: ${game.error.message} (make web-deps installs wabt)`);
    return;
  }
  result(game.status === 0, 'the module validates with the features of Chrome 90, Firefox 90 and Safari 15: no tail calls',
         `wasm-validate ${OLDEST_BROWSERS.join(' ')}: status ${game.status} ${game.stderr.split('\n')[0]}`);
  const fixture = join(scratch, 'tail-call.wasm');
  writeFileSync(fixture, TAIL_CALL);
  const refused = validate(fixture);
  const granted = validate(fixture, ['--enable-tail-call']);
  result(refused.status !== 0 && granted.status === 0, 'the same validation refuses a module with a tail call',
         `without tail calls: status ${refused.status} ${refused.stderr.split('\n')[0]}; with them: status ${granted.status}`);
}

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

export async function headers(server) {
  const page = await get(`${server.url}/`, { 'Accept-Encoding': 'gzip' });
  const policy = page.headers['content-security-policy'] || '';
  result(page.status === 200 && /(^|; )frame-ancestors 'self'(;|$)/.test(policy) && /script-src 'self' /.test(policy) &&
         page.headers['content-encoding'] === 'gzip' && page.headers['cache-control'] === 'no-cache' && page.headers.etag,
         'the page comes with its policy as a header (frame-ancestors \'self\'), compressed, to be asked for each time',
         JSON.stringify(page.headers));
  const wasm = await get(`${server.url}/housebuild.wasm`, { 'Accept-Encoding': 'gzip, deflate, br' });
  const again = await get(`${server.url}/housebuild.wasm`, { 'Accept-Encoding': 'gzip, deflate, br', 'If-None-Match': wasm.headers.etag });
  result(wasm.headers['content-type'] === 'application/wasm' && wasm.headers['content-encoding'] === 'br' &&
         again.status === 304 && again.body.length === 0,
         'the module is application/wasm, brotli for a browser that takes it, and unchanged costs a 304',
         `${wasm.headers['content-type']}, ${wasm.headers['content-encoding']}, ${wasm.body.length} bytes; again: ${again.status}`);
  const outside = [];
  for (const path of ['/CMakeCache.txt', '/../CMakeCache.txt', '/%2e%2e/CMakeCache.txt', '/page/index.html'])
    if ((await get(`${server.url}${path}`)).status !== 404) outside.push(path);
  result(outside.length === 0, 'nothing of the build folder around the page is served', `served: ${outside.join(', ')}`);
}

// A page of another origin (another port) that frames the game.
export async function framing(browser, server) {
  const other = createServer((req, res) => res.writeHead(200, { 'Content-Type': 'text/html' })
    .end(`<!doctype html><iframe src="${server.url}/index.html?frames=1"></iframe>`));
  await new Promise((r) => other.listen(0, '127.0.0.1', r));
  const page = await browser.newPage();
  await page.call('Page.navigate', { url: `http://127.0.0.1:${other.address().port}/` });
  let child = null;
  await until('the framed page', async () => {
    const { frameTree } = await page.call('Page.getFrameTree');
    child = frameTree.childFrames && frameTree.childFrames[0].frame;
    return child && /^(chrome-error|http)/.test(child.url);
  }, 10000).catch(() => {});
  await page.close();
  other.close();
  result(child && child.url.startsWith('chrome-error:'), 'another site cannot frame the page',
         `the frame shows ${child ? `${child.url} (${child.unreachableUrl || 'reached'})` : 'nothing'}`);
}

// The installed app: Chromium's own check, what the manifest says, the icons.
export async function installable(run, server) {
  const { installabilityErrors } = await run.page.call('Page.getInstallabilityErrors');
  result(installabilityErrors.length === 0, 'the installability check has no errors',
         installabilityErrors.map((e) => e.errorId).join(', '));
  const { data, errors } = await run.page.call('Page.getAppManifest');
  const m = JSON.parse(data || '{}');
  const icons = m.icons || [];
  const sizes = [];
  for (const icon of icons.filter((i) => i.type === 'image/png')) {
    const png = decodePng((await get(`${server.url}/${icon.src}`)).body, icon.src);
    sizes.push(`${icon.src} ${icon.sizes} ${icon.purpose}: ${png.width}x${png.height}`);
    if (`${png.width}x${png.height}` !== icon.sizes) sizes.push('(not the size it claims)');
  }
  const has = (size, purpose) => icons.some((i) => i.sizes === size && i.purpose === purpose);
  result(errors.length === 0 && m.display === 'fullscreen' && m.orientation === 'landscape' && m.name && m.short_name &&
         m.short_name.length <= 12 && m.start_url && m.scope && /^#[0-9a-f]{6}$/.test(m.theme_color) &&
         m.background_color && has('192x192', 'any') && has('512x512', 'any') && has('512x512', 'maskable') &&
         !sizes.includes('(not the size it claims)'),
         'the manifest: names, full screen in landscape, start and scope, colours, icons of 192, 512 and a maskable one',
         `${errors.map((e) => e.message).join('; ')}\n${data}\n${sizes.join('\n')}`);
  const ios = await evaluate(run.page, `[
    document.querySelector('link[rel="apple-touch-icon"]')?.href,
    document.querySelector('meta[name="apple-mobile-web-app-capable"]')?.content,
    document.querySelector('meta[name="apple-mobile-web-app-title"]')?.content]`);
  const touch = ios[0] ? decodePng((await get(ios[0])).body, ios[0]) : { width: 0 };
  result(touch.width === 180 && ios[1] === 'yes' && ios[2], 'the home screen of an iPhone or iPad gets its icon and title',
         `${JSON.stringify(ios)}, ${touch.width} px`);
}

const IPAD_SAFARI_14 = 'Mozilla/5.0 (iPad; CPU OS 14_8 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) ' +
                       'Version/14.1.2 Mobile/15E148 Safari/604.1';

// A browser without what the game needs: the picture and one line, and none
// of the game fetched. The first case's screen is kept as a screenshot.
export async function oldBrowsers(browser, server, shots) {
  const cases = [
    ['WebAssembly that refuses every module', 'WebAssembly.validate = () => false;', '',
     'House Builder needs a newer browser: please update Chrome to version 90 or later.'],
    ['no WebAssembly, on an iPad', 'delete window.WebAssembly;', IPAD_SAFARI_14,
     'House Builder needs a newer browser: please update the iPad\'s or iPhone\'s software to iOS 15 or later.'],
    ['WebGL switched off', 'HTMLCanvasElement.prototype.getContext = () => null;', '',
     'House Builder needs WebGL, which this browser has switched off'],
  ];
  for (const [what, stub, userAgent, want] of cases) {
    const page = await browser.newPage(PHONE);
    if (userAgent) await page.call('Emulation.setUserAgentOverride', { userAgent });
    await page.call('Page.addScriptToEvaluateOnNewDocument', { source: stub });
    const asked = [];
    page.on((method, params) => {
      if (method === 'Network.requestWillBeSent') asked.push(params.request.url.replace(/^.*\//, ''));
    });
    await page.call('Page.navigate', { url: `${server.url}/` });
    let shown = null;
    await until('the message', async () => {
      shown = await evaluate(page, `(m => m && !m.hidden && m.querySelector('img')?.complete ?
        [m.textContent, m.querySelector('img').naturalWidth] : null)(document.getElementById('message'))`).catch(() => null);
      return shown;
    }, 10000).catch(() => {});
    await sleep(300);
    if (shots && !userAgent && what.startsWith('WebAssembly')) {
      const png = await page.call('Page.captureScreenshot', { format: 'png' });
      writeFileSync(join(shots, 'web-old-browser.png'), Buffer.from(png.data, 'base64'));
    }
    await page.close();
    const fetched = asked.filter((f) => GAME_FILES.includes(f));
    result(shown && shown[0].startsWith(want) && shown[1] > 0 && fetched.length === 0,
           `${what}: the page shows the builder and "${want}…", and fetches none of the game`,
           `shown: ${shown ? `${JSON.stringify(shown[0])}, picture ${shown[1]} px wide` : 'nothing'}; ` +
           `fetched: ${fetched.join(', ') || 'none of the game'}`);
  }
}

// A second build (page.css changed, its worker written as make web writes
// it), served at the same address: one visit runs the first build and lets
// the second take over; the next visit is the second build, from its cache,
// and the first build's cache is gone.
export async function secondBuild(browser, server, pageDir, scratch, dt) {
  const first = `housebuild-${/^const BUILD = '(\w+)'/m.exec(readFileSync(join(pageDir, WORKER), 'utf8'))[1]}`;
  const copy = join(scratch, 'second-build');
  cpSync(pageDir, copy, { recursive: true });
  appendFileSync(join(copy, 'page.css'), '/* the second build */\n');
  const second = `housebuild-${writeServiceWorker(copy, readdirSync(copy).filter((n) => n !== WORKER))}`;
  await warm(copy);
  server.mounts['/'] = copy;
  try {
    const visit = await openPage(browser, server, `ads=off&frames=60&dt=${dt}`);
    await ended(visit);
    const style = visit.responses.get(`${server.url}/page.css`);
    const { body } = await visit.page.call('Network.getResponseBody', { requestId: style.id });
    const firstBuildRan = style.fromServiceWorker && !body.includes('the second build');
    let caches = [];
    await until('the second build\'s cache alone', async () => {
      caches = await evaluate(visit.page, 'caches.keys()');
      return sameList(caches, [second]);
    }, 60000).catch(() => {});
    await visit.page.close();
    const next = await openPage(browser, server, `ads=off&frames=60&dt=${dt}`);
    await ended(next);
    const css = await evaluate(next.page, 'fetch("page.css").then((r) => r.text())');
    const fromWorker = next.responses.get(`${server.url}/page.css`).fromServiceWorker;
    await next.page.close();
    result(firstBuildRan && sameList(caches, [second]) && css.includes('the second build') && fromWorker && next.status === 0,
           'a second build replaces the first\'s cache whole, and its changed file is served new',
           `the visit after the second build: ${firstBuildRan ? 'the first build, from its cache' : 'not the first build'}; ` +
           `then the caches: ${caches.join(', ') || 'none'} (first ${first}, second ${second}); ` +
           `the next visit's page.css: ${css.includes('the second build') ? 'new' : 'old'}, from the service worker: ${fromWorker}`);
  } finally {
    server.mounts['/'] = pageDir;
  }
}
