/*
 * Starting an explosion overwrites everything its last use left except the list links, which
 * belong to the holder; Move then counts it down to idle.
 */
#include "weapon/wzexplosion.h"

#include "app/wzrandom.h"
#include "base/kxtolerance.h"

WzExplosion::WzExplosion()
    : kind(WZEXPLOSION_FIREBALL), timeRemain(0.0), timePassed(0.0), size1(0.0), size2(0.0), withFlash(KXFALSE), randomSeed(0), next(nullptr), prev(nullptr)
{
}

void WzExplosion::Explode(const KxVec3 &pos, const double &life, const double &size1, const double &size2, KXBOOL withFlash)
{
    this->pos = pos;
    // Tested against the final radius, not the first: size2 10 at height 4 gives height 0.
    if (size2 > this->pos.y) {
        this->pos.y = 0.0;
    }
    kind = WZEXPLOSION_FIREBALL;
    timePassed = 0.0;
    timeRemain = life;
    this->size1 = size1;
    this->size2 = size2;
    this->withFlash = withFlash;
    randomSeed = WzRand();
}

void WzExplosion::WaterPlume(const KxVec3 &pos, const double &life, const double &radius, const double &height)
{
    this->pos = pos;
    kind = WZEXPLOSION_WATERPLUME;
    timePassed = 0.0;
    timeRemain = life;
    // Height goes in size1 and radius in size2, the reverse of the parameter order; GetLook scales
    // y by size1.
    size1 = height;
    size2 = radius;
    withFlash = KXFALSE;
    randomSeed = WzRand();
}

void WzExplosion::Move(const double &dt)
{
    if (timeRemain >= KxTolerance) {
        timeRemain -= dt;
        timePassed += dt;
        // An overshoot ends at exactly zero: 0.01 s left less a dt of 0.02 gives 0, not -0.01.
        if (timeRemain < KxTolerance) {
            timeRemain = 0.0;
            timePassed = 0.0;
        }
    }
}
