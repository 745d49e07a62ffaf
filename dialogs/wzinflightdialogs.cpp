#include "dialogs/wzinflightdialogs.h"

#include "dialogs/wzguichooseaircraft.h"

WzInFlightDialogMaker *WzInFlightDialogs::Make(void)
{
    return new WzInFlightDialogs;
}

WzLoadingDialog *WzInFlightDialogs::MakeLoadingDialog(WzWorld *world) const
{
    return WzGuiChooseAircraft::MakeLoadingDialog(world);
}
