#include "program/wzlazywindowapplication.h"

#include "base/kxprintf.h"
#include "os/kxfileio.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"

namespace {

bool IsSeparator(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

// Every name the query gives for index 0, 1, 2 ... until it gives none.
template <class Query>
void PrintList(const char *countFormat, const char *nameFormat, Query query)
{
    KxArray<KxString> names;
    KxString name;
    while (query(name, (int)names.GetN()) == KXTRUE) {
        names.AppendItem(name);
    }
    KxPrintf(countFormat, (int)names.GetN());
    for (long i = 0; i < names.GetN(); ++i) {
        KxPrintf(nameFormat, names[i].Txt());
    }
}

}  // namespace

KxWString WzLazyWindowApplication::ScriptPathBelowStartDir(const KxWString &startDir, const KxWString &fileName)
{
    // A name that is already absolute, or a start directory that is unknown, leaves the name
    // as given: it must never be looked for below the root or another directory.
    if (startDir.Strlen() == 0 || (fileName.Strlen() > 0 && fileName[0] == L'/')) {
        return fileName;
    }
    KxWString path(startDir);
    const wchar_t *name = fileName.Txt();
    if (IsSeparator(startDir.LastChar())) {
        if (IsSeparator(name[0])) {
            ++name;
        }
    } else if (!IsSeparator(name[0])) {
        path.Append(L"/");
    }
    path.Append(name);
    return path;
}

KXBOOL WzLazyWindowApplication::ReadScriptFile(KxArray<KxString> &lines, const KxWString &startDir, const KxWString &fileName)
{
    FILE *fp = KxFileIO::Fopen(ScriptPathBelowStartDir(startDir, fileName).Txt(), "r");
    if (fp == nullptr) {
        fp = KxFileIO::Fopen(fileName.Txt(), "r");
    }
    if (fp == nullptr) {
        return KXFALSE;
    }
    KxString line;
    while (line.Fgets(fp) != nullptr) {
        lines.AppendItem(line);
    }
    fclose(fp);
    return KXTRUE;
}

void WzLazyWindowApplication::PrintCatalogueListing(const WzWorld &world, const WzCommandParameter &param)
{
    if (param.listAirplane == KXTRUE) {
        PrintList("NAIR:%d\n", "AIR:%s\n", [&world](KxString &name, int i) { return world.GetAirplaneTemplateName(name, i) == 1 ? KXTRUE : KXFALSE; });
    }
    if (param.listField == KXTRUE) {
        PrintList("NFLD:%d\n", "FLD:%s\n", [&world](KxString &name, int i) { return world.GetFieldTemplateName(name, i) == 1 ? KXTRUE : KXFALSE; });
    }
    if (param.listStartPos == KXTRUE) {
        const char *field = param.fieldName.Txt();
        PrintList("NSTP:%d\n", "STP:%s\n",
                  [&world, field](KxString &name, int i) { return world.GetFieldStartPositionName(name, field, i) == KXOK ? KXTRUE : KXFALSE; });
    }
}

KXRESULT WzLazyWindowApplication::SetUpFreeFlight(WzWorld &world, const WzCommandParameter &param)
{
    world.TerminateSimulation();
    world.PrepareSimulation();
    const KxVec3 origin(0.0, 0.0, 0.0);
    const KxAtt3 level(0.0, 0.0, 0.0);
    if (world.AddField(nullptr, param.fieldName.Txt(), origin, level, KXTRUE, KXTRUE, 0xffffffffu) == nullptr) {
        return KXERR;
    }
    KxPrintf("Field:%s\n", param.fieldName.Txt());
    WzExistence *obj = world.AddAirplane(param.airplaneName.Txt(), KXTRUE, 0);
    if (obj == nullptr || obj->IsAirplane() != KXTRUE) {
        return KXERR;
    }
    KxPrintf("Airplane:%s\n", param.airplaneName.Txt());
    WzAirplane *air = static_cast<WzAirplane *>(obj);
    air->SetIff(0);
    return world.SettleAirplane(air, param.startPosName.Txt());
}

void WzLazyWindowApplication::SaveFlightOnExit(WzWorld &world, const WzCommandParameter &param)
{
    if (param.saveFlight != KXTRUE || world.SimulationIsPrepared() != KXTRUE) {
        return;
    }
    if (world.Save(param.flightFile.Txt(), 3, 4, 2, 2, 2, 2, 0.0) == KXOK) {
        KxString name;
        KxUnicodeToSystemEncoding(name, param.flightFile.Txt());
        KxPrintf("Saved %s\n", name.Txt());
    } else {
        KxPrintf("Could not save the flight.\n");
    }
}
