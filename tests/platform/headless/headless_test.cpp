/*
 * Drives the headless backend inside the test process, with key text held in strings, and checks
 * which keys arrive, at what virtual time and with which snapshots. Headless ties a screen, a key
 * stream and a snapshot stream to one backend, and the timing table plays its steps against that.
 * readAll instead runs a backend without a snapshot stream until the keys end or cannot be read,
 * and turns the exception into a plain result. Time here is only a number that delays and waiting
 * reads move forward.
 */
#include "platform/headless/headless.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "platform/exits.h"
#include "platform/headless/file_streams.h"
#include "platform/headless/snapshot.h"
#include "platform/keys.h"

namespace pm::headless {
namespace {

// One step of a game's use of the keyboard and the clock, with what it
// should see.
struct Step {
    enum Op { read, pressed, notPressed, wait } op;
    int value = 0;         // read: the code; wait: the delay in ms
    // Only read steps set this; the other steps leave -1, so a wait is proved by the time of a
    // later read or by the key tests around it.
    int64_t at = -1;       // the virtual time after the step, when checked
};

Step read(int code, int64_t at) { return {Step::read, code, at}; }
Step pressed() { return {Step::pressed}; }
Step notPressed() { return {Step::notPressed}; }
Step wait(int ms) { return {Step::wait, ms}; }

struct Case {
    const char* name;
    const char* keys;
    std::vector<Step> steps;
};

// The backend is declared last because it uses the other three members and already reads the first
// key line while it is constructed. Moving it up would hand it a stream that does not exist yet.
struct Headless {
    explicit Headless(const std::string& keys) : in(keys), backend(screen, in, &screens) {}
    Screen screen;
    std::istringstream in;
    std::ostringstream screens;
    HeadlessBackend backend;
};

// Counts the end of the last row together with the form feed line, which closes each snapshot
// once.
int snapshotsIn(const std::string& text) {
    int n = 0;
    for (std::size_t p = text.find("\n\f\n"); p != std::string::npos; p = text.find("\n\f\n", p + 1)) ++n;
    return n;
}

TEST(HeadlessKeys, DeliverKeysWithTheirVirtualTiming) {
    // Times follow from the 50 ms spacing plus the waits: in "<wait:300> x <wait:200> y" x arrives
    // at 300 and y at 300 + 50 + 200 = 550. The spacing applies within a line only, so in "ab\nc"
    // both b and c are read at 50. A key that is already due is read at once, which is why b comes
    // at 500 after a delay of 500.
    const Case cases[] = {
        {"keys of a line come 50 ms apart", "ab", {read('a', 0), read('b', 50)}},
        {"an extended key is 0 then its scan code at once", "<up> <left>",
         {read(0, 0), read(key::up, 0), read(0, 50), read(key::left, 50)}},
        {"a repeat types the key again and again", "<down*3>",
         {read(0, 0), read(key::down, 0), read(0, 50), read(key::down, 50), read(0, 100), read(key::down, 100)}},
        {"named keys", "<enter> <esc> <space>", {read(key::enter, 0), read(key::esc, 50), read(key::space, 100)}},
        {"waits add to the spacing", "<wait:300> x <wait:200> y", {read('x', 300), read('y', 550)}},
        {"the spacing counts from when the key before was read", "ab",
         {read('a', 0), wait(500), pressed(), read('b', 500)}},
        {"a key test sees a key only once it has arrived", "ab",
         {pressed(), read('a', 0), notPressed(), wait(49), notPressed(), wait(1), pressed(), read('b', 50)}},
        {"a wait before the first key delays it from the line's reading", "<wait:100> a",
         {notPressed(), wait(99), notPressed(), wait(1), pressed(), read('a', 100)}},
        {"the second half of an extended key waits for nobody", "<right>", {read(0, 0), pressed(), read(key::right, 0)}},
        {"lines that type no key are skipped with their waits", "# start\n\n<wait:900>\n  x  # typed\n",
         {pressed(), read('x', 0)}},
        {"a key test never sees keys of lines not yet read", "a\nb",
         {read('a', 0), notPressed(), wait(10000), notPressed(), read('b', 10000), notPressed()}},
        {"a further line is read when the game waits, and its waits count from then", "a\n<wait:100> b",
         {read('a', 0), wait(1000), read('b', 1100)}},
        {"keys of a line are used before the next line is read", "ab\nc",
         {read('a', 0), wait(5), read('b', 50), read('c', 50)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new backend for each case, so that its clock starts at 0 and no keys are left from the
        // case before.
        Headless r(c.keys);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            switch (s.op) {
                case Step::read: EXPECT_EQ(r.backend.keyboard().readKey(), s.value); break;
                case Step::pressed: EXPECT_TRUE(r.backend.keyboard().keyPressed()); break;
                case Step::notPressed: EXPECT_FALSE(r.backend.keyboard().keyPressed()); break;
                case Step::wait: r.backend.clock().delay(s.value); break;
            }
            if (s.at >= 0) {
                EXPECT_EQ(r.backend.clock().milliseconds(), s.at);
            }
        }
    }
}

TEST(HeadlessKeys, FirstLineIsReadAtStartWithoutASnapshot) {
    Headless r("# keys\nq\nz");
    // The comment line was passed over to reach q but is not counted here, unlike in the line
    // number of a KeyFileUnreadable.
    EXPECT_EQ(r.backend.linesRead(), 1);
    EXPECT_TRUE(r.backend.keyboard().keyPressed());
    EXPECT_EQ(r.screens.str(), "");
}

TEST(HeadlessKeys, SnapshotOfTheScreenBeforeEachFurtherLine) {
    Headless r("a\nb\n");
    EXPECT_EQ(r.backend.keyboard().readKey(), 'a');
    r.screen.write("first");
    EXPECT_EQ(r.backend.keyboard().readKey(), 'b');
    // The snapshot was taken before b was read and nothing has been written since, so the screen
    // as it stands now is still what it shows.
    EXPECT_EQ(r.screens.str(), snapshot(r.screen));
    r.screen.write(" second");
    // When no line is left the snapshot is taken first and the exception thrown after it, so the
    // final screen is kept both in the stream and in lastSnapshot.
    EXPECT_THROW(r.backend.keyboard().readKey(), KeysRanOut);
    EXPECT_EQ(snapshotsIn(r.screens.str()), 2);
    EXPECT_EQ(r.backend.lastSnapshot(), snapshot(r.screen));
    EXPECT_TRUE(r.screens.str().ends_with(r.backend.lastSnapshot()));
    EXPECT_TRUE(r.backend.lastSnapshot().starts_with("first second\n"));
}

TEST(HeadlessKeys, EmptyKeyFileRunsOutAtTheFirstWait) {
    Headless r("# nothing typed\n\n");
    // Looking for a key reports none even when the file is used up; it is waiting for one that
    // ends the run.
    EXPECT_FALSE(r.backend.keyboard().keyPressed());
    EXPECT_THROW(r.backend.keyboard().readKey(), KeysRanOut);
    EXPECT_EQ(snapshotsIn(r.screens.str()), 1);
}

TEST(HeadlessKeys, AnHourOfOnlyLookingForKeysEndsARunWhoseKeysHaveEnded) {
    Headless r("a");
    EXPECT_EQ(r.backend.keyboard().readKey(), 'a');
    int64_t endedAt = -1;
    try {
        // The bound is well beyond the 3600 delays of one second that make an hour, so a limit
        // that does not work fails the test instead of hanging it.
        for (int i = 0; i < 10000; ++i) {
            if (r.backend.keyboard().keyPressed()) {
                FAIL() << "no key was typed";
            }
            r.backend.clock().delay(1000);
        }
    } catch (const KeysRanOut&) {
        endedAt = r.backend.now();
    }
    // The key was read at time 0, so the idle hour ends exactly at the limit; had nothing been
    // thrown, this would still be -1.
    EXPECT_EQ(endedAt, idleLimitMs);
    EXPECT_EQ(snapshotsIn(r.screens.str()), 1);
}

TEST(HeadlessKeys, AnHourOfOnlyLookingForKeysReadsTheNextLine) {
    // Without this a screen that only looks for keys would never see them.
    Headless r("a\nb");
    EXPECT_EQ(r.backend.keyboard().readKey(), 'a');
    int polls = 0;
    while (!r.backend.keyboard().keyPressed() && polls < 10000) {
        r.backend.clock().delay(1000);
        ++polls;
    }
    // The line was read by the clock reaching the limit, and its key can be used at that same
    // moment.
    EXPECT_EQ(r.backend.now(), idleLimitMs);
    EXPECT_EQ(r.backend.keyboard().readKey(), 'b');
    EXPECT_EQ(snapshotsIn(r.screens.str()), 1);
}

TEST(HeadlessKeys, WaitingForAKeyRestartsTheHour) {
    Headless r("a <wait:3000000> b");
    EXPECT_EQ(r.backend.keyboard().readKey(), 'a');
    r.backend.clock().delay(3000000);
    EXPECT_EQ(r.backend.keyboard().readKey(), 'b');
    // b is due at 50 + 3000000, so the read waits the last 50 ms after the delay. The hour then
    // counts from 3000050, and without the restart the next delay would already pass the limit.
    EXPECT_EQ(r.backend.now(), 3000050);
    r.backend.clock().delay(static_cast<int>(idleLimitMs - 1));
    EXPECT_EQ(r.screens.str(), "");
    EXPECT_THROW(r.backend.clock().delay(1), KeysRanOut);
}

// What the backend makes of a key file: the first key of each line read, or
// where it stopped.
struct KeyFileRead {
    std::vector<int> firstKeys;
    int stoppedAt = 0;  // the line of a KeyFileUnreadable, 0 when the keys ran out
    bool tooLong = false;
};

KeyFileRead readAll(std::istream& in) {
    KeyFileRead r;
    Screen screen;
    try {
        // Constructed inside the try because the first line is read here, and a line that cannot
        // be read throws at once. The null pointer means that no snapshots are written out.
        HeadlessBackend backend(screen, in, nullptr);
        // Only an exception leaves this loop; when the keys simply run out, stoppedAt keeps its 0.
        for (;;) {
            r.firstKeys.push_back(backend.keyboard().readKey());
            while (backend.keyboard().keyPressed()) backend.keyboard().readKey();
            backend.clock().delay(1000);
        }
    } catch (const KeysRanOut&) {
    } catch (const KeyFileUnreadable& e) {
        r.stoppedAt = e.line;
        r.tooLong = e.tooLong;
    }
    return r;
}

TEST(HeadlessKeys, ALineLongerThanTheLimitStopsTheRunWithItsNumber) {
    // Exactly as long as the limit allows; the blanks fill the line without typing anything, so it
    // still gives the single key a.
    const std::string longest = "a" + std::string(maxKeyLineBytes - 1, ' ');
    struct Case {
        const char* name;
        std::string keys;
        std::vector<int> firstKeys;
        int stoppedAt;
    };
    const Case cases[] = {
        {"the longest line is read", longest + "\nb\n", {'a', 'b'}, 0},
        {"the longest line is read at the end without a line break", "b\n" + longest, {'b', 'a'}, 0},
        {"a byte more stops at the first line", longest + " \nb\n", {}, 1},
        {"lines that type nothing count", "b\n# c\n" + longest + "x\n", {'b'}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.keys);
        KeyFileRead r = readAll(in);
        EXPECT_EQ(r.firstKeys, c.firstKeys);
        EXPECT_EQ(r.stoppedAt, c.stoppedAt);
        // These cases stop for length only, so the flag must agree with whether the run stopped at
        // all.
        EXPECT_EQ(r.tooLong, c.stoppedAt != 0);
    }
}

// A key file with no line break at all, as a device gives one: only so much
// of it is read before the run stops.
class NoLineBreaks final : public std::streambuf {
public:
    std::size_t given = 0;

protected:
    int_type underflow() override {
        // An end far beyond the limit, so that a reader which ignores the limit still finishes and
        // fails the check on given.
        if (given >= 64 * maxKeyLineBytes) return traits_type::eof();
        // Whole blocks are counted as they are handed out, whether or not the reader uses them up.
        // The character returned is the first of the block and stays unread, as underflow
        // requires.
        given += block_.size();
        setg(block_.data(), block_.data(), block_.data() + block_.size());
        return 'z';
    }

private:
    std::array<char, 4096> block_ = [] {
        std::array<char, 4096> b{};
        b.fill('z');
        return b;
    }();
};

TEST(HeadlessKeys, AKeyFileWithoutLineBreaksIsReadOnlyUpToTheLimit) {
    NoLineBreaks endless;
    std::istream in(&endless);
    KeyFileRead r = readAll(in);
    EXPECT_EQ(r.stoppedAt, 1);
    EXPECT_TRUE(r.tooLong);
    // One block of slack: 16 blocks make up the 65536 bytes of the limit, and the byte that goes
    // over it brings in a seventeenth.
    EXPECT_LE(endless.given, maxKeyLineBytes + 4096);
}

TEST(HeadlessKeys, AKeyFileThatFailsToReadStopsTheRunAndKeepsTheReason) {
    // A directory opens for reading without complaint but fails on the first read, which gives a
    // real read error without special hardware.
    int fd = ::open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    FileInput directory(fd);
    std::istream in(&directory);
    KeyFileRead r = readAll(in);
    ::close(fd);
    EXPECT_EQ(r.stoppedAt, 1);
    EXPECT_FALSE(r.tooLong);
    // The stream itself only knows that it failed; the reason is kept in the buffer object and
    // outlives the closing of the descriptor.
    EXPECT_EQ(directory.error(), EISDIR);
}

TEST(HeadlessClock, DelaysOnlyMoveTheVirtualClock) {
    Headless r("a");
    r.backend.clock().delay(250);
    r.backend.clock().delay(0);
    r.backend.clock().delay(-5);
    // Zero and negative delays add nothing, so 250, 0 and -5 leave the clock at 250 and it does
    // not run backwards.
    EXPECT_EQ(r.backend.clock().milliseconds(), 250);
}

}  // namespace
}  // namespace pm::headless
