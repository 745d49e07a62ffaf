/*
 * Exercises the solid clouds from their template mesh up to the squares drawn over the view inside
 * a cloud. Clouds are made by Make or read by Load from a text block. The tests then compare their
 * meshes, particles, saved lines, vertex buffers and printed messages with numbers worked out
 * here. Sizes, places and particles come from the shared random generator, so a test that relies
 * on them seeds it before making or loading clouds. A KxRecordingOutput set up beforehand collects
 * what the clouds print, and Take hands that text over and empties it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/wzrandom.h"
#include "base/kxatt3.h"
#include "base/kxmatrix4x4.h"
#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "geometry/kxviewvolume.h"
#include "render/kxglparticlemanager.h"
#include "render/wzopengl.h"
#include "weapon/tests/weaponfakes.h"
#include "weapon/wzsolidcloudgraphiccache.h"
#include "weapon/wzsolidclouds.h"
#include "weapon/wzweather.h"

namespace {

// Checks the one mesh that the made clouds are shaped from. The counts belong together: 75
// vertices, 146 triangles and 219 shared edges give 75 - 219 + 146 = 2, as for a closed surface
// without holes. A change to the vertex or triangle table has to keep them in step.
TEST(WzSolidCloudTemplate, AClosedOutwardDomeInThePartsBox)
{
    const WzSolidCloud::Template &t = WzSolidCloud::GetTemplate();
    // The box is not centred on the origin: its middle is near (0.012, 1.069, -0.018). Distances
    // measured from the template's origin and from the box middle therefore differ, which the
    // bounds on cloud centres in the Make test allow for.
    const KxVec3 boxMin(-4.883505, -2.777851, -4.860371), boxMax(4.907726, 4.915536, 4.823691);
    KxVec3 mn = t.vtx[0], mx = t.vtx[0];
    int onFloor = 0, onSphere = 0;
    for (const KxVec3 &v : t.vtx) {
        for (int k = 0; k < 3; ++k) {
            mn[k] = std::min(mn[k], v[k]);
            mx[k] = std::max(mx[k], v[k]);
        }
        // A vertex that is neither on the floor plane nor between 4.8 and 5.1 from the origin is
        // counted in neither group. Since 14 + 61 is the whole table of 75, the two expectations
        // below also show that there is no stray vertex.
        if (std::fabs(v.y - WzSolidCloud::templateFloorY) < 1e-9) {
            ++onFloor;
        } else if (4.8 < v.GetLength() && v.GetLength() < 5.1) {
            ++onSphere;
        }
    }
    EXPECT_EQ(14, onFloor);
    EXPECT_EQ(61, onSphere);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(boxMin[k], mn[k], 1e-9) << k;
        EXPECT_NEAR(boxMax[k], mx[k], 1e-9) << k;
    }

    // Every edge is walked once each way, every normal is its triangle's unit face normal
    // pointing away from the dome's middle, and the enclosed volume is positive.
    std::map<std::pair<int, int>, int> edges;
    int floorTriangles = 0;
    double volume = 0.0;
    const KxVec3 middle = (boxMin + boxMax) / 2.0;
    for (int i = 0; i < WzSolidCloud::numTemplateTri; ++i) {
        const int *tri = t.tri[i];
        for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(0 <= tri[k] && tri[k] < WzSolidCloud::numTemplateVtx);
            // The key keeps the walking direction. A triangle 3, 7, 9 enters (3,7), (7,9) and
            // (9,3), and the neighbour across the first edge must enter (7,3). With 146 triangles
            // that makes 146 * 3 = 438 different keys, each entered once.
            ++edges[std::make_pair(tri[k], tri[(k + 1) % 3])];
        }
        const KxVec3 &a = t.vtx[tri[0]], &b = t.vtx[tri[1]], &c = t.vtx[tri[2]];
        KxVec3 n = (b - a) ^ (c - a);
        // Adds the signed volume of the tetrahedron from the origin to this triangle. Triangles
        // wound the other way count negative, so the sum is the enclosed volume only for a closed
        // mesh with one winding. The cross product is taken afresh because n is about to lose its
        // length.
        volume += a * ((b - a) ^ (c - a)) / 6.0;
        n.Normalize();
        EXPECT_NEAR(0.0, (n - t.nom[i]).GetLength(), 1e-9) << "triangle " << i;
        // The vector from the box middle to the triangle's centroid serves as the outward
        // direction. That holds for a shape whose whole surface can be seen from its middle, and a
        // new template with deep hollows could fail here although its winding is right.
        EXPECT_GT(n * ((a + b + c) / 3.0 - middle), 0.0) << "triangle " << i << " faces out";
        if ((n - KxVec3(0.0, -1.0, 0.0)).GetLength() < 1e-9) {
            ++floorTriangles;
        }
    }
    EXPECT_EQ(14, floorTriangles);
    EXPECT_GT(volume, 300.0);
    EXPECT_EQ(438u, edges.size());
    for (const auto &e : edges) {
        EXPECT_EQ(1, e.second) << e.first.first << "-" << e.first.second;
        EXPECT_EQ(1u, edges.count(std::make_pair(e.first.second, e.first.first))) << e.first.first << "-" << e.first.second << " shared";
    }
}

// The lines of a printed text that hold the given words (the lattice's progress lines left out).
std::string LinesWith(const std::string &text, const char *words)
{
    std::string kept;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The newline stays with its line, so the kept lines can be compared directly with the
        // strings from CountLines. A last line without a newline ends at the text's end, and end
        // is past start in both cases, so the loop moves on.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        if (line.find(words) != std::string::npos) {
            kept += line;
        }
        start = end;
    }
    return kept;
}

std::string ParticleCounts(const std::string &text)
{
    return LinesWith(text, " particles / cloud.");
}

// Builds the text expected from n clouds that received the same number of particles: CountLines(2,
// 400) is the line "400 particles / cloud." twice, each with its newline. A count of 0 gives a
// line as well.
std::string CountLines(int n, int particles)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += std::to_string(particles) + " particles / cloud.\n";
    }
    return s;
}

// Makes twelve clouds around a centre away from the origin and checks each against the ranges that
// the arguments allow. The seed fixes the sizes, so the bounds are for all draws but the particle
// count of 400 is for these meshes.
TEST(WzSolidClouds, MakeGivesTheSizesHeightsAndCentres)
{
    WzSeedRandom(2026);
    const KxVec3 c(1000.0, 0.0, -2000.0);
    WzSolidClouds clouds;
    EXPECT_EQ(KXFALSE, clouds.IsReady());
    KxRecordingOutput output;
    clouds.Make(12, c, 30000.0, 6000.0, 2600.0, 3400.0);
    ASSERT_EQ(12, clouds.GetNumCloud());
    EXPECT_EQ(KXTRUE, clouds.IsReady());
    std::string expected;
    for (int i = 0; i < 12; ++i) {
        const WzSolidCloud &cl = clouds.GetCloud(i);
        KxVec3 box[2];
        cl.GetBoundingBox(box);
        EXPECT_NEAR(2600.0, box[0].y, 1e-6) << i;
        EXPECT_NEAR(3400.0, box[1].y, 1e-6) << i;
        // Only x and z are random in size. The height is fixed by the last two arguments, which is
        // why y is compared exactly above. For a width of 6000 the sides run from half of it,
        // 3000, to 0.74 of it, 4440.
        for (int k : {0, 2}) {
            EXPECT_LE(3000.0 - 1e-6, box[1][k] - box[0][k]) << i;
            EXPECT_GE(4440.0 + 1e-6, box[1][k] - box[0][k]) << i;
            // The box middle lies off the cloud's centre by the template's own offset and its
            // lumps: at most a template metre, scaled by at most 4440 / 9.7.
            EXPECT_LE(-15000.0 - 470.0, cl.GetCenter()[k] - c[k]) << i;
            // The range is not symmetric: the centres reach from -0.5 to 0.49 of the 30000 m span,
            // that is -15000 to 14700. The 470 m added on both sides covers the offset, since 4440
            // / 9.7 is about 458 m for one template metre.
            EXPECT_GE(14700.0 + 470.0, cl.GetCenter()[k] - c[k]) << i;
        }
        const KxArray<WzSolidCloudParticle, 1> &p = cl.GetParticle();
        EXPECT_LT(300, p.GetN()) << i;
        expected += CountLines(1, (int)p.GetN());
        // Three times the radius of a ball that holds one 400th of the cloud's volume. For 1675.5
        // cubic metres each share is 4.18879, the ball's radius is 1 and the size is 3. The
        // divisor stays 400 even if the lattice yields another number of particles.
        const double size = 3.0 * std::pow(cl.GetShell().ComputeVolume() / 400.0 * 0.75 / M_PI, 1.0 / 3.0);
        for (const WzSolidCloudParticle &q : p) {
            EXPECT_NEAR(size, q.size, 1e-9);
            // The size is half the side of the drawn square, so position.y - size is its lower
            // edge. The edge may hang at most 100 m below the cloud's base, and particles that
            // would hang lower are raised to that limit.
            EXPECT_LE(box[0].y - 100.0 - 1e-9, q.position.y - q.size) << "cloud " << i;
            EXPECT_TRUE(0 <= q.pattern && q.pattern <= 7);
            EXPECT_LE(-0.05, q.shade);
            EXPECT_GE(0.05, q.shade);
            EXPECT_TRUE(box[0].x <= q.position.x && q.position.x <= box[1].x && box[0].z <= q.position.z && q.position.z <= box[1].z);
        }
    }
    // The counts are printed one line per cloud in the order of the clouds. Comparing with the
    // counts read from the clouds first, and with 400 only afterwards, shows whether the printing
    // or the scattering is at fault when one of them fails.
    EXPECT_EQ(expected, ParticleCounts(output.Take()));
    EXPECT_EQ(CountLines(12, 400), expected) << "400 particles is what a dome normally gets";

    // A count of zero or less adds nothing and leaves the set as it was. A positive count appends,
    // so 12 clouds and one more make 13.
    clouds.Make(0, c, 30000.0, 6000.0, 2600.0, 3400.0);
    clouds.Make(-2, c, 30000.0, 6000.0, 2600.0, 3400.0);
    EXPECT_EQ(12, clouds.GetNumCloud());
    clouds.Make(1, c, 30000.0, 6000.0, 2600.0, 3400.0);
    EXPECT_EQ(13, clouds.GetNumCloud()) << "clouds already there stay";
}

// Tests the mesh itself and not just its box: the two top corner points are inside the box by 2
// percent of each side, yet outside the dome.
TEST(WzSolidClouds, IsInCloudOnlyInsideTheMesh)
{
    WzSeedRandom(5);
    WzSolidClouds clouds;
    KxRecordingOutput output;
    clouds.Make(2, KxVec3(0.0, 0.0, 0.0), 30000.0, 6000.0, 2600.0, 3400.0);
    for (int i = 0; i < 2; ++i) {
        const WzSolidCloud &cl = clouds.GetCloud(i);
        KxVec3 box[2];
        cl.GetBoundingBox(box);
        const KxVec3 d = box[1] - box[0];
        const struct {
            const char *what;
            KxVec3 p;
            KXBOOL inside;
        } cases[] = {
            {"low in the middle", KxVec3(cl.GetCenter().x, box[0].y + 0.3 * d.y, cl.GetCenter().z), KXTRUE},
            {"above the box", cl.GetCenter() + KxVec3(0.0, d.y, 0.0), KXFALSE},
            {"far away", KxVec3(1e6, 3000.0, 0.0), KXFALSE},
            {"a top corner of the box", box[0] + KxVec3(0.02 * d.x, 0.98 * d.y, 0.02 * d.z), KXFALSE},
            {"the other top corner", box[1] - KxVec3(0.02 * d.x, 0.02 * d.y, 0.02 * d.z), KXFALSE},
        };
        for (const auto &c : cases) {
            EXPECT_EQ(c.inside, cl.IsInCloud(c.p)) << "cloud " << i << ": " << c.what;
            if (c.inside == KXTRUE) {
                EXPECT_EQ(KXTRUE, clouds.IsInCloud(c.p)) << c.what;
            }
        }
        for (const WzSolidCloudParticle &q : cl.GetParticle()) {
            // Raised particles sit with their lower edge exactly on the 100 m limit and may have
            // left the mesh, so they are skipped. The margin of 1e-6 keeps rounding from letting
            // one of them through.
            if (q.position.y - q.size >= box[0].y - 100.0 + 1e-6 && q.position.y > box[0].y) {
                EXPECT_EQ(KXTRUE, cl.IsInCloud(q.position)) << "a particle not raised lies inside";
            }
        }
    }
    EXPECT_EQ(KXFALSE, clouds.IsInCloud(KxVec3(1e6, 3000.0, 0.0)));
}

std::vector<std::string> SavedLines(const WzSolidClouds &clouds)
{
    KxTextMemoryOutputStream out;
    // The helper returns a value, and googletest's ASSERT macros work only in functions returning
    // void. A failed Save is therefore reported here while the caller goes on with the lines
    // written so far.
    EXPECT_EQ(KXOK, clouds.Save(out));
    return LinesOf(out);
}

// Saves two clouds, loads them and saves again. Only the meshes are in the block; volume, lattice
// and particles are made anew by Load, so the particles differ while the second save must equal
// the first.
TEST(WzSolidClouds, BlockRoundTripsWithNewParticles)
{
    WzSeedRandom(77);
    WzSolidClouds clouds;
    KxRecordingOutput output;
    clouds.Make(2, KxVec3(500.0, 0.0, 500.0), 30000.0, 6000.0, 2600.0, 3400.0);
    const std::vector<std::string> lines = SavedLines(clouds);
    // After the keyword and the count line each cloud takes a "Surf" line, 75 vertex lines, four
    // lines for each of the 146 triangles and a closing "E". That is 661 lines per cloud and 2 + 2
    // * 661 = 1324 in all.
    ASSERT_EQ(2u + 2u * (2u + 75u + 146u * 4u), lines.size());
    EXPECT_EQ("SLDCLOUD", lines[0]);
    EXPECT_EQ("0 2", lines[1]);
    EXPECT_EQ("Surf", lines[2]);
    EXPECT_EQ('R', lines[3].back());
    output.Take();

    WzSolidClouds loaded;
    // Load expects the keyword line to be consumed already, so the block is passed from its count
    // line on. That also makes the count line number 1 in the messages.
    FlightFileLines in(std::vector<std::string>(lines.begin() + 1, lines.end()));
    ASSERT_EQ(KXOK, loaded.Load(in.Source()));
    ASSERT_EQ(2, loaded.GetNumCloud());
    std::string counts;
    for (int i = 0; i < 2; ++i) {
        const KxShell &a = clouds.GetCloud(i).GetShell(), &b = loaded.GetCloud(i).GetShell();
        ASSERT_EQ(a.GetNumVertex(), b.GetNumVertex());
        ASSERT_EQ(a.GetNumPolygon(), b.GetNumPolygon());
        for (int v = 0; v < (int)a.GetNumVertex(); ++v) {
            KxVec3 pa, pb;
            a.GetVertexPosition(pa, v);
            b.GetVertexPosition(pb, v);
            // Rounding moves each coordinate by at most 0.005 m, half of the last written decimal,
            // so a vertex moves by at most 0.005 times the root of 3, about 0.0087 m.
            EXPECT_LE((pa - pb).GetLength(), 0.005 * std::sqrt(3.0) + 1e-9) << "vertex " << v;
        }
        KxShell::PolygonHandle pa = a.FindNextPolygon(KxShell::PolygonHandle::Null()), pb = b.FindNextPolygon(KxShell::PolygonHandle::Null());
        // Both shells are walked side by side, which works only because the block keeps the order
        // of the polygons. The equal polygon counts asserted above make sure that neither walk
        // ends early.
        for (; !pa.IsNull() && !pb.IsNull(); pa = a.FindNextPolygon(pa), pb = b.FindNextPolygon(pb)) {
            EXPECT_LE((a.GetNormal(pa) - b.GetNormal(pb)).GetLength(), 1e-6);
        }
        const WzSolidCloud &oldCloud = clouds.GetCloud(i), &newCloud = loaded.GetCloud(i);
        ASSERT_LT(0, newCloud.GetParticle().GetN());
        counts += CountLines(1, (int)newCloud.GetParticle().GetN());
        // The generator was not seeded again before Load, so the second scattering continues the
        // random sequence and lands elsewhere.
        EXPECT_NE(oldCloud.GetParticle()[0].position.x, newCloud.GetParticle()[0].position.x) << "the particles are scattered anew";
        EXPECT_NEAR(oldCloud.GetCenter().y, newCloud.GetCenter().y, 0.01);
    }
    EXPECT_EQ(counts, ParticleCounts(output.Take()));
    EXPECT_EQ(lines, SavedLines(loaded)) << "a loaded flight writes its clouds byte for byte again";
}

// Read as meshes only, the block gives the same meshes without volume, lattice or
// particles, and draws no random number.
TEST(WzSolidClouds, BlockReadAsMeshesOnlyMakesNothingElse)
{
    WzSeedRandom(78);
    WzSolidClouds clouds;
    KxRecordingOutput output;
    clouds.Make(2, KxVec3(500.0, 0.0, 500.0), 30000.0, 6000.0, 2600.0, 3400.0);
    const std::vector<std::string> lines = SavedLines(clouds);
    output.Take();

    WzSeedRandom(79);
    const int firstDraw = WzRand();
    // Seeding again puts the generator back before firstDraw. If Load took even one number, the
    // WzRand after it would give a later member of the sequence and not firstDraw.
    WzSeedRandom(79);
    WzSolidClouds meshes;
    FlightFileLines in(std::vector<std::string>(lines.begin() + 1, lines.end()));
    ASSERT_EQ(KXOK, meshes.Load(in.Source(), KXFALSE));
    EXPECT_EQ(firstDraw, WzRand()) << "no random number drawn";
    EXPECT_EQ("", output.Take()) << "no particles scattered";
    ASSERT_EQ(2, meshes.GetNumCloud());
    for (int i = 0; i < 2; ++i) {
        const WzSolidCloud &made = clouds.GetCloud(i), &read = meshes.GetCloud(i);
        EXPECT_EQ(made.GetShell().GetNumVertex(), read.GetShell().GetNumVertex());
        EXPECT_EQ(made.GetShell().GetNumPolygon(), read.GetShell().GetNumPolygon());
        EXPECT_EQ(KXFALSE, read.HasVolume());
        EXPECT_EQ(0, read.GetParticle().GetN());
        // The test for being inside depends on the lattice built with the volume, so without it
        // even the centre of the same mesh counts as outside.
        EXPECT_EQ(KXFALSE, read.IsInCloud(made.GetCenter()));
    }
    EXPECT_EQ(lines, SavedLines(meshes)) << "the meshes write as they were read";
}

// A cone of 17 points round its base and an apex, outward or turned inside out, as the
// block's lines after "SLDCLOUD"'s count line.
std::vector<std::string> ConeMesh(bool insideOut)
{
    std::vector<std::string> lines = {"Surf"};
    char buf[128];
    for (int i = 0; i < 17; ++i) {
        const double a = 2.0 * M_PI * i / 17.0;
        snprintf(buf, sizeof(buf), "V %.2lf 3000.00 %.2lf R", 500.0 * std::cos(a), 500.0 * std::sin(a));
        lines.push_back(buf);
    }
    lines.push_back("V 0.00 3500.00 0.00 R");
    auto face = [&](std::vector<int> v, const char *normal) {
        if (insideOut) {
            std::reverse(v.begin(), v.end());
        }
        lines.push_back("F");
        std::string ids = "V";
        for (int k : v) {
            ids += " " + std::to_string(k);
        }
        lines.push_back(ids);
        lines.push_back(normal);
        lines.push_back("E");
    };
    std::vector<int> base;
    for (int i = 0; i < 17; ++i) {
        base.push_back(i);
    }
    face(base, "N 0 -1 0");
    for (int i = 0; i < 17; ++i) {
        // The side runs along its base edge from i + 1 to i, against the direction of the base
        // polygon, as a closed mesh needs. The modulo closes the ring: for i = 16 the corners are
        // 0, 16 and 17.
        face({(i + 1) % 17, i, 17}, "N 1 0 0");
    }
    lines.push_back("E");
    return lines;
}

// Joins a count line, the meshes and any lines that follow the block. The count line is passed as
// text and not derived from the meshes, so that a test can announce more clouds than it supplies
// or an unknown format.
std::vector<std::string> Block(const std::string &countLine, const std::vector<std::vector<std::string>> &meshes, const std::vector<std::string> &after = {})
{
    std::vector<std::string> lines = {countLine};
    for (const auto &m : meshes) {
        lines.insert(lines.end(), m.begin(), m.end());
    }
    lines.insert(lines.end(), after.begin(), after.end());
    return lines;
}

// A tetrahedron as a block's mesh lines: a right triangle of the given side in the plane
// x = 0, and its apex far out along x, each face wound outward with its normal.
std::vector<std::string> NeedleMesh(double side, double apexX)
{
    const KxVec3 v[4] = {KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, side, 0.0), KxVec3(0.0, 0.0, side), KxVec3(apexX, side * 0.3, side * 0.3)};
    // The winding points outward for a positive apexX. A negative one mirrors the needle and would
    // turn each face inward, which does not matter to the case that uses it, as the vertex line is
    // refused first.
    const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    std::vector<std::string> lines = {"Surf"};
    char buf[160];
    for (const KxVec3 &p : v) {
        snprintf(buf, sizeof(buf), "V %.2lf %.2lf %.2lf R", p.x, p.y, p.z);
        lines.push_back(buf);
    }
    for (const auto &f : faces) {
        KxVec3 n = (v[f[1]] - v[f[0]]) ^ (v[f[2]] - v[f[0]]);
        n.Normalize();
        lines.push_back("F");
        lines.push_back("V " + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " + std::to_string(f[2]));
        snprintf(buf, sizeof(buf), "N %.9lf %.9lf %.9lf", n.x, n.y, n.z);
        lines.push_back(buf);
        lines.push_back("E");
    }
    lines.push_back("E");
    return lines;
}

// A thin cloud reaching far out gets a lattice within its budget of 1024 cells (and the one
// layer round it that a build adds when no cell could be classified); one reaching beyond
// 10,000 km is refused at its vertex line.
TEST(WzSolidClouds, AFarReachingThinCloudStaysWithinItsLatticeBudget)
{
    const struct {
        const char *what;
        double apexX;  // m
        KXRESULT result;
        std::string messages;
    } cases[] = {
        {"apex at 5,000 km", 5.0e6, KXOK, ""},
        {"apex at 10,000 km", 1.0e7, KXOK, ""},
        {"apex at 3e11 m", 3.0e11, KXERR, "test.kvn line 6: a SLDCLOUD vertex needs coordinates from -10000000 to 10000000 m\n"},
        {"apex at -3e11 m", -3.0e11, KXERR, "test.kvn line 6: a SLDCLOUD vertex needs coordinates from -10000000 to 10000000 m\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WzSeedRandom(5);
        WzSolidClouds clouds;
        KxRecordingOutput output;
        FlightFileLines in(Block("0 1", {NeedleMesh(10.0, c.apexX)}));
        ASSERT_EQ(c.result, clouds.Load(in.Source()));
        EXPECT_EQ(c.messages, LinesWith(output.Take(), "test.kvn"));
        if (c.result != KXOK) {
            EXPECT_EQ(0, clouds.GetNumCloud());
            continue;
        }
        ASSERT_EQ(1, clouds.GetNumCloud());
        const WzSolidCloud &cloud = clouds.GetCloud(0);
        ASSERT_EQ(KXTRUE, cloud.HasVolume());
        const KxShellLattice &ltc = cloud.GetLattice();
        // The wider type keeps the product below from overflowing if the budget were ever exceeded
        // by far.
        const long long nx = ltc.GetNumBlockX(), ny = ltc.GetNumBlockY(), nz = ltc.GetNumBlockZ();
        // The largest grid allowed is a row of 1024 cells, one cell thick, with a layer on both
        // sides in each direction: 1026 * 3 * 3 = 9234 cells.
        EXPECT_LE(nx * ny * nz, (1024 + 2) * 3 * 3) << nx << " x " << ny << " x " << nz;
        EXPECT_LT(0, cloud.GetParticle().GetN());
        // One percent of the way to the apex the cross-section is still almost the full base
        // triangle of side 10, so y = z = 2 is well within it. For the nearer apex the point lies
        // 50 km out, which a lattice with few cells must still resolve.
        EXPECT_EQ(KXTRUE, clouds.IsInCloud(KxVec3(c.apexX * 0.01, 2.0, 2.0)));
    }
}

// A vertex index line holds at most 16 numbers. The 17 corners of the cone's base therefore fill
// one line and put a single index on a second one, before the face's normal line.
TEST(WzSolidClouds, AManyCorneredPolygonIsWrittenOverSeveralLines)
{
    WzSolidClouds clouds;
    KxRecordingOutput output;
    FlightFileLines in(Block("0 1", {ConeMesh(false)}));
    ASSERT_EQ(KXOK, clouds.Load(in.Source()));
    const std::vector<std::string> lines = SavedLines(clouds);
    ASSERT_LT(22u, lines.size());
    // The index skips the keyword and count lines, the "Surf" line and the 18 vertex lines, which
    // makes the base's "F" line number 21 counted from 0.
    EXPECT_EQ("F", lines[2 + 1 + 18]);
    EXPECT_EQ("V 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", lines[2 + 1 + 18 + 1]);
    EXPECT_EQ("V 16", lines[2 + 1 + 18 + 2]);
    EXPECT_EQ("N 0.000000 -1.000000 0.000000", lines[2 + 1 + 18 + 3]);
}

// Load accepts each of these meshes, because having no volume is not an error. The cloud is kept
// and counted, prints a count of 0 particles and contains no point, even one that would lie within
// the outline.
TEST(WzSolidClouds, AMeshEnclosingNoVolumeHasNoParticlesAndNothingInside)
{
    const struct {
        const char *what;
        std::vector<std::string> mesh;
        int particles;
    } cases[] = {
        {"the cone", ConeMesh(false), 400},
        {"the cone inside out", ConeMesh(true), 0},
        {"an empty mesh", {"Surf", "E"}, 0},
        {"an open mesh", {"Surf", "V 0 0 0 R", "V 100 0 0 R", "V 0 0 100 R", "F", "V 0 1 2", "N 0 1 0", "E", "E"}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WzSeedRandom(3);
        WzSolidClouds clouds;
        KxRecordingOutput output;
        FlightFileLines in(Block("0 1", {c.mesh}));
        ASSERT_EQ(KXOK, clouds.Load(in.Source()));
        ASSERT_EQ(1, clouds.GetNumCloud());
        EXPECT_EQ(c.particles > 0 ? KXTRUE : KXFALSE, clouds.GetCloud(0).HasVolume());
        EXPECT_EQ(c.particles, (int)clouds.GetCloud(0).GetParticle().GetN());
        EXPECT_EQ(CountLines(1, c.particles), ParticleCounts(output.Take()));
        // The point is on the cone's axis, 100 m above the base, so it is inside the first mesh
        // and also between the faces of the inverted one.
        EXPECT_EQ(c.particles > 0 ? KXTRUE : KXFALSE, clouds.IsInCloud(KxVec3(0.0, 3100.0, 0.0)));
        EXPECT_EQ(KXTRUE, clouds.IsReady()) << "a cloud without volume is still a cloud of the set";
    }
}

// Two clouds exist before each Load. A refused block must leave them untouched, while an accepted
// one replaces them, even with none or with fewer than announced. The line read afterwards shows
// how far Load has consumed the source.
TEST(WzSolidClouds, BlockLoadChecksItsCountLineAndMeshes)
{
    const std::vector<std::string> cone = ConeMesh(false);
    const struct {
        const char *what;
        std::vector<std::string> lines;
        KXRESULT result;
        int clouds;  // -1: the two made before are kept
        std::string messages;
        const char *nextLine;
    } cases[] = {
        {"format 0, count 0", {"0 0"}, KXOK, 0, "", nullptr},
        {"commas between the words", Block("0,1", {cone}), KXOK, 1, "", nullptr},
        {"two clouds, then the flight file", Block("0 2", {cone, cone}, {"AIRPLANE x"}), KXOK, 2, "", "AIRPLANE x"},
        {"a single word", {"0"}, KXERR, -1, "test.kvn line 1: the SLDCLOUD count line needs a format number and a cloud count\n", nullptr},
        {"no count line", {}, KXERR, -1, "test.kvn line 0: the SLDCLOUD block has no count line\n", nullptr},
        {"a count that is no number", {"0 x"}, KXERR, -1, "test.kvn line 1: the SLDCLOUD count line needs a format number and a cloud count\n", nullptr},
        {"format 1", Block("1 1", {cone}), KXERR, -1, "test.kvn line 1: SLDCLOUD format 1 is not known\n", "Surf"},
        {"cut at the end of the file in the second cloud", Block("0 3", {cone, std::vector<std::string>(cone.begin(), cone.begin() + 30)}), KXOK, 1,
         "test.kvn line " + std::to_string(1 + cone.size() + 30) + ": the SLDCLOUD block ends inside cloud 2 of 3; 1 complete clouds kept\n", nullptr},
        {"cut by a flight-file keyword", Block("0 2", {cone, {"Surf", "V 1 2 3 R"}}, {"GROUNDOB y"}), KXOK, 1,
         "test.kvn line " + std::to_string(1 + cone.size() + 3) + ": the E line of a SLDCLOUD mesh missing before this line\n" + "test.kvn line " +
             std::to_string(1 + cone.size() + 2) + ": the SLDCLOUD block ends inside cloud 2 of 2; 1 complete clouds kept\n",
         "GROUNDOB y"},
        {"a vertex of two coordinates", Block("0 1", {{"Surf", "V 1 2 R", "E"}}), KXERR, -1,
         "test.kvn line 3: a SLDCLOUD vertex line needs three finite coordinates\n", "E"},
        {"a vertex not finite", Block("0 1", {{"Surf", "V 1 inf 2 R", "E"}}), KXERR, -1,
         "test.kvn line 3: a SLDCLOUD vertex line needs three finite coordinates\n", "E"},
        {"a normal not finite", Block("0 1", {{"Surf", "V 0 0 0", "V 1 0 0", "V 0 1 0", "F", "V 0 1 2", "N 0 nan 1", "E", "E"}}), KXERR, -1,
         "test.kvn line 8: a SLDCLOUD normal line needs three finite coordinates\n", "E"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WzSeedRandom(4);
        WzSolidClouds clouds;
        KxRecordingOutput output;
        clouds.Make(2, KxVec3(0.0, 0.0, 0.0), 30000.0, 6000.0, 2600.0, 3400.0);
        output.Take();
        FlightFileLines in(c.lines);
        EXPECT_EQ(c.result, clouds.Load(in.Source()));
        EXPECT_EQ(c.messages, LinesWith(output.Take(), "test.kvn"));
        EXPECT_EQ(c.clouds < 0 ? 2 : c.clouds, clouds.GetNumCloud());
        EXPECT_EQ(clouds.GetNumCloud() > 0 ? KXTRUE : KXFALSE, clouds.IsReady());
        KxString line;
        // When nothing is left Gets returns null and line holds no text to compare. EXPECT_STREQ
        // takes two null pointers as equal, so a nextLine of nullptr means the source must be used
        // up.
        const char *next = in.Source().Gets(line);
        EXPECT_STREQ(c.nextLine, next == nullptr ? nullptr : line.Txt());
    }
}

TEST(WzSolidClouds, ParticlesOfTheVisibleCloudsGoToTheManager)
{
    WzSeedRandom(8);
    WzSolidClouds clouds;
    KxRecordingOutput output;
    // A span of 0 puts the cloud at the given centre, apart from nothing random but its size, so a
    // camera placed relative to it sees it under each seed.
    clouds.Make(1, KxVec3(0.0, 0.0, 0.0), 0.0, 6000.0, 2600.0, 3400.0);
    const WzSolidCloud &cl = clouds.GetCloud(0);
    WzWeather weather;
    const struct {
        WZENVIRONMENT env;
        double low, high;
    } cases[] = {{WZDAY, 0.65, 0.75}, {WZNIGHT, 0.10, 0.20}};
    // The greys lie around 0.70 by day and 0.15 by night, and the particle's own shade of up to
    // 0.05 either way gives the ranges. The extra 1/255 allows for a colour rounded to whole steps
    // of a byte.
    for (const auto &c : cases) {
        KxMatrix4x4 view;
        view.MultiplyInverse(cl.GetCenter() - KxVec3(0.0, 0.0, 20000.0), KxAtt3(0.0, 0.0, 0.0));
        KxGLParticleManager manager;
        clouds.AddToParticleManager(manager, c.env, weather, KxVec3(0.0, 0.0, 1.0), view, 1.0, 100000.0, 1.0);
        ASSERT_EQ(cl.GetParticle().GetN(), manager.GetNumParticle());
        for (long i = 0; i < manager.GetNumParticle(); ++i) {
            const KxGLParticleManager::Particle &p = manager.particleArray[i];
            const WzSolidCloudParticle &q = cl.GetParticle()[i];
            EXPECT_LE(c.low - 1.0 / 255.0, p.color.Rd());
            EXPECT_GE(c.high + 1.0 / 255.0, p.color.Rd());
            EXPECT_EQ(p.color.Ri(), p.color.Gi());
            EXPECT_EQ(p.color.Ri(), p.color.Bi());
            EXPECT_NEAR(0.5, p.color.Ad(), 1.0 / 255.0);
            EXPECT_FLOAT_EQ((float)(2.0 * q.size), p.size);
            // Each pattern takes an eighth of the texture's width, so pattern 3 starts at 0.375
            // and pattern 7 at 0.875.
            EXPECT_FLOAT_EQ((float)q.pattern * 0.125f, p.texCoordS);
            EXPECT_EQ(0.0f, p.texCoordT);
            EXPECT_EQ(0.0, (p.position - q.position).GetLength());
        }

        // Turned away, the cloud is out of view.
        KxMatrix4x4 away;
        away.MultiplyInverse(cl.GetCenter() - KxVec3(0.0, 0.0, 20000.0), KxAtt3(M_PI, 0.0, 0.0));
        KxGLParticleManager none;
        clouds.AddToParticleManager(none, c.env, weather, KxVec3(0.0, 0.0, -1.0), away, 1.0, 100000.0, 1.0);
        EXPECT_EQ(0, none.GetNumParticle());
    }
}

// A narrow view at the middle of a wide cloud: the particles whose squares lie wholly outside
// the view (none of 5 by 5 points across the square in view) are left out, and every
// particle with its centre in view goes to the manager.
TEST(WzSolidClouds, ParticlesOutsideTheViewStayOutOfTheManager)
{
    WzSeedRandom(8);
    WzSolidClouds clouds;
    KxRecordingOutput output;
    clouds.Make(1, KxVec3(0.0, 0.0, 0.0), 0.0, 6000.0, 2600.0, 3400.0);
    const WzSolidCloud &cl = clouds.GetCloud(0);
    KxMatrix4x4 view;
    view.MultiplyInverse(cl.GetCenter() - KxVec3(0.0, 0.0, 20000.0), KxAtt3(0.0, 0.0, 0.0));
    const double nearZ = 1.0, farZ = 100000.0, tangent = 0.05;
    KxGLParticleManager manager;
    clouds.AddToParticleManager(manager, WZDAY, WzWeather(), KxVec3(0.0, 0.0, 1.0), view, nearZ, farZ, tangent);
    const long total = cl.GetParticle().GetN();
    ASSERT_LT(0, manager.GetNumParticle());
    ASSERT_GT(total, manager.GetNumParticle());
    long added = 0;
    for (const WzSolidCloudParticle &q : cl.GetParticle()) {
        // The variable added is a cursor into the manager's array. As the manager keeps the
        // cloud's order, a particle was handed on exactly when it equals the entry at the cursor,
        // and a particle left out does not move it.
        const bool isAdded = added < manager.GetNumParticle() && (manager.particleArray[added].position - q.position).GetLength() == 0.0;
        if (isAdded) {
            ++added;
        }
        // A particle whose centre is out of view may still be handed on, because its square can
        // reach into the view. Only the opposite is an error, so such a particle gets no check of
        // its own.
        if (KxIsPointVisible(1, &q.position, view, nearZ, farZ, tangent) == KXTRUE) {
            EXPECT_TRUE(isAdded);
            continue;
        }
        if (!isAdded) {
            std::vector<KxVec3> square;
            for (int i = -2; i <= 2; ++i) {
                for (int j = -2; j <= 2; ++j) {
                    // The offsets run from -size to +size in steps of half a size. They lie in the
                    // x-y plane because the view has zero attitude and looks along z; a turned
                    // view would need turned offsets.
                    square.push_back(q.position + KxVec3(q.size * i / 2.0, q.size * j / 2.0, 0.0));
                }
            }
            EXPECT_EQ(KXFALSE, KxIsPointVisible((long)square.size(), square.data(), view, nearZ, farZ, tangent));
        }
    }
    EXPECT_EQ(manager.GetNumParticle(), added);  // the manager holds the cloud's particles in their order
}

// A cloud drawn elsewhere (from a picture) is left out of the view's particles, and handed on
// alone it gives all its particles in the view's colours, in view or not.
TEST(WzSolidClouds, ACloudDrawnElsewhereIsLeftOutAndHandedOnAlone)
{
    WzSeedRandom(9);
    WzSolidClouds clouds;
    KxRecordingOutput output;
    clouds.Make(2, KxVec3(0.0, 0.0, 0.0), 0.0, 6000.0, 2600.0, 3400.0);
    const long first = clouds.GetCloud(0).GetParticle().GetN(), second = clouds.GetCloud(1).GetParticle().GetN();
    ASSERT_LT(0, first);
    KxMatrix4x4 view;
    view.MultiplyInverse(KxVec3(0.0, 3000.0, -20000.0), KxAtt3(0.0, 0.0, 0.0));
    // The flags are indexed like the clouds, and true leaves that cloud out.
    const std::vector<bool> drawnElsewhere = {true, false};
    KxGLParticleManager both, one, alone;
    clouds.AddToParticleManager(both, WZNIGHT, WzWeather(), KxVec3(0.0, 0.0, 1.0), view, 1.0, 100000.0, 1.0);
    clouds.AddToParticleManager(one, WZNIGHT, WzWeather(), KxVec3(0.0, 0.0, 1.0), view, 1.0, 100000.0, 1.0, &drawnElsewhere);
    EXPECT_EQ(first + second, both.GetNumParticle());
    EXPECT_EQ(second, one.GetNumParticle());
    clouds.AddCloudToParticleManager(alone, 0, WZNIGHT);
    ASSERT_EQ(first, alone.GetNumParticle());
    for (long i = 0; i < first; ++i) {
        // Comparing equal indices relies on the manager holding all of cloud 0 before cloud 1. The
        // counts above show that no particle was left out, so both arrays start with the same
        // cloud.
        EXPECT_EQ(0.0, (alone.particleArray[i].position - both.particleArray[i].position).GetLength());
        EXPECT_EQ(both.particleArray[i].color.Ri(), alone.particleArray[i].color.Ri());
        EXPECT_EQ(both.particleArray[i].size, alone.particleArray[i].size);
    }
}

// The reach from the centre and the box of the particles' drawn squares hold every square's
// corners, and some square touches each.
TEST(WzSolidCloud, ParticleReachAndBoxHoldTheDrawnSquares)
{
    WzSeedRandom(10);
    WzSolidClouds clouds;
    KxRecordingOutput output;
    clouds.Make(1, KxVec3(0.0, 0.0, 0.0), 0.0, 6000.0, 2600.0, 3400.0);
    const WzSolidCloud &cl = clouds.GetCloud(0);
    ASSERT_LT(0, cl.GetParticle().GetN());
    const double reach = cl.GetParticleReach();
    KxVec3 box[2];
    cl.GetParticleBox(box);
    double farthest = 0.0, lowest = box[1].y;
    for (const WzSolidCloudParticle &p : cl.GetParticle()) {
        // The size is half the square's side, so its corner lies size times the root of 2 from the
        // middle, about 141.4 for a size of 100. Using this on each axis keeps the square within
        // the box however it is turned about its middle.
        const double corner = p.size * M_SQRT2;
        farthest = std::max(farthest, (p.position - cl.GetCenter()).GetLength() + corner);
        lowest = std::min(lowest, p.position.y - corner);
        EXPECT_LE(box[0].x, p.position.x - corner);
        EXPECT_GE(box[1].x, p.position.x + corner);
        EXPECT_LE(box[0].z, p.position.z - corner);
        EXPECT_GE(box[1].z, p.position.z + corner);
    }
    EXPECT_DOUBLE_EQ(farthest, reach);
    EXPECT_DOUBLE_EQ(lowest, box[0].y);

    // A cloud without particles gives a reach of 0 and a box of no extent, so callers need no
    // special case for it.
    WzSolidCloud empty;
    EXPECT_EQ(0.0, empty.GetParticleReach());
    empty.GetParticleBox(box);
    EXPECT_EQ(0.0, (box[1] - box[0]).GetLength());
}

TEST(WzSolidCloud, MeshBufferHoldsEveryTriangleReversed)
{
    WzSeedRandom(9);
    WzSolidClouds clouds;
    KxRecordingOutput output;
    clouds.Make(1, KxVec3(0.0, 0.0, 0.0), 0.0, 6000.0, 2600.0, 3400.0);
    const WzSolidCloud &cl = clouds.GetCloud(0);
    KxGLVertexBuffer vtx;
    KxGLNormalBuffer nom;
    KxGLColorBuffer col;
    cl.MakeVertexArray(vtx, nom, col);
    ASSERT_EQ(146 * 3, vtx.GetNumElement());
    ASSERT_EQ(146 * 3, nom.GetNumElement());
    ASSERT_EQ(146 * 3, col.GetNumElement());
    const KxShell &shl = cl.GetShell();
    long k = 0;
    for (KxShell::PolygonHandle plHd = shl.FindNextPolygon(KxShell::PolygonHandle::Null()); !plHd.IsNull(); plHd = shl.FindNextPolygon(plHd)) {
        const KxShell::VertexHandle *v = shl.GetVertexListOfPolygon(plHd);
        // The buffer holds corners 2, 1, 0 of each triangle, and k counts them across all
        // polygons. It steps with the inner loop and so must not be reset per polygon: position
        // and normal are at 3 * k, the four colour floats at 4 * k.
        for (int i = 2; i >= 0; --i, ++k) {
            KxVec3 p;
            shl.GetVertexPosition(p, v[i]);
            const KxVec3 &n = shl.GetVertex(v[i])->GetNormal();
            for (int a = 0; a < 3; ++a) {
                EXPECT_FLOAT_EQ((float)p[a], vtx[3 * k + a]);
                EXPECT_FLOAT_EQ((float)n[a], nom[3 * k + a]);
                EXPECT_FLOAT_EQ(1.0f, col[4 * k + a]);
            }
            EXPECT_FLOAT_EQ(220.0f / 255.0f, col[4 * k + 3]);
        }
    }
    // Reversed, each triangle turns its back to the outside: the drawing lights it from within.
    const float *t = vtx.GetArray();
    const KxVec3 a(t[0], t[1], t[2]), b(t[3], t[4], t[5]), c(t[6], t[7], t[8]);
    EXPECT_LT(((b - a) ^ (c - a)) * shl.GetNormal(shl.FindNextPolygon(KxShell::PolygonHandle::Null())), 0.0);
}

// The drawing cache of one cloud without particles (no OpenGL buffer is made).
class SolidCloudCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The texture counts are globals shared with the other tests. They are stored before a
        // test changes them, and TearDown puts them back even if the test stops at a failed
        // assertion.
        savedCloudTex = wzNumCloudTex;
        savedParticleTex = wzNumCloudParticleTex;
        WzSeedRandom(10);
        clouds.Make(1, KxVec3(0.0, 0.0, 0.0), 0.0, 6000.0, 2600.0, 3400.0);
        // The set hands out its clouds as const, but the test has to change one. The cast is
        // allowed by the language because the set itself is not a const object.
        cloud = const_cast<WzSolidCloud *>(&clouds.GetCloud(0));
        // Asking for zero particles empties the cloud, so a cache made from it holds the mesh
        // only. Output is emptied afterwards, leaving each test to see just its own text.
        cloud->ScatterParticle(0);
        output.Take();
    }
    void TearDown() override
    {
        wzNumCloudTex = savedCloudTex;
        wzNumCloudParticleTex = savedParticleTex;
    }

    int savedCloudTex = 0, savedParticleTex = 0;
    KxRecordingOutput output;
    WzSolidClouds clouds;
    WzSolidCloud *cloud = nullptr;
};

TEST_F(SolidCloudCache, AlphaFollowsTheCloudTextures)
{
    const struct {
        // Only a positive count makes the cloud opaque; zero and a negative count both give the
        // translucent 0.863, close to the 220/255 used for the mesh buffer.
        int numCloudTex;
        float alpha;
    } cases[] = {{0, 0.863f}, {-1, 0.863f}, {1, 1.0f}, {4, 1.0f}};
    for (const auto &c : cases) {
        wzNumCloudTex = c.numCloudTex;
        EXPECT_FLOAT_EQ(c.alpha, WzSolidCloud::GetCacheAlpha()) << c.numCloudTex;
    }
    WzSolidCloudGraphicCache cache;
    cache.MakeCache(*cloud, 0.863f);
    EXPECT_FLOAT_EQ(1.0f, cache.color[0]);
    EXPECT_FLOAT_EQ(0.863f, cache.color[3]);
    EXPECT_EQ(146 * 3, cache.nVtx);
    // Nine floats per triangle, three for each corner, give 1314 entries, whereas nVtx counts
    // corners and is 438.
    EXPECT_EQ(146 * 9, cache.vtx.GetN());
    EXPECT_EQ(146 * 9, cache.nom.GetN());
    const KxShell &shl = cloud->GetShell();
    const KxShell::VertexHandle *v = shl.GetVertexListOfPolygon(shl.FindNextPolygon(KxShell::PolygonHandle::Null()));
    KxVec3 last;
    shl.GetVertexPosition(last, v[2]);
    EXPECT_FLOAT_EQ((float)last.x, cache.vtx[0]) << "the first cache vertex is the first triangle's last";
    EXPECT_EQ(0, cache.particle.GetNumParticle());
}

TEST_F(SolidCloudCache, ParticleTextureDrawsOneRandomNumberOnlyWhenThereAreTextures)
{
    GLuint saved[3];
    // The fixture restores only the counts, so the texture names are saved here. The test uses no
    // ASSERT after this point, which would return early and skip the copy back at its end.
    std::copy(wzCloudParticleTex, wzCloudParticleTex + 3, saved);
    const GLuint names[3] = {31, 32, 33};
    std::copy(names, names + 3, wzCloudParticleTex);

    wzNumCloudParticleTex = 0;
    WzSeedRandom(21);
    const int first = WzRand();
    WzSeedRandom(21);
    WzSolidCloudGraphicCache none;
    none.MakeCache(*cloud, 1.0f);
    EXPECT_EQ(-1, none.texture);
    EXPECT_EQ(first, WzRand()) << "no random number drawn";

    wzNumCloudParticleTex = 3;
    WzSeedRandom(21);
    WzSolidCloudGraphicCache three;
    three.MakeCache(*cloud, 1.0f);
    // The texture is picked by the drawn number modulo the count, so the first number after seed
    // 21 tells which of the three names to expect.
    EXPECT_EQ((int)names[first % 3], three.texture);
    const int second = WzRand();
    // Replays the seed and throws the first number away. If the next one equals the number drawn
    // after MakeCache, the cache took exactly one, and code that relies on the sequence stays in
    // step.
    WzSeedRandom(21);
    WzRand();
    EXPECT_EQ(WzRand(), second) << "exactly one drawn";
    std::copy(saved, saved + 3, wzCloudParticleTex);
}

// An empty mesh never gets a buffer, so the missing buffer cannot serve as the sign that the cache
// is still to be made. A separate mark is set on the first Draw, and the second Draw prints
// nothing.
TEST(WzSolidCloudDrawing, AnEmptyMeshMakesItsCacheOnce)
{
    WzSolidClouds clouds;
    KxRecordingOutput output;
    FlightFileLines in({"0 1", "Surf", "E"});
    ASSERT_EQ(KXOK, clouds.Load(in.Source()));
    output.Take();
    WzSolidCloud &cloud = const_cast<WzSolidCloud &>(clouds.GetCloud(0));
    WzWeather weather;
    EXPECT_EQ(KXFALSE, cloud.IsGraphicCacheMade());
    cloud.Draw(WZDAY, weather);
    EXPECT_EQ("Draw 318\nDraw 320\n", output.Take());
    EXPECT_EQ(KXTRUE, cloud.IsGraphicCacheMade());
    cloud.Draw(WZNIGHT, weather);
    EXPECT_EQ("", output.Take()) << "marked as made after the first attempt";
    EXPECT_EQ(WzSolidCloud::noBuffer, cloud.GetBufferHandle()) << "nothing to draw, no unit";
}

TEST(WzSolidCloudsOverlay, FiveSquaresAcrossTheLineOfSight)
{
    const struct {
        const char *what;
        KxVec3 eye;
        KxAtt3 att;
    } cases[] = {
        {"at the origin looking north", KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0)},
        {"turned east, climbing and banked", KxVec3(100.0, 50.0, -20.0), KxAtt3(M_PI / 2, 0.3, 0.5)},
    };
    // The squares come farthest first, 50 m apart. Each reaches s * depth to either side, so it
    // covers the widest view at its own distance.
    const double depth[5] = {400.0, 350.0, 300.0, 250.0, 200.0};
    const double s = wzWidestViewTangent;
    const double corner[6][2] = {{s, s}, {-s, s}, {-s, -s}, {-s, -s}, {s, -s}, {s, s}};  // A, B, C, then C, D, A
    for (const auto &c : cases) {
        KxMatrix4x4 view;
        view.MultiplyInverse(c.eye, c.att);
        float vtx[WzSolidClouds::numOverlayVtx * 3];
        WzSolidClouds::MakeOverlayVertexArray(vtx, view);
        for (int sq = 0; sq < 5; ++sq) {
            for (int k = 0; k < 6; ++k) {
                const double d = depth[sq];
                KxVec3 expected;
                // The corner is built in the viewer's axes with z ahead, turned by the attitude
                // and then moved to the eye. This is the inverse of the view matrix passed in, so
                // the overlay array must undo that matrix correctly.
                c.att.Mul(expected, KxVec3(corner[k][0] * d, corner[k][1] * d, d));
                expected = expected + c.eye;
                const float *v = vtx + 3 * (6 * sq + k);
                EXPECT_NEAR(expected.x, v[0], 0.01) << c.what << ", square " << sq << " corner " << k;
                EXPECT_NEAR(expected.y, v[1], 0.01) << c.what << ", square " << sq << " corner " << k;
                EXPECT_NEAR(expected.z, v[2], 0.01) << c.what << ", square " << sq << " corner " << k;
                const KxVec3 ahead = KxVec3(v[0], v[1], v[2]) - c.eye;
                // The distance along the forward direction must be the same for all six corners of
                // a square, which is true only if the square is perpendicular to the line of
                // sight. The second case, turned on all three axes, would show an error in any of
                // them.
                EXPECT_NEAR(d, ahead * c.att.GetForwardVector(), 0.01) << c.what << ": the square stands across the line of sight";
            }
        }
    }
}

// The colour follows the fog but the alpha is fixed at 0.6, whatever the fog's own alpha: the
// cases pass 255 and 0. In the first case 153 / 255 is also 0.6, so the others are needed to tell
// colour and alpha apart.
TEST(WzSolidCloudsOverlay, ColourOfTheFog)
{
    const struct {
        int r, g, b, a;
        float expected[4];
    } cases[] = {
        {153, 153, 153, 255, {0.6f, 0.6f, 0.6f, 0.6f}},
        {25, 25, 25, 255, {25 / 255.0f, 25 / 255.0f, 25 / 255.0f, 0.6f}},
        {255, 0, 51, 0, {1.0f, 0.0f, 0.2f, 0.6f}},
    };
    for (const auto &c : cases) {
        KxColor color;
        color.SetIntRGBA(c.r, c.g, c.b, c.a);
        float rgba[4];
        WzSolidClouds::GetOverlayColor(rgba, color);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(c.expected[i], rgba[i]) << c.r << " " << c.g << " " << c.b << ", component " << i;
        }
    }
}

}  // namespace
