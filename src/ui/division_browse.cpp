#include "ui/division_browse.h"

namespace pm {

namespace {

constexpr std::string_view titles[divisionCount] = {"  Premier League", "   Division One ", "   Division Two ",
                                                    "  Division Three"};

}  // namespace

std::string_view divisionTitle(int division) {
    if (division < 0 || division >= divisionCount) return "                ";
    return titles[division];
}

int browseDivision(int division, int k) {
    if (k == key::upArrow) return division == 0 ? divisionCount - 1 : division - 1;
    if (k == key::downArrow) return division == divisionCount - 1 ? 0 : division + 1;
    return division;
}

}  // namespace pm
