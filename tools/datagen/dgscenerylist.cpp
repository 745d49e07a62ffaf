// The scenery list, scenery/scesample.lst: one line per field, "name fld stp [krv] [AIRRACE]".
// It runs after the field modules (modules run in the order of their names, and theirs begin
// with "field"), and refuses a line naming a file that no module made, so the list never
// points at a missing file.
#include <string>

#include "base/kxprintf.h"
#include "tools/datagen/dgmodule.h"

namespace {

struct FieldRow {
    const char *name;  // case-sensitive, as the user and the flight files name the field
    const char *fld;
    const char *stp;
    const char *krv;  // "" for none
    bool airRace;
};

const FieldRow fieldRows[] = {
    {"AOMORI", "scenery/aomori.fld", "scenery/aomori.stp", "", false},
    {"AOMORI_RACE", "scenery/aomori.fld", "scenery/aomori.stp", "scenery/aomori_race.krv", true},
    {"ATSUGI_AIRBASE", "scenery/atsugi_airbase.fld", "scenery/atsugi_airbase.stp", "", false},
    {"HEATHROW", "scenery/heathrow.fld", "scenery/heathrow.stp", "", false},
};

KXRESULT WriteSceneryList(KxDatagenFiles &files)
{
    std::string text;
    bool ok = true;
    for (const FieldRow &row : fieldRows) {
        for (const char *file : {row.fld, row.stp, row.krv}) {
            if (file[0] != 0 && files.Find(file) == nullptr) {
                KxErrOut("The scenery list names %s for %s, which no module made.\n", file, row.name);
                ok = false;
            }
        }
        text += std::string(row.name) + " " + row.fld + " " + row.stp;
        if (row.krv[0] != 0) {
            text += std::string(" ") + row.krv;
        }
        if (row.airRace) {
            text += " AIRRACE";
        }
        text += "\n";
    }
    if (!ok) {
        files.Fail();
        return KXERR;
    }
    return files.AddText("scenery/scesample.lst", text);
}

}  // namespace

KX_DATAGEN_MODULE(scenerylist, WriteSceneryList)
