// Which colours the terminal draws the console's 16 colours in.
#pragma once

#include <cstdint>

namespace pm {

enum class Palette : uint8_t {
    automatic,  // the classic values where the terminal says it takes 24-bit colour
    classic,    // the classic text-mode RGB values, whatever the terminal's theme
    terminal,   // the terminal's own 16 colours, as its theme has them
};

}  // namespace pm
