/*
 * Pose first renews the copy if the model's stamp moved, then compares the copy and the property's
 * inputs with the last record to decide whether to pose.
 */
#include "vehicle/wzairplaneposing.h"

KXBOOL WzAirplanePosing::Pose(const WzAirplaneProperty &prop, const WzVisualDnm &model)
{
    if (modelStamp == 0 || modelStamp != model.GetStateStamp()) {
        posed = model;
        modelStamp = model.GetStateStamp();
    }
    WzAirplaneProperty::VisualInputs now;
    prop.GetVisualInputs(now);
    if (last.IsUnchangedSince(posed) == KXTRUE && last.HasInputs(now) == KXTRUE) {
        return KXFALSE;
    }
    prop.SetupVisual(posed);
    // Recorded after SetupVisual, so that the changes posing itself makes to the copy do not count
    // as new ones next time.
    last.Record(posed, now);
    return KXTRUE;
}
