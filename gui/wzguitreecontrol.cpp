/*
 * Keeps a tree of labelled nodes and lets the user walk, open, select, scroll and drag them inside
 * a dialog. The nodes live in nodeStore and point at one another below rootNode, and ShownNodes
 * flattens them into the row list that drawing, hit tests and cursor keys share. Layout changes
 * set needRePosition and the next Draw runs RePosition, so positions and contentHeight date from
 * the last layout. A mouse action goes from LButtonDown, which takes a capture, through
 * SetMouseState, which scrolls while the button is held, to LButtonUp, which drops the dragged
 * selection.
 */
#include "gui/wzguitreecontrol.h"

#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"
#include "platform/wzkeycode.h"

namespace {

int TreeMax(int a, int b)
{
    return a > b ? a : b;
}

}  // namespace

// Resets a node for first use or for reuse of its storage. Deleting children frees just the
// pointer array, since the child nodes are elements of the control's nodeStore. The node is not
// taken out of its old parent's list, so the caller must know that no live node still points at
// it.
void WzGuiTreeControlNode::Initialize(void)
{
    delete children;
    children = nullptr;
    parent = nullptr;
    treeNodeFlags = 0;
    x = 0;
    y = 0;
    label.Set(nullptr);
    picture.CleanUp();
    intAttrib = 0;
}

const WzGuiTreeControlNode *WzGuiTreeControlNode::GetChild(int i) const
{
    return (0 <= i && i < GetNChild()) ? (*children)[i] : nullptr;
}

// Climbs the parent links from this node, itself included, so a node counts as its own descendant.
// TransferNode and the drop test in LButtonUp depend on that to refuse a move onto the node
// itself.
KXBOOL WzGuiTreeControlNode::IsDescendantOf(const WzGuiTreeControlNode *node) const
{
    for (const WzGuiTreeControlNode *n = this; n != nullptr; n = n->parent) {
        if (n == node) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzGuiTreeControlNode::SetOpen(KXBOOL sw)
{
    // Bit 1 of treeNodeFlags means open and bit 2 means selected. This changes the flag alone;
    // rendering and layout are left to the caller.
    treeNodeFlags = (sw == KXTRUE ? (treeNodeFlags | 1) : (treeNodeFlags & ~1));
}

void WzGuiTreeControlNode::Select(void)
{
    SetSelect(KXTRUE);
}

void WzGuiTreeControlNode::Unselect(void)
{
    SetSelect(KXFALSE);
}

void WzGuiTreeControlNode::SetSelect(KXBOOL sw)
{
    // The selection colours are baked into the picture, so a change of the bit has to render
    // again. An unchanged bit skips that work, which keeps UnselectAll cheap on a large tree.
    const int wanted = (sw == KXTRUE ? (treeNodeFlags | 2) : (treeNodeFlags & ~2));
    if (wanted != treeNodeFlags) {
        treeNodeFlags = wanted;
        Render();
    }
}

void WzGuiTreeControlNode::Render(void)
{
    const bool selected = (IsSelected() == KXTRUE);
    const KxColor &fg = (selected ? WzGuiObject::defListActiveFgCol : WzGuiObject::defListFgCol);
    const KxColor &bg = (selected ? WzGuiObject::defListActiveBgCol : WzGuiObject::defListBgCol);
    KxBitmap bmp;
    // The ASCII renderer is tried when the Unicode one fails. If both fail, the picture becomes a
    // small empty bitmap, so a stale label never stays on screen.
    if (WzGuiObject::RenderUnicodeString(bmp, label.Txt(), fg, bg) == KXOK || WzGuiObject::RenderAsciiString(bmp, label.Txt(), fg, bg) == KXOK) {
        picture.SetBitmap(bmp);
    } else {
        picture.MakeSmallEmptyBitmap();
    }
}

// Links both directions but does not detach the node from an earlier parent; TransferNode does
// that first.
WzGuiTreeControlNode *WzGuiTreeControlNode::AddChild(WzGuiTreeControlNode *node)
{
    if (children == nullptr) {
        children = new KxArray<WzGuiTreeControlNode *>;
    }
    children->AppendItem(node);
    node->parent = this;
    return node;
}

// Drops the pointer from the list and leaves node->parent as it was, so the caller has to link the
// node elsewhere. A node that is not a child here changes nothing.
void WzGuiTreeControlNode::RemoveChild(const WzGuiTreeControlNode *node)
{
    for (int i = 0; i < GetNChild(); ++i) {
        if ((*children)[i] == node) {
            children->Delete(i);
            return;
        }
    }
}

WzGuiTreeControl::WzGuiTreeControl()
{
    itemType = WZGUIITEMTYPE_TREECONTROL;
    dropTarget = nullptr;
    Initialize(nullptr);
}

void WzGuiTreeControl::Initialize(WzGuiDialog *newOwner)
{
    WzGuiDialogItem::Initialize(newOwner);
    LocalInitialize();
}

// The storage of the node store stays; its nodes are initialised again when reused.
void WzGuiTreeControl::LocalInitialize(void)
{
    rootNode.Initialize();
    // AddChild and AddTextChild look at the parent's open flag before they ask for layout and
    // rendering. With the root open from the start, nodes put directly under it show up without a
    // call to OpenNode.
    rootNode.SetOpen(KXTRUE);
    rootNode.SetLabel(L"<<ROOT>>");
    rootNode.Render();
    nodeStore.SetN(0);
    treeOptions = 0;
    captureFlags = 0;
    scrollY = 0;
    nextAutoScrollClock = 0;
    rowGap = 2;
    cursorNode = nullptr;
    dropTarget = nullptr;
    dragStartX = dragStartY = 0;
    sliderGrabOffset = 0;
    lastMouseX = lastMouseY = 0;
    needRePosition = KXFALSE;
    // Starts at 1 rather than 0 because the slider arithmetic divides by contentHeight.
    contentHeight = 1;
    indent = 1;
}

void WzGuiTreeControl::RedrawRequest(void)
{
    if (owner != nullptr) {
        owner->SetNeedRedraw(KXTRUE);
    }
}

void WzGuiTreeControl::NotifySelChange(void)
{
    if (owner != nullptr) {
        owner->OnTreeControlSelChange(this);
    }
}

void WzGuiTreeControl::NotifyScroll(void)
{
    if (owner != nullptr) {
        owner->OnTreeControlScroll(this);
    }
}

// Returns null for a null parent or when the store cannot grow. Node addresses are kept in child
// lists, parent links and cursorNode, so this relies on nodeStore leaving its elements in place as
// it grows.
const WzGuiTreeControlNode *WzGuiTreeControl::AddChild(const Node *parent)
{
    if (parent == nullptr) {
        return nullptr;
    }
    const long long index = nodeStore.GetN();
    if (nodeStore.Increment() != KXOK) {
        return nullptr;
    }
    Node *const node = &nodeStore[index];
    // The slot may hold a node from before the last LocalInitialize, so it is reset before it is
    // linked in.
    node->Initialize();
    Writable(parent)->AddChild(node);
    // The first node added becomes the keyboard cursor; until then the cursor is null and SPACE,
    // LEFT and RIGHT do nothing.
    if (cursorNode == nullptr) {
        cursorNode = node;
    }
    if (parent->IsOpen() == KXTRUE) {
        RedrawRequest();
        needRePosition = KXTRUE;
    }
    return node;
}

const WzGuiTreeControlNode *WzGuiTreeControl::AddTextChild(const Node *parent, const wchar_t *text)
{
    const Node *const node = AddChild(parent);
    if (node != nullptr) {
        Writable(node)->SetLabel(text);
        // Under a closed parent the label is stored without a picture, because OpenNode renders
        // every descendant when the branch is opened.
        if (parent->IsOpen() == KXTRUE) {
            Writable(node)->Render();
            RedrawRequest();
            needRePosition = KXTRUE;
        }
    }
    return node;
}

const WzGuiTreeControlNode *WzGuiTreeControl::AddTextChild(const Node *parent, const char *text)
{
    KxWString wide;
    wide.SetUTF8String(text);
    return AddTextChild(parent, wide.Txt());
}

void WzGuiTreeControl::SetNodeLabel(const Node *node, const wchar_t *text)
{
    if (node == nullptr) {
        return;
    }
    Writable(node)->SetLabel(text);
    if (node->IsParentOpen() == KXTRUE) {
        Writable(node)->Render();
        RedrawRequest();
        needRePosition = KXTRUE;
    }
}

void WzGuiTreeControl::SetNodeLabel(const Node *node, const char *text)
{
    KxWString wide;
    wide.SetUTF8String(text);
    SetNodeLabel(node, wide.Txt());
}

// The node leaves its parent's children and becomes the new parent's last child, its own
// children with it; its picture is not rendered again. A new parent that is the node
// itself or lies below it would cut the branch off the tree (a cycle): refused.
KXBOOL WzGuiTreeControl::TransferNode(const Node *node, const Node *newParent)
{
    // The root has no parent and so cannot be moved. With A holding B, moving A under B is refused
    // because climbing from B reaches A.
    if (node == nullptr || newParent == nullptr || node->parent == nullptr || newParent->IsDescendantOf(node) == KXTRUE) {
        return KXFALSE;
    }
    // Removal has to come first: AddChild overwrites node->parent, and the old parent could then
    // no longer be found. When the new parent is the current one, the node simply moves to the end
    // of the list.
    node->parent->RemoveChild(node);
    Writable(newParent)->AddChild(Writable(node));
    needRePosition = KXTRUE;
    RedrawRequest();
    return KXTRUE;
}

// Opening renders the node and every descendant (open or not), breadth first.
void WzGuiTreeControl::OpenNode(const Node *node)
{
    // No redraw is requested here; the key and mouse handlers do that after the call.
    if (node == nullptr || node->IsOpen() == KXTRUE) {
        return;
    }
    needRePosition = KXTRUE;
    Writable(node)->SetOpen(KXTRUE);
    KxArray<Node *> queue;
    queue.AppendItem(Writable(node));
    // The queue grows while it is walked, so the loop reads GetN() again on each pass and uses
    // indices instead of iterators.
    for (long i = 0; i < queue.GetN(); ++i) {
        Node *const n = queue[i];
        n->Render();
        for (int k = 0; k < n->GetNChild(); ++k) {
            queue.AppendItem((*n->children)[k]);
        }
    }
}

// Closing drops the pictures of every descendant; the node keeps its own.
void WzGuiTreeControl::CloseNode(const Node *node)
{
    // The root cannot be closed through this method. The open flags of the descendants are left
    // alone, so opening the node again brings back the same branches.
    if (node == nullptr || node == &rootNode || node->IsOpen() != KXTRUE) {
        return;
    }
    needRePosition = KXTRUE;
    Writable(node)->SetOpen(KXFALSE);
    KxArray<Node *> stack;
    for (int k = 0; k < node->GetNChild(); ++k) {
        stack.AppendItem((*node->children)[k]);
    }
    while (stack.GetN() > 0) {
        Node *const n = stack[stack.GetN() - 1];
        // Allocating one element less is the pop; n was copied out beforehand. The same idiom
        // serves the other stacks here.
        stack.Alloc(stack.GetN() - 1, KXTRUE);
        n->picture.MakeSmallEmptyBitmap();
        for (int k = 0; k < n->GetNChild(); ++k) {
            stack.AppendItem((*n->children)[k]);
        }
    }
}

// Adds to the selection without clearing it, requesting a redraw or telling the owner. For a
// single selection call UnselectAll first, as KeyIn and LButtonDown do.
void WzGuiTreeControl::SelectNode(const Node *node)
{
    if (node != nullptr) {
        Writable(node)->Select();
    }
}

void WzGuiTreeControl::UnselectAll(void)
{
    rootNode.Unselect();
    // Walks the store instead of the tree, so nodes in closed branches are cleared as well.
    for (long long i = 0; i < nodeStore.GetN(); ++i) {
        nodeStore[i].Unselect();
    }
}

namespace {

// Appends the nodes below root depth first, descending into closed nodes too unless
// openOnly, with an explicit stack so that deep trees cannot exhaust the call stack.
void AppendNodesBelow(const WzGuiTreeControlNode &root, KxArray<const WzGuiTreeControlNode *> &nodes, bool openOnly)
{
    KxArray<const WzGuiTreeControlNode *> stack;
    // Children are pushed last to first so that the first one is popped first. For A (holding A1)
    // and B the stack gets B, A; popping A pushes A1, and the result is A, A1, B.
    for (int k = root.GetNChild() - 1; k >= 0; --k) {
        stack.AppendItem(root.GetChild(k));
    }
    while (stack.GetN() > 0) {
        const WzGuiTreeControlNode *const n = stack[stack.GetN() - 1];
        stack.Alloc(stack.GetN() - 1, KXTRUE);
        nodes.AppendItem(n);
        if (!openOnly || n->IsOpen() == KXTRUE) {
            for (int k = n->GetNChild() - 1; k >= 0; --k) {
                stack.AppendItem(n->GetChild(k));
            }
        }
    }
}

}  // namespace

// Every node below the root, open or not.
void WzGuiTreeControl::AllNodes(KxArray<const Node *> &nodes) const
{
    nodes.CleanUp();
    AppendNodesBelow(rootNode, nodes, false);
}

// The root when asked and shown, then the root's children depth first, descending only
// into open nodes (the root's own open flag is not consulted).
void WzGuiTreeControl::ShownNodes(KxArray<const Node *> &nodes, bool withRoot) const
{
    nodes.CleanUp();
    if (withRoot && ShowRoot() == KXTRUE) {
        nodes.AppendItem(&rootNode);
    }
    AppendNodesBelow(rootNode, nodes, true);
}

// Returns the first selected node in depth-first order, the root before all others, even when it
// is hidden in a closed branch. Null means nothing is selected.
const WzGuiTreeControlNode *WzGuiTreeControl::GetSelection(void) const
{
    if (rootNode.IsSelected() == KXTRUE) {
        return &rootNode;
    }
    KxArray<const Node *> nodes;
    AllNodes(nodes);
    for (const Node *n : nodes) {
        if (n->IsSelected() == KXTRUE) {
            return n;
        }
    }
    return nullptr;
}

void WzGuiTreeControl::GetAllSelectedNode(KxArray<const Node *> &selected) const
{
    KxArray<const Node *> nodes;
    AllNodes(nodes);
    selected.CleanUp();
    if (rootNode.IsSelected() == KXTRUE) {
        selected.AppendItem(&rootNode);
    }
    for (const Node *n : nodes) {
        if (n->IsSelected() == KXTRUE) {
            selected.AppendItem(n);
        }
    }
}

void WzGuiTreeControl::GetAllVisibleNode(KxArray<const Node *> &nodes) const
{
    ShownNodes(nodes, true);
}

void WzGuiTreeControl::SetMultiSelect(KXBOOL sw)
{
    // In treeOptions bit 1 is multiple selection, bit 2 dragging and bit 4 the shown root.
    // Switching multiple selection off leaves the nodes that are already selected as they are.
    treeOptions = (sw == KXTRUE ? (treeOptions | 1) : (treeOptions & ~1));
}

void WzGuiTreeControl::SetCanDragNode(KXBOOL sw)
{
    treeOptions = (sw == KXTRUE ? (treeOptions | 2) : (treeOptions & ~2));
}

void WzGuiTreeControl::SetShowRoot(KXBOOL sw)
{
    const int wanted = (sw == KXTRUE ? (treeOptions | 4) : (treeOptions & ~4));
    if (wanted != treeOptions) {
        treeOptions = wanted;
        // Showing the root adds a row and indents the others by one level, so this option needs a
        // new layout.
        needRePosition = KXTRUE;
        RedrawRequest();
    }
}

// Takes the value as given, without ClampScroll, and does not call NotifyScroll.
void WzGuiTreeControl::SetYScroll(int pixels)
{
    if (pixels != scrollY) {
        scrollY = pixels;
        RedrawRequest();
    }
}

void WzGuiTreeControl::SetCaptureScrollBar(KXBOOL sw)
{
    // In captureFlags bit 1 means the slider is held and bit 2 that nodes are being dragged; both
    // are cleared when the left button goes up.
    captureFlags = (sw == KXTRUE ? (captureFlags | 1) : (captureFlags & ~1));
}

void WzGuiTreeControl::SetCaptureDragNode(KXBOOL sw, int mx, int my)
{
    captureFlags = (sw == KXTRUE ? (captureFlags | 2) : (captureFlags & ~2));
    if (sw == KXTRUE) {
        dragStartX = mx;
        dragStartY = my;
    }
}

// Both corners are inclusive: with x0 10, wid 200 and a bar width of 16 the bar covers columns 194
// to 209, which are 16 pixels.
void WzGuiTreeControl::GetVerticalScrollBarRect(int &bx0, int &by0, int &bx1, int &by1) const
{
    bx0 = x0 + wid - defHScrollBar;
    by0 = y0;
    bx1 = x0 + wid - 1;
    by1 = y0 + hei - 1;
}

void WzGuiTreeControl::GetVerticalScrollBarSliderRect(int &tx0, int &ty0, int &tx1, int &ty1) const
{
    GetVerticalScrollBarRect(tx0, ty0, tx1, ty1);
    // Leaves a square as high as the bar is wide at either end; SetMouseState scrolls by rows
    // while the button is held there.
    ty0 = y0 + defHScrollBar;
    ty1 = y0 + hei - 1 - defHScrollBar;
}

// The result is in content coordinates, measured from the top of the unscrolled tree. The caller
// adds x0 and y0 and subtracts scrollY, as Draw does. The label begins after the open/close box,
// which is indent wide, and a gap.
void WzGuiTreeControl::GetNodeRect(int &nx0, int &ny0, int &nx1, int &ny1, const Node *node) const
{
    nx0 = node->x + indent + defHSpaceUnit;
    ny0 = node->y;
    nx1 = nx0 + node->Width();
    ny1 = node->y + node->Height();
}

KXBOOL WzGuiTreeControl::IsCursorWithinNode(const Node *node, int cx, int cy) const
{
    // There is no right-hand limit, so the space beside a short label counts as part of the node,
    // while the box on its left does not.
    return (cx >= node->x + indent + defHSpaceUnit && node->y <= cy && cy <= node->y + node->Height()) ? KXTRUE : KXFALSE;
}

const WzGuiTreeControlNode *WzGuiTreeControl::FindNodeAtWindowCoord(int mx, int my) const
{
    const int cx = mx - x0, cy = my - y0 + scrollY;
    KxArray<const Node *> nodes;
    ShownNodes(nodes, true);
    for (const Node *n : nodes) {
        if (IsCursorWithinNode(n, cx, cy) == KXTRUE) {
            return n;
        }
    }
    return nullptr;
}

// The shown node offset places from the show-top node, the first (root never counted) that
// reaches below the view's top: 0 that node, 1 the next, -1 the last one hidden above it;
// null when there is none.
const WzGuiTreeControlNode *WzGuiTreeControl::ShownNodeFromShowTop(long offset) const
{
    KxArray<const Node *> nodes;
    ShownNodes(nodes, false);
    for (long i = 0; i < nodes.GetN(); ++i) {
        // With lower edges at 20, 38 and 56 and scrollY 25, the second row is the show-top node.
        // Offset 1 then gives the third row and -1 the first, while 2 falls outside the list and
        // gives null.
        if (nodes[i]->LowerY() - scrollY > 0) {
            const long k = i + offset;
            return (0 <= k && k < nodes.GetN()) ? nodes[k] : nullptr;
        }
    }
    return nullptr;
}

const WzGuiTreeControlNode *WzGuiTreeControl::GetShowTopNode(void) const
{
    return ShownNodeFromShowTop(0);
}

const WzGuiTreeControlNode *WzGuiTreeControl::GetSecondVisibleNode(void) const
{
    return ShownNodeFromShowTop(1);
}

const WzGuiTreeControlNode *WzGuiTreeControl::GetLastHiddenNode(void) const
{
    return ShownNodeFromShowTop(-1);
}

// Moves up by one row, to the top of the last hidden one. When no row is hidden but the view is
// still scrolled, it goes to 0, which brings back the top margin and a shown root. Callers send
// NotifyScroll themselves.
void WzGuiTreeControl::ScrollUp(void)
{
    const Node *const top = GetShowTopNode(), *const before = GetLastHiddenNode();
    if (top != nullptr && before != nullptr) {
        scrollY = before->y;
        RedrawRequest();
    } else if (scrollY > 0) {
        scrollY = 0;
        RedrawRequest();
    }
}

// No lower limit: the last row can be brought to the top edge.
void WzGuiTreeControl::ScrollDown(void)
{
    const Node *const top = GetShowTopNode(), *const after = GetSecondVisibleNode();
    if (top != nullptr && after != nullptr) {
        scrollY = after->y;
        RedrawRequest();
    }
}

// Rows from (defHSpaceUnit, defVSpaceUnit) down, each max(label height, character height)
// plus rowGap high, each level indented by the character height; nodes in closed branches
// keep their old positions.
void WzGuiTreeControl::RePosition(void)
{
    int cw, ch;
    GetAsciiCharacterBitmapSize(cw, ch);
    contentHeight = 1;
    // The open/close box is a square of one character height, so indent is both the box size and
    // the step per level.
    indent = ch;
    int baseX = defHSpaceUnit, y = defVSpaceUnit;
    if (ShowRoot() == KXTRUE) {
        rootNode.SetPosition(defHSpaceUnit, defVSpaceUnit);
        baseX += indent;
        // With a character height of 16, a label 14 high and rowGap 2, the next row starts 18
        // pixels lower. Heights come from the pictures, so labels must be rendered before the
        // layout runs.
        y += TreeMax(rootNode.Height(), ch) + rowGap;
        contentHeight = TreeMax(contentHeight, y);
    }
    // Depth travels with each node on the stack because the nodes do not store it; the root's
    // children have depth 0.
    struct Step {
        const Node *node;
        int depth;
    };
    KxArray<Step> stack;
    for (int k = rootNode.GetNChild() - 1; k >= 0; --k) {
        stack.AppendItem(Step{rootNode.GetChild(k), 0});
    }
    while (stack.GetN() > 0) {
        const Step step = stack[stack.GetN() - 1];
        stack.Alloc(stack.GetN() - 1, KXTRUE);
        step.node->SetPosition(baseX + step.depth * indent, y);
        y += TreeMax(step.node->Height(), ch) + rowGap;
        contentHeight = TreeMax(contentHeight, y);
        if (step.node->IsOpen() == KXTRUE) {
            for (int k = step.node->GetNChild() - 1; k >= 0; --k) {
                stack.AppendItem(Step{step.node->GetChild(k), step.depth + 1});
            }
        }
    }
    needRePosition = KXFALSE;
}

int WzGuiTreeControl::ClampScroll(long long value) const
{
    // Lets the content scroll until its end reaches the middle of the view: content 1000 and
    // height 300 allow 850. Content of 100 gives -50, and the later test against 0 turns that into
    // no scrolling. Clamping happens in long long, before the value is narrowed to int.
    const long long top = contentHeight - hei / 2;
    if (value > top) {
        value = top;
    }
    return value < 0 ? 0 : (int)value;
}

// A track of zero length counts as one pixel long.
int WzGuiTreeControl::TrackLength(void) const
{
    int tx0, ty0, tx1, ty1;
    GetVerticalScrollBarSliderRect(tx0, ty0, tx1, ty1);
    // Used as a divisor when a mouse position is turned into a scroll value, so a tree too low for
    // its two end squares must not yield zero or less.
    return ty1 - ty0 > 0 ? ty1 - ty0 : 1;
}

// Always reports the key as unused, so that the dialog goes on to its shortcut keys.
KXBOOL WzGuiTreeControl::KeyIn(int key, KXBOOL, KXBOOL, KXBOOL)
{
    switch (key) {
    case WZKEY_SPACE:
        if (cursorNode != nullptr) {
            if (MultiSelectMode() == KXTRUE) {
                Writable(cursorNode)->SetSelect(cursorNode->IsSelected() == KXTRUE ? KXFALSE : KXTRUE);
            } else if (cursorNode->IsSelected() == KXTRUE) {
                // In single selection SPACE cannot deselect, and a node that is already selected
                // causes neither a redraw nor a notification.
                break;
            } else {
                UnselectAll();
                Writable(cursorNode)->Select();
            }
            RedrawRequest();
            NotifySelChange();
        }
        break;
    case WZKEY_UP:
    case WZKEY_DOWN: {
        KxArray<const Node *> nodes;
        ShownNodes(nodes, true);
        long at = -1;
        for (long i = 0; i < nodes.GetN(); ++i) {
            if (nodes[i] == cursorNode) {
                at = i;
                break;
            }
        }
        const long to = (key == WZKEY_UP ? at - 1 : at + 1);
        // A cursor that is null or inside a closed branch is not in the list and leaves at at -1.
        // Without that test DOWN would compute 0 and jump to the first row.
        if (at < 0 || to < 0 || to >= nodes.GetN()) {
            break;
        }
        cursorNode = nodes[to];
        RedrawRequest();
        // Scrolls just far enough to show the whole row: with hei 300 and scrollY 0, a lower edge
        // at 310 gives scrollY 10. For a row taller than the view the second test wins and its
        // lower edge is shown.
        if (cursorNode->y < scrollY) {
            scrollY = cursorNode->y;
            NotifyScroll();
        }
        if (cursorNode->LowerY() - scrollY > hei) {
            scrollY = cursorNode->LowerY() - hei;
            NotifyScroll();
        }
        break;
    }
    case WZKEY_LEFT:
        if (cursorNode != nullptr) {
            CloseNode(cursorNode);
            RedrawRequest();
        }
        break;
    case WZKEY_RIGHT:
        if (cursorNode != nullptr) {
            OpenNode(cursorNode);
            RedrawRequest();
        }
        break;
    case WZKEY_WHEELUP:
        ScrollUp();
        // The owner is told for every wheel step, even when the view was already at its end.
        NotifyScroll();
        break;
    case WZKEY_WHEELDOWN:
        ScrollDown();
        NotifyScroll();
        break;
    default:
        break;
    }
    return KXFALSE;
}

KXBOOL WzGuiTreeControl::CharIn(int)
{
    return KXFALSE;
}

void WzGuiTreeControl::LButtonDown(int mx, int my)
{
    int tx0, trackTop, tx1, trackBottom;
    GetVerticalScrollBarSliderRect(tx0, trackTop, tx1, trackBottom);
    if (IsScrollBarShown() == KXTRUE && x0 + wid - defHScrollBar <= mx && mx < x0 + wid && trackTop <= my && my <= trackBottom) {
        const int L = trackBottom - trackTop + 1;
        // Maps content to track pixels. With L 200, contentHeight 1000, hei 250 and scrollY 300
        // the slider starts 60 pixels down and is 50 long. The products are taken in long long so
        // that large trees do not overflow.
        int sliderTop = trackTop + (int)((long long)scrollY * L / contentHeight);
        const int sliderBottom =
            (trackBottom < sliderTop + (int)((long long)L * hei / contentHeight) ? trackBottom : sliderTop + (int)((long long)L * hei / contentHeight));
        if (my < sliderTop || sliderBottom < my) {
            // A press beside the slider brings the slider's top to the mouse. In a 200 pixel track
            // over 1000 pixels of content, a press 100 down gives 100 * 1000 / 199 = 502, and the
            // slider top computed again below is 100 down.
            scrollY = ClampScroll((long long)(my - trackTop) * contentHeight / TrackLength());
            NotifyScroll();
            RedrawRequest();
            sliderTop = trackTop + (int)((long long)scrollY * L / contentHeight);
        }
        SetCaptureScrollBar(KXTRUE);
        dragStartX = mx;
        dragStartY = my;
        // Remembers how far the slider's top lies above the mouse, so that dragging keeps that
        // distance and the slider does not jump on the first move.
        sliderGrabOffset = sliderTop - my;
        return;
    }
    if (mx < x0 || mx > x0 + wid || my < y0 || my > y0 + hei) {
        return;
    }
    const int cx = mx - x0, cy = my - y0 + scrollY;
    KxArray<const Node *> nodes;
    ShownNodes(nodes, true);
    for (const Node *n : nodes) {
        if (cy < n->y) {
            continue;
        }
        // Hits the open/close box, which lies left of the label and neither moves the cursor nor
        // changes the selection.
        if (cy <= n->y + indent && n->x <= cx && cx <= n->x + indent) {
            if (n->IsOpen() == KXTRUE) {
                // Closing by mouse changes the flag alone and keeps the pictures of the
                // descendants; OpenNode renders them again later.
                Writable(n)->SetOpen(KXFALSE);
            } else {
                OpenNode(n);
            }
            needRePosition = KXTRUE;
            RedrawRequest();
        } else if (cy <= n->y + n->Height() && cx >= n->x + indent + defHSpaceUnit) {
            cursorNode = n;
            if (MultiSelectMode() == KXTRUE) {
                Writable(n)->SetSelect(n->IsSelected() == KXTRUE ? KXFALSE : KXTRUE);
                RedrawRequest();
                NotifySelChange();
                // A click that has just deselected the node must not start a drag of the remaining
                // selection.
                if (n->IsSelected() == KXTRUE) {
                    SetCaptureDragNode(KXTRUE, mx, my);
                }
            } else {
                if (n->IsSelected() != KXTRUE) {
                    UnselectAll();
                    Writable(n)->Select();
                    RedrawRequest();
                    NotifySelChange();
                }
                // The capture is taken even when the node was selected before, so an existing
                // selection can be dragged without a new notification.
                SetCaptureDragNode(KXTRUE, mx, my);
            }
            break;
        }
    }
}

// A drop on a node outside the selection moves every selected node, in depth-first order,
// to the end of the target's children; a drop on a selected node or below one moves nothing.
void WzGuiTreeControl::LButtonUp(int mx, int my)
{
    const Node *const target = FindNodeAtWindowCoord(mx, my);
    // LButtonDown takes the drag capture without asking CanDragNode, so the option is applied
    // here, at the drop.
    if (CanDragNode() == KXTRUE && CaptureDragNode() == KXTRUE && target != nullptr) {
        KxArray<const Node *> selected;
        GetAllSelectedNode(selected);
        bool refused = false;
        for (const Node *n : selected) {
            // A plain click ends on the node it selected, which counts as its own descendant, so
            // it is refused here and moves nothing.
            refused = refused || target->IsDescendantOf(n) == KXTRUE;
        }
        if (!refused && selected.GetN() > 0) {
            if (owner != nullptr) {
                owner->OnTreeControlNodeAboutToMove(this, (int)selected.GetN(), selected.GetArray());
            }
            // When a node and one of its descendants are both selected, both end up directly under
            // the target. With A holding B and target T, A goes to T first, then B leaves A and
            // follows it as a child of T.
            for (const Node *n : selected) {
                TransferNode(n, target);
            }
            if (owner != nullptr) {
                owner->OnTreeControlNodeMoved(this, (int)selected.GetN(), selected.GetArray());
            }
        }
    }
    dropTarget = nullptr;
    captureFlags &= ~3;
}

void WzGuiTreeControl::SetMouseState(KXBOOL lb, KXBOOL, KXBOOL, int mx, int my)
{
    const unsigned int now = (unsigned int)WzGuiClock();
    // A button found up ends both captures. LButtonUp therefore has to run before a call that
    // reports the release, or the drop finds no capture and is lost.
    if (lb != KXTRUE) {
        captureFlags &= ~3;
    }
    if (CaptureDragNode() == KXTRUE) {
        const Node *under = FindNodeAtWindowCoord(mx, my);
        // A selected node is no drop target. Remembering the last target limits the redraw request
        // to the moments when it changes.
        if (under != nullptr && under->IsSelected() == KXTRUE) {
            under = nullptr;
        }
        if (under != dropTarget) {
            dropTarget = under;
            RedrawRequest();
        }
        // Dragging above or below the view scrolls one row at a time, with at least 100 clock
        // units between steps.
        if (my < y0 && nextAutoScrollClock < now) {
            ScrollUp();
            NotifyScroll();
            nextAutoScrollClock = now + 100;
        } else if (my > y0 + hei && nextAutoScrollClock < now) {
            ScrollDown();
            NotifyScroll();
            nextAutoScrollClock = now + 100;
        }
    }
    lastMouseX = mx;
    lastMouseY = my;
    if (lb != KXTRUE) {
        return;
    }
    // Holding the button on an end square repeats the row step. The timer is shared with the drag
    // scrolling above, so a step made there in this call holds this one back.
    if (nextAutoScrollClock < now && IsScrollBarShown() == KXTRUE) {
        if (x0 + wid - defHScrollBar <= mx && mx < x0 + wid && y0 <= my && my <= y0 + hei - 1) {
            if (my <= y0 + defHScrollBar) {
                ScrollUp();
                NotifyScroll();
                RedrawRequest();
            } else if (my >= y0 + hei - 1 - defHScrollBar) {
                ScrollDown();
                NotifyScroll();
                RedrawRequest();
            }
        }
        nextAutoScrollClock = now + 100;
    }
    if (CaptureScrollBar() == KXTRUE) {
        int tx0, trackTop, tx1, trackBottom;
        GetVerticalScrollBarSliderRect(tx0, trackTop, tx1, trackBottom);
        // The reverse of the slider mapping: the mouse plus the grab offset is the wanted slider
        // top. Horizontal position is not checked, so the drag continues when the mouse leaves the
        // bar sideways.
        const int value = ClampScroll((long long)contentHeight * (my + sliderGrabOffset - trackTop) / TrackLength());
        if (value != scrollY) {
            scrollY = value;
            NotifyScroll();
            RedrawRequest();
        }
    }
}

void WzGuiTreeControl::Draw(KXBOOL isFocus, KXBOOL, const KxColor &bgCol, const KxColor &fgCol, const KxColor &, const KxColor &, const KxColor &frameCol) const
{
    // The layout is done lazily, so that a series of changes costs one pass. It must come before
    // anything below reads positions or contentHeight. Draw is const, hence the cast.
    if (needRePosition == KXTRUE) {
        const_cast<WzGuiTreeControl *>(this)->RePosition();
    }
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    if (scheme == 1) {
        if (isFocus == KXTRUE) {
            // Filled two pixels larger than the tree; the background painted over it leaves just
            // the focus frame visible.
            out.DrawRect(x0 - 2, y0 - 2, x0 + wid + 1, y0 + hei + 1, frameCol, KXTRUE);
        }
        out.DrawRect(x0, y0, x0 + wid - 1, y0 + hei - 1, defListBgCol, KXTRUE);
    } else {
        out.DrawRect(x0, y0, x0 + wid - 1, y0 + hei - 1, defListBgCol, KXTRUE);
        DrawRect(isFocus, fgCol);
    }
    out.SetClipRect(x0, y0, wid, hei);

    KxArray<const Node *> nodes;
    ShownNodes(nodes, true);
    KxColor light;
    // The background lightened by 0.2 per channel and capped at 1.0: 0.3 becomes 0.5 and 0.9
    // becomes 1.0.
    light.SetDoubleRGB(defListBgCol.Rd() + 0.2 < 1.0 ? defListBgCol.Rd() + 0.2 : 1.0, defListBgCol.Gd() + 0.2 < 1.0 ? defListBgCol.Gd() + 0.2 : 1.0,
                       defListBgCol.Bd() + 0.2 < 1.0 ? defListBgCol.Bd() + 0.2 : 1.0);
    // Row backgrounds get a pass of their own. They extend beyond the labels, and painted together
    // with them a band could cover part of a neighbour's box or text.
    for (const Node *n : nodes) {
        const int by = y0 + n->y - scrollY;
        if (by + n->Height() < y0 - 1 || by - 1 > y0 + hei) {
            continue;  // outside the clip
        }
        const int lx = x0 + n->x + indent + defHSpaceUnit;
        if (scheme == 1) {
            if (n->IsSelected() == KXTRUE) {
                out.DrawRect(x0, by - 1, x0 + wid - 1, by + n->Height(), defListActiveBgCol, KXTRUE);
            } else {
                // Corners run top left, top right, bottom right, bottom left, so the two light
                // colours shade each row from its top edge down.
                const double xy[8] = {(double)x0,           (double)by - 1,           (double)x0 + wid - 1, (double)by - 1,
                                      (double)x0 + wid - 1, (double)by + n->Height(), (double)x0,           (double)by + n->Height()};
                const KxColor col[4] = {light, light, defListBgCol, defListBgCol};
                out.DrawGradationPolygon(4, xy, col);
            }
        } else if (n->IsSelected() == KXTRUE) {
            out.DrawRect(lx - 1, by - 1, lx - 1 + indent + n->Width(), by + n->Height(), defListActiveBgCol, KXTRUE);
        }
    }
    for (const Node *n : nodes) {
        const int bx = x0 + n->x, by = y0 + n->y - scrollY;
        if (by + n->Height() < y0 - 1 || by - 1 > y0 + hei) {
            continue;
        }
        const int lx = bx + indent + defHSpaceUnit;
        out.DrawRect(bx, by, bx + indent, by + indent, fgCol, KXFALSE);
        out.DrawBmpArray(n->picture, lx, by);
        if (n == cursorNode) {
            out.DrawRect(lx - 1, by - 1, lx - 1 + indent + n->Width(), by + n->Height(), KxBlue(), KXFALSE);
        }
        // A node without children shows an empty box. The horizontal line makes a minus for an
        // open node, and the vertical one turns it into a plus for a closed node.
        if (n->GetNChild() > 0) {
            out.DrawLine(bx, by + indent / 2, bx + indent, by + indent / 2, fgCol);
            if (n->IsOpen() != KXTRUE) {
                out.DrawLine(bx + indent / 2, by, bx + indent / 2, by + indent, fgCol);
            }
        }
    }
    // The mask goes over the rows but before the scroll bar, which is therefore not dimmed.
    if (enabled != KXTRUE) {
        out.DrawMask(fgCol, bgCol, x0, y0, wid, hei);
    }
    if (IsScrollBarShown() == KXTRUE) {
        int bx0, by0, bx1, by1, tx0, trackTop, tx1, trackBottom;
        GetVerticalScrollBarRect(bx0, by0, bx1, by1);
        GetVerticalScrollBarSliderRect(tx0, trackTop, tx1, trackBottom);
        DrawVerticalScrollBar(bx0, by0, bx1, by1, bgCol, fgCol);
        DrawVerticalScrollBarSlider(bx0, trackTop, bx1, trackBottom, contentHeight, scrollY, hei, bgCol, fgCol);
    }
    // The clip has to end here because the dragged pictures follow the mouse and may lie outside
    // the tree.
    out.ClearClipRect();
    // Until the mouse leaves the point of the press this is still a click, and no dragged pictures
    // are shown.
    if (CaptureDragNode() == KXTRUE && (lastMouseX != dragStartX || lastMouseY != dragStartY)) {
        KxArray<const Node *> selected;
        GetAllSelectedNode(selected);
        int y = lastMouseY;
        for (const Node *n : selected) {
            out.DrawBmpArray(n->picture, lastMouseX, y);
            y += n->Height();
        }
        const Node *const under = FindNodeAtWindowCoord(lastMouseX, lastMouseY);
        if (under != nullptr) {
            int nx0, ny0, nx1, ny1;
            GetNodeRect(nx0, ny0, nx1, ny1, under);
            const int X = x0 + nx0, Y = y0 + ny0 - scrollY;
            out.DrawRect(X, Y, x0 + nx1, y0 + ny1 - scrollY, KxWhite(), KXFALSE);
            bool inSelection = false;
            for (const Node *n : selected) {
                // The same test as in LButtonUp, so the red cross appears over exactly those nodes
                // where a drop would be refused.
                inSelection = inSelection || under->IsDescendantOf(n) == KXTRUE;
            }
            if (inSelection) {
                // Two passes one pixel apart make the cross two pixels thick.
                for (int shift = 0; shift < 2; ++shift) {
                    out.DrawLine(X + shift, Y, X + shift + indent, Y + indent, KxRed());
                    out.DrawLine(X + shift + indent, Y, X + shift, Y + indent, KxRed());
                }
            }
        }
    }
}

// The tree is width characters wide and nLine lines high, without margins.
WzGuiTreeControl *WzGuiDialog::AddTreeControl(int id, int key, int nLine, int nWidth, KXBOOL newLine)
{
    const long long index = treeStore.GetN();
    // Returns null when the store cannot grow, before the dialog has been changed. itemList keeps
    // the tree's address, so treeStore must leave its elements in place.
    if (treeStore.Increment() != KXOK) {
        return nullptr;
    }
    WzGuiTreeControl *const tree = &treeStore[index];
    // Has to run before the placing and labelling, since it resets the item's state and sets its
    // owner.
    tree->Initialize(this);
    int cw, ch;
    GetAsciiCharacterBitmapSize(cw, ch);
    PlaceNewItem(tree, nWidth * cw, nLine * ch, newLine);
    // A tree has no label of its own; the cast selects the wide-character overload for the null.
    SetIdKeyLabel(tree, id, key, (const wchar_t *)nullptr);
    itemList.AppendItem(tree);
    return tree;
}
