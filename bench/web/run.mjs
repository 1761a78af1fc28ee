// The web build's figures: the bytes a browser transfers to play, the time to the first frame, and
// the CPU that Chromium spends in play against the painting floor (floor.html), a plain canvas game
// that repaints the same rectangles as often. Run by `bench/web/run [--quick] [PART...]` after
// scripts/web: the parts are size, frames, cpu (with Timer1), canvas, heap and lighthouse, all of
// them unless named. VORMEX_WEB_BEFORE=FOLDER (a page built before a change) also plays that page in
// every CPU round, against the same floor, and gives the game's CPU over its own round by round.
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, readFileSync, readdirSync, statSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "../../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js";
import { servePage } from "../../scripts/serve-page.mjs";
import { heapOverPlay } from "./heap.mjs";
import { lighthouseFigures } from "./lighthouse.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const quick = process.argv.includes("--quick");
const pageFolder = resolve(process.env.VORMEX_WEB_PAGE ?? join(here, "../../build/web/page"));
const playSeconds = quick ? 10 : 30;
const rounds = quick ? 1 : 5;
const loads = quick ? 5 : 15;
const partNames = ["size", "frames", "cpu", "canvas", "heap", "lighthouse"];
const asked = process.argv.slice(2).filter((word) => !word.startsWith("--"));
for (const word of asked)
    if (!partNames.includes(word))
        throw new Error(`no such part: ${word} (the parts: ${partNames.join(", ")})`);
const runs = (part) => !asked.length || asked.includes(part);
const beforeFolder = process.env.VORMEX_WEB_BEFORE ? resolve(process.env.VORMEX_WEB_BEFORE) : null;

// The floor is served beside the page, so that it loads the same pictures.
const served = resolve(join(pageFolder, "../served"));
mkdirSync(join(served, "floor"), { recursive: true });
for (const name of readdirSync(pageFolder))
    copyFileSync(join(pageFolder, name), join(served, name));
for (const name of ["floor.html", "floor.js"])
    copyFileSync(join(here, name), join(served, "floor", name));
copyFileSync(join(pageFolder, "assets.js"), join(served, "floor", "assets.js"));
if (beforeFolder) {
    mkdirSync(join(served, "before"), { recursive: true });
    for (const name of readdirSync(beforeFolder))
        copyFileSync(join(beforeFolder, name), join(served, "before", name));
}

const chromiumPath = process.env.VORMEX_CHROMIUM ?? execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
const flags = ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-default-apps"];
const launch = () => puppeteer.launch({ browser: "chrome", executablePath: chromiumPath, headless: true, args: flags });
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const { server, url } = await servePage(served);

// ----- size: every byte on the wire for a first visit, as the server sends it (headers included):
// the page until its service worker has kept the files, the worker's own requests among them
async function transferred() {
    const sockets = new Set();
    const requests = [];
    const onConnection = (socket) => sockets.add(socket);
    const onRequest = (request, response) => {
        const before = request.socket.bytesWritten;
        response.on("finish", () => requests.push({ url: request.url, status: response.statusCode, bytes: request.socket.bytesWritten - before }));
    };
    server.on("connection", onConnection);
    server.on("request", onRequest);
    const browser = await launch();
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForSelector("section.window:not([hidden])");
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await pause(500);
    await browser.close();
    server.off("connection", onConnection);
    server.off("request", onRequest);
    return { requests, total: [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0) };
}

// ----- time to the first frame: from navigation to the start window on screen, fresh each time
async function firstFrames() {
    const browser = await launch();
    const times = { paint: [], window: [] };
    for (let i = 0; i < loads; ++i) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.goto(url);
        await page.waitForFunction(() => performance.getEntriesByName("vormex-first-window").length > 0
            && performance.getEntriesByName("first-contentful-paint").length > 0);
        const [paint, window] = await page.evaluate(() => [
            performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? NaN,
            performance.getEntriesByName("vormex-first-window")[0].startTime,
        ]);
        times.paint.push(paint);
        times.window.push(window);
        await context.close();
    }
    await browser.close();
    // The first load warms the browser itself up (its caches on disk): not counted.
    return { paint: times.paint.slice(1), window: times.window.slice(1) };
}

// ----- CPU in play: every thread of every Chromium process, over the time of play
function chromiumThreads() {
    const ours = new Set([String(process.pid)]);
    let grew = true;
    const parents = new Map();
    for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
        try {
            const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
            parents.set(pid, stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
        } catch {
            // gone
        }
    }
    while (grew) {
        grew = false;
        for (const [pid, parent] of parents) {
            if (!ours.has(pid) && ours.has(parent)) {
                ours.add(pid);
                grew = true;
            }
        }
    }
    ours.delete(String(process.pid));
    return [...ours];
}

// Each thread's time on a CPU so far, by "pid:tid", with the kind of its process and its name
// ("renderer Compositor", "gpu-process VizCompositorTh"; a process's main thread is "main").
function cpuByThread() {
    const threads = new Map();
    for (const pid of chromiumThreads()) {
        try {
            const kind = readFileSync(`/proc/${pid}/cmdline`, "utf8").match(/--type=([\w-]+)/)?.[1] ?? "browser";
            for (const task of readdirSync(`/proc/${pid}/task`)) {
                const name = task === pid ? "main" : readFileSync(`/proc/${pid}/task/${task}/comm`, "utf8").trim();
                const ns = Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, "utf8").split(" ")[0]);
                threads.set(`${pid}:${task}`, { name: `${kind} ${name}`, ns });
            }
        } catch {
            // a process or thread that ended meanwhile
        }
    }
    return threads;
}

// The time on a CPU from `before` to now, in all and by thread name.
function cpuSince(before) {
    const byName = new Map();
    let total = 0;
    for (const [id, { name, ns }] of cpuByThread()) {
        const spent = ns - (before.get(id)?.ns ?? 0);
        byName.set(name, (byName.get(name) ?? 0) + spent);
        total += spent;
    }
    return { total, byName };
}

// Both players fire all the time and sweep their cannons, one key every 20 ms, and Return now and
// then answers a message box (the floor and the game window ignore it).
const pattern = [..."mn6amn6amn", "Enter", ..."mn4zmn4zmn", "Enter"];

// What a page asks of its canvas, counted in every 2D context: the calls that draw, and the pixels
// that its rectangles fill and its pictures cover inside the clip in force (both pages draw at one
// device pixel to the CSS pixel here); and the areas repainted, which the floor clips to and the
// game cuts its drawing to (countAreas). Beside them, how often the page wakes the browser: the
// animation frames in which it draws (each one a frame for the browser to make and show) and those
// in which it draws nothing, and the timeouts that run. The same count in both pages shows whether
// the floor does the game's drawing, no more and no less (it slows both: not in the CPU rounds).
function countCanvasWork() {
    const work = window.vormexCanvasWork = { areas: 0, fillRect: 0, drawImage: 0, fillText: 0, clip: 0, filled: 0, pictured: 0,
        frames: 0, idleFrames: 0, timeouts: 0 };
    // The frame whose callbacks run (the time the browser gives them), whether one is running now,
    // and whether anything has been drawn in that frame yet.
    let frame = null;
    let inFrame = false;
    let drawn = false;
    const requestFrame = window.requestAnimationFrame;
    window.requestAnimationFrame = function (callback) {
        return requestFrame.call(window, (time) => {
            if (frame !== time) {
                if (frame !== null && !drawn)
                    ++work.idleFrames;
                frame = time;
                drawn = false;
            }
            inFrame = true;
            try {
                return callback(time);
            } finally {
                inFrame = false;
            }
        });
    };
    const draws = () => {
        if (inFrame && !drawn) {
            drawn = true;
            ++work.frames;
        }
    };
    const setTimer = window.setTimeout;
    window.setTimeout = function (handler, delay, ...rest) {
        if (typeof handler !== "function")
            return setTimer.call(window, handler, delay, ...rest);
        return setTimer.call(window, (...args) => {
            ++work.timeouts;
            return handler(...args);
        }, delay, ...rest);
    };
    const proto = CanvasRenderingContext2D.prototype;
    const clips = new WeakMap();
    const lastRect = new WeakMap();
    const stack = (c) => clips.get(c) ?? clips.set(c, [[-Infinity, -Infinity, Infinity, Infinity]]).get(c);
    const cut = (box, left, top, width, height) =>
        [Math.max(box[0], left), Math.max(box[1], top), Math.min(box[2], left + width), Math.min(box[3], top + height)];
    const area = (box) => Math.max(0, box[2] - box[0]) * Math.max(0, box[3] - box[1]);
    const wrap = (name, count) => {
        const original = proto[name];
        proto[name] = function (...args) {
            count(this, ...args);
            return original.apply(this, args);
        };
    };
    wrap("save", (c) => stack(c).push(stack(c).at(-1)));
    wrap("restore", (c) => stack(c).length > 1 && stack(c).pop());
    wrap("rect", (c, ...box) => lastRect.set(c, box));
    wrap("clip", (c) => {
        ++work.clip;
        if (typeof VormexPage === "undefined")
            ++work.areas;
        const clipped = stack(c);
        clipped[clipped.length - 1] = cut(clipped.at(-1), ...lastRect.get(c));
    });
    wrap("fillRect", (c, left, top, width, height) => {
        draws();
        ++work.fillRect;
        work.filled += area(cut(stack(c).at(-1), left, top, width, height));
    });
    wrap("drawImage", (c, picture, ...at) => {
        draws();
        ++work.drawImage;
        const [left, top, width, height] = at.length >= 8 ? at.slice(4) : at.length === 4 ? at : [...at, picture.width, picture.height];
        work.pictured += area(cut(stack(c).at(-1), left, top, width, height));
    });
    wrap("fillText", () => {
        draws();
        ++work.fillText;
    });
}

// `which`: "game", "floor", or "before" (the game as built before a change).
async function playFor(which, { countCanvas = false } = {}) {
    const game = which !== "floor";
    const pageUrl = which === "before" ? url + "before/" : url;
    const browser = await launch();
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 800 });
    const cdp = await page.createCDPSession();
    await cdp.send("Performance.enable");
    if (countCanvas)
        await page.evaluateOnNewDocument(countCanvasWork);
    const start = async () => {
        if (which === "floor") {
            await page.goto(url + "floor/floor.html");
            await page.waitForSelector("#floor");
            await page.focus("#floor");
            return;
        }
        await page.goto(pageUrl);
        await page.waitForSelector("section.dialog input[type=radio]");
        await (await page.$$("section.dialog input[type=radio]"))[1].click();
        const ok = await page.evaluateHandle(() => [...document.querySelectorAll("section.dialog button.command")].find((b) => b.textContent === "OK"));
        await ok.click();
        await page.waitForSelector("section.playfield canvas");
        await page.focus("section.playfield canvas");
    };
    // The game's ticks, as they run. The program arms a tick's next timeout as the tick runs, and
    // runs the ticks that fall due together in one call, which the page makes for one of their
    // timers only: so each tick is seen by its timer's arming inside a call for a tick. The timer
    // that ticks most often is Timer1.
    const recordTicks = () => page.evaluate(() => {
        const ccall = Module.ccall;
        const armTimer = VormexPage.armTimer;
        window.vormexTicks = new Map();
        let inTick = false;
        VormexPage.armTimer = (timer, delay) => {
            if (inTick) {
                const times = window.vormexTicks.get(timer) ?? [];
                times.push(performance.now());
                window.vormexTicks.set(timer, times);
            }
            return armTimer(timer, delay);
        };
        // When message boxes were open: the ticks are held then, and those periods do not count.
        window.vormexBoxes = [];
        const messageBox = VormexPage.messageBox;
        VormexPage.messageBox = (text) => {
            const box = { open: performance.now(), close: Infinity };
            window.vormexBoxes.push(box);
            return messageBox(text).then(() => { box.close = performance.now(); });
        };
        // (A call that a message box suspends returns at once: what runs after the box is not
        // counted, nor are periods across a box.)
        Module.ccall = function (name, returns, types, args, options) {
            if (name !== "vormex_web_tick")
                return ccall.call(this, name, returns, types, args, options);
            inTick = true;
            try {
                return ccall.call(this, name, returns, types, args, options);
            } finally {
                inTick = false;
            }
        };
    });
    const periodsOfPlay = () => page.evaluate(() => {
        if (window.vormexFloorTicks) {
            const times = window.vormexFloorTicks.filter((t) => t > window.vormexFloorTicks[0] + 1000);
            return times.slice(1).map((t, i) => t - times[i]);
        }
        const busiest = [...window.vormexTicks.values()].sort((a, b) => b.length - a.length)[0] ?? [];
        // The first second is not counted, as for the CPU.
        const times = busiest.filter((t) => t > busiest[0] + 1000);
        const acrossBox = (from, to) => window.vormexBoxes.some((box) => box.open < to && box.close > from);
        return times.slice(1).map((t, i) => [times[i], t]).filter(([from, to]) => !acrossBox(from, to)).map(([from, to]) => to - from);
    });
    // Whether the game is over: lost (the defeat window shows) or ended. The floor never is.
    const over = () => page.evaluate(() => !document.getElementById("game-over")?.hidden
        || [...document.querySelectorAll("section.window:not([hidden]) .caption")].some((caption) => caption.textContent === "Form3"));
    const taskDuration = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
    const canvasWork = () => countCanvas ? page.evaluate(() => ({ ...window.vormexCanvasWork })) : null;

    // What is measured is play only: from a second after a game has started to its end. A game
    // that is lost or ends is followed by another, as a player would, and the time between them
    // (the page loading again) is not counted.
    const total = { seconds: 0, cpu: 0, threads: new Map(), task: 0, periods: [], work: countCanvas ? {} : null };
    let segment = null;
    // The game's areas, as its program hands them to the page (it clips only its texts).
    const countAreas = () => page.evaluate(() => {
        const beginArea = VormexPage.beginArea;
        VormexPage.beginArea = function (...area) {
            ++window.vormexCanvasWork.areas;
            return beginArea.apply(this, area);
        };
    });
    const beginPlay = async () => {
        await start();
        if (game)
            await recordTicks();
        if (game && countCanvas)
            await countAreas();
        await pause(1000);
        segment = { task: await taskDuration(), cpu: cpuByThread(), work: await canvasWork(), began: performance.now() };
    };
    const endPlay = async () => {
        total.seconds += (performance.now() - segment.began) / 1000;
        const { total: spent, byName } = cpuSince(segment.cpu);
        total.cpu += spent / 1e9;
        for (const [name, ns] of byName)
            total.threads.set(name, (total.threads.get(name) ?? 0) + ns / 1e9);
        total.task += await taskDuration() - segment.task;
        total.periods.push(...await periodsOfPlay());
        if (countCanvas) {
            const work = await canvasWork();
            for (const name of Object.keys(work))
                total.work[name] = (total.work[name] ?? 0) + work[name] - segment.work[name];
        }
    };
    await beginPlay();
    let restarts = 0;
    for (let key = 0; total.seconds + (performance.now() - segment.began) / 1000 < playSeconds; ++key) {
        const wait = segment.began + key * 20 - performance.now();
        if (wait > 0)
            await new Promise((done) => setTimeout(done, wait));
        await page.keyboard.press(pattern[key % pattern.length]);
        if (key % 50 === 49 && await over()) {
            await endPlay();
            ++restarts;
            await beginPlay();
            key = -1;
        }
    }
    await endPlay();
    if (total.work)
        for (const name of Object.keys(total.work))
            total.work[name] /= total.seconds;
    await browser.close();
    const threads = new Map([...total.threads].map(([name, seconds]) => [name, seconds / total.seconds]));
    return { cpu: total.cpu / total.seconds, threads, task: total.task / total.seconds, restarts, periods: total.periods, work: total.work };
}

const loadAverage = () => `Load average: ${readFileSync("/proc/loadavg", "utf8").trim()}`;

if (runs("size")) {
    const { requests, total } = await transferred();
    const plain = readdirSync(pageFolder).reduce((sum, name) => sum + statSync(join(pageFolder, name)).size, 0);
    console.log("Transferred for a first visit (scripts/serve-page.mjs: gzip but for PNG), headers included:");
    for (const request of requests)
        console.log(`  ${String(request.bytes).padStart(8)}  ${request.status} ${request.url}`);
    console.log(`  ${String(total).padStart(8)}  in all: ${(total / 1000).toFixed(1)} kB (target: under 300 kB); ` +
        `the folder as it is: ${(plain / 1000).toFixed(1)} kB`);
}

if (runs("frames")) {
    const frames = await firstFrames();
    console.log(`First frame, ${frames.window.length} fresh loads: first contentful paint median ${median(frames.paint).toFixed(0)} ms ` +
        `(${Math.min(...frames.paint).toFixed(0)}-${Math.max(...frames.paint).toFixed(0)}), start window on screen median ` +
        `${median(frames.window).toFixed(0)} ms (${Math.min(...frames.window).toFixed(0)}-${Math.max(...frames.window).toFixed(0)}) (target: under 300 ms)`);
}

const span = (values) => `${median(values).toFixed(2)} (${Math.min(...values).toFixed(2)}-${Math.max(...values).toFixed(2)})`;
const p99 = (values) => [...values].sort((a, b) => a - b)[Math.floor(0.99 * (values.length - 1))]?.toFixed(2);
const timerFigures = (values) => `${values.length} periods: median ${median(values)?.toFixed(2)} ms, 99th percentile ${p99(values)} ms`;

if (runs("cpu")) {
    const played = beforeFolder ? ["game", "before", "floor"] : ["game", "floor"];
    const ratios = { cpu: [], task: [], beforeCpu: [], beforeTask: [] };
    const periods = { game: [], before: [], floor: [] };
    const threadRounds = { game: [], before: [], floor: [] };
    for (let round = 0; round < rounds; ++round) {
        // Another order in every round: the list turned by one.
        const order = played.map((_, i) => played[(i + round) % played.length]);
        const result = {};
        for (const which of order)
            result[which] = await playFor(which);
        for (const which of played) {
            periods[which].push(...result[which].periods);
            threadRounds[which].push(result[which].threads);
        }
        ratios.cpu.push(result.game.cpu / result.floor.cpu);
        ratios.task.push(result.game.task / result.floor.task);
        if (beforeFolder) {
            ratios.beforeCpu.push(result.before.cpu / result.floor.cpu);
            ratios.beforeTask.push(result.before.task / result.floor.task);
        }
        const shares = played.map((which) => `${which} ${(100 * result[which].cpu).toFixed(1)} % (main thread ${(100 * result[which].task).toFixed(1)} %)`);
        console.log(`Round ${round + 1} (${playSeconds} s each, ${order.join(" then ")}): Chromium's CPU ${shares.join(", ")}; ` +
            `games lost or ended and played again ${played.filter((which) => which !== "floor").map((which) => result[which].restarts).join(", ")}; ${loadAverage()}`);
    }
    console.log(`CPU in play, game over painting floor: all of Chromium ${span(ratios.cpu)}, the page's main thread ${span(ratios.task)} (target: at most 0.90)`);
    // Where the time goes: each thread's median over the rounds, in ms a second, the busiest first.
    const perSecond = (which, name) => 1000 * median(threadRounds[which].map((threads) => threads.get(name) ?? 0));
    const names = [...new Set(played.flatMap((which) => threadRounds[which].flatMap((threads) => [...threads.keys()])))];
    names.sort((a, b) => perSecond("floor", b) - perSecond("floor", a));
    console.log(`  by thread, ms on a CPU a second of play (median of the rounds), ${played.join(" / ")}:`);
    for (const name of names.filter((name) => played.some((which) => perSecond(which, name) >= 2)))
        console.log(`    ${name.padEnd(34)} ${played.map((which) => perSecond(which, name).toFixed(1).padStart(6)).join(" / ")}`);
    if (beforeFolder) {
        console.log(`  the page from before (${beforeFolder}) over the same floor: all of Chromium ${span(ratios.beforeCpu)}, ` +
            `the page's main thread ${span(ratios.beforeTask)}`);
        console.log(`  game over before, round by round: all of Chromium ${span(ratios.cpu.map((r, i) => r / ratios.beforeCpu[i]))}, ` +
            `the page's main thread ${span(ratios.task.map((r, i) => r / ratios.beforeTask[i]))}`);
    }
    if (periods.game.length) {
        console.log(`Timer1 in play, ${timerFigures(periods.game)} (targets: within 0.5 ms of 20, under 25); ` +
            `the floor's 20 ms timer in the same rounds, ${timerFigures(periods.floor)}`);
        if (periods.before.length)
            console.log(`  the page from before, ${timerFigures(periods.before)}`);
    }
    console.log(loadAverage());
}

if (runs("canvas")) {
    // The drawing that each page asks of its canvas in the same play, a second's worth.
    const work = { game: (await playFor("game", { countCanvas: true })).work, floor: (await playFor("floor", { countCanvas: true })).work };
    {
        console.log(`Canvas work a second, game / floor (${playSeconds} s each, counted apart from the CPU rounds):`);
        for (const name of Object.keys(work.floor))
            console.log(`  ${name.padEnd(10)} ${work.game[name].toFixed(0).padStart(9)} / ${work.floor[name].toFixed(0).padStart(9)}` +
                (work.floor[name] ? `  (${(work.game[name] / work.floor[name]).toFixed(2)})` : ""));
    }
}

if (runs("heap")) {
    const heap = await heapOverPlay(launch, url, { playSeconds: quick ? 90 : 600, idleSeconds: quick ? 30 : 120, every: quick ? 10 : 30, pattern });
    const kB = (bytes) => (bytes / 1000).toFixed(1);
    console.log(`JS heap after GC, ${heap.games} games in ${heap.played.at(-1)[0].toFixed(0)} s of play: ${kB(heap.played[0][1])} kB at the start, ` +
        `${kB(heap.played.at(-1)[1])} kB at the end; slope after the first minute ${heap.slopes.played.toFixed(1)} B/s; ` +
        `idle on the defeat window ${heap.slopes.idle.toFixed(1)} B/s, typed at there ${heap.slopes.typed.toFixed(1)} B/s (target: flat)`);
    console.log(`  samples in play (s:bytes): ${heap.played.map(([at, bytes]) => `${at.toFixed(0)}:${bytes}`).join(" ")}`);
    console.log(loadAverage());
}
server.close();

if (runs("lighthouse")) {
    // (targets: 100 in every category from scripts/web --serve, mobile and desktop; performance 95 or
    // more from a plain static server)
    for (const line of await lighthouseFigures(pageFolder))
        console.log(line);
    console.log(loadAverage());
}
