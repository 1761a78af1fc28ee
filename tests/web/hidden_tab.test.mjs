// A page that nobody sees plays nothing: while another tab is in front, the game stands still as
// while a message box is open, and goes on where it stood once its tab is back. The tab is put
// behind another one through the browser's own protocol (DevTools in Chromium, WebDriver BiDi in
// Firefox), as a player switching tabs does.
import assert from "node:assert/strict";
import { test } from "node:test";
import { eachBrowser } from "./browser.mjs";
import { answerBox, canvasTexts, frame, messageBox, noProblems, openGame, pixels, runFor, startOnePlayer, waitUntil } from "./game.mjs";
import { layout } from "./layout.mjs";

const whole = { left: 0, top: 0, width: 760, height: 506 };
const picture = async (page) => JSON.stringify((await pixels(page, whole)).rows);

eachBrowser((session) => {
    test("a hidden tab's game stands still and goes on where it stood when the tab shows again", async () => {
        const { page, problems } = await openGame(session());
        await startOnePlayer(page);
        await runFor(page, 1000);
        // Between two steps of the march (one every 420 ms at level 1).
        const before = await picture(page);
        const scores = await canvasTexts(page);

        const other = await session().browser.newPage();
        await other.bringToFront();
        await waitUntil(page, () => document.visibilityState === "hidden");
        // Long enough for a march step, an enemy shot and a bonus ship.
        await runFor(page, 8000);
        assert.equal(await picture(page), before, "nothing moved while the tab was hidden");
        assert.deepEqual(await canvasTexts(page), scores);

        await other.close();
        await page.bringToFront();
        // Back in front, the tab has the keyboard again (in Firefox a moment after it shows).
        await waitUntil(page, () => document.visibilityState === "visible" && document.hasFocus());
        assert.equal(await picture(page), before, "the playfield as it stood");
        await runFor(page, 1000);
        assert.notEqual(await picture(page), before, "the game goes on");
        // The keys still move the cannon (once the box of a hit meanwhile, if any, is answered).
        if (await messageBox(page)) {
            await answerBox(page);
            await frame(page);
        }
        const row = async () => (await pixels(page, { left: 0, top: layout.CANNON1_Y, width: 760, height: 1 })).rows[0];
        const left = (await row()).indexOf(layout.CANNON1_COLOUR);
        await page.keyboard.type("6");
        await frame(page);
        assert.equal((await row()).indexOf(layout.CANNON1_COLOUR), left + 10);
        noProblems(problems);
        await page.close();
    });
});
