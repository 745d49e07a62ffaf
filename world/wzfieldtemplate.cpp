/*
 * Holds one catalogue field's names and start lines, and installs or drops its scenery. Loading,
 * resetting and making an empty template each drop the held scenery first, so a pointer taken
 * earlier from GetField must not be used after any of them.
 */
#include "world/wzfieldtemplate.h"

#include "scenery/kxloadfld.h"
#include "world/wztemplatefile.h"

WzFieldTemplate::WzFieldTemplate() : lastFieldError(0), raceCourse(KXFALSE) {}

WzFieldTemplate::~WzFieldTemplate()
{
    DeleteField();
}

void WzFieldTemplate::Initialize(void)
{
    DeleteField();
    raceCourse = KXFALSE;
}

void WzFieldTemplate::MakeEmptyTemplate(void)
{
    DeleteField();
    scenery.reset(new KxScenery);
}

void WzFieldTemplate::DeleteField(void)
{
    scenery.reset();
}

void WzFieldTemplate::AddStartPosFileLine(const char *line)
{
    startPosLine.New().Set(line);
}

void WzFieldTemplate::ClearStartPosFileLine(void)
{
    startPosLine.CleanUp();
}

const char *WzFieldTemplate::GetStartPosFileLine(int index) const
{
    // Both ends are checked: with 3 lines, 0 to 2 give text, while -1 and 3 give null.
    if (index < 0 || index >= startPosLine.GetN()) {
        return nullptr;
    }
    return startPosLine[index].Txt();
}

const wchar_t *WzFieldTemplate::GetVisualFileName(void) const
{
    return WzMakeTemplateFilePath(fldPath, rootDir, fldFileName);
}

const wchar_t *WzFieldTemplate::GetKrvFileName(void) const
{
    return WzMakeTemplateFilePath(krvPath, rootDir, krvFileName);
}

KXRESULT WzFieldTemplate::LoadField(void)
{
    DeleteField();
    scenery.reset(new KxScenery);
    const KxWString path(GetVisualFileName());
    if (KxLoadFld(*scenery, path.Txt(), rootDir.Txt()) != KXOK) {
        // The error code lives in the scenery itself, so it is read before DeleteField destroys
        // that object.
        lastFieldError = (int)scenery->GetLastError();
        DeleteField();
        return KXERR;
    }
    lastFieldError = 0;
    return KXOK;
}
