/*
 * Draws the two menu bars and moves a highlight over their 13 items until Enter. Texts and columns
 * are read from the game state, so initMenuItems must run before drawing. Items count from 1: 1 to
 * 7 lie on row 1, 8 to 13 on row 25.
 */
#include "platform/keys.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

struct MenuItem {
    const char* text;
    int16_t column;
};

constexpr MenuItem menuItems[13] = {
    {"Squad", 8},  {"Training", 17},  {"Save", 29},     {"General", 37}, {"Finance", 48},
    {"League", 59}, {"Play", 69},     {"Bank", 7},      {"Transfers", 15}, {"Teams", 28},
    {"Fixtures", 37}, {"Help", 61},   {"Quit", 69},
};

// Up and Down both go to the nearest item of the other bar.
constexpr int verticalPartner[14] = {0, 8, 9, 10, 11, 11, 12, 13, 1, 2, 3, 4, 6, 7};

}  // namespace

void initMenuItems(GameState& s) {
    for (int i = 1; i <= 13; ++i) {
        s.menuItemText[i] = menuItems[i - 1].text;
        s.menuItemColumn[i] = menuItems[i - 1].column;
    }
}

int menuItemRow(int item) { return item <= 7 ? 1 : 25; }

// The pairing is not always mutual: Finance (5) goes to Fixtures (11), but Fixtures goes back to
// General (4).
int verticalMenuPartner(int item) { return item >= 1 && item <= 13 ? verticalPartner[item] : item; }

void drawMenuItem(Game& g, int item, bool highlight) {
    if (item < 1 || item > 13) return;
    Screen& sc = g.screen;
    sc.fullWindow();
    // Starts one cell left of the text, so the highlight covers a blank on both sides.
    sc.gotoXY(g.state.menuItemColumn[item] - 1, menuItemRow(item));
    sc.textBackground(highlight ? colour::cyan : colour::lightGrey);
    sc.write(' ');
    sc.textColor(colour::black);
    sc.write(g.state.menuItemText[item].view());
    sc.write(' ');
}

void drawMenuBars(Game& g) {
    for (int i = 1; i <= 13; ++i) drawMenuItem(g, i, false);
}

void chooseMenuItem(Game& g, int16_t& item) {
    int k = item < 1 || item > 13 ? 1 : item;
    drawMenuItem(g, k, true);
    for (;;) {
        int c = g.keys.readKey();
        if (c == key::enter) break;
        if (c != key::extended) continue;
        int previous = k;
        switch (g.keys.readKey()) {
            case key::left: --k; break;
            case key::right: ++k; break;
            case key::up:
            case key::down: k = verticalMenuPartner(k); break;
            default: break;
        }
        // Left from item 1 lands on 13 and Right from 13 on 1, so the ring runs through both bars.
        if (k < 1) k = 13;
        if (k > 13) k = 1;
        if (k != previous) {
            drawMenuItem(g, previous, false);
            drawMenuItem(g, k, true);
        }
    }
    item = static_cast<int16_t>(k);
}

}  // namespace pm
