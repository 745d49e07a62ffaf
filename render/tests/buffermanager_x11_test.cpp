#include "platform/tests/x11_support.h"

#include <vector>

#include "platform/wzwindow.h"
#include "render/kxglbuffermanager.h"
#include "render/kxgldrawnarea.h"
#include "render/tests/render_support.h"

namespace {

const char *const bufferTitle = "Buffer manager test";
const int bufferWindowSize = 32;

KxGLSL3DRenderer *variColor = nullptr;
KxGLSL3DRenderer *shaded = nullptr;

KxGLVertexBuffer Vertices(int n)
{
    KxGLVertexBuffer vtx;
    for (int i = 0; i < n; ++i) {
        vtx.Add((float)i, 0.0f, 0.0f);
    }
    return vtx;
}

class BufferManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(bufferTitle);
        variColor = KxGLSLCreateVariColor3DRenderer();
        shaded = KxGLSLCreateVariColorPerVtxShading3DRenderer();
    }
    static void TearDownTestSuite()
    {
        KxGLSLDelete3DRenderer(variColor);
        KxGLSLDelete3DRenderer(shaded);
        WzCloseWindow();
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, variColor);
        ASSERT_NE(nullptr, shaded);
        ClearDrawing(0, 0, 0, 1);
    }
    void TearDown() override
    {
        for (KxGLBufferManager::Handle h : handles) {
            manager.Delete(h);
        }
    }
    KxGLBufferManager::Handle Create()
    {
        handles.push_back(manager.Create());
        return handles.back();
    }

    // Two units filled with 4 and 1 points at most 2 to a buffer object: their buffer names,
    // 3 of them on the first unit and 1 on the second.
    std::vector<GLuint> FillPair(KxGLBufferManager::Handle a, KxGLBufferManager::Handle b)
    {
        manager.MakeVtx(a, KxGL::PRIMITIVE_POINTS, Vertices(4), 2);
        manager.MakeVtx(b, KxGL::PRIMITIVE_POINTS, Vertices(1), 2);
        std::vector<GLuint> names;
        for (const KxGLBufferManager::Handle h : {a, b}) {
            const KxGLBufferManager::ActualBuffer *buffer = manager.GetActualBuffer(h);
            for (long i = 0; buffer != nullptr && i < buffer->GetNumBufferObject(); ++i) {
                names.push_back(buffer->GetBufferObject(i).bufferName);
            }
        }
        return names;
    }

    KxGLBufferManager manager;
    std::vector<KxGLBufferManager::Handle> handles;
};

GLint BufferSize(GLuint name)
{
    GLint bytes = -1;
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return bytes;
}

std::vector<long> VertexCounts(const KxGLBufferManager::ActualBuffer *buffer)
{
    std::vector<long> counts;
    for (long i = 0; i < buffer->GetNumBufferObject(); ++i) {
        counts.push_back((long)buffer->GetBufferObject(i).nVtx);
    }
    return counts;
}

TEST_F(BufferManagerTest, TheLimitNeverCutsALineOrATriangle)
{
    struct Case {
        int type;
        long max, expected;
    } cases[] = {
        {KxGL::PRIMITIVE_LINES, 536870911, 536870912},
        {KxGL::PRIMITIVE_TRIANGLES, 536870911, 536870913},
        {KxGL::PRIMITIVE_POINTS, 536870911, 536870911},
        {KxGL::PRIMITIVE_LINES, 5, 6},
        {KxGL::PRIMITIVE_TRIANGLES, 5, 6},
        {KxGL::PRIMITIVE_LINES, 4, 4},
        {KxGL::PRIMITIVE_TRIANGLES, 4, 6},
        {KxGL::PRIMITIVE_TRIANGLE_STRIP, 4, 4},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, KxGLBufferManager::Unit::AdjustMaxNumVtxPerVboForPrimitiveType(c.type, c.max)) << c.type << " " << c.max;
    }
}

TEST_F(BufferManagerTest, FillsSplitTheVerticesOverBufferObjects)
{
    struct Case {
        int nVtx;
        long max;
        std::vector<long> counts;
    } cases[] = {
        {7, 3, {3, 3, 1}},
        {6, 3, {3, 3, 0}},
        {0, 536870911, {0}},
        {5, 536870911, {5}},
    };
    for (const Case &c : cases) {
        const KxGLBufferManager::Handle h = Create();
        EXPECT_EQ(nullptr, manager.GetActualBuffer(h));
        EXPECT_EQ(0, manager.GetBufferUnit(h)->GetState());
        manager.MakeVtx(h, KxGL::PRIMITIVE_TRIANGLES, Vertices(c.nVtx), c.max);
        const KxGLBufferManager::ActualBuffer *buffer = manager.GetActualBuffer(h);
        ASSERT_NE(nullptr, buffer);
        EXPECT_EQ(1, manager.GetBufferUnit(h)->GetState());
        EXPECT_EQ(c.counts, VertexCounts(buffer)) << c.nVtx << " vertices, at most " << c.max;
        for (long i = 0; i < buffer->GetNumBufferObject(); ++i) {
            EXPECT_EQ(12 * c.counts[i], BufferSize(buffer->GetBufferObject(i).bufferName));
        }
        buffer->DrawPrimitiveVtx(variColor, GL_TRIANGLES);  // empty buffers draw nothing
    }
    EXPECT_TRUE(manager.GetBufferUnit(handles[0])->GetNativeHandle().GetN() == 0);
    EXPECT_EQ(KXOK, manager.CheckIntegrity());
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
}

TEST_F(BufferManagerTest, AttributeBlocksFollowThePositions)
{
    const int n = 5;
    KxGLNormalBuffer nom;
    KxGLColorBuffer col;
    KxGLPointSizeBuffer pointSize;
    for (int i = 0; i < n; ++i) {
        nom.Add(0.0f, 0.0f, 1.0f);
        col.Add(1.0f, 0.0f, 0.0f, 1.0f);
        pointSize.Add(3.0f);
    }
    struct Case {
        const char *name;
        int bytes;
        uint32_t colOffset, nomOffset, pointSizeOffset;
    } cases[] = {
        {"vertex and normal", 24 * n, 0, 12 * n, 0},
        {"vertex and colour", 28 * n, 12 * n, 0, 0},
        {"vertex, normal and colour", 40 * n, 12 * n, 28 * n, 0},
        {"vertex, colour and point size", 32 * n, 12 * n, 0, 28 * n},
    };
    const KxGLVertexBuffer vtx = Vertices(n);
    for (int k = 0; k < 4; ++k) {
        const Case &c = cases[k];
        const KxGLBufferManager::Handle h = Create();
        switch (k) {
        case 0:
            manager.MakeVtxNom(h, KxGL::PRIMITIVE_POINTS, vtx, nom, 536870911);
            break;
        case 1:
            manager.MakeVtxCol(h, KxGL::PRIMITIVE_POINTS, vtx, col, 536870911);
            break;
        case 2:
            manager.MakeVtxNomCol(h, KxGL::PRIMITIVE_POINTS, vtx, nom, col, 536870911);
            break;
        default:
            manager.MakeVtxColPointSize(h, KxGL::PRIMITIVE_POINTS, vtx, col, pointSize, 536870911);
            break;
        }
        const KxGLBufferManager::ActualBuffer *buffer = manager.GetActualBuffer(h);
        ASSERT_NE(nullptr, buffer) << c.name;
        const KxGLBufferManager::ActualBuffer::BufferObject &record = buffer->GetBufferObject(0);
        EXPECT_EQ(c.bytes, BufferSize(record.bufferName)) << c.name;
        EXPECT_EQ(0u, record.vtxOffset) << c.name;
        EXPECT_EQ(c.colOffset, record.colOffset) << c.name;
        EXPECT_EQ(c.nomOffset, record.nomOffset) << c.name;
        EXPECT_EQ(c.pointSizeOffset, record.pointSizeOffset) << c.name;
    }
}

// Geometry split over buffer objects draws the same picture as the arrays drawn directly.
TEST_F(BufferManagerTest, UnitsDrawTheirGeometry)
{
    KxGLVertexBuffer vtx;
    KxGLColorBuffer col;
    KxGLNormalBuffer nom;
    const float corners[4][2] = {{-0.9f, -0.9f}, {0.9f, -0.9f}, {0.9f, 0.9f}, {-0.9f, 0.9f}};
    const int triangles[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 1, 3}, {1, 2, 3}};
    for (int t = 0; t < 2; ++t) {
        for (int v = 0; v < 3; ++v) {
            const int corner = triangles[t][v];
            vtx.Add(corners[corner][0], corners[corner][1], 0.0f);
            nom.Add(0.0f, 0.0f, 1.0f);
            KxColor c;
            c.SetIntRGBA(corner == 0 ? 255 : 0, corner == 1 || corner == 3 ? 255 : 0, corner == 2 ? 255 : 0, 255);
            col.Add(c);
        }
    }
    KxGLSLUse3DRenderer(variColor);
    KxGLSLDrawPrimitiveVtxColfv(variColor, GL_TRIANGLES, (GLsizei)vtx.GetNumElement(), vtx.GetArray(), col.GetArray());
    KxGLSLEndUse3DRenderer(variColor);
    const KxBitmap direct = ReadDrawnPixels(0, 0, bufferWindowSize, bufferWindowSize);
    EXPECT_TRUE(MatchesReference(direct, "buffer_two_triangles", 8));

    ClearDrawing(0, 0, 0, 1);
    const KxGLBufferManager::Handle h = Create();
    manager.MakeVtxCol(h, KxGL::PRIMITIVE_TRIANGLES, vtx, col, 3);  // one triangle per buffer object
    ASSERT_NE(nullptr, manager.GetActualBuffer(h));
    EXPECT_EQ((std::vector<long>{3, 3, 0}), VertexCounts(manager.GetActualBuffer(h)));
    KxGLSLUse3DRenderer(variColor);
    manager.GetActualBuffer(h)->DrawPrimitiveVtxCol(variColor, GL_TRIANGLES);
    KxGLSLEndUse3DRenderer(variColor);
    EXPECT_TRUE(direct == ReadDrawnPixels(0, 0, bufferWindowSize, bufferWindowSize));
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(0, bound);

    // Lit from the normal block: light towards the viewer, no ambient, no specular.
    ClearDrawing(0, 0, 0, 1);
    const KxGLBufferManager::Handle lit = Create();
    manager.MakeVtxNomCol(lit, KxGL::PRIMITIVE_TRIANGLES, vtx, nom, col, 536870911);
    KxGLSLUse3DRenderer(shaded);
    const GLfloat black[3] = {0, 0, 0};
    KxGLSLSet3DRendererSpecularColor(shaded, black);
    manager.GetActualBuffer(lit)->DrawPrimitiveVtxNomCol(shaded, GL_TRIANGLES);
    const GLfloat white[3] = {1, 1, 1};
    KxGLSLSet3DRendererSpecularColor(shaded, white);
    KxGLSLEndUse3DRenderer(shaded);
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, 0, bufferWindowSize, bufferWindowSize), "buffer_two_triangles", 8));
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
}

// After a lost context the units forget their buffer objects without deleting them (the
// names would belong to the new context); owners fill them again.
TEST_F(BufferManagerTest, ContextLossForgetsAndRefillsMakeBuffersAgain)
{
    const KxGLBufferManager::Handle a = Create(), b = Create();
    const std::vector<GLuint> names = FillPair(a, b);
    ASSERT_EQ(4u, names.size());

    manager.ContextLost();
    for (const KxGLBufferManager::Handle h : {a, b}) {
        EXPECT_EQ(nullptr, manager.GetActualBuffer(h));
        ASSERT_NE(nullptr, manager.GetBufferUnit(h));
        EXPECT_EQ(0, manager.GetBufferUnit(h)->GetState());
    }
    for (GLuint name : names) {
        EXPECT_EQ(GL_TRUE, glIsBuffer(name)) << "no OpenGL delete after a lost context";
    }
    glDeleteBuffers((GLsizei)names.size(), names.data());  // the old context would have taken them

    manager.MakeVtx(a, KxGL::PRIMITIVE_POINTS, Vertices(4), 2);
    ASSERT_NE(nullptr, manager.GetActualBuffer(a));
    EXPECT_EQ((std::vector<long>{2, 2, 0}), VertexCounts(manager.GetActualBuffer(a)));
    EXPECT_EQ(GL_TRUE, glIsBuffer(manager.GetActualBuffer(a)->GetBufferObject(0).bufferName));
}

// Before the context goes every buffer object is deleted at once; the units and handles
// stay, and a refill (in a later window) makes buffers again.
TEST_F(BufferManagerTest, DeletingEveryGpuObjectKeepsUnitsAndHandles)
{
    const KxGLBufferManager::Handle a = Create(), b = Create();
    const std::vector<GLuint> names = FillPair(a, b);
    ASSERT_EQ(4u, names.size());

    manager.DeleteGpuObjects();
    for (GLuint name : names) {
        EXPECT_EQ(GL_FALSE, glIsBuffer(name)) << name;
    }
    for (const KxGLBufferManager::Handle h : {a, b}) {
        EXPECT_EQ(nullptr, manager.GetActualBuffer(h));
        ASSERT_NE(nullptr, manager.GetBufferUnit(h));
        EXPECT_EQ(0, manager.GetBufferUnit(h)->GetState());
    }

    manager.MakeVtx(a, KxGL::PRIMITIVE_POINTS, Vertices(4), 2);
    ASSERT_NE(nullptr, manager.GetActualBuffer(a));
    EXPECT_EQ((std::vector<long>{2, 2, 0}), VertexCounts(manager.GetActualBuffer(a)));
}

// Each buffer object's box is that of the vertices it holds, noted at each fill, which
// forgets what was noted of the buffer before; a buffer that the manager deletes, or forgets
// with a lost context, leaves no box behind for a name that the driver may give to another
// buffer.
TEST_F(BufferManagerTest, EachBufferObjectKnowsTheBoxOfItsVertices)
{
    const auto box = [](GLuint name) {
        GLfloat boxMin[3] = {-1, -1, -1}, boxMax[3] = {-1, -1, -1};
        if (!KxGLGetBufferObjectBox(name, boxMin, boxMax)) {
            return std::vector<GLfloat>();
        }
        return std::vector<GLfloat>{boxMin[0], boxMin[1], boxMin[2], boxMax[0], boxMax[1], boxMax[2]};
    };
    const KxGLBufferManager::Handle h = Create();
    manager.MakeVtx(h, KxGL::PRIMITIVE_POINTS, Vertices(7), 3);  // x 0 to 2, 3 to 5 and 6
    const KxGLBufferManager::ActualBuffer *buffer = manager.GetActualBuffer(h);
    ASSERT_EQ(3, buffer->GetNumBufferObject());
    std::vector<GLuint> names;
    for (long i = 0; i < 3; ++i) {
        names.push_back(buffer->GetBufferObject(i).bufferName);
    }
    EXPECT_EQ((std::vector<GLfloat>{0, 0, 0, 2, 0, 0}), box(names[0]));
    EXPECT_EQ((std::vector<GLfloat>{3, 0, 0, 5, 0, 0}), box(names[1]));
    EXPECT_EQ((std::vector<GLfloat>{6, 0, 0, 6, 0, 0}), box(names[2]));

    manager.MakeVtx(h, KxGL::PRIMITIVE_POINTS, Vertices(2), 3);
    EXPECT_EQ((std::vector<GLfloat>{0, 0, 0, 1, 0, 0}), box(names[0])) << "a refill notes its own box";
    EXPECT_TRUE(box(names[1]).empty()) << "a deleted buffer";
    EXPECT_TRUE(box(names[2]).empty()) << "a deleted buffer";
    const GLfloat triangle[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    KxGLNoteBufferObjectTriangles(names[0], 0, triangle, 1);
    ASSERT_NE(nullptr, KxGLGetBufferObjectTriangles(names[0], 0, 1));
    manager.MakeVtx(h, KxGL::PRIMITIVE_POINTS, Vertices(2), 3);
    EXPECT_EQ(nullptr, KxGLGetBufferObjectTriangles(names[0], 0, 1)) << "a refill forgets the triangles noted before";
    EXPECT_EQ((std::vector<GLfloat>{0, 0, 0, 1, 0, 0}), box(names[0]));
    manager.MakeVtx(h, KxGL::PRIMITIVE_POINTS, Vertices(0), 3);
    EXPECT_TRUE(box(names[0]).empty()) << "a refill without vertices";

    manager.ContextLost();
    EXPECT_TRUE(box(names[0]).empty()) << "a forgotten buffer";
    glDeleteBuffers(1, &names[0]);  // the old context would have taken it

    manager.MakeVtx(h, KxGL::PRIMITIVE_POINTS, Vertices(4), 3);
    buffer = manager.GetActualBuffer(h);
    ASSERT_EQ(2, buffer->GetNumBufferObject());
    const GLuint refilled = buffer->GetBufferObject(0).bufferName;
    EXPECT_EQ((std::vector<GLfloat>{0, 0, 0, 2, 0, 0}), box(refilled));
    manager.DeleteGpuObjects();
    EXPECT_TRUE(box(refilled).empty()) << "every buffer deleted";
}

TEST_F(BufferManagerTest, RefillsKeepNamesAndDeleteOnlyTheSurplus)
{
    const KxGLBufferManager::Handle h = Create();
    manager.MakeVtx(h, KxGL::PRIMITIVE_POINTS, Vertices(7), 3);
    const KxGLBufferManager::ActualBuffer *buffer = manager.GetActualBuffer(h);
    ASSERT_EQ(3, buffer->GetNumBufferObject());
    const GLuint first = buffer->GetBufferObject(0).bufferName, last = buffer->GetBufferObject(2).bufferName;

    manager.MakeVtx(h, KxGL::PRIMITIVE_POINTS, Vertices(2), 3);
    buffer = manager.GetActualBuffer(h);
    ASSERT_EQ(1, buffer->GetNumBufferObject());
    EXPECT_EQ(first, buffer->GetBufferObject(0).bufferName);
    EXPECT_EQ(GL_FALSE, glIsBuffer(last));
    EXPECT_EQ(24, BufferSize(first));
}

TEST_F(BufferManagerTest, HandlesAreFreedAndReused)
{
    const KxGLBufferManager::Handle h = manager.Create();
    manager.MakeVtx(h, KxGL::PRIMITIVE_POINTS, Vertices(3), 10);
    const GLuint name = manager.GetActualBuffer(h)->GetBufferObject(0).bufferName;
    manager.Delete(h);
    EXPECT_EQ(GL_FALSE, glIsBuffer(name));
    EXPECT_EQ(nullptr, manager.GetBufferUnit(h));
    EXPECT_EQ(nullptr, manager.GetActualBuffer(h));
    manager.MakeVtx(h, KxGL::PRIMITIVE_POINTS, Vertices(3), 10);  // a stale handle: nothing
    manager.Delete(h);

    const KxGLBufferManager::Handle again = Create();
    EXPECT_EQ(h, again);
    EXPECT_EQ(0, manager.GetBufferUnit(again)->GetState());

    manager.Delete(KxGLBufferManager::Handle::Null());
    EXPECT_EQ(nullptr, manager.GetBufferUnit(KxGLBufferManager::Handle::Null()));
    EXPECT_EQ(nullptr, manager.GetBufferUnit(KxGLBufferManager::Handle(-1)));
    EXPECT_EQ(nullptr, manager.GetBufferUnit(KxGLBufferManager::Handle(1000)));
    EXPECT_NE(nullptr, manager.GetBufferUnit(again));
    EXPECT_EQ(&KxGLBufferManager::GetSharedBufferManager(), &KxGLBufferManager::GetSharedBufferManager());
}

}  // namespace
