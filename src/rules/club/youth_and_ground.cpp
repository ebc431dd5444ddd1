/*
 * Steps the youth investment, prepares and confirms ground works, and draws youth players. A works
 * order is edited apart from GameState: startGroundWorks opens it, the add and remove steps change
 * it, and confirmGroundWorks writes capacity and cost back. For the youth team, youthPlayerComesUp
 * finds a free slot, lets the investment set the number of draws, and has makeYouthPlayer fill the
 * slot on success.
 */
#include "rules/club/youth_and_ground.h"

#include "rules/players/player_rules.h"
#include "rules/players/surnames.h"

namespace pm {

// The steps stop at the limits, so an odd value can never leave 0..5000.
int16_t raiseYouthInvestment(int16_t v) {
    // From 4950 the step goes to 5000, not 5050.
    if (v >= maxYouthInvestment) return v;
    return v > maxYouthInvestment - youthInvestmentStep ? maxYouthInvestment
                                                        : static_cast<int16_t>(v + youthInvestmentStep);
}

int16_t lowerYouthInvestment(int16_t v) {
    if (v <= 0) return v;
    return v < youthInvestmentStep ? int16_t{0} : static_cast<int16_t>(v - youthInvestmentStep);
}

// The cost carries over works already ordered while add starts at 0, so confirmGroundWorks can
// overwrite groundWorksCost without losing them.
GroundWorksOrder startGroundWorks(const GameState& s) { return {0, s.groundWorksCost}; }

WorksStep addGroundWorks(const GameState& s, GroundWorksOrder& order) {
    // A ground of 79900 places accepts one more step, to exactly 80000; the next is refused.
    if (static_cast<int64_t>(order.add) + s.groundCapacity + groundWorksStep > maxGroundCapacity)
        return WorksStep::maxCapacity;
    if (static_cast<int64_t>(order.cost) + groundWorksStepCost > s.bankBalance) return WorksStep::notEnoughCash;
    order.cost += groundWorksStepCost;
    order.add += groundWorksStep;
    return WorksStep::added;
}

void removeGroundWorks(GroundWorksOrder& order) {
    // At add 0 the remaining cost belongs to earlier orders and must stay.
    if (order.add == 0) return;
    order.add -= groundWorksStep;
    order.cost -= groundWorksStepCost;
}

void confirmGroundWorks(GameState& s, const GroundWorksOrder& order) {
    s.groundCapacity = addMoney(s.groundCapacity, order.add);
    s.groundWorksCost = order.cost;
}

int youthDrawCount(int16_t investment) {
    int draws = 0;
    int x = 0;
    do {
        // At least one draw is made, even for 0: an investment of 300 gives 1, 301 gives 2 and
        // 5000 gives 17.
        x += 300;
        ++draws;
    } while (x < investment);
    return draws;
}

bool youthDrawSucceeds(const GameState& s, Random& random) {
    bool found = false;
    const int draws = youthDrawCount(s.youthInvestment);
    // The loop runs on after a success, so the number of draws taken from the generator depends on
    // the investment alone.
    for (int i = 0; i < draws; ++i)
        if (random.random(150) == 1) found = true;
    return found;
}

void makeYouthPlayer(GameState& s, Random& r, int slot) {
    // Division 0 gives n = 4 and shooting of 5 to 41; division 3 gives n = 1 and shooting of 5 to
    // 17.
    const int n = 4 - s.userDivision;
    Player p;
    p.name = drawSurname(r);
    p.age = 17;
    p.shooting = static_cast<int16_t>(5 + r.random(5 + 8 * n));
    p.passing = static_cast<int16_t>(5 + r.random(5 + 7 * n));
    p.tackling = static_cast<int16_t>(5 + r.random(5 + 7 * n));
    p.keeping = static_cast<int16_t>(5 + r.random(5 + 7 * n));
    p.speed = static_cast<int16_t>(10 + r.random(5 + 7 * n));
    p.shootingMax = static_cast<int16_t>(2 * p.shooting);
    p.passingMax = static_cast<int16_t>(2 * p.passing);
    p.tacklingMax = static_cast<int16_t>(2 * p.tackling);
    p.keepingMax = static_cast<int16_t>(2 * p.keeping);
    p.speedMax = static_cast<int16_t>(2 * p.speed);
    p.morale = static_cast<int16_t>(10 + r.random(55));
    p.aggression = static_cast<int16_t>(10 + r.random(55));
    p.strength = static_cast<int16_t>(20 + r.random(55) + 2 * s.userDivision);
    assignPositionAndPrice(p);
    s.Squad[slot] = p;
}

bool youthTeamHasAChance(const GameState& s) {
    // Looking at the last slot alone is enough while the squad is filled from slot 1 without gaps.
    return s.week <= seasonWeeks && isEmptySlot(s.Squad[squadSize]) && s.youthInvestment > 0;
}

YouthArrival youthPlayerComesUp(GameState& s, Random& random) {
    YouthArrival arrival;
    if (s.youthInvestment <= 0) return arrival;
    int slot = 0;
    for (int i = 1; i <= squadSize && slot == 0; ++i)
        if (isEmptySlot(s.Squad[i])) slot = i;
    // A full squad has no place for him, so the youth team does not try.
    if (slot == 0) return arrival;
    if (!youthDrawSucceeds(s, random)) return arrival;
    makeYouthPlayer(s, random, slot);
    arrival.slot = static_cast<int16_t>(slot);
    return arrival;
}

}  // namespace pm
