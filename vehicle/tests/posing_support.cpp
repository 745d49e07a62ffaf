/*
 * Walks the nodes of a's model and compares the states both visuals hold under the same node
 * number, so both must share one shape.
 */
#include "vehicle/tests/posing_support.h"

#include <cstring>

#include "base/kxarray.h"

::testing::AssertionResult SameNodeStates(const KxVisualDnm &a, const KxVisualDnm &b)
{
    KxArray<const KxShellDnmContainer::Node *> nodes;
    a.GetModel()->GetNodePointerAll(nodes);
    for (const KxShellDnmContainer::Node *node : nodes) {
        const KxShellDnmContainer::NodeState &x = *a.GetNodeState(node->nodeNumber), &y = *b.GetNodeState(node->nodeNumber);
        // Exact on purpose, with no tolerance; memcmp even tells 0.0 from -0.0 in the matrix.
        const bool same = x.flags == y.flags && x.pos.x == y.pos.x && x.pos.y == y.pos.y && x.pos.z == y.pos.z && x.att.h() == y.att.h() &&
                          x.att.p() == y.att.p() && x.att.b() == y.att.b() && memcmp(x.tfm.GetArray(), y.tfm.GetArray(), sizeof(double) * 16) == 0;
        if (!same) {
            return ::testing::AssertionFailure() << "node " << node->nodeName.Txt() << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}
