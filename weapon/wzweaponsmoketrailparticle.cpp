#include "weapon/wzweaponsmoketrail.h"

#include "base/kxcolor.h"
#include "render/kxglparticlemanager.h"

namespace {

// Flare particles: white-hot at first, fading out by fadeTime.
struct FlareRule {
    double Spacing(double age) const { return Size(age); }
    double Size(double age) const
    {
        const double s = age * 4.0 + 0.5;
        return s < 16.0 ? s : 16.0;
    }
    KxColor Color(double age) const
    {
        KxColor c;
        if (age < 0.1) {
            c.SetDoubleRGBA(1.0, age * 10.0, age * 10.0, 0.7);
        } else if (age < 0.3) {
            c.SetDoubleRGBA(1.0, 1.0, 1.0, (1.0 - (age - 0.1) * 4.5) * 0.7);
        } else if (age < WzWeaponSmokeTrail::fadeTime) {
            c.SetDoubleRGBA(1.0, 1.0, 1.0, (WzWeaponSmokeTrail::fadeTime - age) * 0.1 / 4.7 * 0.7);
        } else {
            c.SetDoubleRGBA(1.0, 1.0, 1.0, 0.0);
        }
        return c;
    }
};

// Smoke particles: grey, growing to 40 m and fading over fadeTime.
struct SmokeRule {
    double Spacing(double age) const { return Size(age); }
    double Size(double age) const
    {
        const double s = age * 20.0 + 0.5;
        return s < 40.0 ? s : 40.0;
    }
    KxColor Color(double age) const
    {
        KxColor c;
        c.SetDoubleRGBA(0.7, 0.7, 0.7, WzWeaponSmokeTrail::SmokeAlpha(age));
        return c;
    }
};

}  // namespace

// Segment s (from count, or count - 1 without the current position, down to 1) joins A to
// the older B with int(|AB| / spacing) + 3 particles, B itself being the first of the next
// segment; the first segment runs from the weapon (age 0) to the newest sample, 0.5 m apart.
// Smoke and flare light fadeTime old are clear, and older ones lie farther along: the walk
// ends at the first particle that old, so a trail adds only what its age leaves visible.
template <class ParticleRule>
void WzWeaponSmokeTrail::AddParticles(KxGLParticleManager &manager, const KxVec3 &pos, const double &ctime, KXBOOL withCurrent, ParticleRule rule) const
{
    const int n = count;
    for (int s = (withCurrent == KXTRUE ? n : n - 1); s >= 1; --s) {
        const int ringA = RingIndex(s), ringB = RingIndex(s - 1);
        const KxVec3 a = (s == n ? pos : this->pos[ringA]), b = this->pos[ringB];
        const double ageA = (s == n ? 0.0 : ctime - time[ringA]), ageB = ctime - time[ringB];
        const double spacing = (s == n ? 0.5 : rule.Spacing(ageA));
        const int nParticle = (int)((b - a).GetLength() / spacing) + 3;
        for (int j = 0; j < nParticle; ++j) {
            const double t = (double)j / (double)nParticle;
            const double age = ageA + (ageB - ageA) * t;
            if (age >= WzWeaponSmokeTrail::fadeTime) {
                return;
            }
            manager.Add(a + (b - a) * t, rule.Color(age), (float)rule.Size(age), (float)((j + ringA) % 8) * 0.125f, 0.0f);
        }
    }
}

void WzWeaponSmokeTrail::AddToParticleManagerAsFlare(KxGLParticleManager &manager, const KxVec3 &pos, const double &ctime, KXBOOL withCurrent) const
{
    AddParticles(manager, pos, ctime, withCurrent, FlareRule());
}

void WzWeaponSmokeTrail::AddToParticleManager(KxGLParticleManager &manager, const KxVec3 &pos, const double &ctime, KXBOOL withCurrent) const
{
    AddParticles(manager, pos, ctime, withCurrent, SmokeRule());
}
