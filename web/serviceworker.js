// The page's service worker: this build's files kept in a cache named after the build, served from
// it first so the game plays offline; a newer build's worker fills a cache of its own and, once in
// charge, deletes the older ones. The build fills in the version and the files (serviceworker.cmake).
// A newer worker takes charge, as service workers do, once every page of the older build is closed:
// a page open never runs on the files of two builds (its solver's worker is fetched late).
"use strict";

// Named after the page's address too: another copy of the game on the same site keeps its own.
const cachePrefix = "cubeflip " + self.registration.scope + " ";
const cacheName = cachePrefix + "@PAGE_VERSION@";
const files = [@PAGE_FILES@];

// Every file is checked with the server, whatever the browser's HTTP cache guesses, so the cache
// holds this build's files only (those the page has just loaded are not downloaded again); a file
// missing fails the whole install, and the older build stays in charge.
self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then(
      (cache) => cache.addAll(files.map((name) => new Request(name, { cache: "no-cache" })))));
});

// The first worker takes charge of the page that installed it, which came from the same build.
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith(cachePrefix) &&
                                                          name !== cacheName)
                                        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The folder's own address is the page. Anything else the cache lacks comes from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  url.search = "";
  url.hash = "";
  const key = url.href === self.registration.scope ? new URL("index.html", url).href : url.href;
  event.respondWith(caches.open(cacheName)
      .then((cache) => cache.match(key))
      .then((cached) => cached || fetch(request)));
});
