// Untrusted automation-script lines: each line of the input is handed to the command
// language of a canvas holding a pull-down menu (whose entries add a dialog, remove one and
// open a one-use modal question), two dialogs and the question's buttons, with one frame of
// timed work after every line. The sanitizers catch overruns, use after deletion and leaks;
// the harness traps when the canvas's active dialog is one it does not list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/kxprintf.h"
#include "gui/wzguicanvas.h"
#include "platform/wzkeycode.h"
#include "fuzz/fuzz_check.h"

namespace {

// Every message is dropped: the echo, the not-found lines, the deletions.
class Panel : public WzGuiDialog {
public:
    void Make(const char *ident)
    {
        Initialize();
        SetIdent(ident);
        AddTextButton(MakeIdent("push"), WZKEY_P, WZGUIBUTTONTYPE_PUSH, "Push", KXTRUE);
        AddTextButton(MakeIdent("check"), WZKEY_C, WZGUIBUTTONTYPE_CHECK, "Check", KXTRUE);
        Fit();
    }
};

class Question : public WzGuiDialog {
public:
    void Make(void)
    {
        SetIdent("question");
        yes = AddTextButton(MakeIdent("yes"), WZKEY_Y, WZGUIBUTTONTYPE_PUSH, "Yes", KXTRUE);
        AddTextButton(MakeIdent("no"), WZKEY_N, WZGUIBUTTONTYPE_PUSH, "No", KXFALSE);
        Fit();
    }
    void OnButtonClick(WzGuiButton *btn) override { CloseModalDialog(btn == yes ? 1 : 0); }
    WzGuiButton *yes = nullptr;
};

struct Gui {
    Gui()
    {
        a.Make("a");
        b.Make("b");
        canvas.AddDialog(&a);
        canvas.AddDialog(&b);
        bar.SetIsPullDownMenu(KXTRUE);
        WzGuiPopUpMenu *column = bar.AddTextItem(0, WZKEY_F, "File", nullptr, nullptr)->GetSubMenu();
        column->AddTextItem(bar.MakeIdent("add"), WZKEY_A, "Add", nullptr, nullptr)->callBackFunc = [this]() { canvas.AddDialog(&b); };
        column->AddTextItem(bar.MakeIdent("remove"), WZKEY_R, "Remove", nullptr, nullptr)->callBackFunc = [this]() { canvas.RemoveDialog(&b); };
        WzGuiPopUpMenuItem *ask = column->AddTextItem(bar.MakeIdent("ask"), WZKEY_Q, "Ask", nullptr, nullptr);
        ask->callBackFunc = [this]() {
            Question *q = WzGuiDialog::CreateSelfDestructiveDialog<Question>();
            q->Make();
            canvas.AppendModalDialog(q);
        };
        column->AddTextItem(0, WZKEY_S, "Sub", nullptr, nullptr)->AddSubMenu()->AddTextItem(bar.MakeIdent("deep"), WZKEY_D, "Deep", nullptr, nullptr);
        canvas.SetMainMenu(&bar);
    }
    ~Gui()
    {
        canvas.DetachModalDialog();
        canvas.RemoveDialogAll();
    }
    WzGuiCanvas canvas;
    WzGuiPopUpMenu bar;
    Panel a, b;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxStreamSink *before = KxStreamSink::Install(&sink);
    {
        Gui gui;
        const std::string text(reinterpret_cast<const char *>(data), size);
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                end = text.size();
            }
            gui.canvas.ProcessCommand(KxString(text.substr(start, end - start).c_str()));
            gui.canvas.Interval();
            const WzGuiDialog *active = gui.canvas.GetActiveDialog();
            if (active != nullptr && active != &gui.a && active != &gui.b) {
                __builtin_trap();
            }
            start = end + 1;
        }
    }
    KxStreamSink::Install(before);
    return 0;
}
