// Whether an object could stand somewhere without touching another: the questions of driven
// vehicles, taxiing pilots and the network server's start positions. They read the objects as
// they are and change nothing.
#include "base/kxprintf.h"
#include "shell/kxshellcollision.h"
#include "sim/wzflightcollision.h"
#include "sim/wzsimulation.h"

namespace {

// Objects are matched by address. A null list or a count of 0 excludes nothing.
KXBOOL IsExcluded(const WzExistence *obj, int nExcluded, const WzExistence *const excluded[])
{
    for (int i = 0; excluded != nullptr && i < nExcluded; ++i) {
        if (excluded[i] == obj) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// Whether a living candidate other than self and the excluded reaches within r of pos with
// its sphere; the first found is printed.
KXBOOL MayCollideInSphere(const WzLattice::CandidateList &candidate, const KxVec3 &pos, const double &r, const WzExistence *self, int nExcluded,
                          const WzExistence *const excluded[])
{
    for (const WzExistence *c : candidate) {
        // A null self matches no candidate, so a caller asking about a bare spot can pass null.
        if (c == self || c->IsAlive() != KXTRUE || IsExcluded(c, nExcluded, excluded) == KXTRUE) {
            continue;
        }
        // Touching counts here: a candidate of radius 8 and an r of 10 at a distance of exactly 18
        // is reported, while at 18.5 it is not.
        if ((c->GetPosition() - pos).GetLength() <= c->GetApproximatedCollideRadius() + r) {
            KxPrintf("May collide with %s\n", c->GetIdentifier());
            return KXTRUE;
        }
    }
    return KXFALSE;
}

}  // namespace

// Only the objects the lattice lists around pos are looked at; the ground form differs from this
// one only in the list it asks for.
KXBOOL WzFlightCollision::MayCollideWithAir(const KxVec3 &pos, const double &r, const WzExistence *self, int nExcluded,
                                            const WzExistence *const excluded[]) const
{
    WzLattice::CandidateList candidate;
    sim.GetLattice().GetAirCollisionCandidate(candidate, pos, r);
    return MayCollideInSphere(candidate, pos, r, self, nExcluded, excluded);
}

KXBOOL WzFlightCollision::MayCollideWithGround(const KxVec3 &pos, const double &r, const WzExistence *self, int nExcluded,
                                               const WzExistence *const excluded[]) const
{
    WzLattice::CandidateList candidate;
    sim.GetLattice().GetGndCollisionCandidate(candidate, pos, r);
    return MayCollideInSphere(candidate, pos, r, self, nExcluded, excluded);
}

KXBOOL WzFlightCollision::MayCollide(const KxVec3 &pos, const double &r, const WzExistence *self, int nExcluded, const WzExistence *const excluded[]) const
{
    // Airplanes are asked first and a hit ends the search, so at most one object is printed even
    // when both kinds are in the way.
    if (MayCollideWithAir(pos, r, self, nExcluded, excluded) == KXTRUE) {
        return KXTRUE;
    }
    return MayCollideWithGround(pos, r, self, nExcluded, excluded);
}

// The asking object's box placed at pos and att against each candidate's box, both ways; the
// destroyed stay in the way here.
KXBOOL WzFlightCollision::MayCollideInBox(KXBOOL air, const KxVec3 &pos, const KxAtt3 &att, const double &tol, const WzExistence *self, int nExcluded,
                                          const WzExistence *const excluded[]) const
{
    if (self == nullptr) {
        return KXFALSE;  // without an asking object there is no box to place
    }
    // The radius comes from self, not from the caller, and serves both the candidate search and
    // the sphere test below.
    const double r = self->GetApproximatedCollideRadius();
    const WzLattice &lattice = sim.GetLattice();
    WzLattice::CandidateList candidate;
    if (air == KXTRUE) {
        lattice.GetAirCollisionCandidate(candidate, pos, r);
    } else {
        lattice.GetGndCollisionCandidate(candidate, pos, r);
    }

    KxMatrix4x4 placed, placedInverse;
    // placed carries self's box from its own axes to the spot asked about, and placedInverse is
    // the way back. Both must be made from the same pos and att, or the two box tests below would
    // judge different placements.
    placed.Translate(pos);
    placed.Rotate(att);
    placedInverse.MultiplyInverse(pos, att);
    for (const WzExistence *c : candidate) {
        if (c == self || IsExcluded(c, nExcluded, excluded) == KXTRUE) {
            continue;
        }
        // The sphere test comes first as the cheap one. The boxes are then tested from c's side
        // with self at placed, and from self's side with placedInverse; self's present position
        // and attitude play no part.
        if ((c->GetPosition() - pos).GetLength() <= c->GetApproximatedCollideRadius() + r &&
            c->MayCollideWith(c->GetInverseMatrix(), *self, placed, tol) == KXTRUE && self->MayCollideWith(placedInverse, *c, c->GetMatrix(), tol) == KXTRUE) {
            KxPrintf("Bbx may collide with %s\n", c->GetIdentifier());
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzFlightCollision::MayCollideWithAir(const KxVec3 &pos, const KxAtt3 &att, const double &tol, const WzExistence *self, int nExcluded,
                                            const WzExistence *const excluded[]) const
{
    return MayCollideInBox(KXTRUE, pos, att, tol, self, nExcluded, excluded);
}

KXBOOL WzFlightCollision::MayCollideWithGround(const KxVec3 &pos, const KxAtt3 &att, const double &tol, const WzExistence *self, int nExcluded,
                                               const WzExistence *const excluded[]) const
{
    return MayCollideInBox(KXFALSE, pos, att, tol, self, nExcluded, excluded);
}

KXBOOL WzFlightCollision::MayCollide(const KxVec3 &pos, const KxAtt3 &att, const double &tol, const WzExistence *self, int nExcluded,
                                     const WzExistence *const excluded[]) const
{
    if (MayCollideWithAir(pos, att, tol, self, nExcluded, excluded) == KXTRUE) {
        return KXTRUE;
    }
    return MayCollideWithGround(pos, att, tol, self, nExcluded, excluded);
}

KXBOOL WzFlightCollision::SimTestCollision(const WzVisualSrf &mesh, const KxVec3 &pos, const KxAtt3 &att) const
{
    // The matrix is set on a local object, since mesh is const and belongs to the caller.
    WzVisualSrf placed(mesh);
    KxMatrix4x4 mat;
    mat.Translate(pos);
    mat.Rotate(att);
    placed.SetMatrix(mat);
    KxVec3 mn, mx;
    // Asked for after SetMatrix, so that the cell range follows from where the mesh is placed and
    // not from where it was.
    placed.GetBoundingBox(mn, mx);

    const WzLattice &lattice = sim.GetLattice();
    int x0, z0, x1, z1;
    lattice.GetIndexRange(x0, z0, x1, z1, mn, mx);
    WzLattice::CandidateList candidate;
    for (int kind = 0; kind < 2; ++kind) {
        if (kind == 0) {
            lattice.GetAirCollisionCandidate(candidate, x0, z0, x1, z1);
        } else {
            lattice.GetGndCollisionCandidate(candidate, x0, z0, x1, z1);
        }
        for (const WzExistence *c : candidate) {
            KxVec3 point;
            // The shell-only form of CheckMidAir is used, as a bare mesh is no WzExistence with a
            // sphere and box of its own to test first. There is also no self to leave out: a
            // living object at the spot counts even if the mesh is its own.
            if (c->IsAlive() == KXTRUE && CheckMidAir(point, placed, *c) == KXTRUE) {
                return KXTRUE;
            }
        }
    }
    return KXFALSE;
}
