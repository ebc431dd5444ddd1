/*
 * Runs the save behind a small box and then waits for a key, replacing the box with the reason if
 * the write fails.
 */
#include "screens/save/save_screen.h"

#include <cstdio>
#include <string_view>

#include "rules/save/save_file.h"
#include "ui/toolkit.h"

namespace pm {

void saveGame(Game& g) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    sc.textColor(colour::lightGrey);
    drawBox(sc, 35, 9, 12, 5, colour::lightGrey, colour::white, frame::single, true);
    sc.textColor(colour::red);
    sc.gotoXY(36, 11);
    sc.write("Saving....");
    const char* reason = "";
    // "Saving...." is put up before the write starts. On failure the 32-column box from column 25
    // covers the 12-column one at 35.
    if (!writeSaveFile(g.state, saveFileName, reason, backupFileName)) {
        // The old save is still there; say why this one failed.
        drawBox(sc, 25, 9, 32, 5, colour::lightGrey, colour::white, frame::single, true);
        sc.textColor(colour::red);
        char line[40];
        int n = std::snprintf(line, sizeof line, "Save Failed - %s", reason);
        sc.gotoXY(41 - n / 2, 11);
        sc.write(std::string_view(line, static_cast<std::size_t>(n)));
    }
    pressAnyKey(g);
}

}  // namespace pm
