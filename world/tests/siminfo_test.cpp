#include <gtest/gtest.h>

#include "app/tests/fakelookup.h"
#include "scenery/kxscenery.h"
#include "world/tests/catalogue_support.h"
#include "world/tests/testexistence.h"
#include "world/wzsiminfo.h"

namespace {

// A flight of two airplanes and two ground objects known by tag and flight-file id.
class ObjectReferenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        air5 = Add(sim.AddAirplane(101, KxVec3()), "EAGLE", 5);
        air6 = Add(sim.AddAirplane(102, KxVec3()), "HAWK", 6);
        gnd5 = Add(sim.AddGround(201, KxVec3()), "DEPOT", 5);
        gnd7 = Add(sim.AddGround(202, KxVec3()), "HAWK_BASE", 7);
    }
    WzExistence *Add(WzExistence *obj, const char *name, int kvnId)
    {
        sim.Of(obj).name = name;
        sim.Of(obj).kvnId = kvnId;
        return obj;
    }

    FakeLookup sim;
    WzExistence *air5, *air6, *gnd5, *gnd7;
};

TEST_F(ObjectReferenceTest, AReferenceResolvesByTagThenByIdWithinItsKind)
{
    struct Case {
        const char *what;
        WZEXISTENCETYPE type;
        const char *tag;  // null: by id
        int kvnId;
        WzExistence *expected;
    } cases[] = {
        {"airplane id 5", WZEXISTENCE_AIRPLANE, nullptr, 5, air5},
        {"ground id 5", WZEXISTENCE_GROUND, nullptr, 5, gnd5},
        {"either kind id 5: the airplane", WZEXISTENCE_NULL, nullptr, 5, air5},
        {"either kind id 7: the ground object", WZEXISTENCE_NULL, nullptr, 7, gnd7},
        {"airplane id 7: none", WZEXISTENCE_AIRPLANE, nullptr, 7, nullptr},
        {"id 0 names nothing", WZEXISTENCE_NULL, nullptr, 0, nullptr},
        {"airplane tag", WZEXISTENCE_AIRPLANE, "HAWK", -1, air6},
        {"either kind, tag only a ground object has", WZEXISTENCE_NULL, "HAWK_BASE", -1, gnd7},
        {"ground kind does not take an airplane's tag", WZEXISTENCE_GROUND, "HAWK", -1, nullptr},
        {"tags are exact", WZEXISTENCE_NULL, "hawk", -1, nullptr},
    };
    for (const Case &c : cases) {
        WzSimInfo::ObjRef ref;
        if (c.tag != nullptr) {
            ref.SetKrvLabel(c.type, c.tag);
        } else {
            ref.SetKrvIdent(c.type, c.kvnId);
        }
        EXPECT_EQ(c.expected, ref.GetObject(sim)) << c.what;
        EXPECT_EQ(c.expected != nullptr ? KXTRUE : KXFALSE, ref.IsResolved()) << c.what;
        if (c.expected != nullptr) {
            EXPECT_EQ(sim.GetSearchKey(c.expected), ref.GetSearchKey()) << c.what;
        }
    }
}

// A reference by tag whose tag finds nothing falls back to its id; an airplane reference
// does not.
TEST_F(ObjectReferenceTest, ATagThatFindsNothingFallsBackToTheIdExceptForAirplaneReferences)
{
    WzSimInfo::ObjRef obj;
    obj.SetKrvLabel(WZEXISTENCE_AIRPLANE, "NOBODY");
    WzSimInfo::AirRef air;
    air.SetKrvLabel(WZEXISTENCE_AIRPLANE, "NOBODY");
    // No setter gives both a tag and an id; a derived record reaches the fields.
    struct Both : WzSimInfo::AirRef {
        void Set(const char *tag, int id)
        {
            SetKrvLabel(WZEXISTENCE_AIRPLANE, tag);
            krvId = id;
        }
    } both;
    both.Set("NOBODY", 6);
    EXPECT_EQ(air6, both.GetObject(sim));
    both.Set("NOBODY", 6);
    EXPECT_EQ(nullptr, both.GetAircraft(sim));
    both.Set("EAGLE", 6);
    EXPECT_EQ(air5, both.GetAircraft(sim));
    EXPECT_EQ(nullptr, obj.GetObject(sim));
    EXPECT_EQ(nullptr, air.GetAircraft(sim));
}

TEST_F(ObjectReferenceTest, AResolvedReferenceStaysWithItsObjectAndYieldsNullOnceItIsGone)
{
    WzSimInfo::ObjRef ref;
    ref.SetKrvIdent(WZEXISTENCE_AIRPLANE, 5);
    ASSERT_EQ(air5, ref.GetObject(sim));
    // The object loses its id and another takes it: the reference keeps to the object.
    sim.Of(air5).kvnId = 0;
    sim.Of(air6).kvnId = 5;
    EXPECT_EQ(air5, ref.GetObject(sim));
    // The object is gone (its key found nowhere): null, and no new look by id.
    sim.Of(air5).key = 999;
    EXPECT_EQ(nullptr, ref.GetObject(sim));
    EXPECT_EQ(KXTRUE, ref.IsResolved());
    // Setting it anew resolves again.
    ref.SetKrvIdent(WZEXISTENCE_AIRPLANE, 5);
    EXPECT_EQ(air6, ref.GetObject(sim));

    // SetObject takes an object's key: a real object standing for the fake ground object.
    TestExistence depot(WZEXISTENCE_GROUND);
    depot.SetSearchKeyForNetworkSynchronizationPurpose(sim.GetSearchKey(gnd5));
    WzSimInfo::AirRef air;
    air.SetObject(&depot);  // an airplane reference resolved to a ground object's key finds no airplane
    EXPECT_EQ(nullptr, air.GetAircraft(sim));
    ref.SetObject(&depot);
    EXPECT_EQ(gnd5, ref.GetObject(sim));
    ref.SetObject(nullptr);  // no object: unresolved, looked up anew by its id
    EXPECT_EQ(KXFALSE, ref.IsResolved());
    ref.Initialize();
    EXPECT_EQ(nullptr, ref.GetObject(sim));
    EXPECT_EQ(WZEXISTENCE_NULL, ref.GetType());
    EXPECT_EQ(-1, ref.GetKrvId());
}


// A field of two regions tagged "NORTH" and one "SOUTH", and one carrier.
class AirBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dirs.Write("prog/bases.fld", "FIELD\n"
                                     "FLDVERSION 20150228\n"
                                     "RGN\nARE 0 0 100 20\nID 4\nTAG \"NORTH\"\nEND\n"
                                     "RGN\nARE 0 50 100 70\nID 4\nTAG \"NORTH\"\nEND\n"
                                     "RGN\nARE 0 -50 10 -40\nID 4\nTAG \"SOUTH\"\nEND\n"
                                     "ENDF\n");
        ASSERT_EQ(KXOK, scenery.LoadFld(dirs.Path("prog/bases.fld").c_str()));
        sim.fieldScenery = &scenery;
        ship = sim.AddGround(301, KxVec3());
        sim.Of(ship).name = "BIG_E";
        sim.Of(ship).ilsFacility = KXTRUE;
        tank = sim.AddGround(302, KxVec3());
        sim.Of(tank).name = "TANK";
    }
    const KxSceneryRectRegion *Region(const char *tag, int i)
    {
        KxArray<const KxSceneryRectRegion *, 4> found;
        scenery.SearchRegionByTag(found, tag);
        return i < (int)found.GetN() ? found[i] : nullptr;
    }

    CatalogueDirs dirs;
    KxScenery scenery;
    FakeLookup sim;
    WzExistence *ship, *tank;
};

TEST_F(AirBaseTest, ABaseResolvesToItsFirstRegionOrItsCarrier)
{
    struct Case {
        const char *what;
        WzSimInfo::BASE_TYPE type;
        const char *name;
        KXRESULT result;
        const KxSceneryRectRegion *rect;
        WzExistence *carrier;
    } cases[] = {
        {"airport of two regions: the first", WzSimInfo::BASE_AIRPORT, "NORTH", KXOK, Region("NORTH", 0), nullptr},
        {"airport", WzSimInfo::BASE_AIRPORT, "SOUTH", KXOK, Region("SOUTH", 0), nullptr},
        {"carrier", WzSimInfo::BASE_CARRIER, "BIG_E", KXOK, nullptr, ship},
        {"a carrier's name is no airport", WzSimInfo::BASE_AIRPORT, "BIG_E", KXERR, nullptr, nullptr},
        {"a region's tag is no carrier", WzSimInfo::BASE_CARRIER, "NORTH", KXERR, nullptr, nullptr},
        {"an object that is no carrier", WzSimInfo::BASE_CARRIER, "TANK", KXERR, nullptr, nullptr},
        {"tags are exact", WzSimInfo::BASE_AIRPORT, "north", KXERR, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        WzSimInfo::AirBase base;
        base.SetType(c.type);
        base.SetName(KxString(c.name));
        EXPECT_EQ(KXFALSE, base.IsCached()) << c.what;
        EXPECT_EQ(c.result, base.Encache(sim)) << c.what;
        EXPECT_EQ(c.result == KXOK ? KXTRUE : KXFALSE, base.IsCached()) << c.what;
        EXPECT_EQ(c.rect, base.GetCachedAirportRect(sim)) << c.what;
        EXPECT_EQ(c.carrier, base.GetCachedCarrier(sim)) << c.what;
    }
    ASSERT_NE(nullptr, Region("NORTH", 1));
}

TEST_F(AirBaseTest, AFailedBaseIsNotTriedAgainUntilDecache)
{
    WzSimInfo::AirBase base;
    base.SetType(WzSimInfo::BASE_AIRPORT);
    base.SetName(KxString("EAST"));
    EXPECT_EQ(KXERR, base.Encache(sim));
    sim.fieldScenery = nullptr;
    dirs.Write("prog/east.fld", "FIELD\nFLDVERSION 20150228\nRGN\nARE 0 0 10 10\nID 4\nTAG \"EAST\"\nEND\nENDF\n");
    KxScenery east;
    ASSERT_EQ(KXOK, east.LoadFld(dirs.Path("prog/east.fld").c_str()));
    sim.fieldScenery = &east;
    EXPECT_EQ(KXERR, base.Encache(sim)) << "a failed name is not searched again";
    base.SetName(KxString("EAST"));
    EXPECT_EQ(KXERR, base.Encache(sim)) << "naming it anew keeps the cache";
    base.Decache();
    EXPECT_EQ(KXOK, base.Encache(sim));
    EXPECT_NE(nullptr, base.GetCachedAirportRect(sim));

    // A cached base stays cached while the field changes; a cached carrier that is gone gives null.
    sim.fieldScenery = nullptr;
    EXPECT_EQ(KXOK, base.Encache(sim));
    WzSimInfo::AirBase carrier;
    carrier.SetType(WzSimInfo::BASE_CARRIER);
    carrier.SetName(KxString("BIG_E"));
    ASSERT_EQ(KXOK, carrier.Encache(sim));
    sim.Of(ship).key = 999;
    EXPECT_EQ(KXTRUE, carrier.IsCached());
    EXPECT_EQ(nullptr, carrier.GetCachedCarrier(sim));

    // Without a field no airport resolves; CleanUp forgets everything.
    WzSimInfo::AirBase noField;
    noField.SetName(KxString("SOUTH"));
    EXPECT_EQ(KXERR, noField.Encache(sim));
    base.CleanUp();
    EXPECT_EQ(KXFALSE, base.IsCached());
    EXPECT_EQ(WzSimInfo::BASE_AIRPORT, base.GetType());
    EXPECT_STREQ("", base.GetName().Txt());
}

}  // namespace
