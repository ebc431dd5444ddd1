#include "platform/terminal/terminal.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace pm {

// A plain stand-in until the curses session is in: keys from standard input,
// real time, no sound.
struct TerminalBackend::Session final : Keyboard, Clock {
    explicit Session(Screen& s) : screen(s) {}
    int readKey() override {
        int c = std::getchar();
        return c == EOF ? 27 : c;
    }
    bool keyPressed() override { return false; }
    void delay(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    int64_t milliseconds() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    Screen& screen;
    SilentSpeaker silent;
};

TerminalBackend::TerminalBackend(Screen& screen) : session_(std::make_unique<Session>(screen)) {}
TerminalBackend::~TerminalBackend() = default;
Keyboard& TerminalBackend::keyboard() { return *session_; }
Clock& TerminalBackend::clock() { return *session_; }
Speaker& TerminalBackend::speaker() { return session_->silent; }

}  // namespace pm
