// Whole runs of the real program that show where it finds its data files and
// how it stops when they are missing or short.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "state/league_files.h"
#include "support/test_game.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Outcome {
    int status = -1;
    std::string err;
    std::string screens;
};

// A scratch tree with an empty working directory "work" to run in.
class DataRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pitchmore-datarun-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root = tmpl;
        fs::create_directories(root / "work");
    }
    void TearDown() override { fs::remove_all(root); }

    // The game's own files as the build made them.
    static std::string builtFile(const char* name) { return (fs::path(PITCHMORE_BUILD_DIR) / name).string(); }

    // Runs exe in work/ with Enter typed on every screen it asks from.
    Outcome run(const fs::path& exe) const {
        std::ofstream keys(root / "keys.txt");
        for (int i = 0; i < 12; ++i) keys << "<enter>\n";
        keys.close();
        std::string cmd = "cd '" + (root / "work").string() + "' && '" + exe.string() + "' --seed 3 --keys ../keys.txt --screens ../screens.txt" +
                          " >/dev/null 2>../stderr.txt </dev/null";
        int raw = std::system(cmd.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(root / "stderr.txt"), readFile(root / "screens.txt")};
    }

    // The name of club 1 in the build's Teams.Dat: the club list shows it.
    static std::string firstClubName() {
        std::string bytes = readFile(builtFile("Teams.Dat"));
        if (bytes.size() < 16) return "(no Teams.Dat)";
        return bytes.substr(1, static_cast<unsigned char>(bytes[0]));
    }

    fs::path root;
};

TEST_F(DataRunTest, BuiltGameFindsTheDataBesideItselfFromAnotherDirectory) {
    Outcome o = run(PITCHMORE_EXE);
    EXPECT_EQ(o.status, 9) << o.err;  // played on until the keys ran out
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.screens.find(firstClubName()), std::string::npos) << "the club list never showed";
}

TEST_F(DataRunTest, InstalledGameFindsTheDataInShare) {
    fs::create_directories(root / "prefix" / "bin");
    fs::copy_file(PITCHMORE_EXE, root / "prefix" / "bin" / "pitchmore");
    fs::create_directories(root / "prefix" / "share" / "pitchmore");
    for (const char* name : {"Teams.Dat", "Fixtures.Dat"}) fs::copy_file(builtFile(name), root / "prefix" / "share" / "pitchmore" / name);
    Outcome o = run(root / "prefix" / "bin" / "pitchmore");
    EXPECT_EQ(o.status, 9) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.screens.find(firstClubName()), std::string::npos) << "the club list never showed";
}

TEST_F(DataRunTest, MissingOrShortFixturesStopTheStartWithTheirNumber) {
    fs::create_directories(root / "bin");
    fs::copy_file(PITCHMORE_EXE, root / "bin" / "pitchmore");
    fs::copy_file(builtFile("Teams.Dat"), root / "work" / "Teams.Dat");

    Outcome missing = run(root / "bin" / "pitchmore");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;
    EXPECT_NE(missing.err.find("Fixtures.Dat"), std::string::npos) << missing.err;

    auto fixtures = test::sampleFixturesFile();
    fixtures.resize(2 * 399);
    writeBytes(root / "work" / "Fixtures.Dat", fixtures);
    Outcome shortFile = run(root / "bin" / "pitchmore");
    EXPECT_EQ(shortFile.status, 100);
    EXPECT_EQ(std::count(shortFile.err.begin(), shortFile.err.end(), '\n'), 1) << shortFile.err;
    EXPECT_NE(shortFile.err.find("Fixtures.Dat"), std::string::npos) << shortFile.err;
    EXPECT_EQ(shortFile.screens.find(firstClubName()), std::string::npos) << "the game went on past the start";
}

}  // namespace
}  // namespace pm
