// Playing the page as a player does: windows found by their caption, controls clicked, keys
// typed, the game window's canvas read pixel by pixel. Time is the page's own clock, which moves
// only when a test moves it on (clock.mjs): a test sees the page exactly between ticks.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { installStillClock, runFor } from "./clock.mjs";

export const shots = join(dirname(fileURLToPath(import.meta.url)), "../../build/web/shots");
export { runFor };

export const desktopView = { width: 1100, height: 800, deviceScaleFactor: 1 };

// Sets the page's viewport. puppeteer-core asks for a screen orientation with every viewport,
// which Firefox ESR 140 (Debian 12's first) does not know: the viewport is set all the same, and
// the page then has it.
export async function setView(page, view) {
    try {
        await page.setViewport(view);
    } catch (error) {
        if (!/setScreenOrientationOverride/.test(error.message))
            throw error;
    }
    // (A phone's page widens its layout to the content: its width is not the viewport's.)
    await waitUntil(page, ({ width, deviceScaleFactor, isMobile }) => (isMobile || innerWidth === width) && devicePixelRatio === deviceScaleFactor,
        { isMobile: false, ...view });
}

// A new page at the start window, in a view of the given size; the page's clock stands still
// until the test moves it on.
export async function openGame(session, view = {}, beforePage = null) {
    const page = await session.browser.newPage();
    await setView(page, { ...desktopView, ...view });
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    page.on("console", (message) => { if (message.type() === "error") problems.push(message.text()); });
    await installStillClock(page);
    // A script of the test's own, run in the page before any of the page's.
    if (beforePage)
        await page.evaluateOnNewDocument(beforePage);
    await page.goto(session.url);
    await waitForWindow(page, "Nombre de joueurs");
    return { page, problems };
}

// Runs in the page: the shown window whose title bar says `caption`, or its control that matches
// `selector` and `which`: a text (the control's whole text), an index among the matches, or
// nothing (the first).
function findIn(caption, selector, which) {
    const window = [...document.querySelectorAll("section.window:not([hidden])")]
        .find((element) => element.querySelector(".caption")?.textContent === caption);
    if (!window || !selector)
        return window ?? null;
    const matches = [...window.querySelectorAll(selector)];
    if (typeof which === "number")
        return matches[which] ?? null;
    return matches.find((element) => which == null || element.textContent === which) ?? null;
}

// Waits (in real time: the page's clock does not move) until `predicate` holds in the page.
export async function waitUntil(page, predicate, ...args) {
    const deadline = Date.now() + 10000;
    for (;;) {
        if (await page.evaluate(predicate, ...args))
            return;
        if (Date.now() > deadline)
            throw new Error(`timed out waiting for ${predicate.toString().slice(0, 120)}`);
        await new Promise((resolve) => setTimeout(resolve, 25));
    }
}

export async function hasWindow(page, caption) {
    return page.evaluate((find, caption) => new Function(`return ${find}`)()(caption) !== null, findIn.toString(), caption);
}

export async function waitForWindow(page, caption) {
    await waitUntil(page, (find, caption) => new Function(`return ${find}`)()(caption) !== null, findIn.toString(), caption);
}

// Evaluates `query(element, ...args)` in the page on a window or one of its controls; throws when
// there is no such element.
export async function inWindow(page, [caption, selector, which], query = (element) => element.getBoundingClientRect().toJSON(), ...args) {
    return page.evaluate((find, target, query, ...args) => {
        const element = new Function(`return ${find}`)()(...target);
        if (!element)
            throw new Error(`no ${target.filter((part) => part != null).join(" / ")} on the page`);
        return new Function(`return ${query}`)()(element, ...args);
    }, findIn.toString(), [caption, selector, which], query.toString(), ...args);
}

// Where an element is on the page, in CSS pixels of the viewport.
export async function boxOf(page, target) { return inWindow(page, target); }

const centre = (box) => [box.x + box.width / 2, box.y + box.height / 2];

// Clicks with the mouse in the middle of a window's control, as a player does.
export async function click(page, target) {
    await page.mouse.click(...centre(await boxOf(page, target)));
}

// Taps a window's control with a finger.
export async function tap(page, target) {
    await page.touchscreen.tap(...centre(await boxOf(page, target)));
}

export async function isFocused(page, target) { return inWindow(page, target, (element) => element === document.activeElement); }

// The open message box: its title and text, or null.
export async function messageBox(page) {
    return page.evaluate(() => {
        const box = document.querySelector("dialog.message-box[open]");
        return box && { title: box.querySelector(".caption").textContent, text: box.querySelector(".message").textContent,
            okFocused: box.querySelector("button.ok") === document.activeElement, ...box.getBoundingClientRect().toJSON() };
    });
}

// Where the open message box's OK is, as a viewport point.
export async function okOfBox(page) {
    return page.evaluate(() => {
        const r = document.querySelector("dialog.message-box[open] button.ok").getBoundingClientRect();
        return [r.x + r.width / 2, r.y + r.height / 2];
    });
}

export async function answerBox(page) { await page.mouse.click(...await okOfBox(page)); }

// Moves the page's clock on by `ms`, in steps, answering every message box on the way (or
// stopping at the first one, with `answer: false`); returns the texts of the boxes answered.
// Stops early once `until()` holds.
export async function play(page, ms, { step = 100, until = null, answer = true } = {}) {
    const answered = [];
    for (let elapsed = 0; elapsed < ms; elapsed += step) {
        await runFor(page, step);
        const box = await messageBox(page);
        if (box) {
            if (!answer)
                break;
            answered.push(box.text);
            await answerBox(page);
        }
        if (until && await until())
            break;
    }
    return answered;
}

// Lets the page paint its next frame: a frame of the page's clock (a tick of 20 ms may run too).
export async function frame(page) { await runFor(page, 17); }

export const startTitle = "Nombre de joueurs";
export const gameTitle = "Vormex invaders niveau 1";

// Starts a one-player game from the start window, as the player does: OK.
export async function startOnePlayer(page) {
    await click(page, [startTitle, "button.command", "OK"]);
    await waitForWindow(page, gameTitle);
    await frame(page);
}

// Plays a one-player game from the start window until it is lost, answering every box; returns
// the boxes' texts.
export async function loseAGame(page) {
    await startOnePlayer(page);
    return play(page, 600000, { step: 1000, until: () => hasWindow(page, "Form3") });
}

// The canvas's texts, in the window's order: "Score Joueur 1", "Score Joueur 2", then the scores.
export async function canvasTexts(page) {
    return page.evaluate(() => [...document.querySelectorAll("section.playfield canvas p")].map((p) => p.textContent));
}

// The colour of one logical pixel of the game window's canvas (its top-left device pixel), "rrggbb".
export async function pixel(page, x, y) {
    return page.evaluate((x, y) => {
        const canvas = document.querySelector("section.playfield canvas");
        const ratio = canvas.width / parseFloat(canvas.style.width);
        const [r, g, b] = canvas.getContext("2d").getImageData(Math.round(x * ratio), Math.round(y * ratio), 1, 1).data;
        return ((r << 16) | (g << 8) | b).toString(16).padStart(6, "0");
    }, x, y);
}

// Every device pixel of a logical rectangle of the canvas, as "rrggbb" strings, row by row.
export async function pixels(page, { left, top, width, height }) {
    return page.evaluate((left, top, width, height) => {
        const canvas = document.querySelector("section.playfield canvas");
        const ratio = canvas.width / parseFloat(canvas.style.width);
        const image = canvas.getContext("2d").getImageData(Math.round(left * ratio), Math.round(top * ratio),
            Math.round(width * ratio), Math.round(height * ratio));
        const rows = [];
        for (let y = 0; y < image.height; ++y) {
            const row = [];
            for (let x = 0; x < image.width; ++x) {
                const i = 4 * (y * image.width + x);
                row.push(((image.data[i] << 16) | (image.data[i + 1] << 8) | image.data[i + 2]).toString(16).padStart(6, "0"));
            }
            rows.push(row);
        }
        return { ratio, rows };
    }, left, top, width, height);
}

// The white sprites on the canvas below the score labels: each group of white pixels that lie
// within a few pixels of each other is one sprite (an invader, or the bonus ship); lines one pixel
// wide (the shots) are not counted. Returns their bounding boxes in logical pixels.
export async function sprites(page) {
    return page.evaluate(() => {
        const canvas = document.querySelector("section.playfield canvas");
        const ratio = canvas.width / parseFloat(canvas.style.width);
        const width = Math.floor(canvas.width / ratio);
        const height = Math.floor(canvas.height / ratio);
        const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        const white = (x, y) => {
            const i = 4 * (Math.round(y * ratio) * canvas.width + Math.round(x * ratio));
            return data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 255;
        };
        const top = 34;
        const seen = new Uint8Array(width * height);
        const found = [];
        for (let y = top; y < height; ++y) {
            for (let x = 0; x < width; ++x) {
                if (seen[y * width + x] || !white(x, y))
                    continue;
                const box = { left: x, top: y, right: x, bottom: y };
                const stack = [[x, y]];
                seen[y * width + x] = 1;
                while (stack.length) {
                    const [px, py] = stack.pop();
                    Object.assign(box, { left: Math.min(box.left, px), right: Math.max(box.right, px),
                        top: Math.min(box.top, py), bottom: Math.max(box.bottom, py) });
                    for (let dy = -3; dy <= 3; ++dy) {
                        for (let dx = -3; dx <= 3; ++dx) {
                            const nx = px + dx, ny = py + dy;
                            if (nx < 0 || ny < top || nx >= width || ny >= height || seen[ny * width + nx] || !white(nx, ny))
                                continue;
                            seen[ny * width + nx] = 1;
                            stack.push([nx, ny]);
                        }
                    }
                }
                if (box.right - box.left >= 2)
                    found.push(box);
            }
        }
        return found;
    });
}

// Keeps a screenshot of the page in build/web/shots, named after the browser.
export async function keepShot(session, page, name) {
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, `${session.name}-${name}.png`) });
}

export function noProblems(problems) { assert.deepEqual(problems, [], "the page reported errors"); }

// The colours outside `allowed` (a list of "rrggbb") among the device pixels of a rectangle, as
// "#rrggbb at (x, y)", at most five: of the game window's canvas (a rectangle of its CSS pixels),
// or of the screen (a rectangle of the viewport in CSS pixels, read from a screenshot, so that it
// is what the player sees). Worked out in the page: the pixels never cross to the test.
export async function strayColours(page, { canvas = null, screen = null }, allowed) {
    const png = screen && await page.screenshot({ clip: screen, encoding: "base64" });
    return page.evaluate(async (canvasRect, png, allowed) => {
        let image;
        if (png) {
            const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
            const picture = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
            const copy = new OffscreenCanvas(picture.width, picture.height).getContext("2d");
            copy.drawImage(picture, 0, 0);
            image = copy.getImageData(0, 0, picture.width, picture.height);
        } else {
            const canvas = document.querySelector("section.playfield canvas");
            const ratio = canvas.width / parseFloat(canvas.style.width);
            const { left, top, width, height } = canvasRect;
            image = canvas.getContext("2d").getImageData(Math.round(left * ratio), Math.round(top * ratio),
                Math.round(width * ratio), Math.round(height * ratio));
        }
        const known = new Set(allowed.map((colour) => parseInt(colour, 16)));
        const stray = new Map();
        for (let i = 0; i < image.data.length && stray.size < 5; i += 4) {
            const colour = (image.data[i] << 16) | (image.data[i + 1] << 8) | image.data[i + 2];
            if (!known.has(colour) && !stray.has(colour))
                stray.set(colour, `(${(i / 4) % image.width}, ${Math.floor(i / 4 / image.width)})`);
        }
        return [...stray].map(([colour, at]) => `#${colour.toString(16).padStart(6, "0")} at ${at}`);
    }, canvas, png, allowed);
}

// What the browser shows of a rectangle of the viewport (CSS pixels), device pixel by device
// pixel, read from a screenshot: { width, height, at(x, y) -> "rrggbb" }. For small rectangles.
export async function onScreen(page, clip) {
    const png = await page.screenshot({ clip, encoding: "base64" });
    const { width, height, data } = await page.evaluate(async (png) => {
        const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
        const picture = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
        const copy = new OffscreenCanvas(picture.width, picture.height).getContext("2d");
        copy.drawImage(picture, 0, 0);
        return { width: picture.width, height: picture.height, data: [...copy.getImageData(0, 0, picture.width, picture.height).data] };
    }, png);
    return {
        width,
        height,
        at(x, y) {
            const i = 4 * (y * width + x);
            return ((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]).toString(16).padStart(6, "0");
        },
    };
}
