// Keeps the page working offline: on install it caches the page, its
// scripts, the module and the icons; a request is answered from the network
// while there is one (so a new version shows at once) and from the cache
// when not.
const cacheName = 'kornbel-v2';
const files = [
  './', 'index.html', 'style.css', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png',
  'main.js', 'canvas_draw.js', 'controls.js', 'data_export.js', 'frame_loop.js', 'layout.js', 'module_loader.js',
  'page_buttons.js', 'snapshot_io.js', 'speech.js', 'kornbel.js', 'kornbel.wasm',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    try {
      const response = await fetch(request);
      if (response.ok) cache.put(request, response.clone());
      return response;
    } catch (error) {
      const cached = await cache.match(request, { ignoreSearch: true });
      if (cached) return cached;
      throw error;
    }
  })());
});
