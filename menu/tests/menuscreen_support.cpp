#include "menu/tests/menuscreen_support.h"

#include <filesystem>

#include "app/shared/wzfilename.h"

const KxTestDir &WzTestUserDir(void)
{
    // Pointed at again at every call: a test fixture may have moved the user directory since.
    static const KxTestDir dir;
    KxWString wide;
    wide.SetUTF8String(dir.Path().c_str());
    WzOverrideUserDir(wide.Txt());
    return dir;
}

std::string WzTestRecentFile(void)
{
    return WzTestUserDir().Join("recent.txt");
}

void WzTestForgetRecentFiles(void)
{
    std::error_code ignored;
    std::filesystem::remove_all(WzTestRecentFile(), ignored);
}

std::string WzTestUserFile(const wchar_t *(*fileName)(void))
{
    WzTestUserDir();
    return KxWString(fileName()).GetUTF8String().Txt();
}

WzTestMenuScreen::WzTestMenuScreen(WzWorld *world)
{
    WzTestUserDir();
    runLoop.world = world;
    canvas.MakeMainMenu(&runLoop);
    canvas.MakeMainDialog(&runLoop);
    canvas.SetRunLoop(&runLoop);
}

std::string WzTestUtf8(const KxWString &text)
{
    return std::string(text.GetUTF8String().Txt());
}

std::string WzTestItemLabels(const WzGuiPopUpMenu &menu)
{
    std::string labels;
    for (long i = 0; i < menu.GetNumItem(); ++i) {
        labels += WzTestUtf8(menu.GetItem(i)->GetString()) + "\n";
    }
    return labels;
}

WzGuiPopUpMenu *WzTestColumn(WzGuiPopUpMenu &bar, const char *label)
{
    for (long i = 0; i < bar.GetNumItem(); ++i) {
        if (WzTestUtf8(bar.GetItem(i)->GetString()) == label) {
            return bar.GetItem(i)->GetSubMenu();
        }
    }
    return nullptr;
}
