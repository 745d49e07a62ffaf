/*
 * Keeps an airplane hovering at a stored point, which comes either from a HOVER___ line or from
 * the position at the first decision. hoverPointSet decides between the two, so the line must be
 * read before the first MakeDecision if the given point is to be used from the start. ApplyControl
 * then works toward that point at each call.
 */
#include "ai/wzhoveringautopilot.h"

#include <cmath>
#include <cstring>

#include "scenery/wzunit.h"
#include "world/wzairplane.h"

namespace {

const int hoverReaderNumber = 6141;

}  // namespace

WzHoveringAutopilot *WzHoveringAutopilot::Create(void)
{
    return new WzHoveringAutopilot;
}

KXRESULT WzHoveringAutopilot::MakePriorityDecision(WzAirplane &air)
{
    // The absolute value catches nose up and nose down alike; 60 deg is about 1.047 rad.
    if (fabs(air.Prop().GetAttitude().p()) > 60.0 * M_PI / 180.0) {
        emergencyMode = EMERGENCY_PITCH;
    }
    return KXOK;
}

KXRESULT WzHoveringAutopilot::MakeDecision(WzAirplane &air, WzSimulationLookup &, const double &)
{
    if (hoverPointSet != KXTRUE) {
        hoverPoint = air.Prop().GetPosition();
        hoverPointSet = KXTRUE;
    }
    return KXOK;
}

KXRESULT WzHoveringAutopilot::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &)
{
    return VTOLHover(air, sim, hoverPoint, KxVec3(0.0, 0.0, 0.0)) == KXTRUE ? KXOK : KXERR;
}

KXBOOL WzHoveringAutopilot::MissionAccomplished(WzAirplane &air, WzSimulationLookup &) const
{
    // Speed and height alone decide; the horizontal distance to the point is not part of the test.
    return (air.Prop().GetVelocity() < 0.5 && fabs(air.Prop().GetPosition().y - hoverPoint.y) < 0.5) ? KXTRUE : KXFALSE;
}

void WzHoveringAutopilot::SaveIntention(FILE *fp, const WzSimulationLookup &) const
{
    fprintf(fp, "HOVER___ %.2lfm %.2lfm %.2lfm\n", hoverPoint.x, hoverPoint.y, hoverPoint.z);
}

// HOVER___ with three lengths (or plain numbers), all finite; fewer words change nothing.
KXRESULT WzHoveringAutopilot::ReadIntention(KxTextInputStream &in, const KxString &firstLine)
{
    static KXBOOL reported = KXFALSE;
    return ReadIntentionLines(in, firstLine, hoverReaderNumber, reported, [this, &in](long wordCount, const KxString *words) {
        if (strcmp(words[0].Txt(), "HOVER___") != 0) {
            return KXFALSE;
        }
        if (wordCount < 4) {
            return KXTRUE;
        }
        KxVec3 p;
        if (WzGetVec3(p, (int)wordCount - 1, words + 1) != KXOK) {
            p.Set(words[1].Txt(), words[2].Txt(), words[3].Txt());
        }
        // The numbers go through a local first, so a line with an infinite value leaves the
        // earlier point and its flag as they were.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            ReportNotFinite(in, words[0].Txt(), words[1].Txt());
            return KXTRUE;
        }
        hoverPoint = p;
        hoverPointSet = KXTRUE;
        return KXTRUE;
    });
}
