// The keyboard as the game sees it.
#pragma once

namespace pm {

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Waits for a key and returns it: 0..255, an extended key as 0 and then its
    // scan code on the next call. Never spins: the backend sleeps while waiting.
    virtual int readKey() = 0;
    // True when a key is waiting. Loops that poll it must also call Clock::delay.
    virtual bool keyPressed() = 0;
};

}  // namespace pm
