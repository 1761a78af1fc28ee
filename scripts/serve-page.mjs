// Serves a folder on localhost (the built web page) and prints its address. Used by `scripts/web
// --serve`, by the browser tests and by the benchmarks. Files are sent gzipped to a browser that
// takes it, with an entity tag, so that the service worker's check of a kept file costs no body.
// Usage: node serve-page.mjs FOLDER [PORT]   (port 0 or none: any free port)
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";

const types = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".png": "image/png", ".bmp": "image/bmp",
    ".ico": "image/x-icon", ".json": "application/json", ".webmanifest": "application/manifest+json",
};

export function servePage(folder, port = 0, host = "127.0.0.1") {
    const root = resolve(folder);
    const server = createServer(async (request, response) => {
        // The request's target is a path: read against a base, "//x" would be taken for a host. A target
        // no URL parser takes, or a malformed escape ("/%E0"), is the client's fault and gets a 400;
        // thrown here it would end the server for everybody.
        let path;
        try {
            path = decodeURIComponent(new URL(`http://localhost${request.url}`).pathname);
        } catch {
            response.writeHead(400, { "Content-Type": "text/plain" }).end("bad request\n");
            return;
        }
        const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
        if (file !== root && !file.startsWith(root + sep)) {
            response.writeHead(403).end();
            return;
        }
        let body;
        try {
            body = await readFile(file);
        } catch {
            response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
            return;
        }
        const type = types[extname(file)] ?? "application/octet-stream";
        // PNG is compressed already.
        const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] ?? "") && type !== "image/png";
        const headers = { "Content-Type": type, "Cache-Control": "no-cache", "Vary": "Accept-Encoding",
            "ETag": `"${createHash("sha1").update(body).digest("base64url")}${gzip ? "-gzip" : ""}"` };
        if (request.headers["if-none-match"] === headers.ETag) {
            response.writeHead(304, headers).end();
            return;
        }
        if (gzip) {
            body = gzipSync(body, { level: 9 });
            headers["Content-Encoding"] = "gzip";
        }
        headers["Content-Length"] = body.length;
        response.writeHead(200, headers);
        response.end(request.method === "HEAD" ? undefined : body);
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
