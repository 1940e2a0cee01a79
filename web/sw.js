// Keeps the page working offline once it has been loaded: every file is
// fetched from the server when it answers (so a new version arrives at once)
// and from this cache when it does not.
const cacheName = 'velloquintarix';
const pageFiles = ['./', 'index.html', 'page.js', 'page.css', 'pad.js', 'pad.css', 'practice.js', 'practice.css',
                   'manifest.webmanifest', 'velloquintarix.js', 'velloquintarix.wasm', 'velloquintarix.data',
                   'icon-32.png', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(pageFiles)).then(() => self.skipWaiting()));
});

// Nothing stays kept under an address with a query.
function dropQueriedEntries() {
  return caches.open(cacheName).then((cache) => cache.keys().then((requests) =>
    Promise.all(requests.filter((request) => new URL(request.url).search).map((request) => cache.delete(request)))));
}

self.addEventListener('activate', (event) => event.waitUntil(dropQueriedEntries().then(() => self.clients.claim())));

// The address's query (?seed=N) chooses the game's options, not another
// file: each file is kept once, under its address without the query.
function cacheKey(url) {
  const key = new URL(url);
  key.search = '';
  return key.href;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = cacheKey(request.url);
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(cacheName).then((cache) => cache.put(key, copy));
    }
    return response;
  }).catch(() => caches.match(key)));
});
