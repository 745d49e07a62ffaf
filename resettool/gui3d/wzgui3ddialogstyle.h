#ifndef WZ_RESETTOOL_GUI3D_WZGUI3DDIALOGSTYLE_H
#define WZ_RESETTOOL_GUI3D_WZGUI3DDIALOGSTYLE_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"

class WzGuiDialog;
class WzGuiTextBox;

// What the manipulator's four input dialogs share: their place on the canvas and their
// number boxes. Main thread only.

void WzGui3DBeginInputDialog(WzGuiDialog &dialog);                               // emptied, at (0, 32) in the bottom-left stack
WzGuiTextBox *WzGui3DAddNumberBox(WzGuiDialog &dialog, int id, KXBOOL newLine);  // no label, "0.0", 8 characters, printable ASCII
void WzGui3DShowNumber(WzGuiTextBox &box, double value);                         // "%lf" without trailing zeros and point
void WzGui3DShowVector(WzGuiTextBox *const box[3], const KxVec3 &v);             // the three components so
KxVec3 WzGui3DReadVector(const WzGuiTextBox *const box[3]);                      // the three numbers typed

#endif
