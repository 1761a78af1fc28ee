// How a run ends on the page: a lost game opens the defeat window, whose taunts answer in a box and
// whose "Quitter" ends the program; closing the game window ends it too. Once it has ended, the
// page says so and offers another game.
import assert from "node:assert/strict";
import { test } from "node:test";
import { eachBrowser } from "./browser.mjs";
import { answerBox, click, loseAGame, frame, gameTitle, hasWindow, inWindow, isFocused, keepShot, messageBox, noProblems, openGame, play,
    startOnePlayer, startTitle, waitForWindow, waitUntil } from "./game.mjs";
import { layout } from "./layout.mjs";

const defeatTitle = layout.DEFEAT_TITLE;

async function expectEnded(page) {
    await waitUntil(page, () => !document.getElementById("game-over").hidden);
    assert.equal(await page.evaluate(() => document.querySelectorAll("section.window").length), 0, "every window is closed");
    assert.match(await page.evaluate(() => document.getElementById("game-over").textContent), /La partie est terminée/);
}

eachBrowser((session) => {
    test("a lost game opens the defeat window; a taunt answers \"si, si\"; \"Quitter\" ends the program", async () => {
        const { page, problems } = await openGame(session());
        const answered = await loseAGame(page);
        assert.ok(await hasWindow(page, defeatTitle), `no defeat window; the boxes answered: ${answered.join(" / ")}`);
        assert.equal(answered.at(-1), "perdu", "the last message before the defeat window");
        assert.equal(await hasWindow(page, gameTitle), false, "the game window is gone");
        await keepShot(session(), page, "defeat-window");
        const buttons = await inWindow(page, [defeatTitle], (window) => [...window.querySelectorAll("button.command")].map((b) => b.textContent));
        assert.deepEqual(buttons, ["perdu", "et au niveau 1 en plus", "Vous êtes nul", "Vous pouvez réessayer après avoir quitté.", "Quitter"]);
        // Every button's text is inside its button.
        for (const text of buttons) {
            const fits = await inWindow(page, [defeatTitle, "button.command", text],
                (button) => button.scrollHeight <= button.clientHeight + 1 && button.scrollWidth <= button.clientWidth + 1);
            assert.ok(fits, `"${text}" fits its button`);
        }
        assert.ok(await isFocused(page, [defeatTitle, "button.command", "perdu"]), "the first button has the focus");

        for (const taunt of ["perdu", "Vous êtes nul"]) {
            await click(page, [defeatTitle, "button.command", taunt]);
            await waitUntil(page, () => document.querySelector("dialog.message-box[open]") !== null);
            assert.equal((await messageBox(page)).text, "si, si", taunt);
            await answerBox(page);
            assert.equal(await messageBox(page), null);
            assert.ok(await hasWindow(page, defeatTitle), "the defeat window stays");
        }

        await click(page, [defeatTitle, "button.command", "Quitter"]);
        await expectEnded(page);
        await keepShot(session(), page, "game-over");
        // Another game: the start window again.
        const again = await page.evaluate(() => {
            const r = document.querySelector("#game-over button").getBoundingClientRect();
            return [r.x + r.width / 2, r.y + r.height / 2];
        });
        await Promise.all([page.waitForNavigation(), page.mouse.click(...again)]);
        await waitForWindow(page, startTitle);
        noProblems(problems);
        await page.close();
    });

    test("closing the game window ends the program, with no result window", async () => {
        const { page, problems } = await openGame(session());
        await startOnePlayer(page);
        await click(page, [gameTitle, ".title-bar .close-box"]);
        await frame(page);
        await expectEnded(page);
        assert.equal(await hasWindow(page, defeatTitle), false);
        noProblems(problems);
        await page.close();
    });

    test("closing the start window opens the game window all the same", async () => {
        const { page, problems } = await openGame(session());
        await click(page, [startTitle, ".title-bar .close-box"]);
        await waitForWindow(page, gameTitle);
        assert.equal(await hasWindow(page, startTitle), false);
        noProblems(problems);
        await page.close();
    });
});
