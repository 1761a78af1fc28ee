// The painting floor of the web build: a plain canvas game, written as a canvas game usually is,
// that draws the same things as the game window and repaints the same rectangles as often. One
// canvas of the game window's client size, sized for the device pixel ratio, three timeouts at 20,
// 420 and 50 ms; every move marks the old and the new rectangle, and the next animation frame
// fills each marked rectangle and draws whatever crosses it.
//
//   - the twenty invaders (the game's own pictures, four rows of five) step 20 px sideways every
//     420 ms, turning at the walls;
//   - two player shots, 1 × 10 px, rise 10 px every 20 ms from their cannon, fired again by the
//     next 'm' (blue cannon) or 'n' (green cannon) once they have left the top;
//   - two enemy shots, 1 × 10 px, fall 10 px every 50 ms from the lowest row to the ground line,
//     then start again under another column;
//   - the blue cannon moves 10 px on '4' and '6', the green one on 'a' and 'z', as typed.
"use strict";

const width = 760, height = 505;
const columns = 5, rows = 4, columnStep = 80, rowStep = 33, invaderWidth = 37, invaderHeight = 26;
const sideStep = 20, leftWall = 16, rightWall = 706, shotLength = 10, shotStep = 10;
const cannonTop = 426, cannonWidth = 14, cannonHeight = 13, cannonStep = 10, groundTop = 440, fallLimit = 466;

const canvas = document.getElementById("floor");
const ratio = window.devicePixelRatio || 1;
canvas.style.width = width + "px";
canvas.style.height = height + "px";
canvas.width = width * ratio;
canvas.height = height * ratio;
const context = canvas.getContext("2d", { alpha: false });
context.setTransform(ratio, 0, 0, ratio, 0, 0);
context.imageSmoothingEnabled = false;

const rect = (left, top, w, h) => ({ left, top, width: w, height: h });
const intersects = (a, b) => a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
const invaders = [];
for (let row = 0; row < rows; ++row)
    for (let column = 0; column < columns; ++column)
        invaders.push(rect(201 + columnStep * column, 66 + rowStep * row, invaderWidth, invaderHeight));
const cannons = [rect(366, cannonTop, cannonWidth, cannonHeight), rect(500, cannonTop, cannonWidth, cannonHeight)];
const playerShots = [{ rect: rect(0, 0, 0, 0), active: false }, { rect: rect(0, 0, 0, 0), active: false }];
const enemyShots = [{ rect: rect(0, 0, 0, 0), active: false }, { rect: rect(0, 0, 0, 0), active: false }];
let direction = -1;
let pictures = [];
let damaged = [rect(0, 0, width, height)];
let frameAsked = false;

function update(area) {
    damaged.push({ ...area });
    if (!frameAsked) {
        frameAsked = true;
        requestAnimationFrame(paint);
    }
}
function place(target, to) { update(target); Object.assign(target, to); update(target); }
function move(target, dx, dy) { place(target, rect(target.left + dx, target.top + dy, target.width, target.height)); }

function paint() {
    frameAsked = false;
    for (const area of damaged) {
        context.save();
        context.beginPath();
        context.rect(area.left, area.top, area.width, area.height);
        context.clip();
        context.fillStyle = "#000000";
        context.fillRect(area.left, area.top, area.width, area.height);
        const ground = rect(0, groundTop, width, height - groundTop);
        if (intersects(area, ground)) {
            context.fillStyle = "#ffc080";
            context.fillRect(ground.left, ground.top, ground.width, ground.height);
        }
        invaders.forEach((invader, i) => {
            if (!intersects(invader, area) || !pictures[Math.floor(i / columns)])
                return;
            context.save();
            context.beginPath();
            context.rect(invader.left, invader.top, invader.width, invader.height);
            context.clip();
            context.drawImage(pictures[Math.floor(i / columns)], invader.left, invader.top);
            context.restore();
        });
        // Only what crosses the area, as the game's painter draws.
        cannons.forEach((cannon, i) => {
            if (!intersects(cannon, area))
                return;
            context.fillStyle = i ? "#80ff80" : "#80ffff";
            context.fillRect(cannon.left, cannon.top, cannon.width, cannon.height);
        });
        context.fillStyle = "#ffffff";
        for (const shot of [...playerShots, ...enemyShots])
            if (intersects(shot.rect, area))
                context.fillRect(shot.rect.left, shot.rect.top, shot.rect.width, shot.rect.height);
        context.restore();
    }
    damaged = [];
}

// When the 20 ms timer ran, for the benchmark to compare with the game's Timer1.
const shortTicks = window.vormexFloorTicks = [];

function every(interval, work) {
    let due = performance.now() + interval;
    const tick = () => {
        if (interval === 20)
            shortTicks.push(performance.now());
        work();
        due = Math.max(due + interval, performance.now());
        setTimeout(tick, Math.max(0, Math.floor(due - performance.now())));
    };
    setTimeout(tick, interval);
}

function risePlayerShots() {
    for (const shot of playerShots) {
        if (shot.active)
            move(shot.rect, 0, -shotStep);
        if (shot.rect.top + shot.rect.height < 0)
            shot.active = false;
    }
}

function march() {
    const left = invaders[0].left;
    const right = invaders[invaders.length - 1].left + invaderWidth;
    if ((direction < 0 && left - sideStep < leftWall) || (direction > 0 && right + sideStep > rightWall))
        direction = -direction;
    for (const invader of invaders)
        move(invader, direction * sideStep, 0);
}

function fallEnemyShots() {
    for (const shot of enemyShots) {
        if (!shot.active) {
            const shooter = invaders[(rows - 1) * columns + Math.floor(Math.random() * columns)];
            place(shot.rect, rect(shooter.left + Math.floor(shooter.width / 2), shooter.top + shooter.height, 1, shotLength));
            shot.active = true;
        }
        move(shot.rect, 0, shotStep);
        if (shot.rect.top > fallLimit)
            shot.active = false;
    }
}

function moveCannon(player, dx) {
    const cannon = cannons[player];
    if (cannon.left + dx >= 100 && cannon.left + cannon.width + dx <= 680)
        move(cannon, dx, 0);
}

function fire(player) {
    const shot = playerShots[player];
    if (shot.active)
        return;
    const cannon = cannons[player];
    place(shot.rect, rect(cannon.left + Math.floor(cannon.width / 2), cannon.top - shotLength, 1, shotLength));
    shot.active = true;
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

(async () => {
    pictures = await Promise.all([1, 2, 3, 4].map((row) => {
        const bytes = Uint8Array.from(atob(VormexAssets.pictures[`invader${row}`]), (c) => c.charCodeAt(0));
        return createImageBitmap(new Blob([bytes], { type: "image/bmp" }));
    }));
    update(rect(0, 0, width, height));
    canvas.focus();
    every(20, risePlayerShots);
    every(420, march);
    every(50, fallEnemyShots);
})();
