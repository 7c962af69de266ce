// The service worker of the web version: every file it serves is kept in a cache named after
// the build, so the game starts with no connection after a first visit; a new build's worker
// takes the new cache and deletes the old ones. make-site.py writes the build's name and the
// files of the first screens in place of the two markers below.
"use strict";
const VERSION = "@VERSION@";
const FIRST = @FIRST@;
const CACHE = "pimka-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // One at a time: a file that fails is fetched again when the page asks for it.
    for (const url of FIRST) {
      try { await cache.add(url); } catch (e) { console.log("sw: not cached " + url + " " + e); }
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("pimka-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  // The page itself is the same whatever its query (?automation, ?seed=7).
  const key = url.pathname.endsWith("/") || url.pathname.endsWith("/index.html")
                  ? new URL("index.html", self.registration.scope).href
                  : url.origin + url.pathname;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(key);
    if (hit) return hit;
    const response = await fetch(event.request);
    if (response.ok) {
      try {
        await cache.put(key, response.clone());
      } catch (e) {
        console.log("sw: storage full, " + url.pathname + " not kept for offline play (" + e + ")");
      }
    }
    return response;
  })());
});
