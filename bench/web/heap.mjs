// The page's JavaScript heap over a long play: the used size after a full garbage collection
// (DevTools HeapProfiler.collectGarbage, then Runtime.getHeapUsage), sampled every `every` seconds
// while both players type as in the CPU rounds (a game that ends is followed by another), then
// while the page stands idle on the defeat window. The figure is the slope of a least-squares line
// through the samples after the first minute (the scripts' compiled code settles in it), in bytes a
// second. Run by bench/web/run.mjs.
const slope = (samples) => {
    const n = samples.length;
    const mx = samples.reduce((s, [x]) => s + x, 0) / n, my = samples.reduce((s, [, y]) => s + y, 0) / n;
    const sxy = samples.reduce((s, [x, y]) => s + (x - mx) * (y - my), 0), sxx = samples.reduce((s, [x]) => s + (x - mx) ** 2, 0);
    return sxx ? sxy / sxx : NaN;
};

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// The page's state as the run needs it: which window is on top, whether a box is open.
const state = (page) => page.evaluate(() => ({
    defeat: [...document.querySelectorAll("section.window:not([hidden]) .caption")].some((c) => c.textContent === "Form3"),
    box: document.querySelector("dialog.message-box[open]") !== null,
    over: !document.getElementById("game-over").hidden,
    start: document.querySelector("section.dialog input[type=radio]") !== null,
}));

async function clickButton(page, scope, text) {
    const button = await page.evaluateHandle((scope, text) =>
        [...document.querySelectorAll(`${scope} button`)].find((b) => b.textContent === text), scope, text);
    await button.asElement().click();
}

// Samples the heap every `every` seconds for `seconds`, typing the pattern meanwhile if asked;
// `onKey` runs now and then and may start another game.
async function sampleFor(page, used, { seconds, every, pattern, onKey }) {
    const began = Date.now();
    const samples = [];
    for (let key = 0, next = 0; Date.now() - began < seconds * 1000;) {
        const at = (Date.now() - began) / 1000;
        if (at >= next) {
            samples.push([at, await used()]);
            next += every;
        }
        if (pattern)
            await page.keyboard.press(pattern[key++ % pattern.length]);
        await pause(20);
        if (onKey && key % 25 === 0)
            await onKey();
    }
    samples.push([(Date.now() - began) / 1000, await used()]);
    return samples;
}

export async function heapOverPlay(launch, url, { playSeconds, idleSeconds, every, pattern }) {
    const browser = await launch();
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 800 });
    const cdp = await page.createCDPSession();
    const used = async () => {
        await cdp.send("HeapProfiler.collectGarbage");
        return (await cdp.send("Runtime.getHeapUsage")).usedSize;
    };
    const start = async () => {
        await page.waitForSelector("section.dialog input[type=radio]");
        await (await page.$$("section.dialog input[type=radio]"))[1].click();
        await clickButton(page, "section.dialog", "OK");
        await page.waitForSelector("section.playfield canvas");
        await page.focus("section.playfield canvas");
    };
    await page.goto(url);
    await start();
    // A run is one game: after a defeat the player quits, and "Rejouer" loads the page again (in
    // the same renderer, whose heap is measured) for the next game.
    let games = 1;
    const playOn = async () => {
        let now = await state(page);
        if (!now.defeat)
            return;
        for (; now.box; now = await state(page))
            await clickButton(page, "dialog.message-box[open]", "OK");
        await clickButton(page, "section.window:not([hidden])", "Quitter");
        await page.waitForSelector("#game-over:not([hidden]) button");
        await Promise.all([page.waitForNavigation(), page.click("#game-over button")]);
        await start();
        ++games;
    };
    const played = await sampleFor(page, used, { seconds: playSeconds, every, pattern, onKey: playOn });
    // Then the defeat window, left alone, and typed at.
    for (let now = await state(page); !now.defeat; now = await state(page)) {
        if (now.start)
            await start();
        await page.keyboard.press(now.box ? "Enter" : "m");
        await pause(20);
    }
    for (let now = await state(page); now.box; now = await state(page))
        await clickButton(page, "dialog.message-box[open]", "OK");
    const idle = await sampleFor(page, used, { seconds: idleSeconds, every });
    const typed = await sampleFor(page, used, { seconds: idleSeconds, every, pattern });
    await browser.close();
    const settled = (samples) => samples.filter(([at]) => at >= 60);
    return { played, idle, typed, games, slopes: { played: slope(settled(played)), idle: slope(idle), typed: slope(typed) } };
}
