/*
 * Draws a tree of meshes in the pose that this instance's state gives each node. The tree is held
 * by shared pointer and can serve several instances. Setters stamp the change and pass it to every
 * root's tree; the drawings walk the same trees, multiply each node's tfm onto its parent's
 * placement and render node by node. Signal colours are the exception: they are written into the
 * shared tree, and no drawing here calls SetUpSpecialRenderingRequirement, so it has to run before
 * the draw that is to show them.
 */
#include "render/kxvisualdnm.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <vector>

#include "shellext/kxshellextdrawingbuffer.h"
#include "shellext/kxshellextorientationutil.h"

namespace {

typedef KxShellDnmContainer::Node Node;
typedef KxShellDnmContainer::NodeState NodeState;

double Clamp01(double v)
{
    return v < 0.0 ? 0.0 : (1.0 < v ? 1.0 : v);
}

// Reverses the loops that disagree with their stored normals.
void FixOrientation(Node &node)
{
    KxShellExt_OrientationUtil util;
    util.FixOrientationBasedOnAssignedNormal(node);
    for (const KxShell::PolygonHandle &plHd : util.GetPolygonNeedFlip()) {
        int n = 0;
        const KxShell::VertexHandle *vtHd = nullptr;
        if (node.GetPolygon(n, vtHd, plHd) != KXOK) {
            continue;
        }
        KxArray<KxShell::VertexHandle, 16> reversed;
        // Walking the loop backwards turns vertices 0, 1, 2, 3 into 3, 2, 1, 0: the same outline
        // wound the other way.
        for (int i = n - 1; 0 <= i; --i) {
            reversed.AppendItem(vtHd[i]);
        }
        node.SetPolygonVertex(plHd, n, reversed.GetArray());
    }
}

}  // namespace

void KxVisualDnm::Changed(void)
{
    // One counter serves all instances, and the atomic increment hands out no value twice, so a
    // stamp given to one model is not given to another later. The first one handed out is 1.
    static std::atomic<uint64_t> lastStamp{0};
    stateStamp = ++lastStamp;
}

KXRESULT KxVisualDnm::Load(KxTextInputStream &in, const char *path)
{
    std::shared_ptr<KxShellDnmContainer> loaded(new (std::nothrow) KxShellDnmContainer);
    if (loaded == nullptr) {
        return KXOK;
    }
    loaded->LoadDnm(in, path);  // a damaged file still gives what was read
    KxArray<Node *> all;
    loaded->GetNodePointerAll(all);
    for (Node *node : all) {
        FixOrientation(*node);
    }
    // The new tree takes over only after it is read and its loops are repaired. The old one lives
    // on for as long as another holder still points to it.
    model = loaded;
    Changed();
    return KXOK;
}

void KxVisualDnm::CleanUp(void)
{
    model.reset();
    Changed();
}

void KxVisualDnm::ClearState(void)
{
    Changed();
    if (model != nullptr) {
        state.CleanUp();
    }
}

KXBOOL KxVisualDnm::HasModel(void) const
{
    return model != nullptr ? KXTRUE : KXFALSE;
}

const KxShellDnmContainer *KxVisualDnm::GetModel(void) const
{
    return model.get();
}

KXBOOL KxVisualDnm::HasClass(int classId) const
{
    KXBOOL found = KXFALSE;
    // The walk cannot be stopped early, so the remaining roots are still asked after a match.
    // Without a model the lambda is not called and the answer stays KXFALSE.
    ForEachTree([&](const Node *top) {
        if (model->HasClassRecursive(classId, top) == KXTRUE) {
            found = KXTRUE;
        }
    });
    return found;
}

// ---- states ----

template <class F>
void KxVisualDnm::ForEachTree(F f) const
{
    if (model != nullptr) {
        for (const Node *top : model->GetRootNodeList()) {
            f(top);
        }
    }
}

void KxVisualDnm::SetStateOfAllPart(int stateId)
{
    Changed();
    ForEachTree([&](const Node *top) { model->SetStateRecursive(state, stateId, top); });
}

void KxVisualDnm::SetState(int classId, int stateId)
{
    // Both ends are the same state, so the blend parameter has nothing to blend and 0.0 serves.
    SetState(classId, stateId, stateId, 0.0);
}

void KxVisualDnm::SetState(int classId, int s0, int s1, double t)
{
    Changed();
    ForEachTree([&](const Node *top) { model->SetClassStateRecursive(state, classId, s0, s1, t, top); });
}

void KxVisualDnm::SetShow(int classId, KXBOOL show)
{
    Changed();
    ForEachTree([&](const Node *top) { model->SetClassShowRecursive(state, classId, show, top); });
}

void KxVisualDnm::SetHeading(int classId, double hdg)
{
    Changed();
    ForEachTree([&](const Node *top) { model->SetClassHeadingRecursive(state, classId, hdg, top); });
}

void KxVisualDnm::SetAngle(int classId, double hdg)
{
    SetHeading(classId, hdg);
}

void KxVisualDnm::SetPitch(int classId, double pch)
{
    Changed();
    ForEachTree([&](const Node *top) { model->SetClassPitchRecursive(state, classId, pch, top); });
}

void KxVisualDnm::SetRotation(int classId, double angle)
{
    Changed();
    ForEachTree([&](const Node *top) { model->SetClassRotationRecursive(state, classId, angle, top); });
}

int KxVisualDnm::GetDnmNodeNumberFromName(const char *name) const
{
    if (model == nullptr || name == nullptr) {
        return NO_NODE;
    }
    KxArray<const Node *> stack;
    for (const Node *top : model->GetRootNodeList()) {
        stack.AppendItem(top);
    }
    // Depth first from the end of the list: the last root is looked at first, and under each node
    // its last child. A parent comes before its descendants. When two nodes bear the same name,
    // this order decides which number is returned.
    while (0 < stack.GetN()) {
        const Node *node = stack.GetEnd();
        stack.Alloc(stack.GetN() - 1, KXTRUE);
        if (KxString::STRCMP(node->nodeName.Txt(), name) == 0) {
            return node->nodeNumber;
        }
        for (const Node *child : node->children) {
            stack.AppendItem(child);
        }
    }
    return NO_NODE;
}

void KxVisualDnm::SetAngleByDnmNodeNumber(int nodeNumber, double hdg, double pch)
{
    Changed();
    const Node *node = (model != nullptr ? model->FindNode(nodeNumber) : nullptr);
    if (node != nullptr) {
        // Only heading and pitch are written, and the bank stays. The drawings multiply by tfm,
        // which is not touched here, so the turn does not show until the state's transformation is
        // made anew.
        NodeState &st = state.GetState(*node);
        st.att.SetH(hdg);
        st.att.SetP(pch);
    }
}

const KxShellDnmContainer::NodeState *KxVisualDnm::GetNodeState(int nodeNumber) const
{
    const Node *node = (model != nullptr ? model->FindNode(nodeNumber) : nullptr);
    // Points to the record the state holds, not to a copy, so do not keep it across a load or
    // ClearState. Null when there is no model or no node of that number.
    return node != nullptr ? &state.GetState(*node) : nullptr;
}

// ---- transformations and queries ----

void KxVisualDnm::CacheTransformation(void)
{
    Changed();
    ForEachTree([&](const Node *top) { model->CacheTransformationRecursive(state, top); });
}

void KxVisualDnm::SetZeroTransformation(void)
{
    Changed();
    ForEachTree([&](const Node *top) { model->SetZeroTransformationRecursive(state, top); });
}

void KxVisualDnm::GetBoundingBox(KxVec3 &mn, KxVec3 &mx) const
{
    if (model != nullptr) {
        // The box comes from the tree alone: this instance's state is not passed, so moved or
        // hidden parts do not change it. Without a model it shrinks to the origin.
        model->GetBoundingBox(mn, mx);
    } else {
        mn = KxVec3(0.0, 0.0, 0.0);
        mx = mn;
    }
}

void KxVisualDnm::GetBoundingBox(KxVec3 box[2]) const
{
    GetBoundingBox(box[0], box[1]);
}

// VASI: red at 2.5 degrees and below, white from 3.5. PAPI: four runs of polygons, light i
// turning from red to white over 0.75 degrees, light 3 first from 1.5 degrees on.
// The light unit's buffers hold these colours already and are ready to draw: the tree is
// shared by every instance, so the colours are kept in it, and a unit whose buffers were
// forgotten (a lost context) is made again.
static bool HoldsSignalColors(const KxShellDnmContainer::Node &unit, const KxColor col[4])
{
    if (!unit.signalColorMade || unit.IsPolygonVboPrepared() != KXTRUE) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        const KxColor &held = unit.signalColor[i];
        if (held.Ri() != col[i].Ri() || held.Gi() != col[i].Gi() || held.Bi() != col[i].Bi() || held.Ai() != col[i].Ai()) {
            return false;
        }
    }
    return true;
}

// Colours the light unit's polygons for the approach angle and gives its buffers the colours,
// only when they differ from those its buffers hold.
void KxVisualDnm::SetUpSpecialRenderingRequirement(void)
{
    if ((specialRenderingRequirement != SPECIAL_VASI && specialRenderingRequirement != SPECIAL_PAPI) || model == nullptr ||
        model->GetRootNodeList().GetN() == 0) {
        return;
    }
    // The first root alone is the light unit; its children and the other roots keep their colours.
    // The test above makes sure that index 0 exists.
    Node &unit = *model->GetRootNodeList()[0];
    const double deg = 180.0 * approachAngle / 3.141592653589793;
    KxColor col[4];
    if (specialRenderingRequirement == SPECIAL_VASI) {
        const double c = Clamp01(deg - 2.5);
        col[0].SetDoubleRGB(1.0, c, c);
        col[1] = col[2] = col[3] = col[0];
    } else {
        // At 3.0 degrees d is 0.5, and 4 * (d - offset) gives -1, 0, 1 and 2 for lights 0 to 3.
        // Clamped, that is two red and two white. The VASI branch at the same angle has c = 0.5,
        // halfway between red and white for every light.
        const double d = (deg - 1.5) / 3.0;
        for (int i = 0; i < 4; ++i) {
            const double f = Clamp01(4.0 * (d - (0.75 - 0.25 * i)));
            col[i].SetDoubleRGB(1.0, f, f);
        }
    }
    if (HoldsSignalColors(unit, col)) {
        return;
    }
    // Buffers that hold the unit's signal colours already, lights and all, take the new ones
    // in place; the first colouring, or one after the units were lost, makes them whole.
    const bool recolour = unit.signalColorMade && unit.IsPolygonVboPrepared() == KXTRUE;
    const long long n = unit.GetNumPolygon();
    long long k = 0;
    for (KxShell::PolygonHandle plHd = unit.FindNextPolygon(KxShell::PolygonHandle()); !plHd.IsNull(); plHd = unit.FindNextPolygon(plHd), ++k) {
        // Multiplying before dividing cuts the polygons into four runs in their stored order: with
        // n = 8, k = 0 and 1 take colour 0, and k = 6 and 7 take colour 3. As k stays below n, the
        // index cannot pass 3, and n is not zero when the loop has a polygon to visit.
        unit.SetPolygonColor(plHd, col[specialRenderingRequirement == SPECIAL_VASI ? 0 : (int)(4 * k / n)]);
    }
    KxShellExtDrawingBuffer *buf = unit.GetDrawingBuffer();
    if (!recolour || buf->RecolourPolygonTriangles(unit) != KXTRUE || buf->RecolourPolygonLights(unit) != KXTRUE) {
        // Reached on a first colouring or when either recolouring in place does not succeed;
        // making the whole buffer again also replaces one that was recoloured by half. The lights
        // are added after the remaking, which starts the buffer afresh from the mesh.
        buf->RemakePolygonBuffer(unit, shrinkRatio);
        buf->AddPolygonAsLight(unit, 10.0);
    }
    unit.RemakePolygonVbo(unit.GetVboSet(), *buf);
    // Noted in the shared unit once its buffers hold the colours. Another instance with a
    // different angle finds a mismatch here and recolours, so instances that take turns at
    // different angles redo this work each time.
    std::copy(col, col + 4, unit.signalColor);
    unit.signalColorMade = true;
}

// ---- drawing ----

namespace {

// A node that a drawing walk has still to visit, with its parent's placement.
struct PendingNode {
    const Node *node;
    KxMatrix4x4 parentTfm;
};

std::vector<PendingNode> &PendingNodes(void)
{
    // Each thread has a stack of its own, so walks on different threads do not mix their nodes.
    thread_local std::vector<PendingNode> pending;
    return pending;
}

}  // namespace

template <class DrawNode>
void KxVisualDnm::DrawTree(const KxMatrix4x4 &placement, DrawNode drawNode) const
{
    if (model == nullptr) {
        return;
    }
    // The walk's pending nodes lie above base on this thread's stack of them, which a walk
    // that drawNode starts grows above this walk's; kept between walks, so that drawing
    // allocates nothing once the stack has grown to the trees drawn.
    std::vector<PendingNode> &stack = PendingNodes();
    const size_t base = stack.size();
    const KxArray<Node *> &top = model->GetRootNodeList();
    // Pushed from last to first, so that the first root is popped and drawn first; the children
    // below are pushed the same way.
    for (long long i = top.GetN() - 1; 0 <= i; --i) {
        stack.push_back(PendingNode{top[i], placement});
    }
    while (base < stack.size()) {
        // A copy, not a reference: the pop ends the element, and later pushes, or a walk started
        // by drawNode, may move the whole stack in memory.
        const PendingNode p = stack.back();
        stack.pop_back();
        const NodeState &st = state.GetState(*p.node);
        KxMatrix4x4 tfm;
        KxMulMatrix(tfm, p.parentTfm, st.tfm);
        // A node that is not shown skips only its own drawing. Its placement still goes to its
        // children, which are judged by their own states.
        if (st.IsShown() == KXTRUE) {
            drawNode(*p.node, tfm);
        }
        for (long long i = p.node->children.GetN() - 1; 0 <= i; --i) {
            stack.push_back(PendingNode{p.node->children[i], tfm});
        }
    }
}

template <class EachNode>
void KxVisualDnm::ForEveryNode(EachNode eachNode) const
{
    KxArray<const Node *> nodes;
    // The model is used without a test, so the caller must have checked that there is one. Hidden
    // nodes are visited too.
    model->GetNodePointerAll(nodes);
    for (const Node *node : nodes) {
        eachNode(*node);
    }
}

void KxVisualDnm::PrepareEveryNode(void) const
{
    // The flag lies in the shared tree, so one instance's preparation serves the others. It is not
    // cleared here; units that are lost later are made again by the draws, which ask each node.
    if (model == nullptr || model->everyNodePrepared) {
        return;
    }
    ForEveryNode([](const Node &node) {
        // The second call finds the polygon units ready and fills the shadow units from the same
        // drawing buffer, without making it again.
        PreparePolygonVbo(node);
        PreparePlainPolygonVbo(node);
    });
    model->everyNodePrepared = true;
}

void KxVisualDnm::MakeEveryNodeState(void) const
{
    // Goes by the count alone: with as many states as nodes there is nothing to make.
    if (model == nullptr || model->GetNumNode() <= state.GetN()) {
        return;
    }
    model->MakeEveryState(state);
}

void KxVisualDnm::Draw(const KxVec3 &pos, const KxAtt3 &att) const
{
    Draw(MakePlacement(pos, att), 3);
}

void KxVisualDnm::Draw(const KxMatrix4x4 &modelView, unsigned int drawFlag) const
{
    // No culling, as no projection is given. Both passes run node by node, so one node's
    // transparent polygons come before the next node's opaque ones; for all opaque polygons first,
    // draw with flag 1 and then with flag 2.
    DrawTree(modelView, [drawFlag](const Node &node, const KxMatrix4x4 &tfm) {
        PreparePolygonVbo(node);
        if ((drawFlag & 1) != 0) {
            node.Render(tfm, OpaqueOption());
        }
        if ((drawFlag & 2) != 0) {
            node.Render(tfm, TransparentOption());
        }
    });
}

void KxVisualDnm::Draw(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att, unsigned int drawFlag) const
{
    // The walk carries model-to-world placements and the view is multiplied on for each node,
    // because a gathering batch needs the placement without the view. A node culled by its box
    // does not cull its children.
    DrawTree(MakePlacement(pos, att), [&](const Node &node, const KxMatrix4x4 &tfm) {
        KxMatrix4x4 modelView;
        KxMulMatrix(modelView, viewMat, tfm);
        if (IsBoxVisible(node, modelView, projMat) == KXTRUE) {
            PreparePolygonVbo(node);
            RenderInView(node, viewMat, tfm, modelView, FlagOption(drawFlag));
        }
    });
}

void KxVisualDnm::DrawShadow(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att, const KxMatrix4x4 &projPlnMat) const
{
    KxMatrix4x4 flat;
    // Put in front of the root placement, the plane matrix reaches every node through its
    // parent's, so parts are flattened after all their joints have been applied.
    KxMulMatrix(flat, projPlnMat, MakePlacement(pos, att));
    DrawTree(flat, [&](const Node &node, const KxMatrix4x4 &tfm) {
        KxMatrix4x4 modelView;
        KxMulMatrix(modelView, viewMat, tfm);
        if (IsBoxVisible(node, modelView, projMat) == KXTRUE) {
            PreparePlainPolygonVbo(node);
            RenderInView(node, viewMat, tfm, modelView, ShadowOption());
        }
    });
}
