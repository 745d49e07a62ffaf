/*
 * Keeps the file names of one ground-object type and loads or releases its models and collision
 * shell. Each part is loaded only when absent, so PrepareVisual can be repeated and tries again
 * what failed before. The path getters refill mutable buffers, some of which PrepareVisual reads
 * straight after the call.
 */
#include "world/wzgroundtemplate.h"

#include "app/wzstdio.h"
#include "render/wzopengl.h"
#include "world/wztemplatefile.h"

WzGroundTemplate::WzGroundTemplate() : isAircraftCarrier(KXFALSE) {}

WzGroundTemplate::~WzGroundTemplate() = default;

void WzGroundTemplate::Initialize(void)
{
    Unprepare();
    isAircraftCarrier = KXFALSE;
    carrierFileName.Set(L"");
    visualFileName.Set(L"");
    lodFileName.Set(L"");
    collisionFileName.Set(L"");
}

void WzGroundTemplate::SetAircraftCarrierFileName(const wchar_t *fn)
{
    carrierFileName.Set(fn);
    isAircraftCarrier = KXTRUE;
}

const wchar_t *WzGroundTemplate::GetVisualFileName(void) const
{
    return WzMakeTemplateFilePath(visualPath, rootDir, visualFileName);
}

const wchar_t *WzGroundTemplate::GetLodFileName(void) const
{
    return WzMakeTemplateFilePath(lodPath, rootDir, lodFileName);
}

const wchar_t *WzGroundTemplate::GetCollisionFileName(void) const
{
    return WzMakeTemplateFilePath(collisionPath, rootDir, collisionFileName);
}

const wchar_t *WzGroundTemplate::GetCockpitFileName(void) const
{
    return WzMakeTemplateFilePath(cockpitPath, rootDir, cockpitFileName);
}

// The LOD and cockpit models are optional and load without a message; the collision shell
// is reported when it fails; only the visual model decides the result.
KXRESULT WzGroundTemplate::PrepareVisual(void)
{
    const KXBOOL consoleServer = WzIsConsoleServer();
    // The getter runs last in the test and fills lodPath, which Load then reads; an empty path
    // means there is nothing to load.
    if (consoleServer != KXTRUE && lod.HasModel() != KXTRUE && GetLodFileName()[0] != 0) {
        lod.Load(lodPath.Txt());
    }
    if (collision == nullptr && collisionFileName.Strlen() > 0) {
        const KxWString path(GetCollisionFileName());
        collision = WzLoadSharedCollisionShell(path.Txt(), collisionFileName.Txt());
    }
    // A console server stops here with the shell but no models, so KXOK does not promise a visual
    // there.
    if (consoleServer == KXTRUE) {
        return KXOK;
    }
    if (cockpit.HasModel() != KXTRUE && GetCockpitFileName()[0] != 0) {
        cockpit.Load(cockpitPath.Txt());
    }
    if (visual.HasModel() == KXTRUE) {
        return KXOK;
    }
    const KxWString path(GetVisualFileName());
    visual.Load(path.Txt());
    if (visual.HasModel() != KXTRUE) {
        wzStderr.Printf("Load Error :%s\n", path.GetUTF8String().Txt());
        return KXERR;
    }
    return KXOK;
}

void WzGroundTemplate::Unprepare(void)
{
    visual.CleanUp();
    lod.CleanUp();
    cockpit.CleanUp();
    // Only this share of the shell is dropped; objects that hold one from SharedCollision keep it
    // alive.
    collision.reset();
}
