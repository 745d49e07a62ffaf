/*
 * Passes a plug-in's questions and drawing straight on to the simulation, an object or a 2D
 * drawing function. The class keeps no data, so an answer is as fresh as the simulation at the
 * moment of the call. Many object questions go through Prop(), while names and the terrain under
 * an airplane come from the object itself. GetFieldRegion does more than forward: it searches the
 * field and fills the caller's array.
 */
#include "sim/wzcallback20080220.h"

#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/wz2ddrawing.h"
#include "render/wzfontrenderer.h"
#include "sim/wzflightmessages.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzexistencetype.h"
#include "world/wzfield.h"
#include "world/wzground.h"

void WzCallBack20080220::GetWindowSize(int &width, int &height)
{
    WzGetWindowSize(width, height);
}

KXBOOL WzCallBack20080220::DrawingMainWindow(void)
{
    return WzIsMainWindowActive();
}

KXBOOL WzCallBack20080220::DrawingSubWindow(int subWindow)
{
    // Only an answer of exactly 1 counts as active; whatever else the window layer returns becomes
    // KXFALSE.
    return WzIsSubWindowActive(subWindow) == 1 ? KXTRUE : KXFALSE;
}

WzAirplane *WzCallBack20080220::GetPlayerAirplane(const WzSimulation *sim)
{
    return sim->GetPlayerAirplane();
}

int WzCallBack20080220::GetNumAirplane(const WzSimulation *sim)
{
    return sim->GetNumAirplane();
}

// To visit them all, start with null and pass each answer back in until null comes; three
// airplanes take four calls.
WzAirplane *WzCallBack20080220::FindNextAirplane(const WzSimulation *sim, const WzAirplane *air)
{
    return sim->FindNextAirplane(air);
}

WzAirplane *WzCallBack20080220::FindPrevAirplane(const WzSimulation *sim, const WzAirplane *air)
{
    return sim->FindPrevAirplane(air);
}

// Reads the type tag, so a caller can tell what a plain WzExistence is before treating it as a
// WzAirplane. Other kinds get KXFALSE.
KXBOOL WzCallBack20080220::IsAirplane(const WzExistence *obj)
{
    return obj->GetType() == WZEXISTENCE_AIRPLANE ? KXTRUE : KXFALSE;
}

KXBOOL WzCallBack20080220::IsGround(const WzExistence *obj)
{
    return obj->GetType() == WZEXISTENCE_GROUND ? KXTRUE : KXFALSE;
}

const char *WzCallBack20080220::GetAirplaneName(const WzAirplane *air)
{
    return air->GetName();
}

const char *WzCallBack20080220::GetAirplaneTypeName(const WzAirplane *air)
{
    return air->Prop().GetIdentifier();
}

WZFLIGHTSTATE WzCallBack20080220::GetAirplaneState(const WzAirplane *air)
{
    return air->Prop().GetFlightState();
}

// Hands on a reference without a copy, so GetPosition must itself return a reference to a stored
// vector; a value would be gone when this call ends. The attitude and the ground object's pair
// follow the same rule.
const KxVec3 &WzCallBack20080220::GetAirplanePosition(const WzAirplane *air)
{
    return air->Prop().GetPosition();
}

const KxAtt3 &WzCallBack20080220::GetAirplaneAttitude(const WzAirplane *air)
{
    return air->Prop().GetAttitude();
}

// The result is the caller's own velocity vector, filled and returned so the call can sit inside
// an expression. It stays valid just as long as that vector does.
const KxVec3 &WzCallBack20080220::GetAirplaneSpeed(KxVec3 &velocity, const WzAirplane *air)
{
    air->Prop().GetVelocity(velocity);
    return velocity;
}

double WzCallBack20080220::GetAirplaneFieldElevation(const WzAirplane *air)
{
    return air->GetFieldElevation();
}

const KxVec3 &WzCallBack20080220::GetAirplaneFieldNormal(const WzAirplane *air)
{
    return air->terrainNormal;
}

WzGround *WzCallBack20080220::IsAirplaneOnCarrier(const WzSimulation *, const WzAirplane *air)
{
    return air->Prop().OnThisCarrier();
}

double WzCallBack20080220::GetAirplaneElevator(const WzAirplane *air)
{
    return air->Prop().GetElevator();
}

double WzCallBack20080220::GetAirplaneElevatorTrim(const WzAirplane *air)
{
    return air->Prop().GetElvTrim();
}

double WzCallBack20080220::GetAirplaneAileron(const WzAirplane *air)
{
    return air->Prop().GetAileron();
}

double WzCallBack20080220::GetAirplaneRudder(const WzAirplane *air)
{
    return air->Prop().GetRudder();
}

double WzCallBack20080220::GetAirplaneThrottle(const WzAirplane *air)
{
    return air->Prop().GetThrottle();
}

KXBOOL WzCallBack20080220::GetAirplaneAfterburner(const WzAirplane *air)
{
    return air->Prop().GetAfterBurner();
}

KXBOOL WzCallBack20080220::IsFiringGun(const WzAirplane *air)
{
    // The turret is asked about only when the gun is not firing, since || stops at the first true
    // side.
    return (air->Prop().IsFiringGun() == KXTRUE || air->Prop().IsFiringPilotControlledTurret() == KXTRUE) ? KXTRUE : KXFALSE;
}

KXBOOL WzCallBack20080220::IsJet(const WzAirplane *air)
{
    return air->Prop().IsJet();
}

KXBOOL WzCallBack20080220::HasAfterburner(const WzAirplane *air)
{
    return air->Prop().GetHasAfterburner();
}

int WzCallBack20080220::GetNumGround(const WzSimulation *sim)
{
    return sim->GetNumGround();
}

WzGround *WzCallBack20080220::FindNextGround(const WzSimulation *sim, const WzGround *gnd)
{
    return sim->FindNextGround(gnd);
}

WzGround *WzCallBack20080220::FindPrevGround(const WzSimulation *sim, const WzGround *gnd)
{
    return sim->FindPrevGround(gnd);
}

const KxVec3 &WzCallBack20080220::GetGroundPosition(const WzGround *gnd)
{
    return gnd->Prop().GetPosition();
}

const KxAtt3 &WzCallBack20080220::GetGroundAttitude(const WzGround *gnd)
{
    return gnd->Prop().GetAttitude();
}

const KxVec3 &WzCallBack20080220::GetGroundSpeed(KxVec3 &velocity, const WzGround *gnd)
{
    gnd->Prop().GetVelocity(velocity);
    return velocity;
}

const char *WzCallBack20080220::GetGroundName(const WzGround *gnd)
{
    return gnd->GetName();
}

const char *WzCallBack20080220::GetGroundTypeName(const WzGround *gnd)
{
    return gnd->Prop().GetIdentifier();
}

// The field places its scenery where the flight has it before the regions are collected,
// so origins and corners come out in world coordinates.
int WzCallBack20080220::GetFieldRegion(KxArray<WzTerrainRegionId20080220> &regions, const WzSimulation *sim, double x, double z, unsigned int flags)
{
    const WzField *const field = sim->GetField();
    const KxScenery *const scenery = (field != nullptr ? field->GetFieldPtr() : nullptr);
    // A missing field and a field without scenery end alike, with an empty array and 0, so
    // leftovers from an earlier call cannot pass for an answer.
    if (scenery == nullptr) {
        regions.CleanUp();
        return 0;
    }
    KxArray<const KxSceneryRectRegion *, 4> found;
    field->GetRectRegionFromPoint(found, KxVec3(x, 0.0, z));
    // One slot per region found keeps regions[i] and found[i] paired in the loop below. If the
    // allocation fails, the caller gets the same empty answer as for no field.
    if (regions.Alloc(found.GetN(), KXTRUE) != KXOK) {
        regions.CleanUp();
        return 0;
    }
    for (long i = 0; i < found.GetN(); ++i) {
        WzTerrainRegionId20080220 &answer = regions[i];
        answer.id = found[i]->GetId();
        answer.tag = found[i]->GetTag();
        scenery->GetOrigin(answer.origin, found[i]);
        // Bits other than bit 0 are ignored: flags 3 fills the corners, flags 2 does not.
        if ((flags & 1) != 0) {
            scenery->GetRegionRect(answer.corner, found[i]);
        }
    }
    return (int)found.GetN();
}

// Unlike WzCenterJoystick::DrawScreen, nothing here calls WzSet2DDrawing first, so the caller's
// current drawing set-up applies. The other shapes below work the same way.
void WzCallBack20080220::DrawString(int x, int y, const char *text, const KxColor &col)
{
    WzDrawString(x, y, text, col);
}

void WzCallBack20080220::DrawLine(int x0, int y0, int x1, int y1, const KxColor &col)
{
    WzDrawLine(x0, y0, x1, y1, col);
}

void WzCallBack20080220::DrawRect(int x0, int y0, int x1, int y1, const KxColor &col, KXBOOL fill)
{
    WzDrawRect(x0, y0, x1, y1, col, fill);
}

void WzCallBack20080220::DrawCircle(int x, int y, int radius, const KxColor &col, KXBOOL fill)
{
    WzDrawCircle(x, y, radius, col, fill);
}

// xy must hold 2 * n ints: a triangle passes n = 3 and six values.
void WzCallBack20080220::DrawPolygon(int n, const int xy[], const KxColor &col)
{
    WzDrawPolygon(n, xy, col);
}

void WzCallBack20080220::DrawDiamond(int x, int y, int size, const KxColor &col, KXBOOL fill)
{
    WzDrawDiamond(x, y, size, col, fill);
}

void WzCallBack20080220::DrawX(int x, int y, int size, const KxColor &col)
{
    WzDrawX(x, y, size, col);
}

void WzCallBack20080220::DrawPoint(int x, int y, const KxColor &col)
{
    WzDrawPoint2Pix(x, y, col);
}

void WzCallBack20080220::AddMessage(WzSimulation *sim, const char *text)
{
    sim->GetMessages().AddTimedMessage(text);
}
