#ifndef KX_TOOLS_DATAGEN_DGMESH_H
#define KX_TOOLS_DATAGEN_DGMESH_H

// Building blocks of kx_datagen's models: a mesh assembled from faces and simple solids,
// written as a mesh text with the project's mesh writer, and a dynamic model (a tree of such
// meshes with classes, placements and stored states) written as a dynamic model text with
// every node's mesh packed inside it.
//
// A solid's faces are turned to face away from a point inside it, so that a caller lists the
// corners in any order around each face; a face whose corners fall together is left out.
// Every number is written the same way on every run. Main thread only.

#include <string>
#include <vector>

#include "base/kxcolor.h"
#include "base/kxvec3.h"

class KxDatagenMesh {
public:
    // Faces and solids
    void AddFace(std::vector<KxVec3> loop, const KxColor &col, const KxVec3 &inside, bool bright = false);  // one face, turned away from inside
    void AddBox(const KxVec3 &mn, const KxVec3 &mx, const KxColor &col, bool bright = false);               // an axis-aligned box
    void AddHexahedron(const KxVec3 bottom[4], const KxVec3 top[4], const KxColor &col);                    // two loops of four corners, top[i] over bottom[i]
    void AddLoft(const std::vector<std::vector<KxVec3>> &sections, const KxColor &col, bool capFirst,
                 bool capLast);                                                                            // a skin through sections of equal corner counts
    void AddCylinder(const KxVec3 &from, const KxVec3 &to, double radius, int nSide, const KxColor &col);  // a closed prism of nSide sides
    void Append(const KxDatagenMesh &other);                                                               // every face of other

    // What it holds
    long NumFace(void) const;                           // faces
    void GetBoundingBox(KxVec3 &mn, KxVec3 &mx) const;  // of every corner; the origin when empty
    double GetRadius(void) const;                       // the largest distance of a corner from the origin; 0 when empty
    std::string Srf(void) const;                        // the mesh text; shared corners written once

private:
    struct Face {
        std::vector<KxVec3> loop;
        KxColor col;
        KxVec3 nom;
        bool bright;
    };
    std::vector<Face> faces;
};

// Angles of a dynamic model text: radians onto its units (65536 a turn).
class KxDatagenDnm {
public:
    struct State {
        KxVec3 pos;         // offset in the node's frame
        KxVec3 att;         // heading, pitch, bank in radians
        bool shown = true;  // drawn in this state
    };
    struct Node {
        std::string name;  // unique in the model
        KxDatagenMesh mesh;
        int classId = -1;  // -1: no class line
        KxVec3 pos, att;   // placement in the parent's frame; heading, pitch, bank in radians
        KxVec3 cnt;        // rotation centre in the mesh's coordinates
        bool hasAxis = false;
        KxVec3 axis;  // rotation axis, with hasAxis
        std::vector<State> states;
        std::vector<int> children;  // node indices
        int parent = -1;
    };

    int AddNode(const std::string &name, const KxDatagenMesh &mesh, int classId, int parent = -1);  // index of a new node at the origin
    int AddMovingNode(const std::string &name, const KxDatagenMesh &mesh, int classId, const KxVec3 &pivot,
                      int parent = -1);          // a node whose mesh is in model coordinates, turning about the pivot
    Node &operator[](int index);                 // a node
    const std::vector<Node> &Nodes(void) const;  // every node, in creation order
    std::string Text(void) const;                // the dynamic model text

private:
    std::vector<Node> nodes;
};

// Numbers as kx_datagen writes them: fixed point with four decimals, trailing zeros
// removed ("1.5", "-0.25", "3"), never "-0".
std::string KxDatagenNumber(double v);
std::string KxDatagenVector(const KxVec3 &v);  // three numbers separated by spaces

const double kxDatagenPi = 3.14159265358979323846;
KxColor KxDatagenRgb(int r, int g, int b);  // a colour from 0-255 channels
KxColor KxDatagenRgb(const int c[3]);       // the same from red, green and blue in turn

#endif
