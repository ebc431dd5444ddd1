/*
 * Puts up the youth-team notice through showNotice, and returns without drawing when cameUp() is
 * false.
 */
#include "screens/club/youth_arrival_screen.h"

#include "ui/toolkit.h"

namespace pm {

void showYouthArrival(Game& g, const YouthArrival& arrival) {
    if (!arrival.cameUp()) return;
    showNotice(g, 27, 8, 28, {31, "A Player Has Come Up"}, {30, "From Your Youth Squad!"});
}

}  // namespace pm
