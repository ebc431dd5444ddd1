#include "fuzz_support.h"

#include <cstdio>
#include <utility>

#include "platform/keys.h"

namespace pm::fuzz {

std::vector<uint8_t> soundTeams() {
    std::vector<TeamRecord> records(teamRecordCount);
    for (int r = 1; r <= teamRecordCount; ++r) {
        TeamRecord& t = records[static_cast<std::size_t>(r - 1)];
        char name[16];
        std::snprintf(name, sizeof name, "Club %02d", r);
        t.clubName = name;
        t.colour = static_cast<int16_t>(1 + r % 15);
        for (int k = 1; k <= 14; ++k) {
            std::snprintf(name, sizeof name, "P%02d-%02d", r, k);
            t.playerName[k] = name;
        }
    }
    return encodeTeamsFile(records);
}

std::vector<uint8_t> soundFixtures() {
    // Slot 20 stays; the others turn round it, one place a week; home and
    // away alternate.
    int16_t grid[20][20] = {};
    for (int w = 1; w <= 19; ++w) {
        const int r = w - 1;
        for (int k = 0; k < 10; ++k) {
            int a = k == 0 ? 19 : (r + k) % 19;
            int b = k == 0 ? r : (r - k + 19) % 19;
            if ((w + k) % 2 == 0) std::swap(a, b);
            grid[a][b] = static_cast<int16_t>(w);
        }
    }
    std::vector<int16_t> values;
    for (auto& row : grid)
        for (int16_t v : row) values.push_back(v);
    return encodeFixturesFile(values);
}

int CyclingKeys::readKey() {
    if (++read_ > limit_) throw OutOfKeys{};
    polls_ = 0;
    // h answers the coin, Enter the kick-off and most questions, Esc leaves
    // the browsing screens, n declines, the arrows stir the lists.
    static constexpr int cycle[] = {'h', key::enter, key::esc, 'n', key::esc, key::extended, key::down, key::esc, ' '};
    return cycle[static_cast<std::size_t>(read_) % (sizeof cycle / sizeof cycle[0])];
}

bool CyclingKeys::keyPressed() {
    // A screen that only looks for keys is given one now and then.
    if (++polls_ > 1'000'000) throw OutOfKeys{};
    return polls_ % 64 == 0;
}

World::World(std::vector<uint8_t> teams, std::vector<uint8_t> fixtures, uint64_t seed, int keyLimit)
    : keys(keyLimit), random(seed), files(std::move(teams), std::move(fixtures)) {}

uint64_t seedOf(const uint8_t* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size && i < 64; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h ^ size;
}

}  // namespace pm::fuzz
