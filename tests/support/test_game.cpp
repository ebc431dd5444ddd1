/*
 * Builds small, predictable data files by filling records or a grid in memory and passing them to
 * the encoders, and reads screen rows without their padding.
 */
#include "support/test_game.h"

#include <cstdio>

namespace pm::test {

std::vector<uint8_t> sampleTeamsFile(int records) {
    std::vector<TeamRecord> recs(static_cast<std::size_t>(records));
    for (int r = 1; r <= records; ++r) {
        TeamRecord& t = recs[static_cast<std::size_t>(r - 1)];
        char buf[16];
        std::snprintf(buf, sizeof buf, "Club %02d", r);
        t.clubName = buf;
        // Cycles through 1 to 6: record 5 gets 6, record 6 gets 1.
        t.colour = static_cast<int16_t>(1 + r % 6);
        for (int k = 1; k <= 14; ++k) {
            std::snprintf(buf, sizeof buf, "P%02d-%02d", r, k);
            t.playerName[k] = buf;
        }
    }
    return encodeTeamsFile(recs);
}

std::vector<uint8_t> sampleFixturesFile() {
    // Circle method: slot 20 fixed, the others rotate; home and away alternate.
    int16_t grid[20][20] = {};
    for (int w = 1; w <= 19; ++w) {
        int r = w - 1;
        for (int k = 0; k < 10; ++k) {
            int a, b;
            if (k == 0) {
                a = 19;
                b = r;
            } else {
                a = (r + k) % 19;
                // Adding 19 keeps the remainder from going negative: week 1, k = 1 pairs 1 with
                // 18, swapped below into grid[18][1].
                b = (r - k + 19) % 19;
            }
            if ((w + k) % 2 == 0) std::swap(a, b);
            // Each pair meets once in the 19 weeks, so the mirrored cell stays 0, like the
            // diagonal.
            grid[a][b] = static_cast<int16_t>(w);
        }
    }
    std::vector<int16_t> values;
    for (auto& row : grid)
        for (int16_t v : row) values.push_back(v);
    return encodeFixturesFile(values);
}

// Leading spaces stay, so column positions hold; a blank row comes back empty.
std::string trimmedRow(const Screen& s, int y) {
    std::string row = s.rowText(y);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

}  // namespace pm::test
