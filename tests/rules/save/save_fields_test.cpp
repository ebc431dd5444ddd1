// The list of the save's lines is what both the writer and the reader follow:
// a real save, damaged on any one line, is refused at that line under the
// name the list gives the value there, and the text of a save can be made
// without a file.
#include "rules/save/save_fields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rules/save/save_file.h"
#include "support/program_run.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using savefile::Checkpoint;
using savefile::Range;
using savefile::SquadRange;

// One line as the list describes it.
struct ListedLine {
    // The kind decides how a line is damaged in the test below and which refusal is expected for
    // it.
    enum Kind { number, text, character } kind;
    std::string what;
    int capacity = 0;  // of a text
};

// Writes the list down, line by line.
struct ListRecorder {
    // Lines are kept in the order the list visits them, so entry i stands for line i + 1 of a
    // save.
    std::vector<ListedLine> lines;
    void constant(int, const char* what) { lines.push_back({ListedLine::number, what}); }
    template <class T>
    void number(const T&, const char* what, Range, SquadRange = {}) {
        lines.push_back({ListedLine::number, what});
    }
    // N, the most characters the text may hold, is taken from its type, so that the test can
    // overrun it by one.
    template <int N>
    void text(const PString<N>&, const char* what) {
        lines.push_back({ListedLine::text, what, N});
    }
    void character(const char&, const char* what) { lines.push_back({ListedLine::character, what}); }
    void position(const char&, const char* what) { lines.push_back({ListedLine::character, what}); }
    // A club takes two lines in the save. Its own name is dropped, since a refusal speaks of the
    // division or the slot.
    void clubRef(const ClubRef&, const char*, bool) {
        lines.push_back({ListedLine::number, "a division"});
        lines.push_back({ListedLine::number, "a slot"});
    }
    // Records nothing, because a checkpoint has no line in the save; an entry here would shift the
    // later ones.
    void checkpoint(Checkpoint, int) {}
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    // A last line without its line ending is still taken, and a line ending at the very end adds
    // no empty line.
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

std::string realSave() {
    return test::readFile(fs::path(PITCHMORE_SOURCE_DIR) / "tests" / "replays" / "season_watched" / "SAVEGAME.DAT");
}

TEST(SaveFields, EveryLineDamagedIsRefusedThereUnderTheNameTheListGivesIt) {
    const auto state = std::make_unique<GameState>();
    ListRecorder list;
    savefile::saveFields(list, static_cast<const GameState&>(*state));
    ASSERT_EQ(list.lines.size(), static_cast<std::size_t>(saveFileLines));

    const std::vector<std::string> good = linesOf(realSave());
    // The lengths must agree because one index below picks both the listed line and the line to
    // damage.
    ASSERT_EQ(good.size(), list.lines.size());
    for (std::size_t i = 0; i < good.size(); ++i) {
        const ListedLine& l = list.lines[i];
        std::string bad, why;
        switch (l.kind) {
            case ListedLine::number:
                bad = "x";
                why = "not a number where " + l.what + " is needed";
                break;
            case ListedLine::text:
                // One character too many: a text with a capacity of 15 is tried with sixteen.
                bad = std::string(static_cast<std::size_t>(l.capacity) + 1, 'n');
                why = l.what + " longer than " + std::to_string(l.capacity) + " characters";
                break;
            case ListedLine::character:
                bad = "GD";
                why = l.what + " is not a single character";
                break;
        }
        std::string text;
        // Each round rebuilds the whole save with just line i + 1 replaced, so the refusal has to
        // come from that line.
        for (std::size_t k = 0; k < good.size(); ++k) text += (k == i ? bad : good[k]) + "\r\n";
        auto s = std::make_unique<GameState>();
        LoadError error;
        ASSERT_FALSE(parseSaveText(text, *s, error)) << "line " << i + 1;
        EXPECT_EQ(error.line, static_cast<int>(i + 1)) << error.what;
        EXPECT_EQ(error.what, why) << "line " << i + 1;
    }
}

struct MemorySink final : ByteSink {
    std::string bytes;
    // Gathers the bytes in memory and reports success on each call, so the sink itself never makes
    // writeSaveText fail.
    bool write(const char* data, std::size_t n) override {
        bytes.append(data, n);
        return true;
    }
};

TEST(SaveFields, TheTextOfALoadedSaveIsTheFileItCameFrom) {
    const std::string saved = realSave();
    auto s = std::make_unique<GameState>();
    LoadError error;
    ASSERT_TRUE(parseSaveText(saved, *s, error)) << error.line << ": " << error.what;
    MemorySink sink;
    ASSERT_TRUE(writeSaveText(*s, sink));
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole saves.
    EXPECT_TRUE(sink.bytes == saved);
}

}  // namespace
}  // namespace pm
