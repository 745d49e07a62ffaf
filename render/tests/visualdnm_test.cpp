/*
 * Checks how a DNM model is read from text, linked into a tree and posed. The reader tests feed
 * lines from memory through LoadLines, which returns the result code together with the text
 * printed during the load, and then look at the nodes left in the container. The ThreeNodeModel
 * tests load a model file anew for each test and drive it through KxVisualDnm: a state or angle is
 * set by class or node number, CacheTransformation turns it into matrices, and the node states are
 * read back. The small helpers at the top turn trees into lists of names so that expectations stay
 * short.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/kxtextinputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/kxfileio.h"
#include "render/kxshelldnmcontainer.h"
#include "render/kxvisualdnm.h"
#include "render/wzvisual.h"

namespace {

typedef KxShellDnmContainer::Node Node;
const double pi = 3.141592653589793;

// The string is returned by value, so a c_str() taken from the result is good only until the end
// of the calling expression.
std::string DataPath(const char *name)
{
    return std::string(KX_TEST_DATA_DIR) + "/" + name;
}

// Reads the lines as one model text; the result and what was printed.
struct Loaded {
    KXRESULT result;
    std::string printed;
};
// The optional path is handed to LoadDnm with the text; it shows up in error messages and decides
// where mesh files are looked for.
Loaded LoadLines(KxShellDnmContainer &dnm, const std::vector<const char *> &lines, const char *path = nullptr)
{
    std::vector<const char *> texts(lines);
    // The stream takes no count, so a null pointer has to mark the end of the lines. The copy in
    // texts is there to add it and outlives the stream that reads from it.
    texts.push_back(nullptr);
    KxTextMemoryInputStream in(texts.data());
    // Must exist before LoadDnm runs, or the text printed by the load would not be caught.
    KxRecordingOutput recording;
    const KXRESULT result = dnm.LoadDnm(in, path);
    return Loaded{result, recording.Take()};
}

// Names come in the order of GetNodePointerAll, which follows the tree and not the file. A model
// listing p, q, c with c under p gives p, c, q.
std::vector<std::string> NodeNames(const KxShellDnmContainer &dnm)
{
    KxArray<const Node *> all;
    dnm.GetNodePointerAll(all);
    std::vector<std::string> names;
    for (const Node *node : all) {
        names.push_back(node->nodeName.Txt());
    }
    return names;
}

std::vector<std::string> ChildNames(const Node &node)
{
    std::vector<std::string> names;
    for (const Node *child : node.children) {
        names.push_back(child->nodeName.Txt());
    }
    return names;
}

// Compares the whole name with its case and returns the first match, or null. The node still
// belongs to the container, so the pointer must not be used after the container is cleaned up or
// destroyed.
const Node *NodeNamed(const KxShellDnmContainer &dnm, const char *name)
{
    KxArray<const Node *> all;
    dnm.GetNodePointerAll(all);
    for (const Node *node : all) {
        if (std::string(node->nodeName.Txt()) == name) {
            return node;
        }
    }
    return nullptr;
}

::testing::AssertionResult Near(const KxVec3 &actual, const KxVec3 &expected)
{
    // Measures the distance between the points, not each coordinate by itself. A NaN coordinate
    // makes the comparison false, so it counts as a failure.
    if ((actual - expected).GetLength() < 1e-9) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", " << expected.y
                                         << ", " << expected.z << ")";
}

KxVec3 Apply(const KxMatrix4x4 &m, const KxVec3 &v)
{
    // The last argument 1.0 makes v a point, so the matrix's translation acts on it as well as its
    // rotation.
    KxVec3 out;
    m.Mul(out, v, 1.0);
    return out;
}

// googletest builds a new fixture for each test, so states changed by one test never reach the
// next. A failed ASSERT in SetUp keeps the test body from running with null node pointers.
class ThreeNodeModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        KxFileIO::File file(DataPath("three_node.dnm").c_str(), "r");
        ASSERT_NE(nullptr, file.Fp());
        KxTextFileInputStream in(file.Fp());
        KxRecordingOutput quiet;
        // The path goes in beside the stream so that the reader knows the model's directory; the
        // recorder keeps messages of the load out of the test output.
        ASSERT_EQ(KXOK, model.Load(in, DataPath("three_node.dnm").c_str()));
        ASSERT_EQ(KXTRUE, model.HasModel());
        body = NodeNamed(*model.GetModel(), "body");
        wing = NodeNamed(*model.GetModel(), "wing");
        gear = NodeNamed(*model.GetModel(), "gear");
        ASSERT_NE(nullptr, body);
        ASSERT_NE(nullptr, wing);
        ASSERT_NE(nullptr, gear);
    }
    // The matrix places the node relative to its parent, not in the model. It follows a changed
    // state only after CacheTransformation, and the node must have a state, since the pointer is
    // not checked.
    const KxMatrix4x4 &Tfm(const Node *node) { return model.GetNodeState(node->nodeNumber)->tfm; }

    KxVisualDnm model;
    // These point into the tree held by model and are valid only as long as that tree lives.
    const Node *body = nullptr, *wing = nullptr, *gear = nullptr;
};

TEST_F(ThreeNodeModel, LoadsTheTreeClassesAndStates)
{
    const KxShellDnmContainer &dnm = *model.GetModel();
    EXPECT_EQ((std::vector<std::string>{"body", "wing", "gear"}), NodeNames(dnm));
    ASSERT_EQ(1, dnm.GetRootNodeList().GetN());
    EXPECT_EQ(body, dnm.GetRootNodeList()[0]);
    EXPECT_EQ((std::vector<std::string>{"wing"}), ChildNames(*body));
    EXPECT_EQ((std::vector<std::string>{"gear"}), ChildNames(*wing));
    EXPECT_EQ(body, wing->parent);
    EXPECT_EQ(wing, gear->parent);

    // The rows hold node number, class, vertices, polygons and states. Numbers start at 1 in file
    // order, and classes are separate from them: gear is node 3 of class 2.
    struct Expected {
        const Node *node;
        int number, classId;
        long long nVertex, nPolygon, nState;
    } expected[] = {{body, 1, 0, 4, 1, 0}, {wing, 2, 1, 3, 1, 2}, {gear, 3, 2, 8, 6, 2}};
    for (const Expected &e : expected) {
        EXPECT_EQ(e.number, e.node->nodeNumber) << e.node->nodeName.Txt();
        EXPECT_EQ(e.classId, e.node->classId) << e.node->nodeName.Txt();
        EXPECT_EQ(e.nVertex, e.node->GetNumVertex()) << e.node->nodeName.Txt();
        EXPECT_EQ(e.nPolygon, e.node->GetNumPolygon()) << e.node->nodeName.Txt();
        EXPECT_EQ(e.nState, (long long)e.node->stateArray.GetN()) << e.node->nodeName.Txt();
        EXPECT_EQ(0, e.node->childNameArray.GetN()) << "child names live only during the load";
    }
    EXPECT_TRUE(Near(wing->pos, KxVec3(1, 0, 0)));
    EXPECT_TRUE(Near(wing->cnt, KxVec3(0.5, 0, 0)));
    EXPECT_TRUE(Near(wing->axs, KxVec3(0, 0, 2)));
    EXPECT_TRUE(Near(gear->axs, KxVec3(1, 0, 0)));
    EXPECT_TRUE(Near(wing->stateArray[1].pos, KxVec3(0, 0, 1)));
    EXPECT_DOUBLE_EQ(pi / 2, wing->stateArray[1].att.h());
    EXPECT_EQ(KXTRUE, wing->stateArray[1].IsShown());
    EXPECT_EQ(KXFALSE, gear->stateArray[1].IsShown());

    // A null handle asks for the first polygon; passing a polygon's handle asks for the one after
    // it.
    const KxShell::PolygonHandle wingPolygon = wing->FindNextPolygon(KxShell::PolygonHandle());
    EXPECT_EQ(255, wing->GetColor(wingPolygon).Ri());
    EXPECT_EQ(0, wing->GetColor(wingPolygon).Bi());
    EXPECT_TRUE(Near(wing->GetNormal(wingPolygon), KxVec3(0, 0, 1)));
    EXPECT_EQ(KXTRUE, wing->GetPolygonAttrib(wingPolygon)->GetTwoSided());
    const KxShell::PolygonHandle bodyPolygon = body->FindNextPolygon(KxShell::PolygonHandle());
    EXPECT_EQ(255, body->GetColor(bodyPolygon).Bi()) << "the packed file is found whatever the case of its name";

    KxVec3 mn, mx;
    model.GetBoundingBox(mn, mx);
    EXPECT_TRUE(Near(mn, KxVec3(-0.015, -0.015, 0)));
    EXPECT_TRUE(Near(mx, KxVec3(2, 1, 1)));
}

// A point p of a node goes to R(p - cnt) + pos + state offset. For the wing, cnt is (0.5, 0, 0),
// pos is (1, 0, 0), and state 1 adds (0, 0, 1) and a heading of pi/2, which turns x into z.
TEST_F(ThreeNodeModel, StatesMoveTheNodesOfTheirClass)
{
    model.SetState(1, 0, 1, 1.0);
    model.CacheTransformation();
    // The wing's centre is turned about and carried to its position plus the state offset.
    EXPECT_TRUE(Near(Apply(Tfm(wing), KxVec3(0.5, 0, 0)), KxVec3(1, 0, 1)));
    // Traced: (1.5, 0, 0) less the centre is (1, 0, 0), the heading makes it (0, 0, 1), and adding
    // (1, 0, 1) gives (1, 0, 2).
    EXPECT_TRUE(Near(Apply(Tfm(wing), KxVec3(1.5, 0, 0)), KxVec3(1, 0, 2)));
    EXPECT_TRUE(Near(Apply(Tfm(wing), KxVec3(0.5, 1, 0)), KxVec3(1, 1, 1)));
    // The body is not of class 1; the gear rides on the wing.
    EXPECT_TRUE(Near(Apply(Tfm(body), KxVec3(2, 1, 0)), KxVec3(2, 1, 0)));
    EXPECT_TRUE(Near(Apply(Tfm(gear), KxVec3(0, 0, 0)), KxVec3(0, 2, 0)));
    KxMatrix4x4 gearPlacement;
    // The parent's matrix stands on the left, so the gear's is applied first. The gear's origin is
    // (0, 2, 0) in the wing's space; less the centre it is (-0.5, 2, 0), turned it is (0, 2,
    // -0.5), and moved by (1, 0, 1) it ends at (1, 2, 0.5).
    KxMulMatrix(gearPlacement, Tfm(wing), Tfm(gear));
    EXPECT_TRUE(Near(Apply(gearPlacement, KxVec3(0, 0, 0)), KxVec3(1, 2, 0.5)));

    // Halfway between state 0 and state 1 both offset and heading are halved: z goes from 1 to 0.5
    // and pi/2 to pi/4.
    model.SetState(1, 0, 1, 0.5);
    model.CacheTransformation();
    const KxShellDnmContainer::NodeState &half = *model.GetNodeState(wing->nodeNumber);
    EXPECT_TRUE(Near(half.pos, KxVec3(0, 0, 0.5)));
    EXPECT_NEAR(pi / 4, half.att.h(), 1e-12);
    model.SetState(1, 0, 1, 0.0);
    // Position and angles are written by SetState itself, so they can be read without caching;
    // only the matrix waits for CacheTransformation.
    EXPECT_TRUE(Near(model.GetNodeState(wing->nodeNumber)->pos, KxVec3(0, 0, 0)));
    EXPECT_NEAR(0.0, model.GetNodeState(wing->nodeNumber)->att.h(), 1e-12);

    // Without a blend the class goes straight to state 1, which hides the gear. The wing has
    // another class and stays shown, and SetShow can then override the bit.
    model.SetState(2, 1);
    EXPECT_EQ(KXFALSE, model.GetNodeState(gear->nodeNumber)->IsShown());
    EXPECT_EQ(KXTRUE, model.GetNodeState(wing->nodeNumber)->IsShown());
    model.SetShow(2, KXTRUE);
    EXPECT_EQ(KXTRUE, model.GetNodeState(gear->nodeNumber)->IsShown());

    // Puts the matrices back to no movement at once, with no CacheTransformation after it.
    model.SetZeroTransformation();
    EXPECT_TRUE(Near(Apply(Tfm(wing), KxVec3(1.5, 0, 0)), KxVec3(1.5, 0, 0)));
}

TEST_F(ThreeNodeModel, BlendsTheShownBitNearTheHiddenEnd)
{
    struct Case {
        int s0, s1;
        double t;
        KXBOOL shown;
    } cases[] = {
        {0, 1, 0.99, KXTRUE}, {0, 1, 0.995, KXFALSE}, {1, 0, 0.005, KXFALSE}, {1, 0, 0.01, KXTRUE}, {1, 1, 0.5, KXFALSE}, {0, 5, 0.5, KXTRUE},
    };
    for (const Case &c : cases) {
        // Starts from the opposite bit, so a case passes only if SetState really writes the bit.
        model.SetShow(2, c.shown == KXTRUE ? KXFALSE : KXTRUE);
        model.SetState(2, c.s0, c.s1, c.t);
        EXPECT_EQ(c.shown, model.GetNodeState(gear->nodeNumber)->IsShown()) << c.s0 << " to " << c.s1 << " at " << c.t;
    }
}

TEST_F(ThreeNodeModel, TurnsAndNodeLookUps)
{
    model.SetHeading(1, 0.3);
    model.SetPitch(1, 0.2);
    // A copy and not a reference, because the next call changes the same state and the comparison
    // needs the old heading.
    const KxShellDnmContainer::NodeState headed = *model.GetNodeState(wing->nodeNumber);
    model.SetAngle(1, 0.3);
    EXPECT_DOUBLE_EQ(headed.att.h(), model.GetNodeState(wing->nodeNumber)->att.h());
    // SetAngle turns the heading alone and keeps the pitch set before it.
    EXPECT_DOUBLE_EQ(0.2, model.GetNodeState(wing->nodeNumber)->att.p());

    // SetRotation replaces the whole attitude: a turn of 0 wipes out the heading and pitch set
    // above.
    model.SetRotation(1, 0.0);
    const KxAtt3 &att = model.GetNodeState(wing->nodeNumber)->att;
    EXPECT_NEAR(0.0, att.h(), 1e-12);
    EXPECT_NEAR(0.0, att.p(), 1e-12);
    EXPECT_NEAR(0.0, att.b(), 1e-12);
    // The wing's axis is (0, 0, 2), which is not of unit length, yet the turn is still 0.5. The
    // sign of the bank is left open by the fabs below.
    model.SetRotation(1, 0.5);  // about the forward axis: a bank alone
    EXPECT_NEAR(0.0, model.GetNodeState(wing->nodeNumber)->att.h(), 1e-9);
    EXPECT_NEAR(0.0, model.GetNodeState(wing->nodeNumber)->att.p(), 1e-9);
    EXPECT_NEAR(0.5, std::fabs(model.GetNodeState(wing->nodeNumber)->att.b()), 1e-9);

    // The lookup ignores case but needs the whole name, so the beginning of a name finds nothing.
    EXPECT_EQ(gear->nodeNumber, model.GetDnmNodeNumberFromName("GEAR"));
    EXPECT_EQ(KxVisualDnm::NO_NODE, model.GetDnmNodeNumberFromName("gea"));
    model.SetAngleByDnmNodeNumber(gear->nodeNumber, 1.0, -1.0);
    EXPECT_DOUBLE_EQ(1.0, model.GetNodeState(gear->nodeNumber)->att.h());
    EXPECT_DOUBLE_EQ(-1.0, model.GetNodeState(gear->nodeNumber)->att.p());
    // A number that no node has is ignored, and it must not create a state either.
    model.SetAngleByDnmNodeNumber(99, 1.0, 1.0);
    EXPECT_EQ(nullptr, model.GetNodeState(99));
}

// Copying gives a second holder of the same tree, seen by the equal model pointers, while node
// states are copied and then go separate ways.
TEST_F(ThreeNodeModel, CopiesShareTheTreeAndKeepTheirOwnStates)
{
    KxVisualDnm copy(model);
    EXPECT_EQ(model.GetModel(), copy.GetModel());
    copy.SetShow(1, KXFALSE);
    EXPECT_EQ(KXFALSE, copy.GetNodeState(wing->nodeNumber)->IsShown());
    EXPECT_EQ(KXTRUE, model.GetNodeState(wing->nodeNumber)->IsShown());

    // Only gives up this holder's share. The tree must live on as long as model holds it.
    copy.CleanUp();
    EXPECT_EQ(KXFALSE, copy.HasModel());
    EXPECT_EQ(KxVisualDnm::NO_NODE, copy.GetDnmNodeNumberFromName("wing"));
    EXPECT_EQ((std::vector<std::string>{"body", "wing", "gear"}), NodeNames(*model.GetModel())) << "the other holder keeps the whole tree";

    model.ClearState();
    EXPECT_EQ(KXTRUE, model.GetNodeState(wing->nodeNumber)->IsShown());
}

// A stamp tells whether states may have changed, so an equal stamp must mean equal states. Setting
// a value it already has still counts as a change, and a stamp must not return even after the tree
// is gone.
TEST_F(ThreeNodeModel, EveryChangeGivesAStateStampNeverGivenBefore)
{
    // The rows run in order on one model. Letting go of the tree stands last because the other
    // changes need nodes to act on, and the repeated pitch follows an earlier row with the same
    // value.
    const struct {
        const char *what;
        std::function<void(KxVisualDnm &)> change;
    } changes[] = {
        {"all parts to a state", [](KxVisualDnm &m) { m.SetStateOfAllPart(1); }},
        {"a class to a state", [](KxVisualDnm &m) { m.SetState(1, 1); }},
        {"a class to a blend", [](KxVisualDnm &m) { m.SetState(1, 0, 1, 0.5); }},
        {"a class shown", [](KxVisualDnm &m) { m.SetShow(2, KXFALSE); }},
        {"a heading", [](KxVisualDnm &m) { m.SetHeading(1, 0.3); }},
        {"an angle", [](KxVisualDnm &m) { m.SetAngle(1, 0.4); }},
        {"a pitch", [](KxVisualDnm &m) { m.SetPitch(1, 0.2); }},
        {"a rotation", [](KxVisualDnm &m) { m.SetRotation(1, 0.5); }},
        {"a node's angles", [](KxVisualDnm &m) { m.SetAngleByDnmNodeNumber(3, 1.0, -1.0); }},
        {"the placements cached", [](KxVisualDnm &m) { m.CacheTransformation(); }},
        {"the placements zeroed", [](KxVisualDnm &m) { m.SetZeroTransformation(); }},
        {"the states cleared", [](KxVisualDnm &m) { m.ClearState(); }},
        {"the same value set again", [](KxVisualDnm &m) { m.SetPitch(1, 0.2); }},
        {"the tree let go of", [](KxVisualDnm &m) { m.CleanUp(); }},
    };
    std::set<uint64_t> given = {model.GetStateStamp()};
    for (const auto &c : changes) {
        const uint64_t before = model.GetStateStamp();
        const KxVisualDnm copy(model);
        EXPECT_EQ(before, copy.GetStateStamp()) << "a copy has the same states: " << c.what;
        c.change(model);
        // insert reports false in second when the stamp is already in the set, so this compares
        // with the first stamp and those of the earlier rows, not just with the one before.
        EXPECT_TRUE(given.insert(model.GetStateStamp()).second) << c.what;
        EXPECT_EQ(before, copy.GetStateStamp()) << "the copy is not changed: " << c.what;
    }
}

// Lookups and bounding boxes must not look like changes, not even when GetNodeState has to create
// the state it returns.
TEST_F(ThreeNodeModel, ReadingLeavesTheStateStamp)
{
    model.SetHeading(1, 0.3);
    const uint64_t stamp = model.GetStateStamp();
    EXPECT_NE(0u, stamp);
    model.GetNodeState(gear->nodeNumber);  // made on first use, as a node without a state
    model.GetDnmNodeNumberFromName("wing");
    model.HasClass(1);
    KxVec3 box[2];
    model.GetBoundingBox(box);
    EXPECT_EQ(stamp, model.GetStateStamp());
}

TEST_F(ThreeNodeModel, HasClassLooksThroughTheWholeTree)
{
    const struct {
        int classId;
        KXBOOL has;
    } cases[] = {{0, KXTRUE}, {1, KXTRUE}, {2, KXTRUE}, {3, KXFALSE}, {-1, KXFALSE}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.has, model.HasClass(c.classId)) << c.classId;
    }
    EXPECT_EQ(KXFALSE, KxVisualDnm().HasClass(0)) << "without a tree";
}

// Asking for an index creates the state, so indexes follow the order of asking: gear gets 0, body
// 1 and wing 2, though their node numbers are 3, 1 and 2. Asking again gives the same index.
TEST_F(ThreeNodeModel, NodeStatesAreFoundByNodeNumberInFirstUseOrder)
{
    KxShellDnmContainer::DnmState state;
    EXPECT_EQ(0, state.GetStateIndex(*gear));
    EXPECT_EQ(1, state.GetStateIndex(*body));
    EXPECT_EQ(0, state.GetStateIndex(*gear));
    EXPECT_EQ(2, state.GetStateIndex(*wing));
    EXPECT_EQ(3, state.GetN());
    state.GetState(*wing).att.SetH(0.5);
    EXPECT_DOUBLE_EQ(0.5, state.GetState(*wing).att.h());
    EXPECT_DOUBLE_EQ(0.0, state.GetState(*gear).att.h());
    // Drops the numbering along with the values, so the wing, which had index 2, starts again at 0
    // with zero angles.
    state.CleanUp();
    EXPECT_EQ(0, state.GetN());
    EXPECT_EQ(0, state.GetStateIndex(*wing)) << "forgotten with the states";
    EXPECT_DOUBLE_EQ(0.0, state.GetState(*wing).att.h());
}

// Every node's state is made in one go: the ones made before keep their place and their
// values, the rest follow.
TEST_F(ThreeNodeModel, MakingEveryStateKeepsTheStatesMadeBefore)
{
    KxShellDnmContainer::DnmState state;
    state.GetState(*wing).att.SetH(0.5);
    model.GetModel()->MakeEveryState(state);
    EXPECT_EQ(3, state.GetN());
    EXPECT_EQ(0, state.GetStateIndex(*wing));
    EXPECT_DOUBLE_EQ(0.5, state.GetState(*wing).att.h());
    // Only asks that the two differ; the order in which the remaining states are made is not fixed
    // here.
    EXPECT_NE(state.GetStateIndex(*body), state.GetStateIndex(*gear));
    model.GetModel()->MakeEveryState(state);
    EXPECT_EQ(3, state.GetN()) << "made once";
}

// Numbers stay given after a tree is deleted, so a model's numbers can run past its count of
// nodes: each node still finds a state of its own.
TEST(DnmState, EveryStateOfNodesNumberedPastTheirCount)
{
    KxShellDnmContainer dnm;
    // Uses up five numbers first. The two nodes made after CleanUp are numbered above 5, so a
    // table sized by the node count of 2 could not be indexed by node number.
    for (int i = 0; i < 5; ++i) {
        dnm.CreateShell();
    }
    dnm.CleanUp();
    const Node *first = dnm.CreateShell();
    const Node *second = dnm.CreateShell();
    ASSERT_LT(5, first->nodeNumber);
    KxShellDnmContainer::DnmState state;
    dnm.MakeEveryState(state);
    EXPECT_EQ(2, state.GetN());
    EXPECT_NE(state.GetStateIndex(*first), state.GetStateIndex(*second));
    // Checked again after the lookups, which would have added states if MakeEveryState had missed
    // a node.
    EXPECT_EQ(2, state.GetN());

    KxShellDnmContainer empty;
    empty.MakeEveryState(state);
    EXPECT_EQ(2, state.GetN()) << "no node, no state";
}

TEST(VisualDnm, WithoutATreeEveryOperationDoesNothing)
{
    KxVisualDnm model;
    model.SetState(0, 1);
    model.SetShow(0, KXFALSE);
    model.CacheTransformation();
    model.SetVasiColor(0.05);
    model.SetUpSpecialRenderingRequirement();
    // Starts from values other than zero, so the zero box below shows that the call writes its
    // result even without a tree.
    KxVec3 box[2] = {KxVec3(1, 1, 1), KxVec3(2, 2, 2)};
    model.GetBoundingBox(box);
    EXPECT_TRUE(Near(box[0], KxVec3(0, 0, 0)));
    EXPECT_TRUE(Near(box[1], KxVec3(0, 0, 0)));
    EXPECT_EQ(KxVisualDnm::NO_NODE, model.GetDnmNodeNumberFromName("wing"));
    EXPECT_EQ(nullptr, model.GetNodeState(1));
    WzVisualDnm missing(nullptr);
    EXPECT_EQ(KXERR, missing.Load(L"/nonexistent/model.dnm"));
    EXPECT_EQ(KXFALSE, missing.HasModel());
}

// KxVisualDnm is more forgiving than the reader under it: LoadDnm reports KXERR for a refused
// line, while Load returns KXOK and keeps the nodes read up to there. WING 1 is the fifth line, so
// a and b stay and c is never reached.
TEST(VisualDnm, ADamagedFileStillGivesWhatWasRead)
{
    const char *lines[] = {"DYNAMODEL", "SRF a", "END", "SRF b", "WING 1", "SRF c", nullptr};
    KxTextMemoryInputStream in(lines);
    KxVisualDnm model;
    KxRecordingOutput recording;
    EXPECT_EQ(KXOK, model.Load(in, nullptr));
    EXPECT_NE(std::string::npos, recording.Take().find("Line 5\n"));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), NodeNames(*model.GetModel()));
}

// ---- the reader ----

TEST(DnmReader, Headers)
{
    struct Case {
        std::vector<const char *> lines;
        KXRESULT result;
        std::vector<std::string> names;
    } cases[] = {
        {{"dynamodel and more", "SRF a", "END"}, KXOK, {"a"}},
        {{"DYNAMODE", "SRF a", "END"}, KXERR, {}},
        {{}, KXERR, {}},
        {{"SURF", "V 0 0 0", "V 1 0 0", "V 0 1 0", "F", "V 0 1 2", "E"}, KXOK, {""}},
        {{"SURF", "Q nonsense"}, KXERR, {""}},
    };
    for (const Case &c : cases) {
        KxShellDnmContainer dnm;
        EXPECT_EQ(c.result, LoadLines(dnm, c.lines).result) << (c.lines.empty() ? "no line" : c.lines[0]);
        EXPECT_EQ(c.names, NodeNames(dnm)) << (c.lines.empty() ? "no line" : c.lines[0]);
    }
    KxShellDnmContainer surf;
    LoadLines(surf, {"SURF", "V 0 0 0", "V 1 0 0", "V 0 1 0", "F", "V 0 1 2", "E"});
    EXPECT_EQ(1, surf.GetRootNodeList()[0]->GetNumPolygon());
}

// A line that the reader refuses stops the read there with the line's number and the file.
TEST(DnmReader, RefusedLines)
{
    struct Case {
        const char *line;
        const char *message;
    } cases[] = {
        {"WING 1", "Error during reading DNM\n  >> WING 1\n"}, {"STA 0 0 0 16384 0 0", "Error during reading DNM\n"},
        {"VTX 0 0 0 1 1 1 1", "Error during reading DNM\n"},   {"POS 0 0 1e999 0 0 0", "Error during reading DNM\n"},
        {"PAX 0 -1e309 0", "Error during reading DNM\n"},      {"NVT", "Error during reading DNM\n"},
    };
    for (const Case &c : cases) {
        KxShellDnmContainer dnm;
        const Loaded loaded = LoadLines(dnm, {"DYNAMODEL", "LIN a", c.line, "SRF b"}, "/models/plane.dnm");
        EXPECT_EQ(KXERR, loaded.result) << c.line;
        // The first 24 characters are exactly "Error during reading DNM", which the messages have
        // in common.
        EXPECT_EQ(std::string(c.message).substr(0, 24), loaded.printed.substr(0, 24)) << c.line;
        // Lines are counted from 1 with the header included: DYNAMODEL is 1, LIN a is 2 and the
        // refused line is 3.
        EXPECT_NE(std::string::npos, loaded.printed.find("Line 3\n  in /models/plane.dnm\n")) << c.line << ": " << loaded.printed;
        EXPECT_EQ((std::vector<std::string>{"a"}), NodeNames(dnm)) << c.line;
    }

    KxShellDnmContainer noNode;
    EXPECT_EQ(KXERR, LoadLines(noNode, {"DYNAMODEL", "CLA 1"}).result) << "CLA needs a node";
    KxShellDnmContainer shortVertex;
    // The vertex has two coordinates instead of three. With no path given, the message ends at the
    // line number and names no file.
    const Loaded vertex = LoadLines(shortVertex, {"DYNAMODEL", "PLG p", "NVT 3", "V 0 0 0", "V 1 0"});
    EXPECT_EQ(KXERR, vertex.result);
    EXPECT_EQ("Error during reading polygon node.\n  >> V 1 0\nLine 5\n", vertex.printed);
}

// One text covers many keywords: they are read in either case, and comment and blank lines are
// passed over. In STA the angle 16384 stands for a quarter turn, so the heading is pi/2.
TEST(DnmReader, KeywordLines)
{
    KxShellDnmContainer dnm;
    const Loaded loaded = LoadLines(dnm, {"DYNAMODEL",
                                          "srf wing",
                                          "# a comment",
                                          "",
                                          "sta 0 0 0 16384 0 0 1",
                                          "END",  //
                                          "LIN line",
                                          "VTX 0 0 0 0 0 1",
                                          "END",  //
                                          "SRF mesh",
                                          "VTX 0 0 0 0 0 1",
                                          "NVT 3",
                                          "V 0 0 0",
                                          "V 1 0 0",
                                          "V 0 1 0",
                                          "COL 32767",
                                          "END",
                                          "PLG red",
                                          "NVT 3",
                                          "V 0 0 0",
                                          "V 1 0 0",
                                          "V 0 1 0",
                                          "COL 255 0 0",
                                          "END",  //
                                          "PLG low",
                                          "NVT 3",
                                          "V 0 0 0",
                                          "V 1 0 0",
                                          "V 0 1 0",
                                          "COL 255 0",
                                          "END"});
    EXPECT_EQ(KXOK, loaded.result) << loaded.printed;
    ASSERT_NE(nullptr, NodeNamed(dnm, "wing"));
    const Node &wing = *NodeNamed(dnm, "wing");
    ASSERT_EQ(1, wing.stateArray.GetN());
    EXPECT_DOUBLE_EQ(pi / 2, wing.stateArray[0].att.h());
    // A LIN node turns one VTX line into a body of six polygons.
    EXPECT_EQ(6, NodeNamed(dnm, "line")->GetNumPolygon());
    EXPECT_EQ(3, NodeNamed(dnm, "mesh")->GetNumVertex()) << "VTX adds nothing to a mesh node";

    // Three numbers after COL are red, green and blue; otherwise the first is a packed 15-bit
    // colour. "COL 255 0" is therefore packed 255: the low five bits are 31, giving blue 255, the
    // next five are 7, giving red 57, and the top five give green 0.
    struct Colour {
        const char *node;
        int r, g, b;
    } colours[] = {{"mesh", 255, 255, 255}, {"red", 255, 0, 0}, {"low", 57, 0, 255}};
    for (const Colour &c : colours) {
        const Node &node = *NodeNamed(dnm, c.node);
        const KxColor col = node.GetColor(node.FindNextPolygon(KxShell::PolygonHandle()));
        EXPECT_EQ(c.r, col.Ri()) << c.node;
        EXPECT_EQ(c.g, col.Gi()) << c.node;
        EXPECT_EQ(c.b, col.Bi()) << c.node;
    }
}

// COL colours the polygons that the node has at that moment, the last COL winning.
TEST(DnmReader, ColourLinesCoverThePolygonsMadeBeforeThem)
{
    KxShellDnmContainer dnm;
    // The first COL reaches one polygon and the second reaches two, turning the first from red to
    // blue. The third polygon comes after both and keeps the default colour.
    LoadLines(dnm, {"DYNAMODEL", "PLG p", "NVT 3", "V 0 0 0", "V 1 0 0", "V 0 1 0", "COL 255 0 0", "NVT 3", "V 0 0 1", "V 1 0 1", "V 0 1 1", "COL 0 0 255",
                    "NVT 3", "V 0 0 2", "V 1 0 2", "V 0 1 2", "END"});
    const Node &p = *NodeNamed(dnm, "p");
    // A polygon in a new shell supplies the default colour, so the test does not depend on its
    // value.
    KxShellExt fresh;
    const KxShell::VertexHandle v[3] = {fresh.AddVertex(KxVec3(0, 0, 0)), fresh.AddVertex(KxVec3(1, 0, 0)), fresh.AddVertex(KxVec3(0, 1, 0))};
    const KxColor untouched = fresh.GetColor(fresh.AddPolygon(3, v));
    std::vector<int> blue;
    for (KxShell::PolygonHandle plHd = p.FindNextPolygon(KxShell::PolygonHandle()); !plHd.IsNull(); plHd = p.FindNextPolygon(plHd)) {
        blue.push_back(p.GetColor(plHd).Bi());
    }
    EXPECT_EQ((std::vector<int>{255, 255, untouched.Bi()}), blue);
    // Without this, the list above could not tell an untouched polygon from a blue one.
    EXPECT_NE(255, untouched.Bi());
}

// V lines belong to the NVT block they follow and are not shared between blocks, so blocks of 3
// and 4 give 7 vertices.
TEST(DnmReader, PolygonBlocksUseTheirOwnVertices)
{
    KxShellDnmContainer dnm;
    LoadLines(dnm, {"DYNAMODEL", "PLG p", "NVT 3", "V 0 0 0", "V 1 0 0", "V 0 1 0", "NVT 4", "V 0 0 1", "V 1 0 1", "V 1 1 1", "V 0 1 1", "END"});
    const Node &p = *NodeNamed(dnm, "p");
    EXPECT_EQ(7, p.GetNumVertex());
    ASSERT_EQ(2, p.GetNumPolygon());
    const KxShell::PolygonHandle second = p.FindNextPolygon(p.FindNextPolygon(KxShell::PolygonHandle()));
    EXPECT_EQ(4, p.GetNumVertexOfPolygon(second));
}

// The number after PCK says how many of the following lines belong to the packed file. With 0, the
// next line is already model text; with 7, the lines from SURF to E are taken. A FIL that finds no
// file leaves its node empty and is no error.
TEST(DnmReader, PackedFilesAndSkipping)
{
    KxShellDnmContainer dnm;
    const Loaded loaded =
        LoadLines(dnm, {"DYNAMODEL", "PCK empty.srf 0", "SRF e", "FIL empty.srf", "END", "SRF m", "FIL missing.srf", "END", "END", "SRF never"});
    EXPECT_EQ(KXOK, loaded.result);
    EXPECT_EQ((std::vector<std::string>{"e", "m"}), NodeNames(dnm)) << "a second END skips the rest";
    EXPECT_EQ(0, NodeNamed(dnm, "e")->GetNumPolygon());
    EXPECT_EQ(0, NodeNamed(dnm, "m")->GetNumPolygon());

    KxShellDnmContainer shared;
    LoadLines(shared, {"DYNAMODEL", "PCK t.srf 7", "SURF", "V 0 0 0", "V 1 0 0", "V 0 1 0", "F", "V 0 1 2", "E",  //
                       "SRF a", "FIL t.srf", "END", "SRF b", "FIL T.srf", "END"});
    EXPECT_EQ(1, NodeNamed(shared, "a")->GetNumPolygon());
    EXPECT_EQ(1, NodeNamed(shared, "b")->GetNumPolygon()) << "a packed file serves every node naming it";
}

// The link that would close a loop is dropped, so b stays under a and a stays the root. Without a
// DNMVER line, nodes that nobody names as a child go under the first node, after its named
// children and in reverse order: D, then C, B. With DNMVER 1 they remain roots.
TEST(DnmReader, Linking)
{
    KxShellDnmContainer loop;
    const Loaded looped = LoadLines(loop, {"DYNAMODEL", "DNMVER 1", "SRF a", "CLD b", "END", "SRF b", "CLD a", "END"});
    EXPECT_EQ("Loop in DNM file!\n", looped.printed);
    EXPECT_EQ((std::vector<std::string>{"b"}), ChildNames(*NodeNamed(loop, "a")));
    EXPECT_EQ(1, loop.GetRootNodeList().GetN());

    KxShellDnmContainer version0;
    LoadLines(version0, {"DYNAMODEL", "SRF A", "CLD D", "END", "SRF B", "END", "SRF C", "END", "SRF D", "END"});
    EXPECT_EQ((std::vector<std::string>{"D", "C", "B"}), ChildNames(*NodeNamed(version0, "A")));
    EXPECT_EQ(1, version0.GetRootNodeList().GetN());
    KxShellDnmContainer version1;
    LoadLines(version1, {"DYNAMODEL", "DNMVER 1", "SRF A", "END", "SRF B", "END", "SRF C", "END"});
    EXPECT_EQ(3, version1.GetRootNodeList().GetN());

    // One node named by two parents stays under the first; the tree is then deleted once.
    KxShellDnmContainer twoParents;
    const Loaded refused = LoadLines(twoParents, {"DYNAMODEL", "DNMVER 1", "SRF p", "CLD c", "END", "SRF q", "CLD c", "END", "SRF c", "END"});
    EXPECT_EQ(KXOK, refused.result);
    EXPECT_EQ("Node c has two parents in DNM file!\n  >> not linked under q\n", refused.printed);
    EXPECT_EQ((std::vector<std::string>{"c"}), ChildNames(*NodeNamed(twoParents, "p")));
    EXPECT_EQ((std::vector<std::string>{}), ChildNames(*NodeNamed(twoParents, "q")));
    EXPECT_EQ((std::vector<std::string>{"p", "c", "q"}), NodeNames(twoParents));
}

// The directory is cut after the last slash, backslash or colon, keeping that character. The mesh
// path then adds a slash unless the directory is empty or already ends in one, so "C:" gives
// "C:/wing.srf" while "/data/air/" gets no second slash.
TEST(DnmReader, BaseDirectoryAndMeshFilePath)
{
    struct Case {
        const char *path, *dir, *meshPath;
    } cases[] = {
        {nullptr, ".", "./wing.srf"},
        {"plane.dnm", "", "wing.srf"},
        {"/data/air/plane.dnm", "/data/air/", "/data/air/wing.srf"},
        {"C:plane.dnm", "C:", "C:/wing.srf"},
        {"dir\\plane.dnm", "dir\\", "dir\\/wing.srf"},
    };
    for (const Case &c : cases) {
        const KxString dir = KxShellDnmContainer::GetBaseDirectory(c.path);
        EXPECT_STREQ(c.dir, dir.Txt()) << (c.path != nullptr ? c.path : "no path");
        EXPECT_STREQ(c.meshPath, KxShellDnmContainer::MakeMeshFilePath(dir.Txt(), "wing.srf").Txt()) << (c.path != nullptr ? c.path : "no path");
    }
}

// A FIL line naming a device is passed over like a missing file instead of being read
// without end.
TEST(DnmReader, MeshFilesBesideTheModel)
{
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dirTemplate[] = "/tmp/kxdnmXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dirTemplate));
    const std::string dir = dirTemplate;
    const std::string good = dir + "/good.srf", bad = dir + "/bad.srf";
    {
        FILE *fp = fopen(good.c_str(), "w");
        ASSERT_NE(nullptr, fp);
        fputs("SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\n", fp);
        fclose(fp);
        fp = fopen(bad.c_str(), "w");
        ASSERT_NE(nullptr, fp);
        fputs("SURF\nQ nonsense\n", fp);
        fclose(fp);
    }
    const std::string model = dir + "/model.dnm";
    // Has more steps up than the directory has levels; going up from the root stays at the root,
    // so the path ends at /dev/zero, which never reaches an end of file.
    const std::string toZero = "../../../../../../../../../../dev/zero";
    KxShellDnmContainer dnm;
    const auto start = std::chrono::steady_clock::now();
    // The temporary FIL string lives until this whole statement ends, which covers the load.
    const Loaded loaded =
        LoadLines(dnm, {"DYNAMODEL", "SRF g", "FIL good.srf", "END", "SRF z", ("FIL " + toZero).c_str(), "END", "SRF b", "FIL bad.srf", "END"}, model.c_str());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(KXERR, loaded.result);
    EXPECT_EQ("Cannot read " + bad + "\nLine 9\n  in " + model + "\n", loaded.printed);
    EXPECT_EQ(1, NodeNamed(dnm, "g")->GetNumPolygon());
    EXPECT_EQ(0, NodeNamed(dnm, "z")->GetNumVertex());
    // The files go first, since rmdir removes only an empty directory.
    unlink(good.c_str());
    unlink(bad.c_str());
    rmdir(dir.c_str());
}

// An empty line comes back as an empty string; only a null return means the end.
TEST(DnmReader, PackedTextFileIsAStream)
{
    KxShellDnmContainer::PackedTextFile packed;
    packed.lines.AppendItem(KxString("one"));
    packed.lines.AppendItem(KxString(""));
    KxString line;
    EXPECT_STREQ("one", packed.Gets(line));
    EXPECT_STREQ("", packed.Gets(line));
    EXPECT_EQ(nullptr, packed.Gets(line));
    EXPECT_EQ(KXTRUE, packed.EndOfFile());
}

}  // namespace
