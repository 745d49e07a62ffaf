#ifndef KX_SHELL_KXSHELLSTORE_H
#define KX_SHELL_KXSHELLSTORE_H

#include "base/kxarray.h"
#include "base/kxkeystore.h"
#include "base/kxtwokeystore.h"
#include "shell/kxshell.h"

// Sets of one shell's vertices, polygons or edges, held as search keys: membership survives
// the reuse of a handle by a later item. A handle that is not live counts as the key
// 0x7FFFFFFF. A store without a shell refuses every change with a message.
class KxShellVertexStore : public KxKeyStore {
public:
    KxShellVertexStore();                                                                         // empty, no shell
    explicit KxShellVertexStore(const KxShell &shell);                                            // empty
    KxShellVertexStore(const KxShell &shell, long long n, const KxShellVertexHandle vtHd[]);      // holding those vertices
    KxShellVertexStore(const KxShell &shell, const KxConstArrayMask<KxShellVertexHandle> &vtHd);  // holding those vertices
    void CleanUp(void);                                                                           // empties; the shell stays
    void SetShell(const KxShell &shell);                                                          // the shell of the keys
    const KxShell *GetShell(void) const;                                                          // the shell, or null
    KXRESULT Add(KxShellVertexHandle vtHd);                                                       // adds a vertex
    KXRESULT AddVertex(KxShellVertexHandle vtHd);                                                 // adds a vertex
    KXRESULT Add(long long n, const KxShellVertexHandle vtHd[]);                                  // adds vertices
    KXRESULT Add(const KxConstArrayMask<KxShellVertexHandle> &vtHd);                              // adds vertices
    KXRESULT Delete(KxShellVertexHandle vtHd);                                                    // removes a vertex
    KXRESULT DeleteVertex(KxShellVertexHandle vtHd);                                              // removes a vertex
    KXBOOL IsIncluded(KxShellVertexHandle vtHd) const;                                            // the vertex is in the set
    KxArray<KxShellVertexHandle> GetArray(void) const;                                            // handles by the search table (null without one)

private:
    const KxShell *shell;  // not owned
};

class KxShellPolygonStore : public KxKeyStore {
public:
    KxShellPolygonStore();                                                                          // empty, no shell
    explicit KxShellPolygonStore(const KxShell &shell);                                             // empty
    KxShellPolygonStore(const KxShell &shell, long long n, const KxShellPolygonHandle plHd[]);      // holding those polygons
    KxShellPolygonStore(const KxShell &shell, const KxConstArrayMask<KxShellPolygonHandle> &plHd);  // holding those polygons
    void CleanUp(void);                                                                             // empties; the shell stays
    void SetShell(const KxShell &shell);                                                            // the shell of the keys
    const KxShell *GetShell(void) const;                                                            // the shell, or null
    KXRESULT Add(KxShellPolygonHandle plHd);                                                        // adds a polygon
    KXRESULT AddPolygon(KxShellPolygonHandle plHd);                                                 // adds a polygon
    KXRESULT Add(long long n, const KxShellPolygonHandle plHd[]);                                   // adds polygons
    KXRESULT Add(const KxConstArrayMask<KxShellPolygonHandle> &plHd);                               // adds polygons
    KXRESULT Delete(KxShellPolygonHandle plHd);                                                     // removes a polygon
    KXRESULT DeletePolygon(KxShellPolygonHandle plHd);                                              // removes a polygon
    KXBOOL IsIncluded(KxShellPolygonHandle plHd) const;                                             // the polygon is in the set
    KxArray<KxShellPolygonHandle> GetArray(void) const;                                             // handles by the search table (null without one)

private:
    const KxShell *shell;  // not owned
};

class KxShellEdgeStore : public KxTwoKeyStore {
public:
    KxShellEdgeStore();                                                       // empty, no shell
    explicit KxShellEdgeStore(const KxShell &shell);                          // empty
    void CleanUp(void);                                                       // empties; the shell stays
    void SetShell(const KxShell &shell);                                      // the shell of the keys
    const KxShell *GetShell(void) const;                                      // the shell, or null
    KXRESULT Add(KxShellVertexHandle v0, KxShellVertexHandle v1);             // adds an edge
    KXRESULT Add(const KxShellVertexHandle edVtHd[2]);                        // adds an edge
    KXRESULT AddEdge(KxShellVertexHandle v0, KxShellVertexHandle v1);         // adds an edge
    KXRESULT AddEdge(const KxShellVertexHandle edVtHd[2]);                    // adds an edge
    KXRESULT Delete(KxShellVertexHandle v0, KxShellVertexHandle v1);          // removes an edge
    KXRESULT Delete(const KxShellVertexHandle edVtHd[2]);                     // removes an edge
    KXRESULT DeleteEdge(KxShellVertexHandle v0, KxShellVertexHandle v1);      // removes an edge
    KXRESULT DeleteEdge(const KxShellVertexHandle edVtHd[2]);                 // removes an edge
    KXBOOL IsIncluded(KxShellVertexHandle v0, KxShellVertexHandle v1) const;  // the edge, either way round, is in the set
    KXBOOL IsIncluded(const KxShellVertexHandle edVtHd[2]) const;             // the edge, either way round, is in the set

private:
    const KxShell *shell;  // not owned
};

// Vertex positions behind an interface, so that an algorithm can read substitutes.
class KxShellVertexPositionSource {
public:
    virtual KxVec3 GetVertexPosition(KxShellVertexHandle vtHd) const = 0;  // position of a vertex
};

// The positions as the shell reports them (through its matrix); the origin for a bad vertex.
class KxShellPassThroughSource : public KxShellVertexPositionSource {
public:
    explicit KxShellPassThroughSource(const KxShell &shell);            // reads that shell
    KxVec3 GetVertexPosition(KxShellVertexHandle vtHd) const override;  // the shell's position of the vertex

private:
    const KxShell *shell;  // not owned
};

#endif
