// The 80x25 text console the whole game draws on, with the behaviour of the
// old PC text console: a current window in which positions count from (1, 1),
// a text colour 0-15 and a background 0-7, writes that wrap at the window's
// right edge and scroll the window when they pass its last row.
//
// The backends read the cells and the change marks at every wait point and
// bring the real terminal (or a snapshot) up to date. A write only sets cells;
// which of them changed is told by comparing them with the cells as they
// stood when the marks were last cleared.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pm {

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;  // foreground in bits 0-3, background in bits 4-6
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
public:
    static constexpr int width = 80;
    static constexpr int height = 25;

    Screen();

    // The window, in absolute screen cells (1-based, inclusive). A rectangle
    // that does not fit the screen is ignored. A new window homes the cursor.
    void window(int x1, int y1, int x2, int y2) {
        if (x1 < 1 || y1 < 1 || x2 > width || y2 > height || x1 > x2 || y1 > y2) return;
        winX1_ = x1;
        winY1_ = y1;
        winX2_ = x2;
        winY2_ = y2;
        curX_ = x1;
        curY_ = y1;
    }
    void fullWindow() { window(1, 1, width, height); }

    // Cursor, relative to the window. A position outside the window is ignored.
    void gotoXY(int x, int y) {
        const int ax = winX1_ + x - 1, ay = winY1_ + y - 1;
        if (x < 1 || y < 1 || ax > winX2_ || ay > winY2_) return;
        curX_ = ax;
        curY_ = ay;
    }
    int whereX() const { return curX_ - winX1_ + 1; }
    int whereY() const { return curY_ - winY1_ + 1; }

    void textColor(int c) { attr_ = static_cast<uint8_t>((attr_ & 0x70) | (c & 0x0F)); }
    void textBackground(int c) { attr_ = static_cast<uint8_t>((attr_ & 0x0F) | ((c & 0x07) << 4)); }
    int textColorValue() const { return attr_ & 0x0F; }
    int backgroundValue() const { return (attr_ >> 4) & 0x07; }
    uint8_t textAttr() const { return attr_; }
    void setTextAttr(uint8_t a) { attr_ = static_cast<uint8_t>(a & 0x7F); }

    // Fills the window with blanks in the current colours and homes the cursor.
    void clrScr();
    // Blanks from the cursor to the window's right edge; the cursor stays.
    void clrEol();

    // Writes one code page 437 character at the cursor. CR goes to column 1,
    // LF to the next row; both are control characters, every other byte is a
    // glyph. Reaching the right edge wraps; passing the last row scrolls.
    void write(char c) {
        auto ch = static_cast<uint8_t>(c);
        // The common case, a glyph that does not reach the window's edge.
        if (ch != '\r' && ch != '\n' && curX_ < winX2_) {
            cells_[index(curX_, curY_)] = Cell{ch, attr_};
            ++curX_;
            return;
        }
        writeAtEdge(ch);
    }
    void write(std::string_view text) {
        // The glyphs that stop short of the window's right edge go along the
        // row at once; a line break, or a glyph in the last column, goes the
        // long way.
        const std::size_t done = putGlyphs(text);
        if (done < text.size()) writeTheLongWay(text.substr(done));
    }
    // write(c) count times over.
    void writeRepeated(char c, int count) {
        if (count <= 0) return;
        // As a text: the run short of the right edge at once, a line break or
        // the last column the long way.
        const auto ch = static_cast<uint8_t>(c);
        const int n = ch == '\r' || ch == '\n' ? 0 : std::min(count, winX2_ - curX_);
        std::fill_n(&cells_[index(curX_, curY_)], n, Cell{ch, attr_});
        curX_ += n;
        if (n < count) repeatTheLongWay(ch, count - n);
    }
    void writeInt(long value);
    // Puts cells along row y from column x (absolute, clipped at column 80),
    // whatever the window; the cursor and the colours stay as they are.
    void putCells(int x, int y, const Cell* cells, int n);
    // CR LF: the start of the next row, scrolling on the last row.
    void writeLn();

    // Window queries (absolute coordinates).
    int windowLeft() const { return winX1_; }
    int windowTop() const { return winY1_; }
    int windowRight() const { return winX2_; }
    int windowBottom() const { return winY2_; }

    // Cell queries in absolute screen coordinates, for backends and tests.
    const Cell& cell(int x, int y) const { return cells_[index(x, y)]; }
    char charAt(int x, int y) const { return static_cast<char>(cell(x, y).ch); }
    int foregroundAt(int x, int y) const { return cell(x, y).attr & 0x0F; }
    int backgroundAt(int x, int y) const { return (cell(x, y).attr >> 4) & 0x07; }
    // n code page 437 bytes from (x, y) along the row (clipped at column 80).
    std::string textAt(int x, int y, int n) const;
    std::string rowText(int y) const;

    // Change marks: a cell is changed while it differs from what it held at
    // the last clearChanges (a cell written and written back is not), and
    // every cell is after markAllChanged.
    bool changed(int x, int y) const { return allChanged_ || !(cells_[index(x, y)] == cleared_[index(x, y)]); }
    bool anyChanged() const;
    // True when a cell of row y has changed since the last clearChanges.
    bool rowChanged(int y) const;
    void clearChanges();
    // Marks every cell changed (after the terminal lost its contents).
    void markAllChanged() { allChanged_ = true; }

    // Absolute cursor position, for a backend that shows the cursor.
    int cursorColumn() const { return curX_; }
    int cursorRow() const { return curY_; }

private:
    static std::size_t index(int x, int y) { return static_cast<std::size_t>((y - 1) * width + (x - 1)); }
    // Blanks cells x1..x2 of row y in attribute attr.
    void fillRow(int y, int x1, int x2, uint8_t attr);
    // Puts the glyphs of text that stop short of the window's right edge and
    // come before any line break; returns how many it put.
    std::size_t putGlyphs(std::string_view text) {
        const std::size_t n = std::min(static_cast<std::size_t>(winX2_ - curX_), text.size());
        Cell* const row = &cells_[index(curX_, curY_)];
        const uint8_t attr = attr_;
        std::size_t k = 0;
        for (; k < n; ++k) {
            const auto ch = static_cast<uint8_t>(text[k]);
            // A line break ends the run (one test for the glyphs above CR).
            if (ch <= '\r' && (ch == '\r' || ch == '\n')) break;
            row[k].ch = ch;
            row[k].attr = attr;
        }
        curX_ += static_cast<int>(k);
        return k;
    }
    // The rest of a text from a line break or the window's last column on.
    void writeTheLongWay(std::string_view text);
    // The rest of writeRepeated from a line break or the last column on.
    void repeatTheLongWay(uint8_t ch, int count);
    // write() of a line break, or of a glyph in the window's last column.
    void writeAtEdge(uint8_t ch);
    void lineFeed();
    void scrollUp();

    std::array<Cell, width * height> cells_{};
    // The cells as they stood at the last clearChanges.
    std::array<Cell, width * height> cleared_{};
    bool allChanged_ = true;
    int winX1_ = 1, winY1_ = 1, winX2_ = width, winY2_ = height;
    int curX_ = 1, curY_ = 1;  // absolute
    uint8_t attr_ = 0x07;
};

}  // namespace pm
