#include "program/wzlazywindowapplication.h"

#include <cstdlib>

#include "app/wzfilename.h"
#include "app/wzmessagebox.h"
#include "app/wznetconfig.h"
#include "app/wzrandom.h"
#include "app/wzstdio.h"
#include "base/kxatt3.h"
#include "base/kxfilename.h"
#include "base/kxprintf.h"
#include "os/kxfileio.h"
#include "platform/wzprogramdir.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "render/wzopengl.h"
#include "scenery/wzunit.h"

namespace {

enum { WZKRV_VERSION = 20180930, WZNET_VERSION = 20180930 };
const int intervalSleep = 25;  // ms a pass rests, so that the loop does not spin a core

// The unit readers' one message of a run is an error the user must see.
void PrintUnitMessage(const char *text)
{
    wzStderr.Printf("%s", text);
}

}  // namespace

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
    WzSetUnitMessageOutput(PrintUnitMessage);  // before any settings or definition file is read
    KxCoordSysModel = 0;
    KxFileIO::Getcwd(initialDir);
    WzChangeToProgramDir();
    if (commandParameter.RecognizeCommandParameter(argc, argv) != 1) {
        exit(1);
    }
    if (commandParameter.autoExit == KXTRUE || commandParameter.scriptFile.Strlen() != 0) {
        WzSetAutoAnswerMessageBox(KXTRUE);
    }
    if (commandParameter.setDefaultConfig == KXTRUE) {
        WzFlightConfig().Save(WzGetConfigFile());
    }
    if (commandParameter.setDefaultNetConfig == KXTRUE) {
        WzNetConfig().Save(WzGetNetConfigFile());
    }
    if (commandParameter.setDefaultOption == KXTRUE) {
        WzOption().Save(WzGetOptionFile());
        KxFileIO::Remove(WzGetFontConfigFile());
        KxFileIO::Remove(WzGetWindowSizeFile());
        KxFileIO::Remove(WzGetNetServerAddressHistoryFile());
    }
    option.Load(WzGetOptionFile());
    flightConfig.Load(WzGetConfigFile());
}

void WzLazyWindowApplication::GetOpenWindowOption(WzOpenWindowOption &request) const
{
    request.title = "KARVELON";
    request.doubleBuffer = true;
    request.multiSample = (flightConfig.useAntiAliasing == KXTRUE);
}

void WzLazyWindowApplication::Initialize(int, char *[])
{
    WzInitializeOpenGL();
    WzSeedRandomFromClock();
    initialized = false;
}

void WzLazyWindowApplication::Interval(void)
{
    WzSleep(intervalSleep);
}

void WzLazyWindowApplication::Draw(void)
{
    WzSwapBuffers();
}

bool WzLazyWindowApplication::NeedRedraw(void) const
{
    return false;
}

bool WzLazyWindowApplication::UserWantToCloseProgram(void)
{
    KxPrintf("%s %d\n", "UserWantToCloseProgram", 313);
    return true;
}

long WzLazyWindowApplication::GetMinimumSleepPerInterval(void) const
{
    return 0;
}

void WzLazyWindowApplication::BeforeTerminate(void)
{
    // With no world yet there is no flight to save, whatever -saveflight asked.
    KxPrintf("Closing-1\n");
    KxPrintf("Closing-4\n");
    KxPrintf("Closing-5\n");
    KxPrintf("Closing-6\n");
    KxPrintf("Closing-9\n");
    KxPrintf("Closing-10\n");
    KxPrintf("Closing-11\n");
}
