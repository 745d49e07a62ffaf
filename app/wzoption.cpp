/*
 * Loads and saves the program's options through the table optionRows, and picks the language
 * string the program uses. Rows with a member are read, written and given their start values by
 * the table; the language choice spans two members, languageType and languageFile, so Load and
 * Save handle its row themselves. GetLanguageString does not look at those two: it uses the static
 * overrides, so a loaded language choice counts there only after a call to
 * SetLanguageStringOverrideFromOption.
 */
#include "app/wzoption.h"

#include <cstring>

#include "app/wzkeywordtable.h"
#include "app/wzsettingsfile.h"
#include "base/kxstringutil.h"
#include "os/kxlocale.h"

KxString WzOption::languageStringOverrideFromCommandLine;
KxString WzOption::languageStringOverrideFromOption;

namespace {

using Option = WzOption;
using OptionRow = WzKeywordRow<WzOption>;

enum OptionBehaviour { OPTION_IGNORED = 1, OPTION_LANGUAGE };

// SOUND and OPENDEMO: on for exactly TRUE, off for any other word.
KXRESULT ReadExactlyTrue(KXBOOL &value, int numWord, const char *const word[])
{
    // The comparison is exact, so "true" and "1" both turn the option off.
    return WzConvertFirstWord(value, numWord, word, [](const char *w) { return (strcmp(w, "TRUE") == 0) ? KXTRUE : KXFALSE; });
}

// In the order Save writes them (REM and USELANGUAGEBMP are read and ignored). A line's first word is the first keyword it begins with.
constexpr OptionRow optionRows[] = {
    {"REM", OPTION_IGNORED},
    {"SCREENMOD", &Option::scrnMode, WzReadLeadingInteger, 0, WzWriteInteger},
    {"RMBRWSIZE", &Option::rememberWindowSize, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"SOUND", &Option::sound, ReadExactlyTrue, KXTRUE, WzWriteFlagWord},
    {"OPENDEMO", &Option::openingDemo, ReadExactlyTrue, KXTRUE, WzWriteFlagWord},
    {"USETASKBAR", &Option::useTaskBarIcon, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"TOPMOSTWIN", &Option::alwaysOnTop, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"FONTNAME", &Option::fontName, WzReadText, "", WzWriteQuoted},
    {"FONTHEIGHT", &Option::fontHeight, WzReadLeadingInteger, 12, WzWriteInteger},
    {"USEMAPPREVIEW", &Option::useMapPreview, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"BACKPICTURE", &Option::backPicture, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"USELANGUAGEBMP", OPTION_IGNORED},
    {"D3DXSPRITEISSUE", &Option::d3dxSpriteIssue, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"DIRECT3DSUCKS", &Option::direct3dSucks, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"LANGUAGE", OPTION_LANGUAGE},
};

}  // namespace

WzOption::WzOption()
{
    SetDefault();
}

void WzOption::SetDefault(void)
{
    WzSetStartValues(optionRows, *this);
    // The LANGUAGE row carries no start value, so the type is set by hand: 0 is English, 1
    // automatic, 2 a file. languageFile is left alone, as Save uses it only with type 2.
    languageType = 1;
}

KXRESULT WzOption::GetFullScreenResolution(int &wid, int &hei, int &colorBit) const
{
    static const int size[12][2] = {{0, 0},      {0, 0},      {400, 300},  {512, 384},   {640, 480},   {800, 600},
                                    {1024, 768}, {1152, 864}, {1200, 800}, {1280, 1024}, {1600, 1200}, {1920, 1200}};
    // This test must come before the table is indexed, because scrnMode can hold a number read
    // from the file. On KXERR the three outputs are left unchanged.
    if (scrnMode < 0 || 11 < scrnMode) {
        return KXERR;
    }
    wid = size[scrnMode][0];
    hei = size[scrnMode][1];
    // Modes 0 and 1 succeed with 0 for all three values, so a caller must expect a size of 0 by 0;
    // mode 4 gives 640, 480 and 16.
    colorBit = (scrnMode < 2) ? 0 : 16;
    return KXOK;
}

KXRESULT WzOption::Load(const wchar_t *fn)
{
    // Done before the file is opened, so a missing file or an absent line leaves the default and
    // not the value held before.
    SetDefault();
    WzSettingsFileReader reader(32);
    if (reader.Open(fn) != KXOK) {
        return KXERR;
    }
    while (const OptionRow *row = WzNextKeywordLine(reader, optionRows)) {
        const char *value = reader.Word(1);
        if (value == nullptr) {  // a line without its value changes nothing, but FONTNAME empties the name
            // The name is already empty from SetDefault, so this matters only when an earlier
            // FONTNAME line in the same file set one.
            if (strcmp(row->GetKeyword(), "FONTNAME") == 0) {
                fontName.Set("");
            }
            continue;
        }
        if (row->GetBehaviour() == OPTION_LANGUAGE) {
            if (strcmp(value, "AUTO") == 0) {
                languageType = 1;
            } else if (strcmp(value, "ENGLISH") == 0) {
                languageType = 0;
            } else if (strncmp(value, "FILE:", 5) == 0) {
                if (strchr(value, '"') != nullptr) {  // written in double quotes, so it cannot hold one
                    reader.ReportBadValue();
                    continue;
                }
                // Type and name change together, after the quote test, so a refused name leaves
                // the earlier language choice whole.
                languageType = 2;
                // Skips the five characters of the prefix: "FILE:my.txt" keeps "my.txt".
                languageFile.SetUTF8String(value + 5);
            }
        } else if (row->GetBehaviour() != OPTION_IGNORED && row->Read(*this, 1, &value) != KXOK) {
            reader.ReportBadValue();
        }
    }
    return KXOK;
}

KXRESULT WzOption::Save(const wchar_t *fn) const
{
    return WzSaveSettingsRows(fn, optionRows, *this, [this](FILE *fp, int behaviour) {
        // REM and USELANGUAGEBMP end here and write no line.
        if (behaviour != OPTION_LANGUAGE) {
            return;
        }
        if (languageType == 1) {
            fprintf(fp, "LANGUAGE AUTO\n");
        } else if (languageType == 0) {
            fprintf(fp, "LANGUAGE ENGLISH\n");
        } else if (languageType == 2) {
            // The quotes enclose the prefix as well, so a name with blanks comes back as one word
            // that still begins with "FILE:". For any other type no line is written, and the next
            // Load falls back to AUTO.
            fprintf(fp, "LANGUAGE \"FILE:%s\"\n", languageFile.GetUTF8String().Txt());
        }
    });
}

void WzOption::SetLanguageStringOverrideFromCommandLine(const char *lang)
{
    // Null and "" both clear the override, since GetLanguageString takes an empty string as not
    // set.
    languageStringOverrideFromCommandLine.Set(lang != nullptr ? lang : "");
}

void WzOption::SetLanguageStringOverrideFromOption(const char *lang)
{
    languageStringOverrideFromOption.Set(lang != nullptr ? lang : "");
}

KxString WzOption::GetLanguageString(void)
{
    // The command line wins over the option, and the system's locale is asked only when both are
    // empty.
    if (languageStringOverrideFromCommandLine.Strlen() != 0) {
        return languageStringOverrideFromCommandLine;
    }
    if (languageStringOverrideFromOption.Strlen() != 0) {
        return languageStringOverrideFromOption;
    }
    const KxLocale locale;
    // The locale may have no language part; the caller then gets an empty string.
    return KxString(locale.GetLanguagePart() != nullptr ? locale.GetLanguagePart() : "");
}
