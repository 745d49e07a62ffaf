#ifndef WZ_WEAPON_WZPARTICLESTORE_H
#define WZ_WEAPON_WZPARTICLESTORE_H

#include "base/kxlistallocator.h"
#include "base/kxlistcontainer.h"
#include "base/kxnocopyable.h"
#include "base/kxvec3.h"
#include "weapon/wzparticle.h"
#include "weapon/wzparticlegenerator.h"

class KxGLParticleManager;

// The fire and smoke particles of a flight and the generators that emit them. Items come in
// blocks of 128 and are recycled, so steady fire and smoke cause no heap traffic. Nothing is
// saved. Main thread only.
class WzParticleStore : public KxNoCopyable {
public:
    // How a view draws its particles: as point sprites from this depth along its line of
    // sight on, as camera-facing triangles nearer; and the width of a particle's tile of the
    // sprite texture.
    static constexpr double spriteNearDepth = 1000.0;  // m
    static constexpr float spriteTileWidth = 0.125f;

    WzParticleStore();   // empty
    ~WzParticleStore();  // frees everything, as Initialize

    void Initialize(void);  // deletes every particle and generator and frees the blocks
    void Clear(void);       // recycles every active particle and generator, keeping the memory

    WzParticle *CreateParticle(const KxVec3 &position, const KxVec3 &velocity, const double &drag, const double &life,
                               const double &floor);  // a recycled or new particle at the end; null without memory
    WzParticleGenerator *CreateGenerator(int type, const KxVec3 &position, const KxVec3 &direction, const double &life,
                                         const double &floor);  // likewise a generator

    void Move(const double &dt, const KxVec3 &wind);                // particles, then generators
    void AddToParticleManager(KxGLParticleManager &manager) const;  // every active particle, in list order

    // Draws the frame's sorted particles at depths from nearDepth, included, to farDepth, not
    // included (wzparticlestore_draw.cpp): the manager's point sprites, then its camera-facing
    // triangles, each set in its back-to-front order, with the common particle sprite texture
    // ("misc/particle_tile.png", loaded on first need) and face culling off, on again
    // afterwards. A depth slice hands over its share of the depths, which lies inside its
    // near and far planes: OpenGL clips a point by its centre, and a triangle square lies
    // across the line of sight at its centre's depth, so none is clipped, and the shares of
    // the slices meet without overlapping, so that none is drawn twice. With nothing to draw,
    // a sprite and a triangle that show no pixel are drawn once for each sprite texture, which
    // makes the renderer's code for their programs ready before the first particle in view.
    // Main thread, OpenGL context current.
    void Draw(const KxGLParticleManager &manager, double nearDepth, double farDepth) const;
    void Draw(const KxGLParticleManager &manager) const;  // every particle of the arrays, whatever its depth

    int GetNumParticle(void) const;                                        // active particles
    int GetNumGenerator(void) const;                                       // active generators
    const WzParticle *FindNextParticle(const WzParticle *particle) const;  // in list order; null starts and ends

private:
    template <class T>
    T *TakeItem(KxListContainer<T> &active, KxListContainer<T> &recycled);  // recycled first, at the end of active

    KxListAllocator<WzParticle> particlePool;
    KxListContainer<WzParticle> activeParticle;
    KxListContainer<WzParticle> recycledParticle;
    KxListAllocator<WzParticleGenerator> generatorPool;
    KxListContainer<WzParticleGenerator> activeGenerator;
    KxListContainer<WzParticleGenerator> recycledGenerator;

public:
    // The sprite texture that each program's drawing was made ready with, by where it drew:
    // the window's framebuffer, a framebuffer object (a picture); 0 none.
    struct Readied {
        unsigned int sprites[2] = {}, triangles[2] = {};
    };

private:
    mutable Readied readied;
};

#endif
