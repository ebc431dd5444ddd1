// The game's random numbers. random(n) is uniform in 0..n-1 and random(0) is 0;
// every "chance 1/k" of the rules is one random(k) draw.
#pragma once

#include <cstdint>

namespace pm {

class Random {
public:
    virtual ~Random() = default;
    virtual int32_t random(int32_t n) = 0;
    // Restarts the sequence from a seed (start-up, the worm game).
    virtual void seed(uint64_t value) = 0;
};

// The generator the game plays with: PCG32, so a seed gives the same game on
// every machine.
class GameRandom final : public Random {
public:
    explicit GameRandom(uint64_t seedValue = 0) { seed(seedValue); }
    int32_t random(int32_t n) override;
    void seed(uint64_t value) override;
    uint32_t next();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

// The seed of a game started without one: the wall clock mixed with the
// steady clock, so two games started in the same second differ.
uint64_t clockSeed();

}  // namespace pm
