// The page side of the web version: turns the page's query into the program's words, mounts
// the records' persistent storage, fetches the asset groups (the first screens' before the
// program starts, a game's when it is wanted, the rest after the menu is up), registers the
// service worker, and with ?automation exposes window.pimkaAutomation(line).
"use strict";
(function () {
  const query = new URLSearchParams(location.search);
  const automation = query.has("automation");
  const dense = (window.devicePixelRatio || 1) >= 1.5 && !automation;
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const consoleLines = [];
  window.pimkaConsole = consoleLines;

  function log(line) {
    consoleLines.push(line);
    console.log(line);
  }
  function showLoading(on) { loading.classList.toggle("hidden", !on); }
  function progress(done, total) { fill.style.width = (total ? (100 * done) / total : 0) + "%"; }

  // The query's words, each checked again by the program's own parser.
  const args = [];
  for (const [key, flag] of [["seed", "--seed"], ["date", "--date"], ["locale", "--locale"],
                             ["platform", "--platform"]]) {
    if (query.has(key)) args.push(flag, query.get(key));
  }
  if (query.has("nogate")) args.push("--no-gate");
  if (automation) {
    args.push("--automation", "--size", query.get("size") || "1280x720");
  } else {
    args.push("--size", Math.max(320, innerWidth) + "x" + Math.max(240, innerHeight));
  }

  // --- fetching -----------------------------------------------------------------------
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  // A failed fetch is tried again, longer and longer apart, while the loading picture shows;
  // a file the server says is missing (404) is given up at once: the game shows its
  // placeholder and the console says so, as on the desktop.
  async function fetchBytes(url) {
    for (let attempt = 0; ; attempt++) {
      try {
        const r = await fetch(url);
        if (r.ok) return new Uint8Array(await r.arrayBuffer());
        if (r.status === 404) { log("web: missing " + url); return null; }
        log("web: " + url + " answered " + r.status + ", trying again");
      } catch (e) {
        log("web: cannot fetch " + url + " (" + e + "), trying again");
      }
      await sleep(Math.min(8000, 250 * 2 ** attempt));
    }
  }

  let groupMap = { groups: {}, files: {} };
  const loadedGroups = new Set();
  const pending = new Map();
  let fetchedBytes = 0;

  function filesOf(group) {
    if (group === "*rest") {
      // Files of no recorded group.
      const inGroups = new Set(Object.values(groupMap.groups).flat());
      return Object.keys(groupMap.files).filter(
          (p) => !inGroups.has(p.replace("@2x", "")) && (dense || !p.includes("@2x")));
    }
    const plain = groupMap.groups[group] || [];
    const out = [];
    for (const p of plain) {
      out.push(p);
      const twin = p.replace(/(\.[a-z0-9]+)$/i, "@2x$1");
      if (dense && groupMap.files[twin] !== undefined) out.push(twin);
    }
    return out;
  }

  function writeAsset(path, bytes) {
    const full = "/assets/" + path;
    Module.FS.mkdirTree(full.substring(0, full.lastIndexOf("/")));
    Module.FS.writeFile(full, bytes);
  }

  // Fetches a group's files into /assets (a few at a time); resolves when all are there.
  function loadGroup(group, onProgress) {
    if (loadedGroups.has(group)) return Promise.resolve();
    if (pending.has(group)) return pending.get(group);
    const files = filesOf(group).filter((p) => !loadedFiles.has(p));
    let done = 0;
    const work = (async () => {
      await readyPromise;  // the program's file system exists from then on
      const queue = files.slice();
      async function worker() {
        while (queue.length) {
          const p = queue.shift();
          const bytes = await fetchBytes("assets/" + p);
          if (bytes) {
            fetchedBytes += bytes.length;
            writeAsset(p, bytes);
          }
          loadedFiles.add(p);
          if (onProgress) onProgress(++done, files.length);
        }
      }
      await Promise.all([worker(), worker(), worker(), worker(), worker(), worker()]);
      loadedGroups.add(group);
      pending.delete(group);
    })();
    pending.set(group, work);
    return work;
  }
  const loadedFiles = new Set();

  // --- records ------------------------------------------------------------------------
  // Saves write into the in-memory folder; the mirror into the page's storage follows at
  // once, one write-through at a time, and a save made while one runs is written after it.
  let syncing = false, syncAgain = false;
  function persist() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        const full = err && (err.name === "QuotaExceededError" || /quota/i.test(String(err)));
        log(full ? "web: storage full, the records could not be kept (" + err + ")"
                 : "web: the records could not be kept (" + err + ")");
      }
      if (syncAgain) { syncAgain = false; persist(); }
    });
  }

  // A tab put away or closed writes through once more (a save's own write-through may still
  // be on its way).
  addEventListener("pagehide", () => { if (window.Module && Module.FS) persist(); });
  document.addEventListener("visibilitychange", () => {
    if (document.hidden && window.Module && Module.FS) persist();
  });

  // --- the program --------------------------------------------------------------------
  let ready;
  const readyPromise = new Promise((r) => (ready = r));
  window.Module = {
    arguments: args,
    canvas: document.getElementById("canvas"),
    print: (t) => log(t),
    printErr: (t) => log(t),
    pimkaPersist: persist,
    pimkaReady: () => ready(),
    preRun: [function () {
      // A run made for a test keeps nothing between pages; a player's run keeps its records.
      Module.FS.mkdir("/pimka-data");
      Module.FS.mount(automation && !query.has("keep") ? Module.FS.filesystems.MEMFS
                                                       : Module.IDBFS, {}, "/pimka-data");
      Module.FS.mkdir("/assets");
      Module.addRunDependency("pimka-start");
      Module.FS.syncfs(true, (err) => {
        if (err) log("web: the stored records could not be read (" + err + ")");
        for (const [p, bytes] of bootFiles) writeAsset(p, bytes);
        Module.removeRunDependency("pimka-start");
      });
    }],
    locateFile: (p) => p,
  };
  if (query.has("bench")) {
    // The benchmark page: a moment of bench/ (celebration10) opened from the menu.
    Module.preRun.push(() => { ENV.PIMKA_WEB_BENCH = query.get("bench"); });
    Module.pimkaBenchOpened = () => { window.pimkaBenchOpenedAt = performance.now(); };
    Module.pimkaBenchMenu = () => { window.pimkaBenchMenuAt = performance.now(); };
  }
  // The frame is drawn by our own rasteriser and handed to the canvas as one picture: in a
  // browser without a graphics card (WebGL drawn on the CPU) that is three times the frame
  // rate of SDL's triangles (docs/benchmarks.md). ?renderer=sdl|cpu and ?driver=opengles2|
  // software choose another path, for comparing them.
  Module.preRun.push(() => {
    ENV.PIMKA_RENDERER = query.get("renderer") || "cpu";
    ENV.SDL_RENDER_DRIVER = query.get("driver") || "software";
    // Drawing threads of a build made with PIMKA_WEB_THREADS (a cross-origin-isolated page).
    if (/^[1-4]$/.test(query.get("threads") || "")) ENV.PIMKA_RENDER_THREADS = query.get("threads");
  });

  let bootFiles = [];
  async function start() {
    const t0 = performance.now();
    showLoading(true);
    const mapBytes = await fetchBytes("asset-groups.json");
    groupMap = JSON.parse(new TextDecoder().decode(mapBytes));
    // The boot group is fetched before the program starts: it reads files synchronously.
    const files = filesOf("boot");
    let done = 0;
    const queue = files.slice();
    bootFiles = [];
    async function worker() {
      while (queue.length) {
        const p = queue.shift();
        const bytes = await fetchBytes("assets/" + p);
        if (bytes) { bootFiles.push([p, bytes]); fetchedBytes += bytes.length; }
        loadedFiles.add(p);
        progress(++done, files.length);
      }
    }
    await Promise.all([worker(), worker(), worker(), worker(), worker(), worker()]);
    loadedGroups.add("boot");
    const script = document.createElement("script");
    script.src = "pimka.js";
    document.body.appendChild(script);
    await readyPromise;
    showLoading(false);
    window.pimkaStartup = { bytesBeforeMenu: fetchedBytes, msToProgram: performance.now() - t0 };
    log("web: started after " + Math.round(performance.now() - t0) + " ms, " + fetchedBytes +
        " bytes fetched");
    // The rest follows in the background, the games' groups first, then everything else.
    // An automation page takes its commands once all of it is here: its virtual time never
    // waits for a fetch, so its runs match the desktop's frame for frame.
    const later = Object.keys(groupMap.groups).filter((g) => g !== "boot");
    // ?prefetch=0 leaves each game's files until its tile is tapped (a slow or metered
    // connection; the tests of the scene gate).
    if (query.get("prefetch") === "0" && !automation) return;
    if (automation) {
      await Promise.all(later.map((g) => loadGroup(g)));
    } else {
      for (const g of later) await loadGroup(g);
    }
    await loadGroup("*rest");
    window.pimkaAllLoaded = true;
    log("web: every asset group is here");
    allLoaded();
  }
  let allLoaded;
  const allLoadedPromise = new Promise((r) => (allLoaded = r));

  window.pimkaLoadGroup = (g) => loadGroup(g);
  window.pimkaLoadedGroups = () => Array.from(loadedGroups);

  // The scene gate: the program asks before it enters a screen; a screen whose files are not
  // all here yet waits (the child sees the loading picture) while they are fetched.
  Module.pimkaSceneReady = (name) => {
    if (!groupMap.groups[name] || loadedGroups.has(name)) return true;
    if (!pending.has(name)) {
      showLoading(true);
      progress(0, 1);
      loadGroup(name, progress).then(() => showLoading(false));
    }
    return false;
  };

  if (automation) {
    // The desktop protocol's answer for a line, as a Promise of the parsed JSON.
    window.pimkaAutomation = async (line) => {
      await allLoadedPromise;
      const text = Module.ccall("pimka_automation", "string", ["string"], [String(line)]);
      return JSON.parse(text);
    };
    // Reads a file the program wrote (a screenshot), as bytes.
    window.pimkaReadFile = async (path) => {
      await allLoadedPromise;
      return Array.from(Module.FS.readFile(path));
    };
  }

  // The browser's back gesture (or button) is the game's back key, as Escape is: one history
  // entry of our own is kept on top, and going back from it presses and releases Escape.
  if (!automation) {
    history.pushState({ pimka: true }, "");
    addEventListener("popstate", () => {
      for (const type of ["keydown", "keyup"]) {
        dispatchEvent(new KeyboardEvent(type, { key: "Escape", code: "Escape", bubbles: true }));
      }
      history.pushState({ pimka: true }, "");
    });
  }

  // Sound may start only after a touch: SDL resumes the audio context on the first one.
  if ("serviceWorker" in navigator && !query.has("nosw")) {
    navigator.serviceWorker.register("sw.js").catch((e) => log("web: no offline copy (" + e + ")"));
  }
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  start().catch((e) => log("web: could not start (" + e + ")"));
})();
