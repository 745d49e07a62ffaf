/*
 * Tests the list of timed events of a flight: how a block of text lines becomes events, how the
 * events are written back, and how the list is sorted, searched and pruned. Load stores the object
 * ids of the file as they are; MatchAirGndKrvId has to run after it to turn them into search keys,
 * and Save turns the keys back into ids. Most block tests follow that path and compare the written
 * lines with expected ones. Load's messages and the line it leaves unread are kept as well, since
 * a damaged block must neither pass in silence nor swallow what follows. The EventStore tests
 * build their lists without a file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/eventlookup.h"
#include "sim/wzsimulationevent.h"
#include "weapon/tests/weaponfakes.h"

namespace {

// A flight of airplanes with flight-file ids 1 and 2 (keys 100 and 101) and a ground object
// with id 3 (key 200); blocks read from lines and written back as lines.
class EventBlock : public ::testing::Test {
protected:
    // Ids and keys are different numbers, so a result shows whether the translation took place: id
    // 2 in the file has to become key 101.
    EventBlock()
    {
        sim.AddAirplane(100, 1);
        sim.AddAirplane(101, 2);
        sim.AddGround(200, 3);
    }

    // Reads the lines after an "EVTBLOCK" line; the messages go to messages.
    KXRESULT Read(WzSimulationEventStore &store, const std::vector<std::string> &lines)
    {
        FlightFileLines file(lines);
        KxRecordingOutput output;
        const KXRESULT result = store.Load(file.Source());
        messages = output.Take();
        KxString next;
        // Reads one more line from the same source after Load. This shows where the loader
        // stopped: after the block's last line, or before a line that belongs to the rest of the
        // flight file.
        after = file.Source().Gets(next) != nullptr ? std::string(next.Txt()) : std::string("(end)");
        return result;
    }

    std::vector<std::string> Write(const WzSimulationEventStore &store)
    {
        KxTextMemoryOutputStream out;
        // The lookup is passed to Save because events hold search keys while the file holds ids. A
        // failed save is recorded, and the lines written so far are still returned.
        EXPECT_EQ(KXOK, store.Save(out, sim));
        return LinesOf(out);
    }

    EventLookup sim;
    std::string messages;  // of the last Read
    std::string after;     // the line the flight-file reader would read next, "(end)" at the end
};

// One block of every kind, as the writer writes it.
const std::vector<std::string> everyKind = {
    "EVTBLOCK",
    "TXTEVT 5.000000 0",
    "TXT Tower: cleared to land, runway 27",
    "ENDEVT",
    "PLRAIR 6.500000 0",
    "OBJID 3",
    "ENDEVT",
    "AIRCMD 7.000000 0",
    "AIRID 2",
    "TXT INITFUEL 50%",
    "ENDEVT",
    "WPNCFG 8.000000 0",
    "AIRID 1",
    "CFG AIM9 2",
    "CFG AGM65 4",
    "ENDEVT",
    "ENVCHG 9.000000 0",
    "ENV NIGHT",
    "ENDEVT",
    "VISCHG 10.000000 0",
    "VISI 5000.000000m",
    "ENDEVT",
    "WNDCHG 11.000000 3",
    "WIND 1.000000m/s 0.000000m/s -2.500000m/s",
    "ENDEVT",
    "CLDCHG 12.000000 0",
    "CLDLYR OVC 1000.000000m 2000.000000m",
    "CLDLYR CLR 3000.000000m 3500.000000m",
    "ENDEVT",
    "GNDCMD 13.000000 0",
    "OBJID 3",
    "TXT CTRLGND DRIVE",
    "ENDEVT",
    "EDEVTBLK",
};

// A round trip in both directions: the lines are read, checked field by field, written, and must
// equal the original. The written lines are then read and written again, so the writer's own
// output is also proven to be stable.
TEST_F(EventBlock, EveryKindReadsBackToTheSameLines)
{
    WzSimulationEventStore store;
    // Whoever reads the flight file has already taken the EVTBLOCK line when Load is called, so
    // the first line is left out here and in the other reads of written blocks.
    ASSERT_EQ(KXOK, Read(store, std::vector<std::string>(everyKind.begin() + 1, everyKind.end())));
    EXPECT_EQ("", messages);
    ASSERT_EQ(9, store.GetNumEvent());
    // Until this call objKey holds the id from the file. The keys expected below, such as 200 for
    // object 3, exist only after it.
    store.MatchAirGndKrvId(sim);

    const struct {
        int kind;
        double time;
        unsigned int key;
    } expected[] = {
        {WZSIMEVENT_TXTEVT, 5.0, 0},  {WZSIMEVENT_PLRAIR, 6.5, 200}, {WZSIMEVENT_AIRCMD, 7.0, 101}, {WZSIMEVENT_WPNCFG, 8.0, 100},  {WZSIMEVENT_ENVCHG, 9.0, 0},
        {WZSIMEVENT_VISCHG, 10.0, 0}, {WZSIMEVENT_WNDCHG, 11.0, 0},  {WZSIMEVENT_CLDCHG, 12.0, 0},  {WZSIMEVENT_GNDCMD, 13.0, 200},
    };
    for (long i = 0; i < store.GetNumEvent(); ++i) {
        SCOPED_TRACE(i);
        const WzSimulationEvent &e = store.GetEvent(i);
        EXPECT_EQ(expected[i].kind, e.eventType);
        EXPECT_EQ(expected[i].time, e.eventTime);
        // A 0 in the table marks kinds that name no object, whose objKey is not checked.
        if (expected[i].key != 0) {
            EXPECT_EQ(expected[i].key, e.objKey);
        }
    }
    EXPECT_STREQ("Tower: cleared to land, runway 27", store.GetEvent(0).str.Txt());
    // Weapons are stored flat, kind and count in turn, so two CFG lines give four entries and not
    // two.
    EXPECT_EQ(4, store.GetEvent(3).weaponCfg.GetN());
    EXPECT_EQ(WZNIGHT, store.GetEvent(4).env);
    EXPECT_EQ(5000.0, store.GetEvent(5).visibility);
    EXPECT_EQ(-2.5, store.GetEvent(6).wind.z);
    EXPECT_EQ(3, store.GetEvent(6).eventFlag);
    ASSERT_EQ(2, store.GetEvent(7).cldLyr.GetN());
    EXPECT_EQ(WzWeatherCloudLayer::WZCLOUDLAYER_OVERCAST, store.GetEvent(7).cldLyr[0].kind);

    const std::vector<std::string> written = Write(store);
    EXPECT_EQ(everyKind, written);
    WzSimulationEventStore again;
    ASSERT_EQ(KXOK, Read(again, std::vector<std::string>(written.begin() + 1, written.end())));
    again.MatchAirGndKrvId(sim);
    EXPECT_EQ(written, Write(again));
}

// One event's body lines as read, and the lines written for it (header and ENDEVT left out).
TEST_F(EventBlock, BodyLinesAreReadAsTheKindAndTheKeywordSay)
{
    // Each row gives lines as a user might have written them and the form the writer gives them.
    // Units are turned into metres and metres per second: 3NM is 3 * 1852 = 5556 m, and 10kt is
    // 18520 m / 3600 s = 5.144444 m/s. A kind whose body line is missing is written with its
    // default, such as 20000 m of visibility.
    const struct {
        const char *name;
        std::vector<std::string> lines;    // header and body, without ENDEVT
        std::vector<std::string> written;  // between the header and ENDEVT
        std::string header;                // written header
    } cases[] = {
        {"two pairs", {"WPNCFG 1 0", "AIRID 1", "CFG AIM9 2 AGM65 4"}, {"AIRID 1", "CFG AIM9 2", "CFG AGM65 4"}, "WPNCFG 1.000000 0"},
        {"a pair without its value", {"WPNCFG 1 0", "AIRID 1", "CFG AIM9 2 AGM65"}, {"AIRID 1", "CFG AIM9 2"}, "WPNCFG 1.000000 0"},
        {"no weapon kind", {"WPNCFG 1 0", "AIRID 1", "CFG NULL 3"}, {"AIRID 1"}, "WPNCFG 1.000000 0"},
        {"pairs build up over lines", {"WPNCFG 1 0", "AIRID 1", "cfg AIM9,2", "CFG B500 6"}, {"AIRID 1", "CFG AIM9 2", "CFG B500 6"}, "WPNCFG 1.000000 0"},
        {"old cloud keyword", {"CLDCHD 2 0", "CLDLYR ovc 1000m 2km"}, {"CLDLYR OVC 1000.000000m 2000.000000m"}, "CLDCHG 2.000000 0"},
        {"no cloud layers", {"CLDCHG 2 0"}, {}, "CLDCHG 2.000000 0"},
        {"body keywords in any case", {"ENVCHG 3 0", "env night"}, {"ENV NIGHT"}, "ENVCHG 3.000000 0"},
        {"text keeps its blanks", {"TXTEVT 4 0", "TXT  two  blanks "}, {"TXT  two  blanks "}, "TXTEVT 4.000000 0"},
        {"indented text line", {"TXTEVT 4 0", "   TXT hello"}, {"TXT hello"}, "TXTEVT 4.000000 0"},
        {"text line without text", {"TXTEVT 4 0", "TXT "}, {"TXT "}, "TXTEVT 4.000000 0"},
        {"the last text wins", {"TXTEVT 4 0", "TXT one", "TXT two"}, {"TXT two"}, "TXTEVT 4.000000 0"},
        {"visibility in nautical miles", {"VISCHG 5 0", "VISI 3NM"}, {"VISI 5556.000000m"}, "VISCHG 5.000000 0"},
        {"wind in knots", {"WNDCHG 6 0", "WIND 0kt 0kt 10kt"}, {"WIND 0.000000m/s 0.000000m/s 5.144444m/s"}, "WNDCHG 6.000000 0"},
        {"no wind line", {"WNDCHG 6 0"}, {"WIND 0.000000m/s 0.000000m/s 0.000000m/s"}, "WNDCHG 6.000000 0"},
        {"no visibility line", {"VISCHG 5 0"}, {"VISI 20000.000000m"}, "VISCHG 5.000000 0"},
        {"no environment line plays as day", {"ENVCHG 3 0"}, {"ENV DAY"}, "ENVCHG 3.000000 0"},
        {"unknown body keyword", {"TXTEVT 4 0", "COLOUR GREEN", "TXT x"}, {"TXT x"}, "TXTEVT 4.000000 0"},
        {"flag word and fraction kept", {"TXTEVT 0.25 32768", "TXT x"}, {"TXT x"}, "TXTEVT 0.250000 32768"},
        {"negative time", {"TXTEVT -1 0", "TXT x"}, {"TXT x"}, "TXTEVT -1.000000 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = c.lines;
        lines.push_back("ENDEVT");
        lines.push_back("EDEVTBLK");
        WzSimulationEventStore store;
        EXPECT_EQ(KXOK, Read(store, lines));
        // Nothing is reported in any row, even where something is dropped, such as an unknown body
        // keyword or a last weapon without its count after a complete pair.
        EXPECT_EQ("", messages);
        store.MatchAirGndKrvId(sim);
        std::vector<std::string> expected = {"EVTBLOCK", c.header};
        expected.insert(expected.end(), c.written.begin(), c.written.end());
        expected.push_back("ENDEVT");
        expected.push_back("EDEVTBLK");
        EXPECT_EQ(expected, Write(store));
    }
}

// Damage has two degrees. A bad header yields no event, and its body lines are passed over. A bad
// body line keeps the event but not the value. Both make Load return an error after naming the
// line, counted from 1 after EVTBLOCK. 4294967296 is 2 to the power of 32, the first flag word
// that no longer fits, and 1e999 is beyond the range of a double.
TEST_F(EventBlock, DamagedLinesAreNamedAndChangeNothing)
{
    const struct {
        const char *name;
        std::vector<std::string> lines;  // the block's lines after EVTBLOCK
        long events;                     // events read
        std::string message;             // part of the message, naming the line
    } cases[] = {
        {"header without flag word", {"TXTEVT 5", "TXT a", "ENDEVT", "EDEVTBLK"}, 0, "test.kvn line 1: an event header"},
        {"time not a number", {"TXTEVT soon 0", "ENDEVT", "EDEVTBLK"}, 0, "line 1: an event header"},
        {"time not finite", {"TXTEVT 1e999 0", "ENDEVT", "EDEVTBLK"}, 0, "line 1: an event header"},
        {"time NaN", {"TXTEVT nan 0", "ENDEVT", "EDEVTBLK"}, 0, "line 1: an event header"},
        {"flag word beyond 32 bits", {"TXTEVT 1 4294967296", "ENDEVT", "EDEVTBLK"}, 0, "line 1: an event header"},
        {"flag word in hexadecimal", {"TXTEVT 1 0x8000", "ENDEVT", "EDEVTBLK"}, 0, "line 1: an event header"},
        {"object id not a number", {"AIRCMD 1 0", "AIRID one", "TXT X", "ENDEVT", "EDEVTBLK"}, 1, "line 2: the object id"},
        {"object id missing", {"PLRAIR 1 0", "OBJID", "ENDEVT", "EDEVTBLK"}, 1, "line 2: the object id"},
        {"weapon count not a number", {"WPNCFG 1 0", "AIRID 1", "CFG AIM9 two", "ENDEVT", "EDEVTBLK"}, 1, "line 3: a weapon count"},
        {"weapon without count", {"WPNCFG 1 0", "AIRID 1", "CFG AIM9", "ENDEVT", "EDEVTBLK"}, 1, "line 3: a weapon and its count"},
        {"environment word", {"ENVCHG 1 0", "ENV DUSK", "ENDEVT", "EDEVTBLK"}, 1, "line 2: ENV takes DAY or NIGHT"},
        {"wind with two speeds", {"WNDCHG 1 0", "WIND 1m/s 2m/s", "ENDEVT", "EDEVTBLK"}, 1, "line 2: WIND"},
        {"wind beyond a double", {"WNDCHG 1 0", "WIND 1e999m/s 0m/s 0m/s", "ENDEVT", "EDEVTBLK"}, 1, "line 2: WIND"},
        {"visibility without unit", {"VISCHG 1 0", "VISI 5000", "ENDEVT", "EDEVTBLK"}, 1, "line 2: VISI"},
        {"cloud layer without top", {"CLDCHG 1 0", "CLDLYR OVC 1000m", "ENDEVT", "EDEVTBLK"}, 1, "line 2: CLDLYR"},
        {"cloud layer top without unit", {"CLDCHG 1 0", "CLDLYR OVC 1000m 2000", "ENDEVT", "EDEVTBLK"}, 1, "line 2: CLDLYR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WzSimulationEventStore store;
        EXPECT_EQ(KXERR, Read(store, c.lines));
        // Only part of the message is compared, enough to fix the line number and what was wrong
        // with it.
        EXPECT_NE(std::string::npos, messages.find(c.message)) << messages;
        EXPECT_EQ(c.events, store.GetNumEvent());
        // Load goes on to EDEVTBLK in spite of the error, so nothing of the block is left for the
        // reader of the flight file.
        EXPECT_EQ("(end)", after);
    }
}

// For each kind of value a good line comes first and a damaged one after it. The loader takes
// every body keyword in any event, so a single wind event can carry them all.
TEST_F(EventBlock, DamagedValuesLeaveTheFieldAsItWas)
{
    WzSimulationEventStore store;
    EXPECT_EQ(KXERR, Read(store, {"WNDCHG 1 0", "WIND 3m/s 0m/s 4m/s", "WIND 1m/s x 2m/s", "VISI 900m", "VISI far", "ENV NIGHT", "ENV DUSK", "CLDLYR OVC 1m 2m",
                                  "CLDLYR OVC 1m high", "AIRID 7", "AIRID -", "ENDEVT", "EDEVTBLK"}));
    ASSERT_EQ(1, store.GetNumEvent());
    const WzSimulationEvent &e = store.GetEvent(0);
    // The damaged wind line begins with a valid 1m/s. x is still 3, so all three speeds have to be
    // read before the first is stored.
    EXPECT_EQ(3.0, e.wind.x);
    EXPECT_EQ(4.0, e.wind.z);
    EXPECT_EQ(900.0, e.visibility);
    EXPECT_EQ(WZNIGHT, e.env);
    EXPECT_EQ(1, e.cldLyr.GetN());
    // MatchAirGndKrvId was not called, so this is still the id from the file, and neither the
    // missing object 7 nor the damaged line after it has changed it.
    EXPECT_EQ(7u, e.objKey);
}

// An unknown header is skipped together with its body and ENDEVT, without a message or an error.
// Header keywords must be in capitals, unlike the body keywords: txtevt counts as unknown, and
// only the last event is kept.
TEST_F(EventBlock, UnknownHeadersAndStrayLinesArePassedOverQuietly)
{
    WzSimulationEventStore store;
    EXPECT_EQ(KXOK, Read(store, {"", "   ", "RADIOEVT 1 0", "TXT stray", "ENDEVT", "txtevt 2 0", "ENDEVT", "TXTEVT 3 0", "TXT kept", "ENDEVT", "EDEVTBLK"}));
    EXPECT_EQ("", messages);
    ASSERT_EQ(1, store.GetNumEvent());
    EXPECT_STREQ("kept", store.GetEvent(0).str.Txt());
}

// A line that starts with a keyword of the flight file ends the block even without its end lines.
// It is reported but not an error, and the line is left for the next reader. The end of the file
// in the same place is an error. Events read up to there are kept in both cases.
TEST_F(EventBlock, ABlockWithoutItsEndLinesStopsAtTheFlightFilesNextKeyword)
{
    const struct {
        const char *name;
        std::vector<std::string> lines;
        KXRESULT result;
        long events;
        std::vector<std::string> said;  // parts of the messages
        std::string after;              // the line read next
    } cases[] = {
        {"event cut by a keyword",
         {"TXTEVT 1 0", "TXT cut", "AIRPLANE F16 FALSE"},
         KXOK,
         1,
         {"test.kvn line 3: ENDEVT missing before this line", "test.kvn line 3: EDEVTBLK missing before this line"},
         "AIRPLANE F16 FALSE"},
        {"block cut by a keyword", {"TXTEVT 1 0", "ENDEVT", "WEATHERX"}, KXOK, 1, {"line 3: EDEVTBLK missing before this line"}, "WEATHERX"},
        {"event cut by the end of the file", {"TXTEVT 1 0", "TXT cut"}, KXERR, 1, {"line 2: the file ends before ENDEVT", "before EDEVTBLK"}, "(end)"},
        {"block cut by the end of the file", {"TXTEVT 1 0", "ENDEVT"}, KXERR, 1, {"line 2: the file ends before EDEVTBLK"}, "(end)"},
        {"nothing after EVTBLOCK", {}, KXERR, 0, {"line 0: the file ends before EDEVTBLK"}, "(end)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WzSimulationEventStore store;
        EXPECT_EQ(c.result, Read(store, c.lines));
        EXPECT_EQ(c.events, store.GetNumEvent());
        for (const std::string &part : c.said) {
            EXPECT_NE(std::string::npos, messages.find(part)) << messages;
        }
        EXPECT_EQ(c.after, after);
    }
}

// Matching and writing apply different rules. Matching finds an object by its id, whatever its
// kind, and sets an event without one to WZSIMEVENT_NONE but leaves it in the list, so the
// positions of the others do not change. Writing also asks for the right kind of object.
TEST_F(EventBlock, EventsOfMissingObjectsAreDroppedByMatchingAndByWriting)
{
    WzSimulationEventStore store;
    ASSERT_EQ(KXOK, Read(store, {"AIRCMD 1 0", "AIRID 9", "TXT INITFUEL 10%", "ENDEVT", "PLRAIR 2 0", "OBJID 0", "ENDEVT", "PLRAIR 3 0", "OBJID 1", "ENDEVT",
                                 "GNDCMD 4 0", "OBJID 3", "TXT X", "ENDEVT", "AIRCMD 5 0", "AIRID 3", "TXT Y", "ENDEVT", "EDEVTBLK"}));
    store.MatchAirGndKrvId(sim);
    ASSERT_EQ(5, store.GetNumEvent());
    EXPECT_EQ(WZSIMEVENT_NONE, store.GetEvent(0).eventType);  // no object has id 9
    EXPECT_EQ(WZSIMEVENT_NONE, store.GetEvent(1).eventType);  // id 0 names no object
    EXPECT_EQ(100u, store.GetEvent(2).objKey);
    EXPECT_EQ(200u, store.GetEvent(3).objKey);
    EXPECT_EQ(200u, store.GetEvent(4).objKey);  // matching does not ask for the kind of object
    // Writing looks the object up by kind: an airplane command naming a ground object, and
    // an event whose object was deleted, write nothing at all.
    store.GetEvent(2).objKey = 555;
    // Of five events one is left: two lost their kind in matching, one has lost its object, and
    // one is an airplane command for a ground object. Key 200 is written as id 3 again.
    EXPECT_EQ((std::vector<std::string>{"EVTBLOCK", "GNDCMD 4.000000 0", "OBJID 3", "TXT X", "ENDEVT", "EDEVTBLK"}), Write(store));
}

TEST_F(EventBlock, TextsAreWrittenOnOneLineWhateverTheyHold)
{
    // A received chat line with line ends in it must not start lines of its own: here it
    // would end its event and add a command for an airplane.
    WzSimulationEventStore store;
    WzSimulationEvent e;
    e.eventType = WZSIMEVENT_TXTEVT;
    // The text holds complete lines of the block format, with both kinds of line end. Written
    // unchanged, it would be read back as several events.
    e.str.Set("hello\nENDEVT\nAIRCMD 1 0\nAIRID 1\nTXT STRENGTH 0\r\nEDEVTBLK");
    store.AddEvent(1.0, e);
    const std::vector<std::string> written = Write(store);
    ASSERT_EQ(5u, written.size());
    // Every line-end character becomes one blank, so \r\n leaves two of them before EDEVTBLK.
    EXPECT_EQ("TXT hello ENDEVT AIRCMD 1 0 AIRID 1 TXT STRENGTH 0  EDEVTBLK", written[2]);
    WzSimulationEventStore again;
    EXPECT_EQ(KXOK, Read(again, std::vector<std::string>(written.begin() + 1, written.end())));
    ASSERT_EQ(1, again.GetNumEvent());
    // One event of the original kind comes back, so the command inside the text stayed text.
    EXPECT_EQ(WZSIMEVENT_TXTEVT, again.GetEvent(0).eventType);
}

// A block with no event to write is no block at all: an empty EVTBLOCK and EDEVTBLK pair
// would come back from every load and save.
TEST_F(EventBlock, AListWithNothingToWriteWritesNoBlock)
{
    WzSimulationEventStore store;
    EXPECT_TRUE(Write(store).empty());
    WzSimulationEvent e;
    // A new event has kind 0, the same as a deleted one. AddEvent accepts it, as it does the
    // unknown kind 42; it is Save that leaves both out.
    store.AddEvent(1.0, e);  // kind 0
    e.eventType = 42;        // no such kind
    store.AddEvent(2.0, e);
    EXPECT_TRUE(Write(store).empty()) << "deleted and unknown events";

    WzSimulationEventStore loaded;
    ASSERT_EQ(KXOK, Read(loaded, {"AIRCMD 1 0", "AIRID 9", "TXT INITFUEL 10%", "ENDEVT", "GNDCMD 4 0", "OBJID 7", "TXT X", "ENDEVT", "EDEVTBLK"}));
    loaded.MatchAirGndKrvId(sim);
    // The list still has both events, so the empty output comes from their kinds and not from an
    // empty list.
    ASSERT_EQ(2, loaded.GetNumEvent());
    EXPECT_TRUE(Write(loaded).empty()) << "events of objects the flight does not have";
    // Matching took away only the kind; time and text are still there. With a kind that needs no
    // object the event can be written again.
    loaded.GetEvent(1).eventType = WZSIMEVENT_TXTEVT;
    EXPECT_EQ((std::vector<std::string>{"EVTBLOCK", "TXTEVT 4.000000 0", "TXT X", "ENDEVT", "EDEVTBLK"}), Write(loaded));
}

// Takes the first lines, then nothing, as a disk that fills up.
class FillingDisk : public KxTextOutputStream {
public:
    explicit FillingDisk(int room) : room(room) {}
    // The counter goes down with each call and is compared before that, so the first room calls
    // succeed and all later ones fail. What counts is the call, not the length of its text.
    KXRESULT Puts(const char *) override { return room-- > 0 ? KXOK : KXERR; }
    KXRESULT Printf(const char *, ...) override { return room-- > 0 ? KXOK : KXERR; }

private:
    int room;
};

TEST_F(EventBlock, AnyFailedWriteIsReported)
{
    WzSimulationEventStore store;
    ASSERT_EQ(KXOK, Read(store, std::vector<std::string>(everyKind.begin() + 1, everyKind.end())));
    store.MatchAirGndKrvId(sim);
    const int lines = (int)everyKind.size();
    // The disk fills up after every possible number of lines, so a single unchecked write shows
    // up. At room == lines the save must succeed, which holds only if the writer makes exactly one
    // call for each line; splitting a line into two calls would break this test.
    for (int room = 0; room <= lines; ++room) {
        SCOPED_TRACE(room);
        FillingDisk disk(room);
        EXPECT_EQ(room < lines ? KXERR : KXOK, store.Save(disk, sim));
    }
}

// Makes an event with just the fields that ordering and deleting look at; the others keep their
// defaults.
WzSimulationEvent EventAt(double t, int kind, int flag = 0)
{
    WzSimulationEvent e;
    e.eventTime = t;
    e.eventType = kind;
    e.eventFlag = flag;
    return e;
}

// Fills a store with events at the given times, of the given kinds, as a file would.
void Fill(WzSimulationEventStore &store, const std::vector<WzSimulationEvent> &events)
{
    for (const WzSimulationEvent &e : events) {
        store.AddEvent(e.eventTime, e);
        // AddEvent sets the 0x8000 mark on what it stores, so the flag is put back to the one
        // asked for. The new event is found at the end of the list, where AddEvent puts it.
        store.GetEvent(store.GetNumEvent() - 1).eventFlag = e.eventFlag;
    }
}

// The time argument wins over the event's own 99.0. The flag word keeps its bits and gains the
// mark: 0x11 becomes 0x8011.
TEST(EventStore, AddingTakesTheTimeGivenAndMarksTheEvent)
{
    WzSimulationEventStore store;
    WzSimulationEvent e = EventAt(99.0, WZSIMEVENT_TXTEVT, 0x11);
    e.str.Set("first");
    EXPECT_EQ(KXOK, store.AddEvent(2.5, e));
    ASSERT_EQ(1, store.GetNumEvent());
    EXPECT_EQ(2.5, store.GetEvent(0).eventTime);
    EXPECT_EQ(0x8011, store.GetEvent(0).eventFlag);
    EXPECT_STREQ("first", store.GetEvent(0).str.Txt());

    // The event and the time may be the list's own, while the list grows under them.
    for (int i = 0; i < 40; ++i) {
        // Both arguments refer to memory inside the list. When it grows and moves, such references
        // become invalid, so AddEvent has to copy time and event before it makes room.
        store.AddEvent(store.GetEvent(0).eventTime, store.GetEvent(0));
    }
    ASSERT_EQ(41, store.GetNumEvent());
    for (long i = 0; i < store.GetNumEvent(); ++i) {
        EXPECT_EQ(2.5, store.GetEvent(i).eventTime);
        EXPECT_STREQ("first", store.GetEvent(i).str.Txt());
    }
}

// The events are given out of order and with different flags. Sorting takes away only the 0x8000
// bit, so 0x8004 becomes 4 and 0x0004 stays as it is, and the pointer goes from 3 back to the
// start.
TEST(EventStore, SortingOrdersByTimeClearsOnlyTheRunMarkAndRewinds)
{
    WzSimulationEventStore store;
    Fill(store, {EventAt(3.0, 1, 0x8000), EventAt(1.0, 2, 0x8004), EventAt(2.0, 3, 0x0004), EventAt(0.0, 5, 0)});
    store.SetNextEventPointer(3);
    store.SortEventByTime();
    EXPECT_EQ(0, store.GetNextEventPointer());
    const struct {
        double time;
        int kind, flag;
    } expected[] = {{0.0, 5, 0}, {1.0, 2, 4}, {2.0, 3, 4}, {3.0, 1, 0}};
    ASSERT_EQ(4, store.GetNumEvent());
    for (long i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].time, store.GetEvent(i).eventTime);
        EXPECT_EQ(expected[i].kind, store.GetEvent(i).eventType);
        EXPECT_EQ(expected[i].flag, store.GetEvent(i).eventFlag);
    }

    WzSimulationEventStore empty;
    // The pointer must return to 0 even when there is nothing to sort, or it would stay at 5,
    // beyond the end of the list.
    empty.SetNextEventPointer(5);
    empty.SortEventByTime();
    EXPECT_EQ(0, empty.GetNextEventPointer());
}

// The list has to be in order of time, as it is filled here. Of the two events at 2.0 the seek
// finds the first, index 1. After the last event the pointer is 4, the number of events, which
// means that none is left.
TEST(EventStore, SeekingFindsTheFirstEventNotEarlierThanTheTime)
{
    WzSimulationEventStore store;
    Fill(store, {EventAt(1.0, 1), EventAt(2.0, 1), EventAt(2.0, 1), EventAt(4.0, 1)});
    const struct {
        double t;
        int pointer;
    } cases[] = {{-1.0, 0}, {1.0, 0}, {1.5, 1}, {2.0, 1}, {3.0, 3}, {4.0, 3}, {4.5, 4}, {100.0, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.t);
        store.SeekNextEventPointereToCurrentTime(c.t);
        EXPECT_EQ(c.pointer, store.GetNextEventPointer());
    }
    store.Rewind();
    EXPECT_EQ(0, store.GetNextEventPointer());
    store.CleanUp();
    EXPECT_EQ(0, store.GetNumEvent());
}

TEST(EventStore, DeletingSetsKindsToNoneAndKeepsTheList)
{
    WzSimulationEventStore store;
    Fill(store, {EventAt(1.0, WZSIMEVENT_PLRAIR), EventAt(5.0, WZSIMEVENT_PLRAIR), EventAt(5.0, WZSIMEVENT_TXTEVT), EventAt(9.0, WZSIMEVENT_PLRAIR),
                 EventAt(9.0, WZSIMEVENT_AIRCMD), EventAt(2.0, WZSIMEVENT_AIRCMD)});
    store.DeleteFutureEventForResume(5.0);
    std::vector<int> kinds;
    for (long i = 0; i < store.GetNumEvent(); ++i) {
        kinds.push_back(store.GetEvent(i).eventType);
    }
    EXPECT_EQ((std::vector<int>{WZSIMEVENT_PLRAIR, 0, WZSIMEVENT_TXTEVT, 0, WZSIMEVENT_AIRCMD, WZSIMEVENT_AIRCMD}), kinds);

    // Deleting by kind ignores the time, so the AIRCMD events at 9.0 and at 2.0 both go.
    store.DeleteEventByTypeAll(WZSIMEVENT_AIRCMD);
    kinds.clear();
    for (long i = 0; i < store.GetNumEvent(); ++i) {
        kinds.push_back(store.GetEvent(i).eventType);
    }
    EXPECT_EQ((std::vector<int>{WZSIMEVENT_PLRAIR, 0, WZSIMEVENT_TXTEVT, 0, 0, 0}), kinds);
}

}  // namespace
