#ifndef WZ_WORLD_TESTS_TESTPANEL_SUPPORT_H
#define WZ_WORLD_TESTS_TESTPANEL_SUPPORT_H

#include <string>

#include "world/wzairplane.h"
#include "world/wzinstrumentpanelbase.h"

// A panel that counts the panels alive and keeps the file it was asked to read; it draws
// nothing. Made through the same maker as the program's panel (Register puts Make there).
// Main thread only.
class TestPanel : public WzInstrumentPanelBase {
public:
    TestPanel() { ++alive; }
    ~TestPanel() override { --alive; }

    KXRESULT LoadIsp(const wchar_t *fn) override;  // keeps fn; loadResult
    KXBOOL HasHSI(void) const override { return KXFALSE; }
    void BeginDraw3d(const KxVec3 &, const KxVec3 &, const WzAirplaneProperty &) override {}
    void Draw3d(const WzAirplaneProperty &, const WzCockpitIndicationSet &) override {}
    void DrawNav3d(int, KXBOOL, const char *, KXBOOL, KXBOOL, int, const double &, const double &, const double &, KXBOOL, const double &, KXBOOL,
                   KXBOOL) override
    {
    }
    void DrawHsi3d(const double &, KXBOOL, const char *, KXBOOL, KXBOOL, int, const double &, const double &, const double &, KXBOOL, const double &, KXBOOL,
                   KXBOOL, const double &, KXBOOL, KXBOOL) override
    {
    }
    void DrawAdf3d(KXBOOL, const char *, KXBOOL, const double &, const double &, KXBOOL, KXBOOL) override {}
    void EndDraw3d(void) override {}

    static WzInstrumentPanelBase *Make(void) { return new TestPanel; }
    static void Register(void);  // the maker makes test panels that read with KXOK

    static int alive;
    static KXRESULT loadResult;  // what LoadIsp answers
    std::wstring loadedFrom;     // empty until LoadIsp
};

TestPanel *PanelOf(WzAirplane &air);  // the airplane's panel as a test panel; null without one

#endif
