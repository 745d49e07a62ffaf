#ifndef WZ_WEAPON_WZWEAPONGRAPHICCACHE_H
#define WZ_WEAPON_WZWEAPONGRAPHICCACHE_H

#include "render/wzgl2variablevertexstorage.h"

// What the weapons of one drawing pass show besides their visual models, gathered so that
// the whole pass costs three draw calls: gun tracers as coloured lines, debris as points and
// as lit flat diamonds. The holder's BeginDraw empties it, the weapons append to it and
// EndDraw draws it; what a pass appended is never drawn by another. There is one for the
// program, made on first use and kept to the end, so that its storage is reused from pass
// to pass. Main thread only.
class WzWeaponGraphicCache {
public:
    static WzWeaponGraphicCache &GetCache(void);  // the program's one cache
    void CleanUp(void);                           // empties the three stores, keeping their storage

    WzGL2VariableVertexStorage lineStore;      // vertices and colours; two vertices a line
    WzGL2VariableVertexStorage pointStore;     // vertices
    WzGL2VariableVertexStorage triangleStore;  // vertices and normals; three vertices a triangle
};

#endif
