// On a touch screen (a phone, a tablet: the main pointer is a finger), the page fits the screen and
// the game window gets on-screen controls. The desktop and its windows are scaled down as a whole
// to the screen's width (never up beyond 1:1) and set at its top; below, for each player in the
// game, left, right and fire, for two thumbs. A control types its player's key as the keyboard
// does, and a held one repeats as a held key does. During play no drag scrolls the page and no
// double tap zooms it. Nothing of this runs on a screen with a mouse.
"use strict";

(() => {
    if (!matchMedia("(pointer: coarse)").matches)
        return;
    const root = document.documentElement;
    root.classList.add("touch");
    // A held key types again after half a second, then 25 times a second.
    const repeatDelay = 500;
    const repeatEvery = 40;
    const margin = 4;

    const pad = document.createElement("div");
    pad.id = "touch-pad";
    pad.hidden = true;
    document.body.append(pad);
    let padWindow = "";
    let releases = [];

    const shownWindows = () => [...document.querySelectorAll("#desktop > section.window:not([hidden])")];
    const size = (element, name) => parseFloat(element.style[name]) || 0;

    // The windows that show, scaled to fit the width (and the height above the controls).
    function fit() {
        const shown = shownWindows();
        if (!shown.length)
            return;
        let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
        for (const element of shown) {
            left = Math.min(left, size(element, "left"));
            top = Math.min(top, size(element, "top"));
            right = Math.max(right, size(element, "left") + size(element, "width"));
            bottom = Math.max(bottom, size(element, "top") + size(element, "height"));
        }
        const width = root.clientWidth, height = root.clientHeight - (pad.hidden ? 0 : pad.offsetHeight);
        const scale = Math.min(1, (width - 2 * margin) / (right - left), (height - 2 * margin) / (bottom - top));
        const ratio = window.devicePixelRatio || 1;
        const snap = (at) => Math.round(at * ratio) / ratio;
        VormexPage.setDesktopScale(scale, snap((width - (right - left) * scale) / 2 - left * scale), snap(margin - top * scale));
    }

    // A control that types `character` into the window `id` while a finger holds it.
    function control(id, character, label, look) {
        const button = document.createElement("button");
        button.type = "button";
        button.tabIndex = -1;
        button.className = "touch-key " + look;
        button.setAttribute("aria-label", label);
        let repeat = null;
        const release = () => {
            clearTimeout(repeat);
            repeat = null;
            button.classList.remove("held");
        };
        button.addEventListener("pointerdown", (event) => {
            // The keyboard stays where it was; a long press opens no menu.
            event.preventDefault();
            button.setPointerCapture(event.pointerId);
            release();
            button.classList.add("held");
            const again = () => {
                VormexPage.typeKey(id, character);
                repeat = setTimeout(again, repeatEvery);
            };
            VormexPage.typeKey(id, character);
            repeat = setTimeout(again, repeatDelay);
        });
        for (const end of ["pointerup", "pointercancel", "lostpointercapture"])
            button.addEventListener(end, release);
        button.addEventListener("contextmenu", (event) => event.preventDefault());
        releases.push(release);
        return button;
    }

    function group(...controls) {
        const element = document.createElement("div");
        element.className = "touch-group";
        element.append(...controls);
        return element;
    }

    // The controls of the game window in front, made again when its players change.
    function layOut() {
        const game = shownWindows().find((element) => element.dataset.playerKeys);
        const keys = game ? game.dataset.window + ":" + game.dataset.playerKeys : "";
        if (keys !== padWindow) {
            for (const release of releases)
                release();
            releases = [];
            pad.replaceChildren();
            padWindow = keys;
            if (game) {
                const id = Number(game.dataset.window);
                const players = game.dataset.playerKeys.match(/.../g);
                const sets = players.map(([left, right, fire], i) => {
                    const who = `Joueur ${i + 1} : `;
                    return [control(id, left, who + "gauche", `left player${i + 1}`), control(id, right, who + "droite", `right player${i + 1}`),
                        control(id, fire, who + "tir", `fire player${i + 1}`)];
                });
                // One player: the moves under the left thumb, fire under the right; two: a side each.
                if (sets.length === 1)
                    pad.append(group(sets[0][0], sets[0][1]), group(sets[0][2]));
                else
                    pad.append(...sets.map((set) => group(...set)));
            }
            pad.hidden = !game;
            root.classList.toggle("playing", Boolean(game));
        }
        fit();
    }

    document.addEventListener("vormex-desktop", layOut);
    addEventListener("resize", layOut);
    // A hidden page lets go of every control.
    document.addEventListener("visibilitychange", () => releases.forEach((release) => release()));
})();
