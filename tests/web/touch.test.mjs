// On a phone the page fits the screen and plays by touch: the start window and the message boxes
// by tap, the cannons by on-screen controls that type the players' keys, a held one repeating. On a
// screen with a mouse none of it shows.
import assert from "node:assert/strict";
import { test } from "node:test";
import { eachBrowser } from "./browser.mjs";
import { boxOf, canvasTexts, frame, gameTitle, inWindow, keepShot, messageBox, noProblems, okOfBox, openGame, pixels, runFor,
    sprites, startOnePlayer, startTitle, waitForWindow } from "./game.mjs";
import { layout } from "./layout.mjs";

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const noTouch = "Firefox ESR's WebDriver BiDi emulates no touch screen (no emulation.setTouchOverride): the page sees a mouse there";

const controls = (page) => page.evaluate(() => [...document.querySelectorAll("#touch-pad:not([hidden]) .touch-key")].map((key) => {
    const box = key.getBoundingClientRect();
    return { label: key.getAttribute("aria-label"), x: box.x + box.width / 2, y: box.y + box.height / 2, top: box.top, right: box.right };
}));

// Player 1's cannon's left end on its row, in the canvas's CSS pixels.
async function cannonLeft(page) {
    const { ratio, rows } = await pixels(page, { left: 0, top: layout.CANNON1_Y, width: 760, height: 1 });
    return Math.round(rows[0].indexOf(layout.CANNON1_COLOUR) / ratio);
}

async function tapBox(page) { await page.touchscreen.tap(...await okOfBox(page)); }

eachBrowser((session, name) => {
    test("on a screen with a mouse there are no on-screen controls and the page is not scaled", async () => {
        const { page, problems } = await openGame(session());
        await startOnePlayer(page);
        assert.deepEqual(await controls(page), []);
        assert.equal(await page.evaluate(() => document.getElementById("desktop").style.transform), "");
        const client = await boxOf(page, [gameTitle, "canvas"]);
        assert.deepEqual([client.width, client.height], [760, 506], "the playfield at 1:1");
        noProblems(problems);
        await page.close();
    });

    test("on a phone the page fits the screen and the whole game plays by touch", { skip: name === "firefox" && noTouch }, async () => {
        const { page, problems } = await openGame(session(), phone);
        // The start window, small enough, at 1:1 and on the screen.
        const start = await boxOf(page, [startTitle]);
        assert.ok(start.x >= 0 && start.x + start.width <= phone.width, `the start window at ${start.x}..${start.x + start.width}`);
        assert.equal((await boxOf(page, [startTitle, ".client"])).width, 224, "never scaled up");
        await keepShot(session(), page, "phone-start-window");

        // Its options and OK by tap.
        const tapOn = async (target) => {
            const box = await boxOf(page, target);
            await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        };
        await tapOn([startTitle, "input[type=radio]", 1]);
        const checked = () => inWindow(page, [startTitle], (window) => [...window.querySelectorAll("input[type=radio]")].map((input) => input.checked));
        assert.deepEqual(await checked(), [false, true]);
        await tapOn([startTitle, "button.command", "OK"]);
        await waitForWindow(page, gameTitle);
        await runFor(page, 20);

        // The game window scaled down to the screen's width, drawn for the device pixels it covers.
        const game = await boxOf(page, [gameTitle]);
        assert.ok(game.x >= 0 && game.x + game.width <= phone.width && game.width > 0.9 * phone.width,
            `the game window at ${game.x}..${game.x + game.width}`);
        const canvas = await inWindow(page, [gameTitle, "canvas"], (canvas) => ({ ratio: canvas.width / parseFloat(canvas.style.width),
            onScreen: canvas.getBoundingClientRect().width, smoothing: canvas.getContext("2d").imageSmoothingEnabled }));
        assert.equal(canvas.smoothing, false);
        assert.ok(Math.abs(canvas.ratio - phone.deviceScaleFactor * canvas.onScreen / 760) < 0.01, `canvas ratio ${canvas.ratio}`);
        assert.equal((await sprites(page)).filter((box) => box.top >= layout.FORMATION_Y).length, 20, "the formation, drawn crisp");

        // Left, right and fire for each of the two players, below the game window, on the screen.
        const keys = await controls(page);
        assert.deepEqual(keys.map((key) => key.label), ["Joueur 1 : gauche", "Joueur 1 : droite", "Joueur 1 : tir",
            "Joueur 2 : gauche", "Joueur 2 : droite", "Joueur 2 : tir"]);
        for (const key of keys)
            assert.ok(key.top >= game.y + game.height && key.right <= phone.width, `${key.label} at ${key.x}, ${key.y}`);
        await keepShot(session(), page, "phone-game-window");
        const key = (label) => keys.find((k) => k.label === label);

        // A held right moves the cannon, and goes on as a held key repeats; let go, it stops.
        const before = await cannonLeft(page);
        await page.touchscreen.touchStart(key("Joueur 1 : droite").x, key("Joueur 1 : droite").y);
        await runFor(page, 100);
        assert.equal(await cannonLeft(page), before + 10, "one step at the touch");
        await runFor(page, 900);
        await page.touchscreen.touchEnd();
        await frame(page);
        const held = await cannonLeft(page);
        assert.ok(held > before + 20, `a held right goes on moving the cannon: ${held - before} px`);
        await runFor(page, 500);
        assert.equal(await cannonLeft(page), held, "let go, the cannon stops");

        // During play a drag scrolls nothing and a double tap zooms nothing.
        const view = () => page.evaluate(() => [scrollX, scrollY, visualViewport.scale, getComputedStyle(document.documentElement).touchAction]);
        assert.deepEqual(await view(), [0, 0, 1, "none"]);
        await page.touchscreen.touchStart(game.x + game.width / 2, game.y + game.height / 2);
        await page.touchscreen.touchMove(game.x + game.width / 2, game.y + 10);
        await page.touchscreen.touchEnd();
        await page.touchscreen.tap(game.x + 40, game.y + 60);
        await page.touchscreen.tap(game.x + 40, game.y + 60);
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.deepEqual(await view(), [0, 0, 1, "none"]);

        // Fire until a shot hits, answering each box by tap; the first hit clears an invader.
        let boxes = 0;
        for (let shots = 0; (await canvasTexts(page))[2] === "0" && shots < 300; ++shots) {
            await page.touchscreen.tap(key("Joueur 1 : tir").x, key("Joueur 1 : tir").y);
            await runFor(page, 200);
            if (await messageBox(page)) {
                await tapBox(page);
                assert.equal(await messageBox(page), null, "a tap on OK answers the box");
                ++boxes;
            }
        }
        const score = (await canvasTexts(page))[2];
        assert.ok(["10", "20", "25", "30", "50"].includes(score), `score ${score}`);
        if (score !== "50")
            assert.equal((await sprites(page)).filter((box) => box.top >= layout.FORMATION_Y).length, 19);

        // A box answered by tap, if none came on the way: an enemy shot hits sooner or later.
        for (let waited = 0; !boxes && waited < 120000 && !(await messageBox(page)); waited += 100)
            await runFor(page, 100);
        if (!boxes) {
            assert.ok(await messageBox(page), "an enemy shot hits a cannon sooner or later");
            await keepShot(session(), page, "phone-message-box");
            await tapBox(page);
            assert.equal(await messageBox(page), null, "a tap on OK answers the box");
        }
        noProblems(problems);
        await page.close();
    });
});
