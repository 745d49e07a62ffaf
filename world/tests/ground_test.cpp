/*
 * Checks WzGround on its own: recording and playback, the stack of drivers, copying, deck loading,
 * aiming, target search and holding. GroundLookup answers the object's questions from vectors and
 * maps that a test fills, and TestDrive counts its steps and deletions. The gunnery tests call
 * DefaultControl with a step of 0.025 s, which searches a target, turns the aim and sets the
 * firing flags, and then read the outcome from Prop(). Objects live in the fixture's deques while
 * the lookup holds plain pointers to them, so both have to be cleared together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <vector>

#include "app/tests/fakelookup.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/tests/testexistence.h"
#include "world/wzground.h"

namespace {

// A flight whose airplanes and ground objects are real objects, in the order of the vectors;
// an airplane's velocity, radar cross section, flags and flight state come from the maps.
class GroundLookup : public FakeLookup {
public:
    // A null argument starts the walk and a null result ends it, so the order of the vector is the
    // order in which a search meets the objects.
    WzExistence *FindNextAirplane(const WzExistence *airplane) const override { return NextIn(air, airplane); }
    WzExistence *FindNextGround(const WzExistence *ground) const override { return NextIn(gnd, ground); }
    WzExistence *FindAirplane(unsigned int key) const override { return Find(air, key); }
    WzExistence *FindGround(unsigned int key) const override { return Find(gnd, key); }
    KxVec3 GetVelocity(const WzExistence *object) const override { return Get(velocity, object, KxVec3()); }
    double GetRadarCrossSection(const WzExistence *object) const override { return Get(rcs, object, 1.0); }
    unsigned int GetAirFlag(const WzExistence *object) const override { return Get(airFlag, object, 0u); }
    int GetFlightState(const WzExistence *object) const override { return Get(flightState, object, 0); }
    WzGroundProperty *GetGroundProperty(WzGround *ground) const override { return ground != nullptr ? &ground->Prop() : nullptr; }
    unsigned int GetGroundSearchKey(const WzGround *ground) const override { return ground != nullptr ? ground->SearchKey() : nullSearchKey; }

    // The lookup does not own these objects. Whoever destroys one has to take its pointer out
    // before the next search.
    std::vector<WzExistence *> air, gnd;
    std::map<const WzExistence *, KxVec3> velocity;
    std::map<const WzExistence *, double> rcs;
    std::map<const WzExistence *, unsigned int> airFlag;
    std::map<const WzExistence *, int> flightState;

private:
    // An object without an entry gets the default of the caller above: no velocity, a radar cross
    // section of 1.0, no flags and flight state 0. A test needs to fill in just what differs.
    template <class T>
    static T Get(const std::map<const WzExistence *, T> &m, const WzExistence *obj, T otherwise)
    {
        auto it = m.find(obj);
        return it == m.end() ? otherwise : it->second;
    }
    static WzExistence *Find(const std::vector<WzExistence *> &list, unsigned int key)
    {
        for (WzExistence *obj : list) {
            if (obj->SearchKey() == key) {
                return obj;
            }
        }
        return nullptr;
    }
    static WzExistence *NextIn(const std::vector<WzExistence *> &list, const WzExistence *obj)
    {
        if (obj == nullptr) {
            return list.empty() ? nullptr : list.front();
        }
        // An object that is not in the list ends the walk like the last one does. Starting again
        // from the front could make a search loop forever.
        auto it = std::find(list.begin(), list.end(), obj);
        return (it == list.end() || it + 1 == list.end()) ? nullptr : *(it + 1);
    }
};

// A driver that only tells its kind and goal, and counts how often it drove.
class TestDrive : public WzAutoDrive {
public:
    // The counter is optional and is written to by the destructor, so the int has to outlive the
    // driver.
    TestDrive(int type, int goalKey, int *deleted = nullptr) : type(type), goalKey(goalKey), deleted(deleted) {}
    ~TestDrive() override
    {
        if (deleted != nullptr) {
            ++*deleted;
        }
    }
    int GetType(void) const override { return type; }
    KXRESULT Save(const WzSimulationLookup &, const WzGround *, KxTextOutputStream &) const override { return KXOK; }
    KXRESULT ReconnectObjKeyAfterLoading(const WzSimulationLookup &, const KxHashTable<int> &) override { return KXOK; }
    // The steps counted here decide ObjectiveAccomplished: with stepsToFinish at 2, the driver is
    // unfinished after the first call and done after the second. The default of 1000000 is not
    // reached by these tests.
    void Control(WzSimulationLookup &, WzGround *) override { ++steps; }
    KXBOOL ObjectiveAccomplished(const WzSimulationLookup &, const WzGround *) const override { return steps >= stepsToFinish ? KXTRUE : KXFALSE; }
    int GetGoalObjKey(void) const override { return goalKey; }

    int type, goalKey;
    int *deleted;
    int steps = 0;
    int stepsToFinish = 1000000;
};

// A ground object of the definition lines given.
void Define(WzGround &g, const std::vector<const char *> &lines)
{
    for (const char *line : lines) {
        // A failed ASSERT leaves just this helper. The test that called it is marked as failed but
        // goes on with the lines sent so far.
        ASSERT_EQ(KXOK, g.Prop().SendCommand(line)) << line;
    }
}

// The gunnery tests calculate with these values: cannon range 3000 m, top speed 20 m/s, turning at
// 20 degrees and aiming at 25 degrees per second. Changing one of them means changing the expected
// numbers there.
const std::vector<const char *> tankLines = {"GRNDTYPE TANK", "STRENGTH 40",    "MAXSPEED 20m/s", "MAXROTAT 20deg", "ANTIGRND TRUE",
                                             "INITIGUN 0",    "INITISAM 0",     "INITCANO 40",    "CANRANGE 3000m", "AIMROTAT 25deg",
                                             "AIMPITCH 8deg", "CANMINPI -8deg", "CANMAXPI 20deg"};
// At 10000 degrees per second a step of 0.025 s allows 250 degrees, more than half a circle, so
// the aim reaches any heading in one step.
const std::vector<const char *> samLines = {"GRNDTYPE STATIC", "STRENGTH 10",       "MAXSPEED 0m/s",     "INITIGUN 0",      "INITISAM 4",    "INITCANO 0",
                                            "SAMRANGE 18km",   "AIMROTAT 10000deg", "AIMPITCH 10000deg", "SAMMINPI -90deg", "SAMMAXPI 90deg"};

WzGroundRecord SampleAt(double x, uint8_t door = 0)
{
    // Everything but x and the door keeps its default, so two samples with the same arguments
    // count as the same state.
    WzGroundRecord s;
    s.x = x;
    s.leftDoor = door;
    return s;
}

// The result tells whether the time was accepted, not whether a sample was stored: dropping an
// unchanged state still gives KXTRUE. Forcing overrides the check for a change but not the one for
// the time, which has to be later than the last sample's.
TEST(GroundObject, RecordKeepsChangesAndRefusesStaleTimes)
{
    struct Case {
        const char *what;
        double t1, x1, t2, x2;
        KXBOOL force;
        KXBOOL secondResult;
        long long samples;
    } cases[] = {
        {"unchanged state is dropped", 1.0, 5.0, 2.0, 5.0, KXFALSE, KXTRUE, 1},
        {"unchanged state is kept when forced", 1.0, 5.0, 2.0, 5.0, KXTRUE, KXTRUE, 2},
        {"a move is kept", 1.0, 5.0, 2.0, 6.0, KXFALSE, KXTRUE, 2},
        {"same time refused even forced", 1.0, 5.0, 1.0, 6.0, KXTRUE, KXFALSE, 1},
        {"earlier time refused", 2.0, 5.0, 1.0, 6.0, KXFALSE, KXFALSE, 1},
    };
    for (const Case &c : cases) {
        WzGround g;
        EXPECT_EQ(KXTRUE, g.Record(c.t1, SampleAt(c.x1), KXFALSE)) << c.what;
        EXPECT_EQ(c.secondResult, g.Record(c.t2, SampleAt(c.x2), c.force)) << c.what;
        // Stops the test here if there is no record, since the next line dereferences it.
        ASSERT_NE(nullptr, g.GetRecord());
        EXPECT_EQ(c.samples, g.GetRecord()->GetNumRecord()) << c.what;
    }
}

TEST(GroundObject, PlayRecordBeforeBetweenAndAfterTheSamples)
{
    WzGround g;
    g.Record(10.0, SampleAt(0.0, 255), KXFALSE);
    g.Record(11.0, SampleAt(100.0, 255), KXFALSE);
    g.Record(12.0, SampleAt(200.0, 0), KXFALSE);

    // The cases share one object and run in this order. The one at 12.0 expects the 150.0 and 127
    // left by the one at 11.5, and the one at 11.25 also shows that an object made dead at 9.5
    // comes back to life.
    struct Case {
        double t;
        KXBOOL result;
        WZGNDSTATE state;
        double x;  // position after the call (the previous case's when nothing is applied)
        int leftDoor;
    } cases[] = {
        {9.5, KXTRUE, WZGNDDEAD, 0.0, -1},        // not there yet: dead
        {11.25, KXTRUE, WZGNDALIVE, 125.0, 191},  // a quarter from 11 s to 12 s, w = 64: (255 * 192 + 0) / 256
        {11.5, KXTRUE, WZGNDALIVE, 150.0, 127},   // half way: doors 255 and 0 give 127
        {12.0, KXFALSE, WZGNDALIVE, 150.0, 127},  // exactly the last time: nothing applied
        {12.5, KXFALSE, WZGNDALIVE, 200.0, 0},    // after the last: the last sample
    };
    // KXFALSE means that playback has reached the end, not that nothing was applied: at 12.5 the
    // last sample is put in place and the result is still KXFALSE.
    for (const Case &c : cases) {
        EXPECT_EQ(c.result, g.PlayRecord(c.t, 0.1)) << c.t;
        EXPECT_EQ(c.state, g.Prop().GetState()) << c.t;
        EXPECT_NEAR(c.x, g.Prop().GetPosition().x, 1e-9) << c.t;
        // A door of -1 marks a case where the door is not checked.
        if (c.leftDoor >= 0) {
            WzGroundRecord now;
            g.Prop().WriteRecord(now);
            EXPECT_EQ(c.leftDoor, now.leftDoor) << c.t;
        }
    }

    // Without a record the object is left alone and stays alive, unlike an object whose record has
    // not begun yet.
    WzGround none;
    EXPECT_EQ(KXFALSE, none.PlayRecord(1.0, 0.1));
    EXPECT_EQ(WZGNDALIVE, none.Prop().GetState());
}

// A sample stays when at least the interval has passed since the last one kept, and the final
// sample stays regardless. In the second case 0.5 and 1.5 go, while 1.7 is kept although it comes
// 0.7 s after 1.0.
TEST(GroundObject, ResamplingKeepsOneSamplePerIntervalAndTheLast)
{
    struct Case {
        std::vector<double> times;
        double interval;
        long long removed;
        std::vector<double> kept;
    } cases[] = {
        {{0.0, 0.5, 1.0, 1.5, 2.0}, 1.0, 2, {0.0, 1.0, 2.0}},
        {{0.0, 0.5, 1.0, 1.5, 1.7}, 1.0, 2, {0.0, 1.0, 1.7}},
        {{3.0}, 1.0, 0, {3.0}},
    };
    for (const Case &c : cases) {
        WzGround g;
        for (size_t i = 0; i < c.times.size(); ++i) {
            // The index serves as x so that neighbouring samples differ; equal ones would be
            // dropped by Record and the counts would be wrong.
            g.Record(c.times[i], SampleAt((double)i), KXFALSE);
        }
        EXPECT_EQ(c.removed, g.RerecordByNewInterval(c.interval));
        // The loop below indexes the record by the expected count, so a different count has to
        // stop the test first.
        ASSERT_EQ((long long)c.kept.size(), g.GetRecord()->GetNumRecord());
        for (size_t i = 0; i < c.kept.size(); ++i) {
            double t;
            g.GetRecord()->GetElement(t, (long long)i);
            EXPECT_DOUBLE_EQ(c.kept[i], t);
        }
    }
    // Resampling an object without a record removes nothing and does not create an empty record
    // either.
    WzGround none;
    EXPECT_EQ(0, none.RerecordByNewInterval(1.0));
    EXPECT_EQ(nullptr, none.GetRecord());
}

TEST(GroundObject, FinalStateComesFromTheLastSample)
{
    WzGround g;
    // The values start out non-zero, so the zeros found below must have been written by the calls.
    KxVec3 pos(1, 2, 3);
    KxAtt3 att(1, 1, 1);
    EXPECT_EQ(0, g.GetFinalState());
    g.GetFinalPosition(pos);
    g.GetFinalAttitude(att);
    EXPECT_EQ(0.0, pos.GetLength());
    EXPECT_EQ(0.0, att.h());
    EXPECT_EQ(nullptr, g.LastAddedRecord());

    WzGroundRecord s = SampleAt(7.0);
    s.state = 1;
    // The angle is stored as a float, which is why it is compared as one after the way back
    // through KxAtt3.
    s.h = 0.5f;
    g.Record(4.0, s, KXFALSE);
    EXPECT_EQ(1, g.GetFinalState());
    g.GetFinalPosition(pos);
    EXPECT_EQ(7.0, pos.x);
    EXPECT_FLOAT_EQ(0.5f, (float)g.GetFinalAttitude(att).h());
}

// The shared counter follows ownership through the test: three SetAutoDrive calls delete 2
// drivers, DeleteLastAutoDrive makes it 3, ClearAutoDrive 4, and the destructor of an object with
// two drivers 6.
TEST(GroundObject, DriversAreOwnedAndTheActiveOneIsAsked)
{
    WzGround truck, plane;
    int deleted = 0;
    const int planeKey = (int)plane.SearchKey();

    struct Case {
        int type, goal;
        KXBOOL drivingToPlane;
    } cases[] = {
        {WzAutoDrive::TYPE_DRIVETOOBJECT, planeKey, KXTRUE},
        {WzAutoDrive::TYPE_DRIVETOOBJECT, planeKey + 1, KXFALSE},
        {WzAutoDrive::TYPE_DRIVETOEXACTPOSITION, planeKey, KXFALSE},  // an exact position is no object
    };
    for (const Case &c : cases) {
        truck.SetAutoDrive(new TestDrive(c.type, c.goal, &deleted));
        EXPECT_EQ(c.drivingToPlane, truck.IsAutoDrivingTo(&plane)) << c.type << " " << c.goal;
        EXPECT_EQ(KXFALSE, truck.IsAutoDrivingTo(nullptr));
    }
    EXPECT_EQ(2, deleted);  // each SetAutoDrive deleted the one before

    // Pushing keeps the former driver underneath, whereas SetAutoDrive replaces it. The question
    // goes to the top of the stack, so the answer changes with the push and changes back with the
    // deletion.
    truck.PushAutoDrive(new TestDrive(WzAutoDrive::TYPE_DRIVETOOBJECT, planeKey, &deleted));
    EXPECT_EQ(2, truck.GetNumAutoDrive());
    EXPECT_EQ(KXTRUE, truck.IsAutoDrivingTo(&plane));
    truck.DeleteLastAutoDrive();
    EXPECT_EQ(3, deleted);
    EXPECT_EQ(KXFALSE, truck.IsAutoDrivingTo(&plane));  // the exact-position driver is active again
    truck.ClearAutoDrive();
    EXPECT_EQ(4, deleted);
    EXPECT_EQ(0, truck.GetNumAutoDrive());

    {
        WzGround leaving;
        leaving.PushAutoDrive(new TestDrive(0, 1, &deleted));
        leaving.PushAutoDrive(new TestDrive(0, 2, &deleted));
    }
    EXPECT_EQ(6, deleted);  // the destructor deletes what is left on the stack
}

// Drivers and record belong to one object. If a copy took over the pointers, both destructors
// would delete the same driver. The property is copied, but its owner has to point to the new
// object, not to the source.
TEST(GroundObject, CopyStartsWithoutDriversOrRecordAndOwnsItsProperty)
{
    int deleted = 0;
    WzGround from;
    from.gndFlag = 0x80;
    from.SendCommand("STRENGTH 12");
    from.PushAutoDrive(new TestDrive(0, 1, &deleted));
    from.Record(1.0, KXFALSE);

    WzGround copy(from);
    // The key is copied too, so a lookup by key cannot tell the copy from its source.
    EXPECT_EQ(from.SearchKey(), copy.SearchKey());
    EXPECT_EQ(0x80u, copy.gndFlag);
    EXPECT_EQ(0, copy.GetNumAutoDrive());
    EXPECT_EQ(nullptr, copy.GetRecord());
    EXPECT_EQ(&copy, copy.Prop().GetOwner());
    ASSERT_EQ(1, (int)copy.cmd.GetN());

    WzGround assigned;
    assigned = from;
    EXPECT_EQ(0, assigned.GetNumAutoDrive());
    EXPECT_EQ(nullptr, assigned.GetRecord());
    EXPECT_EQ(&assigned, assigned.Prop().GetOwner());
    EXPECT_EQ(0, deleted);  // the source's driver is still the source's
    EXPECT_EQ(1, from.GetNumAutoDrive());
}

TEST(GroundObject, InitializeResetsTheObjectsOwnState)
{
    WzGround g;
    const unsigned int key = g.SearchKey();
    // Each value set here differs from the one expected after Initialize, so a field that is left
    // out of the reset shows up.
    g.gndFlag = 0x13;
    g.searchTimer = 4.0;
    g.isPlayingRecord = KXTRUE;
    g.Settle(KxVec3(5, 0, 5));
    g.SendCommand("STRENGTH 3");
    g.PushAutoDrive(new TestDrive(0, 1));
    g.Initialize();
    // The object gets a new key, so a key remembered from before no longer leads to it.
    EXPECT_NE(key, g.SearchKey());
    EXPECT_EQ(0u, g.gndFlag);
    EXPECT_EQ(0.0, g.searchTimer);
    EXPECT_EQ(KXFALSE, g.isPlayingRecord);
    EXPECT_EQ(0.0, g.initPosition.GetLength());
    EXPECT_EQ(0, g.GetNumAutoDrive());
    EXPECT_EQ(1, (int)g.cmd.GetN());  // the command lines stay for RecallCommand
    EXPECT_EQ(-1.0, g.netPrevRemoteTime);
    EXPECT_EQ(&g, g.Prop().GetOwner());
}

// Settle writes the placement both to the property and to the initial position or attitude.
// SendCommand stores the line as well as applying it, which lets RecallCommand rebuild a property
// that was replaced.
TEST(GroundObject, SettleAndRecallCommands)
{
    WzGround g;
    EXPECT_EQ(KXOK, g.Settle(KxVec3(10, 2, -4)));
    EXPECT_EQ(KXOK, g.Settle(KxAtt3(0.5, 0, 0)));
    EXPECT_EQ(10.0, g.Prop().GetPosition().x);
    EXPECT_EQ(10.0, g.initPosition.x);
    EXPECT_EQ(0.5, g.initAttitude.h());

    EXPECT_EQ(KXOK, g.SendCommand("INITCANO 7"));
    {
        // Captures the message about the unknown keyword. The inner scope ends this capture before
        // the second one is created further down.
        KxRecordingOutput out;
        EXPECT_NE(KXOK, g.SendCommand("NOSUCHKW 1"));
        EXPECT_NE(std::string::npos, out.Take().find("NOSUCHKW"));
    }
    EXPECT_EQ(2, (int)g.cmd.GetN());  // kept even when the property refuses it
    EXPECT_EQ(7, g.Prop().GetNumCannon());

    // SetProperty brings in a default property, so the 7 cannon rounds are lost, while the owner
    // is set to g again and the stored lines remain.
    WzGroundProperty fresh;
    g.SetProperty(fresh);
    EXPECT_EQ(&g, g.Prop().GetOwner());
    EXPECT_NE(7, g.Prop().GetNumCannon());
    KxRecordingOutput out;
    // The refused line is still among the stored ones, yet the result is KXOK and INITCANO 7 takes
    // effect again.
    EXPECT_EQ(KXOK, g.RecallCommand());
    EXPECT_EQ(7, g.Prop().GetNumCannon());
}

TEST(GroundObject, BounceMovesAMovableObjectAway)
{
    struct Case {
        const char *maxSpeed;
        KxVec3 touched;
        double expectX, expectZ;
    } cases[] = {
        {"MAXSPEED 0m/s", KxVec3(-10, 0, 0), 0.0, 0.0},   // static: stays
        {"MAXSPEED 10m/s", KxVec3(0, 5, 0), 0.0, 0.0},    // touched straight above: no direction
        {"MAXSPEED 10m/s", KxVec3(-10, 3, 0), 2.0, 0.0},  // a tenth of the 20 m radius, away from the touch
        {"MAXSPEED 10m/s", KxVec3(3, 0, 4), -1.2, -1.6},
    };
    for (const Case &c : cases) {
        WzGround g;
        Define(g, {c.maxSpeed});
        Define(g, {"HTRADIUS 20m"});
        g.Settle(KxVec3());
        // The push is horizontal and a tenth of the radius long, here 2 m. For a touch at (3, 0,
        // 4), 5 m away, the direction away is (-0.6, -0.8), which gives (-1.2, -1.6). The height
        // of the touch is ignored, and without a horizontal distance there is no direction to
        // normalize.
        g.Bounce(c.touched);
        EXPECT_NEAR(c.expectX, g.Prop().GetPosition().x, 1e-9) << c.maxSpeed;
        EXPECT_NEAR(c.expectZ, g.Prop().GetPosition().z, 1e-9) << c.maxSpeed;
        EXPECT_EQ(0.0, g.Prop().GetPosition().y);
    }
}

// A ship whose flat deck covers x and z from -50 to 50 m at the height given.
void MakeShip(WzGround &ship, double deckHeight)
{
    WzAircraftCarrierProperty *part = new WzAircraftCarrierProperty;
    const KxVec3 corners[4] = {KxVec3(-50, deckHeight, -50), KxVec3(50, deckHeight, -50), KxVec3(50, deckHeight, 50), KxVec3(-50, deckHeight, 50)};
    const KxShell::PolygonHandle plHd = part->GetDeckShell().AddPolygonVertexH(4, corners);
    // The normal points up, marking the upper side of the deck. The polygon has to be complete
    // before PrepareDeckShell works on the shell.
    part->GetDeckShell().SetNormalOfPolygon(plHd, KxVec3(0, 1, 0));
    ASSERT_EQ(KXOK, part->PrepareDeckShell());
    ship.Prop().SetAircraftCarrierProperty(part);
    ship.Settle(KxVec3());
}

TEST(GroundObject, LoadsOntoTheHighestDeckBelowItsCentre)
{
    GroundLookup sim;
    WzGround low, high, plain, truck;
    MakeShip(low, 18.0);
    MakeShip(high, 30.0);
    truck.collisionShellCenter = KxVec3(0, 1.5, 0);
    // The list also holds an object without a deck and the truck itself; neither may be chosen as
    // a carrier.
    WzGround *const carriers[] = {&plain, &truck, &low, &high};

    // The centre decides, not the position: at 10 m it is at 11.5, below the 18 m deck, and at 20
    // m it is at 21.5, above that deck but below the one at 30 m. At 29 m both decks are below it
    // and the higher one wins. The order counts, because the last case needs the truck to be on
    // the high deck.
    struct Case {
        double truckHeight;  // the centre is 1.5 m higher
        const WzGround *on;  // the carrier it stands on afterwards
    } cases[] = {
        {10.0, nullptr},  // below both decks: nothing changes
        {20.0, &low},     // between them
        {29.0, &high},    // centre 30.5 is above the high deck
        {20.0, &low},     // moved down: unloaded from the high deck, loaded on the low one
    };
    for (const Case &c : cases) {
        truck.Settle(KxVec3(5, c.truckHeight, 5));
        truck.ProcessLoadingOnAircraftCarrier(4, carriers, sim);
        EXPECT_EQ(c.on, truck.Prop().OnThisCarrier()) << c.truckHeight;
    }
    EXPECT_EQ(KXTRUE, low.Prop().GetAircraftCarrierProperty()->IsGroundLoaded(&truck));
    EXPECT_EQ(KXFALSE, high.Prop().GetAircraftCarrierProperty()->IsGroundLoaded(&truck));

    // The decks end at x = 50, so no carrier is found at x = 500 and the call leaves the truck
    // registered on the low one.
    truck.Settle(KxVec3(500, 40, 0));  // off every deck: left for the caller to unload
    truck.ProcessLoadingOnAircraftCarrier(4, carriers, sim);
    EXPECT_EQ(&low, truck.Prop().OnThisCarrier());

    EXPECT_EQ(KXFALSE, truck.PiggyBack());  // no shared motion path
}

// ---- gunnery and own behaviour

TEST(GroundGunnery, AimTurnsTheShortWayAtItsRatesAndKeepsThePitchLimits)
{
    WzGround g;
    Define(g, {"AIMROTAT 2deg", "AIMPITCH 2deg"});
    const double step = 2.0 * M_PI / 180.0;  // one second's turn
    struct Case {
        // One step is about 0.0349 rad. From -3.1 to 3.1 the way up is 6.2 rad but the way down
        // through the wrap just 0.083, so the heading goes below -3.1. From 0.02 the target is
        // closer than a step, and the aim stops on it without overshooting.
        const char *what;
        KxAtt3 cur;
        KxVec3 target;
        double minPitch, maxPitch;
        double expectH, expectP;
    } cases[] = {
        // heading 3.1 is ahead-left along (-sin h, cos h); from -3.1 the short way goes down
        {"wraps the short way", KxAtt3(-3.1, 0, 0), KxVec3(-sin(3.1), 0, cos(3.1)), -1, 1, -3.1 - step, 0.0},
        {"reaches a near heading", KxAtt3(0.02, 0, 0), KxVec3(0, 0, 1), -1, 1, 0.0, 0.0},
        {"pitch limited below", KxAtt3(0, -0.09, 0), KxVec3(0, -100, 0.001), -0.1, 1.4, 0.0, -0.1},
        {"crossed limits: maximum wins", KxAtt3(0, 0, 0), KxVec3(0, 0, 1), 0.5, 0.2, 0.0, 0.2},
    };
    for (const Case &c : cases) {
        KxAtt3 aim;
        EXPECT_EQ(KXTRUE, g.AimAt(aim, c.cur, c.target, KxVec3(), 1.0, c.minPitch, c.maxPitch)) << c.what;
        EXPECT_NEAR(c.expectH, aim.h(), 1e-6) << c.what;
        EXPECT_NEAR(c.expectP, aim.p(), 1e-6) << c.what;
    }
    KxAtt3 aim;
    // With a current heading of -100.0 the call refuses to turn and hands the current angles back
    // unchanged, so a caller can store the aim without looking at the result.
    EXPECT_EQ(KXFALSE, g.AimAt(aim, KxAtt3(-100.0, 0.3, 0), KxVec3(0, 0, 1), KxVec3(), 1.0, -1, 1));
    EXPECT_EQ(-100.0, aim.h());
    EXPECT_EQ(0.3, aim.p());
}

TEST(GroundGunnery, AimPointIsTheMarkedPointOrTheBoxMiddle)
{
    WzGround g;
    g.Settle(KxVec3(100, 10, 0));
    g.Settle(KxAtt3(M_PI / 2, 0, 0));
    g.collisionShellBbx[0] = KxVec3(-1, 0, -3);
    g.collisionShellBbx[1] = KxVec3(1, 4, 3);
    KxVec3 p;
    g.GetWhereToAim(p);
    // The middle of the box is (0, 2, 0), which is on the vertical axis, so the heading has no
    // influence and the height is 10 + 2.
    EXPECT_NEAR(12.0, p.y, 1e-9);
    EXPECT_NEAR(100.0, p.x, 1e-9);

    // A marked point takes the place of the box middle and is turned with the object. At heading
    // pi/2, forward is -x, so (0, 1, 5) becomes (-5, 1, 0) and the aim point is (95, 11, 0).
    Define(g, {"USEAIMAT 0m 1m 5m"});
    g.GetWhereToAim(p);
    KxVec3 expect;
    g.Prop().GetAttitude().Mul(expect, KxVec3(0, 1, 5));
    EXPECT_NEAR(100.0 + expect.x, p.x, 1e-9);
    EXPECT_NEAR(11.0, p.y, 1e-9);
    EXPECT_NEAR(expect.z, p.z, 1e-9);
}

// Builds ground objects and airplanes and enters them in the lookup. The containers are deques
// because adding at the end leaves the existing elements where they are; a vector could move them
// and break both the lookup's pointers and the references the tests hold.
class GunneryTest : public ::testing::Test {
protected:
    WzGround &Ground(const std::vector<const char *> &lines, const KxVec3 &pos, WZIFF side)
    {
        grounds.emplace_back();
        WzGround &g = grounds.back();
        Define(g, lines);
        g.Settle(pos);
        g.iff = side;
        sim.gnd.push_back(&g);
        return g;
    }
    TestExistence &Airplane(const KxVec3 &pos, WZIFF side)
    {
        airplanes.emplace_back(WZEXISTENCE_AIRPLANE);
        TestExistence &a = airplanes.back();
        a.Place(pos);
        a.iff = side;
        sim.air.push_back(&a);
        return a;
    }

    GroundLookup sim;
    std::deque<WzGround> grounds;
    std::deque<TestExistence> airplanes;
};

TEST_F(GunneryTest, GroundTargetIsTheNearestEnemyAndNeverItself)
{
    std::vector<const char *> anyTank = tankLines;
    anyTank.push_back("TARGTANY TRUE");
    WzGround &self = Ground(anyTank, KxVec3(0, 0, 0), 1);
    WzGround &ownSide = Ground(tankLines, KxVec3(50, 0, 0), 1);
    WzGround &enemyFar = Ground(tankLines, KxVec3(900, 0, 0), 2);
    WzGround &truck = Ground({"GRNDTYPE VEHICLE"}, KxVec3(10, 0, 0), 2);

    // The nearest object is the truck at 10 m, but it is no tank, so the tank at 50 m is taken.
    // The search has to run before the next tank is added at 40 m, which would be nearer.
    self.SearchTarget(sim);
    EXPECT_EQ(&ownSide, self.Prop().GetGroundTarget());  // TARGTANY: the own side counts, the object itself not

    WzGround &plain = Ground(tankLines, KxVec3(40, 0, 0), 1);
    plain.SearchTarget(sim);
    EXPECT_EQ(&enemyFar, plain.Prop().GetGroundTarget());  // the truck is no tank

    // The flag lifts the restriction to tanks, so the truck 30 m away is preferred to the enemy
    // tank 860 m away.
    plain.gndFlag = WzGround::GNDFLAG_ANYGROUNDTARGET;
    plain.SearchTarget(sim);
    EXPECT_EQ(&truck, plain.Prop().GetGroundTarget());

    // Being a primary target outweighs distance: the tank 860 m away wins over the truck 30 m
    // away.
    enemyFar.isPrimaryTarget = KXTRUE;
    plain.SearchTarget(sim);
    EXPECT_EQ(&enemyFar, plain.Prop().GetGroundTarget());  // a primary target is taken first

    // Alone with TARGTANY: no target rather than itself
    GroundLookup alone;
    alone.gnd.push_back(&self);
    self.SearchTarget(alone);
    EXPECT_EQ(nullptr, self.Prop().GetGroundTarget());
}

TEST_F(GunneryTest, AirTargetSkipsParkedNoTargetAirplanesAndTheOwnSide)
{
    WzGround &site = Ground(samLines, KxVec3(0, 0, 0), 1);
    TestExistence &parked = Airplane(KxVec3(100, 0, 0), 2);
    TestExistence &friendly = Airplane(KxVec3(200, 0, 0), 1);
    TestExistence &enemy = Airplane(KxVec3(3000, 500, 0), 2);
    // It takes both the flag and the static state to hide an airplane. This one is the nearest at
    // 100 m and would be picked if either were absent, as the second search shows for the state.
    sim.airFlag[&parked] = 0x20;
    sim.flightState[&parked] = WZGROUNDSTATIC;

    site.SearchTarget(sim);
    EXPECT_EQ(&enemy, site.Prop().GetAirTarget());
    EXPECT_EQ(nullptr, site.Prop().GetGroundTarget());  // not anti-ground: no ground search

    sim.flightState[&parked] = WZGROUND;  // rolling: a target again
    site.SearchTarget(sim);
    EXPECT_EQ(&parked, site.Prop().GetAirTarget());

    // TARGTANY lets the own side count, so the friendly airplane at 150 m is taken. It does not
    // lift the rule for parked airplanes, or the one at 100 m would be chosen.
    Define(site, {"TARGTANY TRUE"});
    sim.airFlag[&parked] = 0x20;
    sim.flightState[&parked] = WZGROUNDSTATIC;
    friendly.Place(KxVec3(150, 0, 0));
    site.SearchTarget(sim);
    EXPECT_EQ(&friendly, site.Prop().GetAirTarget());
}

// Squared distances are compared with 1.5 times the squared range, so the limit is 18 km times the
// root of 1.5, about 22 km. The airplane at 20 km is followed and the one at 23 km is not.
TEST_F(GunneryTest, SamAimFollowsTargetsWithinOneAndAHalfRangesSquared)
{
    struct Case {
        double km;
        KXBOOL aimed;
    } cases[] = {{20.0, KXTRUE}, {23.0, KXFALSE}};
    for (const Case &c : cases) {
        grounds.clear();
        airplanes.clear();
        // The lookup still points to the objects just destroyed, so its lists have to be emptied
        // before anything searches again.
        sim.gnd.clear();
        sim.air.clear();
        WzGround &site = Ground(samLines, KxVec3(0, 0, 0), 1);
        Airplane(KxVec3(0, 1000, c.km * 1000.0), 2);  // straight ahead along +z: heading 0, pitched up
        site.Prop().SetSamAim(KxAtt3(1.0, 0, 0));
        site.DefaultControl(sim, 0.025);
        // A target is held in both cases; being too far away stops the aiming, not the choice of a
        // target.
        ASSERT_NE(nullptr, site.Prop().GetAirTarget());
        EXPECT_EQ(c.aimed == KXTRUE ? 0.0 : 1.0, site.Prop().GetSamAim().h()) << c.km;
        EXPECT_EQ(c.aimed, site.Prop().GetSamAim().p() > 0.0 ? KXTRUE : KXFALSE) << c.km;
    }
}

TEST_F(GunneryTest, CannonFiresInRangeAndReturnsToRestFarAway)
{
    struct Case {
        double distance;
        KXBOOL firing;
        KXBOOL atRest;
    } cases[] = {
        {2000.0, KXTRUE, KXFALSE},   // in range
        {3400.0, KXFALSE, KXFALSE},  // beyond the range, within 1.5 range²: aims, holds fire
        {4000.0, KXFALSE, KXTRUE},   // beyond: back to the object's attitude at once
    };
    for (const Case &c : cases) {
        grounds.clear();
        sim.gnd.clear();
        WzGround &tank = Ground(tankLines, KxVec3(0, 0, 0), 1);
        tank.Settle(KxAtt3(0.3, 0, 0));
        Ground(tankLines, KxVec3(0, 0, c.distance), 2);
        tank.Prop().SetCannonAim(KxAtt3(1.0, 0, 0));
        tank.DefaultControl(sim, 0.025);
        // At 2000 m the cannon fires although its aim is still almost 1 rad off the target, so the
        // flag follows the distance and does not wait for the aim.
        EXPECT_EQ(c.firing, tank.Prop().IsFiringCannon()) << c.distance;
        if (c.atRest == KXTRUE) {
            EXPECT_EQ(0.3, tank.Prop().GetCannonAim().h()) << c.distance;
        } else {
            EXPECT_NEAR(1.0 - 25.0 * M_PI / 180.0 * 0.025, tank.Prop().GetCannonAim().h(), 1e-9) << c.distance;  // one step toward 0
        }
    }
}

// With a range of 2000 m the aim follows up to about 2449 m. Beyond that the guns stay where they
// point, unlike the cannon, which returns to the object's attitude.
TEST_F(GunneryTest, AntiAircraftGunsFireInRangeAndKeepTheirAimFarAway)
{
    const double step = 25.0 * M_PI / 180.0 * 0.025;  // one step at AIMROTAT 25deg
    struct Case {
        double distance;
        KXBOOL firing;
        double heading;  // the aim after one step from 1.0 rad
    } cases[] = {
        {1500.0, KXTRUE, 1.0 - step},   // in range: fires and turns toward the target
        {2300.0, KXFALSE, 1.0 - step},  // beyond the range, within 1.5 range²: turns, holds fire
        {2600.0, KXFALSE, 1.0},         // beyond: the aim stays where it was
    };
    for (const Case &c : cases) {
        grounds.clear();
        airplanes.clear();
        sim.gnd.clear();
        sim.air.clear();
        WzGround &site = Ground({"GRNDTYPE STATIC", "INITIGUN 500", "INITISAM 0", "INITCANO 0", "GUNRANGE 2000m", "AIMROTAT 25deg", "AIMPITCH 25deg",
                                 "AAAMINPI -10deg", "AAAMAXPI 85deg"},
                                KxVec3(0, 0, 0), 1);
        Airplane(KxVec3(0, 0, c.distance), 2);
        site.Prop().SetAaaAim(KxAtt3(1.0, 0, 0));
        site.netType = 0;
        site.DefaultControl(sim, 0.025);
        ASSERT_NE(nullptr, site.Prop().GetAirTarget()) << c.distance;
        EXPECT_EQ(c.firing, site.Prop().IsFiringAaa()) << c.distance;
        EXPECT_NEAR(c.heading, site.Prop().GetAaaAim().h(), 1e-9) << c.distance;
    }

    // An object of a network peer keeps the firing flags its owner sends.
    grounds.clear();
    sim.gnd.clear();
    WzGround &remote = Ground({"GRNDTYPE STATIC", "INITIGUN 500", "GUNRANGE 2000m"}, KxVec3(0, 0, 0), 1);
    // With netType 1 the step must not clear the flags. The airplane is out of range and there is
    // no ground target, so an object controlled here would stop firing.
    remote.netType = 1;
    remote.Prop().StartFiringAaa();
    remote.Prop().StartFiringCannon();
    // The airplane of the last case is used again; neither its deque nor the lookup's air list has
    // been cleared since.
    airplanes.back().Place(KxVec3(0, 0, 5000));
    remote.DefaultControl(sim, 0.025);
    EXPECT_EQ(KXTRUE, remote.Prop().IsFiringAaa());
    EXPECT_EQ(KXTRUE, remote.Prop().IsFiringCannon());
}

TEST_F(GunneryTest, ApproachingTankStopsNearOrAsideAndDrivesWhenFarAhead)
{
    const double maxRot = 20.0 * M_PI / 180.0;
    // A target 50 degrees to the left lies at (-2298, 0, 1928), and turning left is positive. The
    // tank turns toward it at its full 20 degrees per second but does not drive until it faces it
    // better. Straight ahead, the stopping distance lies between 1400 and 1600 m.
    struct Case {
        const char *what;
        KxVec3 target;
        double speed, turn;
    } cases[] = {
        {"1400 m ahead: stops", KxVec3(0, 0, 1400), 0.0, 0.0},
        {"1600 m ahead: drives", KxVec3(0, 0, 1600), 20.0, 0.0},
        {"50 deg aside: turns and stands", KxVec3(-3000 * sin(50 * M_PI / 180), 0, 3000 * cos(50 * M_PI / 180)), 0.0, maxRot},
    };
    for (const Case &c : cases) {
        grounds.clear();
        sim.gnd.clear();
        WzGround &tank = Ground(tankLines, KxVec3(0, 0, 0), 1);
        tank.gndFlag = WzGround::GNDFLAG_APPROACHGROUNDTARGET;
        Ground(tankLines, c.target, 2);
        tank.DefaultControl(sim, 0.025);
        EXPECT_NEAR(c.speed, tank.Prop().GetRelativeVelocity().z, 1e-9) << c.what;
        EXPECT_NEAR(c.turn, tank.Prop().GetRotation(), 1e-9) << c.what;
    }
}

TEST_F(GunneryTest, ADriverTakesOverUntilItIsDone)
{
    WzGround &tank = Ground(tankLines, KxVec3(0, 0, 0), 1);
    Ground(tankLines, KxVec3(0, 0, 1000), 2);
    // This tank has no gun rounds, so its own behaviour has no reason to keep the flag set.
    // Finding it still set after a step shows that the driver's turn skipped that part.
    tank.Prop().StartFiringAaa();
    TestDrive *drive = new TestDrive(WzAutoDrive::TYPE_DRIVETOEXACTPOSITION, -1);
    drive->stepsToFinish = 2;
    // The tank owns the driver from here on. The pointer must not be used after the second step,
    // which pops the finished driver.
    tank.PushAutoDrive(drive);

    tank.DefaultControl(sim, 0.025);
    EXPECT_EQ(WZCONTROLLER_AUTODRIVE, tank.Prop().GetWhoIsInControl());
    EXPECT_EQ(nullptr, tank.Prop().GetGroundTarget());  // no search meanwhile
    EXPECT_EQ(KXTRUE, tank.Prop().IsFiringAaa());       // flags kept as they were
    EXPECT_EQ(1, tank.GetNumAutoDrive());

    tank.DefaultControl(sim, 0.025);
    EXPECT_EQ(0, tank.GetNumAutoDrive());  // done: popped

    // With the stack empty, the tank's own behaviour resumes in the next step, not in the one that
    // popped the driver: it finds the enemy at 1000 m and fires.
    tank.DefaultControl(sim, 0.025);
    EXPECT_NE(nullptr, tank.Prop().GetGroundTarget());
    EXPECT_EQ(KXTRUE, tank.Prop().IsFiringCannon());
}

TEST_F(GunneryTest, LockOnSeesByRadarAltitudeAndAngle)
{
    // The vehicle stands at 500 m and the radar limit is 304.8 m. An airplane is hidden when it is
    // below both; at 350 m it is lower than the vehicle but above the limit and is seen. Angle and
    // range are separate conditions: at 19 km it is beyond the 18 km of SAMRANGE.
    struct Case {
        const char *what;
        KxVec3 airplane;
        KXBOOL seen;
    } cases[] = {
        {"5 km away, lower and under the radar limit", KxVec3(0, 300, 5000), KXFALSE},
        {"5 km away at 350 m", KxVec3(0, 350, 5000), KXTRUE},
        {"above the vehicle", KxVec3(0, 600, 5000), KXTRUE},
        {"behind", KxVec3(0, 600, -5000), KXFALSE},
        {"beyond the SAM range", KxVec3(0, 600, 19000), KXFALSE},
    };
    for (const Case &c : cases) {
        grounds.clear();
        airplanes.clear();
        sim.gnd.clear();
        sim.air.clear();
        WzGround &user = Ground(samLines, KxVec3(0, 500, 0), 1);
        Airplane(c.airplane, 2);
        user.LockOn(sim, 304.8);
        EXPECT_EQ(c.seen, user.Prop().GetAirTarget() != nullptr ? KXTRUE : KXFALSE) << c.what;
    }

    grounds.clear();
    sim.gnd.clear();
    sim.air.clear();
    WzGround &user = Ground(samLines, KxVec3(0, 0, 0), 1);
    WzGround &enemy = Ground(tankLines, KxVec3(10, 0, 500), 2);
    Ground(tankLines, KxVec3(0, 0, -200), 2);  // behind
    Ground(tankLines, KxVec3(0, 0, 100), 1);   // own side
    // The two nearer tanks drop out, one for being behind and one for its side. The vehicle has no
    // ANTIGRND line, so SearchTarget would not look for ground targets, but LockOn does.
    user.LockOn(sim, 304.8);
    EXPECT_EQ(&enemy, user.Prop().GetGroundTarget());
}

TEST_F(GunneryTest, SearchTimerRunsDownBeforeTheNextSearch)
{
    // The wait between searches is random, so a fixed seed makes the run repeatable.
    WzSeedRandom(7);
    WzGround &tank = Ground(tankLines, KxVec3(0, 0, 0), 1);
    // A new object searches in its first step and then draws a waiting time, here checked to be at
    // most 7.9 s. There is no enemy yet, so nothing is found.
    tank.DefaultControl(sim, 0.025);
    EXPECT_GE(tank.searchTimer, 0.0);
    EXPECT_LE(tank.searchTimer, 7.9);
    EXPECT_EQ(nullptr, tank.Prop().GetGroundTarget());

    WzGround &enemy = Ground(tankLines, KxVec3(0, 0, 500), 2);
    // Two steps of 0.025 s use up 0.05 s: after the first the timer is at 0.025 and no search is
    // made, and the second brings it to zero and searches.
    tank.searchTimer = 0.05;
    tank.DefaultControl(sim, 0.025);
    EXPECT_EQ(nullptr, tank.Prop().GetGroundTarget());  // not yet
    tank.DefaultControl(sim, 0.025);
    EXPECT_EQ(&enemy, tank.Prop().GetGroundTarget());

    // Nothing to fire and no search flag: no search
    WzGround &unarmed = Ground({"GRNDTYPE TANK", "ANTIGRND TRUE", "INITIGUN 0", "INITISAM 0", "INITCANO 0"}, KxVec3(0, 0, 100), 1);
    unarmed.DefaultControl(sim, 0.025);
    EXPECT_EQ(nullptr, unarmed.Prop().GetGroundTarget());
    // With this flag even an object that has nothing to fire looks for a target, and the first
    // step must not have started a wait that delays it.
    unarmed.gndFlag = 0x20;
    unarmed.DefaultControl(sim, 0.025);
    EXPECT_EQ(&enemy, unarmed.Prop().GetGroundTarget());
}

TEST(GroundHold, HoldsWhileTheObjectIsNearAndAlive)
{
    GroundLookup sim;
    WzGround truck, plane;
    Define(truck, {"HTRADIUS 5m"});
    Define(plane, {"HTRADIUS 5m"});
    // The hold stores a key and not a pointer, so the plane has to be in the lookup to be found
    // again.
    sim.gnd = {&truck, &plane};

    WzHoldUntil hold;
    EXPECT_EQ(-1, hold.holdForObjKey);
    EXPECT_EQ(KXFALSE, hold.NeedToHold(sim, &truck));
    hold.SetHoldUntilThisObjectGoesAway(&plane);
    // With two radii of 5 m the hold lasts at 19 m and is over at 21 m, so the limit lies between
    // them and grows out of more than the 10 m at which the circles touch.
    plane.Settle(KxVec3(0, 0, 19));
    EXPECT_EQ(KXTRUE, hold.NeedToHold(sim, &truck));
    plane.Settle(KxVec3(0, 0, 21));
    EXPECT_EQ(KXFALSE, hold.NeedToHold(sim, &truck));
    plane.Settle(KxVec3(0, 0, 1));
    // Having gone away once clears the stored key to -1, so coming back to 1 m does not start the
    // hold again.
    EXPECT_EQ(KXFALSE, hold.NeedToHold(sim, &truck));  // once it has gone the hold is over
    EXPECT_EQ(-1, hold.holdForObjKey);
    hold.SetHoldUntilThisObjectGoesAway(nullptr);
    EXPECT_EQ(-1, hold.holdForObjKey);

    // This driver lives on the stack and must not be pushed onto an object, which would delete it.
    TestDrive drive(0, -1);
    sim.currentTime = 42.5;
    // Without a ground object SetUp leaves the start time at 0; with one it takes over the
    // simulation's current time.
    drive.SetUp(&sim, nullptr);
    EXPECT_EQ(0.0, drive.startTime);
    drive.SetUp(&sim, &truck);
    EXPECT_EQ(42.5, drive.startTime);
}

}  // namespace
