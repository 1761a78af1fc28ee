// The page as the program's desktop: each top-level window is an element placed at its rectangle,
// with a title bar (icon, caption, close box); the game window's client area is a canvas, the small
// windows are made of real buttons, radio inputs and text. The program (vormex.js) drives it through
// the functions of VormexPage, and the page hands the player's input back through the program's
// exported entry points, one handler at a time.
"use strict";

const VormexPage = (() => {
    const desktop = () => document.getElementById("desktop");
    const windows = new Map();
    const timers = new Map();
    const pictures = new Map();
    let nextLayer = 1;
    // A handler of the program is running, or is suspended in a message box: nothing else may enter
    // the program until it has returned.
    let busy = false;
    let ended = false;
    let boxDialog = null;
    // The open windows' ids, the one shown last at the end.
    let shownOrder = [];

    // A colour as CSS, each made once: the canvas takes a style equal to the one it has without
    // parsing it again.
    const colours = new Map();
    function css(rgb) {
        let colour = colours.get(rgb);
        if (colour === undefined) {
            colour = "#" + (rgb >>> 0).toString(16).padStart(6, "0");
            colours.set(rgb, colour);
        }
        return colour;
    }

    // Calls an entry point of the program (whose arguments are all numbers). A handler returns at
    // once, unless it opens a message box: then the call gives a promise, settled once the box is
    // closed and the handler has returned; until then every other event is turned away (a tick is
    // then skipped, as on the desktop, and the program re-arms its ticks when the box closes).
    const numbers = ["number", "number", "number"];
    function enter(name, first, second) {
        if (ended || busy || !window.Module || !Module.calledRun)
            return false;
        busy = true;
        let running;
        try {
            running = second !== undefined ? Module.ccall(name, null, numbers, [first, second])
                : Module.ccall(name, null, numbers, [first]);
        } catch (error) {
            busy = false;
            throw error;
        }
        if (running instanceof Promise) {
            running.catch((error) => console.error(error)).finally(() => {
                busy = false;
                followPixelRatio();
            });
        } else {
            busy = false;
            if (ratioMoved)
                followPixelRatio();
        }
        return true;
    }

    // A zoom or a move to another screen changes the device pixel ratio. Each game window's canvas
    // is then made again for the new one, which clears it, and painted whole: both at once, when
    // the program takes events (until then, during a message box say, the browser shows the old
    // canvas scaled). The browser says so by a change of the media query on the ratio, or at
    // least by a resize of the viewport (not every browser tells the first); the page looks again
    // then, and once the program has returned from a call that was running meanwhile.
    let ratioMoved = false;
    function followPixelRatio() {
        ratioMoved = false;
        if (busy || ended) {
            ratioMoved = true;
            return;
        }
        for (const win of windows.values()) {
            if (!win.canvas || win.ratio === canvasRatio())
                continue;
            sizeCanvas(win, win.cssWidth, win.cssHeight);
            if (!enter("vormex_web_repaint_all", win.id)) {
                ratioMoved = true;
                return;
            }
        }
    }

    function watchPixelRatio() {
        matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener("change", () => {
            followPixelRatio();
            watchPixelRatio();
        }, { once: true });
    }
    watchPixelRatio();
    addEventListener("resize", () => followPixelRatio());

    // ----- the pictures, decoded once before the program starts, and the program icon
    let iconUrl = "";
    async function start(assets) {
        iconUrl = "data:image/x-icon;base64," + assets.icon;
        document.querySelector("link[rel=icon]").href = iconUrl;
        await Promise.all(Object.entries(assets.pictures).map(async ([name, base64]) => {
            const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
            pictures.set(name, await createImageBitmap(new Blob([bytes], { type: "image/bmp" })));
        }));
    }

    function titleBar(text, onClose) {
        const bar = document.createElement("header");
        bar.className = "title-bar";
        const icon = document.createElement("img");
        icon.className = "icon";
        icon.alt = "";
        icon.src = iconUrl;
        const caption = document.createElement("span");
        caption.className = "caption";
        caption.textContent = text;
        const close = document.createElement("button");
        close.className = "close-box";
        close.type = "button";
        close.tabIndex = -1;
        close.title = "Fermer";
        close.setAttribute("aria-label", "Fermer");
        close.textContent = "\u00d7";
        close.addEventListener("click", onClose);
        bar.append(icon, caption, close);
        return { bar, caption };
    }

    // A press on a small window's text or background, as on a desktop dialog's static text, leaves
    // the keyboard on the control that has it: the browser would otherwise give it to the page,
    // where Space and the arrows do nothing. A window that had lost the keyboard gets it back on
    // `control()`, as a desktop window clicked into gets it back on its control.
    function keepKeysOnControls(element, control) {
        element.addEventListener("mousedown", (event) => {
            if (event.target.closest("button, input"))
                return;
            event.preventDefault();
            if (!element.contains(document.activeElement))
                control()?.focus({ preventScroll: true });
        });
    }

    // ----- windows
    function openWindow(id, kind, frame) {
        const element = document.createElement("section");
        element.className = "window " + (kind === 1 ? "playfield" : "dialog");
        element.hidden = true;
        element.dataset.window = String(id);
        const { bar, caption } = titleBar("", () => enter("vormex_web_close_box", id));
        bar.style.height = frame.top - frame.left + "px";
        const client = document.createElement("div");
        client.className = "client";
        element.append(bar, client);
        element.style.borderWidth = frame.left + "px";
        element.setAttribute("role", kind === 1 ? "application" : "dialog");
        // A click on a window brings it to the front; on the game window it also gives the canvas
        // the keyboard, wherever the click fell (the title bar too).
        element.addEventListener("pointerdown", () => {
            raise(element);
            if (kind === 1)
                setTimeout(() => windows.get(id)?.canvas.focus({ preventScroll: true }));
        }, true);
        if (kind !== 1) {
            element.addEventListener("keydown", (event) => keepTabInside(windows.get(id), event));
            keepKeysOnControls(element, () => tabStops(windows.get(id))[0]);
        }
        desktop().append(element);
        const win = { id, kind, element, caption, client, frame, controls: new Map(), canvas: null, context: null,
            radioGroup: "options-" + id, area: null, part: { left: 0, top: 0, right: 0, bottom: 0 }, paintRequested: false, paintFrame: null, canvasLines: new Map() };
        windows.set(id, win);
        if (kind === 1)
            makeCanvas(win);
        return win;
    }

    function raise(element) { element.style.zIndex = String(nextLayer++); }

    function placeWindow(id, left, top, width, height) {
        const win = windows.get(id);
        if (!win)
            return;
        const { element, frame } = win;
        Object.assign(element.style, { left: left + "px", top: top + "px", width: width + "px", height: height + "px" });
        const clientWidth = Math.max(0, width - frame.left - frame.right);
        const clientHeight = Math.max(0, height - frame.top - frame.bottom);
        win.client.style.width = clientWidth + "px";
        win.client.style.height = clientHeight + "px";
        if (win.canvas)
            sizeCanvas(win, clientWidth, clientHeight);
        desktopChanged();
    }

    // Tells whoever lays out the page (the touch controls) that a window came, moved or went.
    function desktopChanged() { document.dispatchEvent(new CustomEvent("vormex-desktop")); }

    // The desktop scaled down as a whole (a phone's screen narrower than the windows) and moved:
    // the canvases are made again for the device pixels they then cover.
    let desktopScale = 1;
    const canvasRatio = () => (window.devicePixelRatio || 1) * desktopScale;
    function setDesktopScale(scale, left, top) {
        desktopScale = scale;
        Object.assign(desktop().style, { transformOrigin: "0 0", transform: `translate(${left}px, ${top}px) scale(${scale})` });
        for (const win of windows.values()) {
            if (win.canvas)
                snapCanvas(win);
        }
        followPixelRatio();
    }

    function setCaption(id, text) {
        const win = windows.get(id);
        if (!win)
            return;
        win.caption.textContent = text;
        win.element.setAttribute("aria-label", text);
        if (!win.element.hidden)
            document.title = text;
    }

    function setBackground(id, rgb) {
        const win = windows.get(id);
        if (win)
            win.client.style.backgroundColor = css(rgb);
    }

    function showWindow(id) {
        const win = windows.get(id);
        if (!win)
            return;
        win.element.hidden = false;
        for (const control of win.controls.values())
            fitLabel(win, control);
        raise(win.element);
        shownOrder = shownOrder.filter((shown) => shown !== id).concat(id);
        // For the benchmarks: when the program's first window reached the screen.
        if (!performance.getEntriesByName("vormex-first-window").length)
            requestAnimationFrame(() => performance.mark("vormex-first-window"));
        document.title = win.caption.textContent;
        if (win.canvas) {
            snapCanvas(win);
            win.canvas.focus({ preventScroll: true });
        }
        desktopChanged();
    }

    function closeWindow(id) {
        const win = windows.get(id);
        if (!win)
            return;
        windows.delete(id);
        shownOrder = shownOrder.filter((shown) => shown !== id);
        win.element.remove();
        desktopChanged();
    }

    // ----- the small windows' controls
    function addControl(id, index, kind, tabIndex) {
        const win = windows.get(id);
        if (!win)
            return;
        let control;
        if (kind === 0) {
            control = document.createElement("button");
            control.type = "button";
            control.className = "command";
            control.addEventListener("click", () => enter("vormex_web_click", id, index));
        } else if (kind === 1) {
            control = document.createElement("input");
            control.type = "radio";
            control.name = win.radioGroup;
            control.className = "option";
            // The program decides which option is selected and the page shows what it says; a
            // click turned away (a message box is open) leaves the group as it was.
            control.addEventListener("click", (event) => {
                if (!enter("vormex_web_click", id, index))
                    event.preventDefault();
            });
        } else {
            control = document.createElement("div");
            control.className = "label";
        }
        control.dataset.element = String(index);
        // The page's tab order follows the window's: tabindex values are window-local, so they
        // are taken from the order in which the controls are inserted.
        control.dataset.tab = String(tabIndex);
        const later = [...win.client.children].find((other) => Number(other.dataset.tab) > tabIndex);
        win.client.insertBefore(control, later ?? null);
        win.controls.set(index, control);
    }

    function placeControl(id, index, left, top, width, height) {
        const win = windows.get(id);
        const control = win?.controls.get(index);
        if (!control)
            return;
        Object.assign(control.style, { left: left + "px", top: top + "px", width: width + "px", height: height + "px" });
        control.dataset.width = String(width);
        fitLabel(win, control);
    }

    // A label keeps its whole text on its one line. Where the browser has no face as narrow as the
    // one asked for (no DejaVu Sans Condensed, say), the text is squeezed sideways into the label's
    // width, as the Windows program narrows a face where none fits, instead of being cut at its
    // edge. Measured only where the window shows (a hidden one has no layout): at its showing and at
    // each change of a shown label's text, font or place.
    function fitLabel(win, control) {
        if (win.element.hidden || !control.classList.contains("label") || !control.dataset.width)
            return;
        const room = Number(control.dataset.width);
        control.style.width = room + "px";
        control.style.transform = "";
        const needed = control.scrollWidth;
        if (needed <= control.clientWidth)
            return;
        control.style.width = needed + "px";
        control.style.transform = `scaleX(${room / needed})`;
    }

    function setControlText(id, index, text) {
        const win = windows.get(id);
        const control = win?.controls.get(index);
        if (!control)
            return;
        if (control.type === "radio")
            control.setAttribute("aria-label", text);
        else
            control.textContent = text;
        fitLabel(win, control);
    }

    function fontFamily(face) {
        if (/^roman$|times/i.test(face))
            return `"${face}", "Times New Roman", "DejaVu Serif", serif`;
        return face ? `"${face}", "DejaVu Sans", sans-serif` : "";
    }

    function setControlFont(id, index, face, pixels) {
        const win = windows.get(id);
        const control = win?.controls.get(index);
        if (!control)
            return;
        const family = fontFamily(face);
        control.style.fontFamily = family;
        control.style.fontSize = pixels > 0 ? pixels + "px" : "";
        control.classList.toggle("own-font", family !== "");
        fitLabel(win, control);
    }

    function setControlColours(id, index, foreground, background) {
        const control = windows.get(id)?.controls.get(index);
        if (!control)
            return;
        control.style.color = foreground < 0 ? "" : css(foreground);
        control.style.backgroundColor = background < 0 ? "" : css(background);
        control.classList.toggle("own-colour", background >= 0);
    }

    function setOptionChecked(id, index, checked) {
        const control = windows.get(id)?.controls.get(index);
        if (control)
            control.checked = checked;
    }

    function focusControl(id, index) {
        windows.get(id)?.controls.get(index)?.focus({ preventScroll: true });
    }

    // ----- the keyboard stays with the window that has it, as on a desktop
    // A dialog's stops of Tab, in its tab order: each control that shows, an option group once
    // (by its chosen option, else its first).
    function tabStops(win) {
        const stops = [];
        for (const control of win.client.querySelectorAll("button, input")) {
            if (control.disabled || !control.getClientRects().length)
                continue;
            if (control.type !== "radio") {
                stops.push(control);
                continue;
            }
            if (stops.some((stop) => stop.name === control.name))
                continue;
            const group = [...win.client.querySelectorAll("input[type=radio]")].filter((option) => option.name === control.name);
            stops.push(group.find((option) => option.checked) ?? control);
        }
        return stops;
    }

    // Tab and Shift+Tab go round the dialog's own controls and never out of it.
    function keepTabInside(win, event) {
        if (!win || event.key !== "Tab" || event.ctrlKey || event.altKey || event.metaKey)
            return;
        const stops = tabStops(win);
        if (!stops.length)
            return;
        event.preventDefault();
        const focused = document.activeElement;
        const at = stops.findIndex((stop) => stop === focused || (focused?.type === "radio" && stop.name === focused.name));
        const step = event.shiftKey ? -1 : 1;
        const next = at < 0 ? (event.shiftKey ? stops.length - 1 : 0) : (at + step + stops.length) % stops.length;
        stops[next].focus({ preventScroll: true });
    }

    // Keys that the game window keeps to itself: Tab moves the focus nowhere, and the keys that
    // scroll a page scroll nothing under it.
    const keptKeys = new Set(["Tab", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp", "PageDown", "Home", "End"]);

    function playfieldKey(win, event) {
        const character = typedCharacter(event);
        if (character === null) {
            if (keptKeys.has(event.key) && !event.ctrlKey && !event.metaKey && !event.altKey)
                event.preventDefault();
            return;
        }
        event.preventDefault();
        enter("vormex_web_key", win.id, character);
    }

    // The window in front: the one raised last of those that show.
    function frontWindow() {
        let front = null;
        for (const win of windows.values()) {
            if (!win.element.hidden && (!front || Number(win.element.style.zIndex) > Number(front.element.style.zIndex)))
                front = win;
        }
        return front;
    }

    // A key that reaches the page itself (a click on the desktop took the focus from every window)
    // goes to the window in front, as the desktop's active window keeps the keyboard.
    document.addEventListener("keydown", (event) => {
        if (boxDialog || (event.target !== document.body && event.target !== document.documentElement && !event.target.matches?.("#desktop")))
            return;
        const front = frontWindow();
        if (front?.canvas) {
            front.canvas.focus({ preventScroll: true });
            playfieldKey(front, event);
        } else if (front && event.key === "Tab") {
            keepTabInside(front, event);
        }
    });

    function focusedControl(id) {
        for (const [index, control] of windows.get(id)?.controls ?? []) {
            if (control === document.activeElement)
                return index;
        }
        return -1;
    }

    // ----- the game window's canvas
    function makeCanvas(win) {
        const canvas = document.createElement("canvas");
        canvas.className = "playfield-canvas";
        canvas.tabIndex = 0;
        canvas.addEventListener("keydown", (event) => playfieldKey(win, event));
        win.client.append(canvas);
        win.canvas = canvas;
        win.context = canvas.getContext("2d", { alpha: false });
    }

    // The character a key press types, as a code point; null for keys that type nothing (arrows,
    // Shift alone) and for shortcuts. Which characters are key presses of the game, the program
    // decides.
    function typedCharacter(event) {
        if ((event.ctrlKey || event.metaKey) && !event.getModifierState("AltGraph"))
            return null;
        const characters = [...event.key];
        return characters.length === 1 ? characters[0].codePointAt(0) : null;
    }

    // The canvas holds one pixel per device pixel and covers whole device pixels on the screen, so
    // that at any zoom every edge falls between two device pixels and only the game's own colours
    // show: its CSS size is its device size over the ratio, and it is nudged onto the device grid.
    function sizeCanvas(win, width, height) {
        const ratio = canvasRatio();
        const canvas = win.canvas;
        win.cssWidth = width;
        win.cssHeight = height;
        win.ratio = ratio;
        canvas.width = Math.round(width * ratio);
        canvas.height = Math.round(height * ratio);
        canvas.style.width = canvas.width / ratio + "px";
        canvas.style.height = canvas.height / ratio + "px";
        // Resizing the canvas resets its state: the drawing is in device pixels.
        win.context.setTransform(1, 0, 0, 1, 0, 0);
        win.context.imageSmoothingEnabled = false;
        snapCanvas(win);
    }

    function snapCanvas(win) {
        const canvas = win.canvas;
        if (!canvas.isConnected || win.element.hidden)
            return;
        canvas.style.transform = "";
        const box = canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        // By a part of a device pixel on the screen, which is less in the scaled desktop's pixels.
        const nudge = (at) => (Math.round(at * ratio) - at * ratio) / ratio / desktopScale;
        const dx = nudge(box.left), dy = nudge(box.top);
        if (dx || dy)
            canvas.style.transform = `translate(${dx}px, ${dy}px)`;
    }

    // A CSS pixel edge of the canvas, in device pixels.
    const device = (win, at) => Math.round(at * win.ratio);

    // The part of a rectangle (CSS pixels; a negative size counts from the other side, as the
    // canvas takes it) that lies in the area being repainted, as edges; null when none of it does.
    // Rounding to device pixels keeps the order of edges, so the device pixels of the part are
    // exactly those of the rectangle that a clip to the area would let through. The part is the
    // window's one object, written again at every call: to be used before the next.
    function visiblePart(win, left, top, width, height) {
        if (width < 0) {
            left += width;
            width = -width;
        }
        if (height < 0) {
            top += height;
            height = -height;
        }
        let right = left + width, bottom = top + height;
        const area = win.area;
        if (area) {
            left = Math.max(left, area.left);
            top = Math.max(top, area.top);
            right = Math.min(right, area.right);
            bottom = Math.min(bottom, area.bottom);
        }
        if (right <= left || bottom <= top)
            return null;
        const part = win.part;
        part.left = left;
        part.top = top;
        part.right = right;
        part.bottom = bottom;
        return part;
    }

    // Fills a rectangle in CSS pixels: the device pixels it covers inside the area.
    function fillDeviceRect(win, left, top, width, height) {
        const part = visiblePart(win, left, top, width, height);
        if (!part)
            return;
        const x = device(win, part.left), y = device(win, part.top);
        win.context.fillRect(x, y, device(win, part.right) - x, device(win, part.bottom) - y);
    }

    // What the game window's labels say, as the canvas's content for screen readers; a line is
    // written only when its text changes.
    function setCanvasText(id, index, text) {
        const win = windows.get(id);
        if (!win?.canvas)
            return;
        let line = win.canvasLines.get(index);
        if (!line) {
            line = document.createElement("p");
            line.dataset.element = String(index);
            win.canvas.append(line);
            win.canvasLines.set(index, line);
        }
        if (line.textContent !== text)
            line.textContent = text;
    }

    // The game window's players' keys (three characters each: left, right, fire), which the touch
    // controls offer; they type them as the keyboard does.
    function setPlayerKeys(id, keys) {
        const win = windows.get(id);
        if (!win)
            return;
        win.element.dataset.playerKeys = keys;
        desktopChanged();
    }

    function typeKey(id, character) {
        if (windows.has(id))
            enter("vormex_web_key", id, character.codePointAt(0));
    }

    function requestPaint(id) {
        const win = windows.get(id);
        if (!win || win.paintRequested)
            return;
        if (tickBeforeFrame()) {
            framesLeftToTicks.add(id);
            return;
        }
        win.paintRequested = true;
        win.paintFrame ??= (time) => {
            frameBegan(time);
            if (!windows.has(id))
                return;
            // A message box is open: the program painted what it had before opening it, and
            // nothing changes until it is closed; it asks again then.
            if (boxDialog) {
                win.paintRequested = false;
                return;
            }
            // Busy: the handler running now will still change things; try again next frame.
            if (busy && !ended) {
                requestAnimationFrame(win.paintFrame);
                return;
            }
            win.paintRequested = false;
            runDueTicks();
            enter("vormex_web_paint", id);
        };
        requestAnimationFrame(win.paintFrame);
    }

    // Saves the context's state and cuts what follows to a visible part, until it is restored.
    function clipTo(win, part) {
        const c = win.context;
        const x = device(win, part.left), y = device(win, part.top);
        c.save();
        c.beginPath();
        c.rect(x, y, device(win, part.right) - x, device(win, part.bottom) - y);
        c.clip();
    }

    // The area being repainted, in CSS pixels. What is drawn in it is cut to it by reckoning, not
    // by a clip of the canvas's: a clip would cost a saved state, a path and a clip for every area,
    // a few hundred a second. Only text, and a picture at a ratio that is not a whole number, are
    // clipped, each to its own part of the area.
    function beginArea(id, left, top, width, height) {
        const win = windows.get(id);
        if (win)
            win.area = { left, top, right: left + width, bottom: top + height };
    }

    function endArea(id) {
        const win = windows.get(id);
        if (win)
            win.area = null;
    }

    function fillRect(id, left, top, width, height, rgb) {
        const win = windows.get(id);
        if (!win?.context)
            return;
        win.context.fillStyle = css(rgb);
        fillDeviceRect(win, left, top, width, height);
    }

    function drawPicture(id, name, left, top, width, height) {
        const win = windows.get(id);
        const picture = pictures.get(name);
        if (!win?.context || !picture)
            return;
        // At its natural size from the top-left corner, cropped by the rectangle and the area, never
        // smoothed. At a whole number of device pixels to the CSS pixel the crop is the picture's
        // own part: the same pixels as a clip, without the clip's cost.
        if (Number.isInteger(win.ratio)) {
            if (width <= 0 || height <= 0)
                return;
            const part = visiblePart(win, left, top, Math.min(width, picture.width), Math.min(height, picture.height));
            if (!part)
                return;
            const x = device(win, part.left), y = device(win, part.top);
            win.context.drawImage(picture, part.left - left, part.top - top, part.right - part.left, part.bottom - part.top,
                x, y, device(win, part.right) - x, device(win, part.bottom) - y);
            return;
        }
        const part = visiblePart(win, left, top, width, height);
        if (!part)
            return;
        const x = device(win, left), y = device(win, top);
        clipTo(win, part);
        win.context.drawImage(picture, x, y, device(win, left + picture.width) - x, device(win, top + picture.height) - y);
        win.context.restore();
    }

    // One pixel wide, both end points included, not antialiased: pixel by pixel (Bresenham); a
    // level or upright line (the shots) is those pixels in one rectangle.
    function drawLine(id, x1, y1, x2, y2, rgb) {
        const win = windows.get(id);
        const c = win?.context;
        if (!c)
            return;
        c.fillStyle = css(rgb);
        if (x1 === x2 || y1 === y2) {
            fillDeviceRect(win, Math.min(x1, x2), Math.min(y1, y2), Math.abs(x2 - x1) + 1, Math.abs(y2 - y1) + 1);
            return;
        }
        const dx = Math.abs(x2 - x1), dy = -Math.abs(y2 - y1);
        const sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        let error = dx + dy;
        for (let x = x1, y = y1; ; ) {
            fillDeviceRect(win, x, y, 1, 1);
            if (x === x2 && y === y2)
                break;
            const twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    }

    function drawText(id, text, left, top, width, height, face, pixels, rgb) {
        const win = windows.get(id);
        const c = win?.context;
        if (!c)
            return;
        const part = visiblePart(win, left, top, width, height);
        if (!part)
            return;
        clipTo(win, part);
        c.setTransform(win.ratio, 0, 0, win.ratio, 0, 0);
        c.font = `${pixels}px ${fontFamily(face) || defaultFamily}`;
        if ("fontStretch" in c && !face)
            c.fontStretch = "semi-condensed";
        c.fillStyle = css(rgb);
        c.textBaseline = "top";
        c.fillText(text, left, top);
        c.restore();
    }

    const defaultFamily = `"MS Sans Serif", "DejaVu Sans", sans-serif`;

    // ----- ticks
    // Each armed timer: its timeout and when it falls due. Every timeout runs the same function,
    // told which timer ran out.
    function timerRanOut(timerId) {
        timers.delete(timerId);
        enter("vormex_web_tick", timerId);
        askFramesLeftToTicks();
    }

    function armTimer(timerId, delay) {
        disarmTimer(timerId);
        if (document.hidden) {
            heldTimers.set(timerId, delay);
            return;
        }
        timers.set(timerId, { handle: setTimeout(timerRanOut, delay, timerId), due: performance.now() + delay });
    }

    function disarmTimer(timerId) {
        heldTimers.delete(timerId);
        const timer = timers.get(timerId);
        if (timer !== undefined) {
            clearTimeout(timer.handle);
            timers.delete(timerId);
            askFramesLeftToTicks();
        }
    }

    // ----- the ticks and the frames
    // Chromium holds the page's timeouts back after a key press handled while a frame is asked
    // for, until that frame is drawn: a tick that falls due meanwhile runs up to a frame late (the
    // shots stutter while keys are pressed). So a change that a tick will paint with anyway (one
    // falls due before the next frame) asks for no frame of its own: the tick asks for it, and
    // the change shows in the same frame. A tick that falls due all the same before a frame asked
    // for runs at the start of that frame, not after it.
    const framesLeftToTicks = new Set();
    // When the last frame began (the time the browser gives its callbacks), and the screen's
    // period: the shortest gap seen between two frames. Frames come only when asked for, so a gap
    // is a whole number of periods; one longer than a 50 Hz screen's period tells nothing. A
    // screen that became slower leaves the period too short, and the next frame is then thought
    // nearer than it is: a change asks for its own frame more often than it needs to, never later.
    let lastFrame = -Infinity;
    let framePeriod = Infinity;
    function frameBegan(time) {
        const gap = time - lastFrame;
        if (gap >= 4 && gap <= 21)
            framePeriod = Math.min(framePeriod, gap);
        lastFrame = Math.max(lastFrame, time);
    }

    // When the next frame will begin; null while the frames seen cannot tell.
    function nextFrame(now) {
        if (framePeriod === Infinity || now - lastFrame > 1000)
            return null;
        return lastFrame + framePeriod * Math.ceil((now - lastFrame) / framePeriod);
    }

    // A tick is due this long before the next frame, at least, to ask for that frame in time.
    const tickLeadMs = 2;
    function tickBeforeFrame() {
        if (!timers.size || ended)
            return false;
        const now = performance.now();
        const frame = nextFrame(now);
        if (frame === null)
            return false;
        return timers.get(earliestTimer()).due + tickLeadMs < frame;
    }

    // The id of the timer that falls due first; undefined when none is armed.
    function earliestTimer() {
        let earliest;
        for (const [timerId, timer] of timers) {
            if (earliest === undefined || timer.due < timers.get(earliest).due)
                earliest = timerId;
        }
        return earliest;
    }

    // After a tick, or when a timer is stopped: the frames that wait for no tick now are asked for.
    function askFramesLeftToTicks() {
        if (!framesLeftToTicks.size || tickBeforeFrame())
            return;
        const ids = [...framesLeftToTicks];
        framesLeftToTicks.clear();
        for (const id of ids)
            requestPaint(id);
    }

    // At the start of a frame: the ticks already due run before it is painted (the program runs
    // those due together in one call).
    function runDueTicks() {
        const timerId = earliestTimer();
        const first = timerId === undefined ? undefined : timers.get(timerId);
        if (first && first.due <= performance.now()) {
            clearTimeout(first.handle);
            timerRanOut(timerId);
        }
    }

    // ----- a hidden page stands still
    // While the page is hidden (another tab in front, the browser minimised) the game stands still,
    // as while a message box is open: each timer is held with what was left of its wait, and goes
    // on from there when the page shows again. Nobody sees a hidden page, and browsers slow its
    // timers down to bursts.
    const heldTimers = new Map();
    document.addEventListener("visibilitychange", () => {
        if (document.hidden) {
            const now = performance.now();
            for (const [timerId, { handle, due }] of timers) {
                clearTimeout(handle);
                heldTimers.set(timerId, Math.max(0, due - now));
            }
            timers.clear();
        } else {
            const held = [...heldTimers];
            heldTimers.clear();
            for (const [timerId, left] of held)
                armTimer(timerId, left);
        }
    });

    // ----- the message box: modal, with its title and one OK button
    // Centred over the window that opened it, the one shown last, as a desktop places it; over the
    // page's middle when no window is open.
    function centreOverOwner(dialog) {
        const owner = windows.get(shownOrder[shownOrder.length - 1]);
        if (!owner)
            return;
        const around = owner.element.getBoundingClientRect();
        const left = Math.max(0, Math.round(around.left + (around.width - dialog.offsetWidth) / 2));
        const top = Math.max(0, Math.round(around.top + (around.height - dialog.offsetHeight) / 2));
        Object.assign(dialog.style, { margin: "0", right: "auto", bottom: "auto", left: left + "px", top: top + "px" });
    }

    function messageBox(title, text) {
        return new Promise((resolve) => {
            const dialog = document.createElement("dialog");
            dialog.className = "window message-box";
            dialog.setAttribute("aria-label", title);
            const { bar } = titleBar(title, () => answer());
            const body = document.createElement("p");
            body.className = "message";
            body.textContent = text;
            const ok = document.createElement("button");
            ok.type = "button";
            ok.className = "command ok";
            ok.textContent = "OK";
            const answer = () => {
                if (!dialog.open)
                    return;
                dialog.close();
                dialog.remove();
                boxDialog = null;
                resolve();
            };
            ok.addEventListener("click", answer);
            // Escape answers it too, as on the desktop; and Return, wherever the focus went.
            dialog.addEventListener("cancel", (event) => { event.preventDefault(); answer(); });
            dialog.addEventListener("keydown", (event) => {
                if (event.key === "Enter") {
                    event.preventDefault();
                    answer();
                }
            });
            keepKeysOnControls(dialog, () => ok);
            dialog.append(bar, body, ok);
            document.body.append(dialog);
            boxDialog = dialog;
            dialog.showModal();
            centreOverOwner(dialog);
            ok.focus();
        });
    }

    // ----- the end of the program
    function programEnded() {
        ended = true;
        for (const { handle } of timers.values())
            clearTimeout(handle);
        timers.clear();
        heldTimers.clear();
        boxDialog?.remove();
        const over = document.getElementById("game-over");
        over.hidden = false;
        document.title = "Vormex invaders";
        over.querySelector("button")?.focus();
    }

    return {
        start, openWindow, placeWindow, setCaption, setBackground, showWindow, closeWindow, addControl,
        placeControl, setControlText, setControlFont, setControlColours, setOptionChecked, focusControl, focusedControl,
        setCanvasText, setPlayerKeys, typeKey, setDesktopScale, requestPaint, beginArea, endArea, fillRect, drawPicture, drawLine, drawText, armTimer, disarmTimer,
        messageBox, programEnded,
    };
})();
