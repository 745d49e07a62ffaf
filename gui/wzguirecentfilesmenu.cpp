#include "gui/wzguipopupmenu.h"
#include "gui/wzguirecentfiles.h"
#include "platform/wzkeycode.h"

// Keys 1 to 9 for the first nine paths; every later path also gets 9, so repeated presses
// of 9 in the open column walk through them. At least one path goes in whenever there is one.
void WzGuiRecentFiles::PopulateMenu(WzGuiPopUpMenu &menu, long maxCount, WzGuiPopUpMenuItem::CallBack callBack, void *context) const
{
    menu.CleanUp();
    for (long i = 0; i < fileList.GetN(); ++i) {
        const int key = (i < 9 ? WZKEY_1 + (int)i : WZKEY_9);
        menu.AddTextItem(0, key, fileList[i].Txt(), callBack, context);
        if (--maxCount <= 0) {
            break;
        }
    }
}
