/*
 * Looks up division names in one table and writes them within a sentence or centred; both writers
 * go through divisionName, so a number out of range gives an empty name.
 */
#include "ui/division_names.h"

#include "state/game_state.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

constexpr std::string_view names[divisionCount] = {"Premier League", "Division One", "Division Two", "Division Three"};

}  // namespace

std::string_view divisionName(int division) {
    return division >= 0 && division < divisionCount ? names[division] : std::string_view{};
}

void writeDivisionInSentence(Screen& sc, int division) {
    if (division == 0) sc.write("The ");
    sc.write(divisionName(division));
}

void writeCentredDivisionName(Screen& sc, int division, bool fillField) {
    const std::string_view name = divisionName(division);
    const int spare = divisionNameWidth - static_cast<int>(name.size());
    // Division One has 12 characters, so 2 spare columns give one blank each side.
    writeBlanks(sc, spare / 2);
    sc.write(name);
    if (fillField) writeBlanks(sc, spare - spare / 2);
}

}  // namespace pm
