#include "platform/tests/x11_support.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/kxatt3.h"
#include "base/kxtextinputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/kxfileio.h"
#include "platform/wzwindow.h"
#include "render/kxgldrawcounter.h"
#include "render/kxgldrawkey.h"
#include "render/kxgldrawnarea.h"
#include "render/kxglmath.h"
#include "render/kxglslsharedrenderer.h"
#include "render/kxshellextbatch.h"
#include "render/kxvisualdnm.h"
#include "render/tests/render_support.h"
#include "render/wzopengl.h"
#include "render/wzvisual.h"

namespace {

const char *const visualTitle = "Visual model test";
const int visualSize = 64;  // window width and height, pixels

typedef KxShellDnmContainer::Node Node;

// What the application does when its context was lost and made again: the shared renderers
// are made anew and the buffer manager forgets its GPU objects.
void SimulateContextLoss(void)
{
    KxGLSLSharedRendererLost();
    KxGLBufferManager::GetSharedBufferManager().ContextLost();
    SetUpOrthographicSharedRenderers();
}

// A blue lit square, a red unlit triangle, a half-transparent green lit triangle and a
// yellow light polygon, side by side.
const char *const singleMesh[] = {
    "SURF",
    "V -1.8 -1.8 0",
    "V -0.2 -1.8 0",
    "V -0.2 -0.2 0",
    "V -1.8 -0.2 0",
    "V 0.2 -1.8 0",
    "V 1.8 -1.8 0",
    "V 1.0 -0.2 0",
    "V -1.8 0.2 0",
    "V -0.2 0.2 0",
    "V -1.0 1.8 0",
    "V 0.6 0.6 0",
    "V 1.4 0.6 0",
    "V 1.0 1.4 0",
    "F",
    "C 0 0 255",
    "N 0 0 1",
    "V 0 1 2 3",
    "E",
    "F",
    "B",
    "C 255 0 0",
    "V 4 5 6",
    "E",
    "F",
    "C 0 255 0 128",
    "N 0 0 1",
    "V 7 8 9",
    "E",
    "F",
    "B",
    "C 255 255 0",
    "N 0 0 1",
    "V 10 11 12",
    "E",
    nullptr,
};

void LoadSingleMesh(KxVisualSrf &srf)
{
    KxTextMemoryInputStream in(singleMesh);
    ASSERT_EQ(KXOK, srf.Load(in));
    KxShell::PolygonHandle last;
    for (KxShell::PolygonHandle plHd = srf.FindNextPolygon(KxShell::PolygonHandle()); !plHd.IsNull(); plHd = srf.FindNextPolygon(plHd)) {
        last = plHd;
    }
    srf.SetPolygonAsLightFlag(last, KXTRUE);
}

// A blue lit square 1.8 wide about the origin.
const char *const litSquare[] = {
    "SURF", "V -0.9 -0.9 0", "V 0.9 -0.9 0", "V 0.9 0.9 0", "V -0.9 0.9 0", "F", "C 0 0 255", "N 0 0 1", "V 0 1 2 3", "E", nullptr,
};

// Two lit squares side by side, the second from x 0 to 1.8: each square's two triangles lie
// on its own side of the middle.
const char *const litStrip[] = {
    "SURF",    "V -0.9 -0.9 0", "V 0 -0.9 0", "V 0 0.9 0", "V -0.9 0.9 0", "V 0.9 -0.9 0", "V 0.9 0.9 0", "F", "C 0 0 255",
    "N 0 0 1", "V 0 1 2 3",     "E",          "F",         "C 0 0 255",    "N 0 0 1",      "V 1 4 5 2",   "E", nullptr,
};

// The lit square and the strip, loaded from their texts.
bool LoadSquareAndStrip(KxVisualSrf &square, KxVisualSrf &strip)
{
    KxTextMemoryInputStream squareText(litSquare), stripText(litStrip);
    return square.Load(squareText) == KXOK && strip.Load(stripText) == KXOK;
}

KxMatrix4x4 Placement(void)
{
    return KxVisual::MakePlacement(KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0));
}

// The units a draw made: the non-null handles of a set, by their order in it.
std::vector<int> MadeHandles(const KxHasShellExtVboSet &holder)
{
    std::vector<int> made;
    for (int i = 0; i < KxShellExtVboSet::numHandle; ++i) {
        if (!holder.GetVboSet().GetHandle(i)->IsNull()) {
            made.push_back(i);
        }
    }
    return made;
}

GLuint FirstBufferName(KxShellExtVboSet::Handle hd)
{
    const KxGLBufferManager::ActualBuffer *buffer = KxGLBufferManager::GetSharedBufferManager().GetActualBuffer(hd);
    return (buffer != nullptr && 0 < buffer->GetNumBufferObject()) ? buffer->GetBufferObject(0).bufferName : 0;
}

void LoadThreeNodeModel(KxVisualDnm &dnm)
{
    const std::string path = std::string(KX_TEST_DATA_DIR) + "/three_node.dnm";
    KxFileIO::File file(path.c_str(), "r");
    ASSERT_NE(nullptr, file.Fp());
    KxTextFileInputStream in(file.Fp());
    ASSERT_EQ(KXOK, dnm.Load(in, path.c_str()));
}

// The three-node model in state 1 of its class 1, its placements cached.
void LoadThreeNodeModelInState1(KxVisualDnm &dnm)
{
    LoadThreeNodeModel(dnm);
    dnm.SetState(1, 0, 1, 1.0);
    dnm.CacheTransformation();
}

// The three-node model turned so that all three parts show, a little to the lower left.
KxMatrix4x4 ThreeNodePlacement(void)
{
    return KxVisual::MakePlacement(KxVec3(-1.2, -1.5, 0.0), KxAtt3(0.2, 0.9, 0.0));
}

class VisualTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(visualTitle);
        SetUpOrthographicSharedRenderers();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    static void TearDownTestSuite()
    {
        KxGLSLDeleteSharedRenderer();
        WzCloseWindow();
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedVariColorShaded3DRenderer());
        ClearDrawing(0, 0, 0, 1);
    }
};

TEST_F(VisualTest, SingleMeshModelDrawsAsReferenceAlsoAfterAContextLoss)
{
    WzVisualSrf srf;
    LoadSingleMesh(srf);
    EXPECT_EQ(KXFALSE, srf.IsPolygonVboPrepared());
    srf.Draw(KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0));
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, 0, visualSize, visualSize), "visual_single_mesh", 8));
    EXPECT_EQ((std::vector<int>{5, 6, 7, 8, 9, 10, 15, 16}), MadeHandles(srf));

    SimulateContextLoss();
    EXPECT_EQ(KXFALSE, srf.IsPolygonVboPrepared());
    srf.GetDrawingBuffer()->KxShellExtPolygonGroupArrays::CleanUp();
    ClearDrawing(0, 0, 0, 1);
    srf.Draw(Placement(), 3);
    EXPECT_EQ(KXTRUE, srf.IsPolygonVboPrepared());
    EXPECT_LT(0, srf.GetDrawingBuffer()->solidShadedVtxBuf.GetN()) << "the drawing buffer is made again";
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, 0, visualSize, visualSize), "visual_single_mesh", 8));
}

TEST_F(VisualTest, TheSecondDrawOfAnUnchangedModelRebuildsNothing)
{
    KxVisualSrf srf;
    LoadSingleMesh(srf);
    srf.Draw(Placement(), 3);
    const GLuint name = FirstBufferName(srf.GetVboSet().solidShadedPolygonHd);
    EXPECT_NE(0u, name);
    // Were the second draw to rebuild, it would fill the emptied drawing buffer again.
    srf.GetDrawingBuffer()->KxShellExtPolygonGroupArrays::CleanUp();
    ClearDrawing(0, 0, 0, 1);
    srf.Draw(Placement(), 3);
    EXPECT_EQ(0, srf.GetDrawingBuffer()->solidShadedVtxBuf.GetN());
    EXPECT_EQ(name, FirstBufferName(srf.GetVboSet().solidShadedPolygonHd));
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, 0, visualSize, visualSize), "visual_single_mesh", 8));

    KxVisualDnm dnm;
    LoadThreeNodeModel(dnm);
    dnm.CacheTransformation();
    dnm.Draw(ThreeNodePlacement(), 3);
    KxArray<const Node *> nodes;
    dnm.GetModel()->GetNodePointerAll(nodes);
    std::vector<GLuint> names;
    for (const Node *node : nodes) {
        names.push_back(FirstBufferName(node->GetVboSet().solidShadedPolygonHd));
        node->GetDrawingBuffer()->KxShellExtPolygonGroupArrays::CleanUp();
    }
    dnm.Draw(ThreeNodePlacement(), 3);
    for (long long i = 0; i < nodes.GetN(); ++i) {
        EXPECT_EQ(0, nodes[i]->GetDrawingBuffer()->solidShadedVtxBuf.GetN()) << nodes[i]->nodeName.Txt();
        EXPECT_EQ(names[i], FirstBufferName(nodes[i]->GetVboSet().solidShadedPolygonHd)) << nodes[i]->nodeName.Txt();
    }
}

// A model's shadow and its view share one making of the drawing buffer, in either order:
// were the second to make it again, it would fill the emptied buffer.
TEST_F(VisualTest, AShadowAndAViewOfTheModelMakeTheDrawingBufferOnce)
{
    const KxMatrix4x4 view, proj = OrthographicTestProjection(), flat;
    const KxVec3 pos(0.0, 0.0, 0.0);
    const KxAtt3 att(0.0, 0.0, 0.0);
    const std::function<void(const KxVisualSrf &)> orders[2][2] = {
        {[&](const KxVisualSrf &m) { m.Draw(view, proj, pos, att, 3); }, [&](const KxVisualSrf &m) { m.DrawShadow(view, proj, pos, att, flat); }},
        {[&](const KxVisualSrf &m) { m.DrawShadow(view, proj, pos, att, flat); }, [&](const KxVisualSrf &m) { m.Draw(view, proj, pos, att, 3); }},
    };
    for (const auto &order : orders) {
        KxVisualSrf srf;
        LoadSingleMesh(srf);
        order[0](srf);
        ASSERT_LT(0, srf.GetDrawingBuffer()->solidShadedVtxBuf.GetN());
        srf.GetDrawingBuffer()->KxShellExtPolygonGroupArrays::CleanUp();
        order[1](srf);
        EXPECT_EQ(0, srf.GetDrawingBuffer()->solidShadedVtxBuf.GetN());
        EXPECT_EQ(KXTRUE, srf.IsPolygonVboPrepared());
        EXPECT_EQ(KXTRUE, srf.IsPlainPolygonVboPrepared());
    }
}

// A draw makes the units of the nodes it shows; PrepareEveryNode makes both kinds for every
// node of the tree, a hidden one too, once for all its holders: after it, neither a copy's
// call nor a second one makes the emptied drawing buffers again. A model without a tree does
// nothing.
TEST_F(VisualTest, PreparingEveryNodeMakesBothKindsOfUnitsOnceForTheTree)
{
    KxVisualDnm dnm;
    LoadThreeNodeModel(dnm);
    dnm.SetState(2, 1);  // hides the class-2 node
    dnm.CacheTransformation();
    KxArray<const Node *> nodes;
    dnm.GetModel()->GetNodePointerAll(nodes);
    ASSERT_EQ(3, nodes.GetN());
    dnm.Draw(ThreeNodePlacement(), 3);
    int drawn = 0;
    for (const Node *node : nodes) {
        drawn += (node->IsPolygonVboPrepared() == KXTRUE ? 1 : 0);
    }
    EXPECT_EQ(2, drawn) << "the hidden node is left";

    dnm.PrepareEveryNode();
    for (const Node *node : nodes) {
        EXPECT_EQ(KXTRUE, node->IsPolygonVboPrepared()) << node->nodeName.Txt();
        EXPECT_EQ(KXTRUE, node->IsPlainPolygonVboPrepared()) << node->nodeName.Txt();
        node->GetDrawingBuffer()->KxShellExtPolygonGroupArrays::CleanUp();
    }
    const KxVisualDnm copy = dnm;
    copy.PrepareEveryNode();
    dnm.PrepareEveryNode();
    for (const Node *node : nodes) {
        EXPECT_EQ(0, node->GetDrawingBuffer()->solidShadedVtxBuf.GetN()) << node->nodeName.Txt();
    }
    KxVisualDnm none;
    none.PrepareEveryNode();
    EXPECT_EQ(KXFALSE, none.HasModel());
}

// MakeEveryNodeState makes a holder's state of each node, as a node has without one: the
// model draws the same picture, and its draw makes no state more.
TEST_F(VisualTest, MakingEveryNodeStateKeepsThePicture)
{
    KxVisualDnm lazy, made;
    LoadThreeNodeModel(lazy);
    LoadThreeNodeModel(made);
    ASSERT_EQ(0, made.GetNumNodeState());
    made.MakeEveryNodeState();
    EXPECT_EQ(3, made.GetNumNodeState());
    made.MakeEveryNodeState();
    EXPECT_EQ(3, made.GetNumNodeState());
    KxBitmap pictures[2];
    const KxVisualDnm *models[2] = {&lazy, &made};
    for (int i = 0; i < 2; ++i) {
        ClearDrawing(0, 0, 0, 1);
        models[i]->Draw(ThreeNodePlacement(), 3);
        pictures[i] = ReadDrawnPixels(0, 0, visualSize, visualSize);
    }
    EXPECT_EQ(0, CountPixelsBeyond(pictures[0], pictures[1], 0));
    EXPECT_EQ(3, made.GetNumNodeState());
}

TEST_F(VisualTest, FlagsChooseThePassesAndZeroDrawsNothing)
{
    KxVisualSrf srf;
    LoadSingleMesh(srf);
    srf.Draw(Placement(), 0);
    EXPECT_EQ(KXTRUE, srf.IsPolygonVboPrepared()) << "flags 0 still make the buffers";
    const Rgba black{0, 0, 0, 255};
    EXPECT_TRUE(PixelNear(DrawnPixel(16, 16), black, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(48, 16), black, 0));

    srf.Draw(Placement(), 1);  // opaque only: the blue square and the red triangle, not the green one
    EXPECT_TRUE(PixelNear(DrawnPixel(48, 16), Rgba{255, 0, 0, 255}, 8));
    EXPECT_TRUE(PixelNear(DrawnPixel(16, 44), black, 0));
    srf.Draw(Placement(), 2);  // then the translucent one over black
    const Rgba green = DrawnPixel(16, 44);
    EXPECT_LT(60, green.g);
    EXPECT_EQ(0, green.r);

    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(GL_CCW, front) << "Render puts the winding back";
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_POINT_SPRITE));
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_VERTEX_PROGRAM_POINT_SIZE));
}

// The viewer looks along +z: a polygon whose normal points at it is wound clockwise on the
// screen, and with coordinate model 0 the renderers see z mirrored.
TEST_F(VisualTest, ZIsMirroredAndClockwiseTrianglesAreFrontFaces)
{
    const char *const facing[] = {
        "SURF",
        "V -1.8 -1.8 0",
        "V -0.2 -1.8 0",
        "V -0.2 -0.2 0",
        "V -1.8 -0.2 0",
        "V 0.2 -1.8 0",
        "V 1.8 -1.8 0",
        "V 1.8 -0.2 0",
        "V 0.2 -0.2 0",
        "F",
        "C 0 0 255",
        "N 0 0 1",
        "V 0 1 2 3",
        "E",
        "F",
        "C 255 0 0",
        "N 0 0 -1",
        "V 7 6 5 4",
        "E",
        nullptr,
    };
    KxVisualSrf srf;
    KxTextMemoryInputStream in(facing);
    ASSERT_EQ(KXOK, srf.Load(in));
    const Rgba black{0, 0, 0, 255};

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    srf.Draw(Placement(), 3);
    glDisable(GL_CULL_FACE);
    EXPECT_TRUE(PixelNear(DrawnPixel(16, 16), black, 0)) << "the square facing away is culled";
    EXPECT_LT(50, DrawnPixel(48, 16).r) << "the square facing the viewer is drawn";

    // Only view z from 0 to 10 ahead is in this projection: z 5 of the model is seen at -5.
    float proj[16];
    KxGLMakeOrthographicfv(proj, -2.0, 2.0, -2.0, 2.0, 0.0, 10.0);
    KxGLSLSetShared3DRendererProjection(proj);
    KxMatrix4x4 ahead;
    ahead.Translate(0.0, 0.0, 5.0);
    ClearDrawing(0, 0, 0, 1);
    srf.Draw(ahead, 3);
    EXPECT_LT(50, DrawnPixel(48, 16).r) << "mirrored into the view";
    KxCoordSysModel = 1;
    ClearDrawing(0, 0, 0, 1);
    srf.Draw(ahead, 3);
    KxCoordSysModel = 0;
    EXPECT_TRUE(PixelNear(DrawnPixel(48, 16), black, 0)) << "unmirrored, behind the projection";
    SetUpOrthographicSharedRenderers();
}

TEST_F(VisualTest, ViewedFormsCullByTheBoundingBox)
{
    KxVisualSrf srf;
    LoadSingleMesh(srf);
    KxMatrix4x4 view;
    srf.Draw(view, OrthographicTestProjection(), KxVec3(10.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 3);
    EXPECT_EQ(KXFALSE, srf.IsPolygonVboPrepared()) << "a model outside the view makes no buffer";
    srf.Draw(view, OrthographicTestProjection(), KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 3);
    EXPECT_EQ(KXTRUE, srf.IsPolygonVboPrepared());
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, 0, visualSize, visualSize), "visual_single_mesh", 8));

    // The shadow flattens the model onto z = 0 and draws it black over white.
    ClearDrawing(1, 1, 1, 1);
    KxMatrix4x4 flatten;
    flatten.Set(3, 3, 0.0);
    srf.DrawShadow(view, OrthographicTestProjection(), KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), flatten);
    EXPECT_EQ(KXTRUE, srf.IsPlainPolygonVboPrepared());
    EXPECT_TRUE(PixelNear(DrawnPixel(16, 16), Rgba{0, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(32, 32), Rgba{255, 255, 255, 255}, 0));
}

TEST_F(VisualTest, CopiesMakeTheirOwnBuffers)
{
    KxVisualSrf srf;
    LoadSingleMesh(srf);
    srf.Draw(Placement(), 3);
    const GLuint name = FirstBufferName(srf.GetVboSet().solidShadedPolygonHd);
    KxVisualSrf copy(srf);
    EXPECT_EQ(std::vector<int>{}, MadeHandles(copy));
    copy.Draw(Placement(), 3);
    EXPECT_NE(name, FirstBufferName(copy.GetVboSet().solidShadedPolygonHd));
    EXPECT_EQ(name, FirstBufferName(srf.GetVboSet().solidShadedPolygonHd));
    copy = srf;
    EXPECT_EQ(std::vector<int>{}, MadeHandles(copy)) << "an assignment releases the target's buffers";
}

TEST_F(VisualTest, ThreeNodeModelDrawsAsReferenceInItsStatesAlsoAfterAContextLoss)
{
    KxVisualDnm dnm;
    LoadThreeNodeModel(dnm);
    dnm.CacheTransformation();
    dnm.Draw(ThreeNodePlacement(), 3);
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, 0, visualSize, visualSize), "visual_three_node_state0", 8));

    // A hidden parent leaves its children drawn where it would have placed them.
    const auto picture = [](const KxVisualDnm &model) {
        ClearDrawing(0, 0, 0, 1);
        model.Draw(ThreeNodePlacement(), 3);
        return ReadDrawnPixels(0, 0, visualSize, visualSize);
    };
    KxVisualDnm noWing(dnm), neither(dnm);
    noWing.SetShow(1, KXFALSE);
    neither.SetShow(1, KXFALSE);
    neither.SetShow(2, KXFALSE);
    const KxBitmap whole = picture(dnm), withoutWing = picture(noWing), withoutBoth = picture(neither);
    const auto differ = [](const KxBitmap &a, const KxBitmap &b) {
        return memcmp(a.GetRGBABitmapPointer(), b.GetRGBABitmapPointer(), visualSize * visualSize * 4) != 0;
    };
    EXPECT_TRUE(differ(whole, withoutWing)) << "the wing is hidden in one copy only";
    EXPECT_TRUE(differ(withoutWing, withoutBoth)) << "the gear under the hidden wing is drawn";
    EXPECT_TRUE(MatchesReference(whole, "visual_three_node_state0", 8)) << "the copies' states are their own";

    dnm.SetState(1, 0, 1, 1.0);
    dnm.CacheTransformation();
    ClearDrawing(0, 0, 0, 1);
    dnm.Draw(ThreeNodePlacement(), 3);
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, 0, visualSize, visualSize), "visual_three_node_state1", 8));

    SimulateContextLoss();
    ClearDrawing(0, 0, 0, 1);
    KxMatrix4x4 view;
    dnm.Draw(view, OrthographicTestProjection(), KxVec3(-1.2, -1.5, 0.0), KxAtt3(0.2, 0.9, 0.0), 3);
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, 0, visualSize, visualSize), "visual_three_node_state1", 8));
}

// The light unit is the first top node; PAPI splits its polygons into four runs.
TEST_F(VisualTest, ApproachLightColoursFollowTheAngle)
{
    std::vector<std::string> text = {"DYNAMODEL", "PLG lights"};
    for (int i = 0; i < 6; ++i) {
        text.insert(text.end(), {"NVT 3", "V 0 0 0", "V 1 0 0", "V 0 1 0"});
    }
    text.push_back("END");
    std::vector<const char *> lines;
    for (const std::string &t : text) {
        lines.push_back(t.c_str());
    }
    lines.push_back(nullptr);
    KxVisualDnm dnm;
    KxTextMemoryInputStream in(lines.data());
    ASSERT_EQ(KXOK, dnm.Load(in, nullptr));
    const Node &unit = *dnm.GetModel()->GetRootNodeList()[0];
    const auto greens = [&unit] {
        std::vector<int> g;
        for (KxShell::PolygonHandle plHd = unit.FindNextPolygon(KxShell::PolygonHandle()); !plHd.IsNull(); plHd = unit.FindNextPolygon(plHd)) {
            EXPECT_EQ(255, unit.GetColor(plHd).Ri());
            EXPECT_EQ(unit.GetColor(plHd).Gi(), unit.GetColor(plHd).Bi());
            g.push_back(unit.GetColor(plHd).Gi());
        }
        return g;
    };
    const double degree = 3.141592653589793 / 180.0;
    struct Case {
        int kind;
        double deg;
        std::vector<int> green;
    } cases[] = {
        {1, 3.0, {127, 127, 127, 127, 127, 127}}, {1, 2.0, {0, 0, 0, 0, 0, 0}}, {1, 4.0, {255, 255, 255, 255, 255, 255}},
        {2, 3.0, {0, 0, 0, 255, 255, 255}},       {2, 1.5, {0, 0, 0, 0, 0, 0}}, {2, 4.5, {255, 255, 255, 255, 255, 255}},
        {2, 2.625, {0, 0, 0, 127, 127, 255}},
    };
    for (const Case &c : cases) {
        if (c.kind == 1) {
            dnm.SetVasiColor(c.deg * degree);
        } else {
            dnm.SetPapiColor(c.deg * degree);
        }
        dnm.SetUpSpecialRenderingRequirement();
        EXPECT_EQ(c.green, greens()) << c.kind << " at " << c.deg;
        EXPECT_EQ(6, unit.GetDrawingBuffer()->lightVtxBuf.GetNumElement());
        EXPECT_EQ(10.0f, unit.GetDrawingBuffer()->lightPointSizeBuf[0]);
        EXPECT_EQ(KXTRUE, unit.IsPolygonVboPrepared());
    }

    // The buffers are made again only for other colours, but every instance of the shared
    // tree gets its own, and a lost context makes the buffers again with the same colours.
    KxVisualDnm steep = dnm;
    steep.SetPapiColor(4.5 * degree);
    dnm.SetPapiColor(1.5 * degree);
    const struct {
        const char *what;
        KxVisualDnm *instance;
        bool loseContext;
        std::vector<int> green;
    } turns[] = {
        {"the low instance", &dnm, false, {0, 0, 0, 0, 0, 0}},
        {"the steep instance after it", &steep, false, {255, 255, 255, 255, 255, 255}},
        {"the steep instance again", &steep, false, {255, 255, 255, 255, 255, 255}},
        {"the low instance again", &dnm, false, {0, 0, 0, 0, 0, 0}},
        {"the low instance after a lost context", &dnm, true, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto &turn : turns) {
        SCOPED_TRACE(turn.what);
        if (turn.loseContext) {
            SimulateContextLoss();
            EXPECT_EQ(KXFALSE, unit.IsPolygonVboPrepared());
        }
        turn.instance->SetUpSpecialRenderingRequirement();
        EXPECT_EQ(turn.green, greens());
        EXPECT_EQ(KXTRUE, unit.IsPolygonVboPrepared());
        EXPECT_EQ(6, unit.GetDrawingBuffer()->lightVtxBuf.GetNumElement());
    }
}

// What the draw calls of one gathering cost: draw calls and program switches counted from
// Begin to End, and whether anything was drawn before End.
struct GatheredDraw {
    KxGLDrawCount whileGathering, total;
};

template <class DrawModels>
GatheredDraw DrawGathered(KxShellExtBatch &batch, const KxMatrix4x4 &view, DrawModels drawModels)
{
    KxGLUseProgram(0);
    KxGLResetDrawCount();
    KxGLSetDrawCounting(true);
    batch.Begin(view);
    drawModels();
    GatheredDraw counts;
    counts.whileGathering = KxGLGetDrawCount();
    batch.End();
    counts.total = KxGLGetDrawCount();
    KxGLSetDrawCounting(false);
    return counts;
}

// Models drawn while a batch gathers for their view look as they do drawn one by one, and
// each kind of polygon of all of them costs one program use and one draw call: the
// single mesh has four kinds (lit, unlit, translucent lit, light points).
TEST_F(VisualTest, GatheredModelsDrawAsReferenceWithOneCallAKind)
{
    KxVisualSrf srf;
    LoadSingleMesh(srf);
    KxVisualDnm dnm;
    LoadThreeNodeModelInState1(dnm);
    const KxMatrix4x4 view;
    const KxMatrix4x4 proj = OrthographicTestProjection();
    KxShellExtBatch batch;

    const GatheredDraw single = DrawGathered(batch, view, [&] { srf.Draw(view, proj, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 3); });
    EXPECT_EQ(0, single.whileGathering.drawCalls) << "nothing is drawn before End";
    EXPECT_EQ(4, single.total.drawCalls);
    EXPECT_EQ(4, single.total.programSwitches) << "shaded, unshaded, shaded again, light points";
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, 0, visualSize, visualSize), "visual_single_mesh", 8));

    ClearDrawing(0, 0, 0, 1);
    KxGLResetDrawCount();
    KxGLSetDrawCounting(true);
    dnm.Draw(view, proj, KxVec3(-1.2, -1.5, 0.0), KxAtt3(0.2, 0.9, 0.0), 3);
    KxGLSetDrawCounting(false);
    const long long oneByOne = KxGLGetDrawCount().drawCalls;
    const KxBitmap direct = ReadDrawnPixels(0, 0, visualSize, visualSize);
    ClearDrawing(0, 0, 0, 1);
    const GatheredDraw tree = DrawGathered(batch, view, [&] { dnm.Draw(view, proj, KxVec3(-1.2, -1.5, 0.0), KxAtt3(0.2, 0.9, 0.0), 3); });
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, 0, visualSize, visualSize), "visual_three_node_state1", 8));
    EXPECT_EQ(0, CountPixelsBeyond(direct, ReadDrawnPixels(0, 0, visualSize, visualSize), 8));
    EXPECT_LT(tree.total.drawCalls, oneByOne) << "the parts' draws are merged";

    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(GL_CCW, front) << "End puts the winding back";
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_POINT_SPRITE));
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_VERTEX_PROGRAM_POINT_SIZE));
}

// Shadows gather into one black pass; a model drawn under another view matrix than the
// batch's is drawn at once, as without a batch.
TEST_F(VisualTest, GatheredShadowsAreOneBlackPassAndOtherViewsDrawAtOnce)
{
    KxVisualSrf srf;
    LoadSingleMesh(srf);
    const KxMatrix4x4 view;
    const KxMatrix4x4 proj = OrthographicTestProjection();
    KxMatrix4x4 flatten;
    flatten.Set(3, 3, 0.0);
    KxShellExtBatch batch;

    ClearDrawing(1, 1, 1, 1);
    const GatheredDraw shadow = DrawGathered(batch, view, [&] {
        srf.DrawShadow(view, proj, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), flatten);
        srf.DrawShadow(view, proj, KxVec3(0.1, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), flatten);
    });
    EXPECT_EQ(1, shadow.total.drawCalls) << "four kinds of polygon of two models in one call";
    EXPECT_TRUE(PixelNear(DrawnPixel(16, 16), Rgba{0, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(32, 32), Rgba{255, 255, 255, 255}, 0));

    KxMatrix4x4 other;
    other.Translate(0.0, 0.0, 1.0);
    ClearDrawing(0, 0, 0, 1);
    const GatheredDraw elsewhere = DrawGathered(batch, view, [&] { srf.Draw(other, proj, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 3); });
    EXPECT_LT(0, elsewhere.whileGathering.drawCalls) << "drawn at once";
    EXPECT_EQ(elsewhere.whileGathering.drawCalls, elsewhere.total.drawCalls) << "and not again at End";
    EXPECT_EQ(nullptr, KxShellExtBatch::GetGathering(view)) << "End stops the gathering";
}

// A batch begun while a draw key is made gathers into the key and draws nothing: the same
// models drawn alike give the same key, also after the batch has drawn for real in between,
// and a moved model, a changed part, another kind of drawing, another view or a mesh whose
// arrays were made again in another colour give another.
TEST_F(VisualTest, GatheredIntoADrawKeyTellsDrawingsApartWithoutDrawing)
{
    KxVisualSrf srf;
    LoadSingleMesh(srf);
    KxVisualDnm dnm, turned;
    LoadThreeNodeModel(dnm);
    dnm.CacheTransformation();
    turned = dnm;
    turned.SetState(1, 0, 1, 1.0);
    turned.CacheTransformation();
    const KxMatrix4x4 view;
    const KxMatrix4x4 proj = OrthographicTestProjection();
    KxMatrix4x4 otherView;
    otherView.Translate(0.0, 0.0, 0.5);
    KxMatrix4x4 flatten;
    flatten.Set(3, 3, 0.0);
    KxShellExtBatch batch;
    const auto keyOf = [&batch](const KxMatrix4x4 &batchView, const std::function<void(void)> &drawModels) {
        KxGLBeginDrawKey();
        batch.Begin(batchView);
        drawModels();
        batch.End();
        return KxGLEndDrawKey();
    };
    const auto models = [&](const KxMatrix4x4 &v, const KxVisualDnm &tree, double x) {
        return [&, x] {
            srf.Draw(v, proj, KxVec3(x, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 3);
            tree.Draw(v, proj, KxVec3(-1.2, -1.5, 0.0), KxAtt3(0.2, 0.9, 0.0), 3);
        };
    };
    ClearDrawing(0, 0, 0, 1);
    const KxBitmap cleared = ReadDrawnPixels(0, 0, visualSize, visualSize);
    KxGLUseProgram(0);
    KxGLResetDrawCount();
    KxGLSetDrawCounting(true);
    const uint64_t reference = keyOf(view, models(view, dnm, 0.0));
    EXPECT_LT(0, batch.GetNumVertex(KxShellExtBatch::SOLID_SHADED)) << "the vertices gathered into the key are counted";
    KxGLSetDrawCounting(false);
    EXPECT_EQ(0, KxGLGetDrawCount().drawCalls);
    EXPECT_EQ(0, CountPixelsBeyond(ReadDrawnPixels(0, 0, visualSize, visualSize), cleared, 0)) << "nothing drawn into the key's frame";

    const struct {
        const char *what;
        uint64_t key;
        bool same;
    } cases[] = {
        {"the same models", keyOf(view, models(view, dnm, 0.0)), true},
        {"a mesh moved", keyOf(view, models(view, dnm, 0.001)), false},
        {"a part turned", keyOf(view, models(view, turned, 0.0)), false},
        {"another view", keyOf(otherView, models(otherView, dnm, 0.0)), false},
        {"shadows instead", keyOf(view, [&] { srf.DrawShadow(view, proj, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), flatten); }), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.same, c.key == reference) << c.what;
    }

    DrawGathered(batch, view, models(view, dnm, 0.0));
    EXPECT_LT(0, CountPixelsBeyond(ReadDrawnPixels(0, 0, visualSize, visualSize), cleared, 0)) << "drawn for real";
    EXPECT_EQ(reference, keyOf(view, models(view, dnm, 0.0))) << "the arrays the real drawing left do not change the key";

    KxColor red;
    red.SetIntRGBA(255, 0, 0, 255);
    srf.SetPolygonColor(srf.FindNextPolygon(KxShell::PolygonHandle()), red);
    srf.GetDrawingBuffer()->RemakePolygonBuffer(srf, KxVisual::shrinkRatio);
    EXPECT_NE(reference, keyOf(view, models(view, dnm, 0.0))) << "a mesh's arrays made again in another colour";
}

// A batch gathered while a key is made as it draws (a shadow map drawn at once) draws what it
// draws with no key made, its key is the one made instead of drawing, so that a map drawn at
// once is kept the next time, and the key tells a moved model apart. So it is too while a
// shadow map is in use whose volume lies beside the model, where a drawing with no key leaves
// out the shadow test.
TEST_F(VisualTest, GatheredWhileAKeyIsMadeAsItDrawsDrawsAsWithoutAKey)
{
    KxVisualSrf srf;
    LoadSingleMesh(srf);
    const KxMatrix4x4 view;
    const KxMatrix4x4 proj = OrthographicTestProjection();
    KxShellExtBatch batch;
    const auto drawAt = [&](double x) { return [&, x] { srf.Draw(view, proj, KxVec3(x, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 3); }; };
    const GLfloat beside[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 0, 0, 1}, region[4] = {0, 0, 1, 1};
    KxGLSLSetPerPixRendering(1);
    for (bool mapInUse : {false, true}) {
        SCOPED_TRACE(mapInUse ? "a map in use beside the model" : "no map in use");
        if (mapInUse) {
            KxGLSLSetShared3DRendererShadowMap(0, 4, region, beside, 0.0f, 1.0f);
        }
        DrawGathered(batch, view, drawAt(0.0));  // readies the variant that the box leaves out (one more call, once)
        ClearDrawing(0, 0, 0, 1);
        const GatheredDraw plain = DrawGathered(batch, view, drawAt(0.0));
        const KxBitmap expected = ReadDrawnPixels(0, 0, visualSize, visualSize);

        const auto drawnWithKey = [&](double x) {
            ClearDrawing(0, 0, 0, 1);
            KxGLBeginDrawKeyWhileDrawing();
            const GatheredDraw counts = DrawGathered(batch, view, drawAt(x));
            const uint64_t key = KxGLEndDrawKey();
            EXPECT_EQ(plain.total.drawCalls, counts.total.drawCalls) << "at " << x;
            return key;
        };
        const uint64_t key = drawnWithKey(0.0);
        EXPECT_EQ(0, CountPixelsBeyond(ReadDrawnPixels(0, 0, visualSize, visualSize), expected, 0)) << "the same pixels";
        KxGLBeginDrawKey();
        batch.Begin(view);
        drawAt(0.0)();
        batch.End();
        EXPECT_EQ(key, KxGLEndDrawKey()) << "the key made instead of drawing";
        EXPECT_EQ(key, drawnWithKey(0.0));
        EXPECT_NE(key, drawnWithKey(0.01)) << "a moved mesh";
        KxGLSLSetShared3DRendererShadowMapOff(0);
    }
    KxGLSLSetPerPixRendering(0);
}

// While a shadow map is in use, a lit pass takes the variant with or without the map's test
// by its box; the other is made ready for the pass's state at the pass's first draw, by one
// more call that draws no pixel, and not again. Without a map in use, or per vertex, a box
// chooses nothing.
TEST_F(VisualTest, ALitPassReadiesTheVariantThatItsBoxLeftOutOnce)
{
    KxVisualSrf srf;
    LoadSingleMesh(srf);
    const KxMatrix4x4 view, proj = OrthographicTestProjection();
    KxShellExtBatch batch;
    const GLfloat beside[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 0, 0, 1}, region[4] = {0, 0, 1, 1};
    KxGLSL3DRenderer *choice[2];
    KxGLSLSetPerPixRendering(0);
    EXPECT_EQ(1, KxGLSLSharedVariColorShadedUntexturedChoices(choice)) << "per vertex";
    KxGLSLSetPerPixRendering(1);
    EXPECT_EQ(1, KxGLSLSharedVariColorShadedUntexturedChoices(choice)) << "no map in use";
    KxGLSLSetShared3DRendererShadowMap(0, 4, region, beside, 0.0f, 1.0f);
    ASSERT_EQ(2, KxGLSLSharedVariColorShadedUntexturedChoices(choice));
    KxGLSL3DRenderer *const unshadowed = choice[0], *const shadowed = choice[1];
    unshadowed->readiedPasses = shadowed->readiedPasses = 0;  // as made

    const auto draw = [&](KxBitmap &picture) {
        ClearDrawing(0, 0, 0, 1);
        const GatheredDraw counts = DrawGathered(batch, view, [&] { srf.Draw(view, proj, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 3); });
        picture = ReadDrawnPixels(0, 0, visualSize, visualSize);
        return counts.total.drawCalls;
    };
    KxBitmap first, second, third;
    const long long firstCalls = draw(first), secondCalls = draw(second), thirdCalls = draw(third);
    EXPECT_EQ(secondCalls + 2, firstCalls) << "the lit and the translucent lit pass each ready the other variant";
    EXPECT_EQ(secondCalls, thirdCalls);
    EXPECT_EQ(0, CountPixelsBeyond(first, second, 0)) << "readying draws no pixel";
    EXPECT_EQ(0u, unshadowed->readiedPasses) << "the box beside the map chose it";
    EXPECT_EQ((1u << KxShellExtBatch::SOLID_SHADED) | (1u << KxShellExtBatch::TRANSPARENT_SHADED), shadowed->readiedPasses);
    KxGLSLSetShared3DRendererShadowMapOff(0);
    KxGLSLSetPerPixRendering(0);
}

// A batch asked for light points that gathered none readies the light program once for its
// renderer, by one more call that draws no pixel; once a batch has drawn light points, none
// readies it.
TEST_F(VisualTest, ABatchWithoutLightPointsReadiesTheLightProgramOnce)
{
    KxVisualSrf srf;
    LoadSingleMesh(srf);
    KxVisualDnm dnm;
    LoadThreeNodeModelInState1(dnm);
    const KxMatrix4x4 view, proj = OrthographicTestProjection();
    KxShellExtBatch batch;
    KxGLSL3DRenderer *const lights = KxGLSLSharedFlashByPointSprite3DRenderer();
    ASSERT_NE(nullptr, lights);
    const auto draw = [&](const KxVisual &model, KxBitmap &picture) {
        ClearDrawing(0, 0, 0, 1);
        const GatheredDraw counts = DrawGathered(batch, view, [&] { model.Draw(view, proj, KxVec3(-1.2, -1.5, 0.0), KxAtt3(0.2, 0.9, 0.0), 3); });
        picture = ReadDrawnPixels(0, 0, visualSize, visualSize);
        return counts.total.drawCalls;
    };
    KxBitmap first, second, withLights;
    lights->readiedPasses = 0;  // as made
    const long long firstCalls = draw(dnm, first);
    ASSERT_EQ(0, batch.GetNumVertex(KxShellExtBatch::LIGHT)) << "the model has no light points";
    const long long secondCalls = draw(dnm, second);
    EXPECT_EQ(secondCalls + 1, firstCalls);
    EXPECT_EQ(0, CountPixelsBeyond(first, second, 0)) << "readying draws no pixel";

    lights->readiedPasses = 0;
    draw(srf, withLights);
    ASSERT_LT(0, batch.GetNumVertex(KxShellExtBatch::LIGHT));
    EXPECT_EQ(secondCalls, draw(dnm, second)) << "the light points drawn made the program ready";
}

// A batch gathered into a draw key while a drawn area is made counts, when asked after End,
// each mesh's triangles by the box of its drawing buffer's positions under its placement,
// without moving a vertex: the area holds what the same gathering writes when drawn depth
// only, and is the rectangle of the placed box's corners with the centres a pixel beyond it.
// Light points reach beyond their positions by their size and count anywhere; a mesh culled
// outside the view counts nothing, and so does the gathering until it is asked.
TEST_F(VisualTest, GatheredIntoADrawKeyWhileADrawnAreaIsMadeEachMeshCountsByItsBox)
{
    KxVisualSrf srf, square, strip;
    LoadSingleMesh(srf);
    ASSERT_TRUE(LoadSquareAndStrip(square, strip));
    const KxMatrix4x4 view, unflattened;
    const KxMatrix4x4 proj = OrthographicTestProjection();  // 16 pixels a metre, the origin at pixel (32, 32)
    const auto shadowAt = [&](double x, double y, double bank) { square.DrawShadow(view, proj, KxVec3(x, y, 0.0), KxAtt3(0.0, 0.0, bank), unflattened); };
    const struct {
        const char *what;
        std::function<void(void)> drawModels;
        KxGLDrawnArea expected;
        bool bounded;
    } cases[] = {
        // x from -0.4 to 1.4 m, pixels 25.6 to 54.4; y from -0.65 to 1.15 m, pixels 21.6 to 50.4
        {"a square's shadow", [&] { shadowAt(0.5, 0.25, 0.0); }, KxGLDrawnArea::Rectangle(25, 21, 30, 30), true},
        // the corners 1.27 m from the middle, pixels 11.6 to 52.4 either way
        {"a square turned by its placement", [&] { shadowAt(0.0, 0.0, 0.25 * M_PI); }, KxGLDrawnArea::Rectangle(11, 11, 42, 42), true},
        {"two squares placed apart",
         [&] {
             shadowAt(-1.0, -1.0, 0.0);
             shadowAt(1.0, 0.5, 0.0);
         },
         KxGLDrawnArea::Rectangle(1, 1, 62, 54), true},
        // the single mesh's opaque lit and unlit passes: its box from -1.8 to 1.8 m either way
        {"a mesh's opaque polygons", [&] { srf.Draw(view, proj, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 1); }, KxGLDrawnArea::Rectangle(2, 2, 60, 60),
         true},
        {"with its light points", [&] { srf.Draw(view, proj, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 3); }, KxGLDrawnArea::Rectangle(0, 0, 64, 64),
         false},
        {"a shadow outside the view", [&] { shadowAt(5.0, 0.0, 0.0); }, KxGLDrawnArea(), true},
    };
    KxShellExtBatch batch;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ClearDrawing(0, 0, 0, 1);
        KxGLBeginDrawKey();
        KxGLBeginDrawnArea();
        batch.Begin(view);
        c.drawModels();
        batch.End();
        EXPECT_TRUE(KxGLEndDrawnArea().IsEmpty()) << "not asked";
        KxGLBeginDrawnArea();
        batch.AddKeyedToDrawnArea();
        const KxGLDrawnArea keyed = KxGLEndDrawnArea();
        const bool bounded = KxGLWasEveryDrawingBounded();
        KxGLEndDrawKey();
        EXPECT_TRUE(SameArea(c.expected, keyed));
        EXPECT_EQ(c.bounded, bounded);
        EXPECT_TRUE(WrittenDepthArea().IsEmpty()) << "the key draws nothing";

        KxGLSLBeginSharedDepthOnly();
        DrawGathered(batch, view, c.drawModels);
        KxGLSLEndSharedDepthOnly();
        const KxGLDrawnArea written = WrittenDepthArea();
        EXPECT_TRUE(AreaHolds(keyed, written)) << SameArea(written, keyed).message();
        EXPECT_EQ(c.expected.IsEmpty(), written.IsEmpty());
    }
}

// The lit triangles of a gathering are drawn in runs of consecutive meshes, one draw call a
// run: those wholly inside the view volume, and those that reach out of it (the software
// renderer clips every vertex of a stretch where one needs it), of which only the triangles
// not wholly beyond a side are drawn. The squares look as they do drawn one by one, also
// while a key is made as the batch draws, which takes the pass in one call.
TEST_F(VisualTest, GatheredMeshesReachingOutOfTheViewAreDrawnInRunsOfTheirOwn)
{
    KxVisualSrf square, strip;
    ASSERT_TRUE(LoadSquareAndStrip(square, strip));
    const KxMatrix4x4 view;
    const KxMatrix4x4 proj = OrthographicTestProjection();  // x and y from -2 to 2
    const KxVec3 inLowerLeft(-1.0, -1.0, 0.0), inUpperLeft(-1.0, 1.0, 0.0), inUpperRight(1.0, 1.0, 0.0);
    const KxVec3 outLowerRight(1.5, -1.0, 0.0), outUpperLeft(-1.5, 1.0, 0.0);  // reaching over the side
    const KxVec3 halfBeyond(2.5, 0.0, 0.0);                                    // the strip's second square beyond the side
    const struct {
        const char *what;
        const KxVisualSrf &mesh;
        std::vector<KxVec3> at;
        long long drawCalls, vertices;
    } cases[] = {
        {"all inside", square, {inLowerLeft, inUpperLeft, inUpperRight}, 1, 18},
        {"one reaching out between them", square, {inLowerLeft, inUpperLeft, outLowerRight, inUpperRight}, 3, 24},
        {"two reaching out before one inside", square, {outLowerRight, outUpperLeft, inLowerLeft}, 2, 18},
        {"a strip reaching out with one square beyond the side", strip, {inLowerLeft, halfBeyond}, 2, 12 + 6},
    };
    KxShellExtBatch batch;
    // The programs' one-time readying for the batch's passes, which an earlier test of the
    // process may have done already, left out of the counts.
    DrawGathered(batch, view, [&] { square.Draw(view, proj, inLowerLeft, KxAtt3(0.0, 0.0, 0.0), 3); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto drawModels = [&] {
            for (const KxVec3 &pos : c.at) {
                c.mesh.Draw(view, proj, pos, KxAtt3(0.0, 0.0, 0.0), 3);
            }
        };
        ClearDrawing(0, 0, 0, 1);
        drawModels();
        const KxBitmap oneByOne = ReadDrawnPixels(0, 0, visualSize, visualSize);
        ClearDrawing(0, 0, 0, 1);
        const KxGLDrawCount gathered = DrawGathered(batch, view, drawModels).total;
        EXPECT_EQ(c.drawCalls, gathered.drawCalls);
        EXPECT_EQ(c.vertices, gathered.vertices);
        EXPECT_EQ(0, CountPixelsBeyond(oneByOne, ReadDrawnPixels(0, 0, visualSize, visualSize), 8));

        ClearDrawing(0, 0, 0, 1);
        KxGLBeginDrawKeyWhileDrawing();
        EXPECT_EQ(1, DrawGathered(batch, view, drawModels).total.drawCalls) << "while a key is made";
        KxGLEndDrawKey();
        EXPECT_EQ(0, CountPixelsBeyond(oneByOne, ReadDrawnPixels(0, 0, visualSize, visualSize), 8)) << "while a key is made";
    }
}

// The triangles kept of a run reaching out of the view volume stay in the batch's storage
// from draw to draw, which has room for every triangle of the longest run drawn: a strip
// with one square beyond the side (6 of 12 vertices kept), then the same strip with both
// squares kept, or a square reaching out, keep it where it is; only a longer run (three
// squares, 18 vertices) moves it.
TEST_F(VisualTest, TrianglesKeptOfARunReachingOutStayWhereTheLongestRunMadeRoom)
{
    KxVisualSrf square, strip;
    ASSERT_TRUE(LoadSquareAndStrip(square, strip));
    const KxMatrix4x4 view;
    const KxMatrix4x4 proj = OrthographicTestProjection();  // x and y from -2 to 2
    const KxVec3 halfBeyond(2.5, 0.0, 0.0), bothKept(1.5, 0.0, 0.0);
    const KxVec3 outLowerRight(1.5, -1.0, 0.0), outUpperRight(1.5, 1.0, 0.0), outUpperLeft(-1.5, 1.0, 0.0);
    const struct {
        const char *what;
        const KxVisualSrf &mesh;
        std::vector<KxVec3> at;
        long long vertices;
        bool moved;
    } draws[] = {
        {"the strip with one square beyond the side", strip, {halfBeyond}, 6, true},
        {"the strip with both squares kept", strip, {bothKept}, 12, false},
        {"a square reaching out", square, {outLowerRight}, 6, false},
        {"three squares reaching out, a longer run", square, {outLowerRight, outUpperRight, outUpperLeft}, 18, true},
        {"the strip again", strip, {bothKept}, 12, false},
    };
    KxShellExtBatch batch;
    KxShellExtBatch::KeptStorage before = batch.GetKeptTriangleStorage();
    for (const auto &d : draws) {
        SCOPED_TRACE(d.what);
        ClearDrawing(0, 0, 0, 1);
        const KxGLDrawCount gathered = DrawGathered(batch, view, [&] {
                                           for (const KxVec3 &pos : d.at) {
                                               d.mesh.Draw(view, proj, pos, KxAtt3(0.0, 0.0, 0.0), 3);
                                           }
                                       }).total;
        EXPECT_EQ(d.vertices, gathered.vertices);
        const KxShellExtBatch::KeptStorage after = batch.GetKeptTriangleStorage();
        EXPECT_EQ(d.moved, after.vtx != before.vtx) << "positions";
        EXPECT_EQ(d.moved, after.nom != before.nom) << "normals";
        EXPECT_EQ(d.moved, after.col != before.col) << "colours";
        before = after;
    }
}

// A gathering limited to a part of the view (a part of a shadow map drawn again, the rest
// cut off by the scissor) draws inside the part what it draws without the limit, and leaves
// out the meshes and triangles that lie beyond the part's sides: a square wholly in the
// other half is not drawn, and of the strip only its square that reaches into the part.
TEST_F(VisualTest, GatheredDrawingLimitedToAPartLeavesOutWhatLiesBeyondIt)
{
    KxVisualSrf square, strip;
    ASSERT_TRUE(LoadSquareAndStrip(square, strip));
    const KxMatrix4x4 view;
    const KxMatrix4x4 proj = OrthographicTestProjection();  // x and y from -2 to 2
    const KxGLDrawnArea leftHalf = KxGLDrawnArea::Rectangle(0, 0, visualSize / 2, visualSize);
    KxShellExtBatch batch;
    const auto drawModels = [&] {
        square.Draw(view, proj, KxVec3(-1.0, -1.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 3);  // in the left half
        square.Draw(view, proj, KxVec3(1.0, -1.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 3);   // in the right half
        strip.Draw(view, proj, KxVec3(0.45, 1.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 3);    // one square across the middle, one in the right half
    };
    const auto drawnLeftHalf = [&](bool limit) {
        ClearDrawing(0, 0, 0, 1);
        glEnable(GL_SCISSOR_TEST);
        glScissor(leftHalf.x0, leftHalf.y0, leftHalf.x1 - leftHalf.x0, leftHalf.y1 - leftHalf.y0);
        KxGLUseProgram(0);
        KxGLResetDrawCount();
        KxGLSetDrawCounting(true);
        batch.Begin(view);
        if (limit) {
            batch.LimitTo(WzCutShadowProjection(proj, 0, 0, visualSize, leftHalf));
        }
        drawModels();
        batch.End();
        KxGLSetDrawCounting(false);
        glDisable(GL_SCISSOR_TEST);
        return ReadDrawnPixels(0, 0, visualSize / 2, visualSize);
    };
    ClearDrawing(0, 0, 0, 1);
    const KxBitmap cleared = ReadDrawnPixels(0, 0, visualSize / 2, visualSize);
    const KxBitmap whole = drawnLeftHalf(false);
    EXPECT_EQ(6 + 6 + 12, KxGLGetDrawCount().vertices);
    EXPECT_LT(0, CountPixelsBeyond(whole, cleared, 0)) << "the left half shows the squares";
    EXPECT_EQ(0, CountPixelsBeyond(whole, drawnLeftHalf(true), 0));
    EXPECT_EQ(6 + 6, KxGLGetDrawCount().vertices) << "the square in the left half and the strip's first";
    EXPECT_EQ(0, CountPixelsBeyond(whole, drawnLeftHalf(false), 0)) << "a new gathering without the limit";
    EXPECT_EQ(6 + 6 + 12, KxGLGetDrawCount().vertices);
}

}  // namespace
