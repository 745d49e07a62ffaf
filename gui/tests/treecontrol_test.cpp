/*
 * Drives a tree control with made-up presses, keys and wheel turns, and compares rows, selection,
 * scrolling and events with worked-out values. The fixture builds one small tree, opens one
 * branch, places the rows and empties the event log, so its tests start from the same state. Mouse
 * points are derived from node positions, which RePosition must have set beforehand. The dialog
 * gathers notifications in one string, and a test takes that string after a step to see what the
 * step raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/tests/gui_support.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"

namespace {

typedef WzGuiTreeControlNode Node;

// Writes each notification as a short word ending in a semicolon into one string, so a test checks
// the order of different events as well as their number: a drop of three nodes reads "about
// 3;moved 3;".
class TreeControlDialog : public WzGuiDialog {
public:
    void OnTreeControlSelChange(WzGuiTreeControl *) override { events += "sel;"; }
    void OnTreeControlScroll(WzGuiTreeControl *) override { events += "scroll;"; }
    void OnTreeControlNodeAboutToMove(WzGuiTreeControl *, int n, const WzGuiTreeControlNode *const[]) override { events += "about " + std::to_string(n) + ";"; }
    void OnTreeControlNodeMoved(WzGuiTreeControl *, int n, const WzGuiTreeControlNode *const[]) override { events += "moved " + std::to_string(n) + ";"; }
    std::string Take(void)
    {
        // The log is copied out before it is cleared, so the next Take reports only what happened
        // after this one.
        std::string e = events;
        events.clear();
        return e;
    }
    std::string events;
};

std::string Label(const Node *node)
{
    if (node == nullptr) {
        return "none";
    }
    KxWString label;
    node->GetLabel(label);
    return label.GetUTF8String().Txt();
}

// The labels of the children of a node, in order.
std::string Children(const Node *node)
{
    std::string text;
    for (int i = 0; i < node->GetNChild(); ++i) {
        text += (i > 0 ? " " : "") + Label(node->GetChild(i));
    }
    return text;
}

std::string Labels(const KxArray<const Node *> &nodes)
{
    std::string text;
    for (long i = 0; i < nodes.GetN(); ++i) {
        text += (i > 0 ? " " : "") + Label(nodes[i]);
    }
    return text;
}

// The tree a (open: a1, a2), b (closed: b1), c under the root, 5 lines of 16 pixels high.
class TreeControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree = dlg.AddTreeControl(dlg.MakeIdent("tree"), 0, 5, 20, KXTRUE);
        // The order of these calls matters: a, the first node added, becomes the cursor, and
        // siblings appear in the order they were added.
        a = tree->AddTextChild(tree->GetRoot(), "a");
        a1 = tree->AddTextChild(a, "a1");
        a2 = tree->AddTextChild(a, "a2");
        b = tree->AddTextChild(tree->GetRoot(), "b");
        b1 = tree->AddTextChild(b, "b1");
        c = tree->AddTextChild(tree->GetRoot(), "c");
        // Only a is opened, so a1 and a2 get rows while b1 stays without one. RePosition then sets
        // the coordinates that LabelPoint and BoxPoint read, and Take drops whatever the building
        // raised.
        tree->OpenNode(a);
        tree->RePosition();
        dlg.Take();
    }
    // Window points on a node's label and on its box.
    void LabelPoint(const Node *node, int &x, int &y) const
    {
        // Past the box and one space unit, then 2 pixels into the label. GetY counts from the top
        // of the content, so the scroll is subtracted: a row at 72 with a scroll of 30 is pressed
        // at 44.
        x = tree->GetX0() + node->GetX() + tree->GetIndent() + WzGuiObject::defHSpaceUnit + 2;
        y = tree->GetY0() + node->GetY() - tree->GetYScroll() + 2;
    }
    void BoxPoint(const Node *node, int &x, int &y) const
    {
        x = tree->GetX0() + node->GetX() + 2;
        y = tree->GetY0() + node->GetY() - tree->GetYScroll() + 2;
    }
    // The button goes down and stays down: a drag begun here lasts until LButtonUp.
    void PressLabel(const Node *node)
    {
        int x, y;
        LabelPoint(node, x, y);
        tree->LButtonDown(x, y);
    }
    // A move with the button held comes first, so that the tree can note the node under the
    // pointer, and only then is the button let go at the same point.
    void ReleaseOn(const Node *node)
    {
        int x, y;
        LabelPoint(node, x, y);
        tree->SetMouseState(KXTRUE, KXFALSE, KXFALSE, x, y);
        tree->LButtonUp(x, y);
    }
    FakeGuiInput input;
    TreeControlDialog dlg;
    WzGuiTreeControl *tree;
    const Node *a, *a1, *a2, *b, *b1, *c;
};

TEST(TreeControlEmptyTest, ANewTreeHasOnlyTheHiddenRoot)
{
    TreeControlDialog dlg;
    WzGuiTreeControl *tree = dlg.AddTreeControl(0, 0, 4, 10, KXTRUE);
    EXPECT_EQ(10 * 12, tree->GetWidth());
    EXPECT_EQ(4 * 16, tree->GetHeight());
    KxArray<const Node *> shown;
    tree->GetAllVisibleNode(shown);
    EXPECT_EQ(0, shown.GetN());
    EXPECT_EQ(nullptr, tree->GetSelection());
    tree->RePosition();
    // The probes run from 5 pixels above the item to just below its lower edge; the hidden root is
    // not found at any of them.
    for (int y = tree->GetY0() - 5; y < tree->GetY0() + tree->GetHeight() + 5; y += 3) {
        EXPECT_EQ(nullptr, tree->FindNodeAtWindowCoord(tree->GetX0() + 40, y));
    }
    EXPECT_EQ("<<ROOT>>", Label(tree->GetRoot()));
    EXPECT_EQ(KXTRUE, tree->GetRoot()->IsOpen());
}

TEST_F(TreeControlTest, RowsAreLaidOutInDisplayOrderIndentedByDepth)
{
    // A row takes 18 pixels. a2, the third row and one level down, is expected at H + 16, V + 36;
    // with the root shown everything moves one row down and one step right, which puts it at H +
    // 32, V + 54.
    const int H = WzGuiObject::defHSpaceUnit, V = WzGuiObject::defVSpaceUnit, row = 16 + 2;
    const struct {
        const Node *const *node;
        int x, y;
    } hidden[] = {{&a, H, V}, {&a1, H + 16, V + row}, {&a2, H + 16, V + 2 * row}, {&b, H, V + 3 * row}, {&c, H, V + 4 * row}},
      shownRoot[] = {{&a, H + 16, V + row}, {&a1, H + 32, V + 2 * row}, {&a2, H + 32, V + 3 * row}, {&b, H + 16, V + 4 * row}, {&c, H + 16, V + 5 * row}};
    for (const auto &p : hidden) {
        EXPECT_EQ(p.x, (*p.node)->GetX()) << Label(*p.node);
        EXPECT_EQ(p.y, (*p.node)->GetY()) << Label(*p.node);
    }
    // Five rows end at V + 90, more than the 80 pixels of the view; the scrolling tests depend on
    // this overflow.
    EXPECT_EQ(V + 5 * row, tree->GetContentHeight());
    EXPECT_EQ(0, b1->GetY());    // in a closed branch: never placed
    EXPECT_EQ(0, b1->Height());  // and never rendered
    KxArray<const Node *> shown;
    tree->GetAllVisibleNode(shown);
    EXPECT_EQ("a a1 a2 b c", Labels(shown));

    tree->SetShowRoot(KXTRUE);
    EXPECT_EQ(KXTRUE, tree->NeedRePosition());
    tree->RePosition();
    EXPECT_EQ(H, tree->GetRoot()->GetX());
    EXPECT_EQ(V, tree->GetRoot()->GetY());
    for (const auto &p : shownRoot) {
        EXPECT_EQ(p.x, (*p.node)->GetX()) << Label(*p.node);
        EXPECT_EQ(p.y, (*p.node)->GetY()) << Label(*p.node);
    }
    tree->GetAllVisibleNode(shown);
    EXPECT_EQ("<<ROOT>> a a1 a2 b c", Labels(shown));
}

TEST_F(TreeControlTest, OpeningRendersAndClosingDropsTheBranchPictures)
{
    // The height tells the state of a picture here: 0 was never rendered, 8 is what closing leaves
    // behind, and more than 8 is a rendered label.
    EXPECT_LT(0, a->Height());  // under the root: rendered at once
    EXPECT_EQ(0, b1->Height());
    const Node *deep = tree->AddTextChild(b1, "deep");
    EXPECT_EQ(0, deep->Height());
    tree->OpenNode(b);
    EXPECT_LT(0, b1->Height());
    EXPECT_LT(0, deep->Height());  // every descendant, open or not
    tree->CloseNode(b);
    EXPECT_EQ(8, b1->Height());  // the small empty picture
    EXPECT_EQ(8, deep->Height());
    EXPECT_LT(8, b->Height());  // the node keeps its own

    const int rootWidth = tree->GetRoot()->Width();
    tree->SetNodeLabel(tree->GetRoot(), "a much longer root label");
    EXPECT_EQ("a much longer root label", Label(tree->GetRoot()));
    EXPECT_EQ(rootWidth, tree->GetRoot()->Width());

    // CloseNode leaves the root open, whereas a press on the root's box does change the flag, as
    // the next test shows.
    tree->CloseNode(tree->GetRoot());
    EXPECT_EQ(KXTRUE, tree->GetRoot()->IsOpen());
}

TEST_F(TreeControlTest, TheBoxOfTheShownRootTogglesItsFlagButItsChildrenStayShown)
{
    tree->SetShowRoot(KXTRUE);
    tree->RePosition();
    int x, y;
    BoxPoint(tree->GetRoot(), x, y);
    tree->LButtonDown(x, y);
    EXPECT_EQ(KXFALSE, tree->GetRoot()->IsOpen());
    KxArray<const Node *> shown;
    tree->GetAllVisibleNode(shown);
    EXPECT_EQ("<<ROOT>> a a1 a2 b c", Labels(shown));
    // With the root shown, the row of b starts at V + 72, and a scroll of 30 brings it to V + 42.
    // SetYScroll raises no event of its own, or the log would not be empty at the end.
    tree->SetYScroll(30);
    BoxPoint(b, x, y);
    tree->LButtonDown(x, y);  // the box of b opens it
    EXPECT_EQ(KXTRUE, b->IsOpen());
    tree->GetAllVisibleNode(shown);
    EXPECT_EQ("<<ROOT>> a a1 a2 b b1 c", Labels(shown));
    EXPECT_LT(0, b1->Height());
    EXPECT_EQ("", dlg.Take());  // boxes do not select
}

TEST_F(TreeControlTest, TransferNeverMovesANodeUnderItselfOrItsDescendants)
{
    // The cases run one after another on the same tree, so their order matters: once a2 is below b
    // and b below a1, the chain is a, a1, b, b1, and putting a under b1 would close a loop. A
    // refused move leaves the child lists alone.
    const struct {
        const Node *const *node, *const *parent;
        KXBOOL moved;
        const char *rootChildren, *aChildren, *bChildren;
    } cases[] = {
        {&a, &a1, KXFALSE, "a b c", "a1 a2", "b1"},  // a child: a cycle
        {&a, &a, KXFALSE, "a b c", "a1 a2", "b1"},  {&b, &b1, KXFALSE, "a b c", "a1 a2", "b1"},
        {&a2, &b, KXTRUE, "a b c", "a1", "b1 a2"},  {&b, &a1, KXTRUE, "a c", "a1", "b1 a2"},  // b with its children goes below a1
        {&a, &b1, KXFALSE, "a c", "a1", "b1 a2"},                                             // b1 now lies below a
    };
    for (const auto &k : cases) {
        EXPECT_EQ(k.moved, tree->TransferNode(*k.node, *k.parent)) << Label(*k.node) << " to " << Label(*k.parent);
        EXPECT_EQ(k.rootChildren, Children(tree->GetRoot())) << Label(*k.node) << " to " << Label(*k.parent);
        EXPECT_EQ(k.aChildren, Children(a)) << Label(*k.node) << " to " << Label(*k.parent);
        EXPECT_EQ(k.bChildren, Children(b)) << Label(*k.node) << " to " << Label(*k.parent);
    }
    EXPECT_EQ(a1, b->GetParent());
    EXPECT_EQ(KXFALSE, tree->TransferNode(tree->GetRoot(), a));
    EXPECT_EQ(KXFALSE, tree->TransferNode(a, nullptr));
}

TEST_F(TreeControlTest, PressingLabelsSelectsAndStartsADrag)
{
    PressLabel(b);
    EXPECT_EQ(b, tree->GetSelection());
    EXPECT_EQ(b, tree->GetCursorNode());
    EXPECT_EQ("sel;", dlg.Take());
    // The press captures the node although dragging has not been allowed here; SetCanDragNode
    // decides whether the release moves anything.
    EXPECT_EQ(KXTRUE, tree->CaptureDragNode());
    tree->LButtonUp(0, 0);
    PressLabel(b);  // already selected: only the drag starts
    EXPECT_EQ("", dlg.Take());
    EXPECT_EQ(KXTRUE, tree->CaptureDragNode());
    tree->LButtonUp(0, 0);
    PressLabel(a1);
    EXPECT_EQ(a1, tree->GetSelection());
    EXPECT_EQ(KXFALSE, b->IsSelected());

    // a1 is still selected from the press before, so b is added to it, and pressing a1 again takes
    // it out and leaves b. The three events since the last Take belong to a1, b and a1.
    tree->SetMultiSelect(KXTRUE);
    PressLabel(b);
    tree->LButtonUp(0, 0);
    PressLabel(a1);  // toggles off: no drag
    EXPECT_EQ(KXFALSE, tree->CaptureDragNode());
    KxArray<const Node *> selected;
    tree->GetAllSelectedNode(selected);
    EXPECT_EQ("b", Labels(selected));
    EXPECT_EQ("sel;sel;sel;", dlg.Take());
}

TEST_F(TreeControlTest, DroppingMovesTheSelectionUnlessTheTargetLiesInIt)
{
    tree->SetCanDragNode(KXTRUE);
    tree->SetMultiSelect(KXTRUE);
    // The presses go a2, b, a1, out of tree order, so the list "a1 a2 b" checked below follows the
    // tree and not the presses.
    PressLabel(a2);
    tree->LButtonUp(0, 0);
    PressLabel(b);
    dlg.Take();
    ReleaseOn(a2);  // on a selected node: nothing
    EXPECT_EQ("", dlg.Take());
    EXPECT_EQ("a b c", Children(tree->GetRoot()));

    PressLabel(a1);  // a third selected node, and a drag
    dlg.Take();
    KxArray<const Node *> selected;
    tree->GetAllSelectedNode(selected);
    ASSERT_EQ("a1 a2 b", Labels(selected));
    ReleaseOn(c);  // below the view: the release point still finds it
    EXPECT_EQ("about 3;moved 3;", dlg.Take());
    EXPECT_EQ("a1 a2 b", Children(c));  // the target's last children, in depth-first order
    EXPECT_EQ("b1", Children(b));       // b's own children go with it
    EXPECT_EQ("", Children(a));
    EXPECT_EQ("a c", Children(tree->GetRoot()));
    EXPECT_EQ(KXFALSE, tree->CaptureDragNode());
    EXPECT_EQ(nullptr, tree->GetDropTarget());
    EXPECT_EQ(KXTRUE, tree->NeedRePosition());
}

TEST_F(TreeControlTest, DroppingOnTheOwnParentMovesToTheEndAndDisabledDraggingMovesNothing)
{
    // Without SetCanDragNode the release changes nothing. Once it is set, the same gesture takes
    // a1 out of a and appends it again, so "a1 a2" becomes "a2 a1".
    PressLabel(a1);
    ReleaseOn(a);  // dragging is off
    EXPECT_EQ("a1 a2", Children(a));
    tree->SetCanDragNode(KXTRUE);
    PressLabel(a1);
    ReleaseOn(a);
    EXPECT_EQ("a2 a1", Children(a));
    tree->CloseNode(a);
    tree->RePosition();
    tree->TransferNode(a1, tree->GetRoot());  // out of a closed branch: no label until rendered
    EXPECT_EQ(8, a1->Height());
}

TEST_F(TreeControlTest, KeysMoveTheCursorToggleAndScrollButAreNeverUsed)
{
    EXPECT_EQ(a, tree->GetCursorNode());  // the first node added
    // Each step starts where the one before ended, and the events are those of its key alone.
    // Moving the cursor does not select, only space does, so a1 is still the selection when the
    // cursor has reached c.
    const struct {
        int key;
        const Node *const *cursor;
        const char *events;
    } steps[] = {
        {WZKEY_UP, &a, ""},    {WZKEY_DOWN, &a1, ""},       {WZKEY_SPACE, &a1, "sel;"},  {WZKEY_SPACE, &a1, ""},  // selected already: nothing
        {WZKEY_DOWN, &a2, ""}, {WZKEY_DOWN, &b, "scroll;"}, {WZKEY_DOWN, &c, "scroll;"}, {WZKEY_DOWN, &c, ""},    // below the view: scrolls; the last stays
        {WZKEY_A, &c, ""},
    };
    for (const auto &s : steps) {
        EXPECT_EQ(KXFALSE, tree->KeyIn(s.key, KXFALSE, KXFALSE, KXFALSE)) << s.key;
        EXPECT_EQ(*s.cursor, tree->GetCursorNode()) << s.key;
        EXPECT_EQ(s.events, dlg.Take()) << s.key;
    }
    EXPECT_EQ(a1, tree->GetSelection());
    EXPECT_EQ(c->LowerY() - tree->GetHeight(), tree->GetYScroll());
    tree->KeyIn(WZKEY_UP, KXFALSE, KXFALSE, KXFALSE);
    tree->KeyIn(WZKEY_RIGHT, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(KXTRUE, b->IsOpen());
    tree->KeyIn(WZKEY_LEFT, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(KXFALSE, b->IsOpen());

    TreeControlDialog other;
    WzGuiTreeControl *bare = other.AddTreeControl(0, 0, 4, 10, KXTRUE);
    bare->KeyIn(WZKEY_DOWN, KXFALSE, KXFALSE, KXFALSE);
    bare->KeyIn(WZKEY_SPACE, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(nullptr, bare->GetCursorNode());
    EXPECT_EQ("", other.Take());
}

TEST_F(TreeControlTest, ScrollingByRowsReachesTheLastRowAtTheTopEdge)
{
    const int V = WzGuiObject::defVSpaceUnit, row = 18;
    // From 0 the first turn down goes to a1 at V + 18, passing over a at V; on the way back V is a
    // stop before 0. The last stop is V + 72, the row of c. A turn at either end leaves the view
    // still and yet raises "scroll;".
    const struct {
        bool down;
        int scrollY;
    } steps[] = {{true, V + row},      {true, V + 2 * row},  {true, V + 3 * row}, {true, V + 4 * row}, {true, V + 4 * row},  // c at the top edge: no further
                 {false, V + 3 * row}, {false, V + 2 * row}, {false, V + row},    {false, V},          {false, 0},          {false, 0}};
    for (const auto &s : steps) {
        tree->KeyIn(s.down ? WZKEY_WHEELDOWN : WZKEY_WHEELUP, KXFALSE, KXFALSE, KXFALSE);
        EXPECT_EQ(s.scrollY, tree->GetYScroll()) << (s.down ? "down" : "up");
        EXPECT_EQ("scroll;", dlg.Take());
    }
    // This puts a2 at the top. The wheel has left the cursor on a, so one step down reaches a1, a
    // row above the view, which goes back to V + 18.
    tree->SetYScroll(2 * row + V);
    tree->KeyIn(WZKEY_DOWN, KXFALSE, KXFALSE, KXFALSE);  // the cursor a1 lies above the view: it scrolls to it
    EXPECT_EQ(a1, tree->GetCursorNode());
    EXPECT_EQ(a1->GetY(), tree->GetYScroll());
}

TEST_F(TreeControlTest, TheSliderJumpsFollowsAndIsClamped)
{
    ASSERT_GT(tree->GetContentHeight(), tree->GetHeight());
    int tx0, top, tx1, bottom;
    tree->GetVerticalScrollBarSliderRect(tx0, top, tx1, bottom);
    tree->LButtonDown(tx0 + 2, bottom);  // below the slider: the view jumps
    // The view may run half its height past the end of the content: V + 90 - 40 gives V + 50.
    const int maxScroll = tree->GetContentHeight() - tree->GetHeight() / 2;
    EXPECT_EQ(maxScroll, tree->GetYScroll());
    EXPECT_EQ(KXTRUE, tree->CaptureScrollBar());
    EXPECT_EQ("scroll;", dlg.Take());
    FakeGuiInput::now += 1000;
    tree->SetMouseState(KXTRUE, KXFALSE, KXFALSE, tx0 + 2, top - 200);
    EXPECT_EQ(0, tree->GetYScroll());
    tree->SetMouseState(KXTRUE, KXFALSE, KXFALSE, tx0 - 100, bottom + 300);  // held: sideways too
    EXPECT_EQ(maxScroll, tree->GetYScroll());
    // A mouse state with the button up lets go of the bar, without a call of LButtonUp.
    tree->SetMouseState(KXFALSE, KXFALSE, KXFALSE, tx0, top);
    EXPECT_EQ(KXFALSE, tree->CaptureScrollBar());
    int x, y;
    LabelPoint(c, x, y);
    tree->LButtonDown(x, tree->GetY0() + tree->GetHeight() + 1);  // below the item: nothing
    EXPECT_EQ(nullptr, tree->GetSelection());
}

TEST_F(TreeControlTest, WithoutABarPressesInItsColumnReachTheRows)
{
    // With a closed three rows remain, V + 54 high, which fits the view, so there is no bar. Its
    // rectangle can still be asked for and supplies the column to press in.
    tree->CloseNode(a);
    tree->RePosition();
    ASSERT_LE(tree->GetContentHeight(), tree->GetHeight());
    int bx0, by0, bx1, by1;
    tree->GetVerticalScrollBarRect(bx0, by0, bx1, by1);
    tree->LButtonDown(bx0 + 2, tree->GetY0() + b->GetY() + 2);
    EXPECT_EQ(b, tree->GetSelection());
    RecordingDrawing out;
    tree->Draw(KXFALSE, KXFALSE, KxBlack(), KxWhite(), KxBlack(), KxWhite(), KxWhite());
    for (const RecordedDrawing &call : out.calls) {
        EXPECT_FALSE(call.op == "Polygon") << "no scroll-bar arrows";
    }
}

TEST_F(TreeControlTest, DrawingShowsBoxesPlusAndMinusAndTheCursor)
{
    tree->CloseNode(a);
    tree->OpenNode(a);
    RecordingDrawing out;
    tree->Draw(KXFALSE, KXFALSE, KxBlack(), KxWhite(), KxBlack(), KxWhite(), KxWhite());
    int boxes = 0, lines = 0, blue = 0, bitmaps = 0;
    for (const RecordedDrawing &call : out.calls) {
        // A node's box is recognised by its size, a square as wide as the indent. a1 and a2 have
        // boxes too, but without lines, since they have no children to open.
        boxes += (call.op == "Rect" && call.v[2] - call.v[0] == tree->GetIndent() && call.v[3] - call.v[1] == tree->GetIndent()) ? 1 : 0;
        lines += (call.op == "Line") ? 1 : 0;
        blue += (call.op == "Rect" && call.col[0].Bi() == 255 && call.col[0].Ri() == 0) ? 1 : 0;
        bitmaps += (call.op == "Bitmap") ? 1 : 0;
    }
    EXPECT_EQ(4, boxes);      // a, a1, a2, b; c lies below the view
    EXPECT_EQ(1 + 2, lines);  // a open: minus; b closed: plus
    EXPECT_EQ(1, blue);       // the cursor
    EXPECT_EQ(4, bitmaps);
}

TEST_F(TreeControlTest, RebuildingReleasesTheTreesAndTheirNodes)
{
    EXPECT_EQ(6, tree->GetNumNode());
    // The nodes a to c are released here, so the fixture's pointers to them are not used below.
    // The root stays and takes new nodes, the first of which becomes the cursor again.
    tree->CleanUp();
    EXPECT_EQ(0, tree->GetNumNode());
    EXPECT_EQ(0, tree->GetRoot()->GetNChild());
    const Node *again = tree->AddTextChild(tree->GetRoot(), "again");
    EXPECT_EQ(0, again->GetNChild());
    EXPECT_EQ(again, tree->GetCursorNode());
    dlg.Initialize();
    WzGuiTreeControl *second = dlg.AddTreeControl(0, 0, 3, 3, KXTRUE);
    EXPECT_EQ(tree, second);  // the store hands out the same tree
    EXPECT_EQ(0, second->GetNumNode());
}

}  // namespace
