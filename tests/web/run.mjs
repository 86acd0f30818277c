// The page (make web) in headless Chromium, checked against the desktop game:
//   node tests/web/run.mjs --page build-web/page --game build/housebuild [--shots DIR]
// - the menu's and level 1's input scripts, played through the page's query,
//   write the very trace that the headless desktop run writes, and again
//   with the network gone, from the service worker alone;
// - a frame of the menu and of level 1 looks as the desktop draws it;
// - a mouse click, a touch, a store link and the browser's back reach the
//   game through the view of a wide window, and sound starts at the first click;
// - on a phone and a tablet the game fills the page and a touch on play starts
//   level 1; held in portrait, the page asks to be turned (shapes.mjs);
// - hidden, the game's clock and frames stop, and shown again it goes on;
// - a bad query is refused with a message that names the key;
// - the page as an installable, offline app on old browsers (app.mjs).
// It prints what the first visit transfers (compressed as served) and the
// time from loading the page to its first frame. --shots DIR keeps the
// browser's screenshots as DIR/web-menu.png, web-level1.png,
// web-phone-launch.png and web-old-browser.png, and the phone's, the
// tablet's and the portrait picture's as web-phone.png, web-tablet.png and
// web-portrait.png.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { framing, headers, installable, moduleValidates, oldBrowsers, packedContent, pageFolder, secondBuild } from './app.mjs';
import { launch, PHONE, serve } from './browser.mjs';
import { ended, evaluate, events, openPage, result, sleep, tally, until } from './harness.mjs';
import { compareImages, decodePng } from './png.mjs';
import { onEveryShape, pagePoint } from './shapes.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, '../..');
const testsDir = resolve(repo, 'tests');
const options = { page: 'build-web/page', game: 'build/housebuild', shots: '' };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in options) || process.argv[i + 1] === undefined) {
    console.error(`run.mjs: ${process.argv[i]}: expected --page DIR, --game FILE or --shots DIR`);
    process.exit(2);
  }
  options[key] = resolve(process.argv[i + 1]);
}

const DT = String(1 / 60);  // the desktop's default frame time, to the last bit
const scratch = mkdtempSync(join(tmpdir(), 'housebuild-web-'));

function desktop(args) {
  const r = spawnSync(options.game, ['--headless', ...args], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`${options.game} ${args.join(' ')}: status ${r.status}\n${r.stderr}`);
  return r;
}

function header(script) {
  const text = readFileSync(script, 'utf8');
  const field = (name) => (new RegExp(`^# *${name}: *([0-9.]+)`, 'm').exec(text) || [])[1];
  return { scene: field('scene'), seconds: field('seconds'), expect: field('expect-load') };
}

// The trace of a scripted run is the desktop's, line for line; watched
// objects' positions, turns and tints too, to the last bit of a float.
// `how` is openPage's options; `label` goes before each check's name.
async function playThrough(browser, server, script, watch = [], how = {}, label = '') {
  let name = relative(testsDir, script);
  const { scene, seconds, expect } = header(script);
  const file = join(scratch, 'desktop.jsonl');
  const watched = watch.length ? ['--watch', watch.join(',')] : [];
  desktop(['--ads', 'off', '--scene', scene, '--seconds', seconds, '--input', script, '--trace', file, ...watched]);
  const want = readFileSync(file, 'utf8').split('\n').filter(Boolean);
  const query = `scene=${scene}&ads=off&seconds=${seconds}&dt=${DT}&trace=on&input=/tests/${name}` +
                (watch.length ? `&watch=${watch.join(',')}` : '');
  const run = await openPage(browser, server, query, how);
  await ended(run);
  await run.page.close();
  name = label + name;
  const faults = events(run).filter((e) => e.event === 'fault' && !e.text.includes(`no scene with build index ${expect}`));
  const loaded = events(run).some((e) => e.event === 'load' && String(e.index) === expect);
  result(run.status === 0 && faults.length === 0 && loaded, `${name}: played through to the load of ${expect}`,
         `status ${run.status}, ${faults.length} faults${faults.length ? `: ${faults[0].text}` : ''}, load of ${expect} ${loaded ? 'seen' : 'missing'}`);
  const first = want.findIndex((l, i) => run.trace[i] !== l);
  const same = first < 0 && run.trace.length === want.length;
  result(same, `${name}: the page's trace is the desktop's (${want.length} lines)`,
         same ? '' : `line ${first + 1}:\n  desktop: ${want[first]}\n  page:    ${run.trace[first]}`);
  return run;
}

// Frame `frame` of a run drawn by the page and by the desktop.
async function samePicture(browser, server, what, frame, args, query, shot) {
  const desk = join(scratch, `${shot}-desktop.png`);
  desktop([...args, '--frames', String(frame + 1), '--screenshot', `${frame}:${desk}`]);
  const run = await openPage(browser, server, `${query}&frames=${frame + 1}&dt=${DT}&timing=on`);
  await ended(run);
  const png = Buffer.from((await run.page.call('Page.captureScreenshot', { format: 'png' })).data, 'base64');
  await run.page.close();
  if (options.shots) writeFileSync(join(options.shots, `${shot}.png`), png);
  const d = compareImages(decodePng(png, 'the page'), decodePng(readFileSync(desk), desk));
  // Scaled and turned sprites are smoothed a little differently by WebGL and by SDL's software renderer.
  result(run.status === 0 && d.meanDifference < 1.5 && d.farShare < 0.005, `${what}: frame ${frame} looks as on the desktop`,
         `mean channel difference ${d.meanDifference.toFixed(3)}, ${(d.farShare * 100).toFixed(3)} % of the pixels far off`);
  return run;
}

async function realInput(browser, server) {
  const keys = [...'0123456789'].map((d) => `gateKey${d}`).join(',');
  const run = await openPage(browser, server, `ads=off&dt=${DT}&trace=on&watch=PrivacyPolicies,CloseBtns,rate,${keys}`,
                             { size: { width: 1400, height: 720 } });
  const { page } = run;
  const seen = (test) => events(run).some(test);
  const gameTime = () => events(run).reduce((t, e) => (typeof e.t === 'number' ? e.t : t), 0);
  const lastWatch = (name) => events(run).filter((e) => e.event === 'watch' && e.object === name && !e.missing).pop();
  const call = (method) => (e) => e.event === 'call' && e.method === method;
  await until('frame 300 of the menu', () => seen((e) => e.frame >= 300));
  const rect = await evaluate(page, 'JSON.parse(JSON.stringify(document.getElementById("canvas").getBoundingClientRect()))');
  const view = events(run).filter((e) => e.event === 'view').pop();
  // 1400 x 720 is wider than 16:9: the view grows to 12.44 units across, the stage's 6.4 high.
  result(rect.left === 0 && rect.top === 0 && rect.width === 1400 && rect.height === 720 && view &&
         Math.abs(view.right - view.left - 12.444) < 0.01 && Math.abs(view.top - view.bottom - 6.4) < 0.01,
         'a 1400x720 window: the canvas fills it and shows the wider view',
         `canvas at ${rect.left},${rect.top}, ${rect.width}x${rect.height}; view ${JSON.stringify(view)}`);
  await evaluate(page, 'window.opened = []; window.open = (...a) => { window.opened.push(a); return null; }; true');

  const click = async (name) => {
    const at = pagePoint(rect, view, lastWatch(name).pos);
    // A mouse moves onto what it clicks (SDL takes a button's place from the last move).
    await page.call('Input.dispatchMouseEvent', { type: 'mouseMoved', ...at });
    await sleep(50);
    for (const type of ['mousePressed', 'mouseReleased']) {
      await page.call('Input.dispatchMouseEvent', { type, ...at, button: 'left', clickCount: 1 });
      await sleep(50);
    }
  };
  await click('rate');
  // A grown-up's gate comes first: its log line tells the sum, whose digits are clicked on its keys.
  const asked = (e) => e.event === 'log' && e.text.startsWith("grown-up's gate: ");
  await until('the grown-up\'s gate', () => seen(asked), 5000).catch(() => {});
  const sum = seen(asked) && events(run).find(asked).text.match(/: (\d+) \+ (\d+) =/);
  for (const digit of sum ? String(Number(sum[1]) + Number(sum[2])) : '') {
    await until(`the key ${digit}`, () => lastWatch(`gateKey${digit}`), 5000).catch(() => {});
    await click(`gateKey${digit}`);
    // A button takes its next press 0.3 s of game time after the last: on a
    // busy machine the game's clock runs behind the wall's, so wait on it.
    const clicked = gameTime();
    await until('the game time past the key\'s press', () => gameTime() >= clicked + 0.35, 5000).catch(() => {});
  }
  await until('the store link', () => seen((e) => e.event === 'url'), 5000).catch(() => {});
  const opened = await evaluate(page, 'window.opened');
  const link = events(run).find((e) => e.event === 'url');
  result(link && link.url === 'market://details?id=com.example.housebuild' && opened.length === 1 &&
         opened[0][0] === 'https://play.google.com/store/apps/details?id=com.example.housebuild' &&
         opened[0][1] === '_blank' && opened[0][2] === 'noopener,noreferrer',
         'the rate button opens the store\'s page in a new tab, once the grown-up\'s gate is answered',
         `gate: ${sum ? `${sum[1]} + ${sum[2]}` : 'not seen'}; trace: ${link && link.url}; opened: ${JSON.stringify(opened)}`);
  const sound = await evaluate(page, 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
  result(sound === 'running', 'sound runs after the first click', `audio context: ${sound}`);

  await click('PrivacyPolicies');
  await until('the privacy button\'s call', () => seen(call('PrivacyPolicy')), 5000).catch(() => {});
  result(seen(call('PrivacyPolicy')), 'a mouse click on the privacy button calls mainmenu.PrivacyPolicy');

  await until('the close button', () => lastWatch('CloseBtns'), 5000).catch(() => {});
  await sleep(1500);  // the panel slides in
  const close = lastWatch('CloseBtns');
  if (close) {
    const at = pagePoint(rect, view, close.pos);
    await page.call('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...at, id: 1 }] });
    await sleep(50);
    await page.call('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await until('the close button\'s call', () => seen(call('CloseBtn')), 5000).catch(() => {});
  }
  result(seen(call('CloseBtn')), 'a touch on the privacy panel\'s close button calls mainmenu.CloseBtn');

  const before = await evaluate(page, 'location.href');
  const shows = () => events(run).filter((e) => e.event === 'ad' && e.call === 'interstitial.show').length;
  await evaluate(page, 'history.back(); true');
  await until('the back key\'s interstitial', () => shows() > 0, 5000).catch(() => {});
  // A second back (the exit dialog is up, and the menu ignores it) must not leave the page either.
  await sleep(500);
  await evaluate(page, 'history.back(); true');
  await sleep(1000);
  const after = await evaluate(page, 'location.href');
  result(shows() === 1 && after === before, 'the browser\'s back is the game\'s back key, twice, and the page stays',
         `interstitial.show ${shows()} times; ${before} -> ${after}`);
  result(run.errors.length === 0, 'the page ran without errors on its console', run.errors.slice(0, 5).join('\n'));
  await page.close();
}

// Hidden (a locked phone, another tab, the app sent to the background), the
// game's clock stops with its frames; shown again, it goes on where it was.
// The page is told as a browser tells it: document.hidden and the
// visibilitychange event.
async function pauseWhileHidden(browser, server) {
  const run = await openPage(browser, server, 'ads=off&trace=on&watch=char');
  const { page } = run;
  const watches = () => events(run).filter((e) => e.event === 'watch');
  const setHidden = (hidden) => evaluate(page, `Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' });
    document.dispatchEvent(new Event('visibilitychange')); true`);
  await until('a second of the menu', () => watches().some((e) => e.t >= 1));
  await setHidden(true);
  await sleep(100);  // a frame already on its way may still land
  const before = watches().at(-1);
  await sleep(1500);
  const whileHidden = watches().filter((e) => e.frame > before.frame);
  await setHidden(false);
  await until('frames again', () => watches().at(-1).frame > before.frame + 5, 5000).catch(() => {});
  const after = watches().find((e) => e.frame === before.frame + 1);
  result(whileHidden.length === 0, 'hidden, the page steps no frame', `${whileHidden.length} frames stepped while hidden`);
  // Under 0.08 s: a frame after a stall is stepped at most 0.1 s, so a clock
  // that ran on while hidden would show here as a step of 0.1 s.
  result(after && after.t - before.t < 0.08, 'shown again, the game goes on where it was: its clock did not run while hidden',
         after ? `game time ${before.t} s before, ${after.t} s on the next frame (1.5 s hidden)` : 'no frame after it was shown');
  await page.close();
}

// A query the page cannot take is refused, naming the key, and nothing runs.
async function badQueries(browser, server) {
  const cases = [
    ['bogus=1', 'query key "bogus" is not known'],
    ['scene=2&scene=3', 'query key "scene" is given twice'],
    ['trace=maybe', 'query key "trace": "maybe" is not on or off'],
    ['input=http://elsewhere.invalid/run.input', 'query key "input": "http://elsewhere.invalid/run.input" is not on this page\'s origin'],
    ['input=/tests/no-such.input', 'query key "input": /tests/no-such.input: HTTP 404'],
    ['scene=abc', 'housebuild: --scene "abc"'],
    ['ads=maybe', 'housebuild: --ads "maybe"'],
  ];
  for (const [query, want] of cases) {
    const run = await openPage(browser, server, query);
    let text = '';
    for (const end = Date.now() + 20000; Date.now() < end && !text; await sleep(50))
      // Until the page has loaded, the tab shows an empty document (or none, mid-navigation).
      text = await evaluate(run.page, '(m => (m && !m.hidden ? m.textContent : ""))(document.getElementById("message"))')
        .catch(() => '');
    const started = run.trace.length > 0;
    await run.page.close();
    result(text.includes(want) && !started, `?${query} is refused`, `message: ${text || '(none)'}`);
  }
}

// After the first visits, with the network gone: the page and the scripts
// come from the service worker alone, and play as on the desktop.
async function offline(browser, server) {
  server.goOffline();
  try {
    for (const [script, watch] of [['menus/play.input', []], ['level1/play.input', ['ball', 'hammer', 'drill']]]) {
      const run = await playThrough(browser, server, join(testsDir, script), watch, { offline: true }, 'offline: ');
      const network = [...run.responses].filter(([, r]) => !r.fromServiceWorker).map(([url]) => url);
      result(run.responses.size > 0 && network.length === 0,
             `offline: ${script}: all ${run.responses.size} files came from the service worker`, network.join('\n'));
    }
  } finally {
    server.goOffline(false);
  }
}

// The start address at a phone's screen, as the installed app opens it.
async function phoneLaunch(browser, server) {
  const run = await openPage(browser, server, '', { size: PHONE, path: '' });
  await until('the game to run', () => evaluate(run.page, 'Boolean(window.Module && Module.calledRun)').catch(() => false));
  await sleep(4000);
  await installable(run, server);
  const rect = await evaluate(run.page, 'JSON.parse(JSON.stringify(document.getElementById("canvas").getBoundingClientRect()))');
  const png = Buffer.from((await run.page.call('Page.captureScreenshot', { format: 'png' })).data, 'base64');
  if (options.shots) writeFileSync(join(options.shots, 'web-phone-launch.png'), png);
  const shot = decodePng(png, 'the phone\'s screenshot');
  result(shot.width === Math.round(PHONE.width * PHONE.scale) && Math.round(rect.height) === PHONE.height &&
         run.errors.length === 0,
         'the start address opens the game on a phone\'s screen (915x412, scale 2.6, touch) without errors',
         `screenshot ${shot.width}x${shot.height}, stage ${rect.width}x${rect.height}; ${run.errors.slice(0, 3).join('\n')}`);
  await run.page.close();
}

const server = await serve({ '/': options.page, '/tests/': testsDir });
const browser = await launch();
try {
  pageFolder(options.page);
  packedContent(options.page, repo, dirname(options.game));
  moduleValidates(options.page, scratch);
  await headers(server);
  // The first visit (a fresh profile): what the page transfers, and its service worker installed.
  const menu = await samePicture(browser, server, 'the menu', 300, [], '', 'web-menu');
  await samePicture(browser, server, 'level 1', 400, ['--scene', '1', '--ads', 'off', '--input', join(testsDir, 'level1/play.input')],
                    'scene=1&ads=off&input=/tests/level1/play.input', 'web-level1');
  await playThrough(browser, server, join(testsDir, 'menus/play.input'));
  await playThrough(browser, server, join(testsDir, 'level1/play.input'), ['ball', 'hammer', 'drill']);
  await offline(browser, server);
  await phoneLaunch(browser, server);
  await framing(browser, server);
  await oldBrowsers(browser, server, options.shots);
  await realInput(browser, server);
  await onEveryShape(browser, server, { openPage, until, evaluate, result, events, DT, shots: options.shots });
  await pauseWhileHidden(browser, server);
  await badQueries(browser, server);
  await secondBuild(browser, server, options.page, scratch, DT);
  console.log(`web: the first visit transferred ${(menu.bytes / 1e6).toFixed(2)} MB (compressed as served); ` +
              `first frame ${menu.firstFrameMs} ms after the page began loading`);
} catch (e) {
  result(false, 'the page test ran to its end', e.stack || String(e));
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
const { passed, failed } = tally();
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
