#include "platform/web/web_keys.h"

#include "platform/cp437.h"
#include "platform/keys.h"

namespace pm::web {

int decodeKey(int event, int out[2]) {
    auto extended = [out](int scan) {
        out[0] = key::extended;
        out[1] = scan;
        return 2;
    };
    auto one = [out](int code) {
        out[0] = code;
        return 1;
    };
    switch (static_cast<NamedKey>(event)) {
        case NamedKey::up: return extended(key::up);
        case NamedKey::down: return extended(key::down);
        case NamedKey::left: return extended(key::left);
        case NamedKey::right: return extended(key::right);
        case NamedKey::enter: return one(key::enter);
        case NamedKey::esc: return one(key::esc);
        case NamedKey::backspace: return one(key::backspace);
    }
    // A character: printable ASCII as itself, another one as its code page
    // 437 code where it has one.
    const int c = cp437::fromUnicode(event);
    return c < 0 ? 0 : one(c);
}

}  // namespace pm::web
