// The aircraft models: for every row of the aircraft table a dynamic model with the node
// classes that the airplane's visual posing drives, a single-mesh coarse model, a collision
// mesh and a cockpit mesh, below aircraft/.
//
// Node classes: 0 gear legs, 22 wheels, 2 afterburner flames, 3 propellers and the main
// rotor (turned by heading), 24 the tail rotor (turned about its axis), 4 spoilers, 5 flaps,
// 6 elevators (elevons on a delta wing), 7 ailerons, 8 rudders, 9 bomb-bay doors,
// 10 turning nozzles, 12 the drooping nose, 23 the steering nose or tail wheel, 30 navigation lights, 31 beacon, 32 strobes,
// 33 landing light, 34 the light on the nose or tail gear. A control surface has state 1 for a positive and state 2 for a
// negative deflection; a part that shows or moves with a lever has state 0 at rest and
// state 1 at full travel.
#include <cmath>
#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "tools/datagen/dgaircraftshapes.h"
#include "tools/datagen/dgfiles.h"
#include "tools/datagen/dgmesh.h"
#include "tools/datagen/dgmodule.h"

namespace {

typedef KxDatagenAircraftShape A;
typedef KxDatagenDnm::State S;

// Gives radians as a number, unlike the Deg of dgaircraftdefinitions.cpp, which formats a text in
// degrees. Both are local to their files.
double Deg(double d)
{
    return d * kxDatagenPi / 180.0;
}

double Lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

// The components of att are used here as heading, pitch and bank in radians: rudders and steering
// set the first, flaps and elevators the second, bay doors the third. The angles and pos are
// offsets from the rest pose, so a state at rest has zeros.
S State(const KxVec3 &att, bool shown = true, const KxVec3 &pos = KxVec3(0.0, 0.0, 0.0))
{
    S s;
    s.pos = pos;
    s.att = att;
    s.shown = shown;
    return s;
}

// A fuselage station: fraction of the length from the nose, size as a fraction of the
// radius, and the height of its centre as a fraction of the radius.
struct Station {
    double t, scale, rise;
};

// Stations run from nose to tail with t rising from 0 to 1. DroopFuselage depends on this order
// when it splits the list, and on a station at t = 0, which gives the nose part at least one ring.
std::vector<Station> StationsOf(const A &a)
{
    if (a.plan == A::HELICOPTER) {
        return {{0.0, 0.45, -0.1}, {0.08, 0.9, 0.0}, {0.3, 1.0, 0.05}, {0.45, 0.85, 0.1}, {0.55, 0.3, 0.4}, {1.0, 0.18, 0.45}};
    }
    // This test stands before the propeller one, so a propeller type with more than 20 m of span
    // gets the airliner shape. The propeller table below serves spans up to 20 m.
    if (a.span > 20.0) {  // large airplanes: round nose, long tail cone
        return {{0.0, 0.1, -0.2}, {0.04, 0.6, -0.1}, {0.1, 0.95, 0.0}, {0.2, 1.0, 0.0}, {0.7, 1.0, 0.0}, {0.88, 0.6, 0.3}, {1.0, 0.18, 0.6}};
    }
    if (a.plan == A::PROPELLER) {
        return {{0.0, 0.55, 0.0}, {0.15, 0.9, 0.0}, {0.35, 1.0, 0.1}, {0.6, 0.75, 0.15}, {0.85, 0.4, 0.25}, {1.0, 0.15, 0.3}};
    }
    return {{0.0, 0.06, 0.0}, {0.1, 0.5, 0.0}, {0.22, 0.85, 0.0}, {0.4, 1.0, 0.0}, {0.7, 1.0, 0.0}, {0.9, 0.85, 0.0}, {1.0, 0.7, 0.0}};
}

// The fuselage as a skin through nSide-cornered sections; twin jets are wider behind the
// cockpit.
KxDatagenMesh Fuselage(const A &a, int nSide)
{
    std::vector<std::vector<KxVec3>> sections;
    // Engines in pods need no room in the fuselage, so they do not count as twin here. The factor
    // 1.3 below acts on the width alone: with a radius of 1 m a twin jet grows from 0.85 m
    // half-width at t = 0.22 to 1.3 m at t = 0.4, while the height stays at 1 m.
    const bool twin = a.plan == A::JET && a.nEngine == 2 && !a.Has(A::ENGINEPODS);
    for (const Station &st : StationsOf(a)) {
        // The model has x to the right, y up and z forward, with z = 0 at half the length. For a
        // length of 20 m, t = 0.1 gives z = 10 - 2 = 8.
        const double z = a.length / 2.0 - st.t * a.length;
        const double w = a.radius * st.scale * (twin && st.t >= 0.3 ? 1.3 : 1.0), h = a.radius * st.scale;
        std::vector<KxVec3> ring;
        for (int i = 0; i < nSide; ++i) {
            // The half step turns the ring. With eight sides the corners lie at 22.5, 67.5, 112.5
            // degrees and so on, which puts a flat face on top and below; with six sides they lie
            // at 30, 90 and 150 degrees, so a corner points up. Rings of one hull need the same
            // corner count, as the loft joins them corner by corner.
            const double ang = 2.0 * kxDatagenPi * (i + 0.5) / nSide;
            ring.push_back(KxVec3(w * cos(ang), a.radius * st.rise + h * sin(ang), z));
        }
        sections.push_back(ring);
    }
    KxDatagenMesh mesh;
    mesh.AddLoft(sections, KxDatagenRgb(a.color), true, true);
    return mesh;
}

// A point of one wing: side -1 left, +1 right; s from the root (0) to the tip (1), c from
// the leading (0) to the trailing edge (1); up +1 top, -1 bottom.
struct Wing {
    double rootX, tipX, y, rootLe, tipLe, rootChord, tipChord, thick;
    // The chord runs aft from the leading edge, hence the minus sign before c. The thickness
    // narrows to 60 percent at the tip: a root of 0.4 m gives half-heights of 0.2 m at s = 0 and
    // 0.12 m at s = 1. An up of 0 gives the middle plane, which Hinge uses.
    KxVec3 At(int side, double s, double c, int up) const
    {
        const double chord = Lerp(rootChord, tipChord, s);
        const double half = Lerp(thick, thick * 0.6, s) / 2.0;
        return KxVec3(side * Lerp(rootX, tipX, s), y + up * half, Lerp(rootLe, tipLe, s) - c * chord);
    }
    // Cuts a slab out of the wing by fractions of span and chord. Panels that share a fraction
    // share their corner points, so neighbours meet without a gap. Bottom and top list their
    // corners in the same order, one above the other.
    KxDatagenMesh Panel(int side, double s0, double s1, double c0, double c1, const KxColor &col) const
    {
        const KxVec3 bottom[4] = {At(side, s0, c0, -1), At(side, s1, c0, -1), At(side, s1, c1, -1), At(side, s0, c1, -1)};
        const KxVec3 top[4] = {At(side, s0, c0, 1), At(side, s1, c0, 1), At(side, s1, c1, 1), At(side, s0, c1, 1)};
        KxDatagenMesh mesh;
        mesh.AddHexahedron(bottom, top, col);
        return mesh;
    }
    KxVec3 Hinge(int side, double s0, double s1, double c) const  // middle of a hinge line
    {
        return (At(side, s0, c, 0) + At(side, s1, c, 0)) / 2.0;
    }
};

// The root starts at 0.9 of the radius, inside the widest part of the hull, so that the joint is
// covered. wingY is a fraction too: 1 puts the wing 0.7 of the radius above the centre line, -1 as
// far below it.
Wing MainWing(const A &a)
{
    Wing w;
    w.rootX = a.radius * 0.9;
    w.tipX = a.span / 2.0;
    w.y = a.wingY * a.radius * 0.7;
    w.rootLe = a.wingZ;
    // The sweep applies to the leading edge and is measured over the exposed half span. With rootX
    // = 1, tipX = 5 and 45 degrees, the tip lies 4 m behind the root.
    w.tipLe = a.wingZ - (w.tipX - w.rootX) * tan(Deg(a.sweep));
    w.rootChord = a.rootChord;
    w.tipChord = a.tipChord;
    // A tenth of the root chord, held between 0.15 and 0.6 m: a chord of 1 m gives 0.15, 4 m gives
    // 0.4 and 27 m gives 0.6.
    w.thick = std::min(std::max(0.1 * a.rootChord, 0.15), 0.6);
    return w;
}

Wing TailPlane(const A &a)
{
    Wing w;
    const double chord = std::max(0.12 * a.length, 0.5 * a.rootChord);
    w.rootX = a.radius * 0.5;
    // The second term keeps the tailplane tips well outside the fuselage on types with a short
    // span and a wide body.
    w.tipX = std::max(0.19 * a.span, a.radius * 2.2);
    w.y = a.plan == A::HELICOPTER ? a.radius * 0.45 : a.radius * 0.2;
    // Works back from the tail so that the root's trailing edge ends 2 percent of the length ahead
    // of it. With a length of 20 m and a chord of 2.4 m the leading edge is at -10 + 2.4 + 0.4 =
    // -7.2 and the trailing edge at -9.6.
    w.rootLe = -a.length / 2.0 + chord + 0.02 * a.length;
    w.tipLe = w.rootLe - (w.tipX - w.rootX) * tan(Deg(std::max(a.sweep, 10.0)));
    w.rootChord = chord;
    w.tipChord = chord * 0.45;
    w.thick = std::min(0.08 * chord, 0.3);
    return w;
}

// A vertical fin at x, as a wing standing up: s from its root (on the fuselage) to its tip.
struct Fin {
    double x, rootY, tipY, rootLe, tipLe, rootChord, tipChord, thick;
    // The third argument shifts the point sideways by half the thickness. Zero gives the centre
    // plane, from which AddTail takes the rudder hinge.
    KxVec3 At(double s, double c, int side) const
    {
        const double chord = Lerp(rootChord, tipChord, s);
        return KxVec3(x + side * thick / 2.0, Lerp(rootY, tipY, s), Lerp(rootLe, tipLe, s) - c * chord);
    }
    KxDatagenMesh Panel(double c0, double c1, const KxColor &col) const
    {
        const KxVec3 left[4] = {At(0, c0, -1), At(1, c0, -1), At(1, c1, -1), At(0, c1, -1)};
        const KxVec3 right[4] = {At(0, c0, 1), At(1, c0, 1), At(1, c1, 1), At(0, c1, 1)};
        KxDatagenMesh mesh;
        mesh.AddHexahedron(left, right, col);
        return mesh;
    }
};

// Coarse draws these fins whole and AddTail splits them into fin and rudder, so both follow a
// change made here. An nFin of 0 gives an empty list, and the callers then build no fin or rudder.
// The positions cover one fin in the middle or a left and right pair.
std::vector<Fin> FinsOf(const A &a)
{
    std::vector<Fin> fins;
    // The height is taken from the ground, so the gear height comes off to get the y of the fin
    // tip in model coordinates.
    const double top = a.height - a.gearHeight;
    // A delta wing has a long root chord, so half of it counts; otherwise the fin would cover too
    // much of the fuselage.
    const double chord = std::max(0.14 * a.length, 0.6 * a.rootChord * (a.Has(A::DELTA) ? 0.5 : 1.0));
    for (int k = 0; k < a.nFin; ++k) {
        Fin f;
        // Large types carry a pair of fins near the tips of the tailplane, smaller ones on the
        // shoulders of the fuselage. The root and tip heights below make the same distinction and
        // must keep the same limit of 20 m.
        f.x = a.nFin == 1 ? 0.0 : (k == 0 ? -1.0 : 1.0) * (a.span > 20.0 ? TailPlane(a).tipX * 0.95 : a.radius * 0.9);
        f.rootY = a.nFin == 1 || a.span <= 20.0 ? a.radius * 0.6 : a.radius * 0.2;
        f.tipY = a.nFin == 1 || a.span <= 20.0 ? top : top * 0.85;
        f.rootLe = -a.length / 2.0 + chord + 0.01 * a.length;
        f.tipLe = f.rootLe - (f.tipY - f.rootY) * tan(Deg(a.plan == A::JET ? 40.0 : 20.0));
        f.rootChord = chord;
        f.tipChord = chord * 0.5;
        f.thick = std::min(0.06 * chord, 0.25);
        fins.push_back(f);
    }
    return fins;
}

// Engines on the wings: the x positions of their pods, from left to right; eight engines
// hang in pairs.
std::vector<double> PodXs(const A &a)
{
    const double half = a.span / 2.0;
    if (a.nEngine == 8) {
        return {-0.55 * half, -0.3 * half, 0.3 * half, 0.55 * half};
    }
    if (a.nEngine == 4) {
        return {-0.5 * half, -0.28 * half, 0.28 * half, 0.5 * half};
    }
    return {-0.33 * half, 0.33 * half};
}

// A propeller of n blades in its own x-z plane around its origin; the node is stood up so
// that its heading turns it about the flight direction.
KxDatagenMesh Propeller(double radius, int nBlade, double width = 0.0)
{
    KxDatagenMesh mesh;
    const KxColor black = KxDatagenRgb(30, 30, 30);
    for (int b = 0; b < nBlade; ++b) {
        const double ang = 2.0 * kxDatagenPi * b / nBlade;
        const KxVec3 along(cos(ang), 0.0, sin(ang)), across(-sin(ang), 0.0, cos(ang));
        // This is half the blade width, as the corners below use it on both sides of the centre
        // line. The default for a radius of 1.6 m is 0.144, a blade about 0.29 m wide; the main
        // rotor's 0.3 gives 0.6 m.
        const double w = width > 0.0 ? width : std::max(0.08, radius * 0.09);
        const KxVec3 base[4] = {across * w, across * w + along * radius, across * -w + along * radius, across * -w};
        KxVec3 bottom[4], top[4];
        for (int i = 0; i < 4; ++i) {
            bottom[i] = base[i] + KxVec3(0.0, -0.03, 0.0);
            top[i] = base[i] + KxVec3(0.0, 0.03, 0.0);
        }
        mesh.AddHexahedron(bottom, top, black);
    }
    return mesh;
}

KxDatagenMesh LightBox(const KxVec3 &c, double size, const KxColor &col)
{
    KxDatagenMesh mesh;
    const KxVec3 h(size / 2.0, size / 2.0, size / 2.0);
    mesh.AddBox(c - h, c + h, col, true);
    return mesh;
}

// Three-state control surface: rest, positive and negative deflection.
void Deflecting(KxDatagenDnm::Node &node, const KxVec3 &positive)
{
    node.states = {State(KxVec3(0.0, 0.0, 0.0)), State(positive), State(-positive)};
}

// Two-state part: at rest and at full travel.
void Travelling(KxDatagenDnm::Node &node, const KxVec3 &full, bool shownAtRest = true)
{
    node.states = {State(KxVec3(0.0, 0.0, 0.0), shownAtRest), State(full)};
}

// Builds the four meshes of one aircraft from its geometry row. Model, Coarse, Collision and
// Cockpit change no member and can be called in any order. Proportions shared between them come
// from the free functions above, such as MainWing and FinsOf, so that the coarse and collision
// shapes stay in line with the moving model.
class AircraftBuilder {
public:
    explicit AircraftBuilder(const A &a) : a(a), body(KxDatagenRgb(a.color)), accent(KxDatagenRgb(a.accent)) {}

    KxDatagenDnm Model(void)
    {
        KxDatagenDnm dnm;
        KxDatagenMesh hull = Fuselage(a, 8);
        // DroopFuselage adds the nose node to the model itself and hands back the remainder, which
        // replaces the complete hull. Keeping both would draw a second, fixed nose inside the
        // moving one.
        if (a.Has(A::DROOPNOSE)) {
            hull = DroopFuselage(dnm);
        }
        hull.Append(Canopy());
        dnm.AddNode("body", hull, -1);
        if (a.plan != A::HELICOPTER) {
            AddWings(dnm);
            AddTail(dnm);
        } else {
            AddRotors(dnm);
            AddTail(dnm);
        }
        AddEngines(dnm);
        AddGear(dnm);
        AddLights(dnm);
        if (a.Has(A::BOMBBAY)) {
            AddBombBay(dnm);
        }
        return dnm;
    }

    // The still parts in their rest positions as one mesh.
    KxDatagenMesh Coarse(void)
    {
        // Six sides in place of the eight of Model. Gear, engines, rotors and lights are left out,
        // and a helicopter is reduced to its fuselage and fins.
        KxDatagenMesh mesh = Fuselage(a, 6);
        if (a.plan != A::HELICOPTER) {
            const Wing w = MainWing(a);
            for (int side = -1; side <= 1; side += 2) {
                mesh.Append(w.Panel(side, 0.0, 1.0, 0.0, 1.0, body));
                // A delta wing has no tailplane; its inner elevons do that work. AddTail makes the
                // same distinction.
                if (!a.Has(A::DELTA)) {
                    mesh.Append(TailPlane(a).Panel(side, 0.0, 1.0, 0.0, 1.0, body));
                }
            }
        }
        for (const Fin &f : FinsOf(a)) {
            mesh.Append(f.Panel(0.0, 1.0, accent));
        }
        return mesh;
    }

    // Fuselage, wings and fins, coarser, for the collision tests.
    KxDatagenMesh Collision(void)
    {
        KxDatagenMesh mesh = Coarse();
        if (a.plan == A::HELICOPTER) {
            // The rotor disc as a flat square box, centred at 0.1 of the length like the hub in
            // AddRotors; move both together. Its corners reach beyond the blade tips: with a 16 m
            // span they lie 11.3 m from the hub axis instead of 8 m, which also enlarges
            // KxDatagenAircraftOutsideRadius.
            const double y = a.radius * 1.35;
            mesh.AddBox(KxVec3(-a.span / 2.0, y, 0.1 * a.length - a.span / 2.0), KxVec3(a.span / 2.0, y + 0.3, 0.1 * a.length + a.span / 2.0), body);
        }
        return mesh;
    }

    // The instrument panel, its glare shield, side consoles and the canopy bow before the
    // pilot's eye.
    KxDatagenMesh Cockpit(void)
    {
        const KxVec3 e = a.cockpit;
        const double w = a.span > 20.0 ? 0.8 : 0.35;
        const KxColor panel = KxDatagenRgb(45, 48, 52), frame = KxDatagenRgb(70, 72, 75), face = KxDatagenRgb(20, 25, 30);
        KxDatagenMesh mesh;
        mesh.AddBox(KxVec3(e.x - w, e.y - 0.5, e.z + 0.62), KxVec3(e.x + w, e.y - 0.15, e.z + 0.68), panel);
        mesh.AddBox(KxVec3(e.x - w, e.y - 0.15, e.z + 0.55), KxVec3(e.x + w, e.y - 0.1, e.z + 0.72), frame);
        for (int side = -1; side <= 1; side += 2) {
            mesh.AddBox(KxVec3(e.x + side * (w + 0.05) - 0.12, e.y - 0.6, e.z - 0.4), KxVec3(e.x + side * (w + 0.05) + 0.12, e.y - 0.45, e.z + 0.6), panel);
            mesh.AddBox(KxVec3(e.x + side * w - 0.03, e.y - 0.1, e.z + 0.7), KxVec3(e.x + side * w + 0.03, e.y + 0.35, e.z + 0.76), frame);
        }
        // Four dials centred on the panel: with w = 0.35 they stand at -0.21, -0.07, 0.07 and 0.21
        // from the eye. Being 0.12 wide, they leave gaps of 0.02. Their far side ends at 0.62,
        // where the panel begins, so they stand out towards the pilot.
        for (int k = 0; k < 4; ++k) {  // dials
            const double x = e.x - w * 0.6 + k * w * 0.4;
            mesh.AddBox(KxVec3(x - 0.06, e.y - 0.36, e.z + 0.6), KxVec3(x + 0.06, e.y - 0.24, e.z + 0.62), face);
        }
        return mesh;
    }

private:
    // A drooping nose: the front fifth of the fuselage is its own node (class 12), the rest
    // stays in the body.
    KxDatagenMesh DroopFuselage(KxDatagenDnm &dnm)
    {
        std::vector<std::vector<KxVec3>> nose, rest;
        // Stations up to and including this fraction go to the nose. In the table for large
        // airplanes these are 0, 0.04 and 0.1, so the cut falls on a station, and the hinge below
        // uses the same fraction. Moving the cut away from a station would part the hinge from the
        // end of the nose mesh.
        const double cut = 0.1;
        std::vector<Station> st = StationsOf(a);
        std::vector<Station> front, back;
        for (const Station &s : st) {
            (s.t <= cut ? front : back).push_back(s);
        }
        // The same eight-cornered section as in Fuselage, without the widening for twin jets. A
        // change to the section shape has to be made in both places.
        const auto ring = [&](const Station &s) {
            std::vector<KxVec3> r;
            for (int i = 0; i < 8; ++i) {
                const double ang = 2.0 * kxDatagenPi * (i + 0.5) / 8;
                r.push_back(KxVec3(a.radius * s.scale * cos(ang), a.radius * (s.rise + s.scale * sin(ang)), a.length / 2.0 - s.t * a.length));
            }
            return r;
        };
        for (const Station &s : front) {
            nose.push_back(ring(s));
        }
        // The body starts with a copy of the last nose ring, so the two meshes meet at the cut
        // when the nose is at rest.
        rest.push_back(nose.back());
        for (const Station &s : back) {
            rest.push_back(ring(s));
        }
        KxDatagenMesh noseMesh, restMesh;
        noseMesh.AddLoft(nose, body, true, true);
        restMesh.AddLoft(rest, body, true, true);
        const KxVec3 hinge(0.0, -a.radius * 0.8, a.length / 2.0 - cut * a.length);
        const int n = dnm.AddMovingNode("nose", noseMesh, 12, hinge);
        Travelling(dnm[n], KxVec3(0.0, Deg(12.0), 0.0));
        return restMesh;
    }

    KxDatagenMesh Canopy(void)
    {
        KxDatagenMesh mesh;
        const KxColor glass = KxDatagenRgb(40, 60, 90);
        const KxVec3 e = a.cockpit;
        if (a.span > 20.0 || a.plan == A::HELICOPTER) {
            const double w = a.radius * 0.75;
            mesh.AddBox(KxVec3(-w, e.y - 0.1, e.z - 0.2), KxVec3(w, e.y + 0.35, e.z + 0.9), glass);
            return mesh;
        }
        // The small canopy is a block that narrows upwards: 2.5 m long at its base on the fuselage
        // and 1 m at the top, which slopes the windscreen and the rear. The eye height plus 0.45
        // must lie above 0.6 of the radius, or top and bottom change places.
        const double r = a.radius;
        const KxVec3 bottom[4] = {{-0.5 * r, 0.6 * r, e.z + 1.3}, {0.5 * r, 0.6 * r, e.z + 1.3}, {0.5 * r, 0.6 * r, e.z - 1.2}, {-0.5 * r, 0.6 * r, e.z - 1.2}};
        const KxVec3 top[4] = {
            {-0.3 * r, e.y + 0.45, e.z + 0.3}, {0.3 * r, e.y + 0.45, e.z + 0.3}, {0.3 * r, e.y + 0.45, e.z - 0.7}, {-0.3 * r, e.y + 0.45, e.z - 0.7}};
        mesh.AddHexahedron(bottom, top, glass);
        return mesh;
    }

    void AddWings(KxDatagenDnm &dnm)
    {
        const Wing w = MainWing(a);
        const bool delta = a.Has(A::DELTA);
        // Collects the still parts of both wings, which become one node after the loop. The front
        // 75 percent of the chord is fixed. The rear quarter is divided along the span: flap or
        // elevon from 0 to 0.5, aileron from 0.5 to 0.93, fixed tip from 0.93 to 1. These
        // fractions must go on meeting, or gaps and overlaps appear.
        KxDatagenMesh fixed;
        for (int side = -1; side <= 1; side += 2) {
            const std::string name = side < 0 ? "left" : "right";
            fixed.Append(w.Panel(side, 0.0, 1.0, 0.0, 0.75, body));
            fixed.Append(w.Panel(side, 0.93, 1.0, 0.75, 1.0, accent));  // tip behind the aileron
            const int inner = dnm.AddMovingNode(name + (delta ? "_inner_elevon" : "_flap"), w.Panel(side, 0.0, 0.5, 0.75, 1.0, body), delta ? 6 : 5,
                                                w.Hinge(side, 0.0, 0.5, 0.75));
            // Elevons follow the stick both ways and need three states with the same sign as the
            // elevators in AddTail. Flaps travel one way from rest and need two.
            if (delta) {
                Deflecting(dnm[inner], KxVec3(0.0, -Deg(20.0), 0.0));
            } else {
                Travelling(dnm[inner], KxVec3(0.0, Deg(35.0), 0.0));
            }
            const int aileron = dnm.AddMovingNode(name + "_aileron", w.Panel(side, 0.5, 0.93, 0.75, 1.0, body), 7, w.Hinge(side, 0.5, 0.93, 0.75));
            // The signs are opposite on the two sides, so that one aileron goes up while the other
            // goes down for the same state.
            Deflecting(dnm[aileron], KxVec3(0.0, side < 0 ? Deg(20.0) : -Deg(20.0), 0.0));
            if (a.Has(A::SPOILER)) {
                Wing plate = w;
                // Lifts the plate just clear of the skin so that the faces do not coincide. With a
                // wing 0.4 m thick its centre lies 0.23 m above the wing's middle plane, and its
                // lower face at 0.21 m clears the surface at 0.2 m by 1 cm at the root, more
                // further out.
                plate.y = w.y + w.thick / 2.0 + 0.03;
                plate.thick = 0.04;
                const int spoiler = dnm.AddMovingNode(name + "_spoiler", plate.Panel(side, 0.15, 0.5, 0.5, 0.7, KxDatagenRgb(200, 200, 200)), 4,
                                                      plate.Hinge(side, 0.15, 0.5, 0.5));
                Travelling(dnm[spoiler], KxVec3(0.0, -Deg(45.0), 0.0));
            }
            if (a.Has(A::CANARD)) {
                Wing c;
                c.rootX = a.radius * 0.9;
                c.tipX = a.radius * 2.6;
                c.y = a.radius * 0.35;
                c.rootLe = a.cockpit.z - 0.3;
                c.tipLe = c.rootLe - (c.tipX - c.rootX) * tan(Deg(50.0));
                c.rootChord = 1.6;
                c.tipChord = 0.5;
                c.thick = 0.12;
                fixed.Append(c.Panel(side, 0.0, 1.0, 0.0, 1.0, body));
            }
        }
        dnm.AddNode("wings", fixed, -1);
    }

    void AddTail(KxDatagenDnm &dnm)
    {
        if (!a.Has(A::DELTA)) {
            const Wing t = TailPlane(a);
            for (int side = -1; side <= 1; side += 2) {
                const std::string name = side < 0 ? "left_elevator" : "right_elevator";
                // The whole tailplane turns as the elevator, about a point at 30 percent of its
                // chord; no fixed part is left behind. Helicopters come through here as well.
                const int n = dnm.AddMovingNode(name, t.Panel(side, 0.0, 1.0, 0.0, 1.0, body), 6, t.Hinge(side, 0.0, 1.0, 0.3));
                Deflecting(dnm[n], KxVec3(0.0, -Deg(20.0), 0.0));
            }
        }
        KxDatagenMesh fins;
        int k = 0;
        for (const Fin &f : FinsOf(a)) {
            // The fixed fin ends and the rudder begins at 0.7 of the chord, and the hinge lies
            // there too. The three uses of this fraction have to change together.
            fins.Append(f.Panel(0.0, 0.7, accent));
            const KxVec3 hinge = (f.At(0.0, 0.7, 0) + f.At(1.0, 0.7, 0)) / 2.0;
            const int n = dnm.AddMovingNode("rudder" + std::to_string(++k), f.Panel(0.7, 1.0, accent), 8, hinge);
            Deflecting(dnm[n], KxVec3(Deg(25.0), 0.0, 0.0));
        }
        dnm.AddNode("fins", fins, -1);
    }

    void AddRotors(KxDatagenDnm &dnm)
    {
        const KxVec3 hub(0.0, a.radius * 1.5, 0.1 * a.length);
        KxDatagenMesh mast;
        mast.AddCylinder(KxVec3(0.0, a.radius * 0.8, hub.z), hub, 0.25, 6, KxDatagenRgb(50, 50, 50));
        dnm.AddNode("mast", mast, -1);
        // The rotor mesh is built around its own origin and then placed with pos, because class 3
        // turns the node by heading about that origin. The tail rotor below is built at its place
        // in the model instead, and its hub is passed as the pivot.
        const int main = dnm.AddNode("main_rotor", Propeller(a.span / 2.0, 4, 0.3), 3);
        dnm[main].pos = hub;
        const KxVec3 tailHub(0.35, a.radius * 0.9, -a.length / 2.0 + 0.6);
        KxDatagenMesh tail;
        for (int b = 0; b < 4; ++b) {
            // Four blades a quarter turn apart, starting at 45 degrees, in the y-z plane. That is
            // why the axis set below points along x.
            const double ang = kxDatagenPi / 2.0 * b + kxDatagenPi / 4.0;
            const KxVec3 along(0.0, cos(ang), sin(ang)), across(0.0, -sin(ang), cos(ang));
            const KxVec3 bottom[4] = {tailHub + across * 0.1, tailHub + across * 0.1 + along * 1.6, tailHub - across * 0.1 + along * 1.6,
                                      tailHub - across * 0.1};
            KxVec3 inner[4], outer[4];
            for (int i = 0; i < 4; ++i) {
                inner[i] = bottom[i] - KxVec3(0.03, 0.0, 0.0);
                outer[i] = bottom[i] + KxVec3(0.03, 0.0, 0.0);
            }
            tail.AddHexahedron(inner, outer, KxDatagenRgb(30, 30, 30));
        }
        const int t = dnm.AddMovingNode("tail_rotor", tail, 24, tailHub);
        dnm[t].hasAxis = true;
        dnm[t].axis = KxVec3(1.0, 0.0, 0.0);
    }

    // An afterburner flame behind a nozzle: hidden at rest, shown at full travel.
    void AddFlame(KxDatagenDnm &dnm, const std::string &name, const KxVec3 &nozzle, double r)
    {
        KxDatagenMesh flame;
        std::vector<std::vector<KxVec3>> sections;
        // Distances behind the nozzle and radii of the three sections. For r = 0.5 they lie 0, 1.2
        // and 3 m back with radii of 0.425, 0.3 and 0.025, so the flame starts inside the nozzle's
        // rim and runs out nearly to a point.
        const double len[3] = {0.0, 1.2 * r + 0.6, 3.0 * r + 1.5}, scale[3] = {0.85, 0.6, 0.05};
        for (int k = 0; k < 3; ++k) {
            std::vector<KxVec3> ring;
            for (int i = 0; i < 6; ++i) {
                const double ang = 2.0 * kxDatagenPi * (i + 0.5) / 6;
                ring.push_back(nozzle + KxVec3(r * scale[k] * cos(ang), r * scale[k] * sin(ang), -len[k]));
            }
            sections.push_back(ring);
        }
        flame.AddLoft(sections, KxDatagenRgb(255, 150, 40), false, true);
        const int n = dnm.AddNode(name, flame, 2);
        dnm[n].states = {State(KxVec3(0.0, 0.0, 0.0), false), State(KxVec3(0.0, 0.0, 0.0), true)};
    }

    // Sorts the types by elimination, and the order counts: jets without pods, helicopters and
    // single nose propellers each return early. What remains has its engines on the wings, so
    // PodXs and the radome apply to types with ENGINEPODS.
    void AddEngines(KxDatagenDnm &dnm)
    {
        const KxColor metal = KxDatagenRgb(60, 60, 62);
        const double tailZ = -a.length / 2.0;
        if (a.plan == A::JET && !a.Has(A::ENGINEPODS)) {
            const double r = a.radius * 0.6;
            // With a radius of 1 m the twin nozzles are centred at -0.65 and 0.65 and have a
            // radius of 0.6, which leaves 0.1 m between them. A count other than 2 gives a single
            // nozzle in the middle.
            std::vector<double> xs = a.nEngine == 2 ? std::vector<double>{-a.radius * 0.65, a.radius * 0.65} : std::vector<double>{0.0};
            KxDatagenMesh nozzles;
            for (size_t k = 0; k < xs.size(); ++k) {
                nozzles.AddCylinder(KxVec3(xs[k], 0.0, tailZ + 0.8), KxVec3(xs[k], 0.0, tailZ - 0.4), r, 8, metal);
                if (a.Has(A::AFTERBURNER)) {
                    AddFlame(dnm, "flame" + std::to_string(k + 1), KxVec3(xs[k], 0.0, tailZ - 0.4), r);
                }
            }
            dnm.AddNode("nozzles", nozzles, -1);
            if (a.Has(A::VECTORING)) {
                int k = 0;
                for (int side = -1; side <= 1; side += 2) {
                    // One nozzle near the leading edge and one near the trailing edge on each
                    // side, numbered left front, left rear, right front, right rear. The box
                    // reaches 0.7 m behind its pivot and 0.1 m ahead, so it points aft at rest.
                    for (double z : {a.wingZ - 0.2, a.wingZ - a.rootChord + 0.4}) {
                        const KxVec3 pivot(side * a.radius * 1.05, -a.radius * 0.3, z);
                        KxDatagenMesh nozzle;
                        nozzle.AddBox(pivot + KxVec3(-0.22, -0.22, -0.7), pivot + KxVec3(0.22, 0.22, 0.1), metal);
                        const int n = dnm.AddMovingNode("vector_nozzle" + std::to_string(++k), nozzle, 10, pivot);
                        Travelling(dnm[n], KxVec3(0.0, Deg(90.0), 0.0));
                    }
                }
            }
            return;
        }
        if (a.plan == A::HELICOPTER) {
            KxDatagenMesh housing;
            housing.AddBox(KxVec3(-0.9, a.radius * 0.7, -0.1 * a.length), KxVec3(0.9, a.radius * 1.3, 0.25 * a.length), body);
            dnm.AddNode("engine_housing", housing, -1);
            return;
        }
        const Wing w = MainWing(a);
        if (!a.Has(A::ENGINEPODS)) {  // one propeller in the nose
            KxDatagenMesh spinner;
            const KxVec3 nose(0.0, 0.0, a.length / 2.0);
            // The second section is one point given four times: the loft needs as many corners
            // there as in the square base, and the result is a pyramid 0.6 m long.
            spinner.AddLoft({{nose + KxVec3(-0.3, -0.3, 0.0), nose + KxVec3(0.3, -0.3, 0.0), nose + KxVec3(0.3, 0.3, 0.0), nose + KxVec3(-0.3, 0.3, 0.0)},
                             {nose + KxVec3(0.0, 0.0, 0.6), nose + KxVec3(0.0, 0.0, 0.6), nose + KxVec3(0.0, 0.0, 0.6), nose + KxVec3(0.0, 0.0, 0.6)}},
                            metal, true, false);
            dnm.AddNode("spinner", spinner, -1);
            const int p = dnm.AddNode("propeller", Propeller(std::min(1.6, a.gearHeight + 0.2), 4), 3);
            dnm[p].pos = nose + KxVec3(0.0, 0.0, 0.15);
            dnm[p].att = KxVec3(0.0, Deg(90.0), 0.0);
            return;
        }
        KxDatagenMesh pods;
        int k = 0;
        for (double x : PodXs(a)) {
            // Inverts the spanwise interpolation of Wing::At to find where on the wing the pod
            // hangs. With rootX = 2, tipX = 20 and x = 11, s is 0.5, and At returns the same x
            // with the swept leading edge at that place.
            const double s = (std::fabs(x) - w.rootX) / (w.tipX - w.rootX);
            const KxVec3 le = w.At(x < 0 ? -1 : 1, s, 0.0, 0);
            const double r = a.plan == A::JET ? (a.Has(A::DELTA) ? 0.6 : 0.9) : 0.7;
            if (a.Has(A::DELTA)) {  // engines under the rear of the wing
                // Measured from the trailing edge, the exhaust ends 0.5 m behind the wing whatever
                // its sweep and chord. The flame starts at that end, and the rest of the loop
                // body, for pods at the leading edge, is skipped.
                const KxVec3 te = w.At(x < 0 ? -1 : 1, s, 1.0, 0);
                const KxVec3 back(x, te.y - 0.9, te.z - 0.5), front(x, te.y - 0.9, te.z + 10.0);
                pods.AddBox(front + KxVec3(-r, -r, 0.0), back + KxVec3(r, r, 0.0), body);
                AddFlame(dnm, "flame" + std::to_string(++k), back, r * 0.8);
                continue;
            }
            // Jet pods hang 0.6 m below the wing and run from 2 m ahead of the leading edge to 1.5
            // m behind it. Propeller nacelles sit level with the wing, from 1.6 m ahead to 2.4 m
            // behind.
            const KxVec3 front(x, le.y - (a.plan == A::JET ? 0.6 : 0.0), le.z + (a.plan == A::JET ? 2.0 : 1.6));
            const KxVec3 back = front - KxVec3(0.0, 0.0, a.plan == A::JET ? 3.5 : 4.0);
            if (a.nEngine == 8) {
                for (int side = -1; side <= 1; side += 2) {
                    // The factor 1.05 keeps the paired cylinders apart: with r = 0.9 their centres
                    // are 1.89 m from each other and the gap is 0.09 m.
                    const KxVec3 off(side * r * 1.05, 0.0, 0.0);
                    pods.AddCylinder(front + off, back + off, r, 8, KxDatagenRgb(180, 180, 185));
                }
            } else {
                pods.AddCylinder(front, back, r, 8, a.plan == A::JET ? KxDatagenRgb(180, 180, 185) : body);
            }
            if (a.plan == A::PROPELLER) {
                const int p = dnm.AddNode("propeller" + std::to_string(++k), Propeller(a.span > 25.0 ? 2.0 : 1.8, 4), 3);
                dnm[p].pos = front + KxVec3(0.0, 0.0, 0.2);
                dnm[p].att = KxVec3(0.0, Deg(90.0), 0.0);
            }
        }
        if (a.Has(A::RADOME)) {
            const KxVec3 c(0.0, a.radius + 1.6, -0.05 * a.length);
            pods.AddCylinder(c - KxVec3(0.0, 0.4, 0.0), c + KxVec3(0.0, 0.4, 0.0), 3.6, 12, accent);
            // The pylon rises from inside the fuselage to the underside of the disc, which is 0.8
            // m thick and so begins 0.4 m below its centre.
            pods.AddBox(KxVec3(-0.2, a.radius * 0.8, c.z - 1.0), KxVec3(0.2, c.y - 0.4, c.z + 1.0), body);
        }
        dnm.AddNode("engines", pods, -1);
    }

    // A gear leg from below the fuselage to the axle with its wheel as a child; retracting
    // gear is folded away and hidden at rest (state 0, up) and down in state 1. A steering
    // leg hangs from a mount inside the fuselage that turns it about the vertical with the
    // rudder (class 23).
    void AddLeg(KxDatagenDnm &dnm, const std::string &name, const KxVec3 &contact, double wheelRadius, bool steers)
    {
        const KxColor leg = KxDatagenRgb(170, 170, 170), tyre = KxDatagenRgb(25, 25, 25);
        const double topY = std::min(-a.radius * 0.6, contact.y + 2.0 * wheelRadius + 0.1);
        const KxVec3 top(contact.x, topY, contact.z), axle(contact.x, contact.y + wheelRadius, contact.z);
        KxDatagenMesh strut;
        strut.AddBox(KxVec3(top.x - 0.07, axle.y, top.z - 0.07), KxVec3(top.x + 0.07, top.y, top.z + 0.07), leg);
        const bool fixed = a.Has(A::FIXEDGEAR);
        // Stays -1 for main legs and fixed gear, which have no mount. Steering needs a node of its
        // own because it has three states about the vertical, while the leg's two states are taken
        // by the retraction.
        int mount = -1;
        if (steers && !fixed) {
            KxDatagenMesh collar;
            collar.AddBox(top - KxVec3(0.1, 0.0, 0.1), top + KxVec3(0.1, 0.15, 0.1), leg);
            mount = dnm.AddMovingNode(name + "_steering", collar, 23, top);
            Deflecting(dnm[mount], KxVec3(Deg(30.0), 0.0, 0.0));
        }
        // The leg must exist before its wheel and light, which take its index as their parent.
        // Fixed gear gets class -1 and no states, so no lever moves or hides it.
        const int legNode = dnm.AddMovingNode(name, strut, fixed ? -1 : 0, top, mount);
        if (!fixed) {
            dnm[legNode].states = {State(KxVec3(0.0, Deg(90.0), 0.0), false), State(KxVec3(0.0, 0.0, 0.0), true)};
        }
        KxDatagenMesh wheel;
        // Dividing by the cosine of half a corner step puts the flat sides, not the corners, at
        // the wheel radius. For 0.5 m the corners lie 0.541 m from the axle and the lowest side
        // exactly 0.5 m below it, at the height of the contact point.
        const double half = std::max(0.1, wheelRadius * 0.4), corner = wheelRadius / cos(kxDatagenPi / 8.0);
        std::vector<KxVec3> inner, outer;  // eight corners about the axle, a flat side on the ground
        for (int i = 0; i < 8; ++i) {
            const double ang = kxDatagenPi / 4.0 * (i + 0.5);
            const KxVec3 p = axle + KxVec3(0.0, corner * sin(ang), corner * cos(ang));
            inner.push_back(p - KxVec3(half, 0.0, 0.0));
            outer.push_back(p + KxVec3(half, 0.0, 0.0));
        }
        wheel.AddLoft({inner, outer}, tyre, true, true);
        const int wheelNode = dnm.AddMovingNode(name + "_wheel", wheel, fixed ? -1 : 22, axle, legNode);
        if (!fixed) {
            dnm[wheelNode].states = {State(KxVec3(0.0, 0.0, 0.0), false), State(KxVec3(0.0, 0.0, 0.0), true)};
        }
        if (steers) {  // the taxi light on the front of the strut, folded away with it
            const KxVec3 lamp(top.x, (top.y + axle.y) / 2.0 + wheelRadius * 0.5, top.z + 0.12);
            dnm.AddNode(name + "_light", LightBox(lamp, 0.12, KxDatagenRgb(255, 255, 230)), 34, legNode);
        }
    }

    void AddGear(KxDatagenDnm &dnm)
    {
        // The main wheel grows with the span up to a limit reached at 17.2 m: a span of 10 m gives
        // a radius of 0.37 m, with a nose wheel of 0.259 m or a tail wheel of 0.148 m.
        const double mainWheel = std::min(0.55, 0.12 + 0.025 * a.span), noseWheel = mainWheel * (a.tailWheel ? 0.4 : 0.7);
        AddLeg(dnm, "left_gear", a.leftGear, mainWheel, false);
        AddLeg(dnm, "right_gear", a.rightGear, mainWheel, false);
        AddLeg(dnm, a.tailWheel ? "tail_gear" : "nose_gear", a.wheel, noseWheel, true);
    }

    void AddLights(KxDatagenDnm &dnm)
    {
        // A helicopter has no wing tips, so its side lights stand 1.5 m out from the centre line.
        // Other types carry them at the middle of the tip chord, taken from the wing itself so
        // that they follow its sweep and height.
        const double tipX = a.plan == A::HELICOPTER ? 1.5 : a.span / 2.0;
        const double tipY = a.plan == A::HELICOPTER ? 0.0 : MainWing(a).y;
        const double tipZ = a.plan == A::HELICOPTER ? 0.0 : MainWing(a).At(1, 1.0, 0.5, 0).z;
        // The red, green and white lights share one mesh because a class is switched per node. The
        // strobes need a second node and sit 0.25 m further aft to stay clear of the tip lights.
        KxDatagenMesh nav = LightBox(KxVec3(-tipX, tipY, tipZ), 0.2, KxDatagenRgb(255, 30, 30));
        nav.Append(LightBox(KxVec3(tipX, tipY, tipZ), 0.2, KxDatagenRgb(30, 255, 60)));
        nav.Append(LightBox(KxVec3(0.0, a.radius * 0.3, -a.length / 2.0 - 0.1), 0.2, KxDatagenRgb(255, 255, 255)));
        dnm.AddNode("nav_lights", nav, 30);
        dnm.AddNode("beacon", LightBox(KxVec3(0.0, a.radius * 1.05, -0.1 * a.length), 0.25, KxDatagenRgb(255, 40, 20)), 31);
        KxDatagenMesh strobe = LightBox(KxVec3(-tipX, tipY, tipZ - 0.25), 0.15, KxDatagenRgb(255, 255, 255));
        strobe.Append(LightBox(KxVec3(tipX, tipY, tipZ - 0.25), 0.15, KxDatagenRgb(255, 255, 255)));
        dnm.AddNode("strobes", strobe, 32);
        dnm.AddNode("landing_light", LightBox(KxVec3(0.0, -a.radius * 0.9, 0.3 * a.length), 0.25, KxDatagenRgb(255, 255, 230)), 33);
    }

    // Two doors under the fuselage, hinged along their outer edges, swung down when open.
    void AddBombBay(KxDatagenDnm &dnm)
    {
        const double y = -a.radius * 0.95, half = a.radius * 0.5, z0 = -0.05 * a.length, z1 = 0.22 * a.length;
        for (int side = -1; side <= 1; side += 2) {
            KxDatagenMesh door;
            const double outer = side * half;
            // The outer edge is negative on the left and positive on the right, so min and max put
            // the smaller x in the first corner for both doors. The doors meet at x = 0 and have
            // mirrored opening angles.
            door.AddBox(KxVec3(std::min(outer, 0.0), y - 0.05, z0), KxVec3(std::max(outer, 0.0), y, z1), accent);
            const int n = dnm.AddMovingNode(side < 0 ? "left_bay_door" : "right_bay_door", door, 9, KxVec3(outer, y, (z0 + z1) / 2.0));
            Travelling(dnm[n], KxVec3(0.0, 0.0, side < 0 ? -Deg(80.0) : Deg(80.0)));
        }
    }

    // A reference, not a copy: the geometry row must outlive the builder.
    const A &a;
    KxColor body, accent;
};

}  // namespace

// Also gives the definition file its HTRADIUS, so a change to Coarse or Collision changes that
// value as well. The radius is rounded up to a tenth of a metre, 7.61 to 7.7, so that it does not
// fall short of the mesh and keeps its value when printed with one decimal.
double KxDatagenAircraftOutsideRadius(const KxDatagenAircraftShape &shape)
{
    return std::ceil(AircraftBuilder(shape).Collision().GetRadius() * 10.0) / 10.0;
}

namespace {

KXRESULT WriteAircraftModels(KxDatagenFiles &files)
{
    KXRESULT result = KXOK;
    for (const A &a : KxDatagenAircraftShapes()) {
        AircraftBuilder builder(a);
        const std::string dir = std::string("aircraft/") + a.base;
        // The four names must match those that WriteAircraftDefinitions puts in airsample.lst. The
        // first failure skips the remaining files of this aircraft, but the loop goes on to the
        // next one and the error is kept in the result.
        if (files.AddText(dir + ".dnm", builder.Model().Text()) != KXOK || files.AddText(dir + "_coarse.srf", builder.Coarse().Srf()) != KXOK ||
            files.AddText(dir + "_coll.srf", builder.Collision().Srf()) != KXOK || files.AddText(dir + "_cockpit.srf", builder.Cockpit().Srf()) != KXOK) {
            result = KXERR;
        }
    }
    return result;
}

}  // namespace

KX_DATAGEN_MODULE(aircraftmodels, WriteAircraftModels)
