/*
 * Hands the functions that make or read the implementing classes to the bases that declare them,
 * so code that knows only a base can obtain the implementation. Each registration stands alone,
 * and a base whose line is removed is no longer given its function here.
 */
#include "program/wzmakers.h"

#include "app/wzcenterjoystickbase.h"
#include "ai/wzautodrivers.h"
#include "airshow/wzknownextensions.h"
#include "airshow/wzairshowcontrol.h"
#include "cockpit/wzinstrumentpanel.h"
#include "cockpit/wzsubmenu.h"
#include "dialogs/wzchoose.h"
#include "dialogs/wzguinetconsoleui.h"
#include "dialogs/wzinflightdialogs.h"
#include "net/wznetconsoleui.h"
#include "net/wznetlistchooser.h"
#include "program/wzlazywindowapplication.h"
#include "sim/wzcenterjoystick.h"
#include "sim/wzsimextensionregistry.h"
#include "sim/wzcorkscrewwingman.h"
#include "simdraw/wzsimframedrawing.h"

void WzRegisterMakers(void)
{
    WzLazyWindowApplicationBase::SetApplicationMaker(WzLazyWindowApplication::Make);
    WzAutoDrive::blockReader.Register(WzReadAutoDriveBlock);
    WzInstrumentPanelBase::maker.Register(WzInstrumentPanel::Make);
    WzInFlightDialogMaker::maker.Register(WzInFlightDialogs::Make);
    WzSubMenuBase::maker.Register(WzSubMenu::Make);
    WzCenterJoystickBase::maker.Register(WzCenterJoystick::Make);
    WzSimDrawing::maker.Register(WzSimFrameDrawing::Make);
    // This line hands over a function that does registering, where most of its neighbours hand
    // over a function that makes one object.
    WzSimExtensionRegistry::InstallKnownExtensions(WzRegisterKnownExtensions);
    WzCorkScrewWingman::maker.Register(WzAirshowControl::MakeCorkScrewWingman);
    WzNetListChooser::maker.Register(WzChoose::Make);
    WzNetConsoleUi::maker.Register(WzGuiNetConsoleUi::Make);
}
