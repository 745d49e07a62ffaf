/*
 * Readies template visuals on demand, drops them again, and records why a scenery load failed.
 * PrepareFieldVisual hands the field's own error code to SetFieldLoadError, which keeps a number
 * and a message in the world. GetFieldVisual instead reads the scenery into the caller's object
 * and leaves both the template's field and the stored error alone.
 */
#include "sim/wzworld.h"

#include "scenery/kxloadfld.h"
#include "sim/wzworldallocator.h"

int WzWorld::PrepareGroundVisual(GroundTemplateItem *item)
{
    if (item == nullptr) {
        return 0;
    }
    return item->value.PrepareVisual() == KXOK ? 1 : 0;
}

// The world's last error of a field load, from the scenery reader's code.
void WzWorld::SetFieldLoadError(const wchar_t *path, int sceneryError)
{
    // A code not matched below keeps 2 and this text. A corrupted file keeps 2 as well, so only
    // the message tells those two cases apart.
    const wchar_t *reason = L"General Read Error.";
    lastErrorCode = 2;
    if (sceneryError == KxScenery::ERROR_IO_FILE_NOT_FOUND) {
        lastErrorCode = 1;
        reason = L"File Not Found.";
    } else if (sceneryError == KxScenery::ERROR_IO_NEED_NEW_VERSION) {
        lastErrorCode = 3;
        reason = L"Newer Version Required.";
    } else if (sceneryError == KxScenery::ERROR_IO_INVALID_FILE) {
        reason = L"File Corrupted.";
    }
    lastErrorMessage.Set(L"Load Error (FLD) :");
    lastErrorMessage.Append(path);
    lastErrorMessage.Append(L"\n");
    lastErrorMessage.Append(reason);
}

int WzWorld::PrepareFieldVisual(FieldTemplateItem *item)
{
    if (item == nullptr) {
        return 0;
    }
    WzFieldTemplate &fld = item->value;
    // A field already in memory counts as success with no second read. Success does not reset the
    // stored error, and a null item returns 0 without setting one.
    if (fld.GetField() != nullptr) {
        return 1;
    }
    if (fld.LoadField() == KXOK) {
        return 1;
    }
    SetFieldLoadError(fld.GetVisualFileName(), fld.GetLastFieldError());
    return 0;
}

int WzWorld::GetFieldVisual(KxScenery &scn, const char *fieldName) const
{
    const FieldTemplateItem *item = FindFieldTemplate(fieldName);
    if (item == nullptr) {
        return 0;
    }
    const WzFieldTemplate &fld = item->value;
    const KxWString path(fld.GetVisualFileName());
    return KxLoadFld(scn, path.Txt(), fld.GetTemplateRootDirectory()) == KXOK ? 1 : 0;
}

void WzWorld::UnprepareAllTemplate(void)
{
    for (AirplaneTemplateItem *item = airplaneTemplate.GetFirst(); item != nullptr; item = item->GetNext()) {
        item->value.Unprepare();
    }
    for (GroundTemplateItem *item = groundTemplate.GetFirst(); item != nullptr; item = item->GetNext()) {
        item->value.Unprepare();
    }
    for (FieldTemplateItem *item = fieldTemplate.GetFirst(); item != nullptr; item = item->GetNext()) {
        item->value.DeleteField();
    }
    // Collection comes after the loops, once the items have let go of their data. The items
    // themselves stay listed.
    WzAirplaneTemplateAllocator().CollectGarbage();
    WzGroundTemplateAllocator().CollectGarbage();
    WzFieldTemplateAllocator().CollectGarbage();
    KxScenery::CollectGarbage();  // the mesh layer keeps no class-wide store to free
}

void WzWorld::UnprepareAirplaneTemplate(void)
{
    for (AirplaneTemplateItem *item = airplaneTemplate.GetFirst(); item != nullptr; item = item->GetNext()) {
        item->value.Unprepare();
    }
    WzAirplaneTemplateAllocator().CollectGarbage();
    KxScenery::CollectGarbage();  // the mesh layer keeps no class-wide store to free
}
