#include "program/wzlazywindowapplication.h"

#include <cstdlib>
#include <unistd.h>

#include "app/wzapplyoption.h"
#include "app/wzconsole.h"
#include "app/wzcontrolassignment.h"
#include "app/shared/wzfilename.h"
#include "app/wzflightcontrol.h"
#include "app/wzmissionsetup.h"
#include "app/wzfirststart.h"
#include "app/wzmessagebox.h"
#include "app/wznetconfig.h"
#include "app/wzplugin.h"
#include "app/wzrandom.h"
#include "app/wzsound.h"
#include "app/wzstdio.h"
#include "app/wzwindowsize.h"
#include "base/kxatt3.h"
#include "base/kxexit.h"
#include "base/kxfilename.h"
#include "base/kxprintf.h"
#include "os/kxfileio.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzkeymessagebox.h"
#include "platform/wzprogramdir.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "gui/wzguiobject.h"
#include "render/kxglbuffermanager.h"
#include "render/kxglcolortarget.h"
#include "render/wzcommontexture.h"
#include "render/wzfontrenderer.h"
#include "weapon/wzsolidcloudgraphiccache.h"
#include "render/wzopengl.h"
#include "scenery/kxscenery.h"
#include "scenery/wzunit.h"
#include "program/wzrunloop.h"
#include "scenery/kxscenery.h"
#include "sim/wzgraphicsresources.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "weapon/wzweaponholder.h"
#include "weapon/wzweapontype.h"

namespace {

enum { WZKRV_VERSION = 20180930, WZNET_VERSION = 20180930 };

// The unit readers' one message of a run is an error the user must see.
void PrintUnitMessage(const char *text)
{
    wzStderr.Printf("%s", text);
}

const char *WeaponWordOfKind(int kind)
{
    return WzGetWeaponString(kind);
}

int WeaponKindOfWord(const char *word)
{
    return (int)WzGetWeaponTypeByString(word);
}

}  // namespace

WzLazyWindowApplication::WzLazyWindowApplication() = default;

// The script's shares go first, then the canvas, then the run loop with its world.
WzLazyWindowApplication::~WzLazyWindowApplication() = default;

WzLazyWindowApplicationBase *WzLazyWindowApplication::Make(void)
{
    return new WzLazyWindowApplication;
}

void WzLazyWindowApplication::PrintBanner(void)
{
    KxPrintf("KARVELON\n");
    KxPrintf("VERSION %d\n", (int)WZKARVELON_VERSION);
    KxPrintf("KRVVERSION %d\n", (int)WZKRV_VERSION);
    KxPrintf("NETVERSION %d\n", (int)WZNET_VERSION);
}

void WzLazyWindowApplication::BeforeEverything(int argc, char *argv[])
{
    PrintBanner();
    WzSetWeaponWordConversion(WeaponWordOfKind, WeaponKindOfWord);
    WzSetUnitMessageOutput(PrintUnitMessage);  // before any settings or definition file is read
    KxCoordSysModel = 0;
    KxFileIO::Getcwd(initialDir);
    WzChangeToProgramDir();
    if (KxFileIO::CheckFileExist("misc/aim9.srf") != KXTRUE) {
        // Not the program's own directory: try the directory of the path it was started by.
        KxString dir, file;
        KxSeparatePathFile(dir, file, argc > 0 ? argv[0] : "");
        if (dir.Strlen() > 0 && (dir.LastChar() == '/' || dir.LastChar() == '\\')) {
            dir.SetLength(dir.Strlen() - 1);
        }
        if (chdir(dir.Txt()) != 0) {
            // The working directory stays; the data files will be reported missing where they are read.
        }
        KxPrintf("Move CWD to %s\n", dir.Txt());
    }
    const int commandLine = commandParameter.RecognizeCommandParameter(argc, argv);
    if (commandLine != WzCommandParameter::taken) {
        exit(commandLine == WzCommandParameter::helpShown ? 0 : 1);
    }
    if (commandParameter.autoExit == KXTRUE || commandParameter.scriptFile.Strlen() != 0) {
        WzSetAutoAnswerMessageBox(KXTRUE);
    }
    if (commandParameter.setDefaultConfig == KXTRUE) {
        WzFlightConfig().Save(WzGetConfigFile());
    }
    if (commandParameter.setDefaultNetConfig == KXTRUE) {
        WzNetConfig().Save(WzGetNetConfigFile());
        WzInterceptMissionInfo().Save(WzGetNetInterceptMissionConfigFile());
    }
    if (commandParameter.setDefaultKeyAssign == KXTRUE) {
        WzControlAssignment().Save(WzGetControlAssignFile());
    }
    if (commandParameter.setDefaultOption == KXTRUE) {
        WzOption().Save(WzGetOptionFile());
        KxFileIO::Remove(WzGetFontConfigFile());
        KxFileIO::Remove(WzGetWindowSizeFile());
        KxFileIO::Remove(WzGetNetServerAddressHistoryFile());
    }
    option.Load(WzGetOptionFile());
    flightConfig.Load(WzGetConfigFile());
    WzBeforeOpenWindow(option, flightConfig);
}

void WzLazyWindowApplication::GetOpenWindowOption(WzOpenWindowOption &request) const
{
    request = WzGetOpenWindowOption(option, flightConfig, WzGetWindowSizeFile(), WzMainWindowTitle());
}

void WzLazyWindowApplication::Initialize(int, char *[])
{
    WzInitializeOpenGL();
    WzAfterOpenWindow(option, flightConfig);
    WzSoundInitialize();
    WzGuiObject::defAsciiRenderer = &wzAsciiRenderer;
    WzGuiObject::defUnicodeRenderer = &wzUnicodeRenderer;
    WzSetFont(option.fontName.Txt(), option.fontHeight);
    WzLoadPlugIn();
    WzApplyNonScreenOption(option);
    WzSetMessageBoxDialog(WzKeyMessageBox);     // from now on message boxes show in the window
    KxSetExitCleanUp(WzFreeGraphicsResources);  // a failed script or a fatal error frees them before the process ends
    WzSeedRandomFromClock();
    initialized = false;
    initCounter = 0;
    // A flight holds far fewer airplanes than ground objects: smaller blocks for the airplanes.
    WzAirplaneAllocator().SetUnit(16);
    WzGroundAllocator().SetUnit(64);
}

void WzLazyWindowApplication::Interval(void)
{
    if (!initialized) {
        KxPrintf("Initialization Counter %d\n", initCounter);
        StepByStepInitialization();
        return;
    }
    script.RunOneStep();
    if (runLoop == nullptr || runLoop->RunOneStep() != 1) {
        SetMustTerminate(true);
    }
}

void WzLazyWindowApplication::Draw(void)
{
    if (initialized && runLoop != nullptr) {
        runLoop->Draw();
    } else {
        wzConsole.Show(nullptr);
    }
}

bool WzLazyWindowApplication::NeedRedraw(void) const
{
    if (!initialized) {
        return true;  // the console shows the start-up's progress every pass
    }
    return runLoop != nullptr && runLoop->NeedRedraw() == KXTRUE;
}

void WzLazyWindowApplication::ContextLostAndRecreated(void)
{
    WzReinitializeOpenGL();
    KxGLBufferManager::GetSharedBufferManager().ContextLost();
    WzCommonTexture::GetCommonTexture()->GetTextureManager().ContextLost();
    KxScenery::ContextLost();                     // every scenery's textures and drawing caches, at their next draw
    WzGL2SolidCloudParticleCache::ContextLost();  // the solid clouds' particle buffers
    KxGLColorTarget::ContextLost();               // the pictures of far clouds
}

bool WzLazyWindowApplication::UserWantToCloseProgram(void)
{
    KxPrintf("%s %d\n", "UserWantToCloseProgram", 313);
    SaveWindowPositionAndSizeIfNecessary();
    WzTaskBarDeleteIcon();
    return true;
}

long WzLazyWindowApplication::GetMinimumSleepPerInterval(void) const
{
    return 0;
}

void WzLazyWindowApplication::SaveWindowPositionAndSizeIfNecessary(void)
{
    option.Load(WzGetOptionFile());
    if (option.scrnMode == 0 && option.rememberWindowSize == KXTRUE && commandParameter.prepareRelease != KXTRUE) {
        WzSaveWindowSize(WzGetWindowSizeFile());
    }
}

void WzLazyWindowApplication::BeforeTerminate(void)
{
    WzTaskBarDeleteIcon();
    KxPrintf("Closing-1\n");
    if (world != nullptr && runLoop != nullptr) {
        SaveFlightOnExit(*world, runLoop->GetCommandParameter());
    }
    KxPrintf("Closing-4\n");
    SaveWindowPositionAndSizeIfNecessary();
    KxPrintf("Closing-5\n");
    KxPrintf("Closing-6\n");
    // The script keeps its own shares of the run loop and the canvas: the world lives on
    // until the process ends. Without them it goes now, so nothing refers to it any more.
    runLoop.reset();
    world = nullptr;
    KxPrintf("Closing-9\n");
    WzWeaponHolder::FreeMissilePattern();
    WzFlightControl::FreeJoystickPolygonModel();  // while the graphics are up
    KxSetExitCleanUp(nullptr);
    WzFreeGraphicsResources();  // the rest, held by what the script's shares keep to the process's end
    KxScenery::CollectGarbage();
    KxPrintf("Closing-10\n");
    WzFreePlugIn();
    WzSoundTerminate();
    KxPrintf("Closing-11\n");
    WzSetMessageBoxDialog(nullptr);  // the window closes next
}
