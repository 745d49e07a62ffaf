#ifndef KX_RENDER_KXVISUALDNM_H
#define KX_RENDER_KXVISUALDNM_H

#include <cstdint>
#include <memory>

#include "base/kxdefs.h"
#include "base/kxtextinputstream.h"
#include "render/kxshelldnmcontainer.h"
#include "render/kxvisual.h"

// The model with moving parts: a shared, read-only node tree (one per loaded file, with its
// GPU buffers) and this instance's node states. Copies share the tree and carry their own
// states; the tree goes with its last holder. Per frame a simulated object sets states by
// class number, node number or name, calls CacheTransformation, then draws: a node's
// placement is the product of the cached transformations from its top node down, with the
// model's placement in front. A node's state is made (shown, no offset, no turn, identity)
// the first time a setter or a draw touches it. Every operation without a tree does nothing.
// Main thread only; one instance must not be drawn and changed at the same time.
class KxVisualDnm : public KxVisual {
public:
    enum : int { NO_NODE = 2147483647 };  // node number of a name that no node has

    KxVisualDnm() = default;                                    // no tree, no states
    KxVisualDnm(const KxVisualDnm &from) = default;             // shares the tree, copies the states
    KxVisualDnm &operator=(const KxVisualDnm &from) = default;  // the same
    ~KxVisualDnm() = default;                                   // lets go of this share of the tree

    KXRESULT Load(KxTextInputStream &in, const char *path);  // a new tree from a model text (path for FIL lines, or null); KXOK
    void CleanUp(void);                                      // lets go of this share; other holders keep the tree, states stay
    void ClearState(void);                                   // forgets every node state
    KXBOOL HasModel(void) const;                             // a tree is held
    const KxShellDnmContainer *GetModel(void) const;         // the held tree, or null
    KXBOOL HasClass(int classId) const;                      // some node of the tree is of that class

    // A number that every change of the held tree or of the node states (every operation
    // below that sets, clears, loads or caches) replaces with one never given before; a copy
    // takes it with the states. Equal stamps mean the same tree and states, so a caller that
    // keeps what it posed a model with may skip posing it alike again.
    uint64_t GetStateStamp(void) const { return stateStamp; }

    // States by class number (every node of that class in every tree)
    void SetStateOfAllPart(int stateId);                   // every node that has stored state stateId takes it
    void SetState(int classId, int stateId);               // SetState(classId, stateId, stateId, 0)
    void SetState(int classId, int s0, int s1, double t);  // blend of stored states s0 and s1 at ratio t (not clamped)
    void SetShow(int classId, KXBOOL show);                // shown bit
    void SetHeading(int classId, double hdg);              // heading of the state's turn, radians
    void SetAngle(int classId, double hdg);                // SetHeading
    void SetPitch(int classId, double pch);                // pitch of the state's turn, radians
    void SetRotation(int classId, double angle);           // turn about the node's rotation axis

    // By node
    int GetDnmNodeNumberFromName(const char *name) const;                      // first in a depth walk, case folded; NO_NODE when none
    void SetAngleByDnmNodeNumber(int nodeNumber, double hdg, double pch);      // heading and pitch of one node's turn
    const KxShellDnmContainer::NodeState *GetNodeState(int nodeNumber) const;  // the node's state (made when missing), or null for no such node

    // Transformations and queries
    void CacheTransformation(void);                     // every node's placement relative to its parent, from its state
    void SetZeroTransformation(void);                   // zero offsets and turns, identity; shown bits stay
    void GetBoundingBox(KxVec3 &mn, KxVec3 &mx) const;  // all node meshes, unplaced; the origin without a tree
    void GetBoundingBox(KxVec3 box[2]) const;           // the same
    void SetUpSpecialRenderingRequirement(void);        // VASI or PAPI colours on the first top node's polygons

    // Makes the drawing units of both kinds (the view's and the shadows') of every node of the
    // tree, shown or not, once for the tree and all its holders, so that no drawing makes
    // them when the model first comes into view or near, or shows a part later. After a lost
    // context the drawings make again what they draw. With the OpenGL context current.
    void PrepareEveryNode(void) const;
    // Makes this holder's state of every node, which a drawing otherwise makes when it first
    // meets the node (the state a node has without one), so that no first drawing of a node
    // allocates; later calls do nothing.
    void MakeEveryNodeState(void) const;
    long long GetNumNodeState(void) const { return state.GetN(); }  // the node states made so far

    void Draw(const KxVec3 &pos, const KxAtt3 &att) const override;
    void Draw(const KxMatrix4x4 &modelView, unsigned int drawFlag) const override;
    void Draw(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att, unsigned int drawFlag) const override;
    void DrawShadow(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att, const KxMatrix4x4 &projPlnMat) const override;

private:
    template <class F>
    void ForEachTree(F f) const;  // f(top node) for every top node of the held tree
    template <class EachNode>
    void ForEveryNode(EachNode eachNode) const;  // eachNode(node) for every node of the held tree (one held), shown or not
    template <class DrawNode>
    void DrawTree(const KxMatrix4x4 &placement, DrawNode drawNode) const;  // drawNode(node, placement) for every shown node, depth first

    void Changed(void);  // a new state stamp

    std::shared_ptr<KxShellDnmContainer> model;   // the shared tree, or none
    mutable KxShellDnmContainer::DnmState state;  // made also while drawing (a state made so is the state a node has without one)
    uint64_t stateStamp = 0;                      // 0 until the first change
};

#endif
