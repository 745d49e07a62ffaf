// The mission-mode extensions in flight files: the registry that makes them by ident, the
// EXTENSIO lines the reader hands to them, and the lines the writer puts after the mission
// goal.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzsimextensionregistry.h"
#include "sim/wzflightextensions.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

// An extension that keeps the words of every line it is given ("A|B|C"), refuses a line whose
// keyword is REFUSE, and saves the lines it is told to.
class WordKeepingExtension : public WzSimExtensionBase {
public:
    explicit WordKeepingExtension(const char *ident) : ident(ident) {}
    const char *GetIdent(void) const override { return ident.c_str(); }
    // The saved strings go out unchanged and in order, with no prefix or line feed added, so a
    // test can return a finished line, an unfinished one or an empty one.
    KxArray<KxString> Serialize(const WzSimulation &) const override
    {
        KxArray<KxString> lines;
        for (const std::string &line : saved) {
            lines.AppendItem(KxString(line.c_str()));
        }
        return lines;
    }
    // The words include the line's own EXTENSIO and ident, so the keyword is words[2] and a line
    // of two words is accepted unread. "EXTENSIO KEEPER REFUSE 1" gives KXERR, but it is still
    // added to received first.
    KXRESULT ProcessCommand(WzSimulation &, const KxConstArrayMask<KxString> &words) override
    {
        std::string joined;
        for (const KxString &word : words) {
            joined += (joined.empty() ? "" : "|") + std::string(word.Txt());
        }
        received.push_back(joined);
        return (words.GetN() > 2 && std::string(words[2].Txt()) == "REFUSE") ? KXERR : KXOK;
    }

    std::string ident;
    std::vector<std::string> received;
    std::vector<std::string> saved;
};

// Gives null for an empty pointer, which dynamic_cast passes through, and for an extension of
// another class. The result is borrowed: it lives only as long as some shared_ptr holds the
// extension, so do not keep it across a load.
WordKeepingExtension *Kept(const std::shared_ptr<WzSimExtensionBase> &ext)
{
    return dynamic_cast<WordKeepingExtension *>(ext.get());
}

class ExtensionFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The idents must be registered before a load, since the reader makes extensions by ident
        // from this registry. The factories return a new object for each call, so no words carry
        // over from one flight to another.
        WzSimExtensionRegistry &registry = fixture.World().GetExtensionRegistry();
        registry.RegisterExtension("KEEPER", [] { return std::make_shared<WordKeepingExtension>("KEEPER"); });
        registry.RegisterExtension("OTHER", [] { return std::make_shared<WordKeepingExtension>("OTHER"); });
    }
    KXRESULT Load(const std::string &text)
    {
        fixture.Dirs().Write("prog/flight.krv", "KRVVERSI 20180930\n" + text);
        const std::string path = fixture.Dirs().Path("prog/flight.krv");
        const std::wstring fn(path.begin(), path.end());
        return fixture.World().Load(fn.c_str());
    }
    // Ask again after each load instead of keeping the pointer, since a load may put another
    // flight in the world.
    WzSimulation *Sim(void) { return fixture.World().GetSimulation(); }

    SimulationFixture fixture;
    KxRecordingOutput output;  // the flights' worker pools announce themselves there
};

TEST(ExtensionRegistryTest, CreateTakesTheFirstEntryOfExactlyTheIdent)
{
    WzSimExtensionRegistry registry;
    int made = 0;
    registry.RegisterExtension("RACE", [&made] {
        made = 1;
        return std::make_shared<WordKeepingExtension>("RACE");
    });
    // The same ident again, but with another number in made, which tells the two factories apart.
    registry.RegisterExtension("RACE", [&made] {
        made = 2;
        return std::make_shared<WordKeepingExtension>("RACE");
    });
    ASSERT_EQ(2, registry.GetEntries().GetN());
    EXPECT_NE(nullptr, registry.Create("RACE"));
    EXPECT_EQ(1, made) << "the earlier entry of an ident answers";
    // Cleared so that the check after the loop shows that no factory ran for a near miss: other
    // case, a shorter or longer ident, or an empty one.
    made = 0;
    for (const char *other : {"race", "RAC", "RACES", ""}) {
        EXPECT_EQ(nullptr, registry.Create(other)) << other;
    }
    EXPECT_EQ(0, made);
}

// The world fills its registry when it is made, from what is installed at that time.
TEST(ExtensionRegistryTest, EachWorldRegistersTheInstalledExtensionsOnce)
{
    WzSimExtensionRegistry::InstallKnownExtensions(
        [](WzSimExtensionRegistry &registry) { registry.RegisterExtension("FIRST", [] { return std::make_shared<WordKeepingExtension>("FIRST"); }); });
    const WzWorld installed;
    // The installed function outlives this test, so it is taken out again. The world made before
    // this keeps its entry; the one made after it starts empty.
    WzSimExtensionRegistry::InstallKnownExtensions(nullptr);
    const WzWorld bare;
    ASSERT_EQ(1, installed.GetExtensionRegistry().GetEntries().GetN());
    EXPECT_STREQ("FIRST", installed.GetExtensionRegistry().GetEntries()[0].ident.Txt());
    EXPECT_EQ(0, bare.GetExtensionRegistry().GetEntries().GetN());
}

TEST_F(ExtensionFileTest, TheWorldHandsAnExtensionToItsFlightOrDropsIt)
{
    auto ext = std::make_shared<WordKeepingExtension>("KEEPER");
    fixture.World().RegisterExtension(ext);
    // A count of 1 means that the local ext is the only owner, so the world kept no share in it.
    EXPECT_EQ(1, ext.use_count()) << "no flight: dropped";
    ASSERT_EQ(KXOK, fixture.World().PrepareSimulation());
    fixture.World().RegisterExtension(ext);
    EXPECT_EQ(ext, Sim()->GetExtensions().FindExtension("KEEPER"));
}

// Each file's extensions after the load: ident, then the words each was given.
TEST_F(ExtensionFileTest, LinesReachTheExtensionOfTheirIdent)
{
    struct Case {
        const char *text;
        std::vector<std::string> expected;  // "IDENT: words; words"
    };
    // Runs of spaces and tabs split the words, and a blank at the end adds no empty word. The
    // first line of an ident makes its extension and later ones go to the same object, even with
    // an AIRPLANE line between. A line whose ident is unregistered, in other case or absent is
    // passed over, and the load still succeeds.
    const Case cases[] = {
        {"EXTENSIO  KEEPER \n", {"KEEPER: EXTENSIO|KEEPER"}},
        {"EXTENSIO  KEEPER GOAL 1 2\n", {"KEEPER: EXTENSIO|KEEPER|GOAL|1|2"}},
        {"EXTENSIO \t KEEPER\tGOAL   3\n", {"KEEPER: EXTENSIO|KEEPER|GOAL|3"}},
        {"EXTENSIO  KEEPER \nAIRPLANE TEST_JET FALSE\nEXTENSIO  KEEPER A\n", {"KEEPER: EXTENSIO|KEEPER; EXTENSIO|KEEPER|A"}},
        {"EXTENSIO  OTHER \nEXTENSIO  KEEPER \nEXTENSIO  OTHER B\n", {"OTHER: EXTENSIO|OTHER; EXTENSIO|OTHER|B", "KEEPER: EXTENSIO|KEEPER"}},
        {"EXTENSIO  NOSUCH \nEXTENSIO  NOSUCH A B\n", {}},
        {"EXTENSIO  keeper \n", {}},
        {"EXTENSIO\n", {}},
        {"EXTENSIO  AUTOPILOTTRAINING \n", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // All cases load into one world, so the count below also shows that nothing is left of the
        // previous case's extensions.
        ASSERT_EQ(KXOK, Load(c.text));
        std::vector<std::string> have;
        for (const char *ident : {"OTHER", "KEEPER"}) {
            WordKeepingExtension *ext = Kept(Sim()->GetExtensions().FindExtension(ident));
            if (ext != nullptr) {
                std::string entry = std::string(ident) + ":";
                for (size_t i = 0; i < ext->received.size(); ++i) {
                    entry += (i == 0 ? " " : "; ") + ext->received[i];
                }
                have.push_back(entry);
            }
        }
        std::vector<std::string> want = c.expected;
        std::sort(want.begin(), want.end());
        std::sort(have.begin(), have.end());
        EXPECT_EQ(want, have);
        // The total also catches an extension that the loop did not ask for, such as one made for
        // the NOSUCH or AUTOPILOTTRAINING line.
        EXPECT_EQ((int)c.expected.size(), Sim()->GetExtensions().GetNumExtension()) << "one extension per ident";
        EXPECT_EQ("", fixture.Dirs().Errors());
    }
}

TEST_F(ExtensionFileTest, ARefusedLineFailsTheLoadAndKeepsTheFlight)
{
    ASSERT_EQ(KXOK, Load("AIRPLANE TEST_JET FALSE\nIDANDTAG 5 \"Before\"\n"));
    WzSimulation *before = Sim();
    fixture.Dirs().Errors();
    EXPECT_EQ(KXERR, Load("EXTENSIO  KEEPER \nEXTENSIO  KEEPER REFUSE 1\nAIRPLANE TEST_JET FALSE\n"));
    const std::string errors = fixture.Dirs().Errors();
    EXPECT_NE(std::string::npos, errors.find("Error from AddOn/Extension\n")) << errors;
    EXPECT_NE(std::string::npos, errors.find("flight.krv line 3\n")) << errors;
    // The same pointer shows that the old flight was not replaced, and its count of 0 that the
    // KEEPER made before the refusal did not end up in it.
    ASSERT_EQ(before, Sim());
    EXPECT_EQ(0, Sim()->GetExtensions().GetNumExtension());
    EXPECT_STREQ("Before", Sim()->FindAirplaneByKvnId(5)->GetName());
}

// The lines follow the mission goal, extension after extension in registration order, each
// ended by a line feed; read back they reach new extensions of the same idents.
TEST_F(ExtensionFileTest, SavedLinesFollowTheGoalAndReadBack)
{
    ASSERT_EQ(KXOK, fixture.World().PrepareSimulation());
    WzMissionGoal goal;
    ASSERT_EQ(KXOK, goal.SendCommand(KxString("MSSNGOAL SURVIVE")));
    Sim()->SetMissionGoal(goal);
    ASSERT_NE(nullptr, fixture.AddAirplane(*Sim(), "TEST_JET", KxVec3(0.0, 1000.0, 0.0)));
    auto other = std::make_shared<WordKeepingExtension>("OTHER");
    auto keeper = std::make_shared<WordKeepingExtension>("KEEPER");
    // The strings mix those with and without a line feed of their own, and each must become one
    // line: "X 1\n" gets no second feed, while "Y 2" gets one. The empty string becomes a blank
    // line.
    other->saved = {other->LinePrefix().Txt(), std::string(other->LinePrefix().Txt()) + "X 1\n"};
    keeper->saved = {std::string(keeper->LinePrefix().Txt()) + "\n", std::string(keeper->LinePrefix().Txt()) + "Y 2", ""};
    Sim()->GetExtensions().RegisterExtension(other);
    Sim()->GetExtensions().RegisterExtension(keeper);

    const std::vector<std::string> lines = SavedFlightLines(*Sim());
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string &l) { return l.compare(0, 8, "EXTENSIO") == 0; });
    ASSERT_NE(lines.end(), first);
    const std::vector<std::string> expected = {"EXTENSIO  OTHER ", "EXTENSIO  OTHER X 1", "EXTENSIO  KEEPER ", "EXTENSIO  KEEPER Y 2", ""};
    ASSERT_LE(expected.size(), (size_t)(lines.end() - first));
    EXPECT_EQ(expected, std::vector<std::string>(first, first + expected.size()));
    EXPECT_EQ(0, (first - 1)->compare(0, 8, "MSSNGOAL")) << "right after the goal";
    EXPECT_EQ(0, (first + expected.size())->compare(0, 8, "AIRPLANE")) << "before the objects";

    std::string text;
    // Load writes its own version line, so the saved one is left out.
    for (const std::string &line : lines) {
        text += line.compare(0, 8, "KRVVERSI") == 0 ? "" : line + "\n";
    }
    ASSERT_EQ(KXOK, Load(text));
    ASSERT_EQ(2, Sim()->GetExtensions().GetNumExtension());
    // These are new objects, not the ones registered above: each holds just its two lines, and
    // KEEPER's blank line brought it nothing.
    EXPECT_EQ((std::vector<std::string>{"EXTENSIO|OTHER", "EXTENSIO|OTHER|X|1"}), Kept(Sim()->GetExtensions().FindExtension("OTHER"))->received);
    EXPECT_EQ((std::vector<std::string>{"EXTENSIO|KEEPER", "EXTENSIO|KEEPER|Y|2"}), Kept(Sim()->GetExtensions().FindExtension("KEEPER"))->received);
}

}  // namespace
