/*
 * Writes small data directories on disk, has a WzWorld read their list files, and checks which
 * airplane, field and ground entries come out and what is printed to wzStderr. Each fixture owns a
 * CatalogueDirs that writes the files and hands back the printed text; a test writes its
 * definitions and lists first, then loads, then looks entries up by index or by name. The program
 * directory is reached as ".", the user directory through UserDir. Several tests rewrite one list
 * file between loads, so the order of writing and loading matters. Two tests depend on how many
 * items a block of entries holds.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "base/kxstring.h"
#include "sim/wzworld.h"
#include "world/tests/catalogue_support.h"

namespace {

// The UTF-8 text belongs to a temporary, so it is copied into the returned std::string before that
// temporary goes away.
std::string Utf8(const wchar_t *wide)
{
    return KxWString(wide).GetUTF8String().Txt();
}

// An empty end matches every text, so a caller that expects an empty path has to test for that
// itself, as the cockpit and flight file checks do.
bool EndsWith(const std::string &text, const std::string &end)
{
    // The length test must come first: the sizes are unsigned, so 1 - 12 for "x" against
    // "/cockpit.dnm" would wrap to a huge position and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A program directory with a few airplane definitions that the list lines name.
class AirplaneListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The blank in the quoted name is deliberate test data: the entry is expected under
        // SMALL_JET, in capitals and with an underscore.
        dirs.Write("prog/aircraft/jet.dat", AirplaneDefinition("\"small jet\"", "NORMAL"));
        dirs.Write("prog/aircraft/sub dir/quoted.dat", AirplaneDefinition("QUOTED", "FIGHTER"));
        dirs.Write("prog/aircraft/nocategory.dat", AirplaneDefinition("NOCAT", ""));
        dirs.Write("prog/aircraft/noidentify.dat", AirplaneDefinition("", "FIGHTER"));
        dirs.Write("prog/aircraft/badcategory.dat", AirplaneDefinition("BADCAT", "SPACESHIP"));
        // The leading blank keeps IDENTIFY from being recognised, so this definition counts as one
        // without a name.
        dirs.Write("prog/aircraft/indented.dat", " IDENTIFY INDENTED\nCATEGORY FIGHTER\n");
        // Lies beside prog, not in it. It is a good definition, so a list line that names it as
        // ../outside.dat can fail only because of where it is.
        dirs.Write("outside.dat", AirplaneDefinition("OUTSIDE", "FIGHTER"));
        dirs.Errors();
    }

    CatalogueDirs dirs;
};

// A line needs three words: definition, model and collision file; the fourth is the cockpit, and
// words after the fifth are ignored. Shorter lines are skipped in silence, which is why "REM
// aircraft" prints nothing. There is no comment syntax: "# a comment" has three words, so "#" is
// tried as a definition and reported.
TEST_F(AirplaneListTest, ListLinesMakeEntriesOrReportWhyNot)
{
    // The words before it take 29 characters, so the line is 329 long. A reader that stopped at
    // 255 would leave 226 of the 300 letters, and the comparison with the cockpit path's end would
    // fail.
    const std::string longCockpit(300, 'c');
    struct Case {
        const char *what;
        std::string line;
        const char *identifier;  // of the one entry made, or null for none
        std::string cockpitEnd;  // end of the cockpit path ("" for none)
        const char *error;       // a text that wzStderr must have printed, or "" for silence
    } cases[] = {
        {"three words", "aircraft/jet.dat aircraft/jet.dnm aircraft/jet.srf", "SMALL_JET", "", ""},
        {"blanks, tabs and a line end", "  aircraft/jet.dat\taircraft/jet.dnm   aircraft/jet.srf  \r", "SMALL_JET", "", ""},
        {"all five words and more", "aircraft/jet.dat v.dnm c.srf cockpit.dnm lod.dnm ignored words", "SMALL_JET", "/cockpit.dnm", ""},
        {"quoted name with a blank", "\"aircraft/sub dir/quoted.dat\" v.dnm c.srf", "QUOTED", "", ""},
        {"line longer than 255 bytes", "aircraft/jet.dat v.dnm c.srf " + longCockpit, "SMALL_JET", "/" + longCockpit, ""},
        {"two words", "aircraft/jet.dat aircraft/jet.dnm", nullptr, "", ""},
        {"one word", "aircraft/jet.dat", nullptr, "", ""},
        {"REM comment of two words", "REM aircraft", nullptr, "", ""},
        {"comment of three words", "# a comment", nullptr, "", "Cannot Load #\n"},
        {"no category", "aircraft/nocategory.dat v.dnm c.srf", nullptr, "", "Cannot Load aircraft/nocategory.dat\n"},
        {"no identify", "aircraft/noidentify.dat v.dnm c.srf", nullptr, "", "Cannot Load aircraft/noidentify.dat\n"},
        {"identify not at the line start", "aircraft/indented.dat v.dnm c.srf", nullptr, "", "Cannot Load aircraft/indented.dat\n"},
        {"unknown category", "aircraft/badcategory.dat v.dnm c.srf", nullptr, "", "SPACESHIP"},
        {"missing definition", "aircraft/missing.dat v.dnm c.srf", nullptr, "", "Cannot Load aircraft/missing.dat\n"},
        {"definition that is a directory", "\"aircraft/sub dir\" v.dnm c.srf", nullptr, "", "Cannot Load aircraft/sub dir\n"},
        {"definition outside the data directory", "../outside.dat v.dnm c.srf", nullptr, "", "leaves its data directory"},
        {"model outside the data directory", "aircraft/jet.dat ../../v.dnm c.srf", nullptr, "", "leaves its data directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The same file is overwritten for each case, so the directory holds one list with one
        // line. Its name has to start with "air" and end in "lst" to be picked up by the load
        // below.
        dirs.Write("prog/aircraft/air_case.lst", c.line + "\n");
        // A new world for each case, so that the count below is that of this line alone.
        WzWorld world;
        world.LoadAirplaneTemplateList(L".", L"aircraft", L"air", L"lst");
        const std::string errors = dirs.Errors();
        if (c.identifier == nullptr) {
            EXPECT_EQ(0, world.GetNumAirplaneTemplate());
        } else {
            ASSERT_EQ(1, world.GetNumAirplaneTemplate());
            EXPECT_STREQ(c.identifier, world.GetAirplaneTemplateName(0));
            const WzAirplaneTemplate *tmpl = world.GetAirplaneTemplate(c.identifier);
            ASSERT_NE(nullptr, tmpl);
            EXPECT_STREQ(L".", tmpl->GetTemplateRootDirectory());
            const std::string cockpit = Utf8(tmpl->GetCockpitFileName());
            // EndsWith would accept any path for an empty end, so "no cockpit" is checked as an
            // empty path instead.
            EXPECT_TRUE(c.cockpitEnd.empty() ? cockpit.empty() : EndsWith(cockpit, c.cockpitEnd)) << cockpit;
        }
        // Silence needs a comparison of its own, since find("") succeeds in any text.
        if (c.error[0] == 0) {
            EXPECT_EQ("", errors);
        } else {
            EXPECT_NE(std::string::npos, errors.find(c.error)) << errors;
        }
    }
}

// All four lists name definitions that load, so the count of 2 depends on the file names alone.
// airTwo.LST shows that the case of the extension does not matter; other.lst fails on the prefix
// and air_three.txt on the extension.
TEST_F(AirplaneListTest, EveryListFileOfTheDirectoryIsReadAndOthersAreNot)
{
    dirs.Write("prog/aircraft/air_one.lst", "aircraft/jet.dat a.dnm a.srf\n");
    dirs.Write("prog/aircraft/airTwo.LST", "\"aircraft/sub dir/quoted.dat\" b.dnm b.srf\n");
    dirs.Write("prog/aircraft/other.lst", "aircraft/jet.dat c.dnm c.srf\n");
    dirs.Write("prog/aircraft/air_three.txt", "aircraft/jet.dat d.dnm d.srf\n");
    WzWorld world;
    world.LoadAirplaneTemplateList(L".", L"aircraft", L"air", L"lst");
    EXPECT_EQ(2, world.GetNumAirplaneTemplate());
    // The entries are named SMALL_JET and QUOTED; the search must treat small letters as capitals
    // and a blank as an underscore.
    EXPECT_NE(nullptr, world.FindAirplaneTemplate("small jet"));
    EXPECT_NE(nullptr, world.FindAirplaneTemplate("quoted"));
    EXPECT_EQ("", dirs.Errors());
}

TEST_F(AirplaneListTest, MissingListDirectoryGivesNothingAndNoMessage)
{
    WzWorld world;
    world.LoadAirplaneTemplateList(L".", L"nosuchdir", L"air", L"lst");
    EXPECT_EQ(0, world.GetNumAirplaneTemplate());
    EXPECT_EQ("", dirs.Errors());
}

// Field lists split at blanks and commas; words 5 and later are flags.
class FieldListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three lines: one with trailing blanks, an empty one, and one ending in a tab and a
        // blank. SetUp writes no scenery/a.fld, yet the tests expect entries and no message for
        // lists that name it.
        dirs.Write("prog/scenery/a.stp", "POS1 1 2 3   \n\nPOS2\t \n");
        dirs.Errors();
    }

    CatalogueDirs dirs;
};

// The words are name, field file, start file and flight file, then flags, and position decides:
// AIRRACE as fourth word is taken for a flight file and sets no flag. Two commas in a row make an
// empty fourth word, so AIRRACE after them is the fifth and counts. A comma with blanks around it
// is still one separator. The flag must match as a whole word, in any case; AIRRACES does not.
TEST_F(FieldListTest, ListLinesGiveNameFilesAndRaceFlag)
{
    struct Case {
        const char *what;
        const char *line;
        const char *name;  // null: no field made
        const char *fldEnd;
        const char *krvEnd;  // "" for no flight file
        KXBOOL race;
    } cases[] = {
        {"blanks", "FIELD_A scenery/a.fld scenery/a.stp", "FIELD_A", "/scenery/a.fld", "", KXFALSE},
        {"commas", "FIELD_A,scenery/a.fld,scenery/a.stp", "FIELD_A", "/scenery/a.fld", "", KXFALSE},
        {"commas with blanks", "FIELD_A , scenery/a.fld ,\tscenery/a.stp", "FIELD_A", "/scenery/a.fld", "", KXFALSE},
        {"quoted name keeps its blank", "\"Field B\" scenery/a.fld scenery/a.stp", "Field B", "/scenery/a.fld", "", KXFALSE},
        {"flight file", "F scenery/a.fld scenery/a.stp scenery/a.krv", "F", "/scenery/a.fld", "/scenery/a.krv", KXFALSE},
        {"empty fourth word between commas", "F,scenery/a.fld,scenery/a.stp,,AIRRACE", "F", "/scenery/a.fld", "", KXTRUE},
        {"AIRRACE fifth, lower case", "F scenery/a.fld scenery/a.stp scenery/a.krv airrace", "F", "/scenery/a.fld", "/scenery/a.krv", KXTRUE},
        {"AIRRACE sixth", "F scenery/a.fld scenery/a.stp x.krv OTHER AirRace", "F", "/scenery/a.fld", "/x.krv", KXTRUE},
        {"AIRRACE fourth is the flight file", "F scenery/a.fld scenery/a.stp AIRRACE", "F", "/scenery/a.fld", "/AIRRACE", KXFALSE},
        {"other flag", "F scenery/a.fld scenery/a.stp x.krv AIRRACES", "F", "/scenery/a.fld", "/x.krv", KXFALSE},
        {"two words", "F scenery/a.fld", nullptr, "", "", KXFALSE},
        {"two words by comma", "F,scenery/a.fld", nullptr, "", "", KXFALSE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dirs.Write("prog/scenery/sce_case.lst", std::string(c.line) + "\n");
        WzWorld world;
        world.LoadFieldTemplateList(L".", L"scenery", L"sce", L"lst");
        // Checked before the branch, because lines with too few words must be passed over in
        // silence too.
        EXPECT_EQ("", dirs.Errors());
        if (c.name == nullptr) {
            EXPECT_EQ(0, world.GetNumFieldTemplate());
            // Without an entry there is nothing to look up, and c.name is null, which the checks
            // below could not take.
            continue;
        }
        ASSERT_EQ(1, world.GetNumFieldTemplate());
        EXPECT_STREQ(c.name, world.GetFieldTemplateName(0));
        EXPECT_EQ(c.race, world.IsFieldTemplateRaceCourseAvailable(0));
        const WzWorld::FieldTemplateItem *item = world.FindFieldTemplate(c.name);
        ASSERT_NE(nullptr, item);
        EXPECT_TRUE(EndsWith(Utf8(item->value.GetVisualFileName()), c.fldEnd));
        const std::string krv = Utf8(item->value.GetKrvFileName());
        EXPECT_TRUE(c.krvEnd[0] == 0 ? krv.empty() : EndsWith(krv, c.krvEnd)) << krv;
    }
}

// The empty line counts, so a line number in the file stays the index here. The line end after
// POS2 does not open a fourth line.
TEST_F(FieldListTest, StartPositionLinesKeepOrderAndEmptyLinesWithoutTrailingBlanks)
{
    dirs.Write("prog/scenery/sce.lst", "F scenery/a.fld scenery/a.stp\n");
    WzWorld world;
    world.LoadFieldTemplateList(L".", L"scenery", L"sce", L"lst");
    const WzWorld::FieldTemplateItem *item = world.FindFieldTemplate("F");
    ASSERT_NE(nullptr, item);
    const WzFieldTemplate &fld = item->value;
    ASSERT_EQ(3, fld.GetNumStartPosFileLine());
    EXPECT_STREQ("POS1 1 2 3", fld.GetStartPosFileLine(0));
    EXPECT_STREQ("", fld.GetStartPosFileLine(1));
    EXPECT_STREQ("POS2", fld.GetStartPosFileLine(2));
    // An index just past the end and a negative one both give null, which differs from the "" of
    // an empty line.
    EXPECT_EQ(nullptr, fld.GetStartPosFileLine(3));
    EXPECT_EQ(nullptr, fld.GetStartPosFileLine(-1));
}

// The worlds share the entries' item blocks: a world's field may sit in the item that a
// field of a world destroyed before held, and must not keep that field's lines. The item
// given back holds nothing of the field it held (its memory goes with the world).
TEST_F(FieldListTest, FieldInAReusedItemHasOnlyItsOwnStartPositions)
{
    dirs.Write("prog/scenery/one.stp", "ONLY\n");
    dirs.Write("prog/scenery/sce.lst", "KEEP scenery/a.fld scenery/one.stp\n");
    // Must be loaded before the world that is destroyed and must outlive it: its one entry keeps
    // the shared block allocated, and with it the item that given points to.
    WzWorld keeper;  // holds the block
    keeper.LoadFieldTemplateList(L".", L"scenery", L"sce", L"lst");
    dirs.Write("prog/scenery/sce.lst", "OLD scenery/a.fld scenery/a.stp\n");
    const WzWorld::FieldTemplateItem *given = nullptr;
    {
        WzWorld old;
        old.LoadFieldTemplateList(L".", L"scenery", L"sce", L"lst");
        // The pointer is used after this world is gone, which is valid only while keeper holds the
        // block.
        given = old.FindFieldTemplate("OLD");
        ASSERT_NE(nullptr, given);
        ASSERT_EQ(3, given->value.GetNumStartPosFileLine());
    }
    // The item stays in the block the keeper holds, free.
    EXPECT_EQ(nullptr, given->GetContainer());
    // Three lines were there a moment ago, so 0 shows that giving the item back emptied it, not
    // merely unlinked it.
    EXPECT_EQ(0, given->value.GetNumStartPosFileLine());
    EXPECT_STREQ("", given->value.GetIdName());
    // The block's 14 never used items are handed out before the one given back.
    std::string list;
    // The block has 16 items: keeper took one and the destroyed world another, which leaves 14.
    // NEW0 to NEW13 use those up and NEW14 gets the item given back. With fewer entries the test
    // would pass without reusing anything.
    for (int i = 0; i < 15; ++i) {
        list += "NEW" + std::to_string(i) + " scenery/a.fld scenery/one.stp\n";
    }
    dirs.Write("prog/scenery/sce.lst", list);
    WzWorld world;
    world.LoadFieldTemplateList(L".", L"scenery", L"sce", L"lst");
    ASSERT_EQ(15, world.GetNumFieldTemplate());
    // All 15 are checked, so the test need not know which entry got the old item. Lines left over
    // from OLD would show as a count above 1.
    for (int i = 0; i < 15; ++i) {
        const WzFieldTemplate &fld = world.FindFieldTemplate(world.GetFieldTemplateName(i))->value;
        ASSERT_EQ(1, fld.GetNumStartPosFileLine()) << fld.GetIdName();
        EXPECT_STREQ("ONLY", fld.GetStartPosFileLine(0));
    }
}

// The user list names a.stp, which exists only under prog, so the 3 lines must come from there.
// The entry still has the user directory as its root. A start file found in neither place costs a
// message and leaves the entry without lines, but does not drop it.
TEST_F(FieldListTest, StartPositionFileFallsBackToTheProgramDirectory)
{
    dirs.Write("user/scenery/sce.lst", "USERFIELD scenery/u.fld scenery/a.stp\nNOSTP scenery/u.fld scenery/none.stp\n");
    WzWorld world;
    world.LoadFieldTemplateList(dirs.UserDir().c_str(), L"scenery", L"sce", L"lst");
    ASSERT_EQ(2, world.GetNumFieldTemplate());
    const WzFieldTemplate &user = world.FindFieldTemplate("USERFIELD")->value;
    EXPECT_EQ(3, user.GetNumStartPosFileLine());
    EXPECT_STREQ(dirs.UserDir().c_str(), user.GetTemplateRootDirectory());
    const WzFieldTemplate &none = world.FindFieldTemplate("NOSTP")->value;
    EXPECT_EQ(0, none.GetNumStartPosFileLine());
    // The whole text is compared, so USERFIELD must not have printed anything before the fallback
    // succeeded.
    EXPECT_EQ("Cannot load STP.Cannot Load NOSTP\n", dirs.Errors());
}

// The folder named scenary is a fallback, not a second source. It is read while prog/scenery has a
// start file but no list; once that folder yields a field, OLD must no longer appear beside NEW.
TEST_F(FieldListTest, ScenaryFolderIsTriedWhenTheProgramDirectoryHasNoField)
{
    dirs.Write("prog/scenary/sce.lst", "OLD scenery/a.fld scenery/a.stp\n");
    {
        WzWorld world;
        WzWorld::InitializationOption opt;
        // The list is loaded from the program directory through the option flags, since
        // LoadFieldTemplateList names its folder itself and would not try another.
        opt.fieldFromProgramDir = KXTRUE;
        world.LoadFieldTemplate(opt);
        ASSERT_EQ(1, world.GetNumFieldTemplate());
        EXPECT_STREQ("OLD", world.GetFieldTemplateName(0));
    }
    dirs.Write("prog/scenery/sce.lst", "NEW scenery/a.fld scenery/a.stp\n");
    WzWorld world;
    world.LoadTemplateAll();
    ASSERT_EQ(1, world.GetNumFieldTemplate());
    EXPECT_STREQ("NEW", world.GetFieldTemplateName(0));
}

// Ground lists read each definition whole.
class GroundListTest : public ::testing::Test {
protected:
    CatalogueDirs dirs;
};

// Entries come from blocks of 16 that hand a freed item out again after the block's other
// free items: the 16th entry after a dropped one reuses its item, and must not inherit the
// dropped definition's lines.
TEST_F(GroundListTest, EntryReusingADroppedItemStartsFromAFreshProperty)
{
    // The unknown keyword comes last on purpose of the test: by then the property has already been
    // given the type SHIP, which is what a reused item could pass on.
    dirs.Write("prog/ground/bad.dat", "IDENTIFY BROKEN\nGRNDTYPE SHIP\nNOSUCHKEYWORD 1\n");
    dirs.Write("prog/ground/plain.dat", "IDENTIFY PLAIN\n");
    std::string list = "ground/bad.dat bad.dnm bad.srf\n";
    // The broken entry takes the first of 16 items and is dropped. Plain entries 1 to 15 use the
    // untouched ones, the 16th gets the dropped item, and the 17th goes beyond it.
    for (int i = 0; i < 17; ++i) {
        list += "ground/plain.dat plain.dnm plain.srf\n";
    }
    dirs.Write("prog/ground/gro.lst", list);
    WzWorld world;
    world.LoadGroundTemplateList(L".", L"ground", L"gro", L"lst");
    ASSERT_EQ(17, world.GetNumGroundTemplate());
    KxArray<const char *> statics;
    world.GetGroundListByType(statics, WZGROUNDTYPE_STATIC);
    // plain.dat sets no type and so must come out static. A SHIP left in the reused item would
    // make this 16 while the total above stayed 17.
    EXPECT_EQ(17, statics.GetN());
}

// Of eight list lines three make entries, numbered in list order with no gaps for the dropped
// ones. Four fail with a message: an unknown keyword, a missing file, a directory, and a
// definition without IDENTIFY. The line of two words is skipped.
TEST_F(GroundListTest, DefinitionsMakeEntriesAndFailuresAreDropped)
{
    dirs.Write("prog/ground/tank.dat", "IDENTIFY \"test tank\"\nGRNDTYPE TANK\n");
    dirs.Write("prog/ground/ship.dat", "IDENTIFY CARRIER_SHIP\nGRNDTYPE NAVYSHIP\nCARRIER ground/deck.acp\n");
    dirs.Write("prog/ground/bad.dat", "IDENTIFY BROKEN\nGRNDTYPE SHIP\nNOSUCHKEYWORD 1\n");
    dirs.Write("prog/ground/plain.dat", "IDENTIFY PLAIN\n");
    dirs.Write("prog/ground/anonymous.dat", "GRNDTYPE TANK\n");
    dirs.Write("prog/ground/gro.lst", "ground/tank.dat tank.dnm tank.srf\n"
                                      "ground/bad.dat bad.dnm bad.srf\n"
                                      "ground/plain.dat plain.dnm plain.srf cockpit.dnm lod.dnm\n"
                                      "ground/ship.dat ship.dnm ship.srf\n"
                                      "ground/missing.dat x.dnm x.srf\n"
                                      ". b b\n"
                                      "ground/anonymous.dat x.dnm x.srf\n"
                                      "two words\n");
    dirs.Errors();
    WzWorld world;
    world.LoadGroundTemplateList(L".", L"ground", L"gro", L"lst");
    ASSERT_EQ(3, world.GetNumGroundTemplate());
    EXPECT_STREQ("TEST_TANK", world.GetGroundTemplateName(0));
    EXPECT_STREQ("PLAIN", world.GetGroundTemplateName(1));
    EXPECT_STREQ("CARRIER_SHIP", world.GetGroundTemplateName(2));
    const std::string errors = dirs.Errors();
    // Each failure is searched for by itself, so the order of the messages and any text between
    // them do not matter.
    EXPECT_NE(std::string::npos, errors.find("Load Error :ground/bad.dat\nCannot Load ground/bad.dat\n")) << errors;
    EXPECT_NE(std::string::npos, errors.find("Load Error :ground/missing.dat\nCannot Load ground/missing.dat\n")) << errors;
    EXPECT_NE(std::string::npos, errors.find("Load Error :.\nCannot Load .\n")) << errors;  // a directory is no definition
    EXPECT_NE(std::string::npos, errors.find("Load Error :ground/anonymous.dat has no IDENTIFY line\nCannot Load ground/anonymous.dat\n")) << errors;

    const WzGroundTemplate &plain = world.FindGroundTemplate("plain")->value;
    EXPECT_EQ(WZGROUNDTYPE_STATIC, plain.GetProperty().GetGroundType());
    EXPECT_EQ(KXFALSE, plain.IsAircraftCarrier());
    // The fifth word is the distant model and the fourth the cockpit; checking both catches a
    // swap.
    EXPECT_TRUE(EndsWith(Utf8(plain.GetLodFileName()), "/lod.dnm"));
    EXPECT_TRUE(EndsWith(Utf8(plain.GetCockpitFileName()), "/cockpit.dnm"));

    const WzGroundTemplate &ship = world.FindGroundTemplate("Carrier Ship")->value;
    EXPECT_EQ(KXTRUE, ship.IsAircraftCarrier());
    // The test writes no deck.acp, so the entry has to be made from the name alone. The name is
    // kept as the definition gives it.
    EXPECT_STREQ(L"ground/deck.acp", ship.GetAircraftCarrierFileName());
    // The raw name is the list's own word, with no directory put before it, unlike the paths
    // checked for PLAIN.
    EXPECT_STREQ(L"ship.srf", ship.GetRawCollisionFileName());

    KxArray<const char *> tanks;
    world.GetGroundListByType(tanks, WZGROUNDTYPE_TANK);
    ASSERT_EQ(1, tanks.GetN());
    EXPECT_STREQ("TEST_TANK", tanks[0]);
    // The array still holds TEST_TANK from the call before, so 0 also shows that the call clears
    // it rather than appending.
    world.GetGroundListByType(tanks, WZGROUNDTYPE_VEHICLE);
    EXPECT_EQ(0, tanks.GetN());
}

// Both data directories.
class TwoDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both directories get the same names, so an entry's origin can be told only by its root
        // directory.
        for (const char *dir : {"prog", "user"}) {
            const std::string d(dir);
            dirs.Write(d + "/aircraft/same.dat", AirplaneDefinition("SAME", "FIGHTER"));
            dirs.Write(d + "/aircraft/air.lst", "aircraft/same.dat same.dnm same.srf\n");
            dirs.Write(d + "/ground/same.dat", "IDENTIFY SAME_GROUND\n");
            dirs.Write(d + "/ground/gro.lst", "ground/same.dat same.dnm same.srf\n");
            dirs.Write(d + "/scenery/same.stp", "P\n");
            dirs.Write(d + "/scenery/sce.lst", "SAME_FIELD scenery/same.fld scenery/same.stp\n");
        }
        // A second list with one type that prog lacks: airplanes number 1 in prog and 2 in the
        // user directory.
        dirs.Write("user/aircraft/own.dat", AirplaneDefinition("USER_OWN", "FIGHTER"));
        dirs.Write("user/aircraft/air2.lst", "aircraft/own.dat own.dnm own.srf\n");
        dirs.Errors();
    }

    CatalogueDirs dirs;
};

// Equal names are not merged: 1 + 2 airplanes give 3 entries, two of them SAME. A search by name
// stops at the program directory's entry, because that directory is loaded first; reversing the
// load order would change which definition a name stands for.
TEST_F(TwoDirectoryTest, SameTypeInBothIsListedTwiceAndFoundInTheProgramDirectory)
{
    WzWorld world;
    world.LoadTemplateAll();
    EXPECT_EQ(3, world.GetNumAirplaneTemplate());
    EXPECT_EQ(2, world.GetNumGroundTemplate());
    EXPECT_EQ(2, world.GetNumFieldTemplate());
    EXPECT_STREQ("SAME", world.GetAirplaneTemplateName(0));  // the program directory comes first
    int nSame = 0;
    // The name is null for the first index past the last entry, which ends the loop without asking
    // for the count.
    for (int i = 0; world.GetAirplaneTemplateName(i) != nullptr; ++i) {
        nSame += std::string(world.GetAirplaneTemplateName(i)) == "SAME" ? 1 : 0;
    }
    EXPECT_EQ(2, nSame);
    EXPECT_STREQ(L".", world.GetAirplaneTemplate("same")->GetTemplateRootDirectory());
    EXPECT_STREQ(dirs.UserDir().c_str(), world.GetAirplaneTemplate("USER_OWN")->GetTemplateRootDirectory());
    EXPECT_STREQ(L".", world.FindGroundTemplate("same ground")->value.GetTemplateRootDirectory());
    EXPECT_STREQ(L".", world.FindFieldTemplate("SAME_FIELD")->value.GetTemplateRootDirectory());
    int n = 0;
    const char *fighters[8];
    world.GetFighterList(n, fighters, 8);
    // Both SAME entries and USER_OWN are fighters, so the list repeats a name that occurs twice; 8
    // places are more than enough.
    EXPECT_EQ(3, n);
}

// The counts add up from 1 airplane in prog and 2 in the user directory. The last case shows that
// a flag is on only when it equals KXTRUE: the value 2 is not zero, yet the program directory is
// left out and 2 airplanes remain.
TEST_F(TwoDirectoryTest, OptionFlagsChooseTheDirectories)
{
    struct Case {
        KXBOOL program, user;
        int nAirplane;
    } cases[] = {{KXTRUE, KXTRUE, 3}, {KXTRUE, KXFALSE, 1}, {KXFALSE, KXTRUE, 2}, {KXFALSE, KXFALSE, 0}, {(KXBOOL)2, KXTRUE, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.program << " " << c.user);
        WzWorld::InitializationOption opt;
        opt.airplaneFromProgramDir = c.program;
        opt.airplaneFromUserDir = c.user;
        WzWorld world;
        world.LoadAirplaneTemplate(opt);
        EXPECT_EQ(c.nAirplane, world.GetNumAirplaneTemplate());
        // The ground lists are there to be read, so 0 shows that loading airplanes leaves the
        // other kinds alone.
        EXPECT_EQ(0, world.GetNumGroundTemplate());
    }
}

// Four spellings of one place: ".", "./", the full path, and a path that goes up and back down.
// They differ as text, so the loader has to compare the directories themselves. Reading prog twice
// would give 2 of each kind.
TEST_F(TwoDirectoryTest, UserDirectoryThatIsTheProgramDirectoryIsReadOnce)
{
    const std::string prog = dirs.Path("prog");
    // Widens byte by byte, which is right only while the path is plain ASCII.
    const std::wstring progWide(prog.begin(), prog.end());
    for (const std::wstring &userDir : {std::wstring(L"."), std::wstring(L"./"), progWide, progWide + L"/../prog"}) {
        SCOPED_TRACE(std::string(userDir.begin(), userDir.end()));
        // Has to come before the load, which asks for the user directory then. The user folder
        // written by SetUp is thereby out of use, so USER_OWN is not counted.
        dirs.UseUserDir(userDir);
        WzWorld world;
        world.LoadTemplateAll();
        EXPECT_EQ(1, world.GetNumAirplaneTemplate());
        EXPECT_EQ(1, world.GetNumGroundTemplate());
        EXPECT_EQ(1, world.GetNumFieldTemplate());
    }
    EXPECT_EQ("", dirs.Errors());
}

}  // namespace
