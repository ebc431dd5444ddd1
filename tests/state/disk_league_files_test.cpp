/*
 * Checks where DiskLeagueFiles looks for the two data files, what it keeps in memory and which
 * error number it throws. Each test builds a scratch install tree, runs inside a separate working
 * directory, writes data files into some of the places and then asks a reader made from the
 * executable's path for records or fixtures. The club name in record 1 tells which copy was read.
 * The working directory belongs to the whole process, so the fixture has to restore it after every
 * test.
 */
#include "state/disk_league_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Creates missing parent directories and replaces an existing file completely, which lets a test
// change a file behind a reader that has already used it.
void writeFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Rewrites only the name in record 1 and leaves the others as "Club NN". There must be at least
// one record, because the first is decoded and encoded in place.
std::vector<uint8_t> teamsNamed(const char* firstClub, int records = teamRecordCount) {
    auto bytes = test::sampleTeamsFile(records);
    TeamRecord r = decodeTeamRecord(std::span<const uint8_t, teamRecordBytes>(bytes.data(), teamRecordBytes));
    r.clubName = firstClub;
    encodeTeamRecord(r, std::span<uint8_t, teamRecordBytes>(bytes.data(), teamRecordBytes));
    return bytes;
}

// Gives the code of a thrown DataFileError, or 0 when the call succeeds; other exceptions pass
// through and fail the test.
int dataError(const auto& call) {
    try {
        call();
    } catch (const DataFileError& e) {
        return e.code;
    }
    return 0;
}

// A scratch tree: an installed game (prefix/bin/pitchmore with
// prefix/share/pitchmore/) and a separate working directory the test runs in.
class DiskFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/pitchmore-disk-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root = tmpl;
        bin = root / "prefix" / "bin";
        share = root / "prefix" / "share" / "pitchmore";
        work = root / "work";
        fs::create_directories(bin);
        fs::create_directories(share);
        fs::create_directories(work);
        // A placeholder, so that the executable's path exists and can be resolved; these tests do
        // not run it.
        writeFile(bin / "pitchmore", {0x7f, 'E', 'L', 'F'});
        oldCwd = fs::current_path();
        fs::current_path(work);
    }
    void TearDown() override {
        // Leave the tree before deleting it, or later tests would start in a directory that no
        // longer exists.
        fs::current_path(oldCwd);
        fs::remove_all(root);
    }
    std::string exe() const { return (bin / "pitchmore").string(); }

    fs::path root, bin, share, work, oldCwd;
};

TEST_F(DiskFilesTest, CurrentDirectoryComesFirstThenBesideTheExecutableThenShare) {
    writeFile(share / "Teams.Dat", teamsNamed("Share"));
    DiskLeagueFiles a(exe());
    EXPECT_EQ(a.teamRecord(1).clubName.view(), "Share");

    // The lower-priority copies stay in place, so each new file has to win over them. A new reader
    // is needed each time because a teams file is kept once read.
    writeFile(bin / "Teams.Dat", teamsNamed("Beside"));
    DiskLeagueFiles b(exe());
    EXPECT_EQ(b.teamRecord(1).clubName.view(), "Beside");

    writeFile(work / "Teams.Dat", teamsNamed("Here"));
    DiskLeagueFiles c(exe());
    EXPECT_EQ(c.teamRecord(1).clubName.view(), "Here");
}

TEST_F(DiskFilesTest, MissingEverywhereIsError2AndADirectoryOfThatNameDoesNotCount) {
    fs::create_directories(work / "Teams.Dat");
    fs::create_directories(work / "Fixtures.Dat");
    DiskLeagueFiles files(exe());
    std::array<int16_t, fixtureValueCount> v{};
    EXPECT_EQ(dataError([&] { files.teamRecord(1); }), 2);
    EXPECT_EQ(dataError([&] { files.fixtureValues(v); }), 2);

    // The same reader now finds the file in share, past the directory of that name in work, so an
    // earlier failure is not remembered.
    writeFile(share / "Fixtures.Dat", test::sampleFixturesFile());
    EXPECT_EQ(dataError([&] { files.fixtureValues(v); }), 0);
}

TEST_F(DiskFilesTest, TeamsFileIsReadOnceSoEveryReaderSeesTheSameRecords) {
    writeFile(work / "Teams.Dat", teamsNamed("First"));
    DiskLeagueFiles files(exe());
    EXPECT_EQ(files.teamRecord(1).clubName.view(), "First");
    // The replacement has only 10 records: reading the file again would show "Second" for club 1
    // and fail with 100 for club 92.
    writeFile(work / "Teams.Dat", teamsNamed("Second", 10));
    EXPECT_EQ(files.teamRecord(1).clubName.view(), "First");
    EXPECT_EQ(files.teamRecord(92).clubName.view(), "Club 92");
    fs::remove(work / "Teams.Dat");
    EXPECT_EQ(files.teamRecord(50).clubName.view(), "Club 50");
}

TEST_F(DiskFilesTest, ShortFilesStopWith100WhenTheMissingPartIsNeeded) {
    // One record short: the reader still serves clubs 1 to 91 and reports the gap only when club
    // 92 is asked for.
    writeFile(work / "Teams.Dat", teamsNamed("Short", 91));
    auto fixtures = test::sampleFixturesFile();
    fixtures.resize(798);  // 399 integers
    writeFile(work / "Fixtures.Dat", fixtures);
    DiskLeagueFiles files(exe());
    EXPECT_EQ(files.teamRecord(91).clubName.view(), "Club 91");
    EXPECT_EQ(dataError([&] { files.teamRecord(92); }), 100);
    std::array<int16_t, fixtureValueCount> v{};
    EXPECT_EQ(dataError([&] { files.fixtureValues(v); }), 100);

    fixtures = test::sampleFixturesFile();
    fixtures.push_back(0x34);  // a 401st integer
    fixtures.push_back(0x12);
    writeFile(work / "Fixtures.Dat", fixtures);
    // Fixtures are looked up again after the failure above, and values beyond the 400th do no
    // harm.
    EXPECT_EQ(dataError([&] { files.fixtureValues(v); }), 0);
}

TEST_F(DiskFilesTest, ExecutableFoundThroughALinkOrThroughPathIsTheRealOne) {
    writeFile(share / "Fixtures.Dat", test::sampleFixturesFile());
    fs::create_directories(root / "links");
    fs::create_symlink(bin / "pitchmore", root / "links" / "pitchmore");
    DiskLeagueFiles linked((root / "links" / "pitchmore").string());
    // Both sides are compared in canonical form, since the temporary directory may itself be
    // reached through a link.
    EXPECT_EQ(fs::path(linked.executableDirectory()), fs::canonical(bin));
    // There is no data near the link itself; share is found only by starting from the real bin
    // directory.
    EXPECT_FALSE(linked.locate("Fixtures.Dat").empty());

    // A bare name, as a shell passes it for a program found through PATH:
    // the directory is that of the running program (this test binary).
    DiskLeagueFiles bare("pitchmore_tests");
    EXPECT_EQ(fs::path(bare.executableDirectory()), fs::canonical("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace pm
