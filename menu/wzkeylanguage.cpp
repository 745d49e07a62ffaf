/*
 * Both switches load the option file, change the language, save, then build the localization from
 * the same option object.
 */
#include "menu/wzkeylanguage.h"

#include "app/wzapplyoption.h"
#include "app/shared/wzfilename.h"
#include "app/wzoption.h"

namespace {

const int leastAutomaticFontHeight = 12;  // the texts of other languages need taller glyphs

}  // namespace

void WzKeySetEnglish(void)
{
    WzOption option;
    // Loaded first because Save writes the whole object back.
    option.Load(WzGetOptionFile());
    option.languageType = 0;
    option.Save(WzGetOptionFile());
    WzMakeLocalizationFromOption(option);
}

void WzKeySetAutomaticLanguage(void)
{
    WzOption option;
    option.Load(WzGetOptionFile());
    option.languageType = 1;
    // Only raises the height: 10 becomes 12, 16 stays.
    if (option.fontHeight < leastAutomaticFontHeight) {
        option.fontHeight = leastAutomaticFontHeight;
    }
    option.Save(WzGetOptionFile());
    WzMakeLocalizationFromOption(option);
}
