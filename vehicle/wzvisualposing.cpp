/*
 * Tells whether a model can keep its present pose by comparing a saved state stamp and saved input
 * numbers, which Record replaces together.
 */
#include "vehicle/wzvisualposing.h"

#include "render/wzvisual.h"

KXBOOL WzVisualPosing::IsUnchangedSince(const WzVisualDnm &model) const
{
    return (stamp != 0 && stamp == model.GetStateStamp()) ? KXTRUE : KXFALSE;
}

KXBOOL WzVisualPosing::HasInputs(const Inputs &now) const
{
    if (now.GetN() != inputs.GetN()) {
        return KXFALSE;
    }
    for (long long i = 0; i < now.GetN(); ++i) {
        // A NaN never equals itself, so it always counts as changed input.
        if (now[i] != inputs[i]) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

void WzVisualPosing::Record(const WzVisualDnm &model, const Inputs &posedFrom)
{
    stamp = model.GetStateStamp();
    inputs = posedFrom;
}
