#include "screens/save/saved_game_screens.h"

#include <cstdio>

#include "platform/keys.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

constexpr int widestText = 72;  // a box of it, its frame and shadow fit the screen

// A box over the backdrop for rows of red text, centred; the first row two
// below the top edge, the others each one below it.
void drawTextBox(Screen& s, int y, int width, int rows) {
    drawBackdrop(s);
    const int x = 41 - (width + 1) / 2;
    drawBox(s, x, y, width, rows + 4, colour::lightGrey, colour::white, frame::single, true);
    s.textColor(colour::red);
}

void writeCentred(Screen& s, int y, std::string_view text) {
    s.gotoXY(41 - (static_cast<int>(text.size()) + 1) / 2, y);
    s.write(text);
}

// The longest start of text, up to width characters, that ends at a word
// (or the width itself, for a word longer than that).
std::string_view firstRow(std::string_view text, int width) {
    if (static_cast<int>(text.size()) <= width) return text;
    std::size_t cut = text.rfind(' ', static_cast<std::size_t>(width));
    if (cut == std::string_view::npos || cut == 0) cut = static_cast<std::size_t>(width);
    return text.substr(0, cut);
}

}  // namespace

bool askToContinue(Game& g) {
    Screen& s = g.screen;
    constexpr std::string_view question = "Continue the saved game ? (Y/N)";
    drawTextBox(s, 9, static_cast<int>(question.size()) + 4, 1);
    writeCentred(s, 11, question);
    for (;;) {
        // Extended keys arrive whole, so a scan code is never taken for a letter.
        int k = readFullKey(g);
        if (k == 'Y' || k == 'y') return true;
        if (k == 'N' || k == 'n' || k == key::esc) return false;
    }
}

void showDamagedSave(Game& g, std::string_view name, int line, std::string_view what) {
    Screen& s = g.screen;
    char heading[widestText + 1];
    int n = std::snprintf(heading, sizeof heading, "%.*s is damaged, a new game begins",
                          static_cast<int>(name.size() < 40 ? name.size() : 40), name.data());
    const std::string_view top(heading, static_cast<std::size_t>(n));

    // What is wrong, after the line it is on, in at most two rows.
    char detail[2 * widestText + 1];
    int m = line > 0 ? std::snprintf(detail, sizeof detail, "line %d: %.*s", line, static_cast<int>(what.size()), what.data())
                     : std::snprintf(detail, sizeof detail, "%.*s", static_cast<int>(what.size()), what.data());
    std::string_view rest(detail, static_cast<std::size_t>(m < static_cast<int>(sizeof detail) ? m : sizeof detail - 1));
    const std::string_view row1 = firstRow(rest, widestText);
    rest.remove_prefix(row1.size());
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    const std::string_view row2 = rest.substr(0, static_cast<std::size_t>(widestText));

    int width = static_cast<int>(top.size());
    if (static_cast<int>(row1.size()) > width) width = static_cast<int>(row1.size());
    if (static_cast<int>(row2.size()) > width) width = static_cast<int>(row2.size());
    drawTextBox(s, 8, width + 4, row2.empty() ? 3 : 4);
    writeCentred(s, 10, top);
    writeCentred(s, 12, row1);
    if (!row2.empty()) writeCentred(s, 13, row2);
    pressAnyKey(g);
}

}  // namespace pm
