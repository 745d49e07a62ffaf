/*
 * Lets tests replace the program's instrument panel with one that records the requested file and
 * answers with a preset result.
 */
#include "world/tests/testpanel_support.h"

int TestPanel::alive = 0;
KXRESULT TestPanel::loadResult = KXOK;

KXRESULT TestPanel::LoadIsp(const wchar_t *fn)
{
    loadedFrom = fn;
    return loadResult;
}

void TestPanel::Register(void)
{
    WzInstrumentPanelBase::maker.Register(Make);
    loadResult = KXOK;
}

TestPanel *PanelOf(WzAirplane &air)
{
    return dynamic_cast<TestPanel *>(air.instPanel.get());
}
