// Untrusted instrument panel files: the input is written as the only file of an empty
// temporary directory and read over the default layout, then one frame of every gauge is
// built from the readings of an idle airplane, the navigation gauges too. The sanitizers catch overruns; the harness
// traps when the reader refuses a file it could open, when a refused value reached the
// layout (a position, radius or speed that is not finite, more than 16 tachometers), or when
// a layer's vertices and colours fall out of step. A scale that steps without bound would
// hang the replay.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/wzcockpitindicationset.h"
#include "cockpit/wzinstrumentpanel.h"
#include "fuzz/fuzz_check.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

bool FiniteCircle(const WzInstrumentPanel::CircularInstrument &c)
{
    return std::isfinite(c.pos.x) && std::isfinite(c.pos.y) && std::isfinite(c.radius);
}

bool FiniteLayout(const WzInstrumentPanel::Layout &l)
{
    bool finite = FiniteCircle(l.airspeed) && FiniteCircle(l.altitude) && FiniteCircle(l.attitude) && FiniteCircle(l.heading) && FiniteCircle(l.hsi) &&
                  FiniteCircle(l.vsi) && FiniteCircle(l.throttle) && FiniteCircle(l.nav1) && FiniteCircle(l.nav2) && FiniteCircle(l.adf) &&
                  FiniteCircle(l.turnCoordinator) && FiniteCircle(l.crossHair) && FiniteCircle(l.ammo);
    for (const WzInstrumentPanel::RectangularInstrument *r : {&l.gLoading, &l.elevTrim, &l.fuel, &l.gear, &l.flap, &l.spoiler, &l.brake}) {
        finite = finite && std::isfinite(r->min.x) && std::isfinite(r->min.y) && std::isfinite(r->max.x) && std::isfinite(r->max.y);
    }
    for (double v : {l.speedVfe, l.speedVno, l.speedVne, l.speedRange, l.speedArc}) {
        finite = finite && std::isfinite(v);
    }
    for (const WzInstrumentPanel::Tachometer &t : l.tachometer) {
        finite = finite && std::isfinite(t.pos.x) && std::isfinite(t.pos.y) && std::isfinite(t.radius) && std::isfinite(t.minRpmAngle) &&
                 std::isfinite(t.maxRpmAngle);
    }
    return finite;
}

bool InStep(const WzInstrumentPanel::Layer &layer)
{
    return layer.lineVtxBuf.GetNumElement() == layer.lineColBuf.GetNumElement() && layer.triVtxBuf.GetNumElement() == layer.triColBuf.GetNumElement() &&
           layer.lineVtxBuf.GetNumElement() % 2 == 0 && layer.triVtxBuf.GetNumElement() % 3 == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxStreamSink *before = KxStreamSink::Install(&sink);
    KxFuzzSilenceMessages();
    char dir[] = "/tmp/kx_panelfile_fuzz_XXXXXX";
    if (mkdtemp(dir) != nullptr) {
        const std::string name = std::string(dir) + "/panel";
        FILE *fp = fopen(name.c_str(), "wb");
        if (fp != nullptr) {
            fwrite(data, 1, size, fp);
            fclose(fp);
            const std::wstring wideName(name.begin(), name.end());
            WzInstrumentPanel panel;
            KxFuzzCheck(panel.LoadIsp(wideName.c_str()) == KXOK);
            KxFuzzCheck(FiniteLayout(panel.GetLayout()));
            KxFuzzCheck(panel.GetLayout().tachometer.GetN() <= 16);

            WzAirplaneProperty prop;
            WzCockpitIndicationSet set;
            set.CleanUp();
            panel.BeginDraw3d(KxVec3(), KxVec3(), prop);
            panel.Draw3d(prop, set);
            panel.DrawNav3d(0, KXTRUE, "NAV1", KXTRUE, KXTRUE, 0, 0.5, 0.01, -0.01, KXTRUE, 12000.0, KXTRUE, KXFALSE);
            panel.DrawHsi3d(0.3, KXTRUE, "NAV1", KXTRUE, KXFALSE, 1, 0.5, 0.01, 0.0, KXTRUE, 12000.0, KXTRUE, KXTRUE, 1.0, KXFALSE, KXFALSE);
            panel.DrawNav3d(1, KXTRUE, "NAV2", KXTRUE, KXFALSE, -1, 2.0, -0.3, 0.0, KXFALSE, 0.0, KXFALSE, KXTRUE);
            panel.DrawAdf3d(KXTRUE, "NDB", KXTRUE, 0.0, 0.7, KXFALSE, KXFALSE);
            KxFuzzCheck(InStep(panel.GetFace()) && InStep(panel.GetOverlay()));
            remove(name.c_str());
        }
        rmdir(dir);
    }
    KxStreamSink::Install(before);
    return 0;
}
