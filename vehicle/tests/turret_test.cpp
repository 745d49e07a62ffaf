/*
 * Drives the turret code of a test vehicle against a fake simulation and checks the target choice,
 * the aim, the shots launched, the network payload, the model pose and the parsing of definition
 * lines. Most gunner tests share one fixture: enemies are put into the fake lookup and into an air
 * or ground list, one gunner step runs over those lists, and the state of turret 0 is read back.
 * Firing tests call the state's own FireWeapon and count what appears in the weapon holder.
 * Payload, visual and line tests build their own vehicles or models, so nothing carries over
 * between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/tests/fakelookup.h"
#include "app/wzrandom.h"
#include "base/kxtextinputstream.h"
#include "base/tests/kxhexbytes.h"
#include "base/tests/kxrecordingoutput.h"
#include "render/wzvisual.h"
#include "base/kxtolerance.h"
#include "vehicle/tests/testvehicle.h"
#include "weapon/wzweapon.h"
#include "weapon/wzweaponholder.h"
#include "vehicle/tests/testunits.h"

namespace {

// The gunner step is told ownSide. An object of that side is passed over, while one marked
// enemySide can become a target.
const WZIFF ownSide = 0, enemySide = 1;

// One vehicle with one gunner turret that may engage both air and ground targets. Tests narrow or
// widen this setup through vehicle.Turret(0) before they run a step.
class Turrets : public ::testing::Test {
protected:
    Turrets() : holder(&sim)
    {
        // A gunner with permission to fire aims with a random error, so the seed is fixed to make
        // each run draw the same numbers.
        WzSeedRandom(7);
        // The vehicle stands away from the origin, so code that confused positions relative to the
        // vehicle with world positions would give wrong aims here.
        vehicle.Place(KxVec3(100.0, 0.0, 200.0), KxAtt3(0.0, 0.0, 0.0));
        vehicle.SetNumTurret(1);
        WzRotatingTurretProperty &turret = vehicle.Turret(0);
        turret.controlledBy = WzRotatingTurretProperty::CONTROLLED_BY_GUNNER;
        turret.flags = WzRotatingTurretProperty::FLAG_ANTI_AIR | WzRotatingTurretProperty::FLAG_ANTI_GROUND;
        // The turret covers the front half circle. A target straight behind, at 180 degrees, lies
        // outside it, and one at 37 degrees to either side lies inside.
        turret.headingMin = -90.0 * deg;
        turret.headingMax = 90.0 * deg;
    }

    // An enemy at a place relative to the vehicle.
    WzExistence *Enemy(bool airplane, unsigned int key, const KxVec3 &offset)
    {
        // The offset is added along the world axes. It equals an offset in the vehicle's own axes
        // because the fixture places the vehicle with zero attitude.
        WzExistence *object = airplane ? sim.AddAirplane(key, vehicle.GetPosition() + offset) : sim.AddGround(key, vehicle.GetPosition() + offset);
        // The object goes both into the simulation, where its key can be looked up, and into the
        // list handed to the gunner step. A test that replaces the simulation has to clear the
        // lists too, since they hold plain pointers.
        sim.Of(object).iff = enemySide;
        (airplane ? air : gnd).push_back(object);
        return object;
    }

    // Runs one step of 0.025 seconds over everything added so far. With no enemy of a kind the
    // count is zero, and the list pointer, which may then be null, has nothing behind it.
    void Gunner(void) { vehicle.MoveTurretGunner(0.025, sim, ownSide, (long)air.size(), air.data(), (long)gnd.size(), gnd.data()); }

    int ActiveCount(void) const
    {
        int n = 0;
        // Null starts the walk and a null result ends it; each weapon found is the starting point
        // for the next search.
        for (const WzWeapon *w = holder.FindNextActiveWeapon(nullptr); w != nullptr; w = holder.FindNextActiveWeapon(w)) {
            ++n;
        }
        return n;
    }

    const WzRotatingTurretState &State(void) { return vehicle.GetTurretState(0); }
    bool Firing(void) { return (State().flags & WzRotatingTurretState::FLAG_FIRING) != 0; }

    // Declared before the holder, so it is constructed before it and destroyed after it; the
    // holder is given its address.
    FakeLookup sim;
    WzWeaponHolder holder;
    TestVehicle vehicle;
    // Pointers to objects of sim, in the order they were added. They are not owned here.
    std::vector<const WzExistence *> air, gnd;
};

TEST_F(Turrets, AnAirplaneOutsideTheHeadingLimitsIsNeverChosenHoweverClose)
{
    // About 30 m away but at 180 degrees, against a limit of 90. Choosing by distance alone would
    // take it, and the later target at 1500 m shows that the blocked one does not hold the turret
    // either.
    Enemy(true, 11, KxVec3(0.0, 5.0, -30.0));  // close, behind the turret
    Gunner();
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, State().airTargetKey);
    // With nothing to shoot at, the aim rests at the neutral heading, which is zero here.
    EXPECT_EQ(0.0, State().aimHeading);
    EXPECT_FALSE(Firing());

    Enemy(true, 12, KxVec3(0.0, 100.0, 1500.0));  // far, ahead
    Gunner();
    EXPECT_EQ(12u, State().airTargetKey);
    // The two degrees leave room for the gunner's random error around the true direction;
    // KxTolerance covers rounding.
    EXPECT_NEAR(0.0, State().aimHeading, 2.0 * deg + KxTolerance);
    EXPECT_NEAR(atan2(100.0, 1500.0), State().aimPitch, 2.0 * deg + KxTolerance);
    EXPECT_TRUE(Firing());
}

TEST_F(Turrets, FriendsInactiveAirplanesAndDeadGroundObjectsAreLeftAlone)
{
    // Each of these three stands ahead and in range, and fails on a single point: its side, its
    // active flag or its alive flag. A missing check would therefore show up as a chosen key.
    sim.Of(Enemy(true, 11, KxVec3(0.0, 50.0, 500.0))).iff = ownSide;
    sim.Of(Enemy(true, 12, KxVec3(0.0, 50.0, 600.0))).active = KXFALSE;
    sim.Of(Enemy(false, 13, KxVec3(0.0, 50.0, 700.0))).alive = KXFALSE;
    Gunner();
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, State().airTargetKey);
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, State().gndTargetKey);

    // A live enemy farther away than all three is still taken, which shows that the others were
    // skipped and did not end the search.
    Enemy(false, 14, KxVec3(0.0, 50.0, 800.0));
    Gunner();
    EXPECT_EQ(14u, State().gndTargetKey);
}

// The two kinds compete for one turret, and the key of the kind that loses is reset to the null
// key, so at most one target is held in each step.
TEST_F(Turrets, AnAirAndAGroundTargetAtEqualDistanceTheGroundOneIsEngaged)
{
    // Both offsets have the length sqrt(300² + 40² + 400²), about 501.6 m, and they are mirrored
    // in x, so the heading limits treat them alike.
    Enemy(true, 21, KxVec3(300.0, 40.0, 400.0));
    Enemy(false, 22, KxVec3(-300.0, 40.0, 400.0));
    Gunner();
    EXPECT_EQ(22u, State().gndTargetKey);
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, State().airTargetKey);

    // A metre closer, the airplane wins.
    sim.Of(const_cast<WzExistence *>(air[0])).position = vehicle.GetPosition() + KxVec3(300.0, 40.0, 399.0);
    // The airplane is now at about 500.8 m. The new step also has to drop the ground key chosen a
    // moment ago; a turret that stuck to its target would fail here.
    Gunner();
    EXPECT_EQ(21u, State().airTargetKey);
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, State().gndTargetKey);
}

// The aim leads the target by its velocity over the shot's flight time.
TEST_F(Turrets, TheGunnerLeadsAMovingAirplane)
{
    // The target starts level with the vehicle and straight ahead, so without lead the pitch would
    // be zero and the whole expected angle comes from the velocity.
    WzExistence *bandit = Enemy(true, 31, KxVec3(0.0, 0.0, 1700.0));
    // Lowers the bottom limit so that the target's actual direction, at zero elevation, is well
    // inside the pitch range and not on its edge.
    vehicle.Turret(0).pitchMin = -30.0 * deg;
    sim.Of(bandit).velocity = KxVec3(0.0, 170.0, 0.0);  // one second of flight: 170 m up
    vehicle.SetGunnerFirePermission(KXFALSE);           // no random error without permission
    Gunner();
    // The aim point is 170 m up at 1700 m, giving atan2(170, 1700), about 0.0997 rad. The tight
    // tolerance is possible because no random error is added.
    EXPECT_NEAR(atan2(170.0, 1700.0), State().aimPitch, 1e-9);
    EXPECT_NEAR(0.0, State().aimHeading, 1e-9);
    // Aiming goes on without permission, but the firing flag stays off.
    EXPECT_FALSE(Firing());
}

// The radar cross section scales the distance at which the gunner opens fire. It does not affect
// the choice of target or the aim, so the key and a raised pitch are expected in every row.
TEST_F(Turrets, AStealthyAirplaneIsEngagedOnlyWithinItsShareOfTheRange)
{
    const struct {
        double distance, radarCrossSection;
        bool fires;
    } cases[] = {
        {2000.0, 1.0, true},
        {2000.0, 0.5, false},  // chosen and aimed at, but beyond half the 3000 m range
        {1400.0, 0.5, true},
    };
    for (const auto &c : cases) {
        // The new simulation is assigned in place, so the address given to the holder stays valid.
        // The old objects are gone, which is why the list is emptied before the next enemy is
        // added.
        sim = FakeLookup();
        air.clear();
        WzExistence *bandit = Enemy(true, 41, KxVec3(0.0, 100.0, c.distance));
        sim.Of(bandit).radarCrossSection = c.radarCrossSection;
        // The turret state is not reset between rows. The second row expects no fire right after
        // the first one fired, so the step has to clear the flag as well as set it.
        Gunner();
        EXPECT_EQ(41u, State().airTargetKey) << c.distance << " " << c.radarCrossSection;
        EXPECT_GT(State().aimPitch, 0.0) << c.distance << " " << c.radarCrossSection;
        EXPECT_EQ(c.fires, Firing()) << c.distance << " " << c.radarCrossSection;
    }
}

// A long step may hold several shots: the loop inside FireWeapon is bounded by the time available
// and by the rounds left. Here the rounds run out first, since one second would allow more than
// three shots at 0.1 seconds.
TEST_F(Turrets, ThreeShotsAtATenthOfASecondInAOneSecondStepFireThreeAndStop)
{
    vehicle.Turret(0).shootingInterval = 0.1;
    WzRotatingTurretState &state = vehicle.GetTurretState(0);
    state.numBullet = 3;
    state.flags = WzRotatingTurretState::FLAG_FIRING;
    state.FireWeapon(vehicle.GetTurretProperty(0), 5.0, 1.0, vehicle.GetMatrix(), holder, nullptr);
    EXPECT_EQ(3, ActiveCount());
    EXPECT_EQ(0, state.numBullet);
    // The timer loses the step and gains one interval for each shot: 0 - 1.0 + 3 * 0.1 = -0.7.
    EXPECT_NEAR(-0.7, state.fireTimer, 1e-9);

    // With no rounds left nothing is launched and the timer goes back to zero, so the time that
    // has passed does not pile up into a burst for later.
    state.FireWeapon(vehicle.GetTurretProperty(0), 6.0, 1.0, vehicle.GetMatrix(), holder, nullptr);
    EXPECT_EQ(3, ActiveCount());
    EXPECT_EQ(0.0, state.fireTimer);
}

// The step of 0.01 seconds is much shorter than the shooting interval, so each kind gets exactly
// one shot, and the full load of 1000 drops to 999.
TEST_F(Turrets, EachWeaponKindLaunchesItsOwnShotFromTheMuzzle)
{
    const struct {
        WZWEAPONTYPE kind;
        int launched;  // kind in the pool, -1 for nothing
    } cases[] = {
        {WZWEAPON_GUN, WZWEAPON_GUN}, {WZWEAPON_B500, WZWEAPON_B500}, {WZWEAPON_B250, WZWEAPON_B250},
        {WZWEAPON_FLR, WZWEAPON_FLR}, {WZWEAPON_AIM9, WZWEAPON_AIM9}, {WZWEAPON_AIM120, WZWEAPON_AIM120},
        {WZWEAPON_SMK, -1},
    };
    // Stands ahead of the turret and is referred to by key 51 below. The state stores keys, not
    // pointers, so firing a guided missile has to look the object up again.
    WzExistence *bandit = Enemy(true, 51, KxVec3(0.0, 500.0, 3000.0));
    vehicle.Turret(0).position = KxVec3(0.0, 3.0, 0.0);
    for (const auto &c : cases) {
        // Empties the pool, because the search from null would otherwise return a shot of an
        // earlier row.
        holder.Clear();
        vehicle.Turret(0).weaponType = c.kind;
        WzRotatingTurretState &state = vehicle.GetTurretState(0);
        // Restores full rounds and a zero timer after the last row; the target, angles and firing
        // flag must be set after this call.
        state.Initialize();
        state.airTargetKey = 51;
        state.heading = 0.0;
        state.pitch = 0.0;
        state.flags = WzRotatingTurretState::FLAG_FIRING;
        state.FireWeapon(vehicle.GetTurretProperty(0), 1.0, 0.01, vehicle.GetMatrix(), holder, nullptr);
        EXPECT_EQ(999, state.numBullet) << c.kind << ": the shot counts";
        const WzWeapon *shot = holder.FindNextActiveWeapon(nullptr);
        // WZWEAPON_SMK uses up a round, as checked above, but puts nothing into the pool.
        if (c.launched < 0) {
            EXPECT_EQ(nullptr, shot) << c.kind;
            continue;
        }
        ASSERT_NE(nullptr, shot) << c.kind;
        EXPECT_EQ(c.launched, shot->type) << c.kind;
        // Mount 3 m up, one metre ahead along the level barrel.
        const KxVec3 expected = vehicle.GetPosition() + KxVec3(0.0, 3.0, 1.0);
        EXPECT_NEAR(0.0, (shot->pos - expected).GetLength(), 1e-9) << c.kind;
        if (c.kind == WZWEAPON_AIM9) {
            EXPECT_EQ(bandit, shot->target);
        }
    }
}

// A payload is a 12 byte header followed by 8 bytes for each turret: 4 for the flags, 2 for the
// heading and 2 for the pitch. Turrets past the twenty-ninth are left out without an error.
TEST_F(Turrets, TheTurretPayloadCarriesTwentyNineTurretsAndAShortOneChangesNothing)
{
    TestVehicle sender;
    sender.SetNumTurret(40);
    for (int k = 0; k < 40; ++k) {
        WzRotatingTurretState &state = sender.GetTurretState(k);
        state.flags = (unsigned int)k;
        // Every turret gets its own angles and flags, so a record applied to the wrong turret is
        // noticed.
        state.heading = -1.0 + k * 0.05;
        state.pitch = 0.5 - k * 0.01;
    }
    unsigned char buf[256];
    const int length = sender.EncodeTurretState(buf, 1234, 40);
    // 12 + 29 * 8 = 244 bytes, although the sender has 40 turrets.
    ASSERT_EQ(12 + 29 * 8, length);
    EXPECT_EQ(40, buf[0]);
    EXPECT_EQ(1234 & 0xff, buf[4]);

    // Has fewer turrets than the payload has records; the records beyond its own five are ignored
    // and the result is still KXOK.
    TestVehicle receiver;
    receiver.SetNumTurret(5);
    EXPECT_EQ(KXOK, receiver.DecodeTurretState(buf, (unsigned int)length));
    for (int k = 0; k < 5; ++k) {
        const WzRotatingTurretState &state = receiver.GetTurretState(k);
        EXPECT_EQ((unsigned int)k, state.flags);
        // An angle is sent in steps of pi / 32768, so it may come back up to one step off.
        EXPECT_NEAR(-1.0 + k * 0.05, state.heading, M_PI / 32768.0);
        EXPECT_NEAR(0.5 - k * 0.01, state.pitch, M_PI / 32768.0);
        // Decoding sets the aim along with the angle; with an old aim left in place the turret
        // would start to turn away from the received pose.
        EXPECT_EQ(state.heading, state.aimHeading);
        EXPECT_EQ(state.pitch, state.aimPitch);
    }

    // A payload cut inside a record, or shorter than its header, is refused whole; one of
    // another version or without records is ignored.
    TestVehicle untouched;
    untouched.SetNumTurret(2);
    buf[12 + 8] = 7;  // the second record's flags, so that a partly applied payload shows
    // With 12 bytes of header, 13 ends inside the first record and 27 one byte short of the
    // second. 12 is a header alone, and 20 holds one whole record but carries version 1.
    const struct {
        unsigned int length;
        int version;
        KXRESULT result;
    } ignored[] = {{13, 0, KXERR}, {27, 0, KXERR}, {11, 0, KXERR}, {0, 0, KXERR}, {12, 0, KXOK}, {20, 1, KXOK}};
    for (const auto &r : ignored) {
        buf[8] = (unsigned char)r.version;
        KxRecordingOutput out;
        EXPECT_EQ(r.result, untouched.DecodeTurretState(buf, r.length)) << r.length;
        // The message has to appear exactly when the result is KXERR; ignored payloads stay
        // silent.
        EXPECT_EQ(r.result == KXERR, out.Take().find("Turret state refused") != std::string::npos) << r.length;
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(0u, untouched.GetTurretState(k).flags) << r.length;
            // The first record has flags 0 but heading -1.0, so for that turret it is the heading
            // that would reveal a partly applied payload.
            EXPECT_EQ(0.0, untouched.GetTurretState(k).heading) << r.length;
        }
    }
    buf[8] = 0;
    EXPECT_EQ(KXERR, untouched.DecodeTurretState(nullptr, 20));
    // The same bytes with version 0 and the full 12 + 2 * 8 = 28 are accepted, so the refusals
    // above came from length and version alone.
    EXPECT_EQ(KXOK, untouched.DecodeTurretState(buf, 28));
    EXPECT_EQ(7u, untouched.GetTurretState(1).flags);
}

// Every byte of the turret payload as the encoder wrote it when these payloads were taken:
// angles within, at and beyond a half turn and not a number, the 29 turrets that fit of
// 40, and the two commands; a new writing of the encoder keeps the wire byte for byte.
TEST(TurretPayload, WholePayloadsByteForByte)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *what;
        int numTurret, command;
        const char *bytes;
    } cases[] = {
        {"three turrets, airplane command", 3, 40,
         "28 00 00 00 fe ff ff ff 00 00 00 00 01 00 00 80 2f 0a ff bf 02 00 00 00 00 80 00 00 03 00 00 80 00 80 00 00"},
        {"three turrets, ground command", 3, 23, "17 00 00 00 fe ff ff ff 00 00 00 00 01 00 00 80 2f 0a ff bf 02 00 00 00 00 80 00 00 03 00 00 80 00 80 00 00"},
        {"forty turrets, of which 29 go", 40, 40,
         "28 00 00 00 fe ff ff ff 00 00 00 00 01 00 00 80 2f 0a ff bf 02 00 00 00 00 80 00 00 03 00 00 80 00 80 00 00 04 00 00 00 ff bf 2f 0a 05 00 00 80 00 "
         "00 00 80 06 00 00 00 00 00 00 80 07 00 00 80 2f 0a ff bf 08 00 00 00 00 80 00 00 09 00 00 80 00 80 00 00 0a 00 00 00 ff bf 2f 0a 0b 00 00 80 00 00 "
         "00 80 0c 00 00 00 00 00 00 80 0d 00 00 80 2f 0a ff bf 0e 00 00 00 00 80 00 00 0f 00 00 80 00 80 00 00 10 00 00 00 ff bf 2f 0a 11 00 00 80 00 00 00 "
         "80 12 00 00 00 00 00 00 80 13 00 00 80 2f 0a ff bf 14 00 00 00 00 80 00 00 15 00 00 80 00 80 00 00 16 00 00 00 ff bf 2f 0a 17 00 00 80 00 00 00 80 "
         "18 00 00 00 00 00 00 80 19 00 00 80 2f 0a ff bf 1a 00 00 00 00 80 00 00 1b 00 00 80 00 80 00 00 1c 00 00 00 ff bf 2f 0a 1d 00 00 80 00 00 00 80"},
    };
    for (const auto &c : cases) {
        TestVehicle sender;
        sender.SetNumTurret(c.numTurret);
        // Half a turn is 32768 steps and the low 16 bits are kept, lowest byte first. So 0.25
        // gives 2607.6, cut to 2607 or 0x0a2f, written "2f 0a"; both pi and -pi give "00 80";
        // -1e300 and not a number give "00 00".
        const double angles[] = {0.25, -M_PI, M_PI, 7.5 * M_PI, -1e300, nan};
        for (int k = 0; k < c.numTurret; ++k) {
            WzRotatingTurretState &state = sender.GetTurretState(k);
            // Unsigned arithmetic wraps: turret 0 gets 0x80000001, turret 1 gets 2 and turret 2
            // gets 0x80000003, so both ends of the four flag bytes are exercised.
            state.flags = 0x80000001u * (unsigned int)(k + 1);
            state.heading = angles[k % 6];
            // Shifted by three places, so heading and pitch differ within each record and swapping
            // them would change the bytes.
            state.pitch = angles[(k + 3) % 6];
        }
        unsigned char buf[256];
        const int length = sender.EncodeTurretState(buf, -2, c.command);
        EXPECT_EQ(c.bytes, KxTestHex(buf, (size_t)length)) << c.what;
    }
}

// Changes are measured against the last saved copy. Angles count once they differ by more than the
// tolerance, the flags on any difference.
TEST_F(Turrets, ChangeDetectionFollowsWhatWasLastSent)
{
    EXPECT_EQ(KXTRUE, vehicle.TurretStateChanged()) << "nothing saved yet";
    vehicle.SaveTurretState();
    EXPECT_EQ(KXFALSE, vehicle.TurretStateChanged());
    // Half the tolerance is too little to send again; the pitch below moves by twice the tolerance
    // and is enough.
    vehicle.GetTurretState(0).heading = KxTolerance / 2.0;
    EXPECT_EQ(KXFALSE, vehicle.TurretStateChanged());
    vehicle.GetTurretState(0).pitch = 2.0 * KxTolerance;
    EXPECT_EQ(KXTRUE, vehicle.TurretStateChanged());
    vehicle.SaveTurretState();
    vehicle.GetTurretState(0).flags = WzRotatingTurretState::FLAG_FIRING;
    EXPECT_EQ(KXTRUE, vehicle.TurretStateChanged());
}

// The pilot's angle is an offset from the neutral heading, and the sum is clamped to the limits.
// Rounds and firing are reported for pilot turrets, while the longest range is taken over all
// turrets.
TEST_F(Turrets, PilotAimStaysWithinTheLimitsAndOnlyPilotTurretsCount)
{
    vehicle.SetNumTurret(2);
    WzRotatingTurretProperty &pilot = vehicle.Turret(0);
    pilot.controlledBy = WzRotatingTurretProperty::CONTROLLED_BY_PILOT;
    pilot.headingNeutral = 10.0 * deg;
    pilot.headingMin = -45.0 * deg;
    pilot.headingMax = 45.0 * deg;
    pilot.maxNumBullet = 200;
    vehicle.GetTurretState(0).numBullet = 150;
    vehicle.Turret(1).range = 5000.0;  // no TURRETCT: neither pilot nor gunner

    const struct {
        // Degrees, with neutral at 10: 20 + 10 = 30 is within the limits, 60 + 10 = 70 is cut to
        // 45, and -80 + 10 = -70 is cut to -45.
        double offset, aim;
    } cases[] = {{20.0, 30.0}, {60.0, 45.0}, {-80.0, -45.0}};
    for (const auto &c : cases) {
        vehicle.SetPilotControlledTurretHeading(c.offset * deg);
        EXPECT_NEAR(c.aim * deg, vehicle.GetTurretState(0).aimHeading, 1e-12) << c.offset;
        EXPECT_EQ(0.0, vehicle.GetTurretState(1).aimHeading);
    }
    vehicle.SetPilotControlledTurretPitch(90.0 * deg);
    // The pitch is clamped as well; 90 degrees ends at this turret's upper limit of 30.
    EXPECT_NEAR(30.0 * deg, vehicle.GetTurretState(0).aimPitch, 1e-12);

    EXPECT_EQ(150, vehicle.GetNumPilotControlledTurretBullet());
    EXPECT_EQ(200, vehicle.GetMaxNumPilotControlledTurretBullet());
    EXPECT_EQ(5000.0, vehicle.GetMaxRotatinTurretRange());
    EXPECT_EQ(KXFALSE, vehicle.IsFiringPilotControlledTurret());
    vehicle.GetTurretState(0).flags = WzRotatingTurretState::FLAG_FIRING;
    EXPECT_EQ(KXTRUE, vehicle.IsFiringPilotControlledTurret());
    // Firing needs both the flag and at least one round, so an empty turret reports no fire with
    // its flag still set.
    vehicle.GetTurretState(0).numBullet = 0;
    EXPECT_EQ(KXFALSE, vehicle.IsFiringPilotControlledTurret());

    // A gunner step leaves turrets of no controller alone.
    Enemy(true, 61, KxVec3(0.0, 100.0, 500.0));
    // Allowed to shoot at airplanes, with one 500 m ahead, so the lack of a controller is what
    // keeps it from choosing.
    vehicle.Turret(1).flags = WzRotatingTurretProperty::FLAG_ANTI_AIR;
    Gunner();
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, vehicle.GetTurretState(1).airTargetKey);
}

// Each query has a plain answer for zero turrets, so callers need not check the count first. The
// encoder returns length 0, not a bare header.
TEST(VehicleProperty, AVehicleWithoutTurrets)
{
    TestVehicle vehicle;
    EXPECT_EQ(0.0, vehicle.GetMaxRotatinTurretRange());
    EXPECT_EQ(0, vehicle.GetNumPilotControlledTurretBullet());
    EXPECT_EQ(0, vehicle.GetMaxNumPilotControlledTurretBullet());
    EXPECT_EQ(KXFALSE, vehicle.IsFiringPilotControlledTurret());
    EXPECT_EQ(KXFALSE, vehicle.TurretStateChanged());
    unsigned char buf[16];
    EXPECT_EQ(0, vehicle.EncodeTurretState(buf, 1, 40));
    EXPECT_EQ(nullptr, vehicle.GetAdditionalView(-1));
    EXPECT_EQ(nullptr, vehicle.GetAdditionalView(0));
}

TEST(VehicleProperty, MatricesAndStateDefaults)
{
    TestVehicle vehicle;
    EXPECT_EQ(10, vehicle.GetDamageTolerance());
    EXPECT_EQ(10.0, vehicle.GetOutsideRadius());
    EXPECT_EQ(5.0, vehicle.GetCockpitPosition().z);
    vehicle.SetDamageTolerance(40);
    vehicle.SetGunnerFirePermission(KXFALSE);
    vehicle.Place(KxVec3(120.0, 30.0, -400.0), KxAtt3(0.7, 0.2, -0.4));
    KxVec3 local;
    // The last argument is 1.0 for a point, which is moved and turned, and 0.0 for a direction,
    // which is only turned. The vehicle's own position must come out as the local origin.
    vehicle.GetInverseMatrix().Mul(local, vehicle.GetPosition(), 1.0);
    EXPECT_NEAR(0.0, local.GetLength(), 1e-9);
    KxVec3 nose;
    vehicle.GetMatrix().Mul(nose, KxVec3(0.0, 0.0, 1.0), 0.0);
    EXPECT_NEAR(0.0, (nose - vehicle.GetAttitude().GetForwardVector()).GetLength(), 1e-9);

    // Must undo the damage tolerance, fire permission and position changed above.
    vehicle.InitializeState();
    EXPECT_EQ(10, vehicle.GetDamageTolerance());
    EXPECT_EQ(KXTRUE, vehicle.GetGunnerFirePermission());
    EXPECT_EQ(0.0, vehicle.GetPosition().GetLength());
}

}  // namespace

namespace {

// Two line nodes: a turret and its barrel.
KXRESULT LoadTurretModel(WzVisualDnm &model)
{
    // The node names are written "Turret" and "barrel", while the test asks for "turret" and
    // "BARREL", so the lookup has to ignore case. The null at the end closes the list of lines.
    const char *lines[] = {"DYNAMODEL",         "DNMVER 1", "LIN Turret", "CLA 0", "VTX 0 0 0 0 0 1", "POS 0 0 0 0 0 0",
                           "STA 0 0 0 0 0 0 1", "END",      "LIN barrel", "CLA 0", "VTX 0 0 0 0 0 1", "POS 0 0 0 0 0 0",
                           "STA 0 0 0 0 0 0 1", "END",      nullptr};
    KxTextMemoryInputStream in(lines);
    return model.Load(in, nullptr);
}

// The turret node takes heading and pitch, the barrel node pitch alone. A state remembers node
// numbers for three models; a fourth is left unposed, without an error.
TEST(TurretVisual, PosesTheNamedNodesOfUpToThreeModels)
{
    WzRotatingTurretProperty prop;
    prop.dnmTurretName.name.Set("turret");
    prop.dnmPitchName.name.Set("BARREL");
    // No node has this name, and the other nodes must still be posed.
    prop.dnmHeadingName.name.Set("absent");
    WzRotatingTurretState state;
    state.heading = 0.5;
    state.pitch = 0.2;

    WzVisualDnm models[4];
    for (WzVisualDnm &model : models) {
        ASSERT_EQ(KXOK, LoadTurretModel(model));
    }
    // All four models come from the same text, so the numbers found in the first hold for the
    // rest.
    const int turret = models[0].GetDnmNodeNumberFromName("turret"), barrel = models[0].GetDnmNodeNumberFromName("barrel");
    for (int i = 0; i < 4; ++i) {
        state.SetupVisual(models[i], prop);
        state.SetupVisual(models[i], prop);  // the second time from the cache
        const KxAtt3 &t = models[i].GetNodeState(turret)->att;
        const KxAtt3 &b = models[i].GetNodeState(barrel)->att;
        const bool posed = (i < 3);
        EXPECT_EQ(posed ? 0.5 : 0.0, t.h()) << "model " << i;
        EXPECT_EQ(posed ? 0.2 : 0.0, t.p()) << "model " << i;
        EXPECT_EQ(0.0, b.h()) << "model " << i;
        EXPECT_EQ(posed ? 0.2 : 0.0, b.p()) << "model " << i;
    }
}

}  // namespace

namespace {

// The words of a definition line.
KXRESULT Line(TestVehicle &vehicle, const std::vector<std::string> &words, KXBOOL groundFile = KXFALSE)
{
    std::vector<KxString> av(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        av[i].Set(words[i].c_str());
    }
    // The words go in as an array with a count, the keyword first, as if split from a line of a
    // definition file.
    return vehicle.ReadTurretLine((int)av.size(), av.data(), groundFile);
}

TEST(TurretLines, EachLineSetsItsTurret)
{
    KxRecordingOutput quiet;
    TestVehicle vehicle;
    // The count has to come first, since it creates the turrets that the later lines address by
    // index.
    ASSERT_EQ(KXOK, Line(vehicle, {"NMTURRET", "2"}));
    ASSERT_EQ(2, vehicle.GetNumTurret());
    // All lines address turret 1, so turret 0 can show whether a line spilled over to its
    // neighbour.
    const std::vector<std::vector<std::string>> lines = {
        {"TURRETPO", "1", "1.00m", "2.00m", "-3.00m", "90deg", "0.00rad", "0.00rad"},
        {"TURRETPT", "1", "-5deg", "60deg", "10deg"},
        {"TURRETHD", "1", "-1.00rad", "1.00rad", "0.50rad"},
        {"TURRETAM", "1", "250"},
        {"TURRETIV", "1", "0.20sec"},
        {"TURRETNM", "1", "TOWER"},
        {"TURRETAR", "1"},
        {"TURRETCT", "1", "Gunner"},
        {"TURRETRG", "1", "2km"},
    };
    for (const auto &words : lines) {
        EXPECT_EQ(KXOK, Line(vehicle, words)) << words[0];
    }
    const WzRotatingTurretProperty &t = vehicle.GetTurretProperty(1);
    EXPECT_EQ(-3.0, t.position.z);
    EXPECT_NEAR(M_PI / 2.0, t.attitude.h(), 1e-12);
    EXPECT_NEAR(60.0 * deg, t.pitchMax, 1e-12);
    EXPECT_EQ(0.5, t.headingNeutral);
    EXPECT_EQ(250, t.maxNumBullet);
    // The ammunition line sets the maximum and also loads the turret, so the state starts full.
    EXPECT_EQ(250, vehicle.GetTurretState(1).numBullet);
    EXPECT_EQ(0.2, t.shootingInterval);
    EXPECT_STREQ("TOWER", t.dnmTurretName.name.Txt());
    EXPECT_EQ((unsigned int)WzRotatingTurretProperty::FLAG_ANTI_AIR, t.flags);
    EXPECT_EQ(WzRotatingTurretProperty::CONTROLLED_BY_GUNNER, t.controlledBy);
    EXPECT_EQ(2000.0, t.range);
    EXPECT_EQ(WzRotatingTurretProperty::CONTROLLED_BY_NONE, vehicle.GetTurretProperty(0).controlledBy) << "no TURRETCT line";

    ASSERT_EQ(KXOK, Line(vehicle, {"NMTURRET", "0"}));
    EXPECT_EQ(0, vehicle.GetNumTurret());
}

// A rejected line must leave the turret as it was. Each row gets a fresh vehicle, so the defaults
// checked below cannot be hidden by an earlier row.
TEST(TurretLines, BadLinesAreRejected)
{
    KxRecordingOutput quiet;
    const struct {
        std::vector<std::string> words;
        KXBOOL groundFile;
    } cases[] = {
        {{"NMTURRET", "-1"}, KXFALSE},
        {{"NMTURRET", "65"}, KXFALSE},
        {{"NMTURRET"}, KXFALSE},
        {{"TURRETAM", "2", "10"}, KXFALSE},  // index outside the count
        {{"TURRETAM", "-1", "10"}, KXFALSE},
        {{"TURRETAM", "0"}, KXFALSE},  // a missing word
        {{"TURRETIV", "0", "0sec"}, KXFALSE},
        {{"TURRETIV", "0", "-0.1sec"}, KXFALSE},
        {{"TURRETPT", "0", "10", "20deg", "0deg"}, KXFALSE},  // a bare number
        {{"TURRETRG", "0", "3000"}, KXFALSE},
        {{"TURRETCT", "0", "Driver"}, KXFALSE},
        {{"TURRETCT", "0", "gunner"}, KXTRUE},  // the ground file takes only upper case
        {{"TURRETPW", "0", "5"}, KXFALSE},      // ground file only
    };
    for (const auto &c : cases) {
        TestVehicle vehicle;
        ASSERT_EQ(KXOK, Line(vehicle, {"NMTURRET", "2"}));
        EXPECT_EQ(KXERR, Line(vehicle, c.words, c.groundFile)) << c.words[0] << " " << (c.words.size() > 2 ? c.words[2] : "");
        // Also covers the bad counts: after a refused NMTURRET the two turrets made before are
        // still there.
        EXPECT_EQ(1000, vehicle.GetTurretState(0).numBullet);
        EXPECT_EQ(0.5, vehicle.GetTurretProperty(0).shootingInterval);
        EXPECT_EQ(WzRotatingTurretProperty::CONTROLLED_BY_NONE, vehicle.GetTurretProperty(0).controlledBy);
    }
    // The power line refused above for an airplane file is accepted once the ground file flag is
    // set.
    TestVehicle ground;
    ASSERT_EQ(KXOK, Line(ground, {"NMTURRET", "1"}, KXTRUE));
    EXPECT_EQ(KXOK, Line(ground, {"TURRETPW", "0", "5"}, KXTRUE));
    EXPECT_EQ(KXOK, Line(ground, {"TURRETWP", "0", "AIM9"}, KXTRUE));
    EXPECT_EQ(5, ground.GetTurretProperty(0).destructivePower);
    EXPECT_EQ(WZWEAPON_AIM9, ground.GetTurretProperty(0).weaponType);
}

}  // namespace
