#include "menu/wzguiselectmissiondialog.h"

#include <cstring>

#include "app/wzapplyoption.h"
#include "base/kxquicksort.h"
#include "os/kxfileio.h"

WzGuiSelectMissionDialog::~WzGuiSelectMissionDialog() = default;

void WzGuiSelectMissionDialog::Make(const KxWString &dir, const KxConstArrayMask<KxWString> &files)
{
    SetTopLeftCorner(0, 0);
    SetTextMessage(WzWTextOf("common/mission", L"Mission").Txt());

    missionFile.CleanUp();
    KxArray<KxWString, 1> titles;
    for (long i = 0; i < files.GetN(); ++i) {
        if (missionFile.AppendItem(files[i]) != KXOK) {
            break;
        }
        if (titles.Append(TryToGetMissionTitle(dir, files[i])) != KXOK) {
            missionFile.Delete(missionFile.GetN() - 1);  // one line a file, also when memory runs out
            break;
        }
    }
    KxQuickSortString(titles.GetN(), titles.GetArray(), missionFile.GetArray(), KXFALSE);

    missionList = AddEmptyListBox(MakeIdent("missionList"), 0, "Mission", 16, 48, KXTRUE);
    if (missionList != nullptr) {
        missionList->SetChoice(KxConstArrayMask<KxWString>(titles));
        missionList->Select(-1);
    }
    okBtn = AddTextButton(MakeIdent("ok"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/ok", L"OK").Txt(), KXTRUE);
    cancelBtn = AddTextButton(MakeIdent("cancel"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/cancel", L"Cancel").Txt(), KXFALSE);
    flyNowBtn = AddTextButton(MakeIdent("flynow"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("newfltdlg/flynow", L"Fly Now").Txt(), KXTRUE);
    pressedBtn = nullptr;
    Fit();
    SetTransparency(KXFALSE);
}

// The file is opened once and closed before the next one; a file that does not open keeps
// its name as its title.
KxWString WzGuiSelectMissionDialog::TryToGetMissionTitle(const KxWString &dir, const KxWString &file) const
{
    KxWString title(file);
    KxWString path;
    if (dir.Strlen() == 0) {
        path = file;
    } else {
        path.MakeFullPathName(dir.Txt(), file.Txt());
    }
    KxFileIO::File fp(path.Txt(), "r");
    if (fp.Fp() != nullptr) {
        KxTextFileInputStream in(fp.Fp());
        ReadMissionTitle(in, title);
    }
    return title;
}

// Lines come whole (a line longer than any buffer counts once) without their trailing line
// breaks; an empty line counts as one of the lines searched. Words split at blanks, tabs and
// commas; a double-quoted title is one word.
KXBOOL WzGuiSelectMissionDialog::ReadMissionTitle(KxTextInputStream &in, KxWString &title)
{
    KxString line;
    for (int lineCount = 0; lineCount < titleLineLimit && in.Gets(line) != nullptr; ++lineCount) {
        KxArray<KxString, 4> words;
        line.Arguments(words, " \t", ",");
        if (words.GetN() == 0 || strcmp(words[0].Txt(), "SIMTITLE") != 0) {
            continue;
        }
        if (words.GetN() < 2) {
            return KXFALSE;
        }
        title.SetUTF8String(words[1].Txt());
        return KXTRUE;
    }
    return KXFALSE;
}

KXRESULT WzGuiSelectMissionDialog::GetSelectedMission(KxWString &file) const
{
    const int sel = (missionList != nullptr ? missionList->GetSelection() : -1);
    if (sel < 0 || sel >= missionFile.GetN()) {
        return KXERR;
    }
    file = missionFile[sel];
    return KXOK;
}

KXBOOL WzGuiSelectMissionDialog::OkPressed(void) const
{
    return pressedBtn != nullptr && pressedBtn == okBtn ? KXTRUE : KXFALSE;
}

KXBOOL WzGuiSelectMissionDialog::FlyNowPressed(void) const
{
    return pressedBtn != nullptr && pressedBtn == flyNowBtn ? KXTRUE : KXFALSE;
}

void WzGuiSelectMissionDialog::OnButtonClick(WzGuiButton *btn)
{
    pressedBtn = btn;
    if (btn != nullptr && (btn == okBtn || btn == cancelBtn || btn == flyNowBtn)) {
        CloseModalDialog(0);
    }
}
