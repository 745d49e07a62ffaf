/*
 * Writes small aircraft, ground-object and field lists into a program directory, has a WzWorld
 * load them and checks what its lookups answer. Four of the tests share a fixture, and the indexes
 * and list orders they expect come from the order of the rows SetUp writes, so moving a row there
 * changes results further down. The jet-airliner and field-scenery tests fill their own
 * directories and worlds, and also go through definitions that fail to load. Failures are judged
 * by return values, by captured error text and by the world's last error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "sim/wzworld.h"
#include "world/tests/catalogue_support.h"

namespace {

// A definition fixture of vehicle/ with its CATEGORY line changed.
std::string VehicleDefinition(const char *file, const std::string &identify, const std::string &category)
{
    // Lines starting with CATEGORY or IDENTIFY are replaced and the others are copied unchanged,
    // so the rest of the fixture file still decides what kind of vehicle it is.
    std::string text = KxTestReadFile(std::string(KX_SOURCE_DIR "/vehicle/tests/data/") + file);
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // The newline stays with its line; a last line without one runs to the end of the text,
        // which also ends the loop.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(at, end - at);
        // A line shorter than eight characters just compares unequal and is copied.
        if (line.compare(0, 8, "CATEGORY") == 0) {
            out += "CATEGORY " + category + "\n";
        } else if (line.compare(0, 8, "IDENTIFY") == 0) {
            out += "IDENTIFY " + identify + "\n";
        } else {
            out += line;
        }
        at = end;
    }
    return out;
}

// A fresh world for each test, with seven airplanes (indexes 0 to 6), one ground object and three
// fields.
class CatalogueQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two trainers agree in these 31 bytes and differ only behind them, so a lookup that
        // compared no more than 31 bytes would confuse them.
        const std::string long31 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";  // 31 bytes
        longName = std::string(300, 'L');
        const struct {
            std::string file, identify, category;
        } airplanes[] = {
            {"f1.dat", "\"first fighter\"", "FIGHTER"}, {"a1.dat", "ATTACKER_ONE", "ATTACKER"}, {"f2.dat", "SECOND_FIGHTER", "FIGHTER"},
            {"b1.dat", "BIG_BOMBER", "HEAVYBOMBER"},    {"l1.dat", long31 + "_ONE", "TRAINER"}, {"l2.dat", long31 + "_TWO", "TRAINER"},
            {"long.dat", longName, "UTILITY"},
        };
        // Built in row order, which fixes the indexes: FIRST_FIGHTER is 0, ATTACKER_ONE 1,
        // SECOND_FIGHTER 2 and BIG_BOMBER 3.
        std::string list;
        for (const auto &a : airplanes) {
            dirs.Write("prog/aircraft/" + a.file, AirplaneDefinition(a.identify, a.category));
            list += "aircraft/" + a.file + " v.dnm c.srf\n";
        }
        dirs.Write("prog/aircraft/air.lst", list);
        dirs.Write("prog/ground/tank.dat", "IDENTIFY \"Test Tank\"\nGRNDTYPE TANK\n");
        dirs.Write("prog/ground/gro.lst", "ground/tank.dat t.dnm t.srf\n");
        dirs.Write("prog/scenery/a.stp", "P\n");
        // One name with an underscore and mixed case, one with a real blank in quotes, and one
        // whose row alone carries AIRRACE; the race-course check at index 2 relies on that.
        dirs.Write("prog/scenery/sce.lst", "Mixed_Case scenery/a.fld scenery/a.stp\n"
                                           "\"With Blank\" scenery/a.fld scenery/a.stp\n"
                                           "Under_Score scenery/a.fld scenery/a.stp , , AIRRACE\n");
        WzWorld::InitializationOption opt = WzWorld::InitializationOption::All();
        opt.airplaneFromUserDir = opt.groundFromUserDir = opt.fieldFromUserDir = KXFALSE;
        world.LoadTemplate(opt);
        // The result is dropped here; the lookup test compares a later call with the empty string
        // after its queries.
        dirs.Errors();
    }

    // Declared before world, so the directories are set up first and are destroyed after it.
    CatalogueDirs dirs;
    WzWorld world;
    std::string longName;
};

TEST_F(CatalogueQueryTest, AirplanesAndGroundObjectsAreFoundInEitherCaseAndByTheWholeName)
{
    const std::string long31 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";
    struct Case {
        std::string name;
        const char *identifier;  // null: not found
    } cases[] = {
        {"FIRST_FIGHTER", "FIRST_FIGHTER"},
        {"first fighter", "FIRST_FIGHTER"},
        {"First\tFighter", "FIRST_FIGHTER"},
        {"first_FIGHTER", "FIRST_FIGHTER"},
        {"FIRST", nullptr},
        {"FIRST_FIGHTERS", nullptr},
        {"", nullptr},
        {long31 + "_ONE", nullptr},  // the upper-case form is what is listed
        {long31 + "_TWO", nullptr},
        {"abcdefghijklmnopqrstuvwxyz01234_two", nullptr},
        {longName, nullptr},
    };
    // Rows 7 to 10 hold null in the table and get their expected names here by position; a row
    // inserted before them would shift these assignments.
    cases[7].identifier = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234_ONE";
    cases[8].identifier = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234_TWO";
    cases[9].identifier = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234_TWO";
    // Has to outlive the loop, since the table keeps only a pointer into it.
    const std::string longUpper(300, 'L');
    cases[10].identifier = longUpper.c_str();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WzAirplaneTemplate *tmpl = world.GetAirplaneTemplate(c.name.c_str());
        if (c.identifier == nullptr) {
            EXPECT_EQ(nullptr, tmpl);
            // An unknown name has to give the NONE category too, not just a null template.
            EXPECT_EQ(WZAIRPLANECATEGORY_NONE, world.GetAirplaneTemplateCategory(c.name.c_str()));
        } else {
            // ASSERT leaves the test here, before the next line would go through a null pointer.
            ASSERT_NE(nullptr, tmpl);
            EXPECT_STREQ(c.identifier, tmpl->GetIdentifier());
        }
    }
    EXPECT_EQ(WZAIRPLANECATEGORY_ATTACKER, world.GetAirplaneTemplateCategory("attacker one"));
    EXPECT_NE(nullptr, world.FindGroundTemplate("test tank"));
    EXPECT_NE(nullptr, world.FindGroundTemplate("TEST_TANK"));
    // The start of a listed name is no match, as with FIRST among the airplanes.
    EXPECT_EQ(nullptr, world.FindGroundTemplate("TEST"));
    EXPECT_EQ(nullptr, world.GetAirplanePropFileName("nothing"));
    EXPECT_STREQ(L"./aircraft/a1.dat", world.GetAirplanePropFileName("ATTACKER_ONE"));
    // Lookups that return an object by value show an unknown name as one without a model, where
    // the pointer lookups give null.
    EXPECT_EQ(KXFALSE, world.GetAirplaneVisual("nothing").HasModel());
    EXPECT_EQ(nullptr, world.GetAirplaneCollision("nothing"));
    EXPECT_EQ(KXFALSE, world.GetAirplaneWeaponShapeOverride("nothing", 0, 0).HasModel());
    EXPECT_EQ("", dirs.Errors());
}

TEST_F(CatalogueQueryTest, FieldsAreFoundAsListedWithLetterCaseCounting)
{
    // A blank in the query finds a listed underscore ("Mixed Case" finds Mixed_Case), but an
    // underscore does not find a listed blank ("With_Blank" finds nothing). Unlike the airplanes,
    // letter case must agree, and a trailing blank spoils the match.
    struct Case {
        const char *name;
        const char *found;  // the listed name, or null
    } cases[] = {
        {"Mixed_Case", "Mixed_Case"},   {"MIXED_CASE", nullptr}, {"Mixed Case", "Mixed_Case"},
        {"With Blank", "With Blank"},   {"With_Blank", nullptr}, {"Under Score", "Under_Score"},
        {"Under_Score", "Under_Score"}, {"", nullptr},           {"With Blank ", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WzWorld::FieldTemplateItem *item = world.FindFieldTemplate(c.name);
        if (c.found == nullptr) {
            EXPECT_EQ(nullptr, item);
        } else {
            ASSERT_NE(nullptr, item);
            EXPECT_STREQ(c.found, item->value.GetIdName());
        }
    }
}

TEST_F(CatalogueQueryTest, IndexOutsideTheListsGivesNothing)
{
    KxString name("untouched");
    // With seven airplanes, 7 is the first index past the end, the value a check written with >
    // instead of >= would let through; it is also beyond the three fields and the single ground
    // object.
    for (int index : {-1, 7, 100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(nullptr, world.GetAirplaneTemplateName(index));
        EXPECT_EQ(0, world.GetAirplaneTemplateName(name, index));
        EXPECT_EQ(WZAIRPLANECATEGORY_NONE, world.GetAirplaneTemplateCategory(index));
        EXPECT_EQ(nullptr, world.GetFieldTemplateName(index));
        EXPECT_EQ(0, world.GetFieldTemplateName(name, index));
        EXPECT_EQ(KXFALSE, world.IsFieldTemplateRaceCourseAvailable(index));
        // Made afresh in each round and only after the airplane and field calls, so the message
        // found in it comes from the ground calls of this index.
        KxRecordingOutput output;
        EXPECT_EQ(nullptr, world.GetGroundTemplateName(index));
        EXPECT_EQ(0, world.GetGroundTemplateName(name, index));
        EXPECT_NE(std::string::npos, output.Text().find("Index out of range.")) << output.Text();
    }
    // The refused calls returned 0 and must not have written to the caller's string either.
    EXPECT_STREQ("untouched", name.Txt());
    EXPECT_EQ(1, world.GetAirplaneTemplateName(name, 1));
    EXPECT_STREQ("ATTACKER_ONE", name.Txt());
    EXPECT_EQ(WZAIRPLANECATEGORY_FIGHTER, world.GetAirplaneTemplateCategory(2));
    EXPECT_EQ(1, world.GetFieldTemplateName(name, 1));
    EXPECT_STREQ("With Blank", name.Txt());
    EXPECT_EQ(KXTRUE, world.IsFieldTemplateRaceCourseAvailable(2));
    EXPECT_STREQ("TEST_TANK", world.GetGroundTemplateName(0));
}

// Copies the first n entries into strings, so that lists are compared by their text and not by
// pointer.
std::vector<std::string> Names(int n, const char *const list[])
{
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        names.push_back(list[i]);
    }
    return names;
}

TEST_F(CatalogueQueryTest, ListsHoldAtMostOneNameLessThanTheirCapacity)
{
    typedef std::vector<std::string> Names_;
    // maxn counts the closing null: capacity 2 leaves room for one name, capacity 1 for none.
    // Names come in the order of the airplane list, whatever the order of the categories: asking
    // for bombers before attackers still gives ATTACKER_ONE (index 1) before BIG_BOMBER (index 3).
    struct Case {
        const char *what;
        int maxn;
        std::vector<WZAIRPLANECATEGORY> categories;
        Names_ names;
    } cases[] = {
        {"fighters", 8, {WZAIRPLANECATEGORY_FIGHTER}, {"FIRST_FIGHTER", "SECOND_FIGHTER"}},
        {"fighters, capacity 2", 2, {WZAIRPLANECATEGORY_FIGHTER}, {"FIRST_FIGHTER"}},
        {"fighters, capacity 1", 1, {WZAIRPLANECATEGORY_FIGHTER}, {}},
        {"no category", 8, {}, {}},
        {"attackers and bombers", 8, {WZAIRPLANECATEGORY_HEAVYBOMBER, WZAIRPLANECATEGORY_ATTACKER}, {"ATTACKER_ONE", "BIG_BOMBER"}},
        {"nothing of the category", 8, {WZAIRPLANECATEGORY_WW2BOMBER}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const char *list[8];
        // Filled with a non-null value so that the null found at list[n] must have been written by
        // the call.
        for (const char *&entry : list) {
            entry = "unset";
        }
        int n = -1;
        EXPECT_EQ(1, world.GetAirplaneListByMultiCategory(n, list, c.maxn, (int)c.categories.size(), c.categories.data()));
        EXPECT_EQ(c.names, Names(n, list));
        EXPECT_EQ(nullptr, list[n]);
    }
    const char *list[4];
    int n = 0;
    world.GetFighterList(n, list, 4);
    EXPECT_EQ(Names_({"FIRST_FIGHTER", "SECOND_FIGHTER"}), Names(n, list));
    world.GetAttackerList(n, list, 4);
    EXPECT_EQ(Names_({"ATTACKER_ONE"}), Names(n, list));
    world.GetBomberList(n, list, 4);
    EXPECT_EQ(Names_({"BIG_BOMBER"}), Names(n, list));
    // A negative category count selects nothing. The bomber call left n at 1, so the 0 below was
    // set by this call.
    world.GetAirplaneListByMultiCategory(n, list, 4, -1, nullptr);
    EXPECT_EQ(0, n);
}

TEST(JetAirlinerList, KeepsNormalJetsMovingTheLastNameIntoEachGap)
{
    CatalogueDirs dirs;
    // PROP_B is NORMAL but no jet, and FIGHTER_F is built from the jet file but not NORMAL; both
    // must be missing from the result.
    dirs.Write("prog/aircraft/a.dat", VehicleDefinition("jetfighter.dat", "AIRLINER_A", "NORMAL"));
    dirs.Write("prog/aircraft/b.dat", VehicleDefinition("propplane.dat", "PROP_B", "NORMAL"));
    dirs.Write("prog/aircraft/c.dat", VehicleDefinition("jetfighter.dat", "AIRLINER_C", "NORMAL"));
    dirs.Write("prog/aircraft/d.dat", VehicleDefinition("jetfighter.dat", "AIRLINER_D", "NORMAL"));
    dirs.Write("prog/aircraft/f.dat", VehicleDefinition("jetfighter.dat", "FIGHTER_F", "FIGHTER"));
    dirs.Write("prog/aircraft/air.lst", "aircraft/a.dat v c\naircraft/b.dat v c\naircraft/f.dat v c\naircraft/c.dat v c\naircraft/d.dat v c\n");
    WzWorld world;
    world.LoadAirplaneTemplateList(L".", L"aircraft", L"air", L"lst");
    ASSERT_EQ(5, world.GetNumAirplaneTemplate());
    const char *list[8];
    int n = 0;
    EXPECT_EQ(KXTRUE, world.GetJetAirlinerList(n, list, 8));
    // The NORMAL names are A, B, C, D in list order; B drops out and the last name, D, takes its
    // place, giving A, D, C.
    EXPECT_EQ(std::vector<std::string>({"AIRLINER_A", "AIRLINER_D", "AIRLINER_C"}), Names(n, list));
    EXPECT_EQ(nullptr, list[n]);
    EXPECT_EQ(KXTRUE, world.GetJetAirlinerList(n, list, 2));
    EXPECT_EQ(std::vector<std::string>({"AIRLINER_A"}), Names(n, list));
    EXPECT_EQ("", dirs.Errors());

    // A definition that fails to load has no property, so it is no jet.
    dirs.Write("prog/aircraft/a.dat", AirplaneDefinition("AIRLINER_A", "NORMAL"));
    // The calls above have already loaded the old definition of A; without this the rewritten file
    // would not be read.
    world.UnprepareAirplaneTemplate();
    EXPECT_EQ(KXTRUE, world.GetJetAirlinerList(n, list, 8));
    // The order shows that gaps are filled from the end: B's first, then A's. Starting at the
    // front would move D into A's place and give D, C.
    EXPECT_EQ(std::vector<std::string>({"AIRLINER_C", "AIRLINER_D"}), Names(n, list));  // A, D, C with A replaced by C
    EXPECT_NE(std::string::npos, dirs.Errors().find("Load Error :./aircraft/a.dat\n"));
    // Capacity 1 holds only the closing null, and this call answers the empty list with KXFALSE,
    // where GetAirplaneListByMultiCategory returns 1.
    EXPECT_EQ(KXFALSE, world.GetJetAirlinerList(n, list, 1));
    EXPECT_EQ(0, n);
}

TEST(FieldScenery, PrepareFieldVisualSetsTheWorldsLastError)
{
    CatalogueDirs dirs;
    // 20150228 still loads and a number just one higher is refused as too new, so the two files
    // mark the limit from both sides.
    dirs.Write("prog/scenery/good.fld", "FIELD\nFLDVERSION 20150228\nENDF\n");
    dirs.Write("prog/scenery/newer.fld", "FIELD\nFLDVERSION 20150229\nENDF\n");
    dirs.Write("prog/scenery/bad.fld", "FIELD\nBOGUS 1\nENDF\n");
    dirs.Write("prog/scenery/a.stp", "P\n");
    dirs.Write("prog/scenery/sce.lst", "GOOD scenery/good.fld scenery/a.stp\nNEWER scenery/newer.fld scenery/a.stp\n"
                                       "MISSING scenery/missing.fld scenery/a.stp\nBAD scenery/bad.fld scenery/a.stp\n");
    WzWorld world;
    world.LoadFieldTemplateList(L".", L"scenery", L"sce", L"lst");
    // The order of the rows matters: GOOD follows NEWER to show that a success leaves the older
    // message standing. Only the version failure sets the field's own error; a missing or
    // malformed file shows in the world's error alone.
    struct Case {
        const char *field;
        int result, fieldError, worldError;
        const wchar_t *message;  // the world's last-error message, unchanged by a success
    } cases[] = {
        {"NEWER", 0, KxScenery::ERROR_IO_NEED_NEW_VERSION, 3, L"Load Error (FLD) :./scenery/newer.fld\nNewer Version Required."},
        {"GOOD", 1, 0, 0, L"Load Error (FLD) :./scenery/newer.fld\nNewer Version Required."},
        {"MISSING", 0, 0, 2, L"Load Error (FLD) :./scenery/missing.fld\nGeneral Read Error."},
        {"BAD", 0, 0, 2, L"Load Error (FLD) :./scenery/bad.fld\nGeneral Read Error."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        WzWorld::FieldTemplateItem *item = world.FindFieldTemplate(c.field);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(c.result, world.PrepareFieldVisual(item));
        EXPECT_EQ(c.fieldError, item->value.GetLastFieldError());
        EXPECT_EQ(c.result == 1, item->value.GetField() != nullptr);
        EXPECT_EQ(c.worldError, world.GetLastError());
        // Reading the error resets it, so a second read gives 0, while the message stays.
        EXPECT_EQ(0, world.GetLastError());
        EXPECT_STREQ(c.message, world.GetLastErrorMessage());
    }
    WzWorld::FieldTemplateItem *good = world.FindFieldTemplate("GOOD");
    KxScenery *held = good->value.GetField();
    EXPECT_EQ(1, world.PrepareFieldVisual(good));
    // Preparing a field that is already loaded keeps the same scenery object, so pointers to it
    // remain good.
    EXPECT_EQ(held, good->value.GetField());

    KxScenery preview;
    EXPECT_EQ(1, world.GetFieldVisual(preview, "GOOD"));
    EXPECT_EQ(0, world.GetFieldVisual(preview, "NEWER"));
    EXPECT_EQ(0, world.GetFieldVisual(preview, "NO SUCH FIELD"));
    EXPECT_EQ(0, world.GetLastError());  // previews leave the world's error alone

    // This releases the scenery but not the list item, so good can still be used and prepared
    // again.
    world.UnprepareAllTemplate();
    EXPECT_EQ(nullptr, good->value.GetField());
    EXPECT_EQ(1, world.PrepareFieldVisual(good));
}

}  // namespace
