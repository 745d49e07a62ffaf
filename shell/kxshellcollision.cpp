#include "shell/kxshellcollision.h"

#include "base/kxarray.h"
#include "geometry/kxcollisionofpolygon.h"

namespace {

typedef KxShell::PolygonHandle PlHd;

// Hands a polygon to the tester as polygon 1 or 2, with its trusted normal or with its
// positions alone. The tester keeps the pointer, so pos must outlive its use.
void SetPolygon(KxCollisionOfPolygon &tester, int which, const KxShell &shell, PlHd plHd, long n, const KxVec3 pos[])
{
    KxVec3 nom;
    const bool trusted = (shell.GetTrustedNormalOfPolygon(nom, plHd) == KXTRUE);
    if (which == 1) {
        trusted ? tester.SetPolygon1(n, pos, nom) : tester.SetPolygon1(n, pos);
    } else {
        trusted ? tester.SetPolygon2(n, pos, nom) : tester.SetPolygon2(n, pos);
    }
}

void ClearCollisionMarks(KxShell &shell)
{
    for (PlHd plHd : shell.AllPolygon()) {
        shell.GetPolygon(plHd)->freeAttribute3 = 0;
    }
}

// Tests every pair of live polygons (shell1 outer, shell2 inner, storage order) and calls
// onMeet(p1, p2) for each pair that meets; with contact given, the tester writes the pair's
// common point there first. Positions live in buffers of 256 inline positions that grow for
// larger polygons.
template <class OnMeet>
void VisitMeetingPairs(const KxShell &shell1, const KxShell &shell2, KxVec3 *contact, OnMeet onMeet)
{
    KxCollisionOfPolygon tester;
    KxArray<KxVec3, 256> pos1, pos2;
    for (PlHd p1 : shell1.AllPolygon()) {
        if (shell1.GetVertexListOfPolygon(pos1, p1) != KXOK) {
            continue;
        }
        SetPolygon(tester, 1, shell1, p1, pos1.GetN(), pos1.GetArray());
        for (PlHd p2 : shell2.AllPolygon()) {
            if (shell2.GetVertexListOfPolygon(pos2, p2) != KXOK) {
                continue;
            }
            SetPolygon(tester, 2, shell2, p2, pos2.GetN(), pos2.GetArray());
            if ((contact != nullptr ? tester.CheckCollision(*contact) : tester.CheckCollision()) == KXTRUE) {
                onMeet(p1, p2);
            }
        }
    }
}

}  // namespace

KXBOOL KxCheckShellCollisionEx(KxVec3 &itsc, KxShellPolygonHandle &plHd1, KxShellPolygonHandle &plHd2, const KxShell &shell1, const KxShell &shell2)
{
    itsc = KxVec3(0, 0, 0);
    plHd1 = PlHd();
    plHd2 = PlHd();
    KXBOOL res = KXFALSE;
    VisitMeetingPairs(shell1, shell2, &itsc, [&](PlHd p1, PlHd p2) {
        res = KXTRUE;
        plHd1 = p1;
        plHd2 = p2;
    });
    return res;
}

KXBOOL KxCheckShellCollision(KxShell &shell1, KxShell &shell2)
{
    ClearCollisionMarks(shell1);
    ClearCollisionMarks(shell2);
    KXBOOL res = KXFALSE;
    VisitMeetingPairs(shell1, shell2, nullptr, [&](PlHd p1, PlHd p2) {
        res = KXTRUE;
        shell1.GetPolygon(p1)->freeAttribute3 = 1;
        shell2.GetPolygon(p2)->freeAttribute3 = 1;
    });
    return res;
}
