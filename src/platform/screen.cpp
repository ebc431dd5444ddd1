#include "platform/screen.h"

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

void Screen::put(int x, int y, uint8_t ch, uint8_t attr) {
    int i = index(x, y);
    Cell c{ch, attr};
    if (cells_[i] == c) return;
    cells_[i] = c;
    if (!changed_[i]) {
        changed_[i] = true;
        ++changeCount_;
    }
}

void Screen::clrScr() {
    for (int y = winY1_; y <= winY2_; ++y)
        for (int x = winX1_; x <= winX2_; ++x) put(x, y, ' ', attr_);
    curX_ = winX1_;
    curY_ = winY1_;
}

void Screen::clrEol() {
    for (int x = curX_; x <= winX2_; ++x) put(x, curY_, ' ', attr_);
}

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

void Screen::write(char c) {
    auto ch = static_cast<uint8_t>(c);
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

void Screen::write(std::string_view text) {
    for (char c : text) write(c);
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
    changed_.fill(false);
    changeCount_ = 0;
}

void Screen::markAllChanged() {
    changed_.fill(true);
    changeCount_ = width * height;
}

}  // namespace pm
