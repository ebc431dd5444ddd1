#include "platform/headless/headless.h"

#include "platform/exits.h"
#include "platform/headless/snapshot.h"

namespace pm::headless {

HeadlessBackend::HeadlessBackend(Screen& screen, std::istream& keys, std::ostream* screens)
    : screen_(screen), in_(keys), out_(screens) {
    line_.resize(maxKeyLineBytes + 1);
    runs_.reserve(64);
    snapshot_.reserve(maxSnapshotBytes);
    readLine();
}

bool HeadlessBackend::readLine() {
    for (;;) {
        // A line is read into a buffer of fixed size: a key file without line
        // breaks (a device, a runaway generator) cannot grow the memory.
        in_.getline(line_.data(), static_cast<std::streamsize>(line_.size()));
        if (in_.bad()) throw KeyFileUnreadable{fileLine_ + 1, false};
        if (in_.fail()) {
            if (!in_.eof()) throw KeyFileUnreadable{fileLine_ + 1, true};
            break;  // the end of the file
        }
        ++fileLine_;
        // The count takes in the line break, when there was one.
        auto length = static_cast<std::size_t>(in_.gcount()) - (in_.eof() ? 0 : 1);
        if (!parseKeyLine(std::string_view(line_.data(), length), runs_)) continue;
        ++linesRead_;
        next_ = 0;
        leftInRun_ = runs_[0].repeat;
        arrival_ = now_ + runs_[0].waitMs;
        lastWait_ = now_;
        return true;
    }
    runs_.clear();
    next_ = 0;
    return false;
}

void HeadlessBackend::nextMoment() {
    // The picture is taken only where it is wanted: for the screens file, and
    // as the last screen of a run whose keys have ended.
    if (out_ != nullptr) {
        takeSnapshot(screen_, snapshot_);
        out_->write(snapshot_.data(), static_cast<std::streamsize>(snapshot_.size()));
        out_->flush();
        // A driver in lockstep must not wait for a snapshot that never came.
        if (!*out_) throw ScreensWriteFailed{};
    }
    if (!readLine()) {
        if (out_ == nullptr) takeSnapshot(screen_, snapshot_);
        throw KeysRanOut{};
    }
}

int HeadlessBackend::takeKey() {
    const ScriptKey& k = runs_[next_];
    int code = k.code;
    bool extended = k.extended;
    if (--leftInRun_ == 0) {
        ++next_;
        if (haveKey()) {
            leftInRun_ = runs_[next_].repeat;
            arrival_ = now_ + keySpacingMs + runs_[next_].waitMs;
        }
    } else {
        arrival_ = now_ + keySpacingMs;
    }
    if (extended) {
        scanCode_ = code;
        return 0;
    }
    return code;
}

int HeadlessBackend::readKey() {
    lastWait_ = now_;
    if (scanCode_ >= 0) {
        int code = scanCode_;
        scanCode_ = -1;
        return code;
    }
    if (!haveKey()) nextMoment();
    if (arrival_ > now_) now_ = arrival_;
    lastWait_ = now_;
    return takeKey();
}

bool HeadlessBackend::keyPressed() const { return scanCode_ >= 0 || (haveKey() && arrival_ <= now_); }

void HeadlessBackend::delay(int ms) {
    if (ms > 0) now_ += ms;
    if (!haveKey() && scanCode_ < 0 && now_ - lastWait_ >= idleLimitMs) nextMoment();
}

}  // namespace pm::headless
