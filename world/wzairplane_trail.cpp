#include <algorithm>
#include <climits>
#include <cmath>

#include "render/kxglparticlemanager.h"
#include "render/wzgl2variablevertexstorage.h"
#include "world/wzairplane.h"

// The smoke and vapour trails of an airplane, built from its flight record. The recorded
// sample holds the smoke generators that were on as bits of control1[5] and the vapour flag
// in control1[6], as the flight model writes them.

namespace {

const double searchStep = 0.05;   // s: the recording interval of airplanes
const double maxHalfWidth = 5.0;  // m: a smoke ribbon or tube no wider than this

// One end of a trail segment: a recorded sample, or the airplane itself at the live end.
struct TrailEnd {
    KxVec3 pos;
    KxAtt3 att;
    double t = 0.0;
    bool on = false;       // the generator's bit (vapour: the vapour flag)
    long long index = -1;  // the sample's index; -1 at the live end
};

// How the walk thins out the old part of a trail.
enum class TrailStep { smoke, vapour, everySample };

TrailEnd EndOfSample(const WzFlightRecord &sample, double t, long long index, bool on)
{
    TrailEnd e;
    e.pos = KxVec3(sample.x, sample.y, sample.z);
    e.att = KxAtt3(sample.h, sample.p, sample.b);
    e.t = t;
    e.on = on;
    e.index = index;
    return e;
}

unsigned SmokeBit(int smkIdx)
{
    return (0 <= smkIdx && smkIdx < 8) ? 1u << smkIdx : 0u;
}

// The point of the airplane frame offset `local` at one end of the trail.
KxVec3 PointAt(const TrailEnd &e, const KxVec3 &local)
{
    KxVec3 p;
    e.att.Mul(p, local);
    return p + e.pos;
}

// While replaying, the record can reach beyond now: a newer end later than now is moved
// back along the segment to where the airplane was at now.
KxVec3 NewerEndAtNow(const KxVec3 &pA, const KxVec3 &pB, const TrailEnd &a, const TrailEnd &b, const double &now)
{
    if (a.t <= now && now < b.t) {
        return pA + (pB - pA) * ((now - a.t) / (b.t - a.t));
    }
    return pB;
}

double HalfWidth(const double &now, double t)
{
    return now > t ? std::min(maxHalfWidth, maxHalfWidth * sqrt(now - t)) : 0.0;
}

double ParticleRadius(const double &now, double t)
{
    return now > t ? std::clamp(5.0 * sqrt(now - t), 0.1, 60.0) : 0.0;
}

// Walks the record from the newest shown sample toward older ones and calls
// segment(a, b, tWalk) for every step in which both ends exist and at least one is on; tWalk
// is the walk's time before the step (b's time, or where the start search stopped).
//
// The search for the start steps back from now in 0.05-s steps; the steps that cannot find
// a segment (past the last sample, before the first) are skipped or end the search, so that
// a long trail length cannot keep it going.
template <class IsOn, class Segment>
void WalkTrail(const WzAirplane &air, const double &now, const double &remain, int step, TrailStep rule, bool onNow, IsOn isOn, Segment segment)
{
    const WzRecord<WzFlightRecord> *rec = air.GetRecord();
    if (rec == nullptr || rec->GetNumRecord() == 0) {
        return;
    }
    const long long n = rec->GetNumRecord();
    const double t0 = std::max(0.0, now - remain);
    double firstTime = 0.0, lastTime = 0.0;
    rec->GetElement(firstTime, 0);
    rec->GetElement(lastTime, n - 1);
    if (!(lastTime > t0)) {
        return;
    }
    double t = now;
    if (n >= 2 && t >= lastTime) {
        t -= std::floor((t - lastTime) / searchStep) * searchStep;
    }
    long long found = -1;
    while (t > t0 && rec->GetIndexByTime(found, t) != KXTRUE) {
        if (t <= firstTime) {
            break;
        }
        t -= searchStep;
    }
    long long i = found + 1;
    if (!(t > t0) || i <= 0) {
        return;
    }

    long long increment = 1;
    long long countdown = 2LL * step;  // a step of any size from the settings file
    TrailEnd b;
    bool haveB = false;
    for (bool first = true;; first = false) {
        double tA = 0.0;
        const WzFlightRecord *sample = i < n ? rec->GetElement(tA, i) : nullptr;
        const bool haveA = sample != nullptr;
        TrailEnd a;
        if (haveA) {
            a = EndOfSample(*sample, tA, i, isOn(*sample));
        }
        if (first && air.isPlayingRecord != KXTRUE && onNow && haveA) {
            b = TrailEnd{air.GetPosition(), air.GetAttitude(), now, true, -1};
            haveB = true;
        }
        if (haveA && haveB && (a.on || b.on)) {
            segment(a, b, t);
        }
        b = a;
        haveB = haveA;

        if (rule == TrailStep::vapour && increment == 1 && haveA && now - tA > 0.5) {
            increment = step;
            i -= i % step;
        }
        i -= increment;
        if (rule == TrailStep::smoke && increment == 1 && i % step == 0 && --countdown <= 0) {
            increment = step;
        }
        if (haveA) {
            t = tA;
        }
        if (!(t > t0 && i > 0)) {
            break;
        }
    }
}

// The store took the whole group of vertices appended since it held nBefore, or it could
// not grow (the container has reported it): then the group is cut off again, so that only
// whole groups are drawn.
void KeepWholeGroup(WzGL2VariableVertexStorage &store, int32_t nBefore)
{
    if (store.HasFailed() == KXTRUE) {
        store.CutBack(nBefore);
    }
}

// The four points of a tube's cross-section of half-width w at p, and their outward normals.
void CrossSection(const KxVec3 &p, const KxAtt3 &att, const double &w, KxVec3 point[4], KxVec3 normal[4])
{
    const KxVec3 radial[4] = {KxVec3(1.0, 0.0, 0.0), KxVec3(0.0, 1.0, 0.0), KxVec3(-1.0, 0.0, 0.0), KxVec3(0.0, -1.0, 0.0)};
    for (int k = 0; k < 4; ++k) {
        att.Mul(normal[k], radial[k]);
        point[k] = p + normal[k] * w;
    }
}

// The twelve vertices of a quadrilateral's two sides, the triangles (0, 1, 2) and (2, 3, 0)
// and then (3, 2, 1) and (1, 0, 3) of its corners, so that culling keeps one side from
// either direction; each vertex has the colour c with its corner's alpha and its corner's
// normal, times firstSide on the first side.
void AppendBothSides(WzGL2VariableVertexStorage &store, const KxColor &c, const KxVec3 corner[4], const KxVec3 normal[4], const double alpha[4],
                     double firstSide)
{
    const int order[12] = {0, 1, 2, 2, 3, 0, 3, 2, 1, 1, 0, 3};
    const int32_t before = store.GetNumVertex();
    for (int v = 0; v < 12; ++v) {
        const int k = order[v];
        store.AddColor((float)c.Ri() / 255.0f, (float)c.Gi() / 255.0f, (float)c.Bi() / 255.0f, (float)alpha[k]);
        store.AddNormal(normal[k] * (v < 6 ? firstSide : 1.0));
        store.AddVertex(corner[k]);
    }
    KeepWholeGroup(store, before);
}

}  // namespace

void WzAirplane::MakeSmokeVertexArray(WzGL2VariableVertexStorage &store, const double &now, const double &remain, WZSMOKETYPE smkType, int step) const
{
    store.CleanUp();
    for (int i = 0; i < prop.GetNumSmokeGenerator(); ++i) {
        AddSingleSmokeVertexArray(store, i, now, remain, smkType, step);
    }
}

// A step below 1 counts as 1: 0 would never end the coarse walk.
void WzAirplane::AddSingleSmokeVertexArray(WzGL2VariableVertexStorage &store, int smkIdx, const double &now, const double &remain, WZSMOKETYPE smkType,
                                           int step) const
{
    if (smkType != WZSMOKETYPE_NOODLE && smkType != WZSMOKETYPE_TOWEL && smkType != WZSMOKETYPE_SOLID) {
        return;
    }
    const unsigned bit = SmokeBit(smkIdx);
    KxVec3 genPos;
    prop.GetSmokeGeneratorPosition(genPos, smkIdx);
    auto isOn = [bit](const WzFlightRecord &s) { return (s.control1[5] & bit) != 0; };
    auto segment = [&](const TrailEnd &a, const TrailEnd &b, double) {
        const KxVec3 pA = PointAt(a, genPos), pB = NewerEndAtNow(pA, PointAt(b, genPos), a, b, now);
        const double wA = HalfWidth(now, a.t), wB = HalfWidth(now, b.t);
        const double alphaA = 0.8 - 0.8 * (now - a.t) / remain, alphaB = 0.8 - 0.8 * (now - b.t) / remain;
        if (smkType != WZSMOKETYPE_SOLID) {
            AddTowelSmoke(store, smkIdx, pA, a.att, wA, pB, b.att, wB, alphaA, alphaB);
        } else if (a.on && b.on) {
            AddSolidSmoke(store, smkIdx, pA, a.att, wA, pB, b.att, wB, alphaA, alphaB);
        } else if (a.on) {
            AddSolidSmokeLid(store, smkIdx, pA, a.att, wA, alphaA);
        } else {
            AddSolidSmokeLid(store, smkIdx, pB, b.att, wB, alphaB);
        }
    };
    WalkTrail(*this, now, remain, std::max(step, 1), TrailStep::smoke, prop.IsTrailingSmoke(smkIdx) == KXTRUE, isOn, segment);
}

void WzAirplane::AddTowelSmoke(WzGL2VariableVertexStorage &store, int smkIdx, const KxVec3 &pA, const KxAtt3 &attA, const double &wA, const KxVec3 &pB,
                               const KxAtt3 &attB, const double &wB, const double &alphaA, const double &alphaB) const
{
    KxVec3 sideA, sideB, upA, upB;
    attA.Mul(sideA, KxVec3(1.0, 0.0, 0.0));
    attB.Mul(sideB, KxVec3(1.0, 0.0, 0.0));
    attA.Mul(upA, KxVec3(0.0, 1.0, 0.0));
    attB.Mul(upB, KxVec3(0.0, 1.0, 0.0));
    const KxVec3 corner[4] = {pA + sideA * wA, pA - sideA * wA, pB - sideB * wB, pB + sideB * wB};
    const KxVec3 normal[4] = {upA, upA, upB, upB};
    const double alpha[4] = {alphaA, alphaA, alphaB, alphaB};
    AddSmokeRect(store, smkIdx, corner, normal, alpha);
}

void WzAirplane::AddSolidSmoke(WzGL2VariableVertexStorage &store, int smkIdx, const KxVec3 &pA, const KxAtt3 &attA, const double &wA, const KxVec3 &pB,
                               const KxAtt3 &attB, const double &wB, const double &alphaA, const double &alphaB) const
{
    KxVec3 a[4], nA[4], b[4], nB[4];
    CrossSection(pA, attA, wA, a, nA);
    CrossSection(pB, attB, wB, b, nB);
    const double alpha[4] = {alphaA, alphaA, alphaB, alphaB};
    for (int k = 0; k < 4; ++k) {
        const int k1 = (k + 1) % 4;
        const KxVec3 corner[4] = {a[k], a[k1], b[k1], b[k]};
        const KxVec3 normal[4] = {nA[k], nA[k1], nB[k1], nB[k]};
        AddSmokeRect(store, smkIdx, corner, normal, alpha);
    }
}

void WzAirplane::AddSolidSmokeLid(WzGL2VariableVertexStorage &store, int smkIdx, const KxVec3 &p, const KxAtt3 &att, const double &w, const double &alpha) const
{
    KxVec3 point[4], normal[4];
    CrossSection(p, att, w, point, normal);
    const double alphas[4] = {alpha, alpha, alpha, alpha};
    AppendBothSides(store, prop.GetSmokeColor(smkIdx), point, normal, alphas, 1.0);
}

// The first side with the normals turned the other way, the second with them as given.
void WzAirplane::AddSmokeRect(WzGL2VariableVertexStorage &store, int smkIdx, const KxVec3 corner[4], const KxVec3 normal[4], const double alpha[4]) const
{
    AppendBothSides(store, prop.GetSmokeColor(smkIdx), corner, normal, alpha, -1.0);
}

void WzAirplane::AddSmokeToParticleManager(KxGLParticleManager &manager, const double &now, const double &remain) const
{
    for (int i = 0; i < prop.GetNumSmokeGenerator(); ++i) {
        AddSingleSmokeToParticleManager(manager, i, now, remain);
    }
}

// Particles every 0.1 m or every smaller end radius along each segment, growing from the
// older radius to the newer, fading with the square of their age.
void WzAirplane::AddSingleSmokeToParticleManager(KxGLParticleManager &manager, int smkIdx, const double &now, const double &remain) const
{
    const unsigned bit = SmokeBit(smkIdx);
    KxVec3 genPos;
    prop.GetSmokeGeneratorPosition(genPos, smkIdx);
    const KxColor &color = prop.GetSmokeColor(smkIdx);
    auto isOn = [bit](const WzFlightRecord &s) { return (s.control1[5] & bit) != 0; };
    auto segment = [&](const TrailEnd &a, const TrailEnd &b, double) {
        const KxVec3 pA = PointAt(a, genPos), pB = NewerEndAtNow(pA, PointAt(b, genPos), a, b, now);
        const double rA = ParticleRadius(now, a.t), rB = ParticleRadius(now, b.t);
        const double spacing = (pB - pA).GetLength() / std::max(0.1, std::min(rA, rB));
        if (!(spacing < (double)(INT_MAX - 1))) {
            return;
        }
        const int n = (int)spacing + 1;
        for (int k = 0; k < n; ++k) {
            const double s = (double)k / (double)n;
            const double r = rA * (1.0 - s) + rB * s;
            const double tk = a.t * (1.0 - s) + b.t * s;
            const double g = 1.0 - (now - tk) / remain, alpha = 0.8 * g * g;
            KxColor c;
            c.SetIntRGBA(color.Ri(), color.Gi(), color.Bi(), alpha < 0.0 ? 0 : (alpha > 1.0 ? 127 : (int)(alpha * 0.5 * 255.0)));
            const float size = r < 0.1 ? 0.25f : (float)(2.5 * r);
            manager.Add(pA * (1.0 - s) + pB * s, c, size, 0.125f * (float)((k + a.index) % 8), 0.0f);
        }
    };
    WalkTrail(*this, now, remain, 1, TrailStep::everySample, prop.IsTrailingSmoke(smkIdx) == KXTRUE, isOn, segment);
}

// Each segment adds the line from A to B at both wing tips (the vapour point and its mirror
// image across the airplane's centre line), fading toward the trail's old end.
void WzAirplane::MakeVaporVertexArray(WzGL2VariableVertexStorage &store, const double &now, const double &remain, int step) const
{
    store.CleanUp();
    KxVec3 tip;
    prop.GetVaporPosition(tip);
    const KxVec3 mirror(-tip.x, tip.y, tip.z);
    const double t0 = std::max(0.0, now - remain);
    double oldAlpha = 1.0;
    auto isOn = [](const WzFlightRecord &s) { return s.control1[6] != 0; };
    auto segment = [&](const TrailEnd &a, const TrailEnd &b, double tWalk) {
        const double f = (tWalk - t0) / (now - t0), newAlpha = f * f;
        const KxVec3 a1 = PointAt(a, tip), a2 = PointAt(a, mirror);
        const KxVec3 b1 = NewerEndAtNow(a1, PointAt(b, tip), a, b, now), b2 = NewerEndAtNow(a2, PointAt(b, mirror), a, b, now);
        const int32_t before = store.GetNumVertex();
        const KxVec3 *point[4] = {&a1, &b1, &a2, &b2};
        const double alpha[4] = {newAlpha, oldAlpha, newAlpha, oldAlpha};
        for (int v = 0; v < 4; ++v) {
            store.AddVertex(*point[v]);
            store.AddColor(1.0f, 1.0f, 1.0f, (float)alpha[v]);
        }
        KeepWholeGroup(store, before);
        oldAlpha = newAlpha;
    };
    WalkTrail(*this, now, remain, std::max(step, 1), TrailStep::vapour, prop.IsTrailingVapor() == KXTRUE, isOn, segment);
}
