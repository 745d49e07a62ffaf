#ifndef WZ_AIRSHOW_WZSIMEXTENSION_GROUNDTOAIR_H
#define WZ_AIRSHOW_WZSIMEXTENSION_GROUNDTOAIR_H

#include <memory>

#include "app/wzmissionsetup.h"
#include "sim/wzsimextensionbase.h"
#include "sim/wzsimextensionregistry.h"

// The ground-to-air defence mission: the user mans a ground object of the field, and for
// 900 s of mission time enemy ground attackers come for it, one more every 120 s up to the
// set-up's number, from 5500 m at 90 m/s. At the start the stick's elevator and aileron
// dead zones widen to 0.03, every other ground object loses its guns and missiles, the
// user's object gets a weapon selected, and the second sub window shows the locked target.
// With the set-up's infinite gun the user's gun is refilled at every step. The banner shows
// the time left; the flight ends as any flight does and its mission goal judges it. The
// flight file carries the set-up record; a line of a keyword the record does not know fails
// the load. Main thread only.
class WzSimExtension_GroundToAir : public WzSimExtensionBase {
public:
    static constexpr double timeLimit = 900.0;       // s of mission
    static constexpr double wavePeriod = 120.0;      // s between two growths of the wave
    static constexpr double spawnDistance = 5500.0;  // m from the target
    static constexpr double attackerSpeed = 90.0;    // m/s
    static constexpr double minimumDeadZone = 0.03;  // elevator and aileron, fraction of the half range
    static constexpr int lockedTargetSubWindow = 1;  // the sub window (0 or 1) of the locked target's view
    static constexpr int infiniteGunBullets = 9999;

    static const char *Ident(void);                             // "GROUNDTOAIR"
    static std::shared_ptr<WzSimExtensionBase> Generate(void);  // a new one with the default set-up
    static WzSimExtensionRegistry::Generator Generator(void);   // calls Generate

    WzSimExtension_GroundToAir() = default;                                            // the default set-up, 900 s left
    explicit WzSimExtension_GroundToAir(const WzGroundToAirDefenseMissionInfo &info);  // a copy of the set-up's record

    const char *GetIdent(void) const override;  // "GROUNDTOAIR"

    void StartSimulation(WzSimulation &sim) override;        // dead zones, disarming, weapon, reseeding, sub window, the clock back
    void OnInterval(WzSimulation &sim, double dt) override;  // nothing while paused; the clock, the gun, the attackers
    void Draw2D(const WzSimulation &sim, int windowId, int windowWidth, int windowHeight, KxArray<LowerLeftAndBitmap> &pictures) const override;  // the banner

    KxArray<KxString> Serialize(const WzSimulation &sim) const override;                          // the prefix, then the record's lines
    KXRESULT ProcessCommand(WzSimulation &sim, const KxConstArrayMask<KxString> &argv) override;  // the record's decoder: KXERR for a keyword it does not know

    const WzGroundToAirDefenseMissionInfo &GetMissionInfo(void) const { return missionInfo; }
    double GetTimeRemain(void) const { return timeRemain; }  // s; 0 or less once the time is up

private:
    double timeRemain = timeLimit;  // s of mission left
    WzGroundToAirDefenseMissionInfo missionInfo;
};

#endif
