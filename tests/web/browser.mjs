// The browser tests' harness: the built page served on localhost, opened in the machine's own
// browsers, headless, driven by puppeteer-core: Chromium over the DevTools protocol, Firefox ESR
// over WebDriver BiDi. Neither is downloaded: each is found on PATH or named by VORMEX_CHROMIUM or
// VORMEX_FIREFOX. VORMEX_BROWSERS="chromium" (or "firefox") runs the cases in one of them only.
import { execFileSync } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { after, before, describe } from "node:test";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { servePage } from "../../scripts/serve-page.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const pageFolder = resolve(process.env.VORMEX_WEB_PAGE ?? join(here, "../../build/web/page"));

function onPath(names, variable) {
    if (process.env[variable])
        return process.env[variable];
    for (const name of names) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
        } catch {
            // not this one
        }
    }
    throw new Error(`none of ${names.join(", ")} found on PATH; set ${variable} to the browser's path`);
}

// Flags that keep a headless Chromium quiet on a machine without a network.
const quietChromium = ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-default-apps"];

const browsers = {
    chromium: () => ({ browser: "chrome", executablePath: onPath(["chromium", "chromium-browser", "google-chrome"], "VORMEX_CHROMIUM"),
        args: quietChromium }),
    firefox: () => ({ browser: "firefox", executablePath: onPath(["firefox-esr", "firefox"], "VORMEX_FIREFOX") }),
};

export const browserNames = (process.env.VORMEX_BROWSERS ?? "chromium firefox").split(/[\s,]+/).filter(Boolean);

// Starts the server (of the built page, or of `folder`) and the browser; `close()` stops both.
// puppeteer-core gives the browser a fresh profile of its own and removes it afterwards.
export async function openBrowser(name, { folder = pageFolder } = {}) {
    const { server, url } = await servePage(folder);
    let browser;
    try {
        browser = await puppeteer.launch({ headless: true, ...browsers[name]() });
    } catch (error) {
        server.close();
        throw error;
    }
    return {
        name,
        url,
        browser,
        server,
        async close() {
            await browser.close();
            server.close();
        },
    };
}

// Runs the cases that `define` declares once in each browser, as a suite named after it; `define`
// gets a function that returns the suite's open browser, and the browser's name.
export function eachBrowser(define) {
    for (const name of browserNames) {
        describe(name, () => {
            let session;
            before(async () => { session = await openBrowser(name); });
            after(async () => { await session?.close(); });
            define(() => session, name);
        });
    }
}
