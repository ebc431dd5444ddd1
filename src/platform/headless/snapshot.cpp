#include "platform/headless/snapshot.h"

#include "platform/cp437.h"

namespace pm::headless {

void takeSnapshot(const Screen& screen, std::string& out) {
    out.clear();
    out.reserve(maxSnapshotBytes);
    for (int y = 1; y <= Screen::height; ++y) {
        int last = Screen::width;
        while (last >= 1 && cp437::toUnicode(screen.cell(last, y).ch) == U' ') --last;
        for (int x = 1; x <= last; ++x) cp437::appendUtf8(out, screen.cell(x, y).ch);
        out.push_back('\n');
    }
    out.append("\f\n");
}

std::string snapshot(const Screen& screen) {
    std::string out;
    takeSnapshot(screen, out);
    return out;
}

}  // namespace pm::headless
