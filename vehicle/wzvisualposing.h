#ifndef WZ_VEHICLE_WZVISUALPOSING_H
#define WZ_VEHICLE_WZVISUALPOSING_H

#include <cstdint>

#include "base/kxarray.h"
#include "base/kxdefs.h"

class WzVisualDnm;

// What a model was last posed from by a property's SetupVisual: the numbers that posing
// read, in the property's fixed order, and the model's state stamp that the posing left. A
// frame that would pose the model from the same numbers while its stamp is still that one
// may skip the posing, which would give the model the states it already has. One record a
// model. Main thread only.
class WzVisualPosing {
public:
    typedef KxArray<double, 64> Inputs;  // the numbers a posing reads

    KXBOOL IsUnchangedSince(const WzVisualDnm &model) const;         // a posing was recorded and the model's states are those it left
    KXBOOL HasInputs(const Inputs &now) const;                       // the recorded posing was from the same numbers
    void Record(const WzVisualDnm &model, const Inputs &posedFrom);  // the model was just posed from these numbers

private:
    uint64_t stamp = 0;  // the model's state stamp after the last posing; 0 before any
    Inputs inputs;       // what that posing read
};

#endif
