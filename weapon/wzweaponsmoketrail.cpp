/*
 * Records where a weapon has been in a ring of samples and turns that ring into triangle-strip
 * vertices for its smoke. Add fills the ring as simulated time passes; MakeVertexArray reads it
 * together with the weapon's current position and writes one flat ribbon or the four sides of a
 * square tube. Both shapes begin with a narrow pair of vertices at the weapon and go on from the
 * newest sample to the oldest, while ForEachUsedSample picks the samples and their widths.
 */
#include "weapon/wzweaponsmoketrail.h"

#include "base/kxtolerance.h"
#include "render/wzgl2variablevertexstorage.h"

namespace {

const double nozzleOffset = -1.5;    // m behind the weapon where the trail starts
const double nozzleHalfWidth = 0.1;  // m
const float nozzleAlpha = 0.7f;
const double widestHalfWidth = 2.5;  // m
const double mostAlpha = 0.7;


void AddVertex(WzGL2VariableVertexStorage &strip, const KxVec3 &p, const KxVec3 &n, float alpha)
{
    strip.AddColor(1.0f, 1.0f, 1.0f, alpha);
    strip.AddNormal(n);
    strip.AddVertex(p);
}

KxVec3 Turned(const KxAtt3 &att, const KxVec3 &v)
{
    KxVec3 out;
    att.Mul(out, v);
    return out;
}

}  // namespace

double WzWeaponSmokeTrail::SmokeAlpha(double age)
{
    // Falls in a straight line, but the cap hides the first part: age 1 gives 0.8, held to 0.7,
    // age 2.5 gives 0.5, and from 5 s on it is 0.
    const double a = 1.0 - age / fadeTime;
    return a < 0.0 ? 0.0 : (a > mostAlpha ? mostAlpha : a);
}

void WzWeaponSmokeTrail::Initialize(void)
{
    head = 0;
    count = 0;
    sampleTimer = sampleInterval;
}

void WzWeaponSmokeTrail::Add(const double &dt, const double &ctime, const KxVec3 &pos, const KxAtt3 &att)
{
    sampleTimer -= dt;
    if (sampleTimer > 0.0) {
        return;
    }
    // The timer restarts at the full interval and the overshoot is dropped, so a call stores at
    // most one sample however long dt is.
    sampleTimer = sampleInterval;
    // In a full ring RingIndex(64) is head itself, so the newest sample overwrites the oldest;
    // head must then move on to keep sample 0 the oldest.
    const int i = RingIndex(count);
    this->pos[i] = pos;
    this->att[i] = att;
    time[i] = ctime;
    if (count < maxNumSample) {
        ++count;
    } else {
        head = (head + 1) % maxNumSample;
    }
}

// Calls func(ring index, half width) for the samples the ribbon uses, newest first: a sample
// within the tolerance of the last point used (the weapon's position at first) is passed over.
template <class SampleFunc>
void WzWeaponSmokeTrail::ForEachUsedSample(const KxVec3 &pos, SampleFunc func) const
{
    KxVec3 lastUsed = pos;
    for (int k = count - 1; k >= 0; --k) {
        const int i = RingIndex(k);
        if ((this->pos[i] - lastUsed).GetLength() < KxTolerance) {
            continue;
        }
        lastUsed = this->pos[i];
        // The half width grows by 1 m a sample, then stops: 1, 2, 2.5, 2.5. It follows the
        // sample's place in the ring, so samples passed over still widen the trail.
        const double w = (double)(count - k);
        func(i, w < widestHalfWidth ? w : widestHalfWidth);
    }
}

void WzWeaponSmokeTrail::MakeVertexArray(WzGL2VariableVertexStorage strip[4], const KxVec3 &pos, const KxAtt3 &att, int smokeType, const double &ctime) const
{
    for (int k = 0; k < 4; ++k) {
        strip[k].CleanUp();
    }
    switch (smokeType) {
    case WZSMOKETYPE_CIRCLE:
    case WZSMOKETYPE_NOODLE:
    case WZSMOKETYPE_TOWEL:
        MakeRibbon(strip[0], pos, att, ctime);
        break;
    case WZSMOKETYPE_SOLID: {
        // A quarter turn a side makes each u the v of the side before: (-1,0) to (0,1), (0,1) to
        // (1,0), (1,0) to (0,-1), (0,-1) to (-1,0). The four strips therefore close into a tube.
        KxVec3 u(-1.0, 0.0, 0.0), v(0.0, 1.0, 0.0);
        for (int k = 0; k < 4; ++k) {
            MakeTubeSide(strip[k], pos, att, ctime, u, v);
            u.Set(u.y, -u.x, 0.0);
            v.Set(v.y, -v.x, 0.0);
        }
        break;
    }
    default:
        break;
    }
}

void WzWeaponSmokeTrail::MakeRibbon(WzGL2VariableVertexStorage &strip, const KxVec3 &pos, const KxAtt3 &att, const double &ctime) const
{
    const KxVec3 up = att.GetUpVector();
    // When the newest sample lies at the weapon's position, ForEachUsedSample passes it over too,
    // and the strip starts at an older sample. An empty ring gives no vertices.
    if (count > 0 && (pos - this->pos[RingIndex(count - 1)]).GetLength() >= KxTolerance) {
        AddVertex(strip, pos + Turned(att, KxVec3(nozzleHalfWidth, 0.0, nozzleOffset)), up, nozzleAlpha);
        AddVertex(strip, pos + Turned(att, KxVec3(-nozzleHalfWidth, 0.0, nozzleOffset)), up, nozzleAlpha);
    }
    ForEachUsedSample(pos, [&](int i, double w) {
        const float alpha = (float)WzWeaponSmokeTrail::SmokeAlpha(ctime - time[i]);
        AddVertex(strip, this->pos[i] + Turned(this->att[i], KxVec3(w, 0.0, 0.0)), up, alpha);
        AddVertex(strip, this->pos[i] + Turned(this->att[i], KxVec3(-w, 0.0, 0.0)), up, alpha);
    });
}

void WzWeaponSmokeTrail::MakeTubeSide(WzGL2VariableVertexStorage &strip, const KxVec3 &pos, const KxAtt3 &att, const double &ctime, const KxVec3 &u,
                                      const KxVec3 &v) const
{
    const KxVec3 back(0.0, 0.0, nozzleOffset);
    if (count > 0 && (pos - this->pos[RingIndex(count - 1)]).GetLength() >= KxTolerance) {
        AddVertex(strip, pos + Turned(att, v * nozzleHalfWidth + back), Turned(att, v), nozzleAlpha);
        AddVertex(strip, pos + Turned(att, u * nozzleHalfWidth + back), Turned(att, u), nozzleAlpha);
    }
    ForEachUsedSample(pos, [&](int i, double w) {
        const float alpha = (float)WzWeaponSmokeTrail::SmokeAlpha(ctime - time[i]);
        AddVertex(strip, this->pos[i] + Turned(this->att[i], v * w), Turned(this->att[i], v), alpha);
        AddVertex(strip, this->pos[i] + Turned(this->att[i], u * w), Turned(this->att[i], u), alpha);
    });
}
