/*
 * Collects coloured faces into meshes, arranges meshes in a tree and writes both as text. The
 * solids all end in AddFace, which drops collapsed faces and settles winding and normal, so the
 * stored faces need no further repair. Srf joins corners that read the same as text and lets
 * KxShell write the mesh; Text packs the result for every node and then describes the tree by node
 * names. A parent has to be added before its children, since AddNode records the child in the
 * parent at once.
 */
#include "tools/datagen/dgmesh.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "base/kxtextmemoryoutputstream.h"
#include "shell/kxshell.h"

namespace {

// Newell's normal of a loop, not normalised.
KxVec3 LoopNormal(const std::vector<KxVec3> &loop)
{
    KxVec3 n(0.0, 0.0, 0.0);
    for (size_t i = 0; i < loop.size(); ++i) {
        // The modulo closes the loop from the last corner to the first. The length of the sum is
        // twice the area: the unit square (0,0), (1,0), (1,1), (0,1) at z = 0 gives (0, 0, 2).
        const KxVec3 &a = loop[i], &b = loop[(i + 1) % loop.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// Components of a normal that are rounding noise of a sum that is zero (a face parallel to an
// axis) become exactly zero, so that the files written carry the same normals whichever
// compiler built the generator.
void SnapRoundingNoise(KxVec3 &nom)
{
    // The limit scales with the normal, so small faces are treated like large ones: for length 2
    // it is 2e-12.
    const double noise = nom.GetLength() * 1e-12;
    for (double *c : {&nom.x, &nom.y, &nom.z}) {
        if (std::fabs(*c) < noise) {
            *c = 0.0;
        }
    }
}

KxVec3 Centre(const std::vector<KxVec3> &loop)
{
    KxVec3 c(0.0, 0.0, 0.0);
    for (const KxVec3 &p : loop) {
        c += p;
    }
    // The mean of the corners, with a guard against dividing by zero for an empty loop.
    return loop.empty() ? c : c / (double)loop.size();
}

bool Same(const KxVec3 &a, const KxVec3 &b)
{
    // Compares squared lengths, so corners closer than 1e-6 count as one.
    return (a - b).GetSquareLength() < 1e-12;
}

long AngleUnits(double radians)
{
    // Half a turn is 32768 units, so a right angle gives 16384.
    return std::lround(radians * 32768.0 / kxDatagenPi);
}

}  // namespace

std::string KxDatagenNumber(double v)
{
    char text[64];
    snprintf(text, sizeof(text), "%.4f", v);
    std::string s = text;
    // The zeros go first and the point after them: "3.0000" becomes "3." and then "3". The point
    // stops the loop, so "100.0000" keeps its whole zeros. A tiny negative value such as -0.00001
    // ends as "-0" and is returned as "0".
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return (s == "-0" || s.empty()) ? "0" : s;
}

std::string KxDatagenVector(const KxVec3 &v)
{
    return KxDatagenNumber(v.x) + " " + KxDatagenNumber(v.y) + " " + KxDatagenNumber(v.z);
}

void KxDatagenMesh::AddFace(std::vector<KxVec3> loop, const KxColor &col, const KxVec3 &inside, bool bright)
{
    std::vector<KxVec3> kept;  // corners that fall together count once
    for (const KxVec3 &p : loop) {
        if (kept.empty() || !Same(kept.back(), p)) {
            kept.push_back(p);
        }
    }
    // The loop above compares neighbours only; this one also removes a last corner that repeats
    // the first.
    while (kept.size() > 1 && Same(kept.front(), kept.back())) {
        kept.pop_back();
    }
    KxVec3 nom = LoopNormal(kept);
    // Must come before Normalize, which needs a normal with a length.
    if (kept.size() < 3 || nom.GetLength() < 1e-9) {
        return;
    }
    SnapRoundingNoise(nom);
    nom.Normalize();
    // A negative dot product means the normal points towards the inside point. Corner order and
    // normal are then turned together so that they keep agreeing. If the point lies in the plane
    // of the face, the product is zero and the caller's order stands.
    if ((Centre(kept) - inside) * nom < 0.0) {
        std::vector<KxVec3> reversed(kept.rbegin(), kept.rend());
        kept.swap(reversed);
        nom = -nom;
    }
    faces.push_back({kept, col, nom, bright});
}

void KxDatagenMesh::AddBox(const KxVec3 &mn, const KxVec3 &mx, const KxColor &col, bool bright)
{
    const KxVec3 c = (mn + mx) / 2.0;
    const KxVec3 p[8] = {{mn.x, mn.y, mn.z}, {mx.x, mn.y, mn.z}, {mx.x, mx.y, mn.z}, {mn.x, mx.y, mn.z},
                         {mn.x, mn.y, mx.z}, {mx.x, mn.y, mx.z}, {mx.x, mx.y, mx.z}, {mn.x, mx.y, mx.z}};
    // Corners 0 to 3 go round the lowest z and 4 to 7 lie above them in the same order. The
    // direction of each row is free, as AddFace turns the face.
    const int quad[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
    for (const auto &q : quad) {
        AddFace({p[q[0]], p[q[1]], p[q[2]], p[q[3]]}, col, c, bright);
    }
}

void KxDatagenMesh::AddHexahedron(const KxVec3 bottom[4], const KxVec3 top[4], const KxColor &col)
{
    std::vector<KxVec3> b(bottom, bottom + 4), t(top, top + 4);
    const KxVec3 c = (Centre(b) + Centre(t)) / 2.0;
    AddFace(b, col, c);
    AddFace(t, col, c);
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        AddFace({bottom[i], bottom[j], top[j], top[i]}, col, c);
    }
}

void KxDatagenMesh::AddLoft(const std::vector<std::vector<KxVec3>> &sections, const KxColor &col, bool capFirst, bool capLast)
{
    if (sections.size() < 2) {
        return;
    }
    for (size_t k = 0; k + 1 < sections.size(); ++k) {
        const std::vector<KxVec3> &a = sections[k], &b = sections[k + 1];
        const KxVec3 inside = (Centre(a) + Centre(b)) / 2.0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            // Wraps by the size of a and also indexes b, hence the need for equal corner counts.
            const size_t j = (i + 1) % a.size();
            AddFace({a[i], a[j], b[j], b[i]}, col, inside);
        }
    }
    if (capFirst) {
        // Uses the centre of the neighbouring section, because the cap's own centre lies in its
        // plane and could not tell outside from inside.
        AddFace(sections.front(), col, Centre(sections[1]));
    }
    if (capLast) {
        AddFace(sections.back(), col, Centre(sections[sections.size() - 2]));
    }
}

void KxDatagenMesh::AddCylinder(const KxVec3 &from, const KxVec3 &to, double radius, int nSide, const KxColor &col)
{
    KxVec3 axis = to - from;
    axis.Normalize();
    KxVec3 u = axis.GetArbitraryPerpendicularVector();
    u.Normalize();
    const KxVec3 v = axis ^ u;
    std::vector<KxVec3> a, b;
    for (int i = 0; i < nSide; ++i) {
        // The half step turns the prism so that for four sides the corners lie at 45, 135, 225 and
        // 315 degrees from u. The radius reaches the corners, not the middle of the sides.
        const double t = 2.0 * kxDatagenPi * (i + 0.5) / nSide;
        const KxVec3 d = u * (radius * cos(t)) + v * (radius * sin(t));
        a.push_back(from + d);
        b.push_back(to + d);
    }
    AddLoft({a, b}, col, true, true);
}

void KxDatagenMesh::Append(const KxDatagenMesh &other)
{
    // The other mesh must be a different object, since a vector cannot insert a range of its own
    // elements.
    faces.insert(faces.end(), other.faces.begin(), other.faces.end());
}

long KxDatagenMesh::NumFace(void) const
{
    return (long)faces.size();
}

void KxDatagenMesh::GetBoundingBox(KxVec3 &mn, KxVec3 &mx) const
{
    mn = mx = KxVec3(0.0, 0.0, 0.0);
    bool first = true;
    for (const Face &f : faces) {
        for (const KxVec3 &p : f.loop) {
            // Starting from the first corner keeps the origin out of the box; a mesh from x = 5 to
            // 7 would otherwise begin at 0.
            if (first) {
                mn = mx = p;
                first = false;
            }
            mn.Set(std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z));
            mx.Set(std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z));
        }
    }
}

// Corners are shared by their written text, so that two faces meeting at a corner use one
// vertex of the mesh.
double KxDatagenMesh::GetRadius(void) const
{
    double r = 0.0;
    for (const Face &f : faces) {
        for (const KxVec3 &p : f.loop) {
            r = std::max(r, p.GetLength());
        }
    }
    return r;
}

std::string KxDatagenMesh::Srf(void) const
{
    KxShell shell;
    std::map<std::string, KxShell::VertexHandle> vertexOf;
    std::vector<KxShell::PolygonHandle> bright;
    for (const Face &f : faces) {
        std::vector<KxShell::VertexHandle> vtHd;
        for (const KxVec3 &p : f.loop) {
            // Corners that agree to four decimals share one vertex, placed where the first of them
            // was.
            const std::string key = KxDatagenVector(p);
            auto found = vertexOf.find(key);
            if (found == vertexOf.end()) {
                found = vertexOf.emplace(key, shell.AddVertexH(p)).first;
            }
            vtHd.push_back(found->second);
        }
        const KxShell::PolygonHandle plHd = shell.AddPolygonH((int)vtHd.size(), vtHd.data());
        shell.SetColorOfPolygon(plHd, f.col);
        shell.SetNormalOfPolygon(plHd, f.nom);
        if (f.bright) {
            bright.push_back(plHd);
        }
    }
    KxTextMemoryOutputStream out;
    shell.SaveSrf(out, (long long)bright.size(), bright.data(), 0, nullptr);
    std::string text;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        if (i + 1 == out.GetNumLine() && out[i].Strlen() == 0) {
            break;  // the writer's last line feed leaves an empty line behind
        }
        text += out[i].Txt();
        text += "\n";
    }
    return text;
}

int KxDatagenDnm::AddNode(const std::string &name, const KxDatagenMesh &mesh, int classId, int parent)
{
    Node node;
    node.name = name;
    node.mesh = mesh;
    node.classId = classId;
    node.parent = parent;
    nodes.push_back(node);
    const int index = (int)nodes.size() - 1;
    // A negative parent makes a root; any other value must be the index of an existing node.
    if (parent >= 0) {
        nodes[parent].children.push_back(index);
    }
    return index;
}

int KxDatagenDnm::AddMovingNode(const std::string &name, const KxDatagenMesh &mesh, int classId, const KxVec3 &pivot, int parent)
{
    const int index = AddNode(name, mesh, classId, parent);
    // With both set to the pivot, the two shifts cancel and the unturned mesh stays where it was
    // modelled.
    nodes[index].pos = pivot;
    nodes[index].cnt = pivot;
    return index;
}

KxDatagenDnm::Node &KxDatagenDnm::operator[](int index)
{
    // The reference is good only until the next node is added, which may move the vector's
    // elements.
    return nodes[index];
}

const std::vector<KxDatagenDnm::Node> &KxDatagenDnm::Nodes(void) const
{
    return nodes;
}

std::string KxDatagenDnm::Text(void) const
{
    std::string text = "DYNAMODEL\nDNMVER 1\n";
    for (const Node &node : nodes) {
        const std::string srf = node.mesh.Srf();
        // The line count stands before the packed mesh, so it must equal the lines that follow;
        // Srf ends each line with a line feed.
        long nLine = 0;
        for (char c : srf) {
            nLine += (c == '\n' ? 1 : 0);
        }
        text += "PCK " + node.name + ".srf " + std::to_string(nLine) + "\n" + srf;
    }
    const auto angles = [](const KxVec3 &att) {
        return std::to_string(AngleUnits(att.x)) + " " + std::to_string(AngleUnits(att.y)) + " " + std::to_string(AngleUnits(att.z));
    };
    for (const Node &node : nodes) {
        text += "SRF " + node.name + "\nFIL " + node.name + ".srf\n";
        if (node.classId >= 0) {
            text += "CLA " + std::to_string(node.classId) + "\n";
        }
        text += "NST " + std::to_string(node.states.size()) + "\n";
        for (const State &s : node.states) {
            text += "STA " + KxDatagenVector(s.pos) + " " + angles(s.att) + (s.shown ? " 1\n" : " 0\n");
        }
        text += "POS " + KxDatagenVector(node.pos) + " " + angles(node.att) + " 1\n";
        text += "CNT " + KxDatagenVector(node.cnt) + "\n";
        if (node.hasAxis) {
            text += "PAX " + KxDatagenVector(node.axis) + "\n";
        }
        text += "REL DEP\nNCH " + std::to_string(node.children.size()) + "\n";
        for (int child : node.children) {
            // Children are named, not numbered, which is why names have to be unique.
            text += "CLD " + nodes[child].name + "\n";
        }
        text += "END\n";
    }
    text += "END\n";
    return text;
}

KxColor KxDatagenRgb(int r, int g, int b)
{
    KxColor col;
    col.SetIntRGB(r, g, b);
    return col;
}

KxColor KxDatagenRgb(const int c[3])
{
    return KxDatagenRgb(c[0], c[1], c[2]);
}
