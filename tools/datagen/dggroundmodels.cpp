// The ground models: for every row of the ground table a dynamic model and a collision mesh
// below ground/, the carrier's bridge and the landing aids' post.
//
// Node classes that the ground object's posing drives: 1 and 2 the anti-aircraft gun's
// heading and pitch, 3 and 4 the missile launcher's, 5 and 6 the cannon's, 10 a slowly
// turning radar, 16 brake lights, 22 wheels, 23 steering (state 1 and 2 the two sides),
// 33 head lights. A light is hidden in state 0 and shown in state 1. The landing-aid
// lights of PAPI are the first node, four boxes in a row, which the drawing colours.
#include <cmath>
#include <string>

#include "tools/datagen/dgaircraftshapes.h"
#include "tools/datagen/dgfiles.h"
#include "tools/datagen/dgmesh.h"
#include "tools/datagen/dgmodule.h"

namespace {

// Turns each row of the ground shape table into two text files, a node model and a simpler
// collision mesh, and adds two fixed models that have no row and no collision mesh. One switch on
// the row's kind fills both results in a single pass, using small helpers for hulls, radars,
// lights, wheels and turrets. Geometry is given in model coordinates with the front towards +z,
// and moving nodes also get a pivot in those coordinates. Parents must be added before their
// children, because a child refers to its parent by the index returned.
typedef KxDatagenGroundShape G;
typedef KxDatagenDnm::State S;

// Makes one entry for a node's states list. The entry's place in that list is its state number, so
// callers must keep the order.
S State(const KxVec3 &att, bool shown = true)
{
    S s;
    s.att = att;
    s.shown = shown;
    return s;
}

KxDatagenMesh Box(const KxVec3 &mn, const KxVec3 &mx, const KxColor &col, bool bright = false)
{
    KxDatagenMesh mesh;
    mesh.AddBox(mn, mx, col, bright);
    return mesh;
}

// A hull from bow to stern: sections narrower at the keel, pointed at the bow.
KxDatagenMesh Hull(double width, double length, double bottom, double top, const KxColor &col)
{
    // t is the distance from the bow as a share of the length, scale the share of the half width
    // there. With length 200 and width 20, the second section lies at z = 100 - 24 = 76 and is 7
    // wide to each side at the top, 4.2 at the keel.
    const double t[5] = {0.0, 0.12, 0.3, 0.85, 1.0}, scale[5] = {0.05, 0.7, 1.0, 1.0, 0.8};
    std::vector<std::vector<KxVec3>> sections;
    for (int k = 0; k < 5; ++k) {
        const double z = length / 2.0 - t[k] * length, w = width / 2.0 * scale[k];
        // Each section lists its corners in the same order, keel left and right, then top right
        // and left, so that corners with the same index line up along the hull.
        sections.push_back({{-w * 0.6, bottom, z}, {w * 0.6, bottom, z}, {w, top, z}, {-w, top, z}});
    }
    KxDatagenMesh mesh;
    mesh.AddLoft(sections, col, true, true);
    return mesh;
}

// A radar antenna on a mast top, turning about the vertical (class 10).
void AddRadar(KxDatagenDnm &dnm, const KxVec3 &base, double size)
{
    // The mast hangs down from base, by 0.6 of the size, and the antenna stands on it. Callers
    // therefore pass the mast's top, which is also the antenna's pivot.
    dnm.AddNode("radar_mast", Box(base - KxVec3(0.15, size * 0.6, 0.15), base + KxVec3(0.15, 0.0, 0.15), KxDatagenRgb(90, 90, 90)), -1);
    const int n = dnm.AddMovingNode(
        "radar", Box(base + KxVec3(-size / 2.0, 0.0, -0.1), base + KxVec3(size / 2.0, size * 0.3, 0.1), KxDatagenRgb(200, 200, 200)), 10, base);
    (void)n;
}

// Light of a class: hidden in state 0, shown in state 1.
void AddLight(KxDatagenDnm &dnm, const std::string &name, int classId, const KxDatagenMesh &mesh)
{
    const int n = dnm.AddNode(name, mesh, classId);
    // Both states have the same zero attitude and differ just in the shown flag, so the mesh must
    // already be at its final place.
    dnm[n].states = {State(KxVec3(0.0, 0.0, 0.0), false), State(KxVec3(0.0, 0.0, 0.0), true)};
}

// A wheel of radius r turning about its axle (class 22), child of parent.
void AddWheel(KxDatagenDnm &dnm, const std::string &name, const KxVec3 &axle, double r, double width, int parent = -1)
{
    KxDatagenMesh wheel;
    // The cylinder lies along x, centred on the axle that is also passed as the pivot. An axle
    // height equal to r puts the wheel's bottom at y = 0.
    wheel.AddCylinder(axle - KxVec3(width / 2.0, 0.0, 0.0), axle + KxVec3(width / 2.0, 0.0, 0.0), r, 8, KxDatagenRgb(25, 25, 25));
    dnm.AddMovingNode(name, wheel, 22, axle, parent);
}

// A turret (heading class) with a gun or a launcher on it (pitch class), the gun's mesh
// given in the turret's rest position.
void AddTurret(KxDatagenDnm &dnm, const std::string &name, int headingClass, int pitchClass, const KxDatagenMesh &turret, const KxVec3 &turn,
               const KxDatagenMesh &gun, const KxVec3 &trunnion)
{
    // The turret goes in first because its index is the gun's parent, which makes the gun follow
    // the heading as well as its own pitch. The trunnion is in model coordinates, not relative to
    // the turret.
    const int t = dnm.AddMovingNode(name, turret, headingClass, turn);
    dnm.AddMovingNode(name + "_gun", gun, pitchClass, trunnion, t);
}

// Returns the visual model and adds the collision shape to the caller's mesh, which must be empty
// on entry. A kind without a case gives a model with no nodes and leaves the collision mesh as it
// was.
KxDatagenDnm Model(const G &g, KxDatagenMesh &collision)
{
    const KxColor body = KxDatagenRgb(g.color), dark = KxDatagenRgb(45, 45, 45), glass = KxDatagenRgb(60, 90, 120);
    // w and l are half extents because the shapes are centred on x = z = 0. h is the full height
    // because it is measured up from y = 0.
    const double w = g.size.x / 2.0, h = g.size.y, l = g.size.z / 2.0;
    KxDatagenDnm dnm;
    switch (g.kind) {
    case G::CARRIER: {
        const KxDatagenCarrierGeometry &c = KxDatagenCarrier();
        // The hull ends 0.5 below the deck height while the slabs below are 0.6 thick, so the two
        // overlap by 0.1 and leave no gap.
        KxDatagenMesh hull = Hull(g.size.x, g.size.z, -8.0, c.deckHeight - 0.5, body);
        const std::vector<KxVec3> *decks[2] = {&c.mainDeck, &c.angledDeck};
        for (const std::vector<KxVec3> *deck : decks) {
            std::vector<KxVec3> top, under;
            for (const KxVec3 &p : *deck) {
                top.push_back(p);
                under.push_back(p - KxVec3(0.0, 0.6, 0.0));
            }
            hull.AddLoft({under, top}, KxDatagenRgb(70, 72, 75), true, true);
        }
        dnm.AddNode("hull", hull, -1);
        // The hull is built afresh here, since the visual one has had the deck slabs added to it
        // by now.
        collision.Append(Hull(g.size.x, g.size.z, -8.0, c.deckHeight - 0.5, body));
        // One box stands in for both decks. Just its height comes from the carrier geometry, so a
        // change to the deck outlines has to be carried into these x and z limits by hand.
        collision.AddBox(KxVec3(-38.0, c.deckHeight - 0.6, -160.0), KxVec3(20.0, c.deckHeight, 165.0), body);
        break;
    }
    case G::ILS: {
        dnm.AddNode("post", Box(KxVec3(-0.15, 0.0, -0.15), KxVec3(0.15, h - 0.8, 0.15), body), -1);
        dnm.AddNode("antenna", Box(KxVec3(-w, h - 0.8, -0.2), KxVec3(w, h, 0.2), KxDatagenRgb(200, 60, 40)), -1);
        collision.AddBox(KxVec3(-w, 0.0, -0.2), KxVec3(w, h, 0.2), body);
        break;
    }
    case G::VOR: {
        KxDatagenMesh house;
        std::vector<std::vector<KxVec3>> sections;
        // Heights and radii of three rings: a straight wall up to 3.0, then a roof narrowing to a
        // fifth of the radius at 4.5.
        const double ys[3] = {0.0, 3.0, 4.5}, rs[3] = {w, w, w * 0.2};
        for (int k = 0; k < 3; ++k) {
            std::vector<KxVec3> ring;
            for (int i = 0; i < 8; ++i) {
                // The half step puts the corners at 22.5, 67.5 degrees and so on, so that flat
                // sides rather than corners face along x and z.
                const double a = 2.0 * kxDatagenPi * (i + 0.5) / 8;
                ring.push_back(KxVec3(rs[k] * cos(a), ys[k], rs[k] * sin(a)));
            }
            sections.push_back(ring);
        }
        house.AddLoft(sections, body, true, true);
        house.AddCylinder(KxVec3(0.0, 4.5, 0.0), KxVec3(0.0, h, 0.0), 0.3, 6, KxDatagenRgb(150, 150, 150));
        dnm.AddNode("station", house, -1);
        // The box covers the house but leaves out the thin mast from 4.5 up to h.
        collision.AddBox(KxVec3(-w, 0.0, -w), KxVec3(w, 4.5, w), body);
        break;
    }
    case G::NDB: {
        KxDatagenMesh mast = Box(KxVec3(-1.5, 0.0, -1.5), KxVec3(1.5, 2.5, 1.5), KxDatagenRgb(220, 220, 220));
        mast.AddBox(KxVec3(-0.2, 2.5, -0.2), KxVec3(0.2, h, 0.2), body);
        mast.AddBox(KxVec3(-w, h - 0.3, -0.05), KxVec3(w, h - 0.1, 0.05), body);
        dnm.AddNode("mast", mast, -1);
        // A column as wide as the hut runs up to the full height; the crossbar's reach of w plays
        // no part in it.
        collision.AddBox(KxVec3(-1.5, 0.0, -1.5), KxVec3(1.5, h, 1.5), body);
        break;
    }
    case G::PAPI: {
        KxDatagenMesh lights;
        for (int k = 0; k < 4; ++k) {
            // Spreads four centres evenly, the outer ones 1.5 in from the edges. With w = 15 they
            // are at -13.5, -4.5, 4.5 and 13.5.
            const double x = -w + 1.5 + k * (2.0 * w - 3.0) / 3.0;
            lights.AddBox(KxVec3(x - 0.6, 0.4, -0.3), KxVec3(x + 0.6, 0.9, 0.3), KxDatagenRgb(255, 255, 255), true);
        }
        // This node has to be added before the stands to stay the first one. The stands are a node
        // of their own, so colouring the lights leaves them alone.
        dnm.AddNode("lights", lights, -1);
        KxDatagenMesh stands;
        for (int k = 0; k < 4; ++k) {
            // Must stay the same formula as for the lights, or the boxes no longer sit on their
            // stands.
            const double x = -w + 1.5 + k * (2.0 * w - 3.0) / 3.0;
            stands.AddBox(KxVec3(x - 0.1, 0.0, -0.1), KxVec3(x + 0.1, 0.4, 0.1), body);
        }
        dnm.AddNode("stands", stands, -1);
        collision.AddBox(KxVec3(-w, 0.0, -0.3), KxVec3(w, 0.9, 0.3), body);
        break;
    }
    case G::TANK: {
        KxDatagenMesh hull = Box(KxVec3(-w * 0.8, 0.5, -l * 0.7), KxVec3(w * 0.8, 1.5, l * 0.7), body);
        for (int side = -1; side <= 1; side += 2) {
            // The limits are chosen by side instead of being multiplied by it, so that the lower x
            // comes first on both sides: -w to -0.7w on the left, 0.7w to w on the right.
            hull.AddBox(KxVec3(side < 0 ? -w : w * 0.7, 0.0, -l * 0.72), KxVec3(side < 0 ? -w * 0.7 : w, 1.1, l * 0.72), dark);
        }
        dnm.AddNode("hull", hull, -1);
        // The turret turns about the middle of its box, z = (-2.0 + 1.2) / 2 = -0.4, at the height
        // of the hull's top. The trunnion is at the barrel's rear end and mid height, (1.83 +
        // 2.07) / 2 = 1.95.
        const KxVec3 turn(0.0, 1.5, -0.4), trunnion(0.0, 1.95, 0.9);
        KxDatagenMesh gun = Box(KxVec3(-0.12, 1.83, 0.9), KxVec3(0.12, 2.07, l), body);
        AddTurret(dnm, "turret", 5, 6, Box(KxVec3(-1.2, 1.5, -2.0), KxVec3(1.2, h, 1.2), body), turn, gun, trunnion);
        // Ends with the tracks at 0.72 of l, so the barrel, which reaches l, sticks out of the
        // collision box.
        collision.AddBox(KxVec3(-w, 0.0, -l * 0.72), KxVec3(w, h, l * 0.72), body);
        break;
    }
    case G::AAA: {
        dnm.AddNode("base", Box(KxVec3(-w, 0.0, -l), KxVec3(w, 0.8, l), body), -1);
        KxDatagenMesh guns;
        for (int side = -1; side <= 1; side += 2) {
            guns.AddBox(KxVec3(side * 0.4 - 0.06, 1.6, 0.0), KxVec3(side * 0.4 + 0.06, 1.72, 3.0), dark);
        }
        // The barrels pitch about their rear ends at z = 0, at their mid height (1.6 + 1.72) / 2 =
        // 1.66.
        AddTurret(dnm, "mount", 1, 2, Box(KxVec3(-0.8, 0.8, -0.8), KxVec3(0.8, 1.9, 0.8), body), KxVec3(0.0, 0.8, 0.0), guns, KxVec3(0.0, 1.66, 0.0));
        collision.AddBox(KxVec3(-w, 0.0, -l), KxVec3(w, h, l), body);
        break;
    }
    case G::SAM: {
        KxDatagenMesh truck = Box(KxVec3(-w * 0.6, 0.5, -l), KxVec3(w * 0.6, 1.4, l), body);
        truck.AddBox(KxVec3(-w * 0.6, 1.4, l - 1.6), KxVec3(w * 0.6, 2.4, l), body);
        dnm.AddNode("carrier", truck, -1);
        for (int k = 0; k < 4; ++k) {
            // Even k is the left side, and the first two are at the front: 0 is front left, 1
            // front right, 2 rear left, 3 rear right.
            AddWheel(dnm, "wheel" + std::to_string(k + 1), KxVec3((k % 2 == 0 ? -1.0 : 1.0) * w * 0.6, 0.5, k < 2 ? l - 1.0 : -l + 1.0), 0.5, 0.4);
        }
        KxDatagenMesh rails;
        for (int side = -1; side <= 1; side += 2) {
            rails.AddCylinder(KxVec3(side * 0.5, 2.3, -1.5), KxVec3(side * 0.5, 2.3, 1.8), 0.15, 6, KxDatagenRgb(230, 230, 230));
        }
        AddTurret(dnm, "launcher", 3, 4, Box(KxVec3(-0.7, 1.4, -1.2), KxVec3(0.7, 2.0, 0.2), body), KxVec3(0.0, 1.4, -0.5), rails, KxVec3(0.0, 2.1, -0.5));
        collision.AddBox(KxVec3(-w * 0.6, 0.0, -l), KxVec3(w * 0.6, h, l), body);
        break;
    }
    case G::TRUCK: {
        KxDatagenMesh truck = Box(KxVec3(-w, 0.6, l - 2.0), KxVec3(w, 2.6, l), body);
        // The pane reaches 0.02 beyond the cab's front; flush with it, the two faces would lie in
        // one plane.
        truck.AddBox(KxVec3(-w, 2.0, l - 0.2), KxVec3(w, 2.5, l + 0.02), glass);
        truck.AddBox(KxVec3(-w, 0.8, -l), KxVec3(w, h, l - 2.2), KxDatagenRgb(110, 115, 90));
        dnm.AddNode("truck", truck, -1);
        for (int side = -1; side <= 1; side += 2) {
            const KxVec3 axle(side * (w - 0.2), 0.5, l - 1.0);
            // A separate steering node lets the wheel spin about its axle while its parent turns
            // it sideways. Its mesh is a 0.1 cube that disappears inside the wheel, and both share
            // one pivot.
            const int steer = dnm.AddMovingNode(side < 0 ? "left_steering" : "right_steering",
                                                Box(axle - KxVec3(0.05, 0.05, 0.05), axle + KxVec3(0.05, 0.05, 0.05), dark), 23, axle);
            // The list order fixes the meaning: state 0 is straight ahead, 1 and 2 are equal turns
            // to opposite sides.
            dnm[steer].states = {State(KxVec3(0.0, 0.0, 0.0)), State(KxVec3(0.5, 0.0, 0.0)), State(KxVec3(-0.5, 0.0, 0.0))};
            AddWheel(dnm, side < 0 ? "left_front_wheel" : "right_front_wheel", axle, 0.5, 0.35, steer);
            for (double z : {-l + 1.0, -l + 2.2}) {
                // The limit -l + 1.5 lies between the two axles at -l + 1.0 and -l + 2.2, so the
                // rearmost wheel gets the number 1 and the other 2.
                AddWheel(dnm, std::string(side < 0 ? "left" : "right") + "_rear_wheel" + (z < -l + 1.5 ? "1" : "2"), KxVec3(side * (w - 0.2), 0.5, z), 0.5,
                         0.35);
            }
        }
        // Both lamps share one mesh so that a single node switches them together. They stand 0.05
        // out from the rear face to be visible.
        KxDatagenMesh brake = Box(KxVec3(-w, 1.0, -l - 0.05), KxVec3(-w + 0.3, 1.2, -l), KxDatagenRgb(255, 30, 30), true);
        brake.AddBox(KxVec3(w - 0.3, 1.0, -l - 0.05), KxVec3(w, 1.2, -l), KxDatagenRgb(255, 30, 30), true);
        AddLight(dnm, "brake_lights", 16, brake);
        KxDatagenMesh head = Box(KxVec3(-w + 0.1, 1.0, l), KxVec3(-w + 0.4, 1.25, l + 0.05), KxDatagenRgb(255, 255, 220), true);
        head.AddBox(KxVec3(w - 0.4, 1.0, l), KxVec3(w - 0.1, 1.25, l + 0.05), KxDatagenRgb(255, 255, 220), true);
        AddLight(dnm, "head_lights", 33, head);
        collision.AddBox(KxVec3(-w, 0.0, -l), KxVec3(w, h, l), body);
        break;
    }
    case G::HANGAR: {
        KxDatagenMesh hall = Box(KxVec3(-w, 0.0, -l), KxVec3(w, h * 0.6, l), body);
        std::vector<std::vector<KxVec3>> roof;
        for (double z : {l, -l}) {
            std::vector<KxVec3> arch;
            for (int i = 0; i <= 6; ++i) {
                // Goes from the right wall over the ridge to the left in steps of 30 degrees. With
                // h = 10 the arch starts at 6, is at 6 + 4 * 0.5 = 8 after one step and reaches 10
                // at the middle.
                const double a = kxDatagenPi * i / 6.0;
                arch.push_back(KxVec3(w * cos(a), h * 0.6 + h * 0.4 * sin(a), z));
            }
            roof.push_back(arch);
        }
        hall.AddLoft(roof, KxDatagenRgb(150, 155, 160), true, true);
        // The door stands 0.1 in front of the wall, and its height of 0.55 h keeps it below the
        // roof's start at 0.6 h.
        hall.AddBox(KxVec3(-w * 0.8, 0.0, l), KxVec3(w * 0.8, h * 0.55, l + 0.1), KxDatagenRgb(90, 95, 100));
        dnm.AddNode("hangar", hall, -1);
        collision.AddBox(KxVec3(-w, 0.0, -l), KxVec3(w, h, l), body);
        break;
    }
    case G::FUELDEPOT: {
        KxDatagenMesh tanks = Box(KxVec3(-w, 0.0, -l), KxVec3(w, 0.3, l), KxDatagenRgb(120, 120, 120));
        for (int k = 0; k < 3; ++k) {
            // Centres are 5 in from each end and one in the middle: with w = 20 at -15, 0 and 15.
            const double x = -w + 5.0 + k * (2.0 * w - 10.0) / 2.0;
            // The radius is capped at 4.5 to stay within the 5 margin at the ends, and at 0.45 l
            // to stay on a shallow pad: l = 8 gives 3.6.
            tanks.AddCylinder(KxVec3(x, 0.3, 0.0), KxVec3(x, h, 0.0), std::min(4.5, l * 0.45), 10, KxDatagenRgb(g.color));
        }
        dnm.AddNode("tanks", tanks, -1);
        collision.AddBox(KxVec3(-w, 0.0, -l), KxVec3(w, h, l), body);
        break;
    }
    case G::TOWER: {
        KxDatagenMesh tower = Box(KxVec3(-w * 0.4, 0.0, -l * 0.4), KxVec3(w * 0.4, h - 5.0, l * 0.4), body);
        std::vector<KxVec3> ring, top;
        for (int i = 0; i < 8; ++i) {
            const double a = 2.0 * kxDatagenPi * (i + 0.5) / 8;
            ring.push_back(KxVec3(w * cos(a), h - 5.0, l * sin(a)));
            // The upper ring is a tenth larger than the lower one, which makes the glass lean
            // outwards.
            top.push_back(KxVec3(w * 1.1 * cos(a), h - 1.0, l * 1.1 * sin(a)));
        }
        tower.AddLoft({ring, top}, glass, true, true);
        tower.AddBox(KxVec3(-w * 1.1, h - 1.0, -l * 1.1), KxVec3(w * 1.1, h - 0.6, l * 1.1), body);
        dnm.AddNode("tower", tower, -1);
        // The mast for size 3 reaches 1.8 down from h, through the roof slab between h - 1.0 and h
        // - 0.6, so the antenna does not float above it.
        AddRadar(dnm, KxVec3(0.0, h, 0.0), 3.0);
        collision.AddBox(KxVec3(-w, 0.0, -l), KxVec3(w, h, l), body);
        break;
    }
    case G::CARGOSHIP: {
        KxDatagenMesh ship = Hull(g.size.x, g.size.z, -8.0, 6.0, body);
        ship.AddBox(KxVec3(-w * 0.8, 6.0, -l * 0.95), KxVec3(w * 0.8, 20.0, -l * 0.75), KxDatagenRgb(240, 240, 240));
        const int containerColors[4][3] = {{40, 90, 160}, {200, 120, 30}, {60, 130, 60}, {180, 40, 40}};
        for (int k = 0; k < 8; ++k) {
            // Stacks are 16 long with gaps of 4, whatever the ship's length. The last one ends at
            // -0.7 l + 160, so a shorter ship needs a smaller count.
            const double z = -l * 0.7 + 4.0 + k * 20.0;
            // Stacks are 2, 3 or 4 layers of 2.6 high, with tops at 11.2, 13.8 and 16.4, all below
            // the superstructure's top at 20.
            ship.AddBox(KxVec3(-w * 0.7, 6.0, z), KxVec3(w * 0.7, 6.0 + 2.6 * (2 + k % 3), z + 16.0), KxDatagenRgb(containerColors[k % 4]));
        }
        dnm.AddNode("ship", ship, -1);
        // Centred on the superstructure, midway between -0.95 l and -0.75 l. The mast's foot is at
        // h - 4.4, so it meets the roof at 20 as long as h is at most 24.4.
        AddRadar(dnm, KxVec3(0.0, h - 2.0, -l * 0.85), 4.0);
        collision.Append(Hull(g.size.x, g.size.z, -8.0, 6.0, body));
        collision.AddBox(KxVec3(-w * 0.8, 6.0, -l * 0.95), KxVec3(w * 0.8, 20.0, -l * 0.75), body);
        break;
    }
    case G::RACEGATE: {
        KxDatagenMesh gate;
        gate.AddBox(KxVec3(-w, 0.0, -l), KxVec3(-w + 5.0, h, l), body);
        gate.AddBox(KxVec3(w - 5.0, 0.0, -l), KxVec3(w, h, l), body);
        gate.AddBox(KxVec3(-w + 5.0, h - 5.0, -l), KxVec3(w - 5.0, h, l), KxDatagenRgb(240, 240, 240));
        dnm.AddNode("gate", gate, -1);
        // The visual mesh itself is used, because a box around the whole gate would close the
        // opening that is to be flown through.
        collision.Append(gate);
        break;
    }
    }
    return dnm;
}

// The island of the carrier, to the right of the main deck, with its mast and radars.
KxDatagenDnm Bridge(void)
{
    const KxDatagenCarrierGeometry &c = KxDatagenCarrier();
    // Taken from the same geometry as the carrier's own model, so the island keeps standing on the
    // deck when the deck height changes.
    const double y = c.deckHeight;
    KxDatagenMesh island;
    island.AddBox(KxVec3(14.0, y, -30.0), KxVec3(20.0, y + 12.0, 5.0), KxDatagenRgb(120, 125, 130));
    island.AddBox(KxVec3(13.5, y + 12.0, -22.0), KxVec3(20.0, y + 16.5, -2.0), KxDatagenRgb(100, 105, 110));
    // The window band is 0.1 larger than the bridge box on all four sides, otherwise it would be
    // hidden inside it.
    island.AddBox(KxVec3(13.4, y + 13.5, -22.1), KxVec3(20.1, y + 15.5, -1.9), KxDatagenRgb(50, 70, 90));
    island.AddBox(KxVec3(16.5, y + 16.5, -14.0), KxVec3(17.5, y + 28.0, -12.0), KxDatagenRgb(90, 90, 90));
    island.AddBox(KxVec3(14.5, y + 24.0, -13.6), KxVec3(19.5, y + 25.0, -12.4), KxDatagenRgb(200, 200, 200));
    KxDatagenDnm dnm;
    // Mast and antenna bar are part of this one fixed mesh, so nothing on the island turns.
    dnm.AddNode("island", island, -1);
    return dnm;
}

// The post beside a runway that carries a landing aid's localiser antenna.
KxDatagenDnm Post(void)
{
    KxDatagenDnm dnm;
    KxDatagenMesh post;
    post.AddBox(KxVec3(-0.15, 0.0, -0.15), KxVec3(0.15, 2.2, 0.15), KxDatagenRgb(220, 220, 220));
    post.AddBox(KxVec3(-0.5, 2.2, -0.2), KxVec3(0.5, 3.0, 0.2), KxDatagenRgb(200, 60, 40));
    dnm.AddNode("post", post, -1);
    return dnm;
}

KXRESULT WriteGroundModels(KxDatagenFiles &files)
{
    KXRESULT result = KXOK;
    for (const G &g : KxDatagenGroundShapes()) {
        // A new mesh for each row, since Model adds to what it is given and would otherwise carry
        // earlier shapes along.
        KxDatagenMesh collision;
        const KxDatagenDnm model = Model(g, collision);
        const std::string dir = std::string("ground/") + g.base;
        // If the model cannot be added, this row's collision mesh is not tried. The loop still
        // goes on to the other rows, and the failure is kept in result.
        if (files.AddText(dir + ".dnm", model.Text()) != KXOK || files.AddText(dir + "_coll.srf", collision.Srf()) != KXOK) {
            result = KXERR;
        }
    }
    if (files.AddText("ground/aircraftcarrier_bridge.dnm", Bridge().Text()) != KXOK || files.AddText("ground/ils_post.dnm", Post().Text()) != KXOK) {
        result = KXERR;
    }
    return result;
}

}  // namespace

KX_DATAGEN_MODULE(groundmodels, WriteGroundModels)
