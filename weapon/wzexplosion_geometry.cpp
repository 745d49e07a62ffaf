#include <cmath>

#include "base/kxtolerance.h"
#include "render/kxglbuffermanager.h"
#include "weapon/wzexplosion.h"

int WzExplosion::fireballVboHd = WzExplosion::noBuffer;
int WzExplosion::halfFireballVboHd = WzExplosion::noBuffer;
int WzExplosion::reverseFireballVboHd = WzExplosion::noBuffer;
int WzExplosion::reverseHalfFireballVboHd = WzExplosion::noBuffer;
int WzExplosion::waterPlumeVboHd = WzExplosion::noBuffer;

namespace {

const long explosionBufferObject = 536870911;  // vertices per buffer object: more than any mesh here holds

struct Corner {
    double x, y, z;
};

Corner Middle(const Corner &p, const Corner &q)  // the midpoint of p and q pushed out to the unit sphere
{
    const Corner m = {(p.x + q.x) / 2.0, (p.y + q.y) / 2.0, (p.z + q.z) / 2.0};
    const double l = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
    return {m.x / l, m.y / l, m.z / l};
}

// The octahedron with each face split into four at its edge midpoints: the upper four faces
// first, each face (P, Q, R) with R its pole giving (P, PQ, PR), (PQ, QR, PR), (PQ, Q, QR),
// (PR, QR, R).
struct FireBallTable {
    float v[WzExplosion::numFireBallVtx * 3];
    FireBallTable()
    {
        const Corner a = {0, 0, -1}, b = {1, 0, 0}, d = {0, 0, 1}, e = {-1, 0, 0}, t = {0, 1, 0}, f = {0, -1, 0};
        const Corner faces[8][3] = {{a, b, t}, {b, d, t}, {d, e, t}, {e, a, t}, {b, a, f}, {d, b, f}, {e, d, f}, {a, e, f}};
        int n = 0;
        for (const auto &face : faces) {
            const Corner &p = face[0], &q = face[1], &r = face[2];
            const Corner pq = Middle(p, q), qr = Middle(q, r), pr = Middle(p, r);
            for (const Corner &c : {p, pq, pr, pq, qr, pr, pq, q, qr, pr, qr, r}) {
                v[n++] = (float)c.x;
                v[n++] = (float)c.y;
                v[n++] = (float)c.z;
            }
        }
    }
};

// Points every 22.5 degrees round the y axis, heights alternately 1 and 0.5.
struct CircleTable {
    float v[WzExplosion::numCircle * 3];
    CircleTable()
    {
        for (int i = 0; i < WzExplosion::numCircle - 1; ++i) {
            const double a = (double)i * 22.5 * M_PI / 180.0;
            v[i * 3] = (float)std::cos(a);
            v[i * 3 + 1] = (i % 2 == 0) ? 1.0f : 0.5f;
            v[i * 3 + 2] = (float)-std::sin(a);
        }
        for (int k = 0; k < 3; ++k) {
            v[(WzExplosion::numCircle - 1) * 3 + k] = v[k];  // closes the ring exactly
        }
    }
};

// A corner whose normal is its own position, the outward unit vector of the sphere.
void AddSphereCorner(KxGLVertexBuffer &vtx, KxGLNormalBuffer &nom, const float *c)
{
    vtx.Add(c[0], c[1], c[2]);
    nom.Add(c[0], c[1], c[2]);
}

void AddTriangle(KxGLVertexBuffer &vtx, KxGLNormalBuffer &nom, const float *tri, bool reversed)
{
    for (int k = 0; k < 3; ++k) {
        AddSphereCorner(vtx, nom, tri + 3 * (reversed ? 2 - k : k));
    }
}

// The units of the handles: a handle of noBuffer is given a new unit first when make is set.
KxGLBufferManager::Handle UnitHandle(int &hd, bool make)
{
    if (hd == WzExplosion::noBuffer && make) {
        hd = KxGLBufferManager::GetSharedBufferManager().Create().value;
    }
    return KxGLBufferManager::Handle(hd);
}

}  // namespace

const float *WzExplosion::FireBallVtx(void)
{
    static const FireBallTable table;
    return table.v;
}

const float *WzExplosion::Circle(void)
{
    static const CircleTable table;
    return table.v;
}

// The table's triangles run clockwise seen from outside: the reverse meshes take them as
// they are, the others turned round. The half meshes keep the triangles with no corner
// below the ground plane (the upper 16).
void WzExplosion::MakeFireballVertexArray(KxGLVertexBuffer vtx[numFireballMesh], KxGLNormalBuffer nom[numFireballMesh])
{
    for (int m = 0; m < numFireballMesh; ++m) {
        vtx[m].CleanUp();
        nom[m].CleanUp();
    }
    const float *table = FireBallVtx();
    for (int t = 0; t < numFireBallVtx / 3; ++t) {
        const float *tri = table + 9 * t;
        AddTriangle(vtx[REVERSE_FIREBALL], nom[REVERSE_FIREBALL], tri, false);
        AddTriangle(vtx[FIREBALL], nom[FIREBALL], tri, true);
        if (tri[1] >= -KxTolerance && tri[4] >= -KxTolerance && tri[7] >= -KxTolerance) {
            AddTriangle(vtx[HALF_FIREBALL], nom[HALF_FIREBALL], tri, true);
            AddTriangle(vtx[REVERSE_HALF_FIREBALL], nom[REVERSE_HALF_FIREBALL], tri, false);
        }
    }
}

// Two passes round the ring, the wall first seen from the axis, then from outside; every
// normal is horizontal, away from the axis.
void WzExplosion::MakeWaterPlumeVertexArray(KxGLVertexBuffer &vtx, KxGLNormalBuffer &nom)
{
    vtx.CleanUp();
    nom.CleanUp();
    const float *circle = Circle();
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < numCircle; ++i) {
            const float x = circle[i * 3], h = circle[i * 3 + 1], z = circle[i * 3 + 2];
            const float firstY = pass == 0 ? 0.0f : h, secondY = pass == 0 ? h : 0.0f;
            vtx.Add(x, firstY, z);
            vtx.Add(x, secondY, z);
            nom.Add(x, 0.0f, z);
            nom.Add(x, 0.0f, z);
        }
    }
}

void WzExplosion::PrepareFireballVertexArray(void)
{
    int *const handles[numFireballMesh] = {&fireballVboHd, &halfFireballVboHd, &reverseFireballVboHd, &reverseHalfFireballVboHd};
    for (int *hd : handles) {
        UnitHandle(*hd, true);
    }
    KxGLVertexBuffer vtx[numFireballMesh];
    KxGLNormalBuffer nom[numFireballMesh];
    MakeFireballVertexArray(vtx, nom);
    KxGLBufferManager &manager = KxGLBufferManager::GetSharedBufferManager();
    for (int m = 0; m < numFireballMesh; ++m) {
        if (*handles[m] != noBuffer) {
            manager.MakeVtxNom(UnitHandle(*handles[m], false), KxGL::PRIMITIVE_TRIANGLES, vtx[m], nom[m], explosionBufferObject);
        }
    }
}

void WzExplosion::PrepareWaterPlumeVertexArray(void)
{
    const KxGLBufferManager::Handle hd = UnitHandle(waterPlumeVboHd, true);
    if (waterPlumeVboHd == noBuffer) {
        return;
    }
    KxGLVertexBuffer vtx;
    KxGLNormalBuffer nom;
    MakeWaterPlumeVertexArray(vtx, nom);
    KxGLBufferManager::GetSharedBufferManager().MakeVtxNom(hd, KxGL::PRIMITIVE_TRIANGLES, vtx, nom, explosionBufferObject);
}
