// The ways a run can end other than a normal return from the game. They are
// thrown from the wait points and turned into exit statuses by main.
#pragma once

namespace pm {

// SIGINT, SIGTERM or SIGHUP arrived: the terminal is restored and the status
// is 128 + the signal number.
struct SignalExit {
    int signal;
};

// A headless run's keys ran out while the game waited for one: status 9.
struct KeysRanOut {};

// A headless run's screens stream did not take a snapshot whole: status 73.
struct ScreensWriteFailed {};

// A headless run's key file failed to read at a line, or that line is
// longer than a key line may be: status 66.
struct KeyFileUnreadable {
    int line;
    bool tooLong;
};

}  // namespace pm
