/*
 * Turns the names of a list entry into loaded data on demand, with each loader filling its own
 * cache behind a const getter. Paths are joined anew at each request, but a filled cache is handed
 * back whatever the names are by then. The definition and the collision shell are both needed for
 * the tail-strike angles, so either loader ends in ComputeTailStrike. A failed definition is
 * remembered, whereas a model, weapon shape or shell that did not load is tried again on the next
 * request. Unprepare undoes all loading, and Initialize and the destructor go through it.
 */
#include "world/wzairplanetemplate.h"

#include "app/wzstdio.h"
#include "render/wzopengl.h"
#include "world/wztemplatefile.h"

WzAirplaneTemplate::WzAirplaneTemplate() : category(WZAIRPLANECATEGORY_NONE), property(nullptr), propertyFailed(KXFALSE) {}

WzAirplaneTemplate::~WzAirplaneTemplate()
{
    Initialize();
}

void WzAirplaneTemplate::Initialize(void)
{
    rootDir.Set(L"");
    identifier.Set("");
    category = WZAIRPLANECATEGORY_NONE;
    Unprepare();
    propFileName.Set(L"");
    visualFileName.Set(L"");
    cockpitFileName.Set(L"");
    lodFileName.Set(L"");
    collisionFileName.Set(L"");
}

void WzAirplaneTemplate::SetRootDir(const wchar_t *dir)
{
    // A new root or file name drops no cache: what was loaded under the old one stays in use until
    // Unprepare.
    rootDir.Set(dir);
}

void WzAirplaneTemplate::SetPropFileName(const wchar_t *fn)
{
    propFileName.Set(fn);
}

void WzAirplaneTemplate::SetVisualFileName(const wchar_t *fn)
{
    visualFileName.Set(fn);
}

void WzAirplaneTemplate::SetCockpitFileName(const wchar_t *fn)
{
    cockpitFileName.Set(fn);
}

void WzAirplaneTemplate::SetLodFileName(const wchar_t *fn)
{
    lodFileName.Set(fn);
}

void WzAirplaneTemplate::SetCollisionFileName(const wchar_t *fn)
{
    collisionFileName.Set(fn);
}

const wchar_t *WzAirplaneTemplate::GetPropFileName(void) const
{
    return WzMakeTemplateFilePath(propPath, rootDir, propFileName);
}

const wchar_t *WzAirplaneTemplate::GetVisualFileName(void) const
{
    return WzMakeTemplateFilePath(visualPath, rootDir, visualFileName);
}

const wchar_t *WzAirplaneTemplate::GetCockpitFileName(void) const
{
    return WzMakeTemplateFilePath(cockpitPath, rootDir, cockpitFileName);
}

const wchar_t *WzAirplaneTemplate::GetLodFileName(void) const
{
    return WzMakeTemplateFilePath(lodPath, rootDir, lodFileName);
}

const wchar_t *WzAirplaneTemplate::GetCollisionFileName(void) const
{
    return WzMakeTemplateFilePath(collisionPath, rootDir, collisionFileName);
}

// Loads the definition once. A failed load is reported once and its half-read property
// thrown away, so no airplane is ever made from it; later calls answer null at once.
const WzAirplaneProperty *WzAirplaneTemplate::GetProperty(void) const
{
    if (property != nullptr || propertyFailed == KXTRUE) {
        return property;
    }
    const KxWString path(GetPropFileName());
    // A missing name does not count as a failure: propertyFailed stays unset and nothing is
    // reported, so a name set later is still tried.
    if (path.Strlen() == 0) {
        return nullptr;
    }
    property = new WzAirplaneProperty;
    if (property->LoadProperty(path.Txt()) != KXOK) {
        wzStderr.Printf("Load Error :%s\n", path.GetUTF8String().Txt());
        delete property;
        property = nullptr;
        propertyFailed = KXTRUE;
        return nullptr;
    }
    ComputeTailStrike();
    return property;
}

// The tail-strike pitch angles come from the collision shell, whichever of the two is
// loaded second.
void WzAirplaneTemplate::ComputeTailStrike(void) const
{
    // Called after either load: the first call finds the other half missing and does nothing, the
    // second computes the angles.
    if (property != nullptr && collision != nullptr) {
        property->AutoComputeTailStrikePitchAngle(*collision);
    }
}

// The cached model, loading it when it is not loaded yet. A failed load leaves the cache
// empty, so the next request tries and reports again. Handed out by reference: an airplane
// made from the template copies each of its models once, without a copy between.
const WzVisualDnm &WzAirplaneTemplate::GetCachedModel(WzVisualDnm &cache, const wchar_t *path, const char *what) const
{
    // The console server gets the empty model for visual, LOD and cockpit; the definition, weapon
    // shapes and collision shell do not pass this check.
    if (WzIsConsoleServer() == KXTRUE) {
        return NoModel();
    }
    if (cache.HasModel() != KXTRUE && path != nullptr && path[0] != 0) {
        cache.Load(path);
        if (cache.HasModel() != KXTRUE) {
            wzStderr.Printf("Load Error (%s):%s\n", what, KxWString(path).GetUTF8String().Txt());
        }
    }
    return cache;
}

const WzVisualDnm &WzAirplaneTemplate::NoModel(void)
{
    static const WzVisualDnm none;
    return none;
}

const WzVisualDnm &WzAirplaneTemplate::GetVisual(void) const
{
    return GetCachedModel(visual, GetVisualFileName(), "VISUAL");
}

const WzVisualDnm &WzAirplaneTemplate::GetLod(void) const
{
    return GetCachedModel(lod, GetLodFileName(), "LOD");
}

const WzVisualDnm &WzAirplaneTemplate::GetCockpit(void) const
{
    return GetCachedModel(cockpit, GetCockpitFileName(), "COCKPIT");
}

const WzVisualDnm &WzAirplaneTemplate::GetWeaponVisual(int weaponKind, int form) const
{
    const WzAirplaneProperty *prop = GetProperty();
    // Keeps both indices inside weaponVisual, whose first index is the form and second the kind.
    if (weaponKind < 0 || weaponKind >= numWeaponKind || (form != 0 && form != 1)) {
        return NoModel();
    }
    WzVisualDnm &cache = weaponVisual[form][weaponKind];
    if (cache.HasModel() != KXTRUE && prop != nullptr) {
        const KxWString &shapeFile = prop->GetWeaponShapeFile(weaponKind, form);
        KxWString path;
        // Unlike in GetCachedModel, a shape that fails to load is not reported.
        if (WzMakeTemplateFilePath(path, rootDir, shapeFile)[0] != 0 && cache.Load(path.Txt()) == KXOK) {
            // The pose is set once here, before the transformations are cached, so it is not
            // repeated on later requests.
            cache.SetZeroTransformation();
            cache.SetStateOfAllPart(0);
            cache.CacheTransformation();
        }
    }
    return cache;
}

const KxShell *WzAirplaneTemplate::GetCollision(void) const
{
    // The bare pointer outlives the temporary shared_ptr because the member collision keeps its
    // own share until Unprepare.
    return SharedCollision().get();
}

const WzVisualSrf *WzAirplaneTemplate::GetCollisionSrf(void) const
{
    return SharedCollision().get();
}

std::shared_ptr<const WzVisualSrf> WzAirplaneTemplate::SharedCollision(void) const
{
    if (collision != nullptr) {
        return collision;
    }
    const KxWString path(GetCollisionFileName());
    if (path.Strlen() == 0) {
        return nullptr;
    }
    collision = WzLoadSharedCollisionShell(path.Txt(), collisionFileName.Txt());
    if (collision != nullptr) {
        ComputeTailStrike();
    }
    return collision;
}

void WzAirplaneTemplate::Unprepare(void)
{
    visual.CleanUp();
    lod.CleanUp();
    cockpit.CleanUp();
    // Gives up this type's share alone; airplanes that hold the shell keep it alive.
    collision.reset();
    // Pointers handed out earlier by GetProperty are dead from here on.
    delete property;
    property = nullptr;
    propertyFailed = KXFALSE;
    for (WzVisualDnm(&forms)[numWeaponKind] : weaponVisual) {
        for (WzVisualDnm &shape : forms) {
            shape.CleanUp();
        }
    }
}
