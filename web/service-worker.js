// The page's service worker. It keeps every file of one build in a cache
// named for that build and answers the page from it, so that after one visit
// the game plays with the network gone. A new build brings a new worker (its
// list of files and digests differs): it fetches that build whole, waits
// until a page running the old build has all it needs (page.js tells it),
// takes over and deletes the old build's cache. The build writes BUILD and
// FILES (web/service-worker-build.mjs).
'use strict';

const BUILD = '';
const FILES = [];  // [name, integrity] of every file of the build, beside this one
const PREFIX = 'housebuild-';
const CACHE = PREFIX + BUILD;
const HOME = new URL('./', self.location.href).pathname;  // the start address: index.html
const NAMES = new Set(FILES.map(([name]) => name));

self.addEventListener('install', (event) => {
  // Past any HTTP cache, and each file checked against its digest, so that
  // the cache holds exactly this build.
  const requests = FILES.map(([name, integrity]) => new Request(name, { cache: 'no-cache', integrity }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || !url.pathname.startsWith(HOME)) return;
  const name = url.pathname === HOME ? 'index.html' : url.pathname.slice(HOME.length);
  event.respondWith(NAMES.has(name) ? fromBuild(request, name) : fromNetwork(request));
});

// A file of the build, whatever the query (index.html?scene=2 is the page).
async function fromBuild(request, name) {
  const cache = await caches.open(CACHE);
  return (await cache.match(name)) || fetch(request);
}

// Anything else of this origin (an input script the query names): from the
// network, and the copy last fetched while there is none.
async function fromNetwork(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok && response.type === 'basic') await cache.put(request, response.clone());
    return response;
  } catch (e) {
    const kept = await cache.match(request);
    if (kept) return kept;
    throw e;
  }
}
