/*
 * Takes the user through a training session: kind, then intensity, then the report. Both menus
 * share one key loop and differ just in the function that draws an item. Training runs once, after
 * both choices are made, and the report is printed from the result it returns. Esc in either menu
 * leaves before anything has been trained.
 */
#include "screens/club/training_screen.h"

#include "platform/keys.h"
#include "ui/key_bar.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

// All labels are padded to 18 characters, so the highlight bar has the same length on every item.
// The intensities are padded to 10 for the same reason.
constexpr std::string_view kindLabels[trainingKindCount] = {
    "Shooting Practice ", "Five-A-Side       ", "Passing Practice  ", "Gym And Curcuit   ",
    "Defense Practice  ", "Speed Work        ", "General Work      ",
};
constexpr std::string_view intensityLabels[intensityCount] = {"  Light   ", "  Medium  ", "  Hard    "};

// Columns of the report box inside its frame.
constexpr std::size_t reportLineWidth = 40;

// Brings a number into lo..hi, so the label lookups below cannot read outside their arrays; kind 0
// gives the first label.
int within(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

std::string_view responseText(TrainingResponse response) {
    switch (response) {
        case TrainingResponse::injured: return " is injured and can't train";
        case TrainingResponse::injuredInTraining: return " - injured during training";
        case TrainingResponse::poorly: return " - responded poorly";
        case TrainingResponse::noImprovement: return " - no improvement";
        case TrainingResponse::well: return " - responded well";
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration. Without a default case, a compiler can point out a response added later and
        // not handled.
        case TrainingResponse::veryWell: break;
    }
    return " - responded very well";
}

// Kind 1 stands in window row 3, because the title is in row 1 and the divider in row 2. The
// background is set back at the end so that later text does not take on the highlight.
void drawKindItem(Screen& sc, int kind, bool current) {
    sc.textBackground(current ? colour::cyan : colour::lightGrey);
    sc.gotoXY(1, kind + 2);
    sc.textColor(colour::lightGrey);
    sc.write("  ");
    sc.textColor(colour::black);
    sc.write(trainingKindLabel(kind));
    sc.textBackground(colour::lightGrey);
}

// Column 2 and the offset of 3 differ from the kinds' because this menu's window begins on the
// panel's frame, which shifts everything by one.
void drawIntensityItem(Screen& sc, int intensity, bool current) {
    sc.textBackground(current ? colour::cyan : colour::lightGrey);
    sc.gotoXY(2, intensity + 3);
    sc.textColor(colour::black);
    sc.write(intensityLabel(intensity));
    sc.textBackground(colour::lightGrey);
}

// Moves a highlight over items 1..count with Up and Down, wrapping at both
// ends. Returns the item chosen with Enter, or 0 for Esc.
template <class Draw>
int chooseItem(Game& g, int count, Draw draw) {
    int item = 1;
    for (int i = 1; i <= count; ++i) draw(i, i == item);
    for (;;) {
        const int k = readFullKey(g);
        if (k == key::esc) return 0;
        if (k == key::enter) return item;
        // A key other than Up or Down leaves next equal to item, so nothing is repainted.
        int next = item;
        if (k == key::upArrow) next = item == 1 ? count : item - 1;
        if (k == key::downArrow) next = item == count ? 1 : item + 1;
        if (next != item) {
            draw(item, false);
            draw(next, true);
            item = next;
        }
    }
}

}  // namespace

std::string_view trainingKindLabel(int kind) { return kindLabels[within(kind, 1, trainingKindCount) - 1]; }

std::string_view intensityLabel(int intensity) { return intensityLabels[within(intensity, 1, intensityCount) - 1]; }

void showTrainingReport(Game& g, const TrainingReport& report) {
    Screen& sc = g.screen;

    openPanelOverFrame(sc, 5, 5, 25, 5);
    drawPanelDivider(sc, 1, 3, 25);
    sc.gotoXY(3, 2);
    sc.textColor(colour::lightGrey);
    sc.write("  ");
    sc.textColor(colour::black);
    sc.write(trainingKindLabel(report.kind));
    sc.gotoXY(3, 4);
    sc.textColor(colour::yellow);
    sc.write(intensityLabel(report.intensity));
    sc.write(" Work Out");

    openPanel(sc, 35, 2, 42, 22);
    sc.textColor(colour::black);
    // The report's lines count from 1.
    for (int i = 1; i <= report.players; ++i) {
        // The line break comes before a player and not after him: a break after the last one would
        // scroll the box once it is full.
        if (i > 1) sc.writeLn();
        const std::string_view response = responseText(report.lines[i].response);
        // The window's last column is the box's right frame: a long name is
        // cut so that his line neither covers the frame nor wraps.
        const std::string_view name = report.lines[i].name.view();
        // " - injured during training" takes 26 of the 40 columns and leaves 14 for the name. The
        // longest response has 27 characters, so this unsigned subtraction cannot wrap; a new
        // response must stay within 40.
        sc.write(name.substr(0, reportLineWidth - response.size()));
        sc.write(response);
        // The pause lets the report build up player by player.
        g.clock.delay(450);
    }
}

void showTrainingScreen(Game& g) {
    Screen& sc = g.screen;
    const GameState& s = g.state;

    drawBackdrop(sc);
    writeKeyBar(sc, 3, {{"Esc", " - Main Menu   "}, {"\x18\x19", " - choose   "}, {"Enter", " - select   "}});

    drawPanel(sc, 50, 6, 13, 4);
    sc.window(51, 7, 62, 8);
    writeAt(sc, 1, 1, colour::black, " Days Left");
    sc.textColor(colour::red);
    sc.gotoXY(6, 2);
    sc.writeInt(s.trainingDays);

    drawPanel(sc, 8, 6, 22, 11);
    // Panel and divider are placed by screen position, so they must be drawn before the window is
    // narrowed to the menu.
    drawPanelDivider(sc, 8, 8, 22);
    sc.window(9, 7, 29, 16);
    writeAt(sc, 1, 1, colour::black, "Choose Your Training");
    const int kind = chooseItem(g, trainingKindCount, [&sc](int k, bool current) { drawKindItem(sc, k, current); });
    if (kind == 0) {
        leaveScreen(sc);
        return;
    }

    drawPanel(sc, 45, 14, 12, 7);
    drawPanelDivider(sc, 45, 16, 12);
    // The window takes in the frame: "Work Out" in row 2 is screen row 15, the divider is at 16
    // and the first intensity, row 4, at 17.
    sc.window(45, 14, 57, 21);
    writeAt(sc, 3, 2, colour::black, "Work Out");
    const int intensity =
        chooseItem(g, intensityCount, [&sc](int j, bool current) { drawIntensityItem(sc, j, current); });
    if (intensity == 0) {
        leaveScreen(sc);
        return;
    }

    // The session has taken place by the time the report appears; Esc afterwards just closes the
    // screen.
    const TrainingReport report = runTraining(g.state, g.random, kind, intensity);
    drawBackdrop(sc);
    showTrainingReport(g, report);
    // The report's window has to go before the key line can be written in the screen's top row.
    // The hint comes after the last player because no key is read while the report is printed.
    leaveScreen(sc);
    sc.gotoXY(3, 1);
    writeKeyHelp(sc, "Esc", " - Main Menu   ");
    while (readFullKey(g) != key::esc) {
    }
    leaveScreen(sc);
}

}  // namespace pm
