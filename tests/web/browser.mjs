// The browser tests' harness: the built page served on localhost, opened in a real headless
// Chromium (the machine's own, found on PATH or named by VORMEX_CHROMIUM) driven by playwright-core.
import { execFileSync } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { servePage } from "../../scripts/serve-page.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const pageFolder = resolve(process.env.VORMEX_WEB_PAGE ?? join(here, "../../build/web/page"));

function chromiumPath() {
    if (process.env.VORMEX_CHROMIUM)
        return process.env.VORMEX_CHROMIUM;
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
        } catch {
            // not this one
        }
    }
    throw new Error("no Chromium found on PATH; set VORMEX_CHROMIUM to its path");
}

// Flags that keep a headless Chromium quiet on a machine without a network. (playwright-core adds
// --no-sandbox by itself.)
const quiet = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-default-apps"];

// Starts the server (of the built page, or of `folder`) and the browser; `close()` stops both.
export async function openBrowser({ folder = pageFolder } = {}) {
    const { server, url } = await servePage(folder);
    // playwright-core gives the browser a fresh profile of its own and removes it afterwards.
    let browser;
    try {
        browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: quiet });
    } catch (error) {
        server.close();
        throw error;
    }
    return {
        url,
        browser,
        server,
        async close() {
            await browser.close();
            server.close();
        },
    };
}
