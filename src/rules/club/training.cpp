#include "rules/club/training.h"

#include "platform/keys.h"
#include "rules/players/player_rules.h"
#include "rules/players/team_ratings.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

constexpr std::string_view kindLabels[trainingKindCount] = {
    "Shooting Practice ", "Five-A-Side       ", "Passing Practice  ", "Gym And Curcuit   ",
    "Defense Practice  ", "Speed Work        ", "General Work      ",
};
constexpr std::string_view intensityLabels[intensityCount] = {"  Light   ", "  Medium  ", "  Hard    "};

// Columns of the report box inside its frame.
constexpr std::size_t reportLineWidth = 40;

int within(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The attribute a workout of `kind` moves for this player; kinds 2 (outfield
// players) and 7 draw it at random.
int16_t& trainedAttribute(Game& g, Player& p, int kind) {
    const bool keeper = p.position == goalkeeper;
    switch (kind) {
        case 1: return keeper ? p.keeping : p.shooting;
        case 2:
            if (keeper) return p.keeping;
            switch (g.random.random(3)) {
                case 0: return p.shooting;
                case 1: return p.tackling;
                default: return p.passing;
            }
        case 3: return p.passing;
        case 4: return p.aggression;
        case 5: return p.tackling;
        case 6: return p.speed;
        default:
            switch (g.random.random(6)) {
                case 0: return p.shooting;
                case 1: return p.tackling;
                case 2: return p.passing;
                case 3: return p.speed;
                case 4: return p.aggression;
                default: return p.keeping;
            }
    }
}

std::string_view responseText(int16_t result) {
    switch (result) {
        case -1: return " - responded poorly";
        case 0: return " - no improvement";
        case 1: return " - responded well";
        default: return " - responded very well";
    }
}

void writeKeyHelp(Screen& sc, std::string_view key, std::string_view meaning) {
    sc.textColor(colour::red);
    sc.write(key);
    sc.textColor(colour::black);
    sc.write(meaning);
}

void drawDivider(Screen& sc, int x, int y, int width) {
    sc.textColor(colour::white);
    sc.gotoXY(x, y);
    sc.write('\xC3');
    sc.writeRepeated('\xC4', width - 2);
    sc.write('\xB4');
}

void drawKindItem(Screen& sc, int kind, bool current) {
    sc.textBackground(current ? colour::cyan : colour::lightGrey);
    sc.gotoXY(1, kind + 2);
    sc.textColor(colour::lightGrey);
    sc.write("  ");
    sc.textColor(colour::black);
    sc.write(trainingKindLabel(kind));
    sc.textBackground(colour::lightGrey);
}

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
        int next = item;
        if (k == 256 + key::up) next = item == 1 ? count : item - 1;
        if (k == 256 + key::down) next = item == count ? 1 : item + 1;
        if (next != item) {
            draw(item, false);
            draw(next, true);
            item = next;
        }
    }
}

void leaveToMenu(Screen& sc) {
    sc.fullWindow();
    sc.textBackground(colour::lightGrey);
    sc.textColor(colour::lightGrey);
}

}  // namespace

std::string_view trainingKindLabel(int kind) { return kindLabels[within(kind, 1, trainingKindCount) - 1]; }

std::string_view intensityLabel(int intensity) { return intensityLabels[within(intensity, 1, intensityCount) - 1]; }

int16_t trainPlayer(Game& g, int slot, int kind, int intensity) {
    kind = within(kind, 1, trainingKindCount);
    intensity = within(intensity, 1, intensityCount);
    Player& p = g.state.Squad[slot];
    const int roll = g.random.random(9);
    int16_t result = roll <= 1 ? -1 : roll <= 4 ? 0 : roll <= 7 ? 1 : 2;
    for (int i = 1; i < intensity; ++i)
        if (result < 2 && g.random.random(4) == 1) ++result;
    int16_t& attribute = trainedAttribute(g, p, kind);
    attribute = static_cast<int16_t>(attribute + result);
    p.strength = static_cast<int16_t>(p.strength - 1 - intensity - g.random.random(intensity + 3));
    clampPlayer(g, slot);
    return result;
}

void runTraining(Game& g, int kind, int intensity) {
    Screen& sc = g.screen;
    GameState& s = g.state;

    drawBox(sc, 5, 5, 25, 5, colour::lightGrey, colour::white, frame::single, true);
    sc.window(5, 5, 30, 10);
    drawDivider(sc, 1, 3, 25);
    sc.gotoXY(3, 2);
    sc.textColor(colour::lightGrey);
    sc.write("  ");
    sc.textColor(colour::black);
    sc.write(trainingKindLabel(kind));
    sc.gotoXY(3, 4);
    sc.textColor(colour::yellow);
    sc.write(intensityLabel(intensity));
    sc.write(" Work Out");

    drawBox(sc, 35, 2, 42, 22, colour::lightGrey, colour::white, frame::single, true);
    sc.window(36, 3, 76, 23);
    sc.textColor(colour::black);
    for (int i = 1; i <= squadSize && !isEmptySlot(s.Squad[i]); ++i) {
        if (i > 1) sc.writeLn();
        std::string_view response = " is injured and can't train";
        if (s.Squad[i].injuryWeeks == 0) {
            const int16_t result = trainPlayer(g, i, kind, intensity);
            response = s.Squad[i].injuryWeeks > 0 ? " - injured during training" : responseText(result);
        }
        // The window's last column is the box's right frame: a long name is
        // cut so that his line neither covers the frame nor wraps.
        const std::string_view name = s.Squad[i].name.view();
        sc.write(name.substr(0, reportLineWidth - response.size()));
        sc.write(response);
        g.clock.delay(450);
    }
    computeTeamRatings(s, s.userSlot);
}

void showTrainingScreen(Game& g) {
    Screen& sc = g.screen;
    GameState& s = g.state;

    drawBackdrop(sc);
    sc.gotoXY(3, 1);
    writeKeyHelp(sc, "Esc", " - Main Menu   ");
    sc.write("\xB3   ");
    writeKeyHelp(sc, "\x18\x19", " - choose   ");
    sc.write("\xB3   ");
    writeKeyHelp(sc, "Enter", " - select   ");

    drawBox(sc, 50, 6, 13, 4, colour::lightGrey, colour::white, frame::single, true);
    sc.window(51, 7, 62, 8);
    sc.textColor(colour::black);
    sc.gotoXY(1, 1);
    sc.write(" Days Left");
    sc.textColor(colour::red);
    sc.gotoXY(6, 2);
    sc.writeInt(s.trainingDays);

    drawBox(sc, 8, 6, 22, 11, colour::lightGrey, colour::white, frame::single, true);
    drawDivider(sc, 8, 8, 22);
    sc.window(9, 7, 29, 16);
    sc.textColor(colour::black);
    sc.gotoXY(1, 1);
    sc.write("Choose Your Training");
    const int kind = chooseItem(g, trainingKindCount, [&sc](int k, bool current) { drawKindItem(sc, k, current); });
    if (kind == 0) {
        leaveToMenu(sc);
        return;
    }

    drawBox(sc, 45, 14, 12, 7, colour::lightGrey, colour::white, frame::single, true);
    drawDivider(sc, 45, 16, 12);
    sc.window(45, 14, 57, 21);
    sc.textColor(colour::black);
    sc.gotoXY(3, 2);
    sc.write("Work Out");
    const int intensity =
        chooseItem(g, intensityCount, [&sc](int j, bool current) { drawIntensityItem(sc, j, current); });
    if (intensity == 0) {
        leaveToMenu(sc);
        return;
    }

    --s.trainingDays;
    drawBackdrop(sc);
    runTraining(g, kind, intensity);
    leaveToMenu(sc);
    sc.gotoXY(3, 1);
    writeKeyHelp(sc, "Esc", " - Main Menu   ");
    while (readFullKey(g) != key::esc) {
    }
    leaveToMenu(sc);
}

void restUnusedDays(Game& g) {
    GameState& s = g.state;
    for (int day = 1; day <= s.trainingDays; ++day)
        for (int i = 1; i <= squadSize && !isEmptySlot(s.Squad[i]); ++i) {
            s.Squad[i].strength = static_cast<int16_t>(s.Squad[i].strength + g.random.random(2));
            clampPlayer(g, i);
        }
}

}  // namespace pm
