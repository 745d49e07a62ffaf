/*
 * Checks the typed float buffers that hold vertex, normal, color and point size data: what Add()
 * appends, how the element count follows from the float count, and what an arrow head looks like
 * as triangles. The count leaves out a trailing incomplete element, at 3 floats to a vertex, 4 to
 * a color and 2 to a 2D vertex. Floats() copies a buffer so that its whole content can be
 * compared. The last test starves the allocator through the global kxAllocationsBeforeFailure,
 * which must be back at -1 before other code needs memory.
 */
#include "base/kxglbuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxallocationfailure.h"
#include "kxrecordingoutput.h"

namespace {

std::vector<float> Floats(const KxArray<float> &array)
{
    return std::vector<float>(array.begin(), array.end());
}

TEST(KxGLBuffer, ElementsAppendInOrderAndCountWholeElements)
{
    KxGLVertexBuffer vtx;
    vtx.Add(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(3, vtx.GetN());
    EXPECT_EQ(1, vtx.GetNumElement());
    vtx.Add(KxVec3(0.1, -4.0, 1e40));  // narrowed to float: 1e40 becomes infinity
    EXPECT_EQ((std::vector<float>{1.0f, 2.0f, 3.0f, 0.1f, -4.0f, (float)1e40}), Floats(vtx));
    vtx.AppendItem(9.0f);  // a trailing partial element is not counted
    EXPECT_EQ(2, vtx.GetNumElement());

    KxGLNormalBuffer nom;
    nom.Add(0.0f, 0.0f, 1.0f);
    EXPECT_EQ((std::vector<float>{0.0f, 0.0f, 1.0f}), Floats(nom));

    KxGLColorBuffer col;
    col.Add(0.25f, 0.5f, 0.75f, 1.0f);
    col.Add(KxColor(0.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(2, col.GetNumElement());
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f}), Floats(col));

    KxGLVertexBuffer2D vtx2d;
    vtx2d.Add(5.0f, 6.0f);
    vtx2d.Add(7.0f, 8.0f);
    vtx2d.AppendItem(9.0f);
    EXPECT_EQ(2, vtx2d.GetNumElement());

    KxGLPointSizeBuffer size;
    size.Add(4.0f);
    size.Add(2.5f);
    EXPECT_EQ(2, size.GetNumElement());
    EXPECT_EQ((std::vector<float>{4.0f, 2.5f}), Floats(size));

    vtx.CleanUp();
    EXPECT_EQ(0, vtx.GetNumElement());
}

TEST(KxGLBuffer, ColorBytesBecomeFractionsOf255)
{
    KxColor c;
    c.SetIntRGBA(255, 128, 0, 255);
    KxGLColorBuffer col;
    col.Add(c);
    col.AddColor(c);
    const float half = 128.0f / 255.0f;
    // Compared with ==, so the stored value has to be the very float that 128.0f / 255.0f gives,
    // about 0.502.
    EXPECT_EQ((std::vector<float>{1.0f, half, 0.0f, 1.0f, 1.0f, half, 0.0f, 1.0f}), Floats(col));
}

TEST(KxGLBuffer, CopiesAreValues)
{
    KxGLVertexBuffer a;
    a.Add(1.0f, 2.0f, 3.0f);
    KxGLVertexBuffer b = a;
    b.Add(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(1, a.GetNumElement());
    EXPECT_EQ(2, b.GetNumElement());
    // Separate storage: with a shared block, adding to b could write into a.
    EXPECT_NE(a.GetArray(), b.GetArray());
}

// floats lists the six expected vertices, 18 values, or nothing where the call must fail and
// append nothing.
struct ArrowCase {
    const char *name;
    KxVec3 from, to;
    double ratio;
    KXRESULT result;
    std::vector<float> floats;
};

TEST(KxGLBuffer, ArrowHeadTriangles)
{
    const ArrowCase cases[] = {
        {"along z", KxVec3(0, 0, 0), KxVec3(0, 0, 1), 0.2, KXOK, {0, -0.1f, 0.8f, 0, 0.1f, 0.8f, 0, 0, 1, 0.1f, 0, 0.8f, -0.1f, 0, 0.8f, 0, 0, 1}},
        // x dominates: p = (-z, 0, x) = (0, 0, 2) made unit, q = u x p = (0, -1, 0).
        {"along x, length 2, ratio 0.5", KxVec3(1, 1, 1), KxVec3(3, 1, 1), 0.5, KXOK, {2, 1, 1.5f, 2, 1, 0.5f, 3, 1, 1, 2, 0.5f, 1, 2, 1.5f, 1, 3, 1, 1}},
        {"ratio 0: six copies of the tip", KxVec3(0, 0, 0), KxVec3(0, 2, 0), 0.0, KXOK, {0, 2, 0, 0, 2, 0, 0, 2, 0, 0, 2, 0, 0, 2, 0, 0, 2, 0}},
        {"from equals to", KxVec3(1, 2, 3), KxVec3(1, 2, 3), 0.2, KXERR, {}},
        {"shorter than the tolerance", KxVec3(0, 0, 0), KxVec3(0, 0, 5e-6), 0.2, KXERR, {}},
    };
    for (const ArrowCase &c : cases) {
        SCOPED_TRACE(c.name);
        KxGLVertexBuffer vtx;
        // The head is two triangles crossing at right angles and sharing the tip. In the first
        // case its length is 1 * 0.2, so the base lies at z 0.8, and half the head's length, 0.1,
        // goes to either side of the shaft.
        EXPECT_EQ(c.result, vtx.AddArrowHeadTriangle(c.from, c.to, c.ratio));
        // ASSERT, because the loop reads vtx by these indices.
        ASSERT_EQ(c.floats.size(), (size_t)vtx.GetN());
        for (size_t i = 0; i < c.floats.size(); ++i) {
            EXPECT_NEAR(c.floats[i], vtx[i], 1e-6) << "float " << i;
        }

        const KxVec3 fromTo[2] = {c.from, c.to};
        KxGLVertexBuffer fromPair;
        EXPECT_EQ(c.result, fromPair.AddArrowHeadTriangle(fromTo, c.ratio));
        EXPECT_EQ(Floats(vtx), Floats(fromPair));
    }
}

TEST(KxGLBuffer, ArrowHeadAppendsAfterExistingVertices)
{
    KxGLVertexBuffer vtx;
    vtx.Add(7.0f, 8.0f, 9.0f);
    EXPECT_EQ(KXOK, vtx.AddArrowHeadTriangle(KxVec3(0, 0, 0), KxVec3(0, 0, 1), 0.2));
    EXPECT_EQ(7, vtx.GetNumElement());
    EXPECT_EQ(7.0f, vtx[0]);
    // 3 floats were there and 18 are added, so index 20 is the z of the last tip.
    EXPECT_EQ(1.0f, vtx[20]);
    EXPECT_EQ(KXERR, vtx.AddArrowHeadTriangle(KxVec3(0, 0, 0), KxVec3(0, 0, 0), 0.2));
    EXPECT_EQ(7, vtx.GetNumElement());
}

// A failed allocation leaves that float out; the arrow head still reports KXOK.
TEST(KxGLBuffer, FailedGrowthLeavesFloatsOut)
{
    KxRecordingExceptionHandler handler;
    handler.Register();
    KxRecordingOutput output;
    KxGLVertexBuffer vtx;
    vtx.Add(1.0f, 2.0f, 3.0f);
    while (vtx.GetN() < vtx.GetCapacity()) {  // no spare room: the next float needs a new block
        vtx.AppendItem(0.0f);
    }
    const long before = vtx.GetN();
    kxAllocationsBeforeFailure = 0;
    EXPECT_EQ(KXOK, vtx.AddArrowHeadTriangle(KxVec3(0, 0, 0), KxVec3(0, 0, 1), 0.2));
    // Back to normal before the checks. The handler is unhooked too, since it is a local object
    // that the global pointer would outlive.
    kxAllocationsBeforeFailure = -1;
    KxExceptionHandler::defaultHandler = nullptr;
    EXPECT_EQ(before, vtx.GetN());
    EXPECT_EQ(1.0f, vtx[0]);
    EXPECT_FALSE(handler.reports.empty());
    const std::string printed = output.Take();
    // Only the start is compared, as each of the floats left out may report again.
    EXPECT_EQ(0u, printed.find("KxArray::Alloc()\n  Out of memory!!!\n")) << printed;
}

}  // namespace
