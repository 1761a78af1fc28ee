// The painting floor of the web build: the floors' level-1 scene (bench/floors/Scene.cpp) written
// again as a plain canvas game, that draws the same things as the game window and repaints the same
// rectangles as often. One canvas of the game window's client size, sized for the device pixel
// ratio, three timeouts at 20, 420 and 50 ms re-armed for their due time; every change marks the
// old and the new rectangle, marks that overlap or touch are joined into one, and the next animation frame
// fills each marked rectangle and draws only what crosses it, as the game's painter does.
//
//   - twenty invaders (four rows of five, the game's pictures and places) step 20 px sideways on
//     the march tick, and 27 px down at a wall; a hit removes one, scores its row's points and
//     shortens the march by 20 ms; a cleared or landed formation starts again at the top;
//   - the bonus ship crosses from the right, 27 px a march step, now and then (one chance in 240
//     per fire tick), and a player shot that hits it scores 50;
//   - two player shots, 1 x 10 px, rise 10 px every 20 ms from their cannon, fired by 'm' (blue)
//     and 'n' (green) when none of that player's is in flight;
//   - two enemy shots, 1 x 10 px, fall 10 px every 50 ms from under a living invader of the lowest
//     row to the ground, then start again under another;
//   - the cannons move 10 px on '4' / '6' and 'a' / 'z' between the game's bounds;
//   - the ground, the two walls on it, and the four labels, the two scores rewritten when they
//     change.
"use strict";

// The game window's client area on the page.
const width = 760, height = 506;

const black = "#000000", white = "#ffffff", lightCyan = "#80ffff", lightOrange = "#ffc080", lightGreen = "#80ff80", pink = "#ff80ff";
const rect = (x, y, w, h) => ({ x, y, w, h });
const ground = rect(0, 440, 768, 100);
const walls = [rect(90, 440, 7, 10), rect(680, 440, 7, 10)];
const rowLeft = [201, 201, 200, 207], rowWidth = [37, 37, 39, 27], rowPoints = [30, 25, 20, 10];
const columnStep = 80, rowStep = 33, firstRowTop = 67, invaderHeight = 27, sideStep = 20, downStep = 27;
const leftEdge = 17, rightEdge = 707, groundMark = 400, shotLength = 10, shotStep = 10, cannonStep = 10;
const cannonLeftBound = 100, cannonRightBound = 667, fallLimit = 467;
const bonusEntry = rect(747, 30, 49, 23), bonusStep = 27, bonusPoints = 50, marchTickMs = 420, marchSpeedUp = 20;
const shotTickMs = 20, fireTickMs = 50;
// Parked out of the client area: nothing of them is painted.
const parked = rect(900, 900, 0, 0);
// The labels' font: the game's, 8 points.
const labelFont = `${8 * 96 / 72}px "MS Sans Serif", "DejaVu Sans", sans-serif`;

const empty = (r) => r.w <= 0 || r.h <= 0;
const intersects = (a, b) => !empty(a) && !empty(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
// Rectangles that overlap or share a side, joined into one damaged area.
const joins = (a, b) => a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
const united = (a, b) => {
    const x = Math.min(a.x, b.x), y = Math.min(a.y, b.y);
    return rect(x, y, Math.max(a.x + a.w, b.x + b.w) - x, Math.max(a.y + a.h, b.y + b.h) - y);
};

const canvas = document.getElementById("floor");
const ratio = window.devicePixelRatio || 1;
canvas.style.width = width + "px";
canvas.style.height = height + "px";
canvas.width = width * ratio;
canvas.height = height * ratio;
const context = canvas.getContext("2d", { alpha: false });
context.setTransform(ratio, 0, 0, ratio, 0, 0);
context.imageSmoothingEnabled = false;

// The scene's random numbers: the C++ scene's std::minstd_rand, seeded with 1.
let seed = 1;
const random = () => (seed = (seed * 48271) % 2147483647);

const invaders = [];
const alive = [];
for (let i = 0; i < 20; ++i) {
    invaders.push({ ...parked });
    alive.push(false);
}
let bonus = { ...parked };
let bonusFlying = false;
const cannons = [rect(367, 427, 15, 13), rect(500, 427, 15, 13)];
const playerShots = [{ rect: { ...parked }, flying: false }, { rect: { ...parked }, flying: false }];
const enemyShots = [{ rect: { ...parked }, flying: false }, { rect: { ...parked }, flying: false }];
const labels = [{ rect: rect(0, 0, 73, 17), text: "Score Joueur 1" }, { rect: rect(616, 0, 89, 17), text: "Score Joueur 2" },
    { rect: rect(0, 16, 73, 17), text: "0" }, { rect: rect(616, 16, 89, 17), text: "0" }];
const scores = [0, 0];
let direction = -1;
let marchMs = marchTickMs;
let pictures = [];

// ----- the damaged area, painted at the next animation frame
let damaged = [];
let frameAsked = false;

function damage(area) {
    if (empty(area))
        return;
    let merged = { ...area };
    for (let grew = true; grew;) {
        grew = false;
        for (let i = 0; i < damaged.length; ++i) {
            if (joins(damaged[i], merged)) {
                merged = united(damaged[i], merged);
                damaged.splice(i, 1);
                grew = true;
                break;
            }
        }
    }
    damaged.push(merged);
    if (!frameAsked) {
        frameAsked = true;
        requestAnimationFrame(paintDamaged);
    }
}

function place(target, to) {
    damage(target);
    Object.assign(target, to);
    damage(target);
}

function setText(label, text) {
    if (label.text === text)
        return;
    label.text = text;
    damage(label.rect);
}

// ----- painting
function fill(r, colour) {
    context.fillStyle = colour;
    context.fillRect(r.x, r.y, r.w, r.h);
}

// Outlined: a rectangle of one colour inside a one-pixel border of another.
function box(r, inside, border) {
    fill(r, border);
    fill(rect(r.x + 1, r.y + 1, r.w - 2, r.h - 2), inside);
}

// At the rectangle's top left, cropped to it.
function picture(index, r) {
    const image = pictures[index];
    const w = Math.min(r.w, image.width), h = Math.min(r.h, image.height);
    if (w > 0 && h > 0)
        context.drawImage(image, 0, 0, w, h, r.x, r.y, w, h);
}

function text(r, words) {
    context.font = labelFont;
    context.textBaseline = "top";
    context.fillStyle = white;
    context.fillText(words, r.x, r.y);
}

// Everything that crosses the area, in the game's drawing order.
function paint(area) {
    fill(area, black);
    if (intersects(ground, area))
        box(ground, lightOrange, lightCyan);
    for (const wall of walls) {
        if (intersects(wall, area))
            box(wall, pink, black);
    }
    for (let i = 0; i < 20; ++i) {
        if (alive[i] && intersects(invaders[i], area))
            picture(Math.floor(i / 5), invaders[i]);
    }
    if (bonusFlying && intersects(bonus, area))
        picture(4, bonus);
    if (intersects(cannons[0], area))
        fill(cannons[0], lightCyan);
    if (intersects(cannons[1], area))
        fill(cannons[1], lightGreen);
    for (const shot of playerShots) {
        if (intersects(shot.rect, area))
            fill(shot.rect, white);
    }
    for (const shot of enemyShots) {
        if (intersects(shot.rect, area))
            fill(shot.rect, white);
    }
    for (const label of labels) {
        if (intersects(label.rect, area)) {
            fill(label.rect, black);
            text(label.rect, label.text);
        }
    }
}

function paintDamaged() {
    frameAsked = false;
    for (const area of damaged) {
        context.save();
        context.beginPath();
        context.rect(area.x, area.y, area.w, area.h);
        context.clip();
        paint(area);
        context.restore();
    }
    damaged = [];
}

// ----- the scene's ticks and keys
function startFormation() {
    for (let i = 0; i < 20; ++i) {
        const row = Math.floor(i / 5), column = i % 5;
        place(invaders[i], rect(rowLeft[row] + columnStep * column, firstRowTop + rowStep * row, rowWidth[row], invaderHeight));
        alive[i] = true;
    }
    direction = -1;
    marchMs = marchTickMs;
}

function shotTick() {
    for (let player = 0; player < 2; ++player) {
        const shot = playerShots[player];
        if (!shot.flying)
            continue;
        place(shot.rect, rect(shot.rect.x, shot.rect.y - shotStep, shot.rect.w, shot.rect.h));
        if (shot.rect.y + shot.rect.h <= 0) {
            shot.flying = false;
            place(shot.rect, parked);
            continue;
        }
        for (let i = 0; i < 20; ++i) {
            if (alive[i] && intersects(invaders[i], shot.rect)) {
                alive[i] = false;
                damage(invaders[i]);
                scores[player] += rowPoints[Math.floor(i / 5)];
                marchMs -= marchSpeedUp;
                shot.flying = false;
                place(shot.rect, parked);
                break;
            }
        }
        if (shot.flying && bonusFlying && intersects(bonus, shot.rect)) {
            bonusFlying = false;
            place(bonus, parked);
            scores[player] += bonusPoints;
            shot.flying = false;
            place(shot.rect, parked);
        }
    }
    setText(labels[2], String(scores[0]));
    setText(labels[3], String(scores[1]));
}

// Returns the march tick's interval from now on (it shortens with every hit).
function marchTick() {
    let left = width, right = 0, bottom = 0, living = 0;
    for (let i = 0; i < 20; ++i) {
        if (!alive[i])
            continue;
        ++living;
        left = Math.min(left, invaders[i].x);
        right = Math.max(right, invaders[i].x + invaders[i].w);
        bottom = Math.max(bottom, invaders[i].y + invaders[i].h);
    }
    if (living === 0 || bottom >= groundMark) {
        startFormation();
        return marchMs;
    }
    let dx = direction * sideStep, dy = 0;
    if ((direction < 0 && left + dx < leftEdge) || (direction > 0 && right + dx > rightEdge)) {
        direction = -direction;
        dx = 0;
        dy = downStep;
    }
    for (let i = 0; i < 20; ++i) {
        const to = rect(invaders[i].x + dx, invaders[i].y + dy, invaders[i].w, invaders[i].h);
        if (alive[i])
            place(invaders[i], to);
        else
            Object.assign(invaders[i], to);
    }
    if (bonusFlying) {
        place(bonus, rect(bonus.x - bonusStep, bonus.y, bonus.w, bonus.h));
        if (bonus.x + bonus.w < 0) {
            bonusFlying = false;
            place(bonus, parked);
        }
    }
    return Math.max(marchMs, shotTickMs);
}

function fireTick() {
    if (!bonusFlying && random() % 240 === 4) {
        bonusFlying = true;
        place(bonus, bonusEntry);
    }
    for (const shot of enemyShots) {
        if (!shot.flying) {
            let shooter = -1;
            for (let tries = 0; tries < 20 && shooter < 0; ++tries) {
                const i = random() % 20;
                if (alive[i])
                    shooter = i;
            }
            if (shooter < 0)
                continue;
            const from = invaders[shooter];
            place(shot.rect, rect(from.x + Math.floor(from.w / 2), from.y + from.h, 1, shotLength));
            shot.flying = true;
            continue;
        }
        place(shot.rect, rect(shot.rect.x, shot.rect.y + shotStep, shot.rect.w, shot.rect.h));
        if (shot.rect.y > fallLimit) {
            shot.flying = false;
            place(shot.rect, parked);
        }
    }
}

function moveCannon(player, dx) {
    const cannon = cannons[player];
    if (cannon.x + dx >= cannonLeftBound && cannon.x + cannon.w + dx <= cannonRightBound)
        place(cannon, rect(cannon.x + dx, cannon.y, cannon.w, cannon.h));
}

function fire(player) {
    const shot = playerShots[player];
    if (shot.flying)
        return;
    const cannon = cannons[player];
    place(shot.rect, rect(cannon.x + Math.floor(cannon.w / 2), cannon.y - shotLength, 1, shotLength));
    shot.flying = true;
}

canvas.addEventListener("keydown", (event) => {
    switch (event.key) {
    case "6": moveCannon(0, cannonStep); break;
    case "4": moveCannon(0, -cannonStep); break;
    case "z": moveCannon(1, cannonStep); break;
    case "a": moveCannon(1, -cannonStep); break;
    case "m": fire(0); break;
    case "n": fire(1); break;
    default: break;
    }
});

// When the 20 ms timer ran, for the benchmark to compare with the game's Timer1.
const shortTicks = window.vormexFloorTicks = [];

// A timeout re-armed for the tick's due time, which moves on by the interval; `work` may give a
// new interval. A tick that ran late is not made up.
function every(interval, work) {
    let due = performance.now() + interval;
    const tick = () => {
        const now = performance.now();
        if (interval === shotTickMs)
            shortTicks.push(now);
        interval = work() ?? interval;
        due = Math.max(due + interval, now);
        setTimeout(tick, Math.max(0, Math.floor(due - performance.now())));
    };
    setTimeout(tick, interval);
}

(async () => {
    pictures = await Promise.all(["invader1", "invader2", "invader3", "invader4", "bonus"].map((name) => {
        const bytes = Uint8Array.from(atob(VormexAssets.pictures[name]), (c) => c.charCodeAt(0));
        return createImageBitmap(new Blob([bytes], { type: "image/bmp" }));
    }));
    startFormation();
    damage(rect(0, 0, width, height));
    canvas.focus();
    every(shotTickMs, shotTick);
    every(marchTickMs, marchTick);
    every(fireTickMs, fireTick);
})();
