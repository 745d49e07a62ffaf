#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <random>
#include <vector>

#include "base/kxtolerance.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxpolygonmeasure.h"
#include "geometry/kxsword.h"

// A randomised cross-check on simple polygons whose corners, and whose query points, keep
// more than 100 times the tolerance away from every edge they do not lie on, so that no
// answer is a boundary or an undecided case: the triangulation must cover each polygon
// exactly, and the inside test must agree with a winding count.

namespace {

double Cross(const KxVec2 &o, const KxVec2 &a, const KxVec2 &b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double SegmentDistance(const KxVec2 &p, const KxVec2 &a, const KxVec2 &b)
{
    const KxVec2 d = b - a;
    double t = ((p - a) * d) / (d * d);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return (a + d * t - p).GetLength();
}

// The winding number of the outline about p, by signed upward and downward crossings.
int Winding(const std::vector<KxVec2> &q, const KxVec2 &p)
{
    int w = 0;
    const size_t n = q.size();
    for (size_t k = 0; k < n; ++k) {
        const KxVec2 &a = q[k], &b = q[(k + 1) % n];
        if (a.y <= p.y && b.y > p.y && Cross(a, b, p) > 0) {
            ++w;
        } else if (b.y <= p.y && a.y > p.y && Cross(a, b, p) < 0) {
            --w;
        }
    }
    return w;
}

// Segments ab and cd cross at a point inside both.
bool ProperlyCross(const KxVec2 &a, const KxVec2 &b, const KxVec2 &c, const KxVec2 &d)
{
    const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// A star-shaped outline around a random centre: corners at sorted random angles, no two
// consecutive ones half a turn apart, and random radii, so it is simple, often far from
// convex, and runs either way round. Rejected (empty) when a corner comes within the margin
// of an edge it does not lie on.
std::vector<KxVec2> RandomSimplePolygon(std::mt19937 &rng, int n, double margin)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) {
        angles.push_back(2 * M_PI * unit(rng));
    }
    std::sort(angles.begin(), angles.end());
    for (int i = 0; i < n; ++i) {
        // A gap of half a turn or more would take an edge round the far side of the centre.
        const double gap = (i + 1 < n ? angles[i + 1] : angles[0] + 2 * M_PI) - angles[i];
        if (gap >= 0.9 * M_PI) {
            return {};
        }
    }
    const KxVec2 centre(10 * unit(rng) - 5, 10 * unit(rng) - 5);
    const double scale = 0.5 + 4 * unit(rng);
    std::vector<KxVec2> q;
    for (double a : angles) {
        const double r = scale * (0.15 + 0.85 * unit(rng));
        q.push_back(centre + KxVec2(cos(a), sin(a)) * r);
    }
    if (unit(rng) < 0.5) {
        std::reverse(q.begin(), q.end());
    }
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            if (k != i && (k + 1) % n != i && SegmentDistance(q[i], q[k], q[(k + 1) % n]) <= margin) {
                return {};
            }
        }
    }
    return q;
}

bool FarFromEdges(const std::vector<KxVec2> &q, const KxVec2 &p, double margin)
{
    for (size_t k = 0; k < q.size(); ++k) {
        if (SegmentDistance(p, q[k], q[(k + 1) % q.size()]) <= margin) {
            return false;
        }
    }
    return true;
}

// The chord from corner a to corner b of the outline runs inside it, or is one of its edges.
bool ChordInside(const std::vector<KxVec2> &q, int a, int b)
{
    const int n = (int)q.size();
    if ((a + 1) % n == b || (b + 1) % n == a) {
        return true;
    }
    for (int k = 0; k < n; ++k) {
        if (ProperlyCross(q[a], q[b], q[k], q[(k + 1) % n])) {
            return false;
        }
    }
    return Winding(q, (q[a] + q[b]) / 2.0) != 0;
}

TEST(RandomSimplePolygons, TriangulationCoversAndInsideTestAgreesWithWinding)
{
    std::mt19937 rng(20240601);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double margin = 100 * KxTolerance;
    int polygons = 0;
    while (polygons < 3000) {
        const int n = 3 + (int)(unit(rng) * 28);
        const std::vector<KxVec2> q = RandomSimplePolygon(rng, n, margin);
        if (q.empty()) {
            continue;
        }
        ++polygons;
        SCOPED_TRACE(testing::Message() << "polygon " << polygons << " with " << n << " corners");

        std::vector<int> ids;
        for (int i = 0; i < n; ++i) {
            ids.push_back(i);
        }
        KxSword sword;
        ASSERT_EQ(KXOK, sword.SetInitialPolygon(n, q.data(), ids.data()));
        sword.Encache();
        ASSERT_EQ(KXOK, sword.Triangulate(KXCONVEXNIZE_DEFAULT));
        sword.Encache();
        ASSERT_EQ(n - 2, sword.GetNumPolygon());
        const double area = fabs(KxGetPolygonArea2(n, q.data()));
        double sum = 0.0;
        for (int t = 0; t < sword.GetNumPolygon(); ++t) {
            ASSERT_EQ(3, sword.GetNumVertexOfPolygon(t));
            const int *c = sword.GetVertexIdList(t);
            ASSERT_NE(nullptr, c);
            sum += fabs(KxGetTriangleArea2(q[c[0]], q[c[1]], q[c[2]]));
            for (int k = 0; k < 3; ++k) {
                EXPECT_TRUE(ChordInside(q, c[k], c[(k + 1) % 3])) << "triangle " << t << " leaves the polygon";
            }
        }
        EXPECT_NEAR(area, sum, 1e-9 * area);

        KxVec2 mn = q[0], mx = q[0];
        for (const KxVec2 &v : q) {
            mn = KxComponentwiseMin(mn, v);
            mx = KxComponentwiseMax(mx, v);
        }
        std::vector<KxVec3> lifted;
        const double c = cos(1.1), s = sin(1.1);
        for (const KxVec2 &v : q) {
            lifted.push_back(KxVec3(v.x, v.y * c, v.y * s));
        }
        for (int k = 0; k < 8; ++k) {
            const KxVec2 p(mn.x - 0.1 + (mx.x - mn.x + 0.2) * unit(rng), mn.y - 0.1 + (mx.y - mn.y + 0.2) * unit(rng));
            if (!FarFromEdges(q, p, margin)) {
                continue;
            }
            const KXSIDE want = Winding(q, p) != 0 ? KXINSIDE : KXOUTSIDE;
            EXPECT_EQ(want, KxCheckInsidePolygon2(p, n, q.data())) << p.x << ", " << p.y;
            EXPECT_EQ(want, KxCheckInsidePolygon3(KxVec3(p.x, p.y * c, p.y * s), n, lifted.data())) << p.x << ", " << p.y;
        }
    }
}

}  // namespace
