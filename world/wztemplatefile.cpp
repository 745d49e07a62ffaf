/*
 * Turns file names from catalogue entries into paths confined to a root directory, and loads
 * collision meshes. The confinement check works on a real, normalized path in the system's
 * encoding, while the path handed back is joined from the wide strings as given. The shared loader
 * builds on the plain one, which opens, reads, cleans and orients the mesh.
 */
#include "world/wztemplatefile.h"

#include "app/wzstdio.h"
#include "base/kxtextinputstream.h"
#include "os/kxfileio.h"
#include "os/kxpathrule.h"
#include "shellext/kxdeleteshrunkpolygon.h"
#include "shellext/kxshellextorientationutil.h"
#include "shellext/kxshellextreader.h"

KxString WzTemplateRealRoot(const wchar_t *root)
{
    KxString sysRoot;
    KxUnicodeToSystemEncoding(sysRoot, (root != nullptr && root[0] != 0) ? root : L".");
    return KxRealDir(sysRoot.Txt());
}

KXBOOL WzTemplateFileStaysInside(const KxString &realRoot, const wchar_t *name)
{
    KxString sysName, joined;
    KxUnicodeToSystemEncoding(sysName, name);
    // With the real root "/data", the name "../x.srf" joins to "/data/../x.srf" and normalizes to
    // "/x.srf", which is outside.
    joined.MakeFullPathName(realRoot.Txt(), sysName.Txt());
    return KxInsideDir(KxNormalizePath(joined.Txt()), realRoot) ? KXTRUE : KXFALSE;
}

KXBOOL WzTemplateFileStaysInside(const wchar_t *root, const wchar_t *name)
{
    return WzTemplateFileStaysInside(WzTemplateRealRoot(root), name);
}

const wchar_t *WzMakeTemplateFilePath(KxWString &path, const wchar_t *root, const wchar_t *name)
{
    // The null and empty tests come first, so the check never receives a null name.
    if (name == nullptr || name[0] == 0 || WzTemplateFileStaysInside(root, name) != KXTRUE) {
        path.Set(L"");
    } else {
        path.MakeFullPathName((root != nullptr && root[0] != 0) ? root : L".", name);
    }
    return path.Txt();
}

namespace {

// Reads the mesh text of an open file into the shell.
KXRESULT ReadShellText(WzVisualSrf &shl, FILE *fp)
{
    KxTextFileInputStream in(fp);
    KxShellExtReader reader;
    return reader.MergeSrf(shl, in);
}

// Normals from each polygon's vertex order; trusted only when every polygon got one.
void RecomputeNormal(WzVisualSrf &shl)
{
    KxShellExt_OrientationUtil orientation;
    // On failure no normal is written here, and the shell is only marked as untrusted.
    if (orientation.RecalculateNormalFromCurrentOrientation(shl) == KXOK) {
        for (const KxShellExt_OrientationUtil::PolygonNormalPair &pair : orientation.GetPolygonNormalPair()) {
            shl.SetPolygonNormal(pair.plHd, pair.nom);
        }
        shl.SetTrustPolygonNormal(KXTRUE);
    } else {
        shl.SetTrustPolygonNormal(KXFALSE);
    }
}

}  // namespace

KXRESULT WzLoadCollisionShell(WzVisualSrf &shl, const wchar_t *path, const wchar_t *storedName)
{
    KXRESULT res = KXERR;
    KxFileIO::File file(path, "r");
    // A refused stored name leaves the file unopened, so res stays KXERR.
    if (file.Fp() == nullptr && storedName != nullptr && storedName[0] != 0 && WzTemplateFileStaysInside(L".", storedName) == KXTRUE) {
        file.Fopen(storedName, "r");
    }
    if (file.Fp() != nullptr) {
        res = ReadShellText(shl, file.Fp());
    }
    // Shrunk polygons go first, because a polygon without area has no direction to compute a
    // normal from. Both steps also run after a failed read and leave res unchanged.
    KxDeleteShrunkPolygon(shl);
    RecomputeNormal(shl);
    return res;
}

std::shared_ptr<WzVisualSrf> WzLoadSharedCollisionShell(const wchar_t *path, const wchar_t *storedName)
{
    std::shared_ptr<WzVisualSrf> shell = std::make_shared<WzVisualSrf>();
    if (WzLoadCollisionShell(*shell, path, storedName) != KXOK) {
        wzStderr.Printf("Load Error (COLLISION):%s\n", KxWString(path).GetUTF8String().Txt());
        return nullptr;
    }
    shell->SetMatrix(KxMatrix4x4());
    shell->Encache();
    return shell;
}
