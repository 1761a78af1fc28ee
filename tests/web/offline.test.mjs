// The page as an installed web app: its manifest is what a browser asks of one, a first visit keeps
// the page's files, the game then starts and plays with the network gone, and a new build's files
// replace the kept ones. The network is cut through the DevTools protocol, and the server stopped.
// In Chromium only: Firefox installs no web app, and its WebDriver BiDi can neither cut the network
// nor show how the browser reads a manifest.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterEach, beforeEach, test } from "node:test";
import { openBrowser, pageFolder } from "./browser.mjs";
import { click, pixels, sprites, waitForWindow } from "./game.mjs";
import { layout } from "./layout.mjs";

const here = dirname(fileURLToPath(import.meta.url));

// Each test serves a copy of the page of its own: one stops its server, another makes a new build.
let session, folder;
beforeEach(async () => {
    folder = mkdtempSync(join(tmpdir(), "vormex-offline-"));
    cpSync(pageFolder, folder, { recursive: true });
    session = await openBrowser("chromium", { folder });
});
afterEach(async () => {
    await session?.close();
    rmSync(folder, { recursive: true, force: true });
});

// Opens the page in a new browser profile and waits until its service worker has kept its files.
async function visit(context) {
    const page = await context.newPage();
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    await page.goto(session.url);
    await waitForWindow(page, "Nombre de joueurs");
    await page.evaluate(() => Promise.race([navigator.serviceWorker.ready,
        new Promise((_, failed) => setTimeout(() => failed(new Error("no service worker took the page")), 10000))]));
    return { page, problems };
}

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

const kept = (page) => page.evaluate(async () => {
    const names = await caches.keys();
    const files = {};
    for (const name of names)
        files[name] = (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname).sort();
    return files;
});

test("the manifest has what installing the page needs, and its icons load at their sizes", async () => {
    const context = await session.browser.createBrowserContext();
    const { page } = await visit(context);
    const cdp = await page.createCDPSession();
    const { url, errors, data } = await cdp.send("Page.getAppManifest");
    assert.equal(new URL(url).pathname, "/manifest.webmanifest");
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, "Vormex invaders");
    assert.equal(manifest.short_name, "Vormex");
    assert.equal(manifest.display, "standalone");
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
    assert.equal(manifest.theme_color, await page.$eval("meta[name=theme-color]", (meta) => meta.content));
    // Chromium's own checks for an installable page: the manifest's fields, its icons, the worker.
    // (puppeteer's browser contexts are private windows, where Chromium installs nothing.)
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== "in-incognito"), []);
    const icons = await page.evaluate(async (icons) => Promise.all(icons.map(async ({ src, sizes, type }) => {
        const response = await fetch(new URL(src, location.href));
        const picture = await createImageBitmap(await response.blob());
        return { sizes, type, status: response.status, contentType: response.headers.get("content-type"), drawn: `${picture.width}x${picture.height}` };
    })), manifest.icons);
    assert.deepEqual(icons.map((icon) => icon.sizes).sort(), ["192x192", "512x512"]);
    for (const icon of icons) {
        assert.equal(icon.status, 200, icon.sizes);
        assert.equal(icon.type, "image/png");
        assert.equal(icon.contentType, "image/png");
        assert.equal(icon.drawn, icon.sizes);
    }
    await context.close();
});

test("after a first visit the game starts and plays with the network gone", async () => {
    const context = await session.browser.createBrowserContext();
    const { page, problems } = await visit(context);
    const files = Object.values(await kept(page))[0];
    for (const file of ["/", "/index.html", "/page.js", "/vormex.js", "/vormex.wasm", "/assets.js", "/page.css"])
        assert.ok(files.includes(file), `${file} is not kept: ${files}`);

    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    // Nothing left to answer even a request that got past the browser.
    session.server.closeAllConnections();
    await new Promise((done) => session.server.close(done));
    const answered = await page.evaluate(() => fetch("/not-kept.txt").then(() => true, () => false));
    assert.equal(answered, false, "the network is still there");

    await page.reload();
    await waitForWindow(page, "Nombre de joueurs");
    await click(page, ["Nombre de joueurs", "button.command", "OK"]);
    await waitForWindow(page, "Vormex invaders niveau 1");
    await page.waitForFunction(() => document.querySelector("section.playfield canvas p:last-of-type")?.textContent === "0");
    // The invaders, not the bonus ship, which may cross the top meanwhile.
    const invaders = async () => (await sprites(page)).filter((box) => box.top >= layout.FORMATION_Y);
    const before = await invaders();
    assert.equal(before.length, 20, "the formation is drawn");
    // The formation marches (a step every 420 ms at level 1) and a typed key moves the cannon.
    const cannonLeft = async () => (await pixels(page, { left: 0, top: layout.CANNON1_Y, width: 508, height: 1 }))
        .rows[0].indexOf(layout.CANNON1_COLOUR);
    const cannon = await cannonLeft();
    assert.ok(cannon >= 0, "no cannon");
    await page.keyboard.type("66");
    await pause(1000);
    const after = await invaders();
    assert.equal(after.length, 20);
    assert.equal(await cannonLeft(), cannon + 20, "the cannon does not move");
    assert.notEqual(Math.min(...after.map((box) => box.left)), Math.min(...before.map((box) => box.left)), "the formation does not march");
    assert.deepEqual(problems, []);
    await context.close();
});

const buildOf = (worker) => /const build = "(\w+)"/.exec(worker)[1];

test("a new build's files replace the kept ones, and the old build's go", async () => {
    const context = await session.browser.createBrowserContext();
    const { page: first } = await visit(context);
    const old = buildOf(readFileSync(join(folder, "service-worker.js"), "utf8"));
    assert.deepEqual(Object.keys(await kept(first)), [`vormex-${old}`]);

    // The new build changes one file: its worker is a new one, named by a new build.
    const style = join(folder, "page.css");
    writeFileSync(style, readFileSync(style, "utf8") + "\n/* the new build */\n");
    execFileSync(process.execPath, [join(here, "../../src/gui/web/make_service_worker.mjs"), folder,
        join(here, "../../src/gui/web/service-worker.js")]);
    const next = buildOf(readFileSync(join(folder, "service-worker.js"), "utf8"));
    assert.notEqual(next, old);

    // The next visit finds the new worker, which keeps the new files and takes over once that
    // page has loaded, while the first page still plays; then only the new build is kept.
    const { page: second } = await visit(context);
    for (const waited = Date.now(); Object.keys(await kept(second)).join() !== `vormex-${next}`;) {
        assert.ok(Date.now() - waited < 10000, `kept: ${JSON.stringify(await kept(second))}`);
        await pause(50);
    }
    const cdp = await second.createCDPSession();
    await cdp.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await first.close();
    await second.reload();
    await waitForWindow(second, "Nombre de joueurs");
    const served = await second.evaluate(async () => ({
        controlled: navigator.serviceWorker.controller !== null,
        style: await (await fetch("page.css")).text(),
    }));
    assert.equal(served.controlled, true);
    assert.match(served.style, /the new build/);
    await context.close();
});
