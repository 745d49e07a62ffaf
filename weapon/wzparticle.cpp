/*
 * Ages, colours and moves one sprite until its time runs out or it sinks below its floor. Create
 * sets every field except the list item, so a reused particle keeps nothing of its former life.
 * The setters therefore have to come after Create, and Move does nothing once the particle is
 * dead.
 */
#include "weapon/wzparticle.h"

#include "app/wzrandom.h"

void WzParticle::Create(const KxVec3 &position, const KxVec3 &velocity, const double &drag, const double &life, const double &floor)
{
    alive = KXTRUE;
    this->position = position;
    this->velocity = velocity;
    this->drag = drag;
    this->floor = floor;
    size = 3.0;
    maxSize = 3.0;
    growth = 0.0;
    age = 0.0;
    timeRemain = life;
    fadeTime = 1.0;
    pattern = WzRand() % 8;
    gravity.Set(0.0, -9.8, 0.0);
    color = KxColor();
    colorTransition = WZPARTICLECOLORTRANSITION_NONE;
}

void WzParticle::Initialize(KxListItem<WzParticle> *item)
{
    alive = KXFALSE;
    listItem = item;
}

void WzParticle::SetGravity(const KxVec3 &gravity)
{
    this->gravity = gravity;
}

void WzParticle::SetColor(const KxColor &color)
{
    this->color = color;
}

void WzParticle::SetColorTransition(WZPARTICLECOLORTRANSITION transition)
{
    colorTransition = transition;
}

void WzParticle::SetSize(const double &size, const double &maxSize, const double &growth)
{
    this->size = size;
    this->maxSize = maxSize;
    this->growth = growth;
}

void WzParticle::SetSize(const double &size)
{
    SetSize(size, size, 0.0);
}

void WzParticle::Move(const double &dt, const KxVec3 &wind)
{
    if (alive != KXTRUE) {
        return;
    }
    timeRemain -= dt;
    if (timeRemain <= 0.0) {
        alive = KXFALSE;
        return;
    }
    age += dt;
    // Three ramps of half a second take out blue, then green, then red: age 0.75 gives (1, 0.5,
    // 0). From 1.5 s on the last colour set stays.
    if (colorTransition == WZPARTICLECOLORTRANSITION_FIRE) {
        if (age < 0.5) {
            color.SetDoubleRGB(1.0, 1.0, 1.0 - 2.0 * age);
        } else if (age < 1.0) {
            color.SetDoubleRGB(1.0, 2.0 - 2.0 * age, 0.0);
        } else if (age < 1.5) {
            color.SetDoubleRGB(3.0 - 2.0 * age, 0.0, 0.0);
        }
    }
    // Drag works on the velocity relative to the wind, so the wind is taken off first and added
    // back last. With drag 0.3 and dt 0.1, 97 percent of the relative velocity remains.
    velocity = ((velocity - wind) * (1.0 - drag * dt) + gravity * dt) + wind;
    if (size < maxSize) {
        size += growth * dt;
    }
    position += velocity * dt;
    if (floor > position.y) {
        alive = KXFALSE;
    }
}

double WzParticle::GetAlphaScale(void) const
{
    return timeRemain < fadeTime ? timeRemain / fadeTime : 1.0;
}
