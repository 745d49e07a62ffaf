#ifndef WZ_DIALOGS_WZNUMBERKEYMENU_H
#define WZ_DIALOGS_WZNUMBERKEYMENU_H

#include "base/kxstring.h"
#include "gui/wzguidialog.h"

class WzSimulation;

// The pieces the in-flight number-key menus are built of. Main thread only.
KxWString WzNumberedLabel(const wchar_t *prefix, const KxWString &text);                 // the key's prefix ("1...", "ESC:"), then the text
WzGuiButton *WzAddMenuButton(WzGuiDialog &dlg, const KxWString &label, KXBOOL newLine);  // a push button of id 0
void WzCloseInFlightMenu(WzSimulation *sim);                                             // no current in-flight dialog; null does nothing

#endif
