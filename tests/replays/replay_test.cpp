// The recorded replays: each directory under tests/replays holds a seed, the
// key file of a whole game (and, for a game continued from its save, a second
// key file run with --load), and what the real program produced from them:
// the screens of every blocking read, the save file and the exit statuses.
// The program is run again in a fresh directory and must produce the same,
// byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace pm {
namespace {

using namespace test;

const fs::path replaysDir = fs::path(PITCHMORE_SOURCE_DIR) / "tests" / "replays";

// The build lists the replay directories (those with a key file), so that
// each is a test of its own and a new one is found when it is added.
std::vector<std::string> replayNames() {
    std::vector<std::string> names;
    const std::string listed = PITCHMORE_REPLAYS;
    for (std::size_t start = 0, end; start < listed.size(); start = end + 1) {
        end = listed.find(' ', start);
        if (end == std::string::npos) end = listed.size();
        if (end > start) names.push_back(listed.substr(start, end - start));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The expected screens are stored compressed.
std::string gunzip(const fs::path& p) {
    std::string text;
    std::FILE* pipe = popen(("gzip -dc " + quoted(p.string())).c_str(), "r");
    if (pipe == nullptr) return text;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
    EXPECT_EQ(pclose(pipe), 0) << "gzip could not read " << p;
    return text;
}

std::string trimmed(const std::string& s) {
    std::size_t end = s.find_last_not_of(" \r\n\t");
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::vector<std::string> splitOn(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t p; (p = text.find(separator, start)) != std::string::npos; start = p + separator.size())
        parts.push_back(text.substr(start, p - start));
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
}

// Where two screens files first differ: the snapshot (from 1), its row (from
// 1) and both rows. Empty when they are the same.
std::string firstScreenDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return {};
    const std::vector<std::string> want = splitOn(expected, "\f\n"), got = splitOn(actual, "\f\n");
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        if (i >= want.size()) return "snapshot " + std::to_string(i + 1) + " is one too many (expected " +
                                     std::to_string(want.size()) + " snapshots)";
        if (i >= got.size()) return "snapshot " + std::to_string(i + 1) + " is missing (only " +
                                    std::to_string(got.size()) + " snapshots)";
        if (want[i] == got[i]) continue;
        const std::vector<std::string> wantRows = splitOn(want[i], "\n"), gotRows = splitOn(got[i], "\n");
        for (std::size_t y = 0; y < std::max(wantRows.size(), gotRows.size()); ++y) {
            const std::string w = y < wantRows.size() ? wantRows[y] : "(no row)";
            const std::string a = y < gotRows.size() ? gotRows[y] : "(no row)";
            if (w != a)
                return "snapshot " + std::to_string(i + 1) + ", row " + std::to_string(y + 1) + "\n  expected: " + w +
                       "\n  actual:   " + a;
        }
    }
    return "the files differ outside the snapshots";
}

// Where two save files first differ: the line (from 1) and both lines.
std::string firstSaveDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return {};
    const std::vector<std::string> want = splitOn(expected, "\n"), got = splitOn(actual, "\n");
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string w = i < want.size() ? want[i] : "(no line)";
        const std::string a = i < got.size() ? got[i] : "(no line)";
        if (w != a)
            return "line " + std::to_string(i + 1) + "\n  expected: " + trimmed(w) + "\n  actual:   " + trimmed(a);
    }
    return "the files differ in their line ends";
}

// The texts a key file says its screens show ("# shows: TEXT" lines): what
// the replay is made for, so that a re-recorded replay still reaches it.
std::vector<std::string> claimedTexts(const std::string& keys) {
    std::vector<std::string> texts;
    const std::string mark = "# shows: ";
    for (const std::string& line : splitOn(keys, "\n"))
        if (line.rfind(mark, 0) == 0) texts.push_back(line.substr(mark.size()));
    return texts;
}

class Replay : public ::testing::TestWithParam<std::string> {};

TEST_P(Replay, PlaysAsRecorded) {
    const std::string name = GetParam();
    const fs::path src = replaysDir / name;
    const std::string seed = trimmed(readFile(src / "seed"));
    ASSERT_FALSE(seed.empty()) << name << ": no seed";
    const std::vector<std::string> statuses = splitOn(trimmed(readFile(src / "status")), "\n");

    // The game's own steps: a new game, then (if recorded) the same game
    // continued from the file it saved.
    struct Step {
        const char* keys;
        const char* screens;
        const char* more;
    };
    const Step steps[] = {{"keys", "screens.gz", ""}, {"load.keys", "load.screens.gz", " --load"}};
    RunDir d;
    std::size_t run = 0;
    for (const Step& step : steps) {
        if (!fs::exists(src / step.keys)) continue;
        fs::copy_file(src / step.keys, d.path() / step.keys);
        const Outcome o =
            d.run("--seed " + seed + " --keys " + step.keys + " --screens screens.txt" + step.more);
        ASSERT_LT(run, statuses.size()) << name << ": no exit status recorded for " << step.keys;
        EXPECT_EQ(std::to_string(o.status), trimmed(statuses[run])) << name << " (" << step.keys << "): " << o.err;
        const std::string difference = firstScreenDifference(gunzip(src / step.screens), o.screens);
        EXPECT_TRUE(difference.empty()) << name << " (" << step.keys << "): the screens differ at " << difference;
        for (const std::string& text : claimedTexts(readFile(src / step.keys)))
            EXPECT_NE(o.screens.find(text), std::string::npos) << name << " (" << step.keys << ") never shows " << text;
        ++run;
    }
    const std::string saveDifference =
        firstSaveDifference(readFile(src / "SAVEGAME.DAT"), readFile(d.path() / "SAVEGAME.DAT"));
    EXPECT_TRUE(saveDifference.empty()) << name << ": SAVEGAME.DAT differs at " << saveDifference;
}

INSTANTIATE_TEST_SUITE_P(Recorded, Replay, ::testing::ValuesIn(replayNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The comparison itself: a changed row is named by its snapshot and row.
TEST(ReplayComparison, NamesTheFirstDifferingSnapshotAndRow) {
    const std::string a = "top\nmiddle\n\f\nsecond\nrow two\n\f\n";
    EXPECT_EQ(firstScreenDifference(a, a), "");
    EXPECT_EQ(firstScreenDifference(a, "top\nmiddle\n\f\nsecond\nrow 2\n\f\n"),
              "snapshot 2, row 2\n  expected: row two\n  actual:   row 2");
    EXPECT_EQ(firstScreenDifference(a, "top\nmiddle\n\f\n"), "snapshot 2 is missing (only 1 snapshots)");
    EXPECT_EQ(firstScreenDifference("top\n\f\n", a).substr(0, 17), "snapshot 1, row 2");
    EXPECT_EQ(firstSaveDifference("1\r\n2\r\n", "1\r\n3\r\n"), "line 2\n  expected: 2\n  actual:   3");
    EXPECT_EQ(claimedTexts("# a replay\n# shows: End of Season\n<enter>  # shows: not this\n# shows:  two  blanks\n"),
              (std::vector<std::string>{"End of Season", " two  blanks"}));
}

}  // namespace
}  // namespace pm
