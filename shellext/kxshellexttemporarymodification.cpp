/*
 * Keeps polygon colours that override a mesh's own while the mesh itself stays unedited; SetShell
 * comes first, as it gives the colour table the mesh, and one flag remembers changes until
 * ClearChangeFlag.
 */
#include "shellext/kxshellext.h"

KxShellExt::TemporaryModification::TemporaryModification() : shl(nullptr), polygonColor(1), polygonColorChanged(KXFALSE) {}

void KxShellExt::TemporaryModification::SetShell(const KxShellExt &shl)
{
    this->shl = &shl;
    polygonColor.SetStorage(&shl);
}

void KxShellExt::TemporaryModification::SetColor(PolygonHandle plHd, const KxColor &col)
{
    if (polygonColor.SetAttrib(plHd, col) == KXOK) {
        polygonColorChanged = KXTRUE;
    }
}

// The override when the polygon has one, else the mesh's own colour; without a mesh (after
// the table's message) the default colour.
KxColor KxShellExt::TemporaryModification::GetColor(PolygonHandle plHd) const
{
    const KxColor *col = polygonColor[plHd];
    if (col != nullptr) {
        return *col;
    }
    return (shl != nullptr ? shl->KxShell::GetColor(plHd) : KxColor());
}

KXRESULT KxShellExt::TemporaryModification::CleanUp(void)
{
    // The count is read before the table is emptied. Cleaning up with no overrides is not a change
    // and leaves the flag as it was, set or not.
    if (0 < polygonColor.GetN()) {
        polygonColorChanged = KXTRUE;
    }
    polygonColor.CleanUp();
    return KXOK;
}

KXBOOL KxShellExt::TemporaryModification::Changed(void) const
{
    return polygonColorChanged;
}

KXBOOL KxShellExt::TemporaryModification::PolygonColorChanged(void) const
{
    return polygonColorChanged;
}

void KxShellExt::TemporaryModification::ClearChangeFlag(void)
{
    polygonColorChanged = KXFALSE;
}
