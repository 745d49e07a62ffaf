#ifndef WZ_AIRSHOW_WZACROTYPENAMETABLE_H
#define WZ_AIRSHOW_WZACROTYPENAMETABLE_H

#include "base/kxarray.h"
#include "base/kxdefs.h"

// The air show's acro types (1 to 41, the numbers the air-show menu hands to the scene set-up)
// and their names.
class WzAcroTypeName {
public:
    void Set(int acroType, const char *name)
    {
        this->acroType = acroType;
        this->name = name;
    }

    int acroType = 0;
    const char *name = nullptr;  // not owned
};

class WzAcroTypeNameTable {
public:
    enum { numAcroType = 41 };

    WzAcroTypeNameTable();  // the 41 acro types

    KXRESULT Add(int acroType, const char *name);  // appended, the name not copied
    // The table's lines on the output ("%03d " and the name, for 1 to 41); an acro type
    // missing from the table is reported through wzStderr.
    void Verify(void) const;
    int GetAcroType(const char *name) const;      // the first pair with exactly that name; -1 for none
    const char *GetAcroName(int acroType) const;  // the first pair's name; null for none

private:
    KxArray<WzAcroTypeName> table;
};

#endif
