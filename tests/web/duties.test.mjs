// The duties every backend owes (tests/duties/, run there on the headless, Qt and Win32 backends)
// on the page, over the game's own windows: the page runs no test windows of its own, and Tab and
// the arrows take their effect only from the browser's own input, which the driver gives here and a
// script inside the page cannot. Most are proven by the other files of this folder:
//   ticks from the load on, held by a box .............. game_window: "a message box holds the game"
//   the close box; closing at any moment ............... program_end: the game and start windows' close boxes
//   keys, and keys dropped while a box is open ......... game_window: "typed keys move ...", "a message box holds ..."
//   option buttons follow the game and the clicks ...... start_window: "one player is chosen ...", "a click on the second option ..."
//   the focus on the first control; the arrows select .. start_window: "one player is chosen and has the focus ..."
//   Tab inside a dialog; Tab in the game window ........ keyboard: "Tab and Shift+Tab ..."
//   a box blocks its handler: title, text, OK .......... game_window, program_end: the boxes answered
//   the playfield's pixels ............................. game_window, drawing
// and the rest here.
import assert from "node:assert/strict";
import { test } from "node:test";
import { eachBrowser } from "./browser.mjs";
import { click, hasWindow, isFocused, loseAGame, messageBox, noProblems, openGame, waitUntil } from "./game.mjs";
import { layout } from "./layout.mjs";

const defeat = layout.DEFEAT_TITLE;
const boxOpen = (page) => waitUntil(page, () => document.querySelector("dialog.message-box[open]") !== null);

eachBrowser((session) => {
    test("after a message box the focus is back on the button that opened it, and Space presses it again", async () => {
        const { page, problems } = await openGame(session());
        await loseAGame(page);
        await click(page, [defeat, "button.command", "Vous êtes nul"]);
        await boxOpen(page);
        assert.equal((await messageBox(page)).text, "si, si");
        await page.keyboard.press("Enter");
        assert.equal(await messageBox(page), null);
        assert.ok(await isFocused(page, [defeat, "button.command", "Vous êtes nul"]), "the focus is back on the button");
        await page.keyboard.press(" ");
        await boxOpen(page);
        assert.equal((await messageBox(page)).text, "si, si", "Space on it opens the box again");
        noProblems(problems);
        await page.close();
    });

    test("a click on a window's button while a box is open changes nothing", async () => {
        const { page, problems } = await openGame(session());
        await loseAGame(page);
        await click(page, [defeat, "button.command", "perdu"]);
        await boxOpen(page);
        // "Quitter" would end the run.
        await click(page, [defeat, "button.command", "Quitter"]);
        assert.equal((await messageBox(page))?.text, "si, si", "the box is still open");
        await page.keyboard.press("Enter");
        assert.ok(await hasWindow(page, defeat), "the defeat window is still open");
        assert.equal(await page.evaluate(() => document.getElementById("game-over").hidden), true, "the run goes on");
        noProblems(problems);
        await page.close();
    });
});
