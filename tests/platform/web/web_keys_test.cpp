#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/keys.h"

namespace pm::web {
namespace {

std::vector<int> codes(int event) {
    int out[2] = {-1, -1};
    const int n = decodeKey(event, out);
    return std::vector<int>(out, out + n);
}

TEST(WebKeys, PageKeysBecomeTheCodesATerminalGives) {
    struct Case {
        int event;
        std::vector<int> codes;
    } cases[] = {
        {static_cast<int>(NamedKey::up), {key::extended, key::up}},
        {static_cast<int>(NamedKey::down), {key::extended, key::down}},
        {static_cast<int>(NamedKey::left), {key::extended, key::left}},
        {static_cast<int>(NamedKey::right), {key::extended, key::right}},
        {static_cast<int>(NamedKey::enter), {key::enter}},
        {static_cast<int>(NamedKey::esc), {key::esc}},
        {static_cast<int>(NamedKey::backspace), {key::backspace}},
        {'y', {'y'}},
        {'Y', {'Y'}},
        {'7', {'7'}},
        {' ', {key::space}},
        {0xA3, {0x9C}},   // the pound sign, as code page 437 has it
        {0xE9, {0x82}},   // e acute
    };
    for (const Case& c : cases) EXPECT_EQ(codes(c.event), c.codes) << "page key " << c.event;
}

TEST(WebKeys, KeysTheGameCannotTakeGiveNoCode) {
    // A character outside code page 437, a number the page never sends, and
    // 0, which would read as the first half of an arrow.
    for (int event : {0x20AC, 0x1F600, -99, 0, 0x7F}) EXPECT_TRUE(codes(event).empty()) << "page key " << event;
}

}  // namespace
}  // namespace pm::web
