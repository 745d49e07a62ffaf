/*
 * Stateless helpers: the label is composed first, the dialog then creates the button from it, and
 * closing goes through the menus object that the simulation holds.
 */
#include "dialogs/wznumberkeymenu.h"

#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"

KxWString WzNumberedLabel(const wchar_t *prefix, const KxWString &text)
{
    KxWString label(prefix);
    label.Append(text.Txt());
    return label;
}

WzGuiButton *WzAddMenuButton(WzGuiDialog &dlg, const KxWString &label, KXBOOL newLine)
{
    return dlg.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, label.Txt(), newLine);
}

void WzCloseInFlightMenu(WzSimulation *sim)
{
    if (sim != nullptr) {
        sim->GetInFlightMenus().CloseInFlightDialog();
    }
}
