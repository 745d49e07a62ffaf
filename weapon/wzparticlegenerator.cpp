/*
 * Emits bursts of particles into a store while its own time runs down. Create resets the settings
 * to defaults, so the setters have to be called after it. The store calls Move once a step, and
 * when the timer passes the interval, Emit draws the velocities, obtains the particles from the
 * same store and gives them their look.
 */
#include "weapon/wzparticlegenerator.h"

#include "app/wzrandom.h"
#include "base/kxtolerance.h"
#include "weapon/wzparticlestore.h"

void WzParticleGenerator::Create(WzParticleStore *store, int type, const KxVec3 &position, const KxVec3 &direction, const double &life, const double &floor)
{
    this->position = position;
    this->direction = direction;
    this->direction.Normalize();
    this->type = type;
    timeRemain = life;
    emissionTimer = 0.0;
    particleSize = 3.0;
    particleMaxSize = 3.0;
    particleGrowth = 0.0;
    this->floor = floor;
    this->store = store;
    timeInterval = 0.05;
    particleLife = 5.0;
    particleDrag = 0.3;
    unitNum = 2;
}

void WzParticleGenerator::Initialize(KxListItem<WzParticleGenerator> *item)
{
    listItem = item;
}

void WzParticleGenerator::SetTimeInterval(const double &interval)
{
    timeInterval = interval;
}

void WzParticleGenerator::SetParticleLife(const double &life)
{
    particleLife = life;
}

void WzParticleGenerator::SetSize(const double &size, const double &maxSize, const double &growth)
{
    particleSize = size;
    particleMaxSize = maxSize;
    particleGrowth = growth;
}

void WzParticleGenerator::SetUnitNum(int n)
{
    unitNum = n;
}

KXBOOL WzParticleGenerator::IsAlive(void) const
{
    return timeRemain > 0.0 ? KXTRUE : KXFALSE;
}

void WzParticleGenerator::ApplyParticleType(WzParticle &particle) const
{
    // Replaces the downward gravity that WzParticle::Create sets, so it has to run after the
    // particle is created.
    if (type == WZPARTICLEGENERATOR_FIRE) {
        particle.SetGravity(KxVec3(0.0, 3.0, 0.0));
        particle.SetColorTransition(WZPARTICLECOLORTRANSITION_FIRE);
    }
}

void WzParticleGenerator::Move(const double &dt)
{
    // Tested before the subtraction, so the step in which the time runs out can still emit.
    if (timeRemain < 0.0) {
        return;
    }
    timeRemain -= dt;
    emissionTimer += dt;
    if (emissionTimer > timeInterval) {
        // Subtracting the interval instead of clearing the timer carries the excess over: with
        // 0.05 s and steps of 0.02 s, the third step reaches 0.06, emits and leaves 0.01.
        emissionTimer -= timeInterval;
        Emit();
    }
}

// Without a direction each velocity component is (WzRand() % 1000) / 50 m/s, drawn x, y, z;
// with one, the velocity is (d + a u + b e) s with a, b from -0.5 to 0.499 and s from 0 to
// 19.98 m/s, drawn a, b, s, around the direction d with u, e across it.
void WzParticleGenerator::Emit(void)
{
    if (store == nullptr) {
        return;
    }
    const bool directed = direction.GetSquareLength() >= KxTolerance * KxTolerance;
    KxVec3 u, e;
    if (directed) {
        u = direction.GetArbitraryPerpendicularVector();
        u.Normalize();
        // The direction and u are perpendicular unit vectors, so their cross product already has
        // length 1.
        e = direction ^ u;
    }
    for (int i = 0; i < unitNum; ++i) {
        KxVec3 velocity;
        if (!directed) {
            velocity.x = (double)(WzRand() % 1000) / 50.0;
            velocity.y = (double)(WzRand() % 1000) / 50.0;
            velocity.z = (double)(WzRand() % 1000) / 50.0;
        } else {
            // Separate statements fix the order in which the random numbers are drawn. The
            // sideways parts are scaled by s as well, so the spread keeps its angle at every
            // speed, at most about 35 degrees off the direction.
            const double a = (double)(WzRand() % 1000 - 500) / 1000.0;
            const double b = (double)(WzRand() % 1000 - 500) / 1000.0;
            const double s = (double)(WzRand() % 1000) / 50.0;
            velocity = (direction + u * a + e * b) * s;
        }
        WzParticle *particle = store->CreateParticle(position, velocity, particleDrag, particleLife, floor);
        // Without a particle the rest of the burst is dropped. The timer has already been reduced,
        // so the burst is not repeated.
        if (particle == nullptr) {
            return;
        }
        if (directed) {
            particle->SetSize(particleSize, particleMaxSize, particleGrowth);
        }
        ApplyParticleType(*particle);
    }
}
