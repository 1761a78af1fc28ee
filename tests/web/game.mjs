// Playing the page as a player does: windows found by their caption, controls clicked, keys
// typed, the game window's canvas read pixel by pixel. Time is the page's own clock, which moves
// only when a test moves it on (playwright's clock): a test sees the page exactly between ticks.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

export const shots = join(dirname(fileURLToPath(import.meta.url)), "../../build/web/shots");

// A new page at the start window. The page's clock stands still until the test moves it on.
export async function openGame(session, { deviceScaleFactor = 1 } = {}) {
    const page = await session.browser.newPage({ viewport: { width: 1100, height: 800 }, deviceScaleFactor });
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    page.on("console", (message) => { if (message.type() === "error") problems.push(message.text()); });
    await page.clock.install({ time: 0 });
    await page.clock.pauseAt(1000);
    await page.goto(session.url);
    await windowWith(page, "Nombre de joueurs").waitFor();
    return { page, problems };
}

// The window on the page whose title bar shows `caption`.
export function windowWith(page, caption) {
    return page.locator("section.window:not([hidden])").filter({ has: page.locator(".caption", { hasText: new RegExp(`^${caption}$`) }) });
}

export function messageBox(page) { return page.locator("dialog.message-box[open]"); }

// Moves the page's clock on by `ms`, in steps, answering every message box on the way (or
// stopping at the first one, with `answer: false`); returns the texts of the boxes answered.
// Stops early once `until()` holds.
export async function play(page, ms, { step = 100, until = null, answer = true } = {}) {
    const answered = [];
    for (let elapsed = 0; elapsed < ms; elapsed += step) {
        await page.clock.runFor(step);
        const box = messageBox(page);
        if (await box.count()) {
            if (!answer)
                break;
            answered.push(await box.locator(".message").innerText());
            await box.locator("button.ok").click();
        }
        if (until && await until())
            break;
    }
    return answered;
}

// Lets the page paint its next frame: a frame of the page's clock (a tick of 20 ms may run too).
export async function frame(page) { await page.clock.runFor(17); }

// Starts a one-player game from the start window, as the player does: OK.
export async function startOnePlayer(page) {
    await windowWith(page, "Nombre de joueurs").locator("button.command", { hasText: "OK" }).click();
    const game = windowWith(page, "Vormex invaders niveau 1");
    await game.waitFor();
    await frame(page);
    return game;
}

// The colour of one logical pixel of the game window's canvas (its top-left device pixel), "rrggbb".
export async function pixel(page, x, y) {
    return page.evaluate(([x, y]) => {
        const canvas = document.querySelector("section.playfield canvas");
        const ratio = canvas.width / parseFloat(canvas.style.width);
        const [r, g, b] = canvas.getContext("2d").getImageData(Math.round(x * ratio), Math.round(y * ratio), 1, 1).data;
        return ((r << 16) | (g << 8) | b).toString(16).padStart(6, "0");
    }, [x, y]);
}

// Every device pixel of a logical rectangle of the canvas, as "rrggbb" strings, row by row.
export async function pixels(page, { left, top, width, height }) {
    return page.evaluate(([left, top, width, height]) => {
        const canvas = document.querySelector("section.playfield canvas");
        const ratio = canvas.width / parseFloat(canvas.style.width);
        const image = canvas.getContext("2d").getImageData(left * ratio, top * ratio, width * ratio, height * ratio);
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
    }, [left, top, width, height]);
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

export async function keepShot(page, name) {
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, `${name}.png`) });
}

export function noProblems(problems) { assert.deepEqual(problems, [], "the page reported errors"); }
