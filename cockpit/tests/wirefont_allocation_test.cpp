// The plain, matrix and 2D stroke-font builders allocate nothing of their own: given buffers
// that already have room, a build makes no heap allocation at all; nor does a frame of the
// head-up display drawn again, its buffers emptied between frames. Every form of the global
// operator new is replaced here to count the allocations made while counting is on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "cockpit/wzhud2.h"
#include "cockpit/wzwirefont_makebuf.h"

namespace {

bool counting = false;
long allocations = 0;

void *Allocate(std::size_t size)
{
    if (counting) {
        ++allocations;
    }
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void *operator new(std::size_t size)
{
    if (void *p = Allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}

void *operator new[](std::size_t size)
{
    return operator new(size);
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return Allocate(size);
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return Allocate(size);
}

// The deletes free what the replacements above took from malloc. Inlined where a test
// deletes, they look to the compiler like free() on memory from operator new, which it
// would warn of.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete[](void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}

void operator delete[](void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}

#pragma GCC diagnostic pop

namespace {

const char text[] = "N 12.5 \"ALT\"\n!?;:'`.0";
const int repeats = 8;

struct Buffers3D {
    KxGLVertexBuffer lineVtx, triVtx;
    KxGLColorBuffer lineCol, triCol;
};

struct Buffers2D {
    KxGLVertexBuffer2D lineVtx, triVtx;
    KxGLColorBuffer lineCol, triCol;
};

// Lowers the buffers' counts to zero and keeps their storage.
template <class Buffers>
void Rewind(Buffers &b)
{
    ASSERT_EQ(KXOK, b.lineVtx.Alloc(0, KXTRUE));
    ASSERT_EQ(KXOK, b.lineCol.Alloc(0, KXTRUE));
    ASSERT_EQ(KXOK, b.triVtx.Alloc(0, KXTRUE));
    ASSERT_EQ(KXOK, b.triCol.Alloc(0, KXTRUE));
}

// Allocations made by `repeats` builds into buffers that the same builds have grown before.
template <class Buffers, class Build>
long AllocationsOfBuildsWithRoom(Build build)
{
    Buffers b;
    for (int i = 0; i < repeats; ++i) {
        build(b);
    }
    Rewind(b);
    allocations = 0;
    counting = true;
    for (int i = 0; i < repeats; ++i) {
        build(b);
    }
    counting = false;
    EXPECT_LT(0, b.lineVtx.GetN());
    EXPECT_LT(0, b.triVtx.GetN());
    return allocations;
}

void PlainBuild(Buffers3D &b)
{
    WzAddWireFontVertexBuffer(b.lineVtx, b.lineCol, b.triVtx, b.triCol, 1.0f, 2.0f, 3.0f, text, KxWhite(), 0.1f, 0.12f);
}

void Matrix(Buffers3D &b)
{
    KxMatrix4x4 m;
    m.Translate(0.5, 0.2, 0.0).RotateXY(0.7).Scale(0.1, 0.12, 1.0);
    WzAddWireFontVertexBuffer(b.lineVtx, b.lineCol, b.triVtx, b.triCol, m, text, KxWhite());
}

void TwoD(Buffers2D &b)
{
    WzAddWireFontVertexBuffer2D(b.lineVtx, b.lineCol, b.triVtx, b.triCol, 10.0f, 20.0f, 0.0f, text, KxWhite(), 8.0f, 12.0f);
}

TEST(WireFontAllocation, BuildersWithRoomAllocateNothing)
{
    EXPECT_EQ(0, AllocationsOfBuildsWithRoom<Buffers3D>(PlainBuild));
    EXPECT_EQ(0, AllocationsOfBuildsWithRoom<Buffers3D>(Matrix));
    EXPECT_EQ(0, AllocationsOfBuildsWithRoom<Buffers2D>(TwoD));
}

// The count sees the buffers' own growth, so a zero above is no blind spot.
TEST(WireFontAllocation, CountSeesBufferGrowth)
{
    Buffers3D b;
    allocations = 0;
    counting = true;
    PlainBuild(b);
    counting = false;
    EXPECT_LT(0, allocations);
}

// The head-up display's buffers, emptied for the next frame, keep their room: the same frame
// drawn again takes no heap block (the first frames grow them).
TEST(WireFontAllocation, HeadUpDisplayFramesDrawnAgainAllocateNothing)
{
    WzHud2 hud;
    const double throttle[2] = {0.5, 0.25};
    const KXBOOL afterBurner[2] = {KXFALSE, KXTRUE};
    const auto frame = [&]() {
        hud.CleanUpBuffers();
        hud.DrawThrottle(-0.92, -0.6, 0.05, 0.38, 2, throttle, afterBurner);
        hud.DrawAltitude(0.6, -0.2, 0.25, 0.8, 1234.0);
    };
    frame();
    frame();
    allocations = 0;
    counting = true;
    frame();
    counting = false;
    EXPECT_LT(0, hud.GetLineVtxBuf().GetN());
    EXPECT_EQ(0, allocations);
}

}  // namespace
