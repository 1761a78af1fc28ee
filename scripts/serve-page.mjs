// Serves a folder on localhost (the built web page) and prints its address. Used by `scripts/web
// --serve`, by the browser tests and by the benchmarks.
// Usage: node serve-page.mjs FOLDER [PORT]   (port 0 or none: any free port)
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const types = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".png": "image/png", ".bmp": "image/bmp",
    ".ico": "image/x-icon", ".json": "application/json", ".webmanifest": "application/manifest+json",
};

export function servePage(folder, port = 0, host = "127.0.0.1") {
    const root = resolve(folder);
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
        if (file !== root && !file.startsWith(root + sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream",
                "Content-Length": body.length, "Cache-Control": "no-cache" });
            response.end(request.method === "HEAD" ? undefined : body);
        } catch {
            response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        }
    });
    return new Promise((done, failed) => {
        server.once("error", failed);
        server.listen(port, host, () => done({ server, url: `http://${host}:${server.address().port}/` }));
    });
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const [folder, port] = process.argv.slice(2);
    const { url } = await servePage(folder ?? ".", Number(port ?? 0));
    console.log(`Vormex invaders is served at ${url} (Ctrl+C stops it)`);
}
