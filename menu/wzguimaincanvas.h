#ifndef WZ_MENU_WZGUIMAINCANVAS_H
#define WZ_MENU_WZGUIMAINCANVAS_H

#include <memory>

#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "menu/wzrunloopcanvas.h"

class WzAirplane;
class WzGuiAirCombatDialog;
class WzGuiChooseAircraft;
class WzGuiCloseAirSupportMissionDialog;
class WzGuiConfirmDeleteFlightDialog;
class WzGuiDialog;
class WzGuiEnduranceModeDialog;
class WzGuiFileDialog;
class WzGuiInputNumberDialog;
class WzGuiInterceptMissionDialog;
class WzGuiMainDialog;
class WzGuiMainMenu;
class WzGuiMessageBoxDialog;
class WzGuiMissionGoalDialogClass;
class WzGuiNewFlightDialogClass;
class WzGuiNoJoystickWarningDialogClass;
class WzGuiPopUpMenuItem;
class WzGuiResultDialogClass;
class WzGuiSelectMissionDialog;
class WzNewFlightAirplaneData;
class WzNewFlightDialogInfo;
class WzNewFlightDialogOption;
class WzSimExtensionBase;
class WzSimulation;
class WzWorld;
namespace WzMachineLearning {
class SampleDataSet;
}

// The canvas of the menu screen, stepped and drawn by the run loop in menu mode. It holds
// the pull-down main menu and shows the commands' modal dialogs, one at a time. Every
// command is a member; a command that asks something binds its next step to the dialog
// (BindCloseModalCallBack), and the toolkit runs that step when the dialog closes, with
// the dialog and its result (1 for the affirmative button, 0 for Cancel, No and Esc).
// Start-up makes it, calls MakeMainMenu and MakeMainDialog, then hands it to the run loop,
// which sets GetRunLoop. Main thread only.
class WzGuiMainCanvas : public WzRunLoopGuiCanvasBase {
public:
    WzGuiMainCanvas();
    ~WzGuiMainCanvas() override;  // deletes the main menu and the self-destructive dialogs still open
    WzGuiMainCanvas(const WzGuiMainCanvas &) = delete;
    WzGuiMainCanvas &operator=(const WzGuiMainCanvas &) = delete;

    // Set-up by the start-up sequence.
    void MakeMainMenu(WzRunLoopControl *runLoop);    // replaces the main menu with a fresh one and installs it
    void MakeMainDialog(WzRunLoopControl *runLoop);  // replaces the permanent main dialog with a fresh one among the dialogs

    // What the run loop tells the canvas.
    void OnTerminateSimulation(int runMode) override;         // a flight ended: its result, closing with 0 (wzguimaincanvas_result.cpp)
    void OnTerminateAutoPilotTraining(void) override;         // the training pilot's samples to the type's file (wzguimaincanvas_learning.cpp)
    void OnTerminateReplay(void) override;                    // a replay ended: the same result
    KXBOOL ShowConsole(void) override;                        // the main dialog's Show Console check box; KXFALSE without the dialog
    void AfterReloadOption(const WzOption &option) override;  // rebuilds the main menu and the main dialog in place with the current texts

    // Close step of the start-up dialogs: pops the run mode once no modal dialog is left.
    void PopRunModeWhenLastModalDialogIsClosed(WzGuiDialog *dialog, int result);

    // The flight as the previous-flight file that retry flies again; a failed write is
    // reported on the standard error and nothing else happens (the take-off goes on).
    static void WritePreviousFlightFile(WzWorld &world);

    // Dialog starters: each makes the dialog, attaches it as the canvas's modal dialog and returns it.
    // A message box without a Cancel label has one button; the buttons come above the message.
    WzGuiMessageBoxDialog *StartMessageBox(const wchar_t *title, const wchar_t *message, const wchar_t *okLabel, const wchar_t *cancelLabel, int okResult,
                                           int cancelResult);

    // The mission before take-off and the end of a flight (wzguimaincanvas_result.cpp): the
    // kept mission-goal and result dialogs, each made at its first use and rebuilt for the
    // flight at every use.
    WzGuiMissionGoalDialogClass *StartMissionGoalDialog(const WzSimulation *sim);             // hung below the dialogs shown; closes with 0
    void StartSimulationResultDialog(const WzSimulation *sim, int closeResult);               // attached as the modal dialog
    WzGuiMissionGoalDialogClass *GetMissionGoalDialog(void) const { return missionGoalDlg; }  // null before the first use
    WzGuiResultDialogClass *GetResultDialog(void) const { return resultDlg; }                 // null before the first use

    // File menu (wzguimaincanvas_file.cpp). A command that replaces the flight asks the
    // discard question first when a flight is loaded; the flight goes only once the new one
    // has loaded (WzWorld::Load keeps it on failure), so a cancelled or failed command keeps it.
    void File_Open(WzGuiPopUpMenuItem *item);                                   // a flight file chosen in the file dialog
    void File_Open_DeletedConfirmed(WzGuiDialog *dialog, int result);           // result 1: the file dialog
    void File_Open_FileSelected(WzGuiDialog *dialog, int result);               // loads the chosen file; listed as the most recent
    void File_Save(WzGuiPopUpMenuItem *item);                                   // the flight under a name chosen in the file dialog
    void File_SaveStep2(WzGuiDialog *dialog, int result);                       // asks before overwriting a file
    void File_SaveStep3(WzGuiDialog *dialog, int result);                       // Yes to the overwrite question
    void File_Save_Save(const wchar_t *fn);                                     // writes the flight; "Saved." or the error box
    void File_OpenMission(WzGuiPopUpMenuItem *item);                            // a flight of the "mission" folder chosen by title
    void File_OpenMission_DeleteConfirmed(WzGuiDialog *dialog, int result);     // result 1: the mission selection
    void File_OpenMission_MissionSelected(WzGuiDialog *dialog, int result);     // OK and Fly Now load the mission; Fly Now then flies it (Sim_Fly)
    void File_OpenPrevFlight(WzGuiPopUpMenuItem *item);                         // the previous-flight file
    void File_OpenPrevFlight_DeleteConfirmed(WzGuiDialog *dialog, int result);  // result 1: loads it when it is a flight file
    void File_CloseFlight(WzGuiPopUpMenuItem *item);                            // the flight dropped, the catalogue's caches freed
    void File_CloseFlight_DeleteConfirmed(WzGuiDialog *dialog, int result);
    void File_Recent(WzGuiPopUpMenuItem *item);                         // the recent file named by the item's label
    void File_Recent_DeleteConfirmed(WzGuiDialog *dialog, int result);  // result 1: the file the question carries
    void File_Recent_Load(const wchar_t *fn);                           // loads it; listed as the most recent again
    void File_Exit(WzGuiPopUpMenuItem *item);                           // asks "Exit Program?" (after the discard question)
    void File_Exit_DeleteConfirmed(WzGuiDialog *dialog, int result);    // result 1: the exit question; the flight stays
    void File_Exit_ReallyExit(WzGuiDialog *dialog, int result);         // result 1: the run loop ends the program
    WzGuiSelectMissionDialog *StartSelectMissionDialog(void);           // the flight files of "mission" by title; null (no dialog) when there are none
    // A self-destructive file dialog (WzGuiFileDialog::MODE_OPEN or MODE_SAVE) for one file of
    // that extension, the default name (from "/") in the user directory; attached as the modal dialog.
    WzGuiFileDialog *StartUserFileDialog(int mode, const wchar_t *title, const wchar_t *extension, const wchar_t *defaultName);
    static const KxWString *ChosenFile(WzGuiDialog *dialog, int result);  // the one file of a file dialog closed with 1; null otherwise

    // Simulation menu: flying, retrying and creating a flight, with the discard question and the
    // joystick warning that their chains ask (wzguimaincanvas_sim.cpp). Refusals are "ERROR"
    // message boxes; the take-off is the run loop's TakeOff in takeOffRunMode.
    WzGuiConfirmDeleteFlightDialog *StartConfirmDeleteFlightDialog(int okResult);  // "confirmDeleteDlg": Yes closes with okResult
    WzGuiNoJoystickWarningDialogClass *StartNoJoystickWarningDialog(void);         // "noJoystickDialog", closing with 0
    // Takes off in the loaded flight once its player has not flown yet, after writing it to
    // the previous-flight file (a failed write is reported and the take-off goes on).
    void Sim_Fly(WzGuiPopUpMenuItem *item);
    void Sim_Fly_StartTakeOffSequence(int runMode);                     // the take-off in that run mode, after the mission goal and the joystick step
    void Sim_Fly_MissionGoalDone(WzGuiDialog *dialog, int result);      // the joystick step, whatever the result
    void Sim_Fly_CheckJoystick(void);                                   // takes off, or warns first when no joystick is assigned and warnings are on
    void Sim_Fly_JoystickWarningDone(WzGuiDialog *dialog, int result);  // takes off whatever the result
    // Replays the loaded flight's record from its first time, after the joystick step (its
    // warning, closed in any way, starts the replay); "There is no flight record." without a
    // flight or while its player's airplane has not flown.
    void Sim_ReplayRecord(WzGuiPopUpMenuItem *item);
    void Sim_ReplayRecord_RecordExist(void);                                 // the joystick step and the replay, without the record check
    void Sim_ReplayRecord_JoystickChecked(WzGuiDialog *dialog, int result);  // replays whatever the result
    // Flies the previous-flight file again; the loaded flight is asked about first and stays
    // when the file is missing, damaged or does not load.
    void Sim_Retry(WzGuiPopUpMenuItem *item);
    void Sim_Retry_DeleteConfirmed(WzGuiDialog *dialog, int result);  // result 1: Sim_RetryStart, a message box when it fails
    KXRESULT Sim_RetryStart(void);                                    // KXOK: the file loaded and the take-off sequence began
    // Assembles a new flight from the new-flight dialog: the field, the player's airplane and
    // the environment; the loaded flight is asked about first and stays until the dialog is
    // confirmed. Fly Now flies it at once (Sim_Fly).
    void Sim_CreateFlight(WzGuiPopUpMenuItem *item);
    void Sim_CreateFlight_DeleteConfirmed(WzGuiDialog *dialog, int result);  // result 1: the new-flight dialog
    void Sim_CreateFlight_OptionSelected(WzGuiDialog *dialog, int result);   // result 1 from the new-flight dialog: Sim_CreateFlight_Create
    void Sim_CreateFlight_Create(WzNewFlightDialogInfo &info);               // the old flight replaced; an "Error!" box when the field fails
    // The air race: the same chain on the fields with a race course, the new flight carrying
    // the racing mode from before its field is added.
    void Sim_RacingMode(WzGuiPopUpMenuItem *item);
    void Sim_RacingMode_DeleteConfirmed(WzGuiDialog *dialog, int result);  // result 1: the new-flight dialog of the race courses
    void Sim_RacingMode_OptionSelected(WzGuiDialog *dialog, int result);   // result 1 from the new-flight dialog: Sim_RacingMode_Create
    void Sim_RacingMode_Create(WzNewFlightDialogInfo &info);               // as Sim_CreateFlight_Create, with a new racing mode registered
    // The new-flight dialog on the world, prepared from the flight settings and the option,
    // attached as the modal dialog (self-destructive); null without a world.
    WzGuiNewFlightDialogClass *StartNewFlightDialog(WzWorld *world, const WzNewFlightDialogOption &option);
    // An airplane of a flight's set-up: of the data's type, on that side, with its loading and
    // fuel, at its start position; null when the type cannot be added.
    static WzAirplane *AddFlightAirplane(WzWorld &world, const WzNewFlightAirplaneData &data, KXBOOL isPlayer, int iff);

    // Special flights and missions (wzguimaincanvas_mission.cpp). Each dialog command asks the
    // discard question first when a flight is loaded (No keeps it), then opens its dialog;
    // the dialog's OK hands its choice to the run loop's set-up, and a set-up that succeeds
    // writes the previous-flight file and takes off in the regular-flight mode. A failing
    // set-up has shown its own message; Cancel anywhere leaves the loaded flight.
    void Sim_EnduranceMode(WzGuiPopUpMenuItem *item);
    void Sim_EnduranceMode_DeleteConfirmed(WzGuiDialog *dialog, int result);
    void Sim_EnduranceMode_OptionSelected(WzGuiDialog *dialog, int result);
    void Sim_InterceptMission(WzGuiPopUpMenuItem *item);
    void Sim_InterceptMission_DeleteConfirmed(WzGuiDialog *dialog, int result);
    void Sim_InterceptMission_OptionSelected(WzGuiDialog *dialog, int result);
    void Sim_CloseAirSupportMission(WzGuiPopUpMenuItem *item);
    void Sim_CloseAirSupportMission_DeleteConfirmed(WzGuiDialog *dialog, int result);
    void Sim_CloseAirSupportMission_OptionSelected(WzGuiDialog *dialog, int result);
    void Sim_GroundToAirMission(WzGuiPopUpMenuItem *item);
    void Sim_GroundToAirMission_DeleteConfirmed(WzGuiDialog *dialog, int result);
    void Sim_GroundToAirMission_OptionSelected(WzGuiDialog *dialog, int result);
    // The flight in a ground object of a field: prepared with that object as player, flown at
    // once with Fly Now; an index that names no placed object leaves it without a player.
    void Sim_CreateInGroundObject(WzGuiPopUpMenuItem *item);
    void Sim_CreateInGroundObject_DeleteConfirmed(WzGuiDialog *dialog, int result);
    void Sim_CreateInGroundObject_OptionSelected(WzGuiDialog *dialog, int result);
    // Landing practice at the level of the chosen Landing Practice item: field and aircraft
    // from the new-flight dialog, then the run loop's practice and its briefing.
    void Sim_LandingPractice(WzGuiPopUpMenuItem *item);
    void Sim_LandingPractice_DeleteConfirmed(WzGuiDialog *dialog, int result);
    void Sim_LandingPractice_OptionSelected(WzGuiDialog *dialog, int result);
    struct LandingPracticeLevel {
        int leg;           // WZTRAFFICPATTERNLEG: 4 base, 5 dog-leg, 6 final
        double crossWind;  // m/s
        KXBOOL lowCloud, lowVisibility;
    };
    static LandingPracticeLevel LandingPracticeLevelOf(int level);  // level 0 to 14; any other is taken as 0
    int GetLandingPracticeLevel(void) const { return landingPracticeLevel; }
    // Day or night of the loaded flight (an "ERROR" box without one).
    class SelectDayOrNightDialog;
    void Sim_SelectDayOrNight(WzGuiPopUpMenuItem *item);
    void Sim_SelectDayOrNight_Selected(WzGuiDialog *dialog, int result);
    void Sim_DisableGroundFire(WzGuiPopUpMenuItem *item);  // every armed ground object of the flight stops firing
    // Air combat: the kept air-combat dialog (made at the first use, rebuilt at every opening)
    // builds the flight itself on OK or Fly Now!; a failed build shows the reason in an
    // "Error" box (and prints it), Fly Now! flies a built one at once (Sim_Fly), OK leaves it
    // prepared.
    void Sim_CreateAirCombat(WzGuiPopUpMenuItem *item);
    void Sim_CreateAirCombat_ConfirmDeleteCurrentFlight(WzGuiDialog *dialog, int result);  // result 1: the dialog, preset from the flight settings
    void Sim_CreateAirCombat_DialogClosed(WzGuiDialog *dialog, int result);
    static KxWString AirCombatErrorText(int errorCode);  // the box's text for the dialog's error code; "" for none (0, after Cancel)
    WzGuiAirCombatDialog *GetAirCombatDialog(void) const { return airCombatDlg.get(); }  // null before the first use
    // The mission dialogs, preset from the flight settings, attached as the modal dialog
    // (self-destructive); OK closes them with okReturnCode. Null without a world.
    WzGuiEnduranceModeDialog *StartEnduranceModeDialog(int okReturnCode);
    WzGuiInterceptMissionDialog *StartInterceptMissionDialog(int okReturnCode);
    WzGuiCloseAirSupportMissionDialog *StartCloseAirSupportMissionDialog(int okReturnCode);

    // The player of the loaded flight (wzguimaincanvas_player.cpp): another aircraft type or
    // start position without assembling the flight again. A refusal is a message box and
    // changes nothing. Before the player has flown, Select Airplane opens the aircraft
    // chooser; after, the new-flight dialog on the loaded field for a new player airplane.
    void Sim_ChooseAircraft(WzGuiPopUpMenuItem *item);
    void Sim_ChooseAircraft_Select(WzGuiDialog *dialog, int result);                 // result 1: the overload below
    void Sim_ChooseAircraft_Select(const WzGuiChooseAircraft &chooser);              // the player airplane takes its type, loading and fuel
    void Sim_ChooseAircraft_And_Startpos_Select(WzGuiDialog *dialog, int result);    // result 1: the overload below
    void Sim_ChooseAircraft_And_Startpos_Select(const WzNewFlightDialogInfo &info);  // a new player at a free start position; Fly Now flies
    void Sim_ChooseStartPosition(WzGuiPopUpMenuItem *item);                          // the loaded field's start positions, the player's highlighted
    void Sim_ChooseStartPosition_Selected(WzGuiDialog *dialog, int result);          // result 1: the player settled there unless another uses it
    // The aircraft chooser with that type highlighted, attached as the modal dialog
    // (self-destructive, so every use starts fresh); OK closes it with okReturnCode. Null without a world.
    WzGuiChooseAircraft *StartSelectAircraftDialog(const char *typeName, int okReturnCode);

    // Option menu.
    void Option_CalibrateJoystick(WzGuiPopUpMenuItem *item);  // the joystick calibration dialog on the process-wide readers

    // The Option menu's settings commands; their dialogs write their files themselves (wzguimaincanvas_settings.cpp).
    void Option_Config(WzGuiPopUpMenuItem *item);                        // the flight configuration dialog on the settings file
    void Option_Option(WzGuiPopUpMenuItem *item);                        // the option dialog on the option file
    void Option_Option_OptionSelected(WzGuiDialog *dialog, int result);  // result 1 (saved and applied): the run loop reloads the options
    void Option_KeyAssign(WzGuiPopUpMenuItem *item);                     // the control-assignment dialog on the assignment file

    // Network menu (wzguimaincanvas_net.cpp). Server and Client ask the discard question when
    // a flight is loaded (No keeps it), warn when the assignment file needs a joystick that is
    // missing and the warning is on (closing it in any way goes on), then open their start
    // dialog on the network settings; its OK hands the choice to the run loop: the server's
    // user name, field and port (no field selected: nothing starts), the client's user name,
    // host (an empty one too) and port. Network Option opens the settings dialog, which
    // writes network.cfg and ipblock.txt itself.
    void Net_StartServerMode(WzGuiPopUpMenuItem *item);
    void Net_StartServerMode_DeleteConfirmed(WzGuiDialog *dialog, int result);
    void Net_StartServerMode_JoystickWarned(WzGuiDialog *dialog, int result);  // the start-server dialog
    void Net_StartServerMode_OptionSelected(WzGuiDialog *dialog, int result);  // reads the dialog's OK, not the result
    void Net_StartClientMode(WzGuiPopUpMenuItem *item);
    void Net_StartClientMode_DeleteConfirmed(WzGuiDialog *dialog, int result);
    void Net_StartClientMode_JoystickWarned(WzGuiDialog *dialog, int result);  // the start-client dialog
    void Net_StartClientMode_OptionSelected(WzGuiDialog *dialog, int result);  // reads the dialog's OK, not the result
    void Net_Config(WzGuiPopUpMenuItem *item);

    // The Auto Demo sub-menu's demonstrations (wzguimaincanvas_demo.cpp): each asks the discard
    // question when a flight is loaded (No keeps it); the landing, carrier-landing and air-show
    // ones then choose a field and an airplane in a reduced new-flight dialog, whose OK asks the
    // run loop for the demonstration. A scene that cannot be built leaves the menu, silently.
    void Option_DogFightDemo(WzGuiPopUpMenuItem *item);
    void Option_DogFightDemo_DeleteConfirmed(WzGuiDialog *dialog, int result);  // result 1: the dogfight starts
    void Option_LandingDemo(WzGuiPopUpMenuItem *item);
    void Option_LandingDemo_DeleteConfirmed(WzGuiDialog *dialog, int result);  // result 1: the new-flight dialog with wingmen and day or night
    void Option_LandingDemo_OptionSelected(WzGuiDialog *dialog, int result);   // result 1: the landing on the chosen field and airplane
    void Option_CarrierLandingDemo(WzGuiPopUpMenuItem *item);
    void Option_CarrierLandingDemo_DeleteConfirmed(WzGuiDialog *dialog, int result);
    void Option_CarrierLandingDemo_OptionSelected(WzGuiDialog *dialog, int result);
    void Option_AirShowDemo(WzGuiPopUpMenuItem *item);                         // an Aerobatics item: its manoeuvre; another item does nothing
    void Option_AirShowDemo(int acroType);                                     // the air-show chain for that manoeuvre (1 to 41)
    void Option_AirShowDemo_DeleteConfirmed(WzGuiDialog *dialog, int result);  // result 1: the new-flight dialog without wingmen or day or night
    void Option_AirShowDemo_OptionSelected(WzGuiDialog *dialog, int result);   // result 1: the air show of airShowType
    int GetAirShowType(void) const { return airShowType; }                     // the manoeuvre last chosen; 0 before

    // Autopilot training (wzguimaincanvas_learning.cpp); no menu item starts these. Both
    // commands ask the discard question when a flight is loaded, then the new-flight dialog
    // without wingmen, day or night, formation or Fly Now; its OK replaces the flight with the
    // player's airplane under the speed controller's training pilot. The training flight takes
    // off (regular run mode); the experiment also carries the autopilot-training mode and
    // stays prepared.
    void Learning_TrainAutoPilot(WzGuiPopUpMenuItem *item);
    void Learning_TrainAutoPilot_DeleteConfirmed(WzGuiDialog *dialog, int result);
    void Learning_TrainAutoPilot_AircraftSelected(WzGuiDialog *dialog, int result);
    void Learning_SetUpExperiment(WzGuiPopUpMenuItem *item);
    void Learning_SetUpExperiment_DeleteConfirmed(WzGuiDialog *dialog, int result);
    void Learning_SetUpExperiment_AircraftSelected(WzGuiDialog *dialog, int result);
    // The sample file of an aircraft type in the user directory: the identifier without its
    // extension, every character but letters, digits, "-" and "_" made "_", so that the name
    // stays in that directory, with the extension ".krv_autolearning_sample".
    static KxWString AutoPilotTrainingSampleFile(const char *identifier);
    void Learning_OpenTrainingData(WzGuiPopUpMenuItem *item);                      // a sample file of the user directory chosen in the file dialog
    void Learning_OpenTrainingData_FileSelected(WzGuiDialog *dialog, int result);  // its samples replace the set's; a file that does not read keeps them
    const WzMachineLearning::SampleDataSet &GetAutoPilotTrainingSample(void) const { return *autoPilotTrainingSample; }

    // Flight Record Utility menu (wzguimaincanvas_util.cpp): the loaded flight's record
    // thinned, coarsened or edited in memory; nothing is saved. Each refuses with "There is
    // no flight record." as the replay does; a value out of range is refused with a box and
    // leaves the record as it was. Their number dialog is self-destructive, OK closes it
    // with 1 and Cancel with 0.
    WzGuiInputNumberDialog *StartInputNumberDialog(double value, int decimals, const wchar_t *title, const wchar_t *label);
    void UtilSetTimeInterval(WzGuiPopUpMenuItem *item);                          // asks for the interval, 0 to 2 s
    void UtilSetTimeInterval_OptionSelected(WzGuiDialog *dialog, int result);    // result 1: the records re-sampled
    void UtilSetSpacePrecision(WzGuiPopUpMenuItem *item);                        // asks for the precision, 0.001 to 1 m
    void UtilSetSpacePrecision_OptionSelected(WzGuiDialog *dialog, int result);  // result 1: positions and angles coarsened
    static double AnglePrecisionFor(double spacePrecision);                      // a tenth of it, at most 0.01 rad
    void Util_EditFlightRecord(WzGuiPopUpMenuItem *item);                        // the replay in its editing form, after the joystick step
    void Util_EditFlightRecord_JoystickWarned(WzGuiDialog *dialog, int result);  // the editing replay whatever the result

    // Main dialog and the front-end information dialogs (wzguimaincanvas_maindialog.cpp).
    enum MAINDIALOGSTATE {
        MAINDIALOG_NOSTATE = 0,      // nothing shown yet
        MAINDIALOG_NOFLIGHT = 1,     // no flight: Save, Fly Now and Play Record disabled
        MAINDIALOG_READYTOFLY = 2,   // the player's airplane or ground object has no record yet: Save and Fly Now
        MAINDIALOG_FLIGHTRECORD = 3  // a flown or loaded flight record: Save and Play Record
    };
    void OnInterval(void) override;                                  // the main dialog shows the state of the run loop's world
    static MAINDIALOGSTATE MainDialogStateOf(const WzWorld *world);  // the class of the world's flight; null: no flight
    void ShowMainDialogState(MAINDIALOGSTATE state);                 // status line and buttons of that class, only when it changed
    MAINDIALOGSTATE GetMainDialogState(void) const { return mainDlgState; }
    WzGuiMainDialog *GetMainDialog(void) const { return mainDlg; }
    void StartAboutDialog(void);                                          // Help > About, self-destructive
    void StartSupportKarvelonDialog(KXBOOL firstStart, int closeResult);  // the support page, self-destructive

private:
    WzWorld *World(void) const;         // the run loop's world; null without a run loop or world
    KXBOOL CheckFlightRecord(void);     // KXTRUE: a flight whose player has flown, or has none; else the refusal shown
    KXBOOL JoystickWarningIsDue(void);  // KXTRUE: the assignment needs a missing joystick and the warning is on
    // The create-flight and air-race chains (wzguimaincanvas_sim.cpp): the discard question
    // when a flight is loaded, then the new-flight dialog, then the flight assembled.
    void AskToDiscardFlightThen(void (WzGuiMainCanvas::*deleteConfirmed)(WzGuiDialog *, int));
    static bool DiscardConfirmed(WzGuiDialog *dialog, int result);  // the discard question's Yes, or no question asked (dialog null)
    void StartNewFlightChoice(WzGuiDialog *dialog, int result, int raceCourseOnly, void (WzGuiMainCanvas::*optionSelected)(WzGuiDialog *, int));
    void StartNewFlightChoice(WzGuiDialog *dialog, int result, const WzNewFlightDialogOption &option,
                              void (WzGuiMainCanvas::*optionSelected)(WzGuiDialog *, int));  // after the discard question's Yes, or with no dialog
    void AssembleChosenFlight(WzGuiDialog *dialog, int result,
                              void (WzGuiMainCanvas::*create)(WzNewFlightDialogInfo &));            // create the dialog's choice after its OK
    void AssembleNewFlight(WzNewFlightDialogInfo &info, std::shared_ptr<WzSimExtensionBase> mode);  // mode (may be null) registered before the field
    KXRESULT SetUpTrainingFlight(const WzNewFlightDialogInfo &info, KXBOOL experiment);             // the autopilot-training flight of the choice

    void TakeOffAfterMissionSetUp(KXRESULT setUp);  // KXOK: the previous-flight file, then the take-off; else nothing
    void StartGroundObjectDialog(WzGuiDialog *dialog, int result, KXBOOL groundToAir, void (WzGuiMainCanvas::*optionSelected)(WzGuiDialog *, int));
    int landingPracticeLevel = 0;  // 0 to 14, of the landing-practice command in progress

    std::unique_ptr<WzGuiAirCombatDialog> airCombatDlg;  // made at the first air-combat command, then reused

    WzGuiMainMenu *mainMenu = nullptr;                                          // owned; null until MakeMainMenu
    int takeOffRunMode = WzRunLoopControl::KXRUNMODE_FLY_REGULAR;               // the run mode of the take-off sequence in progress
    int airShowType = 0;                                                        // the manoeuvre of the air-show chain; only its last step reads it
    std::unique_ptr<WzMachineLearning::SampleDataSet> autoPilotTrainingSample;  // the training samples, last filled by a training flight's end

    // The mission before take-off and the end of a flight (wzguimaincanvas_result.cpp)
    void DeleteResultDialogs(void);                         // the kept dialogs of this group freed, members null
    void StartResultOfWorldFlight(void);                    // the result of the run loop's world's flight; nothing without one
    WzGuiResultDialogClass *resultDlg = nullptr;            // owned; made at first use, then reused
    WzGuiMissionGoalDialogClass *missionGoalDlg = nullptr;  // owned; made at first use, then reused

    // Main dialog.
    void DeleteMainDialog(void);                        // out of the dialog list and deleted
    WzGuiMainDialog *mainDlg = nullptr;                 // owned; listed among the dialogs, permanent; null until MakeMainDialog
    MAINDIALOGSTATE mainDlgState = MAINDIALOG_NOSTATE;  // what the main dialog shows
};

#endif
