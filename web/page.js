// The page around the game: turns the query into the game's options, checks
// that the browser can run the game before it fetches it (and tells the
// parent what to update where it cannot), fetches an input script from this
// page's own origin, loads the content and the game, starts sound at the
// first touch, turns the browser's back gesture into the game's back key,
// and has the service worker keep the page for playing offline. README.md,
// "Play it in a browser", describes the query.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  const INPUT_FILE = '/run/input.txt';

  // Query keys and what they become: the option of the same name.
  const VALUE_KEYS = ['scene', 'ads', 'seconds', 'frames', 'dt', 'seed'];
  const FLAG_KEYS = ['trace', 'timing', 'log'];
  const KNOWN_KEYS = [...VALUE_KEYS, 'input', 'watch', ...FLAG_KEYS];

  class QueryError extends Error {}

  // A flag is on when it is present without a value or with "on".
  function flag(key, value) {
    if (value === '' || value === 'on') return true;
    if (value === 'off') return false;
    throw new QueryError(`query key "${key}": "${value}" is not on or off`);
  }

  // The input script's address: a path on this page's own origin, never
  // another site's (a script is data; nothing it names can leave the page).
  function inputUrl(value) {
    let url;
    try {
      url = new URL(value, window.location.href);
    } catch (e) {
      throw new QueryError(`query key "input": "${value}" is not an address`);
    }
    if (url.origin !== window.location.origin)
      throw new QueryError(`query key "input": "${value}" is not on this page's origin (${window.location.origin})`);
    return url;
  }

  // The game's arguments; a key the page does not know, or one given twice, is an error.
  function argumentsOf(query) {
    const args = [];
    let input = null;
    const seen = new Set();
    for (const [key, value] of query) {
      if (!KNOWN_KEYS.includes(key))
        throw new QueryError(`query key "${key}" is not known; the page takes ${KNOWN_KEYS.join(', ')}`);
      if (key !== 'watch' && seen.has(key)) throw new QueryError(`query key "${key}" is given twice`);
      seen.add(key);
      if (VALUE_KEYS.includes(key)) args.push(`--${key}=${value}`);
      else if (key === 'watch') args.push(`--watch=${value}`);
      else if (key === 'input') input = inputUrl(value);
      else if (key === 'trace' && flag(key, value)) args.push('--trace=console');
      else if (key !== 'trace' && flag(key, value)) args.push(`--${key}`);
    }
    if (input) args.push(`--input=${INPUT_FILE}`);
    return { args, input };
  }

  async function fetchScript(url) {
    const response = await fetch(url, { credentials: 'same-origin', redirect: 'error', cache: 'no-store' });
    if (!response.ok) throw new QueryError(`query key "input": ${url.pathname}: HTTP ${response.status} ${response.statusText}`);
    return response.text();
  }

  // ---- what the browser needs -----------------------------------------------

  // The smallest module with a function in it. The game's module uses nothing
  // beyond WebAssembly's first version (make test-web validates it so), which
  // every browser with WebAssembly runs.
  const PROBE = new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,  // "\0asm", version 1
    0x01, 0x04, 0x01, 0x60, 0x00, 0x00,  // one type: () -> ()
    0x03, 0x02, 0x01, 0x00,  // one function of that type
    0x0a, 0x04, 0x01, 0x02, 0x00, 0x0b,  // its body: nothing
  ]);

  function runsWebAssembly() {
    try {
      return typeof WebAssembly === 'object' && WebAssembly.validate(PROBE) === true;
    } catch (e) {
      return false;
    }
  }

  // The game draws with WebGL; a browser may have it switched off.
  function drawsWebGL() {
    try {
      const gl = document.createElement('canvas').getContext('webgl');
      if (!gl) return false;
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return true;
    } catch (e) {
      return false;
    }
  }

  // What a parent updates: on an iPhone or iPad every browser is Safari's
  // engine, so it is the system.
  function whatToUpdate() {
    const ua = navigator.userAgent;
    if (/iPhone|iPad|iPod/.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1))
      return 'the iPad\'s or iPhone\'s software to iOS 15 or later';
    if (/Edg\//.test(ua)) return 'Microsoft Edge to version 90 or later';
    if (/Firefox\//.test(ua)) return 'Firefox to version 90 or later';
    if (/Chrome\/|Chromium\//.test(ua)) return 'Chrome to version 90 or later';
    if (/Safari\//.test(ua)) return 'Safari to version 15 or later';
    return 'this browser (Chrome or Edge 90, Firefox 90 or Safari 15 are new enough)';
  }

  // One line for the parent, or none when the browser has all the game needs.
  function whatIsMissing() {
    const name = document.title;
    if (!runsWebAssembly()) return `${name} needs a newer browser: please update ${whatToUpdate()}.`;
    if (!drawsWebGL())
      return `${name} needs WebGL, which this browser has switched off: please turn on its hardware ` +
             `acceleration, or update ${whatToUpdate()}.`;
    return '';
  }

  // The friendly face of the menu, and one line beside it. Written for the
  // browsers that see it too: nothing newer than what Safari 11 and Chrome 60
  // have (no replaceChildren).
  function showPicture(line) {
    const picture = document.createElement('img');
    picture.src = 'builder.svg';
    picture.alt = '';
    const text = document.createElement('p');
    text.textContent = line;
    message.textContent = '';
    message.appendChild(picture);
    message.appendChild(text);
    message.className = 'picture';
    message.hidden = false;
  }

  function show(text, withReload) {
    message.textContent = text;
    message.className = '';
    if (withReload) {
      const again = document.createElement('button');
      again.textContent = 'Play again';
      again.addEventListener('click', () => window.location.reload());
      message.appendChild(document.createElement('br'));
      message.appendChild(again);
    }
    message.hidden = false;
  }

  // ---- sound: browsers start audio only from a user's gesture ------------

  function audioContext() {
    return window.Module && Module.SDL2 ? Module.SDL2.audioContext : undefined;
  }

  // ---- back: a history entry of our own that the back gesture pops --------

  let runOver = false;
  let armedByGesture = false;
  const ours = (state) => Boolean(state && state.housebuildBack);

  // Browsers may skip entries pushed without a gesture when going back, so
  // an entry is pushed from the first touch, click or key after each back as
  // well as at once: the back gesture then always finds one of ours to pop.
  function armBack(byGesture) {
    if (runOver || (byGesture && armedByGesture)) return;
    window.history.pushState({ housebuildBack: true }, '');
    armedByGesture = byGesture;
  }

  window.addEventListener('popstate', (e) => {
    if (runOver) return;
    if (window.Module && Module._housebuild_back) Module._housebuild_back();
    armedByGesture = false;
    if (!ours(e.state)) armBack(false);
  });

  function onGesture() {
    const ctx = audioContext();
    if (ctx && ctx.state === 'suspended') ctx.resume();
    armBack(true);
  }
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'])
    document.addEventListener(type, onGesture, { capture: true, passive: true });

  // Hidden, left for another page, or come back to: the game pauses and
  // goes on at once (its clock, frames and sound), as a window minimised and
  // restored does; while hidden, the browser runs no frame that would see it.
  function pageShown(shown) {
    if (!runOver && window.Module && Module._housebuild_page_shown) Module._housebuild_page_shown(shown ? 1 : 0);
  }
  window.addEventListener('pagehide', () => pageShown(false));
  window.addEventListener('pageshow', (e) => { if (e.persisted) pageShown(!document.hidden); });

  // A hidden page stops its frames; its sound stops with them.
  document.addEventListener('visibilitychange', () => {
    pageShown(!document.hidden);
    const ctx = audioContext();
    if (!ctx || runOver) return;
    if (document.hidden) ctx.suspend();
    else if (navigator.userActivation === undefined || navigator.userActivation.hasBeenActive) ctx.resume();
  });

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // The picture that asks to turn the device, shown in portrait (page.css).
  const turn = document.createElement('div');
  turn.id = 'turn';
  turn.setAttribute('role', 'img');
  turn.setAttribute('aria-label', 'Turn the device on its side to play');
  document.body.appendChild(turn);

  // ---- playing offline --------------------------------------------------------

  // Once the game runs, with every file of its build in memory, the service
  // worker keeps the page for the next visit. The worker of a newer build
  // waits until then too, and is told to take over: the next visit is the
  // new build, and this page never gets a file of one build and a file of
  // another.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    const takeOverOnceInstalled = (worker) => {
      if (!worker) return;
      const ask = () => {
        if (worker.state === 'installed') worker.postMessage('take over');
      };
      ask();
      worker.addEventListener('statechange', ask);
    };
    navigator.serviceWorker.register('service-worker.js').then((registration) => {
      takeOverOnceInstalled(registration.waiting);
      takeOverOnceInstalled(registration.installing);
      registration.addEventListener('updatefound', () => takeOverOnceInstalled(registration.installing));
    }).catch((e) => console.warn(`housebuild: the page cannot be kept for playing offline: ${e.message}`));
  }

  // ---- loading and running ------------------------------------------------

  const errors = [];
  let parsed;
  try {
    parsed = argumentsOf(new URLSearchParams(window.location.search));
  } catch (e) {
    show(e.message);
    console.error(`housebuild: ${e.message}`);
    return;
  }
  const missing = whatIsMissing();
  if (missing) {
    showPicture(missing);
    console.log(`housebuild: ${missing}`);
    return;
  }
  const automated = parsed.args.some((a) => a.startsWith('--seconds') || a.startsWith('--frames'));
  const script = parsed.input ? fetchScript(parsed.input) : null;
  if (script) script.catch(() => {});  // reported when the game starts

  window.Module = {
    canvas,
    print: (line) => console.log(line),
    printErr: (line) => {
      errors.push(line);
      console.error(line);
    },
    onRunEnded(status, frames) {
      runOver = true;
      const ctx = audioContext();
      if (ctx) ctx.suspend();
      console.log(`housebuild: the run ended with status ${status} after ${frames} frames`);
      const failures = errors.filter((l) => l.startsWith('housebuild: '));
      if (status !== 0) show(failures.length ? failures.join('\n') : `The game stopped (status ${status}).`);
      else if (!automated) show('The game has ended.', true);
    },
    // The game could not start at all: a file did not load, or the browser
    // refused the module after all.
    onAbort(what) {
      runOver = true;
      console.log(`housebuild: the page could not start the game: ${what}`);
      showPicture(`${document.title} could not start: please check the connection and reload the page.`);
    },
    async onRuntimeInitialized() {
      try {
        if (script) {
          const text = await script;
          Module.FS.mkdirTree('/run');
          Module.FS.writeFile(INPUT_FILE, text);
        }
      } catch (e) {
        const text = e instanceof QueryError ? e.message : `query key "input": ${parsed.input.pathname}: ${e.message}`;
        show(text);
        console.error(`housebuild: ${text}`);
        return;
      }
      Module.callMain(parsed.args);
      keepForOffline();
    },
  };

  // The content's loader first: it hands the data to the game as it starts.
  for (const src of ['housebuild-data.js', 'housebuild.js']) {
    const s = document.createElement('script');
    s.src = src;
    s.async = false;
    document.body.appendChild(s);
  }
})();
