/*
 * Builds the mission briefing as a tab dialog and reads the mission's picture for it. Create
 * empties the dialog, adds the OK button and the tab control, then runs the three page builders,
 * which return a page index or -1 when they have nothing to show. The builders take the goal
 * through ActiveGoal, so a null flight or an inactive mission gives a dialog without pages. The
 * picture comes from LoadBitmap, which tries the embedded data first and a file second.
 * OnButtonClick ends the modal run with the result that Create stored.
 */
#include "menu/wzguimissiongoaldialogclass.h"

#include <cstdio>
#include <cstring>

#include "app/shared/wzfilename.h"
#include "app/shared/wztextresource.h"
#include "app/wzoption.h"
#include "base/kxbase64.h"
#include "base/kxprintf.h"
#include "os/kxfileio.h"
#include "platform/wzkeycode.h"
#include "sim/wzmissiongoal.h"
#include "sim/wzsimulation.h"

namespace {

// An empty bitmap is how the loaders below report failure, so callers test the size here instead
// of an error code.
bool HasPicture(const KxBitmap &bmp)
{
    return bmp.GetWidth() > 0 && bmp.GetHeight() > 0;
}

// The flight's goal when it is an active mission; null otherwise.
const WzMissionGoal *ActiveGoal(const WzSimulation *sim)
{
    // The result points into the simulation and is not owned, so it can be used no longer than the
    // simulation lives.
    if (sim == nullptr || sim->GetMissionGoal().IsActiveMission() != KXTRUE) {
        return nullptr;
    }
    return &sim->GetMissionGoal();
}

// The format must hold exactly one %s here and one %d in the int overload, because it goes to
// Printf unchecked.
KxString Line(const char *format, const char *name)
{
    KxString line;
    line.Printf(format, name);
    return line;
}

KxString Line(const char *format, int value)
{
    KxString line;
    line.Printf(format, value);
    return line;
}

}  // namespace

KXRESULT WzGuiMissionGoalDialogClass::Create(const WzSimulation *sim, int result)
{
    // Old items go before new ones are added, since the canvas calls Create again on the same
    // object for a later flight.
    Initialize();
    SetIdent(KxString("simInfo"));
    SetTransparency(KXFALSE);
    SetTextMessage(L"== Your Mission ==");
    closeResult = result;
    // The indices are cleared before the builders run, so a page of an earlier flight is not
    // reported for this one.
    descriptionTab = bitmapTab = detailTab = -1;

    okBtn = AddTextButton(MakeIdent("ok"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/ok", L"OK").Txt(), KXTRUE);
    tab = AddTabControl(0, 0, KXTRUE);
    descriptionTab = AddDescriptionTab(sim);
    bitmapTab = AddBitmapTab(sim);
    detailTab = AddDetailTab(sim);

    // Selection, sizing and focus come after the pages are in place, because they work on what the
    // builders added.
    tab->SelectFirstTab();
    ExpandTab(tab);
    Fit();
    SetFocus(okBtn);
    return KXOK;
}

// Returns the user's language at the first text that matches it. With texts for "en" and "ja", a
// user set to "ja" gets "ja" and a user set to "fr" gets "en". The fallback is returned without
// looking for an English text.
KxString WzGuiMissionGoalDialogClass::ChooseLanguage(const WzMissionGoal &goal, const char *userLanguage)
{
    for (const WzInternationalText &text : goal.GetInternationalText()) {
        if (text.MatchLanguage(userLanguage) == KXTRUE) {
            return KxString(userLanguage);
        }
    }
    return KxString("en");
}

int WzGuiMissionGoalDialogClass::AddDescriptionTab(const WzSimulation *sim)
{
    const WzMissionGoal *goal = ActiveGoal(sim);
    // The page depends on text alone: a mission with a picture but no text has no description
    // page, and its picture is then shown by AddBitmapTab.
    if (goal == nullptr || (goal->GetText().GetN() == 0 && goal->GetInternationalText().GetN() == 0)) {
        return -1;
    }
    const int page = AddTab(tab, "Description");
    BeginAddTabItem(tab, page);
    const KxString language = ChooseLanguage(*goal, WzOption::GetLanguageString().Txt());
    // The plain text lines carry no language and are shown to everyone, ahead of the translated
    // ones.
    for (const KxString &line : goal->GetText()) {
        AddStaticText(0, 0, line.Txt(), KXTRUE);
    }
    // There is no break after a match, so several texts in the chosen language are added in their
    // stored order.
    for (const WzInternationalText &text : goal->GetInternationalText()) {
        if (text.MatchLanguage(language.Txt()) == KXTRUE) {
            AddStaticText(0, 0, text.GetText(), KXTRUE);
        }
    }
    // LoadBitmap keeps no copy: this call and the one in AddBitmapTab each decode or read the
    // picture anew.
    const KxBitmap picture = LoadBitmap(sim);
    if (HasPicture(picture)) {
        StepToNextColumn();
        AddStaticBmp(0, 0, picture, KXFALSE);
    }
    EndAddTabItem();
    return page;
}

int WzGuiMissionGoalDialogClass::AddBitmapTab(const WzSimulation *sim)
{
    const KxBitmap picture = LoadBitmap(sim);
    // The test comes before AddTab, so that a missing picture leaves no empty page behind.
    if (!HasPicture(picture)) {
        return -1;
    }
    const int page = AddTab(tab, "Supplimental Diagram");
    BeginAddTabItem(tab, page);
    AddStaticBmp(0, 0, picture, KXTRUE);
    EndAddTabItem();
    return page;
}

void WzGuiMissionGoalDialogClass::AddHeading(const char *text)
{
    WzGuiStatic *line = AddStaticText(0, 0, text, KXTRUE);
    if (line != nullptr) {
        line->SetFgColor(KxYellow());
        // The adjustment follows SetFgColor because it works on the colour just set, against the
        // page's background.
        line->KeepReadableOn(defTabBgCol);  // on the detail page
    }
}

void WzGuiMissionGoalDialogClass::AddGoalLine(const char *text)
{
    AddStaticText(0, 0, text, KXTRUE);
}

// Goes through the goal flags in a fixed order. Related goals share one heading, which is why a
// pair of flags is tested together before each is tested alone for its own lines.
int WzGuiMissionGoalDialogClass::AddDetailTab(const WzSimulation *sim)
{
    const WzMissionGoal *goal = ActiveGoal(sim);
    if (goal == nullptr || goal->goalFlag == 0) {
        return -1;
    }
    using G = WzMissionGoal;
    const int page = AddTab(tab, "Mission Detail");
    BeginAddTabItem(tab, page);
    if (goal->IsGoalSet(G::DEFPRMGND) == KXTRUE || goal->IsGoalSet(G::DEFGND) == KXTRUE) {
        AddHeading("[Defend Ground Force]");
    }
    if (goal->IsGoalSet(G::DEFPRMGND) == KXTRUE) {
        AddGoalLine(Line("AT LEAST %d FACILITIES/VEHICLES MUST SURVIVE", goal->defPrmGnd).Txt());
    }
    if (goal->IsGoalSet(G::DEFGND) == KXTRUE) {
        for (const KxString &tag : goal->defGnd) {
            AddGoalLine(Line("DEFEND %s", tag.Txt()).Txt());
        }
    }
    if (goal->IsGoalSet(G::DEFAIR) == KXTRUE) {
        AddHeading("[Defend Aircraft]");
        for (const KxString &tag : goal->defAir) {
            AddGoalLine(Line("DEFEND %s", tag.Txt()).Txt());
        }
    }
    if (goal->IsGoalSet(G::DESTROYPRMGND) == KXTRUE || goal->IsGoalSet(G::DESTROYGND) == KXTRUE) {
        AddHeading("[Air Strike]");
    }
    if (goal->IsGoalSet(G::DESTROYPRMGND) == KXTRUE) {
        AddGoalLine(Line("DESTROY AT LEAST %d ENEMY GROUND FACILITIES/VEHICLES", goal->destroyPrmGnd).Txt());
    }
    if (goal->IsGoalSet(G::DESTROYGND) == KXTRUE) {
        for (const KxString &tag : goal->destroyGnd) {
            AddGoalLine(Line("DESTROY %s", tag.Txt()).Txt());
        }
    }
    if (goal->IsGoalSet(G::DESTROYAIR) == KXTRUE || goal->IsGoalSet(G::DESTROYALLAIR) == KXTRUE) {
        AddHeading("[Intercept]");
    }
    if (goal->IsGoalSet(G::DESTROYAIR) == KXTRUE) {
        for (const KxString &tag : goal->destroyAir) {
            AddGoalLine(Line("SHOOT DOWN %s", tag.Txt()).Txt());
        }
    }
    if (goal->IsGoalSet(G::DESTROYALLAIR) == KXTRUE) {
        AddGoalLine("SHOOT DOWN ALL ENEMY AIRPLANES");
    }
    if (goal->IsGoalSet(G::LAND) == KXTRUE) {
        AddHeading("[Landing]");
        // An empty name means that the place was not given. The four cases below cover both names,
        // region alone, carrier alone and neither, where the line asks just for a complete stop.
        const bool region = goal->landRegion.Strlen() > 0, carrier = goal->landCarrier.Strlen() > 0;
        KxString line;
        if (region && carrier) {
            line.Printf("LAND AT %s, OR CARRIER %s (MAKE A COMPLETE STOP)", goal->landRegion.Txt(), goal->landCarrier.Txt());
        } else if (region) {
            line.Printf("LAND AT %s (MAKE A COMPLETE STOP)", goal->landRegion.Txt());
        } else if (carrier) {
            line.Printf("LAND AT CARRIER %s (MAKE A COMPLETE STOP)", goal->landCarrier.Txt());
        } else {
            line.Set("LAND AND MAKE A COMPLETE STOP");
        }
        AddGoalLine(line.Txt());
    }
    if (goal->IsGoalSet(G::SURVIVE) == KXTRUE) {
        // Equality, not a bit test: the short sentence is for a mission whose sole goal is
        // survival. With another flag set as well, the line continues the list above it with
        // "AND,".
        AddGoalLine(goal->goalFlag == G::SURVIVE ? "COME BACK ALIVE." : "AND, COME BACK ALIVE.");
    }
    EndAddTabItem();
    return page;
}

KxBitmap WzGuiMissionGoalDialogClass::LoadBitmap(const WzSimulation *sim) const
{
    const WzMissionGoal *goal = ActiveGoal(sim);
    if (goal == nullptr) {
        return KxBitmap();
    }
    // Embedded data that is absent or broken gives an empty bitmap, and the search then goes on to
    // the picture file.
    KxBitmap embedded = DecodeEmbeddedPicture(*goal);
    if (HasPicture(embedded)) {
        return embedded;
    }
    return LoadPictureFile(*goal);
}

KxBitmap WzGuiMissionGoalDialogClass::DecodeEmbeddedPicture(const WzMissionGoal &goal)
{
    KxBitmap bmp;
    const KxArray<KxString> &lines = goal.GetBase64Png(0);
    if (lines.GetN() == 0) {
        return bmp;
    }
    // One decoder and one byte array serve all the lines, so the lines are decoded as one stream
    // and not as separate pictures. Flush ends the stream and must come before the bytes are read
    // as PNG.
    KxBase64Decoder decoder;
    KxArray<unsigned char> bytes;
    for (const KxString &line : lines) {
        if (decoder.DecodeString(bytes, line) != KXOK) {
            return bmp;
        }
    }
    if (decoder.Flush(bytes) != KXOK || bytes.GetN() == 0 || bmp.LoadPng((size_t)bytes.GetN(), bytes.GetArray()) != KXOK) {
        // A fresh bitmap is returned instead of bmp, so that nothing a failed LoadPng left in it
        // reaches the caller.
        return KxBitmap();
    }
    return bmp;
}

KxWString WzGuiMissionGoalDialogClass::PictureBaseName(const wchar_t *fileName)
{
    if (fileName == nullptr) {
        return KxWString(L"");
    }
    const wchar_t *base = fileName;
    for (const wchar_t *c = fileName; *c != 0; ++c) {
        if (*c == L'/' || *c == L'\\' || *c == L':') {
            // Moves past each separator found, so the last one wins: "a/b\map.png" gives
            // "map.png", "C:map.png" gives "map.png", and "maps/" gives an empty name, which
            // IsUsablePictureName refuses.
            base = c + 1;
        }
    }
    return KxWString(base);
}

KXBOOL WzGuiMissionGoalDialogClass::IsUsablePictureName(const wchar_t *baseName)
{
    if (baseName == nullptr || baseName[0] == 0 || wcscmp(baseName, L".") == 0 || wcscmp(baseName, L"..") == 0) {
        return KXFALSE;
    }
    return KXTRUE;
}

// The candidates in their order; the first that opens is read, whether it decodes or not.
KxBitmap WzGuiMissionGoalDialogClass::LoadPictureFile(const WzMissionGoal &goal)
{
    KxBitmap bmp;
    if (goal.startPng.Strlen() == 0) {
        return bmp;
    }
    const KxWString base = PictureBaseName(goal.startPng.Txt());
    // The check is made on the base name, after the folders are cut off, so "x/.." is refused as
    // well: its base name is "..".
    if (IsUsablePictureName(base.Txt()) != KXTRUE) {
        KxPrintf("Refused the mission picture name %s\n", goal.startPng.GetUTF8String().Txt());
        return bmp;
    }
    KxWString candidate[3];
    candidate[0] = base;
    candidate[1].MakeFullPathName(L"mission", base.Txt());
    candidate[2].MakeFullPathName(WzGetUserKarvelonDir(), base.Txt());
    for (const KxWString &path : candidate) {
        KxPrintf("Trying... %s\n", path.GetUTF8String().Txt());
        FILE *fp = KxFileIO::Fopen(path.Txt(), "rb");
        if (fp != nullptr) {
            if (bmp.LoadPng(fp) != KXOK) {
                // Clears what a failed decode may have left, so the caller sees an empty bitmap.
                // The later candidates are not tried after a file has opened.
                bmp = KxBitmap();
            }
            fclose(fp);
            return bmp;
        }
    }
    return bmp;
}

void WzGuiMissionGoalDialogClass::OnButtonClick(WzGuiButton *button)
{
    // The null test matters when okBtn is itself null: without it a null button would compare
    // equal and close the dialog.
    if (button != nullptr && button == okBtn) {
        CloseModalDialog(closeResult);
    }
}
