#ifndef KX_GUI_WZGUITREECONTROL_H
#define KX_GUI_WZGUITREECONTROL_H

#include "base/kxarray.h"
#include "base/kxsegmentedarray.h"
#include "base/kxstring.h"
#include "gui/wzguidialogitem.h"

// One node of a tree control: parent, children (a list made at the first child), flags
// (bit 0 open, bit 1 selected), the row position the layout gave it (content pixels), its
// label, the label rendered, and an integer for the caller. Callers hold read-only handles;
// the tree's operations change the nodes.
class WzGuiTreeControlNode {
public:
    WzGuiTreeControlNode() = default;
    ~WzGuiTreeControlNode() { delete children; }
    WzGuiTreeControlNode(const WzGuiTreeControlNode &) = delete;
    WzGuiTreeControlNode &operator=(const WzGuiTreeControlNode &) = delete;
    void Initialize(void);  // the children list deleted (not the children), everything cleared

    const WzGuiTreeControlNode *GetParent(void) const { return parent; }
    int GetNChild(void) const { return children != nullptr ? (int)children->GetN() : 0; }
    const WzGuiTreeControlNode *GetChild(int i) const;  // null out of range
    KXBOOL IsOpen(void) const { return (treeNodeFlags & 1) != 0 ? KXTRUE : KXFALSE; }
    KXBOOL IsParentOpen(void) const { return parent != nullptr ? parent->IsOpen() : KXFALSE; }
    KXBOOL IsSelected(void) const { return (treeNodeFlags & 2) != 0 ? KXTRUE : KXFALSE; }
    void GetLabel(KxWString &str) const { str = label; }
    void SetIntAttrib(int value) const { intAttrib = value; }
    int GetIntAttrib(void) const { return intAttrib; }
    void SetPosition(int nx, int ny) const
    {
        x = nx;
        y = ny;
    }
    int GetX(void) const { return x; }
    int GetY(void) const { return y; }
    int LowerY(void) const { return y + picture.GetHeight(); }
    int Width(void) const { return picture.GetWidth(); }
    int Height(void) const { return picture.GetHeight(); }
    const WzGuiBitmapType &GetBitmap(void) const { return picture; }
    KXBOOL IsDescendantOf(const WzGuiTreeControlNode *node) const;  // this node or any node below it

private:
    friend class WzGuiTreeControl;

    void SetOpen(KXBOOL sw);
    void Select(void);  // a change of the selection renders again
    void Unselect(void);
    void SetSelect(KXBOOL sw);
    void Render(void);  // the label in the list colours of its selection; the small empty picture when no renderer draws it
    void SetLabel(const wchar_t *str) { label.Set(str); }
    WzGuiTreeControlNode *AddChild(WzGuiTreeControlNode *node);
    void RemoveChild(const WzGuiTreeControlNode *node);

    WzGuiTreeControlNode *parent = nullptr;               // null for the root
    KxArray<WzGuiTreeControlNode *> *children = nullptr;  // owned list; the children live in the tree's store
    int treeNodeFlags = 0;                                // bit 0 open, bit 1 selected
    mutable int x = 0, y = 0;                             // row position, content pixels
    KxWString label;
    WzGuiBitmapType picture;  // the rendered label
    mutable int intAttrib = 0;
};

// A hierarchy of labelled nodes, one row per shown node, indented by depth, with a box in
// front of each that opens and closes it. Single or multiple selection, a keyboard cursor,
// a vertical scroll bar, an optional visible root, and the selected nodes dragged onto
// another node become its last children; a node is never moved under itself or one of its
// descendants. The dialog hears OnTreeControlSelChange, OnTreeControlScroll,
// OnTreeControlNodeAboutToMove and OnTreeControlNodeMoved. Labels are rendered on change
// (closing a branch drops its pictures, opening renders them again); the rows are laid
// out again lazily before drawing. Always used inside a dialog. Main thread only.
class WzGuiTreeControl : public WzGuiDialogItem {
public:
    typedef WzGuiTreeControlNode Node;

    WzGuiTreeControl();
    WzGuiTreeControl(const WzGuiTreeControl &) = delete;
    WzGuiTreeControl &operator=(const WzGuiTreeControl &) = delete;
    void Initialize(WzGuiDialog *owner);  // the bare root; options off
    void LocalInitialize(void);           // the same without the item base
    void CleanUp(void) { LocalInitialize(); }

    // Nodes (handles obtained before a CleanUp must not be used afterwards).
    const Node *GetRoot(void) const { return &rootNode; }
    const Node *AddChild(const Node *parent);  // a new last child without label; null when the store cannot grow
    const Node *AddTextChild(const Node *parent, const wchar_t *label);
    const Node *AddTextChild(const Node *parent, const char *label);
    void SetNodeLabel(const Node *node, const wchar_t *label);
    void SetNodeLabel(const Node *node, const char *label);
    KXBOOL TransferNode(const Node *node, const Node *newParent);  // KXFALSE (nothing moves) for the root or a move under itself
    void OpenNode(const Node *node);
    void CloseNode(const Node *node);   // never the root
    void SelectNode(const Node *node);  // selected (a change renders again); no notification
    void UnselectAll(void);
    const Node *GetSelection(void) const;  // the root when selected, else the first selected depth first
    void GetAllSelectedNode(KxArray<const Node *> &nodes) const;
    void GetAllVisibleNode(KxArray<const Node *> &nodes) const;     // display order, the root when shown
    long GetNumNode(void) const { return (long)nodeStore.GetN(); }  // the nodes below the root

    // Options and scrolling.
    void SetMultiSelect(KXBOOL sw);
    KXBOOL MultiSelectMode(void) const { return (treeOptions & 1) != 0 ? KXTRUE : KXFALSE; }
    void SetCanDragNode(KXBOOL sw);
    KXBOOL CanDragNode(void) const { return (treeOptions & 2) != 0 ? KXTRUE : KXFALSE; }
    void SetShowRoot(KXBOOL sw);
    KXBOOL ShowRoot(void) const { return (treeOptions & 4) != 0 ? KXTRUE : KXFALSE; }
    void SetYScroll(int pixels);  // no clamping
    int GetYScroll(void) const { return scrollY; }
    void SetCaptureScrollBar(KXBOOL sw);
    KXBOOL CaptureScrollBar(void) const { return (captureFlags & 1) != 0 ? KXTRUE : KXFALSE; }
    void SetCaptureDragNode(KXBOOL sw, int mx, int my);
    KXBOOL CaptureDragNode(void) const { return (captureFlags & 2) != 0 ? KXTRUE : KXFALSE; }
    const Node *GetCursorNode(void) const { return cursorNode; }
    const Node *GetDropTarget(void) const { return dropTarget; }
    int GetContentHeight(void) const { return contentHeight; }
    int GetIndent(void) const { return indent; }

    // Geometry (window pixels unless said).
    void GetVerticalScrollBarRect(int &bx0, int &by0, int &bx1, int &by1) const;
    void GetVerticalScrollBarSliderRect(int &tx0, int &ty0, int &tx1, int &ty1) const;
    void GetNodeRect(int &nx0, int &ny0, int &nx1, int &ny1, const Node *node) const;  // the label, content pixels
    KXBOOL IsCursorWithinNode(const Node *node, int cx, int cy) const;                 // content pixels
    const Node *FindNodeAtWindowCoord(int mx, int my) const;
    const Node *GetShowTopNode(void) const;  // the first shown node reaching below the view's top (root never counted)
    const Node *GetSecondVisibleNode(void) const;
    const Node *GetLastHiddenNode(void) const;
    void ScrollUp(void);  // by one row
    void ScrollDown(void);
    void RePosition(void);  // lays out the shown rows
    KXBOOL NeedRePosition(void) const { return needRePosition; }

    // Item operations.
    void Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
              const KxColor &frameCol) const override;
    KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override;  // acts on some keys, always reports them unused
    KXBOOL CharIn(int ch) override;
    void LButtonDown(int mx, int my) override;
    void LButtonUp(int mx, int my) override;
    void SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my) override;

private:
    friend class WzGuiDialog;

    Node *Writable(const Node *node) { return const_cast<Node *>(node); }
    void RedrawRequest(void);
    void NotifySelChange(void);
    void NotifyScroll(void);
    void ShownNodes(KxArray<const Node *> &nodes, bool withRoot) const;  // display order
    const Node *ShownNodeFromShowTop(long offset) const;                 // offset places from GetShowTopNode; null outside the shown nodes
    void AllNodes(KxArray<const Node *> &nodes) const;                   // depth first, open or not, without the root
    KXBOOL IsScrollBarShown(void) const { return contentHeight > hei ? KXTRUE : KXFALSE; }
    int ClampScroll(long long value) const;  // 0 to contentHeight - hei / 2
    int TrackLength(void) const;             // bottom - top of the track, at least 1

    Node rootNode;                        // opened at initialisation, label "<<ROOT>>"
    KxSegmentedArray<Node, 4> nodeStore;  // every other node; addresses never move
    int treeOptions;                      // bit 0 multiple selection, bit 1 dragging, bit 2 root shown
    int scrollY;                          // content y shown at the item's top edge
    int rowGap;                           // extra pixels between rows
    unsigned int nextAutoScrollClock;     // no automatic scroll step before this GUI clock
    int captureFlags;                     // bit 0 slider held, bit 1 node drag
    const Node *cursorNode;               // the node the keyboard acts on
    const Node *dropTarget;               // under the mouse while dragging; null when none or selected
    int dragStartX, dragStartY;           // where the capture began
    int sliderGrabOffset;                 // slider top minus mouse y at the grab
    int lastMouseX, lastMouseY;
    KXBOOL needRePosition;  // lay out before drawing
    int contentHeight;      // all shown rows, content pixels, at least 1
    int indent;             // per level, and the side of the open/close box
};

#endif
