// The game window on the page: level 1 as on every backend, the pictures unscaled, typed keys that
// move and fire, a hit that clears an invader and scores, and a message box that holds the game.
import assert from "node:assert/strict";
import { test } from "node:test";
import { readPicture } from "./bmp.mjs";
import { eachBrowser } from "./browser.mjs";
import { answerBox, boxOf, canvasTexts as texts, click, frame, gameTitle, hasWindow, inWindow, isFocused, keepShot, messageBox,
    noProblems, openGame, pixel, pixels, play, runFor, sprites, startOnePlayer } from "./game.mjs";
import { layout } from "./layout.mjs";

// An element's rectangle in client pixels, each edge rounded to the nearest pixel.
const toPixels = (twips) => Math.round(twips / 15);
const pixelRect = (left, top, width, height) => ({
    left: toPixels(left), top: toPixels(top),
    width: toPixels(left + width) - toPixels(left), height: toPixels(top + height) - toPixels(top),
});

// Player 1's cannon: the left and right ends of the run of its colour on its row.
async function cannonSpan(page) {
    const { rows } = await pixels(page, { left: 0, top: layout.CANNON1_Y, width: 508, height: 1 });
    const row = rows[0];
    return [row.indexOf(layout.CANNON1_COLOUR), row.lastIndexOf(layout.CANNON1_COLOUR)];
}

eachBrowser((session) => {
    test("the game window at level 1 shows what every backend shows", async () => {
        const { page, problems } = await openGame(session());
        await startOnePlayer(page);
        await keepShot(session(), page, "game-window");
        assert.equal(await inWindow(page, [gameTitle, ".caption"], (caption) => caption.textContent), "Vormex invaders niveau 1");
        const rows = [
            ["the ground", layout.GROUND_X, layout.GROUND_Y, layout.GROUND_COLOUR],
            ["player 1's cannon", layout.CANNON1_X, layout.CANNON1_Y, layout.CANNON1_COLOUR],
            ["no second cannon in a one-player game", layout.CANNON2_X, layout.CANNON2_Y, layout.BLACK],
            ["the black sky", layout.SKY_X, layout.SKY_Y, layout.BLACK],
        ];
        for (const [what, x, y, colour] of rows)
            assert.equal(await pixel(page, x, y), colour, what);
        // Twenty invaders, four rows of five, in the formation's band.
        const found = await sprites(page);
        assert.equal(found.length, 20, `sprites found: ${JSON.stringify(found)}`);
        const band = { left: layout.FORMATION_X, top: layout.FORMATION_Y, right: layout.FORMATION_X + layout.FORMATION_WIDTH,
            bottom: layout.FORMATION_Y + layout.FORMATION_HEIGHT };
        for (const box of found)
            assert.ok(box.left >= band.left && box.right < band.right && box.top >= band.top && box.bottom < band.bottom, JSON.stringify(box));
        // The first tick writes the scores.
        await runFor(page, 20);
        assert.deepEqual(await texts(page), ["Score Joueur 1", "Score Joueur 2", "0", "0"]);
        noProblems(problems);
        await page.close();
    });

    // The pictures at their natural size from the top-left corner of their rectangle, cropped by it,
    // each picture pixel one block of device pixels of exactly its colour: at 1 and at 2 device pixels
    // to the CSS pixel.
    for (const deviceScaleFactor of [1, 2]) {
        test(`the pictures are drawn unscaled and hard-edged at a device pixel ratio of ${deviceScaleFactor}`, async () => {
            const { page, problems } = await openGame(session(), { deviceScaleFactor });
            await startOnePlayer(page);
            await keepShot(session(), page, `game-window-ratio-${deviceScaleFactor}`);
            const canvas = await page.evaluate(() => {
                const c = document.querySelector("section.playfield canvas");
                return { width: c.width, height: c.height, cssWidth: parseFloat(c.style.width), smoothing: c.getContext("2d").imageSmoothingEnabled };
            });
            assert.equal(canvas.width, canvas.cssWidth * deviceScaleFactor, "the canvas has a device pixel per device pixel");
            assert.equal(canvas.smoothing, false);
            const invaders = [
                // name, picture, its rectangle at level 1 in twips
                ["Im11", "invader1", 3020, 1000, 560, 400],
                ["Im23", "invader2", 3020 + 2400, 1500, 560, 400],
                ["Im34", "invader3", 3007 + 3600, 2000, 585, 400],
                ["Im45", "invader4", 3098 + 4800, 2500, 405, 400],
            ];
            for (const [name, picture, left, top, width, height] of invaders) {
                const rect = pixelRect(left, top, width, height);
                const bitmap = readPicture(picture);
                const { ratio, rows } = await pixels(page, rect);
                assert.equal(ratio, deviceScaleFactor);
                let wrong = 0;
                let first = "";
                for (let y = 0; y < rows.length; ++y) {
                    for (let x = 0; x < rows[y].length; ++x) {
                        const px = Math.floor(x / ratio), py = Math.floor(y / ratio);
                        const expected = px < bitmap.width && py < bitmap.height ? bitmap.at(px, py) : layout.BLACK;
                        if (rows[y][x] !== expected) {
                            first ||= `device pixel (${x}, ${y}) is #${rows[y][x]}, not #${expected}`;
                            ++wrong;
                        }
                    }
                }
                assert.equal(wrong, 0, `${name}: ${wrong} device pixels differ from ${picture}.bmp; ${first}`);
            }
            noProblems(problems);
            await page.close();
        });
    }

    test("typed keys move player 1's cannon in 10-pixel steps and fire; other keys do nothing", async () => {
        const { page, problems } = await openGame(session());
        await startOnePlayer(page);
        assert.ok(await isFocused(page, [gameTitle, "canvas"]), "the canvas has the keyboard");
        const [left, right] = await cannonSpan(page);
        const steps = [
            // keys typed, where the cannon's left end is then, relative to its start
            ["6", 10],
            ["66", 30],
            ["4", 20],
            ["x5z a", 20],
            ["44", 0],
        ];
        for (const [keys, offset] of steps) {
            await page.keyboard.type(keys);
            await frame(page);
            assert.deepEqual(await cannonSpan(page), [left + offset, right + offset], `after "${keys}"`);
        }
        // Fire: a white shot appears above the cannon's middle within a few ticks.
        const middle = Math.round((left + right) / 2);
        await page.keyboard.type("m");
        await runFor(page, 60);
        const { rows } = await pixels(page, { left: middle - 1, top: 300, width: 3, height: layout.CANNON1_Y - 300 });
        assert.ok(rows.some((row) => row.includes("ffffff")), "a shot flies above the cannon");
        noProblems(problems);
        await page.close();
    });

    // The page may leave a key's frame to a tick that falls due before the next frame. The key's
    // change is on screen in that frame all the same, also when the tick itself changes nothing (no
    // shot flies here): at every offset from a frame (the clock's frames come every 16 ms), and so
    // at every offset from a tick (every 20 ms). A key that an enemy shot's message box turns away
    // is not looked at.
    test("a typed key's move shows in the very next frame, wherever the key falls between two ticks", async () => {
        const { page, problems } = await openGame(session());
        await startOnePlayer(page);
        const clock = () => page.evaluate(() => window.__vormexClock.now());
        const frameMs = 16;
        let looked = 0;
        for (let step = 0; step < 80; ++step) {
            const sinceFrame = step % frameMs;
            await runFor(page, sinceFrame);
            const [left] = await cannonSpan(page);
            const [key, offset] = step % 2 ? ["4", -10] : ["6", 10];
            await page.keyboard.type(key);
            const now = await clock();
            await runFor(page, frameMs - (now % frameMs));
            if (await messageBox(page)) {
                await page.keyboard.press("Enter");
                continue;
            }
            assert.equal((await cannonSpan(page))[0], left + offset, `"${key}" typed ${sinceFrame} ms after a frame, at ${now} ms of the clock`);
            ++looked;
        }
        assert.ok(looked >= 60, `only ${looked} keys of 80 were not turned away`);
        noProblems(problems);
        await page.close();
    });

    test("a shot that hits clears an invader and the score grows", async () => {
        const { page, problems } = await openGame(session());
        await startOnePlayer(page);
        const invaders = async () => (await sprites(page)).filter((box) => box.top >= layout.FORMATION_Y).length;
        assert.equal(await invaders(), 20);
        let fired = 0;
        const answered = await play(page, 60000, {
            step: 200,
            until: async () => {
                if ((await texts(page))[2] !== "0")
                    return true;
                await page.keyboard.type("m");
                ++fired;
                return false;
            },
        });
        const score = (await texts(page))[2];
        assert.ok(["10", "20", "25", "30", "50"].includes(score), `score ${score} after ${fired} shots (boxes: ${answered.join(" / ")})`);
        await frame(page);
        await keepShot(session(), page, "after-a-hit");
        // 50 is the bonus ship; every other score is an invader gone.
        if (score !== "50")
            assert.equal(await invaders(), 19);
        noProblems(problems);
        await page.close();
    });

    test("a message box holds the game until it is answered, then the game goes on", async () => {
        const { page, problems } = await openGame(session());
        await startOnePlayer(page);
        await play(page, 120000, { step: 100, answer: false });
        const box = await messageBox(page);
        assert.ok(box, "an enemy shot hits the cannon sooner or later");
        await keepShot(session(), page, "message-box");
        assert.equal(box.title, "Vormex");
        assert.match(box.text, /^Joueur bleu TOUCHE, vous n'avez plus que 2vies$/);
        assert.ok(box.okFocused, "OK has the focus");
        // Centred over the game window, which opened it, not over the page.
        const gameArea = await boxOf(page, [gameTitle]);
        for (const [axis, size] of [["x", "width"], ["y", "height"]]) {
            const offset = box[axis] + box[size] / 2 - (gameArea[axis] + gameArea[size] / 2);
            assert.ok(Math.abs(offset) <= 3, `the box's centre is ${offset} px off the game window's along ${axis}`);
        }
        // While it is open: no tick, no key, no close box; the playfield does not move.
        const whole = { left: 0, top: 0, width: 508, height: 470 };
        const before = JSON.stringify((await pixels(page, whole)).rows);
        await runFor(page, 3000);
        // (a modal box keeps the pointer off the window, so the close box is pressed from the page)
        await inWindow(page, [gameTitle, ".close-box"], (close) => close.click());
        await page.keyboard.type("66m");
        await runFor(page, 100);
        assert.equal(JSON.stringify((await pixels(page, whole)).rows), before, "nothing moved while the box was open");
        assert.ok(await hasWindow(page, gameTitle), "the game window is still open");
        // Answered with Return, as on the desktop; the formation marches on.
        await page.keyboard.press("Enter");
        assert.equal(await messageBox(page), null);
        await runFor(page, 1000);
        assert.notEqual(JSON.stringify((await pixels(page, whole)).rows), before, "the game goes on");
        // The keyboard is the game window's again.
        const [left] = await cannonSpan(page);
        await page.keyboard.type("4");
        await frame(page);
        assert.equal((await cannonSpan(page))[0], left - 10, "a key typed after the box moves the cannon");
        noProblems(problems);
        await page.close();
    });
});
