// The screen as the page's terminal widget is brought up to date with it: the
// changed cells as the escape sequences of a colour terminal, gathered in a
// fixed buffer and handed to the page in pieces.
//
// The widget is an 80x25 terminal that takes 24-bit colour: a cell's colours
// are sent as the classic text-mode palette's RGB values, as the terminal
// backend sends them to a terminal that takes them, whatever the page's theme.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/screen.h"
#include "platform/terminal/terminal_output.h"

namespace pm::web {

// The set-up the widget gets before the first picture: the cursor hidden,
// no wrapping at the right edge (a cell in column 80 never moves the picture).
inline constexpr std::string_view widgetSetUp = "\x1b[?25l\x1b[?7l";

class WidgetSink final : public terminal::CellSink {
public:
    // Called with each full piece and with the rest at flush().
    using Deliver = void (*)(void* context, const char* bytes, std::size_t n);
    WidgetSink(Deliver deliver, void* context) : deliver_(deliver), context_(context) {}

    void moveTo(int x, int y) override;
    void setAttr(uint8_t attr) override;
    void put(uint8_t ch) override;
    void endRun() override {}
    void text(std::string_view bytes);
    // Hands over what is gathered.
    void flush();

    // Room for a whole screen of changes in one piece.
    static constexpr std::size_t capacity = 64 * 1024;

private:
    void append(const char* bytes, std::size_t n);
    void appendNumber(int n);

    Deliver deliver_;
    void* context_;
    int attr_ = -1;  // the attribute the widget was last given, -1 before the first
    std::array<char, capacity> buffer_{};
    std::size_t used_ = 0;
};

// Brings a widget that shows `shown` up to date with the screen (every cell
// when repaintAll) and clears the screen's change marks. lastAttr is the
// attribute the widget was last given, -1 when unknown. Returns the cells sent.
int mirrorScreen(Screen& screen, terminal::CellGrid& shown, bool repaintAll, int& lastAttr, WidgetSink& sink);

}  // namespace pm::web
