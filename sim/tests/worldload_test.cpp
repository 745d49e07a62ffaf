/*
 * Writes short flight files as text, loads them through WzWorld, and checks the resulting flight,
 * the messages and the failures. Each case goes the same way: the text is stored under the
 * fixture's program directory, the world reads it, and the test then looks at the simulation, at
 * what wzStderr showed, or at the recorded console. The error text is emptied by every reading, so
 * a test that wants the messages of one load must read them off before the next. Further down,
 * tests place fields from templates registered in the world, and the last one builds a separate
 * world for each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"
#include "sim/tests/world_support.h"
#include "sim/wzflightfile.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsaveprecision.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

// Flight files written into the fixture's program directory and read by its world.
class WorldLoadTest : public ::testing::Test {
protected:
    // Stores the text under the fixture's directories and returns the full path as a wide string.
    // Each byte of the path becomes one wide character, which is right for plain ASCII paths only;
    // a temporary directory with multi-byte characters would come out wrong.
    std::wstring Write(const std::string &text, const std::string &name = "prog/flight.krv")
    {
        fixture.Dirs().Write(name, text);
        const std::string path = fixture.Dirs().Path(name);
        return std::wstring(path.begin(), path.end());
    }
    // Every call overwrites the same prog/flight.krv, so a test can load several texts in turn and
    // the path in the messages stays the same. The result is that of WzWorld::Load, KXOK or KXERR.
    KXRESULT Load(const std::string &text)
    {
        const std::wstring fn = Write(text);
        return World().Load(fn.c_str());
    }
    WzWorld &World(void) { return fixture.World(); }
    // Ask again after every load: a successful one replaces the simulation, so a pointer kept from
    // before it must not be used.
    WzSimulation *Sim(void) { return World().GetSimulation(); }
    std::string Errors(void) { return fixture.Dirs().Errors(); }  // what wzStderr showed since the last call

    SimulationFixture fixture;
    // Declared after the fixture, so it is constructed after the fixture and destroyed before it.
    KxRecordingOutput output;  // the console: the flights' worker pools announce themselves there
};

// The flight that is already there when a bad file is loaded: one airplane, found again by its id
// 5 and its name "Before".
const char *const lead = "KRVVERSI 20180930\n"
                         "AIRPLANE TEST_JET FALSE\n"
                         "IDANDTAG 5 \"Before\"\n";

// Every line that ends a load: its message, and the world keeps the flight it had.
TEST_F(WorldLoadTest, BadLinesFailAndLeaveTheFlightThatWasThere)
{
    struct Case {
        const char *text;     // after the version line
        const char *message;  // part of what wzStderr shows
    };
    const Case cases[] = {
        {"KRVVERSI 20180931\n", "KRV version is newer than the version\nof this executable.\nPlease download the newest version.\n"},
        {"# a comment of another program\n", "Unrecognized:# a comment of another program\n"},
        {"XYZZY 1 2\n", "Unrecognized:XYZZY 1 2\n"},
        {"HOMEBASE CARRIER\n", "HOMEBASE tag needs 3 arguments. (eg. HOMEBASE CARRIER MAIN_CARRIER or HOMEBASE AIRPORT MISAWA"},
        {"MSSNGOAL DESTROYALL\n", "Error in mission goal description:MSSNGOAL DESTROYALL\n"},
        {"MSSNGOAL SURVIVE\nMSSNGOAL DEFGND\n", "Error in mission goal description:MSSNGOAL DEFGND\n"},
        {"CLOUDCFG\n1\n1\n199 199 199\n1.0 nan 2.0\n", "line 6: CLOUDCFG: the flat clouds cannot be read"},
        {"SLDCLOUD\n0\n", "line 3: Error in reading solid clouds\n"},
        {"SLDCLOUD\n2 1\n", "line 3: Error in reading solid clouds\n"},
        {"SLDCLOUD\n0 1\nSurf\nV 1 2\n", "line 5: Error in reading solid clouds\n"},
        {"AIRPLANE TEST_JET FALSE\nIDENTIFY 4\n", "line 3: IDENTIFY needs a side from 0 to 3"},
        {"AIRPLANE TEST_JET FALSE\nIDENTIFY -1\n", "IDENTIFY needs a side from 0 to 3"},
        {"GROUNDOB TEST_TANK FALSE\nIDENTIFY BLUE\n", "IDENTIFY needs a side from 0 to 3"},
        {"AIRPLANE TEST_JET FALSE\nAIRPCMND\n", "AIRPCMND needs a command"},
        {"AIRPLANE TEST_JET FALSE\nAIRPCMND \n", "AIRPCMND needs a command"},
        {"AIRPLANE TEST_JET FALSE\nRELDCMND\n", "RELDCMND needs a command"},
        {"GROUNDOB TEST_TANK FALSE\nGRNDCMND\n", "GRNDCMND needs a command"},
        {"GROUNDOB TEST_TANK FALSE\nGNDPOSIT 1m 2m\n", "GNDPOSIT needs x, y and z"},
        {"GROUNDOB TEST_TANK FALSE\nGNDATTIT 0deg 0deg 1e999deg\n", "GNDATTIT needs heading, pitch and bank"},
        {"GROUNDOB TEST_TANK FALSE\nGNDPOSIT 1m nanm 0m\n", "GNDPOSIT needs x, y and z"},
        {"AIRPLANE TEST_JET FALSE\nNUMRECOR 1\n", "NUMRECOR needs a record count and a record version"},
        {"AIRPLANE TEST_JET FALSE\nNUMRECOR 1 2\n0.0\n1 2 3 0 0 0\n", "too few numbers"},
        {"AIRPLANE TEST_JET FALSE\nNUMRECOR 1 1\n0.0\n1 2 nan 0 0 0 1\n", "not a number"},
        {"AIRPLANE TEST_JET FALSE\nNUMRECOR 1 0\n0.0\n1 2 3 0 0 0\n1 2 3 4 5 6 7 8 9\n", "too few numbers"},
        {"AIRPLANE TEST_JET FALSE\nNUMRECOR 2 2\n0.0\n1 2 3 0 0 0 1\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "the file ends inside the airplane records"},
        {"AIRPLANE TEST_JET FALSE\nNUMRECOR 1 4\n0.0\n1 2 3 0 0 0 1\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n2 0.1 0.2 0 0.3\n",
         "fewer turrets than it announces"},
        {"AIRPLANE TEST_JET FALSE\nNUMRECOR 1 4\n0.0\n1 2 3 0 0 0 1\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n-1\n", "does not begin with a turret count"},
        {"AIRPLANE TEST_JET FALSE\nNUMRECOR 1 9\n0.5\n", "Unrecognized:0.5"},
        {"GROUNDOB TEST_TANK FALSE\nNUMGDREC 1 3\n0.0\n1 2 3 0 0 0\n0 10\n0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0\n0\n", "too few numbers"},
        {"GROUNDOB TEST_TANK FALSE\nNUMGDREC 1 1\n0.0\n1 2 3 0 0 0\n0 10\n0 0 0\n", "too few numbers"},
        {"FIELDNAM TEST_FIELD 0 0 0\n", "FIELDNAM needs a field name, x, y, z, heading, pitch and bank"},
        {"GROUNDOB TEST_TANK FALSE\nGNDFLAGS -3\n", "GNDFLAGS needs an unsigned whole number"},
        {"INITPLYR SHIP 3\n", "INITPLYR needs AIR or GND"},
        {"AIRPLANE TEST_JET FALSE\nMPATHPNT 1 2\n", "MPATHPNT needs x, y and z"},
        {"BULRECOR\nNUMRECO -1\nENDRECO\n", "BULRECOR: the weapon records cannot be read"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Loaded anew for each case, so that the flight to be kept is known to be intact even if
        // an earlier case damaged it.
        ASSERT_EQ(KXOK, Load(lead));
        WzSimulation *before = Sim();
        ASSERT_NE(nullptr, before);
        // Throws away whatever the good load wrote, so the search below sees the messages of the
        // failing load only.
        Errors();

        EXPECT_EQ(KXERR, Load(std::string("KRVVERSI 20180930\n") + c.text));
        EXPECT_NE(std::string::npos, Errors().find(c.message));
        // The same pointer shows that the simulation was not exchanged; the count and the name
        // read through it show that the failed load did not add to it or change it either.
        ASSERT_EQ(before, Sim()) << "the flight that was there stays the world's";
        ASSERT_EQ(1, Sim()->GetNumAirplane());
        EXPECT_STREQ("Before", Sim()->FindAirplaneByKvnId(5)->GetName());
    }
}

TEST_F(WorldLoadTest, FailedLoadWithoutAFlightLeavesNone)
{
    // The bad line comes last, after an airplane has been made, so a half-built flight exists at
    // the moment of failure and must not become the world's.
    EXPECT_EQ(KXERR, Load("KRVVERSI 20180930\nAIRPLANE TEST_JET TRUE\nREMARK fine\nBOGUS\n"));
    EXPECT_EQ(KXFALSE, World().SimulationIsPrepared());
    // This reading also empties the error text. Without it the check for an empty text at the end
    // would find the message about BOGUS.
    EXPECT_NE(std::string::npos, Errors().find("Unrecognized:BOGUS"));
    EXPECT_EQ(KXERR, World().Load(L"/nonexistent/flight.krv"));
    EXPECT_EQ(KXFALSE, World().SimulationIsPrepared());
    EXPECT_EQ("", Errors()) << "a file that does not open fails without a message";
}

TEST_F(WorldLoadTest, VersionsUpToTheNewestLoad)
{
    // The newest version itself, an older one and zero: the limit is an upper one and includes
    // 20180930, while 20180931 is refused. A file with nothing but its version line is a valid,
    // empty flight.
    for (const char *version : {"20180930", "20100101", "0"}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(KXOK, Load(std::string("KRVVERSI ") + version + "\n"));
        ASSERT_NE(nullptr, Sim());
        EXPECT_EQ(0, Sim()->GetNumAirplane());
        EXPECT_EQ(0, Sim()->GetNumGround());
        EXPECT_EQ(nullptr, Sim()->GetField());
    }
}

TEST_F(WorldLoadTest, SuccessfulLoadReplacesTheFlight)
{
    ASSERT_EQ(KXOK, Load(lead));
    // Were the second file added to the first flight, the airplane of the lead would still be
    // counted.
    ASSERT_EQ(KXOK, Load("KRVVERSI 20180930\nGROUNDOB TEST_TANK FALSE\n"));
    EXPECT_EQ(0, Sim()->GetNumAirplane());
    EXPECT_EQ(1, Sim()->GetNumGround());
}

// Comments and the statements that have no effect, and the kept-for-compatibility lines.
TEST_F(WorldLoadTest, CommentsAndRetiredStatements)
{
    // REMARKABLE passes as a comment because a keyword is matched against the beginning of the
    // word, and it begins with REM. Empty lines and lines of blanks are skipped. The PLAYRPLN and
    // PLAYRPOS lines only give a notice; the load still succeeds.
    ASSERT_EQ(KXOK, Load("KRVVERSI 20180930\n"
                         "REM a comment\n"
                         "REMARKABLE too\n"
                         "\n"
                         "   \t\n"
                         "MESSAGE_ hello\nCAMERA__ 1 2 3\nSHOWINFO x\nEXTRAFNC y\n"
                         "PLAYRPLN TEST_JET\nPLAYRPOS 1 2 3\n"));
    const std::string errors = Errors();
    EXPECT_NE(std::string::npos, errors.find("The command PLAYRPLN is no longer supported.\n"));
    EXPECT_NE(std::string::npos, errors.find("The command PLAYRPOS is no longer supported.\n"));
}

// One flight that uses most statements at once. A statement acts on the object made last, so the
// order of the lines matters. An airplane record of version 4 is a time line, a line of position,
// attitude and g, a line of 18 numbers (state, seven for control1, control16, nine for control2)
// and a turret line: the count, then h, p and state per turret. A ground record of version 3 has
// time, placement, state with strength, twelve numbers that begin with three aims, six control
// values and a turret line.
const char *const flight = "KRVVERSI 20180930\n"
                           "SIMTITLE \"Two ships\"\n"
                           "INITPLYR GND 12\n"
                           "CANCONTI FALSE\n"
                           "ENVIRONM NIGHT\n"
                           "ALLOWGUN TRUE\nALLOWAAM FALSE\nALLOWAGM TRUE\nALLOWBOM FALSE\nALLOWRKT TRUE\n"
                           "AIRPLANE TEST_JET TRUE\n"
                           "IDENTIFY 2\n"
                           "IDANDTAG 7 \"Lead\"\n"
                           "AIRFLAGS 33\n"
                           "USERNAME \"Lead pilot\"\n"
                           "ARTARGET\n"
                           "AIRPCMND POSITION 10m 20m 30m\n"
                           "RELDCMND INITFUEL 50%\n"
                           "MPATHPNT 1 2 3\n"
                           "MPATHPNT 4 5 6\n"
                           "MPATHLOP TRUE\n"
                           "MPATHOFS FALSE\n"
                           "LANDLWFL 0.25\n"
                           "HOMEBASE AIRPORT TEST_AIRPORT\n"
                           "NUMRECOR 2 4\n"
                           "0.5\n"
                           "100.0 200.0 300.0 0.5 -0.25 0.125 1.5\n"
                           "2 10 20 255 40 50 3 1 93 7 66 -49 12 -3 4 70 80 90\n"
                           "1 0.5 -0.5 2\n"
                           "1.5\n"
                           "110.0 201.0 302.0 0.6 0.0 0.0 1.0\n"
                           "2 0 0 255 0 0 0 0 0 7 66 0 0 0 0 0 0 0\n"
                           "0\n"
                           "AIRPLANE NO_SUCH_JET FALSE SUBST:ALSO_MISSING SUBST:TEST_PROP\n"
                           "IDANDTAG 8 \"Wing\"\n"
                           "AIRPLANE NO_SUCH_JET FALSE\n"
                           "IDANDTAG 9 \"Lost\"\n"
                           "AIRPCMND POSITION 1m 1m 1m\n"
                           "IDENTIFY 7\n"
                           "NUMRECOR 1 2\n"
                           "0.0\n1 2 3 0 0 0 1\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                           "GROUNDOB TEST_TANK FALSE\n"
                           "IDENTIFY 1\n"
                           "IDANDTAG 12 \"Tank\"\n"
                           "GRNDCMND STRENGTH 7\n"
                           "GNDPOSIT 100m 0m 200m\n"
                           "GNDATTIT 90deg 0deg 0deg\n"
                           "GNDFLAGS 16\n"
                           "PRTARGET\n"
                           "NUMGDREC 2 3\n"
                           "0.0\n"
                           "100.0 0.0 200.0 1.5 0.0 0.0\n"
                           "0 7\n"
                           "0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 0 0 0\n"
                           "-5 10 20 30 40 3\n"
                           "2 0.1 0.2 1 0.3 0.4 0\n"
                           "1.0\n"
                           "101.0 0.0 200.0 1.5 0.0 0.0\n"
                           "1 0\n"
                           "0 0 0 0 0 0 0 0 0 0 0 0\n"
                           "0 0 0 0 0 0\n"
                           "0\n"
                           "GROUNDOB NO_SUCH_TANK\n"
                           "GNDPOSIT 1m 1m 1m\n";

TEST_F(WorldLoadTest, ReadsSettingsObjectsCommandsPathsAndRecords)
{
    ASSERT_EQ(KXOK, Load(flight));
    WzSimulation &sim = *Sim();
    // Read off once into a string, because a second call would no longer return these messages. A
    // type that cannot be created is reported, yet the load as a whole succeeds.
    const std::string errors = Errors();
    EXPECT_NE(std::string::npos, errors.find("Cannot create an airplane NO_SUCH_JET\n"));
    EXPECT_NE(std::string::npos, errors.find("Cannot create a ground object NO_SUCH_TANK\n"));

    EXPECT_STREQ("Two ships", sim.GetSimulationTitle());
    EXPECT_EQ(KXFALSE, sim.GetCanContinue());
    EXPECT_EQ(WZNIGHT, sim.GetFlightEnvironment().GetEnvironment());
    // The mask leaves just the five kinds that the file switches, so other bits in the
    // allowed-weapon value cannot disturb the comparison.
    const unsigned int everyKind = WzFlightEnvironment::WZALLOW_GUN | WzFlightEnvironment::WZALLOW_ROCKET | WzFlightEnvironment::WZALLOW_AAM |
                                   WzFlightEnvironment::WZALLOW_AGM | WzFlightEnvironment::WZALLOW_BOMB;
    EXPECT_EQ(WzFlightEnvironment::WZALLOW_GUN | WzFlightEnvironment::WZALLOW_AGM | WzFlightEnvironment::WZALLOW_ROCKET,
              sim.GetFlightEnvironment().GetAllowedWeaponType() & everyKind);

    // Four objects of the file cannot be made under the name they ask for or at all: of three
    // AIRPLANE lines two give an airplane, the second by its substitute, and of two GROUNDOB lines
    // one gives a ground object.
    ASSERT_EQ(2, sim.GetNumAirplane());
    ASSERT_EQ(1, sim.GetNumGround());
    // Objects are looked up by the id that IDANDTAG gave them, so finding the jet already shows
    // that its id was read.
    WzAirplane *jet = sim.FindAirplaneByKvnId(7);
    ASSERT_NE(nullptr, jet);
    EXPECT_STREQ("TEST_JET", jet->GetIdentifier());
    EXPECT_EQ(nullptr, sim.GetPlayerAirplane()) << "the boarded jet gives way to the first player (INITPLYR GND 12) for the replay";
    EXPECT_EQ(2, (int)jet->GetIff());
    EXPECT_STREQ("Lead pilot", jet->GetName()) << "USERNAME after IDANDTAG sets the tag";
    EXPECT_EQ(33u, jet->airFlag);
    EXPECT_EQ(KXTRUE, jet->isPrimaryTarget);
    EXPECT_DOUBLE_EQ(0.25, jet->landWhenLowFuel);
    EXPECT_EQ(WzSimInfo::BASE_AIRPORT, jet->GetHomeBaseType());
    EXPECT_STREQ("TEST_AIRPORT", jet->GetHomeBaseName().Txt());
    ASSERT_EQ(1, (int)jet->GetCommand().GetN());
    EXPECT_STREQ("POSITION 10m 20m 30m", jet->GetCommand()[0].Txt());
    const KxVec3 at = jet->GetPosition();
    EXPECT_DOUBLE_EQ(10.0, at.x) << "the set-up commands are sent at the end of the file";
    EXPECT_DOUBLE_EQ(20.0, at.y);
    EXPECT_DOUBLE_EQ(30.0, at.z);
    ASSERT_EQ(1, (int)jet->GetReloadCommand().GetN());
    EXPECT_STREQ("INITFUEL 50%", jet->GetReloadCommand()[0].Txt());
    // Points written by MPATHPNT lines are collected in file order, so index 1 is the second line,
    // 4 5 6. They leave motionPath itself null.
    ASSERT_EQ(2, (int)jet->motionPathPoint.GetN());
    EXPECT_DOUBLE_EQ(5.0, jet->motionPathPoint[1].y);
    EXPECT_EQ(KXTRUE, jet->motionPathIsLoop);
    EXPECT_EQ(KXFALSE, jet->motionPathUseOffset);
    EXPECT_EQ(nullptr, jet->motionPath);

    // Records of version 4: every value of the line in its place, thrust reverser before the bomb-bay door.
    ASSERT_NE(nullptr, jet->GetRecord());
    ASSERT_EQ(2, (int)jet->GetRecord()->GetNumRecord());
    // GetElement returns the record and writes its time into t; the 0.5 expected below is the time
    // line of the first record.
    double t = 0.0;
    const WzFlightRecord &first = *jet->GetRecord()->GetElement(t, 0);
    EXPECT_DOUBLE_EQ(0.5, t);
    EXPECT_DOUBLE_EQ(300.0, first.z);
    EXPECT_FLOAT_EQ(-0.25f, first.p);
    EXPECT_FLOAT_EQ(1.5f, first.g);
    EXPECT_EQ(2, first.state);
    // Numbers 2 to 8 of the 18-number line; the first one, 2, is the state.
    const int control1[7] = {10, 20, 255, 40, 50, 3, 1};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(control1[i], first.control1[i]) << i;
    }
    EXPECT_EQ(93, first.control16);
    EXPECT_EQ(7, first.control2[0]);
    EXPECT_EQ(66, first.control2[1]);
    // The cast brings the sign back: -49 kept in an unsigned byte reads as 207, and as int8_t it
    // is -49 again.
    EXPECT_EQ(-49, (int8_t)first.control2[2]);
    EXPECT_EQ(12, (int8_t)first.control2[3]);
    EXPECT_EQ(-3, (int8_t)first.control2[4]);
    EXPECT_EQ(4, (int8_t)first.control2[5]);
    EXPECT_EQ(70, first.control2[6]);
    // The last two numbers of the line change places: 80, the 17th, goes to index 8, and 90, the
    // 18th, to index 7. Filling control2 straight through in line order would swap the two
    // devices.
    EXPECT_EQ(80, first.control2[8]) << "thrust reverser";
    EXPECT_EQ(90, first.control2[7]) << "bomb-bay door";
    ASSERT_EQ(1, first.GetNumTurret());
    EXPECT_FLOAT_EQ(0.5f, first.turret[0].h);
    EXPECT_EQ(2, first.turret[0].state);

    // The substitute airplane keeps the type asked for; the airplane that could not be
    // made takes none of its lines.
    WzAirplane *wing = sim.FindAirplaneByKvnId(8);
    ASSERT_NE(nullptr, wing);
    EXPECT_STREQ("TEST_PROP", wing->GetIdentifier());
    EXPECT_EQ(KXTRUE, wing->isSubstitute);
    EXPECT_STREQ("NO_SUCH_JET", wing->substitutedIdentifier.Txt());
    // The lines after the failed airplane must not fall back to the one before it. The wing is
    // still found under id 8, not 9, and has no record although a NUMRECOR block follows. IDENTIFY
    // 7 in that stretch would end the load if there were a current object, since a side runs from
    // 0 to 3.
    EXPECT_EQ(nullptr, sim.FindAirplaneByKvnId(9));
    EXPECT_EQ(nullptr, wing->GetRecord());

    WzGround *tank = sim.FindGroundByKvnId(12);
    ASSERT_NE(nullptr, tank);
    EXPECT_EQ(1, (int)tank->GetIff());
    EXPECT_STREQ("Tank", tank->GetName());
    ASSERT_EQ(1, (int)tank->cmd.GetN());
    EXPECT_STREQ("STRENGTH 7", tank->cmd[0].Txt());
    EXPECT_DOUBLE_EQ(100.0, tank->initPosition.x);
    EXPECT_DOUBLE_EQ(200.0, tank->initPosition.z);
    // Angles with the unit deg are stored in radians, so 90deg is compared with half of pi, within
    // a small tolerance for the conversion.
    EXPECT_NEAR(M_PI / 2.0, tank->initAttitude.h(), 1e-9);
    EXPECT_EQ(16u, tank->gndFlag);
    EXPECT_EQ(KXTRUE, tank->isPrimaryTarget);
    ASSERT_NE(nullptr, tank->GetRecord());
    ASSERT_EQ(2, (int)tank->GetRecord()->GetNumRecord());
    const WzGroundRecord &g0 = *tank->GetRecord()->GetElement(t, 0);
    EXPECT_EQ(7, g0.strength);
    // The nine aims lie in threes, in the order aaaAim, samAim, cannonAim. The fifth number, 0.5,
    // is therefore samAim[1], and the ninth, 0.9, is cannonAim[2].
    EXPECT_FLOAT_EQ(0.1f, g0.aaaAim[0]);
    EXPECT_FLOAT_EQ(0.5f, g0.samAim[1]);
    EXPECT_FLOAT_EQ(0.9f, g0.cannonAim[2]);
    EXPECT_EQ(-5, g0.steering);
    EXPECT_EQ(10, g0.leftDoor);
    EXPECT_EQ(40, g0.brake);
    EXPECT_EQ(3, g0.lights);
    ASSERT_EQ(2, g0.GetNumTurret());
    // The turret line is 2, then 0.1 0.2 1 for the first turret and 0.3 0.4 0 for the second,
    // whose p is 0.4.
    EXPECT_FLOAT_EQ(0.4f, g0.turret[1].p);
    EXPECT_EQ(1, tank->GetRecord()->GetElement(t, 1)->state);

    // The first-player reference names the tank by its id, resolved once the file is read.
    EXPECT_EQ(tank, sim.GetFirstPlayer().GetObject(sim.GetLookup()));
}

// Each plain statement reaches the member or the loader its keyword names: a value of the
// current airplane, ground object or object, a weapon switch of the flight, or a block that
// the flight's own loader reads (its lines would otherwise be refused as statements). A
// keyword is found by the beginning of the first word.
TEST_F(WorldLoadTest, EachPlainStatementReachesItsMemberOrLoader)
{
    // Fixed ids let the checks find the objects in whichever simulation the latest load made.
    const std::string jet = "AIRPLANE TEST_JET FALSE\nIDANDTAG 1 \"Jet\"\n";
    const std::string tank = "GROUNDOB TEST_TANK FALSE\nIDANDTAG 2 \"Tank\"\n";
    // These take the simulation as an argument and look the object up at each call, since every
    // case loads a new one.
    auto air = [](WzSimulation &sim) { return sim.FindAirplaneByKvnId(1); };
    auto gnd = [](WzSimulation &sim) { return sim.FindGroundByKvnId(2); };
    auto allowed = [](WzSimulation &sim, unsigned int bit) { return (sim.GetFlightEnvironment().GetAllowedWeaponType() & bit) != 0; };
    // One statement and the check that it arrived. The name serves only to tell the cases apart
    // when one fails.
    struct Case {
        const char *name;
        std::string lines;                            // after the version line
        std::function<bool(WzSimulation &)> reached;  // null: the loaded lines, refused as statements, show it
    };
    // Values compared with == are exact in binary, such as 0.375, which is 3/8. In the case with
    // both tank and jet the tank comes first, so MPATHOFS must go to the jet as the later object
    // and leave the tank at KXFALSE. ALLOWGUNS works as ALLOWGUN because the word begins with the
    // keyword.
    const Case cases[] = {
        {"STARTPOS takes its second word", jet + "STARTPOS NA NORTH_END\n",
         [&](WzSimulation &sim) { return std::string("NORTH_END") == air(sim)->startPos.Txt(); }},
        {"USERNAME", jet + "USERNAME \"Lead pilot\"\n", [&](WzSimulation &sim) { return std::string("Lead pilot") == air(sim)->GetName(); }},
        {"LANDLWFL", jet + "LANDLWFL 0.375\n", [&](WzSimulation &sim) { return air(sim)->landWhenLowFuel == 0.375; }},
        {"ARTARGET", jet + "ARTARGET\n", [&](WzSimulation &sim) { return air(sim)->isPrimaryTarget == KXTRUE; }},
        {"PRTARGET", tank + "PRTARGET\n", [&](WzSimulation &sim) { return gnd(sim)->isPrimaryTarget == KXTRUE; }},
        {"MPATHLOP of an airplane", jet + "MPATHLOP TRUE\n", [&](WzSimulation &sim) { return air(sim)->motionPathIsLoop == KXTRUE; }},
        {"MPATHOFS of a ground object", tank + "MPATHOFS TRUE\n", [&](WzSimulation &sim) { return gnd(sim)->motionPathUseOffset == KXTRUE; }},
        {"MPATHOFS of the airplane, not the earlier ground object", tank + jet + "MPATHOFS TRUE\n",
         [&](WzSimulation &sim) { return air(sim)->motionPathUseOffset == KXTRUE && gnd(sim)->motionPathUseOffset == KXFALSE; }},
        {"ALLOWGUN", "ALLOWGUN FALSE\n", [&](WzSimulation &sim) { return !allowed(sim, WzFlightEnvironment::WZALLOW_GUN); }},
        {"ALLOWAAM", "ALLOWAAM FALSE\n", [&](WzSimulation &sim) { return !allowed(sim, WzFlightEnvironment::WZALLOW_AAM); }},
        {"ALLOWAGM", "ALLOWAGM FALSE\n", [&](WzSimulation &sim) { return !allowed(sim, WzFlightEnvironment::WZALLOW_AGM); }},
        {"ALLOWBOM", "ALLOWBOM FALSE\n", [&](WzSimulation &sim) { return !allowed(sim, WzFlightEnvironment::WZALLOW_BOMB); }},
        {"ALLOWRKT", "ALLOWRKT FALSE\n", [&](WzSimulation &sim) { return !allowed(sim, WzFlightEnvironment::WZALLOW_ROCKET); }},
        {"a longer word finds its keyword", "ALLOWGUNS FALSE\n", [&](WzSimulation &sim) { return !allowed(sim, WzFlightEnvironment::WZALLOW_GUN); }},
        {"BULRECOR", "BULRECOR\nENDRECO\n", nullptr},
        {"EXPRECOR", "EXPRECOR\nVERSION 2\nENDRECO\n", nullptr},
        {"CLOUDCFG", "CLOUDCFG\n1\n3\n200 210 220\n1 2 3\n4 5 6\n7 8 9\n",
         [](WzSimulation &sim) { return sim.GetFlightEnvironment().GetClouds().GetNumCloud() == 1; }},
        {"WEATHERX", "WEATHERX\nCONSTWIND 3m/s 0m/s 0m/s\nENDWEATHER\n",
         [](WzSimulation &sim) { return sim.GetFlightEnvironment().GetWeather().GetWind().x == 3.0; }},
        {"EVTBLOCK", "EVTBLOCK\nTXTEVT 5.000000 0\nTXT Tower\nENDEVT\nEDEVTBLK\n", nullptr},
        {"AIRPLANE", jet, [&](WzSimulation &sim) { return air(sim) != nullptr; }},
        {"GROUNDOB", tank, [&](WzSimulation &sim) { return gnd(sim) != nullptr; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(KXOK, Load("KRVVERSI 20180930\n" + c.lines));
        // A block keyword whose loader was not called would leave the block's lines to be read as
        // statements, and they would be refused with this word.
        EXPECT_EQ(std::string::npos, Errors().find("Unrecognized"));
        ASSERT_NE(nullptr, Sim());
        // An empty std::function must not be called, as that throws std::bad_function_call. For
        // those cases the successful load is the whole check.
        if (c.reached != nullptr) {
            EXPECT_TRUE(c.reached(*Sim()));
        }
    }
}

// A value statement without its object is skipped, words or none; with its object, a line
// that lacks what the value needs ends the load with the keyword and what it needs; a block
// its loader refuses ends the load with the block's message; an unknown keyword ends it too.
TEST_F(WorldLoadTest, PlainStatementsSkipWithoutTheirObjectAndRefuseWhatTheyCannotRead)
{
    // The first line has no object at all, the second gives airplane statements to a ground
    // object, the third a ground statement to an airplane. Because the object is looked for before
    // the words are read, even "LANDLWFL x" passes here, while "LANDLWFL much" below, with an
    // airplane, ends the load.
    ASSERT_EQ(KXOK, Load("KRVVERSI 20180930\nSTARTPOS\nUSERNAME\nLANDLWFL\nARTARGET\nPRTARGET\nMPATHLOP\nMPATHOFS\n"
                         "GROUNDOB TEST_TANK FALSE\nSTARTPOS\nUSERNAME\nLANDLWFL x\nARTARGET\n"
                         "AIRPLANE TEST_JET FALSE\nPRTARGET\n"));
    EXPECT_EQ("", Errors());
    ASSERT_EQ(1, Sim()->GetNumGround());
    ASSERT_EQ(1, Sim()->GetNumAirplane());
    // PRTARGET came after the airplane, so it must not reach back to the earlier tank, nor mark
    // the airplane.
    EXPECT_EQ(KXFALSE, Sim()->FindNextGround(nullptr)->isPrimaryTarget);
    EXPECT_EQ(KXFALSE, Sim()->FindNextAirplane(nullptr)->isPrimaryTarget);

    struct Case {
        const char *lines;    // after the version line
        const char *message;  // what wzStderr shows
    };
    const Case cases[] = {
        {"AIRPLANE TEST_JET FALSE\nSTARTPOS NA\n", "line 3: STARTPOS needs a word and a start-position name\n"},
        {"AIRPLANE TEST_JET FALSE\nUSERNAME\n", "line 3: USERNAME needs a name\n"},
        {"AIRPLANE TEST_JET FALSE\nLANDLWFL much\n", "line 3: LANDLWFL needs a number\n"},
        {"AIRPLANE TEST_JET FALSE\nMPATHLOP\n", "line 3: MPATHLOP needs TRUE or FALSE\n"},
        {"GROUNDOB TEST_TANK FALSE\nMPATHOFS\n", "line 3: MPATHOFS needs TRUE or FALSE\n"},
        {"ALLOWGUN\n", "line 2: ALLOWGUN needs TRUE or FALSE\n"},
        {"ALLOWRKT\n", "line 2: ALLOWRKT needs TRUE or FALSE\n"},
        {"BULRECOR\nNUMRECO -1\nENDRECO\n", "BULRECOR: the weapon records cannot be read\n"},
        {"CLOUDCFG\n1\n1\n199 199 199\n1.0 nan 2.0\n", "CLOUDCFG: the flat clouds cannot be read\n"},
        {"SLDCLOUD\n0\n", "line 3: Error in reading solid clouds\n"},
        {"EVTBLOCK\n", "EVTBLOCK: the events cannot be read\n"},
        {"AIRPLANE\n", "line 2: AIRPLANE needs a type name\n"},
        {"GROUNDOB\n", "line 2: GROUNDOB needs a type name\n"},
        {"NUMGDREC 1\n", "line 2: NUMGDREC needs a record count and a record version\n"},
        {"ALLOWGU TRUE\n", "Unrecognized:ALLOWGU TRUE\n"},
        {"XYZZY 1 2\n", "Unrecognized:XYZZY 1 2\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(KXERR, Load(std::string("KRVVERSI 20180930\n") + c.lines));
        EXPECT_NE(std::string::npos, Errors().find(c.message));
    }
    EXPECT_EQ(KXERR, Load("KRVVERSI 20180930\nREM\nXYZZY\n"));
    EXPECT_NE(std::string::npos, Errors().find("Unrecognized:XYZZY\n" + fixture.Dirs().Path("prog/flight.krv") + " line 3\n"))
        << "the unknown line, then the file and the line number";
}

// What the older record versions leave out, and how their values are read.
TEST_F(WorldLoadTest, OlderRecordVersions)
{
    // The record lines and what they must become: g, then control1[5] as smoke, control16 as
    // status, control2[1] as throttle, and the number of turrets.
    struct Case {
        const char *lines;  // the record after "NUMRECOR 1 <version>"
        int version;
        float g;
        int smoke, status, throttle, turrets;
    };
    // Version 0 has no g on its second line and gets 10000, and its status becomes 1 although the
    // line says 9. Its control line has 10 numbers, that of version 1 has 15 and later ones 18.
    // The seventh number is the smoke: in version 3 a 1 is read as 255, in version 4 it stays 1. A
    // turret line comes with version 3, where commas separate the numbers as well as blanks do.
    const Case cases[] = {
        {"0.0\n1 2 3 0.1 0.2 0.3\n1 2 3 4 5 6 1 1 9 5\n", 0, 10000.0f, 1, 1, 0, 0},
        {"0.0\n1 2 3 0.1 0.2 0.3 2.5\n1 2 3 4 5 6 3 1 9 5 80 1 2 3 4\n", 1, 2.5f, 3, 9, 80, 0},
        {"0.0\n1 2 3 0.1 0.2 0.3 2.5\n1 2 3 4 5 6 3 1 9 5 80 1 2 3 4 5 6 7\n", 2, 2.5f, 3, 9, 80, 0},
        {"0.0\n1 2 3 0.1 0.2 0.3 2.5\n1 2 3 4 5 6 1 1 9 5 80 1 2 3 4 5 6 7\n1,0.1,0.2,3\n", 3, 2.5f, 255, 9, 80, 1},
        {"0.0\n1 2 3 0.1 0.2 0.3 2.5\n1 2 3 4 5 6 1 1 9 5 80 1 2 3 4 5 6 7\n0\n", 4, 2.5f, 1, 9, 80, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        ASSERT_EQ(KXOK, Load(std::string("KRVVERSI 20180930\nAIRPLANE TEST_JET FALSE\nNUMRECOR 1 ") + std::to_string(c.version) + "\n" + c.lines));
        const WzAirplane *air = Sim()->FindNextAirplane(nullptr);
        ASSERT_NE(nullptr, air);
        ASSERT_NE(nullptr, air->GetRecord());
        double t = 0.0;
        const WzFlightRecord &s = *air->GetRecord()->GetElement(t, 0);
        EXPECT_FLOAT_EQ(0.3f, s.b);
        EXPECT_FLOAT_EQ(c.g, s.g);
        EXPECT_EQ(c.smoke, s.control1[5]);
        EXPECT_EQ(c.status, s.control16);
        EXPECT_EQ(5, s.control2[0]);
        EXPECT_EQ(c.throttle, s.control2[1]);
        EXPECT_EQ(c.turrets, s.GetNumTurret());
        // The 15 numbers of version 1 are the state, seven for control1, control16 and six for
        // control2, so indices 6 to 8 have no source and must be zero; version 0 ends even
        // earlier.
        if (c.version <= 1) {
            EXPECT_EQ(0, s.control2[6]);
            EXPECT_EQ(0, s.control2[7]);
            EXPECT_EQ(0, s.control2[8]);
        }
    }
}

TEST_F(WorldLoadTest, OldestGroundRecordTakesOneAimForAll)
{
    // Version 0 gives a single aim of three numbers and nothing after it, so turrets and lights
    // are expected as zero. The second block, with a count of 0, must leave the record that was
    // read before it in place.
    ASSERT_EQ(KXOK, Load("KRVVERSI 20180930\nGROUNDOB TEST_TANK\nNUMGDREC 1 0\n2.0\n1 2 3 0 0 0\n0 9\n0.1 0.2 0.3\nNUMGDREC 0 3\n"));
    const WzGround *gnd = Sim()->FindNextGround(nullptr);
    ASSERT_NE(nullptr, gnd);
    ASSERT_NE(nullptr, gnd->GetRecord());
    double t = 0.0;
    const WzGroundRecord &s = *gnd->GetRecord()->GetElement(t, 0);
    EXPECT_DOUBLE_EQ(2.0, t);
    // All three aims must hold the same numbers of the one line.
    for (const float *aim : {s.aaaAim, s.samAim, s.cannonAim}) {
        EXPECT_FLOAT_EQ(0.1f, aim[0]);
        EXPECT_FLOAT_EQ(0.3f, aim[2]);
    }
    EXPECT_EQ(0, s.GetNumTurret());
    EXPECT_EQ(0, s.lights);
}

// Record lines without a current object are read and dropped; an unknown version leaves
// the line alone.
TEST_F(WorldLoadTest, RecordsWithoutAnObjectAreSkipped)
{
    // The record must be read by the layout of its version even though it is dropped; otherwise
    // "0.0" would be taken for a statement and end the load. With a count of 0 or less no record
    // lines follow, so neither the unknown version 9 nor the count of -4 does harm.
    ASSERT_EQ(KXOK, Load("KRVVERSI 20180930\nNUMRECOR 1 1\n0.0\n1 2 3 0 0 0 1\n1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\nNUMRECOR 0 9\n"
                         "NUMGDREC -4 3\n"));
    EXPECT_EQ(0, Sim()->GetNumAirplane());
}

// The placement of LoadInternal turns and moves the ground objects' positions and
// attitudes only.
TEST_F(WorldLoadTest, LoadPlacementAppliesToGroundPositionsAndAttitudes)
{
    // LoadInternal is called directly here and reads into the world's current simulation, so one
    // has to be prepared first. The file needs no version line.
    ASSERT_EQ(KXOK, World().PrepareSimulation());
    const std::wstring fn = Write("GROUNDOB TEST_TANK\nGNDPOSIT 10m 0m 0m\nGNDATTIT 0deg 0deg 0deg\nAIRPLANE TEST_JET\nMPATHPNT 10 0 0\n");
    const KxVec3 pos(1000.0, 0.0, 2000.0);
    const KxAtt3 att(M_PI / 2.0, 0.0, 0.0);
    ASSERT_EQ(KXOK, World().LoadInternal(fn.c_str(), pos, att));
    const WzGround *gnd = Sim()->FindNextGround(nullptr);
    ASSERT_NE(nullptr, gnd);
    KxVec3 expected;
    // The point is turned about the origin first and moved afterwards; the other order would turn
    // the move as well. The heading of the tank, 0 in the file, becomes the quarter turn of the
    // placement.
    att.Mul(expected, KxVec3(10.0, 0.0, 0.0));
    expected += pos;
    EXPECT_NEAR(expected.x, gnd->initPosition.x, 1e-9);
    EXPECT_NEAR(expected.z, gnd->initPosition.z, 1e-9);
    EXPECT_NEAR(M_PI / 2.0, gnd->initAttitude.h(), 1e-9);
    const WzAirplane *air = Sim()->FindNextAirplane(nullptr);
    ASSERT_NE(nullptr, air);
    EXPECT_DOUBLE_EQ(10.0, air->motionPathPoint[0].x) << "path points are used as written";
}

// A block of another owner without its end line hands the next statement back.
TEST_F(WorldLoadTest, BlockWithoutItsEndLineGivesTheNextStatementBack)
{
    ASSERT_EQ(KXOK, Load("KRVVERSI 20180930\nWEATHERX\nAIRPLANE TEST_JET FALSE\nIDANDTAG 3 \"After\"\n"));
    ASSERT_NE(nullptr, Sim()->FindAirplaneByKvnId(3));
    EXPECT_NE(std::string::npos, output.Take().find("line 3: ENDWEATHER missing before this line"));
}

// The cloud blocks give the flight its clouds, which its preparation keeps, and the flight
// writes them again line for line.
TEST_F(WorldLoadTest, ALoadedFlightKeepsItsClouds)
{
    // A solid cloud in the shape of a tetrahedron: three corners at height 3000 and one at 3500,
    // joined by four triangles that name their corners by index from 0.
    std::string solid = "Surf\n";
    for (const char *v : {"V 0.00 3000.00 0.00 R", "V 500.00 3000.00 0.00 R", "V 0.00 3000.00 500.00 R", "V 0.00 3500.00 0.00 R"}) {
        solid += std::string(v) + "\n";
    }
    for (const char *f : {"V 0 1 2", "V 0 3 1", "V 0 2 3", "V 1 3 2"}) {
        solid += std::string("F\n") + f + "\nN 0.000000 1.000000 0.000000\nE\n";
    }
    solid += "E\n";
    // Spacing and decimals must be just as the flight writes them, because the saved text is
    // searched for this block character by character.
    const std::string flat =
        "CLOUDCFG\n1\n3\n200 210 220\n  1.000000   2.000000   3.000000\n  4.000000   5.000000   6.000000\n  7.000000   8.000000   9.000000\n";
    // Flat clouds come before solid ones, the order in which the saved flight has them, so that
    // both can be found as one piece.
    const std::string blocks = flat + "SLDCLOUD\n0 1\n" + solid;
    ASSERT_EQ(KXOK, Load("KRVVERSI 20180930\n" + blocks + "AIRPLANE TEST_JET FALSE\nIDANDTAG 3 \"After\"\n"));
    ASSERT_NE(nullptr, Sim()->FindAirplaneByKvnId(3)) << "the flight file goes on after the blocks";
    ASSERT_EQ(1, Sim()->GetFlightEnvironment().GetClouds().GetNumCloud());
    ASSERT_EQ(1, Sim()->GetFlightEnvironment().GetSolidClouds().GetNumCloud());
    EXPECT_NE(std::string::npos, output.Take().find("400 particles / cloud.\n"));
    // The point lies 100 from the corner along each axis, and 0.2 + 0.2 + 0.2 = 0.6 of the 500
    // long edges is below 1, so it is inside the tetrahedron.
    EXPECT_EQ(KXTRUE, Sim()->GetFlightEnvironment().GetSolidClouds().IsInCloud(KxVec3(100.0, 3100.0, 100.0)));

    // Preparing the clouds for one type must not throw away those of the other: both counts stay
    // at 1 in both rounds, and the save below needs both.
    for (int type : {WzFlightEnvironment::flatCloudType, WzFlightEnvironment::solidCloudType}) {
        Sim()->GetConfig().cloudType = type;
        Sim()->GetConfig().useOpenGlListForCloud = KXFALSE;
        Sim()->GetFlightEnvironment().PrepareClouds(KXFALSE);
        EXPECT_EQ(1, Sim()->GetFlightEnvironment().GetClouds().GetNumCloud()) << type;
        EXPECT_EQ(1, Sim()->GetFlightEnvironment().GetSolidClouds().GetNumCloud()) << type;
    }
    KxTextMemoryOutputStream out;
    ASSERT_EQ(KXOK, Sim()->GetFlightFile().Save(out, wzFlightFilePrecision, 0.0));
    std::string saved;
    // Joins the lines again with line ends, leaving out the last line of the stream. Written as i
    // + 1 < count, the loop does nothing for a stream of one line or none.
    for (long long i = 0; i + 1 < out.GetNumLine(); ++i) {
        saved += std::string(out[i].Txt()) + "\n";
    }
    EXPECT_NE(std::string::npos, saved.find(blocks)) << saved;
}

// Lines are taken whole at any length.
TEST_F(WorldLoadTest, LongLinesAreReadWhole)
{
    const std::string tag(3000, 'x');
    // If the long comment were read in pieces, its rest would start a new line of r characters and
    // be refused as an unknown statement. The long tag shows the same for a line whose text is
    // kept.
    ASSERT_EQ(KXOK, Load("KRVVERSI 20180930\nAIRPLANE TEST_JET FALSE\nREM " + std::string(5000, 'r') + "\nIDANDTAG 4 \"" + tag + "\"\n"));
    WzAirplane *air = Sim()->FindAirplaneByKvnId(4);
    ASSERT_NE(nullptr, air);
    EXPECT_EQ(tag, air->GetName());
}

}  // namespace

namespace {

// FIELDNAM places the field where the line says; its flags and options choose what of the
// field comes along.
TEST_F(WorldLoadTest, FieldIsPlacedAsWritten)
{
    // Position and angles are plain numbers without units, and 0.5 comes back as a heading of 0.5
    // unchanged. The FALSE at the end keeps the field's ground objects out.
    ASSERT_EQ(KXOK, Load("KRVVERSI 20180930\nFIELDNAM TEST_FIELD 10 0 -20 0.5 0 0 FALSE\n"));
    KxString name;
    KxVec3 pos;
    KxAtt3 att;
    ASSERT_EQ(KXOK, Sim()->GetLoadedField(name, pos, att));
    EXPECT_STREQ("TEST_FIELD", name.Txt());
    EXPECT_DOUBLE_EQ(10.0, pos.x);
    EXPECT_DOUBLE_EQ(-20.0, pos.z);
    EXPECT_DOUBLE_EQ(0.5, att.h());

    // Placing a known field says nothing. The call also leaves the error text empty for the loop
    // below.
    EXPECT_EQ("", Errors());

    // A field that cannot be placed (this installation has none of that name) leaves the
    // flight without one, and the user is told, in both forms of the line.
    for (const char *line : {"FIELDNAM NO_SUCH_FIELD 0 0 0 0 0 0\n", "FIELDNAM NO_SUCH_FIELD 0 0 0 0 0 0 TRUE IFF:1\n"}) {
        // An unknown field is no reason to refuse the flight, so the load succeeds and only the
        // message tells of it.
        ASSERT_EQ(KXOK, Load(std::string("KRVVERSI 20180930\n") + line)) << line;
        EXPECT_EQ(nullptr, Sim()->GetField()) << line;
        EXPECT_NE(std::string::npos, Errors().find("Cannot place the field NO_SUCH_FIELD\n")) << line;
    }
}

// Once the whole file has read, an airplane that names a start position of the placed field
// stands there, and its own set-up commands come after it; one whose start position the
// field lacks keeps what its commands give.
TEST_F(WorldLoadTest, AirplanesStandAtTheirStartPositionsOnceTheFileHasRead)
{
    // The start position is added to the world's template before the load, since the flight takes
    // the field from there. The N line names it and the C lines are the commands that set an
    // airplane up on it.
    WzWorld::FieldTemplateItem *item = World().FindFieldTemplate("TEST_FIELD");
    ASSERT_NE(nullptr, item);
    for (const char *line : {"N HIGH_START", "C POSITION 0m 1000m 0m", "C ATTITUDE 90deg 0deg 0deg"}) {
        item->value.AddStartPosFileLine(line);
    }
    // The field stands at (100, 0, -200) without a turn and the start position 1000 m above its
    // origin, which gives (100, 1000, -200). The start position sets a heading of 90 degrees, then
    // the airplane's own command makes it 45; sent the other way round, 90 would remain.
    ASSERT_EQ(KXOK, Load("KRVVERSI 20180930\n"
                         "FIELDNAM TEST_FIELD 100 0 -200 0 0 0 FALSE\n"
                         "AIRPLANE TEST_JET FALSE\nSTARTPOS 0 HIGH_START\nAIRPCMND ATTITUDE 45deg 0deg 0deg\n"
                         "AIRPLANE TEST_JET FALSE\nSTARTPOS 0 NO_SUCH_START\nAIRPCMND POSITION 5m 6m 7m\n"));
    const WzAirplane *atStart = Sim()->FindNextAirplane(nullptr);
    ASSERT_NE(nullptr, atStart);
    // Passing an airplane gives the one after it, and nullptr the first, in the order of the file
    // here.
    const WzAirplane *elsewhere = Sim()->FindNextAirplane(atStart);
    ASSERT_NE(nullptr, elsewhere);

    EXPECT_NEAR(100.0, atStart->GetPosition().x, 1e-9);
    EXPECT_NEAR(1000.0, atStart->GetPosition().y, 1e-9);
    EXPECT_NEAR(-200.0, atStart->GetPosition().z, 1e-9);
    EXPECT_NEAR(45.0 * M_PI / 180.0, atStart->GetAttitude().h(), 1e-9) << "its own command comes last";
    EXPECT_STREQ("HIGH_START", atStart->startPos.Txt());

    // An unknown start position neither fails the load nor moves the airplane.
    EXPECT_NEAR(5.0, elsewhere->GetPosition().x, 1e-9);
    EXPECT_NEAR(6.0, elsewhere->GetPosition().y, 1e-9);
    EXPECT_NEAR(7.0, elsewhere->GetPosition().z, 1e-9);
}

// A field whose own flight file places the field again is read only so deep.
TEST_F(WorldLoadTest, FieldThatPlacesItselfEnds)
{
    const std::string prog = fixture.Dirs().Path("prog");
    // FIELDNAM comes before the tank, so each level reads its tank only after the inner placement
    // has returned. The tanks counted below thus also show that every level went on with its file
    // after the deepest one was refused.
    fixture.Dirs().Write("prog/scenery/loop.krv", "FIELDNAM LOOP_FIELD 0 0 0 0 0 0\nGROUNDOB TEST_TANK\n");
    ASSERT_EQ(1, World().LoadFieldTemplate(std::wstring(prog.begin(), prog.end()).c_str(), "LOOP_FIELD", "scenery/field.fld", "scenery/field.stp",
                                           "scenery/loop.krv", KXFALSE));
    // Reaching the limit is reported, but it does not fail the load.
    ASSERT_EQ(KXOK, Load("KRVVERSI 20180930\nFIELDNAM LOOP_FIELD 0 0 0 0 0 0\n"));
    EXPECT_NE(std::string::npos, Errors().find("fields place fields in their own flight files more than 8 deep"));
    EXPECT_EQ(7, Sim()->GetNumGround()) << "the field's own file read at seven levels, each adding its tank";
}

}  // namespace

namespace {

// FIELDNAM's ground-object flag and options on a field with objects of its own: what comes
// along, and ground fire switched off afterwards.
TEST(WorldLoadFieldOptionsTest, FlagsAndOptionsChooseWhatTheFieldBrings)
{
    // The words that follow the six placement numbers, and the objects that must be in the flight
    // afterwards.
    struct Case {
        const char *words;  // after the field's placement
        int grounds, airplanes;
        bool groundFireOff;
    };
    // The field has 3 ground objects and 2 airplanes of its own, as the first row shows. Each
    // digit after IFF: lets one side pass, so 02 means sides 0 and 2 and not side 2 alone; it
    // applies to airplanes too, as the empty list leaves neither kind. The FALSE of word 8 affects
    // ground objects only.
    const Case cases[] = {
        {"", 3, 2, false},                     // no word 8: everything, every side
        {" FALSE", 0, 2, false},               // airplanes still come (LOADAIR keeps its default)
        {" TRUE IFF:02", 2, 2, false},         // sides 0 and 2 only
        {" TRUE IFF:", 0, 0, false},           // no side passes
        {" TRUE LOADAIR:FALSE", 3, 0, false},  // ground objects only
        {" TRUE GNDFIRE:FALSE", 3, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words);
        // A new world for each case, so the objects brought by one field cannot enter the counts
        // of the next.
        WorldFixture fixture;
        KxRecordingOutput output;
        fixture.Dirs().Write("prog/flight.krv", std::string("KRVVERSI 20180930\nFIELDNAM TEST_BASE 0 0 0 0 0 0") + c.words + "\n");
        const std::string path = fixture.Dirs().Path("prog/flight.krv");
        ASSERT_EQ(KXOK, fixture.World().Load(std::wstring(path.begin(), path.end()).c_str()));
        WzSimulation &sim = fixture.Sim();
        EXPECT_EQ(c.grounds, sim.GetNumGround());
        EXPECT_EQ(c.airplanes, sim.GetNumAirplane());
        // Compares two truth values, so a notice in a case that leaves ground fire on fails the
        // test just as a lacking one does where it is switched off.
        EXPECT_EQ(c.groundFireOff, output.Take().find("WzWorld::DisableGroundFire()") != std::string::npos);
        // Cases that bring no ground objects have no tank 11, so a null here is not an error; the
        // counts above have already covered them.
        WzGround *tank = sim.FindGroundByKvnId(11);
        if (tank != nullptr) {
            // Ground fire is switched off by a command added to the object's own list. The whole
            // list is searched because the command may stand behind others, and it must be absent
            // where fire stays on.
            bool silenced = false;
            for (long i = 0; i < tank->cmd.GetN(); ++i) {
                silenced = silenced || strcmp(tank->cmd[i].Txt(), "INITIGUN 0") == 0;
            }
            EXPECT_EQ(c.groundFireOff, silenced);
        }
    }
}

}  // namespace
