#ifndef WZ_VEHICLE_WZAIRPLANEPOSING_H
#define WZ_VEHICLE_WZAIRPLANEPOSING_H

#include <cstdint>

#include "render/wzvisual.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/wzvisualposing.h"

// A copy of one of an airplane's models, posed by the airplane's property and kept from frame
// to frame: the copy is taken again when the model changed, and posed again only when what
// SetupVisual poses from or the copy's states changed, so that a parked airplane is not posed
// in every frame, and the model itself never changes. One record a model. Main thread only.
class WzAirplanePosing {
public:
    KXBOOL Pose(const WzAirplaneProperty &prop, const WzVisualDnm &model);  // makes the kept copy the model posed by prop; KXTRUE when it posed
    WzVisualDnm &GetPosed(void) { return posed; }                           // the kept copy, as Pose left it

private:
    WzVisualDnm posed;        // the kept copy, sharing the model's tree
    uint64_t modelStamp = 0;  // the model's state stamp when the copy was taken; 0 before any
    WzVisualPosing last;      // the copy's last posing
};

#endif
