// KarvelonResetTool: one window with one dialog that deletes the karvelon settings files the
// user ticks, after a confirmation, so that karvelon starts again from its defaults. Built
// beside karvelon, it shares karvelon's program directory and so its common directory and
// its language files.

#include <cstdio>

#include "base/kxatt3.h"
#include "base/kxprintf.h"
#include "gui/wzguiobject.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "render/kxsystemfontrenderer.h"
#include "resettool/wzgui3dapp.h"

namespace {

// The loop runs until Exit or a confirmed File/Exit; closing the window ends it the same way,
// so the clean-up runs either way.
void RunLoop(void)
{
    while (WzGui3dAppMustTerminate() != KXTRUE && WzCheckWindowOpen() != 0) {
        WzPollDevice();
        WzGui3DAppIntervalCallBack();
        WzSleep(WzGui3dAppSleepIntervalInMS());
    }
}

}  // namespace

int main(void)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);  // each removed file's line reaches a pipe or a file at once
    WzOpenWindow(32, 32, 512, 480, true);
    {
        KxSystemFontRenderer fontRenderer;
        WzGuiObject::defUnicodeRenderer = &fontRenderer;
        WzGui3DAppSetGuiLook();
        if (fontRenderer.RequestDefaultFontWithPixelHeight(16) != KXOK) {
            KxPrintf("No system font of 16 pixels: the texts are not drawn\n");
        }
        WzGuiObject::defAsciiRenderer->RequestDefaultFontWithPixelHeight(16);
        WzGui3DAppInitialize();
        KxCoordSysModel = 1;
        RunLoop();
        WzGui3dAppCleanUp();
        WzGuiObject::defUnicodeRenderer = nullptr;
    }
    WzSleep(50);
    return 0;
}
