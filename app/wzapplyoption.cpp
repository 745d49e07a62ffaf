#include "app/wzapplyoption.h"

#include <cstdio>

#include "app/wzfilename.h"
#include "app/wzsound.h"
#include "app/wzwindowsize.h"
#include "base/kxprintf.h"
#include "gui/wzguiobject.h"
#include "os/kxfileio.h"
#include "platform/wzwindow.h"
#include "render/wzfontrenderer.h"

KxTextResource wzTextResource;

namespace {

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
    WzGuiObject::defHAnnotation = h * 9 / 10;
    WzGuiObject::defRoundRadius = (double)h / 3.0;
    WzGuiObject::defDialogBgCol.SetDoubleRGB(0.75, 0.75, 0.75);
    WzGuiObject::defTabBgCol.SetDoubleRGB(0.82, 0.82, 0.82);
    WzGuiObject::defTabClosedFgCol.SetDoubleRGB(0.8, 0.8, 0.8);
    WzGuiObject::defTabClosedBgCol.SetDoubleRGB(0.2, 0.2, 0.2);
    WzGuiObject::defBgCol.SetDoubleRGB(0.85, 0.85, 0.85);
    WzGuiObject::defFgCol.SetDoubleRGB(0.0, 0.0, 0.0);
    WzGuiObject::defActiveBgCol.SetDoubleRGB(0.3, 0.3, 0.7);
    WzGuiObject::defActiveFgCol.SetDoubleRGB(1.0, 1.0, 1.0);
    WzGuiObject::defFrameCol.SetDoubleRGB(0.0, 0.0, 0.0);
    WzGuiObject::defListFgCol.SetDoubleRGB(0.0, 0.0, 0.0);
    WzGuiObject::defListBgCol.SetDoubleRGB(0.8, 0.8, 0.8);
    WzGuiObject::defListActiveFgCol.SetDoubleRGB(1.0, 1.0, 1.0);
    WzGuiObject::defListActiveBgCol.SetDoubleRGB(0.3, 0.3, 0.7);
    return KXOK;
}

KXRESULT WzReloadOption(KXBOOL)
{
    WzOption option;
    option.Load(WzGetOptionFile());
    return WzApplyOption(option);
}

KxString WzLocalizationFileName(const char *languageString)
{
    KxString name(languageString != nullptr ? languageString : "");
    long cut = name.Strlen();
    for (long i = name.Strlen() - 1; 0 <= i; --i) {
        const char c = name[i];
        if (c == '.') {
            cut = i;
            break;
        }
        if (c == '/' || c == '\\') {
            break;
        }
    }
    name.SetLength(cut);
    name.Append(".uitxt");
    return name;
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
        KxString name;
        KxUnicodeToSystemEncoding(name, option.languageFile.Txt());
        KxPrintf("Localization File: %s\n", name.Txt());
        break;
    }
    case 1: {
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

KxString WzTextOf(const char *key, const char *fallback)
{
    const wchar_t *text = wzTextResource.FindWString(key);
    if (text == nullptr) {
        return KxString(fallback);
    }
    return KxWString(text).GetUTF8String();
}

KxWString WzWTextOf(const char *key, const wchar_t *fallback)
{
    const wchar_t *text = wzTextResource.FindWString(key);
    return KxWString(text != nullptr ? text : fallback);
}
