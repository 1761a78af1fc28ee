// The page's own clock, made to stand still: installed before the page's scripts run, it takes the
// place of the page's timers, animation frames and performance.now(), and time moves only when a
// test moves it on. A test then sees the page exactly between two ticks, in every browser alike.

// Runs inside the page, before any of its scripts.
function installClock() {
    const realTimeout = window.setTimeout.bind(window);
    let now = 0;
    let order = 0;
    const due = new Map(); // id -> { at, order, run, every }
    const add = (at, run, every = 0) => {
        const id = ++order;
        due.set(id, { at, order: id, run, every });
        return id;
    };
    const after = (delay) => now + Math.max(0, Number(delay) || 0);
    window.setTimeout = (callback, delay, ...args) => add(after(delay), () => callback(...args));
    window.setInterval = (callback, delay, ...args) => add(after(delay), () => callback(...args), Math.max(1, Number(delay) || 0));
    window.clearTimeout = window.clearInterval = (id) => { due.delete(id); };
    // Frames come every 16 ms of the clock.
    window.requestAnimationFrame = (callback) => add(Math.floor(now / 16) * 16 + 16, () => callback(now));
    window.cancelAnimationFrame = (id) => { due.delete(id); };
    performance.now = () => now;

    // Lets the page's promises and events settle between two callbacks, as a real event loop
    // would; a message channel is not slowed down as nested timeouts are.
    const channel = new MessageChannel();
    const waiting = [];
    channel.port1.onmessage = () => waiting.shift()?.();
    const settle = () => new Promise((resolve) => { waiting.push(resolve); channel.port2.postMessage(0); });

    window.__vormexClock = {
        now: () => now,
        async runFor(ms) {
            const end = now + ms;
            for (;;) {
                let next = null;
                for (const [id, entry] of due) {
                    if (entry.at <= end && (!next || entry.at < next[1].at || (entry.at === next[1].at && entry.order < next[1].order)))
                        next = [id, entry];
                }
                if (!next)
                    break;
                const [id, entry] = next;
                now = Math.max(now, entry.at);
                if (entry.every)
                    Object.assign(entry, { at: now + entry.every, order: ++order });
                else
                    due.delete(id);
                try {
                    entry.run();
                } catch (error) {
                    realTimeout(() => { throw error; });
                }
                await settle();
            }
            now = end;
            await settle();
        },
    };
}

// Installs the still clock in every document the page loads from now on.
export async function installStillClock(page) {
    await page.evaluateOnNewDocument(installClock);
}

// Moves the page's clock on by `ms`, firing every timer and frame that falls due on the way.
export async function runFor(page, ms) {
    await page.evaluate((ms) => window.__vormexClock.runFor(ms), ms);
}
