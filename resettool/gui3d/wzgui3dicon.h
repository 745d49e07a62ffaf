#ifndef WZ_RESETTOOL_GUI3D_WZGUI3DICON_H
#define WZ_RESETTOOL_GUI3D_WZGUI3DICON_H

#include "base/kxdefs.h"
#include "image/kxbitmap.h"

// A PNG file held in the program.
struct WzGui3DIconPng {
    const unsigned char *bytes;
    long length;  // bytes
};

// The view control dialog's icons, 16 × 16 pixels (OrthoPers 40 × 16), drawn by
// kx_make_pictures into resettool/gui3d/icons/ and built into the program.
namespace WzGui3DIcon {

extern const WzGui3DIconPng Shift, Rotation, Scroll;       // single-button modes: none (the Shift-key scheme), rotate, scroll
extern const WzGui3DIconPng RollLeft, RollRight;           // bank the view
extern const WzGui3DIconPng Up, Down, Left, Right;         // small turns and steps
extern const WzGui3DIconPng Left90, Right90;               // quarter turns
extern const WzGui3DIconPng AttitudeIndicator, CrossHair;  // straight attitude, target to the box centre
extern const WzGui3DIconPng Lock, OrthoPers;               // the locks' row, the projection switch

KXRESULT Load(KxBitmap &bmp, const WzGui3DIconPng &icon);  // decodes the icon; KXERR when it does not decode

}  // namespace WzGui3DIcon

#endif
