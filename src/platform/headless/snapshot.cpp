#include "platform/headless/snapshot.h"

#include <cstring>

#include "platform/cp437.h"

namespace pm::headless {

void takeSnapshot(const Screen& screen, std::string& out) {
    const auto& utf8 = cp437::utf8Table();
    char text[maxSnapshotBytes];
    std::size_t n = 0;
    for (int y = 1; y <= Screen::height; ++y) {
        int last = Screen::width;
        // Blanks at the end of a row: the space, and 0x00 that shows as one.
        while (last >= 1 && (screen.cell(last, y).ch == ' ' || screen.cell(last, y).ch == 0)) --last;
        for (int x = 1; x <= last; ++x) {
            // All three bytes go in; the next glyph starts after the ones
            // that count.
            const cp437::Utf8Glyph& g = utf8[screen.cell(x, y).ch];
            std::memcpy(text + n, g.bytes, sizeof g.bytes);
            n += g.length;
        }
        text[n++] = '\n';
    }
    text[n++] = '\f';
    text[n++] = '\n';
    out.reserve(maxSnapshotBytes);
    out.assign(text, n);
}

std::string snapshot(const Screen& screen) {
    std::string out;
    takeSnapshot(screen, out);
    return out;
}

}  // namespace pm::headless
