// What the page draws stays whole and hard-edged whatever the browser does to it: a zoom while a
// message box is open, a device pixel ratio that is not a whole number, an option button in any
// browser.
import assert from "node:assert/strict";
import { test } from "node:test";
import { readPicture } from "./bmp.mjs";
import { eachBrowser } from "./browser.mjs";
import { answerBox, boxOf, desktopView, frame, gameTitle, inWindow, keepShot, messageBox, noProblems, onScreen, openGame, pixel, pixels, play,
    setView, startOnePlayer, startTitle, strayColours } from "./game.mjs";
import { layout } from "./layout.mjs";

// Every colour the game paints on the playfield below the score labels: its own colours and those
// of its pictures.
const gameColours = new Set(["000000", "ffffff", "80ffff", "ffc080", "80ff80", "ff80ff"]);
for (const name of ["invader1", "invader2", "invader3", "invader4", "bonus"]) {
    const picture = readPicture(name);
    for (let y = 0; y < picture.height; ++y) {
        for (let x = 0; x < picture.width; ++x)
            gameColours.add(picture.at(x, y));
    }
}

// The playfield below the score labels, in canvas pixels (CSS).
const belowLabels = { left: 0, top: 34, width: 760, height: 472 };

// Rows of the level's still parts: ground, walls, cannon, and what must be there.
const stillParts = [
    ["the ground", layout.GROUND_X, layout.GROUND_Y, layout.GROUND_COLOUR],
    ["player 1's cannon", layout.CANNON1_X, layout.CANNON1_Y, layout.CANNON1_COLOUR],
];

eachBrowser((session) => {
    test("a change of the pixel ratio while a message box is open repaints the whole playfield once it is answered", async () => {
        const { page, problems } = await openGame(session());
        await startOnePlayer(page);
        await play(page, 120000, { step: 100, answer: false });
        assert.ok(await messageBox(page), "an enemy shot hits the cannon sooner or later");
        // A zoom: the browser's pixel ratio changes under the open box, and the page sees it.
        await setView(page, { ...desktopView, deviceScaleFactor: 2 });
        await frame(page);
        await answerBox(page);
        await frame(page);
        await frame(page);
        const [deviceWidth, cssWidth] = await inWindow(page, [gameTitle, "canvas"], (canvas) => [canvas.width, parseFloat(canvas.style.width)]);
        assert.equal(deviceWidth, 2 * cssWidth, "the canvas follows the new ratio");
        await keepShot(session(), page, "zoomed-during-a-box");
        for (const [what, x, y, colour] of stillParts)
            assert.equal(await pixel(page, x, y), colour, `${what} is painted again`);
        const walls = await pixels(page, belowLabels);
        assert.ok(walls.rows.some((row) => row.includes("ff80ff")), "the walls are painted again");
        noProblems(problems);
        await page.close();
    });

    for (const deviceScaleFactor of [1.25, 1.5, 1.75]) {
        test(`at a pixel ratio of ${deviceScaleFactor} the playfield shows only the game's own colours`, async () => {
            const { page, problems } = await openGame(session(), { deviceScaleFactor });
            await startOnePlayer(page);
            // Fire once, so that a shot's line is on the playfield too.
            await page.keyboard.type("m");
            await play(page, 200, { step: 20 });
            const allowed = [...gameColours];
            assert.deepEqual(await strayColours(page, { canvas: belowLabels }, allowed), [], "in the canvas");
            // And on the screen, where the canvas is laid on the page's device pixels.
            const canvas = await boxOf(page, [gameTitle, "canvas"]);
            const inset = 1;
            const screen = { x: canvas.x + inset, y: canvas.y + belowLabels.top, width: canvas.width - 2 * inset,
                height: canvas.height - belowLabels.top - inset };
            assert.deepEqual(await strayColours(page, { screen }, allowed), [], "on the screen");
            for (const [what, x, y, colour] of stillParts)
                assert.equal(await pixel(page, x, y), colour, what);
            noProblems(problems);
            await page.close();
        });
    }

    test("an option button looks chosen and focused in every browser", async () => {
        const { page, problems } = await openGame(session());
        // The option's box and 3 pixels around it, where a focus ring may be drawn.
        const around = 3;
        const look = async (index) => {
            const box = await boxOf(page, [startTitle, "input[type=radio]", index]);
            const shown = await onScreen(page, { x: box.x - around, y: box.y - around, width: box.width + 2 * around, height: box.height + 2 * around });
            const all = [];
            for (let y = 0; y < shown.height; ++y) {
                for (let x = 0; x < shown.width; ++x)
                    all.push(shown.at(x, y));
            }
            const middle = shown.at(Math.floor(shown.width / 2), Math.floor(shown.height / 2));
            // How much of the option's own box is near black.
            let dark = 0;
            for (let y = around; y < shown.height - around; ++y) {
                for (let x = around; x < shown.width - around; ++x)
                    dark += [0, 8, 16].every((shift) => ((parseInt(shown.at(x, y), 16) >> shift) & 0xff) < 0x60) ? 1 : 0;
            }
            return { all: all.join(), middle, dark: dark / (box.width * box.height), white: all.filter((colour) => colour === "ffffff").length };
        };
        await keepShot(session(), page, "option-focused");
        const chosenFocused = await look(0);
        const other = await look(1);
        assert.equal(chosenFocused.middle, "000000", "the chosen option has its black dot");
        assert.ok(chosenFocused.white >= 8, "a white ring around the dot, not a filled square");
        assert.ok(chosenFocused.dark < 0.25, `a dot in a ring, not a dark square: ${Math.round(100 * chosenFocused.dark)} % of its box is near black`);
        assert.equal(other.middle, "ffffff", "the other option is empty");
        // Tab takes the focus to OK: the chosen option looks otherwise without it.
        await page.keyboard.press("Tab");
        const chosen = await look(0);
        assert.equal(chosen.middle, "000000");
        assert.notEqual(chosen.all, chosenFocused.all, "the focus shows on the option that has it");
        noProblems(problems);
        await page.close();
    });
});
