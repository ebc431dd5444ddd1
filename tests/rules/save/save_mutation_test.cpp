// Saved games damaged one line at a time: every line of real saves is set to
// values the game never writes there (out of range, empty, a word) or is
// deleted or doubled, and the result is read. Each variant is either refused,
// with the line and a reason on one line, or it is a game the rules can play:
// a week is played on it and every invariant of the state must then hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/week.h"
#include "rules/club/training.h"
#include "rules/save/save_file.h"
#include "screens/main/main_screen.h"
#include "state/league_data.h"
#include "support/invariants.h"
#include "support/test_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<uint8_t> bytesOf(const fs::path& p) {
    const std::string s = readFile(p);
    return {s.begin(), s.end()};
}

// The league the game is built with, or the test league when it is missing.
std::vector<uint8_t> leagueFile(const char* name) {
    std::vector<uint8_t> bytes = bytesOf(fs::path(PITCHMORE_BUILD_DIR) / name);
    if (!bytes.empty()) return bytes;
    return std::string_view(name) == "Teams.Dat" ? test::sampleTeamsFile() : test::sampleFixturesFile();
}

MemoryLeagueFiles& league() {
    static MemoryLeagueFiles files(leagueFile("Teams.Dat"), leagueFile("Fixtures.Dat"));
    return files;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// Answers whatever a screen of the week asks: H calls the coin, Esc skips the
// match and leaves the results and the finance screens, N declines an offer
// or a contract, Enter passes a notice.
// A week that asks for far more keys than any week does is stuck.
class AnsweringKeys final : public Keyboard {
public:
    struct Stuck {};
    int readKey() override {
        if (++reads_ > 2000) throw Stuck{};
        static constexpr int answers[] = {'h', key::esc, 'n', key::enter};
        return answers[reads_ % 4];
    }
    bool keyPressed() override { return false; }
    void reset() { reads_ = 0; }

private:
    int reads_ = 0;
};

struct Counts {
    int refused = 0;
    int played = 0;
    int faults = 0;
};

// One week of the loaded game, as the Play command plays it (the injury
// check aside: the rules must cope with whatever team stands).
void playOneWeek(GameState& s, Counts& counts, const std::string& variant) {
    Screen screen;
    AnsweringKeys keys;
    test::VirtualClock clock;
    SilentSpeaker speaker;
    GameRandom random(7);
    Game g{s, screen, keys, clock, speaker, random, league()};
    initMenuItems(s);
    loadFixtures(s, league());
    const bool seasonEnds = s.week == seasonWeeks && !s.cupWeek;
    try {
        drawMainScreen(g);
        restUnusedDays(s, random);
        playWeek(g);
        afterPlayedWeek(g);
    } catch (const AnsweringKeys::Stuck&) {
        std::string shown;
        for (int y = 1; y <= 25; ++y) shown += test::trimmedRow(screen, y) + "\n";
        ADD_FAILURE() << variant << ": the week never ended, on this screen:\n" << shown;
        ++counts.faults;
        return;
    }
    test::Findings f;
    test::checkMainMenuState(s, f);
    if (!seasonEnds) test::checkWeeklyMoney(s, f);
    if (!f.ok()) {
        ADD_FAILURE() << variant << " was loaded, but after a week:\n" << f.text();
        ++counts.faults;
    }
    ++counts.played;
}

void tryVariant(const std::string& text, const std::string& variant, Counts& counts) {
    // Read as --load reads it, beside the fixture file.
    auto s = std::make_unique<GameState>();
    loadFixtures(*s, league());
    LoadError error;
    if (!parseSaveText(text, *s, error)) {
        ++counts.refused;
        // One line: the file, the line and the reason.
        if (error.line < 1 || error.line > saveFileLines + 1 || error.what.empty() ||
            error.what.find('\n') != std::string::npos) {
            ADD_FAILURE() << variant << " is refused at line " << error.line << " with \"" << error.what << "\"";
            ++counts.faults;
        }
        return;
    }
    playOneWeek(*s, counts, variant);
}

// The values tried on every line: beyond the ends of the fields' ranges, the
// limits of the numbers' widths, the line's own value moved by one, and
// texts where numbers stand.
std::vector<std::string> badValues(const std::string& own) {
    std::vector<std::string> v = {"", "x", "-1", "0", "2", "11", "39", "101", "32767", "-32769", "2147483648",
                                  std::string(15, ' '), std::string(16, 'n')};
    char* end = nullptr;
    const long n = std::strtol(own.c_str(), &end, 10);
    if (!own.empty() && end != nullptr && *end == '\0') {
        v.push_back(std::to_string(n + 1));
        v.push_back(std::to_string(n - 1));
    }
    return v;
}

// Real saves written by the program: a new game before its first cup week,
// a season in its third cup week, and one in league week 28 with the cup at
// its semi-finals.
class SaveMutation : public ::testing::TestWithParam<const char*> {};

TEST_P(SaveMutation, EveryDamagedLineIsRefusedOrPlaysAWeekKeepingEveryInvariant) {
    const char* game = GetParam();
    const std::string saved = readFile(fs::path(PITCHMORE_SOURCE_DIR) / "tests" / "replays" / game / "SAVEGAME.DAT");
    const std::vector<std::string> good = linesOf(saved);
    ASSERT_EQ(good.size(), static_cast<std::size_t>(saveFileLines));
    {
        Counts c;
        tryVariant(saved, std::string(game) + " as saved", c);
        ASSERT_EQ(c.played, 1) << "the real save itself does not load";
    }
    // Where each line starts in the file.
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < saved.size(); pos = saved.find("\r\n", pos) + 2) starts.push_back(pos);
    starts.push_back(saved.size());

#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer build damages every 13th line: prime to the 23 lines of a
    // player and the 15 of a club, the stride still reaches every field.
    const std::size_t stride = 13;
#else
    const std::size_t stride = 1;
#endif
    Counts counts;
    for (std::size_t i = 0; i < good.size(); i += stride) {
        const std::string before = saved.substr(0, starts[i]), after = saved.substr(starts[i + 1]);
        const std::string at = std::string(game) + " line " + std::to_string(i + 1);
        for (const std::string& value : badValues(good[i]))
            if (value != good[i]) tryVariant(before + value + "\r\n" + after, at + " set to \"" + value + "\"", counts);
        tryVariant(before + after, at + " deleted", counts);
        tryVariant(before + good[i] + "\r\n" + good[i] + "\r\n" + after, at + " doubled", counts);
        if (counts.faults > 0) break;  // one damaged line is enough to look into
    }
    std::printf("%s: %d variants refused, %d played a week\n", game, counts.refused, counts.played);
    EXPECT_GT(counts.played, 0);
}

INSTANTIATE_TEST_SUITE_P(RealSaves, SaveMutation, ::testing::Values("new_game_normal", "season_watched", "season_sacked"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace pm
