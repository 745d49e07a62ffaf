// The in-flight dialog bases: which keys each kind takes, the paged numbered buttons and
// their relabelling, and the simulation as the holder of the current dialog.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/wzkeycode.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzguiinflightdialogwithnonconstanttextbutton.h"
#include "sim/wzinflightdialogmaker.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"

namespace {

// One dialog of each base, as the concrete dialogs derive them.
class PlainDialog : public WzGuiInFlightDialog {};                           // replay, continue, stationary, vehicle change
// The chat kind takes the number keys but leaves Esc to others, which is what sets it apart from
// MenuDialog.
class NumberKeyDialog : public WzGuiInFlightDialogThatProcessNumberKey {};   // chat
class MenuDialog : public WzGuiInFlightDialogThatProcessNumberKeyAndEsc {};  // autopilot, radio
class PagedMenu : public WzGuiInFlightDialogWithNonConstantTextButton {      // approach list, radio target
public:
    // The variable buttons are made before the page buttons so that they are items 0 to nButton -
    // 1; the tests below find them with GetItem by that index. nButton is the size of one page and
    // nChoice the length of the list behind it, which may be shorter than a page or zero.
    void Make(long nButton, long nChoice)
    {
        Initialize();
        MakeVariableTextButton(nButton);
        MakePageButton();
        Reset();
        SetNumChoice(nChoice);
    }
};

// Copies the text into a std::string so that the expectations compare characters and not pointers.
// The button must not be null.
std::string Label(const WzGuiButton *btn)
{
    return btn->GetLabel().GetUTF8String().Txt();
}

TEST(InFlightDialogTest, EachKindTakesTheNumberKeysAndEscAsItsBaseSays)
{
    PlainDialog plain;
    NumberKeyDialog number;
    MenuDialog menu;
    PagedMenu paged;
    const struct {
        const char *kind;
        const WzGuiInFlightDialog *dialog;
        KXBOOL numberKey, esc;
    } kinds[] = {
        {"plain", &plain, KXFALSE, KXFALSE},
        {"number keys", &number, KXTRUE, KXFALSE},
        {"number keys and Esc", &menu, KXTRUE, KXTRUE},
        {"paged menu", &paged, KXTRUE, KXTRUE},
    };
    // Asking through the base pointer checks the answer a caller gets when it knows only
    // WzGuiInFlightDialog.
    for (const auto &k : kinds) {
        EXPECT_EQ(k.numberKey, k.dialog->WouldProcessNumberKey()) << k.kind;
        EXPECT_EQ(k.esc, k.dialog->WouldProcessThisRawKey(WZKEY_ESC)) << k.kind;
        // Number keys have a question of their own, so the raw-key question is answered with
        // KXFALSE for 0 and 5 even by the kinds that take number keys.
        for (int key : {WZKEY_0, WZKEY_5, WZKEY_ENTER, WZKEY_BS, WZKEY_N}) {
            EXPECT_EQ(KXFALSE, k.dialog->WouldProcessThisRawKey(key)) << k.kind << " key " << key;
        }
    }
    // The default takes no raw key and its update changes nothing.
    EXPECT_EQ(KXFALSE, plain.ProcessRawKeyInput(WZKEY_ESC));
    // Saying that it would take number keys does not make a dialog act on one: MenuDialog has
    // added no rows, so the key finds nothing to run.
    EXPECT_EQ(KXFALSE, menu.ProcessRawKeyInput(WZKEY_1));
    plain.UpdateDialog();
    EXPECT_EQ(0, plain.GetNumItem());
}

TEST(InFlightDialogTest, PagesStepForwardAndBackAndWrap)
{
    // showTop lists the expected index of the first choice shown after each step, so it needs one
    // entry per letter of steps. With 12 choices on five buttons the pages start at 0, 5 and 10: a
    // third N would reach 15, past the list, and wraps to 0, while P from 0 goes to 10, the short
    // last page of two.
    const struct {
        long nChoice;
        const char *steps;  // N next, P previous
        std::vector<long long> showTop;
    } cases[] = {
        {12, "NNN", {5, 10, 0}},   {12, "PPP", {10, 5, 0}}, {12, "NNP", {5, 10, 5}},
        {10, "NNP", {5, 0, 5}},  // exactly two pages: from the first page back is the last
        {5, "NNPP", {0, 0, 0, 0}}, {3, "NP", {0, 0}},       {0, "NP", {0, 0}},
    };
    for (const auto &c : cases) {
        // A new menu for each case starts at the first page again, which the expected values count
        // from.
        PagedMenu menu;
        menu.Make(5, c.nChoice);
        ASSERT_EQ(5, menu.NShow());
        for (size_t i = 0; c.steps[i] != 0; ++i) {
            c.steps[i] == 'N' ? menu.NextPage() : menu.PrevPage();
            EXPECT_EQ(c.showTop[i], menu.GetShowTop()) << c.nChoice << " choices, step " << i << " of " << c.steps;
        }
    }
}

// A menu whose list shifted under it can stand inside the first page: back is the start.
TEST(InFlightDialogTest, PrevPageFromInsideTheFirstPageGoesToTheStartNotBelowIt)
{
    // Page steps from the start land on multiples of five here, so a top inside a page has to be
    // set directly.
    class Shifted : public PagedMenu {
    public:
        void SetShowTop(long long t) { showTop = t; }
    } menu;
    menu.Make(5, 12);
    menu.SetShowTop(3);
    // A full step back would be 3 - 5 = -2, so the top is held at 0 and does not wrap to the last
    // page either.
    menu.PrevPage();
    EXPECT_EQ(0, menu.GetShowTop());
    menu.SetShowTop(8);
    // 8 - 5 = 3: a step back moves by one page length and keeps the offset; it does not snap to
    // the page start at 5.
    menu.PrevPage();
    EXPECT_EQ(3, menu.GetShowTop());
}

TEST(InFlightDialogTest, PageButtonsAndOtherItemsAreNoSelection)
{
    PagedMenu menu;
    menu.Make(5, 12);
    ASSERT_NE(nullptr, menu.PrevPageButton());
    ASSERT_NE(nullptr, menu.NextPageButton());
    EXPECT_EQ("<<Prev", Label(menu.PrevPageButton()));
    EXPECT_EQ("Next>>", Label(menu.NextPageButton()));
    // -1 means no selection, since 0 is already the first variable button.
    EXPECT_EQ(-1, menu.ClickedSelection(menu.PrevPageButton()));
    EXPECT_EQ(-1, menu.ClickedSelection(menu.NextPageButton()));
    EXPECT_EQ(-1, menu.ClickedSelection(nullptr));
    // This is an ordinary push button in the same dialog, so being a button of the menu is not
    // enough to count as a choice.
    WzGuiButton *other = menu.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "other", KXTRUE);
    EXPECT_EQ(-1, menu.ClickedSelection(other));
    // The variable buttons are the first five items, in order, each labelled "...".
    for (long i = 0; i < 5; ++i) {
        // GetItem hands out a general dialog item; the cast gives null for an item that is no
        // button, and the assertion stops the test before Label would use it.
        const WzGuiButton *btn = dynamic_cast<const WzGuiButton *>(menu.GetItem(i));
        ASSERT_NE(nullptr, btn);
        EXPECT_EQ(i, menu.ClickedSelection(btn));
        EXPECT_EQ("...", Label(btn));
    }
    // A menu without page buttons keeps them null.
    PagedMenu small;
    // Built by hand because Make adds page buttons.
    small.Initialize();
    small.MakeVariableTextButton(3);
    EXPECT_EQ(3, small.NShow());
    EXPECT_EQ(nullptr, small.PrevPageButton());
    EXPECT_EQ(nullptr, small.NextPageButton());
    // A second call replaces the count and does not add to it: 3 becomes 0.
    small.MakeVariableTextButton(0);
    EXPECT_EQ(0, small.NShow());
}

TEST(InFlightDialogTest, UpdateTextChangesOnlyAnotherLabelOfAVariableButton)
{
    PagedMenu menu;
    menu.Make(5, 12);
    const WzGuiButton *second = dynamic_cast<const WzGuiButton *>(menu.GetItem(1));
    ASSERT_NE(nullptr, second);
    // The result tells whether the label changed, so a caller can skip work when it did not.
    EXPECT_EQ(KXTRUE, menu.UpdateText(1, "2...WINGMAN 2"));
    EXPECT_EQ("2...WINGMAN 2", Label(second));
    EXPECT_EQ(KXFALSE, menu.UpdateText(1, "2...WINGMAN 2"));  // the same label: no refit
    EXPECT_EQ(KXTRUE, menu.UpdateText(1, "2...WINGMAN 7"));
    // The valid indices are 0 to 4; 5 is the first one past the variable buttons.
    for (long index : {-1L, 5L, 100L}) {
        EXPECT_EQ(KXFALSE, menu.UpdateText(index, "x")) << index;
    }
    // The page buttons were made right after the five variable ones, so an index let through at 5
    // could have relabelled one of them.
    EXPECT_EQ("<<Prev", Label(menu.PrevPageButton()));
    EXPECT_EQ(KXFALSE, menu.UpdateText(0, "..."));  // every button starts as "..."
}

TEST(InFlightDialogTest, TheSimulationHoldsOneCurrentDialogAndNeverDeletesIt)
{
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    // Both dialogs live on the stack, so the simulation may only borrow them; deleting one on
    // replacement would be undefined behaviour.
    MenuDialog first;
    PlainDialog second;
    sim->SetCurrentInFlightDialog(&first);
    EXPECT_EQ(&first, sim->GetCurrentInFlightDialog());
    sim->SetCurrentInFlightDialog(&second);  // a follow-up replaces its caller
    EXPECT_EQ(&second, sim->GetCurrentInFlightDialog());
    // Null ends the hold. The dialogs were declared after the simulation and are destroyed before
    // it.
    sim->SetCurrentInFlightDialog(nullptr);
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
}

}  // namespace

namespace {

TEST(InFlightDialogTest, ASimulationWithoutTheDialogMakerHasNoLoadingDialogAndShowsNone)
{
    // The null results below mean something only while no maker is registered, so the test stops
    // here otherwise.
    ASSERT_FALSE(WzInFlightDialogMaker::maker.IsRegistered());
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    EXPECT_EQ(nullptr, sim->GetInFlightMenus().GetLoadingDialog());
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
}

TEST(InFlightDialogTest, WithoutTheDialogMakerTheAutopilotToggleShowsNothingButStillReportsAMalfunction)
{
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    WzAirplane *player = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 0, "PLAYER", 1, KXTRUE);
    ASSERT_NE(nullptr, player);
    // The bound is inclusive, so the value NUM_AUTOPILOTMENU itself is also asked for and must
    // give null.
    for (int kind = 0; kind <= WzInFlightDialogMaker::NUM_AUTOPILOTMENU; ++kind) {
        EXPECT_EQ(nullptr, sim->GetInFlightMenus().GetAutoPilotDialog((WzInFlightDialogMaker::AUTOPILOTMENU)kind)) << kind;
    }
    MenuDialog shown;  // a dialog that is no autopilot menu stays as it is
    sim->SetCurrentInFlightDialog(&shown);
    sim->GetInFlightMenus().ToggleAutoPilotDialog();
    EXPECT_EQ(&shown, sim->GetCurrentInFlightDialog());
    EXPECT_TRUE(ShownTimedMessages(*sim).empty());

    ASSERT_EQ(KXOK, player->Prop().SendCommand("MALFUNCT AUTO"));
    // The malfunction is reported on the way through the button function, and the report needs no
    // dialog. Comparing the whole vector also proves that it is shown exactly once.
    sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_OPENAUTOPILOTMENU, WZUSERCONTROL_FULL);
    EXPECT_EQ(std::vector<std::wstring>{L"AUTO PILOT MALFUNCTION"}, ShownTimedMessages(*sim));
    EXPECT_EQ(&shown, sim->GetCurrentInFlightDialog());
}

}  // namespace
