/*
 * Runs one script line against the GUI: ProcessCommand splits it, picks the verb, has FindTarget
 * turn a name into a control and calls that control's virtual click, check or select. Each line is
 * echoed first, and most failures print a message besides returning KXERR, so a log can be
 * followed. A line that matches no verb here, or has too few words for it, goes on to the base
 * class. Named targets, while there are any, replace the canvas's own in every lookup.
 */
#include <cstring>

#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguistatic.h"
#include "platform/wzkeymap.h"

// The command language: one line, words split at blanks and commas (double quotes keep a
// word whole), the verb in any letter case, target and item names exact. A line answers
// KXOK when it took effect: an item was clicked, checked, unchecked or selected, the key
// was passed on, every typed character was taken, the modal dialog was closed, the dialog's
// texts were printed.

namespace {

KXBOOL IsVerb(const KxString &word, const char *verb)
{
    return KxString::STRCMP(word.Txt(), verb) == 0 ? KXTRUE : KXFALSE;
}

// Each line of the text as "<< line"; nothing for an empty text.
void PrintTextLines(const KxWString &text)
{
    const KxString utf8 = text.GetUTF8String();
    const char *line = utf8.Txt();
    // Cuts at each newline: "A\n\nB" prints A, an empty line and B, while a newline at the very
    // end adds no further line. The pointer walks inside utf8, which therefore has to outlive the
    // loop.
    while (line[0] != 0) {
        const char *end = strchr(line, '\n');
        const int length = (int)(end != nullptr ? end - line : strlen(line));
        KxPrintf("<< %.*s\n", length, line);
        line += length + (end != nullptr ? 1 : 0);
    }
}


}  // namespace

void WzGuiCanvas::SetNamedTarget(const char *name, WzGuiControlBase *target)
{
    // Names stay unique because a known one is overwritten. An entry set to null remains in the
    // table, so the canvas's own targets stay out of reach until ClearNamedTargets.
    for (NamedTarget &t : namedTarget) {
        if (strcmp(t.name.Txt(), name) == 0) {
            t.target = target;
            return;
        }
    }
    namedTarget.AppendItem(NamedTarget{KxString(name), target});
}

void WzGuiCanvas::ClearNamedTargets(void)
{
    namedTarget.CleanUp();
}

WzGuiControlBase *WzGuiCanvas::FindTarget(const char *name) const
{
    const KxString word(name);
    WzGuiControlBase *found = nullptr;
    // The table's size decides, not a match: with one entry, even "$mainMenu" is looked up there
    // alone. An entry whose target is null ends in the same message as an unknown name.
    if (namedTarget.GetN() > 0) {
        for (const NamedTarget &t : namedTarget) {
            if (strcmp(t.name.Txt(), word.Txt()) == 0) {
                found = t.target;
            }
        }
    } else if (strcmp(word.Txt(), "$mainMenu") == 0) {
        found = mainMenu;
    } else if (strcmp(word.Txt(), "$activeDialog") == 0) {
        found = activeDialog;
    } else if (strcmp(word.Txt(), "$activeModalDialog") == 0) {
        found = GetActiveModalDialog();
    } else {
        // The innermost modal dialog is tried before the list, so it wins over a listed dialog
        // with the same ident. Among listed dialogs the lowest in the stack wins.
        WzGuiDialog *const modal = GetActiveModalDialog();
        if (modal != nullptr && strcmp(modal->GetIdent().Txt(), word.Txt()) == 0) {
            found = modal;
        } else {
            for (long i = 0; i < dialogList.GetN(); ++i) {
                if (strcmp(dialogList[i]->GetIdent().Txt(), word.Txt()) == 0) {
                    found = dialogList[i];
                    break;
                }
            }
        }
    }
    if (found == nullptr) {
        KxPrintf("Target [%s] not found.\n", word.Txt());
    }
    return found;
}

KXRESULT WzGuiCanvas::ProcessCommand(const KxString &line)
{
    KxPrintf(">> %s\n", line.Txt());
    // Cleared before anything else, so that even an empty line, which succeeds, wipes the previous
    // refusal.
    refusedDisabled = KXFALSE;
    KxArray<KxString> words;
    line.Arguments(words, " \t", ",");
    const long n = words.GetN();
    if (n == 0) {
        return KXOK;
    }
    const KxString &verb = words[0];

    // The word count is part of the match. CLICK with a target but no item gives 0 and falls
    // through to the base class. SELECT passes its fourth word as text, SELECTN as a number.
    const int targetVerb = (IsVerb(verb, "CLICK") == KXTRUE && n >= 3)     ? 1
                           : (IsVerb(verb, "CHECK") == KXTRUE && n >= 3)   ? 2
                           : (IsVerb(verb, "UNCHECK") == KXTRUE && n >= 3) ? 3
                           : (IsVerb(verb, "SELECT") == KXTRUE && n >= 4)  ? 4
                           : (IsVerb(verb, "SELECTN") == KXTRUE && n >= 4) ? 5
                                                                           : 0;
    if (targetVerb != 0) {
        WzGuiControlBase *const target = FindTarget(words[1].Txt());
        if (target == nullptr) {
            return KXERR;
        }
        const KxString &item = words[2];
        KXBOOL done = KXFALSE;
        switch (targetVerb) {
        case 1:
            done = target->VirtualClick(item);
            break;
        case 2:
            done = target->VirtualCheck(item);
            break;
        case 3:
            done = target->VirtualUncheck(item);
            break;
        case 4:
            done = target->VirtualSelect(item, words[3]);
            break;
        default:
            done = target->VirtualSelect(item, KxStrToIntClamped(words[3].Txt()));
            break;
        }
        // Clicking or checking in a listed dialog also makes it active, whether or not the item
        // was found. The search runs after the action and compares addresses, so a dialog that the
        // click removed from the list is not made active again.
        if (targetVerb <= 3) {
            for (long i = 0; i < dialogList.GetN(); ++i) {
                if (static_cast<WzGuiControlBase *>(dialogList[i]) == target) {
                    activeDialog = dialogList[i];
                    break;
                }
            }
        }
        // Asked only after the action failed, and before the general message, so that a script can
        // tell a disabled item from a missing one through RefusedDisabledItem.
        if (done != KXTRUE && targetVerb <= 3 && target->IsItemDisabled(item) == KXTRUE) {
            KxPrintf("Item [%s] is disabled.\n", item.Txt());
            refusedDisabled = KXTRUE;
            return KXERR;
        }
        if (done != KXTRUE) {
            KxPrintf("Item [%s] not found.\n", item.Txt());
            return KXERR;
        }
        return KXOK;
    }

    if (IsVerb(verb, "KEYIN") == KXTRUE && n >= 2) {
        const int key = WzStringToKeyCode(words[1].Txt());
        KXBOOL shift = KXFALSE, ctrl = KXFALSE, alt = KXFALSE;
        // Modifiers may come in any order and letter case; other words are ignored.
        for (long i = 2; i < n; ++i) {
            if (IsVerb(words[i], "SHIFT") == KXTRUE) {
                shift = KXTRUE;
            } else if (IsVerb(words[i], "CTRL") == KXTRUE || IsVerb(words[i], "CONTROL") == KXTRUE) {
                ctrl = KXTRUE;
            } else if (IsVerb(words[i], "ALT") == KXTRUE) {
                alt = KXTRUE;
            }
        }
        // The answer is dropped: the line succeeds once the key was passed on, even if nothing
        // used it.
        KeyIn(key, shift, ctrl, alt);
        return KXOK;
    }

    // Each byte is one character, read as 0 to 255 (never negative), its receiver looked up
    // afresh so that a character that opens or closes a modal dialog sends the next ones to
    // the new receiver.
    if (IsVerb(verb, "TYPE") == KXTRUE && n >= 2) {
        KXBOOL allTaken = KXTRUE;
        // One word is typed, so a text with blanks or commas needs double quotes: TYPE "a b" sends
        // three characters, TYPE a b just the a.
        const KxString &text = words[1];
        for (long i = 0; i < text.Strlen(); ++i) {
            const int ch = (unsigned char)text[i];
            KXBOOL taken = KXFALSE;
            WzGuiDialog *const modal = GetActiveModalDialog();
            if (modal != nullptr) {
                taken = modal->CharIn(ch);
            } else {
                // Without a modal dialog the active dialog comes first, and the canvas's hook gets
                // what it did not take. A modal dialog's refusal is final.
                if (activeDialog != nullptr) {
                    taken = activeDialog->CharIn(ch);
                }
                if (taken != KXTRUE) {
                    taken = (OnKeyChar(ch) == KXOK ? KXTRUE : KXFALSE);
                }
            }
            // A refused character does not stop the rest; it just turns the final answer into
            // KXERR.
            if (taken != KXTRUE) {
                allTaken = KXFALSE;
            }
        }
        return allTaken == KXTRUE ? KXOK : KXERR;
    }

    // The dialog's title, then its static texts and button labels in its creation order, so
    // that a script's log tells what a message box or a dialog says.
    if (IsVerb(verb, "PRINT") == KXTRUE && n >= 2) {
        WzGuiControlBase *const target = FindTarget(words[1].Txt());
        WzGuiDialog *const dialog = dynamic_cast<WzGuiDialog *>(target);
        if (dialog == nullptr) {
            // FindTarget has already reported a name it could not find, so this message is for a
            // control that exists but is of another kind.
            if (target != nullptr) {
                KxPrintf("Target [%s] is no dialog.\n", words[1].Txt());
            }
            return KXERR;
        }
        PrintTextLines(dialog->GetTextMessage());
        for (long i = 0; i < dialog->GetNumItem(); ++i) {
            const WzGuiDialogItem *const item = dialog->GetItem(i);
            // The item type is what makes the cast to WzGuiStatic valid, so it has to be tested
            // first.
            if (item->GetItemType() == WZGUIITEMTYPE_STATIC) {
                PrintTextLines(static_cast<const WzGuiStatic *>(item)->GetWText());
            } else if (item->GetItemType() == WZGUIITEMTYPE_BUTTON) {
                PrintTextLines(item->GetLabel());
            }
        }
        return KXOK;
    }

    if (IsVerb(verb, "CLOSEMODAL") == KXTRUE) {
        WzGuiDialog *const modal = GetActiveModalDialog();
        if (modal == nullptr) {
            return KXERR;
        }
        // Closes the innermost modal dialog with the given number, or 0 when none is given;
        // CLOSEMODAL 1 passes 1. The dialog's own answer becomes the result of the line.
        return modal->CloseModalDialog(n >= 2 ? KxStrToIntClamped(words[1].Txt()) : 0);
    }
    return WzGuiControlBase::ProcessCommand(line);
}
