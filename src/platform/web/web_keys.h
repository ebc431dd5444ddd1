// Keys from the page as the game reads them. The page hands over each key it
// takes from the browser as one number: a typed character as its Unicode code
// point, a key with a name (the arrows, Enter, Esc, Backspace) as a negative
// number of its own. They become the game's codes here, as a terminal's keys
// do in the terminal backend: an arrow is 0 followed by its scan code.
#pragma once

namespace pm::web {

// The page's numbers of the named keys.
enum class NamedKey : int {
    up = -1,
    down = -2,
    left = -3,
    right = -4,
    enter = -5,
    esc = -6,
    backspace = -7,
};

// Writes the game's codes for page key `event` to out and returns how many
// (1 or 2); 0 for a key the game cannot take (a character without a code
// page 437 code, a number the page does not send).
int decodeKey(int event, int out[2]);

}  // namespace pm::web
