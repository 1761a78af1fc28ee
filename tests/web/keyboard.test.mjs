// The keyboard stays with the window that has it, as on a desktop: Tab does nothing in the game
// window and goes round a dialog's own controls, no key scrolls the page under the game window,
// and the game window's keys are not lost to the page.
import assert from "node:assert/strict";
import { test } from "node:test";
import { eachBrowser } from "./browser.mjs";
import { click, frame, gameTitle, inWindow, isFocused, loseAGame, messageBox, noProblems, openGame, pixels, startOnePlayer, startTitle, waitUntil } from "./game.mjs";
import { layout } from "./layout.mjs";

// Player 1's cannon's left end on its row.
async function cannonLeft(page) {
    const { rows } = await pixels(page, { left: 0, top: layout.CANNON1_Y, width: 508, height: 1 });
    return rows[0].indexOf(layout.CANNON1_COLOUR);
}

async function press(page, keys) {
    const held = keys.split("+");
    const key = held.pop();
    for (const modifier of held)
        await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    for (const modifier of held.reverse())
        await page.keyboard.up(modifier);
}

// The text (or, for an option button, which one) of the control that has the focus, and whether
// it is inside the window with the caption.
async function focused(page, caption) {
    return page.evaluate((caption) => {
        const element = document.activeElement;
        const window = element?.closest("section.window");
        const inside = window?.querySelector(".caption")?.textContent === caption;
        const options = window ? [...window.querySelectorAll("input[type=radio]")] : [];
        const name = element?.type === "radio" ? `option ${options.indexOf(element) + 1}` : element?.textContent ?? "";
        return inside ? name : `outside the window (${element?.tagName})`;
    }, caption);
}

eachBrowser((session) => {
    test("Tab and Shift+Tab in the game window do nothing: the keys still move the cannon", async () => {
        const { page, problems } = await openGame(session());
        await startOnePlayer(page);
        const start = await cannonLeft(page);
        for (const [keys, moved] of [["Tab", 10], ["Shift+Tab", 20], ["Tab", 30]]) {
            await press(page, keys);
            assert.ok(await isFocused(page, [gameTitle, "canvas"]), `the canvas keeps the keyboard after ${keys}`);
            await page.keyboard.type("6");
            await frame(page);
            assert.equal(await cannonLeft(page), start + moved, `"6" after ${keys} moves the cannon`);
        }
        noProblems(problems);
        await page.close();
    });

    test("a click on the page beside the game window does not take its keys", async () => {
        const { page, problems } = await openGame(session());
        await startOnePlayer(page);
        const start = await cannonLeft(page);
        const game = await inWindow(page, [gameTitle]);
        await page.mouse.click(game.x + game.width + 40, game.y + 40);
        await page.keyboard.type("6");
        await frame(page);
        assert.equal(await cannonLeft(page), start + 10, "a key typed after the click still moves the cannon");
        noProblems(problems);
        await page.close();
    });

    test("no key scrolls the page while the game window has the keys, in a browser window smaller than it", async () => {
        const { page, problems } = await openGame(session(), { width: 600, height: 400 });
        await startOnePlayer(page);
        await page.evaluate(() => window.scrollTo(60, 60));
        const scrolled = () => page.evaluate(() => [window.scrollX, window.scrollY]);
        const before = await scrolled();
        assert.deepEqual(before, [60, 60], "the page can scroll");
        for (const key of ["ArrowDown", "ArrowUp", "ArrowLeft", "ArrowRight", "PageDown", "PageUp", "Home", "End", " "]) {
            await press(page, key);
            await frame(page);
            // Keyboard scrolling is smooth, on the browser's own clock: give it time to start.
            await new Promise((resolve) => setTimeout(resolve, 150));
            assert.deepEqual(await scrolled(), before, `${key === " " ? "Space" : key} leaves the page where it was`);
        }
        noProblems(problems);
        await page.close();
    });

    test("Tab and Shift+Tab go round the start window's controls and never leave it", async () => {
        const { page, problems } = await openGame(session());
        const steps = [
            // keys, then the control with the focus
            ["Tab", "OK"],
            ["Tab", "option 1"],
            ["Shift+Tab", "OK"],
            ["Shift+Tab", "option 1"],
            ["Shift+Tab", "OK"],
        ];
        assert.equal(await focused(page, startTitle), "option 1");
        for (const [keys, expected] of steps) {
            await press(page, keys);
            assert.equal(await focused(page, startTitle), expected, `after ${keys}`);
        }
        noProblems(problems);
        await page.close();
    });

    test("Tab and Shift+Tab go round the defeat window's buttons and never leave it", async () => {
        const { page, problems } = await openGame(session());
        await loseAGame(page);
        const defeat = layout.DEFEAT_TITLE;
        assert.equal(await focused(page, defeat), "perdu");
        await press(page, "Shift+Tab");
        assert.equal(await focused(page, defeat), "Quitter", "Shift+Tab from the first button goes to the last");
        await press(page, "Tab");
        assert.equal(await focused(page, defeat), "perdu", "Tab from the last button goes to the first");
        const order = [];
        for (let i = 0; i < 5; ++i) {
            await press(page, "Tab");
            order.push(await focused(page, defeat));
        }
        assert.deepEqual(order, ["et au niveau 1 en plus", "Vous êtes nul", "Vous pouvez réessayer après avoir quitté.", "Quitter", "perdu"]);
        noProblems(problems);
        await page.close();
    });
    test("a click on a window's text leaves the keyboard on its control, as a desktop dialog's static text does", async () => {
        const { page, problems } = await openGame(session());
        const label = await inWindow(page, [startTitle, "div.label", 0]);
        assert.ok(label, "the start window has a text");
        await page.mouse.click(label.x + 2, label.y + label.height / 2);
        assert.equal(await focused(page, startTitle), "option 1", "the option keeps the focus");
        await press(page, "ArrowDown");
        assert.equal(await focused(page, startTitle), "option 2", "the arrows still move between the options");
        await press(page, "ArrowUp");

        await loseAGame(page);
        await click(page, [layout.DEFEAT_TITLE, "button.command", "Vous êtes nul"]);
        await waitUntil(page, () => document.querySelector("dialog.message-box[open]") !== null);
        const text = await page.evaluate(() => document.querySelector("dialog.message-box[open] p.message").getBoundingClientRect().toJSON());
        await page.mouse.click(text.x + 2, text.y + text.height / 2);
        assert.equal((await messageBox(page))?.okFocused, true, "OK keeps the focus");
        await press(page, " ");
        assert.equal(await messageBox(page), null, "Space answers the box");
        noProblems(problems);
        await page.close();
    });
});
