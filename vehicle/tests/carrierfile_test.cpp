/*
 * Loads carrier files, taken from the test data or written by the tests, and checks the result
 * code, the text printed to stderr and the answers of the loaded deck. A carrier file starts with
 * four name lines (deck, arresting-wire zone, catapult zone, bridge model) and goes on with
 * keyword lines. The fixture builds a small directory tree, so that a name can point inside the
 * data directory, one folder up or out of it. A WzStderrCapture has to exist before the load it
 * watches, and Take then returns what was printed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/tests/stderrcapture_support.h"
#include "base/kxtolerance.h"
#include "os/tests/ostest_support.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzgroundproperty.h"
#include "vehicle/tests/testunits.h"

namespace {

// The loaders take wide strings, while the tests keep paths and file texts as UTF-8. The result is
// a temporary that lives to the end of the full expression, which is enough for Wide(...).Txt() as
// an argument but not for a stored pointer.
KxWString Wide(const std::string &text)
{
    KxWString w;
    w.SetUTF8String(text.c_str());
    return w;
}

std::string Narrow(const KxWString &text)
{
    KxString s;
    s.EncodeUTF8(text.Txt());
    return s.Txt();
}

// A flat face 30 m wide and 240 m long at height 18. It has no N line, so its normal has to come
// from the corners.
const char *const squareDeck = "SURF\nV -15 18 -120\nV 15 18 -120\nV 15 18 120\nV -15 18 120\nF\nV 0 1 2 3\nE\n";
const char *const wireZoneShape = "SURF\nV -10 18 -100\nV 10 18 -100\nV 10 18 -60\nV -10 18 -60\nF\nV 0 1 2 3\nE\n";
// Two good triangles that share no corner, so a zone mesh made of them fails on its polygon count
// alone.
const char *const twoPolygons = "SURF\nV 0 0 0\nV 1 0 0\nV 1 0 1\nV 5 0 5\nV 6 0 5\nV 6 0 6\nF\nV 0 1 2\nE\nF\nV 3 4 5\nE\n";
// Vertices with no F block after them: the mesh holds no face.
const char *const noPolygon = "SURF\nV 0 0 0\nV 1 0 0\n";
const char *const names = "deck.srf\nwire.srf\ncat.srf\nbridge.dnm\n";

// Loading takes two steps. LoadProperty reads the ship's own file and hands back the carrier
// file's name, and the ship is no carrier until LoadAircraftCarrierProperty has read that file
// too.
TEST(CarrierFile, TheNavyShipFixtureLoadsItsCarrierFile)
{
    WzStderrCapture err;
    WzGroundProperty ship;
    KxWString carrierName;
    const std::string dataDir = KX_TEST_DATA_DIR;
    ASSERT_EQ(KXOK, ship.LoadProperty(Wide(dataDir + "/gnd_navyship.dat").Txt(), carrierName));
    EXPECT_EQ(WZGROUNDTYPE_NAVYSHIP, ship.GetGroundType());
    ASSERT_EQ("carrier/testcarrier.car", Narrow(carrierName));
    EXPECT_EQ(KXFALSE, ship.IsAircraftCarrier());

    ASSERT_EQ(KXOK, ship.LoadAircraftCarrierProperty(Wide(dataDir).Txt(), Wide(dataDir + "/" + Narrow(carrierName)).Txt()));
    EXPECT_EQ("", err.Take());
    ASSERT_EQ(KXTRUE, ship.IsAircraftCarrier());
    const WzAircraftCarrierProperty &carrier = *ship.GetAircraftCarrierProperty();
    EXPECT_EQ(&ship, carrier.GetOwner());

    // Two deck polygons: the flight deck and a lowered lift beside it.
    ship.SetPositionAndAttitude(KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0));
    // The deck lies at 18 and the lift at 12. The lift covers (20, -10) but not (20, 10). Heights
    // come back KxTolerance above the face, as the slope test below checks closely, and the bound
    // of 1e-4 leaves room for that.
    KxVec3 normal;
    EXPECT_NEAR(18.0, carrier.GetDeckHeightAndNormal(normal, KxVec3(0.0, 30.0, 0.0)), 1e-4);
    EXPECT_NEAR(12.0, carrier.GetDeckHeightAndNormal(normal, KxVec3(20.0, 30.0, -10.0)), 1e-4);
    EXPECT_EQ(KXFALSE, carrier.IsOnDeck(KxVec3(20.0, 30.0, 10.0)));
    EXPECT_EQ(KXTRUE, carrier.IsOnArrester(KxVec3(0.0, 18.0, -80.0)));
    EXPECT_EQ(KXTRUE, carrier.HasCatapult());
    EXPECT_EQ(KXTRUE, carrier.IsOnCatapult(KxVec3(0.0, 18.0, 70.0)));
    const KxVec3 catapultPos = carrier.GetCatapultPos();
    EXPECT_DOUBLE_EQ(0.0, catapultPos.x);
    EXPECT_DOUBLE_EQ(18.0, catapultPos.y);
    EXPECT_DOUBLE_EQ(70.0, catapultPos.z);

    // Keyword lines: VIEWPOINT FALSE, then BRIDGEPOS makes the bridge a viewpoint again.
    EXPECT_EQ(KXTRUE, carrier.CanBeViewpoint());
    EXPECT_EQ(KXTRUE, carrier.NoAutoTaxi());
    EXPECT_DOUBLE_EQ(35.0, carrier.GetBridgePos().y);
    ASSERT_EQ(KXTRUE, carrier.HasArrestingWire());
    EXPECT_DOUBLE_EQ(-12.0, carrier.GetArrestingWireEnd(0).x);
    EXPECT_DOUBLE_EQ(-88.0, carrier.GetArrestingWireEnd(1).z);

    // The lift gives the box its lowest y of 12 and its largest x of 25, while the bridge position
    // at y 35 does not raise the top above 18. The sides are 40, 6 and 240 m, so the diagonal is
    // about 243.38 m.
    KxVec3 mn, mx;
    carrier.GetBoundingBox(mn, mx);
    EXPECT_DOUBLE_EQ(-15.0, mn.x);
    EXPECT_DOUBLE_EQ(12.0, mn.y);
    EXPECT_DOUBLE_EQ(-120.0, mn.z);
    EXPECT_DOUBLE_EQ(25.0, mx.x);
    EXPECT_DOUBLE_EQ(18.0, mx.y);
    EXPECT_DOUBLE_EQ(120.0, mx.z);
    EXPECT_NEAR(sqrt(40.0 * 40.0 + 6.0 * 6.0 + 240.0 * 240.0), carrier.GetBoundingBoxDiagonal(), 1e-9);

    // The ILS follows the ship once it moves.
    ship.SetPositionAndAttitude(KxVec3(1000.0, 0.0, 2000.0), KxAtt3(90.0 * deg, 0.0, 0.0));
    KxVec3 ilsPos;
    KxAtt3 ilsAtt;
    carrier.GetILS()->GetLandingPositionAndAttitude(ilsPos, ilsAtt);
    KxVec3 expected;
    // The ILS point is (-5, 18, -110) in ship axes. The ship has moved since the load, so a point
    // fixed in the world at load time would miss this place by far.
    ship.GetMatrix().Mul(expected, KxVec3(-5.0, 18.0, -110.0), 1.0);
    EXPECT_NEAR(expected.x, ilsPos.x, 1e-9);
    EXPECT_NEAR(expected.y, ilsPos.y, 1e-9);
    EXPECT_NEAR(expected.z, ilsPos.z, 1e-9);
    EXPECT_DOUBLE_EQ(15000.0, carrier.GetILS()->GetRange());
}

// A carrier folder inside a data directory, with a sibling outside it.
class CarrierFileCase : public ::testing::Test {
protected:
    // The folder data must exist before data/ships can be made in it, and both before the files
    // are written. shared.srf lies above the ships folder but still in data, and outside.srf lies
    // beside data. Both hold a good deck, so a refusal comes from where they lie.
    void SetUp() override
    {
        mkdir(root.Join("data").c_str(), 0755);
        mkdir(root.Join("data/ships").c_str(), 0755);
        Write("data/ships/deck.srf", squareDeck);
        Write("data/ships/wire.srf", wireZoneShape);
        Write("data/ships/cat.srf", wireZoneShape);
        Write("data/ships/bridge.dnm", "DYNAMODEL\nDNMVER 1\n");
        Write("data/shared.srf", squareDeck);
        Write("outside.srf", squareDeck);
    }
    void Write(const std::string &name, const std::string &text) { KxTestWriteFile(root.Join(name), text); }
    // Rewrites the one test.car and loads it. baseDir is passed apart from the file's folder,
    // because mesh names start at the folder but are limited by baseDir.
    KXRESULT Load(WzAircraftCarrierProperty &carrier, const std::string &text, const std::string &baseDir)
    {
        Write("data/ships/test.car", text);
        return carrier.LoadAircraftCarrier(Wide(baseDir).Txt(), Wide(root.Join("data/ships/test.car")).Txt());
    }

    KxTestDir root;
};

TEST_F(CarrierFileCase, DamagedFilesAndNamesLeavingTheDataDirectoryFail)
{
    struct Case {
        const char *what;
        std::string text;
        const char *extraFile;  // relative to data/ships, with extraText
        const char *extraText;
        KXRESULT result;
        // An empty text demands silence from a load that succeeds without an extra file; with an
        // extra file the output is then not looked at.
        const char *message;  // a piece of what is printed
    };
    const Case cases[] = {
        {"the plain file", names, nullptr, nullptr, KXOK, ""},
        {"three name lines", "deck.srf\nwire.srf\ncat.srf\n", nullptr, nullptr, KXERR, "test.car line 4: the bridge model name is missing."},
        {"an empty file", "", nullptr, nullptr, KXERR, "test.car line 1: the deck mesh name is missing."},
        {"a deck that is not there", "nodeck.srf\nwire.srf\ncat.srf\nbridge.dnm\n", nullptr, nullptr, KXERR, "nodeck.srf is not found inside"},
        {"a name leaving the data directory", "../../outside.srf\nwire.srf\ncat.srf\nbridge.dnm\n", nullptr, nullptr, KXERR,
         "../../outside.srf is not found inside the data directory"},
        {"an absolute name", root.Join("outside.srf") + "\nwire.srf\ncat.srf\nbridge.dnm\n", nullptr, nullptr, KXERR,
         "needs a name relative to the carrier file's folder"},
        {"a shared mesh one folder up", "../shared.srf\nwire.srf\ncat.srf\nbridge.dnm\n", nullptr, nullptr, KXOK, ""},
        {"a deck without polygons", "empty.srf\nwire.srf\ncat.srf\nbridge.dnm\n", "empty.srf", noPolygon, KXERR, "the deck mesh has no polygon"},
        {"a deck reaching infinity", "far.srf\nwire.srf\ncat.srf\nbridge.dnm\n", "far.srf", "SURF\nV 0 0 0\nV 1e999 0 0\nV 0 0 1\nF\nV 0 1 2\nE\n", KXERR,
         "has a vertex that is not a finite number"},
        {"a deck vertex written as nan", "nan.srf\nwire.srf\ncat.srf\nbridge.dnm\n", "nan.srf", "SURF\nV 0 0 0\nV 1 nan 0\nV 0 0 1\nF\nV 0 1 2\nE\n", KXERR,
         "has a vertex that is not a finite number"},
        {"a wire zone of two polygons", "deck.srf\ntwo.srf\ncat.srf\nbridge.dnm\n", "two.srf", twoPolygons, KXERR,
         "line 2: the arresting-wire zone mesh must hold exactly one polygon"},
        {"a catapult zone without a polygon", "deck.srf\nwire.srf\nempty.srf\nbridge.dnm\n", "empty.srf", noPolygon, KXERR,
         "line 3: the catapult zone mesh must hold exactly one polygon"},
        {"a missing bridge model", "deck.srf\nwire.srf\ncat.srf\nnobridge.dnm\n", nullptr, nullptr, KXOK, "nobridge.dnm is not found inside"},
        {"a bridge model outside", "deck.srf\nwire.srf\ncat.srf\n../../outside.srf\n", nullptr, nullptr, KXOK, "; the ship has no bridge model"},
        {"a bridge model that does not read", "deck.srf\nwire.srf\ncat.srf\nnotamodel.dnm\n", "notamodel.dnm", "", KXOK, ""},
        {"blank lines and REM", std::string(names) + "\nREM a remark with words\n   \n", nullptr, nullptr, KXOK, ""},
        {"a bad ILS range", std::string(names) + "ILS 0m 18m -110m 180deg 3deg 0deg far\n", nullptr, nullptr, KXERR,
         "Error:ILS 0m 18m -110m 180deg 3deg 0deg far\n"},
        {"an ILS without its range", std::string(names) + "ILS 0m 18m -110m 180deg 3deg 0deg\n", nullptr, nullptr, KXERR, "test.car line 5\n"},
        {"a VIEWPOINT that is neither", std::string(names) + "VIEWPOINT YES\n", nullptr, nullptr, KXERR, "Error:VIEWPOINT YES\n"},
        {"a lower-case keyword", std::string(names) + "rem lower case\n", nullptr, nullptr, KXERR, "Error:rem lower case\n"},
        {"an unknown keyword", std::string(names) + "CATAPULT 2\n", nullptr, nullptr, KXERR, "Error:CATAPULT 2\n"},
        {"a wire with a bad end", std::string(names) + "ARRESTINGWIRE 0m 18m -90m 1m 18m\n", nullptr, nullptr, KXERR, "Error:ARRESTINGWIRE"},
        {"NOAUTOTAXI with twenty words", std::string(names) + "NOAUTOTAXI a b c d e f g h i j k l m n o p q r s\n", nullptr, nullptr, KXOK, ""},
    };
    for (const Case &c : cases) {
        WzStderrCapture err;
        if (c.extraFile != nullptr) {
            Write(std::string("data/ships/") + c.extraFile, c.extraText);
        }
        // A new carrier in each round keeps a deck loaded by one case from answering for the next.
        WzAircraftCarrierProperty carrier;
        EXPECT_EQ(c.result, Load(carrier, c.text, root.Join("data"))) << c.what;
        const std::string printed = err.Take();
        if (c.message[0] == 0) {
            if (c.result == KXOK && c.extraFile == nullptr) {
                EXPECT_EQ("", printed) << c.what;
            }
        } else {
            EXPECT_NE(std::string::npos, printed.find(c.message)) << c.what << ": " << printed;
        }
    }
}

// A deck face sloping up along z (y = 5 + z / 2) whose normal line is missing or unusable
// stands on the normal of its corners, turned upward; a face whose corners give no normal
// either is left out with the file's message.
TEST_F(CarrierFileCase, DeckFacesWithoutAUsableNormalTakeTheNormalOfTheirCorners)
{
    // The last is usable: a normal along the slope whose square length does not fit a double.
    const char *const normalLines[] = {"", "N 0 0 0\n", "N nan 0 0\n", "N 1 inf 0\n", "N 0 -1e999 0\n", "N 0 1e200 -0.5e200\n"};
    // On y = 5 + z / 2 the direction (0, 0.5, 1) runs up the slope, and (0, 1, -0.5) is square to
    // it because 0.5 - 0.5 = 0. Its length is the root of 1.25.
    const KxVec3 slope = KxVec3(0.0, 1.0, -0.5) / sqrt(1.25);
    for (const char *normalLine : normalLines) {
        SCOPED_TRACE(normalLine);
        // Vertices 0 to 3 form the sloping face. Vertices 4 to 6 lie on one line, so the second
        // face gets no normal from its corners. The message counts from 1 and calls it polygon 2;
        // the load still succeeds because the first face is left.
        Write("data/ships/slope.srf", std::string("SURF\nV -10 0 -10\nV -10 10 10\nV 10 10 10\nV 10 0 -10\nV 0 0 0\nV 1 0 0\nV 2 0 0\n") + "F\n" + normalLine +
                                          "V 0 1 2 3\nE\nF\nN nan nan nan\nV 4 5 6\nE\n");
        WzStderrCapture err;
        WzAircraftCarrierProperty carrier;
        ASSERT_EQ(KXOK, Load(carrier, "slope.srf\nwire.srf\ncat.srf\nbridge.dnm\n", root.Join("data")));
        EXPECT_NE(std::string::npos, err.Take().find("test.car line 1: deck polygon 2 has no usable normal, and its corners give none; it is left out."));
        KxVec3 normal;
        // At z = 4 the slope is at 5 + 4 / 2 = 7.
        EXPECT_NEAR(7.0 + KxTolerance, carrier.GetDeckHeightAndNormal(normal, KxVec3(0.0, 30.0, 4.0)), 1e-9);
        EXPECT_NEAR(slope.x, normal.x, 1e-9);
        EXPECT_NEAR(slope.y, normal.y, 1e-9);
        EXPECT_NEAR(slope.z, normal.z, 1e-9);
    }
    // Corners in a line, and corners so far apart that their normal's square length does not
    // fit a double (it used to come out as a zero vector).
    const char *const cornersWithoutNormal[] = {"SURF\nV 0 0 0\nV 1 0 0\nV 2 0 0\nF\nV 0 1 2\nE\n", "SURF\nV 0 0 0\nV 1e78 0 0\nV 0 0 -1e78\nF\nV 0 1 2\nE\n"};
    // In the second mesh the edges of 1e78 give a cross product of length 1e156, and its square,
    // 1e312, is above the largest double of about 1.8e308. The dropped face is the deck's only one
    // here, so the load fails and the empty deck is reported as well.
    for (const char *mesh : cornersWithoutNormal) {
        SCOPED_TRACE(mesh);
        Write("data/ships/line.srf", mesh);
        WzStderrCapture err;
        WzAircraftCarrierProperty carrier;
        EXPECT_EQ(KXERR, Load(carrier, "line.srf\nwire.srf\ncat.srf\nbridge.dnm\n", root.Join("data")));
        const std::string printed = err.Take();
        EXPECT_NE(std::string::npos, printed.find("deck polygon 1 has no usable normal")) << printed;
        EXPECT_NE(std::string::npos, printed.find("the deck mesh has no polygon")) << printed;
    }
}

// With an empty base directory the limit is data/ships itself, so ../shared.srf, which loads while
// data is the base, is refused here.
TEST_F(CarrierFileCase, WithoutABaseDirectoryTheFilesFolderIsTheDataDirectory)
{
    WzStderrCapture err;
    WzAircraftCarrierProperty carrier;
    EXPECT_EQ(KXOK, Load(carrier, names, ""));
    EXPECT_EQ(KXERR, Load(carrier, "../shared.srf\nwire.srf\ncat.srf\nbridge.dnm\n", ""));
    EXPECT_NE(std::string::npos, err.Take().find("../shared.srf is not found inside the data directory"));
}

// The sample data linked into a program directory: the carrier folder is a link to a folder
// elsewhere. Its names resolve from the data directory through the link and still may not
// leave it.
TEST_F(CarrierFileCase, ACarrierFolderLinkedIntoTheDataDirectoryKeepsItsNamesInside)
{
    mkdir(root.Join("program").c_str(), 0755);
    // The real place of program/ships is data/ships, which is not under program. From either path
    // ../../outside.srf leads to the same existing file, so the refusal below is for leaving the
    // directory and not for a missing file.
    ASSERT_EQ(0, symlink(root.Join("data/ships").c_str(), root.Join("program/ships").c_str()));
    Write("data/ships/linked.car", names);
    Write("data/ships/leaving.car", "../../outside.srf\nwire.srf\ncat.srf\nbridge.dnm\n");
    WzStderrCapture err;
    WzAircraftCarrierProperty carrier;
    const KxWString programDir = Wide(root.Join("program"));
    EXPECT_EQ(KXOK, carrier.LoadAircraftCarrier(programDir.Txt(), Wide(root.Join("program/ships/linked.car")).Txt()));
    EXPECT_EQ("", err.Take());
    EXPECT_EQ(KXERR, carrier.LoadAircraftCarrier(programDir.Txt(), Wide(root.Join("program/ships/leaving.car")).Txt()));
    EXPECT_NE(std::string::npos, err.Take().find("../../outside.srf is not found inside the data directory"));
}

// Two failures are tried on the same ship: a file with two of its four names, and a file that does
// not exist. Neither may leave a half-loaded part behind.
TEST_F(CarrierFileCase, AFailedCarrierFileLeavesTheShipWithoutACarrierPart)
{
    WzStderrCapture err;
    WzGroundProperty ship;
    Write("data/ships/bad.car", "deck.srf\nwire.srf\n");
    EXPECT_EQ(KXERR, ship.LoadAircraftCarrierProperty(Wide(root.Join("data")).Txt(), Wide(root.Join("data/ships/bad.car")).Txt()));
    EXPECT_EQ(KXFALSE, ship.IsAircraftCarrier());
    EXPECT_EQ(KXERR, ship.LoadAircraftCarrierProperty(Wide(root.Join("data")).Txt(), Wide(root.Join("data/ships/none.car")).Txt()));
    EXPECT_NE(std::string::npos, err.Take().find("Cannot open the carrier file"));
    EXPECT_EQ(KXFALSE, ship.IsAircraftCarrier());
}

TEST_F(CarrierFileCase, NamesAreJoinedToTheFolderByOneSeparator)
{
    const std::string ships = root.Join("data/ships");
    struct Case {
        std::string dir, name, expected;
    };
    // The first four cases pair a folder with or without a closing slash with a name with or
    // without a leading one, and they end in the same path.
    const Case cases[] = {
        {ships, "deck.srf", ships + "/deck.srf"},  {ships + "/", "deck.srf", ships + "/deck.srf"}, {ships + "/", "/deck.srf", ships + "/deck.srf"},
        {ships, "/deck.srf", ships + "/deck.srf"}, {ships, "nothere.srf", "nothere.srf"},  // kept as written when the candidate does not open
    };
    for (const Case &c : cases) {
        KxWString name = Wide(c.name);
        WzAircraftCarrierProperty::FindAircraftCarrierPropertyFile(name, Wide(c.dir).Txt());
        EXPECT_EQ(c.expected, Narrow(name)) << c.dir << " + " << c.name;
    }
}

// A catapult zone needs an area. Two points still give a position, the middle of z 40 and 100,
// which is 70, yet a point right on the line is not on the catapult.
TEST(CarrierDeck, ATwoPointCatapultIsNoCatapult)
{
    WzAircraftCarrierProperty carrier;
    KxArray<KxVec3> line;
    line.AppendItem(KxVec3(0.0, 18.0, 40.0));
    line.AppendItem(KxVec3(0.0, 18.0, 100.0));
    carrier.SetCatapult(line);
    EXPECT_EQ(KXFALSE, carrier.HasCatapult());
    EXPECT_DOUBLE_EQ(70.0, carrier.GetCatapultPos().z);
    EXPECT_EQ(KXFALSE, carrier.IsOnCatapult(KxVec3(0.0, 18.0, 70.0)));
    EXPECT_EQ(KXERR, carrier.PrepareDeckShell()) << "no deck polygon";
}

}  // namespace
