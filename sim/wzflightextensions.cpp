#include "sim/wzflightextensions.h"

#include <cstring>

#include "base/kxtolerance.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightreplay.h"
#include "sim/wzsimulation.h"

WzSimExtensionBase::~WzSimExtensionBase() = default;

KxString WzSimExtensionBase::FirstCommand(void) const
{
    return KxString("EXTENSIO ");
}

KxString WzSimExtensionBase::LinePrefix(void) const
{
    KxString prefix;
    prefix.Printf("%s %s ", FirstCommand().Txt(), GetIdent());
    return prefix;
}

double WzSimExtensionBase::UseCustomTimeStep(const WzSimulation &) const
{
    return 0.0;
}

WZUSERCONTROL WzSimExtensionBase::OverrideUserControl(const WzSimulation &) const
{
    return (WZUSERCONTROL)noUserControlOpinion;
}

KXBOOL WzSimExtensionBase::OverrideRecording(const WzSimulation &) const
{
    return noRecordingOpinion;
}

KXBOOL WzSimExtensionBase::MustTerminate(const WzSimulation &) const
{
    return KXFALSE;
}

KXBOOL WzSimExtensionBase::MustKeepRunning(const WzSimulation &) const
{
    return KXFALSE;
}

KXBOOL WzSimExtensionBase::CanContinue(WzSimulation &) const
{
    return KXTRUE;
}

KXBOOL WzSimExtensionBase::CanResume(WzSimulation &) const
{
    return KXTRUE;
}

void WzSimExtensionBase::StartSimulation(WzSimulation &) {}

void WzSimExtensionBase::EndSimulation(WzSimulation &) {}

void WzSimExtensionBase::StartReplay(WzSimulation &) {}

void WzSimExtensionBase::EndReplay(WzSimulation &) {}

void WzSimExtensionBase::BeforeSimulateOneStep(WzSimulation &) {}

void WzSimExtensionBase::AfterSimulateOneStep(WzSimulation &) {}

void WzSimExtensionBase::OnInterval(WzSimulation &, double) {}

KXBOOL WzSimExtensionBase::OnDraw(const WzSimulation &) const
{
    return KXFALSE;
}

void WzSimExtensionBase::Draw2D(const WzSimulation &, int, int, int, KxArray<LowerLeftAndBitmap> &) const {}

WzFlightExtensions::WzFlightExtensions(WzSimulation &sim) : sim(sim) {}

// A null reference would have no hooks to call: it is not kept.
void WzFlightExtensions::RegisterExtension(std::shared_ptr<WzSimExtensionBase> ext)
{
    if (ext != nullptr) {
        extensionList.Append(std::move(ext));
    }
}

std::shared_ptr<WzSimExtensionBase> WzFlightExtensions::FindExtension(const KxString &ident) const
{
    for (const std::shared_ptr<WzSimExtensionBase> &ext : extensionList) {
        if (std::strcmp(ext->GetIdent(), ident.Txt()) == 0) {
            return ext;
        }
    }
    return nullptr;
}

// Each walk holds its own reference to the extension it calls, so that a hook may register
// another extension (the list may grow and move) without the called one going away.
namespace {

template <class Hook>
void EachExtensionInOrder(const KxArray<std::shared_ptr<WzSimExtensionBase>> &list, Hook hook)
{
    for (long i = 0; i < (long)list.GetN(); ++i) {
        const std::shared_ptr<WzSimExtensionBase> ext = list[i];
        hook(*ext);
    }
}

// The first answer, last registered first, for which isOpinion holds; fallback when none.
template <class Answer, class Ask, class IsOpinion>
Answer FirstOpinionLastFirst(const KxArray<std::shared_ptr<WzSimExtensionBase>> &list, Answer fallback, Ask ask, IsOpinion isOpinion)
{
    for (long i = (long)list.GetN() - 1; i >= 0; --i) {
        const std::shared_ptr<WzSimExtensionBase> ext = list[i];
        const Answer answer = ask(*ext);
        if (isOpinion(answer)) {
            return answer;
        }
    }
    return fallback;
}

}  // namespace

double WzFlightExtensions::ExtensionTimeStep(double dt) const
{
    return FirstOpinionLastFirst(
        extensionList, dt, [this](const WzSimExtensionBase &ext) { return ext.UseCustomTimeStep(sim); }, [](double t) { return t > KxTolerance; });
}

WZUSERCONTROL WzFlightExtensions::ExtensionUserControl(void) const
{
    const int control = FirstOpinionLastFirst(
        extensionList, (int)WZUSERCONTROL_FULL, [this](const WzSimExtensionBase &ext) { return (int)ext.OverrideUserControl(sim); },
        [](int c) { return c != WzSimExtensionBase::noUserControlOpinion; });
    return (WZUSERCONTROL)control;
}

KXBOOL WzFlightExtensions::ExtensionRecording(void) const
{
    return FirstOpinionLastFirst(
        extensionList, KXTRUE, [this](const WzSimExtensionBase &ext) { return ext.OverrideRecording(sim); },
        [](KXBOOL r) { return r != WzSimExtensionBase::noRecordingOpinion; });
}

void WzFlightExtensions::ExtensionsStartSimulation(void)
{
    EachExtensionInOrder(extensionList, [this](WzSimExtensionBase &ext) { ext.StartSimulation(sim); });
}

void WzFlightExtensions::ExtensionsEndSimulation(void)
{
    EachExtensionInOrder(extensionList, [this](WzSimExtensionBase &ext) { ext.EndSimulation(sim); });
}

void WzFlightExtensions::ExtensionsStartReplay(void)
{
    EachExtensionInOrder(extensionList, [this](WzSimExtensionBase &ext) { ext.StartReplay(sim); });
}

void WzFlightExtensions::ExtensionsEndReplay(void)
{
    EachExtensionInOrder(extensionList, [this](WzSimExtensionBase &ext) { ext.EndReplay(sim); });
}

void WzFlightExtensions::ExtensionsBeforeSimulateOneStep(void)
{
    EachExtensionInOrder(extensionList, [this](WzSimExtensionBase &ext) { ext.BeforeSimulateOneStep(sim); });
}

void WzFlightExtensions::ExtensionsAfterSimulateOneStep(void)
{
    EachExtensionInOrder(extensionList, [this](WzSimExtensionBase &ext) { ext.AfterSimulateOneStep(sim); });
}

void WzFlightExtensions::ExtensionsOnInterval(double dt)
{
    EachExtensionInOrder(extensionList, [this, dt](WzSimExtensionBase &ext) { ext.OnInterval(sim, dt); });
}

// Each extension is asked MustKeepRunning just before its MustTerminate.
void WzFlightExtensions::ExtensionsCheckTermination(void)
{
    EachExtensionInOrder(extensionList, [this](WzSimExtensionBase &ext) {
        if (ext.MustKeepRunning(sim) == KXTRUE) {
            sim.SetEndTime(0.0);
        }
        if (ext.MustTerminate(sim) == KXTRUE) {
            sim.SetTerminate(KXTRUE);
        }
    });
}

namespace {

// Every extension is asked, also after one has said no; KXFALSE when one did not answer KXTRUE.
template <class Ask>
KXBOOL EveryExtensionAllows(const KxArray<std::shared_ptr<WzSimExtensionBase>> &list, Ask ask)
{
    KXBOOL allowed = KXTRUE;
    EachExtensionInOrder(list, [&allowed, &ask](WzSimExtensionBase &ext) {
        if (ask(ext) != KXTRUE) {
            allowed = KXFALSE;
        }
    });
    return allowed;
}

}  // namespace

KXBOOL WzFlightExtensions::ExtensionsAllowContinue(void)
{
    return EveryExtensionAllows(extensionList, [this](WzSimExtensionBase &ext) { return ext.CanContinue(sim); });
}

KXBOOL WzFlightExtensions::ExtensionsAllowResume(void)
{
    return EveryExtensionAllows(extensionList, [this](WzSimExtensionBase &ext) { return ext.CanResume(sim); });
}

KXBOOL WzFlightExtensions::ExtensionTakesOverDrawing(void) const
{
    for (long i = 0; i < (long)extensionList.GetN(); ++i) {
        const std::shared_ptr<WzSimExtensionBase> ext = extensionList[i];
        if (ext->OnDraw(sim) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// Extensions are never removed, so the one found stays alive as long as the flight.
WzSimExtensionKeyTaker *WzFlightExtensions::GetKeyTakingExtension(void) const
{
    for (const std::shared_ptr<WzSimExtensionBase> &ext : extensionList) {
        WzSimExtensionKeyTaker *taker = dynamic_cast<WzSimExtensionKeyTaker *>(ext.get());
        if (taker != nullptr) {
            return taker;
        }
    }
    return nullptr;
}

// The array is emptied with its storage kept, items and their bitmaps alive, so that a
// frame that draws what the frame before drew takes no heap block.
void WzFlightExtensions::GetExtensionPictures(int windowId, int windowWidth, int windowHeight, KxArray<WzSimExtensionBase::LowerLeftAndBitmap> &pictures) const
{
    pictures.Alloc(0, KXTRUE);
    if (sim.GetReplay().IsReplaying() == KXTRUE) {
        return;
    }
    EachExtensionInOrder(extensionList, [&](const WzSimExtensionBase &ext) { ext.Draw2D(sim, windowId, windowWidth, windowHeight, pictures); });
}

void WzFlightExtensions::NetWeaponLaunch(const WzWeaponRecord &record)
{
    sim.GetWeaponHolder().LaunchRecord(record, sim.CurrentTime(), KXTRUE, KXFALSE);
}

namespace {

// The times of the first and last samples of an object's record; false without a sample.
template <class Record>
bool RecordSpan(double &first, double &last, const Record *rec)
{
    if (rec == nullptr || rec->GetNumRecord() <= 0) {
        return false;
    }
    rec->GetElement(first, 0);
    rec->GetElement(last, rec->GetNumRecord() - 1);
    return true;
}

// The span of the vehicle's record (an airplane's flight record, a ground object's ground
// record), with fallbacks for a record without samples.
void VehicleRecordSpan(double &first, double &last, const WzSimulation &sim, const WzExistence &vehicle)
{
    first = WzFlightReplay::recordEndTime;
    last = 0.0;
    const WzAirplane *air = sim.FindAirplane(vehicle.SearchKey());
    if (air == &vehicle) {
        RecordSpan(first, last, air->GetRecord());
    } else {
        const WzGround *gnd = sim.FindGround(vehicle.SearchKey());
        if (gnd == &vehicle) {
            RecordSpan(first, last, gnd->GetRecord());
        }
    }
}

}  // namespace

// A vehicle change closes the stretch before it; a change to an object no longer in the
// flight is passed over and closes nothing.
KXRESULT WzFlightExtensions::GetPlayerVehicleHistory(KxArray<PlayerVehicleHistoryInfo> &history) const
{
    history.CleanUp();
    const WzSimulationEventStore &events = sim.GetEvents().GetEventStore();
    for (long i = 0; i < events.GetNumEvent(); ++i) {
        const WzSimulationEvent &e = events.GetEvent(i);
        if (e.eventType != WZSIMEVENT_PLRAIR) {
            continue;
        }
        const WzExistence *vehicle = sim.FindObject(e.objKey);
        if (vehicle == nullptr) {
            continue;
        }
        if (history.GetN() > 0) {
            history.GetEnd().toTime = e.eventTime;
        }
        double first, last;
        VehicleRecordSpan(first, last, sim, *vehicle);
        PlayerVehicleHistoryInfo &stretch = history.New();
        stretch.vehicle = vehicle;
        stretch.fromTime = e.eventTime;
        stretch.toTime = last;
    }
    const WzExistence *player = sim.GetPlayerObject();
    if (history.GetN() == 0 && player != nullptr) {
        PlayerVehicleHistoryInfo &whole = history.New();
        whole.vehicle = player;
        VehicleRecordSpan(whole.fromTime, whole.toTime, sim, *player);
    }
    return KXOK;
}
