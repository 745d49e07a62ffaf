/*
 * Fills the world's airplane, ground and field template lists from list files and checks each
 * entry on the way in. Control runs from a Load...Template(opt) call through
 * ReadProgramAndUserLists, which picks the directories, to ReadListDirectory, which feeds single
 * lines to a per-kind lambda, and from there to the overload that adds one entry. A refused entry
 * is reported on wzStderr and reading goes on with the next line. Encache closes each kind's load,
 * after its directories have been read.
 */
#include <cstring>
#include <cwchar>
#include <initializer_list>

#include "app/shared/wzfilename.h"
#include "app/wzstdio.h"
#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "base/kxtextinputstream.h"
#include "os/kxfileio.h"
#include "platform/wzfilelist.h"
#include "sim/wzworld.h"
#include "vehicle/wzdefinitionfile.h"
#include "vehicle/wzvehicleproperty.h"
#include "world/wztemplatefile.h"

namespace {

// Both limits are used with the same av array, so maxDefinitionWord must not grow beyond
// maxListWord, which sizes it.
enum { maxListWord = 32, maxDefinitionWord = 16 };

// The words of an airplane or ground list line: split at blanks and tabs, a quoted word
// keeping its blanks, at most 32 words; the line is taken whole at any length.
struct ListLine {
    KxString buffer;  // the line, split in place
    int ac = 0;
    // These point into buffer, so a word is good only until the next Split on the same object.
    char *av[maxListWord + 1];

    void Split(const char *line, int maxWord)
    {
        buffer.Set(line);
        KxArguments(&ac, av, maxWord, buffer.GetArray());
    }
    // Missing trailing columns come back as an empty string, never as an unset pointer, which lets
    // callers pass optional words on without checking the count.
    const char *Word(int i) const { return i < ac ? av[i] : ""; }
};

// True when dir is the program directory once both are resolved ("." included), so that a
// user directory that falls back to it is not read a second time.
bool IsProgramDir(const wchar_t *dir)
{
    return wcscmp(KxFileIO::GetRealPath(dir).Txt(), KxFileIO::GetRealPath(L".").Txt()) == 0;
}

// Reads one kind's lists from the program directory ("."), then from the user directory
// unless that is the program directory already read; loadLists(dir, programDir).
template <class ListLoader>
void ReadProgramAndUserLists(KXBOOL fromProgramDir, KXBOOL fromUserDir, ListLoader loadLists)
{
    const KxWString userDir(WzGetUserKarvelonDir());
    const bool programDirRead = fromProgramDir == KXTRUE;
    if (programDirRead) {
        loadLists(L".", true);
    }
    // With both flags set and a user directory that resolves to ".", the lists are read once. With
    // fromProgramDir off, that same directory is still read here, but loadLists then gets false
    // for programDir.
    if (fromUserDir == KXTRUE && !(programDirRead && IsProgramDir(userDir))) {
        loadLists(userDir.Txt(), false);
    }
}

// Reads one list directory's list files, line by line, handing each line to lineLoader.
template <class LineLoader>
void ReadListDirectory(const wchar_t *dataDir, const wchar_t *subDir, const wchar_t *prefix, const wchar_t *ext, const char *cannotOpen, LineLoader lineLoader)
{
    KxWString listDir;
    listDir.MakeFullPathName(dataDir, subDir);
    KxArray<KxWString> files;
    // A directory whose listing fails is passed over in silence, and the callers still return
    // KXOK.
    if (WzFindFileList(files, listDir, prefix, ext) != KXOK) {
        return;
    }
    for (const KxWString &file : files) {
        KxWString path;
        path.MakeFullPathName(listDir, file);
        const KxString utf8 = path.GetUTF8String();
        KxPrintf("%s\n", utf8.Txt());
        KxFileIO::File list(path.Txt(), "r");
        if (list.Fp() == nullptr) {
            // cannotOpen is a printf format taking one string, the UTF-8 path. A null pointer
            // suppresses the message, and either way the remaining files are still read.
            if (cannotOpen != nullptr) {
                wzStderr.Printf(cannotOpen, utf8.Txt());
            }
            continue;
        }
        KxString line;
        // The same string object is refilled for each line, so lineLoader must use or copy the
        // text before it returns.
        while (line.Fgets(list.Fp()) != nullptr) {
            lineLoader(line);
        }
    }
}

// KXTRUE when every given name stays inside the data directory; else names the first that
// does not on wzStderr.
KXBOOL NamesStayInside(const wchar_t *dataDir, std::initializer_list<const char *> names)
{
    const KxString realDataDir = WzTemplateRealRoot(dataDir);
    for (const char *name : names) {
        KxWString wide;
        wide.SetUTF8String(name);
        // Empty names are let through because optional columns arrive as empty strings and name no
        // file to check.
        if (wide.Strlen() > 0 && WzTemplateFileStaysInside(realDataDir, wide) != KXTRUE) {
            wzStderr.Printf("File name leaves its data directory : %s\n", name);
            return KXFALSE;
        }
    }
    return KXTRUE;
}

}  // namespace

// Loading one kind ------------------------------------------------------------------------

int WzWorld::LoadAirplaneTemplate(InitializationOption opt)
{
    KxPrintf("Loading Airplane Templates (aircraft/air*.lst)\n");
    ReadProgramAndUserLists(opt.airplaneFromProgramDir, opt.airplaneFromUserDir,
                            [this](const wchar_t *dir, bool) { LoadAirplaneTemplateList(dir, L"aircraft", L"air", L"lst"); });
    // Runs once after both directories, so program and user entries are all in the list by then.
    // The return value is 1 even if no entry was loaded.
    airplaneTemplate.Encache();
    return 1;
}

int WzWorld::LoadGroundTemplate(InitializationOption opt)
{
    KxPrintf("Loading Ground-object Templates (ground/gro*.lst)\n");
    ReadProgramAndUserLists(opt.groundFromProgramDir, opt.groundFromUserDir,
                            [this](const wchar_t *dir, bool) { LoadGroundTemplateList(dir, L"ground", L"gro", L"lst"); });
    groundTemplate.Encache();
    return 1;
}

int WzWorld::LoadFieldTemplate(InitializationOption opt)
{
    KxPrintf("Loading Field Templates (scenery/sce*.lst)\n");
    ReadProgramAndUserLists(opt.fieldFromProgramDir, opt.fieldFromUserDir, [this](const wchar_t *dir, bool programDir) {
        LoadFieldTemplateList(dir, L"scenery", L"sce", L"lst");
        // The second directory name is tried for the program directory only, and only while the
        // whole field list is empty. Fields left from an earlier call therefore also suppress it.
        if (programDir && fieldTemplate.GetN() == 0) {
            KxPrintf("Field Not Found. (Old version directory structure?)\n");
            KxPrintf("Trying scenary/sce*.lst <- Sorry for misspelling.\n");
            LoadFieldTemplateList(dir, L"scenary", L"sce", L"lst");
        }
    });
    fieldTemplate.Encache();
    return 1;
}

int WzWorld::LoadTemplate(InitializationOption opt)
{
    LoadAirplaneTemplate(opt);
    LoadGroundTemplate(opt);
    LoadFieldTemplate(opt);
    return 1;
}

int WzWorld::LoadTemplateAll(void)
{
    return LoadTemplate(InitializationOption::All());
}

// List directories ------------------------------------------------------------------------

KXRESULT WzWorld::LoadAirplaneTemplateList(const wchar_t *dataDir, const wchar_t *subDir, const wchar_t *prefix, const wchar_t *ext)
{
    ListLine words;
    ReadListDirectory(dataDir, subDir, prefix, ext, "Cannot Open %s\n", [&](const KxString &line) {
        words.Split(line, maxListWord);
        // A line of three words such as "a.dat a.dnm a.srf" gives ac = 3, and the cockpit and LOD
        // names are passed as empty strings. Blank or shorter lines are skipped without a message,
        // because the ac test fails before the load is tried.
        if (words.ac >= 3 && LoadAirplaneTemplate(dataDir, words.Word(0), words.Word(1), words.Word(2), words.Word(3), words.Word(4)) != 1) {
            wzStderr.Printf("Cannot Load %s\n", words.Word(0));
        }
    });
    return KXOK;
}

KXRESULT WzWorld::LoadGroundTemplateList(const wchar_t *dataDir, const wchar_t *subDir, const wchar_t *prefix, const wchar_t *ext)
{
    // One ListLine serves all lines of all files; this works because each entry is loaded before
    // the next Split overwrites the words.
    ListLine words;
    ReadListDirectory(dataDir, subDir, prefix, ext, "Cannot load %s\n", [&](const KxString &line) {
        words.Split(line, maxListWord);
        if (words.ac >= 3 && LoadGroundTemplate(dataDir, words.Word(0), words.Word(1), words.Word(2), words.Word(3), words.Word(4)) != 1) {
            wzStderr.Printf("Cannot Load %s\n", words.Word(0));
        }
    });
    return KXOK;
}

KXRESULT WzWorld::LoadFieldTemplateList(const wchar_t *dataDir, const wchar_t *subDir, const wchar_t *prefix, const wchar_t *ext)
{
    KxArray<KxString> words;
    ReadListDirectory(dataDir, subDir, prefix, ext, nullptr, [&](const KxString &line) {
        line.Arguments(words, " \t", ",");
        if (words.GetN() < 3) {
            return;
        }
        KXBOOL raceCourse = KXFALSE;
        // Options start at index 4, since index 3 is always taken as the KRV file. In "f f.fld
        // f.stp f.krv AIRRACE" the flag word sits at index 4 and marks a race course; at index 3
        // it would be read as a file name.
        for (long i = 4; i < words.GetN(); ++i) {
            if (KxString::STRCMP(words[i].Txt(), "AIRRACE") == 0) {
                raceCourse = KXTRUE;
            }
        }
        const char *krvFile = words.GetN() > 3 ? words[3].Txt() : "";
        if (LoadFieldTemplate(dataDir, words[0].Txt(), words[1].Txt(), words[2].Txt(), krvFile, raceCourse) != 1) {
            wzStderr.Printf("Cannot Load %s\n", words[0].Txt());
        }
    });
    return KXOK;
}

// One entry -------------------------------------------------------------------------------

int WzWorld::LoadAirplaneTemplate(const wchar_t *dataDir, const char *datFile, const char *visFile, const char *collFile, const char *cockpitFile,
                                  const char *lodFile)
{
    // Checked before Create, so a refused name leaves nothing in the list to undo.
    if (NamesStayInside(dataDir, {datFile, visFile, collFile, cockpitFile, lodFile}) != KXTRUE) {
        return 0;
    }
    // The item is in the list from here on, so each later failure has to Delete it before
    // returning 0.
    AirplaneTemplateItem *item = airplaneTemplate.Create();
    if (item == nullptr) {
        return 0;
    }
    WzAirplaneTemplate &tmpl = item->value;
    tmpl.Initialize();
    KxWString datName, path;
    datName.SetUTF8String(datFile);
    // Only the IDENTIFY and CATEGORY lines are read now; the rest waits for GetProperty.
    KxString id;
    const KXRESULT read = WzReadDefinitionFile(WzMakeTemplateFilePath(path, dataDir, datName), [&](KxTextInputStream &in, const char *) {
        KxString line;
        ListLine words;
        while ((id.Strlen() == 0 || tmpl.GetCategory() == WZAIRPLANECATEGORY_NONE) && in.Gets(line) != nullptr) {
            // Only the first eight characters are compared, in exact case and from the start of
            // the line, so an indented keyword is not recognised.
            const bool identify = strncmp(line.Txt(), "IDENTIFY", 8) == 0;
            const bool category = strncmp(line.Txt(), "CATEGORY", 8) == 0;
            if (!identify && !category) {
                continue;
            }
            words.Split(line, maxDefinitionWord);
            // A keyword without a value is ignored, and the search continues on the following
            // lines.
            if (words.ac < 2) {
                continue;
            }
            if (identify) {
                tmpl.SetRootDir(dataDir);
                WzMakeVehicleIdentifier(id, words.Word(1));
                tmpl.SetIdentifier(id);
            } else {
                tmpl.SetCategory(WzGetAirplaneCategoryFromString(words.Word(1)));
            }
        }
        return KXOK;
    });
    // An entry needs a readable file, an identifier and a category. If one is missing the
    // half-filled item is removed, and the list-reading caller prints the message.
    if (read != KXOK || id.Strlen() == 0 || tmpl.GetCategory() == WZAIRPLANECATEGORY_NONE) {
        airplaneTemplate.Delete(item);
        return 0;
    }
    KxWString name;
    tmpl.SetPropFileName(datName);
    name.SetUTF8String(visFile);
    tmpl.SetVisualFileName(name);
    name.SetUTF8String(collFile);
    tmpl.SetCollisionFileName(name);
    // Unlike the ground loader, this sets the cockpit and LOD names only when given; otherwise the
    // template keeps what Initialize left there.
    if (cockpitFile != nullptr && cockpitFile[0] != 0) {
        name.SetUTF8String(cockpitFile);
        tmpl.SetCockpitFileName(name);
    }
    if (lodFile != nullptr && lodFile[0] != 0) {
        name.SetUTF8String(lodFile);
        tmpl.SetLodFileName(name);
    }
    return 1;
}

int WzWorld::LoadGroundTemplate(const wchar_t *dataDir, const char *datFile, const char *visFile, const char *collFile, const char *cockpitFile,
                                const char *lodFile)
{
    if (NamesStayInside(dataDir, {datFile, visFile, collFile, cockpitFile, lodFile}) != KXTRUE) {
        return 0;
    }
    GroundTemplateItem *item = groundTemplate.Create();
    if (item == nullptr) {
        return 0;
    }
    WzGroundTemplate &tmpl = item->value;
    tmpl.Initialize();
    KxWString datName, path, carrierFile;
    datName.SetUTF8String(datFile);
    // Ground properties are read in full at this point, not deferred as for airplanes. The same
    // call can fill carrierFile, which stays empty when the definition names no carrier file.
    if (tmpl.GetProperty().LoadProperty(WzMakeTemplateFilePath(path, dataDir, datName), carrierFile) != KXOK) {
        wzStderr.Printf("Load Error :%s\n", datFile);
        groundTemplate.Delete(item);
        return 0;
    }
    // A file that loads but yields no identifier is still refused, so no ground template is listed
    // without one.
    if (tmpl.GetProperty().GetIdentifier()[0] == 0) {
        wzStderr.Printf("Load Error :%s has no IDENTIFY line\n", datFile);
        groundTemplate.Delete(item);
        return 0;
    }
    if (carrierFile.Strlen() > 0) {
        tmpl.SetAircraftCarrierFileName(carrierFile);
    }
    KxWString name;
    tmpl.SetRootDir(dataDir);
    name.SetUTF8String(visFile);
    tmpl.SetVisualFileName(name);
    name.SetUTF8String(lodFile);
    tmpl.SetLodFileName(name);
    name.SetUTF8String(cockpitFile);
    tmpl.SetCockpitFileName(name);
    name.SetUTF8String(collFile);
    tmpl.SetCollisionFileName(name);
    return 1;
}

int WzWorld::LoadFieldTemplate(const wchar_t *dataDir, const char *fieldName, const char *fldFile, const char *stpFile, const char *krvFile, KXBOOL raceCourse)
{
    // fieldName is left out of the check because it is stored as an identifier and not used as a
    // path here.
    if (NamesStayInside(dataDir, {fldFile, stpFile, krvFile}) != KXTRUE) {
        return 0;
    }
    FieldTemplateItem *item = fieldTemplate.Create();
    if (item == nullptr) {
        return 0;
    }
    WzFieldTemplate &fld = item->value;
    fld.Initialize();
    KxWString name;
    fld.SetRootDir(dataDir);
    fld.SetRaceCourseFlag(raceCourse);
    fld.SetIdName(fieldName);
    name.SetUTF8String(fldFile);
    fld.SetVisualFileName(name);
    name.SetUTF8String(krvFile);
    fld.SetKrvFileName(name);
    // Unlike the other two kinds, a 0 here does not remove the item. The caller reports the entry
    // as not loaded, yet it keeps its names and counts in fieldTemplate.GetN().
    return LoadFieldStartPos(fld, dataDir, stpFile) == KXTRUE ? 1 : 0;
}

// The start-position file under the data directory, else under the program directory; every
// line kept, trailing blanks and control bytes cut. KXFALSE (the field stays listed without
// start positions) when neither opens.
KXBOOL WzWorld::LoadFieldStartPos(WzFieldTemplate &fld, const wchar_t *dataDir, const char *stpFile)
{
    KxWString stpName, path;
    stpName.SetUTF8String(stpFile);
    KxFileIO::File stp(WzMakeTemplateFilePath(path, dataDir, stpName), "r");
    if (stp.Fp() == nullptr) {
        // For a user directory this lets an entry use a start-position file from the program
        // directory. When dataDir is already ".", it only repeats the first attempt.
        stp.Fopen(WzMakeTemplateFilePath(path, L".", stpName), "r");
    }
    if (stp.Fp() == nullptr) {
        wzStderr.Printf("Cannot load STP.");
        return KXFALSE;
    }
    KxString line;
    while (line.Fgets(stp.Fp()) != nullptr) {
        line.DeleteTailSpace();
        fld.AddStartPosFileLine(line);
    }
    return KXTRUE;
}
