/*
 * Produces a repeatable stream of 32-bit numbers and scales it to a range. random() may call
 * next() more than once, so adding or dropping a draw shifts the results that follow. The clocks
 * enter only through clockSeed().
 */
#include "platform/random.h"

#include <chrono>

namespace pm {

void GameRandom::seed(uint64_t value) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    inc_ = (value << 1u) | 1u;
    next();
    state_ += value ^ 0x853c49e6748fea9bULL;
    next();
}

uint32_t GameRandom::next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int32_t GameRandom::random(int32_t n) {
    if (n <= 0) return 0;
    // Lemire's multiply-and-reject: uniform without modulo bias.
    auto range = static_cast<uint32_t>(n);
    uint64_t m = static_cast<uint64_t>(next()) * range;
    auto low = static_cast<uint32_t>(m);
    if (low < range) {
        // This is 2^32 mod n, for example 4 when n is 6; low halves below it are drawn again.
        uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = static_cast<uint64_t>(next()) * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int32_t>(m >> 32u);
}

uint64_t clockSeed() {
    auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(wall) ^ (static_cast<uint64_t>(mono) << 17);
}

}  // namespace pm
