// Writes the page's service worker: the worker's code (service-worker.js) after the list of the
// page's files and a digest of all of them, so that every build that changes a byte of the page
// is a new worker that keeps the new files.
// Usage: node make_service_worker.mjs PAGE_FOLDER WORKER_CODE.js
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [folder, code] = process.argv.slice(2);
const output = "service-worker.js";
const files = readdirSync(folder).filter((name) => name !== output).sort();
const digest = createHash("sha256");
for (const name of files)
    digest.update(name).update("\0").update(readFileSync(join(folder, name))).update("\0");
// "./" is the address the page is opened at; index.html is the same file under its own name.
const kept = ["./", ...files];
writeFileSync(join(folder, output), `"use strict";\nconst build = "${digest.digest("hex").slice(0, 16)}";\n`
    + `const files = ${JSON.stringify(kept)};\n` + readFileSync(code, "utf8"));
