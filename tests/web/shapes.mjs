// The page on the screens children hold: it fills a phone's and a tablet's
// browser without bars, a touch on play starts level 1 where play is drawn,
// and held in portrait the page shows the picture that asks to turn it.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { decodePng } from './png.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where a world point is on the page: the canvas shows the view the trace's
// last "view" line names, as large as it fits and centred in the canvas.
export function pagePoint(rect, view, pos) {
  const perUnit = Math.min(rect.width / (view.right - view.left), rect.height / (view.top - view.bottom));
  return {
    x: rect.left + rect.width / 2 + (pos[0] - (view.left + view.right) / 2) * perUnit,
    y: rect.top + rect.height / 2 - (pos[1] - (view.bottom + view.top) / 2) * perUnit,
  };
}

// Pixels of the page's edges (a band `band` device pixels deep) that are black.
function blackAtTheEdges(png, band = 4) {
  let black = 0;
  for (let y = 0; y < png.height; ++y)
    for (let x = 0; x < png.width; ++x) {
      if (x >= band && x < png.width - band && y >= band && y < png.height - band) continue;
      const p = (y * png.width + x) * 4;
      if (png.rgba[p] < 12 && png.rgba[p + 1] < 12 && png.rgba[p + 2] < 12) ++black;
    }
  return black;
}

export const SHAPES = [
  { name: 'a phone (915x412, 2.6 device pixels each)', shot: 'web-phone', width: 915, height: 412, scale: 2.6, mobile: true },
  { name: 'a tablet (1024x768)', shot: 'web-tablet', width: 1024, height: 768, scale: 1, mobile: true },
];

// t: { openPage, until, evaluate, result, events, DT, shots } from run.mjs;
// with t.shots, the page's screenshots go there as web-phone.png,
// web-tablet.png and web-portrait.png.
export async function onEveryShape(browser, server, t) {
  for (const shape of SHAPES) {
    const run = await t.openPage(browser, server, `ads=off&dt=${t.DT}&trace=on&watch=play`, { size: shape });
    const { page } = run;
    const seen = (test) => t.events(run).some(test);
    await t.until(`the menu's intro on ${shape.name}`, () => seen((e) => e.event === 'call' && e.method === 'step6'));
    const rect = await t.evaluate(page, 'JSON.parse(JSON.stringify(document.getElementById("canvas").getBoundingClientRect()))');
    const bytes = Buffer.from((await page.call('Page.captureScreenshot', { format: 'png' })).data, 'base64');
    if (t.shots) writeFileSync(join(t.shots, `${shape.shot}.png`), bytes);
    const png = decodePng(bytes);
    const black = blackAtTheEdges(png);
    t.result(rect.left === 0 && rect.top === 0 && rect.width === shape.width && rect.height === shape.height && black === 0,
             `${shape.name}: the game fills the page, no black bars`,
             `canvas at ${rect.left},${rect.top}, ${rect.width}x${rect.height}; ${png.width}x${png.height} device pixels, ` +
             `${black} black at the edges`);
    const view = t.events(run).filter((e) => e.event === 'view').pop();
    const play = t.events(run).filter((e) => e.event === 'watch' && e.object === 'play' && !e.missing).pop();
    // The play sign hangs from its top nail; its board, which takes the touch, is 0.95 below.
    const at = pagePoint(rect, view, [play.pos[0], play.pos[1] - 0.95]);
    await page.call('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...at, id: 1 }] });
    await sleep(60);
    await page.call('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    // The press lands at once; the loading bar takes a few seconds of game time, which a
    // software renderer drawing 2379 x 1071 pixels a frame stretches to many more of real time.
    const pressed = await t.until('the play button\'s call', () => seen((e) => e.event === 'call' && e.method === 'play'),
                                  5000).catch(() => false);
    if (pressed)
      await t.until('the load of level 1', () => seen((e) => e.event === 'load' && e.index === 1), 90000).catch(() => {});
    t.result(seen((e) => e.event === 'load' && e.index === 1), `${shape.name}: a touch on play starts level 1`,
             `view ${view && [view.left, view.bottom, view.right, view.top].join(', ')}; touched at ${at.x.toFixed(1)}, ${at.y.toFixed(1)}`);
    t.result(run.errors.length === 0, `${shape.name}: no errors on the console`, run.errors.slice(0, 5).join('\n'));
    await page.close();
  }

  // Portrait: the picture covers the game; landscape again: it is gone.
  const run = await t.openPage(browser, server, `ads=off&dt=${t.DT}&trace=on`,
                               { size: { width: 412, height: 915, scale: 2.6, mobile: true } });
  await t.until('the menu in portrait', () => t.events(run).some((e) => e.event === 'scene'));
  const turn = `(() => { const e = document.getElementById("turn"); const r = e.getBoundingClientRect();
                          return { display: getComputedStyle(e).display, w: r.width, h: r.height,
                                   top: document.elementFromPoint(206, 457) === e }; })()`;
  const upright = await t.evaluate(run.page, turn);
  await sleep(1500);  // the phone on the picture has turned
  if (t.shots)
    writeFileSync(join(t.shots, 'web-portrait.png'),
                  Buffer.from((await run.page.call('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
  t.result(upright.display === 'block' && upright.w === 412 && upright.h === 915 && upright.top,
           'held in portrait, the page shows the picture that asks to turn the device', JSON.stringify(upright));
  await run.page.call('Emulation.setDeviceMetricsOverride', { width: 915, height: 412, deviceScaleFactor: 2.6, mobile: true });
  await sleep(300);
  const turned = await t.evaluate(run.page, turn);
  t.result(turned.display === 'none', 'turned on its side, the picture goes and the game shows', JSON.stringify(turned));
  await run.page.close();
}
