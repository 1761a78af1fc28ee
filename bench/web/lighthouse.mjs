// Lighthouse's report on the page (npm `lighthouse`, on the machine's Chromium through CHROME_PATH),
// mobile and desktop, the page served as `scripts/web --serve` serves it and by a plain static
// server (Python's http.server), which sends the files as they are. Prints each run's four
// scores and every scored audit that falls short. Run by `bench/web/run`, or alone:
//   node bench/web/lighthouse.mjs [PAGE_FOLDER]
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { servePage } from "../../scripts/serve-page.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const categories = ["performance", "accessibility", "best-practices", "seo"];

function freePort() {
    return new Promise((done) => {
        const probe = createServer().listen(0, "127.0.0.1", () => {
            const { port } = probe.address();
            probe.close(() => done(port));
        });
    });
}

// Python's static server, until `stop()`.
async function servePlainly(folder) {
    const port = await freePort();
    const child = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", folder],
        { stdio: "ignore" });
    const url = `http://127.0.0.1:${port}/`;
    for (let tries = 0; ; ++tries) {
        try {
            await fetch(url);
            break;
        } catch (error) {
            if (tries > 50)
                throw error;
            await new Promise((done) => setTimeout(done, 100));
        }
    }
    return { url, stop: () => child.kill() };
}

// One Lighthouse run: the scores out of 100, and the scored audits short of full marks. (A child
// process of its own, waited for without blocking: the page's server runs in this one.)
async function lighthouse(url, formFactor) {
    const out = mkdtempSync(join(tmpdir(), "vormex-lighthouse-"));
    try {
        const child = spawn(process.execPath, [join(here, "node_modules/lighthouse/cli/index.js"), url, "--quiet",
            "--output=json", `--output-path=${join(out, "report.json")}`, ...(formFactor === "desktop" ? ["--preset=desktop"] : []),
            "--chrome-flags=--headless=new --no-sandbox --disable-gpu"],
        { env: { ...process.env, CHROME_PATH: process.env.CHROME_PATH ?? execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim() },
            stdio: ["ignore", "ignore", "inherit"] });
        const code = await new Promise((done) => child.on("exit", done));
        if (code !== 0)
            throw new Error(`lighthouse ${formFactor} on ${url} failed (${code})`);
        const report = JSON.parse(readFileSync(join(out, "report.json"), "utf8"));
        const scores = Object.fromEntries(categories.map((id) => [id, Math.round(100 * report.categories[id].score)]));
        const short = [];
        for (const id of categories) {
            for (const ref of report.categories[id].auditRefs) {
                const audit = report.audits[ref.id];
                if (ref.weight > 0 && audit.score !== null && audit.score < 1)
                    short.push(`${id}/${audit.id} ${audit.score}${audit.displayValue ? ` (${audit.displayValue})` : ""}`);
            }
        }
        const metrics = ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "cumulative-layout-shift"]
            .map((id) => `${id.replace(/-/g, " ")} ${report.audits[id].displayValue}`).join(", ");
        return { scores, short, metrics, version: report.lighthouseVersion };
    } finally {
        rmSync(out, { recursive: true, force: true });
    }
}

export async function lighthouseFigures(folder) {
    const lines = [];
    const ours = await servePage(folder);
    const plain = await servePlainly(folder);
    try {
        for (const [served, url] of [["scripts/web --serve", ours.url], ["python3 -m http.server", plain.url]]) {
            for (const formFactor of ["mobile", "desktop"]) {
                const { scores, short, metrics, version } = await lighthouse(url, formFactor);
                lines.push(`Lighthouse ${version}, ${formFactor}, served by ${served}: ` +
                    categories.map((id) => `${id} ${scores[id]}`).join(", ") + `; ${metrics}`);
                for (const audit of short)
                    lines.push(`    short of full marks: ${audit}`);
            }
        }
    } finally {
        ours.server.close();
        plain.stop();
    }
    return lines;
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const folder = resolve(process.argv[2] ?? join(here, "../../build/web/page"));
    for (const line of await lighthouseFigures(folder))
        console.log(line);
}
