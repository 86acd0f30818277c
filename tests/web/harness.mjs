// What the page's checks share: their tally, waiting, and one load of the
// page with what it printed, fetched and transferred.
import { consoleText } from './browser.mjs';

let passed = 0, failed = 0;

export function result(ok, what, detail = '') {
  if (ok) ++passed;
  else ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} web: ${what}${detail ? `\n     ${detail.split('\n').join('\n     ')}` : ''}`);
  return ok;
}

export const tally = () => ({ passed, failed });

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function until(what, test, ms = 20000) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(20)) if (await test()) return true;
  throw new Error(`timed out after ${ms / 1000} s waiting for ${what}`);
}

export async function evaluate(page, expression) {
  const r = await page.call('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
  return r.result.value;
}

// One load of the page (`path` with the query) in a new tab: its console,
// the trace in it, how the run ended, and every response (`responses`:
// address -> { fromServiceWorker, id }, the id for Network.getResponseBody).
// `size` and `setup` as browser.newPage's; `offline` loads it with the tab's
// network gone; `prepare(page)` runs before it navigates.
export async function openPage(browser, server, query,
                               { size, setup, offline = false, path = 'index.html', prepare } = {}) {
  const page = await browser.newPage(size, setup);
  const run = {
    page, lines: [], trace: [], errors: [], bytes: 0, status: null, frames: 0, firstFrameMs: null,
    responses: new Map(),
  };
  page.on((method, params) => {
    if (method === 'Runtime.consoleAPICalled') {
      const text = consoleText(params);
      run.lines.push(text);
      if (text.startsWith('{')) run.trace.push(text);
      else if (params.type === 'error') run.errors.push(text);
      const ended = /^housebuild: the run ended with status (\d+) after (\d+) frames/.exec(text);
      if (ended) [run.status, run.frames] = [Number(ended[1]), Number(ended[2])];
      const first = /^housebuild: first frame presented ([\d.]+) ms after the page began loading/.exec(text);
      if (first) run.firstFrameMs = Number(first[1]);
    } else if (method === 'Runtime.exceptionThrown') {
      const d = params.exceptionDetails;
      run.errors.push(`exception: ${(d.exception && d.exception.description) || d.text}`);
    } else if (method === 'Network.responseReceived') {
      run.responses.set(params.response.url, { fromServiceWorker: params.response.fromServiceWorker, id: params.requestId });
    } else if (method === 'Network.loadingFinished') {
      run.bytes += params.encodedDataLength;
    }
  });
  if (offline) {
    await page.call('Network.emulateNetworkConditions', {
      offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
    });
  }
  if (prepare) await prepare(page);
  await page.call('Page.navigate', { url: `${server.url}/${path}${query ? `?${query}` : ''}` });
  return run;
}

export const RUN_LIMIT_MS = 180000;
export const ended = (run, ms = RUN_LIMIT_MS) => until('the end of the run', () => run.status !== null, ms);
export const events = (run) => run.trace.map((l) => JSON.parse(l));
