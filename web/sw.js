// Keeps the page working offline once it has been loaded: every file is
// fetched from the server when it answers (so a new version arrives at once)
// and from this cache when it does not.
const cacheName = 'velloquintarix';
const pageFiles = ['./', 'index.html', 'page.js', 'page.css', 'pad.js', 'pad.css', 'manifest.webmanifest',
                   'velloquintarix.js', 'velloquintarix.wasm', 'velloquintarix.data', 'icon-32.png', 'icon-192.png',
                   'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(pageFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(cacheName).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true})));
});
