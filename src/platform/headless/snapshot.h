// A text picture of the screen: 25 lines, one per row, each the row's 80
// cells as UTF-8 with trailing blanks removed, then a line holding a single
// form feed.
#pragma once

#include <string>

#include "platform/screen.h"

namespace pm::headless {

// The most bytes a snapshot can take (every cell three bytes of UTF-8).
inline constexpr std::size_t maxSnapshotBytes = Screen::height * (Screen::width * 3 + 1) + 2;

// Replaces out with the snapshot of screen (no allocation once out has held
// one snapshot).
void takeSnapshot(const Screen& screen, std::string& out);

std::string snapshot(const Screen& screen);

}  // namespace pm::headless
