// The start window on the page: its title bar, its controls as the page's own, where they are,
// their texts, the option chosen when it opens, the keyboard's way through them, and OK.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openBrowser } from "./browser.mjs";
import { frame, keepShot, noProblems, openGame, pixel, startOnePlayer, windowWith } from "./game.mjs";
import { layout } from "./layout.mjs";

let session;
before(async () => { session = await openBrowser(); });
after(async () => { await session?.close(); });

const rect = (box) => [box.x, box.y, box.width, box.height].map(Math.round);

test("the start window has a title bar with the icon, its caption and a close box", async () => {
    const { page, problems } = await openGame(session);
    const start = windowWith(page, layout.START_TITLE);
    await keepShot(page, "start-window");
    assert.equal(await start.locator(".title-bar .caption").innerText(), "Nombre de joueurs");
    assert.equal(await page.title(), "Nombre de joueurs");
    const icon = start.locator(".title-bar img.icon");
    assert.match(await icon.getAttribute("src"), /^data:image\/x-icon;base64,/);
    assert.ok(await icon.evaluate((img) => img.complete && img.naturalWidth > 0), "the icon is decoded");
    assert.ok(await start.locator(".title-bar button.close-box").isVisible());
    // The client area is the window's 3360 x 3225 twips, at 15 twips to the pixel.
    const client = await start.locator(".client").boundingBox();
    assert.deepEqual([client.width, client.height], [224, 215]);
    noProblems(problems);
    await page.close();
});

test("the start window's controls are real ones, with their texts, places and order", async () => {
    const { page, problems } = await openGame(session);
    const start = windowWith(page, layout.START_TITLE);
    const client = await start.locator(".client").boundingBox();
    const placed = async (locator) => {
        const [x, y, w, h] = rect(await locator.boundingBox());
        return [x - Math.round(client.x), y - Math.round(client.y), w, h];
    };
    const rows = [
        // what, the control, its rectangle in client pixels (twips / 15)
        ["Option1", start.locator("input.option[type=radio]").nth(0), [40, 40, 17, 17]],
        ["Option2", start.locator("input.option[type=radio]").nth(1), [40, 104, 17, 17]],
        ["Label1 1 Joueur", start.locator(".label", { hasText: /^1 Joueur$/ }), [80, 32, 81, 25]],
        ["Label2 2 Joueurs", start.locator(".label", { hasText: /^2 Joueurs$/ }), [88, 96, 89, 25]],
        ["Label3 keys of player 1", start.locator(".label", { hasText: "Gauche = 4  Droite = 6  Tir = M" }), [32, 64, 153, 17]],
        ["Label4 keys of player 2", start.locator(".label", { hasText: "Gauche = A   Droite = Z  Tir = N" }), [32, 136, 161, 17]],
        ["Command1 OK", start.locator("button.command", { hasText: /^OK$/ }), [64, 176, 81, 25]],
    ];
    for (const [what, control, expected] of rows)
        assert.deepEqual(await placed(control), expected, what);
    // One group: choosing one clears the other.
    const names = await start.locator("input[type=radio]").evaluateAll((inputs) => inputs.map((input) => input.name));
    assert.equal(new Set(names).size, 1, "both option buttons are in one group");
    // Each label's text fits on its one line.
    for (const [what, control] of rows.filter(([what]) => what.startsWith("Label"))) {
        const fits = await control.evaluate((label) => label.scrollWidth <= label.clientWidth && label.scrollHeight <= label.clientHeight + 1);
        assert.ok(fits, `${what} fits its box`);
    }
    // The window's face and the labels' text colour.
    const face = await start.locator(".client").evaluate((element) => getComputedStyle(element).backgroundColor);
    assert.equal(face, "rgb(240, 240, 240)");
    noProblems(problems);
    await page.close();
});

test("one player is chosen and has the focus when the window opens; Tab goes on to OK", async () => {
    const { page, problems } = await openGame(session);
    const start = windowWith(page, layout.START_TITLE);
    const options = start.locator("input[type=radio]");
    assert.deepEqual([await options.nth(0).isChecked(), await options.nth(1).isChecked()], [true, false]);
    assert.ok(await options.nth(0).evaluate((input) => input === document.activeElement), "Option1 has the focus");
    // The arrow keys move within the group, and choose as they go.
    await page.keyboard.press("ArrowDown");
    assert.deepEqual([await options.nth(0).isChecked(), await options.nth(1).isChecked()], [false, true]);
    await page.keyboard.press("ArrowUp");
    assert.deepEqual([await options.nth(0).isChecked(), await options.nth(1).isChecked()], [true, false]);
    // The group is one stop of Tab; the labels are none.
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "OK");
    noProblems(problems);
    await page.close();
});

test("a click on the second option chooses two players: the game window has both cannons", async () => {
    const { page, problems } = await openGame(session);
    const start = windowWith(page, layout.START_TITLE);
    const options = start.locator("input[type=radio]");
    await options.nth(1).click();
    assert.deepEqual([await options.nth(0).isChecked(), await options.nth(1).isChecked()], [false, true]);
    await start.locator("button.command", { hasText: "OK" }).click();
    await windowWith(page, layout.GAME_TITLE).waitFor();
    await frame(page);
    assert.equal(await pixel(page, layout.CANNON1_X, layout.CANNON1_Y), layout.CANNON1_COLOUR);
    assert.equal(await pixel(page, layout.CANNON2_X, layout.CANNON2_Y), layout.CANNON2_COLOUR);
    noProblems(problems);
    await page.close();
});

test("OK closes the start window and opens the game window at level 1", async () => {
    const { page, problems } = await openGame(session);
    await startOnePlayer(page);
    assert.equal(await windowWith(page, layout.START_TITLE).count(), 0, "the start window is gone");
    assert.equal(await page.title(), layout.GAME_TITLE);
    noProblems(problems);
    await page.close();
});
