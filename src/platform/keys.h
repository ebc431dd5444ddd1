// Key codes as the game reads them: an ordinary key is its character code, an
// extended key arrives as 0 followed by its scan code.
#pragma once

namespace pm::key {

// Ordinary keys, and the 0 that comes before an extended key's scan code.
enum Code : int { extended = 0, backspace = 8, enter = 13, esc = 27, space = 32 };

// Scan codes that follow the 0 prefix.
enum Scan : int { up = 0x48, left = 0x4B, right = 0x4D, down = 0x50 };

// A whole key as one number, the way screens that read a key at a time
// compare it: an ordinary key is its code, an extended key 256 + its scan
// code, above every ordinary key.
constexpr int extendedCode(int scan) { return 256 + scan; }

// The arrows as whole keys.
enum Arrow : int {
    upArrow = extendedCode(up),
    downArrow = extendedCode(down),
    leftArrow = extendedCode(left),
    rightArrow = extendedCode(right),
};

}  // namespace pm::key
