#include "screens/club/youth_arrival_screen.h"

#include "ui/toolkit.h"

namespace pm {

void showYouthArrival(Game& g, const YouthArrival& arrival) {
    if (!arrival.cameUp()) return;
    Screen& sc = g.screen;
    drawBackdrop(sc);
    drawPanel(sc, 27, 8, 28, 6);
    sc.textColor(colour::red);
    sc.gotoXY(31, 10);
    sc.write("A Player Has Come Up");
    sc.gotoXY(30, 11);
    sc.write("From Your Youth Squad!");
    pressAnyKey(g);
}

}  // namespace pm
