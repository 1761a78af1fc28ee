// Writes the page's assets.js: the pictures (24-bit BMP) and the program icon (ICO), base64-encoded,
// so that the page carries them and decodes them before the program starts.
// Usage: node embed_assets.mjs OUTPUT.js FILE...
import { readFileSync, writeFileSync } from "node:fs";
import { basename, extname } from "node:path";

const [output, ...files] = process.argv.slice(2);
const pictures = {};
let icon = "";
for (const file of files.sort()) {
    const base64 = readFileSync(file).toString("base64");
    if (extname(file) === ".ico")
        icon = base64;
    else
        pictures[basename(file, extname(file))] = base64;
}
writeFileSync(output, `"use strict";\nconst VormexAssets = ${JSON.stringify({ pictures, icon }, null, 1)};\n`);
