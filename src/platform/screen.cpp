/*
 * Does the part of drawing that the header's inline writers leave over: line breaks, the window's
 * last column, scrolling and clearing. Those writers fill a row up to the column before the last
 * and pass the remainder on, which ends in writeAtEdge() and lineFeed(). Window and cursor are
 * kept in absolute coordinates, and the writes rely on the cursor staying inside the window.
 * Changes are found by comparing the cells with the copy that clearChanges() makes.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pm {

// Rows are compared as bytes: a cell is its two bytes and nothing else.
static_assert(sizeof(Cell) == 2);

Screen::Screen() { markAllChanged(); }

void Screen::fillRow(int y, int x1, int x2, uint8_t attr) {
    // Four blanks (one 64-bit word: the blank cell's two bytes four times
    // over) a store, then the cells left over.
    const Cell blank{' ', attr};
    uint16_t one;
    std::memcpy(&one, &blank, sizeof one);
    // The multiplication repeats the 16-bit pattern in all four quarters, so the result is the
    // same in either byte order.
    const uint64_t four = one * 0x0001'0001'0001'0001ULL;
    Cell* cell = &cells_[index(x1, y)];
    int n = x2 - x1 + 1;
    for (; n >= 4; n -= 4, cell += 4) std::memcpy(static_cast<void*>(cell), &four, sizeof four);
    std::fill_n(cell, n, blank);
}

void Screen::putCells(int x, int y, const Cell* cells, int n) {
    if (y < 1 || y > height || x < 1) return;
    // Only the right side is clipped: x = 78 with n = 10 leaves 3 cells. A start left of column 1
    // drops the whole call.
    if (x + n - 1 > width) n = width - x + 1;
    if (n > 0) std::copy_n(cells, n, &cells_[index(x, y)]);
}

void Screen::writeTheLongWay(std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // One character goes through here each round, so the loop advances even when putGlyphs()
        // puts none, as in the last column.
        writeAtEdge(static_cast<uint8_t>(text[done++]));
        done += putGlyphs(text.substr(done));
    }
}

void Screen::repeatTheLongWay(uint8_t ch, int count) {
    while (count > 0) {
        writeAtEdge(ch);
        --count;
        // The count leaves out the last column, whose glyph must go through writeAtEdge() to wrap.
        const int n = ch == '\r' || ch == '\n' ? 0 : std::min(count, winX2_ - curX_);
        std::fill_n(&cells_[index(curX_, curY_)], n, Cell{ch, attr_});
        curX_ += n;
        count -= n;
    }
}

void Screen::clrScr() {
    // The window's first row is blanked, the others are copies of it.
    fillRow(winY1_, winX1_, winX2_, attr_);
    const Cell* const first = &cells_[index(winX1_, winY1_)];
    for (int y = winY1_ + 1; y <= winY2_; ++y) std::copy_n(first, winX2_ - winX1_ + 1, &cells_[index(winX1_, y)]);
    curX_ = winX1_;
    curY_ = winY1_;
}

void Screen::clrEol() { fillRow(curY_, curX_, winX2_, attr_); }

void Screen::scrollUp() {
    const int n = winX2_ - winX1_ + 1;
    // Rows are copied from the top down, so each one is read before it is overwritten.
    for (int y = winY1_; y < winY2_; ++y) std::copy_n(&cells_[index(winX1_, y + 1)], n, &cells_[index(winX1_, y)]);
    fillRow(winY2_, winX1_, winX2_, attr_);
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
    cells_[index(curX_, curY_)] = Cell{ch, attr_};
    if (curX_ < winX2_) {
        ++curX_;
    } else {
        // The wrap happens at once, not at the next glyph: filling the window's bottom right cell
        // scrolls it immediately.
        curX_ = winX1_;
        lineFeed();
    }
}

void Screen::writeInt(long value) {
    // The digits from the last one back, then written in one go.
    char text[24];
    char* first = text + sizeof text;
    // Negating as unsigned keeps the most negative long correct, where negating the signed value
    // would overflow.
    unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--first = '-';
    write(std::string_view(first, static_cast<std::size_t>(text + sizeof text - first)));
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

bool Screen::anyChanged() const {
    // Both arrays hold plain two-byte cells without padding, so comparing bytes is the same as
    // comparing cells.
    return allChanged_ || std::memcmp(cells_.data(), cleared_.data(), sizeof cells_) != 0;
}

bool Screen::rowChanged(int y) const {
    return allChanged_ || std::memcmp(&cells_[index(1, y)], &cleared_[index(1, y)], width * sizeof(Cell)) != 0;
}

void Screen::clearChanges() {
    cleared_ = cells_;
    allChanged_ = false;
}

}  // namespace pm
