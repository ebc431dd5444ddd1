/*
 * Checks the spellings of a division's name: centred, as a title, within a sentence and plain.
 * Each writer is passed as a lambda to written, which runs it on a fresh screen and returns just
 * what it put there, blanks included.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/division_browse.h"
#include "ui/division_names.h"

namespace pm {
namespace {

// What each piece writes from column 1, and where the cursor stops.
template <typename Write>
std::string written(Write write) {
    Screen s;
    s.gotoXY(1, 1);
    write(s);
    // The length comes from the cursor, not from trimmed text, so trailing blanks count: "
    // Division One " gives 14 characters, and without its last blank 13.
    return s.textAt(1, 1, s.whereX() - 1);
}

TEST(DivisionNames, CentredUnderTheLongestWithTheOddBlankAfter) {
    // The longest names have 14 letters; a name of 12 gets one blank on each side, and the flag
    // decides whether the trailing one is written. Titles put two more blanks in front, which
    // makes 16 columns for every division.
    const char* filled[] = {"Premier League", " Division One ", " Division Two ", "Division Three"};
    const char* unfilled[] = {"Premier League", " Division One", " Division Two", "Division Three"};
    const char* titles[] = {"  Premier League", "   Division One ", "   Division Two ", "  Division Three"};
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(written([&](Screen& s) { writeCentredDivisionName(s, d, true); }), filled[d]);
        EXPECT_EQ(written([&](Screen& s) { writeCentredDivisionName(s, d, false); }), unfilled[d]);
        EXPECT_EQ(written([&](Screen& s) { writeDivisionTitle(s, d); }), titles[d]);
    }
    // A title always covers the one before it, even for no division.
    EXPECT_EQ(written([](Screen& s) { writeDivisionTitle(s, 4); }), std::string(16, ' '));
}

TEST(DivisionNames, ASentenceNamesThePremierLeagueWithItsArticle) {
    EXPECT_EQ(written([](Screen& s) { writeDivisionInSentence(s, 0); }), "The Premier League");
    EXPECT_EQ(written([](Screen& s) { writeDivisionInSentence(s, 3); }), "Division Three");
    EXPECT_EQ(divisionName(1), "Division One");
    // An index outside the divisions gives an empty name.
    EXPECT_EQ(divisionName(-1), "");
}

}  // namespace
}  // namespace pm
