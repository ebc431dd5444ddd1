#include "screens/club/youth_arrival_screen.h"

#include "ui/toolkit.h"

namespace pm {

void showYouthArrival(Game& g, const YouthArrival& arrival) {
    if (!arrival.cameUp()) return;
    Screen& sc = g.screen;
    drawBackdrop(sc);
    drawPanel(sc, 27, 8, 28, 6);
    writeAt(sc, 31, 10, colour::red, "A Player Has Come Up");
    writeAt(sc, 30, 11, colour::red, "From Your Youth Squad!");
    pressAnyKey(g);
}

}  // namespace pm
