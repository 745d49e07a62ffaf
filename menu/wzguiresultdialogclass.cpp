/*
 * Turns a finished flight into a result dialog with pages for the mission outcome, a summary and
 * the scored credits. Make resets the dialog, adds the Close button and the tab control, and calls
 * the page builders, which fill their page between BeginAddTabItem and EndAddTabItem and return
 * its index, or -1 without one. The builders read the simulation and do not change it. The
 * verdicts come from the tests of the mission goal, and the scores from the kill credits of the
 * weapon holder. Closing hands back the result stored by Make.
 */
#include "menu/wzguiresultdialogclass.h"

#include "app/shared/wztextresource.h"
#include "base/kxstringutil.h"
#include "sim/wzflightlookup.h"
#include "sim/wzmissiongoal.h"
#include "sim/wzsimulation.h"

namespace {

// The looked-up text with its first "%d" replaced by each number in turn.
KxWString NumberText(const char *key, const wchar_t *fallback, int first, int second)
{
    // Each call fills the first "%d" still left, so the second number lands in the second place:
    // "Alive:%d Destroyed:%d" with 3 and 1 becomes "Alive:3 Destroyed:1". A translated text must
    // therefore keep the two numbers in this order.
    KxWString text = WzWTextOf(key, fallback);
    KxFormatFirstInteger(text, first);
    KxFormatFirstInteger(text, second);
    return text;
}

KxWString NumberText(const char *key, const wchar_t *fallback, int value)
{
    KxWString text = WzWTextOf(key, fallback);
    KxFormatFirstInteger(text, value);
    return text;
}

// The looked-up text with its first "%s" replaced by a narrow name, widened byte by byte.
KxWString NameText(const char *key, const wchar_t *fallback, const char *name)
{
    KxWString text = WzWTextOf(key, fallback);
    KxFormatFirstString(text, name);
    return text;
}

// The sums of the flight's kill credits as the player scored them.
struct ScoreSum {
    // The credit counts take in penalties too, while the kill counts take positive scores alone.
    // The counts also tell a flight without combat from one whose scores add up to 0.
    int airScore = 0, airKill = 0, numAirCredit = 0;
    int gndScore = 0, gndKill = 0, numGndCredit = 0;
};

// Adds up the credits that score for the player. Scores of +10 and -5 in the air give airScore 5,
// airKill 1 and numAirCredit 2. A credit that scores 0 both ways is left out.
ScoreSum SumScores(const WzSimulation &sim)
{
    ScoreSum sum;
    const WzExistence *player = sim.GetPlayerObject();
    // The scoring calls need a string to write to; its text is not used here.
    KxString text;
    for (const WzKillCredit &credit : sim.GetWeaponHolder().GetKillCredit()) {
        const int air = credit.GetAntiAirScore(text, sim.GetLookup(), player);
        if (air != 0) {
            sum.airScore += air;
            sum.airKill += (air > 0 ? 1 : 0);
            ++sum.numAirCredit;
            // A credit with an air score is not tried as a ground score, so it cannot count twice.
            continue;
        }
        const int gnd = credit.GetAntiGroundScore(text, sim.GetLookup(), player);
        if (gnd != 0) {
            sum.gndScore += gnd;
            sum.gndKill += (gnd > 0 ? 1 : 0);
            ++sum.numGndCredit;
        }
    }
    return sum;
}

// The user's airplane or ground vehicle ended the flight destroyed.
bool IsUserKilled(const WzSimulation &sim)
{
    // The pointer of a kind the user did not play is null, so each one is tested before its state
    // is read.
    const WzAirplane *air = sim.GetPlayerAirplane();
    const WzGround *gnd = sim.GetPlayerGround();
    return (air != nullptr && WzMissionGoal::IsDestroyed(*air) == KXTRUE) || (gnd != nullptr && WzMissionGoal::IsDestroyed(*gnd) == KXTRUE);
}

}  // namespace

WzGuiResultDialogClass *WzGuiResultDialogClass::Create(void)
{
    // The new dialog has no items yet; Make has to run before it is shown.
    return new WzGuiResultDialogClass;
}

void WzGuiResultDialogClass::Delete(WzGuiResultDialogClass *dialog)
{
    // Deleting a null pointer does nothing, so a caller need not test for one.
    delete dialog;
}

KXRESULT WzGuiResultDialogClass::Make(const WzSimulation *flight, int result)
{
    Initialize();
    sim = flight;
    // Clears the item pointers and page indices, so a dialog that is made again holds nothing from
    // its last flight, even where a page is not added this time.
    tab = nullptr;
    scoreList = nullptr;
    landingList = nullptr;
    vsText = crabText = nullptr;
    vtProfileBtn = hzProfileBtn = nullptr;
    missionGoalTab = summaryTab = scoreDetailTab = landingTab = -1;
    SetTransparency(KXFALSE);
    closeResult = result;

    SetTextMessage(L"== Simulation Result ==");
    closeBtn = AddTextButton(MakeIdent("close"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/close", L"Close").Txt(), KXTRUE);
    tab = AddTabControl(MakeIdent("pages"), 0, KXTRUE);
    // Without a flight the dialog still gets its Close button and an empty tab control, and the
    // page indices stay at -1.
    if (sim != nullptr) {
        missionGoalTab = AddMissionGoalTab(sim);
        summaryTab = AddSummaryTab(sim);
        scoreDetailTab = AddScoreDetailTab(sim);
        landingTab = AddLandingAnalysisTab(sim);
    }
    // Done once the pages exist, since the first page and the needed size depend on which builders
    // added one.
    tab->SelectFirstTab();
    SetFocus(closeBtn);
    ExpandTab(tab);
    Fit();
    return KXOK;
}

// Adds one text to the current page. A null colour leaves the default one, and newLine KXFALSE
// keeps the text on the row of the item before it.
WzGuiStatic *WzGuiResultDialogClass::AddLine(const KxWString &text, const KxColor *col, KXBOOL newLine)
{
    WzGuiStatic *line = AddStaticText(0, 0, text.Txt(), newLine);
    if (line != nullptr && col != nullptr) {
        line->SetFgColor(*col);
        // Follows SetFgColor because it adjusts the colour just set to the page background.
        line->KeepReadableOn(defTabBgCol);  // every line stands on a tab page
    }
    return line;
}

int WzGuiResultDialogClass::AddMissionGoalTab(const WzSimulation *flight)
{
    // AddMissionGoalLines takes the flight by reference and does not check for a mission, so both
    // conditions are settled here.
    if (flight == nullptr || flight->GetMissionGoal().IsActiveMission() != KXTRUE) {
        return -1;
    }
    const int page = AddTab(tab, WzWTextOf("resultdlg/missiongoal", L"Mission Goal").Txt());
    BeginAddTabItem(tab, page);
    AddMissionGoalLines(*flight);
    EndAddTabItem();
    return page;
}

// The outcome lines, goal by goal in bit order. Success lines of single goals show only when
// every goal holds, except those of destroy-all-air and must-land.
void WzGuiResultDialogClass::AddMissionGoalLines(const WzSimulation &flight)
{
    const WzMissionGoal &goal = flight.GetMissionGoal();
    const KxColor *green = &KxDarkGreen(), *red = &KxRed();
    // Worked out once at the top, because it picks the headline and also decides below whether
    // most success lines are shown.
    const bool allSatisfied = goal.TestAllMissionGoalIsSatisfied(flight) == KXTRUE;
    const bool survived = goal.TestSurvive(flight) == KXTRUE;

    if (allSatisfied) {
        AddLine(WzWTextOf("resultdlg/success", L"SUCCESS!"), green, KXTRUE);
    } else {
        AddLine(WzWTextOf("resultdlg/failure", L"MISSION FAILED."), red, KXTRUE);
    }
    // A mission ended before its time says why: the user ended it, or was killed, in an
    // airplane or in a ground vehicle alike.
    const bool early = goal.TestMissionDuration(flight) != KXTRUE;
    // Being killed takes the place of the "terminated" line: a flight that ended early gets one
    // reason, not both.
    const bool killed = IsUserKilled(flight);
    if (early && !killed) {
        AddLine(WzWTextOf("resultdlg/failure/earlytermination", L"FAILURE: You terminated the mission in the middle."), red, KXTRUE);
    }
    // Two ways lead to this single line: a survival goal that was not met, or a death that cut the
    // mission short. A user killed after the full time in a mission without a survival goal does
    // not get it.
    if ((goal.IsGoalSet(WzMissionGoal::SURVIVE) == KXTRUE && !survived) || (early && killed)) {
        AddLine(WzWTextOf("resultdlg/failure/kia", L"FAILURE: You are killed in action."), red, KXTRUE);
    }
    if (goal.IsGoalSet(WzMissionGoal::LAND) == KXTRUE) {
        if (goal.TestLanding(flight) != KXTRUE) {
            // A missed landing is reported in any case. A good landing stays unmentioned when
            // another goal failed, so that no green line stands under the failure headline for it.
            AddLine(WzWTextOf("resultdlg/failure/misseddestination", L"FAILURE: You failed to land at the destination."), red, KXTRUE);
        } else if (allSatisfied) {
            AddLine(WzWTextOf("resultdlg/success/arriveddestination", L"SUCCESS: You landed at the destination."), green, KXTRUE);
        }
    }
    if (goal.IsGoalSet(WzMissionGoal::DEFPRMGND) == KXTRUE) {
        int survivedCount = 0;
        // The test also fills survivedCount, which both texts below need, so it has to run before
        // either is made.
        if (goal.TestDefendPrimaryGround(survivedCount, flight) != KXTRUE) {
            AddLine(NumberText("resultdlg/failure/groundloss", L"FAILURE: Too many vehicles/facilities have been destroyed. (Survived=%d, Needed=%d)",
                               survivedCount, goal.defPrmGnd),
                    red, KXTRUE);
        } else if (allSatisfied) {
            AddLine(NumberText("resultdlg/success/groundsurvive", L"SUCCESS: %d vehicles/facilities survived.", survivedCount), green, KXTRUE);
        }
    }
    // Shared by the ground and air goals below, which use the same two resource keys.
    const wchar_t *protectFailed = L"FAILURE: %s has been destroyed.";
    const wchar_t *protectedText = L"SUCCESS: %s has survived.";
    if (goal.IsGoalSet(WzMissionGoal::DEFGND) == KXTRUE) {
        if (goal.TestDefendGround(flight) != KXTRUE) {
            // The test only says that something was lost, so the objects are searched again to
            // name it. Two destroyed objects with the same tag give two lines, and a tag that no
            // object carries gives none.
            for (const KxString &tag : goal.defGnd) {
                for (const WzGround *gnd = flight.FindNextGround(nullptr); gnd != nullptr; gnd = flight.FindNextGround(gnd)) {
                    if (WzMissionGoal::IsNamed(*gnd, tag) == KXTRUE && WzMissionGoal::IsDestroyed(*gnd) == KXTRUE) {
                        AddLine(NameText("resultdlg/failure/failedtoprotect", protectFailed, tag.Txt()), red, KXTRUE);
                    }
                }
            }
        } else if (allSatisfied) {
            // Success goes by tag and not by object: one line for each listed tag, however many
            // objects carry it.
            for (const KxString &tag : goal.defGnd) {
                AddLine(NameText("resultdlg/success/protected", protectedText, tag.Txt()), green, KXTRUE);
            }
        }
    }
    if (goal.IsGoalSet(WzMissionGoal::DEFAIR) == KXTRUE) {
        if (goal.TestDefendAir(flight) != KXTRUE) {
            // The same search as for the ground goal, over airplanes.
            for (const KxString &tag : goal.defAir) {
                for (const WzAirplane *air = flight.FindNextAirplane(nullptr); air != nullptr; air = flight.FindNextAirplane(air)) {
                    if (WzMissionGoal::IsNamed(*air, tag) == KXTRUE && WzMissionGoal::IsDestroyed(*air) == KXTRUE) {
                        AddLine(NameText("resultdlg/failure/failedtoprotect", protectFailed, tag.Txt()), red, KXTRUE);
                    }
                }
            }
        } else if (allSatisfied) {
            for (const KxString &tag : goal.defAir) {
                AddLine(NameText("resultdlg/success/protected", protectedText, tag.Txt()), green, KXTRUE);
            }
        }
    }
    if (goal.IsGoalSet(WzMissionGoal::DESTROYPRMGND) == KXTRUE) {
        int destroyedCount = 0;
        // The test fills destroyedCount, shown next to the needed number, as in "(Destroyed=2,
        // Needed=5)".
        if (goal.TestDestroyPrimaryGround(destroyedCount, flight) != KXTRUE) {
            AddLine(NumberText("resultdlg/failure/airstrike", L"FAILURE: Too few ground targets have been destroyed. (Destroyed=%d, Needed=%d)", destroyedCount,
                               goal.destroyPrmGnd),
                    red, KXTRUE);
        } else if (allSatisfied) {
            AddLine(NumberText("resultdlg/success/airstrike", L"SUCCESS: %d ground targets have been destroyed.", destroyedCount), green, KXTRUE);
        }
    }
    if (goal.IsGoalSet(WzMissionGoal::DESTROYGND) == KXTRUE) {
        if (goal.TestDestroyGround(flight) != KXTRUE) {
            for (const KxString &tag : goal.destroyGnd) {
                for (const WzGround *gnd = flight.FindNextGround(nullptr); gnd != nullptr; gnd = flight.FindNextGround(gnd)) {
                    // The condition is the reverse of the defend goals: here an object that still
                    // stands is the failure. Targets that were destroyed are not listed while
                    // others remain.
                    if (WzMissionGoal::IsNamed(*gnd, tag) == KXTRUE && WzMissionGoal::IsDestroyed(*gnd) != KXTRUE) {
                        AddLine(NameText("resultdlg/failure/failedtodestroy", L"FAILURE: Failed to destroy %s", tag.Txt()), red, KXTRUE);
                    }
                }
            }
        } else if (allSatisfied) {
            for (const KxString &tag : goal.destroyGnd) {
                AddLine(NameText("resultdlg/success/destroyed", L"SUCCESS: %s has been destroyed", tag.Txt()), green, KXTRUE);
            }
        }
    }
    if (goal.IsGoalSet(WzMissionGoal::DESTROYAIR) == KXTRUE) {
        if (goal.TestDestroyAir(flight) != KXTRUE) {
            for (const KxString &tag : goal.destroyAir) {
                for (const WzAirplane *air = flight.FindNextAirplane(nullptr); air != nullptr; air = flight.FindNextAirplane(air)) {
                    // Names the airplanes that were not destroyed; those already shot down get no
                    // line while the goal is unmet.
                    if (WzMissionGoal::IsNamed(*air, tag) == KXTRUE && WzMissionGoal::IsDestroyed(*air) != KXTRUE) {
                        AddLine(NameText("resultdlg/failure/failedtokill", L"FAILURE: Failed to kill %s", tag.Txt()), red, KXTRUE);
                    }
                }
            }
        } else if (allSatisfied) {
            for (const KxString &tag : goal.destroyAir) {
                AddLine(NameText("resultdlg/success/killed", L"SUCCESS: %s has been killed", tag.Txt()), green, KXTRUE);
            }
        }
    }
    if (goal.IsGoalSet(WzMissionGoal::DESTROYALLAIR) == KXTRUE) {
        // Both outcomes are shown whatever became of the other goals, so this goal can be green
        // under a failed mission.
        if (goal.TestDestroyAllAir(flight) == KXTRUE) {
            AddLine(WzWTextOf("resultdlg/success/killedall", L"SUCCESS: All enemy aircrafts hav been killed."), green, KXTRUE);
        } else {
            AddLine(WzWTextOf("resultdlg/failure/failedtokillall", L"FAILURE: Failed to kill all enemy aircrafts."), red, KXTRUE);
        }
    }
    if (goal.IsGoalSet(WzMissionGoal::MUSTLAND) == KXTRUE) {
        if (goal.TestMustLandAir(flight) != KXTRUE) {
            // Airplanes are the outer loop, so the lines follow the order of the airplanes in the
            // flight and not that of the goal's list. Those that have landed are passed over.
            for (const WzAirplane *air = flight.FindNextAirplane(nullptr); air != nullptr; air = flight.FindNextAirplane(air)) {
                for (const WzMissionGoal::AircraftMustLand &entry : goal.mustLand) {
                    if (WzMissionGoal::IsNamed(*air, entry.aircraftTag) == KXTRUE && WzMissionGoal::HasLanded(*air) != KXTRUE) {
                        AddLine(NameText("resultdlg/failure/failedtoescort", L"FAILURE: %s has not landed.", entry.aircraftTag.Txt()), red, KXTRUE);
                    }
                }
            }
        } else {
            // Not tied to allSatisfied, so the escorted airplanes are named even when another goal
            // failed.
            for (const WzMissionGoal::AircraftMustLand &entry : goal.mustLand) {
                AddLine(NameText("resultdlg/success/escorted", L"SUCCESS: %s has landed safely.", entry.aircraftTag.Txt()), green, KXTRUE);
            }
        }
    }
}

int WzGuiResultDialogClass::AddSummaryTab(const WzSimulation *flight)
{
    if (flight == nullptr) {
        return -1;
    }
    const int page = AddTab(tab, WzWTextOf("resultdlg/summary", L"Summary").Txt());
    BeginAddTabItem(tab, page);

    const WzAirplane *playerAir = flight->GetPlayerAirplane();
    // A user without an airplane, such as one in a ground vehicle, gets no aircraft and final
    // state lines; the rest of the page is still made.
    if (playerAir != nullptr) {
        AddLine(NameText("resultdlg/usedaircraft", L"Player flew: %s", playerAir->Prop().GetIdentifier()), nullptr, KXTRUE);
        KxColor col;
        KxWString state;
        FinalAirplaneStateString(col, state, WzFinalState::Of(*playerAir));
        // Formatted here and not with NameText, because the state is already wide text and may be
        // a translation, while NameText takes a narrow name.
        KxWString line = WzWTextOf("resultdlg/finalstate", L"Final State: %s");
        KxFormatFirstString(line, state.Txt());
        AddLine(line, &col, KXTRUE);
    }
    const WzExistence *player = flight->GetPlayerObject();
    if (player != nullptr) {
        int alive = 0, destroyed = 0;
        for (const WzGround *gnd = flight->FindNextGround(nullptr); gnd != nullptr; gnd = flight->FindNextGround(gnd)) {
            // Counts primary targets of the player's own side. A final state of 0 counts as alive
            // and another value as destroyed: three such objects, one of them with a nonzero
            // state, give "Alive:2 Destroyed:1".
            if (gnd->isPrimaryTarget == KXTRUE && gnd->GetIff() == player->GetIff()) {
                (gnd->GetFinalState() == 0 ? alive : destroyed) += 1;
            }
        }
        AddLine(WzWTextOf("resultdlg/facilities", L"Vehicles/Facilities"), nullptr, KXTRUE);
        // KXFALSE puts the counts on the same row as the label added just before.
        AddLine(NumberText("resultdlg/alivedead", L"Alive:%d Destroyed:%d", alive, destroyed), nullptr, KXFALSE);
    }

    const ScoreSum sum = SumScores(*flight);
    // Asks for the number of credits and not for the score, since a gain and a penalty can cancel
    // out: +10 and -10 show "Air-to-air Score: 0" and one kill, not "No air combat".
    if (sum.numAirCredit > 0) {
        if (sum.airScore < 0) {
            // The sign is turned because the word penalty already carries it: a sum of -30 reads
            // "Air-to-air Penalty: 30".
            AddLine(NumberText("resultdlg/airtoairpenalty", L"Air-to-air Penalty: %d", -sum.airScore), &KxRed(), KXTRUE);
        } else {
            AddLine(NumberText("resultdlg/airtoairscore", L"Air-to-air Score: %d", sum.airScore), nullptr, KXTRUE);
        }
        AddLine(NumberText("resultdlg/airtoairkill", L"Killed %d aircrafts", sum.airKill), nullptr, KXTRUE);
    } else {
        AddLine(WzWTextOf("resultdlg/noaircombat", L"No air combat"), nullptr, KXTRUE);
    }
    // The ground part follows the same rules as the air part above.
    if (sum.numGndCredit > 0) {
        if (sum.gndScore < 0) {
            AddLine(NumberText("resultdlg/airtogndpenalty", L"Air-to-ground Penalty: %d", -sum.gndScore), &KxRed(), KXTRUE);
        } else {
            AddLine(NumberText("resultdlg/airtogndscore", L"Air-to-ground Score: %d", sum.gndScore), nullptr, KXTRUE);
        }
        AddLine(NumberText("resultdlg/airtogndkill", L"Killed %d ground targets", sum.gndKill), nullptr, KXTRUE);
    } else {
        AddLine(WzWTextOf("resultdlg/noairstrike", L"No air strike"), nullptr, KXTRUE);
    }
    const int total = sum.airScore + sum.gndScore;
    // The total is not shown below 0: 20 in the air and -50 on the ground add up to -30 and read
    // "Total score: 0", while the penalty line above still shows the 50.
    AddLine(NumberText("resultdlg/totalscore", L"Total score: %d", total > 0 ? total : 0), nullptr, KXTRUE);

    EndAddTabItem();
    return page;
}

// Lists the scored credits one by one in their stored order. The page is added even when there is
// nothing to list, and the box is then empty.
int WzGuiResultDialogClass::AddScoreDetailTab(const WzSimulation *flight)
{
    if (flight == nullptr) {
        return -1;
    }
    const int page = AddTab(tab, WzWTextOf("resultdlg/scoredtail", L"Score Detail").Txt());
    BeginAddTabItem(tab, page);
    scoreList = AddEmptyListBox(0, 0, "", 16, 48, KXTRUE);
    const WzExistence *player = flight->GetPlayerObject();
    KxString text;
    for (const WzKillCredit &credit : flight->GetWeaponHolder().GetKillCredit()) {
        int score = credit.GetAntiAirScore(text, flight->GetLookup(), player);
        // Air first, ground only when air gives 0, the same order as in SumScores. Keep the two
        // alike, or the list will no longer match the sums on the summary page. The second call
        // gets the same text string, so the entry shows the text for the score that counted.
        if (score == 0) {
            score = credit.GetAntiGroundScore(text, flight->GetLookup(), player);
        }
        if (score != 0 && scoreList != nullptr) {
            const int entry = scoreList->AddString(text.Txt(), KXFALSE);
            // The colour is set by the index that AddString returned, so it has to follow it.
            // Penalties are red and gains green.
            scoreList->SetStringFgColor(entry, score < 0 ? KxRed() : KxDarkGreen());
        }
    }
    EndAddTabItem();
    return page;
}

// Gives the colour and the text together through the two references, and sets both on every path.
// Green is kept for a landing with a full stop, red for an overrun or a death, and white for the
// states in between.
void WzGuiResultDialogClass::FinalAirplaneStateString(KxColor &col, KxWString &str, WzFinalState::KIND state) const
{
    switch (state) {
    case WzFinalState::FLYING:
        col = KxWhite();
        str = WzWTextOf("resultdlg/state/flying", L"Still flying, not landed");
        return;
    case WzFinalState::LANDED:
        col = KxWhite();
        str = WzWTextOf("resultdlg/state/landed", L"Landed, not stopped");
        return;
    case WzFinalState::LANDEDSTOPPED:
        col = KxDarkGreen();
        str = WzWTextOf("resultdlg/state/landedstatic", L"Landed and safely stopped");
        return;
    case WzFinalState::NOTTAKENOFF:
        col = KxWhite();
        str = WzWTextOf("resultdlg/state/nottakenoff", L"On the ground, not taken off");
        return;
    case WzFinalState::OVERRUN:
        col = KxRed();
        str = WzWTextOf("resultdlg/state/overrun", L"Overrun");
        return;
    case WzFinalState::DEAD:
        col = KxRed();
        str = WzWTextOf("resultdlg/state/dead", L"Dead");
        return;
    case WzFinalState::UNKNOWN:
        // Leaves the switch for the text below it, where a value without a case of its own ends up
        // too. With no default label, a compiler can warn when a new state is added and not
        // handled here.
        break;
    }
    col = KxWhite();
    str = WzWTextOf("resultdlg/state/unknown", L"Unknown");
}

void WzGuiResultDialogClass::OnButtonClick(WzGuiButton *button)
{
    // The null test keeps a null button from matching a closeBtn that is itself null.
    if (button != nullptr && button == closeBtn) {
        CloseModalDialog(closeResult);
    }
}
