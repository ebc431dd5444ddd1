/*
 * Turns cell updates into escape sequences gathered in one buffer, which goes to the deliver
 * callback when the next piece would not fit and at flush(). mirrorScreen() sends the changes,
 * flushes, and then clears the screen's change marks.
 */
#include "platform/web/web_output.h"

#include <cstring>

#include "platform/cp437.h"

namespace pm::web {

void WidgetSink::append(const char* bytes, std::size_t n) {
    if (used_ + n > capacity) flush();
    std::memcpy(buffer_.data() + used_, bytes, n);
    used_ += n;
}

void WidgetSink::appendNumber(int n) {
    char digits[12];
    int k = 0;
    // The digits come lowest first and are reversed below: 80 gives '0', '8', then "80". The body
    // runs once even for 0, which still needs its digit.
    do {
        digits[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    char out[12];
    for (int i = 0; i < k; ++i) out[i] = digits[k - 1 - i];
    append(out, static_cast<std::size_t>(k));
}

void WidgetSink::moveTo(int x, int y) {
    append("\x1b[", 2);
    appendNumber(y);
    append(";", 1);
    appendNumber(x);
    append("H", 1);
}

void WidgetSink::setAttr(uint8_t attr) {
    char change[terminal::colourChangeSize];
    const int n = terminal::colourChange(true, attr_, attr, change);
    append(change, static_cast<std::size_t>(n));
    attr_ = attr;
}

void WidgetSink::put(uint8_t ch) {
    const cp437::Utf8Glyph& g = cp437::utf8Table()[ch];
    append(g.bytes, g.length);
}

void WidgetSink::text(std::string_view bytes) { append(bytes.data(), bytes.size()); }

void WidgetSink::flush() {
    if (used_ == 0) return;
    deliver_(context_, buffer_.data(), used_);
    used_ = 0;
}

int mirrorScreen(Screen& screen, terminal::CellGrid& shown, bool repaintAll, int& lastAttr, WidgetSink& sink) {
    const int sent = terminal::sendChanges(screen, shown, repaintAll, lastAttr, sink);
    sink.flush();
    screen.clearChanges();
    return sent;
}

}  // namespace pm::web
