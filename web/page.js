// The page around the game: turns the query into the game's options, fetches
// an input script from this page's own origin, loads the content and the
// game, starts sound at the first touch and turns the browser's back
// gesture into the game's back key. README.md, "Playing it in a browser",
// describes the query.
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

  function show(text, withReload) {
    message.textContent = text;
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

  // A hidden page stops its frames; its sound stops with them.
  document.addEventListener('visibilitychange', () => {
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
    // The game could not start at all: a browser without WebAssembly's tail
    // calls (before Chrome 112, Firefox 121, Safari 18.2), a file that did not load.
    onAbort(what) {
      runOver = true;
      console.log('housebuild: the page could not start the game');
      show(`This browser cannot run the game: ${what}`);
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
