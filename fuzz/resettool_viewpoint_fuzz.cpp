// Untrusted viewpoint texts: the input is read as a viewpoint file into a camera. The
// sanitizers catch overruns; the harness stops when the camera is left with a value it
// cannot draw with (not finite, a distance, height, zoom or field of view out of range),
// when a text the camera writes does not read back, or when reading it back twice does not
// settle on one text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/kxtextinputstream.h"
#include "fuzz/fuzz_check.h"
#include "resettool/gui3d/wzgui3ddrawingenvironment.h"

namespace {

const double halfPi = 1.57079632679489661923;

bool Usable(const WzGui3DDrawingEnvironment &env)
{
    const KxAtt3 &att = env.GetViewAttitude();
    const double distance = env.GetViewDistance(), fovy = env.GetFOVY();
    const double height = env.GetOrthogonalProjectionHeight(), zoom = env.GetZoom();
    return KxFuzzFinite(env.GetViewTarget()) && KxFuzzFinite(KxVec3(att.h(), att.p(), att.b())) && std::isfinite(distance) && distance > 0.0 &&
           std::isfinite(fovy) && 0.0 < fovy && fovy < halfPi && std::isfinite(height) && height > 0.0 && std::isfinite(zoom) && zoom > 0.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxStreamSink *before = KxStreamSink::Install(&sink);
    FILE *in = tmpfile();
    if (in != nullptr) {
        fwrite(data, 1, size, in);
        rewind(in);
        WzGui3DDrawingEnvironment env;
        int a = 0, b = 0;
        {
            KxTextFileInputStream input(in);
            env.LoadViewpoint(a, b, input);
        }
        fclose(in);
        KxFuzzCheck(Usable(env));

        const KxArray<KxString> written = env.SaveViewpoint(a, b);
        WzGui3DDrawingEnvironment again;
        int a2 = 0, b2 = 0;
        if (again.LoadViewpoint(a2, b2, written) == KXOK) {
            KxFuzzCheck(a2 == a && b2 == b);
            const KxArray<KxString> rewritten = again.SaveViewpoint(a2, b2);
            WzGui3DDrawingEnvironment third;
            KxFuzzCheck(third.LoadViewpoint(a2, b2, rewritten) == KXOK);
            KxFuzzCheck(KxFuzzSameLines(rewritten, third.SaveViewpoint(a2, b2)));
        }
        KxFuzzCheck(Usable(again));
    }
    KxStreamSink::Install(before);
    return 0;
}
