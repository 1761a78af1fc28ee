// Keeps the page's files so that the game starts and plays with the network gone. The build puts
// `build` (a digest of every file of the page) and `files` above this: a new build is a new
// worker with a cache of its own, and the old cache goes once the new worker takes over.
const cacheName = "vormex-" + build;

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "no-cache" })))));
});

// A page whose files are all loaded asks the new worker to take over at once (it needs nothing more
// from the network, and its next load gets the new build); until then the old worker serves the
// pages that are still loading its files.
self.addEventListener("message", (event) => {
    if (event.data === "take-over")
        self.skipWaiting();
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith("vormex-") && name !== cacheName).map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The kept file when there is one, the network otherwise.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET")
        return;
    event.respondWith(caches.open(cacheName)
        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
        .then((kept) => kept ?? fetch(event.request)));
});
