/*
 * Manages the life, set-up, damage, drawing, behaviours and carrier loading of a ground object.
 * Position, attitude, speed and damage live in prop, which the other methods read or change, so
 * prop's owner link is set again after every copy into it. Drawing goes through PosedModel, which
 * picks a model and poses it from prop before it is drawn. The record and the behaviours are raw
 * owned pointers, released here and never copied.
 */
#include "world/wzground.h"

#include <cmath>

#include "base/kxtolerance.h"
#include "vehicle/wzaircraftcarrierproperty.h"

WzGround::WzGround() : rec(nullptr), thisInTheList(nullptr)
{
    // Initialize deletes rec, which is why the constructor sets rec to null before this body runs.
    prop.SetOwner(this);
    Initialize();
}

// A copy starts without behaviours and without a record: both stay with the source, so
// nothing is ever deleted twice.
WzGround::WzGround(const WzGround &from)
    : WzExistence(from), rec(nullptr), initPosition(from.initPosition), initAttitude(from.initAttitude), cmd(from.cmd), gndFlag(from.gndFlag),
      searchTimer(from.searchTimer), thisInTheList(from.thisInTheList), prop(from.prop), netPrevPos(from.netPrevPos), netPrevAtt(from.netPrevAtt),
      netPrevFiringAaa(from.netPrevFiringAaa), netPrevFiringCannon(from.netPrevFiringCannon), netPrevRemoteTime(from.netPrevRemoteTime),
      netPrevLocalTime(from.netPrevLocalTime)
{
    // The property was copied whole from the source, so its owner is set to the new object before
    // anything uses it.
    prop.SetOwner(this);
}

// Member by member, except that this object keeps its own behaviours and record and stays
// the owner of its property.
WzGround &WzGround::operator=(const WzGround &from)
{
    if (this != &from) {
        WzExistence::operator=(from);
        initPosition = from.initPosition;
        initAttitude = from.initAttitude;
        cmd = from.cmd;
        gndFlag = from.gndFlag;
        searchTimer = from.searchTimer;
        thisInTheList = from.thisInTheList;
        prop = from.prop;
        prop.SetOwner(this);
        netPrevPos = from.netPrevPos;
        netPrevAtt = from.netPrevAtt;
        netPrevFiringAaa = from.netPrevFiringAaa;
        netPrevFiringCannon = from.netPrevFiringCannon;
        netPrevRemoteTime = from.netPrevRemoteTime;
        netPrevLocalTime = from.netPrevLocalTime;
    }
    return *this;
}

WzGround::~WzGround()
{
    delete rec;
    rec = nullptr;
    DeleteEveryAutoDrive();
}

void WzGround::DeleteEveryAutoDrive(void)
{
    // The array holds plain pointers, so each behaviour is deleted before the array is emptied.
    for (WzAutoDrive *drive : autoDrive) {
        delete drive;
    }
    autoDrive.CleanUp();
}

void WzGround::InitializeOwnMembers(void)
{
    DeleteEveryAutoDrive();
    isPlayingRecord = KXFALSE;
    initPosition = KxVec3();
    initAttitude = KxAtt3();
    prop.SetOwner(this);
    prop.CleanUpAircraftCarrierProperty();
    gndFlag = 0;
    searchTimer = 0.0;
    thisInTheList = nullptr;
    // Taken after initPosition and initAttitude were reset above, so these start at the origin and
    // zero attitude too.
    netPrevPos = initPosition;
    netPrevAtt = initAttitude;
    netPrevFiringAaa = 0;
    netPrevFiringCannon = 0;
    netPrevRemoteTime = -1.0;
    netPrevLocalTime = -1.0;
}

// A record still held is released here rather than lost: callers normally CleanUp first.
void WzGround::Initialize(void)
{
    // The kept command lines in cmd are not touched, so RecallCommand can still send them to the
    // property after a reset.
    WzExistence::Initialize();
    delete rec;
    rec = nullptr;
    InitializeOwnMembers();
}

void WzGround::CleanUp(void)
{
    // Behaviours stay on the stack here; Initialize, ClearAutoDrive or the destructor deletes
    // them.
    delete rec;
    rec = nullptr;
    WzExistence::CleanUp();
}

KXRESULT WzGround::SetProperty(const WzGroundProperty &from)
{
    prop = from;
    prop.SetOwner(this);
    return KXOK;
}

KXRESULT WzGround::GetAttitudeFromRecord(KxAtt3 &, const double &) const
{
    return KXERR;
}

void WzGround::ApplyControlAndGetFeedback(WzFlightControl &ctl, WZUSERCONTROL userControl, KXBOOL)
{
    // A replayed object takes its state from the record, so user input must not reach the
    // property; ctl is left as it came.
    if (isPlayingRecord == KXTRUE || userControl != WZUSERCONTROL_FULL) {
        return;
    }
    prop.ApplyControl(ctl, 0xffffffff);
}

KXBOOL WzGround::GetDamage(KXBOOL &killed, int damage, WZDIEDOF)
{
    return prop.GetDamage(killed, damage);
}

void WzGround::Bounce(const KxVec3 &touchedPos)
{
    // An object with practically no top speed, such as a building, is not pushed by a touch.
    if (prop.GetMaxSpeed() <= KxTolerance) {
        return;
    }
    const KxVec3 &pos = prop.GetPosition();
    KxVec3 away(pos.x - touchedPos.x, 0.0, pos.z - touchedPos.z);
    const double len2 = away.x * away.x + away.z * away.z;
    // With both points on the same vertical line there is no direction to push in, and the
    // division below would be by almost zero. The squared length is compared with the squared
    // tolerance, so no root is needed yet.
    if (len2 <= KxTolerance * KxTolerance) {
        return;
    }
    // Dividing by the length makes the push a tenth of the radius, however far off the touch was.
    // With radius 5 and away (3, 0, 4), the length is 5 and the factor 0.1, giving (0.3, 0, 0.4),
    // which is 0.5 long. Height is unchanged because away.y is 0.
    away *= prop.GetOutsideRadius() / 10.0 / sqrt(len2);
    prop.SetPosition(pos + away);
    prop.SetVelocity(KxVec3());
}

// The model of the level of detail with its moving parts posed for this frame and its
// landing-aid lights coloured; the model is the object's drawing state, not part of what the
// object is, so a const object still poses it.
WzVisualDnm *WzGround::PosedModel(int levelOfDetail, const KxVec3 &viewPos, const double &currentTime) const
{
    const WzVisualDnm *model = nullptr;
    // Level 0 asks for vis only; level 1 and up prefer lod and fall back to vis when there is no
    // lod model.
    if (levelOfDetail >= 1 && lod.HasModel() == KXTRUE) {
        model = &lod;
    } else if (vis.HasModel() == KXTRUE) {
        model = &vis;
    }
    if (model == nullptr) {
        return nullptr;
    }
    WzVisualDnm &posed = const_cast<WzVisualDnm &>(*model);
    // Each model has its own posing state, slot 0 for vis and slot 1 for lod, so the index must
    // follow the model chosen and not the level asked for.
    posing[model == &lod ? 1 : 0].Pose(prop, posed, viewPos, currentTime);
    posed.SetUpSpecialRenderingRequirement();
    return &posed;
}

void WzGround::Draw(int levelOfDetail, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &viewPos, unsigned int drawFlag,
                    const double &currentTime) const
{
    WzVisualDnm *posed = PosedModel(levelOfDetail, viewPos, currentTime);
    if (posed != nullptr) {
        posed->Draw(viewMat, projMat, prop.GetPosition(), prop.GetAttitude(), drawFlag);
    }
}

void WzGround::ReadyLandingAidLights(const KxVec3 &viewPos, const double &currentTime) const
{
    if (prop.IsPapi() == KXTRUE || prop.IsVasi() == KXTRUE) {
        // Levels 0 and 1 together reach both models. Without a lod model the second call poses vis
        // again, and with no model at all both calls do nothing.
        PosedModel(0, viewPos, currentTime);
        PosedModel(1, viewPos, currentTime);
    }
}

void WzGround::DrawShadow(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxMatrix4x4 &projPlnMat) const
{
    // The shadow comes from vis at every level of detail, and no posing is done here, so vis is
    // used in the pose it already has.
    if (vis.HasModel() == KXTRUE) {
        vis.DrawShadow(viewMat, projMat, prop.GetPosition(), prop.GetAttitude(), projPlnMat);
    }
}

KXRESULT WzGround::Settle(const KxVec3 &pos)
{
    prop.SetPosition(pos);
    initPosition = pos;
    return KXOK;
}

KXRESULT WzGround::Settle(const KxAtt3 &att)
{
    prop.SetAttitude(att);
    initAttitude = att;
    return KXOK;
}

KXRESULT WzGround::SendCommand(const char *command)
{
    // The line is kept before the property judges it, so a command that returns an error is also
    // sent again by RecallCommand.
    cmd.AppendItem(KxString(command));
    return prop.SendCommand(command);
}

KXRESULT WzGround::RecallCommand(void)
{
    // Lines go straight to the property; calling this class's SendCommand would append to cmd
    // while the loop walks it.
    for (const KxString &line : cmd) {
        prop.SendCommand(line.Txt());
    }
    return KXOK;
}

void WzGround::PushAutoDrive(WzAutoDrive *drive)
{
    // A null on top would make GetActiveAutoDrive report no behaviour although others lie below
    // it.
    if (drive != nullptr) {
        autoDrive.AppendItem(drive);
    }
}

void WzGround::DeleteLastAutoDrive(void)
{
    if (autoDrive.GetN() > 0) {
        delete autoDrive[autoDrive.GetN() - 1];
        autoDrive.Delete(autoDrive.GetN() - 1);
    }
}

void WzGround::SetAutoDrive(WzAutoDrive *drive)
{
    // The held behaviours are deleted first, so drive must not be one this object already holds.
    DeleteEveryAutoDrive();
    PushAutoDrive(drive);
}

void WzGround::ClearAutoDrive(void)
{
    DeleteEveryAutoDrive();
}

KXBOOL WzGround::IsAutoDrivingTo(const WzExistence *obj) const
{
    const WzAutoDrive *active = GetActiveAutoDrive();
    if (obj == nullptr || active == nullptr || active->GetType() != WzAutoDrive::TYPE_DRIVETOOBJECT) {
        return KXFALSE;
    }
    return active->GetGoalObjKey() == (int)obj->SearchKey() ? KXTRUE : KXFALSE;
}

void WzGround::ProcessLoadingOnAircraftCarrier(int nCarrier, WzGround *const carrier[], WzSimulationLookup &sim)
{
    KxVec3 centre;
    // The last argument 1.0 transforms the shell centre as a point, so the object's position is
    // included and centre.y is a world height.
    prop.GetMatrix().Mul(centre, collisionShellCenter, 1.0);
    const KxVec3 &pos = prop.GetPosition();

    WzGround *chosen = nullptr;
    double chosenHeight = 0.0;
    for (int i = 0; i < nCarrier; ++i) {
        WzGround *ship = carrier[i];
        if (ship == nullptr || ship == this) {
            continue;
        }
        const WzAircraftCarrierProperty *deck = ship->prop.GetAircraftCarrierProperty();
        if (deck == nullptr || deck->IsOnDeck(pos) != KXTRUE) {
            continue;
        }
        KxVec3 normal;
        const double height = deck->GetDeckHeightAndNormal(normal, pos);
        // Decks at or above the shell centre are refused, so an object below a deck is not lifted
        // onto it; among the rest the highest wins. With centre.y 12 and decks at 5, 10 and 15,
        // the 15 is refused and 10 beats 5.
        if (height < centre.y && (chosen == nullptr || height > chosenHeight)) {
            chosen = ship;
            chosenHeight = height;
        }
    }

    if (chosen != nullptr && chosen != prop.OnThisCarrier()) {
        // The old carrier lets go before the new one loads, so the object is not on two carriers
        // at once.
        WzGround *current = prop.OnThisCarrier();
        if (current != nullptr && current->prop.GetAircraftCarrierProperty() != nullptr) {
            current->prop.GetAircraftCarrierProperty()->UnloadGround(this, sim);
        }
        // The carrier property needs no null check here, because the loop chooses only ships that
        // have one.
        chosen->prop.GetAircraftCarrierProperty()->LoadGround(this, sim);
    }
}

KXBOOL WzGround::PiggyBack(void) const
{
    const WzGround *ship = prop.OnThisCarrier();
    // Sharing a path is not enough: both the object and its ship must also follow it with an
    // offset.
    if (ship != nullptr && motionPath == ship->motionPath && motionPathUseOffset == KXTRUE && ship->motionPathUseOffset == KXTRUE) {
        return KXTRUE;
    }
    return KXFALSE;
}
