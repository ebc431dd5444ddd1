/*
 * The wait points (key read, key test, delay) first run service(), which sends the changed cells
 * to the page and then compares the save file's mark with the one last seen. Page events are taken
 * one at a time and decoded into codes_; the next is taken only once codes_ is used up, so an
 * arrow's second code goes to the following read.
 */
#include "platform/web/browser/web_backend.h"

#include <sys/stat.h>

#include "platform/web/browser/page.h"
#include "platform/web/web_keys.h"

namespace pm::web {

WebBackend::WebBackend(Screen& screen, const char* savePath) : screen_(screen), savePath_(savePath) {
    // Goes with the first picture.
    sink_.text(widgetSetUp);
    save_ = markOfSave();
}

void WebBackend::deliver(void*, const char* bytes, std::size_t n) { page::draw(bytes, n); }

void WebBackend::mirror() {
    const bool all = !shownValid_;
    if (!all && !screen_.anyChanged()) return;
    mirrorScreen(screen_, shown_, all, lastAttr_, sink_);
    shownValid_ = true;
}

WebBackend::SaveMark WebBackend::markOfSave() const {
    SaveMark m;
    struct stat st{};
    if (::stat(savePath_, &st) != 0) return m;
    m.exists = true;
    m.inode = st.st_ino;
    m.modified = st.st_mtim;
    m.size = st.st_size;
    return m;
}

void WebBackend::keepSave() {
    const SaveMark now = markOfSave();
    if (now == save_) return;
    page::syncStorage();
    save_ = now;
}

void WebBackend::service() {
    mirror();
    keepSave();
}

bool WebBackend::fetchKey() {
    // Loops past events that decode to no code, so a key the game cannot take neither ends a
    // blocking read nor makes keyPressed() true.
    while (codesCount_ == 0) {
        const int event = page::takeKey();
        if (event == page::noKey) return false;
        codesHead_ = 0;
        codesCount_ = decodeKey(event, codes_);
    }
    return true;
}

int WebBackend::readKey() {
    for (;;) {
        service();
        if (fetchKey()) {
            --codesCount_;
            return codes_[codesHead_++];
        }
        page::waitForKey();
    }
}

bool WebBackend::keyPressed() {
    service();
    return fetchKey();
}

void WebBackend::delay(int ms) {
    service();
    if (ms > 0) page::sleep(ms);
}

int64_t WebBackend::Time::milliseconds() { return static_cast<int64_t>(page::now()); }

void WebBackend::Tone::sound(int hz) { page::tone(hz); }
void WebBackend::Tone::noSound() { page::silence(); }

}  // namespace pm::web
