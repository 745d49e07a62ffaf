#include "app/wzoption.h"

#include <cstdlib>
#include <cstring>

#include "app/wzsettingsfile.h"
#include "base/kxstringutil.h"
#include "os/kxlocale.h"

KxString WzOption::languageStringOverrideFromCommandLine;
KxString WzOption::languageStringOverrideFromOption;

namespace {

const char *const optCmdBasic[] = {"REM",        "SCREENMOD",     "SOUND",       "OPENDEMO",       "RMBRWSIZE",       "USETASKBAR", "TOPMOSTWIN",    "FONTNAME",
                                   "FONTHEIGHT", "USEMAPPREVIEW", "BACKPICTURE", "USELANGUAGEBMP", "D3DXSPRITEISSUE", "LANGUAGE",   "DIRECT3DSUCKS", nullptr};
enum {
    REM,
    SCREENMOD,
    SOUND,
    OPENDEMO,
    RMBRWSIZE,
    USETASKBAR,
    TOPMOSTWIN,
    FONTNAME,
    FONTHEIGHT,
    USEMAPPREVIEW,
    BACKPICTURE,
    USELANGUAGEBMP,
    D3DXSPRITEISSUE,
    LANGUAGE,
    DIRECT3DSUCKS
};

}  // namespace

WzOption::WzOption()
{
    SetDefault();
}

void WzOption::SetDefault(void)
{
    scrnMode = 0;
    rememberWindowSize = KXTRUE;
    sound = KXTRUE;
    openingDemo = KXTRUE;
    useTaskBarIcon = KXTRUE;
    alwaysOnTop = KXFALSE;
    fontName.Set("");
    fontHeight = 12;
    useMapPreview = KXTRUE;
    backPicture = KXTRUE;
    d3dxSpriteIssue = KXFALSE;
    direct3dSucks = KXFALSE;
    languageType = 1;
}

KXRESULT WzOption::GetFullScreenResolution(int &wid, int &hei, int &colorBit) const
{
    static const int size[12][2] = {{0, 0},      {0, 0},      {400, 300},  {512, 384},   {640, 480},   {800, 600},
                                    {1024, 768}, {1152, 864}, {1200, 800}, {1280, 1024}, {1600, 1200}, {1920, 1200}};
    if (scrnMode < 0 || 11 < scrnMode) {
        return KXERR;
    }
    wid = size[scrnMode][0];
    hei = size[scrnMode][1];
    colorBit = (scrnMode < 2) ? 0 : 16;
    return KXOK;
}

KXRESULT WzOption::Load(const wchar_t *fn)
{
    SetDefault();
    WzSettingsFileReader reader(32);
    if (reader.Open(fn) != KXOK) {
        return KXERR;
    }
    while (reader.NextLine() == KXTRUE) {
        int cmd = 0;
        if (reader.GetNumWord() == 0) {
            continue;
        }
        if (KxCommandNumber(&cmd, reader.Word(0), optCmdBasic) != KXOK) {
            reader.ReportUnknown();
            continue;
        }
        // A line without its value: FONTNAME empties the name, the others change nothing.
        const char *value = reader.Word(1);
        if (value == nullptr && cmd != FONTNAME) {
            continue;
        }
        switch (cmd) {
        case SCREENMOD:
            scrnMode = atoi(value);
            break;
        case FONTHEIGHT:
            fontHeight = atoi(value);
            break;
        case SOUND:
            sound = (strcmp(value, "TRUE") == 0) ? KXTRUE : KXFALSE;
            break;
        case OPENDEMO:
            openingDemo = (strcmp(value, "TRUE") == 0) ? KXTRUE : KXFALSE;
            break;
        case RMBRWSIZE:
            rememberWindowSize = KxStrToBool(value);
            break;
        case USETASKBAR:
            useTaskBarIcon = KxStrToBool(value);
            break;
        case TOPMOSTWIN:
            alwaysOnTop = KxStrToBool(value);
            break;
        case USEMAPPREVIEW:
            useMapPreview = KxStrToBool(value);
            break;
        case BACKPICTURE:
            backPicture = KxStrToBool(value);
            break;
        case D3DXSPRITEISSUE:
            d3dxSpriteIssue = KxStrToBool(value);
            break;
        case DIRECT3DSUCKS:
            direct3dSucks = KxStrToBool(value);
            break;
        case FONTNAME:
            fontName.Set(value);
            break;
        case LANGUAGE:
            if (strcmp(value, "AUTO") == 0) {
                languageType = 1;
            } else if (strcmp(value, "ENGLISH") == 0) {
                languageType = 0;
            } else if (strncmp(value, "FILE:", 5) == 0) {
                languageType = 2;
                languageFile.SetUTF8String(value + 5);
            }
            break;
        default:  // REM, USELANGUAGEBMP
            break;
        }
    }
    return KXOK;
}

KXRESULT WzOption::Save(const wchar_t *fn) const
{
    FILE *fp = WzOpenSettingsFileForWriting(fn);
    if (fp == nullptr) {
        return KXERR;
    }
    fprintf(fp, "SCREENMOD %d\n", scrnMode);
    fprintf(fp, "RMBRWSIZE %s\n", WzFlagWord(rememberWindowSize));
    fprintf(fp, "SOUND %s\n", WzFlagWord(sound));
    fprintf(fp, "OPENDEMO %s\n", WzFlagWord(openingDemo));
    fprintf(fp, "USETASKBAR %s\n", WzFlagWord(useTaskBarIcon));
    fprintf(fp, "TOPMOSTWIN %s\n", WzFlagWord(alwaysOnTop));
    fprintf(fp, "FONTNAME \"%s\"\n", fontName.Txt());
    fprintf(fp, "FONTHEIGHT %d\n", fontHeight);
    fprintf(fp, "USEMAPPREVIEW %s\n", WzFlagWord(useMapPreview));
    fprintf(fp, "BACKPICTURE %s\n", WzFlagWord(backPicture));
    fprintf(fp, "D3DXSPRITEISSUE %s\n", WzFlagWord(d3dxSpriteIssue));
    fprintf(fp, "DIRECT3DSUCKS %s\n", WzFlagWord(direct3dSucks));
    if (languageType == 1) {
        fprintf(fp, "LANGUAGE AUTO\n");
    } else if (languageType == 0) {
        fprintf(fp, "LANGUAGE ENGLISH\n");
    } else if (languageType == 2) {
        fprintf(fp, "LANGUAGE \"FILE:%s\"\n", languageFile.GetUTF8String().Txt());
    }
    return WzCloseSettingsFile(fp, fn);
}

void WzOption::SetLanguageStringOverrideFromCommandLine(const char *lang)
{
    languageStringOverrideFromCommandLine.Set(lang != nullptr ? lang : "");
}

void WzOption::SetLanguageStringOverrideFromOption(const char *lang)
{
    languageStringOverrideFromOption.Set(lang != nullptr ? lang : "");
}

KxString WzOption::GetLanguageString(void)
{
    if (languageStringOverrideFromCommandLine.Strlen() != 0) {
        return languageStringOverrideFromCommandLine;
    }
    if (languageStringOverrideFromOption.Strlen() != 0) {
        return languageStringOverrideFromOption;
    }
    const KxLocale locale;
    return KxString(locale.GetLanguagePart() != nullptr ? locale.GetLanguagePart() : "");
}
