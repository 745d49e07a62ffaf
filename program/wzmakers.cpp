#include "program/wzmakers.h"

#include "ai/wzautodrivers.h"
#include "cockpit/wzinstrumentpanel.h"
#include "program/wzlazywindowapplication.h"

void WzRegisterMakers(void)
{
    WzLazyWindowApplicationBase::SetApplicationMaker(WzLazyWindowApplication::Make);
    WzAutoDrive::blockReader.Register(WzReadAutoDriveBlock);
    WzInstrumentPanelBase::maker.Register(WzInstrumentPanel::Make);
}
