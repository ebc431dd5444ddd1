// Key codes as the game reads them: an ordinary key is its character code, an
// extended key arrives as 0 followed by its scan code.
#pragma once

namespace pm::key {

inline constexpr int extended = 0;
inline constexpr int enter = 13;
inline constexpr int esc = 27;
inline constexpr int space = 32;
inline constexpr int backspace = 8;

// Scan codes that follow the 0 prefix.
inline constexpr int up = 0x48;
inline constexpr int down = 0x50;
inline constexpr int left = 0x4B;
inline constexpr int right = 0x4D;

// A whole key as one number, the way screens that read a key at a time
// compare it: an ordinary key is its code, an extended key 256 + its scan
// code, above every ordinary key.
constexpr int extendedCode(int scan) { return 256 + scan; }

// The arrows as whole keys.
inline constexpr int upArrow = extendedCode(up);
inline constexpr int downArrow = extendedCode(down);
inline constexpr int leftArrow = extendedCode(left);
inline constexpr int rightArrow = extendedCode(right);

}  // namespace pm::key
