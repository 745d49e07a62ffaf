/*
 * Gives the fallback answers of a navigation aid, without reading an argument, for derived aids
 * that leave a virtual method as it is.
 */
#include "vehicle/wznavigationaid.h"

KXBOOL WzNavigationAid::IsInRange(const KxVec3 &) const
{
    return KXFALSE;
}

KXRESULT WzNavigationAid::DrawObjectlay(const KxVec3 &, const KxAtt3 &, const KxColor &) const
{
    return KXERR;
}

KXRESULT WzNavigationAid::DrawOverlay(const KxVec3 &, const KxAtt3 &, const KxColor &) const
{
    return KXERR;
}

double WzNavigationAid::GetDeviationForScoringPurpose(const KxVec3 &, const KxAtt3 &) const
{
    return 0.0;
}
