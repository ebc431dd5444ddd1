// The PC speaker: a tone switched on at a frequency and off again.
#pragma once

namespace pm {

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void sound(int hz) = 0;
    virtual void noSound() = 0;
};

class SilentSpeaker final : public Speaker {
public:
    void sound(int) override {}
    void noSound() override {}
};

}  // namespace pm
