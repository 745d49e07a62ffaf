#include "render/kxglparticlemanager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const KxVec3 eye(0.0, 0.0, 0.0);
const KxVec3 ahead(0.0, 0.0, 1.0);

KxColor Rgba(int r, int g, int b, int a)
{
    KxColor color;
    color.SetIntRGBA(r, g, b, a);
    return color;
}

std::vector<long long> SortedOrder(const KxGLParticleManager &manager)
{
    return std::vector<long long>(manager.sortedIndex.begin(), manager.sortedIndex.end());
}

// Particles straight ahead at the given depths, particle i with red i and size i + 1.
void AddAtDepths(KxGLParticleManager &manager, const std::vector<double> &depths)
{
    for (size_t i = 0; i < depths.size(); ++i) {
        manager.Add(KxVec3(0.0, 0.0, depths[i]), Rgba((int)i, 10, 20, 255), (float)(i + 1), 0.125f * (float)i, 0.0f);
    }
}

// The particle whose triangle vertices start at vertex v, told by its position's depth.
double DepthOfTriangleVertex(const KxGLParticleManager &manager, long v)
{
    return manager.triangleVtxBuf[3 * v + 2];
}

// The storage of every public array, to tell when one moved to a new block.
std::vector<const void *> Storage(const KxGLParticleManager &manager)
{
    return {manager.triangleVtxBuf.GetArray(), manager.triangleTexCoordBuf.GetArray(), manager.triangleColBuf.GetArray(), manager.triangleDepth.GetArray(),
            manager.spriteVtxBuf.GetArray(),   manager.spriteTexCoordBuf.GetArray(),   manager.spriteColBuf.GetArray(),   manager.spritePointSizeBuf.GetArray(),
            manager.spriteDepth.GetArray(),    manager.particleArray.GetArray(),       manager.sortedIndex.GetArray(),    manager.sortKey.GetArray()};
}

// A frame of a manager kept between frames: emptied, filled, sorted and made into arrays.
void DrawFrame(KxGLParticleManager &manager, const std::vector<double> &depths)
{
    manager.CleanUp();
    AddAtDepths(manager, depths);
    manager.Sort(eye, ahead);
    manager.MakeBufferForTriangle(ahead, 0.125f, 1000.0);
    manager.MakeBufferForPointSprite(1000.0);
}

TEST(ParticleManager, NoParticlesGiveEmptyOrderAndArrays)
{
    KxGLParticleManager manager;
    manager.Sort(eye, ahead);
    EXPECT_EQ(manager.sortedIndex.GetN(), 0);
    EXPECT_EQ(manager.sortKey.GetN(), 0);
    manager.MakeBufferForPointSprite(1000.0);
    manager.MakeBufferForTriangle(ahead, 0.125f, 1000.0);
    EXPECT_EQ(manager.spriteVtxBuf.GetN(), 0);
    EXPECT_EQ(manager.triangleVtxBuf.GetN(), 0);
}

// Depths 5, 2000 and 50: the far one as a sprite, the others as triangles, farthest first.
TEST(ParticleManager, FarParticlesBecomeSpritesAndNearOnesTrianglesFarthestFirst)
{
    KxGLParticleManager manager;
    AddAtDepths(manager, {5.0, 2000.0, 50.0});
    manager.Sort(eye, ahead);
    EXPECT_EQ(SortedOrder(manager), (std::vector<long long>{1, 2, 0}));
    EXPECT_EQ(manager.sortKey[0], -2000.0);
    EXPECT_EQ(manager.particleArray[2].viewDepth, 50.0f);

    manager.MakeBufferForPointSprite(1000.0);
    manager.MakeBufferForTriangle(ahead, 0.125f, 1000.0);
    ASSERT_EQ(manager.spriteVtxBuf.GetNumElement(), 1);
    EXPECT_EQ(manager.spriteVtxBuf[2], 2000.0f);
    EXPECT_EQ(manager.spriteTexCoordBuf[0], 0.125f);
    EXPECT_EQ(manager.spriteTexCoordBuf[1], 0.0f);
    EXPECT_EQ(manager.spriteColBuf[0], 1.0f / 255.0f);
    EXPECT_EQ(manager.spriteColBuf[3], 1.0f);
    ASSERT_EQ(manager.spritePointSizeBuf.GetNumElement(), 1);
    EXPECT_EQ(manager.spritePointSizeBuf[0], 2.0f);

    ASSERT_EQ(manager.triangleVtxBuf.GetNumElement(), 12);
    EXPECT_EQ(manager.triangleTexCoordBuf.GetNumElement(), 12);
    EXPECT_EQ(manager.triangleColBuf.GetNumElement(), 12);
    for (long v = 0; v < 6; ++v) {
        EXPECT_EQ(DepthOfTriangleVertex(manager, v), 50.0) << v;
        EXPECT_EQ(DepthOfTriangleVertex(manager, v + 6), 5.0) << v;
        EXPECT_EQ(manager.triangleColBuf[4 * v], 2.0f / 255.0f) << v;
        EXPECT_EQ(manager.triangleColBuf[4 * (v + 6)], 0.0f) << v;
    }
}

TEST(ParticleManager, ADepthOfExactlyTheLimitIsASprite)
{
    KxGLParticleManager manager;
    AddAtDepths(manager, {1000.0});
    manager.Sort(eye, ahead);
    manager.MakeBufferForPointSprite(1000.0);
    manager.MakeBufferForTriangle(ahead, 0.125f, 1000.0);
    EXPECT_EQ(manager.spriteVtxBuf.GetNumElement(), 1);
    EXPECT_EQ(manager.triangleVtxBuf.GetNumElement(), 0);
}

TEST(ParticleManager, ParticlesBehindTheEyeComeLastAsTriangles)
{
    KxGLParticleManager manager;
    AddAtDepths(manager, {-3.0, 7.0, 1500.0});
    manager.Sort(KxVec3(0.0, 0.0, 0.0), ahead);
    EXPECT_EQ(SortedOrder(manager), (std::vector<long long>{2, 1, 0}));
    EXPECT_EQ(manager.particleArray[0].viewDepth, -3.0f);
    manager.MakeBufferForTriangle(ahead, 0.125f, 1000.0);
    ASSERT_EQ(manager.triangleVtxBuf.GetNumElement(), 12);
    EXPECT_EQ(DepthOfTriangleVertex(manager, 11), -3.0);
}

// Depth is measured from the eye along the view direction, whatever the direction.
TEST(ParticleManager, DepthIsAlongTheViewDirectionFromTheEye)
{
    KxGLParticleManager manager;
    manager.Add(KxVec3(10.0, 3.0, 4.0), Rgba(0, 0, 0, 255), 1.0f, 0.0f, 0.0f);
    manager.Add(KxVec3(-10.0, 3.0, 4.0), Rgba(0, 0, 0, 255), 1.0f, 0.0f, 0.0f);
    manager.Sort(KxVec3(1.0, 100.0, -100.0), KxVec3(-1.0, 0.0, 0.0));
    EXPECT_EQ(SortedOrder(manager), (std::vector<long long>{1, 0}));
    EXPECT_EQ(manager.particleArray[0].viewDepth, -9.0f);
    EXPECT_EQ(manager.particleArray[1].viewDepth, 11.0f);
}

TEST(ParticleManager, EqualDepthsKeepTheOrderOfAddition)
{
    KxGLParticleManager manager;
    AddAtDepths(manager, {4.0, 9.0, 4.0, 9.0, 4.0});
    manager.Sort(eye, ahead);
    EXPECT_EQ(SortedOrder(manager), (std::vector<long long>{1, 3, 0, 2, 4}));
}

// Looking along z: p = (0, -1, 0), q = (1, 0, 0); a particle of size 2 at the origin.
TEST(ParticleManager, TriangleSquareFacesTheViewer)
{
    KxGLParticleManager manager;
    manager.Add(KxVec3(0.0, 0.0, 0.0), Rgba(0, 0, 0, 255), 2.0f, 0.0f, 0.0f);
    manager.Sort(KxVec3(0.0, 0.0, -10.0), ahead);
    manager.MakeBufferForTriangle(ahead, 0.125f, 1000.0);
    const std::vector<float> vertices = {-1, 1, 0, -1, -1, 0, 1, -1, 0, -1, 1, 0, 1, -1, 0, 1, 1, 0};
    const std::vector<float> texCoords = {0, 0, 0.125f, 0, 0.125f, 0.125f, 0, 0, 0.125f, 0.125f, 0, 0.125f};
    EXPECT_EQ(std::vector<float>(manager.triangleVtxBuf.begin(), manager.triangleVtxBuf.end()), vertices);
    EXPECT_EQ(std::vector<float>(manager.triangleTexCoordBuf.begin(), manager.triangleTexCoordBuf.end()), texCoords);
}

// The make operations read only the last sort's order.
TEST(ParticleManager, OnlySortedParticlesAreDrawn)
{
    KxGLParticleManager manager;
    AddAtDepths(manager, {10.0});
    manager.MakeBufferForTriangle(ahead, 0.125f, 1000.0);
    EXPECT_EQ(manager.triangleVtxBuf.GetN(), 0);

    manager.Sort(eye, ahead);
    AddAtDepths(manager, {20.0, 2000.0});
    manager.MakeBufferForTriangle(ahead, 0.125f, 1000.0);
    manager.MakeBufferForPointSprite(1000.0);
    EXPECT_EQ(manager.triangleVtxBuf.GetNumElement(), 6);
    EXPECT_EQ(manager.spriteVtxBuf.GetNumElement(), 0);
}

// A particle whose opacity lies below every particle program's alpha cut-off would draw no
// pixel: it is not kept, and the others keep their order.
TEST(ParticleManager, AParticleTooFaintToDrawIsNotKept)
{
    KxGLParticleManager manager;
    const int alphas[] = {0, 1, 2, 255};
    for (int i = 0; i < 4; ++i) {
        manager.Add(KxVec3(0.0, 0.0, 10.0 * (double)(i + 1)), Rgba(i, 0, 0, alphas[i]), 1.0f, 0.0f, 0.0f);
    }
    ASSERT_EQ(2, manager.GetNumParticle());
    EXPECT_EQ(2, manager.particleArray[0].color.Ri());
    EXPECT_EQ(3, manager.particleArray[1].color.Ri());
}

TEST(ParticleManager, CleanUpEmptiesEveryArray)
{
    KxGLParticleManager manager;
    AddAtDepths(manager, {10.0, 2000.0});
    manager.Sort(eye, ahead);
    manager.MakeBufferForTriangle(ahead, 0.125f, 1000.0);
    manager.MakeBufferForPointSprite(1000.0);
    manager.CleanUp();
    EXPECT_EQ(manager.GetNumParticle(), 0);
    const long lengths[] = {manager.triangleVtxBuf.GetN(),     manager.triangleTexCoordBuf.GetN(),
                            manager.triangleColBuf.GetN(),     manager.spriteVtxBuf.GetN(),
                            manager.spriteTexCoordBuf.GetN(),  manager.spriteColBuf.GetN(),
                            manager.spritePointSizeBuf.GetN(), manager.particleArray.GetN(),
                            manager.sortedIndex.GetN(),        manager.sortKey.GetN()};
    for (long length : lengths) {
        EXPECT_EQ(length, 0);
    }
}

// A manager kept from frame to frame keeps its arrays' storage through CleanUp: what the
// next frame draws is its own particles only, however many the frame before had, and
// whichever arrays they filled.
TEST(ParticleManager, AManagerUsedAgainDrawsOnlyTheParticlesAddedSinceItsCleanUp)
{
    const struct {
        const char *name;
        std::vector<double> before, after;       // depths of the two frames' particles
        std::vector<double> sprites, triangles;  // the second frame's depths in drawing order
    } cases[] = {
        {"fewer particles", {3000.0, 2000.0, 50.0, 5.0}, {1500.0, 10.0}, {1500.0}, {10.0}},
        {"more particles", {10.0}, {20.0, 4000.0, 30.0}, {4000.0}, {30.0, 20.0}},
        {"sprites, then triangles", {2000.0, 3000.0}, {40.0}, {}, {40.0}},
        {"triangles, then sprites", {40.0, 60.0}, {2000.0}, {2000.0}, {}},
        {"none", {2000.0, 40.0}, {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxGLParticleManager manager;
        for (const std::vector<double> *frame : {&c.before, &c.after}) {
            manager.CleanUp();
            AddAtDepths(manager, *frame);
            manager.Sort(eye, ahead);
            manager.MakeBufferForTriangle(ahead, 0.125f, 1000.0);
            manager.MakeBufferForPointSprite(1000.0);
        }
        ASSERT_EQ(manager.GetNumParticle(), (long)c.after.size());
        ASSERT_EQ(manager.spriteVtxBuf.GetNumElement(), (long)c.sprites.size());
        ASSERT_EQ(manager.triangleVtxBuf.GetNumElement(), 6 * (long)c.triangles.size());
        for (size_t i = 0; i < c.sprites.size(); ++i) {
            EXPECT_EQ(manager.spriteVtxBuf[3 * (long)i + 2], (float)c.sprites[i]) << "sprite " << i;
        }
        for (size_t i = 0; i < c.triangles.size(); ++i) {
            EXPECT_EQ(DepthOfTriangleVertex(manager, 6 * (long)i), c.triangles[i]) << "particle " << i;
        }
        EXPECT_EQ(manager.GetSpriteRange(0.0, 1e9).count, (long)c.sprites.size());
        EXPECT_EQ(manager.GetTriangleRange(0.0, 1e9).count, 6 * (long)c.triangles.size());
    }
}

// A manager with room for four particles fills every array where the room is, however the
// particles of each use split between points and triangles.
TEST(ParticleManager, ReservedRoomHoldsTheParticlesHoweverTheySplit)
{
    KxGLParticleManager manager;
    manager.Reserve(4);
    const std::vector<const void *> reserved = Storage(manager);
    const std::vector<double> uses[] = {{5.0, 10.0, 20.0, 30.0}, {2000.0, 3000.0, 4000.0, 5000.0}, {5.0, 2000.0, 10.0, 3000.0}};
    for (const std::vector<double> &depths : uses) {
        manager.CleanUp();
        AddAtDepths(manager, depths);
        manager.Sort(eye, ahead);
        manager.MakeBufferForTriangle(ahead, 0.125f, 1000.0);
        manager.MakeBufferForPointSprite(1000.0);
        ASSERT_EQ(manager.spriteVtxBuf.GetNumElement() + manager.triangleVtxBuf.GetNumElement() / KxGLParticleManager::verticesPerTriangleParticle, 4);
        EXPECT_EQ(Storage(manager), reserved);
    }
}

// A manager kept between frames whose count of particles rises (smoke trails growing)
// moves its arrays to new storage all in the same frames, the frames whose count first
// passes a doubling of the room, and keeps every array's storage in the frames that need no
// more than it had, however the particles split between points and triangles.
TEST(ParticleManager, ArraysGrowTogetherAsTheCountDoublesAndKeepTheirStorageBelow)
{
    const std::vector<double> near2 = {5.0, 10.0}, near3 = {5.0, 10.0, 20.0};
    const std::vector<double> mixed5 = {5.0, 2000.0, 10.0, 3000.0, 20.0}, far5 = {2000.0, 3000.0, 4000.0, 5000.0, 6000.0};
    const std::vector<double> mixed9 = {5.0, 2000.0, 10.0, 3000.0, 20.0, 4000.0, 30.0, 5000.0, 40.0};
    const struct {
        const char *name;
        std::vector<std::vector<double>> frames;
        std::vector<bool> moved;  // each frame: its arrays' storage is new
    } cases[] = {
        {"rising through doublings", {near2, near3, mixed5, mixed9, mixed9}, {true, true, true, true, false}},
        {"falling and rising again below the peak", {mixed9, near3, mixed5, mixed9, near2}, {true, false, false, false, false}},
        {"the split changing", {mixed5, far5, near3, mixed5, far5}, {true, false, false, false, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxGLParticleManager manager;
        std::vector<const void *> before = Storage(manager);
        for (size_t f = 0; f < c.frames.size(); ++f) {
            DrawFrame(manager, c.frames[f]);
            ASSERT_EQ(manager.GetNumParticle(), (long)c.frames[f].size());
            const std::vector<const void *> after = Storage(manager);
            for (size_t a = 0; a < after.size(); ++a) {
                EXPECT_EQ(c.moved[f], after[a] != before[a]) << "frame " << f << ", array " << a;
            }
            before = after;
        }
    }
}

// Room taken for more particles than a frame has added yet (a view's clouds after its smoke)
// is for the power of two at or above them all: as the smoke and the clouds' count change
// from frame to frame within it, no array moves; past it, all move at once, and the particles
// already added stay as they were.
TEST(ParticleManager, RoomForMoreParticlesGrowsOnlyAsTheirCountDoubles)
{
    const struct {
        int added, more;
        bool moved;
    } frames[] = {{1, 4, true}, {2, 4, false}, {3, 4, false}, {4, 4, false}, {5, 4, true}, {2, 9, false}, {9, 7, false}, {9, 8, true}};
    KxGLParticleManager manager;
    std::vector<const void *> before = Storage(manager);
    for (const auto &f : frames) {
        SCOPED_TRACE(::testing::Message() << f.added << " added, room for " << f.more << " more");
        manager.CleanUp();
        const std::vector<double> first((size_t)f.added, 5.0), then((size_t)f.more, 2000.0);
        AddAtDepths(manager, first);
        manager.ReserveForMore(f.more);
        EXPECT_EQ(f.moved, Storage(manager)[9] != before[9]) << "the particles' array";
        for (long i = 0; i < f.added; ++i) {
            EXPECT_EQ(manager.particleArray[i].position.z, 5.0);
        }
        AddAtDepths(manager, then);
        manager.Sort(eye, ahead);
        manager.MakeBufferForTriangle(ahead, 0.125f, 1000.0);
        manager.MakeBufferForPointSprite(1000.0);
        const std::vector<const void *> after = Storage(manager);
        for (size_t a = 0; a < after.size(); ++a) {
            EXPECT_EQ(f.moved, after[a] != before[a]) << "array " << a;
        }
        before = after;
    }
}

// Sprites at 3000, 2000 and 1000, triangles at 150, 100, 50 and 5 (6 vertices each): the
// run of each array whose depths lie in the slice, its near end included and its far end
// not, so that slices that meet at a particle's depth do not both draw it.
TEST(ParticleManager, ASliceDrawsTheRunOfParticlesAtItsDepths)
{
    KxGLParticleManager manager;
    AddAtDepths(manager, {5.0, 2000.0, 50.0, 3000.0, 150.0, 1000.0, 100.0});
    manager.Sort(eye, ahead);
    manager.MakeBufferForPointSprite(1000.0);
    manager.MakeBufferForTriangle(ahead, 0.125f, 1000.0);
    const struct {
        double nearZ, farZ;
        long spriteFirst, spriteCount, triangleFirst, triangleCount;
    } cases[] = {
        {0.0, 1e9, 0, 3, 0, 24},    {1000.0, 2000.0, 2, 1, 0, 0}, {2000.0, 3000.0, 1, 1, 0, 0}, {50.0, 150.0, 3, 0, 6, 12},
        {150.0, 151.0, 3, 0, 0, 6}, {101.0, 999.0, 3, 0, 0, 6},   {4000.0, 5000.0, 0, 0, 0, 0}, {0.0, 4.0, 3, 0, 24, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nearZ << " to " << c.farZ);
        const KxGLParticleManager::DrawRange sprites = manager.GetSpriteRange(c.nearZ, c.farZ);
        EXPECT_EQ(c.spriteFirst, sprites.first);
        EXPECT_EQ(c.spriteCount, sprites.count);
        const KxGLParticleManager::DrawRange triangles = manager.GetTriangleRange(c.nearZ, c.farZ);
        EXPECT_EQ(c.triangleFirst, triangles.first);
        EXPECT_EQ(c.triangleCount, triangles.count);
        for (long v = triangles.first; v < triangles.first + triangles.count; ++v) {
            EXPECT_LE(c.nearZ, DepthOfTriangleVertex(manager, v));
            EXPECT_GT(c.farZ, DepthOfTriangleVertex(manager, v));
        }
    }

    // Cleaned up, nothing is left to draw.
    manager.CleanUp();
    EXPECT_EQ(0, manager.GetSpriteRange(0.0, 1e9).count);
    EXPECT_EQ(0, manager.GetTriangleRange(0.0, 1e9).count);
}

}  // namespace
