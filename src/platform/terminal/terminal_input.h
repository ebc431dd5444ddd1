// Keys from the terminal as the game reads them: an ordinary key is its code
// page 437 code, an arrow is 0 followed by its scan code.
#pragma once

namespace pm::terminal {

// The game's codes for one input from curses: functionKey says whether value
// is a curses key number (KEY_UP ...) or a character (Unicode). Writes up to
// two codes to out and returns how many; 0 for a key the game does not use.
// Enter is 13 whether the terminal sends CR, LF or KEY_ENTER, Backspace 8,
// Esc 27; the arrows (the keypad's too, which terminals send as arrows) become
// 0 and 0x48, 0x50, 0x4B, 0x4D; a character outside ASCII becomes its code
// page 437 code when it has one.
int decodeKey(bool functionKey, int value, int out[2]);

// The code page 437 code of Unicode character u, or -1 when it has none.
int cp437FromUnicode(int u);

}  // namespace pm::terminal
