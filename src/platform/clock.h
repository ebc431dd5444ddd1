// Time as the game sees it: pauses in milliseconds and a running count.
#pragma once

#include <cstdint>

namespace pm {

class Clock {
public:
    virtual ~Clock() = default;
    // Pauses for ms milliseconds (virtual time in headless runs).
    virtual void delay(int ms) = 0;
    // Milliseconds since some fixed start; used to seed the generator.
    virtual int64_t milliseconds() = 0;
};

}  // namespace pm
