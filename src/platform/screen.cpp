#include "platform/screen.h"

#include <cstdint>
#include <cstring>

namespace pm {

Screen::Screen() { markAllChanged(); }

void Screen::window(int x1, int y1, int x2, int y2) {
    if (x1 < 1 || y1 < 1 || x2 > width || y2 > height || x1 > x2 || y1 > y2) return;
    winX1_ = x1;
    winY1_ = y1;
    winX2_ = x2;
    winY2_ = y2;
    curX_ = x1;
    curY_ = y1;
}

void Screen::gotoXY(int x, int y) {
    int ax = winX1_ + x - 1;
    int ay = winY1_ + y - 1;
    if (x < 1 || y < 1 || ax > winX2_ || ay > winY2_) return;
    curX_ = ax;
    curY_ = ay;
}

void Screen::fillRow(int y, int x1, int x2, uint8_t attr) {
    // Four cells (eight bytes) a step: whole steps that already hold the
    // blanks are passed over, the others written without a branch per cell.
    static_assert(sizeof(Cell) == 2);
    const Cell blank{' ', attr};
    uint64_t blanks = 0;
    for (int k = 0; k < 4; ++k) std::memcpy(reinterpret_cast<char*>(&blanks) + 2 * k, &blank, 2);
    const std::size_t first = static_cast<std::size_t>(index(x1, y));
    const int n = x2 - x1 + 1;
    bool any = false;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t now;
        std::memcpy(&now, &cells_[first + static_cast<std::size_t>(i)], 8);
        if (now == blanks) continue;
        const uint64_t differs = now ^ blanks;
        for (int k = 0; k < 4; ++k) {
            const bool d = ((differs >> (16 * k)) & 0xFFFF) != 0;
            bool& mark = changed_[first + static_cast<std::size_t>(i + k)];
            mark = mark || d;
        }
        std::memcpy(static_cast<void*>(&cells_[first + static_cast<std::size_t>(i)]), &blanks, 8);
        any = true;
    }
    if (any) {
        rowChanged_[static_cast<std::size_t>(y - 1)] = true;
        anyChanged_ = true;
    }
    for (; i < n; ++i) put(x1 + i, y, ' ', attr);
}

void Screen::putCells(int x, int y, const Cell* cells, int n) {
    if (y < 1 || y > height || x < 1) return;
    if (x + n - 1 > width) n = width - x + 1;
    for (int i = 0; i < n; ++i) put(x + i, y, cells[i].ch, cells[i].attr);
}

void Screen::clrScr() {
    for (int y = winY1_; y <= winY2_; ++y) fillRow(y, winX1_, winX2_, attr_);
    curX_ = winX1_;
    curY_ = winY1_;
}

void Screen::clrEol() { fillRow(curY_, curX_, winX2_, attr_); }

void Screen::scrollUp() {
    for (int y = winY1_; y < winY2_; ++y)
        for (int x = winX1_; x <= winX2_; ++x) {
            const Cell& below = cells_[index(x, y + 1)];
            put(x, y, below.ch, below.attr);
        }
    for (int x = winX1_; x <= winX2_; ++x) put(x, winY2_, ' ', attr_);
}

void Screen::lineFeed() {
    if (curY_ < winY2_)
        ++curY_;
    else
        scrollUp();
}

void Screen::writeAtEdge(uint8_t ch) {
    if (ch == '\r') {
        curX_ = winX1_;
        return;
    }
    if (ch == '\n') {
        lineFeed();
        return;
    }
    put(curX_, curY_, ch, attr_);
    if (curX_ < winX2_) {
        ++curX_;
    } else {
        curX_ = winX1_;
        lineFeed();
    }
}

void Screen::writeInt(long value) {
    char buf[24];
    int n = 0;
    unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        buf[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) write('-');
    while (n > 0) write(buf[--n]);
}

void Screen::writeLn() {
    write('\r');
    write('\n');
}

std::string Screen::textAt(int x, int y, int n) const {
    std::string s;
    for (int i = 0; i < n && x + i <= width; ++i) s.push_back(charAt(x + i, y));
    return s;
}

std::string Screen::rowText(int y) const { return textAt(1, y, width); }

void Screen::clearChanges() {
    if (!anyChanged_) return;
    changed_.fill(false);
    rowChanged_.fill(false);
    anyChanged_ = false;
}

void Screen::markAllChanged() {
    changed_.fill(true);
    rowChanged_.fill(true);
    anyChanged_ = true;
}

}  // namespace pm
