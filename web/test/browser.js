// What the browser scripts share: Debian's Chromium found on PATH (or PIMKA_CHROMIUM), the
// flags it runs headless with on a machine without a network, and a free port on 127.0.0.1.
"use strict";
const fs = require("fs");
const net = require("net");
const path = require("path");

function findChromium() {
  if (process.env.PIMKA_CHROMIUM) return process.env.PIMKA_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error("no chromium on PATH (or set PIMKA_CHROMIUM)");
}

// Headless, no GPU, and none of the background connections a closed network refuses.
const CHROMIUM_ARGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                       "--disable-background-networking", "--disable-component-update",
                       "--disable-sync"];

// Options for chromium.launch / launchPersistentContext. The sandbox cannot start as root;
// Playwright then adds --no-sandbox itself.
function launchOptions(extra = {}) {
  return { executablePath: findChromium(), headless: true,
           chromiumSandbox: process.getuid() !== 0, args: CHROMIUM_ARGS, ...extra };
}

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.listen(0, "127.0.0.1", () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
}

module.exports = { findChromium, launchOptions, freePort };
