// A manager who plays whole seasons through the real screens of a headless
// run. It is the key file of the headless backend: each time the backend asks
// for the next line of keys, the bot looks at the screen (and, for the squad
// screen, at the state) and answers with the line a person would type there.
//
// It plays every week (swapping an injured player of the first eleven for a
// fit reserve first), watches its matches or sends them straight to the
// result, leaves every results and finance screen, accepts every contract
// offer, and after the seasons it was asked for quits the game from the main
// menu. It allocates nothing while it plays.
#pragma once

#include <cstdint>
#include <cstdio>
#include <streambuf>

#include "state/game_state.h"
#include "platform/screen.h"

namespace pm::test {

class SeasonBot final : public std::streambuf {
public:
    struct Options {
        int seasons = 1;            // seasons to play before quitting
        bool watchMatches = true;   // false: Esc at kick-off sends each match to its result
        std::FILE* record = nullptr;  // every line answered is also written here
    };

    SeasonBot(const Screen& screen, const GameState& state, Options options);

    // Lines answered so far, the first included.
    int lines() const { return lines_; }
    // Seasons completed (league week 38 played; its end may still be on screen).
    int seasonsPlayed() const { return seasons_; }
    // Weeks the Play command started on the main menu.
    int weeksPlayed() const { return weeks_; }
    // The user's matches kicked off.
    int matchesPlayed() const { return matches_; }
    // True once the main menu has been on the screen.
    bool reachedMainMenu() const { return reachedMenu_; }
    // Called once, the first time the main menu asks for a key.
    void onFirstMainMenu(void (*hook)(void*), void* context) {
        hook_ = hook;
        hookContext_ = context;
    }
    // The screen the bot did not know, written to stderr, ends the run
    // (the backend sees the end of its key file).
    bool stuck() const { return stuck_; }

protected:
    int_type underflow() override;

private:
    // Writes the answer for the screen shown into buf_; false to end the keys.
    bool answer();
    // True when row y shows text. Each row is read off the screen once per
    // answer.
    bool rowHas(int y, const char* text);
    void say(const char* keys);
    void sayf(const char* format, int a, int b);
    bool answerMainMenu();
    bool answerSquadScreen();

    const Screen& screen_;
    const GameState& state_;
    Options options_;
    char buf_[256] = {};
    char rows_[Screen::height][Screen::width] = {};
    bool rowRead_[Screen::height] = {};
    int lines_ = 0;
    int seasons_ = 0;
    int weeks_ = 0;
    int matches_ = 0;
    bool seasonEnding_ = false;
    bool reachedMenu_ = false;
    bool quitting_ = false;
    bool stuck_ = false;
    void (*hook_)(void*) = nullptr;
    void* hookContext_ = nullptr;
};

}  // namespace pm::test
