// The names of the four divisions, and the ways the screens set them out.
#pragma once

#include <string_view>

#include "platform/screen.h"

namespace pm {

// Columns of the longest name, "Premier League".
inline constexpr int divisionNameWidth = 14;

// "Premier League", "Division One", "Division Two", "Division Three" for
// divisions 0 to 3; empty for any other.
std::string_view divisionName(int division);

// The division as a sentence names it, from the cursor: "The Premier League",
// "Division One" and so on.
void writeDivisionInSentence(Screen& sc, int division);

// The name centred under the longest one from the cursor: the blanks before
// it, the name, and with fillField the blanks after it too, so it covers all
// divisionNameWidth columns (an odd blank goes after the name).
void writeCentredDivisionName(Screen& sc, int division, bool fillField);

}  // namespace pm
