#ifndef WZ_SIM_WZCORKSCREWWINGMAN_H
#define WZ_SIM_WZCORKSCREWWINGMAN_H

#include "base/kxmaker.h"

class WzAirplane;
class WzAutopilot;

// The corkscrew flyer that the form-on-my-wing order may make of the caller's only wingman: a
// pilot that spirals around the leader's flight path 60 m from it. The air-show pilot flies
// it (airshow/); the program registers its maker. Without one the order leaves the wingman's
// pilot as it is.
class WzCorkScrewWingman {
public:
    static KxMaker<WzAutopilot, const WzAirplane &> maker;  // a new pilot around the leader; null without a maker
};

#endif
