// Untrusted catalogue list files: the first input byte chooses the list (its value modulo 3:
// 0 the airplane list, 1 the ground-object list, 2 the field list) and the rest is written as
// that list of a private program directory that also holds a few definitions; the catalogue
// of that kind is then loaded from it. Whatever the list holds, every entry made has its
// identifier (and an airplane its category), is found again by its own name, and every path
// an entry gives stays inside its data directory; the list builders stay within their
// capacity.
//
// The fixture is light, so that a run reaches many inputs: the program directory is made
// once, in the memory file system where there is one; an input loads one kind of list, not
// all three; and the catalogue's pools, which hand out entries from blocks of 16 made whole
// and freed whole once empty, keep a block of each kind through a world kept for the whole
// run, so that an input does not make and free three blocks of entries with their models.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <ftw.h>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/shared/wzfilename.h"
#include "base/kxprintf.h"
#include "fuzz/fuzz_check.h"
#include "os/kxpathrule.h"
#include "sim/wzworld.h"

namespace {

void WriteCatalogueFile(const std::string &name, const void *data, size_t size)
{
    FILE *fp = fopen(name.c_str(), "wb");
    if (fp != nullptr) {
        if (size > 0) {
            fwrite(data, 1, size, fp);
        }
        fclose(fp);
    }
}

void WriteText(const std::string &name, const char *text)
{
    WriteCatalogueFile(name, text, strlen(text));
}

// The program directory, made once per process and made the working directory; the user
// directory is an empty folder beside it. Both go at exit.
std::string fuzzRoot, programDir;

int RemoveCatalogueEntry(const char *path, const struct stat *, int, struct FTW *)
{
    return remove(path);
}

void RemoveProgramDirectory(void)
{
    if (chdir("/") == 0) {
        nftw(fuzzRoot.c_str(), RemoveCatalogueEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
}

void MakeProgramDirectory(void)
{
    std::string pattern = KxFuzzScratchRoot() + "/kx_catalogue_fuzz_XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) {
        std::abort();
    }
    const std::string root = pattern;
    fuzzRoot = root;
    atexit(RemoveProgramDirectory);
    programDir = root + "/prog";
    for (const char *dir : {"/prog", "/prog/aircraft", "/prog/ground", "/prog/scenery", "/user"}) {
        mkdir((root + dir).c_str(), 0755);
    }
    WriteText(programDir + "/aircraft/a.dat", "IDENTIFY \"fuzz jet\"\nCATEGORY FIGHTER\n");
    WriteText(programDir + "/aircraft/n.dat", "IDENTIFY NORMAL_ONE\nCATEGORY NORMAL\n");
    WriteText(programDir + "/ground/g.dat", "IDENTIFY FUZZ_TANK\nGRNDTYPE TANK\n");
    WriteText(programDir + "/scenery/s.stp", "START  \n\nPOS 1 2 3\n");
    if (chdir(programDir.c_str()) != 0) {
        std::abort();
    }
    const std::string user = root + "/user";
    const std::wstring wideUser(user.begin(), user.end());
    WzOverrideUserDir(wideUser.c_str());
}

// Every path an entry hands out is empty or lies inside its root (whose real path is looked
// up once for all of them).
void CheckInside(const wchar_t *root, std::initializer_list<const wchar_t *> paths)
{
    KxString sysRoot;
    sysRoot.EncodeUTF8(root);
    const KxString realRoot = KxRealDir(sysRoot.Txt());
    for (const wchar_t *path : paths) {
        if (path != nullptr && path[0] != 0) {
            KxString sysPath;
            sysPath.EncodeUTF8(path);
            KxFuzzCheck(KxInsideDir(KxNormalizePath(KxAbsolutePath(sysPath.Txt()).Txt()), realRoot));
        }
    }
}

void CheckCatalogue(const WzWorld &world)
{
    for (int i = 0; world.GetAirplaneTemplateName(i) != nullptr; ++i) {
        const char *name = world.GetAirplaneTemplateName(i);
        KxFuzzCheck(name[0] != 0);
        KxFuzzCheck(world.GetAirplaneTemplateCategory(i) != WZAIRPLANECATEGORY_NONE);
        const WzAirplaneTemplate *tmpl = world.GetAirplaneTemplate(name);
        KxFuzzCheck(tmpl != nullptr && strcmp(tmpl->GetIdentifier(), name) == 0);
        CheckInside(tmpl->GetTemplateRootDirectory(),
                    {tmpl->GetPropFileName(), tmpl->GetVisualFileName(), tmpl->GetCollisionFileName(), tmpl->GetCockpitFileName(), tmpl->GetLodFileName()});
    }
    for (int i = 0; i < world.GetNumGroundTemplate(); ++i) {
        const char *name = world.GetGroundTemplateName(i);
        KxFuzzCheck(name != nullptr && name[0] != 0);
        const WzWorld::GroundTemplateItem *item = world.FindGroundTemplate(name);
        KxFuzzCheck(item != nullptr && strcmp(item->value.GetProperty().GetIdentifier(), name) == 0);
        const WzGroundTemplate &tmpl = item->value;
        CheckInside(tmpl.GetTemplateRootDirectory(), {tmpl.GetVisualFileName(), tmpl.GetCollisionFileName(), tmpl.GetCockpitFileName(), tmpl.GetLodFileName()});
    }
    for (int i = 0; world.GetFieldTemplateName(i) != nullptr; ++i) {
        const WzWorld::FieldTemplateItem *item = world.FindFieldTemplate(world.GetFieldTemplateName(i));
        KxFuzzCheck(item != nullptr);
        const WzFieldTemplate &fld = item->value;
        CheckInside(fld.GetTemplateRootDirectory(), {fld.GetVisualFileName(), fld.GetKrvFileName()});
        for (int k = 0; k < fld.GetNumStartPosFileLine(); ++k) {
            KxFuzzCheck(fld.GetStartPosFileLine(k) != nullptr);
        }
    }
    for (int maxn : {1, 2, 3}) {
        const char *list[4] = {"x", "x", "x", "x"};
        int n = -1;
        world.GetFighterList(n, list, maxn);
        KxFuzzCheck(0 <= n && n < maxn && list[n] == nullptr);
        world.GetJetAirlinerList(n, list, maxn);
        KxFuzzCheck(0 <= n && n < maxn && list[n] == nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxFuzzSilenceMessages();
    static bool ready = false;
    if (!ready) {
        MakeProgramDirectory();
        ready = true;
    }
    static WzWorld keeper;
    if (keeper.GetNumAirplaneTemplate() == 0) {
        KxFuzzCheck(keeper.LoadAirplaneTemplate(L".", "aircraft/n.dat", "v.dnm", "c.srf", "", "") == 1);
        KxFuzzCheck(keeper.LoadGroundTemplate(L".", "ground/g.dat", "v.dnm", "c.srf", "", "") == 1);
        KxFuzzCheck(keeper.LoadFieldTemplate(L".", "KEPT", "scenery/f.fld", "scenery/s.stp", "", KXFALSE) == 1);
    }
    if (size < 1) {
        return 0;
    }
    const int kind = data[0] % 3;
    static const char *const listName[3] = {"/aircraft/air.lst", "/ground/gro.lst", "/scenery/sce.lst"};
    KxStreamSink *before = KxStreamSink::Install(&sink);
    WriteCatalogueFile(programDir + listName[kind], data + 1, size - 1);
    {
        WzWorld world;
        const WzWorld::InitializationOption all = WzWorld::InitializationOption::All();
        KxFuzzCheck((kind == 0 ? world.LoadAirplaneTemplate(all) : kind == 1 ? world.LoadGroundTemplate(all) : world.LoadFieldTemplate(all)) == 1);
        CheckCatalogue(world);
    }
    KxStreamSink::Install(before);
    return 0;
}
