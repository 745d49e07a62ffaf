#ifndef WZ_AIRSHOW_WZSIMEXTENSION_INTERCEPTMISSION_H
#define WZ_AIRSHOW_WZSIMEXTENSION_INTERCEPTMISSION_H

#include <memory>

#include "app/wzmissionsetup.h"
#include "sim/wzsimextensionbase.h"
#include "sim/wzsimextensionregistry.h"

// The interception mission: for 900 s of mission time enemy ground attackers come, in waves
// that grow by one every 120 s up to the set-up's number, at the field's first living
// primary target of side 0, while wingmen of the user are kept flying (from 10 s on, also
// after the time is up). Every ground object starts without guns and missiles. The banner
// shows the time left; the flight ends as any flight does and its mission goal judges it.
// The flight file carries the set-up record (not the time left: a loaded flight starts
// with the whole 900 s). Main thread only.
class WzSimExtension_InterceptMission : public WzSimExtensionBase {
public:
    static constexpr double timeLimit = 900.0;        // s of mission
    static constexpr double wavePeriod = 120.0;       // s between two growths of the wave
    static constexpr double spawnDistance = 20000.0;  // m from the target
    static constexpr double attackerSpeed = 300.0;    // m/s
    static constexpr double wingmanDelay = 10.0;      // s of mission before wingmen are made

    static const char *Ident(void);                             // "INTERCEPT"
    static std::shared_ptr<WzSimExtensionBase> Generate(void);  // a new one with the default set-up
    static WzSimExtensionRegistry::Generator Generator(void);   // calls Generate

    WzSimExtension_InterceptMission() = default;                                   // the default set-up, 900 s left
    explicit WzSimExtension_InterceptMission(const WzInterceptMissionInfo &info);  // a copy of the set-up's record

    const char *GetIdent(void) const override;  // "INTERCEPT"

    void StartSimulation(WzSimulation &sim) override;        // reseeds, disarms every ground object, the clock back to 900 s
    void OnInterval(WzSimulation &sim, double dt) override;  // the clock (standing while paused), attackers, wingmen
    void Draw2D(const WzSimulation &sim, int windowId, int windowWidth, int windowHeight, KxArray<LowerLeftAndBitmap> &pictures) const override;  // the banner

    KxArray<KxString> Serialize(const WzSimulation &sim) const override;                          // the prefix, then the record's lines
    KXRESULT ProcessCommand(WzSimulation &sim, const KxConstArrayMask<KxString> &argv) override;  // the record's decoder: always KXOK

    const WzInterceptMissionInfo &GetMissionInfo(void) const { return missionInfo; }
    double GetTimeRemain(void) const { return timeRemain; }  // s; 0 or less once the time is up

private:
    double timeRemain = timeLimit;  // s of mission left
    WzInterceptMissionInfo missionInfo;
};

#endif
