#ifndef WZ_DIALOGS_WZFILEWRITEERROR_H
#define WZ_DIALOGS_WZFILEWRITEERROR_H

class WzGuiDialog;
class WzGuiMessageBoxDialog;

// The settings dialogs' answer to a file they could not write: a message box naming the
// file, attached as the dialog's own modal dialog (self-destructive), so that the dialog
// stays open beneath it. Returns the box. Main thread only.
WzGuiMessageBoxDialog *WzShowFileWriteError(WzGuiDialog &owner, const wchar_t *fileName);

#endif
