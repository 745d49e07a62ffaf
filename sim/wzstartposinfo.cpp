/*
 * Resets a start position to its defaults and turns its stored command lines into a position and
 * an attitude, reading them in order so that a later command overrides an earlier one.
 */
#include "sim/wzstartposinfo.h"

#include <cstring>

#include "scenery/wzunit.h"

void WzStartPosInfo::Initialize(void)
{
    idName.Set("");
    iff = ANY_IFF;
    cmdArray.CleanUp();
    onCarrier = 0;
    carrierTag.Set("");
    relPosCarrier = KxVec3(0.0, 0.0, 0.0);
    relAttCarrier = KxAtt3(0.0, 0.0, 0.0);
}

// A word that fails to read (no unit, say) leaves that component as the command before set it.
KXBOOL WzStartPosInfo::InterpretPosition(KxVec3 &pos, KxAtt3 &att) const
{
    pos = KxVec3(0.0, 0.0, 0.0);
    att = KxAtt3(0.0, 0.0, 0.0);
    KXBOOL found = KXFALSE;
    KxArray<KxString> av;
    for (long i = 0; i < (long)cmdArray.GetN(); ++i) {
        cmdArray[i].Arguments(av, " \t", ",");
        // The keyword and three values are needed: "POSITION 0m 0m" splits into three words and is
        // skipped.
        if (av.GetN() < 4) {
            continue;
        }
        if (strcmp(av[0].Txt(), "POSITION") == 0) {
            WzGetLength(pos.x, av[1].Txt());
            WzGetLength(pos.y, av[2].Txt());
            WzGetLength(pos.z, av[3].Txt());
            found = KXTRUE;
        } else if (strcmp(av[0].Txt(), "ATTITUDE") == 0) {
            double h = att.h(), p = att.p(), b = att.b();
            WzGetAngle(h, av[1].Txt());
            WzGetAngle(p, av[2].Txt());
            WzGetAngle(b, av[3].Txt());
            // found stays as it was, so an ATTITUDE without a POSITION still returns KXFALSE.
            att.Set(h, p, b);
        }
    }
    return found;
}
