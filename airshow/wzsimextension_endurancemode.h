#ifndef WZ_AIRSHOW_WZSIMEXTENSION_ENDURANCEMODE_H
#define WZ_AIRSHOW_WZSIMEXTENSION_ENDURANCEMODE_H

#include <memory>

#include "sim/wzsimextensionbase.h"
#include "sim/wzsimextensionregistry.h"

// Endurance: the user, with any wingmen, holds out for 900 s of simulated time against waves
// of enemy fighters that the flight's mission traffic brings in
// (WzMissionTraffic::GenerateEnemyAirplane, which raises the wave level and the enemies' G
// limit) every sub-step until the time is up. The remaining time shows as the banner of the
// timed missions. The user's three choices are kept in the flight file; the clock, the wave
// level and the G limit start again at every start:
//   EXTENSIO  ENDURANCE
//   EXTENSIO  ENDURANCE JET TRUE     (also WW2, and AAM, read also as WPNTYPE)
// A choice read from a word other than a form of TRUE or FALSE holds KXUNDECIDED, which
// counts as not true. Main thread only.
class WzSimExtension_EnduranceMode : public WzSimExtensionBase {
public:
    static constexpr double missionTime = 900.0;  // s
    static constexpr double startGLimit = 4.0;    // g

    static const char *Ident(void);                             // "ENDURANCE"
    static std::shared_ptr<WzSimExtensionBase> Generate(void);  // every choice on, the full time
    static WzSimExtensionRegistry::Generator Generator(void);   // calls Generate

    const char *GetIdent(void) const override;
    // The random generator seeded from the clock (WzSeedRandomFromClock); wave level 0, G limit
    // 4, the full time; the flight's air-to-air missiles allowed as allowAAM says.
    void StartSimulation(WzSimulation &sim) override;
    void OnInterval(WzSimulation &sim, double dt) override;  // unless paused: the clock runs, and enemies come while time is left
    void Draw2D(const WzSimulation &sim, int windowId, int windowWidth, int windowHeight, KxArray<LowerLeftAndBitmap> &pictures) const override;  // the banner
    KxArray<KxString> Serialize(const WzSimulation &sim) const override;
    KXRESULT ProcessCommand(WzSimulation &sim, const KxConstArrayMask<KxString> &words) override;  // KXOK for every line

    int waveLevel = 0;                 // enemies the present wave is meant to have
    double timeRemain = missionTime;   // s
    double enemyGLimit = startGLimit;  // g, given to each new enemy's pilot
    KXBOOL jet = KXTRUE;               // jet fighters among the enemies
    KXBOOL ww2 = KXTRUE;               // Second World War fighters among the enemies
    KXBOOL allowAAM = KXTRUE;          // air-to-air missiles for the user and the enemies
};

#endif
