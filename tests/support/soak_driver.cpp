/*
 * Plays a career without a person or real waiting, acting as the game's keyboard and clock at
 * once. When the game wants a key and none is queued, the player looks at the screen, chooses a
 * handler by the text shown and queues the handler's Plan as timed keys. Waiting moves a virtual
 * clock, so long matches pass quickly. At the main menu and on the first finance screen after
 * Play, the state is checked against balances noted earlier. Failed checks and unknown screens
 * throw SoakStop, which run() turns into the report's reason.
 */
#include "support/soak_driver.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "ui/game.h"
#include "app/main_loop.h"
#include "rules/players/team_selection.h"
#include "platform/headless/snapshot.h"
#include "platform/keys.h"
#include "rules/save/save_file.h"
#include "ui/toolkit.h"
#include "support/program_run.h"
#include "support/run_guard.h"
#include "support/test_game.h"

namespace pm::test {

namespace fs = std::filesystem;

namespace {

// The player gives up: an unknown screen, a game that seems stuck.
struct SoakStop {
    // Reaches the report as it stands; stop() adds a picture of the screen to it.
    std::string why;
};

// The files asked for, else the league built beside the game, or the test
// league.
MemoryLeagueFiles leagueFiles(const SoakOptions& o) {
    // Here the two files are chosen separately, unlike in builtLeagueFiles: a given teams file can
    // be joined with the built or the sample fixtures, and the other way round.
    if (!o.teamsFile.empty() || !o.fixturesFile.empty()) {
        MemoryLeagueFiles files;
        if (!o.teamsFile.empty()) files.setTeams(o.teamsFile);
        if (!o.fixturesFile.empty()) files.setFixtures(o.fixturesFile);
        const fs::path dir = PITCHMORE_BUILD_DIR;
        if (o.teamsFile.empty()) files.setTeams(fs::exists(dir / "Teams.Dat") ? readBytes(dir / "Teams.Dat") : sampleTeamsFile());
        if (o.fixturesFile.empty())
            files.setFixtures(fs::exists(dir / "Fixtures.Dat") ? readBytes(dir / "Fixtures.Dat") : sampleFixturesFile());
        return files;
    }
    return builtLeagueFiles();
}

constexpr uint8_t vbar = 0xB3;

// A key code and the virtual time in milliseconds from which keyPressed() may see it.
struct TimedKey {
    int code;
    int64_t arrival;
};

// The keys of one moment, with optional waits before a key.
struct Plan {
    // An extended key is sent to the game as two codes, the prefix and then this one; push() does
    // the splitting.
    struct Key {
        int code;
        bool extended;
        int64_t waitMs;
    };
    std::vector<Key> keys;
    // Waits add up here until the next key takes them. A wait with no key after it has no effect.
    int64_t nextWait = 0;
    Plan& key(int c) {
        keys.push_back({c, false, nextWait});
        nextWait = 0;
        return *this;
    }
    // Only the first of the repeated keys carries the wait. A count of zero or less adds nothing,
    // so callers can pass a computed distance without testing it.
    Plan& ext(int scan, int times = 1) {
        for (int i = 0; i < times; ++i) {
            keys.push_back({scan, true, nextWait});
            nextWait = 0;
        }
        return *this;
    }
    Plan& text(std::string_view t) {
        // The cast keeps characters above 127 from becoming negative key codes.
        for (char c : t) key(static_cast<unsigned char>(c));
        return *this;
    }
    Plan& wait(int64_t ms) {
        nextWait += ms;
        return *this;
    }
    Plan& up(int n = 1) { return ext(key::up, n); }
    Plan& down(int n = 1) { return ext(key::down, n); }
    Plan& left(int n = 1) { return ext(key::left, n); }
    Plan& right(int n = 1) { return ext(key::right, n); }
    Plan& enter() { return key(key::enter); }
    Plan& esc() { return key(key::esc); }
};

// Given to the game as both its Keyboard and its Clock, so reading keys and passing time work on
// the same now_. It keeps references to the options and the report, which must outlive it.
class SoakPlayer final : public Keyboard, public Clock {
public:
    // The player's decisions have a generator of their own, seeded from the same number, so they
    // draw nothing from the game's random source.
    SoakPlayer(const SoakOptions& o, SoakReport& r)
        : opt_(o), report_(r), files_(leagueFiles(o)), random_(o.seed), choice_(o.seed * 0x9E3779B97F4A7C15ull + 11) {}

    void run() {
        // Covers loading as well as play. Leaving this method by any path destroys the dog, which
        // stops and joins its thread.
        Watchdog dog(progress_, 120, "soak");
        Game g{*state_, screen_, *this, *this, speaker_, random_, files_};
        try {
            if (!opt_.loadFrom.empty()) {
                LoadError error;
                if (!loadSaveFile(opt_.loadFrom.c_str(), *state_, error)) {
                    report_.stopped = "the saved game does not load: line " + std::to_string(error.line) + ": " + error.what;
                    return;
                }
                // No key is queued here as it is for a new game; the first request for one makes
                // the player look at the screen.
                continueGame(g);
            } else {
                // The first moment: a key for the title.
                push(Plan().enter());
                runGame(g);
            }
            // Reached only when the game returned by itself, so a career that ended without the
            // sack counts as quit. A stop by exception skips both lines.
            report_.quit = !state_->sacked;
            report_.sacked = state_->sacked;
        } catch (const SoakStop& s) {
            report_.stopped = s.why;
        } catch (const DataFileError& e) {
            report_.stopped = "data file error " + std::to_string(e.code);
        }
        // Filled in after a normal end and after a caught stop alike, but not when the saved game
        // failed to load.
        report_.virtualMs = now_;
        report_.lastScreen = headless::snapshot(screen_);
    }

    // Keyboard
    int readKey() override {
        // Tells the watchdog that the game is alive; keyPressed() and delay() do the same.
        ++progress_;
        while (queue_.empty()) moment();
        TimedKey k = queue_.front();
        queue_.pop_front();
        // Waiting for a key means jumping the clock to its arrival: at 1000 with a key due at
        // 1050, the time becomes 1050. The clock is never turned back for a key already due.
        if (k.arrival > now_) now_ = k.arrival;
        lastRead_ = now_;
        ++report_.keys;
        return k.code;
    }
    // Does not look at the screen or make up an answer; only readKey() does that. A queued key
    // stays unseen until delay() has carried the clock to its arrival.
    bool keyPressed() override {
        ++progress_;
        // With an empty queue, a loop that only polls would never get a key, while its delays
        // would keep the watchdog content. This limit of 3,600,000 ms since the last key read ends
        // such a loop.
        if (queue_.empty() && now_ - lastRead_ > idleLimitMs)
            throw SoakStop{"a screen looked for keys for an hour of game time without waiting for one"};
        return !queue_.empty() && queue_.front().arrival <= now_;
    }
    // Clock
    void delay(int ms) override {
        ++progress_;
        if (ms > 0) now_ += ms;
    }
    int64_t milliseconds() override { return now_; }

private:
    static constexpr int64_t idleLimitMs = 60 * 60 * 1000;
    static constexpr int keySpacingMs = 50;

    // ---- randomness of the player ----
    int pick(int n) { return n <= 1 ? 0 : static_cast<int>(choice_() % static_cast<uint64_t>(n)); }
    // pick(100) gives 0 to 99, so 0 percent never happens and 100 percent always does.
    bool chance(int percent) { return pick(100) < percent; }
    // Both ends are included. If hi is below lo the result is lo, because pick() returns 0 for
    // such a count.
    int between(int lo, int hi) { return lo + pick(hi - lo + 1); }

    // ---- the screen as the player reads it ----
    std::string row(int y) const { return screen_.rowText(y); }
    bool rowHas(int y, std::string_view t) const { return row(y).find(t) != std::string::npos; }
    bool shows(std::string_view t) const {
        for (int y = 1; y <= Screen::height; ++y)
            if (rowHas(y, t)) return true;
        return false;
    }
    std::string picture() const { return headless::snapshot(screen_); }

    // Turns a Plan into arrival times counted from now. Two plain keys at 1000 arrive at 1000 and
    // 1050; with a wait of 10000 before the second, it arrives at 11050. The two codes of an
    // extended key share one time, so the game never sees half of it.
    void push(const Plan& p) {
        int64_t t = now_;
        for (const Plan::Key& k : p.keys) {
            t += k.waitMs;
            if (k.extended) {
                queue_.push_back({key::extended, t});
                queue_.push_back({k.code, t});
            } else {
                queue_.push_back({k.code, t});
            }
            t += keySpacingMs;
        }
    }

    // Declared as not returning, so answer() can end on it after its last test.
    [[noreturn]] void stop(const std::string& why) { throw SoakStop{why + "\n" + picture()}; }

    // One look at the screen and one answer.
    void moment() {
        ++report_.moments;
        // Catches a circle of screens that keep taking keys, which the watchdog would see as
        // progress. mainMenu() sets the count back to zero.
        if (++momentsSinceMenu_ > 3000) stop("3000 answers without coming back to the main menu");
        if (opt_.verbose) std::fprintf(stderr, "%s", picture().c_str());
        Plan p;
        answer(p);
        // An empty plan would leave the queue empty, and readKey() would come straight back with
        // the same screen.
        if (p.keys.empty()) stop("no answer for this screen");
        push(p);
    }

    // The first match wins, so the order of the tests is part of the logic: prompts, then
    // questions, then whole screens. Put a new screen ahead of any test whose text it also shows.
    void answer(Plan& p) {
        const std::string bottom = row(25);
        // A prompt on the bottom row waits for one key, whatever is above it.
        if (bottom.find("Only one Goalkeeper allowed") != std::string::npos) {
            // Remembered for mainMenu(), which then goes to the squad screen before anything else
            // on the agenda.
            fixGoalkeepers_ = true;
            p.enter();
            return;
        }
        for (const char* prompt : {"Press Any Key", "Press any key", "CHEAT ENABLED", "Will Be Deposited", "WORM GAME"}) {
            if (bottom.find(prompt) != std::string::npos) {
                // Counting comes before the key is chosen, while the text that tells a purchase or
                // a season's end is still on the screen.
                promptSeen();
                anyKey(p);
                return;
            }
        }
        // Questions are searched for on the whole screen and ahead of the menus, so that menu text
        // still visible round a box does not decide the answer.
        if (shows("Do You Really Want To Quit ?")) return answerQuit(p);
        if (shows("Do You Want The Loan (Y/N) ?")) return answerLoan(p);
        if (shows("Do You Accept (Y/N) ?")) return answerOffer(p);
        if (shows("Do You Wish To Accept (Y/N) ?")) return answerContract(p);
        if (shows("eads or ") && shows("ails ?")) return answerCoin(p);
        if (shows("Hit <Enter>")) return void(p.enter());
        // Takes three texts on three rows together, since a single word such as Squad could stand
        // on other screens.
        if (rowHas(5, "Next Match") && rowHas(1, "Squad") && rowHas(25, "Quit")) return mainMenu(p);
        if (rowHas(1, " - Transfer")) return squadScreen(p);
        if (shows("Choose Your Training")) return training(p);
        // The workout's report (empty when the squad has no named first man).
        if (shows("Work Out") && rowHas(1, "Main Menu") && !rowHas(1, "choose")) return void(p.esc());
        if (rowHas(1, "Youth Policy")) return general(p);
        if (shows("Weekly Balance")) return finance(p);
        if (shows("Currently Closed")) return void(junk(p).esc());
        if (rowHas(1, "Select Price")) return bid(p);
        if (rowHas(1, " - Bid")) return market(p);
        if (rowHas(1, "Select Team")) return teamsMenu(p);
        if (rowHas(1, "Teams Menu")) return browse(p);
        if (rowHas(1, "To View Other")) return browse(p);
        if (shows("FA Cup - Round") && rowHas(1, "Main Menu")) return browse(p);
        if (rowHas(1, "Page Forward")) return help(p);
        if (shows("Difficulty") && shows("Impossible")) return difficulty(p);
        if (rowHas(1, "Choose Your Team")) return club(p);
        stop("an unknown screen");
    }

    Plan& junk(Plan& p) {
        // Now and then a stray key that the screen should ignore.
        if (chance(10)) p.key("xq5 "[pick(4)]);
        return p;
    }

    // Of six equal chances, four go to space, k, Esc and Right, and the remaining two to Enter.
    void anyKey(Plan& p) {
        switch (pick(6)) {
            case 0: p.key(key::space); break;
            case 1: p.key('k'); break;
            case 2: p.esc(); break;
            case 3: p.right(); break;
            default: p.enter(); break;
        }
    }

    void promptSeen() {
        if (shows("Has Been Accepted")) ++report_.purchases;
        if (shows("End of Season")) {
            // Several prompts of one season's end count as one season. The flag is cleared when
            // the next Play is chosen.
            if (!seasonEndSeen_) ++report_.seasons;
            seasonEndSeen_ = true;
        }
    }

    // ---- set-up ----
    void difficulty(Plan& p) {
        // The dialog starts on Normal.
        const int d = opt_.difficulty;
        // From the starting entry, difficulty 1 is one step up, 2 needs no key, 3 is one step down
        // and 4 two steps.
        if (d == 1) p.up();
        if (d >= 3) p.down(d - 2);
        if (chance(20)) p.down(4);  // round the wrap and back
        p.enter();
    }

    void club(Plan& p) {
        // Offsets from the dialog's starting place: 0 to 4 columns right and 0 to 18 rows down.
        const int c = pick(5), r = pick(19);
        p.right(c).down(r);
        if (chance(20)) p.left(5).up(19);
        p.enter();
    }

    // ---- the main menu ----
    static int menuRow(int item) { return item <= 7 ? 1 : 25; }

    // Looks for the cyan background in the column before each item's text. Returns 0 if no item is
    // lit and -1 if more than one is, and neither can equal a valid menuChoice.
    int highlightedItem() const {
        int found = 0;
        for (int i = 1; i <= 13; ++i)
            if (screen_.backgroundAt(state_->menuItemColumn[i] - 1, menuRow(i)) == colour::cyan) found = found ? -1 : i;
        return found;
    }

    // Draws up the commands for one week, which mainMenu() takes one at a time, one for each
    // visit. A screen may be left out altogether, but the list always ends in Play.
    void weekStarts() {
        agenda_.clear();
        const GameState& s = *state_;
        // One chance for each training day, so with 3 days the list holds from none to three
        // visits here.
        for (int d = 0; d < s.trainingDays; ++d)
            if (chance(45)) agenda_.push_back(command::training);
        if (chance(25)) agenda_.push_back(command::squad);
        if (chance(35)) agenda_.push_back(command::transfers);
        if (chance(5)) agenda_.push_back(command::bank);
        if (chance(8)) agenda_.push_back(command::general);
        for (int c : {command::league, command::fixtures, command::teams, command::finance})
            if (chance(4)) agenda_.push_back(c);
        if (chance(3)) agenda_.push_back(command::help);
        if (chance(2)) agenda_.push_back(command::save);
        if (chance(2)) agenda_.push_back(command::training);  // perhaps no days left
        if (chance(1)) agenda_.push_back(command::quit);      // and think better of it
        // Shuffled before the next two steps, which need fixed places at the front and the back.
        std::shuffle(agenda_.begin(), agenda_.end(), choice_);
        // The sponsor's code first of all, when this career is to have it.
        if (opt_.sponsorCode && !s.sponsorBonus) agenda_.insert(agenda_.begin(), command::help);
        // Play goes last because it starts the week. It also empties the list, so the next
        // ordinary visit draws up a new one.
        agenda_.push_back(command::play);
    }

    // Checks the state first, then lets the test change it, then chooses one command and moves the
    // highlight there. The order matters: the checks compare with what earlier visits noted, and
    // the change must not be taken for the game's own.
    void mainMenu(Plan& p) {
        GameState& s = *state_;
        momentsSinceMenu_ = 0;
        // Only choosing Play clears this count, so a team that can never be made ready ends the
        // run with its squad listed.
        if (++menusSincePlay_ > 300) stop("300 visits of the main menu without a week played\n" + squadText());
        checkAtMenu();
        if (opt_.atFirstMenu && !tweaked_) {
            tweaked_ = true;
            opt_.atFirstMenu(s);
            // Noted again because the hook may have changed the money; otherwise the next visit
            // would report a move without a Play.
            lastMenuBalance_ = s.bankBalance;
        }

        const int lit = highlightedItem();
        report_.findings.check(lit == s.menuChoice, "the menu highlights item " + std::to_string(lit) + " but menuChoice is " +
                                                        std::to_string(s.menuChoice));

        int target;
        // Quitting comes before repairs to the team, and repairs before the agenda. A detour to
        // the squad screen takes nothing off the agenda.
        if (report_.seasons >= opt_.seasons && !s.sacked) {
            target = command::quit;
            // Tells answerQuit() to say yes. A Quit taken from the agenda leaves this false and is
            // turned down at the question.
            wantQuit_ = true;
        } else if (injuredInTeam() || fixGoalkeepers_) {
            target = command::squad;
        } else {
            if (agenda_.empty()) weekStarts();
            target = agenda_.front();
            agenda_.erase(agenda_.begin());
        }
        // Starts the records of a new week. The balance noted here is what finance() expects to
        // find as brought forward.
        if (target == command::play) {
            menusSincePlay_ = 0;
            inPlay_ = true;
            balanceBeforePlay_ = s.bankBalance;
            moneyChecked_ = false;
            seasonEndSeen_ = false;
            clubChanged_ = false;
        }
        // Only a visit to the help screen made for the code types it; help() clears the mark.
        if (target == command::help && opt_.sponsorCode && !s.sponsorBonus) typeSponsorCode_ = true;
        goToItem(p, s.menuChoice, target);
        p.enter();
    }

    // Moves the highlight from one item to another, mostly the short way.
    void goToItem(Plan& p, int from, int to) {
        // Distances round a ring of 13: from item 12 to item 2 it is 3 steps right or 10 left, so
        // the player goes right.
        const int right = (to - from + 13) % 13, left = (from - to + 13) % 13;
        if (chance(10)) {
            // Across the bars first, then along.
            static constexpr int partner[14] = {0, 8, 9, 10, 11, 11, 12, 13, 1, 2, 3, 4, 6, 7};
            p.down();
            from = partner[from];
            // The distances are worked out again, since the walk now starts from the partner item.
            const int r2 = (to - from + 13) % 13, l2 = (from - to + 13) % 13;
            if (r2 <= l2) p.right(r2);
            else p.left(l2);
            return;
        }
        if (right <= left) p.right(right);
        else p.left(left);
    }

    // An injured man in the eleven and a fit reserve for his place.
    bool injuredInTeam() const { return anyInjuredInTeam(*state_) && fitElevenPossible(*state_); }

    std::string squadText() const {
        std::string t;
        for (int i = 1; i <= squadSize; ++i) {
            const Player& pl = state_->Squad[i];
            t += std::to_string(i) + " [" + std::string(pl.name.view()) + "] " + pl.position + " injury " +
                 std::to_string(pl.injuryWeeks) + " strength " + std::to_string(pl.strength) + "\n";
        }
        return t;
    }

    // Counts up to the first empty slot, so it relies on the squad having no gaps. The result is 0
    // when slot 1 is empty.
    int squadCount() const {
        int n = 0;
        while (n < squadSize && !isEmptySlot(state_->Squad[n + 1])) ++n;
        return n;
    }

    // ---- what the player checks ----
    void checkAtMenu() {
        GameState& s = *state_;
        Findings& f = report_.findings;
        // A league that is not marked as sound gets four separate checks in place of the full one.
        if (opt_.soundLeague) {
            checkMainMenuState(s, f);
        } else {
            checkTransferList(s, f);
            checkPlayersAndRatings(s, f);
            checkCup(s, f);
            checkScalars(s, f);
        }

        // Worked out before inPlay_ is cleared below, because the hook at the end still needs to
        // know.
        const bool weekPlayed = inPlay_ && moneyChecked_;
        // A lower number is a better division, so the best is the minimum.
        report_.bestDivision = std::min(report_.bestDivision, static_cast<int>(s.userDivision));
        if (inPlay_) {
            // A Play that showed no finance screen was refused (an injury).
            inPlay_ = false;
            if (moneyChecked_) {
                // A change of club is tested first, since the new club's money has nothing to do
                // with the balance after the old club's update.
                if (clubChanged_) {
                    f.check(s.bankBalance == 2000000 || s.bankBalance == 1000000 || s.bankBalance == 750000 ||
                                s.bankBalance == 500000,
                            "a new club's money is " + std::to_string(s.bankBalance));
                } else if (seasonEndSeen_) {
                    // With 100000 after the update, anything from 100000 to 136000 is accepted
                    // once a season's end has been seen.
                    f.check(s.bankBalance >= balanceAfterUpdate_ && s.bankBalance <= addMoney(balanceAfterUpdate_, 36000),
                            "season tickets took the balance from " + std::to_string(balanceAfterUpdate_) + " to " +
                                std::to_string(s.bankBalance));
                } else {
                    f.check(s.bankBalance == balanceAfterUpdate_, "the balance moved from " +
                                                                      std::to_string(balanceAfterUpdate_) + " to " +
                                                                      std::to_string(s.bankBalance) + " after the update");
                }
            }
        } else if (haveMenuBalance_) {
            // Between two visits without a Play the balance must stand still, so bids, loans and
            // ground works chosen in between may not touch it yet.
            f.check(s.bankBalance == lastMenuBalance_, "the balance moved from " + std::to_string(lastMenuBalance_) + " to " +
                                                           std::to_string(s.bankBalance) + " without a Play");
        }
        lastMenuBalance_ = s.bankBalance;
        haveMenuBalance_ = true;

        // The bank box shows the balance.
        const std::string box = row(10);
        // The digits are looked for as one plain number, so a separator for thousands in the box
        // would fail here.
        f.check(box.find(std::to_string(s.bankBalance)) != std::string::npos,
                "the bank box does not show " + std::to_string(s.bankBalance));

        if (weekPlayed && opt_.afterWeek) opt_.afterWeek(s);
        // With a setting of 10, a save is made at weeks 10, 20 and so on. The menu is visited many
        // times in a week, and savedAtWeek_ keeps it to one save.
        if (opt_.saveEveryWeeks > 0 && report_.weeks > 0 && report_.weeks % opt_.saveEveryWeeks == 0 &&
            savedAtWeek_ != report_.weeks) {
            savedAtWeek_ = report_.weeks;
            saveAndCompare();
        }
        // Failures are gathered first and reported together, so one stop can show several broken
        // rules.
        if (!f.ok()) stop("an invariant failed:\n" + f.text());
    }

    // The save file is a full dump: what is read back must be the state.
    void saveAndCompare() {
        const GameState& s = *state_;
        // A relative name, which lands in the temporary directory that playCareer() has made
        // current.
        const std::string path = "soak-check.dat";
        const char* reason = nullptr;
        Findings& f = report_.findings;
        f.check(writeSaveFile(s, path.c_str(), reason), std::string("the save failed: ") + (reason ? reason : "?"));
        // Read as --load reads it, beside the fixture file.
        auto back = std::make_unique<GameState>();
        // The grid is lent to the new state by hand and is not among the parts compared below.
        back->FixtureGrid = s.FixtureGrid;
        LoadError error;
        const bool loaded = loadSaveFile(path.c_str(), *back, error);
        f.check(loaded, "the save does not read back: line " + std::to_string(error.line) + ": " + error.what);
        if (!loaded) return;
        ++report_.saves;
        // Saved again from what was read back, the file is the same to the byte.
        {
            const std::string again = "soak-check-again.dat";
            const char* why = nullptr;
            f.check(writeSaveFile(*back, again.c_str(), why), "the second save failed");
            // Equal files show that what is written survives a round trip. A field missing from
            // the file would be missing from both, which is why the states are compared as well.
            f.check(readFile(path) == readFile(again), "the game read back saves a different file");
            std::error_code removeError;
            fs::remove(again, removeError);
        }
        if (!opt_.keepSaveAs.empty()) {
            // A failed copy is ignored. Since it overwrites, the file at keepSaveAs is the last
            // save that was copied.
            std::error_code copyError;
            fs::copy_file(path, opt_.keepSaveAs, fs::copy_options::overwrite_existing, copyError);
        }
        const GameState& b = *back;
        f.check(b.Squad == s.Squad, "the squad read back differs");
        f.check(b.TransferList == s.TransferList, "the transfer list read back differs");
        f.check(b.transferOrigin == s.transferOrigin, "the transfer origins read back differ");
        f.check(b.teams == s.teams, "the league read back differs");
        f.check(b.cupEntrants == s.cupEntrants && b.cupSeeds == s.cupSeeds, "the cup read back differs");
        f.check(b.chairmanLines == s.chairmanLines, "the chairman's lines read back differ");
        f.check(b.OpponentSquad.name == s.OpponentSquad.name && b.OpponentSquad.position == s.OpponentSquad.position,
                "the opponent's squad read back differs");
        f.check(b.form == s.form, "the form read back differs");
        // The two lists must name the same fields in the same order, because a failure is reported
        // by its index alone. A new scalar goes at the same place in both.
        const int64_t mine[] = {s.week, s.userDivision, s.userSlot, s.opponentDivision, s.opponentSlot, s.homeMatch,
                                s.cupWeek, s.cupRound, s.userInCup, s.userEntersFirstRound, s.cupReplay, s.userGoals,
                                s.opponentGoals, s.trainingDays, s.difficulty, s.contractYears, s.marketOpen,
                                s.dealsThisWeek, s.replacedListSlot, s.supporters, s.attendance, s.groundCapacity,
                                s.bankBalance, s.broughtForward, s.gateReceipts, s.sponsorship, s.loansReceived,
                                s.transferFeesReceived, s.wages, s.groundMaintenance, s.transferFeesPaid, s.bankRepayment,
                                s.interest, s.feesReceivedPending, s.feesPaidPending, s.currentLoan, s.loanRepayment,
                                s.repaymentsLeft, s.pendingLoan, s.pendingRepayment, s.groundWorksCost, s.youthInvestment,
                                s.sponsorBonus, s.listGoalkeepers, s.listDefenders, s.listMidfielders, s.listAttackers};
        const int64_t theirs[] = {b.week, b.userDivision, b.userSlot, b.opponentDivision, b.opponentSlot, b.homeMatch,
                                  b.cupWeek, b.cupRound, b.userInCup, b.userEntersFirstRound, b.cupReplay, b.userGoals,
                                  b.opponentGoals, b.trainingDays, b.difficulty, b.contractYears, b.marketOpen,
                                  b.dealsThisWeek, b.replacedListSlot, b.supporters, b.attendance, b.groundCapacity,
                                  b.bankBalance, b.broughtForward, b.gateReceipts, b.sponsorship, b.loansReceived,
                                  b.transferFeesReceived, b.wages, b.groundMaintenance, b.transferFeesPaid, b.bankRepayment,
                                  b.interest, b.feesReceivedPending, b.feesPaidPending, b.currentLoan, b.loanRepayment,
                                  b.repaymentsLeft, b.pendingLoan, b.pendingRepayment, b.groundWorksCost, b.youthInvestment,
                                  b.sponsorBonus, b.listGoalkeepers, b.listDefenders, b.listMidfielders, b.listAttackers};
        for (std::size_t i = 0; i < std::size(mine); ++i)
            f.check(mine[i] == theirs[i], "scalar " + std::to_string(i) + " read back as " + std::to_string(theirs[i]) +
                                              ", not " + std::to_string(mine[i]));
        std::error_code ec;
        fs::remove(path, ec);
    }

    // ---- the squad ----
    int squadCursor() const {
        // Player i stands on row i + 2, and the cursor's row is the first whose background at
        // column 60 is not light grey. If none differs, slot 1 is assumed.
        for (int i = 1; i <= squadSize; ++i)
            if (screen_.backgroundAt(60, i + 2) != colour::lightGrey) return i;
        return 1;
    }

    // One man in the planned squad. The queued keys reach the game only after the plan is
    // complete, so the state cannot show the effect of swaps already planned; a vector of these
    // does.
    struct Sim {
        char position;
        bool injured;
        int32_t worth;  // the price: what the attributes add up to
        int id;         // the slot he stood in when the plan began
    };

    // Adds the arrow keys and keeps cursor equal to where the game's cursor will stand, ready for
    // the next move in the same plan.
    void moveCursor(Plan& p, int& cursor, int target, int n) {
        if (target == cursor) return;
        if (chance(15)) {
            // The long way round the list.
            if (target < cursor) p.down(n - cursor + target);
            else p.up((cursor - 1) + 1 + (n - target));
        } else if (target > cursor) {
            p.down(target - cursor);
        } else {
            p.up(cursor - target);
        }
        cursor = target;
    }

    // Marks one man, then the other, and makes the same swap in sim. The cursor ends on b, so
    // later moves count from there.
    void swapInPlan(Plan& p, int& cursor, int a, int b, int n, std::vector<Sim>& sim) {
        moveCursor(p, cursor, a, n);
        p.key(chance(80) ? key::enter : key::space);
        moveCursor(p, cursor, b, n);
        p.key(chance(80) ? key::enter : key::space);
        std::swap(sim[static_cast<std::size_t>(a)], sim[static_cast<std::size_t>(b)]);
    }

    int keepersInTeam(const std::vector<Sim>& sim) const {
        int k = 0;
        // Counts slots 1 to 11 or fewer if the squad is shorter; entry 0 of the vector is not a
        // player.
        for (int i = 1; i <= 11 && i < static_cast<int>(sim.size()); ++i) k += sim[static_cast<std::size_t>(i)].position == goalkeeper;
        return k;
    }

    void squadScreen(Plan& p) {
        const GameState& s = *state_;
        const int n = squadCount();
        int cursor = squadCursor();
        // One entry more than the squad, so that the indexes match the slots, which start at 1.
        std::vector<Sim> sim(static_cast<std::size_t>(n + 1));
        for (int i = 1; i <= n; ++i)
            sim[static_cast<std::size_t>(i)] = {s.Squad[i].position, s.Squad[i].injuryWeeks > 0, s.Squad[i].price, i};
        auto at = [&](int i) -> Sim& { return sim[static_cast<std::size_t>(i)]; };

        // Injured players out of the eleven, for fit reserves of the same
        // position if there are any.
        for (int i = 1; i <= std::min(11, n); ++i) {
            if (!at(i).injured) continue;
            int best = 0;
            for (int j = 12; j <= n; ++j) {
                if (at(j).injured) continue;
                const bool keeper = at(j).position == goalkeeper;
                // A reserve goalkeeper does not replace an injured outfield man while the eleven
                // has a keeper, since that would make two.
                if ((at(i).position == goalkeeper) != keeper && keepersInTeam(sim) >= 1 && keeper) continue;
                // The first fit reserve is kept until one of the right position turns up. With a
                // defender out, a midfielder in slot 12 gives way to a defender in 13, and another
                // in 14 changes nothing.
                if (best == 0 || (at(j).position == at(i).position && at(best).position != at(i).position)) best = j;
            }
            if (best != 0) swapInPlan(p, cursor, i, best, n, sim);
        }
        // One goalkeeper in the eleven.
        while (keepersInTeam(sim) > 1) {
            int extra = 0;
            // Searched from slot 11 upwards in the list, so the keeper with the lowest shirt
            // stays.
            for (int i = 11; i >= 1 && extra == 0; --i)
                if (at(i).position == goalkeeper) extra = i;
            int reserve = 0;
            // A fit outfield reserve is preferred; the next loop accepts an injured one if there
            // is no other.
            for (int j = 12; j <= n && reserve == 0; ++j)
                if (at(j).position != goalkeeper && !at(j).injured) reserve = j;
            for (int j = 12; j <= n && reserve == 0; ++j)
                if (at(j).position != goalkeeper) reserve = j;
            // With no outfield reserve the number of keepers cannot fall, and the loop would never
            // end.
            if (reserve == 0) break;
            swapInPlan(p, cursor, extra, reserve, n, sim);
        }
        fixGoalkeepers_ = false;
        // A sensible manager fields his best fit eleven: the best keeper and
        // the ten most valuable outfield men.
        if (chance(opt_.sensiblePercent)) {
            // These hold slots of fit men only, read from sim, so the repairs planned above are
            // already counted.
            std::vector<int> keepers, outfield;
            for (int i = 1; i <= n; ++i) {
                if (at(i).injured) continue;
                (at(i).position == goalkeeper ? keepers : outfield).push_back(i);
            }
            auto better = [&](int a, int b) { return at(a).worth > at(b).worth; };
            std::sort(keepers.begin(), keepers.end(), better);
            std::sort(outfield.begin(), outfield.end(), better);
            // Men are remembered by id and not by slot, because the swaps below move them about
            // while wanted() is still in use.
            std::vector<int> best;  // ids of the eleven
            if (!keepers.empty()) best.push_back(at(keepers[0]).id);
            // Without a fit keeper, the list is filled with up to eleven outfield men.
            for (std::size_t k = 0; k < outfield.size() && best.size() < 11; ++k) best.push_back(at(outfield[k]).id);
            auto wanted = [&](int slot) { return std::find(best.begin(), best.end(), at(slot).id) != best.end(); };
            // With fewer than eleven fit men no change is made, since there would be no one to
            // bring in for each place.
            if (best.size() == 11) {
                for (int k = 1; k <= std::min(11, n); ++k) {
                    if (wanted(k)) continue;
                    for (int j = 12; j <= n; ++j)
                        if (wanted(j)) {
                            swapInPlan(p, cursor, k, j, n, sim);
                            break;
                        }
                }
            }
        } else if (chance(50)) {
            // Now and then a change of team, on a whim.
            for (int k = between(1, 3); k > 0; --k) {
                const int a = between(1, n), b = between(1, n);
                if (a == b) continue;
                // The swap is tried on a copy first. It is dropped if the eleven would then hold
                // an injured man, and nine times in ten if it would hold a second keeper.
                std::vector<Sim> trial = sim;
                std::swap(trial[static_cast<std::size_t>(a)], trial[static_cast<std::size_t>(b)]);
                bool injured = false;
                for (int i = 1; i <= std::min(11, n); ++i) injured = injured || trial[static_cast<std::size_t>(i)].injured;
                if (injured || (keepersInTeam(trial) > 1 && !chance(10))) continue;
                swapInPlan(p, cursor, a, b, n, sim);
            }
        }
        // The larger the squad, the likelier a listing: 60 percent from 17 men, 35 from 13,
        // otherwise 15. Below 12 there is no reserve to list.
        const int listWish = n >= 17 ? 60 : n >= 13 ? 35 : 15;
        if (chance(listWish) && n >= 12) {
            int j = between(12, n);
            if (chance(opt_.sensiblePercent))
                for (int k = 12; k <= n; ++k)
                    if (s.Squad[k].price < s.Squad[j].price) j = k;
            if (!s.Squad[j].transferListed) {
                moveCursor(p, cursor, j, n);
                p.key(chance(50) ? 'T' : 't');
            }
        }
        if (chance(5)) {
            const int j = between(1, std::min(n, 11));
            moveCursor(p, cursor, j, n);
            p.key('t');
        }
        if (chance(10)) {
            for (int j = 1; j <= n; ++j)
                if (s.Squad[j].transferListed && chance(30)) {
                    moveCursor(p, cursor, j, n);
                    p.key('T');
                }
        }
        junk(p).esc();
    }

    // ---- training ----
    void training(Plan& p) {
        if (chance(5)) return void(p.esc());  // changed his mind
        const int kind = between(1, 7), intensity = between(1, 3);
        // The list of 7 is taken as a ring: kind 5 is 4 steps down, or 3 up by way of 7 and 6.
        if (chance(20)) p.up(7 - kind + 1);
        else p.down(kind - 1);
        p.enter();
        // Leaves after the kind of training has been chosen but before the intensity.
        if (chance(3)) return void(p.esc());
        p.down(intensity - 1).enter();
    }

    // ---- the General screen ----
    void general(Plan& p) {
        const GameState& s = *state_;
        if (chance(60)) {
            static constexpr int levels[] = {0, 100, 300, 600, 1000, 2000, 3000, 5000};
            const int want = levels[pick(8)];
            p.key(chance(50) ? 'y' : 'Y');
            // One press stands for 100: from 600 to 1000 is 4 up, and from 600 to 300 gives -3, so
            // 3 down. One time in ten three more presses follow, past the wanted level.
            const int steps = (want - s.youthInvestment) / 100;
            if (steps > 0) p.up(steps + (chance(10) ? 3 : 0));
            else p.down(-steps + (chance(10) ? 3 : 0));
            if (chance(85)) p.enter();
            else p.esc();
        }
        if (chance(45)) {
            p.key(chance(50) ? 'c' : 'C');
            p.up(between(0, 24));
            if (chance(20)) p.down(between(0, 4));
            if (chance(80)) p.enter();
            else p.esc();
        }
        junk(p).esc();
    }

    // ---- money ----
    void finance(Plan& p) {
        GameState& s = *state_;
        // Only the first finance screen after a Play belongs to the weekly update. A later visit
        // from the menu is simply left, and counts no week.
        if (inPlay_ && !moneyChecked_) {
            moneyChecked_ = true;
            ++report_.weeks;
            Findings& f = report_.findings;
            checkWeeklyMoney(s, f);
            // What the update calls brought forward must be the balance noted when Play was
            // chosen.
            f.check(s.broughtForward == balanceBeforePlay_, "brought forward " + std::to_string(s.broughtForward) +
                                                                " but the balance was " + std::to_string(balanceBeforePlay_));
            // Kept for checkAtMenu(), which expects this amount again at the menu unless a season
            // ended or the club changed.
            balanceAfterUpdate_ = s.bankBalance;
            if (!f.ok()) stop("an invariant failed after the weekly update:\n" + f.text());
        }
        junk(p).esc();
    }

    void answerLoan(Plan& p) {
        // Below 100000 the loan is taken 70 times in 100, otherwise 30.
        const bool take = state_->bankBalance < 100000 ? chance(70) : chance(30);
        if (take) ++report_.loans;
        junk(p).key(take ? (chance(50) ? 'y' : 'Y') : (chance(50) ? 'n' : 'N'));
    }

    // ---- transfers ----
    void market(Plan& p) {
        const GameState& s = *state_;
        if (chance(10)) return void(p.down(between(0, 4)).esc());
        int tab = between(1, 4);
        if (chance(opt_.sensiblePercent)) {
            // The most valuable player the club can afford, in any position.
            int32_t bestPrice = -1;
            for (int i = 1; i <= transferListSize; ++i) {
                const Player& pl = s.TransferList[i];
                // Prices are in thousands, and a fifth is kept in hand for bidding over the price:
                // one of 250 needs a balance of 300000. The 64-bit product cannot overflow on the
                // way.
                if (static_cast<int64_t>(pl.price) * 1000 * 6 / 5 > s.bankBalance || pl.price <= bestPrice) continue;
                bestPrice = pl.price;
                // The place of the letter gives the tab: A is 1, M 2, D 3 and G 4.
                tab = static_cast<int>(std::string_view("AMDG").find(pl.position)) + 1;
            }
            // If nobody is affordable this stays false, and the search below goes on with the tab
            // drawn at random.
            sensibleBid_ = bestPrice >= 0;
        } else {
            sensibleBid_ = false;
        }
        const char position = "AMDG"[tab - 1];
        // The number of rows taken for a tab, needed below for walking round it backwards.
        const int count = position == goalkeeper ? 5 : 9;
        // A player the club might afford.
        int n = between(1, count);
        if (sensibleBid_) {
            int32_t bestPrice = -1;
            // n becomes the man's rank among those of his position in list order, which is used as
            // his row in the tab.
            int seen = 0;
            for (int i = 1; i <= transferListSize; ++i) {
                const Player& pl = s.TransferList[i];
                if (pl.position != position) continue;
                ++seen;
                if (static_cast<int64_t>(pl.price) * 1000 * 6 / 5 <= s.bankBalance && pl.price > bestPrice) {
                    bestPrice = pl.price;
                    n = seen;
                }
            }
        }
        // Up to six rows are drawn, stopping at one priced within 6/5 of the balance: with 500000,
        // a price up to 600. The row drawn after the sixth failure is used without a test.
        for (int tries = 0; tries < 6 && !sensibleBid_; ++tries) {
            int seen = 0, slot = 0;
            for (int i = 1; i <= transferListSize && slot == 0; ++i)
                if (s.TransferList[i].position == position && ++seen == n) slot = i;
            if (slot != 0 && static_cast<int64_t>(s.TransferList[slot].price) * 1000 <= std::max<int64_t>(s.bankBalance, 0) * 6 / 5) break;
            n = between(1, count);
        }
        // Tab 4 is 3 steps right or, round the ring of four, 1 step left.
        if (tab > 1 && chance(25)) p.left(5 - tab);
        else p.right(tab - 1);
        // In a tab of 9, row 8 is 7 steps down or 2 steps up by way of row 9.
        if (n > 1 && chance(20)) p.up(count - n + 1);
        else p.down(n - 1);
        int seen = 0;
        bidSlot_ = 0;
        // Turns the row back into a slot of the transfer list for bid(), which runs at a later
        // moment. It stays 0 if the row holds nobody, and bid() then leaves with Esc.
        for (int i = 1; i <= transferListSize && bidSlot_ == 0; ++i)
            if (s.TransferList[i].position == position && ++seen == n) bidSlot_ = i;
        p.enter();
    }

    void bid(Plan& p) {
        const GameState& s = *state_;
        if (bidSlot_ == 0 || chance(8)) return void(p.esc());
        const Player& pl = s.TransferList[bidSlot_];
        const int64_t value = static_cast<int64_t>(pl.price) * 1000;
        // The amount the dialog is taken to start from: the player's value, or the balance if that
        // is less, but not below zero.
        int64_t b = value < s.bankBalance ? value : s.bankBalance;
        if (b < 0) b = 0;
        const int64_t target = value * (sensibleBid_ ? between(100, 120) : between(60, 130)) / 100;
        // One press moves the bid by 1000. For a value of 200000, a balance of 150000 and a target
        // of 110 percent, it takes 70 presses up to 220000. The cap limits the presses when the
        // two are far apart.
        const int64_t steps = std::min<int64_t>((target > b ? target - b : b - target) / 1000, 3000);
        if (target > b) p.up(static_cast<int>(steps));
        else p.down(static_cast<int>(steps));
        ++report_.bids;
        p.enter();
    }

    void answerOffer(Plan& p) {
        const int n = squadCount();
        // The smaller the squad, the less willing the player is to sell: 70 percent from 16 men,
        // 45 from 12, otherwise 30.
        const bool sell = n >= 16 ? chance(70) : n >= 12 ? chance(45) : chance(30);
        if (sell) ++report_.sales;
        junk(p).key(sell ? (chance(50) ? 'y' : 'Y') : (chance(50) ? 'n' : 'N'));
    }

    void answerContract(Plan& p) {
        const bool take = chance(50);
        if (take) {
            ++report_.clubChanges;
            // Makes the next menu check expect a new club's opening money in place of the old
            // balance.
            clubChanged_ = true;
        }
        junk(p).key(take ? 'y' : 'n');
    }

    void answerQuit(Plan& p) {
        // Yes is given only when mainMenu() has decided to end the career; the other answers all
        // refuse.
        if (wantQuit_) return void(p.key(chance(50) ? 'y' : 'Y'));
        switch (pick(3)) {
            case 0: p.key('n'); break;
            case 1: p.key('N'); break;
            default: p.esc(); break;
        }
    }

    // ---- match day ----
    void answerCoin(Plan& p) {
        junk(p).key("hHtT"[pick(4)]);
        junk(p).enter();
        const int mode = pick(100);
        // With watchPercent at 30, a draw of 0 to 29 watches the match, 30 to 37 presses Enter, 38
        // to 43 leaves after a while and the rest leave at once.
        if (mode < opt_.watchPercent) {
            ++report_.matchesWatched;
            if (chance(50)) p.right(between(1, 3));  // a little faster
            else if (chance(30)) p.left(2);
            // No leaving key is queued, so the match runs on through delay() until the game asks
            // for the next key.
            return;
        }
        ++report_.matchesSkipped;
        if (mode < opt_.watchPercent + 8) {
            p.enter();  // the goals only
        } else if (mode < opt_.watchPercent + 14) {
            // The wait applies to the Esc alone and lasts from 10,000 to 200,000 ms of virtual
            // time.
            p.wait(between(1, 20) * 10000).esc();  // a few minutes, then the result
        } else {
            p.esc();
        }
    }

    // Tables, results, fixtures, club details: a look round, then Esc.
    void browse(Plan& p) {
        // Seven times in ten the screen is left at once; otherwise one to five keys come first.
        for (int k = chance(70) ? 0 : between(1, 5); k > 0; --k) {
            switch (pick(3)) {
                case 0: p.up(); break;
                case 1: p.down(); break;
                default: p.key('z'); break;
            }
        }
        p.esc();
    }

    void teamsMenu(Plan& p) {
        if (chance(40)) p.right(between(0, 3));
        if (chance(40)) p.down(between(0, 19));
        // The whole walk is planned without looking in between. The Esc inside this block is meant
        // for what Enter opened, the one at the end for the menu itself.
        if (chance(50)) {
            p.enter();
            if (chance(50)) p.down(between(1, 5));
            if (chance(30)) p.up(between(1, 3));
            p.esc();
        }
        if (chance(20)) p.left().up();
        p.esc();
    }

    void help(Plan& p) {
        // Typed once for each time mainMenu() asks for it. While sponsorBonus stays unset,
        // weekStarts() puts another help visit at the front of the next week.
        if (typeSponsorCode_) {
            typeSponsorCode_ = false;
            p.text(chance(50) ? "quillbarnacrest" : "QUILLBARNACREST");
        }
        for (int k = between(0, 6); k > 0; --k) {
            if (chance(60)) p.right();
            else p.left();
        }
        p.esc();
    }

    const SoakOptions& opt_;
    SoakReport& report_;
    std::unique_ptr<GameState> state_ = std::make_unique<GameState>();
    Screen screen_;
    SilentSpeaker speaker_;
    MemoryLeagueFiles files_;
    GameRandom random_;
    std::mt19937_64 choice_;

    // Keys are added only when this is empty, so the arrival times stay in order and the front is
    // the next one due.
    std::deque<TimedKey> queue_;
    int64_t now_ = 0;
    // The virtual time of the last key read, from which the idle limit is counted.
    int64_t lastRead_ = 0;
    // Atomic because the watchdog's thread reads it while the game's thread counts.
    std::atomic<int64_t> progress_{0};
    int momentsSinceMenu_ = 0;
    int menusSincePlay_ = 0;

    // The commands still to be given this week, next one first; an empty list makes mainMenu()
    // draw up a new one.
    std::vector<int> agenda_;
    bool wantQuit_ = false;
    bool fixGoalkeepers_ = false;
    bool typeSponsorCode_ = false;
    int bidSlot_ = 0;
    bool sensibleBid_ = false;
    bool tweaked_ = false;

    // Set by Play and cleared at the next menu visit. moneyChecked_ joins it on the finance
    // screen; if it is still false at the menu, the Play did not go through.
    bool inPlay_ = false;
    bool moneyChecked_ = false;
    bool seasonEndSeen_ = false;
    bool clubChanged_ = false;
    int32_t balanceBeforePlay_ = 0;
    int32_t balanceAfterUpdate_ = 0;
    int32_t lastMenuBalance_ = 0;
    // False until the first menu visit, when there is no earlier balance to compare with.
    bool haveMenuBalance_ = false;
    int savedAtWeek_ = -1;
};

}  // namespace

// Gives the counts and how the career ended, but not the reason for a stop, which has to be read
// from the report itself.
std::string SoakReport::summary() const {
    std::ostringstream o;
    o << seasons << " seasons, " << weeks << " weeks, " << keys << " keys in " << moments << " moments, "
      << matchesWatched << " matches watched, " << matchesSkipped << " skipped, " << bids << " bids, " << purchases << " bought, " << sales
      << " sales, " << loans << " loans, " << clubChanges << " changes of club, " << saves << " saves read back, "
      << findings.checks << " invariant checks, " << virtualMs / 3600000 << " h of game time"
      << ", best division " << bestDivision << (sacked ? ", sacked" : "") << (quit ? ", quit" : "");
    return o.str();
}

SoakReport playCareer(const SoakOptions& options) {
    SoakReport report;
    // The career runs in a directory of its own, where "Save" writes.
    ScopedDirectory dir("pitchmore-soak");
    // Made after the directory, so it is destroyed before the directory is removed. The current
    // directory has changed by now, so a relative path in loadFrom or keepSaveAs is looked up
    // inside the temporary one.
    SoakPlayer player(options, report);
    player.run();
    return report;
}

}  // namespace pm::test
