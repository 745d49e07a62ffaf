/*
 * Sets a mission goal on a simulation, creates the goal dialog from it and reads the result back
 * from the tabs: which pages exist, their texts and colours, and the picture. A GoalDialogFlight
 * holds the simulation, the goal and the dialog, and its Show runs the steps in the order they
 * need: goal to simulation, Initialize, then Create. The working directory, the user directory and
 * the language override are process-wide, so a new flight is made for each case and puts them back
 * when it goes. Pictures are told apart by width alone, so a test reads from GetWidth which source
 * won.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/shared/wzfilename.h"
#include "app/wzoption.h"
#include "base/kxbase64.h"
#include "base/tests/kxrecordingoutput.h"
#include "image/kxpngenc.h"
#include "gui/wzguimessagebox.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzguimissiongoaldialogclass.h"
#include "os/tests/ostest_support.h"
#include "sim/wzmissiongoal.h"
#include "sim/wzsimulation.h"

namespace {

// A PNG file of a grey picture w pixels wide and 2 high, encoded by the program's writer.
class MemoryPng : public KxGenericPngEncoder {
public:
    // Appends by count, because PNG data holds zero bytes that would end a C string early.
    int StreamOut(int nByte, const unsigned char *bytes) const override
    {
        file.append((const char *)bytes, (size_t)nByte);
        return 1;
    }
    // Mutable because StreamOut overrides a const method and still has to collect the bytes.
    mutable std::string file;
};

// The width serves as the picture's name tag. The tests use 3 for the program directory, 4 for
// "mission", 5 for the user directory, 6 for the embedded picture and 7 for a file outside them.
std::string GoalPng(int w)
{
    KxRecordingOutput quiet;  // the writer's table of codes
    MemoryPng png;
    // Two rows of w pixels at four bytes each, matching the bit depth 8 and colour type 6 (RGBA)
    // given to Encode; w = 3 makes 24 bytes.
    const std::vector<unsigned char> rgba((size_t)w * 2 * 4, 128);
    EXPECT_EQ(1, png.Encode(w, 2, 8, 6, rgba.data()));
    return png.file;
}

// Returns void because ASSERT_TRUE needs that; a failure leaves only this function and the caller
// runs on. A relative path lands in the current working directory, which the picture test relies
// on.
void WriteGoalFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

KxWString Wide(const char *utf8)
{
    KxWString text;
    text.SetUTF8String(utf8);
    return text;
}

// The static texts of one page; with headings, whether each is yellow.
std::vector<std::string> PageTexts(const WzGuiMissionGoalDialogClass &dlg, int page, std::vector<bool> *headings = nullptr)
{
    std::vector<std::string> lines;
    // The dialog gives -1 for a page it does not have. An empty list then fails the comparison in
    // the test instead of indexing a tab with -1.
    if (page < 0) {
        return lines;
    }
    for (const WzGuiDialogItem *item : dlg.GetTabControl()->GetTab(page).pageItem) {
        const WzGuiStatic *line = dynamic_cast<const WzGuiStatic *>(item);
        // Statics without text are left to PagePictures, so the two helpers split a page's statics
        // between them.
        if (line != nullptr && line->GetText().Strlen() > 0) {
            lines.push_back(line->GetText().Txt());
            if (headings != nullptr) {
                const KxColor &c = line->GetFgColor();
                // Pushed together with its line, so headings[i] belongs to lines[i]. Only pure
                // yellow, 255 255 0, counts as a heading.
                headings->push_back(c.Ri() == 255 && c.Gi() == 255 && c.Bi() == 0);
            }
        }
    }
    return lines;
}

// Takes a static item with no text as a picture; like PageTexts, it accepts -1 and then finds
// nothing.
int PagePictures(const WzGuiMissionGoalDialogClass &dlg, int page)
{
    int n = 0;
    if (page >= 0) {
        for (const WzGuiDialogItem *item : dlg.GetTabControl()->GetTab(page).pageItem) {
            const WzGuiStatic *line = dynamic_cast<const WzGuiStatic *>(item);
            n += (line != nullptr && line->GetText().Strlen() == 0) ? 1 : 0;
        }
    }
    return n;
}

// A flight whose mission goal the test sets, in a program directory of its own (the working
// directory) with its "mission" folder and a user directory beside it; the language override
// reset afterwards.
struct GoalDialogFlight {
    GoalDialogFlight() : sim(new WzSimulation(nullptr))
    {
        // Has to come before the mkdir, whose relative name would otherwise create "mission"
        // wherever the test was started.
        EXPECT_EQ(0, chdir(programDir.Path().c_str()));
        EXPECT_EQ(0, mkdir("mission", 0755));
        WzOverrideUserDir(Wide(userDir.Path().c_str()).Txt());
        // Gives every flight a description page unless a test clears the text. That page is tab 0,
        // so a detail or picture page that follows it is expected at tab 1.
        goal.text.AppendItem(KxString("Escort the tanker."));
    }
    ~GoalDialogFlight()
    {
        WzOverrideUserDir(nullptr);
        WzOption::SetLanguageStringOverrideFromCommandLine(nullptr);
    }
    // Adds one text in one language; calls may repeat a language, and the page is expected to show
    // such texts in the order they were added. Has no effect on the dialog unless called before
    // Show.
    void AddText(const char *language, const char *text)
    {
        WzInternationalText &t = goal.iText.New();
        t.SetText(language, Wide(text).Txt());
    }
    // Fill in the goal first: changes made to it afterwards are not passed on. The dialog returned
    // is the member, so the reference is good only while the flight lives.
    WzGuiMissionGoalDialogClass &Show(void)
    {
        sim->SetMissionGoal(goal);
        dlg.Initialize();
        EXPECT_EQ(KXOK, dlg.Create(sim.get(), 0));
        return dlg;
    }

    KxTestCwdGuard back;
    KxRecordingOutput output;  // the lookup's "Trying..." lines
    KxTestDir programDir, userDir;
    // Declared before the dialog, so it is destroyed after it and outlives the dialog created from
    // it.
    std::unique_ptr<WzSimulation> sim;
    WzMissionGoal goal;
    WzGuiMissionGoalDialogClass dlg;
};

// Texts of the user's language are shown beside the plain lines; a language no text has
// falls back to English, which may match none either.
TEST(WzGuiMissionGoalDialogClass, DescriptionTakesTheUserLanguageElseEnglish)
{
    // In the first row neither "fr" nor "en" has a text, so only the plain line remains. In the
    // third both German texts appear and English is dropped. In the last "DE" does not match "de",
    // since codes compare by case, and English is used.
    const struct {
        const char *user;
        std::vector<std::pair<const char *, const char *>> texts;
        std::vector<std::string> lines;
    } cases[] = {
        {"fr", {{"ja", "JA"}, {"de", "Deutsch"}}, {"Escort the tanker."}},
        {"fr", {{"en", "English"}, {"de", "Deutsch"}}, {"Escort the tanker.", "English"}},
        {"de", {{"en", "English"}, {"de", "Deutsch 1"}, {"de", "Deutsch 2"}}, {"Escort the tanker.", "Deutsch 1", "Deutsch 2"}},
        {"de", {{"en", "English"}, {"DE", "upper case"}}, {"Escort the tanker.", "English"}},
    };
    for (const auto &c : cases) {
        GoalDialogFlight flight;
        WzOption::SetLanguageStringOverrideFromCommandLine(c.user);
        for (const auto &t : c.texts) {
            flight.AddText(t.first, t.second);
        }
        WzGuiMissionGoalDialogClass &dlg = flight.Show();
        EXPECT_EQ(0, dlg.GetDescriptionTab()) << c.user;
        EXPECT_EQ(c.lines, PageTexts(dlg, dlg.GetDescriptionTab())) << c.user;
        EXPECT_EQ(-1, dlg.GetDetailTab()) << "texts without goals have no detail page";
        EXPECT_EQ(-1, dlg.GetBitmapTab());
    }
    GoalDialogFlight noText;
    // Removes the constructor's default line, which leaves the detail page as the only tab and
    // moves it from 1 to 0.
    noText.goal.text.CleanUp();
    noText.goal.goalFlag = WzMissionGoal::SURVIVE;
    WzGuiMissionGoalDialogClass &dlg = noText.Show();
    EXPECT_EQ(-1, dlg.GetDescriptionTab()) << "goals without texts have no description page";
    EXPECT_EQ(0, dlg.GetDetailTab());
    EXPECT_EQ(1, dlg.GetTabControl()->GetNumTab());
}

// Checks the exact wording, order and heading colour of the detail page for combinations of goal
// flags.
TEST(WzGuiMissionGoalDialogClass, DetailWordsEveryGoalUnderItsHeading)
{
    using G = WzMissionGoal;
    // SURVIVE alone reads "COME BACK ALIVE.", but gains "AND, " once LAND or MUSTLAND is set with
    // it. MUSTLAND alone adds no line, yet the page still exists, as the tab check below shows.
    // LAND words its place from region and carrier, and reads "LAND AND MAKE A COMPLETE STOP" when
    // both are empty.
    const struct {
        int goals;
        const char *region, *carrier;
        std::vector<std::string> lines;
        std::vector<bool> headings;
    } cases[] = {
        {G::SURVIVE, "", "", {"COME BACK ALIVE."}, {false}},
        {G::SURVIVE | G::LAND, "", "", {"[Landing]", "LAND AND MAKE A COMPLETE STOP", "AND, COME BACK ALIVE."}, {true, false, false}},
        {G::LAND, "RWY09", "", {"[Landing]", "LAND AT RWY09 (MAKE A COMPLETE STOP)"}, {true, false}},
        {G::LAND, "", "SHIP", {"[Landing]", "LAND AT CARRIER SHIP (MAKE A COMPLETE STOP)"}, {true, false}},
        {G::LAND, "RWY09", "SHIP", {"[Landing]", "LAND AT RWY09, OR CARRIER SHIP (MAKE A COMPLETE STOP)"}, {true, false}},
        {G::DEFPRMGND | G::DEFGND | G::DEFAIR,
         "",
         "",
         {"[Defend Ground Force]", "AT LEAST 3 FACILITIES/VEHICLES MUST SURVIVE", "DEFEND HQ", "DEFEND DEPOT", "[Defend Aircraft]", "DEFEND TANKER"},
         {true, false, false, false, true, false}},
        {G::DESTROYGND | G::DESTROYAIR | G::DESTROYALLAIR,
         "",
         "",
         {"[Air Strike]", "DESTROY BRIDGE", "[Intercept]", "SHOOT DOWN BANDIT", "SHOOT DOWN ALL ENEMY AIRPLANES"},
         {true, false, true, false, false}},
        {G::DESTROYPRMGND, "", "", {"[Air Strike]", "DESTROY AT LEAST 4 ENEMY GROUND FACILITIES/VEHICLES"}, {true, false}},
        {G::MUSTLAND, "", "", {}, {}},
        {G::MUSTLAND | G::SURVIVE, "", "", {"AND, COME BACK ALIVE."}, {false}},
    };
    for (const auto &c : cases) {
        GoalDialogFlight flight;
        flight.goal.goalFlag = c.goals;
        flight.goal.landRegion.Set(c.region);
        flight.goal.landCarrier.Set(c.carrier);
        // The counts and lists are filled in for every row, whatever its flags, so a line on the
        // page proves that its flag put it there. The counts differ, 3 and 4, so that one used in
        // place of the other would show.
        flight.goal.defPrmGnd = 3;
        flight.goal.destroyPrmGnd = 4;
        flight.goal.defGnd.AppendItem(KxString("HQ"));
        flight.goal.defGnd.AppendItem(KxString("DEPOT"));
        flight.goal.defAir.AppendItem(KxString("TANKER"));
        flight.goal.destroyGnd.AppendItem(KxString("BRIDGE"));
        flight.goal.destroyAir.AppendItem(KxString("BANDIT"));
        WzGuiMissionGoalDialogClass &dlg = flight.Show();
        ASSERT_EQ(1, dlg.GetDetailTab()) << c.goals;
        std::vector<bool> headings;
        EXPECT_EQ(c.lines, PageTexts(dlg, dlg.GetDetailTab(), &headings)) << c.goals;
        EXPECT_EQ(c.headings, headings) << c.goals;
    }
}

// The yellow headings keep their colour and, on the program's light grey page, stand on a
// dark backing.
TEST(WzGuiMissionGoalDialogClass, HeadingsStandOutFromThePageInEveryColourSet)
{
    for (bool programColors : {false, true}) {
        SCOPED_TRACE(programColors ? "the program's colours" : "the toolkit's colours");
        // Made before the flight, so the colours are in force when the dialog's items are created
        // and are put back only after the dialog is gone.
        WzTestGuiColorSet colors(programColors);
        GoalDialogFlight flight;
        flight.goal.goalFlag = WzMissionGoal::DEFGND;
        flight.goal.defGnd.AppendItem(KxString("HQ"));
        WzGuiMissionGoalDialogClass &dlg = flight.Show();
        const WzGuiStatic *heading = WzTestPageStatic(*dlg.GetTabControl(), dlg.GetDetailTab(), "[Defend Ground Force]");
        ASSERT_NE(nullptr, heading);
        EXPECT_EQ(programColors ? KXTRUE : KXFALSE, heading->GetFill());
        if (programColors) {
            // Reads as red below 64; the check looks at the red part only.
            EXPECT_GT(64, heading->GetFillColor().Ri()) << "a dark backing behind the yellow text";
        }
    }
}

// The expected widths give the search order: program directory, then "mission", then user
// directory. Only the part of the name after the last slash, backslash or drive colon is looked
// up.
TEST(WzGuiMissionGoalDialogClass, PictureIsFoundByItsBaseNameInTheProgramMissionAndUserDirectories)
{
    // Bits naming the files that exist in a case, so that one row can place several and show which
    // is preferred.
    enum { PROGRAM = 1, MISSION = 2, USER = 4, PARENT = 8, BROKEN_PROGRAM = 16 };
    // "mission/../../pic.png" is cut to "pic.png", so the user's picture of width 5 is found and
    // the parent's of width 7 is not. Names that end in ".." or a slash leave no file name and
    // find nothing, though pic.png exists. In the last row the unreadable program file ends the
    // search, and the good one in "mission" is not used.
    const struct {
        const char *name;
        int files;
        int width;  // of the picture found; 0 none
    } cases[] = {
        {"pic.png", PROGRAM | MISSION | USER, 3},
        {"C:\\missions\\pic.png", MISSION | USER, 4},
        {"/elsewhere/dir/pic.png", USER, 5},
        {"D:pic.png", PROGRAM, 3},
        {"pic.png", 0, 0},
        {"../pic.png", PARENT, 0},
        {"mission/../../pic.png", PARENT | USER, 5},
        {"..", PARENT | PROGRAM, 0},
        {"pics\\..", PARENT | PROGRAM, 0},
        {"pics/", PROGRAM, 0},
        {"pic.png", BROKEN_PROGRAM | MISSION, 0},
    };
    for (const auto &c : cases) {
        GoalDialogFlight flight;
        if (c.files & PROGRAM) {
            WriteGoalFile(flight.programDir.Join("pic.png"), GoalPng(3));
        }
        if (c.files & BROKEN_PROGRAM) {
            WriteGoalFile(flight.programDir.Join("pic.png"), "not a picture");
        }
        if (c.files & MISSION) {
            WriteGoalFile(flight.programDir.Join("mission/pic.png"), GoalPng(4));
        }
        if (c.files & USER) {
            WriteGoalFile(flight.userDir.Join("pic.png"), GoalPng(5));
        }
        KxTestDir parentSide;  // stands for a file outside the three places
        if (c.files & PARENT) {
            // Moves the working directory into a "program" folder one level below a real pic.png.
            // A lookup that followed "../pic.png" would then succeed with width 7 and fail the
            // test, rather than miss for want of a file.
            ASSERT_EQ(0, chdir(parentSide.Path().c_str()));
            ASSERT_EQ(0, mkdir("program", 0755));
            WriteGoalFile(parentSide.Join("pic.png"), GoalPng(7));
            ASSERT_EQ(0, chdir("program"));
            ASSERT_EQ(0, mkdir("mission", 0755));
            if (c.files & USER) {
                WriteGoalFile(flight.userDir.Join("pic.png"), GoalPng(5));
            }
            // The working directory is no longer the flight's programDir, so the program's picture
            // has to be written again where the lookup now starts.
            if (c.files & PROGRAM) {
                WriteGoalFile("pic.png", GoalPng(3));
            }
        }
        flight.goal.startPng = Wide(c.name);
        // LoadBitmap reads the goal from the simulation and is called here before Show, so the
        // goal has to be handed over by hand.
        flight.sim->SetMissionGoal(flight.goal);
        const KxBitmap bmp = flight.dlg.LoadBitmap(flight.sim.get());
        EXPECT_EQ(c.width, bmp.GetWidth()) << c.name << " files " << c.files;
        EXPECT_EQ(c.width > 0 ? 2 : 0, bmp.GetHeight()) << c.name << " files " << c.files;

        WzGuiMissionGoalDialogClass &dlg = flight.Show();
        // The goal has texts but no goal flags, so there is no detail page and the picture page
        // follows the description directly as tab 1. The picture is also expected once on the
        // description page.
        EXPECT_EQ(c.width > 0 ? 1 : -1, dlg.GetBitmapTab()) << c.name;
        EXPECT_EQ(c.width > 0 ? 1 : 0, PagePictures(dlg, dlg.GetDescriptionTab())) << c.name;
    }
}

TEST(WzGuiMissionGoalDialogClass, EmbeddedPictureComesFirstAndADamagedOneFallsBackToTheFile)
{
    const std::string png = GoalPng(6);
    KxArray<KxString> lines;
    ASSERT_EQ(KXOK, KxEncodeBase64(lines, (long)png.size(), (const unsigned char *)png.data()));
    ASSERT_GT(lines.GetN(), 0);
    {
        GoalDialogFlight flight;
        WriteGoalFile(flight.programDir.Join("pic.png"), GoalPng(3));
        flight.goal.startPng = Wide("pic.png");
        flight.goal.base64Png = lines;
        flight.sim->SetMissionGoal(flight.goal);
        // Drops what was recorded so far, so that the next Take holds only the output of
        // LoadBitmap.
        flight.output.Take();
        EXPECT_EQ(6, flight.dlg.LoadBitmap(flight.sim.get()).GetWidth());
        EXPECT_EQ(std::string::npos, flight.output.Take().find("Trying")) << "a valid embedded picture tries no file";
    }
    // Each row makes the embedded data unusable in another way. Twelve base64 characters give 9
    // bytes, barely more than the 8-byte PNG signature. The empty line still makes a list of one
    // item, which must not count as a picture.
    const struct {
        const char *what;
        std::vector<std::string> lines;
    } damaged[] = {
        {"truncated", {std::string(lines[0].Txt()).substr(0, 12)}},
        {"not base64 of a PNG", {"QUJDREVGR0g="}},
        {"empty line", {""}},
    };
    for (const auto &d : damaged) {
        GoalDialogFlight flight;
        WriteGoalFile(flight.programDir.Join("pic.png"), GoalPng(3));
        flight.goal.startPng = Wide("pic.png");
        for (const std::string &line : d.lines) {
            flight.goal.base64Png.AppendItem(KxString(line.c_str()));
        }
        flight.sim->SetMissionGoal(flight.goal);
        flight.output.Take();
        // Width 3 is the file's, so the damaged data was passed over; the "Trying..." line
        // confirms that the file lookup ran.
        EXPECT_EQ(3, flight.dlg.LoadBitmap(flight.sim.get()).GetWidth()) << d.what;
        EXPECT_NE(std::string::npos, flight.output.Take().find("Trying... pic.png")) << d.what;
    }
}

// The canvas keeps one mission dialog, found by its ident and closed by OK with 0.
TEST(WzGuiMissionGoalDialogClass, CanvasKeepsOneDialogAndOkClosesIt)
{
    GoalDialogFlight flight;
    flight.goal.goalFlag = WzMissionGoal::SURVIVE;
    flight.sim->SetMissionGoal(flight.goal);
    // Declared after the flight and so destroyed first, while the simulation its dialog was
    // started with still exists.
    WzGuiMainCanvas canvas;
    WzGuiMissionGoalDialogClass *first = canvas.StartMissionGoalDialog(flight.sim.get());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, canvas.GetActiveModalDialog());
    EXPECT_STREQ("simInfo", first->GetIdent().Txt());
    // Since closing does not delete the dialog, the test may go on using this pointer, for the
    // result below and to see the same object come back.
    EXPECT_EQ(KXFALSE, first->IsSelfDestructive());
    // Description and detail: the default text and the SURVIVE goal give one page each.
    EXPECT_EQ(2, first->GetTabControl()->GetNumTab());
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog ok")));
    EXPECT_EQ(nullptr, canvas.GetActiveModalDialog());
    EXPECT_EQ(0, first->GetResult());
    canvas.Interval();

    WzMissionGoal textOnly;
    textOnly.text.AppendItem(KxString("Look around."));
    flight.sim->SetMissionGoal(textOnly);
    EXPECT_EQ(first, canvas.StartMissionGoalDialog(flight.sim.get()));
    EXPECT_EQ(1, first->GetTabControl()->GetNumTab()) << "rebuilt for the goal it shows now";
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("KEYIN ENTER")));
    EXPECT_EQ(nullptr, canvas.GetActiveModalDialog());
    canvas.Interval();

    // Under a dialog already shown (a first-launch dialog at start-up) it hangs below it, and
    // a second showing replaces the first in the chain rather than hanging below itself.
    WzGuiDialog *shown = canvas.StartMessageBox(L"Welcome", L"First start", L"OK", nullptr, 1, 0);
    EXPECT_EQ(first, canvas.StartMissionGoalDialog(flight.sim.get()));
    EXPECT_EQ(first, canvas.StartMissionGoalDialog(flight.sim.get()));
    // The chain runs canvas, message box, mission dialog, null. GetModalDialog gives the next
    // link, while the active dialog is the last one, so the OK click below reaches the mission
    // dialog and not the message box.
    EXPECT_EQ(shown, canvas.GetModalDialog());
    EXPECT_EQ(first, shown->GetModalDialog());
    EXPECT_EQ(nullptr, first->GetModalDialog());
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog ok")));
    EXPECT_EQ(shown, canvas.GetActiveModalDialog()) << "closing the mission leaves the dialog above it";
}

}  // namespace
