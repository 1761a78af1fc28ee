// How a run ends on the page: a lost game opens the defeat window, whose taunts answer in a box and
// whose "Quitter" ends the program; closing the game window ends it too. Once it has ended, the
// page says so and offers another game.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openBrowser } from "./browser.mjs";
import { frame, keepShot, messageBox, noProblems, openGame, play, startOnePlayer, windowWith } from "./game.mjs";
import { layout } from "./layout.mjs";

let session;
before(async () => { session = await openBrowser(); });
after(async () => { await session?.close(); });

async function expectEnded(page) {
    const over = page.locator("#game-over");
    await over.waitFor({ state: "visible" });
    assert.equal(await page.locator("section.window").count(), 0, "every window is closed");
    assert.match(await over.innerText(), /La partie est terminée/);
    return over;
}

test("a lost game opens the defeat window; a taunt answers \"si, si\"; \"Quitter\" ends the program", async () => {
    const { page, problems } = await openGame(session);
    await startOnePlayer(page);
    const defeat = windowWith(page, layout.DEFEAT_TITLE);
    const answered = await play(page, 600000, { step: 1000, until: async () => (await defeat.count()) > 0 });
    assert.equal(await defeat.count(), 1, `no defeat window; the boxes answered: ${answered.join(" / ")}`);
    assert.equal(answered.at(-1), "perdu", "the last message before the defeat window");
    assert.equal(await windowWith(page, layout.GAME_TITLE).count(), 0, "the game window is gone");
    await keepShot(page, "defeat-window");
    const buttons = await defeat.locator("button.command").allInnerTexts();
    assert.deepEqual(buttons, ["perdu", "et au niveau 1 en plus", "Vous êtes nul", "Vous pouvez réessayer après avoir quitté.", "Quitter"]);
    // Every button's text is inside its button.
    for (const text of buttons) {
        const fits = await defeat.locator("button.command", { hasText: text }).evaluate((button) => button.scrollHeight <= button.clientHeight + 1 && button.scrollWidth <= button.clientWidth + 1);
        assert.ok(fits, `"${text}" fits its button`);
    }
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "perdu", "the first button has the focus");

    for (const taunt of ["perdu", "Vous êtes nul"]) {
        await defeat.locator("button.command", { hasText: taunt }).click();
        const box = messageBox(page);
        await box.waitFor();
        assert.equal(await box.locator(".message").innerText(), "si, si", taunt);
        await box.locator("button.ok").click();
        assert.equal(await messageBox(page).count(), 0);
        assert.equal(await defeat.count(), 1, "the defeat window stays");
    }

    await defeat.locator("button.command", { hasText: "Quitter" }).click();
    const over = await expectEnded(page);
    await keepShot(page, "game-over");
    // Another game: the start window again.
    await over.locator("button", { hasText: "Rejouer" }).click();
    await windowWith(page, layout.START_TITLE).waitFor();
    noProblems(problems);
    await page.close();
});

test("closing the game window ends the program, with no result window", async () => {
    const { page, problems } = await openGame(session);
    const game = await startOnePlayer(page);
    await game.locator(".title-bar .close-box").click();
    await frame(page);
    await expectEnded(page);
    assert.equal(await windowWith(page, layout.DEFEAT_TITLE).count(), 0);
    noProblems(problems);
    await page.close();
});

test("closing the start window opens the game window all the same", async () => {
    const { page, problems } = await openGame(session);
    await windowWith(page, layout.START_TITLE).locator(".title-bar .close-box").click();
    await windowWith(page, layout.GAME_TITLE).waitFor();
    assert.equal(await windowWith(page, layout.START_TITLE).count(), 0);
    noProblems(problems);
    await page.close();
});
