#ifndef WZ_WORLD_WZFIELDTEMPLATE_H
#define WZ_WORLD_WZFIELDTEMPLATE_H

#include <memory>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "scenery/kxscenery.h"

class WzGround;

// One field of the catalogue: its name as the list wrote it, its scenery (.fld) and
// optional flight file (.krv) relative to the root directory, the lines of its
// start-position file, and the race-course flag. The scenery is loaded on demand
// (WzWorld::PrepareFieldVisual, LoadField), owned here and shared by every placement of the
// field. Main thread only.
class WzFieldTemplate {
public:
    WzFieldTemplate();
    WzFieldTemplate(const WzFieldTemplate &) = delete;
    WzFieldTemplate &operator=(const WzFieldTemplate &) = delete;
    virtual ~WzFieldTemplate();

    void Initialize(void);         // scenery deleted, race-course flag cleared; names and lines stay
    void MakeEmptyTemplate(void);  // a new, empty scenery in place of any held one
    void DeleteField(void);        // scenery deleted, pointer null

    // Names and flags as the list gave them
    void SetRootDir(const wchar_t *dir) { rootDir.Set(dir); }
    const wchar_t *GetTemplateRootDirectory(void) const { return rootDir.Txt(); }
    void SetIdName(const char *name) { idName.Set(name); }
    const char *GetIdName(void) const { return idName.Txt(); }
    void SetVisualFileName(const wchar_t *fn) { fldFileName.Set(fn); }
    void SetKrvFileName(const wchar_t *fn) { krvFileName.Set(fn); }
    void SetRaceCourseFlag(KXBOOL flag) { raceCourse = flag; }
    KXBOOL IsRaceCourseAvailable(void) const { return raceCourse; }

    // Start-position lines, in file order
    void AddStartPosFileLine(const char *line);
    void ClearStartPosFileLine(void);  // no lines
    int GetNumStartPosFileLine(void) const { return (int)startPosLine.GetN(); }
    const char *GetStartPosFileLine(int index) const;  // null outside 0 to count - 1

    // Full paths, each in its own buffer, valid until the same getter runs again
    const wchar_t *GetVisualFileName(void) const;
    const wchar_t *GetKrvFileName(void) const;

    // The scenery
    KxScenery *GetField(void) const { return scenery.get(); }  // null until loaded
    int GetLastFieldError(void) const { return lastFieldError; }
    // Loads the .fld into a new scenery held here, in place of any held one. On failure the
    // new scenery is deleted and the reader's error code kept; KXOK or KXERR.
    KXRESULT LoadField(void);

private:
    KxWString rootDir;
    KxString idName;
    KxWString fldFileName, krvFileName;
    KxArray<KxString> startPosLine;
    mutable KxWString fldPath, krvPath;  // getter buffers
    std::unique_ptr<KxScenery> scenery;  // null until loaded
    int lastFieldError;                  // KxScenery::ERRORCODE of the last failed load; 0 after a good one
    KXBOOL raceCourse;
};

// What adding a field created: its ground objects in placement order (null where one failed).
class WzAddedFieldInfo {
public:
    WzAddedFieldInfo() = default;
    void Initialize(void) { gndArray.CleanUp(); }  // empty, storage freed

    KxArray<WzGround *> gndArray;
};

#endif
