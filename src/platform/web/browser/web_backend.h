// The game in a browser tab: the screen model mirrored into the page's
// terminal widget, keys from the page, real time that sleeps, the speaker
// through Web Audio.
//
// As in the terminal, the wait points (a blocking read, a delay, a key test)
// bring the widget up to date with the screen, sending only the cells that
// changed. Keys typed while the game is busy wait in the page's queue as they
// would in a terminal's. A blocking read and a delay give the browser its
// thread back (a page at the main menu uses no processor time). The save file
// is watched at the wait points: once it has been written, the save folder
// is put in the browser's storage before the game goes on.
#pragma once

#include <sys/types.h>

#include <ctime>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "platform/terminal/terminal_output.h"
#include "platform/web/web_output.h"

namespace pm::web {

class WebBackend {
public:
    // savePath: the save file whose writing is followed by a storage sync.
    WebBackend(Screen& screen, const char* savePath);
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    Keyboard& keyboard() { return keys_; }
    Clock& clock() { return time_; }
    Speaker& speaker() { return tone_; }
    // Brings the widget up to date now (the last picture, once the game ends).
    void update() { service(); }

private:
    class Keys final : public Keyboard {
    public:
        explicit Keys(WebBackend& b) : b_(b) {}
        int readKey() override { return b_.readKey(); }
        bool keyPressed() override { return b_.keyPressed(); }

    private:
        WebBackend& b_;
    };
    class Time final : public Clock {
    public:
        explicit Time(WebBackend& b) : b_(b) {}
        void delay(int ms) override { b_.delay(ms); }
        int64_t milliseconds() override;

    private:
        WebBackend& b_;
    };
    class Tone final : public Speaker {
    public:
        void sound(int hz) override;
        void noSound() override;
    };
    // The save file as it last stood: a write replaces it (a new file renamed
    // into place), so its inode, time or size differ afterwards.
    struct SaveMark {
        bool exists = false;
        ino_t inode = 0;
        timespec modified{};
        off_t size = 0;
        friend bool operator==(const SaveMark& a, const SaveMark& b) {
            return a.exists == b.exists && a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
                   a.modified.tv_nsec == b.modified.tv_nsec && a.size == b.size;
        }
    };

    int readKey();
    bool keyPressed();
    void delay(int ms);

    // The wait points' upkeep: the widget brought up to date, the save kept.
    void service();
    void mirror();
    void keepSave();
    SaveMark markOfSave() const;
    // Moves typed keys from the page into codes_; true when a code is there.
    bool fetchKey();
    static void deliver(void* context, const char* bytes, std::size_t n);

    Screen& screen_;
    const char* savePath_;
    Keys keys_{*this};
    Time time_{*this};
    Tone tone_;
    WidgetSink sink_{deliver, this};
    terminal::CellGrid shown_{};
    bool shownValid_ = false;
    int lastAttr_ = -1;
    SaveMark save_;
    // Codes of keys taken from the page and not yet read: an arrow is two.
    int codes_[2] = {};
    int codesHead_ = 0;
    int codesCount_ = 0;
};

}  // namespace pm::web
