/*
 * Checks how one line of a key file becomes a list of keys, each with a byte, an extended flag, a
 * repeat count and a wait before it. Small helpers build the expected keys, so that a table row
 * can compare the whole list at once.
 */
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace pm::headless {
namespace {

// The cast keeps bytes above 127 positive where char is signed.
ScriptKey ch(char c, int32_t repeat = 1, int64_t wait = 0) {
    return ScriptKey{static_cast<uint8_t>(c), false, repeat, wait};
}
ScriptKey code(int c, int32_t repeat = 1, int64_t wait = 0) {
    return ScriptKey{static_cast<uint8_t>(c), false, repeat, wait};
}
// The flag marks a key that the game receives as 0 followed by this scan code.
ScriptKey ext(int scan, int32_t repeat = 1, int64_t wait = 0) {
    return ScriptKey{static_cast<uint8_t>(scan), true, repeat, wait};
}
std::vector<ScriptKey> chars(std::string_view s) {
    std::vector<ScriptKey> out;
    for (char c : s) out.push_back(ch(c));
    return out;
}

TEST(KeyScript, ParsesTokensRepeatsWaitsAndComments) {
    struct Case {
        std::string line;
        std::vector<ScriptKey> keys;
    };
    // Waits add up and go to the next key that is typed, so <wait:200> <wait:5> <up> gives 205. A
    // key repeated 0 times disappears but leaves the wait before it to its successor. Tokens have
    // to be set apart by blanks, which is why <enter><esc> is typed out character by character.
    const Case cases[] = {
        {"y", {ch('y')}},
        {"plonk", chars("plonk")},
        {"<enter> <esc> <space>", {code(key::enter), code(key::esc), code(key::space)}},
        {"<up> <down> <left> <right>", {ext(key::up), ext(key::down), ext(key::left), ext(key::right)}},
        {"<down*3> <enter*1>", {ext(key::down, 3), code(key::enter)}},
        {"<wait:300> x <wait:200> <wait:5> <up>", {ch('x', 1, 300), ext(key::up, 1, 205)}},
        {"<wait:100> <down*0> a", {ch('a', 1, 100)}},
        {"a#b c", {ch('a')}},
        {"a<b # >", chars("a<b")},
        {"  a\tb \r", {ch('a'), ch('b')}},
        {"a b", {ch('a'), ch('b')}},
        // Not tokens of the language: typed as they stand.
        {"<foo>", chars("<foo>")},
        {"<Enter>", chars("<Enter>")},
        {"<wait:x>", chars("<wait:x>")},
        {"<down*>", chars("<down*>")},
        {"<enter><esc>", chars("<enter><esc>")},
        {"<>", chars("<>")},
        {"<up", chars("<up")},
        // UTF-8 characters of code page 437 type their byte.
        {"\xC2\xA3", {code(0x9C)}},
        {"\xE2\x86\x91x", {code(0x18), ch('x')}},
        // Numbers too large to mean anything are cut.
        {"<down*99999999999>", {ext(key::down, maxRepeat)}},
        {"<wait:99999999999999999999999> a", {ch('a', 1, maxWaitMs)}},
    };
    for (const Case& c : cases) {
        std::vector<ScriptKey> out;
        EXPECT_TRUE(parseKeyLine(c.line, out)) << c.line;
        EXPECT_EQ(out, c.keys) << c.line;
    }
}

TEST(KeyScript, LinesThatTypeNoKeyAreReportedEmpty) {
    for (std::string line : {"", "   ", "# all comment", "<wait:500>", "<wait:10> # <enter>", "<up*0>"}) {
        // Starts with a key in the list, to show that the parser empties it even when the line
        // types nothing.
        std::vector<ScriptKey> out{ch('z')};
        EXPECT_FALSE(parseKeyLine(line, out)) << line;
        EXPECT_TRUE(out.empty()) << line;
    }
}

}  // namespace
}  // namespace pm::headless
