// The key language of headless runs. Each line of a key file holds the keys
// typed at one moment: blank-separated tokens, `#` to the end of the line a
// comment. `<up>` `<down>` `<left>` `<right>` are the extended keys, `<enter>`
// `<esc>` `<space>` their codes, `<NAME*N>` N times the key NAME, `<wait:MS>`
// delays the next key by MS milliseconds, and any other token types its
// characters one after another.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pm::headless {

// A run of one key typed `repeat` times. An extended key is typed as 0 and
// then `code` (its scan code). waitMs delays the first key of the run beyond
// its normal arrival.
struct ScriptKey {
    uint8_t code = 0;
    bool extended = false;
    int32_t repeat = 1;
    int64_t waitMs = 0;
    friend bool operator==(const ScriptKey&, const ScriptKey&) = default;
};

// Longest wait and largest repeat a token may ask for; bigger numbers are cut.
inline constexpr int64_t maxWaitMs = 1'000'000'000'000;
inline constexpr int32_t maxRepeat = 1'000'000'000;

// Appends the keys of one line to out (which is cleared first) and returns
// true when the line types at least one key. Every run in out has repeat >= 1.
// A wait with no key after it on the line is dropped.
bool parseKeyLine(std::string_view line, std::vector<ScriptKey>& out);

}  // namespace pm::headless
