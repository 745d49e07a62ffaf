#include "app/wzrandom.h"
#include "app/wzsound.h"
#include "base/kxmatrix4x4.h"
#include "base/kxprintf.h"
#include "sim/wzflightcollision.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"

namespace {

// A fresh particle velocity: each component a new draw of 0 to 999 over the divisor, drawn
// for x, y and z in that order.
KxVec3 RandomParticleVelocity(double divisor)
{
    const double x = (double)(WzRand() % 1000) / divisor;
    const double y = (double)(WzRand() % 1000) / divisor;
    const double z = (double)(WzRand() % 1000) / divisor;
    return KxVec3(x, y, z);
}

// The one-time sound of a released weapon of the user's airplane.
WZSND_ONETIMETYPE ReleaseSound(WZWEAPONTYPE kind)
{
    switch (kind) {
    case WZWEAPON_AIM9:
    case WZWEAPON_AIM120:
    case WZWEAPON_AIM9X:
        return WZSND_MISSILELAUNCH;
    case WZWEAPON_B500:
    case WZWEAPON_B250:
    case WZWEAPON_B500HD:
        return WZSND_BOMBRELEASE;
    default:
        return WZSND_WEAPONRELEASE;
    }
}

}  // namespace

// The first touch-down on a named carrier, or the first take-off from a named airport
// area, becomes the airplane's home base; once it has one, nothing changes it here.
void WzSimulation::SimSetHomeBaseAfterMove(WzAirplane &air)
{
    if (air.GetHomeBaseName().Strlen() > 0) {
        return;
    }
    const WzAirplaneProperty &prop = air.Prop();
    if (prop.CheckHasJustTouchDown() == KXTRUE) {
        const WzGround *carrier = prop.OnThisCarrier();
        if (carrier != nullptr && carrier->GetName()[0] != 0) {
            KxString name;
            name.Set(carrier->GetName());
            air.SetHomeBaseName(WzSimInfo::BASE_CARRIER, name);
            KxPrintf("Home Base set to CARRIER %s\n", name.Txt());
        }
    } else if (prop.CheckHasJustAirborne() == KXTRUE) {
        const KxSceneryRectRegion *airport = fieldServices->FindAirportFromPosition(air.GetPosition());
        if (airport != nullptr && airport->GetTag()[0] != 0) {
            KxString name;
            name.Set(airport->GetTag());
            air.SetHomeBaseName(WzSimInfo::BASE_AIRPORT, name);
            KxPrintf("Home Base set to AIRPORT %s\n", name.Txt());
        }
    }
}

// Fire, smoke and debris of a spinning wreck, throttled by the clock: with particles a
// burst of 14 fire particles every 0.03 s and a piece of debris every 0.18 s, without them
// a small explosion every 0.15 s.
void WzSimulation::SimMakeWreckEffect(WzAirplane &air)
{
    const WzAirplaneProperty &prop = air.Prop();
    if (prop.GetFlightState() != WZDEADSPIN && prop.GetFlightState() != WZDEADFLATSPIN) {
        return;
    }
    if (cfgPtr->useParticle != KXTRUE) {
        if (currentTime > air.nextWreckEffectTime) {
            explosionHolder.Explode(currentTime, air.GetPosition(), 0.7, 7.0, 15.0, KXFALSE, nullptr, KXFALSE);
            air.nextWreckEffectTime = currentTime + 0.15;
        }
        return;
    }
    if (currentTime <= air.nextWreckEffectTime && currentTime <= air.nextDebrisTime) {
        return;
    }
    KxVec3 velocity;
    prop.GetVelocity(velocity);
    const KxVec3 point = air.GetPosition() + KxUnitVector(velocity) * (0.5 * prop.GetOutsideRadius());
    if (currentTime > air.nextWreckEffectTime) {
        static const struct {
            int count;
            double life, divisor;  // s; velocity = random 0 to 999 over the divisor, m/s
        } burst[3] = {{2, 3.0, 50.0}, {5, 2.0, 50.0}, {7, 1.5, 30.0}};
        for (const auto &b : burst) {
            for (int i = 0; i < b.count; ++i) {
                const KxVec3 v = RandomParticleVelocity(b.divisor);
                WzParticle *particle = particleStore.CreateParticle(point, v, 0.3, b.life, 0.0);
                if (particle != nullptr) {
                    particle->SetGravity(KxVec3(0.0, 0.0, 0.0));
                    particle->SetSize(3.0, 20.0, 5.0);
                    particle->SetColorTransition(WZPARTICLECOLORTRANSITION_FIRE);
                }
            }
        }
        air.nextWreckEffectTime = currentTime + 0.03;
    }
    if (currentTime > air.nextDebrisTime) {
        weaponHolder.ThrowRandomDebris(currentTime, point, air.GetAttitude(), 60.0);
        air.nextDebrisTime = currentTime + 0.18;
    }
}

// A loaded flight names the stations of the receivers by flight-file id; each id is tuned
// once a ground object of that id exists, and tried again in every later step until then.
void WzSimulation::SimResolvePendingNavStation(WzAirplane &air)
{
    WzAirplaneProperty &prop = air.Prop();
    for (int receiver = 0; receiver < 2; ++receiver) {
        if (prop.GetPendingVorKvnId(receiver) > 0) {
            const WzGround *station = FindGroundByKvnId(prop.GetPendingVorKvnId(receiver));
            if (station != nullptr) {
                prop.SetVorStation(receiver, station->SearchKey());
                prop.SetPendingVorKvnId(receiver, 0);
            }
        }
    }
    if (prop.GetPendingNdbKvnId() > 0) {
        const WzGround *station = FindGroundByKvnId(prop.GetPendingNdbKvnId());
        if (station != nullptr) {
            prop.SetNdbStation(station->SearchKey());
            prop.SetPendingNdbKvnId(0);
        }
    }
}

void WzSimulation::SimMoveAirplane(WzAirplane &air, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.RecordClimbRatio(dt);
    air.prevPosition = air.GetPosition();
    air.prevTimeStep = dt;
    if (air.isPlayingRecord == KXTRUE) {
        air.PlayRecord(currentTime + dt, dt);
        prop.ComputeCarrierLandingAfterReadingFlightRecord(dt, aircraftCarrierList, *lookup);
    } else if (air.IsAlive() == KXTRUE) {
        prop.Move(dt, aircraftCarrierList, flightEnvironment->GetWeather(), *lookup);
        if (cfgPtr->autoRudder == KXTRUE && air.netType == 0) {
            prop.SmartRudder(dt);
        }
        // A touch-down without the gear, too steeply banked or pitched crashes at once.
        WZDIEDOF cause;
        if (prop.CheckHasJustTouchDown() == KXTRUE && prop.CheckSafeTouchDown(cause) != KXTRUE) {
            collision->AirplaneCrash(air, cause, 1);
        }
        SimSetHomeBaseAfterMove(air);
    }
    SimMakeWreckEffect(air);
    SimResolvePendingNavStation(air);
    air.SetTransformationToCollisionShell(prop.GetMatrix());
}

// A ground object with the user-control-only flag stays still and silent unless the user
// controls it; its height still counts for the highest top, and its shell is placed.
void WzSimulation::SimMoveGround(WzGround &gnd, const double &dt)
{
    WzGroundProperty &prop = gnd.Prop();
    const KXBOOL mayAct = ((gnd.gndFlag & WzGround::GNDFLAG_USERCONTROLONLY) == 0 || prop.IsControlledByUser() == KXTRUE) ? KXTRUE : KXFALSE;
    gnd.prevPosition = gnd.GetPosition();
    gnd.prevTimeStep = dt;
    if (gnd.isPlayingRecord == KXTRUE) {
        const KXBOOL wasAlive = gnd.IsAlive();
        gnd.PlayRecord(currentTime + dt, dt);
        if (wasAlive == KXTRUE && gnd.IsAlive() != KXTRUE && cfgPtr->useParticle == KXTRUE) {
            const KxVec3 &pos = gnd.GetPosition();
            WzParticleGenerator *column = particleStore.CreateGenerator(0, pos, KxVec3(0.0, 1.0, 0.0), 10.0, pos.y);
            if (column != nullptr) {
                column->SetSize(3.0, 20.0, 3.0);
            }
        }
    } else if (gnd.IsAlive() == KXTRUE && mayAct == KXTRUE) {
        int pathIndex = (int)gnd.motionPathIndex;
        prop.Move(gnd.motionPathOffset, pathIndex, gnd.motionPathUseOffset, (int)gnd.motionPathPoint.GetN(), gnd.motionPathPoint.GetArray(),
                  gnd.motionPathIsLoop, dt);
        gnd.motionPathIndex = pathIndex;
    }

    const double top = gnd.GetPosition().y + gnd.GetApproximatedCollideRadius();
    groundObjectTopHeight = (top > groundObjectTopHeight ? top : groundObjectTopHeight);

    if (gnd.isPlayingRecord != KXTRUE && mayAct == KXTRUE) {
        prop.FireGun(currentTime, dt, *lookup, weaponHolder, &gnd);
        if (gnd.netType == 0) {
            prop.FireMissile(currentTime, *lookup, weaponHolder, &gnd);
        }
    }

    KxMatrix4x4 mat;
    mat.Translate(gnd.GetPosition());
    mat.Rotate(gnd.GetAttitude());
    gnd.SetTransformationToCollisionShell(mat);
}

// The weapons that the airplanes fire in this sub-step; a bomb held back by a closed bay
// opens the bay (and tells the user when it is the user's airplane).
void WzSimulation::SimFireAirplaneWeapon(WzAirplane &air, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.FireGunIfVirtualTriggerIsPressed(currentTime, dt, weaponHolder, &air);
    KXBOOL bayClosed = KXFALSE;
    WZWEAPONTYPE kind = WZWEAPON_NULL;
    const KXBOOL released = prop.ProcessVirtualButtonPress(bayClosed, kind, currentTime, weaponHolder, &air);
    const KXBOOL isUser = (localUser->GetAircraft() == &air) ? KXTRUE : KXFALSE;
    if (released == KXTRUE && isUser == KXTRUE) {
        WzSoundSetOneTime(ReleaseSound(kind));
    } else if (bayClosed == KXTRUE) {
        if (isUser == KXTRUE) {
            userInput.bombBayDoor = KXTRUE;  // the user's switch follows, so the next control hand-over keeps the door open
            messages->AddTimedMessage("Opening Bomb Bay Door");
        }
        prop.SetBombBayDoor(1.0);
    }
}

void WzSimulation::SimMove(double &dt)
{
    for (WzAirplane *air = FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = FindNextAirplane(air)) {
        SimMoveAirplane(*air, dt);
    }

    groundObjectTopHeight = -10000.0;
    for (WzGround *gnd = FindNextGround((const WzGround *)nullptr); gnd != nullptr; gnd = FindNextGround(gnd)) {
        SimMoveGround(*gnd, dt);
    }

    WzWeather &weather = flightEnvironment->GetWeather();
    weaponHolder.Move(dt, currentTime, weather);
    const WzGround *driven = localUser->GetGround();
    const WzExistence *gunTarget = (driven != nullptr ? driven->Prop().GetAirTarget() : nullptr);
    if (gunTarget != nullptr) {
        weaponHolder.CalculateBulletCalibrator(gunTarget);
    } else {
        weaponHolder.ClearBulletCalibrator();
    }
    explosionHolder.Move(dt);
    particleStore.Move(dt, weather.GetWind());
    weather.WeatherTransition(dt);

    for (WzAirplane *air = FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = FindNextAirplane(air)) {
        if (air->isPlayingRecord != KXTRUE && air->IsAlive() == KXTRUE) {
            SimFireAirplaneWeapon(*air, dt);
        }
    }

    messages->SimCountDownTimedMessage(dt);
}
