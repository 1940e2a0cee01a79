// Keeps the page working offline, one build at a time. Each build's worker
// carries the build's id, so a browser that sees a new build installs its
// worker; the worker fetches the whole page from the server, past the
// browser's own cache (which may take a month-old file for fresh for days),
// into a cache of the build's own, and lets the caches of other builds go.
// Every file is answered from that cache: the page that the next visit
// opens is one build, all of it, online or not. The practice module, which
// the page loads only when its Practice view opens, is kept with the rest,
// so that the view works offline too.
const build = '@VQ_BUILD@';
// Another copy of the page under another path of the same site keeps caches of its own.
const cachePrefix = 'velloquintarix ' + self.registration.scope + ' ';
const cacheName = cachePrefix + build;
const earlierCacheName = 'velloquintarix';  // the one cache of the versions before builds had theirs
const pageFiles = ['./', 'index.html', 'page.js', 'page.css', 'pad.js', 'pad.css', 'practice.js', 'practice-reader.js',
                   'practice.css', 'manifest.webmanifest', 'velloquintarix-@VQ_BUILD@.js', 'velloquintarix-@VQ_BUILD@.wasm',
                   'velloquintarix-@VQ_BUILD@.data', 'velloquintarix-practice-@VQ_BUILD@.js',
                   'velloquintarix-practice-@VQ_BUILD@.wasm', 'icon-32.png', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(pageFiles.map((file) => new Request(file, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name === earlierCacheName ||
                                               (name.startsWith(cachePrefix) && name !== cacheName))
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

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
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(cacheKey(request.url)))
    .then((kept) => kept || fetch(request, {cache: 'no-cache'})));
});
