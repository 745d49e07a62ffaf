/*
 * Walks the node trees and writes the moving states of one model instance, leaving the tree itself
 * unchanged. Every walk goes through ForEachInSubtree, whose callback picks nodes, often by class
 * number, and fetches each state by node number, which makes it when missing. The class setters
 * for show, heading, pitch and rotation, and a blend of two stored states, leave the cached tfm as
 * it was, so CacheTransformationRecursive has to follow them before tfm is used. Taking one stored
 * state whole copies its tfm as well.
 */
#include "base/kxconstants.h"
#include "base/kxrotation.h"
#include "render/kxshelldnmcontainer.h"

namespace {

typedef KxShellDnmContainer::Node Node;
typedef KxShellDnmContainer::NodeState NodeState;

const int subtreeWalkDepth = 64;  // pending nodes a walk holds without allocating

// Calls f on the node and every node below it, parents before children, without
// recursion, so that a deep chain of nodes cannot exhaust the stack.
template <class F>
void ForEachInSubtree(const Node *node, F f)
{
    if (node == nullptr) {
        return;
    }
    KxArray<const Node *, subtreeWalkDepth> stack;  // inline: a walk of a usual tree allocates nothing
    stack.AppendItem(node);
    while (0 < stack.GetN()) {
        // The node is taken off before its children go on, so the stack holds only nodes still to
        // visit.
        const Node *n = stack.GetEnd();
        stack.Alloc(stack.GetN() - 1, KXTRUE);
        f(*n);
        // Pushed last to first, so that the first child comes off first: with children A and B, A
        // and all below it are visited before B.
        for (long long i = n->children.GetN() - 1; 0 <= i; --i) {
            stack.AppendItem(n->children[i]);
        }
    }
}

// With three stored states the ids 0 to 2 pass; a negative id or 3 is refused, and the callers
// then leave that id out.
bool HasState(const Node &node, int s)
{
    return 0 <= s && s < (long long)node.stateArray.GetN();
}

void TakeWhole(NodeState &state, const NodeState &stored)
{
    state.flags = stored.flags;
    state.pos = stored.pos;
    state.att = stored.att;
    state.tfm = stored.tfm;
}

// The shown bit of a blend from stored state a to b at ratio t: a node hidden at one end is
// hidden within 0.01 of that end; hidden at both ends, it stays hidden.
int BlendedFlags(const NodeState &a, const NodeState &b, double t)
{
    // With a shown and b hidden, t = 0.99 still shows the node and 0.995 hides it; the other way
    // round, 0.005 hides it and 0.01 shows it.
    const bool shownA = (a.IsShown() == KXTRUE), shownB = (b.IsShown() == KXTRUE);
    bool shown;
    if (shownA) {
        shown = !(!shownB && t > 0.99);
    } else if (shownB) {
        shown = !(t < 0.01);
    } else {
        shown = false;
    }
    // Only the shown bit is blended; the other bits come from a whatever t is.
    return shown ? (a.flags | 1) : (a.flags & ~1);
}

// Heading, then pitch, then bank: rotations do not commute, so another order would give a
// different attitude from the same three angles.
void RotateByAttitude(KxMatrix4x4 &m, const KxAtt3 &att)
{
    m.RotateXZ(att.h());
    m.RotateZY(att.p());
    m.RotateXY(att.b());
}

// The slot of the node's number in the index of states.
size_t NumberSlot(const Node &node)
{
    return (size_t)(unsigned int)node.nodeNumber;
}

}  // namespace

long long KxShellDnmContainer::DnmState::GetStateIndex(const Node &node)
{
    const size_t number = NumberSlot(node);
    if (indexOfNodeNumber.size() <= number) {
        // New slots hold -1: asking for node 5 with a table of three slots grows it to six, and 3
        // and 4 still read as not made.
        indexOfNodeNumber.resize(number + 1, -1);
    }
    // Taken only after the resize, which may move the table and leave an earlier reference
    // dangling.
    long long &index = indexOfNodeNumber[number];
    if (index < 0) {
        stateArray.New();
        index = stateArray.GetN() - 1;
    }
    return index;
}

// The reference points into the array of states, so use it before another state is made, which may
// move the array.
KxShellDnmContainer::NodeState &KxShellDnmContainer::DnmState::GetState(const Node &node)
{
    return stateArray[GetStateIndex(node)];
}

long long KxShellDnmContainer::DnmState::GetN(void) const
{
    return stateArray.GetN();
}

void KxShellDnmContainer::DnmState::Reserve(long long nStates, const Node &highest)
{
    stateArray.Reserve(nStates);
    // One more than the highest number, as the number itself is the index: node 12 needs 13 slots.
    const size_t slots = NumberSlot(highest) + 1;
    if (indexOfNodeNumber.size() < slots) {
        indexOfNodeNumber.resize(slots, -1);
    }
}

void KxShellDnmContainer::DnmState::CleanUp(void)
{
    stateArray.CleanUp();
    // Cleared together with the states, or old indices would point into an emptied array.
    indexOfNodeNumber.clear();
}

// A mesh point meets these steps from last to first. Taking cnt off first puts the rotation centre
// at the origin, so the state's turn leaves it in place: with pos (1, 0, 5) and no state offset,
// the point at cnt lands on (1, 0, 5) for any state turn.
KxMatrix4x4 KxShellDnmContainer::MakeTransformation(const Node &node, const NodeState &nodeState)
{
    KxMatrix4x4 m;
    m.Translate(node.pos);
    RotateByAttitude(m, node.att);
    m.Translate(nodeState.pos);
    RotateByAttitude(m, nodeState.att);
    m.Translate(-node.cnt);
    return m;
}

// The nodes are counted first, so that the states and their index grow once for the whole
// model rather than node by node as a first drawing makes them.
void KxShellDnmContainer::MakeEveryState(DnmState &state) const
{
    long long nodes = 0;
    const Node *highest = nullptr;
    for (const Node *root : rootNodeList) {
        ForEachInSubtree(root, [&](const Node &n) {
            ++nodes;
            if (highest == nullptr || NumberSlot(*highest) < NumberSlot(n)) {
                highest = &n;
            }
        });
    }
    if (highest == nullptr) {
        return;
    }
    state.Reserve(nodes, *highest);
    for (const Node *root : rootNodeList) {
        // Called only to make the state; one that exists already keeps its values.
        ForEachInSubtree(root, [&](const Node &n) { state.GetState(n); });
    }
}

// A node without this stored state keeps what it had, and no state is made for it.
void KxShellDnmContainer::SetStateRecursive(DnmState &state, int stateId, const Node *node) const
{
    ForEachInSubtree(node, [&](const Node &n) {
        if (HasState(n, stateId)) {
            TakeWhole(state.GetState(n), n.stateArray[stateId]);
        }
    });
}

// Blends only when s0 and s1 differ and the node has both; with just one of them, that one is
// taken whole and t is ignored. Equal ids take the stored state as it is. t is not clamped.
void KxShellDnmContainer::SetClassStateRecursive(DnmState &state, int classId, int s0, int s1, double t, const Node *node) const
{
    ForEachInSubtree(node, [&](const Node &n) {
        if (n.classId != classId) {
            return;
        }
        if (s0 != s1 && HasState(n, s0) && HasState(n, s1)) {
            const NodeState &a = n.stateArray[s0], &b = n.stateArray[s1];
            NodeState &st = state.GetState(n);
            // Offsets 0 and 10 at t = 0.25 give 2.5.
            st.pos = a.pos * (1.0 - t) + b.pos * t;
            // Blending directions instead of angles avoids the jump at half a turn: headings 3.1
            // and -3.1 meet near pi, not at 0.
            const KxVec3 fwd = KxUnitVector(a.att.GetForwardVector() * (1.0 - t) + b.att.GetForwardVector() * t);
            const KxVec3 up = KxUnitVector(a.att.GetUpVector() * (1.0 - t) + b.att.GetUpVector() * t);
            st.att.SetTwoVector(fwd, up);
            st.flags = BlendedFlags(a, b, t);
        } else if (s0 != s1 && HasState(n, s0)) {
            TakeWhole(state.GetState(n), n.stateArray[s0]);
        } else if (HasState(n, s1)) {
            TakeWhole(state.GetState(n), n.stateArray[s1]);
        }
    });
}

void KxShellDnmContainer::SetClassShowRecursive(DnmState &state, int classId, KXBOOL show, const Node *node) const
{
    ForEachInSubtree(node, [&](const Node &n) {
        if (n.classId == classId) {
            NodeState &st = state.GetState(n);
            st.flags = (show == KXTRUE ? (st.flags | 1) : (st.flags & ~1));
        }
    });
}

// Pitch and bank keep their values, so heading and pitch can be set one after the other.
void KxShellDnmContainer::SetClassHeadingRecursive(DnmState &state, int classId, double hdg, const Node *node) const
{
    ForEachInSubtree(node, [&](const Node &n) {
        if (n.classId == classId) {
            state.GetState(n).att.SetH(hdg);
        }
    });
}

void KxShellDnmContainer::SetClassPitchRecursive(DnmState &state, int classId, double pch, const Node *node) const
{
    ForEachInSubtree(node, [&](const Node &n) {
        if (n.classId == classId) {
            state.GetState(n).att.SetP(pch);
        }
    });
}

// Replaces the whole turn, dropping a heading or pitch set before; the turn is the zero attitude's
// forward and up vectors rotated about axs.
void KxShellDnmContainer::SetClassRotationRecursive(DnmState &state, int classId, double angle, const Node *node) const
{
    ForEachInSubtree(node, [&](const Node &n) {
        if (n.classId != classId) {
            return;
        }
        const KxRotation rot(n.axs, angle);
        KxVec3 fwd, up;
        rot.RotateNegative(fwd, KxZeroAtt().GetForwardVector());
        rot.RotateNegative(up, KxZeroAtt().GetUpVector());
        state.GetState(n).att.SetTwoVector(fwd, up);
    });
}

void KxShellDnmContainer::CacheTransformationRecursive(DnmState &state, const Node *node) const
{
    ForEachInSubtree(node, [&](const Node &n) {
        NodeState &st = state.GetState(n);
        st.tfm = MakeTransformation(n, st);
    });
}

// The identity also drops the node's own pos, att and cnt from tfm, until the placement is cached
// again.
void KxShellDnmContainer::SetZeroTransformationRecursive(DnmState &state, const Node *node) const
{
    ForEachInSubtree(node, [&](const Node &n) {
        NodeState &st = state.GetState(n);
        st.pos = KxOrigin();
        st.att = KxZeroAtt();
        st.tfm.LoadIdentity();
    });
}

// A null node gives KXFALSE; the walk goes on to the end after a match.
KXBOOL KxShellDnmContainer::HasClassRecursive(int classId, const Node *node) const
{
    KXBOOL found = KXFALSE;
    ForEachInSubtree(node, [&](const Node &n) {
        if (n.classId == classId) {
            found = KXTRUE;
        }
    });
    return found;
}
