#include "weapon/wzsolidclouds.h"

#include <cmath>

#include "app/wzrandom.h"
#include "base/kxpointline.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxinsidetest.h"
#include "weapon/wzsolidcloudgraphiccache.h"

namespace {

const int particlesPerCloud = 400;
const long long latticeCells = 1024;
const double lowestParticleBelowMesh = 100.0;  // m: no particle's bottom hangs lower under the mesh

double Unit(void)  // 0 to 1
{
    return (double)WzRand() / 2147483647.0;
}

}  // namespace

WzSolidCloud::WzSolidCloud() : ltc(1)
{
    ltc.DisablePolygonToCellHashTable();  // cloud meshes are never edited once their lattice is built
    CreateGraphicCache();
}

WzSolidCloud::~WzSolidCloud()
{
    DeleteGraphicCache();
}

void WzSolidCloud::Initialize(void)
{
    particle.CleanUp();
    shl.CleanUp();
    hasVolume = KXFALSE;
}

// The template dome with every second polygon (by the draw) pushed in or out along its
// normal by up to a metre, then scaled to sizeX by y1 - y0 by sizeZ and placed: x and z
// scaled about 0, the floor at y0.
void WzSolidCloud::Make(const KxVec3 &c, const double &sizeX, const double &sizeZ, const double &y0, const double &y1)
{
    Initialize();
    const Template &t = GetTemplate();
    for (const KxVec3 &v : t.vtx) {
        shl.AddVertexH(v);
    }
    for (int i = 0; i < numTemplateTri; ++i) {
        const KxShell::PolygonHandle plHd = shl.AddPolygonH(3, t.tri[i]);
        shl.SetNormalOfPolygon(plHd, t.nom[i]);
    }
    for (KxShell::PolygonHandle plHd = shl.FindNextPolygon(KxShell::PolygonHandle::Null()); !plHd.IsNull(); plHd = shl.FindNextPolygon(plHd)) {
        if (WzRand() % 100 > 49) {
            continue;
        }
        const double k = (double)(WzRand() % 100 - 50) / 50.0;
        const KxVec3 move = shl.GetNormal(plHd) * k;
        int nVtx = 0;
        const KxShell::VertexHandle *vtHd = nullptr;
        shl.GetVertexListOfPolygon(nVtx, vtHd, plHd);
        for (int i = 0; i < nVtx; ++i) {
            KxVec3 p;
            shl.GetVertexPosition(p, vtHd[i]);
            shl.ModifyVertexPosition(vtHd[i], p + move);
        }
    }
    shl.AutoComputeNormalAll(KXTRUE, KXTRUE);

    KxVec3 mn, mx;
    shl.GetBoundingBox(mn, mx);
    const double fx = sizeX / (mx.x - mn.x), fy = (y1 - y0) / (mx.y - mn.y), fz = sizeZ / (mx.z - mn.z);
    for (KxShell::VertexHandle vtHd = shl.FindNextVertex(KxShell::VertexHandle::Null()); !vtHd.IsNull(); vtHd = shl.FindNextVertex(vtHd)) {
        KxVec3 p;
        shl.GetVertexPosition(p, vtHd);
        shl.ModifyVertexPosition(vtHd, KxVec3(p.x * fx + c.x, (p.y - mn.y) * fy + y0, p.z * fz + c.z));
    }
    shl.AutoComputeNormalAll(KXTRUE, KXTRUE);
    MakeReady();
}

// A mesh that encloses no positive volume (empty, open or inside out) gets no lattice and no
// particles, and nothing is ever inside it.
void WzSolidCloud::MakeReady(void)
{
    shl.AutoComputeVertexNormalAll(KXTRUE);
    const double volume = shl.GetNumPolygon() > 0 ? shl.ComputeVolume() : 0.0;
    hasVolume = (std::isfinite(volume) && volume > KxTolerance) ? KXTRUE : KXFALSE;
    if (hasVolume == KXTRUE && ltc.SetDomain(shl, latticeCells) != KXOK) {
        hasVolume = KXFALSE;
    }
    if (shl.GetNumVertex() > 0) {
        shl.GetBoundingBox(bbx[0], bbx[1]);
    } else {
        bbx[0] = bbx[1] = KxVec3(0.0, 0.0, 0.0);
    }
    center = (bbx[0] + bbx[1]) / 2.0;
    ScatterParticle(particlesPerCloud);
}

// Particles are placed at random points of the box that the lattice finds inside the mesh,
// each as large as the share of the volume it stands for, at most 100 n tries.
void WzSolidCloud::ScatterParticle(int n)
{
    particle.CleanUp();
    if (n < 1) {
        return;
    }
    if (hasVolume == KXTRUE) {
        const double r = std::pow(shl.ComputeVolume() / (double)n * 0.75 / M_PI, 1.0 / 3.0);
        const double size = 3.0 * r;
        const KxVec3 &mn = bbx[0], &mx = bbx[1];
        for (long long tries = 0; tries < 100LL * n && particle.GetN() < n; ++tries) {
            KxVec3 p;
            p.x = mn.x + Unit() * (mx.x - mn.x);
            p.y = mn.y + Unit() * (mx.y - mn.y);
            p.z = mn.z + Unit() * (mx.z - mn.z);
            if (ltc.CheckInsideSolid(p, KXFALSE) != KXINSIDE) {
                continue;
            }
            if (p.y - size < mn.y - lowestParticleBelowMesh) {
                p.y = mn.y - lowestParticleBelowMesh + size;
            }
            CloudParticle cp;
            cp.position = p;
            cp.size = size;
            cp.pattern = WzRand() & 7;
            cp.shade = Unit() * 0.1 - 0.05;
            if (particle.AppendItem(cp) != KXOK) {
                break;
            }
        }
    }
    KxStreamOut(KXSTDOUT, "%d particles / cloud.\n", (int)particle.GetN());
}

KXBOOL WzSolidCloud::IsInCloud(const KxVec3 &pos) const
{
    if (hasVolume != KXTRUE || KxCheckInsideBoundingBox3(pos, bbx[0], bbx[1]) != KXTRUE) {
        return KXFALSE;
    }
    return ltc.CheckInsideSolid(pos, KXFALSE) == KXINSIDE ? KXTRUE : KXFALSE;
}

const KxShell &WzSolidCloud::GetShell(void) const
{
    return shl;
}

KxShell &WzSolidCloud::GetShell(void)
{
    return shl;
}

const KxVec3 &WzSolidCloud::GetCenter(void) const
{
    return center;
}

void WzSolidCloud::GetBoundingBox(KxVec3 box[2]) const
{
    box[0] = bbx[0];
    box[1] = bbx[1];
}

const KxShellLattice &WzSolidCloud::GetLattice(void) const
{
    return ltc;
}

KXBOOL WzSolidCloud::HasVolume(void) const
{
    return hasVolume;
}

const KxArray<WzSolidCloud::CloudParticle, 1> &WzSolidCloud::GetParticle(void) const
{
    return particle;
}

KXBOOL WzSolidClouds::IsReady(void) const
{
    return cloud.empty() ? KXFALSE : KXTRUE;
}

int WzSolidClouds::GetNumCloud(void) const
{
    return (int)cloud.size();
}

const WzSolidCloud &WzSolidClouds::GetCloud(int i) const
{
    return *cloud[(size_t)i];
}

void WzSolidClouds::CleanUp(void)
{
    cloud.clear();
}

// Each cloud 0.50 to 0.74 of size across in x and in z, its centre from -range / 2 to
// 0.49 range round the given centre, from y0 to y1 in height.
void WzSolidClouds::Make(int n, const KxVec3 &c, const double &range, const double &size, const double &y0, const double &y1)
{
    for (int i = 0; i < n; ++i) {
        const double sizeX = ((double)(WzRand() % 25 - 50) / 100.0 + 1.0) * size;
        const double sizeZ = ((double)(WzRand() % 25 - 50) / 100.0 + 1.0) * size;
        const double cx = (double)(WzRand() % 100 - 50) * range / 100.0 + c.x;
        const double cz = (double)(WzRand() % 100 - 50) * range / 100.0 + c.z;
        cloud.push_back(std::unique_ptr<WzSolidCloud>(new WzSolidCloud));
        cloud.back()->Make(KxVec3(cx, 0.0, cz), sizeX, sizeZ, y0, y1);
    }
}

void WzSolidClouds::Test(void) {}

KXBOOL WzSolidClouds::IsInCloud(const KxVec3 &pos) const
{
    for (const auto &c : cloud) {
        if (c->IsInCloud(pos) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}
