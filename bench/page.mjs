// The page at a phone's pace (make bench, when emscripten and chromium are
// installed):
//   node bench/page.mjs [--page build-web/page] [--visits 3] [--levels off]
// Headless Chromium at a phone's screen (915x412 CSS pixels, 2.6 device
// pixels each, touch), its CPU slowed 4x (Emulation.setCPUThrottlingRate)
// and a phone's network (Network.emulateNetworkConditions: 1.6 Mbit/s down,
// 750 kbit/s up, 150 ms), the page served by web/serve.mjs on 127.0.0.1.
// In a fresh profile each time (--visits of them) it measures the first frame
// after the page began loading, as the game logs it (?timing), on a first
// visit (nothing cached; with what it transferred) and on the repeat visits
// that follow, served by the service worker. Then, in the last profile, it
// plays level 1 and level 9 by their input scripts at the real frame time
// and counts the frames a second the game stepped, the browser's animation
// frames that came late (over 25 ms: a frame missed at 60 Hz), the slowest
// whole second, and the main thread's work a frame (--levels off: the first
// frames alone, to compare two builds' starts in turn).
import { readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, PHONE, serve } from '../tests/web/browser.mjs';
import { ended, evaluate, openPage, until } from '../tests/web/harness.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const options = { page: join(repo, 'build-web/page'), visits: '3', levels: 'on' };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in options) || process.argv[i + 1] === undefined) {
    console.error(`page.mjs: ${process.argv[i]}: expected --page DIR, --visits N or --levels on|off`);
    process.exit(2);
  }
  options[key] = key === 'page' ? resolve(process.argv[i + 1]) : process.argv[i + 1];
}
const visits = Number(options.visits);
if (!Number.isInteger(visits) || visits < 1 || visits > 20) {
  console.error(`page.mjs: --visits "${options.visits}": expected a number of profiles from 1 to 20`);
  process.exit(2);
}
if (!['on', 'off'].includes(options.levels)) {
  console.error(`page.mjs: --levels "${options.levels}": expected on or off`);
  process.exit(2);
}

const CPU_SLOWDOWN = 4;
const NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const REPEATS = 3;  // repeat visits in each profile
const LATE_MS = 25;

// Every animation frame's time, and when the run ended, from before the page's own scripts.
const COUNTER = `
  window.benchFrames = [];
  requestAnimationFrame(function tick(t) { benchFrames.push(t); requestAnimationFrame(tick); });
  const log = console.log.bind(console);
  console.log = (...a) => {
    if (String(a[0]).startsWith('housebuild: the run ended')) window.benchEnd = performance.now();
    log(...a);
  };`;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function slow(page, rate = CPU_SLOWDOWN) {
  await page.call('Emulation.setCPUThrottlingRate', { rate });
  await page.call('Network.emulateNetworkConditions', NETWORK);
}

// A visit at the phone's screen: the first frame, and the game's own share of it.
async function firstFrame(browser, server) {
  const run = await openPage(browser, server, 'timing', { size: PHONE, setup: COUNTER, path: '', prepare: slow });
  await until('the first frame', () => run.firstFrameMs !== null, 120000);
  const parts = run.lines.map((l) => /after start \((.*)\)$/.exec(l)).find(Boolean);
  run.parts = parts ? parts[1] : '';
  return run;
}

// The service worker has every file of the build in its cache.
async function kept(page) {
  const worker = readFileSync(join(options.page, 'service-worker.js'), 'utf8');
  const files = JSON.parse(/^const FILES = (.*?);/m.exec(worker)[1]).length;
  await until('the service worker\'s cache', () => evaluate(page, `navigator.serviceWorker.ready
    .then(() => caches.keys()).then((k) => k.length === 1 && caches.open(k[0])).then((c) => c && c.keys())
    .then((k) => (k ? k.length : 0))`).then((n) => n >= files), 120000);
}

function header(script) {
  const text = readFileSync(script, 'utf8');
  const field = (name) => (new RegExp(`^# *${name}: *([0-9.]+)`, 'm').exec(text) || [])[1];
  return { scene: field('scene'), seconds: Number(field('seconds')) };
}

const busy = async (page) =>
  (await page.call('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value * 1000;

// Level n played by its script at the real frame time: the game's frames a
// second, the animation frames that came late, the slowest second, and the
// main thread's work (tasks, in the slowed clock) for each frame.
async function level(browser, server, n, size, rate) {
  const { scene, seconds } = header(join(repo, `tests/level${n}/play.input`));
  let before = 0;
  const run = await openPage(browser, server, `scene=${scene}&ads=off&seconds=${seconds}&timing&input=/tests/level${n}/play.input`,
                             { size, setup: COUNTER, path: '', prepare: async (page) => {
                               await slow(page, rate);
                               await page.call('Performance.enable');
                             } });
  await until('the first frame', () => run.firstFrameMs !== null, 120000);
  before = await busy(run.page);
  await ended(run, (seconds * 4 + 60) * 1000);
  const work = (await busy(run.page)) - before;
  const [frames, end] = await evaluate(run.page, '[benchFrames, benchEnd]');
  await run.page.close();
  const start = run.firstFrameMs;
  const during = frames.filter((t) => t >= start && t <= end);
  const gaps = during.slice(1).map((t, i) => t - during[i]);
  let slowest = Infinity;
  for (let s = start; s + 1000 <= end; s += 250) slowest = Math.min(slowest, during.filter((t) => t >= s && t < s + 1000).length);
  return {
    n, seconds, status: run.status, rate, size,
    fps: run.frames / ((end - start) / 1000),
    late: gaps.filter((g) => g > LATE_MS).length / Math.max(1, gaps.length),
    slowest,
    workPerFrame: work / Math.max(1, run.frames),
  };
}

const server = await serve({ '/': options.page, '/tests/': join(repo, 'tests') });
const first = [], repeat = [], bytes = [];
let firstParts = '', repeatParts = '';
let levels = [];
const load = loadavg()[0];
// The phone's screen at one device pixel a CSS pixel: the CPU's share alone.
// At 2.6 device pixels, headless Chromium's WebGL (SwiftShader, drawn by the
// CPU outside the slowed page) fills 2 million pixels a frame, which a
// phone's GPU does and this machine's cores do not at 60 Hz: shown apart.
const PHONE_CSS = { ...PHONE, scale: 1 };
try {
  for (let v = 0; v < visits; ++v) {
    const browser = await launch();
    try {
      const visit = await firstFrame(browser, server);
      first.push(visit.firstFrameMs);
      firstParts = visit.parts;
      await kept(visit.page);
      bytes.push(visit.bytes);
      await visit.page.close();
      for (let r = 0; r < REPEATS; ++r) {
        const again = await firstFrame(browser, server);
        const network = [...again.responses].filter(([, x]) => !x.fromServiceWorker).map(([url]) => url);
        if (network.length) throw new Error(`a repeat visit fetched ${network.join(', ')} from the network`);
        repeat.push(again.firstFrameMs);
        repeatParts = again.parts;
        await again.page.close();
      }
      if (v === visits - 1 && options.levels === 'on') {
        levels = [
          await level(browser, server, 1, PHONE_CSS, CPU_SLOWDOWN),
          await level(browser, server, 9, PHONE_CSS, CPU_SLOWDOWN),
          await level(browser, server, 9, PHONE, CPU_SLOWDOWN),
          await level(browser, server, 9, PHONE, 1),
        ];
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}

const ms = (xs) => `${Math.round(median(xs))} ms (median of ${xs.length}: ${xs.map(Math.round).join(', ')})`;
console.log(`page bench: headless Chromium at a phone's screen (915x412 CSS pixels, 2.6 device pixels each), CPU ` +
            `${CPU_SLOWDOWN}x slower, network 1.6 Mbit/s and 150 ms; load average ${load.toFixed(1)} at the start, ` +
            `${loadavg()[0].toFixed(1)} at the end`);
console.log(`  first visit:  first frame ${ms(first)}, ${(median(bytes) / 1e6).toFixed(2)} MB transferred`);
console.log(`                the game's start in the last: ${firstParts}`);
console.log(`  repeat visit: first frame ${ms(repeat)}, every file from the service worker`);
console.log(`                the game's start in the last: ${repeatParts}`);
for (const l of levels)
  console.log(`  level ${l.n}, ${l.size.scale} device pixel${l.size.scale === 1 ? '' : 's'} a CSS pixel, CPU ` +
              `${l.rate === 1 ? 'not slowed' : `${l.rate}x slower`}: ${l.fps.toFixed(1)} frames a second over ${l.seconds} s ` +
              `(status ${l.status}), ${(l.late * 100).toFixed(1)} % of the animation frames late (over ${LATE_MS} ms), ` +
              `slowest second ${l.slowest} frames; main thread ${l.workPerFrame.toFixed(1)} ms a frame`);
const level9 = levels.find((l) => l.n === 9 && l.size.scale === 1);
const goals = [
  ['the repeat visit\'s first frame under 1.5 s', median(repeat) < 1500],
  ...(level9 ? [['60 frames a second held through level 9 (CPU 4x slower)', level9.fps >= 59 && level9.late < 0.01]] : []),
  ['under 2 MB transferred', median(bytes) < 2e6],
];
console.log(`  goals: ${goals.map(([g, ok]) => `${g}: ${ok ? 'met' : 'NOT met'}`).join('; ')}`);
