// The headless backend: keys from a key file (or a pipe) in the key language,
// a virtual clock, snapshots of the screen instead of a terminal.
//
// Each line of the key file holds the keys typed at one moment. The first
// line is read at start; every further line only when the game waits for a
// key (a blocking read) and no typed key is left. Before each further line a
// snapshot of the screen is appended to the screens stream and flushed.
//
// Timing, in virtual milliseconds: the first key of a line arrives when the
// line is read; each further key arrives 50 ms after the key before it was
// read; a wait before a key delays it by that much more. A blocking read with
// no key arrived moves the clock forward to the next key's arrival; keyPressed
// sees a key only once it has arrived. A delay only moves the clock.
//
// When the keys have run out at a blocking read, or an hour of virtual time
// passes without a blocking read and no key left, the next line is read as at
// a blocking read; when there is none, KeysRanOut is thrown and lastSnapshot()
// holds the screen the run ended on. A snapshot the screens stream does not
// take whole throws ScreensWriteFailed; a key file that fails to read, or a
// line longer than maxKeyLineBytes, throws KeyFileUnreadable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/headless/key_script.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"

namespace pm::headless {

// Time between two keys of one line.
inline constexpr int64_t keySpacingMs = 50;
// The longest line of a key file, its line break not counted.
inline constexpr std::size_t maxKeyLineBytes = 64 * 1024;
// Virtual time a screen may look for keys without waiting for one once the
// keys of the lines read are used up.
inline constexpr int64_t idleLimitMs = 60 * 60 * 1000;

class HeadlessBackend {
public:
    // keys: the key file. screens: where snapshots go, or null.
    HeadlessBackend(Screen& screen, std::istream& keys, std::ostream* screens);
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Keyboard& keyboard() { return keyboard_; }
    Clock& clock() { return clock_; }
    Speaker& speaker() { return speaker_; }

    // The snapshot taken before the last line was asked for (empty before the
    // first one). Without a screens stream a picture is taken only when the
    // keys have run out: then it is the screen the run ended on.
    const std::string& lastSnapshot() const { return snapshot_; }
    int64_t now() const { return now_; }
    // Lines read that typed keys (the first one included).
    int linesRead() const { return linesRead_; }

private:
    class Keys final : public Keyboard {
    public:
        explicit Keys(HeadlessBackend& b) : b_(b) {}
        int readKey() override { return b_.readKey(); }
        bool keyPressed() override { return b_.keyPressed(); }

    private:
        HeadlessBackend& b_;
    };
    class VirtualClock final : public Clock {
    public:
        explicit VirtualClock(HeadlessBackend& b) : b_(b) {}
        void delay(int ms) override { b_.delay(ms); }
        int64_t milliseconds() override { return b_.now_; }

    private:
        HeadlessBackend& b_;
    };

    int readKey();
    bool keyPressed() const;
    void delay(int ms);

    bool haveKey() const { return next_ < runs_.size(); }
    // Snapshot, then the next line that types a key; KeysRanOut at the end.
    void nextMoment();
    bool readLine();
    int takeKey();

    Screen& screen_;
    std::istream& in_;
    std::ostream* out_;
    Keys keyboard_{*this};
    VirtualClock clock_{*this};
    SilentSpeaker speaker_;

    std::vector<char> line_;    // room for the longest line and the end mark
    std::vector<ScriptKey> runs_;
    std::size_t next_ = 0;      // the run the next key comes from
    int32_t leftInRun_ = 0;     // keys of that run not yet read
    int64_t arrival_ = 0;       // when the next key arrives
    int scanCode_ = -1;         // the second half of an extended key just read
    int64_t now_ = 0;
    int64_t lastWait_ = 0;      // when the game last waited for a key
    int linesRead_ = 0;
    int fileLine_ = 0;          // lines of the file read, those that type no key too
    std::string snapshot_;
};

}  // namespace pm::headless
