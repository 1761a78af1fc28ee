// The committed pictures, decoded from their 24-bit BMP files: what the canvas must show of them.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const folder = join(dirname(fileURLToPath(import.meta.url)), "../../assets");

// { width, height, at(x, y) -> "rrggbb" }, rows from the top.
export function readPicture(name) {
    const bytes = readFileSync(join(folder, `${name}.bmp`));
    const offset = bytes.readUInt32LE(10);
    const width = bytes.readInt32LE(18);
    const storedHeight = bytes.readInt32LE(22);
    const height = Math.abs(storedHeight);
    if (bytes.readUInt16LE(28) !== 24)
        throw new Error(`${name}.bmp is not a 24-bit picture`);
    const stride = Math.ceil((width * 3) / 4) * 4;
    return {
        width,
        height,
        at(x, y) {
            const row = storedHeight > 0 ? height - 1 - y : y;
            const i = offset + row * stride + x * 3;
            return ((bytes[i + 2] << 16) | (bytes[i + 1] << 8) | bytes[i]).toString(16).padStart(6, "0");
        },
    };
}
