#ifndef WZ_AIRSHOW_WZSIMEXTENSION_CLOSEAIRSUPPORT_H
#define WZ_AIRSHOW_WZSIMEXTENSION_CLOSEAIRSUPPORT_H

#include <memory>

#include "sim/wzsimextensionbase.h"
#include "sim/wzsimextensionregistry.h"

// The close-air-support mission: for 900 s of mission time enemy tanks (side 3) keep coming
// out of the field's regions of id 6, three at first and one more every 60 s up to ten,
// while ten friendly tanks (side 0) stand in the regions of id 7. The ground objects not on
// the user's side start without guns and missiles. The friendly tanks carry the mission
// mark (ground flag 0x40), so a start tops them up to ten living ones rather than adding
// ten more each time the flight is flown or loaded again. The banner shows the time left;
// the flight ends as any flight does and its mission goal judges it. The mission has no
// settings: its flight-file line only brings it back. Main thread only.
class WzSimExtension_CloseAirSupport : public WzSimExtensionBase {
public:
    static constexpr double timeLimit = 900.0;  // s of mission
    static constexpr double wavePeriod = 60.0;  // s between two more enemy tanks
    static constexpr int maxNumTank = 10;       // enemy tanks at most
    static constexpr int firstNumTank = 3;      // enemy tanks in the first minute
    static constexpr int numFriendlyTank = 10;  // friendly tanks kept at the start
    static constexpr int enemyTankIff = 3, friendlyTankIff = 0;
    static constexpr int enemyRegionId = 6, friendlyRegionId = 7;
    static constexpr int enemyTankStrength = 4;  // sent as STRENGTH

    static const char *Ident(void);                             // "CLOSEAIRSUPPORT"
    static std::shared_ptr<WzSimExtensionBase> Generate(void);  // a new one, 900 s left
    static WzSimExtensionRegistry::Generator Generator(void);   // calls Generate

    const char *GetIdent(void) const override;  // "CLOSEAIRSUPPORT"

    void StartSimulation(WzSimulation &sim) override;        // disarms the enemies, reseeds, the clock back, the friendly tanks topped up
    void OnInterval(WzSimulation &sim, double dt) override;  // nothing while paused; the clock and the enemy tanks
    void Draw2D(const WzSimulation &sim, int windowId, int windowWidth, int windowHeight, KxArray<LowerLeftAndBitmap> &pictures) const override;  // the banner

    KxArray<KxString> Serialize(const WzSimulation &sim) const override;                          // the prefix alone
    KXRESULT ProcessCommand(WzSimulation &sim, const KxConstArrayMask<KxString> &argv) override;  // every line KXOK, nothing changed

    double GetTimeRemain(void) const { return timeRemain; }  // s; 0 or less once the time is up

private:
    double timeRemain = timeLimit;  // s of mission left
};

#endif
