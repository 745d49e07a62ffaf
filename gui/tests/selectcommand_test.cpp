/*
 * Drives list selections through text commands given to a canvas, which finds the dialog and then
 * the item by their idents. Each command is checked in three places: its result code, the
 * selections of both lists, and the hook calls logged by the dialog. The rows run in order on the
 * same dialog, so each one depends on the selections left by the row before.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguicanvas.h"

namespace {

// A dialog that writes down the selection hooks of its lists.
class Settings : public WzGuiDialog {
public:
    // Both hooks receive the selection as it was before the change, with -1 for none, and the
    // prefix tells which kind of list called.
    void OnListBoxSelChange(WzGuiListBox *, int previous) override { log += "list " + std::to_string(previous) + ";"; }
    void OnDropListSelChange(WzGuiDropList *, int previous) override { log += "drop " + std::to_string(previous) + ";"; }
    std::string log;
};

TEST(SelectCommandTest, SelectAndSelectnLinesReachListBoxesAndDropDownLists)
{
    RecordingDrawing drawing;
    WzGuiCanvas canvas;
    Settings dlg;
    dlg.SetIdent("settings");
    static const char *const fruit[] = {"apple", "banana", "cherry"};
    static const char *const sizes[] = {"small", "medium", "large"};
    WzGuiListBox *list = dlg.AddListBox(dlg.MakeIdent("fruit"), 0, "Fruit", 3, fruit, 3, 10, KXTRUE);
    WzGuiDropList *drop = dlg.AddDropList(dlg.MakeIdent("size"), 0, "Size", 3, sizes, 3, 8, 8, KXTRUE);
    dlg.AddTreeControl(dlg.MakeIdent("tree"), 0, 3, 10, KXTRUE);
    ASSERT_EQ(KXOK, canvas.AddDialog(&dlg));
    // SELECTN takes a zero-based index and SELECT takes the entry's text. An unknown text still
    // succeeds but clears the selection to -1, while an index past the end succeeds and changes
    // nothing. An error is returned when the item is missing or cannot select.
    const struct {
        const char *line;
        KXRESULT result;
        int list, drop;
        const char *log;
    } cases[] = {
        {"SELECTN settings fruit 2", KXOK, 2, -1, "list -1;"},
        {"SELECT settings fruit banana", KXOK, 1, -1, "list 2;"},
        {"SELECT settings fruit banana", KXOK, 1, -1, ""},  // already selected: no hook
        {"SELECT settings size large", KXOK, 1, 2, "drop -1;"},
        {"SELECTN settings size 0", KXOK, 1, 0, "drop 2;"},
        {"SELECTN settings size 9", KXOK, 1, 0, ""},  // past the end: nothing
        {"SELECT settings fruit \"no such fruit\"", KXOK, -1, 0, "list 1;"},
        {"SELECT settings tree leaf", KXERR, -1, 0, ""},  // a tree has no entries to select
        {"SELECTN settings missing 1", KXERR, -1, 0, ""},
    };
    KxRecordingOutput quiet;
    for (const auto &c : cases) {
        // Cleared per row so that the log holds just the hooks caused by this command.
        dlg.log.clear();
        EXPECT_EQ(c.result, canvas.ProcessCommand(KxString(c.line))) << c.line;
        EXPECT_EQ(c.list, list->GetSelection()) << c.line;
        EXPECT_EQ(c.drop, drop->GetSelection()) << c.line;
        EXPECT_EQ(c.log, dlg.log) << c.line;
    }
    // dlg is declared after canvas and is therefore destroyed first, so it is taken off the canvas
    // while both still exist.
    canvas.RemoveDialog(&dlg);
}

}  // namespace
