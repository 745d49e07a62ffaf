// Untrusted intention lines: the input is read as the lines after INTENTIO. Whatever it
// holds, the reader gives null or one pilot of a class it knows with finite values, and a
// pilot it gives is written and read back as a pilot of the same class.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ai/wzairrouteautopilot.h"
#include "ai/wzdefenderautopilot.h"
#include "ai/wzdogfight.h"
#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzgroundattack.h"
#include "ai/wzhoveringautopilot.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wzreadintention.h"
#include "ai/wzrefuelandtakeoffautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "app/tests/fakelookup.h"
#include "base/kxprintf.h"
#include "fuzz/fuzz_check.h"
#include "world/wzautopilot.h"

namespace {

// Pilots are released through WzAutopilot::Delete, so the smart pointer carries this deleter
// instead of the default one. The pointer skips the deleter when it is null, so a refused input
// needs no special handling.
struct PilotDeleter {
    void operator()(WzAutopilot *pilot) const { WzAutopilot::Delete(pilot); }
};
using Pilot = std::unique_ptr<WzAutopilot, PilotDeleter>;

// Gives the bytes to WzReadIntention as a read-only memory stream and takes ownership of the pilot
// it returns. Null means either that the stream could not be opened or that the reader gave no
// pilot; the two are not told apart. The stream is closed before the pilot is handed on.
Pilot ReadIntention(const void *data, size_t size)
{
    // An empty input may come with a null pointer, and fmemopen may refuse a length of 0, so a
    // one-byte buffer takes its place. The const_cast below is sound because mode "rb" never
    // writes to the buffer.
    static const char none = 0;
    FILE *fp = fmemopen(const_cast<void *>(size > 0 ? data : &none), size > 0 ? size : 1, "rb");
    if (fp == nullptr) {
        return nullptr;
    }
    // Uses up the substitute byte, so that the reader meets the end of the file on its first read
    // and not a line holding a zero character.
    if (size == 0) {
        fgetc(fp);  // at the end at once
    }
    Pilot pilot(WzReadIntention(fp));
    fclose(fp);
    return pilot;
}

// The lines a pilot writes after its INTENTIO line, read back.
Pilot WriteAndReadIntentionBack(const WzAutopilot &pilot, const WzSimulationLookup &sim)
{
    // open_memstream allocates this buffer and keeps it zero-terminated; the caller has to free
    // it. Pointer and size are only dependable after a flush or close, hence the fclose before the
    // search for the newline.
    char *text = nullptr;
    size_t size = 0;
    FILE *fp = open_memstream(&text, &size);
    KxFuzzCheck(fp != nullptr);
    KxFuzzCheck(pilot.Save(fp, sim) == KXOK);
    fclose(fp);
    // ReadIntention expects the lines after the INTENTIO line, so the first line is cut off: from
    // "INTENTIO X\nA\n" it gets the two bytes "A\n". Without a newline the result is null, which
    // the caller treats as a failure.
    const char *after = strchr(text, '\n');
    Pilot back = after != nullptr ? ReadIntention(after + 1, strlen(after + 1)) : nullptr;
    free(text);
    return back;
}

// Shared by the defender and the refuel-and-take-off cases, whose classes both convert to
// WzMissionAutopilot.
void CheckMissionFinite(const WzMissionAutopilot &p)
{
    KxFuzzCheck(std::isfinite(p.holdingAlt) && std::isfinite(p.holdingTime) && std::isfinite(p.takeOffAlt) && std::isfinite(p.comeBackAlt) &&
                std::isfinite(p.approachDist) && std::isfinite(p.rtbFuelThr) && std::isfinite(p.evasiveGLimit) && std::isfinite(p.sameStateTime));
    // Bounds the state by the enumerators STATE_INITIAL and STATE_ERROR, so a state declared
    // outside that span would abort here.
    KxFuzzCheck(p.state >= WzMissionAutopilot::STATE_INITIAL && p.state <= WzMissionAutopilot::STATE_ERROR);
}

// Type() selects the class to cast to. The static_casts check nothing at run time, so each case
// must name the class that reports that type.
void CheckIntentionFinite(const WzAutopilot &pilot)
{
    KxFuzzCheck(std::isfinite(pilot.minimumAltitude));
    switch (pilot.Type()) {
    case WzAutopilot::TYPE_GOTOPOSITION: {
        const auto &p = static_cast<const WzGotoPosition &>(pilot);
        for (const KxVec3 &d : p.destinations) {
            KxFuzzCheck(KxFuzzFinite(d));
        }
        KxFuzzCheck(std::isfinite(p.airspeed) && std::isfinite(p.throttle));
        break;
    }
    case WzAutopilot::TYPE_TAXIING: {
        const auto &p = static_cast<const WzTaxiingAutopilot &>(pilot);
        for (const KxVec3 &d : p.taxiPath) {
            KxFuzzCheck(KxFuzzFinite(d));
        }
        KxFuzzCheck(std::isfinite(p.speedOnRunway) && std::isfinite(p.fastTaxiSpeed) && std::isfinite(p.slowTaxiSpeed) && std::isfinite(p.lastTaxiSpeed));
        break;
    }
    case WzAutopilot::TYPE_DOGFIGHT: {
        const auto &p = static_cast<const WzDogfight &>(pilot);
        KxFuzzCheck(std::isfinite(p.gLimit) && std::isfinite(p.breakAngle) && std::isfinite(p.holdParameter) && std::isfinite(p.combatRange) &&
                    std::isfinite(p.giveUpDistance));
        break;
    }
    case WzAutopilot::TYPE_GROUNDATTACK: {
        const auto &p = static_cast<const WzGroundAttack &>(pilot);
        for (const WzGroundAttack::GndToAirThreat &t : p.threats) {
            KxFuzzCheck(KxFuzzFinite(t.pos) && std::isfinite(t.range));
        }
        KxFuzzCheck(std::isfinite(p.turnAwayHeading) && std::isfinite(p.turnAwayDistance) && std::isfinite(p.bomberAltitude) &&
                    std::isfinite(p.attackerAltitude) && std::isfinite(p.agmReleaseDistance) && std::isfinite(p.rocketReleaseDistance) &&
                    std::isfinite(p.gunReleaseDistance) && std::isfinite(p.radiusLight) && std::isfinite(p.radiusHeavy) && std::isfinite(p.inboundSpeed) &&
                    std::isfinite(p.flareDispenser.GetFlareInterval()));
        break;
    }
    case WzAutopilot::TYPE_FORMATION: {
        const auto &p = static_cast<const WzFormation &>(pilot);
        // The count is bounded first, so the loop below cannot ask for a transition beyond
        // maxTransition.
        KxFuzzCheck(KxFuzzFinite(p.GetShouldBe()) && p.GetNumTransition() <= WzFormation::maxTransition);
        for (int i = 0; i < p.GetNumTransition(); ++i) {
            KxFuzzCheck(KxFuzzFinite(p.GetTransition(i)));
        }
        for (const KxVec3 &s : p.afterTransitionSlot) {
            KxFuzzCheck(KxFuzzFinite(s));
        }
        break;
    }
    case WzAutopilot::TYPE_TAKEOFF:
        KxFuzzCheck(std::isfinite(static_cast<const WzTakeOffAutopilot &>(pilot).climbOutAltitude));
        break;
    case WzAutopilot::TYPE_LANDING: {
        const auto &p = static_cast<const WzLandingAutopilot &>(pilot);
        // The four speeds of the contained taxi pilot are the same ones the taxiing case checks.
        KxFuzzCheck(std::isfinite(p.stopDistance) && std::isfinite(p.taxi.fastTaxiSpeed) && std::isfinite(p.taxi.slowTaxiSpeed) &&
                    std::isfinite(p.taxi.lastTaxiSpeed) && std::isfinite(p.taxi.speedOnRunway));
        break;
    }
    case WzAutopilot::TYPE_AIRROUTE:
        KxFuzzCheck(KxFuzzFinite(static_cast<const WzAirRouteAutopilot &>(pilot).legStart));
        break;
    case WzAutopilot::TYPE_HOVER:
        KxFuzzCheck(KxFuzzFinite(static_cast<const WzHoveringAutopilot &>(pilot).hoverPoint));
        break;
    case WzAutopilot::TYPE_DEFENDER: {
        const auto &p = static_cast<const WzDefenderAutopilot &>(pilot);
        CheckMissionFinite(p);
        for (const KxVec3 &t : p.defTarget) {
            KxFuzzCheck(KxFuzzFinite(t));
        }
        KxFuzzCheck(std::isfinite(p.engRadius) && std::isfinite(p.adizRadius) && std::isfinite(p.startDfDist) && std::isfinite(p.dfGLimit) &&
                    std::isfinite(p.dfTimeLimit) && std::isfinite(p.dfTimer));
        break;
    }
    case WzAutopilot::TYPE_REFUELANDTAKEOFF:
        CheckMissionFinite(static_cast<const WzRefuelAndTakeOffAutopilot &>(pilot));
        break;
    default:
        // A type without a case of its own aborts here unless it is vertical landing, so a newly
        // readable pilot class needs a case above.
        KxFuzzCheck(pilot.Type() == WzAutopilot::TYPE_VERTICALLANDING);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxFuzzSilenceMessages();
    KxStreamSink *before = KxStreamSink::Install(&sink);
    static FakeLookup sim;

    Pilot pilot = ReadIntention(data, size);
    if (pilot != nullptr) {
        CheckIntentionFinite(*pilot);
        Pilot back = WriteAndReadIntentionBack(*pilot, sim);
        // Here null is a failure, unlike for the raw input: what Save wrote must be readable. The
        // null test comes first because Type() is called on the result.
        KxFuzzCheck(back != nullptr && back->Type() == pilot->Type());
        // The values read back are checked for being finite, not for equality with those of the
        // first pilot.
        CheckIntentionFinite(*back);
    }
    KxStreamSink::Install(before);
    return 0;
}
