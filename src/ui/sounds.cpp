/*
 * Sounds tones by starting the speaker, waiting on the clock and stopping it, so the caller waits
 * throughout.
 */
#include "ui/toolkit.h"

namespace pm {

void playTune(Game& g) {
    static constexpr int notes[8] = {110, 110, 130, 120, 120, 140, 170, 180};
    for (int hz : notes) {
        g.speaker.sound(hz);
        g.clock.delay(210);
        g.speaker.noSound();
    }
}

void beep(Game& g) {
    g.speaker.sound(200);
    g.clock.delay(150);
    g.speaker.noSound();
}

}  // namespace pm
