#ifndef WZ_WEAPON_WZWEAPONSMOKETRAIL_H
#define WZ_WEAPON_WZWEAPONSMOKETRAIL_H

#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "app/wzsmoketype.h"

class KxGLParticleManager;
class WzGL2VariableVertexStorage;

// The smoke trail of a missile or flare: a ring of the last 64 places it was at, one every
// 0.1 s, from which the drawing builds ribbon geometry or a row of particles. Sample k
// (0 the oldest, count - 1 the newest) lives at ring index (head + k) mod 64. The weapon pool
// owns the trails and hands one to a weapon at launch. Main thread only.
//
// Implemented in wzweaponsmoketrail.cpp (samples, ribbon and tube geometry) and
// wzweaponsmoketrailparticle.cpp (particles).
class WzWeaponSmokeTrail {
public:
    enum { maxNumSample = 64 };
    static constexpr double sampleInterval = 0.1;  // s
    static constexpr double fadeTime = 5.0;        // s until a sample's smoke (or flare light) is gone

    // Samples
    void Initialize(void);                                                                  // empty, next sample in 0.1 s
    void Add(const double &dt, const double &ctime, const KxVec3 &pos, const KxAtt3 &att);  // a sample when the timer runs out

    // Geometry: four triangle strips of vertices with normals and colours, strip k in store
    // k; each store emptied first with its storage kept, so that stores that have grown build
    // the same again without allocating
    void MakeVertexArray(WzGL2VariableVertexStorage strip[4], const KxVec3 &pos, const KxAtt3 &att, int smokeType, const double &ctime) const;

    // Draws the four strips with the per-vertex shading renderer, culling on afterwards; the
    // flag changes nothing. The strips are built in stores that every trail shares and the
    // program keeps. Main thread, OpenGL context current (wzweapon_draw.cpp).
    void Draw(const KxVec3 &pos, const KxAtt3 &att, KXBOOL, int smokeType, const double &ctime) const;

    // Particles, appended to the frame's particle manager (withCurrent joins the weapon's position)
    void AddToParticleManagerAsFlare(KxGLParticleManager &manager, const KxVec3 &pos, const double &ctime, KXBOOL withCurrent) const;
    void AddToParticleManager(KxGLParticleManager &manager, const KxVec3 &pos, const double &ctime, KXBOOL withCurrent) const;

    int head = 0;                    // ring index of the oldest sample
    int count = 0;                   // samples held, 0 to 64
    double sampleTimer = 0.1;        // s until the next sample
    KxVec3 pos[maxNumSample];        // sample positions, m
    KxAtt3 att[maxNumSample];        // sample attitudes
    double time[maxNumSample] = {};  // sample times, s of simulated time
    int inUse = KXFALSE;             // a weapon owns the trail (set and cleared by the pool)

    static double SmokeAlpha(double age);  // opacity of smoke age seconds old: 1 - age / 5, held within 0 to 0.7

private:
    int RingIndex(int k) const { return (head + k) % maxNumSample; }
    void MakeRibbon(WzGL2VariableVertexStorage &strip, const KxVec3 &pos, const KxAtt3 &att,
                    const double &ctime) const;  // CIRCLE, NOODLE, TOWEL: one flat ribbon
    void MakeTubeSide(WzGL2VariableVertexStorage &strip, const KxVec3 &pos, const KxAtt3 &att, const double &ctime, const KxVec3 &u,
                      const KxVec3 &v) const;  // SOLID: one side
    template <class SampleFunc>
    void ForEachUsedSample(const KxVec3 &pos, SampleFunc func) const;  // func(ring index, half width) newest first
    template <class ParticleRule>
    void AddParticles(KxGLParticleManager &manager, const KxVec3 &pos, const double &ctime, KXBOOL withCurrent, ParticleRule rule) const;
};

#endif
