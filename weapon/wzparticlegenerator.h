#ifndef WZ_WEAPON_WZPARTICLEGENERATOR_H
#define WZ_WEAPON_WZPARTICLEGENERATOR_H

#include "base/kxdefs.h"
#include "base/kxlistallocator.h"
#include "base/kxvec3.h"
#include "weapon/wzparticle.h"

class WzParticleStore;

// What a generator makes: 0 fire (rising particles turning from white to black), any other
// value plain black particles that fall.
enum WZPARTICLEGENERATORTYPE { WZPARTICLEGENERATOR_FIRE = 0 };

// Stands at a point for a while and emits particles into its store at a fixed interval, at
// most once a step. Main thread only.
class WzParticleGenerator {
public:
    void Create(WzParticleStore *store, int type, const KxVec3 &position, const KxVec3 &direction, const double &life,
                const double &floor);                                               // the defaults: every 0.05 s two particles of 5 s
    void Initialize(KxListItem<WzParticleGenerator> *item);                         // held in the item
    void SetTimeInterval(const double &interval);                                   // s between emissions
    void SetParticleLife(const double &life);                                       // s
    void SetSize(const double &size, const double &maxSize, const double &growth);  // of the particles it makes
    void SetUnitNum(int n);                                                         // particles per emission

    KXBOOL IsAlive(void) const;  // time remaining above 0
    const double &TimeRemain(void) const { return timeRemain; }
    void ApplyParticleType(WzParticle &particle) const;  // fire: rises and turns from white to black
    void Move(const double &dt);                         // ages it and emits when the interval has passed

private:
    void Emit(void);  // one emission of unitNum particles

    KxVec3 position;   // m
    KxVec3 direction;  // unit, or zero for none
    int type = WZPARTICLEGENERATOR_FIRE;
    double timeRemain = 0.0;           // s
    double emissionTimer = 0.0;        // s since the last emission
    double particleSize = 3.0;         // m
    double particleMaxSize = 3.0;      // m
    double particleGrowth = 0.0;       // m/s
    double floor = 0.0;                // m, given to every particle
    WzParticleStore *store = nullptr;  // not owned
    double timeInterval = 0.05;        // s
    double particleLife = 5.0;         // s
    double particleDrag = 0.3;         // 1/s
    int unitNum = 2;
    KxListItem<WzParticleGenerator> *listItem = nullptr;
};

#endif
