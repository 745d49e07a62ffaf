#ifndef WZ_SIM_WZFLIGHTEXTENSIONS_H
#define WZ_SIM_WZFLIGHTEXTENSIONS_H

#include <memory>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "sim/wzsimextensionbase.h"
#include "world/wzusercontrol.h"

class WzExistence;
class WzSimulation;
class WzWeaponRecord;

// The mission-mode extensions of one flight: the extensions registered with it, held in
// order of registration for the flight's life, and the hooks the flight and its replay call
// at their moments (who is asked when, and in which order: sim/wzsimextensionbase.h). With
// them go two questions of the modes and the network peers: a weapon launch a peer reported,
// and the stretches of the player's vehicles.
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life
// (WzSimulation::GetExtensions); the extensions are released after the flight's objects.
// Every walk over the list holds its own reference to the extension it calls, so that a hook
// may register another extension without the called one going away. Main thread only.
//
// Files: wzflightextensions.cpp (also the defaults of WzSimExtensionBase).
class WzFlightExtensions {
public:
    // A stretch of the flight during which the player was in one vehicle.
    struct PlayerVehicleHistoryInfo {
        const WzExistence *vehicle = nullptr;  // an airplane or ground object of this flight
        double fromTime = 0.0, toTime = 0.0;   // s of the clock
    };

    explicit WzFlightExtensions(WzSimulation &sim);  // the extensions of sim, none yet
    WzFlightExtensions(const WzFlightExtensions &) = delete;
    WzFlightExtensions &operator=(const WzFlightExtensions &) = delete;

    // The registered extensions
    void RegisterExtension(std::shared_ptr<WzSimExtensionBase> ext);                 // appended, also a second time; null is dropped
    std::shared_ptr<WzSimExtensionBase> FindExtension(const KxString &ident) const;  // the first of exactly that ident; empty when none
    int GetNumExtension(void) const { return (int)extensionList.GetN(); }
    const KxArray<std::shared_ptr<WzSimExtensionBase>> &GetExtensionList(void) const { return extensionList; }  // in order of registration
    WzSimExtensionKeyTaker *GetKeyTakingExtension(void) const;  // the first registered one that takes keys; null when none

    // What a running frame takes from the extensions: the first real answer, last registered first
    double ExtensionTimeStep(double dt) const;       // the first step above KxTolerance; else dt
    WZUSERCONTROL ExtensionUserControl(void) const;  // the first opinion; else WZUSERCONTROL_FULL
    KXBOOL ExtensionRecording(void) const;           // the first opinion; else KXTRUE
    KXBOOL ExtensionTakesOverDrawing(void) const;    // an extension's OnDraw answered KXTRUE: the frame is not drawn
    // Every extension's pictures over window windowId (0 main, 1 and 2 the sub windows) of
    // that size, in registration and array order, in place of what pictures held; none
    // during a replay. The caller keeps pictures between frames for its storage.
    void GetExtensionPictures(int windowId, int windowWidth, int windowHeight, KxArray<WzSimExtensionBase::LowerLeftAndBitmap> &pictures) const;

    // The extensions' hooks at their moments, in registration order
    void ExtensionsStartSimulation(void);
    void ExtensionsEndSimulation(void);
    void ExtensionsStartReplay(void);
    void ExtensionsEndReplay(void);
    void ExtensionsBeforeSimulateOneStep(void);
    void ExtensionsAfterSimulateOneStep(void);
    void ExtensionsOnInterval(double dt);
    void ExtensionsCheckTermination(void);  // MustKeepRunning clears the end time, MustTerminate asks for the end
    KXBOOL ExtensionsAllowContinue(void);   // every one asked; KXFALSE when one did not answer KXTRUE
    KXBOOL ExtensionsAllowResume(void);     // the same with CanResume

    // A weapon launch a network peer reported: launched at the clock into the pool and its
    // record, so that a replay shows it; not sent back.
    void NetWeaponLaunch(const WzWeaponRecord &record);

    // The player's vehicles: one stretch per vehicle change recorded in the event list, else
    // the player object's whole record.
    KXRESULT GetPlayerVehicleHistory(KxArray<PlayerVehicleHistoryInfo> &history) const;  // KXOK

private:
    WzSimulation &sim;                                           // the flight the extensions belong to; the owner
    KxArray<std::shared_ptr<WzSimExtensionBase>> extensionList;  // in order of registration
};

#endif
