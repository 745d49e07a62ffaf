#include "resettool/wzgui3dapp.h"

#include "app/shared/wzguicolors.h"
#include "app/shared/wztextresource.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "gui/wzguiobject.h"
#include "os/kxfileio.h"
#include "os/kxlocale.h"
#include "platform/wzprogramdir.h"
#include "platform/wzwindow.h"
#include "render/kxglslsharedrenderer.h"
#include "resettool/wzgui3dmaincanvas.h"

namespace {

KXBOOL appMustTerminate = KXFALSE;
WzGui3DMainCanvas *appMainCanvas = nullptr;

// The user's language file: <language part>.uitxt in the program directory's language
// directory; a missing file leaves every text in English.
void LoadLanguageFile(void)
{
    const KxLocale locale;
    const KxString fileName = WzLocalizationFileName(locale.GetLanguagePart());
    KxPrintf("Localization File: %s\n", fileName.Txt());
    KxString path;
    path.MakeFullPathName("language", fileName.Txt());
    KxFileIO::File file(path.Txt(), "r");
    if (file.Fp() != nullptr) {
        wzTextResource.LoadFile(file.Fp());
    }
}

}  // namespace

// The simulator's colours, with sizes fixed here instead of following a font setting.
void WzGui3DAppSetGuiLook(void)
{
    WzGuiObject::scheme = 1;
    WzGuiObject::defRoundRadius = 8.0;
    WzGuiObject::defHScrollBar = 20;
    WzGuiObject::defHAnnotation = 14;
    WzGuiObject::defVSpaceUnit = 12;
    WzSetGuiColors();
}

void WzGui3DAppInitialize(void)
{
    WzChangeToProgramDir();
    LoadLanguageFile();
    appMainCanvas = new WzGui3DMainCanvas;
    KxGLSLCreateSharedRenderer();
    // The camera looks at a box of 10 m around the origin from 7.5 m.
    WzGui3DViewControl &camera = appMainCanvas->GetViewControl();
    camera.SetTargetBoundingBox(KxVec3(-5.0, -5.0, -5.0), KxVec3(5.0, 5.0, 5.0));
    camera.SetViewTarget(KxVec3(0.0, 0.0, 0.0));
    camera.SetViewDistance(7.5);
    WzRegisterIntervalCallBack(WzGui3DAppLocalIntervalHook, nullptr);
}

KXBOOL WzGui3dAppMustTerminate(void)
{
    return appMustTerminate;
}

void WzGui3dAppSetMustTerminate(void)
{
    appMustTerminate = KXTRUE;
}

int WzGui3dAppSleepIntervalInMS(void)
{
    return 10;
}

// The toolkit's step of the canvas: OnInterval, then the dialogs' timed work and the
// deletion of the message boxes that have closed.
void WzGui3DAppIntervalCallBack(void)
{
    if (appMainCanvas != nullptr) {
        appMainCanvas->Interval();
    }
}

void WzGui3DAppLocalIntervalHook(void *)
{
    WzGui3DAppIntervalCallBack();
}

void WzGui3dAppCleanUp(void)
{
    KxGLSLDeleteSharedRenderer();
    delete appMainCanvas;
    appMainCanvas = nullptr;
}
