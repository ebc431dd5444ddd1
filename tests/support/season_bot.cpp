/*
 * Feeds key lines to a reader of a stream by deciding them at the moment they are asked for. When
 * its buffer runs out, underflow calls answer, which matches fixed texts on the screen in a set
 * order and writes one line into buf_. The main menu and the squad screen also consult the game
 * state, to work out cursor moves. An unknown screen is printed to stderr and ends the stream.
 */
#include "support/season_bot.h"

#include <cstring>
#include <string_view>

#include "app/main_loop.h"
#include "state/league_data.h"

namespace pm::test {

namespace {

// Positions on the main menu, whose 13 items are numbered from 1.
constexpr int playItem = 7;
constexpr int quitItem = 13;

}  // namespace

SeasonBot::SeasonBot(const Screen& screen, const GameState& state, Options options)
    : screen_(screen), state_(state), options_(options) {}

SeasonBot::int_type SeasonBot::underflow() {
    // Characters still in the buffer are handed out first, so a new answer is made only when the
    // last line has been used up.
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (stuck_ || !answer()) return traits_type::eof();
    ++lines_;
    std::size_t n = std::strlen(buf_);
    if (options_.record != nullptr) std::fwrite(buf_, 1, n, options_.record);
    setg(buf_, buf_, buf_ + n);
    return traits_type::to_int_type(*gptr());
}

// Rows and columns count from 1 on the screen and from 0 in the arrays. The copy of a row holds
// until answer() clears the marks.
bool SeasonBot::rowHas(int y, const char* text) {
    char* row = rows_[y - 1];
    if (!rowRead_[y - 1]) {
        for (int x = 1; x <= Screen::width; ++x) row[x - 1] = screen_.charAt(x, y);
        rowRead_[y - 1] = true;
    }
    return std::string_view(row, Screen::width).find(text) != std::string_view::npos;
}

void SeasonBot::say(const char* keys) { std::snprintf(buf_, sizeof buf_, "%s\n", keys); }

void SeasonBot::sayf(const char* format, int a, int b) {
    std::snprintf(buf_, sizeof buf_, format, a, b);
    std::strncat(buf_, "\n", sizeof buf_ - std::strlen(buf_) - 1);
}

bool SeasonBot::answerMainMenu() {
    if (!reachedMenu_) {
        reachedMenu_ = true;
        if (hook_ != nullptr) hook_(hookContext_);
    }
    if (seasons_ >= options_.seasons) quitting_ = true;
    const int target = quitting_ ? quitItem : playItem;
    int from = state_.menuChoice < 1 || state_.menuChoice > 13 ? 1 : state_.menuChoice;
    // The menu is treated as a ring of 13, walked rightwards only: from item 11 to item 7 takes (7
    // - 11 + 13) % 13 = 9 steps.
    const int rights = (target - from + 13) % 13;
    if (!quitting_) ++weeks_;
    if (rights == 0)
        say("<enter>");
    else
        sayf("<right*%d> <enter>", rights, 0);
    return true;
}

bool SeasonBot::answerSquadScreen() {
    // The cursor starts on shirt 1. Swap the first injured player of the
    // eleven with the first fit reserve of the same position, or any fit one.
    int injured = 0;
    for (int i = 1; i <= 11 && injured == 0; ++i)
        if (state_.Squad[i].injuryWeeks > 0) injured = i;
    if (injured == 0) {
        say("<esc>");
        return true;
    }
    int reserve = 0;
    // The first pass accepts only the injured man's position, the second any fit reserve.
    for (int pass = 0; pass < 2 && reserve == 0; ++pass)
        for (int j = 12; j <= squadSize && reserve == 0; ++j) {
            const Player& p = state_.Squad[j];
            if (isEmptySlot(p) || p.injuryWeeks > 0) continue;
            if (pass == 0 && p.position != state_.Squad[injured].position) continue;
            reserve = j;
        }
    if (reserve == 0) return false;
    // Shirt 1 needs no move before the first Enter. Otherwise, with shirt 4 injured and reserve
    // 14, the cursor goes down 3, then 10 more.
    if (injured == 1)
        sayf("<enter> <down*%d> <enter> <esc>", reserve - 1, 0);
    else
        sayf("<down*%d> <enter> <down*%d> <enter> <esc>", injured - 1, reserve - injured);
    return true;
}

bool SeasonBot::answer() {
    // The screen may have changed since the last answer, so the row copies are dropped.
    for (bool& read : rowRead_) read = false;
    // Week 38 played: the calendar stands past the last league week until
    // the season's end has started the next one.
    if (state_.week > seasonWeeks && !seasonEnding_) {
        ++seasons_;
        seasonEnding_ = true;
    } else if (state_.week <= seasonWeeks) {
        seasonEnding_ = false;
    }
    // The first line is read before anything is drawn: it answers the title.
    if (lines_ == 0) {
        say("<enter>");
        return true;
    }
    // Prompts on the bottom row come before the tests for whole screens, since the screen behind a
    // prompt may still show its own heading.
    if (rowHas(25, "Press Any Key") || rowHas(25, "Press any key") || rowHas(25, "<Enter>")) {
        say("<space>");
        return true;
    }
    if (rowHas(11, "eads or ")) {
        ++matches_;
        say(options_.watchMatches ? "h <enter>" : "h <enter> <esc>");
        return true;
    }
    if (rowHas(10, "Do You Really Want To Quit ?")) {
        say(quitting_ ? "y" : "n");
        return true;
    }
    if (rowHas(20, "(Y/N)")) {
        say("y");
        return true;
    }
    if (rowHas(1, "Squad    Training") && rowHas(25, "Bank    Transfers")) return answerMainMenu();
    if (rowHas(1, "T - Transfer") && rowHas(1, "Esc - Main Menu")) return answerSquadScreen();
    // The new game's dialogs take their first choice.
    if (rowHas(1, "Enter - select") || rowHas(1, "Enter - Select")) {
        say("<enter>");
        return true;
    }
    // Results, tables and the finance screen are left with Esc.
    if (rowHas(1, "Esc")) {
        say("<esc>");
        return true;
    }
    // Once set, underflow returns the end of the stream without looking at the screen again.
    stuck_ = true;
    std::fprintf(stderr, "season bot: no answer for this screen (line %d, week %d):\n", lines_ + 1, state_.week);
    for (int y = 1; y <= Screen::height; ++y) {
        for (int x = 1; x <= Screen::width; ++x) {
            char c = screen_.charAt(x, y);
            std::fputc(c >= 32 && c < 127 ? c : '#', stderr);
        }
        std::fputc('\n', stderr);
    }
    return false;
}

}  // namespace pm::test
