#ifndef WZ_WORLD_WZAIRPLANETEMPLATE_H
#define WZ_WORLD_WZAIRPLANETEMPLATE_H

#include <memory>

#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "render/wzvisual.h"
#include "vehicle/wzaircrafttrouble.h"
#include "vehicle/wzairplaneproperty.h"

// One airplane type of the catalogue. The list files give its identifier, category and file
// names; the definition, the models, the weapon shapes and the collision shell are loaded on
// first request, cached here and shared by every airplane made from the type, and released
// by Unprepare. File names are relative to the root directory (the data directory whose list
// named the type) and never resolve outside it. A definition that fails to load leaves the
// type without a property: GetProperty reports it once and answers null until Unprepare.
// Main thread only; the loaders are const but fill the caches.
class WzAirplaneTemplate {
public:
    enum { numWeaponKind = WzAirplaneProperty::numWeaponShapeKind };  // weapon kinds 0 to 47

    WzAirplaneTemplate();
    WzAirplaneTemplate(const WzAirplaneTemplate &) = delete;
    WzAirplaneTemplate &operator=(const WzAirplaneTemplate &) = delete;
    virtual ~WzAirplaneTemplate();  // Initialize, then the caches go

    void Initialize(void);  // root, identifier, category 0, Unprepare, the five file names emptied

    // Identity and file names as the list gave them
    void SetRootDir(const wchar_t *dir);
    const wchar_t *GetTemplateRootDirectory(void) const { return rootDir.Txt(); }
    void SetIdentifier(const char *id) { identifier.Set(id); }
    const char *GetIdentifier(void) const { return identifier.Txt(); }
    void SetCategory(WZAIRPLANECATEGORY c) { category = c; }
    WZAIRPLANECATEGORY GetCategory(void) const { return category; }
    void SetPropFileName(const wchar_t *fn);
    void SetVisualFileName(const wchar_t *fn);
    void SetCockpitFileName(const wchar_t *fn);
    void SetLodFileName(const wchar_t *fn);
    void SetCollisionFileName(const wchar_t *fn);

    // Full paths (root joined with the name; empty for no name or one leaving the root), each
    // in its own buffer, valid until the same getter runs again on this entry
    const wchar_t *GetPropFileName(void) const;
    const wchar_t *GetVisualFileName(void) const;
    const wchar_t *GetCockpitFileName(void) const;
    const wchar_t *GetLodFileName(void) const;
    const wchar_t *GetCollisionFileName(void) const;

    // Lazy loaders
    const WzAirplaneProperty *GetProperty(void) const;                   // loaded on first use; null without a definition or when it failed
    const WzVisualDnm &GetVisual(void) const;                            // the cached model, to be copied; empty when it cannot load
    const WzVisualDnm &GetLod(void) const;                               // the same for the LOD model
    const WzVisualDnm &GetCockpit(void) const;                           // the same for the cockpit model
    const WzVisualDnm &GetWeaponVisual(int weaponKind, int form) const;  // shape override of one kind in form 0 or 1; empty when none
    const KxShell *GetCollision(void) const;                             // the collision shell, held here; null when none loads
    const WzVisualSrf *GetCollisionSrf(void) const;                      // the same shell as a placeable model; null when none loads
    std::shared_ptr<const WzVisualSrf> SharedCollision(void) const;      // the same shell, shared with the airplanes of this type
    void Unprepare(void);                                                // releases models, shapes, shell and property

private:
    const WzVisualDnm &GetCachedModel(WzVisualDnm &cache, const wchar_t *path, const char *what) const;
    static const WzVisualDnm &NoModel(void);  // the empty model handed out where none applies
    void ComputeTailStrike(void) const;       // the property's tail-strike angles once both it and the shell are loaded

    KxString identifier;          // upper case, blanks as "_"
    WZAIRPLANECATEGORY category;  // 0 none; a listed entry never has 0
    mutable WzVisualDnm visual, lod, cockpit;
    mutable std::shared_ptr<WzVisualSrf> collision;      // null until loaded; airplanes share it
    mutable WzAirplaneProperty *property;                // owned; null until loaded
    mutable KXBOOL propertyFailed;                       // the definition failed to load since the last Unprepare
    mutable WzVisualDnm weaponVisual[2][numWeaponKind];  // [form][kind]
    KxWString rootDir;
    KxWString propFileName, visualFileName, cockpitFileName, lodFileName, collisionFileName;
    mutable KxWString propPath, visualPath, cockpitPath, lodPath, collisionPath;  // getter buffers
};

#endif
