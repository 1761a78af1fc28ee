// The start window on the page: its title bar, its controls as the page's own, where they are,
// their texts, the option chosen when it opens, the keyboard's way through them, and OK.
import assert from "node:assert/strict";
import { test } from "node:test";
import { eachBrowser } from "./browser.mjs";
import { boxOf, click, frame, gameTitle, hasWindow, inWindow, isFocused, keepShot, noProblems, openGame, pixel, startOnePlayer,
    startTitle, waitForWindow } from "./game.mjs";
import { layout } from "./layout.mjs";

const rect = (box) => [box.x, box.y, box.width, box.height].map(Math.round);
const checked = (page) => inWindow(page, [startTitle], (window) => [...window.querySelectorAll("input[type=radio]")].map((input) => input.checked));

eachBrowser((session) => {
    test("the start window has a title bar with the icon, its caption and a close box", async () => {
        const { page, problems } = await openGame(session());
        await keepShot(session(), page, "start-window");
        assert.equal(await inWindow(page, [startTitle, ".title-bar .caption"], (caption) => caption.textContent), "Nombre de joueurs");
        assert.equal(await page.title(), "Nombre de joueurs");
        const icon = await inWindow(page, [startTitle, ".title-bar img.icon"], (img) => ({ src: img.src, decoded: img.complete && img.naturalWidth > 0 }));
        assert.match(icon.src, /^data:image\/x-icon;base64,/);
        assert.ok(icon.decoded, "the icon is decoded");
        assert.ok((await boxOf(page, [startTitle, ".title-bar button.close-box"])).width > 0, "the close box shows");
        // The client area is the window's 3360 x 3225 twips, at 15 twips to the pixel.
        const client = await boxOf(page, [startTitle, ".client"]);
        assert.deepEqual([client.width, client.height], [224, 215]);
        noProblems(problems);
        await page.close();
    });

    test("the start window's controls are real ones, with their texts, places and order", async () => {
        const { page, problems } = await openGame(session());
        const client = await boxOf(page, [startTitle, ".client"]);
        const placed = async (target) => {
            const [x, y, w, h] = rect(await boxOf(page, target));
            return [x - Math.round(client.x), y - Math.round(client.y), w, h];
        };
        const rows = [
            // what, the control, its rectangle in client pixels (twips / 15)
            ["Option1", [startTitle, "input.option[type=radio]", 0], [40, 40, 17, 17]],
            ["Option2", [startTitle, "input.option[type=radio]", 1], [40, 104, 17, 17]],
            ["Label1 1 Joueur", [startTitle, ".label", "1 Joueur"], [80, 32, 81, 25]],
            ["Label2 2 Joueurs", [startTitle, ".label", "2 Joueurs"], [88, 96, 89, 25]],
            ["Label3 keys of player 1", [startTitle, ".label", "Gauche = 4  Droite = 6  Tir = M"], [32, 64, 153, 17]],
            ["Label4 keys of player 2", [startTitle, ".label", "Gauche = A   Droite = Z  Tir = N"], [32, 136, 161, 17]],
            ["Command1 OK", [startTitle, "button.command", "OK"], [64, 176, 81, 25]],
        ];
        for (const [what, target, expected] of rows)
            assert.deepEqual(await placed(target), expected, what);
        // One group: choosing one clears the other.
        const names = await inWindow(page, [startTitle], (window) => [...window.querySelectorAll("input[type=radio]")].map((input) => input.name));
        assert.equal(new Set(names).size, 1, "both option buttons are in one group");
        // Each label's text fits on its one line.
        for (const [what, target] of rows.filter(([what]) => what.startsWith("Label"))) {
            const fits = await inWindow(page, target, (label) => label.scrollWidth <= label.clientWidth && label.scrollHeight <= label.clientHeight + 1);
            assert.ok(fits, `${what} fits its box`);
        }
        // The window's face.
        assert.equal(await inWindow(page, [startTitle, ".client"], (element) => getComputedStyle(element).backgroundColor), "rgb(240, 240, 240)");
        noProblems(problems);
        await page.close();
    });

    test("without a condensed face the labels' texts are squeezed into their boxes, whole, not cut", async () => {
        // A browser that lacks DejaVu Sans Condensed draws the labels in the face of normal width,
        // in which the keys of player 1 are wider than their label.
        const normalWidth = () => document.addEventListener("DOMContentLoaded", () => {
            const style = document.createElement("style");
            style.textContent = ".label { font-stretch: normal !important; }";
            document.head.append(style);
        });
        const { page, problems } = await openGame(session(), {}, normalWidth);
        const client = await boxOf(page, [startTitle, ".client"]);
        const rows = [
            ["1 Joueur", [80, 32, 81]],
            ["2 Joueurs", [88, 96, 89]],
            ["Gauche = 4  Droite = 6  Tir = M", [32, 64, 153]],
            ["Gauche = A   Droite = Z  Tir = N", [32, 136, 161]],
        ];
        let squeezed = 0;
        for (const [text, [left, top, width]] of rows) {
            const seen = await inWindow(page, [startTitle, ".label", text], (label) => {
                const range = document.createRange();
                range.selectNodeContents(label);
                const box = label.getBoundingClientRect();
                const ink = range.getBoundingClientRect();
                return { box: [box.x, box.y, box.width], textLeft: ink.left, textRight: ink.right, squeezed: label.style.transform !== "" };
            });
            const [x, y, w] = seen.box;
            assert.deepEqual([Math.round(x - client.x), Math.round(y - client.y), Math.round(w)], [left, top, width], `${text}: its box`);
            assert.ok(seen.textLeft >= x - 0.5 && seen.textRight <= x + w + 0.5, `${text}: its text, ${seen.textLeft} to ${seen.textRight}, is inside its box, ${x} to ${x + w}`);
            squeezed += seen.squeezed ? 1 : 0;
        }
        // Without that, the case would show nothing: the face of normal width must be too wide.
        assert.ok(squeezed > 0, "no label needed squeezing in the face of normal width");
        noProblems(problems);
        await page.close();
    });

    test("one player is chosen and has the focus when the window opens; the arrows choose, Tab goes on to OK", async () => {
        const { page, problems } = await openGame(session());
        assert.deepEqual(await checked(page), [true, false]);
        assert.ok(await isFocused(page, [startTitle, "input[type=radio]", 0]), "Option1 has the focus");
        // The arrow keys move within the group, and choose as they go.
        await page.keyboard.press("ArrowDown");
        assert.deepEqual(await checked(page), [false, true]);
        await page.keyboard.press("ArrowUp");
        assert.deepEqual(await checked(page), [true, false]);
        // The group is one stop of Tab; the labels are none.
        await page.keyboard.press("Tab");
        assert.ok(await isFocused(page, [startTitle, "button.command", "OK"]), "OK has the focus");
        noProblems(problems);
        await page.close();
    });

    test("a click on the second option chooses two players: the game window has both cannons", async () => {
        const { page, problems } = await openGame(session());
        await click(page, [startTitle, "input[type=radio]", 1]);
        assert.deepEqual(await checked(page), [false, true]);
        await click(page, [startTitle, "button.command", "OK"]);
        await waitForWindow(page, gameTitle);
        await frame(page);
        assert.equal(await pixel(page, layout.CANNON1_X, layout.CANNON1_Y), layout.CANNON1_COLOUR);
        assert.equal(await pixel(page, layout.CANNON2_X, layout.CANNON2_Y), layout.CANNON2_COLOUR);
        noProblems(problems);
        await page.close();
    });

    test("OK closes the start window and opens the game window at level 1", async () => {
        const { page, problems } = await openGame(session());
        await startOnePlayer(page);
        assert.equal(await hasWindow(page, startTitle), false, "the start window is gone");
        assert.equal(await page.title(), gameTitle);
        noProblems(problems);
        await page.close();
    });
});
