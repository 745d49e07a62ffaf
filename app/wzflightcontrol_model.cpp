// The control-position models: a stick, a throttle lever and rudder pedals that follow the
// control state, shared by the whole program.

#include <cmath>

#include "app/wzflightcontrol.h"
#include "render/wzvisual.h"

namespace {

struct ControlModel {
    const wchar_t *fileName;  // relative to the program directory
    WzVisualDnm *dnm;         // null until loaded
};

ControlModel stickModel{L"misc/stick.dnm", nullptr};
ControlModel throttleModel{L"misc/throttle.dnm", nullptr};
ControlModel rudderModel{L"misc/rudder.dnm", nullptr};

// Loads the model when it is not loaded; a file that does not load leaves the slot empty, so
// the next use tries again. The model, or null.
WzVisualDnm *Prepare(ControlModel &model)
{
    if (model.dnm == nullptr) {
        WzVisualDnm *dnm = new WzVisualDnm;
        if (dnm->Load(model.fileName) == KXOK && dnm->HasModel() == KXTRUE) {
            model.dnm = dnm;
        } else {
            delete dnm;
        }
    }
    return model.dnm;
}

void Free(ControlModel &model)
{
    delete model.dnm;
    model.dnm = nullptr;
}

// A deflection -1 to 1 of one node class: state 1 on the positive side, state 2 on the negative.
void SetDeflection(WzVisualDnm &dnm, int classId, const double &deflection)
{
    if (deflection > 0.0) {
        dnm.SetState(classId, 0, 1, deflection);
    } else {
        dnm.SetState(classId, 0, 2, fabs(deflection));
    }
}

void DrawPlaced(WzVisualDnm &dnm, const KxVec3 &pos, const KxAtt3 &att)
{
    dnm.CacheTransformation();
    dnm.Draw(pos, att);
}

}  // namespace

const wchar_t *WzFlightControl::GetJoystickPolygonModelFile(int i)
{
    const ControlModel *const models[] = {&stickModel, &throttleModel, &rudderModel};
    return 0 <= i && i < 3 ? models[i]->fileName : nullptr;
}

void WzFlightControl::PrepareJoystickPolygonModel(void)
{
    Prepare(stickModel);
    Prepare(throttleModel);
    Prepare(rudderModel);
}

void WzFlightControl::FreeJoystickPolygonModel(void)
{
    Free(stickModel);
    Free(throttleModel);
    Free(rudderModel);
}

void WzFlightControl::DrawJoystick(const KxVec3 &pos, const KxAtt3 &att) const
{
    WzVisualDnm *dnm = Prepare(stickModel);
    if (dnm != nullptr) {
        SetDeflection(*dnm, 6, ctlElevator);
        SetDeflection(*dnm, 7, ctlAileron);
        DrawPlaced(*dnm, pos, att);
    }
}

void WzFlightControl::DrawThrottle(const KxVec3 &pos, const KxAtt3 &att) const
{
    WzVisualDnm *dnm = Prepare(throttleModel);
    if (dnm != nullptr) {
        dnm->SetState(0, 0, 1, ctlThrottle);
        DrawPlaced(*dnm, pos, att);
    }
}

void WzFlightControl::DrawRudder(const KxVec3 &pos, const KxAtt3 &att) const
{
    WzVisualDnm *dnm = Prepare(rudderModel);
    if (dnm != nullptr) {
        SetDeflection(*dnm, 8, ctlRudder);
        DrawPlaced(*dnm, pos, att);
    }
}
