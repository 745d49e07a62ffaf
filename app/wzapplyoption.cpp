/*
 * Puts a WzOption into effect on the window, sound, task bar, font, interface texts and toolkit
 * measures. WzApplyOption sets the window mode and then hands over to WzApplyNonScreenOption,
 * which can also be called alone to leave the window mode as it is. Both reach the texts through
 * WzMakeLocalizationFromOption, which picks a file name, and WzLoadTextResource, which searches
 * for it. The results land in program-wide state: wzTextResource and the static members of
 * WzGuiObject.
 */
#include "app/wzapplyoption.h"

#include <cstdio>

#include "app/shared/wzfilename.h"
#include "app/shared/wzguicolors.h"
#include "app/wzsound.h"
#include "app/wzwindowsize.h"
#include "base/kxprintf.h"
#include "gui/wzguiobject.h"
#include "os/kxfileio.h"
#include "platform/wzwindow.h"
#include "render/wzfontrenderer.h"

namespace {

// Modes other than 0 and 1 are looked up as full-screen resolutions; when the lookup fails the
// window stays as it is. The topmost setting is applied in modes 0 and 1 only.
void ApplyWindowMode(const WzOption &option)
{
    if (option.scrnMode == 0) {
        WzSetNormalWindow();
    } else if (option.scrnMode == 1) {
        WzMaximizeWindow();
    } else {
        int width = 0, height = 0, colorBit = 0;
        if (option.GetFullScreenResolution(width, height, colorBit) == KXOK) {
            WzSetFullScreen(width, height, colorBit);
        }
    }
    if (option.scrnMode == 0 || option.scrnMode == 1) {
        WzSetTopMostWindow(option.alwaysOnTop);
    }
}

// An absent file and one that fails to load both give a result other than KXOK, so the caller
// moves on to its next place.
KXRESULT TryTextFile(const wchar_t *path)
{
    FILE *fp = KxFileIO::Fopen(path, "r");
    if (fp == nullptr) {
        return KXERR;
    }
    const KXRESULT loaded = wzTextResource.LoadFile(fp);
    fclose(fp);
    return loaded;
}

}  // namespace

KXRESULT WzApplyOption(const WzOption &option)
{
    ApplyWindowMode(option);
    WzSetFont(option.fontName.Txt(), option.fontHeight);
    WzMakeLocalizationFromOption(option);
    return WzApplyNonScreenOption(option);
}

KXRESULT WzApplyNonScreenOption(const WzOption &option)
{
    WzSoundSetMasterSwitch(option.sound);
    if (option.useTaskBarIcon == KXTRUE) {
        WzTaskBarAddIcon();
    } else {
        WzTaskBarDeleteIcon();
    }
    WzSetFont(option.fontName.Txt(), option.fontHeight);
    WzMakeLocalizationFromOption(option);

    const int h = option.fontHeight;
    WzGuiObject::scheme = 1;
    WzGuiObject::defHScrollBar = h;
    // Multiplying first keeps the precision of the integer division: a height of 16 gives 144 / 10
    // = 14, where 16 / 10 * 9 would give 9.
    WzGuiObject::defHAnnotation = h * 9 / 10;
    WzGuiObject::defRoundRadius = (double)h / 3.0;
    WzSetGuiColors();
    return KXOK;
}

// Fills a newly built option from the file, so changes held only in memory are not carried over.
// The argument has no effect.
KXRESULT WzReloadOption(KXBOOL)
{
    WzOption option;
    option.Load(WzGetOptionFile());
    return WzApplyOption(option);
}

KXRESULT WzMakeLocalizationFromOption(const WzOption &option)
{
    switch (option.languageType) {
    case 0:
        WzOption::SetLanguageStringOverrideFromOption("en");
        WzLoadTextResource(L"en.uitxt");
        break;
    case 2: {
        WzOption::SetLanguageStringOverrideFromOption("");
        WzLoadTextResource(option.languageFile.Txt());
        // The narrow copy serves the message only; the load above uses the wide name.
        KxString name;
        KxUnicodeToSystemEncoding(name, option.languageFile.Txt());
        KxPrintf("Localization File: %s\n", name.Txt());
        break;
    }
    case 1: {
        // Taken before the override is set below, so the name follows the language string as it
        // stood on entry.
        const KxString fileName = WzLocalizationFileName(WzOption::GetLanguageString().Txt());
        KxPrintf("Localization File: %s\n", fileName.Txt());
        WzOption::SetLanguageStringOverrideFromOption("");
        KxWString wide;
        wide.SetUTF8String(fileName.Txt());
        if (WzLoadTextResource(wide.Txt()) != KXOK) {
            KxPrintf("Failed to read the localization.  Fall back to English\n");
            WzLoadTextResource(L"en.uitxt");
        }
        break;
    }
    default:
        break;
    }
    return KXOK;
}

// The first place that loads wins, so a file in the working directory hides one of the same name
// in either "language" directory.
KXRESULT WzLoadTextResource(const wchar_t *fileName)
{
    if (TryTextFile(fileName) == KXOK) {
        return KXOK;
    }
    KxWString path;
    path.MakeFullPathName(L"language", fileName);
    if (TryTextFile(path.Txt()) == KXOK) {
        return KXOK;
    }
    KxWString userLanguage;
    userLanguage.MakeFullPathName(WzGetUserKarvelonDir(), L"language");
    path.MakeFullPathName(userLanguage.Txt(), fileName);
    return TryTextFile(path.Txt());
}

KXRESULT WzClearTextResource(void)
{
    wzTextResource.Initialize();
    return KXOK;
}
