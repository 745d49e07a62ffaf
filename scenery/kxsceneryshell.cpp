/*
 * Loads, saves and sets up the meshes of a shell item: the shell itself and an optional separate
 * mesh for collision. Packed text goes line by line through a reader into either mesh, and a
 * writer puts them out again. The collision lattice is built on whichever mesh GetCollisionShell
 * picks, so the meshes must be loaded first.
 */
#include "scenery/kxscenery.h"
#include "shellext/kxshellextreader.h"
#include "shellext/kxshellextwriter.h"

namespace {

// Merges a packed mesh text into a mesh; the first refused line stops the merge unfinished.
KXRESULT MergePacked(KxShellExt &shl, const KxTextFile &file)
{
    KxShellExtReader reader;
    reader.StartMergeSrf(shl);
    for (const KxListItem<KxString> *l = file.GetText().GetFirst(); l != nullptr; l = l->GetNext()) {
        if (reader.ReadSrfOneLine(shl, l->value) != KXOK) {
            return KXERR;
        }
    }
    reader.EndMergeSrf();
    return KXOK;
}

}  // namespace

void KxSceneryShell::GetBoundingBox(KxVec3 box[2]) const
{
    shell.GetBoundingBox(box);
}

void KxSceneryShell::Initialize()
{
    KxSceneryItem::Initialize();
    listItem = nullptr;
    shell.CleanUp();
    collShell.CleanUp();
    collLattice.CleanUp();
}

const KxShellExt &KxSceneryShell::GetCollisionShell() const
{
    // A collision mesh without polygons counts as none, and the shell itself takes its place.
    return (collShell.GetNumPolygon() > 0) ? collShell : shell;
}

KXRESULT KxSceneryShell::CacheCollLattice() const
{
    // Emptied before the check, so a failed call leaves no lattice of an earlier mesh behind.
    // Loading does not rebuild it.
    collLattice.CleanUp();
    const KxShellExt &domain = GetCollisionShell();
    if (domain.GetNumPolygon() == 0) {
        return KXERR;
    }
    collLattice.SetDomain(domain, domain.GetNumPolygon() + 1);
    return KXOK;
}

KXRESULT KxSceneryShell::LoadSrf(const KxTextFile &file)
{
    // Nothing is cleared first: a second load adds to the mesh.
    return MergePacked(shell, file);
}

KXRESULT KxSceneryShell::LoadCollSrf(const KxTextFile &file)
{
    return MergePacked(collShell, file);
}

KXRESULT KxSceneryShell::Save(const char *path) const
{
    KxShellExtWriter writer;
    return writer.SaveSrf(path, shell);
}

KXRESULT KxSceneryShell::Save(KxTextOutputStream &out) const
{
    KxShellExtWriter writer;
    return writer.SaveSrf(out, shell);
}

KXRESULT KxSceneryShell::SaveCollSrf(KxTextOutputStream &out) const
{
    KxShellExtWriter writer;
    return writer.SaveSrf(out, collShell);
}

KxListItem<KxSceneryShell> *KxScenery::CreateShell()
{
    ShlItem *item = shlList.Create();
    if (item != nullptr) {
        KxSceneryShell &s = item->value;
        // Initialize sets listItem to null, so it must run before the links below are set.
        s.Initialize();
        s.listItem = item;
        s.owner = this;
        s.searchKey = KxScenerySearchKeySeed++;
    }
    return item;
}
