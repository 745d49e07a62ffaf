// The scenery list, scenery/scesample.lst: one line per field, "name fld stp [krv] [AIRRACE]".
// It runs after the field modules (modules run in the order of their names, and theirs begin
// with "field"), and refuses a line naming a file that no module made, so the list never
// points at a missing file.
#include <string>

#include "tools/datagen/dgfield.h"
#include "tools/datagen/dgmodule.h"

namespace {

const std::vector<KxDatagenListedField> fieldRows = {
    {"AOMORI", "scenery/aomori.fld", "scenery/aomori.stp", "", false},
    {"AOMORI_RACE", "scenery/aomori.fld", "scenery/aomori.stp", "scenery/aomori_race.krv", true},
    {"ATSUGI_AIRBASE", "scenery/atsugi_airbase.fld", "scenery/atsugi_airbase.stp", "", false},
    {"HEATHROW", "scenery/heathrow.fld", "scenery/heathrow.stp", "", false},
};

KXRESULT WriteSceneryList(KxDatagenFiles &files)
{
    return KxDatagenAddSceneryList(files, "scenery/scesample.lst", fieldRows);
}

}  // namespace

KX_DATAGEN_MODULE(scenerylist, WriteSceneryList)
