#include "airshow/wzknownextensions.h"

#include "airshow/wzsimextension_closeairsupport.h"
#include "airshow/wzsimextension_endurancemode.h"
#include "airshow/wzsimextension_groundtoair.h"
#include "airshow/wzsimextension_interceptmission.h"
#include "airshow/wzsimextension_racingmode.h"
#include "sim/wzsimextensionregistry.h"

// One row per extension, in the order Create looks them up. Autopilot training is left out:
// a flight file never makes one.
void WzRegisterKnownExtensions(WzSimExtensionRegistry &registry)
{
    registry.RegisterExtension(WzSimExtension_RacingMode::Ident(), WzSimExtension_RacingMode::Generator());
    registry.RegisterExtension(WzSimExtension_EnduranceMode::Ident(), WzSimExtension_EnduranceMode::Generator());
    registry.RegisterExtension(WzSimExtension_InterceptMission::Ident(), WzSimExtension_InterceptMission::Generator());
    registry.RegisterExtension(WzSimExtension_CloseAirSupport::Ident(), WzSimExtension_CloseAirSupport::Generator());
    registry.RegisterExtension(WzSimExtension_GroundToAir::Ident(), WzSimExtension_GroundToAir::Generator());
}
