#ifndef WZ_WORLD_WZGROUNDTEMPLATE_H
#define WZ_WORLD_WZGROUNDTEMPLATE_H

#include <memory>

#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "render/wzvisual.h"
#include "vehicle/wzgroundproperty.h"

// One ground-object type of the catalogue. Its property is read whole when the type is
// listed (its identifier is the type's name); the models and the collision shell are loaded
// by PrepareVisual (WzWorld::PrepareGroundVisual) and shared by every object of the type.
// File names are relative to the root directory and never resolve outside it. Main thread only.
class WzGroundTemplate {
public:
    WzGroundTemplate();
    WzGroundTemplate(const WzGroundTemplate &) = delete;
    WzGroundTemplate &operator=(const WzGroundTemplate &) = delete;
    virtual ~WzGroundTemplate();

    void Initialize(void);  // models released, shell deleted, carrier flag and the carrier, visual, LOD and collision names emptied

    // The type's definition and file names
    WzGroundProperty &GetProperty(void) { return property; }
    const WzGroundProperty &GetProperty(void) const { return property; }
    void SetRootDir(const wchar_t *dir) { rootDir.Set(dir); }
    const wchar_t *GetTemplateRootDirectory(void) const { return rootDir.Txt(); }
    void SetVisualFileName(const wchar_t *fn) { visualFileName.Set(fn); }
    void SetLodFileName(const wchar_t *fn) { lodFileName.Set(fn); }
    void SetCollisionFileName(const wchar_t *fn) { collisionFileName.Set(fn); }
    void SetCockpitFileName(const wchar_t *fn) { cockpitFileName.Set(fn); }
    void SetAircraftCarrierFileName(const wchar_t *fn);  // also sets the carrier flag to 1
    KXBOOL IsAircraftCarrier(void) const { return isAircraftCarrier; }
    const wchar_t *GetRawCollisionFileName(void) const { return collisionFileName.Txt(); }
    const wchar_t *GetAircraftCarrierFileName(void) const { return carrierFileName.Txt(); }  // relative to the root

    // Full paths, each in its own buffer, valid until the same getter runs again
    const wchar_t *GetVisualFileName(void) const;
    const wchar_t *GetLodFileName(void) const;
    const wchar_t *GetCollisionFileName(void) const;
    const wchar_t *GetCockpitFileName(void) const;

    // Models and collision shell
    KXRESULT PrepareVisual(void);                                        // LOD, shell, cockpit, then the visual; KXOK when the visual is loaded
    void Unprepare(void);                                                // models released, shell deleted; the property stays
    const WzVisualDnm &GetVisual(void) const { return visual; }          // empty until prepared
    const WzVisualDnm &GetLod(void) const { return lod; }                // may stay empty
    const WzVisualDnm &GetCockpit(void) const { return cockpit; }        // may stay empty
    const KxShell *GetCollision(void) const { return collision.get(); }  // null until prepared or without a collision file
    std::shared_ptr<const WzVisualSrf> SharedCollision(void) const { return collision; }  // the same, shared with the objects of this type

private:
    WzVisualDnm visual, lod;
    std::shared_ptr<WzVisualSrf> collision;  // null until prepared; objects share it
    WzVisualDnm cockpit;
    WzGroundProperty property;
    KXBOOL isAircraftCarrier;  // the definition named a carrier file
    KxWString rootDir;
    KxWString visualFileName, lodFileName, collisionFileName, cockpitFileName, carrierFileName;
    mutable KxWString visualPath, lodPath, collisionPath, cockpitPath;  // getter buffers
};

#endif
