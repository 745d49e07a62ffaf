#ifndef KX_RENDER_KXSHELLDNMCONTAINER_H
#define KX_RENDER_KXSHELLDNMCONTAINER_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxhashtable.h"
#include "base/kxkeywordlist.h"
#include "base/kxmatrix4x4.h"
#include "base/kxsegmentedarray.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "base/kxvec3.h"
#include "render/kxshellextgl.h"
#include "shellext/kxshellext.h"

// One loaded tree of a dynamic model: nodes, each a drawable extended mesh placed relative
// to its parent, with a rotation centre and axis, a class number and stored states, read
// from a dynamic model text (".dnm": "DYNAMODEL" and keyword lines, meshes packed inline, in
// files beside it or made from polygon and line lines) or from an extended mesh text, which
// becomes one node. Node numbers count from 1 in creation order and key the per-instance
// states (DnmState) of every model that shares the tree.
//
// A node owns its children and the container its top nodes; a node has at most one parent
// (a file naming it under a second one keeps the first link and is told so). The reader
// checks every count and word it uses; a damaged line stops the read with a message naming
// the line (and the file when its path is known), keeping the nodes read before it.
//
// Main thread only; a loaded tree is then only read. Reader: kxshelldnmcontainer.cpp;
// states and their walks over the tree: kxshelldnmstate.cpp.
class KxShellDnmContainer {
public:
    // The moving state of one node in one model instance.
    struct NodeState {
        int flags = 1;          // bit 0: shown
        KxVec3 pos;             // offset in the node's frame
        KxAtt3 att;             // turn in the node's frame, radians
        KxMatrix4x4 tfm;        // cached placement relative to the parent (CacheTransformation)
        void Initialize(void);  // shown, zero offset and turn; the placement stays
        KXBOOL IsShown(void) const { return (flags & 1) != 0 ? KXTRUE : KXFALSE; }
    };

    // One part of the model.
    class Node : public KxShellExtWithVbo<KxShellExt> {
    public:
        Node() = default;
        Node(const Node &) = delete;
        Node &operator=(const Node &) = delete;
        void Initialize(void);  // every field but the number back to its initial value

        int nodeNumber = 0;
        KxString nodeName;
        int classId = 0;                   // CLA: which group of parts the simulated object moves
        KxVec3 pos;                        // placement relative to the parent
        KxAtt3 att;                        // radians
        KxVec3 cnt;                        // rotation centre, in the node's mesh coordinates
        KxVec3 axs{1.0, 0.0, 0.0};         // rotation axis of SetRotation
        Node *parent = nullptr;            // not owned
        KxArray<Node *> children;          // owned, in the file order of the child nodes
        KxArray<NodeState> stateArray;     // stored states, STA lines in file order
        KxArray<KxString> childNameArray;  // CLD names, only during a load
        KxColor signalColor[4];            // VASI or PAPI colours that the node's buffers were last made with
        bool signalColorMade = false;      // signalColor is valid
    };

    // The node states of one model instance, made on first use, found by node number. The
    // numbers of a tree run from 1 up as its nodes are made, so a table indexed by number
    // finds a state without hashing, in the walks that visit every node every frame.
    class DnmState {
    public:
        long long GetStateIndex(const Node &node);             // index of the node's state, made first when missing
        NodeState &GetState(const Node &node);                 // the node's state, made first when missing
        long long GetN(void) const;                            // states made so far
        void Reserve(long long nStates, const Node &highest);  // room for nStates states and an index up to the highest node's number
        void CleanUp(void);                                    // no state

    private:
        KxArray<NodeState> stateArray;
        std::vector<long long> indexOfNodeNumber;  // index into stateArray by node number; -1 for none made
    };

    // One packed file of the text being read: lines handed out again as a stream.
    class PackedTextFile : public KxTextInputStream {
    public:
        using KxTextInputStream::Gets;
        const char *Gets(KxString &line) override;  // the line at the read position and one on, or null past the last

        KxString fn;              // name, as written in the PCK line
        KxArray<KxString> lines;  // the packed lines, unchanged
        long long readPtr = 0;    // index of the next line
    };

    // State of one LoadDnm.
    struct ReadDnmVariable {
        enum { MODE_KEYWORD = 0, MODE_VERTEX = 1, MODE_PACKED = 99, MODE_SKIP = 999, MODE_ERROR = -1 };
        enum { KIND_MESH = 0, KIND_POLYGON = 1, KIND_LINE = 2 };
        int mode = MODE_KEYWORD;
        int dnmVersion = 0;             // DNMVER, 0 without the line
        long long nPackedLineLeft = 0;  // lines still to store into the current packed file
        long long nVertexLeft = 0;      // vertex lines still to read
        KxString baseDir;               // directory of the file, for FIL lines
        KxString fileName;              // the file's path for messages, empty when unknown
        int nodeKind = KIND_MESH;       // of the current node
        Node *currentNode = nullptr;    // what node lines apply to
        PackedTextFile *currentPackedFile = nullptr;
        KxArray<KxShell::VertexHandle> blockVtHd;                    // vertices of the open NVT block
        KxArray<Node *> allNode;                                     // every node this load made, in file order
        KxSegmentedArray<PackedTextFile, 4> packedFile;              // every packed file of this load, in file order (never moves)
        KxArray<KxString, 16> args;                                  // words of the current line
        std::unordered_map<std::string, long long> packedFileIndex;  // packed file of each name, a-z as A-Z; the first of a name
        KxColor pendingColor;                                        // of the current node's last COL line
        long long nPendingColorPolygon = 0;                          // polygons the node had then (no polygon is deleted while reading)
    };

    enum { KEYWORD_COUNT = 20 };
    static const char *const keyWordSource[KEYWORD_COUNT + 1];  // DYNAMODEL ... PAX, then null: ids 0 to 19
    static KxKeyWordList keyWordList;                           // built from it on first use

    KxShellDnmContainer();   // empty, next node number 1
    ~KxShellDnmContainer();  // CleanUp, then the node table
    KxShellDnmContainer(const KxShellDnmContainer &) = delete;
    KxShellDnmContainer &operator=(const KxShellDnmContainer &) = delete;

    // Reading (kxshelldnmcontainer.cpp)
    KXRESULT LoadDnm(KxTextInputStream &in, const char *path);                // a dynamic model or mesh text; KXOK only for a whole DYNAMODEL text
    KXRESULT ReadDnmOneLine(ReadDnmVariable &var, const KxString &line);      // one line after the header
    static KxString GetBaseDirectory(const char *path);                       // up to the last '/', '\' or ':'; "." for none given
    static KxString MakeMeshFilePath(const char *baseDir, const char *name);  // the file a FIL line names

    // The tree (kxshelldnmcontainer.cpp)
    Node *CreateShell(void);                                                     // a new top node with the next number
    KXRESULT MakeConnectionAndRootNodeListByChildNameTag(ReadDnmVariable &var);  // links one load's nodes by child names; KXOK
    void DeleteChildNodeNameTag(void);                                           // empties every node's child names
    void GetNodePointerAll(KxArray<Node *> &all) const;                          // each top node, then its subtree level by level
    void GetNodePointerAll(KxArray<const Node *> &all) const;                    // the same
    void GetBoundingBox(KxVec3 &mn, KxVec3 &mx) const;                           // box of every node's mesh, unplaced; origin without vertices
    void DeleteShellRecursive(Node *node);                                       // deletes the node and its subtree; no unlinking
    void CleanUp(void);                                                          // deletes every tree; the next number stays
    const KxArray<Node *> &GetRootNodeList(void) const;                          // the top nodes
    Node *FindNode(int nodeNumber) const;                                        // the node of a number, or null
    long long GetNumNode(void) const;                                            // the nodes of every tree

    // States over the tree (kxshelldnmstate.cpp): each acts on the node and every node below it
    void MakeEveryState(DnmState &state) const;                                                                   // a state for each node of every tree
    void SetStateRecursive(DnmState &state, int stateId, const Node *node) const;                                 // takes stored state stateId where it exists
    void SetClassStateRecursive(DnmState &state, int classId, int s0, int s1, double t, const Node *node) const;  // blend of two stored states
    void SetClassShowRecursive(DnmState &state, int classId, KXBOOL show, const Node *node) const;                // shown bit
    void SetClassHeadingRecursive(DnmState &state, int classId, double hdg, const Node *node) const;              // heading of the turn
    void SetClassPitchRecursive(DnmState &state, int classId, double pch, const Node *node) const;                // pitch of the turn
    void SetClassRotationRecursive(DnmState &state, int classId, double angle, const Node *node) const;           // turn about the node's axis
    void CacheTransformationRecursive(DnmState &state, const Node *node) const;                                   // placement relative to the parent
    void SetZeroTransformationRecursive(DnmState &state, const Node *node) const;                                 // zero offset and turn, identity
    KXBOOL HasClassRecursive(int classId, const Node *node) const;                                                // the node or one below it is of the class
    static KxMatrix4x4 MakeTransformation(const Node &node, const NodeState &nodeState);  // T(pos) R(att) T(state pos) R(state att) T(-cnt)

    // Set once a holder has made the drawing units of every node (KxVisualDnm::PrepareEveryNode).
    mutable bool everyNodePrepared = false;

private:
    KXRESULT ReadKeywordLine(ReadDnmVariable &var, const KxString &line);
    KXRESULT ReadVertexLine(ReadDnmVariable &var, const KxString &line);
    KXRESULT ReadMeshFile(ReadDnmVariable &var, const char *name);
    void MakeBlockPolygon(ReadDnmVariable &var);
    void ApplyPendingColor(ReadDnmVariable &var);
    void AddLineBox(Node &node, const KxVec3 &p1, const KxVec3 &p2);

    int nextNodeNumber;
    KxArray<Node *> rootNodeList;   // owned
    KxHashTable<Node *> nodeTable;  // node number -> node
};

#endif
