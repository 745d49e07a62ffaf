#ifndef WZ_MENU_WZGUIMESSAGEBOXDIALOGWITHPAYLOAD_H
#define WZ_MENU_WZGUIMESSAGEBOXDIALOGWITHPAYLOAD_H

#include "gui/wzguimessagebox.h"

// A message box that carries one value from the step that asks to the step that hears the
// answer, such as the file name of an overwrite question. Made self-destructive, like the
// other message boxes of the menu commands. Main thread only.
template <class T>
class WzGuiMessageBoxDialogWithPayload : public WzGuiMessageBoxDialog {
public:
    T payload;
};

#endif
