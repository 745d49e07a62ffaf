/*
 * Reads a model text into a tree of nodes, each of them a shell with its own placement, and owns
 * that tree. LoadDnm takes the lines one at a time, and ReadDnmOneLine sends each to the handler
 * for the current mode: packed text, the vertices of a block, keywords, or skipping. State between
 * lines lives in one ReadDnmVariable per load. Nodes enter rootNodeList as they are created; only
 * after the last line does MakeConnectionAndRootNodeListByChildNameTag turn child names into
 * parent and children pointers. Deletion starts from rootNodeList, so every node must be reachable
 * from it exactly once.
 */
#include "render/kxshelldnmcontainer.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/kxcolor.h"
#include "base/kxconstants.h"
#include "base/kxpolygonnormal.h"
#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "os/kxfileio.h"
#include "shell/kxshellreadsrfvariable.h"

// The position of a word is its id, so the order must match the KW_ values and keywordRule: STA is
// index 8 in all three. The extra null element marks the end for MakeList, which gets no count.
const char *const KxShellDnmContainer::keyWordSource[KEYWORD_COUNT + 1] = {
    "DYNAMODEL", "DNMVER", "PCK", "SRF", "PLG", "LIN", "CLA", "NST", "STA", "NCH",   "REL",
    "CLD",       "FIL",    "VTX", "NVT", "COL", "POS", "CNT", "END", "PAX", nullptr,
};

KxKeyWordList KxShellDnmContainer::keyWordList;

namespace {

enum {
    KW_DYNAMODEL,
    KW_DNMVER,
    KW_PCK,
    KW_SRF,
    KW_PLG,
    KW_LIN,
    KW_CLA,
    KW_NST,
    KW_STA,
    KW_NCH,
    KW_REL,
    KW_CLD,
    KW_FIL,
    KW_VTX,
    KW_NVT,
    KW_COL,
    KW_POS,
    KW_CNT,
    KW_END,
    KW_PAX,
};

// Words each keyword needs at least (the keyword counted), and whether it needs a current node.
struct KeywordRule {
    int minWords;
    bool needsNode;
};
// Checked before the switch in ReadKeywordLine, so its cases can use args and node untested. STA
// needs 8 words: the keyword, three coordinates, three angles and a flag.
const KeywordRule keywordRule[KxShellDnmContainer::KEYWORD_COUNT] = {
    {1, false}, {2, false}, {3, false}, {2, false}, {2, false}, {2, false}, {2, true}, {1, false}, {8, true},  {1, false},
    {1, false}, {2, true},  {2, true},  {7, true},  {2, true},  {2, true},  {7, true}, {4, true},  {1, false}, {4, true},
};

// Clamps instead of letting the cast wrap: where long has 64 bits, 3000000000 becomes INT_MAX,
// 2147483647.
int Integer(const KxString &word)
{
    const long v = KxSrfInteger(word.Txt());
    return (int)(v < INT_MIN ? INT_MIN : (INT_MAX < v ? INT_MAX : v));
}

// Reals of words first to first + n - 1; false when one is not finite.
bool Reals(double out[], const KxArray<KxString, 16> &args, long first, int n)
{
    for (int i = 0; i < n; ++i) {
        out[i] = KxSrfNumber(args[first + i].Txt());
        if (!std::isfinite(out[i])) {
            return false;
        }
    }
    return true;
}

// Angle units of the file (65536 a full turn) to radians.
double Angle(double units)
{
    // For example, 16384 units give 16384 * pi / 32768 = pi / 2, a quarter turn.
    return units * 3.141592653589793 / 32768.0;
}

KXRESULT ErrorLine(const KxString &line)
{
    KxPrintf("Error during reading DNM\n");
    KxPrintf("  >> %s\n", line.Txt());
    return KXERR;
}

// A packed file's name as FIL lines find it: a-z taken as A-Z.
std::string FoldedName(const char *name)
{
    std::string folded(name);
    for (char &c : folded) {
        if ('a' <= c && c <= 'z') {
            c = (char)(c - 'a' + 'A');
        }
    }
    return folded;
}

// A FIL line may name only a regular file: a device or a pipe would block or never end.
bool IsRegularFile(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// ---- records ----

void KxShellDnmContainer::NodeState::Initialize(void)
{
    flags = 1;
    pos = KxOrigin();
    att = KxZeroAtt();
}

void KxShellDnmContainer::Node::Initialize(void)
{
    nodeName.Set("");
    classId = 0;
    pos = KxOrigin();
    att = KxZeroAtt();
    cnt = KxOrigin();
    axs = KxVec3(1.0, 0.0, 0.0);
    parent = nullptr;
    children.CleanUp();
    stateArray.CleanUp();
    childNameArray.CleanUp();
    signalColorMade = false;
}

// Returns a pointer into the caller's line, valid until that string changes. At the end the line
// is emptied, endOfFile is set and null is returned.
const char *KxShellDnmContainer::PackedTextFile::Gets(KxString &line)
{
    if (lines.GetN() <= readPtr) {
        line.Set("");
        endOfFile = KXTRUE;
        return nullptr;
    }
    line.Set(lines[readPtr].Txt());
    ++readPtr;
    return line.Txt();
}

// ---- container ----

KxShellDnmContainer::KxShellDnmContainer() : nextNodeNumber(1), nodeTable(16)
{
    nodeTable.EnableAutoResizing();
}

KxShellDnmContainer::~KxShellDnmContainer()
{
    CleanUp();
}

// A new node is a root until the linking step says otherwise, so CleanUp frees it even if the load
// fails midway. Numbers start at 1 and are not reused after CleanUp.
KxShellDnmContainer::Node *KxShellDnmContainer::CreateShell(void)
{
    Node *node = new (std::nothrow) Node;
    if (node == nullptr) {
        return nullptr;
    }
    if (rootNodeList.AppendItem(node) != KXOK) {
        delete node;
        return nullptr;
    }
    node->nodeNumber = nextNodeNumber++;
    nodeTable.Add((unsigned int)node->nodeNumber, node);
    return node;
}

const KxArray<KxShellDnmContainer::Node *> &KxShellDnmContainer::GetRootNodeList(void) const
{
    return rootNodeList;
}

KxShellDnmContainer::Node *KxShellDnmContainer::FindNode(int nodeNumber) const
{
    Node *const *found = nodeTable.FindElement((unsigned int)nodeNumber);
    return found != nullptr ? *found : nullptr;
}

long long KxShellDnmContainer::GetNumNode(void) const
{
    return nodeTable.GetN();
}

// Lists each tree breadth first, using the output array as its own queue: the loop bound grows
// while children are appended. With root A, its children B and C, and D under B, the order is A,
// B, C, D. walk starts at the new root, so earlier trees are not expanded again.
void KxShellDnmContainer::GetNodePointerAll(KxArray<Node *> &all) const
{
    all.CleanUp();
    for (Node *top : rootNodeList) {
        long long walk = all.GetN();
        all.AppendItem(top);
        for (; walk < all.GetN(); ++walk) {
            for (Node *child : all[walk]->children) {
                all.AppendItem(child);
            }
        }
    }
}

void KxShellDnmContainer::GetNodePointerAll(KxArray<const Node *> &all) const
{
    KxArray<Node *> writable;
    GetNodePointerAll(writable);
    all.CleanUp();
    for (Node *node : writable) {
        all.AppendItem(node);
    }
}

// Merges the boxes as the nodes report them, without applying their pos and att here. If no node
// has a vertex, both corners stay at the origin. The first flag keeps that origin out of other
// results: a sole node spanning 5 to 6 gives 5 to 6, not 0 to 6.
void KxShellDnmContainer::GetBoundingBox(KxVec3 &mn, KxVec3 &mx) const
{
    mn = KxOrigin();
    mx = KxOrigin();
    KxArray<const Node *> all;
    GetNodePointerAll(all);
    bool first = true;
    for (const Node *node : all) {
        if (node->GetNumVertex() == 0) {
            continue;
        }
        KxVec3 a, b;
        node->GetBoundingBox(a, b);
        if (first) {
            mn = a;
            mx = b;
            first = false;
        } else {
            mn.Set(std::min(mn.x, a.x), std::min(mn.y, a.y), std::min(mn.z, a.z));
            mx.Set(std::max(mx.x, b.x), std::max(mx.y, b.y), std::max(mx.z, b.z));
        }
    }
}

// Deletes the subtree children first, without recursion, so that a deep chain of nodes
// cannot exhaust the stack.
void KxShellDnmContainer::DeleteShellRecursive(Node *node)
{
    if (node == nullptr) {
        return;
    }
    KxArray<Node *> subtree;
    subtree.AppendItem(node);
    for (long long walk = 0; walk < subtree.GetN(); ++walk) {
        for (Node *child : subtree[walk]->children) {
            subtree.AppendItem(child);
        }
    }
    // Going backwards through a breadth-first list deletes each node after its descendants. The
    // list that holds the top node is not updated, so the caller has to drop that pointer, as
    // CleanUp does.
    for (long long i = subtree.GetN() - 1; 0 <= i; --i) {
        Node *n = subtree[i];
        n->children.CleanUp();
        nodeTable.Delete((unsigned int)n->nodeNumber);
        delete n;
    }
}

void KxShellDnmContainer::CleanUp(void)
{
    for (Node *top : rootNodeList) {
        DeleteShellRecursive(top);
    }
    rootNodeList.CleanUp();
}

void KxShellDnmContainer::DeleteChildNodeNameTag(void)
{
    KxArray<Node *> all;
    GetNodePointerAll(all);
    for (Node *node : all) {
        node->childNameArray.CleanUp();
    }
}

// Links the nodes of one load by their child names, in time proportional to the load's
// size: names are found in a table, and a loop through a node without a parent is found
// through the root of the would-be parent's tree. A node is linked under one parent only:
// a parent naming nodes that all have one already is told so once for that name, and a
// link that would close a loop is left out with a message, so that no node is owned twice.
KXRESULT KxShellDnmContainer::MakeConnectionAndRootNodeListByChildNameTag(ReadDnmVariable &var)
{
    struct NameEntry {
        std::vector<long long> unlinked;  // nodes of the name without a parent, in file order
        bool anyLinked = false;
    };
    const long long n = var.allNode.GetN();
    std::unordered_set<const Node *> ofThisLoad;
    std::unordered_map<std::string, NameEntry> byName;
    std::vector<long long> up((size_t)n);  // toward the root of the node's tree, which stands for the tree
    for (long long i = 0; i < n; ++i) {
        Node *node = var.allNode[i];
        node->parent = nullptr;
        node->children.CleanUp();
        ofThisLoad.insert(node);
        byName[node->nodeName.Txt()].unlinked.push_back(i);
        up[(size_t)i] = i;
    }
    KxArray<Node *> earlierRoots;
    for (Node *top : rootNodeList) {
        if (ofThisLoad.count(top) == 0) {
            earlierRoots.AppendItem(top);
        }
    }
    // Takes the nodes of this load out of the root list; those left without a parent are appended
    // again at the end. A linked child still listed would be deleted twice, with its parent and as
    // a root.
    rootNodeList.MoveFrom(earlierRoots);

    // Finds the root, then points the nodes passed on the way straight at it, which keeps later
    // searches short. With up[3] = 2, up[2] = 1 and up[1] = 1, root(3) returns 1 and sets up[3] to
    // 1.
    const auto root = [&up](long long i) {
        long long r = i;
        while (up[(size_t)r] != r) {
            r = up[(size_t)r];
        }
        while (up[(size_t)i] != r) {
            const long long next = up[(size_t)i];
            up[(size_t)i] = r;
            i = next;
        }
        return r;
    };
    std::vector<NameEntry *> names;  // the distinct names that p gives, in the order of its CLD lines
    std::unordered_set<const NameEntry *> namedByP;
    std::vector<long long> candidates;
    for (long long pi = 0; pi < n; ++pi) {
        Node *p = var.allNode[pi];
        names.clear();
        namedByP.clear();
        candidates.clear();
        for (const KxString &childName : p->childNameArray) {
            const auto found = byName.find(childName.Txt());
            // A name that no node of this load has is ignored, and a name repeated under p counts
            // once. The entry pointers kept below stay valid, as elements of an unordered_map do
            // not move.
            if (found == byName.end() || !namedByP.insert(&found->second).second) {
                continue;
            }
            names.push_back(&found->second);
            if (found->second.anyLinked) {
                KxPrintf("Node %s has two parents in DNM file!\n", childName.Txt());
                KxPrintf("  >> not linked under %s\n", p->nodeName.Txt());
            }
            candidates.insert(candidates.end(), found->second.unlinked.begin(), found->second.unlinked.end());
        }
        // Indices follow the file, so sorting puts the children in file order, not in the order of
        // the CLD lines. Several nodes that share a name can all go under the same parent.
        std::sort(candidates.begin(), candidates.end());
        for (long long ci : candidates) {
            Node *c = var.allNode[ci];
            // A candidate has no parent, so it is the root of its own tree. If it is also the root
            // above p, then p is its descendant, and the link would close a ring that the walks
            // over children never leave.
            if (ci == pi || root(pi) == ci) {
                KxPrintf("Loop in DNM file!\n");
            } else {
                c->parent = p;
                p->children.AppendItem(c);
                up[(size_t)ci] = pi;
            }
        }
        // Nodes linked just now leave the list, so a later parent naming them finds anyLinked set
        // instead. A node refused as a loop stays and can still go under another parent.
        for (NameEntry *entry : names) {
            const size_t before = entry->unlinked.size();
            entry->unlinked.erase(
                std::remove_if(entry->unlinked.begin(), entry->unlinked.end(), [&var](long long i) { return var.allNode[i]->parent != nullptr; }),
                entry->unlinked.end());
            entry->anyLinked = entry->anyLinked || entry->unlinked.size() != before;
        }
    }
    KxArray<Node *> top;
    for (Node *node : var.allNode) {
        if (node->parent == nullptr) {
            top.AppendItem(node);
        }
    }
    // With version 0 the load ends up with one root: the first top node adopts the rest, from the
    // back, so tops T0, T1, T2 give T0 the children T2, T1. The array is then cut to T0, since
    // adopted nodes must not be listed as roots.
    if (var.dnmVersion == 0 && 1 < top.GetN()) {
        for (long long i = top.GetN() - 1; 1 <= i; --i) {
            top[i]->parent = top[0];
            top[0]->children.AppendItem(top[i]);
        }
        top.Alloc(1, KXTRUE);
    }
    for (Node *node : top) {
        rootNodeList.AppendItem(node);
    }
    return KXOK;
}

// ---- reading ----

KxString KxShellDnmContainer::GetBaseDirectory(const char *path)
{
    KxString dir;
    if (path == nullptr) {
        dir.Set(".");
        return dir;
    }
    long last = -1;
    for (long i = 0; path[i] != 0; ++i) {
        const unsigned char c = (unsigned char)path[i];
        if ((c & 0x80) != 0 && path[i + 1] != 0) {
            ++i;
        } else if (c == '/' || c == '\\' || c == ':') {
            last = i;
        }
    }
    // Keeps the text up to and including the last separator: for models/a.dnm last is 6 and the
    // first 7 characters remain. A bare file name leaves last at -1 and gives an empty directory.
    dir.Set(last + 1, path);
    return dir;
}

// Without a directory part the name stands alone: it is found where the model file is,
// not at the root of the file system.
KxString KxShellDnmContainer::MakeMeshFilePath(const char *baseDir, const char *name)
{
    KxString path;
    if (baseDir == nullptr || baseDir[0] == 0) {
        path.Set(name);
    } else {
        path.MakeFullPathName(baseDir, name);
    }
    return path;
}

// The first line decides the format, in either letter case. A DYNAMODEL file adds its nodes to
// those already held, whereas a SURF file first clears the container and becomes its single node.
// Any other first line gives KXERR and changes nothing.
KXRESULT KxShellDnmContainer::LoadDnm(KxTextInputStream &in, const char *path)
{
    KxString first;
    if (in.Gets(first) == nullptr) {
        return KXERR;
    }
    KxCapitalizeWord(first);
    if (9 <= first.Strlen() && strncmp(first.Txt(), "DYNAMODEL", 9) == 0) {
        std::unique_ptr<ReadDnmVariable> var(new (std::nothrow) ReadDnmVariable);
        if (var == nullptr) {
            return KXERR;
        }
        var->baseDir = GetBaseDirectory(path);
        var->fileName.Set(path);
        KXRESULT res = KXOK;
        KxString line;
        for (long long lineNumber = 2; in.Gets(line) != nullptr; ++lineNumber) {
            if (ReadDnmOneLine(*var, line) != KXOK) {
                KxPrintf("Line %lld\n", lineNumber);
                if (path != nullptr) {
                    KxPrintf("  in %s\n", path);
                }
                res = KXERR;
                break;
            }
        }
        // These steps run after a failed line too: the nodes read so far stay in the container and
        // have to be linked like those of a whole file. The pending colour may belong to a last
        // node without an END line.
        ApplyPendingColor(*var);
        MakeConnectionAndRootNodeListByChildNameTag(*var);
        DeleteChildNodeNameTag();
        return res;
    }
    if (first.DOESSTARTWITH("SURF") == KXTRUE) {
        CleanUp();
        Node *node = CreateShell();
        return node != nullptr ? node->LoadSrf(in) : KXERR;
    }
    return KXERR;
}

KXRESULT KxShellDnmContainer::ReadDnmOneLine(ReadDnmVariable &var, const KxString &line)
{
    if (keyWordList.GetN() == 0) {
        keyWordList.MakeList(keyWordSource);
    }
    // Packed text is taken raw, before the line is split, so that blank lines count and words such
    // as END inside it are not obeyed.
    if (var.mode == ReadDnmVariable::MODE_PACKED) {
        if (var.currentPackedFile->lines.AppendItem(line) != KXOK) {
            return ErrorLine(line);
        }
        if (--var.nPackedLineLeft <= 0) {
            var.mode = ReadDnmVariable::MODE_KEYWORD;
        }
        return KXOK;
    }
    line.Arguments(var.args, " \t", ",");
    if (var.args.GetN() == 0) {
        return KXOK;
    }
    KxCapitalizeWord(var.args[0]);
    switch (var.mode) {
    case ReadDnmVariable::MODE_VERTEX:
        return ReadVertexLine(var, line);
    case ReadDnmVariable::MODE_SKIP:
        return KXOK;
    case ReadDnmVariable::MODE_KEYWORD:
        return ReadKeywordLine(var, line);
    default:
        return ErrorLine(line);
    }
}

// Handles one line of an NVT block, with the position in words 1 to 3. Blank lines never get here
// and do not count toward nVertexLeft. The polygon is made only when the last announced vertex has
// arrived.
KXRESULT KxShellDnmContainer::ReadVertexLine(ReadDnmVariable &var, const KxString &line)
{
    double v[3];
    if (var.args.GetN() < 4 || !Reals(v, var.args, 1, 3)) {
        KxPrintf("Error during reading polygon node.\n");
        KxPrintf("  >> %s\n", line.Txt());
        var.mode = ReadDnmVariable::MODE_ERROR;
        return KXERR;
    }
    const KxShell::VertexHandle vtHd = var.currentNode->AddVertex(KxVec3(v[0], v[1], v[2]));
    if (vtHd.IsNull() || var.blockVtHd.AppendItem(vtHd) != KXOK) {
        var.mode = ReadDnmVariable::MODE_ERROR;
        return ErrorLine(line);
    }
    if (--var.nVertexLeft <= 0) {
        MakeBlockPolygon(var);
        var.mode = ReadDnmVariable::MODE_KEYWORD;
    }
    return KXOK;
}

// The polygon of an NVT block: the block's own vertices in file order, two-sided, with the
// average normal of their loop.
void KxShellDnmContainer::MakeBlockPolygon(ReadDnmVariable &var)
{
    Node &node = *var.currentNode;
    const long n = (long)var.blockVtHd.GetN();
    KxArray<KxVec3> pos;
    for (const KxShell::VertexHandle &vtHd : var.blockVtHd) {
        KxVec3 p;
        node.GetVertexPosition(p, vtHd);
        pos.AppendItem(p);
    }
    // If the polygon is refused, the block's vertices stay in the node and the load goes on.
    const KxShell::PolygonHandle plHd = node.AddPolygon((int)n, var.blockVtHd.GetArray());
    var.blockVtHd.CleanUp();
    if (plHd.IsNull()) {
        return;
    }
    node.SetPolygonTwoSidedFlag(plHd, KXTRUE);
    KxVec3 nom = KxGetAverageNormalVector(n, pos.GetArray());
    nom.Normalize();
    node.SetPolygonNormal(plHd, nom);
}

// COL colours the polygons that the node has at that moment. A later COL of the node
// covers all of those again, so only the last one is applied, when the node ends: a line
// of many COL lines over many polygons costs no more than one.
void KxShellDnmContainer::ApplyPendingColor(ReadDnmVariable &var)
{
    if (var.currentNode != nullptr && 0 < var.nPendingColorPolygon) {
        Node &node = *var.currentNode;
        // Relies on FindNextPolygon giving the polygons in the order they were added. If COL came
        // when the node had 5 polygons and 2 were added later, the walk stops at k = 5 and those
        // two keep their colour.
        long long k = 0;
        for (KxShell::PolygonHandle plHd = node.FindNextPolygon(KxShell::PolygonHandle()); !plHd.IsNull() && k < var.nPendingColorPolygon;
             plHd = node.FindNextPolygon(plHd), ++k) {
            node.SetPolygonColor(plHd, var.pendingColor);
        }
    }
    var.nPendingColorPolygon = 0;
}

// A thin white box of six one-sided quadrilaterals along the segment p1 -> p2.
void KxShellDnmContainer::AddLineBox(Node &node, const KxVec3 &p1, const KxVec3 &p2)
{
    KxVec3 d = p2 - p1;
    d.Normalize();
    KxVec3 u = d.GetArbitraryPerpendicularVector();
    u.Normalize();
    const KxVec3 v = d ^ u;
    const KxVec3 hu = u * 0.015, hv = v * 0.015;
    // The offsets are half widths, so the box is 0.03 wide across the segment. Corners 0 to 3 lie
    // round p1, and corner i + 4 is the same corner at p2.
    const KxVec3 corner[8] = {p1 + hu + hv, p1 + hu - hv, p1 - hu - hv, p1 - hu + hv, p2 + hu + hv, p2 + hu - hv, p2 - hu - hv, p2 - hu + hv};
    KxShell::VertexHandle vtHd[8];
    for (int i = 0; i < 8; ++i) {
        vtHd[i] = node.AddVertex(corner[i]);
    }
    // Each loop runs counterclockwise seen from outside, in agreement with the entry of the same
    // index in nom. In quad 2, corner 1 to 0 goes along v and 0 to 4 along d, and v x d = u, which
    // is nom[2]. Both tables must change together.
    const int quad[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {1, 0, 4, 5}, {2, 1, 5, 6}, {3, 2, 6, 7}, {0, 3, 7, 4}};
    const KxVec3 nom[6] = {-d, d, u, -v, -u, v};
    for (int q = 0; q < 6; ++q) {
        const KxShell::VertexHandle loop[4] = {vtHd[quad[q][0]], vtHd[quad[q][1]], vtHd[quad[q][2]], vtHd[quad[q][3]]};
        const KxShell::PolygonHandle plHd = node.AddPolygon(4, loop);
        node.SetPolygonColor(plHd, KxWhite());
        node.SetPolygonNormal(plHd, nom[q]);
    }
}

// FIL: a packed file of this load by that name (case folded), else a file beside the
// model. A file that is missing (or is no regular file) leaves the mesh as it is.
KXRESULT KxShellDnmContainer::ReadMeshFile(ReadDnmVariable &var, const char *name)
{
    Node &node = *var.currentNode;
    const auto packedIndex = var.packedFileIndex.find(FoldedName(name));
    // The PCK block has to come before the FIL line that names it. The index holds array
    // positions, not pointers, because packedFile may move when it grows.
    if (packedIndex != var.packedFileIndex.end()) {
        PackedTextFile &packed = var.packedFile[packedIndex->second];
        packed.readPtr = 0;
        node.LoadSrf(packed);
        return KXOK;
    }
    const KxString path = MakeMeshFilePath(var.baseDir.Txt(), name);
    if (!IsRegularFile(path.Txt())) {
        return KXOK;
    }
    KxFileIO::File file(path.Txt(), "r");
    if (file.Fp() == nullptr) {
        return KXOK;
    }
    KxTextFileInputStream in(file.Fp());
    if (node.LoadSrf(in) == KXOK) {
        return KXOK;
    }
    KxPrintf("Cannot read %s\n", path.Txt());
    var.mode = ReadDnmVariable::MODE_ERROR;
    return KXERR;
}

KXRESULT KxShellDnmContainer::ReadKeywordLine(ReadDnmVariable &var, const KxString &line)
{
    const KxArray<KxString, 16> &args = var.args;
    const long nArg = (long)args.GetN();
    if (args[0][0] == '#') {
        return KXOK;
    }
    const int id = keyWordList.GetId(args[0].Txt());
    if (id < 0 || KEYWORD_COUNT <= id || nArg < keywordRule[id].minWords || (keywordRule[id].needsNode && var.currentNode == nullptr)) {
        return ErrorLine(line);
    }
    Node *node = var.currentNode;
    double v[6];
    switch (id) {
    case KW_DNMVER:
        var.dnmVersion = Integer(args[1]);
        return KXOK;
    case KW_PCK: {
        if (var.packedFile.Increment() != KXOK) {
            return ErrorLine(line);
        }
        PackedTextFile &packed = var.packedFile[var.packedFile.GetN() - 1];
        packed.fn = args[1];
        var.packedFileIndex.emplace(FoldedName(packed.fn.Txt()), var.packedFile.GetN() - 1);  // the first of a name wins
        // The pointer goes into an array that can move on the next PCK, but it is set anew there
        // and used only in packed mode, when no PCK line is obeyed. A count below 1 leaves the
        // file empty.
        var.currentPackedFile = &packed;
        const long n = KxSrfInteger(args[2].Txt());
        if (1 <= n) {
            var.mode = ReadDnmVariable::MODE_PACKED;
            var.nPackedLineLeft = n;
        }
        return KXOK;
    }
    case KW_SRF:
    case KW_PLG:
    case KW_LIN:
        // The colour still belongs to the previous node, so it is applied before currentNode
        // changes; a node may follow another without END.
        ApplyPendingColor(var);
        node = CreateShell();
        if (node == nullptr || var.allNode.AppendItem(node) != KXOK) {
            return ErrorLine(line);
        }
        node->nodeName = args[1];
        var.currentNode = node;
        // SRF, PLG and LIN give 0, 1 and 2, so these KW_ values must stay adjacent and in the
        // order of the KIND_ constants.
        var.nodeKind = id - KW_SRF;
        return KXOK;
    case KW_CLA:
        node->classId = Integer(args[1]);
        return KXOK;
    case KW_STA: {
        if (!Reals(v, args, 1, 6)) {
            return ErrorLine(line);
        }
        NodeState state;
        state.pos.Set(v[0], v[1], v[2]);
        state.att.Set(Angle(v[3]), Angle(v[4]), Angle(v[5]));
        state.flags = (KxSrfInteger(args[7].Txt()) != 0 ? 1 : 0);
        return node->stateArray.AppendItem(state) == KXOK ? KXOK : ErrorLine(line);
    }
    case KW_CLD:
        return node->childNameArray.AppendItem(args[1]) == KXOK ? KXOK : ErrorLine(line);
    case KW_FIL:
        return var.nodeKind == ReadDnmVariable::KIND_MESH ? ReadMeshFile(var, args[1].Txt()) : KXOK;
    case KW_VTX:
        // The rule table only sets a minimum; two end points need exactly 7 words. Vertices of an
        // NVT block go to ReadVertexLine instead.
        if (nArg != 7 || !Reals(v, args, 1, 6)) {
            return ErrorLine(line);
        }
        if (var.nodeKind == ReadDnmVariable::KIND_LINE) {
            AddLineBox(*node, KxVec3(v[0], v[1], v[2]), KxVec3(v[3], v[4], v[5]));
        }
        return KXOK;
    case KW_NVT: {
        // No room is reserved for n, so a huge count costs nothing by itself. With n below 1 the
        // line has no effect.
        const long n = KxSrfInteger(args[1].Txt());
        if (1 <= n) {
            var.mode = ReadDnmVariable::MODE_VERTEX;
            var.nVertexLeft = n;
            var.blockVtHd.CleanUp();
        }
        return KXOK;
    }
    case KW_COL: {
        KxColor col;
        // Two or three words mean one 15-bit number, four or more mean separate red, green and
        // blue.
        if (nArg < 4) {
            col.Set15BitRGB(Integer(args[1]));
        } else {
            col.SetIntRGB(Integer(args[1]), Integer(args[2]), Integer(args[3]));
        }
        var.pendingColor = col;
        var.nPendingColorPolygon = node->GetNumPolygon();
        return KXOK;
    }
    case KW_POS:
        if (!Reals(v, args, 1, 6)) {
            return ErrorLine(line);
        }
        node->pos.Set(v[0], v[1], v[2]);
        node->att.Set(Angle(v[3]), Angle(v[4]), Angle(v[5]));
        return KXOK;
    case KW_CNT:
    case KW_PAX:
        if (!Reals(v, args, 1, 3)) {
            return ErrorLine(line);
        }
        (id == KW_CNT ? node->cnt : node->axs).Set(v[0], v[1], v[2]);
        return KXOK;
    case KW_END:
        ApplyPendingColor(var);
        // A first END closes the node; another one with no node open ends the model, and
        // ReadDnmOneLine then ignores whatever follows, so later lines cannot fail the load.
        if (var.currentNode == nullptr) {
            var.mode = ReadDnmVariable::MODE_SKIP;
        }
        var.currentNode = nullptr;
        return KXOK;
    default:  // DYNAMODEL, NST, NCH, REL
        return KXOK;
    }
}
