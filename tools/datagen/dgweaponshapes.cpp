// The shapes of the weapons that hang on hard points and fly, below misc/: for each weapon a
// detailed shape, a silent one (the same without the motor's flame; for a bomb with its
// fins folded) and a coarse one, and the flare pod and the fuel tank. A shape lies along +z
// (nose forward) with its axis through the origin.
#include <cmath>
#include <string>

#include "tools/datagen/dgfiles.h"
#include "tools/datagen/dgmesh.h"
#include "tools/datagen/dgmodule.h"

namespace {

// What a weapon looks like: its body, nose, fins and colours.
struct Store {
    const char *name;                      // file base name
    double radius, length;                 // m
    double noseLength;                     // m: the pointed part
    double finSpan, finChord, canardSpan;  // m; 0: none
    bool flame;                            // a rocket motor burns behind a flying one
    int color[3], band[3];
};

const Store stores[] = {
    {"aim9", 0.064, 2.9, 0.35, 0.22, 0.3, 0.12, true, {230, 230, 230}, {200, 170, 40}},
    {"agm65", 0.15, 2.5, 0.3, 0.3, 0.9, 0.0, true, {220, 220, 215}, {40, 120, 60}},
    {"bomb", 0.14, 2.2, 0.55, 0.2, 0.3, 0.0, false, {80, 90, 70}, {200, 170, 40}},
    {"rocket", 0.035, 1.6, 0.15, 0.08, 0.12, 0.0, true, {210, 210, 210}, {60, 60, 60}},
    {"aim120", 0.09, 3.65, 0.4, 0.22, 0.35, 0.15, true, {230, 230, 230}, {60, 60, 60}},
    {"bomb250", 0.11, 1.8, 0.45, 0.16, 0.25, 0.0, false, {80, 90, 70}, {200, 170, 40}},
    {"bomb500hd", 0.14, 2.2, 0.55, 0.35, 0.5, 0.0, false, {80, 90, 70}, {200, 170, 40}},
    {"aim9x", 0.064, 3.0, 0.35, 0.14, 0.25, 0.08, true, {210, 210, 215}, {200, 170, 40}},
};

// A round body with a pointed nose and a blunt tail, eight sides.
void AddBody(KxDatagenMesh &mesh, double radius, double length, double noseLength, const KxColor &col, int nSide)
{
    const double z0 = -length / 2.0, z1 = length / 2.0 - noseLength;
    std::vector<std::vector<KxVec3>> sections;
    const double zs[4] = {z0, z1, z1 + noseLength * 0.6, length / 2.0}, rs[4] = {radius * 0.9, radius, radius * 0.6, 0.0};
    for (int k = 0; k < 4; ++k) {
        std::vector<KxVec3> ring;
        for (int i = 0; i < nSide; ++i) {
            const double a = 2.0 * kxDatagenPi * (i + 0.5) / nSide;
            ring.push_back(KxVec3(rs[k] * cos(a), rs[k] * sin(a), zs[k]));
        }
        sections.push_back(ring);
    }
    mesh.AddLoft(sections, col, true, false);
}

// n thin fins in a cross, from the body out to span, chord long, ending at zBack.
void AddFins(KxDatagenMesh &mesh, double radius, double span, double chord, double zBack, int n, const KxColor &col)
{
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * kxDatagenPi * k / n + kxDatagenPi / 4.0;
        const KxVec3 out(cos(a), sin(a), 0.0), side(-sin(a), cos(a), 0.0);
        const double t = std::max(0.006, span * 0.04);
        const KxVec3 root0 = out * radius + KxVec3(0.0, 0.0, zBack), root1 = root0 + KxVec3(0.0, 0.0, chord);
        const KxVec3 tip0 = out * (radius + span) + KxVec3(0.0, 0.0, zBack), tip1 = tip0 + KxVec3(0.0, 0.0, chord * 0.4);
        const KxVec3 bottom[4] = {root0 - side * t, tip0 - side * t, tip1 - side * t, root1 - side * t};
        const KxVec3 top[4] = {root0 + side * t, tip0 + side * t, tip1 + side * t, root1 + side * t};
        mesh.AddHexahedron(bottom, top, col);
    }
}

KxDatagenMesh Detailed(const Store &s, bool flying)
{
    KxDatagenMesh mesh;
    const KxColor col = KxDatagenRgb(s.color[0], s.color[1], s.color[2]), band = KxDatagenRgb(s.band[0], s.band[1], s.band[2]);
    AddBody(mesh, s.radius, s.length, s.noseLength, col, 8);
    const double bandZ = s.length / 2.0 - s.noseLength - 0.12;
    mesh.AddCylinder(KxVec3(0.0, 0.0, bandZ), KxVec3(0.0, 0.0, bandZ + 0.06), s.radius * 1.02, 8, band);
    const bool folded = !flying && !s.flame;  // a silent bomb keeps its retarding fins folded
    AddFins(mesh, s.radius, folded ? s.finSpan * 0.5 : s.finSpan, s.finChord, -s.length / 2.0, 4, col);
    if (s.canardSpan > 0.0) {
        AddFins(mesh, s.radius, s.canardSpan, s.finChord * 0.6, s.length / 2.0 - s.noseLength - s.finChord, 4, col);
    }
    if (flying && s.flame) {
        std::vector<std::vector<KxVec3>> plume;
        const double zs[2] = {-s.length / 2.0, -s.length / 2.0 - 8.0 * s.radius - 0.3}, rs[2] = {s.radius * 0.8, s.radius * 0.1};
        for (int k = 0; k < 2; ++k) {
            std::vector<KxVec3> ring;
            for (int i = 0; i < 6; ++i) {
                const double a = 2.0 * kxDatagenPi * (i + 0.5) / 6;
                ring.push_back(KxVec3(rs[k] * cos(a), rs[k] * sin(a), zs[k]));
            }
            plume.push_back(ring);
        }
        KxDatagenMesh flame;
        flame.AddLoft(plume, KxDatagenRgb(255, 170, 60), false, true);
        mesh.Append(flame);
    }
    return mesh;
}

// Four sides and two fins: seen from far away.
KxDatagenMesh Coarse(const Store &s)
{
    KxDatagenMesh mesh;
    const KxColor col = KxDatagenRgb(s.color[0], s.color[1], s.color[2]);
    AddBody(mesh, s.radius, s.length, s.noseLength, col, 4);
    AddFins(mesh, s.radius, s.finSpan, s.finChord, -s.length / 2.0, 2, col);
    return mesh;
}

// A pod of rockets: a blunt tube with the rockets' noses showing at the front.
KxDatagenMesh RocketPod(void)
{
    KxDatagenMesh mesh;
    mesh.AddCylinder(KxVec3(0.0, 0.0, -0.85), KxVec3(0.0, 0.0, 0.85), 0.2, 8, KxDatagenRgb(190, 190, 185));
    for (int k = 0; k < 6; ++k) {
        const double a = 2.0 * kxDatagenPi * k / 6;
        const KxVec3 c(0.11 * cos(a), 0.11 * sin(a), 0.85);
        mesh.AddBox(c - KxVec3(0.03, 0.03, 0.0), c + KxVec3(0.03, 0.03, 0.08), KxDatagenRgb(60, 60, 60));
    }
    return mesh;
}

KxDatagenMesh FlarePod(void)
{
    KxDatagenMesh mesh;
    AddBody(mesh, 0.15, 1.2, 0.3, KxDatagenRgb(170, 175, 165), 8);
    mesh.AddBox(KxVec3(-0.06, -0.2, -0.4), KxVec3(0.06, -0.12, 0.3), KxDatagenRgb(60, 60, 60));
    return mesh;
}

KxDatagenMesh FuelTank(void)
{
    KxDatagenMesh mesh;
    std::vector<std::vector<KxVec3>> sections;
    const double zs[5] = {-1.75, -1.2, 0.3, 1.2, 1.75}, rs[5] = {0.02, 0.25, 0.3, 0.22, 0.02};
    for (int k = 0; k < 5; ++k) {
        std::vector<KxVec3> ring;
        for (int i = 0; i < 8; ++i) {
            const double a = 2.0 * kxDatagenPi * (i + 0.5) / 8;
            ring.push_back(KxVec3(rs[k] * cos(a), rs[k] * sin(a), zs[k]));
        }
        sections.push_back(ring);
    }
    mesh.AddLoft(sections, KxDatagenRgb(175, 180, 185), true, true);
    return mesh;
}

KXRESULT WriteWeaponShapes(KxDatagenFiles &files)
{
    KXRESULT result = KXOK;
    const auto add = [&](const std::string &name, const KxDatagenMesh &mesh) {
        if (files.AddText("misc/" + name + ".srf", mesh.Srf()) != KXOK) {
            result = KXERR;
        }
    };
    for (const Store &s : stores) {
        const std::string name = s.name;
        add(name, Detailed(s, true));
        if (name == "rocket") {
            add("rockets", RocketPod());  // rockets hang in pods
            add("rocket_coarse", Coarse(s));
        } else if (name == "bomb" || name == "aim9" || name == "agm65") {
            if (name != "bomb") {
                add(name + "s", Detailed(s, false));
            }
            add(name == "aim9" ? "aim_coarse" : name == "agm65" ? "agm_coarse" : "bomb_coarse", Coarse(s));
        } else if (name == "bomb250") {
            add("bomb250_coarse", Coarse(s));
        } else {
            add(name + "s", Detailed(s, false));
            add(name + "_coarse", Coarse(s));
        }
    }
    add("flarepod", FlarePod());
    add("fueltank", FuelTank());
    return result;
}

}  // namespace

KX_DATAGEN_MODULE(weaponshapes, WriteWeaponShapes)
