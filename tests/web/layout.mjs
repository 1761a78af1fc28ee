// The layout that every backend's end-to-end tests check, read from the desktop tests' own table
// (tests/e2e/layout.sh), so that the page is held to the same pixels as the desktop.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const table = readFileSync(join(dirname(fileURLToPath(import.meta.url)), "../e2e/layout.sh"), "utf8");
export const layout = {};
for (const [, name, quoted, plain] of table.matchAll(/\b([A-Z][A-Z0-9_]*)=(?:"([^"]*)"|(\S+))/g))
    layout[name] = quoted ?? (/COLOUR$|^BLACK$/.test(name) || !/^\d+$/.test(plain) ? plain : Number(plain));
