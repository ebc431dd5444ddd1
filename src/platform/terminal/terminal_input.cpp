/*
 * Turns one input from curses into the codes the game reads. decodeKey first separates key numbers
 * from characters, then catches the keys that arrive in several forms, passes ASCII through and
 * looks the rest up in code page 437. A count of 0 leaves out unwritten.
 */
#include "platform/terminal/terminal_input.h"

#include <curses.h>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace pm::terminal {

namespace {

int extended(int scan, int out[2]) {
    out[0] = key::extended;
    out[1] = scan;
    return 2;
}

int one(int code, int out[2]) {
    out[0] = code;
    return 1;
}

}  // namespace

int cp437FromUnicode(int u) { return cp437::fromUnicode(u); }

int decodeKey(bool functionKey, int value, int out[2]) {
    // Curses key numbers overlap Unicode characters above 255, so value alone cannot tell them
    // apart and each case here must return.
    if (functionKey) {
        switch (value) {
            case KEY_UP: return extended(key::up, out);
            case KEY_DOWN: return extended(key::down, out);
            case KEY_LEFT: return extended(key::left, out);
            case KEY_RIGHT: return extended(key::right, out);
            case KEY_ENTER: return one(key::enter, out);
            case KEY_BACKSPACE: return one(key::backspace, out);
            default: return 0;
        }
    }
    switch (value) {
        case '\r': case '\n': return one(key::enter, out);
        case 127: case 8: return one(key::backspace, out);
        case 0: return 0;  // would read as the prefix of an extended key
        default: break;
    }
    if (value > 0 && value < 0x80) return one(value, out);
    int c = cp437FromUnicode(value);
    return c < 0 ? 0 : one(c, out);
}

}  // namespace pm::terminal
