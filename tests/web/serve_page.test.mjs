// The page's server (scripts/serve-page.mjs) over raw requests, no browser: a request it cannot read
// is answered, and the server goes on serving, instead of ending on a thrown error; and no request
// reaches a file outside the served folder.
import assert from "node:assert/strict";
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { servePage } from "../../scripts/serve-page.mjs";

// The target is sent as written: fetch() would normalise "//" and refuse "/%E0" before sending it.
function get(url, target) {
    const { hostname, port } = new URL(url);
    return new Promise((done, failed) => {
        const sent = request({ hostname, port, path: target, method: "GET" }, (response) => {
            let body = "";
            response.setEncoding("utf8");
            response.on("data", (chunk) => { body += chunk; });
            response.on("end", () => done({ status: response.statusCode, body }));
        });
        // A server that threw on the request never answers it.
        sent.setTimeout(5000, () => sent.destroy(new Error(`no answer to ${target}`)));
        sent.on("error", failed);
        sent.end();
    });
}

let top;
let server;
let url;

before(async () => {
    // top/secret.txt beside the served folder top/page
    top = mkdtempSync(join(tmpdir(), "serve-page-"));
    mkdirSync(join(top, "page", "sub"), { recursive: true });
    writeFileSync(join(top, "page", "index.html"), "the index");
    writeFileSync(join(top, "page", "sub", "a.txt"), "file a");
    writeFileSync(join(top, "secret.txt"), "secret");
    ({ server, url } = await servePage(join(top, "page")));
});

after(() => {
    server.close();
    rmSync(top, { recursive: true, force: true });
});

test("every request is answered, and the server still serves after each", async () => {
    const cases = [
        // [target, status, body or null]
        ["/", 200, "the index"],
        ["/sub/a.txt", 200, "file a"],
        ["/sub/%61.txt", 200, "file a"],
        ["//", 200, "the index"],
        ["//sub/a.txt", 200, "file a"],
        ["/%E0", 400, null],
        ["/sub/%zz", 400, null],
        ["/missing.txt", 404, null],
        ["/../secret.txt", 404, null],
        ["/%2e%2e/secret.txt", 404, null],
        ["/sub/..%2f..%2fsecret.txt", 403, null],
    ];
    for (const [target, status, body] of cases) {
        const answer = await get(url, target);
        assert.equal(answer.status, status, `status of ${target}`);
        if (body !== null)
            assert.equal(answer.body, body, `body of ${target}`);
        assert.notEqual(answer.body, "secret", `${target} must not reach a file outside the folder`);
        const next = await get(url, "/");
        assert.equal(next.status, 200, `the server still serves after ${target}`);
    }
});
