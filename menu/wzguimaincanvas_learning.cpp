// The autopilot-training commands: a training flight flown by the speed controller's training
// pilot, the same flight set up as an unattended experiment, and the end of a training flight,
// whose samples are written to the aircraft type's sample file in the user directory. No
// menu item starts them.

#include "menu/wzguimaincanvas.h"

#include "ai/wzautotestpilot.h"
#include "airshow/wzsimextension_autopilottraining.h"
#include "app/shared/wzfilename.h"
#include "base/kxprintf.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "gui/wzguifiledialog.h"
#include "sim/wznewflightdialoginfo.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "vehicle/wzsampledataset.h"
#include "world/wzairplane.h"

namespace {

// The new-flight dialog of a training flight: field, start position, aircraft with its
// loading and the weather; no wingmen, day or night, formation or Fly Now.
WzNewFlightDialogOption TrainingNewFlightOption(void)
{
    WzNewFlightDialogOption option;
    option.canAddWingman = 0;
    option.canSelectDayOrNight = 0;
    option.canSelectFormation = 0;
    option.canFlyNow = 0;
    return option;
}

const wchar_t *const sampleFileExtension = L".krv_autolearning_sample";

bool IsFileNameCharacter(wchar_t c)
{
    return (L'a' <= c && c <= L'z') || (L'A' <= c && c <= L'Z') || (L'0' <= c && c <= L'9') || c == L'-' || c == L'_';
}

}  // namespace

KxWString WzGuiMainCanvas::AutoPilotTrainingSampleFile(const char *identifier)
{
    KxWString name;
    name.SetUTF8String(identifier);
    name.ReplaceExtension(nullptr);
    for (long i = 0; i < name.Strlen(); ++i) {
        if (!IsFileNameCharacter(name.Txt()[i])) {
            name.Set(i, L'_');
        }
    }
    name.Append(sampleFileExtension);
    KxWString path;
    path.MakeFullPathName(WzGetUserKarvelonDir(), name.Txt());
    return path;
}

void WzGuiMainCanvas::Learning_OpenTrainingData(WzGuiPopUpMenuItem *)
{
    WzGuiFileDialog *const dialog = StartUserFileDialog(WzGuiFileDialog::MODE_OPEN, L"Open Flight", sampleFileExtension, L"/*.krv_autolearning_sample");
    dialog->BindCloseModalCallBack(&WzGuiMainCanvas::Learning_OpenTrainingData_FileSelected, this);
}

// The set is replaced only by a file read to its end, so a damaged file loses nothing.
void WzGuiMainCanvas::Learning_OpenTrainingData_FileSelected(WzGuiDialog *dialog, int result)
{
    const KxWString *const fn = ChosenFile(dialog, result);
    if (fn == nullptr) {
        return;
    }
    KxPrintf("[%s]\n", fn->GetUTF8String().Txt());
    WzMachineLearning::SampleDataSet read;
    if (read.LoadFile(fn->Txt()) == KXOK) {
        *autoPilotTrainingSample = std::move(read);
    }
}

void WzGuiMainCanvas::Learning_TrainAutoPilot(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Learning_TrainAutoPilot_DeleteConfirmed);
}

void WzGuiMainCanvas::Learning_TrainAutoPilot_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    StartNewFlightChoice(dialog, result, TrainingNewFlightOption(), &WzGuiMainCanvas::Learning_TrainAutoPilot_AircraftSelected);
}

void WzGuiMainCanvas::Learning_TrainAutoPilot_AircraftSelected(WzGuiDialog *dialog, int result)
{
    auto *const newFlight = dynamic_cast<WzGuiNewFlightDialogClass *>(dialog);
    if (newFlight != nullptr && result == KXOK && SetUpTrainingFlight(newFlight->info, KXFALSE) == KXOK) {
        GetRunLoop()->TakeOff(WzRunLoopControl::KXRUNMODE_FLY_REGULAR);
    }
}

void WzGuiMainCanvas::Learning_SetUpExperiment(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Learning_SetUpExperiment_DeleteConfirmed);
}

void WzGuiMainCanvas::Learning_SetUpExperiment_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    StartNewFlightChoice(dialog, result, TrainingNewFlightOption(), &WzGuiMainCanvas::Learning_SetUpExperiment_AircraftSelected);
}

// The flight stays prepared; the user starts it like any loaded flight.
void WzGuiMainCanvas::Learning_SetUpExperiment_AircraftSelected(WzGuiDialog *dialog, int result)
{
    auto *const newFlight = dynamic_cast<WzGuiNewFlightDialogClass *>(dialog);
    if (newFlight != nullptr && result == KXOK) {
        (void)SetUpTrainingFlight(newFlight->info, KXTRUE);
    }
}

// The old flight goes; the field without its ground objects and airplanes, the player's
// airplane under a new training pilot at its start. A field or type that cannot be added
// ends it there (KXERR): the world then holds the flight as far as it got.
KXRESULT WzGuiMainCanvas::SetUpTrainingFlight(const WzNewFlightDialogInfo &info, KXBOOL experiment)
{
    WzWorld *const world = World();
    if (world == nullptr) {
        return KXERR;
    }
    world->TerminateSimulation();
    world->PrepareSimulation();
    if (world->AddField(nullptr, info.fieldName.Txt(), KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXFALSE, KXFALSE, 0xffffffff) == nullptr) {
        return KXERR;
    }
    world->GetSimulation()->GetFlightEnvironment().SetEnvironment(info.envInfo.dayOrNight);  // the placed field's flight
    const WzNewFlightAirplaneData &data = info.playerAirplane;
    auto *const air = dynamic_cast<WzAirplane *>(world->AddAirplane(data.GetTypeName().Txt(), KXTRUE, 0));
    if (air == nullptr) {
        return KXERR;
    }
    air->SetIff(0);
    air->AutoSendCommand(data.weaponCfg.GetN(), data.weaponCfg.GetArray(), data.fuel);
    air->SetAutopilot(WzAutoTestPilot::Create());
    if (experiment == KXTRUE) {
        world->RegisterExtension(WzSimExtension_AutoPilotTraining::Generate());
    }
    world->SettleAirplane(air, data.GetStartPos().Txt());
    return KXOK;
}

// The pilot's samples move into the canvas's set, which then goes to the type's sample file.
// A file that cannot be written keeps its old content and the samples stay in the set; nothing
// is printed then.
void WzGuiMainCanvas::OnTerminateAutoPilotTraining(void)
{
    WzWorld *const world = World();
    WzSimulation *const sim = (world != nullptr ? world->GetSimulation() : nullptr);
    WzAirplane *const air = (sim != nullptr ? sim->GetPlayerAirplane() : nullptr);
    auto *const pilot = (air != nullptr ? dynamic_cast<WzAutoTestPilot *>(air->GetAutopilot()) : nullptr);
    if (pilot == nullptr) {
        return;
    }
    const KxWString path = AutoPilotTrainingSampleFile(air->Prop().GetIdentifier());
    pilot->MoveTo(*autoPilotTrainingSample);
    if (autoPilotTrainingSample->SaveFile(path.Txt()) == KXOK) {
        KxPrintf("Saved: %s\n", path.GetUTF8String().Txt());
    }
}
