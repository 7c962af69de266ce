const { chromium } = require("playwright-core");
(async () => {
  const b = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--disable-gpu"] });
  const p = await b.newPage({ viewport: { width: 1280, height: 720 } });
  p.on("console", (m) => console.log("page:", m.text()));
  p.on("pageerror", (e) => console.log("pageerror:", e.message));
  const t0 = Date.now();
  await p.goto("http://127.0.0.1:" + process.argv[2] + "/" + (process.argv[3] || ""));
  await p.waitForTimeout(Number(process.argv[4] || 15000));
  await p.screenshot({ path: "/tmp/webrec/probe.png" });
  console.log("elapsed", Date.now() - t0);
  await b.close();
})();
