#ifndef WZ_WEAPON_WZPARTICLE_H
#define WZ_WEAPON_WZPARTICLE_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxlistallocator.h"
#include "base/kxvec3.h"

// How a particle's colour changes with its age.
enum WZPARTICLECOLORTRANSITION {
    WZPARTICLECOLORTRANSITION_NONE = 0,
    WZPARTICLECOLORTRANSITION_FIRE = 1  // white, yellow, red, black over 1.5 s
};

// A short-lived sprite of fire or smoke: flies under gravity and drag relative to the wind,
// grows, changes colour and fades out in its last second. It lives in a list item of its
// store. Main thread only.
class WzParticle {
public:
    // Setting up
    void Create(const KxVec3 &position, const KxVec3 &velocity, const double &drag, const double &life,
                const double &floor);               // alive, size 3, black, falls with 9.8 m/s², a random sprite
    void Initialize(KxListItem<WzParticle> *item);  // not alive, held in the item
    void SetGravity(const KxVec3 &gravity);
    void SetColor(const KxColor &color);
    void SetColorTransition(WZPARTICLECOLORTRANSITION transition);
    void SetSize(const double &size, const double &maxSize, const double &growth);  // grows by growth per s up to maxSize
    void SetSize(const double &size);                                               // fixed size

    // Life
    void Move(const double &dt, const KxVec3 &wind);  // one step; dies when its life runs out or below its floor

    const double &TimeRemain(void) const { return timeRemain; }
    KXBOOL IsAlive(void) const { return alive; }
    const KxColor &GetColor(void) const { return color; }
    int GetPattern(void) const { return pattern; }
    const double &GetSize(void) const { return size; }
    const KxVec3 &GetPosition(void) const { return position; }
    const KxVec3 &GetVelocity(void) const { return velocity; }
    double GetAlphaScale(void) const;                                     // timeRemain / fadeTime in the last fade time, else 1
    KxListItem<WzParticle> *GetListItem(void) const { return listItem; }  // the item holding it

private:
    KXBOOL alive = KXFALSE;
    KxVec3 position;          // m
    KxVec3 velocity;          // m/s
    double drag = 0.0;        // 1/s: the velocity relative to the wind shrinks by drag × dt a step
    double floor = 0.0;       // m; the particle dies below it
    double size = 3.0;        // sprite size, m
    double maxSize = 3.0;     // growth stops here
    double growth = 0.0;      // m/s
    double age = 0.0;         // s
    double timeRemain = 0.0;  // s
    double fadeTime = 1.0;    // s of fading at the end
    int pattern = 0;          // which of the 8 sprites
    KxVec3 gravity;           // m/s²
    KxColor color;
    WZPARTICLECOLORTRANSITION colorTransition = WZPARTICLECOLORTRANSITION_NONE;
    KxListItem<WzParticle> *listItem = nullptr;  // the store's item holding it
};

#endif
